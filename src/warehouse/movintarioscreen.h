#pragma once

#include "data/inventory.h"
#include "ui/screen.h"

#include <QAbstractTableModel>
#include <QHash>

class QTableView;

namespace corvane::warehouse {

// The grid model of the history lists. The history runs to a million rows: the model
// shows them all but reads only those on screen, a page at a time, and turns each
// value into its text as it is painted.
class HistoryTableModel : public QAbstractTableModel
{
public:
    using Shown = QString (*)(const QString &column, const QVariant &value);
    HistoryTableModel(Shown shown, QObject *parent = nullptr);

    // New rows. Until showAll(), only the first page's worth is shown: fitting the
    // columns to their values then measures the rows first seen, not a million.
    void setRows(data::RowPages rows);
    void showAll();
    const data::RowPages &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

private:
    Shown m_shown;
    data::RowPages m_rows;
    int m_shownRows = 0;
    QHash<quint64, QVariant> m_headers; // (role << 32 | section) of the columns
};

// "Movimenti di inventario": every row of the movement history, in table order or,
// after "Ordina per Codice", by code and date.
class MovintarioScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit MovintarioScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    // "Ordina per Codice".
    void sortByCode();

protected:
    void onActivated() override;

private:
    void fill();

    QTableView *m_grid = nullptr;
    HistoryTableModel *m_model = nullptr;
    bool m_byCode = false;
};

// The caption of a history column; the field's own name where it has none.
QString historyCaption(const QString &field);

} // namespace corvane::warehouse
