#pragma once

#include "rowpages.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The lists of the issued documents and the hand-set progressive numbers: the invoice
// and transport-document headers read as the user sees them (dates as dd/MM/yyyy, the
// numeric total as 1.234,50), so grid, print and search agree on every value.
namespace corvane::data::issued {

// ID_FATTURA (invoices, receipts, deferred invoices) or ID_DDT.
enum class Table { Invoices, Transport };
QString tableName(Table table);

// Every stored field of a header table (matching forms left out), in table order.
QStringList fieldsOf(QSqlDatabase db, Table table);
// A stored value as the lists show it; NULL shows as empty.
QString shownValue(const QString &field, const QVariant &stored);

// The issued documents ("Emesso", in any letter case), in stored order, with every
// field, read a page at a time.
RowPages issuedDocuments(QSqlDatabase db, Table table);

// Every document, issued or not, whose searched fields begin with `typed` as shown:
// names, notes, codes, address, tax codes, state, kind and the kind's own fields
// (invoices: tariff, totals, payment; transport documents: start date, carrier, packages).
// The typed text is only ever bound, so %, _ and ' match as themselves. An empty text
// gives every document.
RowPages findDocuments(QSqlDatabase db, Table table, const QString &typed);

// All the rows of `pages`, each value as shown (for the printed lists).
QList<QStringList> shownRows(const RowPages &pages);

// A new value typed for a progressive counter: a whole number within 0..32767, or
// nothing (empty, not a number or too large).
std::optional<int> counterFromText(const QString &text);
// The refusal of such a value, telling the number the counter keeps.
QString counterRefusedMessage(int kept);

} // namespace corvane::data::issued
