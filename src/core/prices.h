#pragma once

#include "decimal.h"
#include "notice.h"

#include <QString>

#include <array>

namespace corvane::core {

// The five price levels of an item, computed from its cost, markup, discount
// and VAT rate. Every value is held as the text its field shows, since the
// stored item keeps what the screen shows; arithmetic runs on exact decimals.

inline constexpr int PriceLevelCount = 5;

// The items screen's mode: "M" browsing, "X" new item, edit or stock load under
// way, "S" a stock load was just saved. Price arithmetic runs only in "X".
enum class ItemMode { Browse, Editing, StockLoadSaved };
QChar itemModeLetter(ItemMode mode);

// Highest cost an item may have.
inline constexpr qint64 MaximumCost = 999999;

struct PriceLevel
{
    QString markup;    // RICARICOn, percent
    QString discount;  // SCONTOn, percent
    QString taxable;   // IMPONIBILEn
    QString vat;       // IMPORTO_IVAn
    QString total;     // TOTALE_IVATOn
    QString salePrice; // PREZZO_VENDITAn
    QString rounded;   // ARROTONDAMENTOn

    bool operator==(const PriceLevel &) const = default;
};

// Which field should take the focus after a rule ran.
enum class PriceField { None, Cost, Markup, Discount, Rounded };

struct PriceOutcome
{
    Notice notice;
    PriceField focus = PriceField::None;
    int level = 0; // 0..4, for the per-level fields
};

// The cost written to cents for the taxable price: a whole number gets ",00"
// (13 -> "13,00"), one or two decimals stay as they are ("13,5", "0,5" -> ",5"),
// three or more are cut after the third and rounded half up on it ("13,554" ->
// "13,55", "13,555" -> "13,56"). No leading zero and no thousands separator.
QString costToCents(const QString &costText);

// The VAT rate used by the price chain: the whole-number value when above 0, else 0.
int wholeRate(const QString &rateText);

// A computed amount whose text begins with the decimal comma gets a "0" in front.
QString withLeadingZero(const QString &text);

// The price part of the items screen. The screen copies its fields in, calls
// the rule of the event and copies the fields back, showing the outcome.
class PriceSheet
{
public:
    ItemMode mode = ItemMode::Browse;
    QString cost; // COSTO_ARTICOLO
    QString rate; // ALIQUOTA_IVA
    std::array<PriceLevel, PriceLevelCount> levels;

    // A new taxable price: VAT, total and sale price follow (in "X" only);
    // computed amounts below one get their leading zero in every mode.
    void setTaxable(int level, const QString &taxable);
    // Shows stored levels: the leading zero of the computed amounts.
    void tidyComputed();

    // A key released in the cost: every level restarts from the cost, with no
    // markup and no discount. Refuses a cost above the maximum.
    PriceOutcome costTyped(bool shiftKey = false);
    // A key released in a level's markup: cost plus markup, less that level's discount.
    // An empty or zero markup asks for the cost again (that is how a markup is taken back).
    PriceOutcome markupTyped(int level, bool shiftKey = false);
    // A key released in a level's discount.
    void discountTyped(int level, bool shiftKey = false);
    // A key released in a level's rounded price: the taxable price worked back
    // from it at the item's rate (the total may then differ by a cent).
    void roundedTyped(int level, bool shiftKey = false);
    // One of the four offered rates was chosen: with a cost typed, the cost must
    // be typed again so that every level is taxed at the new rate.
    PriceOutcome rateChosen(int newRate);

    // Entering the L1 markup with no cost sends the focus back to the cost.
    bool markupNeedsCost(int level) const;
    // Leaving an empty markup or discount writes "0".
    void markupLeft(int level);
    void discountLeft(int level);
    // Before an item is saved: empty markups and discounts become "0".
    void fillEmptyPercentages();
    // An item given its first stock load keeps its totals as rounded prices where none was typed.
    void fillEmptyRounded();

private:
    bool active() const { return mode == ItemMode::Editing; }
    Decimal costValue() const;
    void priceFromMarkupAndDiscount(int level);
};

} // namespace corvane::core
