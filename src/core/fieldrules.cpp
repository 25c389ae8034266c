/*
 * Small per-keystroke rules for field texts: decimal limits after the comma, the initial of a
 * surname, and a day of the month.
 */
#include "fieldrules.h"

namespace corvane::core {

// Cuts the text rather than rounding it: "25,505" with 2 decimals has 3 digits after the comma and
// becomes "25,50". Text without a comma is returned unchanged.
QString limitDecimals(const QString &text, int decimals)
{
    const int comma = int(text.indexOf(QLatin1Char(',')));
    if (comma < 0 || text.size() - comma - 1 <= decimals)
        return text;
    return text.left(comma + 1 + decimals);
}

int decimalsOfKind(const QString &kind)
{
    // Amounts are shown with two decimals: a third one would be kept but never seen.
    return kind == QLatin1String("Currency") ? 2 : -1;
}

bool withinDecimals(const QString &text, int decimals)
{
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    return decimals < 0 || comma < 0 || text.size() - comma - 1 <= decimals;
}

// Only the first character is checked, upper-cased, so "john" is refused and "" is accepted.
bool acceptableSurnameStart(const QString &text)
{
    static const QString initials = QStringLiteral("ABCDEFGHILMNOPQRSTUVWXYZ");
    return text.isEmpty() || initials.contains(text.left(1).toUpper());
}

bool acceptableMonthDay(const QString &text)
{
    if (text.isEmpty())
        return true;
    // A text that is not a number reads as 0 and is therefore refused.
    const int value = text.toInt();
    return value >= 1 && value <= 31;
}

} // namespace corvane::core
