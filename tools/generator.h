#pragma once

#include <QString>

namespace corvane::gen {

struct GeneratorSizes
{
    int clienti = 0;
    int articoli = 0;
    int storico = 0; // history rows per item
    int fatture = 0;
    int fornitori = 8; // suppliers the items point to (at most 8), written into an empty table
};

// Fills a data folder (created when missing) with made-up but plausible rows:
// customers, suppliers, items with their five price levels, stock records and their
// movement history, invoices with lines. Rows are added to what the folder already
// holds, all in one transaction; the same sizes always give the same rows.
bool generate(const QString &folder, const GeneratorSizes &sizes, QString *error);

// The small demo folder: a firm, parameters and a few dozen rows of each kind, with a
// warehouse of 60 items from 5 suppliers, a few months of movements, some supplier
// invoices and an order.
bool generateDemo(const QString &folder, QString *error);

} // namespace corvane::gen
