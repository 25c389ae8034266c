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
};

// The due dates that fall in one year (the calendar shows one year at a time).
DueDates dueDatesOfYear(QSqlDatabase db, int year);

// Customer invoices with any instalment on the day, in stored order.
QList<core::schedule::Credit> creditsDue(QSqlDatabase db, const QDate &day);
// Supplier invoices due on the day, in stored order.
QList<core::schedule::Debt> debtsDue(QSqlDatabase db, const QDate &day);

} // namespace corvane::data::schedule
