#pragma once

#include "data/rowpages.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

namespace corvane::ui {

// A grid model over rows read a page at a time (data::RowPages): lists of a million
// rows show at once, each value turned into its text as it is painted. Until
// showAll() only the first rows are shown, so fitting the columns to their values
// measures a screenful, not every row.
//
// The columns are the rows' own, with headings set from outside (setHeaderData), or a
// chosen set of fields with fixed captions (setFields), which headings from outside
// leave as they are.
class RowPagesModel : public QAbstractTableModel
{
public:
    using Shown = QString (*)(const QString &field, const QVariant &value);
    explicit RowPagesModel(Shown shown, int fittedRows = 256, QObject *parent = nullptr);

    void setFields(QStringList fields, QStringList captions);
    void setRows(data::RowPages rows);
    void showAll();
    const data::RowPages &rows() const { return m_rows; }
    // The field under a column, and those of every column.
    QString field(int column) const;
    QStringList fields() const { return m_fields.isEmpty() ? m_rows.columns() : m_fields; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    Shown m_shown;
    int m_fittedRows;
    QStringList m_fields;   // empty: the rows' own columns
    QStringList m_captions; // with m_fields
    QList<int> m_at;        // the place of each chosen field among the rows' columns, or -1
    data::RowPages m_rows;
    int m_shownRows = 0;
    QHash<quint64, QVariant> m_headers; // (role << 32 | section) of the columns
};

} // namespace corvane::ui
