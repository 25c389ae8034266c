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

// The layouts every data folder keeps: "Predefinito" in both tables and, for quotes,
// the one that prints no firm heading. They cannot be deleted or renamed.
inline QString defaultLayoutName()
{
    return QStringLiteral("Predefinito");
}
inline QString quoteWithoutHeadingName()
{
    return QStringLiteral("Preventivo senza intestazione");
}

// The stored table of each kind and the MODELLO its rows carry.
QString tableName(Table table);
QString modelName(Table table);

// One line of the edit screens: a label with its top (y) and left (x) fields; the
// single-valued body columns leave one of the two empty.
struct PositionRow
{
    QString label;
    QString top;
    QString left;
};
// In the order the edit screens show them.
const QList<PositionRow> &positionRows(Table table);
// Every position field of the table with its default value (the values of
// "Predefinito", also given by "Applica valori predefiniti").
const QHash<QString, int> &defaultPositions(Table table);

// The first layout whose MODULO matches the name (trimmed, without regard to case or
// accents); none when no row has it.
std::optional<Layout> find(QSqlDatabase db, Table table, const QString &name);
// MODULO of the rows of the table's kind (MODELLO "FISCALE" or "PREVENTIVO"), in stored order.
QStringList names(QSqlDatabase db, Table table);
// Writes the chosen name into ID_MODULO of every row.
bool choose(QSqlDatabase db, Table table, const QString &name);
// ID_MODULO of the first row: the layout chosen last, empty when none was.
QString chosen(QSqlDatabase db, Table table);
// True for the layouts that must stay (the defaults of the table).
bool isProtected(Table table, const QString &name);
// True when another row than `exceptRowid` already has this name (as find() matches).
bool nameTaken(QSqlDatabase db, Table table, const QString &name, qint64 exceptRowid = -1);
// Adds the default layouts a table lacks. Joins a transaction the caller holds.
bool ensureDefaults(QSqlDatabase db, QString *error = nullptr);

} // namespace corvane::data::layouts
