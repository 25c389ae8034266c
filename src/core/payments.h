#pragma once

#include "decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The payment terms chosen on the print screen for an invoice, a receipt or a
// deferred invoice: one of six options, or a count of instalments. The screen keeps
// one PaymentChoice and shows what these functions give, so the page, the stored
// due dates and the panel can never disagree.
namespace corvane::core::payments {

enum class Option { None, Cash, Pos, Card, Days30, Days60, Days90 };

// The six options in panel order.
inline constexpr std::array<Option, 6> kOptions{Option::Cash,   Option::Pos,    Option::Card,
                                                Option::Days30, Option::Days60, Option::Days90};
// Instalments the page and the store can hold; the count field takes one digit.
inline constexpr int kMaximumInstalments = 6;

// "Contanti", "POS", "Carta di credito", "30 gg da Fattura", ...
QString caption(Option option);
// MODO_PAGAMENTO of an option: "CONTANTI", "POS", "CARTA CRED", "30 gg da f", ...
QString methodText(Option option);
// Months after the issue date that a deferred option falls due (0 for the others).
int monthsOf(Option option);

// A date plus whole calendar months: the same day of the month, or the month's last
// day when it is shorter (31/01 + 1 month is 28/02 or 29/02).
QDate addCalendarMonths(const QDate &date, int months);

struct PaymentChoice
{
    Option option = Option::None;
    // The instalment count as typed; empty when none (choosing an option empties it).
    std::optional<int> count;
    QDate issueDate; // the document's date: the deferred options count from it
    QDate posDate;   // date field 1
    QDate cardDate;  // date field 2
    QDate startDate; // "Personalizza": the instalments count from it
    Decimal total;   // the document total

    bool hasInstalments() const { return count.has_value(); }
};

// An option chosen: the count is emptied. Typing a count clears the option.
PaymentChoice withOption(PaymentChoice choice, Option option);
PaymentChoice withCount(PaymentChoice choice, std::optional<int> count);

// Counts of 7 to 9 fit the field but not the page nor the six stored due dates:
// the message to show, and nothing may be printed or stored with them.
bool countTooLarge(const PaymentChoice &choice);
QString countTooLargeMessage();

// The three read-only due-date texts of the deferred options (dd/MM/yyyy): only the
// one of the chosen option is filled.
std::array<QString, 3> dueDateTexts(const PaymentChoice &choice);
// "Importo rata": the total divided by the count, to the cent (halves to even), in the
// money format; empty without a count of 1 to 6.
QString instalmentAmountText(const PaymentChoice &choice);
Decimal instalmentAmount(const PaymentChoice &choice);
// Instalment i (1-based) falls due i calendar months after the start date; empty
// without a count of 1 to 6.
QList<QDate> instalmentDates(const PaymentChoice &choice);

// The lines the page prints under the issue date; none without an option or a count.
QStringList paymentLines(const PaymentChoice &choice);

// What the issued document keeps: PAGAMENTO, RATA and SCAD1..SCAD6.
struct StoredPayment
{
    QString PAGAMENTO;           // the option's method, "RATE " + count, or empty
    QString RATA;                // the instalment amount text, or empty
    std::array<QDate, 6> SCAD{}; // invalid where nothing falls due
};
StoredPayment storedPayment(const PaymentChoice &choice);

} // namespace corvane::core::payments
