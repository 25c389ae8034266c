#include "movements.h"

#include "core/textkey.h"
#include "database.h"

namespace corvane::data::movements {

namespace {

const QString kStock = QStringLiteral("MAGAZZINO_EURO");
const QString kHistory = QStringLiteral("STORICO_MAG_EURO");

// The find condition over the ten fields. Codes with a key column use it; the other
// texts, the amounts and dates go through LIKE on the text the screens show. The typed
// text is only ever bound.
Condition findCondition(const QString &typed, bool supplierHasKey)
{
    Condition c;
    if (typed.isEmpty())
        return c;
    QStringList parts;
    const auto add = [&](const Condition &part) {
        parts << QLatin1Char('(') + part.sql + QLatin1Char(')');
        c.values << part.values;
    };
    const QString pattern = dialect::likePrefix(typed);
    const auto like = [&](const QString &expression) {
        parts << dialect::likeClause(expression);
        c.values << pattern;
    };
    // The shown text of a number or a date holds no letter to fold and no accent: its
    // start is compared as it is, which spares the folding LIKE on a million rows.
    const QString key = core::textKey(typed);
    const auto starts = [&](const QString &expression) {
        parts << QStringLiteral("substr(%1, 1, ?) = ?").arg(expression);
        c.values << qsizetype(key.toUcs4().size()) << key;
    };
    add(dialect::beginsWith(QStringLiteral("CODICE_K"), typed));
    if (supplierHasKey)
        add(dialect::beginsWith(QStringLiteral("CODICE_FORNITORE_K"), typed));
    else
        like(QStringLiteral("CODICE_FORNITORE"));
    for (const char *column : {"DESCRIZIONE", "DESCR_ESTESA", "UBICAZIONE", "CAUSALE_MOV"})
        like(QString::fromLatin1(column));
    // Money is kept in ten-thousandths and shown as "1.234,50".
    if (const Condition price = amountShownBeginsWith(QStringLiteral("PREZZO_VENDITA"), typed);
        !price.sql.isEmpty())
        add(price);
    // Dates are kept as ISO text and shown as dd/MM/yyyy.
    starts(QStringLiteral("strftime('%d/%m/%Y', DATA_ULTIMO_MOV)"));
    starts(QStringLiteral("CAST(QT_MINIMA AS TEXT)"));
    starts(QStringLiteral("replace(CAST(QT_INIZIALE AS TEXT), '.', ',')"));
    c.sql = parts.join(QStringLiteral(" OR "));
    return c;
}

QStringList historyListColumns()
{
    return {QStringLiteral("CODICE"),       QStringLiteral("DESCRIZIONE"),
            QStringLiteral("TOTALE_IVATO"), QStringLiteral("PREZZO_VENDITA"),
            QStringLiteral("CAUSALE_MOV"),  QStringLiteral("DATA_ULTIMO_MOV")};
}

} // namespace

Cursor findStockRecords(QSqlDatabase db, const QString &typed)
{
    const Condition c = findCondition(typed, true);
    return Cursor(db, kStock, c.sql, c.values);
}

RowPages findHistoryPages(QSqlDatabase db, const QString &typed)
{
    const Condition c = findCondition(typed, false);
    return RowPages(std::move(db), kHistory, historyListColumns(), c.sql, c.values, dialect::rowId());
}

bool deleteHistoryRow(QSqlDatabase db, qint64 rowid, QString *error)
{
    const bool ok = exec(db,
                         QStringLiteral("DELETE FROM ") + kHistory + QStringLiteral(" WHERE ") +
                             dialect::rowId() + QStringLiteral(" = ?"),
                         {rowid});
    if (!ok && error)
        *error = errorText(db.lastError());
    return ok;
}

} // namespace corvane::data::movements
