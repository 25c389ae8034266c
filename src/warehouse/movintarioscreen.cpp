/*
 * Lists the movement history in a read-only grid whose model holds rows read a page at a time from
 * data::inventory::historyPages and turns each cell into text through shown. The constructor
 * builds the grid and calls fill, which loads the rows, lays out the columns and sets each header
 * from historyCaption. sortByCode sets m_byCode before filling again, and onActivated reads the
 * rows again in that same order each time the screen is shown. m_byCode is never cleared in this
 * code, so once set, every later load keeps the code order.
 */
#include "movintarioscreen.h"

#include "core/decimal.h"
#include "core/formats.h"
#include "data/inventory.h"
#include "ui/grids.h"

#include <QApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace corvane::warehouse {

namespace {

// The money columns, held as stored integers rather than as doubles.
bool isMoney(const QString &field)
{
    static const QStringList money = {
        QStringLiteral("TOTALE_IVATO"),     QStringLiteral("PREZZO_VENDITA"),
        QStringLiteral("COSTO_PRECEDENTE"), QStringLiteral("VAL_QT_CARICATO"),
        QStringLiteral("VAL_QT_SCARICATO"), QStringLiteral("COSTO_MEDIO"),
        QStringLiteral("VAL_QT_INIZIALE")};
    return money.contains(field);
}

// Null values show as empty text. TOTALE_IVATO gets the money format, the other money columns the
// plain regional number format, both from the stored integer. The history date and the quantity
// columns get their own handling. Any other field shows as its plain string.
QString shown(const QString &field, const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (field == QLatin1String("TOTALE_IVATO"))
        return core::formatMoney(core::Decimal::fromStored(value.toLongLong()));
    if (isMoney(field))
        return core::formatRegional(core::Decimal::fromStored(value.toLongLong()));
    if (field == QLatin1String("DATA_ULTIMO_MOV")) {
        const QString text = value.toString();
        const QDateTime when = QDateTime::fromString(text, Qt::ISODate);
        // A value of ten characters or fewer holds only a day, so it goes to the storage-date path
        // even if it parses as ISO. If that also fails, the raw text is shown.
        if (when.isValid() && text.size() > 10)
            return when.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        const QDate day = core::dateFromStorage(text);
        return day.isValid() ? core::dateToDisplay(day) : text;
    }
    // Quantities and MOLTIPLICO are read as doubles and shown in the regional number format.
    if (field.startsWith(QLatin1String("QT_")) || field.startsWith(QLatin1String("TOT_QT_")) ||
        field == QLatin1String("MOLTIPLICO"))
        return core::formatRegional(core::Decimal::fromDouble(value.toDouble()));
    return value.toString();
}

} // namespace

QString historyCaption(const QString &field)
{
    // Built once, on the first call.
    static const QHash<QString, QString> captions = {
        {QStringLiteral("CODICE"), QStringLiteral("Codice  Articolo")},
        {QStringLiteral("UBICAZIONE"), QStringLiteral("Ubicazione")},
        {QStringLiteral("CAUSALE_MOV"), QStringLiteral("Causale del movimento")},
        {QStringLiteral("DESCR_ESTESA"), QStringLiteral("Descrizione articolo")},
        {QStringLiteral("TOTALE_IVATO"), QStringLiteral("Prezzo di costo")},
        {QStringLiteral("PREZZO_VENDITA"), QStringLiteral("Prezzo di vendita")},
        {QStringLiteral("CODICE_FORNITORE"), QStringLiteral("Codice Fornitore")},
        {QStringLiteral("VAL_QT_SCARICATO"), QStringLiteral("Valore scaricato")},
        {QStringLiteral("VAL_QT_INIZIALE"), QStringLiteral("Valore giacenza")},
        {QStringLiteral("DATA_ULTIMO_MOV"), QStringLiteral("Data ultimo movimento")},
        {QStringLiteral("QT_PRESENTE"), QStringLiteral("Giacenza")},
        {QStringLiteral("QT_MINIMA"), QStringLiteral("Qt minima")},
        {QStringLiteral("TOT_QT_SCARICATA"), QStringLiteral("Qt. scaricata")},
        {QStringLiteral("TOT_QT_CARICATA"), QStringLiteral("Qt. caricata")},
    };
    return captions.value(field, field);
}

MovintarioScreen::MovintarioScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("movintario"), parent)
{
    setWindowTitle(QStringLiteral("Movimenti di inventario"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Movimenti di inventario")));
    m_grid = ui::makeReadOnlyGrid(QStringLiteral("Griglia_movintario"));
    m_grid->setMinimumSize(640, 380);
    // A view does not take ownership of its model, so the grid's default model is deleted by hand
    // once the paged model, parented to the grid, replaces it. shown is handed to that model with
    // each column's name and stored value.
    QAbstractItemModel *standard = m_grid->model();
    m_model = new ui::RowPagesModel(&shown, 256, m_grid);
    m_grid->setModel(m_model);
    delete standard;
    layout->addWidget(m_grid, 1);
    auto *commands = new QHBoxLayout;
    QPushButton *order = makeCommand(QStringLiteral("ordina"), QStringLiteral("Ordina per Codice"));
    commands->addWidget(order);
    commands->addStretch();
    layout->addLayout(commands);
    connect(order, &QPushButton::clicked, this, &MovintarioScreen::sortByCode);
    fill();
}

void MovintarioScreen::sortByCode()
{
    // Only the ordering flag changes here. fill reads every row again in the new order.
    m_byCode = true;
    fill();
}

void MovintarioScreen::onActivated()
{
    // Movements made elsewhere since the last look are listed: the rows are read again,
    // a page at a time, in the order chosen.
    m_model->setRows(data::inventory::historyPages(context().db(), m_byCode));
    m_model->showAll();
    LEGGI_COLONNE();
}

void MovintarioScreen::fill()
{
    // fill has no early return, so the wait cursor is always restored at the end.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model->setRows(data::inventory::historyPages(context().db(), m_byCode));
    const QStringList &columns = m_model->rows().columns();
    // Widths fitted to the first rows (or read back from the settings), then every row.
    ui::presentColumns(m_grid, columns, context());
    m_model->showAll();
    for (int c = 0; c < columns.size(); ++c)
        m_model->setHeaderData(c, Qt::Horizontal, historyCaption(columns[c]));
    QApplication::restoreOverrideCursor();
}

} // namespace corvane::warehouse
