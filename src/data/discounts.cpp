/*
 * Reads and writes the supplier discounts of SCONTI_FORNITORI and applies them to list items. Rows
 * are matched by the text keys of supplier, brand and family: rowOf finds the stored row, and
 * write updates it when found or else inserts one. saveDiscounts validates a whole list before it
 * opens one transaction for the writes. DiscountLookup holds one supplier's rates in a hash keyed
 * by brand and family, and its find falls back from the family row to the brand-wide row.
 * discountFor, netUnitCost and withFamilies all build on that key.
 */
#include "discounts.h"

#include "core/textkey.h"
#include "database.h"
#include "textkeys.h"
#include "transaction.h"

#include <QSet>
#include <QSqlQuery>
#include <QVariantMap>

#include <algorithm>

namespace corvane::data::discounts {

namespace {

const QString kTable = QStringLiteral("SCONTI_FORNITORI");

QString lookupKey(const QString &brand, const QString &family)
{
    // Joins both keys with the control character U+001F into one hash key. The constructor, find
    // and the sort of withFamilies all go through here, so they all compare brand and family the
    // same way.
    return core::textKey(brand.trimmed()) + QChar(0x1F) + core::textKey(family.trimmed());
}

// The row of one supplier, brand and family (keys compared; no family may be stored as
// NULL or as an empty text), or -1.
qint64 rowOf(QSqlDatabase &db, const QString &supplier, const QString &brand, const QString &family)
{
    // COALESCE on both sides lets a NULL family key match an empty one, so an empty family
    // argument finds the brand-wide row.
    const QVariant row = scalar(
        db,
        QStringLiteral("SELECT ") + dialect::rowId() +
            QStringLiteral(" FROM SCONTI_FORNITORI WHERE CODICE_FORNITORE_K = ? AND MARCA_K = ? "
                           "AND COALESCE(FAMIGLIA_K, '') = COALESCE(?, '')"),
        {core::textKey(supplier.trimmed()), core::textKey(brand.trimmed()),
         core::textKey(family.trimmed())});
    // An invalid result is taken as no row.
    return row.isValid() ? row.toLongLong() : -1;
}

// Returns false so that callers can write return refuse(...); error is set only when a pointer is
// given.
bool refuse(const QString &reason, QString *error)
{
    if (error)
        *error = reason;
    return false;
}

bool valid(const SupplierDiscount &d, QString *error)
{
    if (d.supplier.trimmed().isEmpty())
        return refuse(QStringLiteral("Indicare il fornitore dello sconto"), error);
    if (d.brand.trimmed().isEmpty())
        return refuse(QStringLiteral("Indicare la marca dello sconto"), error);
    // All three cascade rates must pass; the message shows the three together through
    // discountText.
    for (const core::Decimal &s : {d.rates.first, d.rates.second, d.rates.third})
        if (!core::isValidDiscount(s))
            return refuse(QStringLiteral("Lo sconto deve essere tra 0 e 100: ") +
                              core::discountText(d.rates),
                          error);
    return true;
}

// Stored texts are trimmed and rates are kept in their stored integer form. When rowOf finds a row
// it is updated; otherwise a row is inserted, and a negative insertRow result counts as a failure.
bool write(QSqlDatabase &db, const SupplierDiscount &d, QString *error)
{
    const QVariantMap values{
        {QStringLiteral("CODICE_FORNITORE"), d.supplier.trimmed()},
        {QStringLiteral("MARCA"), d.brand.trimmed()},
        {QStringLiteral("FAMIGLIA"), d.family.trimmed()},
        {QStringLiteral("DESCRIZIONE"), d.description.trimmed()},
        {QStringLiteral("SCONTO1"), d.rates.first.toStored()},
        {QStringLiteral("SCONTO2"), d.rates.second.toStored()},
        {QStringLiteral("SCONTO3"), d.rates.third.toStored()},
    };
    const qint64 row = rowOf(db, d.supplier, d.brand, d.family);
    if (row >= 0)
        return updateRow(db, kTable, row, values, error);
    return insertRow(db, kTable, values, error) >= 0;
}

} // namespace

QList<SupplierDiscount> discountsOf(QSqlDatabase db, const QString &supplier)
{
    QList<SupplierDiscount> out;
    // The supplier is matched by key, then rows are ordered by brand key, family key and row id,
    // so rows with equal keys come out in insertion order.
    const Condition c =
        dialect::equalsKey(QStringLiteral("CODICE_FORNITORE_K"), supplier.trimmed());
    QSqlQuery q =
        select(db,
               QStringLiteral("SELECT CODICE_FORNITORE, MARCA, FAMIGLIA, DESCRIZIONE, "
                              "SCONTO1, SCONTO2, SCONTO3 FROM SCONTI_FORNITORI WHERE ") +
                   c.sql + QStringLiteral(" ORDER BY MARCA_K, FAMIGLIA_K, ") + dialect::rowId(),
               c.values);
    // isActive guards against a failed select, which then yields an empty list.
    while (q.isActive() && q.next()) {
        SupplierDiscount d;
        d.supplier = q.value(0).toString();
        d.brand = q.value(1).toString();
        d.family = q.value(2).toString();
        d.description = q.value(3).toString();
        // Rates are read as stored integers, the form write saves with toStored.
        d.rates = {core::Decimal::fromStored(q.value(4).toLongLong()),
                   core::Decimal::fromStored(q.value(5).toLongLong()),
                   core::Decimal::fromStored(q.value(6).toLongLong())};
        out.append(d);
    }
    return out;
}

bool saveDiscount(QSqlDatabase db, const SupplierDiscount &discount, QString *error)
{
    return saveDiscounts(db, {discount}, error);
}

bool saveDiscounts(QSqlDatabase db, const QList<SupplierDiscount> &list, QString *error)
{
    // Every entry is validated first, so a refused entry leaves the database untouched and opens
    // no transaction.
    for (const SupplierDiscount &d : list)
        if (!valid(d, error))
            return false;
    Transaction t(db);
    if (!t.begun())
        return refuse(errorText(db.lastError()), error);
    bool ok = true;
    // Writing stops at the first failure; finish then gets ok false, and its result is returned.
    for (const SupplierDiscount &d : list)
        if (!(ok = write(db, d, error)))
            break;
    return t.finish(ok, error);
}

bool deleteDiscount(QSqlDatabase db, const QString &supplier, const QString &brand,
                    const QString &family, QString *error)
{
    // A discount that is not stored counts as deleted: the result is true and no statement is run.
    const qint64 row = rowOf(db, supplier, brand, family);
    if (row < 0)
        return true;
    // Deleted by the row id just found, outside any transaction.
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM SCONTI_FORNITORI WHERE ") + dialect::rowId() +
              QStringLiteral(" = ?"));
    q.addBindValue(row);
    if (q.exec())
        return true;
    return refuse(errorText(q.lastError()), error);
}

std::optional<core::CascadeDiscount> discountFor(QSqlDatabase db, const QString &supplier,
                                                 const QString &brand, const QString &family)
{
    // Applies the same rule as DiscountLookup::find, but reads all of the supplier's discounts on
    // every call.
    return DiscountLookup(discountsOf(db, supplier)).find(brand, family);
}

DiscountLookup::DiscountLookup(const QList<SupplierDiscount> &discounts)
{
    // For rows that share a brand and family key, QHash::insert replaces the earlier entry, so the
    // last one in the list wins; when the list comes from discountsOf, that is the one with the
    // highest row id.
    for (const SupplierDiscount &d : discounts)
        m_rates.insert(lookupKey(d.brand, d.family), d.rates);
}

std::optional<core::CascadeDiscount> DiscountLookup::find(const QString &brand,
                                                          const QString &family) const
{
    auto it = m_rates.constFind(lookupKey(brand, family));
    // When there is no row for the family, a non-empty family falls back to the brand-wide row.
    // Example: with only an entry for brand B and no family, find(B, F) returns that entry's
    // rates. An empty family has already looked up the brand-wide key.
    if (it == m_rates.constEnd() && !family.trimmed().isEmpty())
        it = m_rates.constFind(lookupKey(brand, QString()));
    if (it == m_rates.constEnd())
        return std::nullopt;
    return *it;
}

core::Decimal netUnitCost(const metel::Item &item, const DiscountLookup &discounts)
{
    // An item without a matching row is priced with a default-constructed CascadeDiscount.
    return core::netPrice(
        item.unitBasePrice(),
        discounts.find(item.brand, item.discountFamily).value_or(core::CascadeDiscount()));
}

QList<SupplierDiscount> withFamilies(const QList<SupplierDiscount> &saved,
                                     const QList<metel::Family> &families, const QString &supplier)
{
    QHash<QString, QString> described;
    // Family descriptions are keyed like the discounts, by brand and family code.
    for (const metel::Family &f : families)
        described.insert(lookupKey(f.brand, f.code), f.description);
    QList<SupplierDiscount> out;
    QSet<QString> present;
    // Saved rows keep their rates and texts; only a blank description is filled from the file, and
    // a family the file lacks leaves it empty.
    for (SupplierDiscount d : saved) {
        const QString key = lookupKey(d.brand, d.family);
        if (d.description.trimmed().isEmpty())
            d.description = described.value(key);
        present.insert(key);
        out.append(d);
    }
    // Families of the file that are not saved yet become rows for this supplier with default
    // rates. Marking each key also drops families that the file lists twice.
    for (const metel::Family &f : families)
        if (!present.contains(lookupKey(f.brand, f.code))) {
            present.insert(lookupKey(f.brand, f.code));
            out.append({supplier.trimmed(), f.brand, f.code, f.description, {}});
        }
    // The sort is stable, so rows with equal keys keep their saved-then-file order.
    std::stable_sort(out.begin(), out.end(),
                     [](const SupplierDiscount &a, const SupplierDiscount &b) {
                         return lookupKey(a.brand, a.family) < lookupKey(b.brand, b.family);
                     });
    return out;
}

} // namespace corvane::data::discounts
