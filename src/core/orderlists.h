#pragma once

#include "decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace corvane::core {

// The entries of the supplier-order screen's pick lists, the lines they add to
// an order, and the low-stock rule. Entries are fixed-pitch text: values are
// padded with blanks or cut to their width.

// A value padded with blanks or cut to exactly `width` characters.
QString fixedWidth(const QString &value, int width);

// Supplier entry: code (10), company name (30), address (25), postcode (5),
// town (12), province (2), one blank between each.
struct SupplierEntryValues
{
    QString code;
    QString companyName;
    QString address;
    QString postcode;
    QString town;
    QString province;
};
QString supplierEntry(const SupplierEntryValues &supplier);
// What a chosen entry gives the order: the supplier (code and company name),
// the address part, and the supplier's code without trailing blanks.
QString entrySupplier(const QString &entry);
QString entryAddress(const QString &entry);
QString entrySupplierCode(const QString &entry);

// Stock list entry: code (10), " ", description, " - ", long description.
// Records without a code give no entry (an empty text).
QString stockEntry(const QString &code, const QString &description, const QString &longDescription);

// A stock record as the reorder list reads it; an empty field is nullopt.
struct ReorderRecord
{
    QString code;
    QString longDescription;
    std::optional<Decimal> present;   // QT_PRESENTE
    std::optional<qint64> orderLimit; // MINIMO_ORDINE
    std::optional<qint64> maximum;    // QT_MAX
};
// True when the record is at or below its order limit; a record with no limit
// or no quantity is not listed.
bool needsReorder(const ReorderRecord &record);
// "N.ro " + (maximum - limit, with a leading blank when not negative) + " Cod.-" +
// code (10) + " " + long description.
QString reorderEntry(const ReorderRecord &record);
// The reorder list of one supplier's records, in the order given.
QStringList reorderEntries(const QList<ReorderRecord> &records);

// The order text with one more line (an entry of either list), ended by CR LF.
QString orderWithLine(const QString &orderText, const QString &line);
// The line a click in the item grid adds.
QString itemOrderLine(const QString &code, const QString &longDescription);

// Texts of the item search box: shown at first, and after it loses the focus.
QString itemSearchFirstHint();
QString itemSearchHint();

// The heading lines of a printed order.
QString orderCodeLine(const QString &orderCode, const QDate &orderDate);
QString orderSupplierLine(const QString &supplier, const QString &address);
QString orderPaymentLine(const QString &paymentTerms);
QString orderBankLine(const QString &bank);

} // namespace corvane::core
