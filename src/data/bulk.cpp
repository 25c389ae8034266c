/*
 * Runs SQL statements straight on the SQLite engine under a Qt SQL connection, binding QVariant
 * values by their type. PreparedRows prepares one statement from UTF-16 text. Values are bound by
 * index, and the first bind that fails is recorded and blocks the run until reset() clears it.
 * exec() runs a write and resets at once; next() and value() walk a read until reset(). TableRows
 * builds an INSERT, or an UPDATE by rowid, over a table's columns. It drops the table's key
 * columns from the given list and binds each key from its source column's value, so the
 * placeholders run: columns, then keys, then the rowid.
 */
#include "bulk.h"

#include "database.h"
#include "textkeys.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlDriver>

#include <sqlite3.h>

namespace corvane::data {

namespace {

// The raw handle is taken only when the driver reports it as "sqlite3*". A closed connection or
// any other driver gives null, which leaves PreparedRows invalid with "database non aperto".
sqlite3 *engineOf(QSqlDatabase &db)
{
    if (!db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.constData());
}

QString engineError(sqlite3 *engine)
{
    return QString::fromUtf8(sqlite3_errmsg(engine));
}

// A null QString is NULL, but an empty non-null one is not, so it binds as empty text. Invalid
// dates and date-times also count as NULL.
bool isNullValue(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(v.constData())->isNull();
    case QMetaType::QDate:
        return !static_cast<const QDate *>(v.constData())->isValid();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime *>(v.constData())->isValid();
    default:
        return false;
    }
}

} // namespace

PreparedRows::PreparedRows(QSqlDatabase &db, const QString &sql)
{
    sqlite3 *engine = engineOf(db);
    if (!engine) {
        m_error = QStringLiteral("database non aperto");
        return;
    }
    // The length is in bytes, two per UTF-16 unit. On failure the statement is finalized and left
    // null, so isValid() is false and every later call returns early.
    const int rc =
        sqlite3_prepare16_v2(engine, sql.utf16(), int(sql.size() * 2), &m_statement, nullptr);
    if (rc != SQLITE_OK) {
        m_error = engineError(engine);
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
    }
}

PreparedRows::~PreparedRows()
{
    sqlite3_finalize(m_statement);
}

void PreparedRows::bind(int index, const QVariant &v)
{
    if (!m_statement)
        return;
    // SQLite numbers placeholders from 1, so index 0 binds ?1.
    const int at = index + 1;
    int rc = SQLITE_OK;
    if (isNullValue(v)) {
        rc = sqlite3_bind_null(m_statement, at);
    } else {
        switch (v.typeId()) {
        case QMetaType::QString: {
            const auto *s = static_cast<const QString *>(v.constData());
            // With SQLITE_TRANSIENT SQLite copies the text, so a temporary such as the one in the
            // default branch can go away after the call.
            rc = sqlite3_bind_text16(m_statement, at, s->utf16(), int(s->size() * 2),
                                     SQLITE_TRANSIENT);
            break;
        }
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::LongLong:
        case QMetaType::Long:
            rc = sqlite3_bind_int64(m_statement, at, v.toLongLong());
            break;
        case QMetaType::Double:
        case QMetaType::Float:
            rc = sqlite3_bind_double(m_statement, at, v.toDouble());
            break;
        case QMetaType::QByteArray: {
            const auto *b = static_cast<const QByteArray *>(v.constData());
            rc = sqlite3_bind_blob(m_statement, at, b->constData(), int(b->size()),
                                   SQLITE_TRANSIENT);
            break;
        }
        default: {
            const QString s = v.toString();
            rc = sqlite3_bind_text16(m_statement, at, s.utf16(), int(s.size() * 2),
                                     SQLITE_TRANSIENT);
        }
        }
    }
    // Only the first failing bind keeps its message. m_failed then makes exec() and next() skip
    // the step until reset() clears it.
    if (rc != SQLITE_OK && !m_failed) {
        m_failed = true;
        m_error = engineError(sqlite3_db_handle(m_statement));
    }
}

bool PreparedRows::exec()
{
    if (!m_statement)
        return false;
    bool ok = !m_failed;
    if (ok) {
        m_error.clear();
        const int rc = sqlite3_step(m_statement);
        // A statement that returns rows also counts as success, but only its first step is taken.
        ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
        if (!ok)
            m_error = engineError(sqlite3_db_handle(m_statement));
    }
    // Reset runs even after a failed bind, so the next row starts with cleared bindings and no
    // failure flag.
    reset();
    return ok;
}

bool PreparedRows::next()
{
    if (!m_statement || m_failed)
        return false;
    // m_running only marks the first step of a read, so the previous error is cleared once rather
    // than on every row.
    if (!m_running) {
        m_error.clear();
        m_running = true;
    }
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        m_error = engineError(sqlite3_db_handle(m_statement));
        m_failed = true;
    }
    return false;
}

QVariant PreparedRows::value(int column) const
{
    switch (sqlite3_column_type(m_statement, column)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(m_statement, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_statement, column);
    case SQLITE_TEXT: {
        const auto *text =
            static_cast<const char16_t *>(sqlite3_column_text16(m_statement, column));
        // The byte count divided by two gives the number of UTF-16 units.
        return QString::fromUtf16(text, sqlite3_column_bytes16(m_statement, column) / 2);
    }
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char *>(sqlite3_column_blob(m_statement, column)),
                          sqlite3_column_bytes(m_statement, column));
    default:
        // SQL NULL comes back as a null QString variant.
        return QVariant(QMetaType::fromType<QString>());
    }
}

void PreparedRows::reset()
{
    if (!m_statement)
        return;
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_failed = false;
    m_running = false;
}

// Key columns come keyed by their upper-cased source column. If keys maps A to K and columns is
// {A, K, B}, then m_columns is {A, B}, the column list is A, B, K, and m_keySources is {0}.
TableRows::TableRows(QSqlDatabase &db, const QString &table, const QStringList &columns, Kind kind)
{
    const QHash<QString, QString> keys = keyColumnsOf(db, table);
    QSet<QString> keyNames;
    for (const QString &k : keys)
        keyNames.insert(k.toUpper());
    for (const QString &c : columns)
        if (!keyNames.contains(c.toUpper()))
            m_columns << c;
    QStringList names;
    for (const QString &c : std::as_const(m_columns))
        names << dialect::quoteName(c);
    for (int i = 0; i < m_columns.size(); ++i) {
        const auto key = keys.constFind(m_columns[i].toUpper());
        if (key == keys.cend())
            continue;
        m_keySources << i;
        names << dialect::quoteName(*key);
    }
    QString sql;
    if (kind == Kind::Insert) {
        QStringList marks;
        for (qsizetype i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        sql = QStringLiteral("INSERT INTO ") + dialect::quoteName(table) + QStringLiteral(" (") +
              names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
              marks.join(QStringLiteral(", ")) + QLatin1Char(')');
    } else {
        QStringList sets;
        for (const QString &n : std::as_const(names))
            sets << n + QStringLiteral(" = ?");
        // The rowid placeholder comes last. write() reaches it with `at` equal to the count of
        // columns plus keys.
        sql = QStringLiteral("UPDATE ") + dialect::quoteName(table) + QStringLiteral(" SET ") +
              sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ") + dialect::rowId() +
              QStringLiteral(" = ?");
    }
    m_statement = std::make_unique<PreparedRows>(db, sql);
}

bool TableRows::write(const QVariantList &values, qint64 rowid)
{
    // The values must match columns() one for one, or nothing is bound or run.
    if (!isValid() || values.size() != m_columns.size())
        return false;
    int at = 0;
    for (const QVariant &v : values)
        m_statement->bind(at++, v);
    for (const int source : std::as_const(m_keySources))
        m_statement->bind(at++, keyValue(values[source]));
    // A negative rowid leaves the last placeholder unbound, so it is NULL after the previous
    // reset. An UPDATE then matches no row.
    if (rowid >= 0)
        m_statement->bind(at, rowid);
    return m_statement->exec();
}

} // namespace corvane::data
