/*
 * Tests the payment rules in core/payments. A test either picks a single option or an instalment
 * count on a PaymentChoice. It then reads back the due-date texts, the printed payment lines, the
 * instalment amount and the StoredPayment fields PAGAMENTO, RATA and the six SCAD dates. Every
 * test starts from the panel() choice and applies withOption and withCount in a set order, so the
 * later call must win over the earlier one. Counts above six must be refused, with every output
 * left empty.
 */
#include "core/payments.h"

#include <QtTest>

using namespace corvane::core;
using namespace corvane::core::payments;

// Registers Option with QMetaType so it can be a QTest data column and be read back with QFETCH.
Q_DECLARE_METATYPE(corvane::core::payments::Option)

namespace {

QDate dmy(const char *text)
{
    // A text that does not fit the dd/MM/yyyy pattern gives an invalid QDate, so a mistyped row
    // fails its comparison rather than the test crashing.
    return QDate::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy"));
}

// An invoice of 100,00 dated 31/01/2026, every panel date on 15/03/2026.
PaymentChoice panel()
{
    PaymentChoice c;
    // issueDate and startDate are the same end-of-January day, so these tests cannot tell which of
    // them the due dates count from. Every month-based due date lands on a month end: 28/02,
    // 31/03, 30/04.
    c.issueDate = dmy("31/01/2026");
    c.posDate = dmy("15/03/2026");
    c.cardDate = dmy("16/03/2026");
    c.startDate = dmy("31/01/2026");
    // The instalments test overwrites this total with its own row value.
    c.total = Decimal::fromInt(100);
    return c;
}

QStringList scadTexts(const StoredPayment &p)
{
    QStringList out;
    // An unset SCAD date becomes an empty string, which matches the "" entries in the tables. The
    // tables list six entries, so the comparison also checks how many SCAD slots there are.
    for (const QDate &d : p.SCAD)
        out << (d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    return out;
}

} // namespace

// QtTest runs each private slot as a test, and a slot with a _data sibling runs once per row of
// that table.
class TestPayments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void calendarMonths_data();
    void calendarMonths();
    void options_data();
    void options();
    void laterOptionReplacesEarlierDates();
    void instalments_data();
    void instalments();
    void countsBeyondSix_data();
    void countsBeyondSix();
};

void TestPayments::calendarMonths_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<int>("months");
    QTest::addColumn<QDate>("expected");
    // The clamp to the month end is applied once, to the final month. Stepping month by month
    // would stop at 28/02 and give 28/03 instead of 31/03.
    QTest::newRow("31/01 + 2 is the end of March") << dmy("31/01/2026") << 2 << dmy("31/03/2026");
    // 31/01 plus one month has no 31/02, so it falls back to the last day of February: 28 in a
    // common year and 29 in a leap year.
    QTest::newRow("31/01 + 1 in a common year") << dmy("31/01/2026") << 1 << dmy("28/02/2026");
    QTest::newRow("31/01 + 1 in a leap year") << dmy("31/01/2028") << 1 << dmy("29/02/2028");
    // November plus three months passes the year end and lands on February of the next year,
    // clamped from 30 to 28.
    QTest::newRow("30/11 + 3 crosses the year") << dmy("30/11/2026") << 3 << dmy("28/02/2027");
    QTest::newRow("31/08 + 1 is 30/09") << dmy("31/08/2026") << 1 << dmy("30/09/2026");
}

void TestPayments::calendarMonths()
{
    QFETCH(QDate, from);
    QFETCH(int, months);
    QFETCH(QDate, expected);
    QCOMPARE(addCalendarMonths(from, months), expected);
}

void TestPayments::options_data()
{
    QTest::addColumn<Option>("option");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("method");
    QTest::addColumn<QStringList>("dueTexts");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("scad");

    // none holds three empty due texts and noScad holds six empty SCAD slots, the shapes that
    // dueDateTexts and StoredPayment yield in every row.
    const QStringList none{QString(), QString(), QString()};
    const QStringList noScad{QString(), QString(), QString(), QString(), QString(), QString()};
    // Cash has no due date at all: nothing in the due texts or SCAD, just one line.
    QTest::newRow("cash") << Option::Cash << "Contanti"
                          << "CONTANTI" << none << QStringList{"Pagamento contanti"} << noScad;
    // POS and card take their own panel dates (posDate and cardDate) rather than a date counted
    // from the invoice. They store that date in the first SCAD slot and leave the due texts empty.
    QTest::newRow("POS") << Option::Pos << "POS"
                         << "POS" << none << QStringList{"Pagamento POS al 15/03/2026"}
                         << QStringList{"15/03/2026", "", "", "", "", ""};
    QTest::newRow("card") << Option::Card << "Carta di credito"
                          << "CARTA CRED" << none
                          << QStringList{"Pagamento con carta di credito al 16/03/2026"}
                          << QStringList{"16/03/2026", "", "", "", "", ""};
    // The day options fill one slot each, by position. 30 days goes to the first due text and SCAD
    // slot, 60 days only to the second, and 90 days only to the third. A plain 30-day count from
    // 31/01 would give 02/03, but the expected date is 28/02.
    QTest::newRow("30 days") << Option::Days30 << "30 gg da Fattura"
                             << "30 gg da f" << QStringList{"28/02/2026", "", ""}
                             << QStringList{"Pagamento 30 gg da fattura al 28/02/2026"}
                             << QStringList{"28/02/2026", "", "", "", "", ""};
    // Sixty days is taken as two calendar months, so 31/01 gives 31/03. Counting 60 days from
    // 31/01 would give 01/04.
    QTest::newRow("60 days: calendar months, only SCAD2")
        << Option::Days60 << "60 gg da Fattura"
        << "60 gg da f" << QStringList{"", "31/03/2026", ""}
        << QStringList{"Pagamento 60 gg da fattura al 31/03/2026"}
        << QStringList{"", "31/03/2026", "", "", "", ""};
    QTest::newRow("90 days") << Option::Days90 << "90 gg da Fattura"
                             << "90 gg da f" << QStringList{"", "", "30/04/2026"}
                             << QStringList{"Pagamento 90 gg da fattura al 30/04/2026"}
                             << QStringList{"", "", "30/04/2026", "", "", ""};
    // With Option::None, the caption and method are empty and paymentLines is an empty list, not a
    // list holding one empty line.
    QTest::newRow("nothing chosen") << Option::None << ""
                                    << "" << none << QStringList{} << noScad;
}

void TestPayments::options()
{
    QFETCH(Option, option);
    QFETCH(QString, caption);
    QFETCH(QString, method);
    QFETCH(QStringList, dueTexts);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, scad);

    // An earlier count is dropped by the option.
    const PaymentChoice c = withOption(withCount(panel(), 3), option);
    QCOMPARE(payments::caption(option), caption);
    // hasInstalments, RATA and instalmentAmountText are the checks that show the count of 3 was
    // cleared.
    QVERIFY(!c.hasInstalments());
    const auto due = dueDateTexts(c);
    // Only the first three entries of the due texts are compared.
    QCOMPARE((QStringList{due[0], due[1], due[2]}), dueTexts);
    QCOMPARE(paymentLines(c), lines);
    QCOMPARE(instalmentAmountText(c), QString());

    const StoredPayment stored = storedPayment(c);
    QCOMPARE(stored.PAGAMENTO, method);
    QCOMPARE(stored.RATA, QString());
    QCOMPARE(scadTexts(stored), scad);
}

void TestPayments::laterOptionReplacesEarlierDates()
{
    // "60 gg" first, then POS: the 60-day date must not be stored with the POS date.
    PaymentChoice c = withOption(panel(), Option::Days60);
    QCOMPARE(scadTexts(storedPayment(c)), (QStringList{"", "31/03/2026", "", "", "", ""}));
    // The SCAD2 date left by 60 days must come back empty, not be stored next to the POS date in
    // SCAD1.
    c = withOption(c, Option::Pos);
    QCOMPARE(scadTexts(storedPayment(c)), (QStringList{"15/03/2026", "", "", "", "", ""}));
    const auto due = dueDateTexts(c);
    QVERIFY(due[0].isEmpty() && due[1].isEmpty() && due[2].isEmpty());
    QCOMPARE(storedPayment(c).PAGAMENTO, QStringLiteral("POS"));

    // A count after an option: the option's method is not kept.
    c = withCount(withOption(panel(), Option::Cash), 2);
    QCOMPARE(c.option, Option::None);
    // Once the option is cleared, PAGAMENTO is built from the count alone, as "RATE " followed by
    // the number.
    QCOMPARE(storedPayment(c).PAGAMENTO, QStringLiteral("RATE 2"));
}

// In each row, up to four dates go on one line, while five and six dates split into a line of
// three and a line with the rest. The total is plain text with a dot for decimals, but the
// expected amounts use a comma and a thousands point.
void TestPayments::instalments_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("scad");

    // With one instalment, the amount and the date share a line. The first line ends in a space
    // after "rata", which the comparison requires.
    QTest::newRow("1 on 100,00: amount and date on one line")
        << 1 << "100"
        << "100,00" << QStringList{"Pagamento in 1 rata ", "Importo rata Euro 100,00 28/02/2026"}
        << QStringList{"28/02/2026", "", "", "", "", ""};
    // 100 / 3 = 33,333…, shown to the cent as 33,33.
    QTest::newRow("3 on 100,00: 33,33 and three lines")
        << 3 << "100"
        << "33,33"
        << QStringList{"Pagamento in 3 rate ", "Importo rata Euro 33,33",
                       "28/02/2026 - 31/03/2026 - 30/04/2026"}
        << QStringList{"28/02/2026", "31/03/2026", "30/04/2026", "", "", ""};
    QTest::newRow("4: all dates on one line")
        << 4 << "1000"
        << "250,00"
        << QStringList{"Pagamento in 4 rate ", "Importo rata Euro 250,00",
                       "28/02/2026 - 31/03/2026 - 30/04/2026 - 31/05/2026"}
        << QStringList{"28/02/2026", "31/03/2026", "30/04/2026", "31/05/2026", "", ""};
    // 1234,56 / 5 = 246,912, which gives 246,91.
    QTest::newRow("5: dates in two lines")
        << 5 << "1234.56"
        << "246,91"
        << QStringList{"Pagamento in 5 rate ", "Importo rata Euro 246,91",
                       "28/02/2026 - 31/03/2026 - 30/04/2026", "31/05/2026 - 30/06/2026"}
        << QStringList{"28/02/2026", "31/03/2026", "30/04/2026", "31/05/2026", "30/06/2026", ""};
    // 12345 / 6 = 2057,5, shown with a thousands point as 2.057,50.
    QTest::newRow("6: dates in two lines, thousands grouped")
        << 6 << "12345"
        << "2.057,50"
        << QStringList{"Pagamento in 6 rate ", "Importo rata Euro 2.057,50",
                       "28/02/2026 - 31/03/2026 - 30/04/2026",
                       "31/05/2026 - 30/06/2026 - 31/07/2026"}
        << QStringList{"28/02/2026", "31/03/2026", "30/04/2026",
                       "31/05/2026", "30/06/2026", "31/07/2026"};
    // 0,125 a piece: the half goes to the even cent.
    QTest::newRow("halves to even")
        << 2 << "0.25"
        << "0,12"
        << QStringList{"Pagamento in 2 rate ", "Importo rata Euro 0,12", "28/02/2026 - 31/03/2026"}
        << QStringList{"28/02/2026", "31/03/2026", "", "", "", ""};
    // A count of 0 gives no lines and no amount, and PAGAMENTO stays empty, as the check on
    // PAGAMENTO below shows.
    QTest::newRow("0: nothing") << 0 << "100"
                                << "" << QStringList{} << QStringList{"", "", "", "", "", ""};
}

void TestPayments::instalments()
{
    QFETCH(int, count);
    QFETCH(QString, total);
    QFETCH(QString, amount);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, scad);

    // Days90 is chosen first so the test can check that the count clears the option's due texts.
    PaymentChoice c = withOption(panel(), Option::Days90);
    // parsePlain writes into c.total and returns whether it could read the text, so a bad table
    // text fails the row here.
    QVERIFY(Decimal::parsePlain(total, &c.total));
    c = withCount(c, count);
    QCOMPARE(instalmentAmountText(c), amount);
    QCOMPARE(paymentLines(c), lines);
    const auto due = dueDateTexts(c);
    QVERIFY(due[0].isEmpty() && due[1].isEmpty() && due[2].isEmpty());
    // Counts from 0 to 6 are all within range.
    QVERIFY(!countTooLarge(c));

    const StoredPayment stored = storedPayment(c);
    QCOMPARE(stored.RATA, amount);
    QCOMPARE(stored.PAGAMENTO,
             count > 0 ? QStringLiteral("RATE ") + QString::number(count) : QString());
    QCOMPARE(scadTexts(stored), scad);
}

void TestPayments::countsBeyondSix_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("7") << 7;
    QTest::newRow("8") << 8;
    QTest::newRow("9") << 9;
}

void TestPayments::countsBeyondSix()
{
    QFETCH(int, count);
    // withCount still takes a count of 7 to 9, and countTooLarge then reports it. Every derived
    // output below must be empty rather than partly filled.
    const PaymentChoice c = withCount(panel(), count);
    QVERIFY(countTooLarge(c));
    // Only the presence of a message is checked, not its wording.
    QVERIFY(!countTooLargeMessage().isEmpty());
    QCOMPARE(instalmentAmountText(c), QString());
    QVERIFY(instalmentDates(c).isEmpty());
    QVERIFY(paymentLines(c).isEmpty());
    const StoredPayment stored = storedPayment(c);
    QVERIFY(stored.PAGAMENTO.isEmpty() && stored.RATA.isEmpty());
    QCOMPARE(scadTexts(stored), (QStringList{"", "", "", "", "", ""}));
}

// No QApplication is built, since these tests use only core types.
QTEST_APPLESS_MAIN(TestPayments)
#include "tst_payments.moc"
