/*
 * Builds the new lines of the document screens and edits single cells of existing ones. Each
 * constructor starts a line at quantity "01" and fills code, description, price and rate from an
 * item, an operation, a labour code or a periodic amount; the grid's computation then works the
 * figures out. Price levels, labour hours and rate clicks rewrite one cell. For deferred invoices,
 * deferredPriceCodes gives the codes to look up, and deferredFullComputation takes the prices
 * keyed by the same blank-free codes.
 */
#include "documentoperations.h"

#include "formats.h"

#include <QSet>

namespace corvane::core::documents {

namespace {

const QString NewQuantity = QStringLiteral("01");

bool hasText(const QString &text)
{
    return !text.trimmed().isEmpty();
}

void takeSelectedRate(DocumentLine &line, const RateSlots &rateSlots)
{
    // A blank selected label leaves the line's rate as it was; on a new line that is empty, so
    // computeLine taxes it at none of the four rates.
    if (hasText(rateSlots.selectedRate()))
        line.percentIva = rateSlots.selectedRate();
}

bool validLevel(int level)
{
    return level >= 1 && level <= PriceLevels;
}

// The tariff field shows a decimal comma; a tariff with a point and no comma (as a
// stored amount may read) takes the point as the decimal separator.
Decimal readTariff(const QString &tariff)
{
    QString t = tariff.trimmed();
    // Only the point-only form is rewritten: "12.50" reads as 12,50, and "1.250" likewise as one
    // and a quarter. Text with a comma or with two or more points goes to the regional reader
    // unchanged.
    if (!t.contains(QLatin1Char(',')) && t.count(QLatin1Char('.')) == 1)
        t.replace(QLatin1Char('.'), QLatin1Char(','));
    return readRegional(t);
}

QString codeWithoutBlanks(const QString &code)
{
    // Only spaces are removed; this one form keys both the lookup list and the price table, so the
    // two must match.
    QString c = code;
    c.remove(QLatin1Char(' '));
    return c;
}

} // namespace

QString priceText(Decimal price)
{
    return formatMoney(price);
}

DocumentLine freeLine(DocumentKind kind, const RateSlots &rateSlots)
{
    DocumentLine line;
    line.qt = NewQuantity;
    line.articolo = QStringLiteral("Inserire la descrizione !");
    if (!isPriced(kind))
        return line;
    line.unitario = QStringLiteral("0");
    if (kind == DocumentKind::Quote)
        takeSelectedRate(line, rateSlots);
    return line;
}

DocumentLine itemLine(DocumentKind kind, const ItemChoice &item, const RateSlots &rateSlots)
{
    DocumentLine line;
    line.qt = NewQuantity;
    line.codArt = item.code;
    if (hasText(item.description))
        line.articolo = item.description;
    if (!isPriced(kind))
        return line;
    if (item.levels[0])
        line.unitario = priceText(*item.levels[0]);
    if (kind == DocumentKind::Quote) {
        if (item.rate)
            line.percentIva = QString::number(*item.rate);
    } else {
        takeSelectedRate(line, rateSlots);
    }
    return line;
}

DocumentLine operationLine(DocumentKind kind, const WorkOperation &operation,
                           const RateSlots &rateSlots)
{
    DocumentLine line;
    line.qt = NewQuantity;
    line.codArt = operation.code;
    line.articolo = operation.description;
    if (!isPriced(kind))
        return line;
    if (operation.cost)
        line.unitario = priceText(*operation.cost);
    takeSelectedRate(line, rateSlots);
    return line;
}

DocumentLine labourLine(const QString &labourCode, const RateSlots &rateSlots)
{
    DocumentLine line;
    line.qt = NewQuantity;
    line.codArt = labourCode;
    line.articolo = QStringLiteral("Manodopera");
    // No price is set: "Unitario" stays empty until applyLabourHours writes tariff x hours.
    takeSelectedRate(line, rateSlots);
    return line;
}

DocumentLine periodicLine(const QString &amount, const QString &note, const RateSlots &rateSlots)
{
    DocumentLine line;
    line.qt = NewQuantity;
    line.articolo = note;
    Decimal value;
    // An amount readRegional refuses becomes "0", and the next check turns a blank amount into "0"
    // too. The rate is the first label, not the selected one.
    line.unitario = readRegional(amount, &value) ? amount.trimmed() : QStringLiteral("0");
    if (line.unitario.isEmpty())
        line.unitario = QStringLiteral("0");
    line.percentIva = rateSlots.firstRate();
    return line;
}

Decimal readHours(const QString &hours)
{
    QString h = hours;
    // The comma becomes a point because readLeadingNumber knows only the point; trailing text such
    // as "2h" is ignored.
    h.replace(QLatin1Char(','), QLatin1Char('.'));
    return readLeadingNumber(h);
}

bool applyLabourHours(DocumentLine &line, const QString &hours, const QString &tariff)
{
    const Decimal h = readHours(hours);
    if (h.isZero())
        return false;
    const Decimal rate = readTariff(tariff);
    // Hours and tariffs are small; anything beyond the exact range is left alone.
    if (h.abs() > Decimal::fromInt(1'000'000) || rate.abs() > Decimal::fromInt(1'000'000))
        return false;
    // Example: hours "1,5" and tariff "20,00" give 30.00, rounded half-even to the cent; the
    // description keeps both texts exactly as typed.
    line.unitario = priceText((rate * h).roundedHalfEven(2));
    line.articolo =
        QStringLiteral("Manodopera        ORE ") + hours + QStringLiteral(" X ") + tariff;
    return true;
}

bool applyPriceLevel(DocumentKind kind, DocumentLine &line, const ItemChoice &item, int level)
{
    if (!isPriced(kind) || !validLevel(level))
        return false;
    const std::optional<Decimal> &price = item.levels[level - 1];
    if (!price && kind == DocumentKind::Quote)
        return false;
    // Outside quotes an empty level clears the price and still counts as written.
    line.unitario = price ? priceText(*price) : QString();
    return true;
}

QString priceLevelHint(const ItemChoice &item, int level)
{
    if (!validLevel(level))
        return {};
    const std::optional<Decimal> &price = item.levels[level - 1];
    // Levels 2 to 5 without a price still give a hint, with the code and no amount.
    if (level == 1 && !price)
        return {};
    return QStringLiteral(" Cod.. ") + item.code + QStringLiteral(" Listino-%1-   ").arg(level) +
           (price ? priceText(*price) : QString());
}

void assignSelectedRate(DocumentLine &line, const RateSlots &rateSlots)
{
    takeSelectedRate(line, rateSlots);
}

QString deleteLineQuestion(const DocumentLine &line)
{
    return QStringLiteral("Elimino > ") + line.articolo + QStringLiteral(" ?");
}

Notice pickedItemStockNotice(const StockInfo &stock)
{
    // Zero and negative stock both warn, with the quantity in the regional format.
    if (stock.present > Decimal())
        return {};
    return {QStringLiteral("Attenzione: l'articolo ") + stock.description +
                QStringLiteral(" si trova attualmente disponibile in Qt.") +
                formatRegional(stock.present) +
                QStringLiteral(", per evitare errori nella gestione del magazzino, si consiglia di "
                               "fare il carico magazzino prima di continuare"),
            NoticeIcon::Warning};
}

QStringList deferredPriceCodes(const QList<DocumentLine> &lines)
{
    QStringList codes;
    QSet<QString> seen;
    for (const DocumentLine &line : lines) {
        const QString code = codeWithoutBlanks(line.codArt);
        // Blank codes are skipped, and the first occurrence fixes the order.
        if (!code.isEmpty() && !seen.contains(code)) {
            seen.insert(code);
            codes.append(code);
        }
    }
    return codes;
}

DocumentTotals deferredFullComputation(QList<DocumentLine> &lines,
                                       const QHash<QString, std::optional<Decimal>> &levelOnePrices,
                                       const RateSlots &rateSlots, bool resetRates)
{
    for (DocumentLine &line : lines) {
        const auto found = levelOnePrices.constFind(codeWithoutBlanks(line.codArt));
        // A code missing from the table and a code mapped to no price both price the line at 0,
        // replacing whatever was typed.
        const Decimal price =
            found != levelOnePrices.constEnd() && found->has_value() ? **found : Decimal();
        line.unitario = priceText(price);
        if (resetRates)
            line.percentIva = rateSlots.firstRate();
    }
    return computeDocument(DocumentKind::Deferred, lines, rateSlots);
}

DocumentTotals deferredEditComputation(QList<DocumentLine> &lines, const RateSlots &rateSlots)
{
    return computeDocument(DocumentKind::Deferred, lines, rateSlots);
}

} // namespace corvane::core::documents
