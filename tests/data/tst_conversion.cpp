// Every table of the three files reads in the plain sqlite3 shell, and a folder of the
// older collated format is converted at start, once, losing nothing.
#include "core/textkey.h"
#include "data/conversion.h"
#include "data/database.h"
#include "data/datafolder.h"
#include "data/records.h"
#include "data/schema.h"
#include "data/textkeys.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using namespace corvane::data;

namespace {

// The three data files of a folder. Each per-file check below loops over them.
const QStringList kFiles = {QStringLiteral("bancadati.MDB"), QStringLiteral("COMUNI.MDB"),
                            QStringLiteral("citta.mdb")};

// exitCode stays -1 when the shell never starts or does not exit normally, so a check for 0 fails
// in those cases.
struct ShellRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// The sqlite3 command-line shell, which knows no collation of ours.
ShellRun sqliteShell(const QString &path, const QString &script)
{
    // -bail stops at the first error and -readonly keeps the shell from changing the file. The
    // script goes in on standard input, and closing the write channel ends it so the shell can
    // exit.
    QProcess p;
    p.start(QStringLiteral("sqlite3"),
            {QStringLiteral("-bail"), QStringLiteral("-readonly"), path});
    ShellRun r;
    if (!p.waitForStarted()) {
        r.err = QStringLiteral("sqlite3 not started: ") + p.errorString();
        return r;
    }
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(60000);
    // A crash reports -1 rather than whatever code the process happened to hold.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// Named from the file name alone, so withDb opens and closes the same connection name for one
// path.
QString conn(const QString &path)
{
    return QStringLiteral("tst-") + QFileInfo(path).fileName();
}

// Runs `work` on a connection of the program to the file, closed afterwards.
template <typename F> void withDb(const QString &path, F work)
{
    {
        // The inner block ends the handle's life before closeDatabase runs, so no QSqlDatabase
        // object of that connection is still alive when it is closed.
        QSqlDatabase db = openDatabase(path, conn(path));
        work(db);
    }
    closeDatabase(conn(path));
}

// Lists the user tables sorted by name. Names whose first seven characters are "sqlite_", such as
// sqlite_sequence, are left out.
QStringList tables(const QString &path)
{
    QStringList out;
    withDb(path, [&](QSqlDatabase &db) {
        QSqlQuery q =
            select(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                      "AND substr(name, 1, 7) <> 'sqlite_' ORDER BY name"));
        while (q.next())
            out << q.value(0).toString();
    });
    return out;
}

// COUNT(*) and SELECT * ... ORDER BY 1 of every table, in the shell; the counts must be
// those the program reads.
void shellReadsEveryTable(const QString &path)
{
    // An empty list means the program found no tables, so the shell check would prove nothing.
    const QStringList names = tables(path);
    QVERIFY2(!names.isEmpty(), qPrintable(path));
    // Builds one script for all tables. ORDER BY 1 makes the shell compare values of the first
    // column, which fails when that column uses a collation the shell lacks.
    QString script;
    for (const QString &t : names)
        script +=
            QStringLiteral(
                "SELECT 'COUNT %1 ' || COUNT(*) FROM \"%1\";\nSELECT * FROM \"%1\" ORDER BY 1;\n")
                .arg(t);
    const ShellRun r = sqliteShell(path, script);
    // Any text on standard error fails the check, even when the exit code is 0.
    QVERIFY2(r.exitCode == 0 && r.err.isEmpty(), qPrintable(path + QStringLiteral(": ") + r.err));
    withDb(path, [&](QSqlDatabase &db) {
        for (const QString &t : names) {
            // Counts each table through the program's own connection, to match against the shell's
            // tagged line.
            const int n =
                scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + dialect::quoteName(t)).toInt();
            // For a table CLIENTI with 5 rows, the shell output must contain the line "COUNT
            // CLIENTI 5".
            QVERIFY2(r.out.contains(QStringLiteral("COUNT %1 %2\n").arg(t).arg(n)), qPrintable(t));
        }
        // No schema entry may still name IT_NOCASE. upper() catches the name written in any case.
        QCOMPARE(scalar(db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master "
                                           "WHERE instr(upper(sql), 'IT_NOCASE') > 0"))
                     .toInt(),
                 0);
    });
}

// Reads a fixture found through QFINDTESTDATA. It returns an empty string when the file cannot be
// opened, which buildOldFolder then rejects because the text lacks IT_NOCASE.
QString fixture(const QString &name)
{
    QFile f(QFINDTESTDATA(QStringLiteral("fixtures/") + name));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(f.readAll());
}

// Each cell carries its type so that integer 2 and text "2" differ. NULL gives "<null>", a blob
// gives "blob:" plus hex, and anything else gives the type name, a colon and the text.
QString cell(const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("<null>");
    if (v.typeId() == QMetaType::QByteArray)
        return QStringLiteral("blob:") + QString::fromLatin1(v.toByteArray().toHex());
    return QString::fromLatin1(v.metaType().name()) + QLatin1Char(':') + v.toString();
}

// Every row of every table, with its rowid, read through the given columns (those of
// the file before conversion).
using Dump = QMap<QString, QStringList>;
// rowid comes first, so a row moved to another rowid shows up as a difference. The caller passes
// the columns from before the conversion, so key columns added later stay out of the comparison.
// Cells are joined with '|', one string per row.
Dump dumpRows(const QString &path, const QMap<QString, QStringList> &columnsOf)
{
    Dump out;
    withDb(path, [&](QSqlDatabase &db) {
        for (auto it = columnsOf.cbegin(); it != columnsOf.cend(); ++it) {
            // The column names are quoted, since some contain accents or mixed case.
            QStringList quoted{QStringLiteral("rowid")};
            for (const QString &c : it.value())
                quoted << dialect::quoteName(c);
            QSqlQuery q = select(db, QStringLiteral("SELECT ") + quoted.join(QLatin1Char(',')) +
                                         QStringLiteral(" FROM ") + dialect::quoteName(it.key()) +
                                         QStringLiteral(" ORDER BY rowid"));
            QStringList rows;
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < quoted.size(); ++i)
                    cells << cell(q.value(i));
                rows << cells.join(QLatin1Char('|'));
            }
            out.insert(it.key(), rows);
        }
    });
    return out;
}

// Opens and closes a connection for each table in turn.
QMap<QString, QStringList> columnsOfTables(const QString &path)
{
    QMap<QString, QStringList> out;
    for (const QString &t : tables(path))
        withDb(path, [&](QSqlDatabase &db) { out.insert(t, columnNames(db, t)); });
    return out;
}

// Lists every schema object's type, name and SQL in a fixed order, so two calls compare as plain
// strings.
QString schemaOf(const QString &path)
{
    QString out;
    withDb(path, [&](QSqlDatabase &db) {
        QSqlQuery q = select(
            db, QStringLiteral("SELECT type, name, sql FROM sqlite_master ORDER BY type, name"));
        while (q.next())
            out += q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() +
                   QLatin1Char(' ') + q.value(2).toString() + QLatin1Char('\n');
    });
    return out;
}

// Returns an empty array when the file cannot be opened. The callers compare these bytes to prove
// a file was not touched at all.
QByteArray bytesOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// On failure the test log shows the SQL that failed.
void run(QSqlDatabase &db, const QString &sql, const QVariantList &values = {})
{
    QVERIFY2(exec(db, sql, values), qPrintable(sql));
}

// A data folder as the older program left it: the collated schema, rows with accents,
// quotes, blanks, NULLs and pictures, rowids with gaps, and a few things of the user's
// own (a column, a table, an index and a trigger the schema does not have).
void buildOldFolder(const QString &folder)
{
    // Each file is built from its collated script and then marked kCollatedFormat, so the program
    // treats it as the older format.
    const QList<std::pair<QString, QString>> files = {
        {QStringLiteral("bancadati.MDB"), QStringLiteral("bancadati-collated.sql")},
        {QStringLiteral("COMUNI.MDB"), QStringLiteral("comuni-collated.sql")},
        {QStringLiteral("citta.mdb"), QStringLiteral("citta-collated.sql")}};
    for (const auto &[file, script] : files) {
        const QString text = fixture(script);
        // Guards against a missing fixture, or one that is not collated.
        QVERIFY2(text.contains(QLatin1String("IT_NOCASE")), qPrintable(script));
        withDb(QDir(folder).filePath(file), [&](QSqlDatabase &db) {
            QString error;
            QVERIFY2(runScript(db, text, &error), qPrintable(error));
            QVERIFY(dialect::setFileFormat(db, kCollatedFormat));
        });
    }

    withDb(QDir(folder).filePath(QStringLiteral("bancadati.MDB")), [](QSqlDatabase &db) {
        run(db, QStringLiteral("INSERT INTO PASSWORD (PASW) VALUES ('K904K')"));
        run(db, QStringLiteral("INSERT INTO NUMERI (FATT, RF, DDT) VALUES (12, 3, 7)"));
        // A value made only of ten blanks.
        const QString blanks(10, QLatin1Char(' '));
        const QList<QVariantList> customers = {
            {QStringLiteral("K001"), QStringLiteral("Niccolò"), QStringLiteral("Àlvaro"), blanks,
             QStringLiteral("FORLÌ")},
            {QStringLiteral("k002"), QStringLiteral("D°AMICO"), QStringLiteral("Gianna"), blanks,
             QStringLiteral("Sant'Angelo")},
            {QStringLiteral("K003"), blanks, blanks, QStringLiteral("3M S.R.L. \"Nord\""),
             QStringLiteral("ROMA")},
            {QStringLiteral("K004"), QStringLiteral("ÖZIL"), QVariant(), QVariant(), QVariant()},
            {QStringLiteral("K005"), QStringLiteral("; DROP TABLE x; --"),
             QStringLiteral("50% \\ _"), QString(), QStringLiteral("città")},
        };
        for (const QVariantList &c : customers)
            run(db,
                QStringLiteral("INSERT INTO CLIENTI (CODICE, COGNOME, NOME, RAG_SOC, CITTA) VALUES "
                               "(?, ?, ?, ?, ?)"),
                c);
        // Removing K003 leaves a gap that dumpRows must find unchanged after the conversion.
        run(db, QStringLiteral("DELETE FROM CLIENTI WHERE CODICE = 'K003'")); // a gap in the rowids
        // An explicit rowid of 1000 adds a further gap and carries a blob, so that pictures also
        // survive the conversion.
        run(db,
            QStringLiteral(
                "INSERT INTO CLIENTI (rowid, CODICE, COGNOME, COSTO_PERIODICO, FOTO, GIORNO) "
                "VALUES (1000, 'K1000', 'Zeta', 125000, ?, 5)"),
            {QByteArray::fromHex("89504e470d0a1a0a00ff")});
        run(db, QStringLiteral(
                    "INSERT INTO ARTICOLI_EURO (CODICE, DESCRIZIONE, DESCR_ESTESA, COSTO_ARTICOLO) "
                    "VALUES ('A1', 'Lampada Niccolò', 'Lampada', 45000)"));
        run(db, QStringLiteral("INSERT INTO ARTICOLI_EURO (CODICE, DESCRIZIONE) VALUES ('a2', "
                               "'cavo 3x2,5 ''FG16''')"));
        run(db,
            QStringLiteral("INSERT INTO FATTURE (ID, articolo, qt) VALUES ('F1', 'Lampada', '2')"));
        run(db,
            QStringLiteral("INSERT INTO FATTURE (ID, articolo, qt) VALUES ('F1', 'Cavo', '10')"));
        run(db,
            QStringLiteral("INSERT INTO ID_FATTURA (ID, ID_CLIENTE, cogn_cli, nome_cli, num_fat) "
                           "VALUES ('F1', 'k001', 'Niccolò', 'Àlvaro', 4)"));
        run(db, QStringLiteral("INSERT INTO PRIMA_NOTA (CODICE_CONTO, DATA, IMPORTO_MOVIMENTO) "
                               "VALUES ('C1', '2026-03-01', 10000)"));
        // The user's own additions.
        run(db, QStringLiteral("ALTER TABLE CLIENTI ADD COLUMN EXTRA_NOTE VARCHAR(30) COLLATE "
                               "IT_NOCASE DEFAULT 'nessuna'"));
        // Other rows keep the default 'nessuna', and K001 gets its own value, so both cases are
        // checked.
        run(db,
            QStringLiteral("UPDATE CLIENTI SET EXTRA_NOTE = 'Più tardi' WHERE CODICE = 'K001'"));
        run(db, QStringLiteral("CREATE INDEX my_clienti_giorno ON CLIENTI (GIORNO)"));
        // A user table with a collated column and an index on it. The conversion must keep its row
        // and an index of the same name.
        run(db, QStringLiteral("CREATE TABLE APPUNTI (TESTO VARCHAR(20) COLLATE IT_NOCASE NOT NULL "
                               "DEFAULT '', N INTEGER)"));
        run(db, QStringLiteral("CREATE INDEX my_appunti_testo ON APPUNTI (TESTO)"));
        run(db, QStringLiteral("INSERT INTO APPUNTI (TESTO, N) VALUES ('Perché sì', 1)"));
        // The trigger must still exist after the conversion.
        run(db, QStringLiteral("CREATE TRIGGER my_ordini AFTER INSERT ON ORDINI BEGIN "
                               "UPDATE NUMERI SET DDT = DDT + 1; END"));
    });
    withDb(QDir(folder).filePath(QStringLiteral("COMUNI.MDB")), [](QSqlDatabase &db) {
        // Each entry is town, province and postcode, split on ';'.
        for (const char *t : {"FORLÌ;FC;47121", "SANT'ANGELO;XX;00000", "Roma;RM;00100"}) {
            const QStringList p = QString::fromUtf8(t).split(QLatin1Char(';'));
            run(db, QStringLiteral("INSERT INTO COMUNI (citta, prov, cap) VALUES (?, ?, ?)"),
                {p[0], p[1], p[2]});
        }
    });
    withDb(QDir(folder).filePath(QStringLiteral("citta.mdb")), [](QSqlDatabase &db) {
        run(db,
            QStringLiteral(
                "INSERT INTO codicefiscale (\"Città\", CodiceFiscale) VALUES ('FORLÌ', 'D704')"));
        run(db, QStringLiteral("INSERT INTO codicefiscale (\"Città\", CodiceFiscale) VALUES "
                               "('STATI UNITI D''AMERICA', 'Z404')"));
    });
}

// What the program does at start: the folder is ensured (towns and place codes
// converted), then the start-up upgrade runs on bancadati.MDB (converting it).
void startProgram(const QString &folder)
{
    // ensureDatabases runs first, then the upgrade of bancadati.MDB, the same order the program
    // uses at start.
    QString error;
    QVERIFY2(ensureDatabases(folder, &error), qPrintable(error));
    upgradeSchema(dataFile(folder, QStringLiteral("bancadati.MDB")));
}

} // namespace

class TestConversion : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void newFolderReadsInThePlainShell();
    void olderFolderDoesNotReadInThePlainShell();
    void olderFolderIsConvertedLosingNothing();
    void convertedFolderWorksWithKeys();
    void failedConversionLeavesTheFileAsItWas();
    void constraintsSurviveTheConversion();
    void laterKeyColumnsAreAdded();
};

// A folder made by the current program must read in the plain shell from the start.
void TestConversion::newFolderReadsInThePlainShell()
{
    test::TestEnv env;
    // The environment's own connection is closed first, so only withDb and the shell open the
    // files.
    env.ctx().closeDatabase();
    for (const QString &f : kFiles) {
        shellReadsEveryTable(env.ctx().path(f));
        // A failed QVERIFY inside the helper only leaves the helper, so the loop stops here at the
        // first failing file.
        if (QTest::currentTestFailed())
            return;
    }
}

void TestConversion::olderFolderDoesNotReadInThePlainShell()
{
    // The fault the conversion mends, shown on the older format itself.
    QTemporaryDir dir;
    // No conversion runs here. The older folder is read as built.
    buildOldFolder(dir.path());
    const ShellRun r = sqliteShell(QDir(dir.path()).filePath(QStringLiteral("bancadati.MDB")),
                                   QStringLiteral("SELECT * FROM CLIENTI ORDER BY 1;\n"));
    // The shell must fail on ORDER BY and name the unknown collation in its error.
    QVERIFY2(r.exitCode != 0, qPrintable(r.out + r.err));
    QVERIFY2(r.err.contains(QLatin1String("IT_NOCASE")), qPrintable(r.err));
}

void TestConversion::olderFolderIsConvertedLosingNothing()
{
    QTemporaryDir dir;
    buildOldFolder(dir.path());
    // Columns and rows of each file are taken before the program starts, to compare with
    // afterwards.
    QMap<QString, QMap<QString, QStringList>> columnsBefore;
    QMap<QString, Dump> rowsBefore;
    for (const QString &f : kFiles) {
        const QString path = QDir(dir.path()).filePath(f);
        columnsBefore.insert(f, columnsOfTables(path));
        rowsBefore.insert(f, dumpRows(path, columnsBefore.value(f)));
    }
    // Five rows: the five inserted, less K003, plus K1000.
    QVERIFY(
        rowsBefore.value(QStringLiteral("bancadati.MDB")).value(QStringLiteral("CLIENTI")).size() ==
        5);
    // All three files count as the older format before the start, and none do after it.
    QCOMPARE(filesInOlderFormat(dir.path()).size(), 3);

    startProgram(dir.path());
    QVERIFY(filesInOlderFormat(dir.path()).isEmpty());

    // A folder freshly made by the current program provides the expected columns for each table.
    test::TestEnv fresh; // a new folder, to compare the converted schema with
    for (const QString &f : kFiles) {
        const QString path = QDir(dir.path()).filePath(f);
        // Each converted file must carry the key-columns format.
        withDb(path,
               [](QSqlDatabase &db) { QCOMPARE(dialect::fileFormat(db), kKeyColumnsFormat); });
        shellReadsEveryTable(path);
        // Every row under its rowid, every value as it was. The start-up only adds the
        // default print layouts a folder lacks, after the rows it had.
        Dump after = dumpRows(path, columnsBefore.value(f));
        const Dump before = rowsBefore.value(f);
        // The layout tables may gain rows at the end. Only their first `was.size()` rows are kept
        // for the comparison.
        for (const char *layouts : {"MODULO_FATT", "MODULO_PREV"}) {
            const QString table = QString::fromLatin1(layouts);
            if (!after.contains(table))
                continue;
            const QStringList was = before.value(table);
            QVERIFY(after.value(table).size() >= was.size());
            after.insert(table, after.value(table).mid(0, was.size()));
        }
        QCOMPARE(after, before);
        // The tables have the new file's columns (key columns included), plus the user's.
        const QMap<QString, QStringList> now = columnsOfTables(path);
        const QMap<QString, QStringList> made = columnsOfTables(fresh.ctx().path(f));
        // Only tables of the fresh file are checked, each for exactly its columns in order.
        // CLIENTI must end with the user's EXTRA_NOTE, and APPUNTI, found only in the old file, is
        // not checked here.
        for (auto it = made.cbegin(); it != made.cend(); ++it) {
            QStringList expected = it.value();
            if (it.key() == QLatin1String("CLIENTI"))
                expected << QStringLiteral("EXTRA_NOTE");
            QCOMPARE(now.value(it.key()), expected);
        }
        // Every key holds the key of its column.
        withDb(path, [&](QSqlDatabase &db) {
            for (auto t = now.cbegin(); t != now.cend(); ++t) {
                // Maps an upper-case column name to its key column. Columns with no key are
                // skipped.
                const QHash<QString, QString> keys = keyColumnsOf(t.value());
                for (const QString &c : t.value()) {
                    // The lookup is by upper case, so it matches columns written in any case.
                    if (!keys.contains(c.toUpper()))
                        continue;
                    QSqlQuery q = select(db, QStringLiteral("SELECT %1, %2 FROM %3")
                                                 .arg(dialect::quoteName(c),
                                                      dialect::quoteName(keys.value(c.toUpper())),
                                                      dialect::quoteName(t.key())));
                    QVERIFY(q.isActive());
                    while (q.next())
                        QCOMPARE(q.value(1), keyValue(q.value(0)));
                }
            }
        });
    }
    // Spot checks on the main file after the conversion.
    const QString main = QDir(dir.path()).filePath(QStringLiteral("bancadati.MDB"));
    withDb(main, [](QSqlDatabase &db) {
        // "Niccolò" becomes "niccolo": lower case with the accent dropped.
        QCOMPARE(scalar(db, QStringLiteral("SELECT COGNOME_K FROM CLIENTI WHERE CODICE = 'K001'"))
                     .toString(),
                 QStringLiteral("niccolo"));
        // The user's own things: the column keeps its type and default, the table its
        // rows, a plain index and the trigger stay; an index ordered by the old
        // collation gives way.
        const QList<ColumnInfo> info = columnInfo(db, QStringLiteral("CLIENTI"));
        // The user's column stays last, with its declared type and default.
        QCOMPARE(info.last().name, QStringLiteral("EXTRA_NOTE"));
        QCOMPARE(info.last().type, QStringLiteral("VARCHAR(30)"));
        QCOMPARE(info.last().defaultSql, QStringLiteral("'nessuna'"));
        QCOMPARE(scalar(db, QStringLiteral("SELECT TESTO FROM APPUNTI")).toString(),
                 QStringLiteral("Perché sì"));
        auto exists = [&](const char *type, const char *name) {
            return scalar(db,
                          QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = ? AND name = ?"),
                          {QString::fromLatin1(type), QString::fromLatin1(name)})
                .isValid();
        };
        QVERIFY(exists("index", "my_clienti_giorno"));
        QVERIFY(exists("trigger", "my_ordini"));
        // The user's index on a collated column is made again in plain order; the
        // program's own are replaced by those on the key columns.
        QVERIFY(exists("index", "my_appunti_testo"));
        // The program's index on the collated COGNOME is gone. The new indexes are on the key
        // columns.
        QVERIFY(!exists("index", "ix_CLIENTI_COGNOME"));
        QVERIFY(exists("index", "ix_CLIENTI_COGNOME_NOME_K"));
        QVERIFY(exists("index", "ix_ARTICOLI_EURO_DESCRIZIONE_K"));
        // The file must pass SQLite's own check, which returns the single row "ok".
        QCOMPARE(scalar(db, QStringLiteral("PRAGMA integrity_check")).toString(),
                 QStringLiteral("ok"));
    });

    // Once: a second start changes nothing.
    QMap<QString, QString> schemas;
    // The schema text and raw bytes of each file are saved. After a second start both must be
    // identical.
    QMap<QString, QByteArray> bytes;
    for (const QString &f : kFiles) {
        schemas.insert(f, schemaOf(QDir(dir.path()).filePath(f)));
        bytes.insert(f, bytesOf(QDir(dir.path()).filePath(f)));
    }
    // Running the whole start again on the same folder.
    startProgram(dir.path());
    for (const QString &f : kFiles) {
        QCOMPARE(schemaOf(QDir(dir.path()).filePath(f)), schemas.value(f));
        QCOMPARE(bytesOf(QDir(dir.path()).filePath(f)), bytes.value(f));
    }
}

// The converted folder must work through the program's cursors and lookups.
void TestConversion::convertedFolderWorksWithKeys()
{
    QTemporaryDir dir;
    buildOldFolder(dir.path());
    startProgram(dir.path());
    const QString main = QDir(dir.path()).filePath(QStringLiteral("bancadati.MDB"));
    withDb(main, [](QSqlDatabase &db) {
        // The code stored as "k002" must be found when asked for as "K002".
        QVERIFY(codeExists(db, QStringLiteral("CLIENTI"), QStringLiteral("K002")));
        const Condition nicco =
            dialect::beginsWith(QStringLiteral("COGNOME_K"), QStringLiteral("nicco"));
        // A prefix condition on the key column finds K001 from "nicco".
        QCOMPARE(Cursor(db, QStringLiteral("CLIENTI"), nicco.sql, nicco.values)
                     .text(QStringLiteral("CODICE")),
                 QStringLiteral("K001"));
        const Condition drop =
            dialect::beginsWith(QStringLiteral("COGNOME_K"), QStringLiteral("; DROP"));
        QCOMPARE(Cursor(db, QStringLiteral("CLIENTI"), drop.sql, drop.values)
                     .text(QStringLiteral("NOME")),
                 QStringLiteral("50% \\ _"));
        // A cursor with no condition, ordered by the key columns.
        Cursor all(db, QStringLiteral("CLIENTI"), {}, {}, QStringLiteral("COGNOME_K, NOME_K"));
        QStringList order;
        for (all.moveFirst(); !all.eof(); all.moveNext())
            order << all.text(QStringLiteral("CODICE"));
        // K005's surname starts with ';', which sorts before letters, and "Zeta" comes last.
        QCOMPARE(order, (QStringList{"K005", "k002", "K001", "K004", "K1000"}));
        // New writes keep the keys, the user's column too is written as before.
        QVERIFY(all.moveToRowid(1000));
        QVERIFY(all.edit());
        all.setValue(QStringLiteral("COGNOME"), QStringLiteral("Àbaco"));
        all.setValue(QStringLiteral("EXTRA_NOTE"), QStringLiteral("ok"));
        QVERIFY(all.update());
        // "Àbaco" gets the key "abaco", joined with "ok" to give "abacook". This shows the key was
        // rewritten on update.
        QCOMPARE(scalar(db, QStringLiteral(
                                "SELECT COGNOME_K || EXTRA_NOTE FROM CLIENTI WHERE rowid = 1000"))
                     .toString(),
                 QStringLiteral("abacook"));
    });
    // The unaccented "Forli" finds the town stored as "FORLÌ" through its key.
    withDb(QDir(dir.path()).filePath(QStringLiteral("COMUNI.MDB")), [](QSqlDatabase &db) {
        QCOMPARE(scalar(db, QStringLiteral("SELECT cap FROM COMUNI WHERE citta_K = ?"),
                        {core::textKey("Forli")})
                     .toString(),
                 QStringLiteral("47121"));
    });
}

// A conversion that fails part way must leave the file byte for byte as it was.
void TestConversion::failedConversionLeavesTheFileAsItWas()
{
    QTemporaryDir dir;
    buildOldFolder(dir.path());
    // A name the conversion needs is taken by something it may not touch, so it fails
    // part way through, after the first tables were rebuilt.
    const QString main = QDir(dir.path()).filePath(QStringLiteral("bancadati.MDB"));
    const QString towns = QDir(dir.path()).filePath(QStringLiteral("COMUNI.MDB"));
    withDb(main, [](QSqlDatabase &db) {
        // Views named with the corvane_new_ prefix plus a table name take a name the conversion
        // needs.
        run(db, QStringLiteral("CREATE VIEW corvane_new_SIMBOLI AS SELECT 1"));
    });
    withDb(towns, [](QSqlDatabase &db) {
        run(db, QStringLiteral("CREATE VIEW corvane_new_COMUNI AS SELECT 1"));
    });
    // The raw bytes are saved before the start, to prove nothing was written.
    const QByteArray mainBefore = bytesOf(main);
    const QByteArray townsBefore = bytesOf(towns);

    // The start must still complete here. Both blocked files stay as they were.
    startProgram(dir.path());
    QCOMPARE(bytesOf(main), mainBefore);
    QCOMPARE(bytesOf(towns), townsBefore);
    // The start then knows which files it may not work on.
    QCOMPARE(filesInOlderFormat(dir.path()), (QStringList{QStringLiteral("bancadati.MDB"), QStringLiteral("COMUNI.MDB")}));
    // The place codes, which nothing blocked, were converted.
    withDb(QDir(dir.path()).filePath(QStringLiteral("citta.mdb")),
           [](QSqlDatabase &db) { QCOMPARE(dialect::fileFormat(db), kKeyColumnsFormat); });
    // The file left in the older format still reads through the program.
    withDb(main, [](QSqlDatabase &db) {
        // The file that was left keeps the older format. The program's connection still matches
        // 'niccolò' to the stored 'Niccolò'.
        QCOMPARE(dialect::fileFormat(db), kCollatedFormat);
        QCOMPARE(
            scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE COGNOME = 'niccolò'"))
                .toInt(),
            1);
    });
}

// Row identity, AUTOINCREMENT numbering and uniqueness must all survive the conversion.
void TestConversion::constraintsSurviveTheConversion()
{
    QTemporaryDir dir;
    buildOldFolder(dir.path());
    const QString main = QDir(dir.path()).filePath(QStringLiteral("bancadati.MDB"));
    withDb(main, [](QSqlDatabase &db) {
        // The user table combines AUTOINCREMENT with UNIQUE on a collated column.
        run(db, QStringLiteral("CREATE TABLE MIA (id INTEGER PRIMARY KEY AUTOINCREMENT, "
                               "t VARCHAR(10) COLLATE IT_NOCASE UNIQUE)"));
        run(db, QStringLiteral("INSERT INTO MIA (t) VALUES ('uno')"));
        // A unique index the user added to a program table.
        run(db, QStringLiteral("CREATE UNIQUE INDEX my_causali_codice ON CAUSALI (CODICE)"));
        run(db, QStringLiteral("INSERT INTO CAUSALI (CODICE) VALUES ('V01')"));
    });
    startProgram(dir.path());
    withDb(main, [](QSqlDatabase &db) {
        QCOMPARE(dialect::fileFormat(db), kKeyColumnsFormat);
        // The row identity and the numbering go on as before.
        QVERIFY(exec(db, QStringLiteral("INSERT INTO MIA (t) VALUES ('due')")));
        // The new row gets id 2, continuing after 'uno'.
        QCOMPARE(scalar(db, QStringLiteral("SELECT id FROM MIA WHERE t = 'due'")).toInt(), 2);
        // The unique column and the unique index still refuse a repeated value.
        QVERIFY(!exec(db, QStringLiteral("INSERT INTO MIA (t) VALUES ('uno')")));
        // The unique index must still refuse a repeated code.
        QVERIFY(!exec(db, QStringLiteral("INSERT INTO CAUSALI (CODICE) VALUES ('V01')")));
    });
    // The shell must read the converted file, the user's table included.
    shellReadsEveryTable(main);
}

// A converted file that lacks a key column added to the schema later must get it on start.
void TestConversion::laterKeyColumnsAreAdded()
{
    // A converted file from before a look-up was added to the schema: the key column
    // and its index are missing.
    test::TestEnv env;
    // The environment's connection is closed so the file can be changed directly.
    env.ctx().closeDatabase();
    const QString main = QDir(env.folder()).filePath(QStringLiteral("bancadati.MDB"));
    withDb(main, [](QSqlDatabase &db) {
        // The index goes first, because SQLite refuses to drop a column that an index uses.
        run(db, QStringLiteral("DROP INDEX ix_ARTICOLI_EURO_DESCRIZIONE_K"));
        run(db, QStringLiteral("ALTER TABLE ARTICOLI_EURO DROP COLUMN DESCRIZIONE_K"));
        run(db, QStringLiteral("INSERT INTO ARTICOLI_EURO (CODICE, DESCRIZIONE) VALUES ('A1', 'Plafoniera Città')"));
    });
    // The start must add the column, fill its key and make the index again.
    startProgram(env.folder());
    withDb(main, [](QSqlDatabase &db) {
        QCOMPARE(scalar(db, QStringLiteral("SELECT DESCRIZIONE_K FROM ARTICOLI_EURO")).toString(),
                 QStringLiteral("plafoniera citta"));
        QVERIFY(scalar(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'ix_ARTICOLI_EURO_DESCRIZIONE_K'"))
                    .isValid());
    });
    // A second start finds nothing missing and changes nothing.
    const QByteArray before = bytesOf(main);
    // A second start must leave the file's bytes unchanged.
    startProgram(env.folder());
    QCOMPARE(bytesOf(main), before);
}

// Returns the failure count, which main adds to the other suites' counts.
int runConversionTests(int argc, char **argv)
{
    TestConversion t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_conversion.moc"
