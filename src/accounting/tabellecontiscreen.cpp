#include "tabellecontiscreen.h"

#include "core/decimal.h"
#include "core/formats.h"
#include "data/database.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace corvane::accounting {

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

RowList::RowList(ui::RecordScreen *screen, const QString &table, const QStringList &columns,
                 QWidget *parent)
    : QTableView(parent), m_screen(screen), m_table(table), m_columns(columns)
{
    setObjectName(QStringLiteral("Lista"));
    setModel(new QStandardItemModel(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    verticalHeader()->hide();
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { onClicked(i); });
}

void RowList::refresh()
{
    auto *m = static_cast<QStandardItemModel *>(model());
    // Widths survive the refill: clear() would reset the header.
    m->removeRows(0, m->rowCount());
    m->setColumnCount(int(m_columns.size()));
    m->setHorizontalHeaderLabels(m_columns);
    QSqlDatabase db = m_screen->context().db();
    QSqlQuery q =
        data::select(db, QStringLiteral("SELECT rowid, ") + m_columns.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM ") + data::dialect::quoteName(m_table) +
                             QStringLiteral(" ORDER BY rowid"));
    while (q.isActive() && q.next()) {
        QList<QStandardItem *> row;
        for (int i = 0; i < m_columns.size(); ++i)
            row << new QStandardItem(shownText(m_columns[i], q.value(i + 1)));
        row.first()->setData(q.value(0).toLongLong(), Qt::UserRole);
        m->appendRow(row);
    }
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
    if (!index.isValid() || m_screen->state() != ui::RecordScreen::State::Browse)
        return;
    auto *m = static_cast<QStandardItemModel *>(model());
    const qint64 rowid = m->item(index.row(), 0)->data(Qt::UserRole).toLongLong();
    if (m_screen->MOTORE_DB().moveToRowid(rowid))
        m_screen->showRow();
}

TabelleContiScreen::TabelleContiScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("tabelle_conti"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Tabella Conti"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Tabella Conti")));

    m_list = new RowList(this, QStringLiteral("TABELLA_CONTI"),
                         {QStringLiteral("CODICE"), QStringLiteral("DENOMINAZIONE")});
    layout->addWidget(m_list, 1);

    auto *grid = new QGridLayout;
    QLineEdit *code = makeField(QStringLiteral("CODICE"), QStringLiteral("Serial"), 10);
    code->setFixedWidth(110);
    QLineEdit *name = makeField(QStringLiteral("DENOMINAZIONE"), QStringLiteral("Standard"), 50);
    grid->addWidget(new QLabel(QStringLiteral("Codice")), 0, 0);
    grid->addWidget(code, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Denominazione")), 1, 0);
    grid->addWidget(name, 1, 1);
    layout->addLayout(grid);

    auto *commandsRow = new QHBoxLayout;
    for (QPushButton *b : makeStandardCommands())
        commandsRow->addWidget(b);
    commandsRow->addStretch();
    layout->addLayout(commandsRow);
    panel()->setFixedSize(620, 420);

    setCodeField(code, CodeCheck::EverySave);
    bindTable(QStringLiteral("TABELLA_CONTI"));
    m_list->refresh();
}

void TabelleContiScreen::onSave()
{
    QLineEdit *code = codeField();
    if (codeRefused())
        return;
    if (code->text().trimmed().isEmpty() ||
        findChild<QLineEdit *>(QStringLiteral("DENOMINAZIONE"))->text().trimmed().isEmpty()) {
        context().dialogs().message(
            QStringLiteral("Avvertenza: il salvataggio dei dati è possibile solo dopo il "
                           "completamento di tutti i campi!"),
            ui::Icon::Information);
        return;
    }
    BLOCCA_CAMPI();
    SALVA_RECORD();
    m_list->refresh();
}

void TabelleContiScreen::onDelete()
{
    RecordScreen::onDelete();
    m_list->refresh();
}

void TabelleContiScreen::onCancel()
{
    RecordScreen::onCancel();
    m_list->refresh();
}

void TabelleContiScreen::onActivated()
{
    m_list->refresh();
    RecordScreen::onActivated();
}

} // namespace corvane::accounting
