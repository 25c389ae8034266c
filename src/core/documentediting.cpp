/*
 * Decides how a cell of a document line is edited: which cells open an editor, which keys the
 * editor accepts, and what happens when the typed text is committed. commitCell is the centre. It
 * normalises the text and refuses bad numbers. It then writes the value into a copy of the line
 * according to the document kind, recomputes the whole document, and accepts the edit only if the
 * totals stay in range. The message functions supply the texts of the notices it returns.
 */
#include "documentediting.h"

#include "formats.h"

namespace corvane::core::documents {

namespace {

const QChar Backspace = QLatin1Char('\b');
const QChar Enter = QLatin1Char('\r');

bool isNumericColumn(Column column)
{
    return column == Column::Quantity || column == Column::UnitPrice;
}

// Whether a point typed in this cell becomes a comma.
bool pointBecomesComma(DocumentKind kind, Column column)
{
    // Invoices and deferred documents convert in every column, quotes only in quantity and unit
    // price, and transport documents never.
    switch (kind) {
    case DocumentKind::Invoice:
    case DocumentKind::Deferred:
        return true;
    case DocumentKind::Quote:
        return isNumericColumn(column);
    case DocumentKind::Transport:
        break;
    }
    return false;
}

Notice error(const QString &text)
{
    return {text, NoticeIcon::Error};
}

// A discount written back as the number it was read as ("12,5" is written 12).
QString numberText(Decimal value)
{
    // Writes six decimals, then drops trailing zeros and the point: 12 becomes "12.000000" and
    // then "12", and 12.5 becomes "12.5".
    QString s = value.toPlainString(Decimal::Scale);
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

// Quantities below 9 are written with a leading zero (3 becomes 03), so that the one-
// digit quantities line up with the "01" of a new line.
QString withLeadingZero(const QString &quantity)
{
    const QString s = quantity.trimmed();
    // Only a trimmed single character from 0 to 8 is padded, so "9" and anything longer come back
    // unchanged and untrimmed.
    if (s.size() == 1 && s[0] >= QLatin1Char('0') && s[0] <= QLatin1Char('8'))
        return QLatin1Char('0') + s;
    return quantity;
}

QString stockQuantityMessage(const StockInfo &stock)
{
    return QStringLiteral("Attenzione: l'articolo ") + stock.description +
           QStringLiteral(" si trova attualmente disponibile in Qt.") +
           formatRegional(stock.present) +
           QStringLiteral(", per evitare errori nella gestione del magazzino la Qt. scaricata "
                          "deve essere minore o uguale alla Qt. presente ");
}

bool hasText(const QString &text)
{
    return !text.trimmed().isEmpty();
}

} // namespace

bool opensEditor(DocumentKind kind, Column column)
{
    switch (column) {
    case Column::Quantity:
    case Column::Code:
    case Column::Article:
        return true;
    case Column::UnitPrice:
    case Column::Discount:
        return isPriced(kind);
    case Column::Taxable:
    case Column::Vat:
    case Column::Total:
    case Column::Rate:
        break;
    }
    return false;
}

bool armsRateChoice(DocumentKind kind, Column column)
{
    return isPriced(kind) && column == Column::Rate;
}

QChar editorKey(DocumentKind kind, Column column, QChar key)
{
    // Backspace and Enter always pass through, so the editor can still delete and commit.
    if (key == Backspace || key == Enter)
        return key;
    const bool restricted =
        (kind == DocumentKind::Invoice || kind == DocumentKind::Quote) && isNumericColumn(column);
    // A null QChar tells the caller to drop the key. In the numeric cells of invoices and quotes,
    // only ASCII digits and the point get through.
    if (restricted && !key.isDigit() && key != QLatin1Char('.'))
        return {};
    if (restricted && key.isDigit() && key.unicode() > 127)
        return {};
    if (key == QLatin1Char('.') && pointBecomesComma(kind, column))
        return QLatin1Char(',');
    return key;
}

QString valueTooHighMessage()
{
    return QStringLiteral("Valore troppo alto!");
}

QString badQuantityMessage()
{
    return QStringLiteral("Quantità non valida!");
}

QString badPriceMessage()
{
    return QStringLiteral("Importo non valido!");
}

QString badDiscountMessage()
{
    return QStringLiteral("Sconto non valido!");
}

QString customerDiscountMessage()
{
    return QStringLiteral(
        "Impossibile cambiare lo sconto se impostato come Sconto al Cliente; impostare a zero "
        "lo Sconto al Cliente (Invio) per applicare sconti differenziati.");
}

CellCommit commitCell(DocumentKind kind, const QList<DocumentLine> &lines, int row, Column column,
                      const QString &editorText, const CommitContext &context)
{
    CellCommit out;
    out.editorText = editorText;
    // An out-of-range row or a cell without an editor returns a refused commit that keeps the
    // editor text as typed.
    if (row < 0 || row >= lines.size() || !opensEditor(kind, column))
        return out;

    QString text = editorText;
    if (pointBecomesComma(kind, column))
        text.replace(QLatin1Char('.'), QLatin1Char(','));

    // Input that is no number is refused before anything is written.
    Decimal number;
    // number stays zero when the text is blank or the column is neither quantity nor price, so the
    // checks below then compare zero.
    if (column == Column::Quantity && hasText(text) && !readRegional(text, &number)) {
        out.notice = error(badQuantityMessage());
        return out;
    }
    if (column == Column::UnitPrice && hasText(text) && !readRegional(text, &number)) {
        out.notice = error(badPriceMessage());
        return out;
    }
    // This refusal and the out-of-range one below also clear the editor text; the other refusals
    // keep it for correction.
    if (kind == DocumentKind::Invoice && isNumericColumn(column) &&
        number > Decimal::fromInt(MaximumInvoiceValue)) {
        out.notice = error(valueTooHighMessage());
        out.editorText.clear();
        return out;
    }
    // With a customer discount set on a quote, the 100 limit is skipped and the line's discount is
    // left as it was.
    const bool customerDiscount =
        kind == DocumentKind::Quote && customerDiscountApplies(context.customerDiscount);
    const Decimal discount = readLeadingNumber(text);
    if (column == Column::Discount && !customerDiscount && discount > Decimal::fromInt(100)) {
        out.notice = error(badDiscountMessage());
        return out;
    }

    DocumentLine line = lines[row];
    switch (kind) {
    case DocumentKind::Invoice:
    case DocumentKind::Quote:
        if (column == Column::UnitPrice) {
            if (hasText(text))
                line.unitario = text;
        } else if (column == Column::Discount) {
            // The next computation puts the customer discount back on the line.
            if (customerDiscount)
                out.notice = error(customerDiscountMessage());
            else
                line.scontoRiga = numberText(discount);
        } else {
            line.setCell(column, text);
        }
        if (kind == DocumentKind::Invoice) {
            // A quantity above stock is capped to the stock present, with a warning, and the edit
            // still goes through.
            if (column == Column::Quantity && context.stock && number > context.stock->present) {
                out.notice = {stockQuantityMessage(*context.stock), NoticeIcon::Warning};
                line.qt = formatRegional(context.stock->present);
            }
            // Each committed edit on an invoice puts the currently selected rate on the line, when
            // one is chosen.
            if (hasText(context.rates.selectedRate()))
                line.percentIva = context.rates.selectedRate();
        }
        break;
    case DocumentKind::Deferred:
        if (column == Column::Quantity)
            line.qt = withLeadingZero(text);
        else if (column == Column::UnitPrice)
            line.unitario = formatMoney(number);
        else
            line.setCell(column, text);
        break;
    case DocumentKind::Transport:
        line.setCell(column, column == Column::Quantity ? withLeadingZero(text) : text);
        break;
    }

    QList<DocumentLine> after = lines;
    after[row] = line;
    DocumentTotals totals = computeDocument(kind, after, context.rates, context.customerDiscount);
    // An out-of-range result is refused only if the edited line itself is out of range or the
    // document was in range before. A document that was already too high can still take edits on
    // its other lines.
    if (totals.outOfRange &&
        (after[row].figures.outOfRange ||
         !computeTotals(kind, lines, context.rates, context.customerDiscount).outOfRange)) {
        out.notice = error(valueTooHighMessage());
        out.editorText.clear();
        return out;
    }
    // On success the editor is cleared and the caller gets the new lines and their totals.
    out.accepted = true;
    out.editorText.clear();
    out.lines = std::move(after);
    out.totals = totals;
    return out;
}

Notice customerDiscountProblem(const QString &text)
{
    // An empty Notice means the customer discount is acceptable.
    if (readLeadingNumber(text) > Decimal::fromInt(100))
        return error(badDiscountMessage());
    return {};
}

} // namespace corvane::core::documents
