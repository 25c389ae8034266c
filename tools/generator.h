#pragma once

#include <QString>

namespace corvane::gen {

struct GeneratorSizes
{
    int clienti = 0;
    int articoli = 0;
    int storico = 0; // history rows per item
    int fatture = 0;
    int fornitori = 8;  // suppliers the items point to (at most 8), written into an empty table
    int righe = 5;      // lines of each invoice, transport document and quote
    int ddt = 0;        // transport documents
    int preventivi = 0; // quotes
    int acquisti = 0;      // supplier invoices, with their due dates
    int collaboratori = 0; // technicians
    int impegni = 0;       // their jobs, from the quotes and from customers' visits
    int simboli = 0;       // electrical symbols of the drawing library
    int progetti = 0;      // installation drawings
};

// Fills a data folder (created when missing) with made-up but plausible rows:
// customers, suppliers, items with their five price levels, stock records and their
// movement history, invoices and receipts (issued or not, numbered as printing numbers
// them), transport documents and quotes, their lines computed by the program's own
// line rules. Rows are added to what the folder already holds, all in one transaction;
// the same sizes always give the same rows.
bool generate(const QString &folder, const GeneratorSizes &sizes, QString *error);

// The demo folder, a believable office: a firm and its parameters, about thirty
// customers in real towns with valid tax codes (some with a quote discount class), a
// warehouse of 200 items from 5 suppliers with months of movements, labour operations,
// supplier invoices and an order, and sales documents of every kind, stored and
// issued, with the counters to match.
bool generateDemo(const QString &folder, QString *error);

} // namespace corvane::gen
