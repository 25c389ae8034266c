#pragma once

#include "core/listprices.h"
#include "metel.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// The firm's purchase discounts (SCONTI_FORNITORI): what each supplier takes off the
// list price of a maker's discount family. Wholesalers give these to the firm
// separately from their price lists, which carry only the families.
namespace corvane::data::discounts {

struct SupplierDiscount
{
    QString supplier;    // CODICE of FORNITORI
    QString brand;       // the maker's Metel code
    QString family;      // discount family; empty for the whole brand
    QString description; // the family's description, as its FSC file gives it
    core::CascadeDiscount rates;

    bool operator==(const SupplierDiscount &) const = default;
};

// The discounts of one supplier (codes compared without regard to case), by brand and
// family.
QList<SupplierDiscount> discountsOf(QSqlDatabase db, const QString &supplier);

// Writes one discount: the row of its supplier, brand and family is replaced, or
// added when there is none. Refused, with `error` in Italian, without a supplier or a
// brand, or with a percentage outside 0..100.
bool saveDiscount(QSqlDatabase db, const SupplierDiscount &discount, QString *error = nullptr);
// Several at once, in one transaction: one refused or failed write writes none.
bool saveDiscounts(QSqlDatabase db, const QList<SupplierDiscount> &list, QString *error = nullptr);
bool deleteDiscount(QSqlDatabase db, const QString &supplier, const QString &brand,
                    const QString &family, QString *error = nullptr);

// The discount on an item of this supplier, brand and family: the family's row, else
// the brand's row without a family; nothing when neither is there.
std::optional<core::CascadeDiscount> discountFor(QSqlDatabase db, const QString &supplier,
                                                 const QString &brand, const QString &family);

// The same rule over one supplier's discounts read once, for pricing a whole list
// without a query per item.
class DiscountLookup
{
public:
    DiscountLookup() = default;
    explicit DiscountLookup(const QList<SupplierDiscount> &discounts);
    std::optional<core::CascadeDiscount> find(const QString &brand, const QString &family) const;

private:
    QHash<QString, core::CascadeDiscount> m_rates; // key of brand and family
};

// The net purchase cost of one unit of a list item: its base price (reseller, else
// public, per unit) less the supplier's discount on its brand and family.
core::Decimal netUnitCost(const metel::Item &item, const DiscountLookup &discounts);

// The rows to offer for editing: the supplier's saved discounts (an empty description
// taken from the families file), then every family of the file not yet among them,
// with no discount, ordered by brand and family. Nothing is written.
QList<SupplierDiscount> withFamilies(const QList<SupplierDiscount> &saved,
                                     const QList<metel::Family> &families, const QString &supplier);

} // namespace corvane::data::discounts
