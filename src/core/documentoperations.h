#pragma once

#include "documentediting.h"

#include <QHash>

// The line commands of the document screens: the new line each one makes, the price
// levels and their hints, the labour line, the stock warnings, and the pricing of a
// deferred invoice from the item list.
namespace corvane::core::documents {

inline constexpr int PriceLevels = 5;

// The item chosen in the item list (ARTICOLI_EURO), as far as the lines use it.
struct ItemChoice
{
    QString code;                                           // CODICE
    QString description;                                    // DESCR_ESTESA
    std::array<std::optional<Decimal>, PriceLevels> levels; // IMPONIBILE .. IMPONIBILE4
    std::optional<int> rate;                                // ALIQUOTA_IVA
};

// A work operation (LAVORAZIONI_EURO).
struct WorkOperation
{
    QString code;                // CODICE
    QString description;         // operazione
    std::optional<Decimal> cost; // costo
};

// Prices written into "Unitario" from the item list, the operations and the hours.
QString priceText(Decimal price);

// "++ riga": quantity "01" and the description to type over; priced kinds start at
// price "0", quotes also take the selected rate.
DocumentLine freeLine(DocumentKind kind, const RateSlots &rateSlots);
// An item picked from the list: "01", its code, its description and level 1 price when
// it has them. Invoices take the selected rate, quotes the item's own rate (when it has
// one); transport documents carry no price.
DocumentLine itemLine(DocumentKind kind, const ItemChoice &item, const RateSlots &rateSlots);
// A work operation: "01", code, description, price and the selected rate.
DocumentLine operationLine(DocumentKind kind, const WorkOperation &operation,
                           const RateSlots &rateSlots);
// "Manodopera": "01", the labour code, "Manodopera" and the selected rate; the price
// follows from the hours (transport documents have no labour line).
DocumentLine labourLine(const QString &labourCode, const RateSlots &rateSlots);
// A periodic maintenance visit: "01", no code, the note as description, the amount as
// price (an amount that is no number counts 0) and the first rate.
DocumentLine periodicLine(const QString &amount, const QString &note, const RateSlots &rateSlots);

// The hours typed in the labour box, with a decimal comma or point ("1,5" and "1.5"
// are an hour and a half); text that is no number counts 0.
Decimal readHours(const QString &hours);
// A key released in the hours box: with hours other than 0 the labour line's price
// becomes tariff x hours (to the cent) and its description names both as typed.
// False when the hours are 0 and the line is left alone.
bool applyLabourHours(DocumentLine &line, const QString &hours, const QString &tariff);

// "L1".."L5" (level 1..5) on the current line: its price becomes the level of the item
// selected in the list. Quotes leave the price alone when that level is empty.
// False when nothing was written.
bool applyPriceLevel(DocumentKind kind, DocumentLine &line, const ItemChoice &item, int level);
// The hint of "L1".."L5" over the selected item; empty (hint unchanged) for "L1" when
// the item has no level 1 price.
QString priceLevelHint(const ItemChoice &item, int level);

// A rate label clicked while "Iva %" was the last cell activated: the row takes it.
void assignSelectedRate(DocumentLine &line, const RateSlots &rateSlots);

// The question before "Canc. riga" removes a line.
QString deleteLineQuestion(const DocumentLine &line);

// Invoices: an item picked whose stock record holds nothing. The warning to show before
// the delete-line question for the new row; nothing to show when there is stock.
Notice pickedItemStockNotice(const StockInfo &stock);

// Deferred invoices. The codes to look up in the item list: every line's code with
// its blanks removed, once each (the store returns their level 1 prices).
QStringList deferredPriceCodes(const QList<DocumentLine> &lines);
// The full computation: every line priced at the level 1 price of its item (found in
// `levelOnePrices` by the code with blanks removed; a code that is no item, or an item
// with no price, gives 0), right after loading every rate reset to the first label,
// then the document computed. Prices typed by hand are replaced.
DocumentTotals deferredFullComputation(QList<DocumentLine> &lines,
                                       const QHash<QString, std::optional<Decimal>> &levelOnePrices,
                                       const RateSlots &rateSlots, bool resetRates);
// After a cell edit: the prices on the grid as they are, no rate reset.
DocumentTotals deferredEditComputation(QList<DocumentLine> &lines, const RateSlots &rateSlots);

} // namespace corvane::core::documents
