#include "items.h"

#include "database.h"

namespace corvane::data::items {

Cursor find(QSqlDatabase db, const QString &typed)
{
    const QString table = QStringLiteral("ARTICOLI_EURO");
    if (typed.isEmpty())
        return Cursor(std::move(db), table);
    QStringList any;
    QVariantList values;
    for (const char *column : {"CODICE", "DESCR_ESTESA", "CODICE_FORNITORE", "MODELLO", "DESCRIZIONE"}) {
        const Condition c = dialect::beginsWith(QString::fromLatin1(column) + QStringLiteral("_K"), typed);
        any << QLatin1Char('(') + c.sql + QLatin1Char(')');
        values << c.values;
    }
    for (const char *column : {"ARROTONDAMENTO", "COSTO_ARTICOLO", "PREZZO_VENDITA"}) {
        const Condition c = amountShownBeginsWith(QString::fromLatin1(column), typed);
        if (c.sql.isEmpty())
            continue;
        any << c.sql;
        values << c.values;
    }
    // Sorting by the row identity as an expression ("+rowid") keeps the engine from
    // walking the whole table in rowid order: it looks each field up in its index and
    // sorts the few rows found.
    return Cursor(std::move(db), table, any.join(QStringLiteral(" OR ")), values,
                  QStringLiteral("+") + dialect::rowId());
}

} // namespace corvane::data::items
