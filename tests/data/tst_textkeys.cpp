// Key columns: the folded form, kept right by every write, the prefix search on them,
// the LIKE of free searches, and the cursor over a SELECT.
#include "core/textkey.h"
#include "data/cursor.h"
#include "data/database.h"
#include "data/textkeys.h"
#include "support/testenv.h"

#include <QSqlQuery>
#include <QtTest>

using namespace corvane;
using namespace corvane::data;

namespace {

// Walks the cursor from its first row to eof and collects the named field as text, so each call
// rereads every row and leaves the cursor at eof; calling it twice on one cursor works because
// moveFirst starts it over.
QStringList column(Cursor &c, const QString &name)
{
    QStringList out;
    for (c.moveFirst(); !c.eof(); c.moveNext())
        out << c.text(name);
    return out;
}

// Reads one stored value through scalar; the values default to empty for statements with no
// placeholders.
QVariant stored(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    return scalar(db, sql, values);
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data fills rows that the slot of the
// same name reads one at a time with QFETCH.
class TestTextKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void textKey_data();
    void textKey();
    void keyOrderKeepsAccentsWithTheirLetter();
    void cursorFillsKeysOnAppendAndEdit();
    void plainWritesFillKeys();
    void prefixSearch_data();
    void prefixSearch();
    void likeIgnoresCaseAndAccents_data();
    void likeIgnoresCaseAndAccents();
    void cursorOverSelectReadsJoinedAndComputed();
    void cursorOverSelectWritesTheBaseTableOnly();
    void cursorOverSelectWithoutRowidIsRefused();
};

void TestTextKeys::textKey_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    // Folding lowers case and drops accents, so "Niccolò" and "NICCOLO" both give "niccolo".
    QTest::newRow("accent and case") << QStringLiteral("Niccolò") << QStringLiteral("niccolo");
    QTest::newRow("upper without accent") << QStringLiteral("NICCOLO") << QStringLiteral("niccolo");
    QTest::newRow("lower accent") << QStringLiteral("città") << QStringLiteral("citta");
    QTest::newRow("upper accent") << QStringLiteral("CITTÀ") << QStringLiteral("citta");
    QTest::newRow("umlaut") << QStringLiteral("ÖZIL") << QStringLiteral("ozil");
    // A plain "a" followed by a combining grave accent folds to the same key as the precomposed
    // "à", so both spellings of one word share a key.
    QTest::newRow("decomposed accent") << QStringLiteral("Citta\u0300") << QStringLiteral("citta");
    // Blanks are neither trimmed nor squeezed: ten spaces stay ten, and inner double blanks stay
    // double.
    QTest::newRow("ten blanks kept")
        << QString(10, QLatin1Char(' ')) << QString(10, QLatin1Char(' '));
    QTest::newRow("inner blanks kept")
        << QStringLiteral(" De  Luca ") << QStringLiteral(" de  luca ");
    // Empty input must give an empty key rather than fail.
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("apostrophe kept") << QStringLiteral("D'AMICO") << QStringLiteral("d'amico");
    // Names typed in name fields carry the degree sign for the apostrophe: kept as is,
    // so a name matches as it was typed there.
    QTest::newRow("degree sign kept") << QStringLiteral("D°AMICO") << QStringLiteral("d°amico");
    // Digits and punctuation pass through, and only the letters are lowered.
    QTest::newRow("digits and signs")
        << QStringLiteral("3M S.R.L. #1") << QStringLiteral("3m s.r.l. #1");
}

void TestTextKeys::textKey()
{
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(core::textKey(text), key);
}

// Surnames go in out of order, and reading them back ordered by COGNOME_K checks that the keys
// sort accented letters with their plain letters.
void TestTextKeys::keyOrderKeepsAccentsWithTheirLetter()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    const QStringList names = {QStringLiteral("Zeta"),   QStringLiteral("Òrso"),
                               QStringLiteral("alfa"),   QStringLiteral("Beta"),
                               QStringLiteral("Àncora"), QStringLiteral("ORSO B"),
                               QStringLiteral("ésse"),   QString(10, QLatin1Char(' '))};
    for (const QString &n : names)
        test::insertRow(db, QStringLiteral("CLIENTI"), {{QStringLiteral("COGNOME"), n}});
    // The arguments after the table are a filter, its values and the ordering column; here only
    // the order is given. The keys sort as ten blanks, "alfa", "ancora", "beta", "esse", "orso",
    // "orso b", "zeta", because a space sorts below any letter and "orso" is a prefix of "orso b".
    Cursor ordered(db, QStringLiteral("CLIENTI"), {}, {}, QStringLiteral("COGNOME_K"));
    // Blank surnames first, then each accented letter with its plain letter.
    QCOMPARE(
        column(ordered, QStringLiteral("COGNOME")),
        (QStringList{QString(10, QLatin1Char(' ')), QStringLiteral("alfa"),
                     QStringLiteral("Àncora"), QStringLiteral("Beta"), QStringLiteral("ésse"),
                     QStringLiteral("Òrso"), QStringLiteral("ORSO B"), QStringLiteral("Zeta")}));
}

void TestTextKeys::cursorFillsKeysOnAppendAndEdit()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    Cursor cur(db, QStringLiteral("CLIENTI"));
    QVERIFY(cur.addNew());
    cur.setValue(QStringLiteral("CODICE"), QStringLiteral("k01"));
    // Lower case "cognome" still reaches COGNOME and its key, which shows that column names match
    // regardless of case.
    cur.setValue(QStringLiteral("cognome"),
                 QStringLiteral("Niccolò")); // any spelling of the column
    cur.setValue(QStringLiteral("CITTA"), QStringLiteral("FORLÌ"));
    // A key set by hand never wins over the column's own.
    cur.setValue(QStringLiteral("CITTA_K"), QStringLiteral("sbagliato"));
    QVERIFY(cur.update());
    // The rowid of the new row is kept so the lambda can reread its keys straight from the table
    // after each write.
    const qint64 row = cur.currentRowid();
    auto keys = [&] {
        QSqlQuery q =
            select(db,
                   QStringLiteral("SELECT CODICE_K, COGNOME_K, NOME_K, CITTA_K, RAG_SOC_K FROM "
                                  "CLIENTI WHERE rowid = ?"),
                   {row});
        q.next();
        QStringList out;
        // NULL becomes "<null>" so that a missing key can be told apart from an empty string.
        for (int i = 0; i < 5; ++i)
            out << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        return out;
    };
    // NOME and RAG_SOC were never set, so their keys stay NULL, while the code "k01" folds to
    // itself.
    QCOMPARE(keys(), (QStringList{"k01", "niccolo", "<null>", "forli", "<null>"}));

    QVERIFY(cur.edit());
    cur.setValue(QStringLiteral("COGNOME"), QStringLiteral("ÖZIL"));
    cur.setValue(QStringLiteral("NOME"), QStringLiteral("Mesut"));
    // Setting an empty QVariant stores NULL in CITTA, and after update its key is NULL too, not
    // "forli".
    cur.setValue(QStringLiteral("CITTA"), QVariant());
    QVERIFY(cur.update());
    // Only the columns written move their keys; a NULL value has a NULL key.
    QCOMPARE(keys(), (QStringList{"k01", "ozil", "mesut", "<null>", "<null>"}));
    // The filter value is folded from another spelling, "Özil", to "ozil", so a key search finds
    // the row stored as "ÖZIL".
    QCOMPARE(Cursor(db, QStringLiteral("CLIENTI"), QStringLiteral("COGNOME_K = ?"),
                    {core::textKey("Özil")})
                 .recordCount(),
             1);
}

// Writes made through insertRow, updateRow and updateRows, with no Cursor involved, must keep the
// key columns in step too.
void TestTextKeys::plainWritesFillKeys()
{
    test::TestEnv env;
    QSqlDatabase towns = env.ctx().townsDb();
    // Lower case column names still fill the key: citta_K becomes "sant'angelo", and the
    // apostrophe is kept.
    const qint64 row = insertRow(towns, QStringLiteral("COMUNI"),
                                 {{QStringLiteral("citta"), QStringLiteral("SANT'ÀNGELO")},
                                  {QStringLiteral("cap"), QStringLiteral("00000")},
                                  {QStringLiteral("prov"), QStringLiteral("XX")}});
    QVERIFY(row > 0);
    QCOMPARE(stored(towns, QStringLiteral("SELECT citta_K FROM COMUNI WHERE rowid = ?"), {row})
                 .toString(),
             QStringLiteral("sant'angelo"));
    // The update names the column in upper case ("CITTA"), and the key is refolded from the new
    // value to "san pietro".
    QVERIFY(updateRow(towns, QStringLiteral("COMUNI"), row,
                      {{QStringLiteral("CITTA"), QStringLiteral("Sàn Pietro")}}));
    QCOMPARE(stored(towns,
                    QStringLiteral("SELECT citta || '|' || citta_K FROM COMUNI WHERE rowid = ?"),
                    {row})
                 .toString(),
             QStringLiteral("Sàn Pietro|san pietro"));
    // A bad column fails and says why; nothing is written.
    QString error;
    // An unknown column makes insertRow return -1 and fill the error text passed in.
    QCOMPARE(
        insertRow(towns, QStringLiteral("COMUNI"), {{QStringLiteral("NON_ESISTE"), 1}}, &error),
        -1);
    QVERIFY(!error.isEmpty());

    QSqlDatabase db = env.ctx().db();
    for (const char *code : {"A1", "A2"})
        QVERIFY(insertRow(db, QStringLiteral("FATTURE"),
                          {{QStringLiteral("ID"), QString::fromLatin1(code)}}) > 0);
    // Only the row matching "ID = ?" with "A2" is rewritten, and its ID_K becomes "fa9"; the "A1"
    // row keeps "a1".
    QVERIFY(updateRows(db, QStringLiteral("FATTURE"),
                       {{QStringLiteral("ID"), QStringLiteral("FÀ9")}}, QStringLiteral("ID = ?"),
                       {QStringLiteral("A2")}));
    QCOMPARE(stored(db, QStringLiteral("SELECT group_concat(ID || '=' || ID_K, ',') FROM FATTURE"))
                 .toString(),
             QStringLiteral("A1=a1,FÀ9=fa9"));
}

void TestTextKeys::prefixSearch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // The expected lists follow DESCRIZIONE_K order. "ros" matches the keys "ros%", "rosa",
    // "rossi" and "rossini", and "ros%" comes first because '%' sorts below 'a'.
    QTest::newRow("upper finds lower") << "ROS" << QStringList{"ros%", "Rosà", "rossi", "ROSSINI"};
    QTest::newRow("plain finds accented") << "nicco" << QStringList{"NICCOLAI", "Niccolò"};
    QTest::newRow("accented finds plain") << "NICCOLÒ" << QStringList{"Niccolò"};
    // The percent sign is matched as itself, so "ros%" finds only the row that holds it and not
    // "rossi".
    QTest::newRow("percent is a character") << "ros%" << QStringList{"ros%"};
    QTest::newRow("percent alone") << "%" << QStringList{"%PROMO"};
    // An underscore is also matched literally; it finds "_X" only.
    QTest::newRow("underscore") << "_" << QStringList{"_X"};
    QTest::newRow("double quote") << "\"" << QStringList{"\"QUOTE\""};
    QTest::newRow("backslash") << "\\" << QStringList{"\\BACK"};
    QTest::newRow("apostrophe") << "d'a" << QStringList{"D'AMICO"};
    // Text that reads like SQL is only a prefix to match; the table x check below proves that
    // nothing ran.
    QTest::newRow("statement text") << "; drop table x; --" << QStringList{"; DROP TABLE x; --"};
    QTest::newRow("nothing") << "zz" << QStringList{};
    // An empty prefix matches every row. Punctuation keys sort first in byte order ('"', '%', ';',
    // '\\', '_'), then the letters.
    QTest::newRow("empty finds all")
        << "" << QStringList{"\"QUOTE\"", "%PROMO",   "; DROP TABLE x; --",
                             "\\BACK",    "_X",       "BIANCHI",
                             "D'AMICO",   "NICCOLAI", "Niccolò",
                             "ros%",      "Rosà",     "rossi",
                             "ROSSINI"};
}

void TestTextKeys::prefixSearch()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // Table x holds one row as a check: if the "drop table x" row's text had run as SQL, the later
    // count would not be 1.
    QVERIFY(exec(db, QStringLiteral("CREATE TABLE x (a)")));
    QVERIFY(exec(db, QStringLiteral("INSERT INTO x VALUES (1)")));
    for (const char *s : {"rossi", "ROSSINI", "Rosà", "ros%", "Niccolò", "NICCOLAI", "BIANCHI",
                          "%PROMO", "_X", "\"QUOTE\"", "\\BACK", "D'AMICO", "; DROP TABLE x; --"})
        test::insertRow(db, QStringLiteral("ARTICOLI_EURO"),
                        {{QStringLiteral("DESCRIZIONE"), QString::fromUtf8(s)}});

    // The typed text is passed in range.values, apart from the SQL in range.sql, and is folded
    // before it is compared with DESCRIZIONE_K.
    const Condition range = dialect::beginsWith(QStringLiteral("DESCRIZIONE_K"), typed);
    Cursor cur(db, QStringLiteral("ARTICOLI_EURO"), range.sql, range.values,
               QStringLiteral("DESCRIZIONE_K"));
    QVERIFY2(cur.isOpen(), qPrintable(cur.lastError()));
    // Stored and found verbatim.
    QCOMPARE(column(cur, QStringLiteral("DESCRIZIONE")), found);
    // No statement was changed by what was typed.
    QCOMPARE(stored(db, QStringLiteral("SELECT COUNT(*) FROM x")).toInt(), 1);
    // All 13 inserted rows are still there, so the search changed no data.
    QCOMPARE(stored(db, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI_EURO")).toInt(), 13);
    // The search is a range on the key column's index, not a scan.
    QSqlQuery plan = select(
        db, QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM ARTICOLI_EURO WHERE ") + range.sql,
        range.values);
    QVERIFY(plan.next());
    QVERIFY2(plan.value(3).toString().contains(QLatin1String("ix_ARTICOLI_EURO_DESCRIZIONE_K")),
             qPrintable(plan.value(3).toString()));
}

void TestTextKeys::likeIgnoresCaseAndAccents_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // "citta" finds both "CITTÀ" and "città vecchia", but not "Civita", whose letters differ.
    QTest::newRow("plain finds accented") << "citta" << QStringList{"CITTÀ", "città vecchia"};
    QTest::newRow("accented finds plain") << "CITTÀ V" << QStringList{"città vecchia"};
    // '%' and '_' typed by the user are literal. "10%" must not match "100", and "1_" must not
    // match "1X0" or "100".
    QTest::newRow("percent typed") << "10%" << QStringList{"10% sconto"};
    QTest::newRow("underscore typed") << "1_" << QStringList{"1_0"};
    QTest::newRow("plain text, other case") << "CIV" << QStringList{"Civita"};
    // A pattern longer than any stored text finds no row.
    QTest::newRow("longer than the text") << "civitas" << QStringList{};
    QTest::newRow("whole text") << "civita" << QStringList{"Civita"};
}

void TestTextKeys::likeIgnoresCaseAndAccents()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    for (const char *s : {"CITTÀ", "città vecchia", "Civita", "10% sconto", "100", "1_0", "1X0"})
        test::insertRow(db, QStringLiteral("CLIENTI"),
                        {{QStringLiteral("NOTE"), QString::fromUtf8(s)}});
    // Free searches run LIKE over columns without keys (here NOTE).
    Cursor cur(db, QStringLiteral("CLIENTI"), dialect::likeClause(QStringLiteral("NOTE")),
               {dialect::likePrefix(typed)});
    QCOMPARE(column(cur, QStringLiteral("NOTE")), found);
}

void TestTextKeys::cursorOverSelectReadsJoinedAndComputed()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // Rossi's rowid is kept so the test can later find his row by identity, whatever the SELECT
    // order.
    const qint64 rossi = test::insertRow(db, QStringLiteral("CLIENTI"),
                                         {{QStringLiteral("CODICE"), QStringLiteral("C1")},
                                          {QStringLiteral("COGNOME"), QStringLiteral("Rossi")},
                                          {QStringLiteral("CITTA"), QStringLiteral("Forlì")}});
    test::insertRow(db, QStringLiteral("CLIENTI"),
                    {{QStringLiteral("CODICE"), QStringLiteral("C2")},
                     {QStringLiteral("COGNOME"), QStringLiteral("Àlberti")},
                     {QStringLiteral("CITTA"), QStringLiteral("FORLI")}});
    test::insertRow(db, QStringLiteral("CLIENTI"),
                    {{QStringLiteral("CODICE"), QStringLiteral("C3")},
                     {QStringLiteral("COGNOME"), QStringLiteral("Verdi")},
                     {QStringLiteral("CITTA"), QStringLiteral("Roma")}});
    // Owners "c1" and "C1" both fold to "c1", so the subquery counts 2 invoices for C1 and 1 for
    // C2.
    for (const char *owner : {"c1", "C1", "C2"})
        test::insertRow(db, QStringLiteral("ID_FATTURA"),
                        {{QStringLiteral("ID_CLIENTE"), QString::fromLatin1(owner)}});

    // The SELECT must list c.rowid; it is what ties each result row to its CLIENTI row. CITTA_K =
    // "forli" matches "Forlì" and "FORLI" but not "Roma", and COGNOME_K puts "alberti" before
    // "rossi".
    const QString sql = QStringLiteral(
        "SELECT c.rowid, c.CODICE, c.COGNOME, upper(c.COGNOME) AS GRANDE, "
        "(SELECT COUNT(*) FROM ID_FATTURA f WHERE f.ID_CLIENTE_K = c.CODICE_K) AS FATTURE "
        "FROM CLIENTI c WHERE c.CITTA_K = ? ORDER BY c.COGNOME_K");
    Cursor cur = Cursor::overSelect(db, QStringLiteral("CLIENTI"), sql,
                                    {core::textKey(QStringLiteral("forlì"))});
    QVERIFY2(cur.isOpen(), qPrintable(cur.lastError()));
    QVERIFY(cur.isOverSelect());
    // Two clients live in Forlì, so two rows are read, C2 first.
    QCOMPARE(cur.recordCount(), 2);
    QCOMPARE(column(cur, QStringLiteral("CODICE")), (QStringList{"C2", "C1"}));
    QCOMPARE(column(cur, QStringLiteral("FATTURE")), (QStringList{"1", "2"}));
    // Field lookup ignores case, so the alias GRANDE is found as "grande".
    QVERIFY(cur.hasField(QStringLiteral("grande")));
    // A base table column reports its declared type; a computed column such as FATTURE reports
    // none.
    QCOMPARE(cur.declaredType(QStringLiteral("COGNOME")), QStringLiteral("VARCHAR(25)"));
    QVERIFY(cur.declaredType(QStringLiteral("FATTURE")).isEmpty());
    // Rows keep their identity by the base table's rowid.
    QVERIFY(cur.moveToRowid(rossi));
    QCOMPARE(cur.text(QStringLiteral("GRANDE")), QStringLiteral("ROSSI"));
    QCOMPARE(cur.position(), 1);
    cur.movePrevious();
    QCOMPARE(cur.text(QStringLiteral("COGNOME")), QStringLiteral("Àlberti"));
    cur.movePrevious();
    QVERIFY(cur.bof());
}

void TestTextKeys::cursorOverSelectWritesTheBaseTableOnly()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    test::insertRow(db, QStringLiteral("CLIENTI"),
                    {{QStringLiteral("CODICE"), QStringLiteral("C1")},
                     {QStringLiteral("COGNOME"), QStringLiteral("Rossi")}});
    const qint64 invoice = test::insertRow(db, QStringLiteral("ID_FATTURA"),
                                           {{QStringLiteral("ID"), QStringLiteral("F1")},
                                            {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")}});
    const QString sql =
        QStringLiteral("SELECT f.rowid, f.ID, f.ID_CLIENTE, c.COGNOME AS CLIENTE "
                       "FROM ID_FATTURA f LEFT JOIN CLIENTI c ON c.CODICE_K = f.ID_CLIENTE_K "
                       "ORDER BY f.ID_K");
    // ID_FATTURA is the table that edits write to, and CLIENTE comes from the joined CLIENTI.
    Cursor cur = Cursor::overSelect(db, QStringLiteral("ID_FATTURA"), sql);
    QVERIFY2(cur.isOpen(), qPrintable(cur.lastError()));
    // The cursor opens on its first row, so the joined value can be read at once.
    QCOMPARE(cur.text(QStringLiteral("CLIENTE")), QStringLiteral("Rossi"));

    QVERIFY(cur.edit());
    // A joined column rejects setValue with false, so nothing can be written to CLIENTI through
    // it.
    QVERIFY(
        !cur.setValue(QStringLiteral("CLIENTE"), QStringLiteral("Bianchi"))); // joined: read only
    QVERIFY(cur.setValue(QStringLiteral("ID"), QStringLiteral("FÀ1")));
    // Update writes ID and its refolded ID_K ("fa1") to ID_FATTURA only; the row keeps its rowid,
    // and the cursor shows the new value.
    QVERIFY2(cur.update(), qPrintable(cur.lastError()));
    QCOMPARE(cur.currentRowid(), invoice);
    QCOMPARE(cur.text(QStringLiteral("ID")), QStringLiteral("FÀ1"));
    QCOMPARE(stored(db, QStringLiteral("SELECT ID || '|' || ID_K FROM ID_FATTURA WHERE rowid = ?"),
                    {invoice})
                 .toString(),
             QStringLiteral("FÀ1|fa1"));
    QCOMPARE(stored(db, QStringLiteral("SELECT COGNOME FROM CLIENTI")).toString(),
             QStringLiteral("Rossi"));

    // An appended row goes to the base table, keys and all; a requery finds it in the SELECT.
    QVERIFY(cur.addNew());
    cur.setValue(QStringLiteral("ID"), QStringLiteral("F0"));
    // The lower case "c1" still joins to client C1 through the keys, so CLIENTE reads "Rossi"
    // after the requery.
    cur.setValue(QStringLiteral("ID_CLIENTE"), QStringLiteral("c1"));
    QVERIFY(cur.update());
    const qint64 added = cur.currentRowid();
    // Requery keeps the cursor on the added rowid; moving to the first row then finds F0, because
    // "f0" sorts before "fa1".
    cur.requery();
    QCOMPARE(cur.recordCount(), 2);
    QCOMPARE(cur.currentRowid(), added);
    QCOMPARE(cur.text(QStringLiteral("CLIENTE")), QStringLiteral("Rossi"));
    cur.moveFirst();
    QCOMPARE(cur.text(QStringLiteral("ID")), QStringLiteral("F0"));

    // Deleting deletes the base row only.
    QVERIFY(cur.deleteCurrent());
    // Only the F0 invoice is gone; the client row stays.
    QCOMPARE(stored(db, QStringLiteral("SELECT COUNT(*) FROM ID_FATTURA")).toInt(), 1);
    QCOMPARE(stored(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 1);
}

// A SELECT with no rowid column cannot tie its rows to base rows, so overSelect must not open the
// cursor; the same holds for SQL that fails to run.
void TestTextKeys::cursorOverSelectWithoutRowidIsRefused()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    Cursor noRowid = Cursor::overSelect(db, QStringLiteral("CLIENTI"),
                                        QStringLiteral("SELECT CODICE FROM CLIENTI"));
    QVERIFY(!noRowid.isOpen());
    QVERIFY(!noRowid.lastError().isEmpty());
    // A cursor that did not open refuses to add rows.
    QVERIFY(!noRowid.addNew());
    Cursor broken = Cursor::overSelect(db, QStringLiteral("CLIENTI"),
                                       QStringLiteral("SELECT rowid FROM NON_ESISTE"));
    QVERIFY(!broken.isOpen());
    // A cursor that failed to open reads as at eof, so a loop like the one in column() ends at
    // once.
    QVERIFY(broken.eof());
}

// Runs every test slot of TestTextKeys with the given command line and returns the result of
// qExec, which is nonzero when any test fails.
int runTextKeyTests(int argc, char **argv)
{
    TestTextKeys t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_textkeys.moc"
