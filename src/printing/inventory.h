#pragma once

#include "data/inventory.h"
#include "printsurface.h"

#include <QDate>
#include <QList>
#include <QString>

// The inventory report: one routine draws it on the screen's report area and on paper.
namespace corvane::printing {

// The report as it is written, every figure already in its text.
struct InventoryReport
{
    struct Line
    {
        QString code;
        QString description;
        QString extendedDescription;
        QString quantity; // "0" when zero or empty
        QString cost;
        QString salePrice;
        QString average; // empty when nothing is present
        QString value;
    };
    QDate date;
    QList<Line> lines;
    QString total;     // "Valore Magazzino", sum of the line values kept to the cent
    QString saleTotal; // "Importo Totale": sale price by quantity over every record
};

// The figures of the report from the stock records and their history sums: the
// weighted average of the loads, the value of the quantity present at it and the
// running total, by the stock rules.
InventoryReport inventoryReport(const QList<data::inventory::StockLine> &stock, const QDate &date);

enum class InventoryTarget { Screen, Paper };

// Draws the report in Courier New 8: the title with the date, the eight headings
// (on screen as one line of 18-character columns, on paper each at its column, the
// quantity heading reading "Qt"), one line a record, 57 underscores and "Valore
// Magazzino    " with the total. On paper it runs in the list frame and continues on
// a new page whenever one is full; on screen it never breaks. Returns the y below
// the last line, so the screen can size its area to the whole report.
double drawInventory(PrintSurface &surface, const InventoryReport &report, InventoryTarget target);

} // namespace corvane::printing
