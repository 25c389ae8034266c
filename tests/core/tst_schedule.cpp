/*
 * Tests the year calendar rules in core/schedule. These cover the number of day boxes in a month,
 * which days markYear paints as credit or debt, the summary and tooltip of one day, and how credit
 * and debt records become table rows. markYear takes a year plus lists of debt and credit Due
 * entries (date and amount) and returns YearMarks, which are read by month and day through at()
 * and summary(). Helpers build dates from ISO text, with the word "invalid" giving an unset QDate,
 * so table rows can be written as string lists.
 */
#include "core/schedule.h"

#include <QtTest>

using namespace corvane::core;
using schedule::Mark;

// Registers Mark with QMetaType so it can be a data column.
Q_DECLARE_METATYPE(schedule::Mark)

namespace {

QDate iso(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// The word "invalid" gives a default QDate, so rows can feed markYear a null date and check that
// it is skipped.
QList<QDate> dates(const QStringList &texts)
{
    QList<QDate> out;
    for (const QString &t : texts)
        out << (t == QLatin1String("invalid") ? QDate() : QDate::fromString(t, Qt::ISODate));
    return out;
}

QList<schedule::Due> due(const QStringList &texts)
{
    QList<schedule::Due> out;
    // Each Due gets a default Decimal amount, since the marks tests look only at dates.
    for (const QDate &d : dates(texts))
        out.append({d, Decimal()});
    return out;
}

} // namespace

class TestSchedule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dayBoxes_data();
    void dayBoxes();
    void marks_data();
    void marks();
    void daySummary();
    void creditDue_data();
    void creditDue();
    void creditEntry_data();
    void creditEntry();
    void debtEntry_data();
    void debtEntry();
};

void TestSchedule::dayBoxes_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("boxes");
    QTest::newRow("January") << 2026 << 1 << 31;
    QTest::newRow("April") << 2026 << 4 << 30;
    QTest::newRow("February, common year") << 2026 << 2 << 28;
    QTest::newRow("February, leap year") << 2028 << 2 << 29;
    // 2100 divides by 100 but not by 400, so it is not a leap year. 2000 divides by 400, so its
    // February has 29 days.
    QTest::newRow("February, century not leap") << 2100 << 2 << 28;
    QTest::newRow("February, 400th year leap") << 2000 << 2 << 29;
}

void TestSchedule::dayBoxes()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, boxes);
    QCOMPARE(schedule::dayBoxes(year, month), boxes);
}

// Each row names one day and the mark it must carry. marks() then also checks that no other box is
// painted.
void TestSchedule::marks_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<QStringList>("debts");
    QTest::addColumn<QStringList>("credits");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<Mark>("mark");

    const QStringList none;
    const QStringList instalments{QStringLiteral("2026-01-31"), QStringLiteral("2026-02-28")};
    QTest::newRow("instalment on 31 January")
        << 2026 << none << instalments << iso("2026-01-31") << Mark::Credit;
    QTest::newRow("instalment on 28 February")
        << 2026 << none << instalments << iso("2026-02-28") << Mark::Credit;
    QTest::newRow("the day between stays blank")
        << 2026 << none << instalments << iso("2026-02-01") << Mark::None;
    QTest::newRow("supplier payment") << 2026 << QStringList{QStringLiteral("2026-06-10")} << none
                                      << iso("2026-06-10") << Mark::Debt;
    // A day that is in both lists shows Credit.
    QTest::newRow("credit over debt")
        << 2026 << QStringList{QStringLiteral("2026-06-10")}
        << QStringList{QStringLiteral("2026-06-10")} << iso("2026-06-10") << Mark::Credit;
    // 29/02 exists only in a leap year's calendar, so a debt there is marked in 2028.
    QTest::newRow("29 February of a leap year") << 2028 << QStringList{QStringLiteral("2028-02-29")}
                                                << none << iso("2028-02-29") << Mark::Debt;
    // The same month and day of another year must not pile up on this calendar.
    QTest::newRow("last year's due date")
        << 2026 << QStringList{QStringLiteral("2025-03-05")}
        << QStringList{QStringLiteral("2025-03-05")} << iso("2026-03-05") << Mark::None;
    // The year must match as well. A credit in 2027 is not marked on the same month and day of
    // 2026.
    QTest::newRow("next year's instalment")
        << 2026 << none << QStringList{QStringLiteral("2027-01-15")} << iso("2026-01-15")
        << Mark::None;
    // Invalid dates are skipped in both lists without stopping the valid credit that follows from
    // being marked.
    QTest::newRow("invalid date skipped")
        << 2026 << QStringList{QStringLiteral("invalid")}
        << QStringList{QStringLiteral("invalid"), QStringLiteral("2026-05-02")} << iso("2026-05-02")
        << Mark::Credit;
}

void TestSchedule::marks()
{
    QFETCH(int, year);
    QFETCH(QStringList, debts);
    QFETCH(QStringList, credits);
    QFETCH(QDate, day);
    QFETCH(Mark, mark);
    const schedule::YearMarks marks = schedule::markYear(year, due(debts), due(credits));
    QCOMPARE(marks.at(day.month(), day.day()), mark);
    // Nothing else is painted.
    int painted = 0;
    // All 12×31 boxes are read, including day numbers past a month's end such as 30/02. A painted
    // box there would also change the count.
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            painted += marks.at(m, d) != Mark::None ? 1 : 0;
    // The expected count is a set of distinct valid dates in the row's year. A day listed as both
    // debt and credit is therefore one box, as in the credit-over-debt row.
    QSet<QDate> distinct;
    for (const QDate &d : dates(debts + credits))
        if (d.isValid() && d.year() == year)
            distinct.insert(d);
    QCOMPARE(painted, int(distinct.size()));
}

void TestSchedule::daySummary()
{
    const QDate day = iso("2026-06-10");
    // The two debts on the day add up to 1'000'000 + 234'500 = 1'234'500 stored units, which the
    // tooltip shows as 123,45. The 2025 entry has the same month and day but belongs to another
    // year, so it is left out.
    const schedule::YearMarks marks =
        schedule::markYear(2026,
                           {{day, Decimal::fromStored(1'000'000)},
                            {day, Decimal::fromStored(234'500)},
                            {iso("2025-06-10"), Decimal::fromInt(999)}},
                           {{day, Decimal::fromInt(50)}});
    const schedule::DaySummary s = marks.summary(6, 10);
    QCOMPARE(s.credits, 1);
    QCOMPARE(s.creditSum, Decimal::fromInt(50));
    QCOMPARE(s.debts, 2);
    QCOMPARE(s.debtSum, Decimal::fromStored(1'234'500));
    // The credits line comes before the debts line, each giving a count and a sum in comma
    // notation, and the lines are joined with \n.
    QCOMPARE(schedule::dayTip(s), QStringLiteral("Crediti: 1 - 50,00\nDebiti: 2 - 123,45"));
    QCOMPARE(schedule::dayTip(marks.summary(6, 11)), QString());
    // A line whose count is 0 is left out, and 1500 is shown with a thousands point as 1.500,00.
    QCOMPARE(schedule::dayTip(schedule::DaySummary{0, {}, 1, Decimal::fromInt(1500)}),
             QStringLiteral("Debiti: 1 - 1.500,00"));
}

// The instalment is given in display form (comma decimal, thousands point), while the expected due
// is in plain form. An empty, zero or unreadable instalment falls back to the whole total.
void TestSchedule::creditDue_data()
{
    QTest::addColumn<QString>("instalment");
    QTest::addColumn<QString>("due");
    QTest::newRow("instalment") << QStringLiteral("406,67") << QStringLiteral("406.67");
    QTest::newRow("instalment with thousands")
        << QStringLiteral("1.200,00") << QStringLiteral("1200");
    QTest::newRow("no instalment: the whole total") << QString() << QStringLiteral("1220");
    QTest::newRow("zero instalment: the whole total")
        << QStringLiteral("0") << QStringLiteral("1220");
    QTest::newRow("unreadable instalment: the whole total")
        << QStringLiteral("n.d.") << QStringLiteral("1220");
}

void TestSchedule::creditDue()
{
    QFETCH(QString, instalment);
    QFETCH(QString, due);
    Decimal expected;
    QVERIFY(Decimal::parsePlain(due, &expected));
    // Every row uses the same total of 1220.
    QCOMPARE(schedule::creditDue(instalment, Decimal::fromInt(1220)), expected);
}

// Each entry is a row of seven text fields. The issue date is shown as dd/MM/yyyy, and an invalid
// date gives an empty field. Totals that read as numbers are rewritten to two decimals with a
// thousands point, while any other text is passed through unchanged.
void TestSchedule::creditEntry_data()
{
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("totalEuro");
    QTest::addColumn<QDate>("issued");
    QTest::addColumn<QStringList>("entry");
    const QString n = QStringLiteral("Mario"), s = QStringLiteral("D'Amico"),
                  a = QStringLiteral("Via Roma 1");
    const QString id = QStringLiteral("F-2026/7");
    QTest::newRow("total as shown")
        << QStringLiteral("1.220,00") << QString() << iso("2026-03-05")
        << QStringList{n,         s, a, QStringLiteral("05/03/2026"), QStringLiteral("1.220,00"),
                       QString(), id};
    // "1234,5" is read with a comma decimal and shown as 1.234,50. totalEuro "99" becomes 99,00,
    // and an empty totalEuro stays empty in the other rows.
    QTest::newRow("total without thousands point")
        << QStringLiteral("1234,5") << QStringLiteral("99") << iso("2026-12-31")
        << QStringList{n,
                       s,
                       a,
                       QStringLiteral("31/12/2026"),
                       QStringLiteral("1.234,50"),
                       QStringLiteral("99,00"),
                       id};
    QTest::newRow("total that is no number stays as stored")
        << QStringLiteral("vedi nota") << QString() << QDate()
        << QStringList{n, s, a, QString(), QStringLiteral("vedi nota"), QString(), id};
}

void TestSchedule::creditEntry()
{
    QFETCH(QString, total);
    QFETCH(QString, totalEuro);
    QFETCH(QDate, issued);
    QFETCH(QStringList, entry);
    const schedule::Credit c{QStringLiteral("Mario"),
                             QStringLiteral("D'Amico"),
                             QStringLiteral("Via Roma 1"),
                             issued,
                             total,
                             totalEuro,
                             QStringLiteral("F-2026/7")};
    QCOMPARE(schedule::creditEntry(c), entry);
    // The header list must be as long as an entry, so headers and rows stay aligned.
    QCOMPARE(schedule::creditFields().size(), entry.size());
}

void TestSchedule::debtEntry_data()
{
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<QString>("amount");
    // 12'345'000 stored units are shown as 1.234,50 and 5'000 as 0,50. A zero amount is still
    // written, as 0,00.
    QTest::newRow("thousands") << qint64(12'345'000) << QStringLiteral("1.234,50");
    QTest::newRow("below one") << qint64(5'000) << QStringLiteral("0,50");
    QTest::newRow("nothing due") << qint64(0) << QStringLiteral("0,00");
}

void TestSchedule::debtEntry()
{
    QFETCH(qint64, stored);
    QFETCH(QString, amount);
    const schedule::Debt d{QStringLiteral("Elettroforniture Srl"), QStringLiteral("118"),
                           iso("2026-01-20"), Decimal::fromStored(stored), iso("2026-02-28")};
    // Both dates are shown as dd/MM/yyyy. The name and number go through as given.
    QCOMPARE(schedule::debtEntry(d),
             (QStringList{QStringLiteral("Elettroforniture Srl"), QStringLiteral("118"),
                          QStringLiteral("20/01/2026"), amount, QStringLiteral("28/02/2026")}));
    // The header list must have five fields, matching the five in each debt entry.
    QCOMPARE(schedule::debtFields().size(), 5);
}

// No QApplication is built, since these tests use only core types.
QTEST_APPLESS_MAIN(TestSchedule)
#include "tst_schedule.moc"
