/*
 * Stock movement arithmetic. directionOf takes the direction from a reason, and movementFigures
 * turns the stored quantity and the screen's quantities into new figures. movementProblem or
 * itemLoadProblem then decides from those figures whether the movement may be written. Money
 * values are rounded to the cent through valueAt. WeightedAverage collects an item's loads for
 * inventoryFigures, and runningTotal adds up the lines.
 */
#include "stock.h"

namespace corvane::core::stock {

Direction directionOf(const QString &reason)
{
    const QString r = reason.trimmed();
    // Leading spaces and case are ignored: " carico" loads, "scarico" unloads, and anything else,
    // empty included, gives None.
    if (r.startsWith(QLatin1Char('C'), Qt::CaseInsensitive))
        return Direction::Load;
    if (r.startsWith(QLatin1Char('S'), Qt::CaseInsensitive))
        return Direction::Unload;
    return Direction::None;
}

QString loadAtLeastOneMessage()
{
    return QStringLiteral("La Qt caricata deve almeno essere 1");
}

QString loadGreaterThanZeroMessage()
{
    return QStringLiteral("La Qt caricata deve  essere maggiore di 0");
}

QString negativeStockMessage()
{
    return QStringLiteral(
        "Attenzione: la Qt. presente non può essere un valore negativo; per salvaguardare il "
        "buon funzionamento del programma viene forzatamente annullato il movimento di magazzino.");
}

Decimal valueAt(Decimal quantity, Decimal unitPrice)
{
    // Example: 3 × 0,125 = 0,375 gives 0,38.
    return (quantity * unitPrice).roundedHalfAway(2);
}

MovementFigures movementFigures(Decimal stored, Direction direction, Decimal loaded,
                                Decimal unloaded, Decimal cost)
{
    MovementFigures f;
    // Example: stored 10, Load, loaded 5, unloaded 3, cost 2 give present 15, loaded value 10,
    // unloaded value 0 and present value 30.
    const Decimal load = direction == Direction::Load ? loaded : Decimal();
    const Decimal unload = direction == Direction::Unload ? unloaded : Decimal();
    f.present = stored + load - unload;
    f.loadedValue = valueAt(load, cost);
    f.unloadedValue = valueAt(unload, cost);
    // Present value is also 0 when the present quantity is exactly zero.
    f.presentValue = f.present > Decimal() ? valueAt(f.present, cost) : Decimal();
    return f;
}

std::optional<QString> movementProblem(Direction direction, Decimal loaded,
                                       const MovementFigures &figures)
{
    // The load check comes first, so a load of 0 that also goes negative shows only the load
    // message.
    if (direction == Direction::Load && loaded <= Decimal())
        return loadAtLeastOneMessage();
    if (figures.present.isNegative())
        return negativeStockMessage();
    return std::nullopt;
}

std::optional<QString> itemLoadProblem(Decimal loaded, const MovementFigures &figures)
{
    // This holds whatever the direction.
    if (loaded <= Decimal())
        return loadGreaterThanZeroMessage();
    if (figures.present.isNegative())
        return negativeStockMessage();
    return std::nullopt;
}

QString saleReason(const QString &documentKind, const QString &number)
{
    QString prefix;
    if (documentKind == QLatin1String("F"))
        prefix = QStringLiteral("Scarico per vendita Fatt. n.ro ");
    else if (documentKind == QLatin1String("R"))
        prefix = QStringLiteral("Scarico per vendita R.F. n.ro ");
    else if (documentKind == QLatin1String("T"))
        prefix = QStringLiteral("Scarico per vendita Ddt n.ro ");
    else
        return {};
    return prefix + number;
}

void WeightedAverage::add(Decimal price, Decimal weight)
{
    m_sum += price * weight;
    m_weight += weight;
}

Decimal WeightedAverage::average() const
{
    if (!hasLoads())
        return {};
    // Example: 10 loaded at 2,00 and 30 at 3,00 give 110 over 40, which is 2,75.
    return (m_sum / m_weight).roundedHalfAway(2);
}

InventoryFigures inventoryFigures(const WeightedAverage &average, Decimal present)
{
    InventoryFigures f;
    f.average = average.average();
    f.value = valueAt(f.average, present);
    // The value is still computed when nothing is present, and it comes out 0.
    f.showAverage = !present.isZero();
    return f;
}

Decimal runningTotal(Decimal total, Decimal lineValue)
{
    // Rounding at every step keeps the total equal to the sum of the cent values shown.
    return (total + lineValue).roundedHalfAway(2);
}

} // namespace corvane::core::stock
