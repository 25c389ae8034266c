#include "formats.h"

namespace corvane::core {

bool readRegional(const QString &text, Decimal *out)
{
    QString t = text.trimmed();
    if (t.isEmpty()) {
        if (out)
            *out = {};
        return true;
    }
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    Decimal d;
    if (!Decimal::parsePlain(t, &d)) {
        if (out)
            *out = {};
        return false;
    }
    if (out)
        *out = d;
    return true;
}

Decimal readRegional(const QString &text)
{
    Decimal d;
    readRegional(text, &d);
    return d;
}

double readRegionalDouble(const QString &text)
{
    return readRegional(text).toDouble();
}

namespace {

QString groupThousands(const QString &digits)
{
    QString out;
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char('.');
        out += digits[i];
    }
    return out;
}

// Splits |value| rounded (halves away) to `decimals` into whole and fraction digits.
void splitRounded(Decimal value, int decimals, QString *whole, QString *fraction, bool *negative)
{
    const Decimal r = value.roundedHalfAway(decimals);
    const QString plain = r.abs().toPlainString(decimals);
    const int dot = plain.indexOf(QLatin1Char('.'));
    *whole = dot < 0 ? plain : plain.left(dot);
    *fraction = dot < 0 ? QString() : plain.mid(dot + 1);
    *negative = r.isNegative();
}

} // namespace

QString formatPattern(Decimal value)
{
    QString whole, fraction;
    bool negative = false;
    splitRounded(value, 2, &whole, &fraction, &negative);
    QString s = (whole == QLatin1String("0") ? QString() : groupThousands(whole)) +
                QLatin1Char(',') + fraction;
    return negative ? QLatin1Char('-') + s : s;
}

QString formatPatternLeadingZero(Decimal value)
{
    QString s = formatPattern(value);
    if (s.startsWith(QLatin1Char(',')))
        s.prepend(QLatin1Char('0'));
    else if (s.startsWith(QLatin1String("-,")))
        s.insert(1, QLatin1Char('0'));
    return s;
}

QString formatWholeGrouped(Decimal value)
{
    QString whole, fraction;
    bool negative = false;
    splitRounded(value, 0, &whole, &fraction, &negative);
    if (whole == QLatin1String("0"))
        return QString();
    const QString s = groupThousands(whole);
    return negative ? QLatin1Char('-') + s : s;
}

QString formatMoney(Decimal value)
{
    QString whole, fraction;
    bool negative = false;
    splitRounded(value, 2, &whole, &fraction, &negative);
    const QString s = groupThousands(whole) + QLatin1Char(',') + fraction;
    return negative ? QLatin1Char('-') + s : s;
}

QString formatRegional(Decimal value)
{
    QString s = value.toPlainString(Decimal::Scale);
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

QString dateToStorage(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

QDate dateFromStorage(const QString &text)
{
    return QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
}

QString dateToDisplay(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QDate dateFromDisplay(const QString &text)
{
    const QString t = text.trimmed();
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

} // namespace corvane::core
