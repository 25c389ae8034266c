/*
 * Implements the price rules on Decimal's raw units, with 128-bit intermediates from a GCC/Clang
 * extension. perUnit and the main path of netPrice both end in divideHalfEven, so each such price
 * is rounded once, halves to even. basePrice picks what netPrice starts from. discountText and
 * readDiscountText write and read the '+'-joined form of a CascadeDiscount, using isValidDiscount
 * as the range rule.
 */
#include "listprices.h"

#include "formats.h"

#include <QStringList>

namespace corvane::core {

namespace {

__extension__ typedef __int128 Wide;
__extension__ typedef unsigned __int128 UWide;
constexpr Wide kWideMax = static_cast<Wide>(~UWide(0) >> 1);

// Quotient rounded to the nearest, halves to even, symmetric in sign.
Wide divideHalfEven(Wide value, Wide divisor)
{
    // Signs are set aside so rounding works on magnitudes: 250/100 gives 2, 350/100 gives 4,
    // -350/100 gives -4, 345/100 gives 3.
    const bool negative = (value < 0) != (divisor < 0);
    const Wide a = value < 0 ? -value : value;
    const Wide b = divisor < 0 ? -divisor : divisor;
    Wide q = a / b;
    const Wide twice = (a % b) * 2;
    if (twice > b || (twice == b && q % 2 != 0))
        ++q;
    return negative ? -q : q;
}

const Decimal kHundred = Decimal::fromInt(100);

} // namespace

Decimal perUnit(Decimal printed, int multiplier)
{
    // Zero and negative multipliers return the default Decimal without dividing.
    if (multiplier < 1)
        return {};
    // Divides the raw units, so the quotient keeps the Decimal's full scale and is rounded once.
    return Decimal::fromUnits(
        static_cast<qint64>(divideHalfEven(Wide(printed.units()), Wide(multiplier))));
}

Decimal basePrice(Decimal resellerPrice, Decimal publicPrice)
{
    // Only an exact zero reseller price falls back to the public one.
    return resellerPrice.isZero() ? publicPrice : resellerPrice;
}

Decimal netPrice(Decimal base, const CascadeDiscount &discount)
{
    // The three factors (100 - s) multiplied first and divided once, so the result is
    // rounded a single time; only a base too large for that goes step by step.
    const Wide f1 = (kHundred - discount.first).units();
    const Wide f2 = (kHundred - discount.second).units();
    const Wide f3 = (kHundred - discount.third).units();
    // Percentages come checked (0..100); a wild one read from a foreign file must
    // still not overflow the product.
    constexpr Wide kFactorLimit = Wide(1'000'000) * Decimal::One;
    for (const Wide f : {f1, f2, f3})
        if (f > kFactorLimit || f < -kFactorLimit)
            return Decimal::fromUnits(0);
    // Each factor is 100 - s in units and the denominator is 100 cubed in units: 40+10 on 10 is 10
    // x 60 x 90 x 100 / 100³ = 5,4.
    const Wide factors = f1 * f2 * f3;
    const Wide hundredUnits = kHundred.units();
    const Wide denominator = hundredUnits * hundredUnits * hundredUnits;
    const Wide absFactors = factors < 0 ? -factors : factors;
    // A discount of exactly 100 makes the product 0, so the price is the default Decimal.
    if (absFactors == 0)
        return {};
    const Wide b = base.units();
    // Checks that b x factors fits in 128 bits before forming it.
    if ((b < 0 ? -b : b) <= kWideMax / absFactors)
        return Decimal::fromUnits(static_cast<qint64>(divideHalfEven(b * factors, denominator)));
    // Each step is rounded by the Decimal operators themselves.
    Decimal net = base;
    for (const Decimal &s : {discount.first, discount.second, discount.third})
        net = net * ((kHundred - s) / kHundred);
    return net;
}

bool isValidDiscount(Decimal percent)
{
    return !percent.isNegative() && percent <= kHundred;
}

QString discountText(const CascadeDiscount &discount)
{
    QStringList parts{formatRegional(discount.first)};
    // The second part appears when the third needs it: 40, 0, 5 gives "40+0+5", while 40, 0, 0
    // gives only "40".
    if (!discount.second.isZero() || !discount.third.isZero())
        parts << formatRegional(discount.second);
    if (!discount.third.isZero())
        parts << formatRegional(discount.third);
    return parts.join(QLatin1Char('+'));
}

bool readDiscountText(const QString &text, CascadeDiscount *out, QString *why)
{
    auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    CascadeDiscount d;
    QString t = text;
    t.remove(QLatin1Char(' '));
    if (!t.isEmpty()) {
        const QStringList parts = t.split(QLatin1Char('+'));
        if (parts.size() > 3)
            return fail(QStringLiteral("Al massimo tre sconti in cascata (es. 40+10+5)"));
        Decimal *into[3] = {&d.first, &d.second, &d.third};
        for (int i = 0; i < parts.size(); ++i) {
            // A percentage has no thousands: a point can only be a decimal point.
            QString part = parts.at(i);
            // So "37.5" reads as 37,5.
            part.replace(QLatin1Char('.'), QLatin1Char(','));
            Decimal value;
            // An empty part, as in "40++5" or "40+", fails.
            if (part.isEmpty() || !readRegional(part, &value))
                return fail(QStringLiteral("Sconto non valido: ") + parts.at(i));
            if (!isValidDiscount(value))
                return fail(QStringLiteral("Lo sconto deve essere tra 0 e 100: ") + parts.at(i));
            *into[i] = value;
        }
    }
    // out is written only when every part is valid; an empty text gives all three at zero.
    if (out)
        *out = d;
    return true;
}

} // namespace corvane::core
