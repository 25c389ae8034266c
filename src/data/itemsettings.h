#pragma once

#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

// What the items screen reads besides the items: the four VAT rates and the stock
// flag of the parameters row, and the suppliers offered by its list.
namespace corvane::data::itemsettings {

struct Settings
{
    std::array<QString, 4> rates; // ALIQUOTA_IVA, IVA2, IVA3, IVA4 as whole numbers ("" when empty)
    bool stockActive = false;     // FLAG_ARTICOLI
};
// Nothing without a parameters row.
std::optional<Settings> read(QSqlDatabase db);
// Stores FLAG_ARTICOLI; false when the row is missing or the write is refused.
bool setStockActive(QSqlDatabase db, bool active);

struct Supplier
{
    QString code, name; // CODICE, RAG_SOC
};
// Every supplier, in table order.
QList<Supplier> suppliers(QSqlDatabase db);

} // namespace corvane::data::itemsettings
