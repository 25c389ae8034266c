#pragma once

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace corvane::data {

// The rows of a table read a page at a time: the movement history runs to millions of
// rows and the stock records to hundreds of thousands, and a list shows a screenful.
// The rows are counted once (a search keeps the identities of the rows it found); a
// row is read when first asked for, with the rest of its page, and the pages last read
// are kept. Copies share nothing; an empty one has no rows.
class RowPages
{
public:
    RowPages() = default;
    // The rows of `table` matching `where` (may be empty, with bound `values`), in
    // `orderBy` order, with `columns`.
    RowPages(QSqlDatabase db, QString table, QStringList columns, QString where,
             QVariantList values, QString orderBy);

    const QStringList &columns() const { return m_columns; }
    int count() const { return m_count; }
    // The values of the row at `position` (0-based), in columns() order; empty when out
    // of range or unreadable.
    QVariantList values(int position) const;
    qint64 rowid(int position) const;

private:
    struct Row
    {
        qint64 rowid = -1;
        QVariantList values;
    };
    const Row *row(int position) const;

    mutable QSqlDatabase m_db;
    QString m_table;
    QStringList m_columns;
    QString m_where;
    QVariantList m_values;
    QString m_orderBy;
    bool m_byRowid = false; // table order: a page can start after the last rowid read
    bool m_found = false;   // a search: its rows are known by their rowids
    QList<qint64> m_rowids;
    int m_count = 0;
    mutable QHash<int, QList<Row>> m_pages;
    mutable QList<int> m_pageOrder; // oldest read first
};

} // namespace corvane::data
