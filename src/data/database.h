#pragma once

#include <QLoggingCategory>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

Q_DECLARE_LOGGING_CATEGORY(lcData)

namespace corvane::data {

// The form of a file's text rules, kept in PRAGMA user_version:
// 0 or 1: text columns declared with the collation IT_NOCASE (the older format, which
//         no tool but this program can sort or compare);
// 2: no custom collation anywhere; matching and ordering go through key columns.
inline constexpr int kCollatedFormat = 1;
inline constexpr int kKeyColumnsFormat = 2;

// Opens (or creates) an SQLite file under a connection name and gives it the
// program's text rules (installTextRules).
QSqlDatabase openDatabase(const QString &path, const QString &connectionName);
void closeDatabase(const QString &connectionName);
// Registers the text rules on an already open connection (idempotent): a LIKE that
// ignores case and accents (core::textKey on both sides), the key function behind
// dialect::keyExpression, and the collation IT_NOCASE, still needed to read and convert
// a file of the older format.
bool installTextRules(QSqlDatabase &db);

// What went wrong, in the engine's own words when it gave any ("disk full"), for the
// user's message; the driver's words otherwise.
QString errorText(const QSqlError &error);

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

// One column of a table as declared: its type ("VARCHAR(25)", without any collation),
// its default as written in the declaration (empty for none) and NOT NULL.
struct ColumnInfo
{
    QString name;
    QString type;
    QString defaultSql;
    bool notNull = false;
};
QList<ColumnInfo> columnInfo(QSqlDatabase &db, const QString &table);

// The engine's check of the whole file: true when sound, else its report in `error`.
bool integrityCheck(QSqlDatabase &db, QString *error = nullptr);
// Writes a compacted copy of the database into `path`, which must not exist yet.
bool compactInto(QSqlDatabase &db, const QString &path, QString *error = nullptr);

// A condition with its bound values, to go after WHERE.
struct Condition
{
    QString sql;
    QVariantList values;
};

// Rows whose amount column (ten-thousandths) is shown ("1.234,50", rounded to the cent)
// beginning with the typed text: ranges of stored numbers, which an index can serve
// and which no formatting of every row is needed for. Empty when no amount shows it.
Condition amountShownBeginsWith(const QString &column, const QString &typed);

// Engine-specific SQL lives here so the rest stays portable.
namespace dialect {
// The pattern for "begins with text": %, _ and \ escaped, % appended. Use with likeClause().
// For free searches over many columns (LIKE ignores case and accents); a search on
// one column that has a key column uses beginsWith(), which its index serves.
QString likePrefix(const QString &typed);
// " LIKE ? ESCAPE '\'" for a column name.
QString likeClause(const QString &column);
// Quotes an identifier (table or column name).
QString quoteName(const QString &name);
// A table in a FROM clause, read in its own order without its indexes (for a walk of
// the table that stops after a few rows).
QString walkedTable(const QString &table);
// The engine's own row identity, which cursors keep rows by ("rowid").
QString rowId();
// Rows whose key column begins with the key of `typed` (core::textKey): a range on
// the key column's plain index, `keyColumn >= ? AND keyColumn < ?`. The typed text is
// only ever bound, so %, _, quotes and backslashes are plain characters.
Condition beginsWith(const QString &keyColumn, const QString &typed);
// Rows whose key column equals the key of `text`.
Condition equalsKey(const QString &keyColumn, const QString &text);
// An expression computing the key of a column inside a statement, for refilling keys in
// bulk. Only ever in statements the program runs, never in anything stored in the file
// (a view, index or trigger), which other tools must be able to read.
QString keyExpression(const QString &column);
// The number kept in the file's header for its format (kCollatedFormat, ...).
int fileFormat(QSqlDatabase &db);
bool setFileFormat(QSqlDatabase &db, int format);
// Whether a transaction is open on the connection (the caller's), so a writer joins it
// instead of opening its own.
bool inTransaction(QSqlDatabase &db);
} // namespace dialect

} // namespace corvane::data
