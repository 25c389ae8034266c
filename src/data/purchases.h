#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>

// What the supplier-invoice screen reads besides its own table.
namespace corvane::data::purchases {

struct SupplierRows
{
    QStringList columns;
    QList<QVariantList> values;
};

// The columns of the supplier grid, in the order shown.
const QStringList &supplierColumns();
// Every supplier, in table order, with supplierColumns().
SupplierRows suppliers(QSqlDatabase db);

} // namespace corvane::data::purchases
