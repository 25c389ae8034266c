#pragma once

#include "cursor.h"

#include <QSqlDatabase>
#include <QString>

namespace corvane::data {

// The table whose CODICE the code check looks in for a screen, or an empty
// string for screens that do not check codes.
QString codeTableForScreen(const QString &screenName);

// True when `code` already exists in the screen's code table (same comparison as
// the database's text comparison: case and accents of case ignored).
// A row may be left out of the search (the row being saved keeps its own code).
bool codeExists(QSqlDatabase &db, const QString &screenName, const QString &code, qint64 exceptRowid = -1);

// Deletes the current row of a screen's main cursor and moves to the next row, or
// to the last one when it was the last. An item ("articoli") takes its stock record
// and movement history with it, in the same transaction.
bool deleteCurrentRecord(QSqlDatabase &db, Cursor &cursor, const QString &screenName,
                         const QString &code);

} // namespace corvane::data
