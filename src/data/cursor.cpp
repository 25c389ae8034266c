/*
 * Implements the recordset that keeps only the rowids of its rows in m_rowids and reads the row
 * under m_pos with one prepared single-row query when a value is asked for. loadKeys collects the
 * rowids all at once for a table, a WHERE/ORDER BY or a SELECT naming rowid. For a walking cursor,
 * fetchChunk reads them in growing steps as moves, counts and BOF/EOF checks reach further.
 * Changes collect in m_buffer through addNew or edit and setValue, and only update writes them.
 * Moves, requery, close and deleteCurrent drop a pending change. Column names and types are read
 * lazily by readColumns on first need.
 */
#include "cursor.h"

#include "database.h"
#include "textkeys.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

#include <algorithm>
#include <limits>

namespace corvane::data {

// Delegates with an empty WHERE, no bound values and an empty ORDER BY, so the rows come in rowid
// order.
Cursor::Cursor(QSqlDatabase db, QString table) : Cursor(std::move(db), std::move(table), {}, {}) {}

Cursor::Cursor(QSqlDatabase db, QString table, QString where, QVariantList values, QString orderBy)
    : m_db(std::move(db)), m_table(std::move(table)), m_where(std::move(where)),
      m_whereValues(std::move(values)), m_orderBy(std::move(orderBy))
{
    // A failing WHERE on a table that exists leaves an open cursor with no rows and loadKeys's
    // error. Only a missing table closes it, by clearing m_table, which isOpen tests.
    if (!loadKeys() && !tableExists(m_db, m_table)) {
        m_lastError = QStringLiteral("no such table: ") + m_table;
        m_table.clear();
        return;
    }
    // Position 0 stands on the first row; -1 makes bof() true.
    m_pos = m_rowids.isEmpty() ? -1 : 0;
}

Cursor Cursor::overSelect(QSqlDatabase db, QString baseTable, QString selectSql,
                          QVariantList values)
{
    Cursor c;
    c.m_db = std::move(db);
    c.m_table = std::move(baseTable);
    c.m_select = std::move(selectSql);
    c.m_whereValues = std::move(values);
    // Refused when the SELECT fails, names no rowid, or its base table does not exist.
    if (!c.loadKeys() || !tableExists(c.m_db, c.m_table)) {
        // loadKeys may have succeeded while the base table is missing, leaving no error text of
        // its own.
        if (c.m_lastError.isEmpty())
            c.m_lastError = QStringLiteral("no such table: ") + c.m_table;
        // With m_table empty the cursor counts as closed, and readColumns and loadKeys do nothing.
        c.m_table.clear();
        c.m_select.clear();
        c.m_rowids.clear();
        return c;
    }
    c.m_pos = c.m_rowids.isEmpty() ? -1 : 0;
    return c;
}

void Cursor::readColumns() const
{
    if (m_columnsRead || m_table.isEmpty())
        return;
    // Set first so that a table with no columns is not read again on every call.
    m_columnsRead = true;
    // For a SELECT cursor m_fields already holds the result's column names from loadKeys; the copy
    // keeps them for the filter below.
    QStringList selectFields = m_fields;
    m_tableFields.clear();
    m_types.clear();
    QSqlDatabase db = m_db;
    for (const ColumnInfo &col : columnInfo(db, m_table)) {
        m_tableFields << col.name;
        m_types.insert(col.name.toUpper(), col.type.toUpper());
    }
    // Built from the table's own columns even over a SELECT, because update writes to the base
    // table.
    m_keyColumns = keyColumnsOf(m_tableFields);
    if (m_select.isEmpty()) {
        m_fields = m_tableFields;
        return;
    }
    // A computed column has no declared type; a base column keeps the table's.
    for (auto it = m_types.begin(); it != m_types.end();)
        it = selectFields.contains(it.key(), Qt::CaseInsensitive) ? std::next(it)
                                                                  : m_types.erase(it);
}

bool Cursor::hasField(const QString &name) const
{
    readColumns();
    for (const QString &f : m_fields)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

Cursor Cursor::walkingTable(QSqlDatabase db, QString table, QString where, QVariantList values)
{
    Cursor c;
    c.m_db = std::move(db);
    c.m_table = std::move(table);
    c.m_where = std::move(where);
    c.m_whereValues = std::move(values);
    c.m_walking = true;
    // Checked up front because loadKeys runs no query for a walking cursor and so cannot report a
    // missing table.
    if (!tableExists(c.m_db, c.m_table)) {
        c.m_lastError = QStringLiteral("no such table: ") + c.m_table;
        c.m_table.clear();
        return c;
    }
    c.loadKeys();
    // isEmpty() runs the first walking step (64 rows), so the first screen is ready on return.
    c.m_pos = c.isEmpty() ? -1 : 0;
    return c;
}

bool Cursor::fetchChunk() const
{
    if (m_complete)
        return false;
    // Past the last row read, in the table's own order: each step goes on where the
    // previous one stopped, walking the table rather than its indexes.
    QString sql = QStringLiteral("SELECT ") + dialect::rowId() + QStringLiteral(" FROM ") +
                  dialect::walkedTable(m_table) + QStringLiteral(" WHERE ") + dialect::rowId() +
                  QStringLiteral(" > ?");
    if (!m_where.trimmed().isEmpty())
        sql += QStringLiteral(" AND (") + m_where + QLatin1Char(')');
    sql += QStringLiteral(" ORDER BY ") + dialect::rowId() + QStringLiteral(" LIMIT ?");
    QVariantList values;
    // The first step starts below every rowid; later ones start after the last rowid read. The
    // bound values follow the order of the ? marks: start rowid, then the WHERE's values, then the
    // LIMIT.
    values << (m_rowids.isEmpty() ? std::numeric_limits<qint64>::min() : m_rowids.last());
    values << m_whereValues << m_chunk;
    QSqlDatabase db = m_db;
    QSqlQuery q = select(db, sql, values);
    int read = 0;
    while (q.isActive() && q.next()) {
        m_rowids.append(q.value(0).toLongLong());
        ++read;
    }
    // A short step or a failed query ends the walk. A step that exactly fills its limit is
    // followed by one more, which may find nothing.
    if (!q.isActive() || read < m_chunk)
        m_complete = true;
    // A few rows show the first screen; the steps grow so a walk to the end stays quick.
    m_chunk = std::min(m_chunk * 4, 65536);
    return read > 0;
}

void Cursor::fetchUpTo(int index) const
{
    // For a non-walking cursor m_complete is already true, so this returns at once.
    while (!m_complete && m_rowids.size() <= index)
        fetchChunk();
}

void Cursor::fetchAll() const
{
    while (!m_complete)
        fetchChunk();
}

bool Cursor::loadKeys()
{
    m_rowids.clear();
    // Forces the current row to be read again after the rowids change.
    m_currentLoaded = -1;
    if (m_table.isEmpty())
        return false;
    // A walking cursor only resets its walk here; fetchChunk reads the rowids as they are needed.
    if (m_walking) {
        m_complete = false;
        m_chunk = 64;
        return true;
    }
    const QString rowid = dialect::rowId();
    if (!m_select.isEmpty()) {
        // Only the row identities are kept: the walk reads the rest row by row.
        QSqlQuery q = select(m_db, m_select, m_whereValues);
        const QSqlRecord rec = q.record();
        const int at = rec.indexOf(rowid);
        if (!q.isActive() || at < 0) {
            m_lastError = q.isActive()
                              ? QStringLiteral("the SELECT does not name the rowid of ") + m_table
                              : q.lastError().text();
            qCDebug(lcData) << "cursor over a SELECT:" << m_lastError;
            return false;
        }
        // Filled only on the first load, so a requery keeps the column list already handed out.
        if (m_fields.isEmpty())
            for (int i = 0; i < rec.count(); ++i)
                m_fields << rec.fieldName(i);
        while (q.next())
            m_rowids.append(q.value(at).toLongLong());
        return true;
    }
    QString sql =
        QStringLiteral("SELECT ") + rowid + QStringLiteral(" FROM ") + dialect::quoteName(m_table);
    if (!m_where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + m_where;
    // The rowid is appended as a last ordering term, so rows with equal ORDER BY values keep a
    // fixed order between loads. Example: "NAME" becomes "NAME, rowid".
    sql += QStringLiteral(" ORDER BY ") +
           (m_orderBy.trimmed().isEmpty() ? rowid : m_orderBy + QStringLiteral(", ") + rowid);
    QSqlQuery q = select(m_db, sql, m_whereValues);
    if (!q.isActive()) {
        m_lastError = q.lastError().text();
        return false;
    }
    while (q.next())
        m_rowids.append(q.value(0).toLongLong());
    return true;
}

QString Cursor::rowSql() const
{
    // Over a SELECT the row is picked from its result, so joined and computed columns
    // come with it; the engine pushes the rowid test down into the SELECT.
    if (!m_select.isEmpty())
        return QStringLiteral("SELECT * FROM (") + m_select + QStringLiteral(") WHERE ") +
               dialect::rowId() + QStringLiteral(" = ?");
    return QStringLiteral("SELECT * FROM ") + dialect::quoteName(m_table) +
           QStringLiteral(" WHERE ") + dialect::rowId() + QStringLiteral(" = ?");
}

void Cursor::loadCurrent() const
{
    if (!hasCurrent()) {
        m_current = QSqlRecord();
        m_currentLoaded = -1;
        return;
    }
    const qint64 id = m_rowids[m_pos];
    // The same row read last time is kept, so repeated value() calls run no query.
    if (id == m_currentLoaded)
        return;
    auto prepare = [this] {
        m_rowQuery = QSqlQuery(m_db);
        m_rowQuery.setForwardOnly(true);
        m_rowQueryReady = m_rowQuery.prepare(rowSql());
    };
    auto bind = [this, id] {
        int i = 0;
        // The SELECT's own ? marks come first in rowSql, so its values are bound before the rowid;
        // a table cursor binds only the rowid.
        if (!m_select.isEmpty())
            for (const QVariant &v : m_whereValues)
                m_rowQuery.bindValue(i++, v);
        m_rowQuery.bindValue(i, id);
    };
    if (!m_rowQueryReady)
        prepare();
    bind();
    bool ok = m_rowQueryReady && m_rowQuery.exec();
    if (!ok) {
        // The connection may have been opened again since: prepare afresh once.
        prepare();
        bind();
        ok = m_rowQueryReady && m_rowQuery.exec();
    }
    if (ok && m_rowQuery.next()) {
        m_current = m_rowQuery.record();
        m_currentLoaded = id;
        // The row is copied into m_current, and the statement is released while staying prepared
        // for the next row.
        m_rowQuery.finish();
    } else {
        m_current = QSqlRecord();
        m_currentLoaded = -1;
    }
}

void Cursor::dropPending()
{
    m_mode = EditMode::None;
    m_buffer = QSqlRecord();
}

void Cursor::moveFirst()
{
    dropPending();
    m_deleted = false;
    m_pos = isEmpty() ? -1 : 0;
}

void Cursor::moveLast()
{
    dropPending();
    m_deleted = false;
    fetchAll();
    m_pos = m_rowids.isEmpty() ? -1 : int(m_rowids.size()) - 1;
}

void Cursor::moveNext()
{
    dropPending();
    // On an empty cursor, position 0 leaves both bof() and eof() true.
    if (isEmpty()) {
        m_pos = 0;
        return;
    }
    if (m_deleted) {
        // The rows after the deleted one moved up into its place.
        m_deleted = false;
        if (m_pos < 0)
            m_pos = 0;
        return;
    }
    // Reads far enough for the next row to be known. m_pos stops at size(), one past the last row,
    // which eof() reports.
    fetchUpTo(m_pos + 1);
    if (m_pos < m_rowids.size())
        ++m_pos;
}

void Cursor::movePrevious()
{
    dropPending();
    m_deleted = false;
    // Stops at -1, which bof() reports.
    if (m_pos >= 0)
        --m_pos;
}

bool Cursor::moveToRowid(qint64 rowid)
{
    int i = int(m_rowids.indexOf(rowid));
    // Rows not read yet are searched by walking further. For a non-walking cursor fetchChunk
    // returns false at once.
    while (i < 0 && fetchChunk())
        i = int(m_rowids.indexOf(rowid));
    if (i < 0)
        return false;
    dropPending();
    m_deleted = false;
    m_pos = i;
    return true;
}

QVariant Cursor::value(const QString &field) const
{
    // While an edit or append is open, reads show the pending values, not the stored row.
    if (m_mode != EditMode::None)
        return m_buffer.value(field);
    loadCurrent();
    return m_current.value(field);
}

core::Decimal Cursor::money(const QString &field) const
{
    // The column holds a whole number of ten-thousandths, as core::Decimal stores it.
    return core::Decimal::fromStored(value(field).toLongLong());
}

bool Cursor::writable(const QString &field) const
{
    if (m_select.isEmpty())
        return true;
    readColumns();
    // Over a SELECT only columns of the base table can be written: a joined or computed column has
    // nowhere to go.
    return m_tableFields.contains(field, Qt::CaseInsensitive);
}

bool Cursor::setValue(const QString &field, const QVariant &v)
{
    if (m_mode == EditMode::None || !writable(field))
        return false;
    const int i = m_buffer.indexOf(field);
    if (i < 0)
        return false;
    m_buffer.setValue(i, v);
    // Marking the field generated is what makes update include it in the write.
    m_buffer.setGenerated(i, true);
    return true;
}

bool Cursor::setMoney(const QString &field, core::Decimal amount)
{
    return setValue(field, amount.toStored());
}

QSqlRecord Cursor::emptyRecord() const
{
    // Over a SELECT the fields carry names only, with no types from the table.
    if (m_select.isEmpty())
        return m_db.record(m_table);
    QSqlRecord rec;
    for (const QString &f : m_fields)
        rec.append(QSqlField(f));
    return rec;
}

bool Cursor::addNew()
{
    if (!isOpen())
        return false;
    QSqlRecord rec = emptyRecord();
    for (int i = 0; i < rec.count(); ++i) {
        rec.setValue(i, QVariant());
        rec.setGenerated(i, false); // unset fields take the column default
    }
    m_buffer = rec;
    m_mode = EditMode::Append;
    return true;
}

bool Cursor::edit()
{
    if (!hasCurrent())
        return false;
    loadCurrent();
    if (m_currentLoaded < 0)
        return false; // the row is gone or unreadable: nothing to edit
    // Every field starts unmarked, so update writes only the fields changed by setValue.
    m_buffer = m_current;
    for (int i = 0; i < m_buffer.count(); ++i)
        m_buffer.setGenerated(i, false);
    m_mode = EditMode::Edit;
    return true;
}

bool Cursor::update()
{
    if (m_mode == EditMode::None)
        return false;
    // A QVariantMap holds the written columns sorted by name, which fixes the column order of the
    // statement.
    QVariantMap written;
    for (int i = 0; i < m_buffer.count(); ++i)
        if (m_buffer.isGenerated(i) && writable(m_buffer.fieldName(i)))
            written.insert(m_buffer.fieldName(i), m_buffer.value(i));
    // Each column written takes its key column along, so lookups and orderings by the
    // key find the row as it now reads.
    readColumns();
    addKeys(written, m_keyColumns);
    QStringList names;
    QVariantList values;
    for (auto it = written.cbegin(); it != written.cend(); ++it) {
        names << dialect::quoteName(it.key());
        values << it.value();
    }
    QSqlQuery q(m_db);
    bool ok = false;
    if (m_mode == EditMode::Append) {
        // Every row found so far is in the list before the new one joins its end, so
        // a later walking step cannot meet the new row a second time.
        fetchAll();
        QString sql;
        // With no field set, every column takes its default.
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO ") + dialect::quoteName(m_table) +
                  QStringLiteral(" DEFAULT VALUES");
        } else {
            QStringList marks;
            for (int i = 0; i < names.size(); ++i)
                marks << QStringLiteral("?");
            sql = QStringLiteral("INSERT INTO ") + dialect::quoteName(m_table) + QStringLiteral(" (") +
                  names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                  marks.join(QStringLiteral(", ")) + QLatin1Char(')');
        }
        ok = q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        ok = ok && q.exec();
        if (ok) {
            // The new rowid joins the end of the list and the cursor stands on it there, whatever
            // the ORDER BY would say.
            const qint64 id = q.lastInsertId().toLongLong();
            m_rowids.append(id);
            m_pos = int(m_rowids.size()) - 1;
            m_deleted = false;
        }
    } else {
        if (!hasCurrent()) {
            dropPending();
            return false;
        }
        // An edit that changed nothing closes successfully without touching the file.
        if (names.isEmpty()) {
            dropPending();
            return true;
        }
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        ok = q.prepare(QStringLiteral("UPDATE ") + dialect::quoteName(m_table) +
                       QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                       QStringLiteral(" WHERE ") + dialect::rowId() + QStringLiteral(" = ?"));
        for (const QVariant &v : values)
            q.addBindValue(v);
        // Bound last, for the ? of the WHERE after the SET values.
        q.addBindValue(m_rowids[m_pos]);
        ok = ok && q.exec();
    }
    if (!ok) {
        // The pending row stays open, so the caller can put it right and write again.
        m_lastError = errorText(q.lastError());
        qCDebug(lcData) << "cursor update failed on" << m_table << m_lastError;
        return false;
    }
    // Forces the written row to be read back on the next value().
    m_currentLoaded = -1;
    dropPending();
    return true;
}

void Cursor::cancelUpdate()
{
    dropPending();
}

bool Cursor::deleteCurrent()
{
    dropPending();
    if (!hasCurrent())
        return false;
    const bool ok = exec(m_db,
                         QStringLiteral("DELETE FROM ") + dialect::quoteName(m_table) +
                             QStringLiteral(" WHERE ") + dialect::rowId() + QStringLiteral(" = ?"),
                         {m_rowids[m_pos]});
    if (!ok)
        return false;
    // Later rows shift down into m_pos. m_deleted keeps hasCurrent() false until moveNext, which
    // then stays in place.
    m_rowids.removeAt(m_pos);
    m_currentLoaded = -1;
    m_deleted = true;
    return true;
}

void Cursor::requery()
{
    // Holds -1 when no row is current, so the cursor returns to the first row.
    const qint64 keep = currentRowid();
    dropPending();
    m_deleted = false;
    loadKeys();
    int i = keep >= 0 ? int(m_rowids.indexOf(keep)) : -1;
    // A walking cursor keeps reading until the kept row is found or the walk ends.
    while (keep >= 0 && i < 0 && fetchChunk())
        i = int(m_rowids.indexOf(keep));
    m_pos = i >= 0 ? i : (isEmpty() ? -1 : 0);
}

void Cursor::close()
{
    dropPending();
    // Drops the prepared row statement; a reopened cursor would prepare it again.
    m_rowQuery = QSqlQuery();
    m_rowQueryReady = false;
    m_rowids.clear();
    m_table.clear();
    m_select.clear();
    m_pos = -1;
    m_currentLoaded = -1;
}

} // namespace corvane::data
