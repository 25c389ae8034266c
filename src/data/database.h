#pragma once

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

Q_DECLARE_LOGGING_CATEGORY(lcData)

namespace corvane::data {

// The form of the text rules that a file's indexes were built with (PRAGMA user_version).
inline constexpr int kTextRulesVersion = 1;

// Opens (or creates) an SQLite file under a connection name and gives it the
// program's text rules: the collation IT_NOCASE and a LIKE that ignore case,
// accented letters included ("città" = "CITTÀ").
QSqlDatabase openDatabase(const QString &path, const QString &connectionName);
void closeDatabase(const QString &connectionName);
// Registers the text rules on an already open connection (idempotent).
bool installTextRules(QSqlDatabase &db);

// Runs one statement with bound values. Failures are logged and reported by the
// return value; the program's screens mostly go on regardless.
bool exec(QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
// Runs a query and returns it positioned before its first row (or invalid).
QSqlQuery select(QSqlDatabase &db, const QString &sql, const QVariantList &values = {});
// First column of the first row, or an invalid variant.
QVariant scalar(QSqlDatabase &db, const QString &sql, const QVariantList &values = {});

bool tableExists(QSqlDatabase &db, const QString &table);
bool columnExists(QSqlDatabase &db, const QString &table, const QString &column);
QStringList columnNames(QSqlDatabase &db, const QString &table);

// Engine-specific SQL lives here so the rest stays portable.
namespace dialect {
// The pattern for "begins with text": %, _ and \ escaped, % appended. Use with likeClause().
QString likePrefix(const QString &typed);
// " LIKE ? ESCAPE '\'" for a column name.
QString likeClause(const QString &column);
// Quotes an identifier (table or column name).
QString quoteName(const QString &name);
} // namespace dialect

} // namespace corvane::data
