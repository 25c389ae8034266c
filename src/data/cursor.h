#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVector>

#include "core/decimal.h"

namespace corvane::data {

// A recordset over one table, or over the rows of a table picked by a WHERE and
// ORDER BY, or over a SELECT (joined or computed columns) on a base table: first /
// previous / next / last with BOF and EOF, append, edit, update, cancel, delete and
// requery. It keeps only the rowids of its rows and reads the current row when it is
// reached; a pending edit is never written on its own: moving, requerying or closing
// drops it. Every write also fills the key column (X_K) of each column written.
class Cursor
{
public:
    enum class EditMode { None, Edit, Append };

    Cursor() = default;
    // Every row of the table, in table order.
    Cursor(QSqlDatabase db, QString table);
    // The rows of the table matching `where` (may be empty), ordered by `orderBy`
    // (may be empty), with bound values for the ? of the WHERE.
    Cursor(QSqlDatabase db, QString table, QString where, QVariantList values, QString orderBy = {});
    // The rows of a SELECT over `baseTable`, in the SELECT's order, with bound values
    // for its ?. The SELECT names the base table's row identity as a column called
    // rowid ("SELECT c.rowid, c.*, t.X FROM CLIENTI c JOIN ..."): rows are kept by it.
    // Every column can be read; only the columns named as the base table's columns
    // can be set, and a write goes to the base table alone.
    static Cursor overSelect(QSqlDatabase db, QString baseTable, QString selectSql,
                             QVariantList values = {});

    bool isOpen() const { return !m_table.isEmpty(); }
    // The table rows are written to (the base table of a SELECT).
    const QString &table() const { return m_table; }
    bool isOverSelect() const { return !m_select.isEmpty(); }
    // The columns a row shows: the table's, or the SELECT's.
    QStringList fieldNames() const
    {
        readColumns();
        return m_fields;
    }
    // The declared type of a field, upper-cased ("CURRENCY", "DATE", ...), read once
    // with the table's columns.
    QString declaredType(const QString &field) const
    {
        readColumns();
        return m_types.value(field.toUpper());
    }
    bool hasField(const QString &name) const;

    int recordCount() const
    {
        fetchAll();
        return int(m_rowids.size());
    }
    bool isEmpty() const
    {
        fetchUpTo(0);
        return m_rowids.isEmpty();
    }
    bool bof() const { return isEmpty() || m_pos < 0; }
    bool eof() const
    {
        fetchUpTo(m_pos);
        return m_rowids.isEmpty() || m_pos >= m_rowids.size();
    }
    bool hasCurrent() const { return !bof() && !eof() && !m_deleted; }
    int position() const { return m_pos; }
    qint64 currentRowid() const { return hasCurrent() ? m_rowids[m_pos] : -1; }

    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    // Positions on the row with this rowid; false when it is not among the rows.
    bool moveToRowid(qint64 rowid);

    // Value of a field of the current row, or of the pending edit while one is open.
    QVariant value(const QString &field) const;
    QString text(const QString &field) const { return value(field).toString(); }
    core::Decimal money(const QString &field) const; // CURRENCY columns (ten-thousandths)
    // Sets a field of the pending edit; ignored (false) when no edit or append is open
    // or the field is not a column of the table written to.
    bool setValue(const QString &field, const QVariant &value);
    bool setMoney(const QString &field, core::Decimal amount);

    EditMode editMode() const { return m_mode; }
    bool addNew();     // opens a new empty row
    bool edit();       // opens the current row for editing (false without a current row)
    // Writes the pending row; the cursor stands on it afterwards. On failure the row
    // stays pending (lastError() says why) and nothing moves.
    bool update();
    void cancelUpdate();
    bool deleteCurrent(); // deletes the current row; a move then goes on from there
    // Reads the rows again, staying on the same row when it still matches.
    void requery();
    void close();

    QString lastError() const { return m_lastError; }

    // The rows of `table` matching `where`, in table order, found by walking the table
    // and read as the moves reach them. For a search that many rows match (a letter
    // typed in a catalogue of 200,000 items): the first rows are found at once, where
    // collecting every match first would take as long as the whole search. A count or
    // a move to the last row walks the rest.
    static Cursor walkingTable(QSqlDatabase db, QString table, QString where, QVariantList values);

private:
    // In a walking cursor: reads rows until `index` is known or none are left.
    void fetchUpTo(int index) const;
    void fetchAll() const;
    bool fetchChunk() const;
    // The table's columns, read when first needed: a search that only shows rows
    // never pays for them.
    void readColumns() const;
    bool loadKeys(); // false when the query fails
    void loadCurrent() const;
    void dropPending();
    bool writable(const QString &field) const;
    QString rowSql() const;
    QSqlRecord emptyRecord() const;

    QSqlDatabase m_db;
    QString m_table;
    QString m_where;
    QVariantList m_whereValues;
    QString m_orderBy;
    QString m_select; // the SELECT of a cursor over one, else empty
    mutable bool m_columnsRead = false;
    mutable QStringList m_fields;
    mutable QStringList m_tableFields; // the columns of m_table
    mutable QHash<QString, QString> m_types;
    mutable QHash<QString, QString> m_keyColumns; // upper-cased column -> its key column
    mutable QVector<qint64> m_rowids;
    bool m_walking = false;            // rows read as the moves reach them
    mutable bool m_complete = true;    // every row's identity is in m_rowids
    mutable int m_chunk = 0;           // rows read by the next walking step
    int m_pos = -1;
    bool m_deleted = false;
    EditMode m_mode = EditMode::None;
    QSqlRecord m_buffer;
    mutable QSqlQuery m_rowQuery; // prepared once: reading a row is the hot path
    mutable bool m_rowQueryReady = false;
    mutable QSqlRecord m_current;
    mutable qint64 m_currentLoaded = -1;
    QString m_lastError;
};

} // namespace corvane::data
