/*
 * Builds cursors over the DICHIARAZIONE table: every row, or the rows in which any of the listed
 * columns starts with the typed text.
 */
#include "declarations.h"

#include "database.h"

namespace corvane::data::declarations {

namespace {
const QString kTable = QStringLiteral("DICHIARAZIONE");
} // namespace

Cursor all(QSqlDatabase db)
{
    return Cursor(std::move(db), kTable);
}

Cursor beginningWith(QSqlDatabase db, const QStringList &columns, const QString &typed)
{
    QStringList conditions;
    QVariantList values;
    // Each column adds one condition and, when there is text, one bound value, so the values stay
    // in the order of their clauses.
    for (const QString &column : columns) {
        const QString name = dialect::quoteName(column);
        if (typed.isEmpty()) {
            conditions << QStringLiteral("COALESCE(%1, '') <> ''").arg(name);
        } else {
            conditions << dialect::likeClause(name);
            values << dialect::likePrefix(typed);
        }
    }
    return Cursor(std::move(db), kTable, conditions.join(QStringLiteral(" OR ")), values);
}

} // namespace corvane::data::declarations
