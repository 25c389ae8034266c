#include "rowlist.h"

#include "core/decimal.h"
#include "core/formats.h"
#include "data/records.h"
#include "grids.h"

#include <QHeaderView>
#include <QStandardItemModel>

namespace corvane::ui {

namespace {

// Dates are kept as ISO text and amounts as ten-thousandths; the list shows them
// as the fields do.
QString shownText(const QString &column, const QVariant &v)
{
    if (v.isNull())
        return QString();
    if (column.startsWith(QLatin1String("DATA"))) {
        const QDate d = core::dateFromStorage(v.toString());
        return d.isValid() ? core::dateToDisplay(d) : v.toString();
    }
    if (column.startsWith(QLatin1String("IMPORTO")))
        return core::formatMoney(core::Decimal::fromStored(v.toLongLong()));
    return v.toString();
}

} // namespace

RowList::RowList(RecordScreen *screen, const QString &table, const QStringList &columns, QWidget *parent)
    : QTableView(parent), m_screen(screen), m_table(table), m_columns(columns)
{
    // One name per table: the name is also the section that keeps the column widths,
    // and the accounts' widths are not the cash book's.
    setObjectName(QStringLiteral("Lista_") + table);
    setModel(new QStandardItemModel(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->hide();
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { onClicked(i); });
    connect(screen, &RecordScreen::rowsChanged, this, [this] { refresh(); });
    connect(screen, &RecordScreen::rowShown, this, [this] { selectCurrent(); });
}

void RowList::refresh()
{
    auto *m = static_cast<QStandardItemModel *>(model());
    // Widths survive the refill: clear() would reset the header.
    m->removeRows(0, m->rowCount());
    m->setColumnCount(int(m_columns.size()));
    m->setHorizontalHeaderLabels(m_columns);
    QSqlDatabase db = m_screen->context().db();
    for (const data::TableRow &r : data::tableRows(db, m_table, m_columns)) {
        QList<QStandardItem *> row;
        for (int i = 0; i < m_columns.size(); ++i)
            row << new QStandardItem(shownText(m_columns[i], r.values.value(i)));
        row.first()->setData(r.rowid, Qt::UserRole);
        m->appendRow(row);
    }
    presentColumns(this, m_columns, m_screen->context());
    selectCurrent();
}

void RowList::selectCurrent()
{
    const qint64 rowid = m_screen->MOTORE_DB().currentRowid();
    auto *m = static_cast<QStandardItemModel *>(model());
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->item(r, 0)->data(Qt::UserRole).toLongLong() == rowid) {
            selectRow(r);
            return;
        }
    clearSelection();
}

void RowList::onClicked(const QModelIndex &index)
{
    // Moving would drop the row being typed.
    if (!index.isValid() || m_screen->state() != RecordScreen::State::Browse)
        return;
    auto *m = static_cast<QStandardItemModel *>(model());
    const qint64 rowid = m->item(index.row(), 0)->data(Qt::UserRole).toLongLong();
    if (m_screen->MOTORE_DB().moveToRowid(rowid))
        m_screen->showRow();
}

} // namespace corvane::ui
