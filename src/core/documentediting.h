#pragma once

#include "documentlines.h"
#include "notice.h"

#include <QChar>

// The grid's cell editor: which cells open it, which keys it takes, and what Enter
// does to the line and the document on each kind of screen.
namespace corvane::core::documents {

// Cells that open the text editor: quantity, code, description, unit price and
// discount (transport documents: their three columns).
bool opensEditor(DocumentKind kind, Column column);
// "Iva %" opens no editor; activating it arms the rate choice for its row.
bool armsRateChoice(DocumentKind kind, Column column);

// One key typed in the editor: the character to insert (a point may become a
// comma), or a null QChar to drop it. Backspace ('\b') and Enter ('\r') always pass.
QChar editorKey(DocumentKind kind, Column column, QChar key);

// The highest quantity or unit price an invoice line takes.
inline constexpr qint64 MaximumInvoiceValue = 1'000'000;

// Messages of the editor.
QString valueTooHighMessage();     // "Valore troppo alto!"
QString badQuantityMessage();      // "Quantità non valida!"
QString badPriceMessage();         // "Importo non valido!"
QString badDiscountMessage();      // "Sconto non valido!"
QString customerDiscountMessage(); // quotes: "Sc%" while a customer discount is set

// The stock record of a line's code, as far as the rules need it.
struct StockInfo
{
    QString description; // DESCR_ESTESA
    Decimal present;     // QT_PRESENTE
};

struct CommitContext
{
    RateSlots rates;
    QString customerDiscount;       // quotes: the "Sconto al Cliente %" field
    std::optional<StockInfo> stock; // invoices: the stock record of the row's code, if any
};

struct CellCommit
{
    // false: nothing changed, the editor stays open holding editorText.
    bool accepted = false;
    QString editorText;
    // A refusal, or on an accepted commit a warning to show (stock, quote discount).
    Notice notice;
    // Accepted: every line after the commit, recomputed (priced kinds), and the totals.
    QList<DocumentLine> lines;
    DocumentTotals totals;
};

// Enter in the editor over `row` (0-based) and `column` with the editor's text.
// Invoices refuse a quantity or price above 1.000.000 ("Valore troppo alto!", the
// editor emptied), check the quantity against the stock record, write the selected
// rate into the row and recompute. Quotes work alike without the value limit, stock
// check and rate, and keep the customer discount. Deferred invoices and transport
// documents write a quantity below 9 with a leading "0"; deferred prices are written
// in the money format and recomputed without re-pricing; transport documents compute
// nothing. On every kind a quantity or price that is no number, a discount above 100,
// and a line or document beyond the exact range are refused, nothing changed.
CellCommit commitCell(DocumentKind kind, const QList<DocumentLine> &lines, int row, Column column,
                      const QString &editorText, const CommitContext &context);

// The customer discount field of a quote on Enter: a discount above 100 is refused
// with "Sconto non valido!" (error icon); nothing to show otherwise.
Notice customerDiscountProblem(const QString &text);

} // namespace corvane::core::documents
