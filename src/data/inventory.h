#pragma once

#include "core/decimal.h"
#include "rowpages.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

// What the inventory screens read: the stock records with the weighted average of
// their loads, and the whole movement history.
namespace corvane::data::inventory {

// The price the average of the report weighs: the unit cost of each load
// (TOTALE_IVATO) or its sale price (PREZZO_VENDITA).
enum class PriceKind { Cost, Sale };

// One stock record, in table order, with the sums of its history rows: the price
// times the loaded quantity (MOLTIPLICO) and the loaded quantity. History rows belong
// to a record when their codes match trimmed and without regard to case, as the
// stock operations write them.
struct StockLine
{
    QString code;
    QString description;
    QString extendedDescription;
    core::Decimal present;
    bool presentEmpty = true; // QT_PRESENTE is NULL
    core::Decimal cost;       // TOTALE_IVATO
    core::Decimal salePrice;  // PREZZO_VENDITA
    core::Decimal weightedSum;
    core::Decimal loaded;
};

// Every stock record with its history sums, from one statement (the history grouped
// by code, joined to the records). `ok` is false when the database did not answer.
QList<StockLine> stockLines(QSqlDatabase db, PriceKind kind, bool *ok = nullptr);

// The fields of the history list, in the order shown.
QStringList historyColumns();

// Every row of STORICO_MAG_EURO with historyColumns(), a page at a time: in table
// order, or by code and then date of the movement.
RowPages historyPages(QSqlDatabase db, bool byCode);

} // namespace corvane::data::inventory
