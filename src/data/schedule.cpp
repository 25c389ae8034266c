#include "schedule.h"

#include "core/formats.h"
#include "database.h"

#include <QSqlQuery>

namespace corvane::data::schedule {

namespace {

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
    // Dates are ISO text, so a year (or a day) is a plain text range; the "~" bound
    // keeps a date stored with a time of day inside it.
    const QString first = core::dateToStorage(QDate(year, 1, 1));
    const QString last = core::dateToStorage(QDate(year, 12, 31)) + QStringLiteral("~");
    QSqlQuery debts =
        select(db,
               QStringLiteral(
                   "SELECT DATA_SCAD, IMPORTO_SCAD FROM ACQUISTI WHERE DATA_SCAD BETWEEN ? AND ?"),
               {first, last});
    while (debts.isActive() && debts.next())
        out.debts.append({core::dateFromStorage(debts.value(0).toString()),
                          core::Decimal::fromStored(debts.value(1).toLongLong())});

    QVariantList range;
    for (int i = 0; i < 6; ++i)
        range << first << last;
    QSqlQuery credits =
        select(db,
               QStringLiteral(
                   "SELECT SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, RATA, TOTALE_NUMERICO FROM "
                   "ID_FATTURA WHERE ") +
                   anyInstalment(QStringLiteral("BETWEEN ? AND ?")),
               range);
    while (credits.isActive() && credits.next()) {
        const core::Decimal amount = core::schedule::creditDue(
            credits.value(6).toString(), core::Decimal::fromStored(credits.value(7).toLongLong()));
        QList<QDate> seen;
        for (int i = 0; i < 6; ++i) {
            const QString text = credits.value(i).toString();
            if (text.isEmpty())
                continue;
            const QDate date = core::dateFromStorage(text);
            // The lists show an invoice once per day, however many of its dates fall on it.
            if (date.isValid() && seen.contains(date))
                continue;
            seen << date;
            out.credits.append({date, amount});
        }
    }
    return out;
}

QList<core::schedule::Credit> creditsDue(QSqlDatabase db, const QDate &day)
{
    QList<core::schedule::Credit> out;
    if (!day.isValid())
        return out;
    const QString date = core::dateToStorage(day);
    QVariantList values;
    for (int i = 0; i < 6; ++i)
        values << date << date + QStringLiteral("~");
    QSqlQuery q =
        select(db,
               QStringLiteral("SELECT nome_cli, cogn_cli, INDIRIZZO, DATA_EMISSIONE, TOTALE_LIRE, "
                              "TOTALE_EURO, ID FROM ID_FATTURA WHERE ") +
                   anyInstalment(QStringLiteral("BETWEEN ? AND ?")) + QStringLiteral(" ORDER BY ") +
                   dialect::rowId(),
               values);
    while (q.isActive() && q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                    core::dateFromStorage(q.value(3).toString()), q.value(4).toString(),
                    q.value(5).toString(), q.value(6).toString()});
    return out;
}

QList<core::schedule::Debt> debtsDue(QSqlDatabase db, const QDate &day)
{
    QList<core::schedule::Debt> out;
    if (!day.isValid())
        return out;
    const QString date = core::dateToStorage(day);
    QSqlQuery q =
        select(db,
               QStringLiteral("SELECT CREDITORE, N_FATTURA, DATA_FATTURA, IMPORTO_SCAD, DATA_SCAD "
                              "FROM ACQUISTI WHERE DATA_SCAD BETWEEN ? AND ? ORDER BY ") +
                   dialect::rowId(),
               {date, date + QStringLiteral("~")});
    while (q.isActive() && q.next())
        out.append({q.value(0).toString(), q.value(1).toString(),
                    core::dateFromStorage(q.value(2).toString()),
                    core::Decimal::fromStored(q.value(3).toLongLong()),
                    core::dateFromStorage(q.value(4).toString())});
    return out;
}

} // namespace corvane::data::schedule
