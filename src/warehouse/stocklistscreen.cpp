/*
 * Provides the base for browse-only stock lists, plus shownStockValue, the formatter that these
 * lists and the history screen share. The constructor builds a read-only grid and the four move
 * commands, each passing a fixed step to ui::moveGridRow. Every activation rebuilds the grid's
 * model from the subclass's readRows, lays out the columns, enables the moves only when there are
 * rows and selects the first. Subclasses add their own buttons through addCommand, which slots
 * them in after the moves and before the stretch.
 */
#include "stocklistscreen.h"

#include "core/decimal.h"
#include "core/formats.h"
#include "ui/grids.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace corvane::warehouse {

// A null value shows as empty. PREZZO_VENDITA (matched in any case) is read as a stored integer
// through Decimal::fromStored and formatted as money. Columns starting with QT_ are read as
// doubles in the regional format. Any other column shows its plain string.
QString shownStockValue(const QString &column, const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (column.compare(QLatin1String("PREZZO_VENDITA"), Qt::CaseInsensitive) == 0)
        return core::formatMoney(core::Decimal::fromStored(value.toLongLong()));
    if (column.startsWith(QLatin1String("QT_"), Qt::CaseInsensitive))
        return core::formatRegional(core::Decimal::fromDouble(value.toDouble()));
    return value.toString();
}

StockListScreen::StockListScreen(ui::AppContext &ctx, const QString &name, const QString &title, QWidget *parent)
    : Screen(ctx, name, parent)
{
    setWindowTitle(title);
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(title));
    m_grid = ui::makeReadOnlyGrid(QStringLiteral("Griglia_") + name);
    m_grid->setMinimumSize(640, 380);
    layout->addWidget(m_grid, 1);
    m_commands = new QHBoxLayout;
    const struct
    {
        const char *name;
        const char *caption;
        int step;
    } moves[] = {{"prim", "<<", -2}, {"indietro", "<", -1}, {"avanti", ">", 1}, {"ult", ">>", 2}};
    for (const auto &m : moves) {
        QPushButton *b = makeCommand(QString::fromLatin1(m.name), QString::fromLatin1(m.caption));
        const int step = m.step;
        connect(b, &QPushButton::clicked, this, [this, step] { moveBy(step); });
        m_commands->addWidget(b);
    }
    m_commands->addStretch();
    layout->addLayout(m_commands);
}

void StockListScreen::addCommand(QPushButton *command)
{
    // count() - 1 is the position of the stretch added last in the constructor, so each added
    // command lands after the moves and the earlier added commands, and stays left-aligned.
    m_commands->insertWidget(m_commands->count() - 1, command);
}

int StockListScreen::currentRow() const
{
    return ui::currentGridRow(m_grid);
}

void StockListScreen::onActivated()
{
    const data::warehouse::ListRows rows = readRows();
    // The cast relies on the grid from makeReadOnlyGrid carrying a QStandardItemModel; clear()
    // drops the old rows and headings before the fresh read.
    auto *model = static_cast<QStandardItemModel *>(m_grid->model());
    model->clear();
    for (const QVariantList &values : rows.values) {
        QList<QStandardItem *> row;
        for (int c = 0; c < rows.columns.size(); ++c)
            row << new QStandardItem(shownStockValue(rows.columns[c], values.value(c)));
        model->appendRow(row);
    }
    ui::presentColumns(m_grid, rows.columns, context());
    // With no rows the moves are disabled and nothing is selected.
    const bool any = !rows.values.isEmpty();
    for (const char *n : {"prim", "indietro", "avanti", "ult"})
        command(QString::fromLatin1(n))->setEnabled(any);
    if (any)
        move(0);
}

void StockListScreen::move(int row)
{
    ui::selectGridRow(m_grid, row);
}

void StockListScreen::moveBy(int step)
{
    // At either end: a beep, and the row stays.
    if (!ui::moveGridRow(m_grid, step))
        context().desktop().beep();
}

} // namespace corvane::warehouse
