#include "grids.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

namespace corvane::ui {

QTableView *makeReadOnlyGrid(const QString &name)
{
    auto *grid = new QTableView;
    grid->setObjectName(name);
    grid->setModel(new QStandardItemModel(grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 4);
    return grid;
}

} // namespace corvane::ui
