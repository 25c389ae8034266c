/*
 * Builds the fixed-pitch texts of the supplier-order screen. Pick-list entries are assembled from
 * padded fields, and entrySupplier, entryAddress and entrySupplierCode cut a chosen supplier entry
 * back apart at fixed offsets, so the widths in supplierEntry and those offsets must change
 * together. Order text grows one CR LF line at a time.
 */
#include "orderlists.h"

#include "formats.h"

namespace corvane::core {

namespace {
const QString LineEnd = QStringLiteral("\r\n");
} // namespace

QString fixedWidth(const QString &value, int width)
{
    // left cuts a longer value first and leftJustified pads a shorter one, so at width 4 "AB"
    // gives "AB  " and "ABCDEF" gives "ABCD".
    return value.left(width).leftJustified(width, QLatin1Char(' '));
}

QString supplierEntry(const SupplierEntryValues &s)
{
    const QLatin1Char blank(' ');
    return fixedWidth(s.code, 10) + blank + fixedWidth(s.companyName, 30) + blank +
           fixedWidth(s.address, 25) + blank + fixedWidth(s.postcode, 5) + blank +
           fixedWidth(s.town, 12) + blank + fixedWidth(s.province, 2);
}

QString entrySupplier(const QString &entry)
{
    // In supplierEntry the code sits at 0-9, a blank at 10 and the company name at 11-40, so the
    // first 41 characters are the code, its blank and the name.
    return entry.left(41);
}

QString entryAddress(const QString &entry)
{
    // Characters 41-85 are the blank before the address, the address (25), a blank, the postcode
    // (5), a blank and the town (12); the blank before the province and the province itself are
    // left out.
    return entry.mid(41, 45);
}

QString entrySupplierCode(const QString &entry)
{
    // Only trailing blanks are dropped; leading blanks stay part of the code.
    QString code = entry.left(10);
    while (code.endsWith(QLatin1Char(' ')))
        code.chop(1);
    return code;
}

QString stockEntry(const QString &code, const QString &description, const QString &longDescription)
{
    if (code.trimmed().isEmpty())
        return QString();
    return fixedWidth(code, 10) + QLatin1Char(' ') + description + QLatin1String(" - ") +
           longDescription;
}

bool needsReorder(const ReorderRecord &r)
{
    if (!r.present || !r.orderLimit)
        return false;
    return *r.present <= Decimal::fromInt(*r.orderLimit);
}

QString reorderEntry(const ReorderRecord &r)
{
    // A missing maximum or limit counts as 0: maximum 20 and limit 5 give 15, and maximum 2 and
    // limit 5 give -3.
    const qint64 q = r.maximum.value_or(0) - r.orderLimit.value_or(0);
    // A number written with room for its sign: " 15", "-3".
    const QString quantity = q < 0 ? QString::number(q) : QLatin1Char(' ') + QString::number(q);
    return QLatin1String("N.ro ") + quantity + QLatin1String(" Cod.-") + fixedWidth(r.code, 10) +
           QLatin1Char(' ') + r.longDescription;
}

QStringList reorderEntries(const QList<ReorderRecord> &records)
{
    QStringList out;
    for (const ReorderRecord &r : records) {
        if (needsReorder(r))
            out << reorderEntry(r);
    }
    return out;
}

QString orderWithLine(const QString &orderText, const QString &line)
{
    return orderText + line + LineEnd;
}

QString itemOrderLine(const QString &code, const QString &longDescription)
{
    return code + QLatin1String("         articolo - ") + longDescription + LineEnd;
}

QString itemSearchFirstHint()
{
    return QStringLiteral("  Digitare parte del codice o della descrizione per trovare l'Articolo");
}

QString itemSearchHint()
{
    return QStringLiteral("  Digitare codice o parte della descrizione per trovare l'Articolo");
}

QString orderCodeLine(const QString &orderCode, const QDate &orderDate)
{
    return QLatin1String("Codice Ordine  ") + orderCode + QLatin1String("        Data Ordine    ") +
           dateToDisplay(orderDate);
}

QString orderSupplierLine(const QString &supplier, const QString &address)
{
    return QLatin1String("Fornitore      ") + supplier + QLatin1String("   ") + address;
}

QString orderPaymentLine(const QString &paymentTerms)
{
    return QLatin1String("Tipo pagamento    ") + paymentTerms;
}

QString orderBankLine(const QString &bank)
{
    return QLatin1String("Banca appoggio    ") + bank;
}

} // namespace corvane::core
