#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// Rows of the program's own settings: the procedure parameters (PREFERENZE_EURO), the
// access password, the labour operations offered to the maintenance calendar.
namespace corvane::data::parameters {

// True once the parameters row exists.
bool present(QSqlDatabase db);

// The theme colours (0x00BBGGRR) of the parameters row; an empty value, or no row, is 0.
struct ThemeColours
{
    int text = 0, field = 0, label = 0;
};
ThemeColours themeColours(QSqlDatabase db);

// The three quote discount rates SCONTO1..SCONTO3, or nothing without a parameters row.
std::optional<std::array<int, 3>> quoteDiscounts(QSqlDatabase db);

// The stored password value (PASW), or nothing when the row is missing.
std::optional<QString> storedPassword(QSqlDatabase db);

// The labour operations (OPERAZIONE, COSTO as stored), in table order.
struct Operation
{
    QString operation;
    qint64 cost = 0; // ten-thousandths
    bool hasCost = false;
};
QList<Operation> labourOperations(QSqlDatabase db);

// The addresses the web view keeps (WRITE.HTTP, empty ones left out), in table order.
QStringList webAddresses(QSqlDatabase db);

} // namespace corvane::data::parameters
