#pragma once

#include "decimal.h"

#include <QString>
#include <optional>

// Stock rules: the quantities and values of a movement, the checks that refuse one,
// and the weighted average cost and value of the inventory. Quantities are exact
// decimals (a load of 2,5 m weighs 2,5), money is Decimal.
namespace corvane::core::stock {

// Which way a movement goes; a reason beginning with "C" loads, with "S" unloads.
enum class Direction { None, Load, Unload };
Direction directionOf(const QString &reason);

// Refusals, in the words the screens show.
QString loadAtLeastOneMessage();      // movements: a load of nothing
QString loadGreaterThanZeroMessage(); // items: a first load of nothing
QString negativeStockMessage();       // any movement leaving less than nothing

// What a movement makes of a stock record. `stored` is the quantity the record holds
// before this movement, never the one shown after a previous Enter: recomputing gives
// the same figures however often the user confirms.
struct MovementFigures
{
    Decimal present;       // stored + this load - this unload
    Decimal loadedValue;   // this load at the cost
    Decimal unloadedValue; // this unload at the cost
    Decimal presentValue;  // the present quantity at the cost (0 below zero)
};
// Only the quantity of the movement's own direction counts: a load leaves the last
// unload shown on the screen out, an unload the last load.
MovementFigures movementFigures(Decimal stored, Direction direction, Decimal loaded,
                                Decimal unloaded, Decimal cost);

// The check of a movement before anything is written: a load must load something
// (an unload is never held up by the record's last load), and no movement may leave
// the quantity below zero. The message to show, or nothing when it may go.
std::optional<QString> movementProblem(Direction direction, Decimal loaded,
                                       const MovementFigures &figures);
// The first load given on the items screen (new item with stock, "+/Mag").
std::optional<QString> itemLoadProblem(Decimal loaded, const MovementFigures &figures);

// A quantity at a unit price, to the cent (halves away from zero, as the amounts show).
Decimal valueAt(Decimal quantity, Decimal unitPrice);

// The reason of a sale unload for a printed document: "F" invoice, "R" receipt,
// "T" transport document; empty for any other kind.
QString saleReason(const QString &documentKind, const QString &number);

// Weighted average of the prices of an item's loads, each weighing its loaded
// quantity (MOLTIPLICO); rows that load nothing weigh nothing.
class WeightedAverage
{
public:
    void add(Decimal price, Decimal weight);
    bool hasLoads() const { return m_weight > Decimal(); }
    // To the cent; 0 without loads.
    Decimal average() const;

private:
    Decimal m_sum;
    Decimal m_weight;
};

// One inventory line: the average (none shown when nothing is present) and the value
// of the quantity present at that average.
struct InventoryFigures
{
    Decimal average;
    Decimal value;
    bool showAverage = true;
};
InventoryFigures inventoryFigures(const WeightedAverage &average, Decimal present);

// The warehouse total after one more line, kept to the cent at every step.
Decimal runningTotal(Decimal total, Decimal lineValue);

} // namespace corvane::core::stock
