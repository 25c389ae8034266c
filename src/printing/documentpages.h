#pragma once

#include "printsurface.h"

#include "core/documentlines.h"
#include "data/documents.h"
#include "data/layouts.h"

#include <QDate>
#include <QImage>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <array>

// The printed pages of the sales documents: one routine per kind, drawing from a
// value that holds everything the pages show, on any surface (printer, PDF file,
// preview, the recording surface of the tests). Nothing is read while drawing.
namespace corvane::printing {

enum class PageKind {
    Invoice,
    Receipt,
    DeferredInvoice,
    DuplicateInvoice,
    DuplicateReceipt,
    Transport,
    Quote,
};

// The firm as the pages print it.
struct PageFirm
{
    bool present = false; // DITTA has a row: an invoice prints the firm only then
    QString name, address, cap, town, province, country, vat, taxCode;
    QString phone, phone2, fax, chamber, registration;
    QImage logo; // null: none
    // Items of the quote heading the firm chose, in the order of its data screen.
    bool showName = false, showAddress = false, showCap = false, showProvince = false,
         showTown = false, showCountry = false, showVat = false, showPhone = false,
         showPhone2 = false, showFax = false, showTaxCode = false, showChamber = false,
         showRegistration = false;
};

// The customer as printed: from the customer record, or the names the document kept.
struct PageCustomer
{
    QString company, surname, name, address, cap, town, province, taxCode, vat;
};

// The totals as the document screen shows them.
struct PageTotals
{
    std::array<QString, 4> rateVat;   // VAT sum of each of the four rates; empty: unused
    std::array<QString, 4> rateLabel; // the rate of each, e.g. "22"
    QString taxable, vat, total;
};

// The transport fields of a transport document, as shown on its screen.
struct PageTransport
{
    QString currency = QStringLiteral("Euro");
    QString means, reason, carriage, destination, appearance;
    QString carrier, carrierTown, carrierAddress;
    QString startDate, startTime, packages, weight;
};

struct DocumentPage
{
    PageKind kind = PageKind::Invoice;
    data::layouts::Layout layout;
    PageFirm firm;
    PageCustomer customer;
    int number = 0;      // fiscal documents; quotes show none
    QString date;        // the issue date (quotes: the quote's date)
    QString otherDate;   // deferred invoice: the transport document's; quote: delivery
    QStringList payment; // lines under the date (invoices, receipts, deferred invoices)
    QList<core::documents::DocumentLine> lines; // the grid's rows, cells as shown
    PageTotals totals;
    bool withLogo = false;
    bool withHeading = true; // quotes: the firm's heading box
    QString notes;           // quotes
    PageTransport transport;
    int codeCharacters = 0; // the code column's width in characters; 0: the whole code
    QString mark;           // printed at the top of every page when not empty
};

// The first row of the body and the y at or past which a page is full.
double bodyTop(const DocumentPage &page);
double pageBreakY(const DocumentPage &page);

// Every page of one copy of the document: pages are added as the rows need, the
// heading is drawn again in full on each, the totals once after the last row. The
// caller has set the printer font and ends (or aborts) the document.
void drawDocument(PrintSurface &surface, const DocumentPage &page);

// The surface's font from a printer font file (caratteri.cfg): Arial when it is
// missing, the file's font otherwise; a file that cannot be a font (unreadable name,
// size out of range) leaves Arial at 10 points.
void applyDocumentFont(PrintSurface &surface, const QString &fontFile);

// What the print screen adds to the document it was handed.
struct PageOptions
{
    data::layouts::Layout layout;
    int number = 0;
    QDate date;              // the issue date; invalid: the document's own
    QStringList payment;     // core::payments::paymentLines of the panel
    bool withLogo = false;   // CON_LOGO
    bool withHeading = true; // CON_INTESTAZIONE (quotes)
    bool duplicate = false;  // an issued invoice or receipt printed again
};

// The kind of page a document to print gets.
PageKind pageKind(const data::documents::DocumentToPrint &document, bool duplicate);

// Fills the page from the document as its screen shows it, the firm (DITTA) and the
// customer (CLIENTI by the header's code; the header's own names when the customer
// is gone).
DocumentPage pageFor(QSqlDatabase db, const data::documents::DocumentToPrint &document,
                     const PageOptions &options);

} // namespace corvane::printing
