#include "cursor.h"

#include "database.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>

namespace corvane::data {

Cursor::Cursor(QSqlDatabase db, QString table) : Cursor(std::move(db), std::move(table), {}, {}) {}

Cursor::Cursor(QSqlDatabase db, QString table, QString where, QVariantList values, QString orderBy)
    : m_db(std::move(db)), m_table(std::move(table)), m_where(std::move(where)),
      m_whereValues(std::move(values)), m_orderBy(std::move(orderBy))
{
    QSqlQuery info = select(m_db, QStringLiteral("PRAGMA table_info(") + dialect::quoteName(m_table) +
                                      QLatin1Char(')'));
    while (info.isActive() && info.next()) {
        m_fields << info.value(1).toString();
        m_types.insert(m_fields.last().toUpper(), info.value(2).toString().toUpper());
    }
    if (m_fields.isEmpty()) {
        m_lastError = QStringLiteral("no such table: ") + m_table;
        m_table.clear();
        return;
    }
    loadKeys();
    m_pos = m_rowids.isEmpty() ? -1 : 0;
}

bool Cursor::hasField(const QString &name) const
{
    for (const QString &f : m_fields)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Cursor::loadKeys()
{
    m_rowids.clear();
    m_currentLoaded = -1;
    if (m_table.isEmpty())
        return;
    QString sql = QStringLiteral("SELECT rowid FROM ") + dialect::quoteName(m_table);
    if (!m_where.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + m_where;
    sql += QStringLiteral(" ORDER BY ") +
           (m_orderBy.trimmed().isEmpty() ? QStringLiteral("rowid") : m_orderBy + QStringLiteral(", rowid"));
    QSqlQuery q = select(m_db, sql, m_whereValues);
    if (!q.isActive())
        m_lastError = q.lastError().text();
    while (q.isActive() && q.next())
        m_rowids.append(q.value(0).toLongLong());
}

void Cursor::loadCurrent() const
{
    if (!hasCurrent()) {
        m_current = QSqlRecord();
        m_currentLoaded = -1;
        return;
    }
    const qint64 id = m_rowids[m_pos];
    if (id == m_currentLoaded)
        return;
    auto prepare = [this] {
        m_rowQuery = QSqlQuery(m_db);
        m_rowQuery.setForwardOnly(true);
        m_rowQueryReady = m_rowQuery.prepare(QStringLiteral("SELECT * FROM ") + dialect::quoteName(m_table) +
                                             QStringLiteral(" WHERE rowid = ?"));
    };
    if (!m_rowQueryReady)
        prepare();
    m_rowQuery.bindValue(0, id);
    bool ok = m_rowQueryReady && m_rowQuery.exec();
    if (!ok) {
        // The connection may have been opened again since: prepare afresh once.
        prepare();
        m_rowQuery.bindValue(0, id);
        ok = m_rowQueryReady && m_rowQuery.exec();
    }
    if (ok && m_rowQuery.next()) {
        m_current = m_rowQuery.record();
        m_currentLoaded = id;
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
    m_pos = m_rowids.isEmpty() ? -1 : 0;
}

void Cursor::moveLast()
{
    dropPending();
    m_deleted = false;
    m_pos = m_rowids.isEmpty() ? -1 : int(m_rowids.size()) - 1;
}

void Cursor::moveNext()
{
    dropPending();
    if (m_rowids.isEmpty()) {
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
    if (m_pos < m_rowids.size())
        ++m_pos;
}

void Cursor::movePrevious()
{
    dropPending();
    m_deleted = false;
    if (m_pos >= 0)
        --m_pos;
}

bool Cursor::moveToRowid(qint64 rowid)
{
    const int i = int(m_rowids.indexOf(rowid));
    if (i < 0)
        return false;
    dropPending();
    m_deleted = false;
    m_pos = i;
    return true;
}

QVariant Cursor::value(const QString &field) const
{
    if (m_mode != EditMode::None)
        return m_buffer.value(field);
    loadCurrent();
    return m_current.value(field);
}

core::Decimal Cursor::money(const QString &field) const
{
    return core::Decimal::fromStored(value(field).toLongLong());
}

bool Cursor::setValue(const QString &field, const QVariant &v)
{
    if (m_mode == EditMode::None)
        return false;
    const int i = m_buffer.indexOf(field);
    if (i < 0)
        return false;
    m_buffer.setValue(i, v);
    m_buffer.setGenerated(i, true);
    return true;
}

bool Cursor::setMoney(const QString &field, core::Decimal amount)
{
    return setValue(field, amount.toStored());
}

bool Cursor::addNew()
{
    if (!isOpen())
        return false;
    QSqlRecord rec = m_db.record(m_table);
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
    QStringList names;
    QVariantList values;
    for (int i = 0; i < m_buffer.count(); ++i) {
        if (!m_buffer.isGenerated(i))
            continue;
        names << dialect::quoteName(m_buffer.fieldName(i));
        values << m_buffer.value(i);
    }
    QSqlQuery q(m_db);
    bool ok = false;
    if (m_mode == EditMode::Append) {
        QString sql;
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
        if (names.isEmpty()) {
            dropPending();
            return true;
        }
        QStringList sets;
        for (const QString &n : names)
            sets << n + QStringLiteral(" = ?");
        ok = q.prepare(QStringLiteral("UPDATE ") + dialect::quoteName(m_table) + QStringLiteral(" SET ") +
                       sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?"));
        for (const QVariant &v : values)
            q.addBindValue(v);
        q.addBindValue(m_rowids[m_pos]);
        ok = ok && q.exec();
    }
    if (!ok) {
        m_lastError = q.lastError().text();
        qCDebug(lcData) << "cursor update failed on" << m_table << m_lastError;
    }
    m_currentLoaded = -1;
    dropPending();
    return ok;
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
                             QStringLiteral(" WHERE rowid = ?"),
                         {m_rowids[m_pos]});
    if (!ok)
        return false;
    m_rowids.removeAt(m_pos);
    m_currentLoaded = -1;
    m_deleted = true;
    return true;
}

void Cursor::requery()
{
    const qint64 keep = currentRowid();
    dropPending();
    m_deleted = false;
    loadKeys();
    const int i = keep >= 0 ? int(m_rowids.indexOf(keep)) : -1;
    m_pos = i >= 0 ? i : (m_rowids.isEmpty() ? -1 : 0);
}

void Cursor::close()
{
    dropPending();
    m_rowQuery = QSqlQuery();
    m_rowQueryReady = false;
    m_rowids.clear();
    m_table.clear();
    m_pos = -1;
    m_currentLoaded = -1;
}

} // namespace corvane::data
