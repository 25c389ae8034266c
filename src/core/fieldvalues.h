#pragma once

#include <QString>
#include <QVariant>

namespace corvane::core {

// How a stored value reads in a text field, by the column's declared type (upper case:
// "CURRENCY", "DATE", "SMALLINT", ...): money in the regional format, dates dd/MM/yyyy.
QString fieldText(const QVariant &stored, const QString &declaredType);

// The value a field's text is stored as, by the column's declared type. An empty text
// is stored as NULL for numbers and dates. Text the column cannot hold (a date that
// does not exist, "2,7" for a whole number, letters for an amount) gives an invalid
// result and the reason in *why; it is never rounded or dropped on the quiet.
struct StoredValue
{
    bool ok = false;
    QVariant value;
};
StoredValue storedFromText(const QString &text, const QString &declaredType, QString *why = nullptr);

} // namespace corvane::core
