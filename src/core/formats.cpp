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
    // Read digit by digit: a year's schedule reads tens of thousands of dates, and the
    // format parser costs more than the query that fetched them.
    if (text.size() < 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-'))
        return {};
    int parts[3] = {0, 0, 0};
    const int starts[3] = {0, 5, 8};
    const int lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = starts[p]; i < starts[p] + lengths[p]; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return {};
            parts[p] = parts[p] * 10 + (c - u'0');
        }
    return QDate(parts[0], parts[1], parts[2]); // invalid when the day does not exist
}

QString dateToDisplay(const QDate &date)
{
    // Written digit by digit, as lists show thousands of dates (years 1 to 9999).
    if (!date.isValid() || date.year() < 1 || date.year() > 9999)
        return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    QString out(10, QLatin1Char('/'));
    const auto put = [&out](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[at + i] = QLatin1Char(char('0' + value % 10));
    };
    put(0, date.day(), 2);
    put(3, date.month(), 2);
    put(6, date.year(), 4);
    return out;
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
