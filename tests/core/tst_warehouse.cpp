/*
 * Tests the warehouse core's price sheet, purchase invoice form and order-screen text builders by
 * driving their handlers the way the screens would and comparing the resulting display strings. A
 * PriceSheet holds a mode, a VAT rate, a cost and PriceLevelCount price levels; a typed-field
 * handler (costTyped, markupTyped, discountTyped, roundedTyped, rateChosen) rewrites the levels
 * only while the mode is Editing and returns a PriceOutcome with a notice and a field to focus.
 * PurchaseForm works the same way for invoice amounts and dates, returning a PurchaseOutcome from
 * each focus-leave or save check. All amounts are regional strings with a comma decimal separator,
 * so every expectation is an exact text.
 */
#include "core/formats.h"
#include "core/orderlists.h"
#include "core/prices.h"
#include "core/purchases.h"

#include <QtTest>

using namespace corvane::core;

// Registers ItemMode with the meta-type system so rateChosen_data can add it as a column and
// rateChosen can QFETCH it.
Q_DECLARE_METATYPE(corvane::core::ItemMode)

namespace {

// A sheet in the middle of a new item, the cost typed at the given rate.
PriceSheet sheetWithCost(const QString &cost, const QString &rate)
{
    PriceSheet s;
    s.mode = ItemMode::Editing;
    s.rate = rate;
    s.cost = cost;
    s.costTyped();
    return s;
}

// An empty field becomes an absent value rather than zero, which is what lets the "no quantity"
// reorder row differ from a quantity of 0.
std::optional<Decimal> optionalNumber(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    return readRegional(text);
}

// Same as optionalNumber but for the whole-number limit and maximum; the "no limit" and "no
// maximum" rows depend on empty staying absent.
std::optional<qint64> optionalWhole(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    // QString::toLongLong returns 0 for text that is not a number, so only an empty string yields
    // an absent value.
    return text.toLongLong();
}

} // namespace

// Each pair of a slot and its _data slot forms one data-driven test; QtTest calls the _data slot
// first and runs the test slot once per row.
class TestWarehouse : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Price levels
    void costToCents_data();
    void costToCents();
    void costSetsEveryLevel_data();
    void costSetsEveryLevel();
    void costRefused_data();
    void costRefused();
    void markupAndDiscount_data();
    void markupAndDiscount();
    void markupErased_data();
    void markupErased();
    void roundedPriceWorkedBack_data();
    void roundedPriceWorkedBack();
    void rateChosen_data();
    void rateChosen();
    void onlyAnEditComputes();
    void shiftComputesNothing();
    void fieldsFilledAtSave();

    // Purchases
    void outstanding_data();
    void outstanding();
    void paidLeft_data();
    void paidLeft();
    void dueAmountEntered_data();
    void dueAmountEntered();
    void dueDateLeft_data();
    void dueDateLeft();
    void saveRepeatsBothChecks();
    void newInvoiceNeedsAmount();

    // Order screen lists and low stock
    void supplierEntry();
    void stockEntry_data();
    void stockEntry();
    void reorder_data();
    void reorder();
    void reorderListOfOneSupplier();
    void orderText();
    void orderHeadingLines();
};

// ---- Price levels ----

void TestWarehouse::costToCents_data()
{
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("cents");
    // costToCents rounds to cents using only the third decimal and never carries from later
    // digits, drops the leading zero below one, keeps a single typed decimal and writes no
    // thousands points.
    QTest::newRow("whole") << "13"
                           << "13,00";
    QTest::newRow("one decimal") << "13,5"
                                 << "13,5";
    QTest::newRow("two decimals") << "13,55"
                                  << "13,55";
    QTest::newRow("trailing zero dropped") << "13,50"
                                           << "13,5";
    QTest::newRow("whole with zero decimals") << "13,00"
                                              << "13,00";
    QTest::newRow("below one") << "0,5"
                               << ",5";
    QTest::newRow("zero") << "0"
                          << ",00";
    QTest::newRow("third decimal 4") << "13,554"
                                     << "13,55";
    QTest::newRow("fourth decimal ignored") << "13,5549"
                                            << "13,55";
    QTest::newRow("third decimal 5") << "13,555"
                                     << "13,56";
    QTest::newRow("third decimal 9 with more") << "13,5596"
                                               << "13,56";
    QTest::newRow("below one rounded") << "0,555"
                                       << ",56";
    // The third decimal 5 rounds 13,99 up to 14,00, carrying through both decimals into the whole
    // part.
    QTest::newRow("carry into the whole") << "13,995"
                                          << "14,00";
    // Only the digit 4 in third place is read, so 13,5549999 stays 13,55 even though its exact
    // value is nearer 13,555.
    QTest::newRow("nines past the third cut, not carried") << "13,5549999"
                                                           << "13,55";
    QTest::newRow("largest cost") << "999999"
                                  << "999999,00";
    QTest::newRow("large with cents") << "150000,01"
                                      << "150000,01";
    QTest::newRow("large with a third decimal") << "999999,995"
                                                << "1000000,00";
}

// Compares costToCents output text with the expected cents string for each row of
// costToCents_data.
void TestWarehouse::costToCents()
{
    QFETCH(QString, cost);
    QFETCH(QString, cents);
    QCOMPARE(corvane::core::costToCents(cost), cents);
}

void TestWarehouse::costSetsEveryLevel_data()
{
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("taxable");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("total");
    // VAT is the taxable value times rate over 100, rounded to cents: 10 × 20 / 100 = 2,00, and
    // total = 10,00 + 2,00 = 12,00.
    QTest::newRow("10 at 20") << "10"
                              << "20"
                              << "10,00"
                              << "2,00"
                              << "12,00";
    // The taxable field keeps the cost as typed; the computed ones get their zero.
    QTest::newRow("0,5 at 20") << "0,5"
                               << "20"
                               << ",5"
                               << "0,10"
                               << "0,60";
    // The taxable value is first cut to 13,55, then 13,55 × 0,20 = 2,71 and the total is 16,26;
    // with 13,555 the taxable becomes 13,56, VAT is still 2,71 (2,712) and the total is 16,27.
    QTest::newRow("13,554 at 20") << "13,554"
                                  << "20"
                                  << "13,55"
                                  << "2,71"
                                  << "16,26";
    QTest::newRow("13,555 at 20") << "13,555"
                                  << "20"
                                  << "13,56"
                                  << "2,71"
                                  << "16,27";
    // 12,35 × 10 / 100 = 1,235, whose third decimal 5 gives 1,24, so the total is 12,35 + 1,24 =
    // 13,59.
    QTest::newRow("VAT third decimal 5 rounds up") << "12,35"
                                                   << "10"
                                                   << "12,35"
                                                   << "1,24"
                                                   << "13,59";
    // Single precision would store 150000,015625 and show the total as 183.000,02.
    QTest::newRow("150000,01 at 22") << "150000,01"
                                     << "22"
                                     << "150000,01"
                                     << "33.000,00"
                                     << "183.000,01";
    // The computed VAT and total carry thousands points while the taxable field does not: 999999 ×
    // 0,20 = 199.999,80.
    QTest::newRow("999999 at 20") << "999999"
                                  << "20"
                                  << "999999,00"
                                  << "199.999,80"
                                  << "1.199.998,80";
    // An empty rate is treated like 0, so VAT is 0,00 and the total equals the taxable value.
    QTest::newRow("no rate") << "10"
                             << ""
                             << "10,00"
                             << "0,00"
                             << "10,00";
    QTest::newRow("rate 0") << "10"
                            << "0"
                            << "10,00"
                            << "0,00"
                            << "10,00";
    QTest::newRow("zero cost") << "0"
                               << "20"
                               << ",00"
                               << "0,00"
                               << "0,00";
}

// Presets every level with markup, discount and rounded values so the check shows costTyped resets
// all of them rather than leaving old values.
void TestWarehouse::costSetsEveryLevel()
{
    QFETCH(QString, cost);
    QFETCH(QString, rate);
    QFETCH(QString, taxable);
    QFETCH(QString, vat);
    QFETCH(QString, total);
    PriceSheet s;
    s.mode = ItemMode::Editing;
    s.rate = rate;
    // Whatever the levels held before, typing a cost starts them all again.
    for (PriceLevel &l : s.levels) {
        l.markup = QStringLiteral("30");
        l.discount = QStringLiteral("5");
        l.rounded = QStringLiteral("99,00");
    }
    s.cost = cost;
    // costTyped both returns an outcome and mutates the sheet; a cost within range gives no notice
    // and leaves the typed cost text untouched.
    const PriceOutcome out = s.costTyped();
    QVERIFY(!out.notice.isShown());
    QCOMPARE(s.cost, cost);
    // The aggregate order is markup, discount, taxable, VAT, total, sale price, rounded: markup
    // and discount come back empty, the sale price equals the total and rounded goes back to "0".
    const PriceLevel expected{QString(), QString(),          taxable, vat, total,
                              total,     QStringLiteral("0")};
    // Every level gets the same values because a freshly typed cost has no markup or discount
    // applied on any level.
    for (int i = 0; i < PriceLevelCount; ++i)
        QCOMPARE(s.levels[i], expected);
}

void TestWarehouse::costRefused_data()
{
    QTest::addColumn<QString>("cost");
    // The largest accepted cost is 999999 (see costToCents_data), so both 1000000 and 999999,01
    // are refused.
    QTest::newRow("1000000") << "1000000";
    QTest::newRow("a cent over") << "999999,01";
}

void TestWarehouse::costRefused()
{
    QFETCH(QString, cost);
    // The sheet is first filled from a cost of 100000, so the zeros checked below show that a
    // refused cost also clears levels computed earlier.
    PriceSheet s = sheetWithCost(QStringLiteral("100000"), QStringLiteral("20"));
    s.cost = cost;
    const PriceOutcome out = s.costTyped();
    QCOMPARE(out.notice.text, QStringLiteral("Importo troppo alto"));
    QCOMPARE(out.notice.icon, NoticeIcon::Error);
    QCOMPARE(out.focus, PriceField::Cost);
    // A refused cost is erased from the field and focus goes back to it, so the user must type it
    // again.
    QVERIFY(s.cost.isEmpty());
    // Nothing is computed from a refused cost.
    for (const PriceLevel &l : s.levels) {
        // After a refusal VAT, total and sale price read "0", without the cents that a computed
        // value would have.
        QCOMPARE(l.vat, QStringLiteral("0"));
        QCOMPARE(l.total, QStringLiteral("0"));
        QCOMPARE(l.salePrice, QStringLiteral("0"));
    }
}

void TestWarehouse::markupAndDiscount_data()
{
    QTest::addColumn<QString>("cost");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("discount");
    QTest::addColumn<QString>("taxable");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("total");
    // Markup is applied to the cost: 10 × 1,30 = 13,00, VAT 2,60, total 15,60.
    QTest::newRow("markup 30 on L2") << "10" << 1 << "30"
                                     << ""
                                     << "13,00"
                                     << "2,60"
                                     << "15,60";
    // A discount is taken off the marked-up value: 13,00 × 0,90 = 11,70, VAT 11,70 × 0,20 = 2,34,
    // total 14,04.
    QTest::newRow("then discount 10 on L2") << "10" << 1 << "30"
                                            << "10"
                                            << "11,70"
                                            << "2,34"
                                            << "14,04";
    QTest::newRow("discount alone on L4") << "10" << 3 << ""
                                          << "10"
                                          << "9,00"
                                          << "1,80"
                                          << "10,80";
    QTest::newRow("markup 100 discount 50 on L5") << "10" << 4 << "100"
                                                  << "50"
                                                  << "10,00"
                                                  << "2,00"
                                                  << "12,00";
    // 13,33 × 1,33 = 17,7289, less 7 % gives about 16,49; VAT 16,49 × 0,20 = 3,298, which rounds
    // to 3,30, for a total of 19,79.
    QTest::newRow("cents on L1") << "13,33" << 0 << "33"
                                 << "7"
                                 << "16,49"
                                 << "3,30"
                                 << "19,79";
    // 999999 × 2,50 = 2.499.997,50 shows that a taxable value computed from a markup carries
    // thousands points, unlike one copied from the cost.
    QTest::newRow("top cost on L3") << "999999" << 2 << "150"
                                    << ""
                                    << "2.499.997,50"
                                    << "499.999,50"
                                    << "2.999.997,00";
}

void TestWarehouse::markupAndDiscount()
{
    QFETCH(QString, cost);
    QFETCH(int, level);
    QFETCH(QString, markup);
    QFETCH(QString, discount);
    QFETCH(QString, taxable);
    QFETCH(QString, vat);
    QFETCH(QString, total);
    PriceSheet s = sheetWithCost(cost, QStringLiteral("20"));
    // Snapshot of all levels taken right after the cost was typed, used to prove that the handlers
    // touch only the chosen level.
    const auto before = s.levels;
    if (!markup.isEmpty()) {
        s.levels[level].markup = markup;
        QVERIFY(!s.markupTyped(level).notice.isShown());
    }
    if (!discount.isEmpty()) {
        s.levels[level].discount = discount;
        s.discountTyped(level);
    }
    const PriceLevel &l = s.levels[level];
    QCOMPARE(l.taxable, taxable);
    QCOMPARE(l.vat, vat);
    QCOMPARE(l.total, total);
    QCOMPARE(l.salePrice, total);
    // Every other level must be identical to the snapshot, and the cost itself must not be retyped
    // by either handler.
    for (int i = 0; i < PriceLevelCount; ++i) {
        if (i != level)
            QCOMPARE(s.levels[i], before[i]);
    }
    QCOMPARE(s.cost, cost);
}

void TestWarehouse::markupErased_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("markup");
    // Rows cover an erased markup and a markup of 0, which are expected to behave alike.
    QTest::newRow("L1 erased") << 0 << "";
    QTest::newRow("L3 erased") << 2 << "";
    QTest::newRow("L2 zero") << 1 << "0";
}

void TestWarehouse::markupErased()
{
    QFETCH(int, level);
    QFETCH(QString, markup);
    PriceSheet s = sheetWithCost(QStringLiteral("10"), QStringLiteral("20"));
    // A valid markup of 3 is typed first so the taxable value differs from the plain cost before
    // the markup is erased.
    s.levels[level].markup = QStringLiteral("3");
    s.markupTyped(level);
    const QString taxableBefore = s.levels[level].taxable;
    s.levels[level].markup = markup;
    const PriceOutcome out = s.markupTyped(level);
    // The notice text ends with the previous cost, 10, which is erased from the field at the same
    // time, and carries no icon.
    QCOMPARE(out.notice.text, QStringLiteral("Digitare il Costo articolo 10"));
    QCOMPARE(out.notice.icon, NoticeIcon::None);
    QCOMPARE(out.focus, PriceField::Cost);
    QVERIFY(s.cost.isEmpty());
    // Level 0's discount reads "0" after the notice whichever level's markup was erased.
    QCOMPARE(s.levels[0].discount, QStringLiteral("0"));
    // Nothing is recomputed until the cost is typed again.
    QCOMPARE(s.levels[level].taxable, taxableBefore);
}

void TestWarehouse::roundedPriceWorkedBack_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("rounded");
    QTest::addColumn<QString>("taxable");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("total");
    // The rounded price is treated as VAT included and worked back: 12,00 / 1,20 = 10,00 taxable
    // and 2,00 VAT.
    QTest::newRow("12,00 at 20") << "20" << 0 << "12,00"
                                 << "10,00"
                                 << "2,00"
                                 << "12,00";
    // 12,25 / 1,20 = 10,2083, giving a taxable value of 10,21; VAT 10,21 × 0,20 = 2,042 becomes
    // 2,04 and the total adds back up to 12,25.
    QTest::newRow("12,25 at 20") << "20" << 0 << "12,25"
                                 << "10,21"
                                 << "2,04"
                                 << "12,25";
    // 12,27 / 1,20 = 10,225, which rounds up to 10,23; VAT 2,046 becomes 2,05, so the recomputed
    // total 12,28 is a cent above the typed rounded price.
    QTest::newRow("a cent off the rounded price") << "20" << 2 << "12,27"
                                                  << "10,23"
                                                  << "2,05"
                                                  << "12,28";
    // 100 / 1,22 = 81,967, giving 81,97; VAT 81,97 × 0,22 = 18,0334, giving 18,03; the total
    // 100,00 gains its cents although 100 was typed without them.
    QTest::newRow("100 at 22 on L5") << "22" << 4 << "100"
                                     << "81,97"
                                     << "18,03"
                                     << "100,00";
    // 0,55 / 1,10 = 0,50; the taxable value drops its leading zero while VAT and total keep
    // theirs.
    QTest::newRow("below one") << "10" << 1 << "0,55"
                               << ",50"
                               << "0,05"
                               << "0,55";
    // With no rate nothing is taken off, so the taxable value equals the rounded price and VAT is
    // 0,00.
    QTest::newRow("no rate") << "" << 0 << "12,25"
                             << "12,25"
                             << "0,00"
                             << "12,25";
}

void TestWarehouse::roundedPriceWorkedBack()
{
    QFETCH(QString, rate);
    QFETCH(int, level);
    QFETCH(QString, rounded);
    QFETCH(QString, taxable);
    QFETCH(QString, vat);
    QFETCH(QString, total);
    // The cost of 8 only starts the sheet; the checked level is recomputed from the rounded price
    // alone, which is kept as typed.
    PriceSheet s = sheetWithCost(QStringLiteral("8"), rate);
    s.levels[level].rounded = rounded;
    s.roundedTyped(level);
    const PriceLevel &l = s.levels[level];
    QCOMPARE(l.rounded, rounded);
    QCOMPARE(l.taxable, taxable);
    QCOMPARE(l.vat, vat);
    QCOMPARE(l.total, total);
    // The sale price follows the recomputed total, not the typed rounded price, which matters when
    // they differ by a cent.
    QCOMPARE(l.salePrice, total);
}

void TestWarehouse::rateChosen_data()
{
    QTest::addColumn<ItemMode>("mode");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("message");
    QTest::newRow("edit with a cost")
        << ItemMode::Editing << "10,5"
        << "Per il corretto aggiornamento dell'Iva è necessario digitare il Costo articolo (10,5)";
    QTest::newRow("edit without a cost") << ItemMode::Editing << ""
                                         << "";
    QTest::newRow("browsing") << ItemMode::Browse << "10,5"
                              << "";
}

void TestWarehouse::rateChosen()
{
    QFETCH(ItemMode, mode);
    QFETCH(QString, cost);
    QFETCH(QString, message);
    PriceSheet s;
    s.mode = mode;
    s.rate = QStringLiteral("20");
    s.cost = cost;
    // rateChosen takes the rate as a number and always stores it as text, even when no notice
    // follows.
    const PriceOutcome out = s.rateChosen(4);
    QCOMPARE(s.rate, QStringLiteral("4"));
    QCOMPARE(out.notice.text, message);
    if (message.isEmpty()) {
        QCOMPARE(s.cost, cost);
        return;
    }
    QCOMPARE(out.notice.icon, NoticeIcon::Information);
    QCOMPARE(out.focus, PriceField::Cost);
    QVERIFY(s.cost.isEmpty());
    // Retyping the cost taxes every level at the new rate.
    s.cost = cost;
    s.costTyped();
    // The new rate of 4 applies on retyping: 10,5 × 4 / 100 = 0,42 and 10,50 + 0,42 = 10,92.
    QCOMPARE(s.levels[4].vat, QStringLiteral("0,42"));
    QCOMPARE(s.levels[4].total, QStringLiteral("10,92"));
}

void TestWarehouse::onlyAnEditComputes()
{
    // Neither browsing nor a saved stock load is Editing, so every handler must leave the stored
    // levels and cost exactly as loaded.
    for (ItemMode mode : {ItemMode::Browse, ItemMode::StockLoadSaved}) {
        PriceSheet s;
        s.mode = mode;
        s.rate = QStringLiteral("20");
        s.cost = QStringLiteral("10");
        s.levels[1] = {QStringLiteral("30"),  QString(),
                       QStringLiteral(",5"),  QStringLiteral(",10"),
                       QStringLiteral(",60"), QStringLiteral(",60"),
                       QStringLiteral(",60")};
        // The stored values lack the leading zero, which makes any recomputation visible since
        // computed VAT and totals would read 0,10 and 0,60.
        const auto stored = s.levels;
        QVERIFY(!s.costTyped().notice.isShown());
        s.levels[1].markup.clear();
        QVERIFY(!s.markupTyped(1).notice.isShown());
        s.levels[1].markup = stored[1].markup;
        s.discountTyped(1);
        s.roundedTyped(1);
        QCOMPARE(s.levels, stored);
        QCOMPARE(s.cost, QStringLiteral("10"));
        // Shown amounts below one still get their leading zero.
        s.tidyComputed();
        QCOMPARE(s.levels[1].vat, QStringLiteral("0,10"));
        QCOMPARE(s.levels[1].total, QStringLiteral("0,60"));
        QCOMPARE(s.levels[1].salePrice, QStringLiteral("0,60"));
        QCOMPARE(s.levels[1].taxable, QStringLiteral(",5"));
    }
    // itemModeLetter maps each of the three modes to a single letter.
    QCOMPARE(itemModeLetter(ItemMode::Browse), QLatin1Char('M'));
    QCOMPARE(itemModeLetter(ItemMode::Editing), QLatin1Char('X'));
    QCOMPARE(itemModeLetter(ItemMode::StockLoadSaved), QLatin1Char('S'));
}

void TestWarehouse::shiftComputesNothing()
{
    // Each handler is called with true as its extra argument; in that case the level's taxable
    // value stays at 10,00, the value computed from the cost of 10, after each call.
    PriceSheet s = sheetWithCost(QStringLiteral("10"), QStringLiteral("20"));
    s.levels[2].markup = QStringLiteral("50");
    s.markupTyped(2, true);
    QCOMPARE(s.levels[2].taxable, QStringLiteral("10,00"));
    s.levels[2].rounded = QStringLiteral("30");
    s.roundedTyped(2, true);
    QCOMPARE(s.levels[2].taxable, QStringLiteral("10,00"));
    s.cost = QStringLiteral("20");
    // Even after a new cost of 20 the taxable value still reads 10,00, while the markup reads
    // empty and the total reads "0".
    s.costTyped(true);
    QCOMPARE(s.levels[2].taxable, QStringLiteral("10,00"));
    QCOMPARE(s.levels[2].markup, QString());
    QCOMPARE(s.levels[2].total, QStringLiteral("0"));
}

void TestWarehouse::fieldsFilledAtSave()
{
    PriceSheet s = sheetWithCost(QStringLiteral("10"), QStringLiteral("20"));
    // With a cost present level 0 does not need one; the same question is asked again below after
    // the cost is erased.
    QVERIFY(s.markupNeedsCost(0) == false);
    s.levels[1].markup = QStringLiteral("30");
    s.markupTyped(1);
    s.levels[3].rounded.clear();
    // Empty markups and discounts become "0"; a markup of 30 that was typed stays as it is.
    s.fillEmptyPercentages();
    s.fillEmptyRounded();
    QCOMPARE(s.levels[1].markup, QStringLiteral("30"));
    QCOMPARE(s.levels[1].discount, QStringLiteral("0"));
    QCOMPARE(s.levels[0].markup, QStringLiteral("0"));
    // An empty rounded price is filled with the level's total, 12,00 for a cost of 10 at 20 %,
    // while a rounded price already at "0" is left alone.
    QCOMPARE(s.levels[3].rounded, QStringLiteral("12,00"));
    QCOMPARE(s.levels[1].rounded, QStringLiteral("0"));
    s.cost.clear();
    // Without a cost, level 0, whose markup is now "0", needs one, while level 1, whose markup is
    // 30, does not.
    QVERIFY(s.markupNeedsCost(0));
    QVERIFY(!s.markupNeedsCost(1));
}

// ---- Purchases ----

void TestWarehouse::outstanding_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("outstanding");
    // outstandingAmount subtracts the paid amount from the invoice amount and shows the result
    // without trailing zeros or thousands points: 1000 − 400 = 600.
    QTest::newRow("part paid") << "1000,00"
                               << "400,00"
                               << "600";
    QTest::newRow("fully paid") << "1000,00"
                                << "1000,00"
                                << "0";
    QTest::newRow("half a euro") << "0,50"
                                 << ""
                                 << "0,5";
    // Input may carry thousands points, which are read as grouping, not decimals.
    QTest::newRow("thousands points") << "1.000,00"
                                      << ""
                                      << "1000";
    QTest::newRow("nothing typed") << ""
                                   << ""
                                   << "0";
    QTest::newRow("paid too much, before the check") << "1000,00"
                                                     << "1200,00"
                                                     << "-200";
    // Single precision loses the cent of amounts this large.
    QTest::newRow("cents of a large invoice") << "150000,01"
                                              << "0,01"
                                              << "150000";
    QTest::newRow("largest amounts") << "999999999,99"
                                     << "0,01"
                                     << "999999999,98";
    // Text that is not a number counts as 0, so 0 − 2 = −2.
    QTest::newRow("not a number counts as 0") << "12a"
                                              << "2"
                                              << "-2";
}

void TestWarehouse::outstanding()
{
    QFETCH(QString, amount);
    QFETCH(QString, paid);
    QFETCH(QString, outstanding);
    // The free function and PurchaseForm::recomputeOutstanding must agree on every row.
    QCOMPARE(outstandingAmount(amount, paid), outstanding);
    PurchaseForm f;
    f.amount = amount;
    f.paid = paid;
    f.recomputeOutstanding();
    QCOMPARE(f.outstanding, outstanding);
    // While the amount is typed the box repeats it as it stands.
    f.amountTyped();
    QCOMPARE(f.outstanding, amount);
}

void TestWarehouse::paidLeft_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("paidAfter");
    QTest::addColumn<QString>("outstanding");
    QTest::newRow("part paid") << "1000,00"
                               << "400,00" << false << "400,00"
                               << "600";
    QTest::newRow("fully paid") << "1000,00"
                                << "1000,00" << false << "1000,00"
                                << "0";
    // An advance larger than the amount is cleared and the outstanding is then computed from the
    // amount alone, shown as 1000.
    QTest::newRow("1200 on 1000") << "1000,00"
                                  << "1200,00" << true << ""
                                  << "1000";
    QTest::newRow("a cent over") << "1000,00"
                                 << "1000,01" << true << ""
                                 << "1000";
    // With no amount, any advance counts as larger, so even 5 is refused and cleared.
    QTest::newRow("paid with no amount") << ""
                                         << "5" << true << ""
                                         << "0";
    QTest::newRow("nothing") << ""
                             << "" << false << ""
                             << "0";
}

void TestWarehouse::paidLeft()
{
    QFETCH(QString, amount);
    QFETCH(QString, paid);
    QFETCH(bool, refused);
    QFETCH(QString, paidAfter);
    QFETCH(QString, outstanding);
    PurchaseForm f;
    f.amount = amount;
    f.paid = paid;
    const PurchaseOutcome out = f.paidLeft();
    if (refused) {
        QCOMPARE(out.notice.text,
                 QStringLiteral("Impossibile che l'acconto sia maggiore dell'importo Fattura!"));
        QCOMPARE(out.notice.icon, NoticeIcon::Warning);
        QCOMPARE(out.focus, PurchaseField::Paid);
    } else {
        QVERIFY(!out.notice.isShown());
        QCOMPARE(out.focus, PurchaseField::None);
    }
    // After paidLeft the paid field and the outstanding value are checked for every row, whether
    // or not the advance was refused.
    QCOMPARE(f.paid, paidAfter);
    QCOMPARE(f.outstanding, outstanding);
}

void TestWarehouse::dueAmountEntered_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("dueAmount");
    QTest::addColumn<bool>("dueIsPaymentDate");
    // When something is left to pay, that remainder becomes the due amount and the due date stays
    // as it was.
    QTest::newRow("part paid") << "1000,00"
                               << "400,00"
                               << "600" << false;
    QTest::newRow("fully paid") << "1000,00"
                                << "1000,00"
                                << "" << true;
    QTest::newRow("half a euro") << "0,50"
                                 << ""
                                 << "0,5" << false;
    QTest::newRow("no amount") << ""
                               << ""
                               << "" << true;
}

void TestWarehouse::dueAmountEntered()
{
    QFETCH(QString, amount);
    QFETCH(QString, paid);
    QFETCH(QString, dueAmount);
    QFETCH(bool, dueIsPaymentDate);
    const QDate invoice(2024, 3, 10);
    const QDate today(2024, 4, 2);
    PurchaseForm f;
    f.isNew = true;
    f.invoiceDate = invoice;
    f.paymentDate = f.dueDate = today;
    // Payment and due dates start on a day after the invoice date, so any change made by the
    // handlers is visible.
    f.amount = amount;
    f.paid = paid;
    f.paidLeft();
    // paymentDateEntered copies the invoice date into the payment date on a new invoice, as the
    // next check shows.
    f.paymentDateEntered();
    QCOMPARE(f.paymentDate, invoice);
    f.dueAmount = QStringLiteral("typed before");
    // The due amount typed earlier is always replaced, either by the outstanding value or by an
    // empty string when nothing is left to pay.
    f.dueAmountEntered();
    QCOMPARE(f.dueAmount, dueAmount);
    QCOMPARE(f.dueDate, dueIsPaymentDate ? invoice : today);
}

void TestWarehouse::dueDateLeft_data()
{
    QTest::addColumn<QDate>("due");
    QTest::addColumn<bool>("refused");
    // A due date before the invoice date is refused, whether by a day or a year; the same day is
    // accepted.
    QTest::newRow("a day early") << QDate(2024, 3, 9) << true;
    QTest::newRow("a year early") << QDate(2023, 3, 10) << true;
    QTest::newRow("the same day") << QDate(2024, 3, 10) << false;
    QTest::newRow("a day later") << QDate(2024, 3, 11) << false;
}

void TestWarehouse::dueDateLeft()
{
    QFETCH(QDate, due);
    QFETCH(bool, refused);
    PurchaseForm f;
    f.invoiceDate = QDate(2024, 3, 10);
    f.dueDate = due;
    const PurchaseOutcome out = f.dueDateLeft();
    if (!refused) {
        QVERIFY(!out.notice.isShown());
        QCOMPARE(out.focus, PurchaseField::None);
        return;
    }
    QCOMPARE(out.notice.text,
             QStringLiteral("La data scadenza non puo' essere inferiore alla data fattura!"));
    QCOMPARE(out.notice.icon, NoticeIcon::Warning);
    QCOMPARE(out.focus, PurchaseField::DueDate);
    // A refused due date is left in place, with focus sent back to it, rather than cleared.
    QCOMPARE(f.dueDate, due);
}

void TestWarehouse::saveRepeatsBothChecks()
{
    PurchaseForm f;
    f.invoiceDate = f.paymentDate = f.dueDate = QDate(2024, 3, 10);
    f.amount = QStringLiteral("1000,00");
    f.paid = QStringLiteral("400,00");
    QVERIFY(!f.saveCheck().notice.isShown());

    // A value that slipped past the focus checks is refused at save, and kept.
    f.paid = QStringLiteral("1200,00");
    // The same advance check as paidLeft runs at save, with the same message and focus, but the
    // value is not cleared.
    PurchaseOutcome out = f.saveCheck();
    QCOMPARE(out.notice.text,
             QStringLiteral("Impossibile che l'acconto sia maggiore dell'importo Fattura!"));
    QCOMPARE(out.focus, PurchaseField::Paid);
    QCOMPARE(f.paid, QStringLiteral("1200,00"));

    // With the advance valid again, moving the invoice date past the due date isolates the date
    // check.
    f.paid = QStringLiteral("400,00");
    f.invoiceDate = QDate(2024, 3, 11);
    out = f.saveCheck();
    QCOMPARE(out.notice.text,
             QStringLiteral("La data scadenza non puo' essere inferiore alla data fattura!"));
    QCOMPARE(out.focus, PurchaseField::DueDate);
}

void TestWarehouse::newInvoiceNeedsAmount()
{
    PurchaseForm f;
    f.isNew = true;
    // A new invoice with no amount sends focus back to the amount without any notice; an existing
    // invoice or a typed amount lets focus move on.
    QCOMPARE(f.amountLeft().focus, PurchaseField::Amount);
    QVERIFY(!f.amountLeft().notice.isShown());
    f.amount = QStringLiteral("5");
    QCOMPARE(f.amountLeft().focus, PurchaseField::None);
    f.amount.clear();
    f.isNew = false;
    QCOMPARE(f.amountLeft().focus, PurchaseField::None);

    QString creditor;
    // supplierChosen joins the two given names with one space into the creditor string and moves
    // focus to the invoice number.
    QCOMPARE(f.supplierChosen(QStringLiteral("D'ANGELO"), QStringLiteral("MARIO"), &creditor).focus,
             PurchaseField::InvoiceNumber);
    QCOMPARE(creditor, QStringLiteral("D'ANGELO MARIO"));
}

// ---- Order screen lists ----

void TestWarehouse::supplierEntry()
{
    const QString entry = corvane::core::supplierEntry(
        {QStringLiteral("F1"), QStringLiteral("D'ANGELO FORNITURE ELETTRICHE SRL"),
         QStringLiteral("Via Emilia 12"), QStringLiteral("42100"),
         QStringLiteral("Reggio nell'Emilia"), QStringLiteral("RE")});
    // Fixed columns: code 10 wide at 0, name 30 at 11, address 25 at 42, postal code 5 at 68, city
    // 12 at 74, province 2 at 87, with one space between each, giving 89 characters in all.
    QCOMPARE(entry.size(), 89);
    QCOMPARE(entry.mid(0, 10), QStringLiteral("F1        "));
    QCOMPARE(entry.mid(11, 30), QStringLiteral("D'ANGELO FORNITURE ELETTRICHE "));
    QCOMPARE(entry.mid(42, 25), QStringLiteral("Via Emilia 12            "));
    QCOMPARE(entry.mid(68, 5), QStringLiteral("42100"));
    QCOMPARE(entry.mid(74, 12), QStringLiteral("Reggio nell'"));
    QCOMPARE(entry.mid(87, 2), QStringLiteral("RE"));

    // entrySupplier returns the first 41 characters (code, space, name); entryAddress returns the
    // next 45, starting with the separating space; entrySupplierCode returns the code with its
    // padding trimmed.
    QCOMPARE(entrySupplier(entry), QStringLiteral("F1         D'ANGELO FORNITURE ELETTRICHE "));
    QCOMPARE(entryAddress(entry), QStringLiteral(" Via Emilia 12             42100 Reggio nell'"));
    QCOMPARE(entrySupplierCode(entry), QStringLiteral("F1"));

    // Empty values still keep every column in place; long codes are cut.
    const QString bare =
        corvane::core::supplierEntry({QStringLiteral("ABCDEFGHIJKL"), {}, {}, {}, {}, {}});
    QCOMPARE(bare.size(), 89);
    QCOMPARE(entrySupplierCode(bare), QStringLiteral("ABCDEFGHIJ"));
    // With every address field empty the address slice is 45 spaces, so the fixed positions still
    // hold.
    QCOMPARE(entryAddress(bare), QString(45, QLatin1Char(' ')));
}

void TestWarehouse::stockEntry_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("entry");
    // The code is padded to 10 characters, then a space, the category, " - " and the description.
    QTest::newRow("short code") << "ART1"
                                << "ART1       Cavo - Cavo FG7 3x1,5";
    QTest::newRow("long code cut") << "ABCDEFGHIJKL"
                                   << "ABCDEFGHIJ Cavo - Cavo FG7 3x1,5";
    // An empty or blank code gives an empty entry instead of a padded line.
    QTest::newRow("no code") << ""
                             << "";
    QTest::newRow("blank code") << "   "
                                << "";
}

void TestWarehouse::stockEntry()
{
    QFETCH(QString, code);
    QFETCH(QString, entry);
    QCOMPARE(
        corvane::core::stockEntry(code, QStringLiteral("Cavo"), QStringLiteral("Cavo FG7 3x1,5")),
        entry);
}

void TestWarehouse::reorder_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("limit");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("entry"); // empty: not listed
    // An item is listed when the quantity present is at or below the limit; the quantity to order
    // is the maximum less the limit, 20 − 5 = 15, preceded by a space when it is not negative.
    QTest::newRow("at the limit") << "5"
                                  << "5"
                                  << "20"
                                  << "N.ro  15 Cod.-ART1       Cavo FG7";
    QTest::newRow("one over") << "6"
                              << "5"
                              << "20"
                              << "";
    // The fractional quantity only decides listing: 4,5 is below 5, yet the quantity is still 20 −
    // 5 = 15.
    QTest::newRow("below, fractional") << "4,5"
                                       << "5"
                                       << "20"
                                       << "N.ro  15 Cod.-ART1       Cavo FG7";
    // No floor is applied: a maximum of 3 against a limit of 5 gives −2, and a missing maximum
    // counts as 0, giving −5.
    QTest::newRow("maximum below limit") << "2"
                                         << "5"
                                         << "3"
                                         << "N.ro -2 Cod.-ART1       Cavo FG7";
    QTest::newRow("no maximum") << "0"
                                << "5"
                                << ""
                                << "N.ro -5 Cod.-ART1       Cavo FG7";
    QTest::newRow("all zero") << "0"
                              << "0"
                              << "0"
                              << "N.ro  0 Cod.-ART1       Cavo FG7";
    // Without a limit or without a quantity present the item is never listed.
    QTest::newRow("no limit") << "0"
                              << ""
                              << "20"
                              << "";
    QTest::newRow("no quantity") << ""
                                 << "5"
                                 << "20"
                                 << "";
}

void TestWarehouse::reorder()
{
    QFETCH(QString, present);
    QFETCH(QString, limit);
    QFETCH(QString, maximum);
    QFETCH(QString, entry);
    const ReorderRecord r{QStringLiteral("ART1"), QStringLiteral("Cavo FG7"),
                          optionalNumber(present), optionalWhole(limit), optionalWhole(maximum)};
    // needsReorder, reorderEntry and reorderEntries must agree: the list holds the entry exactly
    // when the record needs reordering.
    QCOMPARE(needsReorder(r), !entry.isEmpty());
    if (!entry.isEmpty())
        QCOMPARE(reorderEntry(r), entry);
    QCOMPARE(reorderEntries({r}), entry.isEmpty() ? QStringList() : QStringList{entry});
}

void TestWarehouse::reorderListOfOneSupplier()
{
    // A1 is below its limit (10 − 5 = 5), A2 is above it and is skipped, and A3 sits at the limit
    // (12 − 5 = 7); the list keeps the input order.
    const QList<ReorderRecord> records{
        {QStringLiteral("A1"), QStringLiteral("Primo"), Decimal::fromInt(1), 5, 10},
        {QStringLiteral("A2"), QStringLiteral("Secondo"), Decimal::fromInt(9), 5, 10},
        {QStringLiteral("A3"), QStringLiteral("Terzo"), Decimal::fromInt(5), 5, 12},
    };
    const QStringList expected{QStringLiteral("N.ro  5 Cod.-A1         Primo"),
                               QStringLiteral("N.ro  7 Cod.-A3         Terzo")};
    QCOMPARE(reorderEntries(records), expected);
    // The list is built anew each time, so choosing the supplier again lists them once.
    QCOMPARE(reorderEntries(records), expected);
}

void TestWarehouse::orderText()
{
    QString order;
    // orderWithLine returns the text with the line and a CR LF appended, so its result must be
    // assigned back.
    order = orderWithLine(order, QStringLiteral("N.ro  15 Cod.-ART1       Cavo FG7"));
    order = orderWithLine(order, QStringLiteral("ART2       Tubo - Tubo 20 mm"));
    // itemOrderLine already ends with CR LF, so it is appended directly rather than through
    // orderWithLine.
    order += itemOrderLine(QStringLiteral("ART3"), QStringLiteral("Scatola 503"));
    QCOMPARE(order, QStringLiteral("N.ro  15 Cod.-ART1       Cavo FG7\r\n"
                                   "ART2       Tubo - Tubo 20 mm\r\n"
                                   "ART3         articolo - Scatola 503\r\n"));
    // The first search hint and the later one differ and each starts with two spaces.
    QVERIFY(itemSearchFirstHint() != itemSearchHint());
    QVERIFY(itemSearchFirstHint().startsWith(QLatin1String("  Digitare parte del codice")));
    QVERIFY(itemSearchHint().startsWith(QLatin1String("  Digitare codice o parte")));
}

void TestWarehouse::orderHeadingLines()
{
    // The order code is padded before the date label and the date is written as day/month/year
    // with two-digit day and month.
    QCOMPARE(orderCodeLine(QStringLiteral("ORD1"), QDate(2024, 3, 5)),
             QStringLiteral("Codice Ordine  ORD1        Data Ordine    05/03/2024"));
    QCOMPARE(orderSupplierLine(QStringLiteral("F1 ROSSI"), QStringLiteral(" Via Po 1")),
             QStringLiteral("Fornitore      F1 ROSSI    Via Po 1"));
    QCOMPARE(orderPaymentLine(QStringLiteral("30 gg")), QStringLiteral("Tipo pagamento    30 gg"));
    QCOMPARE(orderBankLine(QStringLiteral("Banca X")), QStringLiteral("Banca appoggio    Banca X"));
}

// QTEST_APPLESS_MAIN runs the tests without creating an application object; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_APPLESS_MAIN(TestWarehouse)
#include "tst_warehouse.moc"
