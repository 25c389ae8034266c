/*
 * Browses the movement history in a read-only grid whose standard model is replaced by a
 * ui::RowPagesModel that formats each cell through shownHistoryValue. The find box refills the
 * grid on every user edit, and activation refills it too. fill loads the pages from
 * findHistoryPages, presents the columns, shows every row, relabels the cost heading and enables
 * the commands. deleteCurrent removes one history row by its rowid, then refills and puts the
 * selection back at the same position, or on the last row if that is now past the end.
 */
#include "storicoscreen.h"

#include "core/decimal.h"
#include "core/formats.h"
#include "stocklistscreen.h"
#include "ui/grids.h"
#include "ui/rowpagesmodel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace corvane::warehouse {

namespace {

// TOTALE_IVATO becomes money and DATA_ULTIMO_MOV goes from storage to display date, both matched
// case-sensitively. Every other column falls through to shownStockValue, so PREZZO_VENDITA and QT_
// columns format as in the stock lists.
QString shownHistoryValue(const QString &column, const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (column == QLatin1String("TOTALE_IVATO"))
        return core::formatMoney(core::Decimal::fromStored(value.toLongLong()));
    if (column == QLatin1String("DATA_ULTIMO_MOV"))
        return core::dateToDisplay(core::dateFromStorage(value.toString()));
    return shownStockValue(column, value);
}

} // namespace

StoricoScreen::StoricoScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("storico"), parent)
{
    setWindowTitle(QStringLiteral("Movimenti per articolo"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Movimenti per articolo")));
    m_grid = ui::makeReadOnlyGrid(QStringLiteral("Griglia_storico"));
    m_grid->setMinimumSize(760, 380);
    // The view's own model is kept aside and deleted only after setModel, so the view never points
    // at a deleted model.
    QAbstractItemModel *standard = m_grid->model();
    m_model = new ui::RowPagesModel(&shownHistoryValue, 256, m_grid);
    m_grid->setModel(m_model);
    delete standard;
    layout->addWidget(m_grid, 1);

    auto *commands = new QHBoxLayout;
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
        commands->addWidget(b);
    }
    QPushButton *remove = makeCommand(QStringLiteral("cancell"), QStringLiteral("Elimina"));
    connect(remove, &QPushButton::clicked, this, &StoricoScreen::deleteCurrent);
    commands->addWidget(remove);
    commands->addSpacing(20);
    commands->addWidget(new QLabel(QStringLiteral("Trova Articolo")));
    m_find = new QLineEdit;
    m_find->setObjectName(QStringLiteral("trova"));
    m_find->setProperty("tag", QStringLiteral("Standard"));
    // The find box accepts at most 12 characters.
    m_find->setMaxLength(12);
    commands->addWidget(m_find);
    commands->addStretch();
    layout->addLayout(commands);
    // textEdited fires for the user's typing only, so each keystroke refills while setText from
    // code does not.
    connect(m_find, &QLineEdit::textEdited, this, &StoricoScreen::fill);
}

int StoricoScreen::currentRow() const
{
    return ui::currentGridRow(m_grid);
}

void StoricoScreen::onActivated()
{
    fill();
}

void StoricoScreen::fill()
{
    // The headings stay (and their widths are kept) when nothing is found.
    m_model->setRows(data::movements::findHistoryPages(context().db(), m_find->text()));
    const QStringList &columns = m_model->rows().columns();
    // Widths come back from corvane.ini here (as LEGGI_COLONNE gives them), or are
    // fitted to the first rows; then every row is shown.
    ui::presentColumns(m_grid, columns, context());
    m_model->showAll();
    // The column keeps its TOTALE_IVATO values, and only its heading reads Prezzo_costo.
    const int costColumn = int(columns.indexOf(QStringLiteral("TOTALE_IVATO")));
    m_model->setHeaderData(costColumn, Qt::Horizontal, QStringLiteral("Prezzo_costo"));
    const bool any = m_model->rows().count() > 0;
    // Elimina is disabled along with the moves when nothing is found, so deleteCurrent is not
    // offered on an empty grid.
    for (const char *n : {"prim", "indietro", "avanti", "ult", "cancell"})
        command(QString::fromLatin1(n))->setEnabled(any);
    if (any)
        move(0);
}

void StoricoScreen::move(int row)
{
    ui::selectGridRow(m_grid, row);
}

void StoricoScreen::moveBy(int step)
{
    // At either end: a beep, and the row stays.
    if (!ui::moveGridRow(m_grid, step))
        context().desktop().beep();
}

void StoricoScreen::deleteCurrent()
{
    const int row = currentRow();
    // A negative rowid means no history row is on show (for example no current row), so nothing is
    // asked or deleted.
    const qint64 rowid = m_model->rows().rowid(row);
    if (rowid < 0)
        return;
    if (!context().dialogs().question(QStringLiteral("Confermi cancellazione ")))
        return;
    QString error;
    if (!data::movements::deleteHistoryRow(context().db(), rowid, &error)) {
        context().dialogs().message(QStringLiteral("Impossibile registrare i dati: ") + error,
                                    ui::Icon::Error);
        return;
    }
    fill();
    // fill has already moved to the first row; this moves back to the old position. Example:
    // deleting index 4 of five rows leaves four, and qMin(4, 3) selects index 3.
    if (m_grid->model()->rowCount() > 0)
        move(qMin(row, m_grid->model()->rowCount() - 1));
}

} // namespace corvane::warehouse
