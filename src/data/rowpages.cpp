#include "rowpages.h"

#include "database.h"

#include <QSqlQuery>

namespace corvane::data {

namespace {

// Rows read at once: a few screenfuls, so scrolling reads now and then.
constexpr int kPageRows = 256;
// Pages kept: a jump to the end and back does not read the start again.
constexpr int kPagesKept = 32;

} // namespace

RowPages::RowPages(QSqlDatabase db, QString table, QStringList columns, QString where,
                   QVariantList values, QString orderBy)
    : m_db(std::move(db)), m_table(std::move(table)), m_columns(std::move(columns)),
      m_where(std::move(where)),
      m_values(std::move(values)), m_orderBy(std::move(orderBy))
{
    m_byRowid = m_orderBy == dialect::rowId();
    if (m_where.isEmpty()) {
        m_count = scalar(m_db, QStringLiteral("SELECT COUNT(*) FROM ") + dialect::quoteName(m_table)).toInt();
        return;
    }
    // A search looks at every row once, keeping the rows it finds: counting them and
    // then reading a page would look at every row twice.
    m_found = true;
    QSqlQuery q = select(m_db,
                         QStringLiteral("SELECT ") + dialect::rowId() +
                             QStringLiteral(" FROM ") + dialect::quoteName(m_table) +
                             QStringLiteral(" WHERE ") + m_where +
                             QStringLiteral(" ORDER BY ") + m_orderBy,
                         m_values);
    while (q.isActive() && q.next())
        m_rowids << q.value(0).toLongLong();
    m_count = int(m_rowids.size());
}

QVariantList RowPages::values(int position) const
{
    const Row *r = row(position);
    return r ? r->values : QVariantList();
}

qint64 RowPages::rowid(int position) const
{
    const Row *r = row(position);
    return r ? r->rowid : -1;
}

const RowPages::Row *RowPages::row(int position) const
{
    if (position < 0 || position >= m_count)
        return nullptr;
    const int page = position / kPageRows;
    auto it = m_pages.constFind(page);
    if (it == m_pages.constEnd()) {
        QStringList quoted;
        for (const QString &c : m_columns)
            quoted << dialect::quoteName(c);
        QString sql = QStringLiteral("SELECT ") + dialect::rowId() + QStringLiteral(", ") +
                      quoted.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") +
                      dialect::quoteName(m_table);
        QStringList where;
        QVariantList values;
        if (m_found) {
            // The rows found on this page, by their identity; put in order below.
            const qsizetype first = qsizetype(page) * kPageRows;
            const qsizetype n = std::min<qsizetype>(kPageRows, m_rowids.size() - first);
            QStringList marks;
            for (qsizetype i = 0; i < n; ++i) {
                marks << QStringLiteral("?");
                values << m_rowids[first + i];
            }
            where << dialect::rowId() + QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) +
                         QLatin1Char(')');
        } else if (!m_where.isEmpty()) {
            where << QLatin1Char('(') + m_where + QLatin1Char(')');
            values = m_values;
        }
        // In table order the page after one already read starts past its last row,
        // through the table's own index; any other page is counted off from the start.
        const auto previous = m_pages.constFind(page - 1);
        const bool after =
            !m_found && m_byRowid && previous != m_pages.constEnd() && !previous->isEmpty();
        if (after) {
            where << dialect::rowId() + QStringLiteral(" > ?");
            values << previous->last().rowid;
        }
        if (!where.isEmpty())
            sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
        sql += QStringLiteral(" ORDER BY ") + m_orderBy;
        if (!m_found) {
            sql += QStringLiteral(" LIMIT ?");
            values << kPageRows;
        }
        if (!after && !m_found) {
            sql += QStringLiteral(" OFFSET ?");
            values << qint64(page) * kPageRows;
        }
        QSqlQuery q = select(m_db, sql, values);
        QList<Row> rows;
        rows.reserve(kPageRows);
        const int n = int(m_columns.size());
        while (q.isActive() && q.next()) {
            Row r;
            r.rowid = q.value(0).toLongLong();
            r.values.reserve(n);
            for (int i = 0; i < n; ++i)
                r.values << q.value(i + 1);
            rows << r;
        }
        if (m_found) {
            // In the order the search found them (a row deleted since is left out).
            QHash<qint64, qsizetype> at;
            for (qsizetype i = 0; i < rows.size(); ++i)
                at.insert(rows[i].rowid, i);
            QList<Row> ordered;
            ordered.reserve(rows.size());
            const qsizetype first = qsizetype(page) * kPageRows;
            for (qsizetype i = first; i < std::min<qsizetype>(first + kPageRows, m_rowids.size());
                 ++i)
                if (const auto found = at.constFind(m_rowids[i]); found != at.constEnd())
                    ordered << rows[*found];
            rows = ordered;
        }
        if (m_pageOrder.size() >= kPagesKept)
            m_pages.remove(m_pageOrder.takeFirst());
        m_pageOrder << page;
        it = m_pages.insert(page, rows);
    }
    const int at = position % kPageRows;
    return at < it->size() ? &it->at(at) : nullptr;
}

} // namespace corvane::data
