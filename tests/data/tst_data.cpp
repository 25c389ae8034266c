// Data folder, schema upgrade, cursors and the shared record operations.
#include "data/cursor.h"
#include "data/database.h"
#include "data/datafolder.h"
#include "core/textkey.h"
#include "data/items.h"
#include "data/records.h"
#include "data/schema.h"
#include "support/testenv.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using namespace corvane::data;

namespace {

// Reads every schema statement from sqlite_master in name order and joins them with newlines, so
// two dumps of one file compare equal only while no table, index or column has changed. The handle
// and query live in an inner block so both are gone before closeDatabase is called for the same
// connection name.
QString schemaDump(const QString &path)
{
    const QString conn = QStringLiteral("dump");
    QString out;
    {
        QSqlDatabase db = openDatabase(path, conn);
        QSqlQuery q = select(db, QStringLiteral("SELECT sql FROM sqlite_master ORDER BY name"));
        while (q.next())
            out += q.value(0).toString() + QLatin1Char('\n');
    }
    closeDatabase(conn);
    return out;
}

// An older database: the fresh schema without the fields the upgrade adds. Tables
// are rebuilt without those columns (DROP COLUMN trips over the schema's comments).
void stripUpgradedFields(const QString &path, const QStringList &dropTables = {})
{
    // Uses its own connection name, opened and closed here, so it does not touch the connection
    // the test environment holds.
    const QString conn = QStringLiteral("strip");
    {
        QSqlDatabase db = openDatabase(path, conn);
        // Tables named by the caller go first, so tableExists below skips them and their upgrade
        // fields are not rebuilt.
        for (const QString &t : dropTables)
            QVERIFY(exec(db, QStringLiteral("DROP TABLE ") + t));
        QStringList tables;
        // Collects each table named by an upgrade field once, in the order upgradeFields lists
        // them, leaving out tables that do not exist.
        for (const UpgradeField &f : upgradeFields())
            if (!tables.contains(f.table) && tableExists(db, f.table))
                tables << f.table;
        for (const QString &t : tables) {
            QStringList defs, names;
            QSqlQuery q = select(db, QStringLiteral("PRAGMA table_info(%1)").arg(t));
            while (q.next()) {
                const QString name = q.value(1).toString();
                bool upgraded = false;
                // A column is dropped when any upgrade entry names this table and this column.
                for (const UpgradeField &f : upgradeFields())
                    upgraded = upgraded || (f.table == t && f.field == name);
                if (upgraded)
                    continue;
                // Names are double-quoted so that reserved words and odd column names still work
                // in the generated statements.
                names << QLatin1Char('"') + name + QLatin1Char('"');
                // Only the name and type are kept, so the rebuilt table has no defaults or
                // constraints on the remaining columns.
                defs << names.last() + QLatin1Char(' ') + q.value(2).toString();
            }
            // Rows are copied into old_<table> before the original is dropped; the copy is then
            // renamed back, so callers see the same table name with fewer columns.
            QVERIFY(exec(db, QStringLiteral("CREATE TABLE old_%1 (%2)").arg(t, defs.join(QLatin1Char(',')))));
            QVERIFY(exec(db, QStringLiteral("INSERT INTO old_%1 SELECT %2 FROM %1").arg(t, names.join(QLatin1Char(',')))));
            QVERIFY(exec(db, QStringLiteral("DROP TABLE %1").arg(t)));
            QVERIFY(exec(db, QStringLiteral("ALTER TABLE old_%1 RENAME TO %1").arg(t)));
        }
    }
    closeDatabase(conn);
}

// Moves the cursor to its first row and walks it to eof collecting CODICE, so the cursor is left
// at eof and the list keeps the cursor's order.
QStringList codes(Cursor &c)
{
    QStringList out;
    for (c.moveFirst(); !c.eof(); c.moveNext())
        out << c.text(QStringLiteral("CODICE"));
    return out;
}

} // namespace

// QTest runs each private slot as one test; a slot ending in _data fills the rows for the test of
// the same name, which is run once per row.
class TestData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void freshFolderHasEveryTable();
    void existingFilesAreNotOverwritten();
    void upgradeOfFreshFileChangesNothing();
    void upgradeOfOlderFileAddsFieldsWithDefaults();
    void upgradeWithoutOrdiniDoesTheRest();
    void upgradeOfMissingFileCreatesNothing();
    void cursorMovesAtBothEnds();
    void cursorEmpty();
    void cursorEditAppendCancel();
    void cursorFilteredAndRequery();
    void walkingCursorMatchesTheFullOne();
    void walkingCursorWritesAndMoves();
    void deleteLastAndOnlyRow();
    void deleteItemTakesStockAndHistory();
    void deleteCustomerTakesOnlyTheCustomer();
    void apostropheInEveryStatement();
    void likePrefixEscapesWildcards_data();
    void likePrefixEscapesWildcards();
    void codeCheckByTable_data();
    void codeCheckByTable();
    void moneyIsExact();
    void itemsFind_data();
    void itemsFind();
    void itemsFindOverManyMatches();
};

// A fresh environment must hold every table in the catalogue and every column that the upgrade
// would add, with one PASSWORD row and one NUMERI row.
void TestData::freshFolderHasEveryTable()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    const QStringList catalogue = {
        "ACQUISTI", "ARTICOLI_EURO", "CAUSALI", "CLIENTI", "COLLABORATORI", "DICHIARAZIONE", "DITTA",
        "EMAIL_INVIATE", "FATTURE", "FORNITORI", "ID_DDT", "ID_FATTURA", "ID_PREV", "IMPEGNI_EURO",
        "LAVORAZIONI_EURO", "MAGAZZINO_EURO", "MODULO_FATT", "MODULO_PREV", "NUMERI", "ORDINI",
        "PASSWORD", "PREFERENZE_EURO", "PREVENTIVI", "PRIMA_NOTA", "PROGETTI", "SCADENZE", "SERVER",
        "SIMBOLI", "STAMPE_ALLEGATE", "STORICO_MAG_EURO", "TABELLA_CONTI", "WRITE", "ARTICOLI",
        "MAGAZZINO", "STORICO_MAG", "LAVORAZIONI", "IMPEGNI", "PREFERENZE"};
    for (const QString &t : catalogue)
        QVERIFY2(tableExists(db, t), qPrintable(t));
    for (const UpgradeField &f : upgradeFields())
        QVERIFY2(columnExists(db, f.table, f.field), qPrintable(f.field));
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM PASSWORD")).toInt(), 1);
    QCOMPARE(scalar(db, QStringLiteral("SELECT PASW FROM PASSWORD")).toString(), QStringLiteral("K904K"));
    // The subquery counts NUMERI's rows within the same statement, so one read gives the three
    // counters and the row count together.
    QSqlQuery n = select(db, QStringLiteral("SELECT FATT, RF, DDT, (SELECT COUNT(*) FROM NUMERI) FROM NUMERI"));
    QVERIFY(n.next());
    QCOMPARE(n.value(0).toInt() + n.value(1).toInt() + n.value(2).toInt(), 0);
    QCOMPARE(n.value(3).toInt(), 1);
    // Made in the key-column format: nothing to convert at the next start.
    QCOMPARE(dialect::fileFormat(db), kKeyColumnsFormat);

    // The towns file is looked up through the citta_K column with a lowercase name.
    QSqlDatabase towns = env.ctx().townsDb();
    QSqlQuery roma = select(towns, QStringLiteral("SELECT cap, prov FROM COMUNI WHERE citta_K = ?"), {"roma"});
    QVERIFY(roma.next());
    QCOMPARE(roma.value(0).toString(), QStringLiteral("00100"));
    QCOMPARE(roma.value(1).toString(), QStringLiteral("RM"));
    // This local named codes hides the codes() helper for the rest of this function.
    QSqlDatabase codes = env.ctx().placeCodesDb();
    // Looked up by key: case and accents do not count.
    QCOMPARE(scalar(codes, QStringLiteral("SELECT CodiceFiscale FROM codicefiscale WHERE \"Città_K\" = ?"),
                    {core::textKey(QStringLiteral("Forli"))}).toString(), QStringLiteral("D704"));
    QCOMPARE(scalar(codes, QStringLiteral("SELECT CodiceFiscale FROM codicefiscale WHERE \"Città_K\" = ?"),
                    {core::textKey(QStringLiteral("Stati Uniti d'America"))}).toString(), QStringLiteral("Z404"));
    QVERIFY(scalar(codes, QStringLiteral("SELECT COUNT(*) FROM codicefiscale")).toInt() > 8000);
}

// ensureDatabases must create only the missing files: the edited PASSWORD value survives, while
// the removed citta.mdb is made again.
void TestData::existingFilesAreNotOverwritten()
{
    test::TestEnv env;
    {
        QSqlDatabase db = env.ctx().db();
        QVERIFY(exec(db, QStringLiteral("UPDATE PASSWORD SET PASW = ?"), {"changed"}));
    }
    QFile::remove(env.ctx().path(QStringLiteral("citta.mdb")));
    QString error;
    // On failure the error text is printed with the failed check.
    QVERIFY2(ensureDatabases(env.folder(), &error), qPrintable(error));
    QSqlDatabase db = env.ctx().db();
    QCOMPARE(scalar(db, QStringLiteral("SELECT PASW FROM PASSWORD")).toString(), QStringLiteral("changed"));
    QVERIFY(QFile::exists(env.ctx().path(QStringLiteral("citta.mdb"))));
}

// Running the upgrade on a file that already has every field returns no added fields and leaves
// the schema dump identical.
void TestData::upgradeOfFreshFileChangesNothing()
{
    test::TestEnv env;
    const QString path = env.ctx().path(QStringLiteral("bancadati.MDB"));
    const QString before = schemaDump(path);
    QVERIFY(upgradeSchema(path).isEmpty());
    QCOMPARE(schemaDump(path), before);
}

// Strips the upgrade fields and puts one row into each of three tables, so the test can see which
// default each new column gives to existing rows.
void TestData::upgradeOfOlderFileAddsFieldsWithDefaults()
{
    test::TestEnv env;
    const QString path = env.ctx().path(QStringLiteral("bancadati.MDB"));
    stripUpgradedFields(path);
    {
        QSqlDatabase db = env.ctx().db();
        QVERIFY(!columnExists(db, QStringLiteral("DITTA"), QStringLiteral("C_DEN")));
        QVERIFY(exec(db, QStringLiteral("INSERT INTO DITTA (DENOMINAZIONE) VALUES ('Rossi Impianti')")));
        QVERIFY(exec(db, QStringLiteral("INSERT INTO ID_FATTURA (ID) VALUES ('F1')")));
        QVERIFY(exec(db, QStringLiteral("INSERT INTO PREFERENZE_EURO (ALIQUOTA_IVA) VALUES (22)")));
    }
    // The test's connection is renewed around each change made to the file through its path,
    // before upgradeSchema and again before reading the result.
    env.ctx().reconnectDatabase();
    const QStringList added = upgradeSchema(path);
    // Every field was stripped, so each one is reported once, as "TABLE.FIELD", in the upgrade's
    // own order.
    QCOMPARE(added.size(), upgradeFields().size());
    QCOMPARE(added.first(), QStringLiteral("PREFERENZE_EURO.FLAG_SCARICO"));
    QCOMPARE(added.last(), QStringLiteral("PREFERENZE_EURO.COLORE_LABEL"));

    env.ctx().reconnectDatabase();
    QSqlDatabase db = env.ctx().db();
    QSqlQuery q = select(db, QStringLiteral("SELECT C_DEN, C_STATO FROM DITTA"));
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 0);
    QCOMPARE(q.value(1).toInt(), 0);
    QCOMPARE(scalar(db, QStringLiteral("SELECT num_fat FROM ID_FATTURA")).toInt(), 0);
    QSqlQuery p = select(db, QStringLiteral("SELECT FLAG_SCARICO, COLORE_TESTO FROM PREFERENZE_EURO"));
    QVERIFY(p.next());
    QCOMPARE(p.value(0).toInt(), 0);
    QVERIFY(p.value(1).isNull()); // no default: read as black
    // A second run finds nothing to add, so the upgrade can be repeated on the same file.
    QVERIFY(upgradeSchema(path).isEmpty());
}

// With ORDINI gone, the upgrade skips that table's fields but still runs the steps that follow it,
// and it does not create the table. The test expects two of the upgrade fields to be on ORDINI.
void TestData::upgradeWithoutOrdiniDoesTheRest()
{
    test::TestEnv env;
    const QString path = env.ctx().path(QStringLiteral("bancadati.MDB"));
    stripUpgradedFields(path, {QStringLiteral("ORDINI")});
    const QStringList added = upgradeSchema(path);
    QCOMPARE(added.size(), upgradeFields().size() - 2);
    QVERIFY(!added.contains(QStringLiteral("ORDINI.TIPO_PAG")));
    QVERIFY(added.contains(QStringLiteral("PREFERENZE_EURO.COLORE_CAMPO"))); // the step after ORDINI
    env.ctx().reconnectDatabase();
    QSqlDatabase db = env.ctx().db();
    QVERIFY(!tableExists(db, QStringLiteral("ORDINI")));
}

// The path points into an empty temporary folder: the upgrade must report nothing and must not
// create the file. The folder is removed when dir goes out of scope.
void TestData::upgradeOfMissingFileCreatesNothing()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bancadati.MDB"));
    QVERIFY(upgradeSchema(path).isEmpty());
    QVERIFY(!QFile::exists(path));
}

// Three rows, read with no order given; the test expects them in insertion order A, B, C.
void TestData::cursorMovesAtBothEnds()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    for (const char *c : {"A", "B", "C"})
        QVERIFY(exec(db, QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES (?)"), {QString::fromLatin1(c)}));
    Cursor cur(db, QStringLiteral("CLIENTI"));
    QCOMPARE(cur.recordCount(), 3);
    // A cursor on rows opens on the first one, not before it.
    QVERIFY(!cur.bof() && !cur.eof());
    QCOMPARE(cur.text(QStringLiteral("CODICE")), QStringLiteral("A"));
    // Moving back from the first row gives bof with no current row; moveNext from there returns to
    // the first row.
    cur.movePrevious();
    QVERIFY(cur.bof());
    QVERIFY(!cur.hasCurrent());
    cur.moveNext();
    QCOMPARE(cur.text(QStringLiteral("CODICE")), QStringLiteral("A"));
    cur.moveLast();
    QCOMPARE(cur.text(QStringLiteral("CODICE")), QStringLiteral("C"));
    cur.moveNext();
    QVERIFY(cur.eof());
    cur.moveNext(); // stays past the end
    QVERIFY(cur.eof());
    // From eof, one step back lands on the last row again.
    cur.movePrevious();
    QCOMPARE(cur.text(QStringLiteral("CODICE")), QStringLiteral("C"));
}

// An empty table gives an open cursor that is at bof and eof at once, whatever it is moved to.
// edit and update fail because there is no row to work on.
void TestData::cursorEmpty()
{
    test::TestEnv env;
    Cursor cur(env.ctx().db(), QStringLiteral("CLIENTI"));
    QVERIFY(cur.isOpen());
    QVERIFY(cur.bof() && cur.eof());
    cur.moveLast();
    cur.moveNext();
    QVERIFY(cur.bof() && cur.eof());
    QVERIFY(!cur.edit());
    QVERIFY(!cur.update());
    // A table that does not exist gives a cursor that is not open and reports eof.
    Cursor missing(env.ctx().db(), QStringLiteral("NON_ESISTE"));
    QVERIFY(!missing.isOpen());
    QVERIFY(missing.eof());
}

// addNew followed by update writes the row, and the cursor then stands on it.
void TestData::cursorEditAppendCancel()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    Cursor cur(db, QStringLiteral("CLIENTI"));
    QVERIFY(cur.addNew());
    QVERIFY(cur.setValue(QStringLiteral("CODICE"), QStringLiteral("C01")));
    QVERIFY(cur.setValue(QStringLiteral("COGNOME"), QStringLiteral("Rossi")));
    QVERIFY(cur.update());
    QCOMPARE(cur.text(QStringLiteral("CODICE")), QStringLiteral("C01"));

    // An edit dropped by a move is never written.
    QVERIFY(cur.edit());
    // An open edit shows the new value through text() before it is written.
    cur.setValue(QStringLiteral("COGNOME"), QStringLiteral("Bianchi"));
    QCOMPARE(cur.text(QStringLiteral("COGNOME")), QStringLiteral("Bianchi"));
    // The move drops the pending edit, so the stored value is read again.
    cur.moveFirst();
    QCOMPARE(cur.text(QStringLiteral("COGNOME")), QStringLiteral("Rossi"));
    QVERIFY(cur.edit());
    cur.setValue(QStringLiteral("COGNOME"), QStringLiteral("Verdi"));
    // cancelUpdate drops the edit; the stored row is checked directly through SQL.
    cur.cancelUpdate();
    QCOMPARE(scalar(db, QStringLiteral("SELECT COGNOME FROM CLIENTI")).toString(), QStringLiteral("Rossi"));

    QVERIFY(cur.edit());
    cur.setValue(QStringLiteral("COGNOME"), QStringLiteral("Verdi"));
    QVERIFY(cur.update());
    QCOMPARE(scalar(db, QStringLiteral("SELECT COGNOME FROM CLIENTI")).toString(), QStringLiteral("Verdi"));
    // Fields not touched keep their values.
    QCOMPARE(scalar(db, QStringLiteral("SELECT CODICE FROM CLIENTI")).toString(), QStringLiteral("C01"));
    QVERIFY(!cur.setValue(QStringLiteral("COGNOME"), QStringLiteral("x"))); // no edit open
}

// Four codes are inserted in mixed order. The filter matches the lowercase prefix "b" against
// codes in upper case and sorts by CODICE, giving B1, B2.
void TestData::cursorFilteredAndRequery()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    for (const char *c : {"B2", "A1", "B1", "C1"})
        exec(db, QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES (?)"), {QString::fromLatin1(c)});
    Cursor cur(db, QStringLiteral("CLIENTI"), dialect::likeClause(QStringLiteral("CODICE")),
               {dialect::likePrefix(QStringLiteral("b"))}, QStringLiteral("CODICE"));
    QCOMPARE(codes(cur), (QStringList{"B1", "B2"}));
    cur.moveLast();
    // B0 is added behind the cursor's back and is not seen until requery.
    exec(db, QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES ('B0')"));
    // B0 sorts before B2, but after requery the cursor is still on B2, and the count rises from 2
    // to 3.
    cur.requery();
    QCOMPARE(cur.text(QStringLiteral("CODICE")), QStringLiteral("B2")); // stays on its row
    QCOMPARE(cur.recordCount(), 3);
}

namespace {

// 1,000 customers; every third one's code begins with "B". Far more rows than a walking
// cursor reads at its first step.
QSqlDatabase manyCustomers(test::TestEnv &env)
{
    // One transaction around the 1,000 inserts, committed once at the end.
    QSqlDatabase db = env.ctx().db();
    db.transaction();
    for (int i = 0; i < 1000; ++i)
        exec(db, QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES (?)"),
             {QStringLiteral("%1%2").arg(i % 3 == 0 ? QLatin1Char('B') : QLatin1Char('A')).arg(i, 4, 10, QLatin1Char('0'))});
    db.commit();
    return db;
}

// Collects rowids from the first row to eof; comparing two of these lists checks both which rows
// appear and their order.
QList<qint64> walk(Cursor &c)
{
    QList<qint64> out;
    for (c.moveFirst(); !c.eof(); c.moveNext())
        out << c.currentRowid();
    return out;
}

} // namespace

// A walking cursor shows exactly the rows and order of the cursor that collects every
// match first, whatever the moves: step by step, to the last, to a given row.
void TestData::walkingCursorMatchesTheFullOne()
{
    test::TestEnv env;
    QSqlDatabase db = manyCustomers(env);
    const QString where = dialect::likeClause(QStringLiteral("CODICE"));
    const QVariantList values{dialect::likePrefix(QStringLiteral("b"))};
    // The ordinary cursor collects every match at once and is the reference for the walking one.
    Cursor full(db, QStringLiteral("CLIENTI"), where, values);
    const QList<qint64> expected = walk(full);
    QCOMPARE(expected.size(), 334);

    // A walking cursor also opens on its first match, B0000 being the lowest index with a B code.
    Cursor walking = Cursor::walkingTable(db, QStringLiteral("CLIENTI"), where, values);
    QCOMPARE(walking.text(QStringLiteral("CODICE")), QStringLiteral("B0000"));
    QCOMPARE(walk(walking), expected);
    // The count is read after a full walk has passed every match.
    QCOMPARE(walking.recordCount(), 334);

    // A fresh walking cursor can jump to its last match, B0999, without being walked first.
    Cursor last = Cursor::walkingTable(db, QStringLiteral("CLIENTI"), where, values);
    last.moveLast();
    QCOMPARE(last.text(QStringLiteral("CODICE")), QStringLiteral("B0999"));
    last.moveNext();
    QVERIFY(last.eof());
    last.movePrevious();
    QCOMPARE(last.currentRowid(), expected.last());

    Cursor jump = Cursor::walkingTable(db, QStringLiteral("CLIENTI"), where, values);
    // expected[300] is the 301st match, so after the jump the zero-based position is 300.
    QVERIFY(jump.moveToRowid(expected[300]));
    QCOMPARE(jump.position(), 300);
    // A rowid that matches no row fails and returns false.
    QVERIFY(!jump.moveToRowid(-5));

    // With no match the walking cursor is empty and at bof and eof at once.
    Cursor none = Cursor::walkingTable(db, QStringLiteral("CLIENTI"), where,
                                       {dialect::likePrefix(QStringLiteral("z"))});
    QVERIFY(none.isEmpty() && none.bof() && none.eof());
    QCOMPARE(none.recordCount(), 0);

    // An empty filter with no values makes the walking cursor cover the whole table.
    Cursor all = Cursor::walkingTable(db, QStringLiteral("CLIENTI"), {}, {});
    QCOMPARE(all.recordCount(), 1000);
}

// Writes through a walking cursor: a new row joins the end once, a deleted row's place
// is taken by the next, a requery stays on its row far down the list.
void TestData::walkingCursorWritesAndMoves()
{
    test::TestEnv env;
    QSqlDatabase db = manyCustomers(env);
    const QString where = dialect::likeClause(QStringLiteral("CODICE"));
    const QVariantList values{dialect::likePrefix(QStringLiteral("b"))};
    Cursor c = Cursor::walkingTable(db, QStringLiteral("CLIENTI"), where, values);
    // The new row is appended after the 334 matches, so its zero-based position is 334 and the
    // count becomes 335.
    QVERIFY(c.addNew());
    c.setValue(QStringLiteral("CODICE"), QStringLiteral("BNEW"));
    QVERIFY(c.update());
    QCOMPARE(c.text(QStringLiteral("CODICE")), QStringLiteral("BNEW"));
    QCOMPARE(c.position(), 334);
    QCOMPARE(c.recordCount(), 335);
    QCOMPARE(walk(c).size(), 335);

    // walk(c) moves c to eof; the jump then puts it on the 201st row.
    QVERIFY(c.moveToRowid(walk(c)[200]));
    // The code of the row after the current one is read through a copy named probe, so the test
    // knows which row must follow the deletion.
    const QString next = [&] {
        Cursor probe = c;
        probe.moveNext();
        return probe.text(QStringLiteral("CODICE"));
    }();
    // After the delete, moveNext must land on the row that followed the deleted one.
    QVERIFY(c.deleteCurrent());
    c.moveNext();
    QCOMPARE(c.text(QStringLiteral("CODICE")), next);

    // The current row lies about 200 rows into the list; requery must keep it, and the count drops
    // by one, from 335 to 334.
    const qint64 here = c.currentRowid();
    c.requery();
    QCOMPARE(c.currentRowid(), here);
    QCOMPARE(c.recordCount(), 334);
}

// deleteCurrentRecord is given the code of the row under the cursor, and the tests below check
// where the cursor stands afterwards.
void TestData::deleteLastAndOnlyRow()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    for (const char *c : {"A", "B", "C"})
        exec(db, QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES (?)"), {QString::fromLatin1(c)});
    Cursor cur(db, QStringLiteral("CLIENTI"));
    // A middle row: the cursor goes on to the next one.
    cur.moveNext();
    QVERIFY(deleteCurrentRecord(db, cur, QStringLiteral("B")));
    QCOMPARE(cur.text(QStringLiteral("CODICE")), QStringLiteral("C"));
    // The last row: the cursor stands on the new last row.
    QVERIFY(deleteCurrentRecord(db, cur, QStringLiteral("C")));
    QVERIFY(cur.hasCurrent());
    QCOMPARE(cur.text(QStringLiteral("CODICE")), QStringLiteral("A"));
    // The only row: the cursor is left empty.
    QVERIFY(deleteCurrentRecord(db, cur, QStringLiteral("A")));
    QVERIFY(cur.isEmpty());
    QVERIFY(cur.bof() && cur.eof());
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 0);
}

void TestData::deleteItemTakesStockAndHistory()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // Each code gets one row in ARTICOLI_EURO and MAGAZZINO_EURO and two in STORICO_MAG_EURO,
    // because that table is listed twice; CODICE_K holds the key form of the code.
    for (const char *c : {"LAMP1", "CAVO2"}) {
        const QString code = QString::fromLatin1(c);
        for (const char *table : {"ARTICOLI_EURO", "MAGAZZINO_EURO", "STORICO_MAG_EURO", "STORICO_MAG_EURO"})
            exec(db, QStringLiteral("INSERT INTO %1 (CODICE, CODICE_K) VALUES (?, ?)").arg(QLatin1String(table)),
                 {code, core::textKey(code)});
    }
    // A history row of older data, the code in another case and with a trailing blank.
    test::insertRow(db, QStringLiteral("STORICO_MAG_EURO"), {{QStringLiteral("CODICE"), QStringLiteral("lamp1 ")}});
    // The cursor opens on LAMP1, the first item inserted.
    Cursor cur(db, QStringLiteral("ARTICOLI_EURO"));
    QVERIFY(deleteCurrentRecord(db, cur, QStringLiteral("LAMP1")));
    // The older history row, whose code differs in case and has a trailing blank, is deleted along
    // with the LAMP1 rows.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM STORICO_MAG_EURO WHERE CODICE = 'lamp1 '")).toInt(), 0);
    auto count = [&](const char *table, const char *code) {
        return scalar(db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CODICE = ?").arg(QLatin1String(table)),
                      {QString::fromLatin1(code)})
            .toInt();
    };
    QCOMPARE(count("ARTICOLI_EURO", "LAMP1"), 0);
    QCOMPARE(count("MAGAZZINO_EURO", "LAMP1"), 0);
    QCOMPARE(count("STORICO_MAG_EURO", "LAMP1"), 0);
    // CAVO2 keeps its item, its stock row and both of its history rows.
    QCOMPARE(count("ARTICOLI_EURO", "CAVO2"), 1);
    QCOMPARE(count("MAGAZZINO_EURO", "CAVO2"), 1);
    QCOMPARE(count("STORICO_MAG_EURO", "CAVO2"), 2);
}

// A customer that shares its code with stock and history rows is deleted alone; the rows with the
// same code in those tables stay.
void TestData::deleteCustomerTakesOnlyTheCustomer()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    exec(db, QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES ('X1')"));
    exec(db, QStringLiteral("INSERT INTO MAGAZZINO_EURO (CODICE) VALUES ('X1')"));
    exec(db, QStringLiteral("INSERT INTO STORICO_MAG_EURO (CODICE) VALUES ('X1')"));
    Cursor cur(db, QStringLiteral("CLIENTI"));
    QVERIFY(deleteCurrentRecord(db, cur, QStringLiteral("X1")));
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 0);
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM MAGAZZINO_EURO")).toInt(), 1);
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM STORICO_MAG_EURO")).toInt(), 1);
}

void TestData::apostropheInEveryStatement()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // The name holds apostrophes and the text of an OR condition; every statement below binds it
    // as a value.
    const QString name = QStringLiteral("D'Amico' OR '1'='1");
    Cursor cur(db, QStringLiteral("CLIENTI"));
    cur.addNew();
    cur.setValue(QStringLiteral("CODICE"), name);
    QVERIFY(cur.update());
    exec(db, QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES ('ALTRO')"));
    QVERIFY(codeExists(db, QStringLiteral("CLIENTI"), name));
    // codeExists compares the whole code, so the name's first word alone does not match.
    QVERIFY(!codeExists(db, QStringLiteral("CLIENTI"), QStringLiteral("D'Amico")));
    // The lowercase prefix "d'am" finds the one row whose code begins with D'Amico.
    QCOMPARE(Cursor(db, QStringLiteral("CLIENTI"), dialect::likeClause(QStringLiteral("CODICE")),
                    {dialect::likePrefix(QStringLiteral("d'am"))})
                 .recordCount(),
             1);
    QVERIFY(exec(db, QStringLiteral("UPDATE CLIENTI SET COGNOME = ? WHERE CODICE = ?"), {name, name}));
    QCOMPARE(scalar(db, QStringLiteral("SELECT COGNOME FROM CLIENTI WHERE CODICE = ?"), {name}).toString(), name);
    QVERIFY(exec(db, QStringLiteral("DELETE FROM CLIENTI WHERE CODICE = ?"), {name}));
    // Only ALTRO is left after the delete, so the condition text in the name matched nothing else.
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 1);
}

// Each row gives the typed prefix and the codes expected, in CODICE_K order. In the C++ literals
// "A\\" is A followed by one backslash.
void TestData::likePrefixEscapesWildcards_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("percent typed") << "10%" << QStringList{"10% SCONTO"};
    // The underscore counts as itself, so "1_" finds 1_0 and not 1X0.
    QTest::newRow("underscore typed") << "1_" << QStringList{"1_0"};
    QTest::newRow("backslash typed") << "A\\" << QStringList{"A\\B"};
    QTest::newRow("plain prefix") << "10" << QStringList{"10% SCONTO", "100"};
    // An empty prefix leaves no condition on the code, and all five rows come back.
    QTest::newRow("empty matches all") << "" << QStringList{"10% SCONTO", "100", "1_0", "1X0", "A\\B"};
}

void TestData::likePrefixEscapesWildcards()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    for (const char *c : {"100", "10% SCONTO", "1_0", "1X0", "A\\B"})
        test::insertRow(db, QStringLiteral("CLIENTI"), {{QStringLiteral("CODICE"), QString::fromLatin1(c)}});
    Cursor cur(db, QStringLiteral("CLIENTI"), dialect::likeClause(QStringLiteral("CODICE")),
               {dialect::likePrefix(typed)}, QStringLiteral("CODICE_K"));
    QCOMPARE(codes(cur), found);
}

// One row per table whose codes codeExists checks.
void TestData::codeCheckByTable_data()
{
    QTest::addColumn<QString>("table");
    for (const char *table : {"LAVORAZIONI_EURO", "ARTICOLI_EURO", "CLIENTI", "FORNITORI", "COLLABORATORI",
                              "MAGAZZINO_EURO", "CAUSALI", "TABELLA_CONTI"})
        QTest::newRow(table) << QString::fromLatin1(table);
}

void TestData::codeCheckByTable()
{
    QFETCH(QString, table);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    Cursor cur(db, table);
    QVERIFY(cur.addNew());
    // The stored code has an accented capital letter; the lookup of "ka01" matches it, so case and
    // accents do not count.
    cur.setValue(QStringLiteral("CODICE"), QStringLiteral("KÀ01"));
    QVERIFY(cur.update());
    QVERIFY(codeExists(db, table, QStringLiteral("ka01")));
    QVERIFY(!codeExists(db, table, QStringLiteral("K02")));
    // The row being saved does not count against its own code.
    const qint64 own = scalar(db, QStringLiteral("SELECT rowid FROM %1").arg(table)).toLongLong();
    QVERIFY(!codeExists(db, table, QStringLiteral("KA01"), own));
    // A table without codes never holds one.
    QVERIFY(!codeExists(db, QStringLiteral("FATTURE"), QStringLiteral("KA01")));
}

// Each row gives the typed text and the codes expected, in the order find returns them.
void TestData::itemsFind_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("codes");
    QTest::newRow("empty: every item") << "" << QStringList{"A1", "B%_2", "C3"};
    // C3 matches through its MODELLO value, NICCOLINI, not its description.
    QTest::newRow("description, case and accents ignored") << "NICCO" << QStringList{"A1", "C3"};
    QTest::newRow("extended description") << "presa b" << QStringList{"A1"};
    QTest::newRow("supplier code") << "btc-" << QStringList{"A1"};
    // Amounts are stored in units where 10000 is 1,00, as itemsFindOverManyMatches shows. So A1
    // costs 12,50 and sells at 1.234,50, B%_2 costs 125,00, and C3 has a rounding of 0,90.
    QTest::newRow("amount by its whole part") << "12" << QStringList{"A1", "B%_2"};
    QTest::newRow("amount with decimals") << "12,5" << QStringList{"A1"};
    QTest::newRow("amount with thousands") << "1.2" << QStringList{"A1"};
    QTest::newRow("rounded price") << "0,9" << QStringList{"C3"};
    QTest::newRow("wildcards are plain text") << "b%_" << QStringList{"B%_2"};
    QTest::newRow("nothing") << "zzz" << QStringList{};
    // This text finds nothing, and the row count checked at the end shows the table is untouched.
    QTest::newRow("statement text") << "'; DROP TABLE ARTICOLI_EURO; --" << QStringList{};
}

void TestData::itemsFind()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, codes);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // Adds one item with the given text fields and amounts, which are stored as integers.
    auto add = [&](const char *code, const char *description, const char *extended, const char *supplier,
                   const char *model, qint64 cost, qint64 price, qint64 rounded) {
        test::insertRow(db, QStringLiteral("ARTICOLI_EURO"),
                        {{QStringLiteral("CODICE"), QString::fromUtf8(code)},
                         {QStringLiteral("DESCRIZIONE"), QString::fromUtf8(description)},
                         {QStringLiteral("DESCR_ESTESA"), QString::fromUtf8(extended)},
                         {QStringLiteral("CODICE_FORNITORE"), QString::fromUtf8(supplier)},
                         {QStringLiteral("MODELLO"), QString::fromUtf8(model)},
                         {QStringLiteral("COSTO_ARTICOLO"), cost},
                         {QStringLiteral("PREZZO_VENDITA"), price},
                         {QStringLiteral("ARROTONDAMENTO"), rounded}});
    };
    add("A1", "Niccolò lampada", "Presa bianca 10A", "BTC-1", "Living", 125000, 12345000, 0);
    add("B%_2", "Cavo FG16", "Cavo al metro", "FG", "", 1250000, 30000, 0);
    add("C3", "Interruttore", "Interruttore 1P", "VIM", "NICCOLINI", 20000, 49000, 9000);
    data::Cursor c = data::items::find(db, typed);
    QStringList found;
    for (c.moveFirst(); !c.eof(); c.moveNext())
        found << c.text(QStringLiteral("CODICE"));
    QCOMPARE(found, codes);
    QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI_EURO")).toInt(), 3);
}

// A letter typed in a large catalogue matches thousands of items: those are found by a
// walk of the table, the few of a longer text through the indexes; both in table order.
void TestData::itemsFindOverManyMatches()
{
    // One transaction for 2,300 inserts. Items with i % 100 == 7 (7, 107, …, 2207, so 23 of them)
    // are cables and the other 2,277 are sockets. Item i is priced at i * 10000, which is i,00.
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    db.transaction();
    for (int i = 0; i < 2300; ++i) {
        const bool cable = i % 100 == 7;
        test::insertRow(db, QStringLiteral("ARTICOLI_EURO"),
                        {{QStringLiteral("CODICE"), QStringLiteral("X%1").arg(i, 4, 10, QLatin1Char('0'))},
                         {QStringLiteral("DESCRIZIONE"), cable ? QStringLiteral("Cavo %1").arg(i) : QStringLiteral("Presa %1").arg(i)},
                         {QStringLiteral("DESCR_ESTESA"), cable ? QStringLiteral("Cavo %1").arg(i) : QStringLiteral("Presa %1").arg(i)},
                         {QStringLiteral("PREZZO_VENDITA"), qint64(i) * 10000}});
    }
    db.commit();
    auto codes = [&](const QString &typed) {
        data::Cursor c = data::items::find(db, typed);
        QStringList found;
        for (c.moveFirst(); !c.eof(); c.moveNext())
            found << c.text(QStringLiteral("CODICE"));
        return found;
    };
    // "p" matches every socket description, from X0000 to X2299, and no cable such as X0007.
    const QStringList presa = codes(QStringLiteral("p"));
    QCOMPARE(presa.size(), 2300 - 23);
    QCOMPARE(presa.first(), QStringLiteral("X0000"));
    QCOMPARE(presa.last(), QStringLiteral("X2299"));
    QVERIFY(!presa.contains(QStringLiteral("X0007")));
    QCOMPARE(codes(QStringLiteral("cavo")).size(), 23);
    QCOMPARE(codes(QStringLiteral("cavo")).first(), QStringLiteral("X0007"));
    // Codes, descriptions and shown prices together: "x" every item, "1" codes none but
    // the prices from 1,00 and 10,00 ... in table order.
    QCOMPARE(codes(QStringLiteral("x")).size(), 2300);
    // "1" finds X0001 (price 1,00) and X1999 (1.999,00), but not X0200, whose price of 200,00 and
    // description "Presa 200" hold no 1 where the search looks.
    const QStringList one = codes(QStringLiteral("1"));
    QCOMPARE(one.first(), QStringLiteral("X0001"));
    QVERIFY(one.contains(QStringLiteral("X1999")) && !one.contains(QStringLiteral("X0200")));
    // The cursor's own count agrees with the 2,277 rows walked.
    QCOMPARE(data::items::find(db, QStringLiteral("p")).recordCount(), 2277);

    // The document and order lists look at the code and the long description only; many
    // matches (a walk) and few (the indexes) give rows in table order alike.
    auto listed = [&](const QString &typed) {
        // codeOrDescription returns the pieces of a statement (from, where, orderBy, values),
        // which are joined here and run as one query.
        const data::items::PrefixSearch s = data::items::codeOrDescription(db, typed);
        QSqlQuery q = data::select(db, QStringLiteral("SELECT CODICE FROM ") + s.from + QStringLiteral(" WHERE ") +
                                           s.where + QStringLiteral(" ORDER BY ") + s.orderBy,
                                   s.values);
        QStringList found;
        while (q.next())
            found << q.value(0).toString();
        return found;
    };
    QCOMPARE(listed(QStringLiteral("PRE")).size(), 2277);
    QCOMPARE(listed(QStringLiteral("PRE")).first(), QStringLiteral("X0000"));
    // Prefixes ignore accents and are matched against the whole text: among cables 7, 107, …, 2207
    // only "Cavo 107" and "Cavo 1007" begin with "cavo 10".
    QCOMPARE(listed(QStringLiteral("càvo 10")), (QStringList{QStringLiteral("X0107"), QStringLiteral("X1007")}));
    // "x00" is a code prefix met by X0000 to X0099, which is 100 items.
    QCOMPARE(listed(QStringLiteral("x00")).size(), 100);
    // No code or long description begins with "1", so this search finds nothing.
    QCOMPARE(listed(QStringLiteral("1")), QStringList());
}

// Three amounts are parsed from plain text and stored through setMoney; SQL sums the stored
// integers, and the result must read 0.10 + 0.20 + 1234.57 = 1234.87 with no rounding error.
void TestData::moneyIsExact()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    Cursor cur(db, QStringLiteral("ARTICOLI_EURO"));
    for (const char *v : {"0.10", "0.20", "1234.57"}) {
        core::Decimal d;
        QVERIFY(core::Decimal::parsePlain(QString::fromLatin1(v), &d));
        cur.addNew();
        cur.setMoney(QStringLiteral("COSTO_ARTICOLO"), d);
        QVERIFY(cur.update());
    }
    // The sum is read as a 64-bit integer and turned back into a Decimal through fromStored.
    const qint64 sum = scalar(db, QStringLiteral("SELECT SUM(COSTO_ARTICOLO) FROM ARTICOLI_EURO")).toLongLong();
    QCOMPARE(core::Decimal::fromStored(sum).toPlainString(4), QStringLiteral("1234.8700"));
    cur.moveFirst();
    QCOMPARE(cur.money(QStringLiteral("COSTO_ARTICOLO")).toPlainString(2), QStringLiteral("0.10"));
}

// Runs every test slot of TestData with the given command line and returns the result of
// QTest::qExec, which is 0 when all tests pass.
int runDataTests(int argc, char **argv)
{
    TestData t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_data.moc"
