#pragma once

#include "notice.h"

#include <QDate>
#include <QString>

namespace corvane::core {

// Rules of the supplier-invoice screen: the outstanding amount and the checks
// on the amount paid and the due date. Amounts are the texts of their fields.

// Invoice amount less amount paid, each counted as 0 when empty or not above 0,
// as a plain number: decimal comma, no thousands points, no trailing zeros
// (1000,00 less 400,00 gives "600", 0,50 gives "0,5").
QString outstandingAmount(const QString &amount, const QString &paid);

// The creditor of an invoice: the supplier's surname and name.
QString creditorName(const QString &surname, const QString &name);

enum class PurchaseField { None, InvoiceNumber, Amount, Paid, DueAmount, DueDate };

struct PurchaseOutcome
{
    Notice notice;
    PurchaseField focus = PurchaseField::None;
};

// The fields of the screen the rules read and write. The screen copies them in,
// calls the rule of the event and copies them back.
struct PurchaseForm
{
    bool isNew = false;
    QString amount;      // IMPORTO
    QString paid;        // ACCONTO
    QString dueAmount;   // IMPORTO_SCAD
    QString outstanding; // "Sospeso", shown only
    QDate invoiceDate;   // DATA_FATTURA
    QDate paymentDate;   // DATA_ACCONTO
    QDate dueDate;       // DATA_SCAD

    // Moving to a row or changing the amount paid.
    void recomputeOutstanding();
    // While the invoice amount is typed the outstanding box shows it as it stands.
    void amountTyped();
    // A supplier chosen in the grid: the focus goes to the invoice number.
    PurchaseOutcome supplierChosen(const QString &surname, const QString &name, QString *creditor);
    // The amount paid loses the focus: more than the invoice is refused and emptied.
    PurchaseOutcome paidLeft();
    // The payment date picker gets the focus: it starts from the invoice date.
    void paymentDateEntered();
    // The amount-due box gets the focus: it takes the outstanding amount, or,
    // with nothing outstanding, stays empty and the due date becomes the payment date.
    void dueAmountEntered();
    // The due date loses the focus: it may not come before the invoice date.
    PurchaseOutcome dueDateLeft() const;
    // The invoice amount loses the focus: a new invoice cannot leave it empty.
    PurchaseOutcome amountLeft() const;
    // "Salva" repeats both checks so that nothing refused on the way is written;
    // unlike leaving the field it keeps what was typed.
    PurchaseOutcome saveCheck() const;
};

} // namespace corvane::core
