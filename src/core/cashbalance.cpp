/*
 * Rounds cash-book amounts to cents and formats them as plain comma-decimal text.
 */
#include "cashbalance.h"

namespace corvane::core {

Decimal cashTotal(qint64 storedSum)
{
    return Decimal::fromStored(storedSum).roundedHalfAway(2);
}

Decimal cashValue(Decimal in, Decimal out)
{
    return (in - out).roundedHalfAway(2);
}

QString plainTotal(Decimal value)
{
    QString s = value.roundedHalfAway(2).toPlainString(2);
    // The decimal point stops the zero trimming, so "10.00" becomes "10." and then "10", never
    // "1".
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    if (s == QLatin1String("-0"))
        s = QStringLiteral("0");
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

} // namespace corvane::core
