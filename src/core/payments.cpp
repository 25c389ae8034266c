/*
 * Turns one PaymentChoice into everything the print screen needs: the panel captions, the due-date
 * texts, the printed payment lines and the stored PAGAMENTO, RATA and SCAD fields. The printed
 * lines and the stored fields pass through the same usableCount gate, so a count of 1 to 6 wins
 * over the option, while any other count suppresses both lines and stored dates. withOption and
 * withCount keep option and count apart, and every date comes from addCalendarMonths, which gives
 * an invalid date for an invalid one.
 */
#include "payments.h"

#include "formats.h"

namespace corvane::core::payments {

namespace {

// A count the page can print and the store can keep.
std::optional<int> usableCount(const PaymentChoice &choice)
{
    // Missing, zero, negative and 7 to 9 all give nullopt, so callers never get a count that the
    // page or the six due dates cannot hold.
    if (!choice.count || *choice.count < 1 || *choice.count > kMaximumInstalments)
        return std::nullopt;
    return choice.count;
}

QString joined(const QList<QDate> &dates, qsizetype from, qsizetype to)
{
    QStringList parts;
    // The end is also clamped to the list size, so a range past the end just yields fewer dates.
    for (qsizetype i = from; i < to && i < dates.size(); ++i)
        parts << dateToDisplay(dates.at(i));
    return parts.join(QStringLiteral(" - "));
}

} // namespace

QString caption(Option option)
{
    switch (option) {
    case Option::Cash:
        return QStringLiteral("Contanti");
    case Option::Pos:
        return QStringLiteral("POS");
    case Option::Card:
        return QStringLiteral("Carta di credito");
    case Option::Days30:
        return QStringLiteral("30 gg da Fattura");
    case Option::Days60:
        return QStringLiteral("60 gg da Fattura");
    case Option::Days90:
        return QStringLiteral("90 gg da Fattura");
    case Option::None:
        break;
    }
    // Option::None, and any value outside the enum, gives an empty caption.
    return {};
}

QString methodText(Option option)
{
    switch (option) {
    case Option::Cash:
        return QStringLiteral("CONTANTI");
    case Option::Pos:
        return QStringLiteral("POS");
    case Option::Card:
        return QStringLiteral("CARTA CRED");
    case Option::Days30:
        return QStringLiteral("30 gg da f");
    case Option::Days60:
        return QStringLiteral("60 gg da f");
    case Option::Days90:
        return QStringLiteral("90 gg da f");
    case Option::None:
        break;
    }
    return {};
}

int monthsOf(Option option)
{
    switch (option) {
    case Option::Days30:
        return 1;
    case Option::Days60:
        return 2;
    case Option::Days90:
        return 3;
    default:
        return 0;
    }
}

QDate addCalendarMonths(const QDate &date, int months)
{
    // QDate keeps the day and falls back to the month's last day when it is shorter.
    return date.isValid() ? date.addMonths(months) : QDate();
}

PaymentChoice withOption(PaymentChoice choice, Option option)
{
    choice.option = option;
    choice.count.reset();
    return choice;
}

PaymentChoice withCount(PaymentChoice choice, std::optional<int> count)
{
    // The option is cleared even when count is nullopt, so an emptied count leaves neither an
    // option nor instalments.
    choice.option = Option::None;
    choice.count = count;
    return choice;
}

bool countTooLarge(const PaymentChoice &choice)
{
    return choice.count && *choice.count > kMaximumInstalments;
}

QString countTooLargeMessage()
{
    return QStringLiteral("Il numero delle rate non può superare 6!");
}

std::array<QString, 3> dueDateTexts(const PaymentChoice &choice)
{
    std::array<QString, 3> texts;
    if (const int m = monthsOf(choice.option); m > 0)
        texts[size_t(m - 1)] = dateToDisplay(addCalendarMonths(choice.issueDate, m));
    return texts;
}

Decimal instalmentAmount(const PaymentChoice &choice)
{
    const auto c = usableCount(choice);
    if (!c)
        return {};
    // Rounding each instalment on its own can leave the sum a cent off: 100,00 over 3 gives 33,33,
    // three of which make 99,99; 0,05 over 2 is 0,025, which rounds to 0,02.
    return (choice.total / Decimal::fromInt(*c)).roundedHalfEven(2);
}

QString instalmentAmountText(const PaymentChoice &choice)
{
    return usableCount(choice) ? formatMoney(instalmentAmount(choice)) : QString();
}

QList<QDate> instalmentDates(const PaymentChoice &choice)
{
    QList<QDate> dates;
    if (const auto c = usableCount(choice))
        for (int i = 1; i <= *c; ++i)
            dates << addCalendarMonths(choice.startDate, i);
    return dates;
}

QStringList paymentLines(const PaymentChoice &choice)
{
    // Lines by count: 1 gives the heading and the amount with its date on one line; 2 to 4 give
    // the heading, the amount and one line of dates; 5 and 6 give four lines.
    if (const auto c = usableCount(choice)) {
        const QList<QDate> dates = instalmentDates(choice);
        const QString amount = QStringLiteral("Importo rata Euro ") + instalmentAmountText(choice);
        if (*c == 1)
            return {QStringLiteral("Pagamento in 1 rata "),
                    amount + QLatin1Char(' ') + dateToDisplay(dates.value(0))};
        QStringList lines{QStringLiteral("Pagamento in ") + QString::number(*c) +
                              QStringLiteral(" rate "),
                          amount};
        // Five and six dates do not fit one line: three, then the rest.
        if (*c <= 4) {
            lines << joined(dates, 0, *c);
        } else {
            lines << joined(dates, 0, 3) << joined(dates, 3, *c);
        }
        return lines;
    }
    // A count outside 1 to 6 prints nothing, whatever option is set.
    if (choice.hasInstalments())
        return {};
    const auto due = dueDateTexts(choice);
    switch (choice.option) {
    case Option::Cash:
        return {QStringLiteral("Pagamento contanti")};
    case Option::Pos:
        return {QStringLiteral("Pagamento POS al ") + dateToDisplay(choice.posDate)};
    case Option::Card:
        return {QStringLiteral("Pagamento con carta di credito al ") +
                dateToDisplay(choice.cardDate)};
    case Option::Days30:
        return {QStringLiteral("Pagamento 30 gg da fattura al ") + due[0]};
    case Option::Days60:
        return {QStringLiteral("Pagamento 60 gg da fattura al ") + due[1]};
    case Option::Days90:
        return {QStringLiteral("Pagamento 90 gg da fattura al ") + due[2]};
    case Option::None:
        break;
    }
    return {};
}

StoredPayment storedPayment(const PaymentChoice &choice)
{
    StoredPayment out;
    if (const auto c = usableCount(choice)) {
        // Instalments fill SCAD from slot 0: three instalments set slots 0 to 2 and leave the
        // other three invalid.
        out.PAGAMENTO = QStringLiteral("RATE ") + QString::number(*c);
        out.RATA = instalmentAmountText(choice);
        const QList<QDate> dates = instalmentDates(choice);
        for (qsizetype i = 0; i < dates.size(); ++i)
            out.SCAD[size_t(i)] = dates.at(i);
        return out;
    }
    if (choice.hasInstalments())
        return out; // 0 or too many: nothing falls due
    // Cash stores only its method text and no date, and None stores an empty method.
    out.PAGAMENTO = methodText(choice.option);
    switch (choice.option) {
    case Option::Pos:
        out.SCAD[0] = choice.posDate;
        break;
    case Option::Card:
        out.SCAD[0] = choice.cardDate;
        break;
    case Option::Days30:
    case Option::Days60:
    case Option::Days90: {
        const int m = monthsOf(choice.option);
        // The slot follows the months: Days60 stores the issue date plus two months in SCAD[1].
        out.SCAD[size_t(m - 1)] = addCalendarMonths(choice.issueDate, m);
        break;
    }
    default:
        break;
    }
    return out;
}

} // namespace corvane::core::payments
