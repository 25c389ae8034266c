#pragma once

#include "data/rowpages.h"

#include <QAbstractTableModel>
#include <QStringList>

namespace corvane::documents {

// Some fields of document headers read a page at a time, each shown as the lists show
// it, under the grid's own captions. Until showAll() only the first rows are shown, so
// that fitting the columns to their values measures a screenful, not every document.
class DocumentRowsModel : public QAbstractTableModel
{
public:
    DocumentRowsModel(QStringList fields, QStringList captions, QObject *parent = nullptr);

    const QStringList &fields() const { return m_fields; }
    void setRows(data::RowPages rows);
    void showAll();
    const data::RowPages &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // The captions stay: a heading given from outside is taken and ignored.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    QStringList m_fields;
    QStringList m_captions;
    data::RowPages m_rows;
    QList<int> m_at; // the place of each shown field among the rows' fields, or -1
    int m_shownRows = 0;
};

} // namespace corvane::documents
