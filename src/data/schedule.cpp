/*
 * Collects one year's due dates: debts from ACQUISTI by DATA_SCAD, and credits from the six
 * instalment dates of ID_FATTURA. dueDatesOfYear fills both the per-day amount lists and the
 * detail rows in one call. creditsOn and debtsOn then pick the detail rows for a single day from
 * what was read, without querying again.
 */
#include "schedule.h"

#include "core/formats.h"
#include "database.h"

#include <QSqlQuery>

namespace corvane::data::schedule {

namespace {

// Listed in the order of the SELECT below, so value i of a credit row is the date in
// kInstalments[i].
const char *const kInstalments[] = {"SCAD1", "SCAD2", "SCAD3", "SCAD4", "SCAD5", "SCAD6"};

// "SCAD1 <comparison> OR SCAD2 <comparison> ..." over the six instalments.
QString anyInstalment(const QString &comparison)
{
    QStringList parts;
    for (const char *f : kInstalments)
        parts << QLatin1String(f) + QLatin1Char(' ') + comparison;
    return parts.join(QStringLiteral(" OR "));
}

} // namespace

DueDates dueDatesOfYear(QSqlDatabase db, int year)
{
    DueDates out;
    // Dates are ISO text, so a year is a plain text range; the "~" bound keeps a date
    // stored with a time of day inside it.
    const QString first = core::dateToStorage(QDate(year, 1, 1));
    const QString last = core::dateToStorage(QDate(year, 12, 31)) + QStringLiteral("~");
    QSqlQuery debts =
        select(db,
               QStringLiteral("SELECT CREDITORE, N_FATTURA, DATA_FATTURA, IMPORTO_SCAD, DATA_SCAD "
                              "FROM ACQUISTI WHERE DATA_SCAD BETWEEN ? AND ? ORDER BY ") +
                   dialect::rowId(),
               {first, last});
    while (debts.isActive() && debts.next()) {
        const core::schedule::Debt d{debts.value(0).toString(), debts.value(1).toString(),
                                     core::dateFromStorage(debts.value(2).toString()),
                                     core::Decimal::fromStored(debts.value(3).toLongLong()),
                                     core::dateFromStorage(debts.value(4).toString())};
        // Each debt goes both to the dated amount list and, whole, to the detail rows that debtsOn
        // reads.
        out.debts.append({d.dueDate, d.dueAmount});
        out.debtRows.append(d);
    }

    QVariantList range;
    // One bound pair per instalment, matching the six BETWEEN ? AND ? clauses that anyInstalment
    // joins.
    for (int i = 0; i < 6; ++i)
        range << first << last;
    QSqlQuery credits =
        select(db,
               QStringLiteral("SELECT SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, RATA, "
                              "TOTALE_NUMERICO, nome_cli, cogn_cli, INDIRIZZO, DATA_EMISSIONE, "
                              "TOTALE_LIRE, TOTALE_EURO, ID FROM ID_FATTURA WHERE ") +
                   anyInstalment(QStringLiteral("BETWEEN ? AND ?")) + QStringLiteral(" ORDER BY ") +
                   dialect::rowId(),
               range);
    while (credits.isActive() && credits.next()) {
        // The amount comes from RATA and the total, once per invoice, and is the same for each of
        // its days.
        const core::Decimal amount = core::schedule::creditDue(
            credits.value(6).toString(), core::Decimal::fromStored(credits.value(7).toLongLong()));
        DueDates::CreditRow row;
        for (int i = 0; i < 6; ++i) {
            const QString text = credits.value(i).toString();
            // Only the year's dates: the row was read for one of them.
            if (text < first || text > last)
                continue;
            const QDate date = core::dateFromStorage(text);
            // The lists show an invoice once per day, however many of its dates fall on it.
            if (!date.isValid() || row.days.contains(date))
                continue;
            row.days << date;
            out.credits.append({date, amount});
        }
        // Kept with the days found, so creditsOn can match the invoice by any of them.
        row.credit = {
            credits.value(8).toString(),  credits.value(9).toString(),
            credits.value(10).toString(), core::dateFromStorage(credits.value(11).toString()),
            credits.value(12).toString(), credits.value(13).toString(),
            credits.value(14).toString()};
        out.creditRows.append(row);
    }
    return out;
}

QList<core::schedule::Credit> DueDates::creditsOn(const QDate &day) const
{
    QList<core::schedule::Credit> out;
    // An invalid day returns an empty list. Otherwise an invoice appears once for a day, since its
    // days hold no repeats.
    if (!day.isValid())
        return out;
    for (const CreditRow &r : creditRows)
        if (r.days.contains(day))
            out.append(r.credit);
    return out;
}

QList<core::schedule::Debt> DueDates::debtsOn(const QDate &day) const
{
    QList<core::schedule::Debt> out;
    if (!day.isValid())
        return out;
    // Due dates are compared whole, so a debt appears on its own day only.
    for (const core::schedule::Debt &d : debtRows)
        if (d.dueDate == day)
            out.append(d);
    return out;
}

} // namespace corvane::data::schedule
