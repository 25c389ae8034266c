/*
 * Implements Decimal's rounding, parsing, text output, multiplication and division on its count of
 * millionths, plus the VAT rule built on them. Each rounding goes through divideRounded. It works
 * on magnitudes in 128-bit integers and applies the sign last, so negative values round as mirror
 * images of positive ones. roundUnits turns a number of decimals into the power-of-ten divisor
 * that divideRounded needs.
 */
#include "decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace corvane::core {

namespace {

// 128-bit intermediates keep products of two six-decimal values exact.
__extension__ typedef __int128 Wide;

constexpr qint64 pow10(int n)
{
    qint64 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Divides keeping the sign symmetric; the remainder decides the rounding.
qint64 divideRounded(Wide value, Wide divisor, Rounding mode)
{
    const bool negative = (value < 0) != (divisor < 0);
    Wide a = value < 0 ? -value : value;
    const Wide b = divisor < 0 ? -divisor : divisor;
    Wide q = a / b;
    const Wide r = a % b;
    const Wide twice = r * 2;
    // Halves go up when the mode is away from zero, or under half-even when the quotient is odd.
    // Example 25/10: q is 2 and r is 5, so twice equals b; half-even keeps 2 and away-from-zero
    // gives 3, while -25 gives -2 and -3.
    if (twice > b || (twice == b && (mode == Rounding::HalfAwayFromZero || (q % 2) != 0)))
        ++q;
    return static_cast<qint64>(negative ? -q : q);
}

qint64 roundUnits(qint64 units, int decimals, Rounding mode)
{
    // Nothing is finer than six decimals, so the value is already rounded, and negative counts act
    // as 0 decimals. Example: 1.235 to two decimals uses step 10000. 1235000 / 10000 is 123 with
    // 5000 left, an exact half with an odd 123, so half-even gives 1.24.
    if (decimals >= Decimal::Scale)
        return units;
    if (decimals < 0)
        decimals = 0;
    const qint64 step = pow10(Decimal::Scale - decimals);
    return divideRounded(units, step, mode) * step;
}

} // namespace

Decimal Decimal::fromDouble(double value)
{
    // NaN and infinities become zero. llround takes the scaled double to the nearest millionth,
    // with halves going away from zero.
    if (!std::isfinite(value))
        return {};
    return fromUnits(std::llround(value * double(One)));
}

bool Decimal::parse(QStringView text, char16_t decimalPoint, char16_t ignored, Decimal *out)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return false;
    int i = 0;
    bool negative = false;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+')) {
        negative = t[0] == QLatin1Char('-');
        ++i;
    }
    Wide whole = 0;
    Wide frac = 0;
    int fracDigits = 0;
    bool digits = false;
    bool point = false;
    int extra = 0; // first digit beyond the sixth decimal, for rounding
    bool extraSeen = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (ignored != 0 && c.unicode() == ignored)
            continue;
        if (c.unicode() == decimalPoint) {
            if (point)
                return false;
            point = true;
            continue;
        }
        // Only ASCII digits count. Any other character, including a sign after the first place,
        // refuses the whole text.
        if (!c.isDigit() || c.unicode() > 127)
            return false;
        digits = true;
        const int d = c.unicode() - '0';
        if (!point) {
            whole = whole * 10 + d;
            // Capping the whole part at 10^12 keeps whole × One within qint64.
            if (whole > Wide(pow10(12)))
                return false;
        } else if (fracDigits < Scale) {
            frac = frac * 10 + d;
            ++fracDigits;
        } else if (!extraSeen) {
            extra = d;
            extraSeen = true;
        }
    }
    if (!digits)
        return false;
    qint64 units = static_cast<qint64>(whole * One + frac * pow10(Scale - fracDigits));
    // Rounds the magnitude before the sign is applied, so halves go away from zero: "0.0000015"
    // gives 2 millionths and "-0.0000015" gives -2.
    if (extra >= 5)
        ++units;
    if (out)
        *out = fromUnits(negative ? -units : units);
    return true;
}

bool Decimal::parsePlain(const QString &text, Decimal *out)
{
    return parse(text, u'.', 0, out);
}

qint64 Decimal::toStored() const
{
    // Example: 1.23455 is 1234550 millionths. Divided by 100 that is 12345.5, a half, which rounds
    // to 12346.
    return divideRounded(m_units, 100, Rounding::HalfAwayFromZero);
}

Decimal Decimal::roundedHalfEven(int decimals) const
{
    return fromUnits(roundUnits(m_units, decimals, Rounding::HalfEven));
}

Decimal Decimal::roundedHalfAway(int decimals) const
{
    return fromUnits(roundUnits(m_units, decimals, Rounding::HalfAwayFromZero));
}

Decimal Decimal::truncated(int decimals) const
{
    if (decimals >= Scale)
        return *this;
    const qint64 step = pow10(Scale - std::max(decimals, 0));
    // Integer division truncates toward zero, so -1.239 to two decimals gives -1.23.
    return fromUnits(m_units / step * step);
}

int Decimal::decimalDigit(int place) const
{
    if (place < 1 || place > Scale)
        return 0;
    const qint64 a = m_units < 0 ? -m_units : m_units;
    return static_cast<int>((a / pow10(Scale - place)) % 10);
}

QString Decimal::toPlainString(int decimals) const
{
    // Written into a buffer: price sheets turn tens of thousands of amounts into text.
    decimals = std::clamp(decimals, 0, Scale);
    const qint64 r = roundUnits(m_units, decimals, Rounding::HalfAwayFromZero);
    const quint64 a = r < 0 ? quint64(0) - quint64(r) : quint64(r);
    char buffer[32];
    char *end = buffer + sizeof buffer;
    // Digits are written backwards from the end of the buffer. Example: -1.005 at two decimals
    // rounds to -1010000, giving fraction 01 and whole 1, so the text is "-1.01". A negative value
    // that rounds to zero prints with no sign.
    char *p = end;
    if (decimals > 0) {
        quint64 fraction = (a % quint64(One)) / quint64(pow10(Scale - decimals));
        for (int i = 0; i < decimals; ++i, fraction /= 10)
            *--p = char('0' + fraction % 10);
        *--p = '.';
    }
    quint64 whole = a / quint64(One);
    do {
        *--p = char('0' + whole % 10);
        whole /= 10;
    } while (whole != 0);
    if (r < 0)
        *--p = '-';
    return QString::fromLatin1(p, end - p);
}

Decimal Decimal::operator*(Decimal o) const
{
    // Example 12.35 × 10: 12350000 × 10000000 / One = 123500000, which is exactly 123.5.
    return fromUnits(divideRounded(Wide(m_units) * o.m_units, One, Rounding::HalfEven));
}

Decimal Decimal::operator/(Decimal o) const
{
    // Division by zero returns zero.
    if (o.m_units == 0)
        return {};
    return fromUnits(divideRounded(Wide(m_units) * One, o.m_units, Rounding::HalfEven));
}

double roundTo(double value, int decimals, Rounding mode)
{
    const Decimal d = Decimal::fromDouble(value);
    return (mode == Rounding::HalfEven ? d.roundedHalfEven(decimals) : d.roundedHalfAway(decimals))
        .toDouble();
}

Decimal vatAmount(Decimal taxable, Decimal ratePercent)
{
    // Each of the two steps rounds half-even at six decimals. Worked: 12.35 at 10% gives x =
    // 1.235; its third decimal is 5, so 1.235 + 0.01 = 1.245 truncates to 1.24. x = 1.2345 gives y
    // = 1.234; its third decimal is 4, so x rounds to cents as 1.23.
    const Decimal x = taxable * ratePercent / Decimal::fromInt(100);
    const bool negative = x.isNegative();
    const Decimal ax = x.abs();
    const Decimal y = ax.roundedHalfEven(3);
    Decimal vat;
    if (y.decimalDigit(3) >= 5)
        vat = (y + Decimal::fromUnits(Decimal::One / 100)).truncated(2);
    else
        vat = ax.roundedHalfEven(2);
    return negative ? -vat : vat;
}

} // namespace corvane::core
