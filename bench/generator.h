#pragma once

#include <QString>

namespace corvane::bench {

struct GeneratorSizes
{
    int clienti = 0;
    int articoli = 0;
    int storico = 0; // history rows per item
    int fatture = 0;
};

// Fills a data folder (created when missing) with made-up but plausible rows:
// customers, items with their stock records and history, invoices with lines.
// Rows are added to what the folder already holds, inside one transaction per table.
bool generate(const QString &folder, const GeneratorSizes &sizes, QString *error);

// The small demo folder: a firm, parameters and a few dozen rows of each kind.
bool generateDemo(const QString &folder, QString *error);

} // namespace corvane::bench
