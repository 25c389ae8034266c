/*
 * Rules behind the purchase-invoice screen's events. They work on a PurchaseForm holding the field
 * texts and dates. Amounts are read with readRegional, and the outstanding amount is written back
 * with formatRegional; recomputeOutstanding is where outstanding is derived from amount and paid.
 * Events that can refuse input return a PurchaseOutcome carrying a notice and the field to focus.
 * paidLeft empties a refused paid amount before recomputing, whereas saveCheck only reports the
 * problem and changes nothing.
 */
#include "purchases.h"

#include "decimal.h"
#include "formats.h"

namespace corvane::core {

namespace {

// An amount field read for the outstanding amount: empty, not a number or not above 0 count as 0.
Decimal positiveAmount(const QString &text)
{
    Decimal d;
    if (!readRegional(text, &d) || d <= Decimal())
        return {};
    return d;
}

QString paidTooHigh()
{
    return QStringLiteral("Impossibile che l'acconto sia maggiore dell'importo Fattura!");
}

QString dueTooEarly()
{
    return QStringLiteral("La data scadenza non puo' essere inferiore alla data fattura!");
}

bool paidAboveAmount(const QString &amount, const QString &paid)
{
    return readRegional(paid) > readRegional(amount);
}

bool dueBeforeInvoice(const QDate &due, const QDate &invoice)
{
    return due.isValid() && invoice.isValid() && due < invoice;
}

} // namespace

QString outstandingAmount(const QString &amount, const QString &paid)
{
    // Each side is clamped on its own, so an unreadable amount with paid "200" gives 0 less 200, a
    // negative outstanding.
    return formatRegional(positiveAmount(amount) - positiveAmount(paid));
}

QString creditorName(const QString &surname, const QString &name)
{
    return surname + QLatin1Char(' ') + name;
}

void PurchaseForm::recomputeOutstanding()
{
    outstanding = outstandingAmount(amount, paid);
}

void PurchaseForm::amountTyped()
{
    outstanding = amount;
}

PurchaseOutcome PurchaseForm::supplierChosen(const QString &surname, const QString &name,
                                             QString *creditor)
{
    if (creditor)
        *creditor = creditorName(surname, name);
    return {{}, PurchaseField::InvoiceNumber};
}

PurchaseOutcome PurchaseForm::paidLeft()
{
    PurchaseOutcome out;
    // Paid is emptied before the recompute, so outstanding falls back to the whole amount: amount
    // 500 and paid 600 give the warning, an empty paid and an outstanding of 500.
    if (paidAboveAmount(amount, paid)) {
        out.notice = {paidTooHigh(), NoticeIcon::Warning};
        out.focus = PurchaseField::Paid;
        paid.clear();
    }
    recomputeOutstanding();
    return out;
}

void PurchaseForm::paymentDateEntered()
{
    paymentDate = invoiceDate;
}

void PurchaseForm::dueAmountEntered()
{
    dueAmount = outstanding;
    // A due amount that reads as 0 or less is emptied, and the due date is copied from the payment
    // date instead.
    if (readRegional(dueAmount) <= Decimal()) {
        dueAmount.clear();
        dueDate = paymentDate;
    }
}

PurchaseOutcome PurchaseForm::dueDateLeft() const
{
    // An invalid date on either side never refuses.
    if (dueBeforeInvoice(dueDate, invoiceDate))
        return {{dueTooEarly(), NoticeIcon::Warning}, PurchaseField::DueDate};
    return {};
}

PurchaseOutcome PurchaseForm::amountLeft() const
{
    // Whitespace alone counts as empty, and an existing invoice is never held here.
    if (isNew && amount.trimmed().isEmpty())
        return {{}, PurchaseField::Amount};
    return {};
}

PurchaseOutcome PurchaseForm::saveCheck() const
{
    // Paid is checked first and the due date only when paid passes, so at most one notice comes
    // back.
    if (paidAboveAmount(amount, paid))
        return {{paidTooHigh(), NoticeIcon::Warning}, PurchaseField::Paid};
    return dueDateLeft();
}

} // namespace corvane::core
