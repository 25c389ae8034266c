/*
 * Converts between stored column values and the text of a field, choosing the conversion by the
 * column's declared type. Both directions rely on the regional number and date helpers.
 */
#include "fieldvalues.h"

#include "formats.h"

namespace corvane::core {

namespace {

// Matched by prefix, so any declared type that starts with CURRENCY counts as money.
bool isMoney(const QString &type)
{
    return type.startsWith(QLatin1String("CURRENCY"));
}

bool isWhole(const QString &type)
{
    return type == QLatin1String("SMALLINT") || type == QLatin1String("INTEGER");
}

bool isReal(const QString &type)
{
    return type == QLatin1String("REAL") || type == QLatin1String("DOUBLE");
}

} // namespace

// Money is stored as an integer and read back through Decimal::fromStored. Reals go through
// double. Any type not handled here is shown with QVariant::toString.
QString fieldText(const QVariant &v, const QString &type)
{
    if (v.isNull())
        return QString();
    if (isMoney(type))
        return formatMoney(Decimal::fromStored(v.toLongLong()));
    if (type == QLatin1String("DATE"))
        return dateToDisplay(dateFromStorage(v.toString()));
    if (isReal(type))
        return formatRegional(Decimal::fromDouble(v.toDouble()));
    return v.toString();
}

StoredValue storedFromText(const QString &text, const QString &type, QString *why)
{
    const QString t = text.trimmed();
    // Fills *why only when the caller passed a pointer. The result has ok false either way.
    auto refuse = [why](const char *reason) {
        if (why)
            *why = QString::fromUtf8(reason);
        return StoredValue{};
    };
    if (isMoney(type) || isReal(type) || isWhole(type) || type == QLatin1String("DATE")) {
        if (t.isEmpty())
            return {true, QVariant()};
    } else {
        // Text columns keep the text exactly as typed, untrimmed, and are never NULL.
        return {true, text};
    }
    if (type == QLatin1String("DATE")) {
        const QDate d = dateFromDisplay(t);
        if (!d.isValid())
            return refuse("Data non valida");
        return {true, dateToStorage(d)};
    }
    Decimal d;
    if (!readRegional(t, &d))
        return refuse("Valore numerico non valido");
    // "2,7" has units not divisible by Decimal::One and is refused, while "3" is stored as 3.
    if (isWhole(type)) {
        if (d.units() % Decimal::One != 0)
            return refuse("Il campo accetta solo numeri interi");
        return {true, d.units() / Decimal::One};
    }
    if (isMoney(type))
        return {true, d.toStored()};
    return {true, d.toDouble()};
}

} // namespace corvane::core
