#pragma once

#include "core/decimal.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The sales analysis: the issued invoices, receipts and deferred invoices of a period.
namespace corvane::data::sales {

struct Sale
{
    QString customer;    // cogn_cli + " " + nome_cli
    core::Decimal total; // TOTALE_NUMERICO
    QString company;     // RAG_SOC
    QString kind;        // TIPO_DOC: "Fattura", "RF", "Fat.Diff."
    int number = 0;      // num_fat, or num_rf of a receipt
    QDate issued;        // DATA_EMISSIONE
};

struct Analysis
{
    QList<Sale> sales; // in stored order
    // Sum and average of the totals; none when nothing was issued in the period.
    std::optional<core::Decimal> sum, average;
};

// The rows of ID_FATTURA issued ("Emesso") between two dates, both included.
Analysis analyse(QSqlDatabase db, const QDate &from, const QDate &to);

} // namespace corvane::data::sales
