#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

// The rows the customer and item labels are printed from, and the variables each row
// gives the label project.
namespace corvane::data::labels {

enum class LabelTable { Customers, Items };

// "CLIENTI" or "ARTICOLI_EURO".
QString tableName(LabelTable table);

// One column a label may use: its name and its declared type ("VARCHAR(25)", "DATE", ...).
struct Column
{
    QString name;
    QString type;
};

// Every row of the table in table order, with its columns (the program's matching keys
// left out: they are no data of the firm).
struct Rows
{
    QList<Column> columns;
    QList<QVariantList> values;
};

// The table's columns alone (for the designer's list of variables).
QList<Column> columns(QSqlDatabase db, LabelTable table);
Rows rows(QSqlDatabase db, LabelTable table);
// How many rows the table holds.
int rowCount(QSqlDatabase db, LabelTable table);
// The first row only (the designer draws its label with it); no values when empty.
Rows firstRow(QSqlDatabase db, LabelTable table);

enum class VariableType { Boolean, Numeric, Date, Text };

// A label variable: named as its column, its value as text.
struct Variable
{
    QString name;
    VariableType type = VariableType::Text;
    QString value;
};

// The variable of one stored value by its column's declared type: yes/no as "Vero" or
// "Falso"; whole and real numbers as numbers ("12", "2,5"); a date as its day number since
// 30/12/1899 ("45306"), a time of day as the fraction; money as money text ("12,50");
// pictures empty; anything else as it is. No value gives an empty text.
Variable variable(const Column &column, const QVariant &stored);
QList<Variable> variables(const QList<Column> &columns, const QVariantList &row);

} // namespace corvane::data::labels
