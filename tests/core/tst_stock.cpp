// Stock rules: movement figures and checks, weighted average and warehouse value.
#include "core/stock.h"

#include <QtTest>

using namespace corvane::core;
using namespace corvane::core::stock;

namespace {

// The success flag of parsePlain is dropped, so every table text here is written in plain
// notation: a dot for decimals and no thousands point.
Decimal dec(const QString &text)
{
    Decimal d;
    Decimal::parsePlain(text, &d);
    return d;
}

// The history rows of one item: price and loaded weight (MOLTIPLICO).
using PriceRows = QList<std::pair<QString, QString>>;

// Compared as text, so a failure shows both numbers.
QString same(Decimal d)
{
    return d.toPlainString(6);
}

} // namespace

// QtTest runs each private slot as a test, and slots with a _data sibling run once per table row.
class TestStockRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void figures_data();
    void figures();
    void checks_data();
    void checks();
    void itemFirstLoadOfNothing();
    void average_data();
    void average();
    void runningTotalKeepsCents();
    void saleReasons();
};

// The reason text picks the direction through directionOf, and the present quantity counts only
// the column that matches it. Each value is a quantity times the cost: loaded, unloaded and
// present.
void TestStockRules::figures_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("unloaded");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("loadedValue");
    QTest::addColumn<QString>("unloadedValue");
    QTest::addColumn<QString>("presentValue");
    // 10 + 5 = 15. 5 × 2,50 = 12,50 loaded value, and 15 × 2,50 = 37,50 present value.
    QTest::newRow("load 5 on 10 at 2,50") << "Carico manuale in Magazzino"
                                          << "10"
                                          << "5"
                                          << "0"
                                          << "2.50"
                                          << "15"
                                          << "12.50"
                                          << "0"
                                          << "37.50";
    // 15 − 3 = 12. 3 × 2,50 = 7,50 unloaded value, and 12 × 2,50 = 30,00 present value.
    QTest::newRow("unload 3 on 15") << "Scarico manuale in Magazzino"
                                    << "15"
                                    << "0"
                                    << "3"
                                    << "2.50"
                                    << "12"
                                    << "0"
                                    << "7.50"
                                    << "30.00";
    // The screen still shows the last unload beside a new load: it is not taken off again.
    QTest::newRow("load ignores the last unload shown") << "Carico per inventario"
                                                        << "10"
                                                        << "5"
                                                        << "3"
                                                        << "2.50"
                                                        << "15"
                                                        << "12.50"
                                                        << "0"
                                                        << "37.50";
    // Nor does the last load shown count for an unload.
    QTest::newRow("unload ignores the last load shown") << "Scarico per inventario"
                                                        << "10"
                                                        << "7"
                                                        << "4"
                                                        << "1"
                                                        << "6"
                                                        << "0"
                                                        << "4.00"
                                                        << "6.00";
    // 2,5 × 1,25 = 3,125 is expected as 3,13, so these values take the half upward when rounding
    // to the cent.
    QTest::newRow("fractional metres") << "Carico manuale in Magazzino"
                                       << "0"
                                       << "2.5"
                                       << "0"
                                       << "1.25"
                                       << "2.5"
                                       << "3.13"
                                       << "0"
                                       << "3.13";
    // Unloading the whole stock leaves 0 present with a value of 0, while the unloaded value is 3
    // × 2 = 6,00.
    QTest::newRow("unload to zero") << "Scarico manuale in Magazzino"
                                    << "3"
                                    << "0"
                                    << "3"
                                    << "2"
                                    << "0"
                                    << "0"
                                    << "6.00"
                                    << "0";
    // The present quantity goes below zero (2 − 5 = −3) and its value is 0 rather than −6.
    // movementFigures does not refuse this itself, because that is left to movementProblem.
    QTest::newRow("over the stock") << "Scarico manuale in Magazzino"
                                    << "2"
                                    << "0"
                                    << "5"
                                    << "2"
                                    << "-3"
                                    << "0"
                                    << "10.00"
                                    << "0";
    // 3 × 999999,99 must come out exactly as 2999999,97, with no loss in the last cent.
    QTest::newRow("large cost exact") << "Carico manuale in Magazzino"
                                      << "0"
                                      << "3"
                                      << "0"
                                      << "999999.99"
                                      << "3"
                                      << "2999999.97"
                                      << "0"
                                      << "2999999.97";
}

void TestStockRules::figures()
{
    QFETCH(QString, reason);
    QFETCH(QString, stored);
    QFETCH(QString, loaded);
    QFETCH(QString, unloaded);
    QFETCH(QString, cost);
    const MovementFigures f =
        movementFigures(dec(stored), directionOf(reason), dec(loaded), dec(unloaded), dec(cost));
    QFETCH(QString, present);
    QCOMPARE(same(f.present), same(dec(present)));
    QFETCH(QString, loadedValue);
    QCOMPARE(same(f.loadedValue), same(dec(loadedValue)));
    QFETCH(QString, unloadedValue);
    QCOMPARE(same(f.unloadedValue), same(dec(unloadedValue)));
    QFETCH(QString, presentValue);
    QCOMPARE(same(f.presentValue), same(dec(presentValue)));
}

// An empty message means movementProblem must return no problem for that row.
void TestStockRules::checks_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("unloaded");
    QTest::addColumn<QString>("message");
    const QString atLeastOne = QStringLiteral("La Qt caricata deve almeno essere 1");
    // The negative-stock text is taken from negativeStockMessage, so these rows do not depend on
    // its wording.
    const QString negative = negativeStockMessage();
    // A load of 0 is refused with this literal text.
    QTest::newRow("load of nothing") << "Carico manuale in Magazzino"
                                     << "10"
                                     << "0"
                                     << "0" << atLeastOne;
    QTest::newRow("load 5") << "Carico manuale in Magazzino"
                            << "10"
                            << "5"
                            << "0" << QString();
    // Any positive load passes this check, 0,5 included.
    QTest::newRow("fractional load") << "Carico per inventario"
                                     << "0"
                                     << "0.5"
                                     << "0" << QString();
    // A record whose last load was 0 can still be unloaded.
    QTest::newRow("unload after a last load of 0") << "Scarico manuale in Magazzino"
                                                   << "10"
                                                   << "0"
                                                   << "4" << QString();
    // Unloading exactly the stock (4 of 4) passes, but 5 of 4 gets the negative-stock message.
    QTest::newRow("unload all") << "Scarico per reso a Fornitore"
                                << "4"
                                << "0"
                                << "4" << QString();
    QTest::newRow("unload over the stock") << "Scarico manuale in Magazzino"
                                           << "4"
                                           << "0"
                                           << "5" << negative;
}

void TestStockRules::checks()
{
    QFETCH(QString, reason);
    QFETCH(QString, stored);
    QFETCH(QString, loaded);
    QFETCH(QString, unloaded);
    QFETCH(QString, message);
    const Direction d = directionOf(reason);
    const auto problem = movementProblem(
        d, dec(loaded), movementFigures(dec(stored), d, dec(loaded), dec(unloaded), dec("2")));
    // value_or turns "no problem" into an empty string so it can be compared with the row.
    QCOMPARE(problem.value_or(QString()), message);
}

void TestStockRules::itemFirstLoadOfNothing()
{
    // Stored, loaded and unloaded are all default Decimals. itemLoadProblem is a separate check
    // with its own text.
    const MovementFigures none = movementFigures({}, Direction::Load, {}, {}, dec("3"));
    // Two blanks after "deve", as the items screen has always shown it.
    QCOMPARE(itemLoadProblem({}, none).value_or(QString()),
             QStringLiteral("La Qt caricata deve  essere maggiore di 0"));
    const MovementFigures two = movementFigures({}, Direction::Load, dec("2"), {}, dec("3"));
    // A first load of 2 gives no problem.
    QVERIFY(!itemLoadProblem(dec("2"), two));
}

void TestStockRules::average_data()
{
    // Each load: price x weight (MOLTIPLICO); weight 0 is a row that loads nothing.
    QTest::addColumn<PriceRows>("rows");
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("shown");
    // (2×10 + 3×30) / 40 = 2,75, and the value is 25 present × 2,75 = 68,75.
    QTest::newRow("10 at 2,00 and 30 at 3,00") << PriceRows{{"2", "10"}, {"3", "30"}} << "25"
                                               << "2.75"
                                               << "68.75" << true;
    QTest::newRow("unloads and changes weigh nothing")
        << PriceRows{{"2", "10"}, {"9", "0"}, {"3", "30"}, {"7", "0"}} << "25"
        << "2.75"
        << "68.75" << true;
    // With no weight loaded, the average and value come out as 0 rather than dividing by a zero
    // weight.
    QTest::newRow("no load") << PriceRows{{"4", "0"}, {"5", "0"}} << "6"
                             << "0"
                             << "0" << true;
    QTest::newRow("empty history") << PriceRows{} << "6"
                                   << "0"
                                   << "0" << true;
    // With 0 present, the average is still computed as 2,00 but is not to be shown.
    QTest::newRow("present 0") << PriceRows{{"2", "10"}} << "0"
                               << "2.00"
                               << "0" << false;
    // (1×2,5 + 2×2,5) / 5 = 1,50, and 3 × 1,50 = 4,50.
    QTest::newRow("fractional weights") << PriceRows{{"1.00", "2.5"}, {"2.00", "2.5"}} << "3"
                                        << "1.50"
                                        << "4.50" << true;
    // 4 / 3 = 1,333… gives 1,33, and the value is 3 × 1,33 = 3,99 rather than 4,00, so it is built
    // from the rounded average.
    QTest::newRow("average to the cent") << PriceRows{{"1", "1"}, {"1", "1"}, {"2", "1"}} << "3"
                                         << "1.33"
                                         << "3.99" << true;
}

void TestStockRules::average()
{
    QFETCH(PriceRows, rows);
    QFETCH(QString, present);
    QFETCH(QString, average);
    QFETCH(QString, value);
    QFETCH(bool, shown);
    // add is called once per history row, in order, before inventoryFigures reads the accumulated
    // average.
    WeightedAverage a;
    for (const auto &[price, weight] : rows)
        a.add(dec(price), dec(weight));
    const InventoryFigures f = inventoryFigures(a, dec(present));
    QCOMPARE(same(f.average), same(dec(average)));
    QCOMPARE(same(f.value), same(dec(value)));
    QCOMPARE(f.showAverage, shown);
}

void TestStockRules::runningTotalKeepsCents()
{
    Decimal t;
    for (const char *v : {"68.75", "0", "1234567.89", "0.01"})
        t = runningTotal(t, dec(QString::fromLatin1(v)));
    // 68,75 + 0 + 1234567,89 + 0,01 = 1234636,65, so the sum keeps its cents next to a large
    // amount.
    QCOMPARE(same(t), same(dec("1234636.65")));
}

void TestStockRules::saleReasons()
{
    // The document letters F, R and T each give their own label before the number.
    QCOMPARE(saleReason("F", "12"), QStringLiteral("Scarico per vendita Fatt. n.ro 12"));
    QCOMPARE(saleReason("R", "3"), QStringLiteral("Scarico per vendita R.F. n.ro 3"));
    QCOMPARE(saleReason("T", "7"), QStringLiteral("Scarico per vendita Ddt n.ro 7"));
    // Any other letter, such as P, gives an empty reason.
    QVERIFY(saleReason("P", "1").isEmpty());
}

// No QApplication is built, since these tests use only core types.
QTEST_APPLESS_MAIN(TestStockRules)

#include "tst_stock.moc"
