#pragma once

#include "core/schedule.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>

// The payment schedule reads the due dates of customer instalments and supplier invoices.
namespace corvane::data::schedule {

struct DueDates
{
    // DATA_SCAD of ACQUISTI with IMPORTO_SCAD.
    QList<core::schedule::Due> debts;
    // SCAD1 to SCAD6 of ID_FATTURA, in field order per row, each day once per invoice,
    // with the instalment (RATA) or, without one, the invoice's total.
    QList<core::schedule::Due> credits;

    // The rows behind them, so a day's lists need no other read.
    struct CreditRow
    {
        core::schedule::Credit credit;
        QList<QDate> days; // its due days in the year
    };
    QList<CreditRow> creditRows;          // stored order
    QList<core::schedule::Debt> debtRows; // stored order

    // Customer invoices with any instalment on the day, each once, in stored order.
    QList<core::schedule::Credit> creditsOn(const QDate &day) const;
    // Supplier invoices due on the day, in stored order.
    QList<core::schedule::Debt> debtsOn(const QDate &day) const;
};

// The due dates that fall in one year (the calendar shows one year at a time), read in
// one pass over each table.
DueDates dueDatesOfYear(QSqlDatabase db, int year);

} // namespace corvane::data::schedule
