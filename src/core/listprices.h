#pragma once

#include "decimal.h"

#include <QString>

namespace corvane::core {

// Prices of a wholesaler's list and the firm's discounts on them. Everything is exact
// decimal arithmetic: a list of 200,000 items must not drift by a cent anywhere.

// Up to three discounts in percent, taken one after the other ("40+10" is 40 then 10
// on what is left, 46 in all, not 50).
struct CascadeDiscount
{
    Decimal first;
    Decimal second;
    Decimal third;

    bool isZero() const { return first.isZero() && second.isZero() && third.isZero(); }
    bool operator==(const CascadeDiscount &) const = default;
};

// The price printed for `multiplier` units brought to one unit (a list printing 12,345
// for 100 pieces sells one at 0,12345). A multiplier below 1 gives 0: such a line is
// refused by the reader before it gets here.
Decimal perUnit(Decimal printed, int multiplier);

// The price the firm's discounts apply to: the reseller price, or the public price
// where the list leaves the reseller price at 0 (public lists do).
Decimal basePrice(Decimal resellerPrice, Decimal publicPrice);

// base x (1 - s1/100) x (1 - s2/100) x (1 - s3/100), rounded once to six decimals
// (halves to even). Discounts are meant to be checked first (isValidDiscount); one
// beyond a million percent gives 0 rather than an overflow.
Decimal netPrice(Decimal base, const CascadeDiscount &discount);

// Whether a percentage may be a discount: 0 to 100.
bool isValidDiscount(Decimal percent);

// A discount as the wholesaler writes it: "40+10+5", "40+10", "40", "0" when none;
// decimals with a comma ("37,5+5").
QString discountText(const CascadeDiscount &discount);

// Reads "40+10+5" (up to three parts, decimal comma, blanks ignored, an empty text is
// no discount). False, with `why` in Italian, for more than three parts, a part that is
// no number or one outside 0..100.
bool readDiscountText(const QString &text, CascadeDiscount *out, QString *why = nullptr);

} // namespace corvane::core
