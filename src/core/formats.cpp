#include "formats.h"

namespace corvane::core {

bool readRegional(const QString &text, Decimal *out)
{
    // The grouping points are skipped and the comma is the decimal point, read in place:
    // price sheets read back every amount they write.
    const QStringView t = QStringView(text).trimmed();
    if (t.isEmpty()) {
        if (out)
            *out = {};
        return true;
    }
    Decimal d;
    if (!Decimal::parse(t, u',', u'.', &d)) {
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

// |value| rounded (halves away) to `decimals` in the Italian way, written into a buffer
// (lists and price sheets format amounts by the ten thousand): the whole part grouped by
// thousands with '.', left out when it is 0 and `blankZeroWhole` is set, then ',' and
// the fraction.
QString italian(Decimal value, int decimals, bool blankZeroWhole)
{
    const Decimal r = value.roundedHalfAway(decimals);
    const qint64 units = r.units();
    const quint64 a = units < 0 ? quint64(0) - quint64(units) : quint64(units);
    constexpr quint64 one = quint64(Decimal::One);
    char buffer[48];
    char *end = buffer + sizeof buffer;
    char *p = end;
    if (decimals > 0) {
        quint64 divisor = 1;
        for (int i = decimals; i < Decimal::Scale; ++i)
            divisor *= 10;
        quint64 fraction = (a % one) / divisor;
        for (int i = 0; i < decimals; ++i, fraction /= 10)
            *--p = char('0' + fraction % 10);
        *--p = ',';
    }
    quint64 whole = a / one;
    if (whole != 0 || !blankZeroWhole) {
        int digits = 0;
        do {
            if (digits > 0 && digits % 3 == 0)
                *--p = '.';
            *--p = char('0' + whole % 10);
            whole /= 10;
            ++digits;
        } while (whole != 0);
    }
    if (r.isNegative())
        *--p = '-';
    return QString::fromLatin1(p, end - p);
}

} // namespace

QString formatPattern(Decimal value)
{
    return italian(value, 2, true);
}

QString formatPatternLeadingZero(Decimal value)
{
    return italian(value, 2, false);
}

QString formatWholeGrouped(Decimal value)
{
    if (value.roundedHalfAway(0).isZero())
        return QString();
    return italian(value, 0, false);
}

QString formatMoney(Decimal value)
{
    return italian(value, 2, false);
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
