#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace corvane::core {

// Exact fixed-point number with six decimals. Money and rates go through it so
// that cents never pick up binary-float noise (12.35 x 10 / 100 is exactly 1.235).
class Decimal
{
public:
    static constexpr int Scale = 6;
    static constexpr qint64 One = 1'000'000;

    constexpr Decimal() = default;
    static constexpr Decimal fromUnits(qint64 units)
    {
        Decimal d;
        d.m_units = units;
        return d;
    }
    static constexpr Decimal fromInt(qint64 whole) { return fromUnits(whole * One); }
    // Nearest six-decimal value: safe for doubles that stand for short decimals.
    static Decimal fromDouble(double value);
    // Stored money columns hold ten-thousandths as an integer.
    static constexpr Decimal fromStored(qint64 tenThousandths) { return fromUnits(tenThousandths * 100); }
    // Plain C-locale text such as "-12.345"; false when it is not a number.
    static bool parsePlain(const QString &text, Decimal *out);
    // The same with another decimal point, and a grouping character skipped wherever it
    // stands (0 for none): parse(t, u',', u'.') reads "1.234,5".
    static bool parse(QStringView text, char16_t decimalPoint, char16_t ignored, Decimal *out);

    qint64 units() const { return m_units; }
    qint64 toStored() const; // ten-thousandths, halves away from zero
    double toDouble() const { return double(m_units) / double(One); }
    bool isZero() const { return m_units == 0; }
    bool isNegative() const { return m_units < 0; }
    Decimal abs() const { return fromUnits(m_units < 0 ? -m_units : m_units); }

    Decimal roundedHalfEven(int decimals) const;
    Decimal roundedHalfAway(int decimals) const;
    Decimal truncated(int decimals) const;
    // Digit at the given decimal place (1 = tenths) of the absolute value.
    int decimalDigit(int place) const;

    // Plain text with a point and exactly the given decimals, e.g. "1234.50".
    QString toPlainString(int decimals) const;

    Decimal operator+(Decimal o) const { return fromUnits(m_units + o.m_units); }
    Decimal operator-(Decimal o) const { return fromUnits(m_units - o.m_units); }
    Decimal operator-() const { return fromUnits(-m_units); }
    // Products and quotients keep six decimals, halves to even.
    Decimal operator*(Decimal o) const;
    Decimal operator/(Decimal o) const;
    Decimal &operator+=(Decimal o)
    {
        m_units += o.m_units;
        return *this;
    }
    Decimal &operator-=(Decimal o)
    {
        m_units -= o.m_units;
        return *this;
    }
    auto operator<=>(const Decimal &) const = default;

private:
    qint64 m_units = 0;
};

enum class Rounding { HalfEven, HalfAwayFromZero };

// Rounds a double to n decimals as if it were the decimal it stands for.
double roundTo(double value, int decimals, Rounding mode);

// The VAT of a taxable amount t at rate r percent: x = t*r/100, y = x to three
// decimals (halves to even); a third decimal of 5..9 rounds y up to the next cent,
// otherwise x is rounded to cents (halves to even). Negative amounts mirror positive ones.
Decimal vatAmount(Decimal taxable, Decimal ratePercent);

} // namespace corvane::core
