#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

struct sqlite3_stmt;

namespace corvane::data {

// One statement prepared once and run for many rows straight on the engine of a
// connection, inside whatever transaction the connection has open. A price list brings
// hundreds of thousands of rows, and the generic query layer spends more on each bound
// value (it names every placeholder anew) than the engine spends on the whole row.
// Values bind as the driver binds them: a null text or an invalid variant is NULL,
// whole numbers and yes/no as integers, doubles as reals, anything else as its text.
class PreparedRows
{
public:
    PreparedRows(QSqlDatabase &db, const QString &sql);
    ~PreparedRows();
    PreparedRows(const PreparedRows &) = delete;
    PreparedRows &operator=(const PreparedRows &) = delete;

    bool isValid() const { return m_statement != nullptr; }
    // The engine's words for the failure of the last run, empty when it went well.
    const QString &error() const { return m_error; }

    // Placeholders are numbered from 0 in the order they appear.
    void bind(int index, const QVariant &value);
    // Runs a write with the values bound; they are cleared for the next row.
    bool exec();

    // A read: runs with the values bound, then next() steps through the rows.
    bool next();
    QVariant value(int column) const;
    // Ends a read so the statement can run again.
    void reset();

private:
    sqlite3_stmt *m_statement = nullptr;
    QString m_error;
    bool m_failed = false;  // a value could not be bound, or a read failed
    bool m_running = false; // a read has begun
};

// Rows of one table written with fixed columns through one prepared statement, their
// key columns filled from the source columns as insertRow() and updateRow() fill them.
class TableRows
{
public:
    enum class Kind { Insert, UpdateByRowid };
    // `columns` in the order write() takes the values; key columns are left to the rows.
    TableRows(QSqlDatabase &db, const QString &table, const QStringList &columns,
              Kind kind = Kind::Insert);

    bool isValid() const { return m_statement && m_statement->isValid(); }
    const QString &error() const { return m_statement->error(); }
    const QStringList &columns() const { return m_columns; }

    // One row: the values in columns() order; the row's rowid for an update.
    bool write(const QVariantList &values, qint64 rowid = -1);

private:
    QStringList m_columns;
    QList<int> m_keySources; // per key column, the index of its source in m_columns
    std::unique_ptr<PreparedRows> m_statement;
};

} // namespace corvane::data
