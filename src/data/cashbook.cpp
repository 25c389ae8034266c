/*
 * Reads the accounts, the accounting reasons and the cash-book rows through the shared select and
 * scalar helpers, each ordered by rowid so rows come in table order. sum() totals the amounts for
 * one direction over a date range, optionally for one account.
 */
#include "cashbook.h"

#include "database.h"
#include "core/formats.h"
#include "core/textkey.h"

namespace corvane::data::cashbook {

QList<Account> accounts(QSqlDatabase db)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT CODICE, DENOMINAZIONE FROM TABELLA_CONTI ORDER BY ") +
                                 dialect::rowId());
    QList<Account> out;
    // A failed select leaves the query inactive, so the list comes back empty rather than
    // reporting an error.
    while (q.isActive() && q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

QList<Reason> reasons(QSqlDatabase db)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT CODICE, DESCRIZIONE, TIPO_MOVIMENTO FROM CAUSALI ORDER BY ") +
                                 dialect::rowId());
    QList<Reason> out;
    while (q.isActive() && q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return out;
}

QList<QVariantList> rows(QSqlDatabase db, const QString &direction, const QStringList &columns)
{
    QStringList quoted;
    for (const QString &c : columns)
        quoted << dialect::quoteName(c);
    // Column names are quoted into the SQL while the direction is bound as a value. Each row holds
    // the values in the order of `columns`.
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM PRIMA_NOTA WHERE TIPO_MOVIMENTO = ? ORDER BY ") + dialect::rowId(),
                         {direction});
    QList<QVariantList> out;
    while (q.isActive() && q.next()) {
        QVariantList row;
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

std::optional<qint64> sum(QSqlDatabase db, const QString &direction, const QDate &from, const QDate &to,
                          const std::optional<QString> &accountCode)
{
    QString sql = QStringLiteral("SELECT SUM(IMPORTO_MOVIMENTO) FROM PRIMA_NOTA "
                                 "WHERE TIPO_MOVIMENTO = ? AND DATA BETWEEN ? AND ?");
    // Both dates are converted with core::dateToStorage so BETWEEN compares them in their stored
    // form, with both ends included.
    QVariantList values = {direction, core::dateToStorage(from), core::dateToStorage(to)};
    if (accountCode) {
        // Stored codes are padded with blanks, so the column is right-trimmed and the given code
        // trimmed before its text key is taken. " C01 " is compared as the key of "C01".
        sql += QStringLiteral(" AND RTRIM(CODICE_CONTO_K) = ?");
        values << core::textKey(accountCode->trimmed());
    }
    const QVariant v = scalar(db, sql, values);
    // SUM over no matching rows gives NULL, and this check returns nothing for that as well as for
    // an invalid result.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

} // namespace corvane::data::cashbook
