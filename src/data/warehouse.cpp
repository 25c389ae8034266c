/*
 * Reads the stock table for three lists. Each public function names its columns and an optional
 * filter; read quotes the columns, builds one SELECT ordered by rowid, and copies each row's
 * values in the order the columns were given.
 */
#include "warehouse.h"

#include "database.h"

namespace corvane::data::warehouse {

namespace {

ListRows read(QSqlDatabase db, const QStringList &columns, const QString &where)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << dialect::quoteName(c);
    QString sql = QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM MAGAZZINO_EURO");
    if (!where.isEmpty())
        sql += QStringLiteral(" WHERE ") + where;
    sql += QStringLiteral(" ORDER BY ") + dialect::rowId();
    QSqlQuery q = select(db, sql);
    ListRows out;
    out.columns = columns;
    // A SELECT that failed leaves the query inactive, so the result is an empty list that still
    // carries its column names.
    while (q.isActive() && q.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i);
        out.values << row;
    }
    return out;
}

} // namespace

// Only records with the warning flag set are listed, and strictly below the minimum: a quantity of
// 5 with a minimum of 5 is not shown.
ListRows lowStock(QSqlDatabase db)
{
    return read(std::move(db),
                {QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"), QStringLiteral("PREZZO_VENDITA"),
                 QStringLiteral("QT_PRESENTE")},
                QStringLiteral("AVVISO_MINIMA <> 0 AND QT_PRESENTE < QT_MINIMA"));
}

ListRows itemList(QSqlDatabase db)
{
    return read(std::move(db), {QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"), QStringLiteral("PREZZO_VENDITA")},
                {});
}

ListRows itemListForPreview(QSqlDatabase db)
{
    return read(std::move(db),
                {QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"), QStringLiteral("DESCR_ESTESA"),
                 QStringLiteral("PREZZO_VENDITA")},
                {});
}

} // namespace corvane::data::warehouse
