#pragma once

#include "cursor.h"
#include "database.h"

#include <QSqlDatabase>
#include <QString>

namespace corvane::data {

// True when `code` already exists in the table's CODICE, compared without regard to
// case or accents. A row may be left out of the search (the row being saved keeps its
// own code). Tables without CODICE never hold a code.
bool codeExists(QSqlDatabase &db, const QString &table, const QString &code, qint64 exceptRowid = -1);

// The rows of a warehouse table (items, stock records, history) under an item code:
// a range on CODICE_K's index, then trailing blanks of older data dropped, so "abc",
// "ABC" and "ABC  " are one code. The one match of the stock operations and the delete.
Condition codeMatch(const QString &code);

// Deletes the current row of a cursor and moves to the next row, or to the last one
// when it was the last. An item (ARTICOLI_EURO) takes its stock record and movement
// history with it, in the same transaction.
bool deleteCurrentRecord(QSqlDatabase &db, Cursor &cursor, const QString &code);

// A cursor over none of the table's rows, for appending new ones.
Cursor appendOnly(QSqlDatabase db, const QString &table);

// One row of a table as a list shows it: its identity and the values of the columns asked.
struct TableRow
{
    qint64 rowid = -1;
    QVariantList values;
};
// Every row of a table with the given columns, in table order.
QList<TableRow> tableRows(QSqlDatabase &db, const QString &table, const QStringList &columns);

} // namespace corvane::data
