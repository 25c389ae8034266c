/*
 * Edits supplier orders as a navigable record screen bound to data::orders::allOrders. The user
 * picks a supplier, which fills the supplier and address fields and that supplier's reorder list.
 * The order text is then built by clicking entries in the stock list, the reorder list or the
 * item-search grid; each click appends one line through core::orderWithLine. Saving runs through
 * RecordScreen: requireThat blocks a row without code, supplier, address or text, and completeRow
 * writes the date and the text with CR LF line ends. Printing and preview build an OrderPage from
 * the firm data plus the fields on screen. The font commands read, choose and write the order's
 * printer font file.
 */
#include "ordiniscreen.h"

#include "core/formats.h"
#include "core/orderlists.h"
#include "data/datafolder.h"
#include "data/orders.h"
#include "printing/printjob.h"
#include "ui/grids.h"
#include "ui/printjob.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractListModel>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace corvane::warehouse {

namespace {

// The pick lists, the stock list and the order text share one fixed-pitch font.
const QString kFixedPitch = QStringLiteral("font-family: \"Courier New\", monospace;");
const QString kHintStyle = QStringLiteral("font-weight: bold;");

QListWidget *makePickList(const QString &name)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    list->setStyleSheet(QStringLiteral("QListWidget { %1 }").arg(kFixedPitch));
    // One line each: the list need not measure every entry.
    list->setUniformItemSizes(true);
    return list;
}

// The stock list: every record's entry, made as the list shows it from the rows read a
// page at a time, so a large warehouse opens the screen at once.
class StockListModel : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;
    // A full reset, so views drop every old row before counting the new ones.
    void setRows(data::RowPages rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat list: no index has child rows.
        return parent.isValid() ? 0 : m_rows.count();
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // Only the display role carries text; the view asks for other roles and gets nothing.
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const QVariantList v = m_rows.values(index.row());
        // A row with fewer than three values shows an empty entry, and pickStock then appends
        // nothing for it.
        if (v.size() < 3)
            return {};
        return core::stockEntry(v[0].toString(), v[1].toString(), v[2].toString());
    }

private:
    data::RowPages m_rows;
};

QLabel *caption(const QString &text)
{
    return new QLabel(text);
}

} // namespace

OrdiniScreen::OrdiniScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("ordini"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Ordini"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Ordini")));

    auto *columns = new QHBoxLayout;
    layout->addLayout(columns, 1);

    // Left: the suppliers and the order's fields.
    auto *left = new QVBoxLayout;
    columns->addLayout(left, 1);
    left->addWidget(caption(QStringLiteral("Elenco Fornitori")));
    m_suppliers = makePickList(QStringLiteral("elencoFornitori"));
    left->addWidget(m_suppliers, 1);
    m_supplierHint = caption(QStringLiteral("Selezionare un Fornitore"));
    m_supplierHint->setObjectName(QStringLiteral("avvisoFornitore"));
    m_supplierHint->setStyleSheet(kHintStyle);
    left->addWidget(m_supplierHint);

    auto *fields = new QGridLayout;
    m_code = makeField(QStringLiteral("CODICE"), QStringLiteral("Serial"), 10);
    m_date = new QDateEdit;
    m_date->setObjectName(QStringLiteral("DATA_ORDINE"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    // The date can't be typed. showDate fills it from the current row, and onNew fills it with the
    // clock's date.
    m_date->setReadOnly(true);
    lockWithFields(m_date);
    m_supplier = makeField(QStringLiteral("FORNITORE"), QStringLiteral("Standard"), 41);
    m_address = makeField(QStringLiteral("INDIRIZZO"), QStringLiteral("Standard"), 45);
    m_payment = makeField(QStringLiteral("TIPO_PAG"), QStringLiteral("Standard"), 50);
    m_bank = makeField(QStringLiteral("BANCA"), QStringLiteral("Standard"), 80);
    // Each caption goes in column 0 and its widget in column 1 of the same grid row.
    const QList<QPair<QString, QWidget *>> rows = {
        {QStringLiteral("Codice Ordine"), m_code},     {QStringLiteral("Data Ordine"), m_date},
        {QStringLiteral("Fornitore"), m_supplier},     {QStringLiteral("Indirizzo"), m_address},
        {QStringLiteral("Tipo Pagamento"), m_payment}, {QStringLiteral("Banca appoggio"), m_bank}};
    for (int r = 0; r < rows.size(); ++r) {
        fields->addWidget(caption(rows[r].first), r, 0);
        fields->addWidget(rows[r].second, r, 1);
    }
    left->addLayout(fields);

    // Right: the pick lists, the item search and the order text.
    auto *right = new QVBoxLayout;
    columns->addLayout(right, 2);
    auto *lists = new QGridLayout;
    lists->addWidget(caption(QStringLiteral("Lista Articoli del Magazzino")), 0, 0);
    lists->addWidget(caption(QStringLiteral("Lista Articoli da ordinare (fuori scorta)")), 0, 1);
    m_stock = new QListView;
    m_stock->setObjectName(QStringLiteral("listaMagazzino"));
    m_stock->setStyleSheet(QStringLiteral("QListView { %1 }").arg(kFixedPitch));
    m_stock->setUniformItemSizes(true);
    m_stock->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Parented to the view, so the model is destroyed with it.
    m_stockModel = new StockListModel(m_stock);
    m_stock->setModel(m_stockModel);
    m_reorder = makePickList(QStringLiteral("listaDaOrdinare"));
    lists->addWidget(m_stock, 1, 0);
    lists->addWidget(m_reorder, 1, 1);
    right->addLayout(lists, 1);
    right->addWidget(
        caption(QStringLiteral("Selezionare dalle liste l'Articolo per inserirlo nell'Ordine")));

    // The field starts with a hint as its text. eventFilter clears it on focus in and puts a hint
    // back on focus out.
    m_itemSearch = new QLineEdit(core::itemSearchFirstHint());
    m_itemSearch->setObjectName(QStringLiteral("cercaArticolo"));
    m_itemSearch->setProperty("tag", QStringLiteral("Standard"));
    m_itemSearch->installEventFilter(this);
    right->addWidget(m_itemSearch);
    m_items = ui::makeReadOnlyGrid(QStringLiteral("grigliaArticoli"));
    m_itemModel = data::orders::makeItemSearchModel(m_items);
    m_items->setModel(m_itemModel);
    right->addWidget(m_items, 1);

    right->addWidget(
        caption(QStringLiteral("Descrizione Ordine (completare la riga ordine con Invio)")));
    m_order = new QPlainTextEdit;
    m_order->setObjectName(QStringLiteral("ORDINE"));
    m_order->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(kFixedPitch));
    // Read-only: lines come only from the picks, through appendLine.
    m_order->setReadOnly(true);
    bindWidget(m_order, QStringLiteral("ORDINE"), QStringLiteral("Standard"));
    right->addWidget(m_order, 1);

    // Commands.
    auto *commandsRow = new QHBoxLayout;
    for (QPushButton *b : makeStandardCommands())
        commandsRow->addWidget(b);
    commandsRow->addStretch();
    layout->addLayout(commandsRow);
    auto *extraRow = new QHBoxLayout;
    extraRow->addWidget(caption(QStringLiteral("Trova")));
    m_find = new QLineEdit;
    m_find->setObjectName(QStringLiteral("trova"));
    m_find->setProperty("tag", QStringLiteral("Standard"));
    extraRow->addWidget(m_find);
    QPushButton *print =
        makeCommand(QStringLiteral("stampaOrdine"), QStringLiteral("Stampa ordine"));
    QPushButton *preview = makeCommand(QStringLiteral("anteprima"), QStringLiteral("Anteprima"));
    QPushButton *email = makeCommand(QStringLiteral("email"), QStringLiteral("Email"));
    QPushButton *fonts =
        makeCommand(QStringLiteral("caratteri"), QStringLiteral("Caratteri di stampa"));
    QPushButton *saveFonts =
        makeCommand(QStringLiteral("salvaCaratteri"), QStringLiteral("Salva Caratteri di stampa"));
    // Stays disabled until chooseFont runs, because saving needs a chosen font.
    saveFonts->setEnabled(false);
    for (QPushButton *b : {print, preview, email, fonts, saveFonts})
        extraRow->addWidget(b);
    extraRow->addStretch();
    layout->addLayout(extraRow);
    // The grid scrolls and the hint is cut rather than the panel growing past a
    // 1280-pixel screen.
    for (QWidget *w : {static_cast<QWidget *>(m_items), static_cast<QWidget *>(m_itemSearch),
                       static_cast<QWidget *>(m_stock), static_cast<QWidget *>(m_reorder)})
        w->setSizePolicy(QSizePolicy::Ignored, w->sizePolicy().verticalPolicy());
    // Fixed so the left and right columns keep the sizes the layout gives them.
    panel()->setFixedSize(1130, 720);

    connect(m_suppliers, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseSupplier(m_suppliers->row(item)); });
    connect(m_stock, &QListView::clicked, this, [this](const QModelIndex &index) { pickStock(index.row()); });
    connect(m_reorder, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pickReorder(m_reorder->row(item)); });
    connect(m_items, &QTableView::clicked, this,
            [this](const QModelIndex &i) { pickItem(i.row()); });
    connect(m_itemSearch, &QLineEdit::textEdited, this, &OrdiniScreen::searchItems);
    connect(m_find, &QLineEdit::textEdited, this, &OrdiniScreen::find);
    connect(print, &QPushButton::clicked, this, &OrdiniScreen::printOrder);
    connect(preview, &QPushButton::clicked, this, &OrdiniScreen::previewOrder);
    connect(email, &QPushButton::clicked, this, [this] { Q_EMIT openScreenRequested(QStringLiteral("Emailing")); });
    connect(fonts, &QPushButton::clicked, this, &OrdiniScreen::chooseFont);
    connect(saveFonts, &QPushButton::clicked, this, &OrdiniScreen::saveFont);
    // Each time RecordScreen shows a row, the date widget is set again from that row's stored
    // date.
    connect(this, &RecordScreen::rowShown, this, &OrdiniScreen::showDate);

    // The order code is never checked by RecordScreen.
    setCodeField(m_code, CodeCheck::Never);
    // One message for all four, with the focus on the code whichever is missing.
    requireThat(
        [this] {
            return !isBlank(m_code) && !isBlank(m_supplier) && !isBlank(m_address) &&
                   !isBlank(m_order);
        },
        QStringLiteral("I campi sono obbligatori!"), ui::Icon::Warning, m_code);
    bindCursor(data::orders::allOrders(context().db()));
}

// The base handling runs first. Then the supplier and stock lists are read again and the item
// search runs with empty text, so data changed elsewhere since the last visit shows up.
void OrdiniScreen::onActivated()
{
    RecordScreen::onActivated();
    m_itemSearch->setStyleSheet(QStringLiteral("QLineEdit { color: red; }"));
    fillSupplierList();
    fillStockList();
    searchItems(QString());
}

void OrdiniScreen::fillSupplierList()
{
    m_suppliers->clear();
    for (const core::SupplierEntryValues &s : data::orders::suppliers(context().db()))
        m_suppliers->addItem(core::supplierEntry(s));
}

void OrdiniScreen::fillStockList()
{
    // Read afresh: each activation lists every record once.
    static_cast<StockListModel *>(m_stockModel)->setRows(data::orders::stockRows(context().db()));
}

// A row with no item does nothing. The supplier name, address and code are all parsed back out of
// the list entry's text. The reorder list is replaced, not extended, with that supplier's records.
void OrdiniScreen::chooseSupplier(int row)
{
    QListWidgetItem *item = m_suppliers->item(row);
    if (!item)
        return;
    const QString entry = item->text();
    m_supplier->setText(core::entrySupplier(entry));
    m_address->setText(core::entryAddress(entry));
    const QString code = core::entrySupplierCode(entry);
    m_reorder->clear();
    m_reorder->addItems(core::reorderEntries(data::orders::supplierRecords(context().db(), code)));
}

// The whole text is rebuilt with the new line and set again. The cursor then moves to the end so
// the latest line stays in view.
void OrdiniScreen::appendLine(const QString &line)
{
    m_order->setPlainText(core::orderWithLine(m_order->toPlainText(), line));
    m_order->moveCursor(QTextCursor::End);
}

void OrdiniScreen::pickStock(int row)
{
    // Goes through the model's display role, the same text the list shows.
    const QString entry = m_stockModel->index(row, 0).data().toString();
    if (!entry.isEmpty())
        appendLine(entry);
}

void OrdiniScreen::pickReorder(int row)
{
    if (QListWidgetItem *item = m_reorder->item(row))
        appendLine(item->text());
}

void OrdiniScreen::pickItem(int row)
{
    // Guards against a click on a row the model no longer has after a new search.
    if (row < 0 || row >= m_itemModel->rowCount())
        return;
    // CODICE and DESCR_ESTESA are the grid's first two columns.
    appendLine(core::itemOrderLine(m_itemModel->index(row, 0).data().toString(),
                                   m_itemModel->index(row, 1).data().toString()));
}

void OrdiniScreen::searchItems(const QString &typed)
{
    // The model is refilled first, then the columns are laid out for it.
    QSqlDatabase db = context().db();
    data::orders::searchItems(db, m_itemModel, typed);
    ui::presentColumns(m_items, data::orders::itemColumns(db), context());
}

bool OrdiniScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_itemSearch) {
        if (event->type() == QEvent::FocusIn)
            m_itemSearch->clear();
        else if (event->type() == QEvent::FocusOut)
            m_itemSearch->setText(core::itemSearchHint());
    }
    // Focus events are not consumed: the base filter still sees every event.
    return RecordScreen::eventFilter(watched, event);
}

void OrdiniScreen::find(const QString &typed)
{
    // The browse cursor is replaced by the matching orders. Browse commands are enabled again to
    // suit the new set.
    bindCursor(data::orders::findOrders(context().db(), typed));
    enableBrowseCommands();
}

void OrdiniScreen::showDate()
{
    const QDate stored = core::dateFromStorage(MOTORE_DB().text(QStringLiteral("DATA_ORDINE")));
    // An empty or unparsable stored date shows the clock's current date instead.
    m_date->setDate(stored.isValid() ? stored : context().clock().now().date());
}

void OrdiniScreen::completeRow(data::Cursor &cursor)
{
    cursor.setValue(QStringLiteral("DATA_ORDINE"), core::dateToStorage(m_date->date()));
    // Every line of the order ends with CR LF, typed or picked, as the picks add them.
    QString text = m_order->toPlainText();
    // Removing every CR first stops CR LF from doubling. For example, "a\r\nb\nc" becomes
    // "a\nb\nc" and then "a\r\nb\r\nc".
    text.remove(QLatin1Char('\r'));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    cursor.setValue(QStringLiteral("ORDINE"), text);
}

// Search and printing are off while a record is being created or edited, and back on after a save
// or cancel.
void OrdiniScreen::enableBrowseOnly(bool enabled)
{
    m_find->setEnabled(enabled);
    command(QStringLiteral("stampaOrdine"))->setEnabled(enabled);
}

void OrdiniScreen::onNew()
{
    RecordScreen::onNew();
    m_date->setDate(context().clock().now().date());
    m_code->setFocus();
    enableBrowseOnly(false);
    LAMPEGGIA(m_supplierHint);
    // The hint style is set again after LAMPEGGIA has run on the label.
    m_supplierHint->setStyleSheet(kHintStyle);
}

void OrdiniScreen::onEdit()
{
    RecordScreen::onEdit();
    LAMPEGGIA(m_supplierHint);
    m_supplierHint->setStyleSheet(kHintStyle);
    enableBrowseOnly(false);
}

void OrdiniScreen::afterSave()
{
    enableBrowseOnly(true);
}

void OrdiniScreen::onCancel()
{
    RecordScreen::onCancel();
    enableBrowseOnly(true);
}

printing::OrderPage OrdiniScreen::shownOrder()
{
    // Firm data is read from the database on each call. The order fields come from the screen, so
    // unsaved edits are printed too.
    const data::orders::Firm f = data::orders::firm(context().db());
    printing::OrderPage o;
    o.firmName = f.name;
    o.firmAddress = f.address;
    o.firmPostcode = f.postcode;
    o.firmTown = f.town;
    o.firmProvince = f.province;
    o.firmPhone1 = f.phone1;
    o.firmPhone2 = f.phone2;
    o.firmFax = f.fax;
    o.code = m_code->text();
    o.date = m_date->date();
    o.supplier = m_supplier->text();
    o.address = m_address->text();
    o.paymentTerms = m_payment->text();
    o.bank = m_bank->text();
    o.text = m_order->toPlainText();
    return o;
}

void OrdiniScreen::printOrder()
{
    ui::AppContext &ctx = context();
    // Nothing happens, not even the reload below, when no printer is ready.
    if (!ui::printerReady(ctx))
        return;
    const printing::OrderPage order = shownOrder();
    const printing::PrintJob job{QStringLiteral("Ordine a fornitore"),
                                 printing::Orientation::Portrait,
                                 ctx.path(QString::fromLatin1(data::files::OrderPrinterFont))};
    const printing::PrintOutcome outcome =
        printing::runPrintJob(ctx.printers(), job, [&order](printing::PrintSurface &surface) {
            printing::drawOrder(surface, order);
            return true;
        });
    if (outcome.status == printing::PrintOutcome::NoPrinter)
        ctx.dialogs().message(QStringLiteral("Nessuna stampante installata!"), ui::Icon::Error);
    else if (outcome.status == printing::PrintOutcome::Failed)
        ctx.dialogs().message(QStringLiteral("Impossibile stampare il documento: ") +
                                  outcome.reason,
                              ui::Icon::Error);
    // The cursor is requeried and the row shown again after any outcome, successful or not.
    MOTORE_DB().requery();
    showRow();
}

void OrdiniScreen::previewOrder()
{
    ui::AppContext &ctx = context();
    ctx.values.TIPO_DOCUMENTO = QStringLiteral("O");
    ctx.preview = ui::AppContext::Preview{
        QStringLiteral("Ordine a fornitore"), ctx.path(QString::fromLatin1(data::files::OrderPrinterFont)),
        [order = shownOrder()](printing::PrintSurface &surface) {
            printing::drawOrder(surface, order, printing::OrderTarget::Preview);
        }};
    Q_EMIT openScreenRequested(QStringLiteral("video"));
}

void OrdiniScreen::chooseFont()
{
    // Saving is enabled as soon as the dialog opens, even if the choice is then cancelled.
    command(QStringLiteral("salvaCaratteri"))->setEnabled(true);
    // The starting font is the last one chosen on this screen, or else the one read from the font
    // file.
    const core::PrinterFont current = m_chosenFont.value_or(
        core::loadPrinterFont(context().path(QString::fromLatin1(data::files::OrderPrinterFont))));
    QFont initial(current.name, current.size);
    initial.setItalic(current.italic);
    initial.setBold(current.bold);
    const std::optional<QFont> chosen = context().dialogs().font(initial);
    // A cancelled choice keeps the last one confirmed (none at first), so saving after
    // it writes nothing new.
    if (!chosen)
        return;
    core::PrinterFont f;
    f.name = chosen->family();
    // pointSize is -1 for a font sized in pixels. The fractional size is then used, cut to a whole
    // number.
    f.size = chosen->pointSize() > 0 ? chosen->pointSize() : int(chosen->pointSizeF());
    f.italic = chosen->italic();
    f.bold = chosen->bold();
    m_chosenFont = f;
}

void OrdiniScreen::saveFont()
{
    // Without a confirmed choice, saving silently writes nothing.
    if (!m_chosenFont)
        return;
    const QString path = context().path(QString::fromLatin1(data::files::OrderPrinterFont));
    // A failed write reports the file path it tried.
    if (!core::writePrinterFont(path, *m_chosenFont))
        context().dialogs().message(
            QStringLiteral("Impossibile salvare i caratteri di stampa: ") + path, ui::Icon::Error);
}

} // namespace corvane::warehouse
