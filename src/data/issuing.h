#pragma once

#include "documents.h"

#include <array>
#include <functional>

// Issuing a document at print: the progressive number taken, the copies printed, the
// stock unloaded (once), the document marked "Emesso" with its date and payment terms,
// the counter advanced. All of it is one transaction: a refused copy, a failing write
// or a crash leaves the document, the counters, the stock and its history as they were,
// and a reprint gets the same number.
namespace corvane::data::documents {

enum class IssueKind { Invoice, Receipt, Transport, Deferred };

struct IssueRequest
{
    IssueKind kind = IssueKind::Invoice;
    QString code; // the stored document (invoices, receipts, transport documents)
    QDate date;   // DATA_EMISSIONE: the date on screen
    // Invoices and receipts.
    QString PAGAMENTO;
    QString RATA;
    std::array<QDate, 6> SCAD{};
    // Sold goods leave the stock (never for deferred invoices): each line's code and
    // quantity as shown.
    bool unload = false;
    QList<DocumentLine> lines;
    QDate today; // the date of the history rows
    // Deferred invoices: the row to add; its number is given here.
    DeferredInvoice deferred;
};

struct IssueOutcome
{
    enum Status { Issued, Refused, Failed };
    Status status = Issued;
    QString message; // Refused or Failed: what to tell the user
    int number = 0;
    bool issued() const { return status == Issued; }
};

// The reason of the history row of a sale unload: "Scarico per vendita Fatt. n.ro  57"
// (a blank stands for the number's sign, as the program always wrote it).
QString unloadReason(IssueKind kind, int number);
// The warning for a line whose unload would take the stock below zero.
QString negativeStockMessage(const QString &description);
// The counter a kind numbers from.
Counter counterOf(IssueKind kind);

// FLAG_SCARICO of the parameters: printing unloads the sold goods without asking.
bool automaticUnload(QSqlDatabase db);

// A printed quote keeps its delivery date. An unsaved quote (no code) stores nothing.
Result writeQuoteDelivery(QSqlDatabase db, const QString &code, const QDate &delivery);

// The writes that issue the document with this number, joining the caller's transaction:
// the stored header marked "Emesso" with its number, date and payment terms (a transport
// document keeps its number in num_ddt), or the deferred invoice's row and lines. The
// e-invoice checks run them in a transaction they roll back, so they see the document
// exactly as the issue will leave it.
Result writeIssue(QSqlDatabase db, const IssueRequest &request, int number);

// Issues the document. `printCopies` prints every copy with the number (false when a
// copy could not be printed: nothing is then written); `warn` shows a line's negative
// stock warning (that line is not unloaded, the others are). A stored document must
// still be "Non emesso" when the transaction starts: printed twice, it is refused the
// second time.
IssueOutcome issue(QSqlDatabase db, const IssueRequest &request,
                   const std::function<bool(int number)> &printCopies,
                   const std::function<void(const QString &message)> &warn);

} // namespace corvane::data::documents
