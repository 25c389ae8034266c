/*
 * Turns the stock records into the inventory report's texts and draws them in fixed columns,
 * either on one unbroken screen area or across paper pages. inventoryReport computes and formats
 * every figure once, so drawInventory only places strings; the caller builds the report first and
 * then hands it over with the target. On paper the list frame gives the bottom limit, and rows
 * that pass it continue at the top of a new page without the headings.
 */
#include "inventory.h"

#include "core/formats.h"
#include "core/stock.h"
#include "lists.h"

namespace corvane::printing {

namespace {

// Width in characters of the text and number columns; on screen each heading is padded or cut to
// it and followed by one blank.
constexpr int FieldWidth = 18;

// A text field of the line: at most `width` characters.
QString cut(const QString &text, int width)
{
    return text.left(width);
}

// A number in an 18-character field, right-aligned as the headings above it.
QString field(const QString &text)
{
    // Pads on the left to 18 characters; the true argument truncates a longer text to its first
    // 18, so the column never widens.
    return text.rightJustified(FieldWidth, QLatin1Char(' '), true);
}

QString plainNumber(core::Decimal value)
{
    return core::formatRegional(value);
}

// The weighted average of the loads from their sums (price by quantity, quantity).
core::stock::WeightedAverage averageOf(core::Decimal weightedSum, core::Decimal loaded)
{
    core::stock::WeightedAverage a;
    // The sums come grouped from the database; one entry of weight 1 carries the
    // sum, a priceless one the rest of the weight, so nothing is divided twice.
    a.add(weightedSum, core::Decimal::fromInt(1));
    // The two weights add up to `loaded`: with 10 loaded, the entries weigh 1 and 9.
    a.add(core::Decimal(), loaded - core::Decimal::fromInt(1));
    return a;
}

} // namespace

InventoryReport inventoryReport(const QList<data::inventory::StockLine> &stock, const QDate &date)
{
    InventoryReport r;
    r.date = date;
    core::Decimal total;
    core::Decimal saleTotal;
    for (const data::inventory::StockLine &s : stock) {
        const core::stock::InventoryFigures f =
            core::stock::inventoryFigures(averageOf(s.weightedSum, s.loaded), s.present);
        InventoryReport::Line l;
        l.code = s.code;
        l.description = s.description;
        l.extendedDescription = s.extendedDescription;
        // A zero quantity prints as a bare "0" rather than in the regional format.
        l.quantity = s.present.isZero() ? QStringLiteral("0") : plainNumber(s.present);
        l.cost = plainNumber(s.cost);
        l.salePrice = plainNumber(s.salePrice);
        l.average = f.showAverage ? core::formatPattern(f.average) : QString();
        l.value = core::formatPattern(f.value);
        r.lines << l;
        total = core::stock::runningTotal(total, f.value);
        // The value total follows the stock rules through runningTotal, while the sale total is a
        // plain sum rounded half away from zero to the cent only once, after every line.
        saleTotal += s.salePrice * s.present;
    }
    r.total = core::formatPattern(total);
    r.saleTotal = plainNumber(saleTotal.roundedHalfAway(2));
    return r;
}

double drawInventory(PrintSurface &surface, const InventoryReport &report, InventoryTarget target)
{
    const bool paper = target == InventoryTarget::Paper;
    // On screen the limit is out of reach, so room() never starts a new page.
    double bottom = 1e12;
    if (paper)
        bottom = beginListFrame(surface).bottom;
    surface.setFont(QStringLiteral("Courier New"), 8);
    surface.moveTo(0, 0);
    // A line that would pass the bottom of a printed page goes on the next one.
    auto room = [&] {
        // A page is full when the next line's bottom would pass the frame's bottom; the new page
        // restarts at y 0.
        if (surface.y() + surface.lineHeight() > bottom) {
            surface.newPage();
            surface.moveTo(0, 0);
        }
    };

    surface.setBold(true);
    surface.textAt(5, surface.y(),
                   QStringLiteral("Situazione Magazzino del  ") + core::dateToDisplay(report.date),
                   true);
    const QStringList headings = {
        QStringLiteral("Codice Articolo"),    QStringLiteral("Descrizione"),
        QStringLiteral("Descrizione estesa"), QStringLiteral("              Qt"),
        QStringLiteral("Costo Articolo"),     QStringLiteral("Prezzo di vend."),
        QStringLiteral("Costo medio"),        QStringLiteral("Val Qt esistente")};
    room();
    if (paper) {
        // The x of each heading on paper; the rows below start their code at 5 and put the other
        // columns at these same x.
        const double at[] = {0, 32, 65, 131, 143, 178, 209, 255};
        for (int i = 0; i < headings.size(); ++i)
            surface.textAt(at[i], surface.y(), i == 3 ? QStringLiteral("Qt") : headings[i],
                           i == headings.size() - 1);
    } else {
        QString line;
        for (const QString &h : headings)
            line += h.leftJustified(FieldWidth, QLatin1Char(' '), true) + QLatin1Char(' ');
        surface.textAt(0, surface.y(), line, true);
    }
    surface.setBold(false);

    for (const InventoryReport::Line &l : report.lines) {
        room();
        // Every column of the row is drawn at this one y; only the last column passes true.
        const double y = surface.y();
        surface.textAt(5, y, cut(l.code, FieldWidth));
        surface.textAt(32, y, cut(l.description, FieldWidth));
        surface.textAt(65, y, cut(l.extendedDescription, 31));
        surface.textAt(131, y, field(l.quantity));
        surface.textAt(143, y, field(l.cost));
        surface.textAt(178, y, field(l.salePrice));
        surface.textAt(209, y, l.average);
        surface.textAt(255, y, l.value, true);
    }

    // Leaves a blank line between the last record and the underscores.
    surface.moveTo(0, surface.y() + surface.lineHeight());
    room();
    surface.textAt(5, surface.y(), QString(57, QLatin1Char('_')), true);
    room();
    surface.setBold(true);
    surface.textAt(5, surface.y(), QStringLiteral("Valore Magazzino    ") + report.total, true);
    surface.setBold(false);
    return surface.y();
}

} // namespace corvane::printing
