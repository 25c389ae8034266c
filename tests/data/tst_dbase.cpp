/*
 * Tests the dBASE table reader. data::dbase::readFile is run on three legacy customer files (dBASE
 * III, III with memo, IV with memo), and data::dbase::read on byte arrays built in memory. The
 * helpers find test files under CORVANE_TEST_DATA, load raw bytes, look up a record by its first
 * field, and assemble a one-field table so that single header bytes can be changed case by case.
 * The checks cover version and code page detection, deleted records, accented text, memo files
 * matched whatever the case of their name, malformed headers, truncated files and the table name
 * taken from a path.
 */
#include "data/dbase.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;

namespace {

QString legacy(const char *name)
{
    // The name is appended to the legacy folder of the directory that the build passes in as
    // CORVANE_TEST_DATA.
    return QStringLiteral(CORVANE_TEST_DATA "/legacy/") + QLatin1String(name);
}

QByteArray bytes(const QString &path)
{
    QFile f(path);
    // A missing fixture aborts the whole run with qFatal, not just the current test, so every
    // later check would be meaningless anyway.
    if (!f.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return f.readAll();
}

// The record with that code, or an empty list.
QVariantList record(const data::dbase::Table &t, const QString &code)
{
    // Matches on field 0 compared as text, which in the legacy files is the customer code. The
    // first match wins.
    for (const QVariantList &r : t.records)
        if (r.value(0).toString() == code)
            return r;
    return {};
}

// A minimal table in bytes: one text field of `length`, the records given (a leading
// '*' marks one deleted), the language driver byte.
QByteArray smallTable(int length, const QList<QByteArray> &records, char driver = 0x02)
{
    // Follows the dBASE layout. A 32-byte header holds the version at 0, the record count at 4
    // (one byte is enough here), the header length at 8, the record length at 10 and the language
    // driver at 29.
    QByteArray b(32, '\0');
    b[0] = 0x03;
    // The header, one 32-byte field descriptor and the 0x0D terminator give 65 bytes. For
    // smallTable(10, …) the record length is 11: one deletion-flag byte plus ten characters.
    const int headerLength = 32 + 32 + 1;
    const int recordLength = 1 + length;
    b[4] = char(records.size());
    b[8] = char(headerLength);
    b[10] = char(recordLength);
    b[29] = driver;
    QByteArray field(32, '\0');
    field.replace(0, 4, "NOME");
    // In the descriptor, byte 11 is the field type ('C', character) and byte 16 is its length.
    field[11] = 'C';
    field[16] = char(length);
    b += field;
    b += '\x0d';
    for (QByteArray r : records) {
        const bool deleted = r.startsWith('*');
        if (deleted)
            r.remove(0, 1);
        b += deleted ? '*' : ' ';
        // Each record is padded with blanks to the field length, and anything longer is cut
        // (truncate = true). So "Bert\x8a" becomes ten bytes, and a value longer than `length`
        // loses its tail.
        b += r.leftJustified(length, ' ', true);
    }
    // 0x1A ends the data area, as in files written by dBASE itself.
    b += '\x1a';
    return b;
}

} // namespace

// Each private slot is run by QTest::qExec in runDbaseTests. Slots ending in _data feed rows to
// the slot of the same name without the suffix.
class TestDbase : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void legacyFiles_data();
    void legacyFiles();
    void sameDataInEveryFile();
    void memoFileOfAnyCase();
    void codePageByDriverByte_data();
    void codePageByDriverByte();
    void notATable_data();
    void notATable();
    void cutShortKeepsWhatItHas();
    void tableName();
};

// Each case: the file, then what it holds.
void TestDbase::legacyFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("codePage");
    QTest::addColumn<int>("fields");
    QTest::addColumn<int>("deleted");
    // Versions 0x03, 0x83 and 0x8B are the version bytes expected at offset 0 of each file. Only
    // the cp1252 memo file holds a deleted record.
    QTest::newRow("dBASE III, cp850")
        << legacy("clienti_dbase3_cp850.dbf") << 0x03 << "cp850" << 7 << 0;
    QTest::newRow("dBASE III with memo, cp1252")
        << legacy("clienti_dbase3_memo_cp1252.dbf") << 0x83 << "cp1252" << 11 << 1;
    QTest::newRow("dBASE IV with memo, cp850")
        << legacy("clienti_dbase4_memo_cp850.dbf") << 0x8B << "cp850" << 11 << 0;
}

void TestDbase::legacyFiles()
{
    QFETCH(QString, file);
    QFETCH(int, version);
    QFETCH(QString, codePage);
    QFETCH(int, fields);
    QFETCH(int, deleted);
    QString error;
    const auto t = data::dbase::readFile(file, &error);
    QVERIFY2(t, qPrintable(error));
    QCOMPARE(t->version, version);
    QCOMPARE(t->codePage, codePage);
    QCOMPARE(t->fields.size(), fields);
    QCOMPARE(t->deleted, deleted);
    // All three files hold 120 live records. The deleted one is counted in `deleted`, not in
    // `records`.
    QCOMPARE(t->records.size(), 120);
    QCOMPARE(t->fields.first().name, QStringLiteral("CODICE"));
    QCOMPARE(t->fields[3].name, QStringLiteral("INDIRIZZO"));
    QCOMPARE(t->fields[3].length, 50);
    // The deleted record is never read.
    QVERIFY(record(*t, QStringLiteral("C99999")).isEmpty());
    // Apostrophes and accents arrive as written, whichever code page.
    QCOMPARE(
        record(*t, QStringLiteral("C00007")).mid(1, 4),
        (QVariantList{QStringLiteral("D'Angelo"), QStringLiteral("Maria Grazia"),
                      QStringLiteral("Via dell'Artigianato 5"), QStringLiteral("Sant'Antioco")}));
    QCOMPARE(record(*t, QStringLiteral("C00024")).mid(1, 2),
             (QVariantList{QStringLiteral("Bertè"), QStringLiteral("Niccolò")}));
    QCOMPARE(record(*t, QStringLiteral("C00065")).mid(1, 3),
             (QVariantList{QStringLiteral("Müller"), QStringLiteral("Jürgen"),
                           QStringLiteral("Via Hölzl 4")}));
    // An empty field reads as an empty string, not as a null or missing value.
    QCOMPARE(record(*t, QStringLiteral("C00072")).value(2).toString(), QString());
    // Cut by its writer at the field's 50 characters, the last one a blank.
    QCOMPARE(record(*t, QStringLiteral("C00089")).value(3).toString(),
             QStringLiteral("Via Nazionale delle Puglie, località Cappella dei"));
    // Only the memo files have 11 fields. Field 7 reads as a QDate, field 8 keeps the number as
    // text with a dot, and field 9 is a real bool.
    if (fields == 11) {
        const QVariantList r = record(*t, QStringLiteral("C00007"));
        QCOMPARE(r[7].toDate(), QDate(1995, 6, 11));
        QCOMPARE(r[8].toString(), QStringLiteral("962.50"));
        QCOMPARE(r[9].metaType().id(), QMetaType::Bool);
        QCOMPARE(r[9].toBool(), false);
        QCOMPARE(record(*t, QStringLiteral("C00001"))[9].toBool(), true);
    }
}

// The three files hold the same customers: every value read from one is read from the
// others (memos included between the two memo files).
void TestDbase::sameDataInEveryFile()
{
    const auto plain = data::dbase::readFile(legacy("clienti_dbase3_cp850.dbf"));
    const auto three = data::dbase::readFile(legacy("clienti_dbase3_memo_cp1252.dbf"));
    const auto four = data::dbase::readFile(legacy("clienti_dbase4_memo_cp850.dbf"));
    QVERIFY(plain && three && four);
    int memos = 0;
    for (int i = 0; i < 120; ++i) {
        // The first seven columns of the memo table equal the whole of the plain table, row by
        // row, so record order is the same in every file.
        QCOMPARE(three->records[i].mid(0, 7), plain->records[i]);
        QCOMPARE(four->records[i], three->records[i]);
        const QString note = three->records[i][10].toString();
        if (!note.isEmpty())
            ++memos;
        // Bytes 0x1A and 0x1F must not be left in memo text read from the memo file. The value
        // itself is shown if the check fails.
        QVERIFY2(!note.contains(QChar(0x1a)) && !note.contains(QChar(0x1f)), qPrintable(note));
    }
    // Exactly 12 of the 120 customers carry a memo.
    QCOMPARE(memos, 12);
}

void TestDbase::memoFileOfAnyCase()
{
    // The table is named in upper case and its memo file in lower case, so the reader has to find
    // the .dbt file without matching case exactly.
    QTemporaryDir dir;
    QVERIFY(QFile::copy(legacy("clienti_dbase3_memo_cp1252.dbf"),
                        dir.filePath(QStringLiteral("CLIENTI.DBF"))));
    QVERIFY(QFile::copy(legacy("clienti_dbase3_memo_cp1252.dbt"),
                        dir.filePath(QStringLiteral("clienti.dbt"))));
    const auto t = data::dbase::readFile(dir.filePath(QStringLiteral("CLIENTI.DBF")));
    const auto reference = data::dbase::readFile(legacy("clienti_dbase3_memo_cp1252.dbf"));
    QVERIFY(t && reference);
    QCOMPARE(t->records, reference->records);
    // Without its memo file the table is still read, its memos empty.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("clienti.dbt"))));
    const auto bare = data::dbase::readFile(dir.filePath(QStringLiteral("CLIENTI.DBF")));
    QVERIFY(bare);
    QCOMPARE(bare->records.size(), 120);
    QCOMPARE(bare->records.first()[10].toString(), QString());
}

// Each case: the language driver byte, then how "è" (0x8A in cp850, 0xE8 in cp1252)
// written with each byte reads.
void TestDbase::codePageByDriverByte_data()
{
    QTest::addColumn<int>("driver");
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("0x02 DOS") << 0x02 << QByteArray("Bert\x8a") << QStringLiteral("Bertè");
    QTest::newRow("0x03 Windows") << 0x03 << QByteArray("Bert\xe8") << QStringLiteral("Bertè");
    QTest::newRow("0x57 other: DOS") << 0x57 << QByteArray("Bert\x8a") << QStringLiteral("Bertè");
    // With no driver byte the DOS page is assumed: 0x80 reads as "Ç" and 0x9C as "£".
    QTest::newRow("0x00 none: DOS") << 0x00 << QByteArray("\x80\x9c") << QStringLiteral("Ç£");
    // In cp1252, 0x80 is the euro sign.
    QTest::newRow("euro sign, Windows") << 0x03 << QByteArray("\x80 10") << QStringLiteral("€ 10");
}

void TestDbase::codePageByDriverByte()
{
    QFETCH(int, driver);
    QFETCH(QByteArray, written);
    QFETCH(QString, read);
    const auto t =
        data::dbase::read(smallTable(10, {written, QByteArray("*gone")}, char(driver)), {});
    QVERIFY(t);
    QCOMPARE(t->records.size(), 1);
    QCOMPARE(t->records.first().first().toString(), read);
    QCOMPARE(t->deleted, 1);
}

void TestDbase::notATable_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("CODICE;NOME\nC1;Rossi\n").repeated(4);
    QTest::newRow("an Access file")
        << bytes(legacy("clienti_dbase3_cp850.dbf")).replace(0, 1, "\x00");
    QByteArray noFields = smallTable(5, {});
    // The 0x0D terminator is written where the first descriptor starts, so the header declares no
    // field at all.
    noFields[32] = '\x0d';
    QTest::newRow("no fields") << noFields;
    QByteArray wide = smallTable(5, {"a"});
    wide[10] = 2; // records shorter than their fields
    QTest::newRow("fields wider than the record") << wide;
    QByteArray header = smallTable(5, {"a"});
    // Bytes 8 and 9 form the little-endian header length 0x7FFF (32767), far beyond the roughly 80
    // bytes actually built.
    header[8] = char(0xff);
    header[9] = char(0x7f);
    QTest::newRow("header past the end") << header;
}

void TestDbase::notATable()
{
    QFETCH(QByteArray, bytes);
    QString error;
    // Every malformed input must yield no table and a non-empty error text.
    QVERIFY(!data::dbase::read(bytes, {}, &error));
    QVERIFY(!error.isEmpty());
}

void TestDbase::cutShortKeepsWhatItHas()
{
    const QByteArray whole = bytes(legacy("clienti_dbase3_cp850.dbf"));
    // Ten records and half of the eleventh.
    const auto t = data::dbase::read(whole.left(257 + 158 * 10 + 80), {});
    QVERIFY(t);
    QCOMPARE(t->records.size(), 10);
}

void TestDbase::tableName()
{
    // The folder and the extension are dropped, and the case of the base name is kept.
    QCOMPARE(data::dbase::tableName(QStringLiteral("/dati/CLIENTI.DBF")),
             QStringLiteral("CLIENTI"));
    QCOMPARE(data::dbase::tableName(QStringLiteral("articoli.dbf")), QStringLiteral("articoli"));
}

int runDbaseTests(int argc, char **argv)
{
    TestDbase t;
    // Returns qExec's result, 0 when every slot passed.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_dbase.moc"
