#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// The named print layouts: MODULO_FATT for the fiscal documents (invoices, receipts,
// transport documents, deferred invoices), MODULO_PREV for quotes. Each row places the
// variable items of a page, in whole millimetres.
namespace corvane::data::layouts {

enum class Table { Fiscal, Quote };

// One layout as read from its row: every position field by its stored name
// ("NRO_TOP", "QT_LEFT", ...). A field the row leaves empty reads 0.
struct Layout
{
    Table table = Table::Fiscal;
    QString name;
    QHash<QString, int> positions;
    int at(const QString &field) const { return positions.value(field.toUpper()); }
};

} // namespace corvane::data::layouts
