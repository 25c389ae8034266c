#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Access databases (.mdb, Jet 3 and Jet 4) read through libmdb, for the data import.
namespace corvane::data::access {

struct Column
{
    QString name;
    int size = 0; // characters of a text column; bytes of the others (0 for memos)
};

struct Table
{
    QList<Column> columns;
    // Every row, in stored order, each value as text: numbers as written, dates as
    // yyyy-MM-dd HH:mm:ss, yes/no as 1/0, memos whole; an empty value for NULL.
    QList<QStringList> rows;
};

// The user tables of a database (not the "MSys" ones), in catalogue order.
std::optional<QStringList> tables(const QString &path, QString *error = nullptr);

// One table read whole.
std::optional<Table> readTable(const QString &path, const QString &table, QString *error = nullptr);

} // namespace corvane::data::access
