#include "movements.h"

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
    add(dialect::beginsWith(QStringLiteral("CODICE_K"), typed));
    if (supplierHasKey)
        add(dialect::beginsWith(QStringLiteral("CODICE_FORNITORE_K"), typed));
    else
        like(QStringLiteral("CODICE_FORNITORE"));
    for (const char *column : {"DESCRIZIONE", "DESCR_ESTESA", "UBICAZIONE", "CAUSALE_MOV"})
        like(QString::fromLatin1(column));
    // Money is kept in ten-thousandths and shown with a decimal comma.
    like(QStringLiteral("replace(printf('%.2f', PREZZO_VENDITA / 10000.0), '.', ',')"));
    // Dates are kept as ISO text and shown as dd/MM/yyyy.
    like(QStringLiteral("strftime('%d/%m/%Y', DATA_ULTIMO_MOV)"));
    like(QStringLiteral("CAST(QT_MINIMA AS TEXT)"));
    like(QStringLiteral("replace(CAST(QT_INIZIALE AS TEXT), '.', ',')"));
    c.sql = parts.join(QStringLiteral(" OR "));
    return c;
}

} // namespace

Cursor findStockRecords(QSqlDatabase db, const QString &typed)
{
    const Condition c = findCondition(typed, true);
    return Cursor(db, kStock, c.sql, c.values);
}

HistoryRows findHistory(QSqlDatabase db, const QString &typed)
{
    HistoryRows out;
    out.columns = {QStringLiteral("CODICE"),         QStringLiteral("DESCRIZIONE"),
                   QStringLiteral("TOTALE_IVATO"),   QStringLiteral("PREZZO_VENDITA"),
                   QStringLiteral("CAUSALE_MOV"),    QStringLiteral("DATA_ULTIMO_MOV")};
    const Condition c = findCondition(typed, false);
    QString sql = QStringLiteral("SELECT ") + dialect::rowId() + QStringLiteral(", ") +
                  out.columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + kHistory;
    if (!c.sql.isEmpty())
        sql += QStringLiteral(" WHERE ") + c.sql;
    sql += QStringLiteral(" ORDER BY ") + dialect::rowId();
    QSqlQuery q = select(db, sql, c.values);
    while (q.isActive() && q.next()) {
        out.rowids << q.value(0).toLongLong();
        QVariantList row;
        for (int i = 0; i < out.columns.size(); ++i)
            row << q.value(i + 1);
        out.values << row;
    }
    return out;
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
