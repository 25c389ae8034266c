#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace corvane::data {

// Matching and ordering without regard to case or accents go through key columns:
// a column X that the program looks up or sorts by has a sibling X_K in the same
// table holding core::textKey(X), under a plain index. These helpers keep the keys
// right on every write.

// The key column of each column that has one, among a table's columns, keyed by the
// upper-cased column name ("COGNOME" -> "COGNOME_K").
QHash<QString, QString> keyColumnsOf(const QStringList &columns);
QHash<QString, QString> keyColumnsOf(QSqlDatabase &db, const QString &table);

// The value stored in a key column for a value of its column: the folded text, or
// NULL for NULL.
QVariant keyValue(const QVariant &value);

// Adds to `values` the key of every column in it that has a key column in `keys`
// (from keyColumnsOf); a key given by the caller is replaced.
void addKeys(QVariantMap &values, const QHash<QString, QString> &keys);

// Plain writes outside a Cursor, keys filled. Values are bound, never pasted in.
// Appends one row; returns its rowid, or -1 on failure.
qint64 insertRow(QSqlDatabase &db, const QString &table, QVariantMap values,
                 QString *error = nullptr);
// Writes `values` into the row with this rowid.
bool updateRow(QSqlDatabase &db, const QString &table, qint64 rowid, QVariantMap values,
               QString *error = nullptr);
// Writes `values` into every row matching `where` (with bound `whereValues`).
bool updateRows(QSqlDatabase &db, const QString &table, QVariantMap values, const QString &where,
                const QVariantList &whereValues, QString *error = nullptr);

// Recomputes every key column of a table from its column, for all rows.
bool fillKeyColumns(QSqlDatabase &db, const QString &table, QString *error = nullptr);

} // namespace corvane::data
