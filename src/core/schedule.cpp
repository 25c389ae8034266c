/*
 * Builds the data of a payment-schedule calendar. A YearMarks holds a mark and a summary for each
 * day of one year, and markYear fills it from debt due dates, then credit due dates. Days sit in
 * fixed 31-slot months, so index, at and summary share one layout. The other helpers turn a day's
 * summary into a tooltip, and that day's credits and debts into list rows whose texts follow the
 * order of creditFields and debtFields.
 */
#include "schedule.h"

#include "formats.h"

namespace corvane::core::schedule {

QString monthName(int month)
{
    static const char *const names[] = {"Gennaio",   "Febbraio", "Marzo",    "Aprile",
                                        "Maggio",    "Giugno",   "Luglio",   "Agosto",
                                        "Settembre", "Ottobre",  "Novembre", "Dicembre"};
    // A month outside 1 to 12 gives an empty string.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[month - 1]) : QString();
}

int dayBoxes(int year, int month)
{
    // A month out of range makes an invalid QDate, whose daysInMonth is 0.
    return QDate(year, month, 1).daysInMonth();
}

int YearMarks::index(const QDate &date) const
{
    if (!date.isValid() || date.year() != m_year)
        return -1;
    // Example: 1 March is (3-1)*31+0 = 62. Slots such as 30 February are never filled.
    return (date.month() - 1) * 31 + date.day() - 1;
}

Mark YearMarks::at(int month, int day) const
{
    // Out-of-range coordinates read as an empty day instead of indexing past the arrays.
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return Mark::None;
    return m_marks[(month - 1) * 31 + day - 1];
}

DaySummary YearMarks::summary(int month, int day) const
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return {};
    return m_summaries[(month - 1) * 31 + day - 1];
}

void YearMarks::addDebt(const Due &due)
{
    const int i = index(due.date);
    if (i < 0)
        return;
    // A day already marked as a credit keeps its mark, while the debt count and sum still grow.
    if (m_marks[i] == Mark::None)
        m_marks[i] = Mark::Debt;
    ++m_summaries[i].debts;
    m_summaries[i].debtSum += due.amount;
}

void YearMarks::addCredit(const Due &due)
{
    const int i = index(due.date);
    if (i < 0)
        return;
    // A credit overwrites whatever mark is there.
    m_marks[i] = Mark::Credit;
    ++m_summaries[i].credits;
    m_summaries[i].creditSum += due.amount;
}

YearMarks markYear(int year, const QList<Due> &debts, const QList<Due> &credits)
{
    YearMarks marks(year);
    // Debts never overwrite a credit and credits overwrite anything, so the marks come out the
    // same whichever list goes first.
    for (const Due &d : debts)
        marks.addDebt(d);
    for (const Due &d : credits)
        marks.addCredit(d);
    return marks;
}

Decimal creditDue(const QString &instalment, Decimal total)
{
    Decimal amount;
    // Example: instalment "150,00" with total 450 gives 150. A blank, unreadable or "0" instalment
    // gives 450.
    if (!instalment.trimmed().isEmpty() && readRegional(instalment, &amount) && amount > Decimal())
        return amount;
    return total;
}

QString dayTip(const DaySummary &s)
{
    QStringList lines;
    // The credits line comes first. A day with neither credits nor debts gets an empty tip.
    if (s.credits > 0)
        lines << QStringLiteral("Crediti: %1 - %2").arg(s.credits).arg(formatMoney(s.creditSum));
    if (s.debts > 0)
        lines << QStringLiteral("Debiti: %1 - %2").arg(s.debts).arg(formatMoney(s.debtSum));
    return lines.join(QLatin1Char('\n'));
}

QStringList creditFields()
{
    return {QStringLiteral("NOME_CLI"),    QStringLiteral("COGN_CLI"),
            QStringLiteral("INDIRIZZO"),   QStringLiteral("DATA_EMISSIONE"),
            QStringLiteral("TOTALE_LIRE"), QStringLiteral("TOTALE_EURO"),
            QStringLiteral("ID")};
}

QStringList debtFields()
{
    return {QStringLiteral("CREDITORE"), QStringLiteral("N_FATTURA"),
            QStringLiteral("DATA_FATTURA"), QStringLiteral("IMPORTO_SCAD"),
            QStringLiteral("DATA_SCAD")};
}

QString totalText(const QString &stored)
{
    const QString t = stored.trimmed();
    if (t.isEmpty())
        return QString();
    Decimal value;
    // Unreadable text is returned as stored, untrimmed.
    return readRegional(t, &value) ? formatMoney(value) : stored;
}

QStringList creditEntry(const Credit &c)
{
    // The texts must stay in the order of creditFields.
    return {c.name,
            c.surname,
            c.address,
            dateToDisplay(c.issued),
            totalText(c.total),
            totalText(c.totalEuro),
            c.id};
}

QStringList debtEntry(const Debt &d)
{
    return {d.creditor, d.number, dateToDisplay(d.invoiceDate), formatMoney(d.dueAmount),
            dateToDisplay(d.dueDate)};
}

} // namespace corvane::core::schedule
