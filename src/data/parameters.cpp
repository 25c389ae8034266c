/*
 * Reads the program's settings with one query per function: the parameters row of PREFERENZE_EURO
 * (whether it exists, the theme colours, the quote discounts), the password, the labour operations
 * and the web addresses. Single values come from the first row read, and lists walk every row in
 * rowid order. When a query does not run or finds no row, the caller gets the defaults, nothing,
 * or an empty list.
 */
#include "parameters.h"

#include "database.h"

namespace corvane::data::parameters {

bool present(QSqlDatabase db)
{
    return scalar(db, QStringLiteral("SELECT 1 FROM PREFERENZE_EURO")).isValid();
}

ThemeColours themeColours(QSqlDatabase db)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT COLORE_TESTO, COLORE_CAMPO, COLORE_LABEL FROM PREFERENZE_EURO"));
    ThemeColours c;
    // Only the first row counts; without one all three colours stay 0.
    if (q.isActive() && q.next()) {
        c.text = q.value(0).toInt();
        c.field = q.value(1).toInt();
        c.label = q.value(2).toInt();
    }
    return c;
}

std::optional<std::array<int, 3>> quoteDiscounts(QSqlDatabase db)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT SCONTO1, SCONTO2, SCONTO3 FROM PREFERENZE_EURO"));
    if (!q.isActive() || !q.next())
        return std::nullopt;
    return std::array<int, 3>{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
}

std::optional<QString> storedPassword(QSqlDatabase db)
{
    const QVariant v = scalar(db, QStringLiteral("SELECT PASW FROM PASSWORD"));
    if (!v.isValid())
        return std::nullopt;
    return v.toString();
}

QList<Operation> labourOperations(QSqlDatabase db)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT OPERAZIONE, COSTO FROM LAVORAZIONI_EURO ORDER BY ") +
                                 dialect::rowId());
    QList<Operation> out;
    // hasCost keeps a NULL COSTO apart from a stored 0, since toLongLong gives 0 for both.
    while (q.isActive() && q.next())
        out.append({q.value(0).toString(), q.value(1).toLongLong(), !q.value(1).isNull()});
    return out;
}

QStringList webAddresses(QSqlDatabase db)
{
    // Empty and NULL addresses are dropped by the query itself, so the list needs no filtering.
    QSqlQuery q = select(db, QStringLiteral("SELECT HTTP FROM WRITE WHERE HTTP IS NOT NULL AND HTTP <> '' ORDER BY ") +
                                 dialect::rowId());
    QStringList out;
    while (q.isActive() && q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace corvane::data::parameters
