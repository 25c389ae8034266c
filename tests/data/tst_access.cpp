/*
 * Checks the Access reader against the legacy fixture files. The tests list the user tables of a
 * file and read a customer table, checking it row by row against the dBASE file of the same
 * customers. They also decode text stored in a Windows code page and in compressed Unicode, check
 * how each column type reads as text, and check that a bad file or table is refused with a reason.
 * Each row comes back as a list of strings, one per column, so the helpers find a row by the value
 * in one column.
 */
#include "data/access.h"
#include "data/dbase.h"

#include <QtTest>

using namespace corvane;

namespace {

// Joins the legacy folder under the test data directory, which CORVANE_TEST_DATA supplies at build
// time, with the file name.
QString legacy(const char *name)
{
    return QStringLiteral(CORVANE_TEST_DATA "/legacy/") + QLatin1String(name);
}

// Linear search that returns the first row whose value in `column` equals `first`. It returns an
// empty list when no row matches, so `value(1)` on the result gives an empty string rather than an
// out-of-range access.
QStringList rowStartingWith(const data::access::Table &t, const QString &first, int column = 0)
{
    for (const QStringList &r : t.rows)
        if (r.value(column) == first)
            return r;
    return {};
}

} // namespace

class TestAccess : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void userTablesOnly_data();
    void userTablesOnly();
    void customersAsInTheDbaseFiles();
    void text_data();
    void text();
    void valuesOfEveryType();
    void refused_data();
    void refused();
};

void TestAccess::userTablesOnly_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("tables");
    QTest::newRow("Access 2000") << legacy("clienti_access2000.mdb")
                                 << QStringList{QStringLiteral("Clienti"),
                                                QStringLiteral("Interventi")};
    QTest::newRow("Access 97") << legacy("testV1997.mdb")
                               << QStringList{QStringLiteral("Table1"), QStringLiteral("Table2"),
                                              QStringLiteral("Table3"), QStringLiteral("Table4")};
}

// The expected list holds exactly the user tables, in that order. System tables such as
// MSysObjects must not appear, which the refused test also relies on.
void TestAccess::userTablesOnly()
{
    QFETCH(QString, file);
    QFETCH(QStringList, tables);
    QString error;
    const auto names = data::access::tables(file, &error);
    QVERIFY2(names, qPrintable(error));
    QCOMPARE(*names, tables);
}

// The Access customers are the dBASE ones: every name, address and memo reads the same.
void TestAccess::customersAsInTheDbaseFiles()
{
    QString error;
    const auto t = data::access::readTable(legacy("clienti_access2000.mdb"),
                                           QStringLiteral("Clienti"), &error);
    QVERIFY2(t, qPrintable(error));
    const auto dbf = data::dbase::readFile(legacy("clienti_dbase3_memo_cp1252.dbf"));
    QVERIFY(dbf);
    // All 120 customers must come through, and each dBASE record must find its row by the code in
    // Access column 1.
    QCOMPARE(t->rows.size(), 120);
    QCOMPARE(t->columns[1].name, QStringLiteral("Codice"));
    QCOMPARE(t->columns[1].size, 10);
    QCOMPARE(t->columns[11].name, QStringLiteral("Note"));
    for (const QVariantList &d : dbf->records) {
        const QStringList a = rowStartingWith(*t, d[0].toString(), 1);
        QVERIFY2(!a.isEmpty(), qPrintable(d[0].toString()));
        // The dBASE fields sit one column to the left of the Access columns: d[1] is compared with
        // a[2], up to d[6] with a[7]. Only the Access side is trimmed.
        for (int c = 1; c <= 6; ++c)
            QCOMPARE(a[c + 1].trimmed(), d[c].toString());
        // The memo is compared untrimmed: a[11] must equal d[10] to the last character.
        QCOMPARE(a[11], d[10].toString()); // the memo, whole
    }
    const QStringList angelo = rowStartingWith(*t, QStringLiteral("C00007"), 1);
    QCOMPARE(angelo[2], QStringLiteral("D'Angelo"));
    // A date reads with a zero time, and the value in column 9 reads with four decimals.
    QCOMPARE(angelo[8], QStringLiteral("1995-06-11 00:00:00"));
    QCOMPARE(angelo[9], QStringLiteral("962.5000"));
    QCOMPARE(angelo[10], QStringLiteral("0"));
}

// Each case: the file, table, first value of the row, then the text of its second value.
void TestAccess::text_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::newRow("Access 97, Windows code page: euro")
        << legacy("testIndexCodesV1997.mdb") << "Table14"
        << "row128" << QStringLiteral("a€a");
    QTest::newRow("Access 97, Windows code page: accent")
        << legacy("testIndexCodesV1997.mdb") << "Table1_desc"
        << "row517" << QStringLiteral("-\u00a0Á--Á\u00a0-");
    QTest::newRow("Access 2003, compressed Unicode: Finnish")
        << legacy("testUnicodeCompV2003.mdb") << "Table"
        << "2" << QStringLiteral("ääkkösiä");
    QTest::newRow("Access 2003, compressed Unicode: Cyrillic")
        << legacy("testUnicodeCompV2003.mdb") << "Table"
        << "3" << QStringLiteral("Мир");
}

void TestAccess::text()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QString error;
    const auto t = data::access::readTable(file, table, &error);
    QVERIFY2(t, qPrintable(error));
    // The row is looked up by its value in column 0. A missing row yields an empty string, so the
    // comparison fails cleanly.
    QCOMPARE(rowStartingWith(*t, key).value(1), value);
}

void TestAccess::valuesOfEveryType()
{
    const auto t = data::access::readTable(legacy("testV1997.mdb"), QStringLiteral("Table1"));
    QVERIFY(t);
    QCOMPARE(t->rows.size(), 2);
    // The second row holds one string per column, in column order, so each type's text form is
    // checked at once. For example, the date reads as "1974-09-21 00:00:00" and column 7 as
    // "3.5000".
    QCOMPARE(t->rows[1],
             (QStringList{QStringLiteral("abcdefg"), QStringLiteral("hijklmnop"),
                          QStringLiteral("2"), QStringLiteral("222"), QStringLiteral("333333333"),
                          QStringLiteral("444.555"), QStringLiteral("1974-09-21 00:00:00"),
                          QStringLiteral("3.5000"), QStringLiteral("1")}));
    // The declared size of the first text column must come through as 50.
    QCOMPARE(t->columns[0].size, 50);
}

// Each case: the file and table asked for; nothing is read, and the reason is given.
void TestAccess::refused_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("table");
    QTest::newRow("missing file") << legacy("nessuno.mdb") << "Clienti";
    QTest::newRow("not a database") << legacy("clienti_dbase3_cp850.dbf") << "Clienti";
    QTest::newRow("no such table") << legacy("clienti_access2000.mdb") << "Fornitori";
    QTest::newRow("a system table") << legacy("clienti_access2000.mdb") << "MSysObjects";
}

void TestAccess::refused()
{
    QFETCH(QString, file);
    QFETCH(QString, table);
    QString error;
    // A refusal must both return no table and fill in a non-empty reason. MSysObjects exists in
    // the file but is still refused.
    QVERIFY(!data::access::readTable(file, table, &error));
    QVERIFY(!error.isEmpty());
}

// Returns the failure count from Qt Test, which main adds to the other suites' counts.
int runAccessTests(int argc, char **argv)
{
    TestAccess t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_access.moc"
