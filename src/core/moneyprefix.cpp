#include "moneyprefix.h"

namespace corvane::core {

namespace {

// The pattern of a whole part of n digits as shown: "d.ddd" for 4, "dd.ddd.ddd" for 8.
QString groupedPattern(int n)
{
    QString out;
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += QLatin1Char('d');
    }
    return out;
}

// The digits of a typed whole part when it fits the pattern's start, else -1 digits.
bool fitsPattern(const QString &typed, const QString &pattern)
{
    if (typed.size() > pattern.size())
        return false;
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const bool digit = typed.at(i).isDigit();
        if ((pattern.at(i) == QLatin1Char('d')) != digit)
            return false;
    }
    return true;
}

qint64 power10(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

} // namespace

QList<QPair<qint64, qint64>> moneyPrefixCents(const QString &typed)
{
    QList<QPair<qint64, qint64>> out;
    if (typed.isEmpty())
        return out;
    for (const QChar c : typed)
        if (!c.isDigit() && c != QLatin1Char('.') && c != QLatin1Char(','))
            return out;
    const qsizetype comma = typed.indexOf(QLatin1Char(','));
    if (comma >= 0 && typed.indexOf(QLatin1Char(','), comma + 1) >= 0)
        return out;
    const QString whole = comma >= 0 ? typed.left(comma) : typed;
    const QString decimals = comma >= 0 ? typed.mid(comma + 1) : QString();
    if (decimals.size() > 2 || decimals.contains(QLatin1Char('.')) || (comma >= 0 && whole.isEmpty()))
        return out;
    QString digits = whole;
    digits.remove(QLatin1Char('.'));
    if (digits.size() > 13)
        return out;
    const qint64 given = digits.isEmpty() ? 0 : digits.toLongLong();

    // Whole parts of 1 to 13 digits (up to thousands of billions).
    for (int n = 1; n <= 13; ++n) {
        const QString pattern = groupedPattern(n);
        if (!fitsPattern(whole, pattern))
            continue;
        // A shown whole part never starts with 0, but for the amounts below 1.
        if (n > 1 && digits.startsWith(QLatin1Char('0')))
            continue;
        if (comma >= 0) {
            if (whole.size() != pattern.size())
                continue;
            // The whole part is complete: the decimals typed narrow the cents.
            const qint64 base = given * 100;
            if (decimals.isEmpty())
                out.append({base, base + 100});
            else if (decimals.size() == 1)
                out.append({base + decimals.toLongLong() * 10, base + decimals.toLongLong() * 10 + 10});
            else
                out.append({base + decimals.toLongLong(), base + decimals.toLongLong() + 1});
            continue;
        }
        const int rest = n - int(digits.size());
        const qint64 from = given * power10(rest);
        const qint64 to = (given + 1) * power10(rest);
        out.append({from * 100, to * 100});
    }
    return out;
}

} // namespace corvane::core
