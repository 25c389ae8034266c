#pragma once

#include <QSqlDatabase>
#include <QString>

namespace corvane::data {

// Brings a file of the older format, whose text columns were declared with the
// collation IT_NOCASE, to the key-column format that every SQLite tool reads:
// - each table declared with the collation is rebuilt from `schemaScript` (the
//   program's schema for that file) with every row kept under its rowid; a column
//   the schema lacks is kept with its declared type, minus the collation;
// - indexes ordered by the collation give way to the schema's indexes on the key
//   columns; other indexes and triggers are kept;
// - every key column is filled and the file is marked (kKeyColumnsFormat), so this
//   runs once.
// All of it is one transaction: on failure nothing changes and `error` says why.
// Returns true when the file is in the key-column format afterwards.
bool convertToKeyColumns(QSqlDatabase &db, const QString &schemaScript, QString *error = nullptr);

// For a file already in the key-column format: adds, fills and indexes the key columns
// that a later schema declares and the file still lacks (a new look-up), in one
// transaction. Does nothing, quickly, when none is missing.
bool addNewKeyColumns(QSqlDatabase &db, const QString &schemaScript, QString *error = nullptr);

// The same on a file by path (opened and closed here). A missing file stays missing.
bool convertFileToKeyColumns(const QString &path, const QString &schemaScript,
                             QString *error = nullptr);

} // namespace corvane::data
