#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <optional>

// The accounts, the accounting reasons and the cash book (PRIMA_NOTA).
namespace corvane::data::cashbook {

struct Account
{
    QString code, name;
};
// Every account, in table order.
QList<Account> accounts(QSqlDatabase db);

struct Reason
{
    QString code, description, direction;
};
// Every accounting reason, in table order.
QList<Reason> reasons(QSqlDatabase db);

// The given columns of the cash-book rows going one way ("ENTRATA", "USCITA"), in table order.
QList<QVariantList> rows(QSqlDatabase db, const QString &direction, const QStringList &columns);

// The sum of the stored amounts (ten-thousandths) of the rows going one way between two
// dates, both included, for every account or for the one whose code is given (the cash
// book keeps codes padded with blanks); nothing when no row counts or the query fails.
std::optional<qint64> sum(QSqlDatabase db, const QString &direction, const QDate &from, const QDate &to,
                          const std::optional<QString> &accountCode = std::nullopt);

} // namespace corvane::data::cashbook
