/*
 * Base of the document screens, and LinesModel, the table of document lines. Subclasses ask
 * DocumentScreen for pieces to place: the customer block, the composition (line grid with its own
 * in-place editor, rate and total figures, item search, operations, tariff and hours), the list
 * place, notes and command rows. Line changes pass through the model, and for priced kinds
 * recompute or the core commit step yields totals that showComputed displays and keeps in
 * m_totals. storeDocument saves a new document under a prompted code, or rewrites m_storedCode in
 * update mode. handOverPrint leaves the document in context().documentToPrint and asks for the
 * print screen. The composing flag lives in the shared context values and makes closing ask first.
 */
#include "documentscreen.h"

#include "core/formats.h"
#include "core/orderlists.h"
#include "data/orders.h"
#include "masterdata/clilista.h"
#include "ui/grids.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>

namespace corvane::documents {

using core::Decimal;
using core::documents::Column;
using core::documents::DocumentKind;
using core::documents::DocumentLine;
namespace store = data::documents;

namespace {

// Grid column widths in twips, in grid order.
const int kWidths[] = {400, 900, 3750, 850, 850, 850, 850, 450, 450};
// The non-priced grid has three columns. Widths are divided by kTwipsPerPixel, e.g. 900 twips / 15
// = 60 pixels.
const int kTransportWidths[] = {400, 900, 8200};
constexpr int kTwipsPerPixel = 15;
const char *const kEditorColour = "#ccffcc"; // light green while a cell is edited

// A plain label, named only when a name is given.
QLabel *caption(const QString &text, const QString &name = {})
{
    auto *l = new QLabel(text);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// A framed, right-aligned label for one computed figure.
QLabel *figure(const QString &name)
{
    auto *l = new QLabel;
    l->setObjectName(name);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(90);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

// Every column except Code and Article is right-aligned.
bool rightAligned(Column c)
{
    return c != Column::Code && c != Column::Article;
}

} // namespace

// ---------------------------------------------------------------- LinesModel

LinesModel::LinesModel(DocumentKind kind, QObject *parent)
    : QAbstractTableModel(parent), m_kind(kind)
{
}

int LinesModel::rowCount(const QModelIndex &parent) const
{
    // One row per line. The table has no children.
    return parent.isValid() ? 0 : int(m_lines.size());
}

int LinesModel::columnCount(const QModelIndex &parent) const
{
    // The column count depends on the kind: makeComposition sizes nine widths for priced kinds and
    // three for the others.
    return parent.isValid() ? 0 : core::documents::columnCount(m_kind);
}

QVariant LinesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    // The column number is read directly as a Column value, so grid order and the enum must match.
    const auto column = Column(index.column());
    if (role == Qt::DisplayRole)
        return m_lines[index.row()].cell(column);
    if (role == Qt::TextAlignmentRole)
        return int((rightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

QVariant LinesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Nine fixed captions for the priced grid. Sections from 9 on get no caption.
    static const char *const headers[] = {"Qt.",     "Cod.",   "Articolo", "Unitario", "Imponibile",
                                          "Imposta", "Totale", "Iva %",    "Sc%"};
    // Quotes head the Taxable column "Tot.Unitario".
    if (section == int(Column::Taxable) && m_kind == DocumentKind::Quote)
        return QStringLiteral("Tot.Unitario");
    return section >= 0 && section < 9 ? QString::fromUtf8(headers[section]) : QVariant();
}

// A full reset, so views drop any selection and current index that pointed into the old lines.
void LinesModel::setLines(QList<DocumentLine> lines)
{
    beginResetModel();
    m_lines = std::move(lines);
    endResetModel();
}

void LinesModel::append(const DocumentLine &line)
{
    // Appends as a single inserted row at the end.
    beginInsertRows({}, int(m_lines.size()), int(m_lines.size()));
    m_lines << line;
    endInsertRows();
}

void LinesModel::remove(int row)
{
    // An index outside the lines is ignored.
    if (row < 0 || row >= m_lines.size())
        return;
    beginRemoveRows({}, row, row);
    m_lines.removeAt(row);
    endRemoveRows();
}

// Used after lines are changed in place through editableLines, where the model is not told
// otherwise. It signals every cell as changed and does nothing when there are no lines.
void LinesModel::refresh()
{
    if (!m_lines.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(int(m_lines.size()) - 1, columnCount() - 1));
}

// ---------------------------------------------------------------- DocumentScreen

DocumentScreen::DocumentScreen(ui::AppContext &ctx, const QString &name, DocumentKind kind,
                               store::Kind storeKind, QWidget *parent)
    : ui::Screen(ctx, name, parent), m_kind(kind), m_storeKind(storeKind)
{
    // Settings are read once per screen. The rates copy starts with slot 0 selected, whatever the
    // stored selection.
    m_settings = store::documentSettings(ctx.db());
    m_rates = m_settings.rates;
    m_rates.selected = 0;
    m_main = new QVBoxLayout(panel());
    m_main->setContentsMargins(8, 8, 8, 8);
    m_main->setSpacing(6);
}

QHBoxLayout *DocumentScreen::commandRow(int row)
{
    // Creates every row up to the one asked for. For example, commandRow(9) on a new screen
    // creates rows 0 to 9. Only the rows a subclass adds to mainLayout appear.
    while (m_commandRows.size() <= row) {
        auto *r = new QHBoxLayout;
        r->setSpacing(4);
        m_commandRows << r;
    }
    return m_commandRows[row];
}

QPushButton *DocumentScreen::addCommand(int row, const QString &name, const QString &caption)
{
    // The button comes from makeCommand, so setEnabledCommands and setShownCommands can find it
    // later through command(name).
    QPushButton *b = makeCommand(name, caption);
    commandRow(row)->addWidget(b);
    return b;
}

void DocumentScreen::lockWithFields(QWidget *field)
{
    // Lockable widgets are made read-only by BLOCCA_CAMPI and writable again by SBLOCCA_CAMPI.
    m_lockables << field;
}

QWidget *DocumentScreen::makeCustomerBlock(const QString &title, bool full)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("bloccoCliente"));
    auto *grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(caption(title), 0, 0, 1, 4);
    struct Spec
    {
        const char *name, *caption, *tag;
        int row, column, span;
    };
    // Each Spec places a caption at (row, column) and its field at column + 1 across span columns.
    // Name, surname and address are always present, and full adds company name, CAP, city,
    // province, tax code and VAT number.
    QList<Spec> specs = {{"nome", "Nome", "Ana", 1, 0, 1},
                         {"cognome", "Cognome", "Ana", 1, 2, 1},
                         {"indirizzo", "Indirizzo", "Standard", 3, 0, 3}};
    if (full)
        specs << Spec{"ragsoc", "Rag. Sociale", "Azienda", 2, 0, 3}
              << Spec{"cap", "CAP", "Integer", 4, 0, 1} << Spec{"citta", "Città", "Citta", 4, 2, 1}
              << Spec{"prov", "Prov.", "Locked", 4, 4, 1}
              << Spec{"cf", "CF Cliente", "CodFisc", 5, 0, 1}
              << Spec{"piva", "P.Iva Cliente", "Integer", 5, 2, 1};
    for (const Spec &s : specs) {
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(s.name));
        e->setProperty("tag", QString::fromLatin1(s.tag));
        grid->addWidget(caption(QString::fromUtf8(s.caption)), s.row, s.column);
        grid->addWidget(e, s.row, s.column + 1, 1, s.span);
        // Fields are kept by name. showCustomer, showCustomerInto and the other customer helpers
        // reach them only through these names, and skip names this block did not create.
        m_customerFields.insert(QString::fromLatin1(s.name), e);
        lockWithFields(e);
    }
    // Province is never typed in: it starts read-only and SBLOCCA_CAMPI keeps it so.
    if (auto *prov = m_customerFields.value(QStringLiteral("prov")))
        prov->setReadOnly(true);
    return box;
}

QLineEdit *DocumentScreen::customerField(const QString &name) const
{
    return m_customerFields.value(name);
}

QWidget *DocumentScreen::makeComposition()
{
    // Priced kinds get nine columns, rate and total figures, and the tariff and hours fields. The
    // others get three columns and none of these.
    const bool priced = core::documents::isPriced(m_kind);
    m_composition = new QWidget;
    m_composition->setObjectName(QStringLiteral("composizione"));
    auto *outer = new QHBoxLayout(m_composition);
    outer->setContentsMargins(0, 0, 0, 0);

    // Left: the grid, then rates and totals.
    auto *left = new QVBoxLayout;
    m_grid = new QTableView;
    // Named after its screen: the widths kept in corvane.ini are each screen's own (the
    // transport grid has three columns, the others nine).
    m_grid->setObjectName(QStringLiteral("griglia_") + objectName());
    m_model = new LinesModel(m_kind, m_grid);
    m_grid->setModel(m_model);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Built-in editing is off: cells are edited through m_editor, opened by activateCell and
    // closed by commitEditor or hideEditor.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setVisible(false);
    m_grid->setMinimumWidth(640);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    const int columns = core::documents::columnCount(m_kind);
    // Each width is looked up by column index in the nine-entry table for priced kinds, or the
    // three-entry table for the others.
    for (int c = 0; c < columns; ++c)
        m_grid->setColumnWidth(c, (priced ? kWidths[c] : kTransportWidths[c]) / kTwipsPerPixel);
    m_grid->installEventFilter(this);
    connect(m_grid, &QTableView::clicked, this, &DocumentScreen::activateCell);
    left->addWidget(m_grid, 1);

    // A child of the viewport, so the rectangle from visualRect positions it exactly over the
    // cell.
    m_editor = new QLineEdit(m_grid->viewport());
    m_editor->setObjectName(QStringLiteral("editorCella"));
    m_editor->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; }").arg(QLatin1String(kEditorColour)));
    m_editor->hide();
    // The filter gives the editor Enter to commit, Escape to give up, and key translation through
    // editorKey.
    m_editor->installEventFilter(this);

    if (priced) {
        auto *totals = new QGridLayout;
        totals->addWidget(caption(QStringLiteral("Aliquote Iva%")), 0, 0);
        totals->addWidget(caption(QStringLiteral("Aliq.")), 0, 1);
        totals->addWidget(caption(QStringLiteral("Imponibile")), 0, 2);
        totals->addWidget(caption(QStringLiteral("Imposta")), 0, 3);
        // Four rate slots, each with a clickable label and three figures (rate, taxable, tax). A
        // click on a label is handled in eventFilter.
        for (int k = 0; k < 4; ++k) {
            auto *l = new QLabel(m_rates.labels[size_t(k)]);
            l->setObjectName(QStringLiteral("aliquota%1").arg(k + 1));
            l->setCursor(Qt::PointingHandCursor);
            l->setMinimumWidth(40);
            l->installEventFilter(this);
            m_rateLabels[k] = l;
            totals->addWidget(l, k + 1, 0);
            const char *names[] = {"rigaAliquota%1", "imponibile%1", "imposta%1"};
            for (int j = 0; j < 3; ++j) {
                m_rateCells[k][j] = figure(QString::fromLatin1(names[j]).arg(k + 1));
                totals->addWidget(m_rateCells[k][j], k + 1, j + 1);
            }
        }
        const bool quote = m_kind == DocumentKind::Quote;
        totals->addWidget(
            caption(quote ? QStringLiteral("Tot.Imponibile") : QStringLiteral("T.Imponibile")), 0,
            4);
        totals->addWidget(
            caption(quote ? QStringLiteral("Tot.Imposta") : QStringLiteral("T.Imposta ")), 2, 4);
        totals->addWidget(
            caption(quote ? QStringLiteral("Tot.Documento") : QStringLiteral("TOTALE")), 4, 4);
        m_totalTaxable = figure(QStringLiteral("totImponibile"));
        m_totalVat = figure(QStringLiteral("totImposta"));
        m_total = figure(QStringLiteral("totale"));
        totals->addWidget(m_totalTaxable, 1, 4);
        totals->addWidget(m_totalVat, 3, 4);
        totals->addWidget(m_total, 5, 4);
        left->addLayout(totals);
        // Highlights the first slot, matching m_rates.selected set in the constructor.
        selectRate(0);
    }
    outer->addLayout(left, 2);
    // A deferred invoice is priced from the items by itself: no catalogue, no line commands.
    if (m_kind == DocumentKind::Deferred)
        return m_composition;

    // Right: item search and list, operations, tariff and hours.
    auto *right = new QVBoxLayout;
    // The item search starts with a hint text. eventFilter clears it on focus and puts the hint
    // back when focus leaves.
    m_itemSearch = new QLineEdit(core::itemSearchFirstHint());
    m_itemSearch->setObjectName(QStringLiteral("cercaArticolo"));
    m_itemSearch->installEventFilter(this);
    right->addWidget(m_itemSearch);
    m_items = ui::makeReadOnlyGrid(QStringLiteral("grigliaArticoli"));
    m_itemModel = data::orders::makeItemSearchModel(m_items);
    m_items->setModel(m_itemModel);
    connect(m_items, &QTableView::doubleClicked, this, &DocumentScreen::pickItem);
    right->addWidget(m_items, 2);
    right->addWidget(caption(QStringLiteral("Lavorazioni")));
    m_operations = new QListWidget;
    m_operations->setObjectName(QStringLiteral("lavorazioni"));
    connect(m_operations, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { pickOperation(m_operations->row(item)); });
    right->addWidget(m_operations, 1);
    // Operations are read once. m_operationRows and the list entries share indices, which
    // pickOperation relies on.
    m_operationRows = store::workOperations(context().db());
    for (const auto &op : m_operationRows)
        m_operations->addItem(store::operationEntry(op));

    if (priced) {
        auto *labour = new QHBoxLayout;
        labour->addWidget(caption(QStringLiteral("Tariffa Oraria")));
        m_tariff = new QLineEdit(m_settings.tariff);
        m_tariff->setObjectName(QStringLiteral("tariffa"));
        m_tariff->setProperty("tag", QStringLiteral("Currency"));
        lockWithFields(m_tariff);
        labour->addWidget(m_tariff);
        m_hours = new QLineEdit;
        m_hours->setObjectName(QStringLiteral("ore"));
        m_hours->setProperty("tag", QStringLiteral("Currency"));
        m_hours->setMaximumWidth(60);
        // Hours stay hidden until addLabour shows them for the new labour line.
        m_hours->hide();
        // textEdited fires only on typing, so clearing the field in addLabour does not price the
        // line.
        connect(m_hours, &QLineEdit::textEdited, this, &DocumentScreen::hoursTyped);
        labour->addWidget(m_hours);
        m_hoursLabel =
            caption(QStringLiteral("X Ore di manodopera"), QStringLiteral("etichettaOre"));
        m_hoursLabel->hide();
        labour->addWidget(m_hoursLabel);
        labour->addStretch(1);
        right->addLayout(labour);
    }
    outer->addLayout(right, 1);

    // Line commands.
    const int lineRow = 9;
    const bool quote = m_kind == DocumentKind::Quote;
    connect(addCommand(lineRow, QStringLiteral("aggiungi"),
                       quote ? QStringLiteral("Aggiungi riga") : QStringLiteral("++ riga")),
            &QPushButton::clicked, this, &DocumentScreen::addFreeLine);
    connect(addCommand(lineRow, QStringLiteral("menoriga"),
                       quote ? QStringLiteral("Cancella riga") : QStringLiteral("Canc. riga")),
            &QPushButton::clicked, this, &DocumentScreen::deleteLine);
    if (priced && m_kind != DocumentKind::Deferred) {
        // Priced kinds also get Manodopera and one button per price level, named l1, l2 and so on.
        connect(addCommand(lineRow, QStringLiteral("manopera"), QStringLiteral("Manodopera")),
                &QPushButton::clicked, this, &DocumentScreen::addLabour);
        for (int level = 1; level <= core::documents::PriceLevels; ++level) {
            QPushButton *b = addCommand(lineRow, QStringLiteral("l%1").arg(level),
                                        QStringLiteral("L%1").arg(level));
            b->setMaximumWidth(40);
            // level is captured by value, so each button keeps its own level.
            connect(b, &QPushButton::clicked, this, [this, level] { priceLevel(level); });
        }
    }
    commandRow(lineRow)->addStretch(1);
    // Fills the item list with an empty search and presents its columns.
    reloadItems({});
    return m_composition;
}

QWidget *DocumentScreen::makeListPlace(bool withSummary)
{
    m_listPlace = new QWidget;
    m_listPlace->setObjectName(QStringLiteral("elencoDocumenti"));
    auto *v = new QVBoxLayout(m_listPlace);
    v->setContentsMargins(0, 0, 0, 0);
    m_listCaption = caption(QString(), QStringLiteral("didascaliaElenco"));
    QFont bold = m_listCaption->font();
    bold.setBold(true);
    m_listCaption->setFont(bold);
    v->addWidget(m_listCaption);
    m_listHint =
        caption(QStringLiteral("Selezionare con doppio Click"), QStringLiteral("suggerimento"));
    v->addWidget(m_listHint);
    auto *h = new QHBoxLayout;
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("elenco"));
    // The list entries are shown in a fixed-width font.
    QFont fixed(QStringLiteral("Monospace"));
    fixed.setStyleHint(QFont::TypeWriter);
    m_list->setFont(fixed);
    // Both handlers pass the list kind shown and the code of the current row, through virtual
    // methods the subclasses override.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *) { listClicked(m_listKind, selectedListCode()); });
    connect(m_list, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { listDoubleClicked(m_listKind, selectedListCode()); });
    h->addWidget(m_list, 3);
    if (withSummary) {
        m_summary = new QWidget;
        m_summary->setObjectName(QStringLiteral("riepilogo"));
        auto *g = new QGridLayout(m_summary);
        // The quotes screen spells its total caption its own way.
        const char *captions[] = {"Cliente", "Indirizzo", "Data Documento", "Data Consegna",
                                  m_kind == DocumentKind::Quote ? "Tot.Euro" : "Tot.EURO"};
        for (int i = 0; i < 5; ++i) {
            g->addWidget(caption(QString::fromLatin1(captions[i])), i, 0);
            m_summaryValues[i] = caption(QString(), QStringLiteral("riepilogo%1").arg(i + 1));
            g->addWidget(m_summaryValues[i], i, 1);
        }
        g->setRowStretch(5, 1);
        m_summary->hide();
        h->addWidget(m_summary, 1);
    }
    v->addLayout(h, 1);
    // Hidden until showList.
    m_listPlace->hide();
    return m_listPlace;
}

QPlainTextEdit *DocumentScreen::makeNotes()
{
    // Notes start hidden and are shown with toggleNotes. They lock with the other fields.
    m_notes = new QPlainTextEdit;
    m_notes->setObjectName(QStringLiteral("note"));
    m_notes->setMaximumHeight(90);
    m_notes->hide();
    lockWithFields(m_notes);
    return m_notes;
}

// ---------------------------------------------------------------- state

void DocumentScreen::setEnabledCommands(const QStringList &names, bool enabled)
{
    // Names with no command on this screen are skipped, so one list can serve several screens.
    for (const QString &n : names)
        if (QPushButton *b = command(n))
            b->setEnabled(enabled);
}

void DocumentScreen::setShownCommands(const QStringList &names, bool shown)
{
    for (const QString &n : names)
        if (QPushButton *b = command(n))
            b->setVisible(shown);
}

void DocumentScreen::setLinesEditable(bool on)
{
    // Turning editing off also closes an open editor without committing it.
    m_editable = on;
    if (!on)
        hideEditor();
}

void DocumentScreen::BLOCCA_CAMPI()
{
    // Only line edits and plain text edits are locked. Other widgets in the list are left as they
    // are.
    for (QWidget *w : std::as_const(m_lockables)) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(true);
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->setReadOnly(true);
    }
}

void DocumentScreen::SBLOCCA_CAMPI()
{
    for (QWidget *w : std::as_const(m_lockables)) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(e->objectName() == QLatin1String("prov"));
        else if (auto *p = qobject_cast<QPlainTextEdit *>(w))
            p->setReadOnly(false);
    }
}

void DocumentScreen::setUpdateMode(const QString &code)
{
    // An empty code means a new document, and the next save prompts for one. Any other code is
    // rewritten in place by storeDocument.
    m_storedCode = code;
    m_updateMode = !code.isEmpty();
}

bool DocumentScreen::composing()
{
    // The flag lives in context().values, so it is the same flag for every screen that reads it.
    return context().values.OPERAZIONE_IN_CORSO;
}

void DocumentScreen::setComposingFlag(bool on)
{
    context().values.OPERAZIONE_IN_CORSO = on;
}

void DocumentScreen::setComposing(bool on)
{
    setComposingFlag(on);
}

// ---------------------------------------------------------------- lines

void DocumentScreen::clearLines()
{
    // The labour and armed-rate rows point into the old lines, so both are reset. Totals are
    // cleared, not recomputed.
    hideEditor();
    m_model->setLines({});
    m_labourRow = -1;
    m_rateArmedRow = -1;
    clearTotals();
}

void DocumentScreen::setLines(QList<DocumentLine> lines)
{
    hideEditor();
    // A full reset followed by a recompute, so totals always match the new lines.
    m_model->setLines(std::move(lines));
    recompute();
}

void DocumentScreen::appendStoredLines(QList<DocumentLine> lines)
{
    hideEditor();
    // Unpriced lines are only shown: there are no totals to build.
    if (!core::documents::isPriced(m_kind)) {
        m_model->setLines(std::move(lines));
        return;
    }
    // One line at a time, the totals following each line as it comes.
    core::documents::TotalsBuilder builder(m_kind, m_rates, customerDiscountText());
    for (DocumentLine &l : lines)
        builder.append(l);
    m_model->setLines(std::move(lines));
    showComputed(builder.totals());
}

void DocumentScreen::appendLine(const DocumentLine &line)
{
    // The model appends without recomputing. Callers that need totals call recompute.
    m_model->append(line);
    // The line just made is the one the price levels and the delete act on.
    m_grid->setCurrentIndex(m_model->index(int(lines().size()) - 1, 0));
}

int DocumentScreen::currentRow() const
{
    const QModelIndex i = m_grid->currentIndex();
    // -1 when the grid has no current cell.
    return i.isValid() ? i.row() : -1;
}

void DocumentScreen::hideEditor()
{
    // Does nothing when the editor is missing or already hidden. Otherwise m_editing is cleared,
    // so a later commitEditor does nothing.
    if (!m_editor || !m_editor->isVisible())
        return;
    m_editor->hide();
    m_editing = {};
}

void DocumentScreen::hideHours()
{
    // Unpriced kinds have no hours field, hence the null check.
    if (m_hours) {
        m_hours->hide();
        m_hoursLabel->hide();
    }
}

void DocumentScreen::recompute()
{
    // Unpriced kinds have no totals.
    if (!core::documents::isPriced(m_kind))
        return;
    // computeDocument works on the model's lines in place. refresh then tells the grid every cell
    // may have changed.
    const auto totals = core::documents::computeDocument(m_kind, m_model->editableLines(), m_rates,
                                                         customerDiscountText());
    m_model->refresh();
    showComputed(totals);
}

void DocumentScreen::showComputed(const core::documents::DocumentTotals &totals)
{
    // Kept for shownHeader and printing. Unpriced kinds have no figure labels (m_total is null),
    // so only the lines are updated.
    m_totals = totals;
    if (m_total) {
        for (int k = 0; k < 4; ++k) {
            const auto &r = totals.rates[size_t(k)];
            m_rateCells[k][0]->setText(r.rateText);
            m_rateCells[k][1]->setText(r.taxableText);
            m_rateCells[k][2]->setText(r.vatText);
        }
        m_totalTaxable->setText(totals.taxableText);
        m_totalVat->setText(totals.vatText);
        m_total->setText(totals.totalText);
    }
    // When firstVisibleLine gives a value for this count, the last line becomes current and the
    // scroll bar is set to that value minus one.
    if (const auto first = core::documents::firstVisibleLine(int(lines().size()))) {
        const QModelIndex last = m_model->index(int(lines().size()) - 1, 0);
        m_grid->setCurrentIndex(last);
        m_grid->verticalScrollBar()->setValue(*first - 1);
    }
    // Every computation ends by enabling Salva.
    afterComputation();
}

void DocumentScreen::clearTotals()
{
    // Totals are reset even on unpriced kinds. Only the labels depend on m_total.
    m_totals = {};
    if (!m_total)
        return;
    for (auto &row : m_rateCells)
        for (QLabel *l : row)
            l->clear();
    m_totalTaxable->clear();
    m_totalVat->clear();
    m_total->clear();
}

void DocumentScreen::afterComputation()
{
    // Any computed document can be saved.
    setEnabledCommands({QStringLiteral("sav")}, true);
}

core::documents::CommitContext DocumentScreen::commitContext(int row)
{
    core::documents::CommitContext c;
    // The commit sees the current rates and the customer's discount.
    c.rates = m_rates;
    c.customerDiscount = customerDiscountText();
    // Invoices check quantities against the stock record of the line's code.
    if (m_kind == DocumentKind::Invoice && row >= 0 && row < lines().size())
        c.stock = store::stockOf(context().db(), lines()[row].codArt);
    return c;
}

void DocumentScreen::rateAssigned()
{
    // By default a newly assigned rate only recomputes. DifferiteScreen reprices instead.
    recompute();
}

void DocumentScreen::selectRate(int slot)
{
    // The chosen slot shows red and bold, the others black. Missing labels are skipped.
    m_rates.selected = slot;
    for (int k = 0; k < 4; ++k)
        if (m_rateLabels[k])
            m_rateLabels[k]->setStyleSheet(k == slot
                                               ? QStringLiteral("color: red; font-weight: bold;")
                                               : QStringLiteral("color: black;"));
}

void DocumentScreen::resetItemSearch()
{
    reloadItems({});
}

void DocumentScreen::reloadItems(const QString &typed)
{
    // No item model exists for Deferred screens, which skip the catalogue.
    if (!m_itemModel)
        return;
    QSqlDatabase db = context().db();
    // Searches with the typed text, then presents the item columns over the result.
    data::orders::searchItems(db, m_itemModel, typed);
    ui::presentColumns(m_items, data::orders::itemColumns(db), context());
}

void DocumentScreen::activateCell(const QModelIndex &index)
{
    // Nothing happens unless lines are editable.
    if (!m_editable || !index.isValid())
        return;
    const auto column = Column(index.column());
    // Some columns arm a rate choice instead of opening the editor. The row is remembered, and the
    // next click on a rate label gives it that rate.
    if (core::documents::armsRateChoice(m_kind, column)) {
        hideEditor();
        m_rateArmedRow = index.row();
        return;
    }
    // Any other cell disarms the pending rate choice.
    m_rateArmedRow = -1;
    if (!core::documents::opensEditor(m_kind, column))
        return;
    m_editing = index;
    m_editor->setGeometry(m_grid->visualRect(index));
    // The editor opens with the cell's current text, all of it selected.
    m_editor->setText(m_model->lines()[index.row()].cell(column));
    m_editor->show();
    m_editor->selectAll();
    m_editor->setFocus();
}

void DocumentScreen::commitEditor()
{
    if (!m_editing.isValid())
        return;
    const int row = m_editing.row();
    const auto column = Column(m_editing.column());
    // commitCell returns the whole new set of lines, with totals, a notice and the editor text to
    // show when it refuses.
    const auto result = core::documents::commitCell(m_kind, m_model->lines(), row, column,
                                                    m_editor->text(), commitContext(row));
    // On refusal the notice is shown, the editor keeps the text commitCell gives back and focus,
    // and the lines are not touched.
    if (!result.accepted) {
        ui::show(context().dialogs(), result.notice);
        m_editor->setText(result.editorText);
        m_editor->setFocus();
        return;
    }
    // The index is kept because hideEditor clears m_editing, and it is used to put the cursor back
    // on the edited cell.
    const QModelIndex back = m_editing;
    hideEditor();
    // The committed lines replace the model's lines as a whole.
    m_model->setLines(result.lines);
    if (core::documents::isPriced(m_kind))
        showComputed(result.totals);
    ui::show(context().dialogs(), result.notice);
    m_grid->setCurrentIndex(back);
    m_grid->setFocus();
}

void DocumentScreen::addFreeLine()
{
    if (!m_editable)
        return;
    // Free lines get no recompute. Quotes enable Salva here because no computation does it for
    // them.
    appendLine(core::documents::freeLine(m_kind, m_rates));
    if (m_kind == DocumentKind::Quote)
        setEnabledCommands({QStringLiteral("sav")}, true);
}

std::optional<core::documents::ItemChoice> DocumentScreen::selectedItem()
{
    if (!m_items)
        return std::nullopt;
    const QModelIndex i = m_items->currentIndex();
    if (!i.isValid())
        return std::nullopt;
    // The item code is taken from column 0 of the current row in the item grid and looked up in
    // the database. It is nothing when the grid has no current row.
    const QString code = m_itemModel->index(i.row(), 0).data().toString();
    return store::item(context().db(), code);
}

void DocumentScreen::pickItem(const QModelIndex &index)
{
    if (!m_editable || !index.isValid())
        return;
    // The double-clicked row becomes current, so selectedItem reads that row.
    m_items->setCurrentIndex(index);
    const auto item = selectedItem();
    if (!item)
        return;
    hideEditor();
    hideHours();
    setEnabledCommands({QStringLiteral("sav")}, true);
    appendLine(core::documents::itemLine(m_kind, *item, m_rates));
    recompute();
    // Invoices check the stock of the picked item. When pickedItemStockNotice has something to
    // show, the user may remove the line just added, and the totals are recomputed.
    if (m_kind == DocumentKind::Invoice) {
        if (const auto stock = store::stockOf(context().db(), item->code)) {
            const auto notice = core::documents::pickedItemStockNotice(*stock);
            if (notice.isShown()) {
                ui::show(context().dialogs(), notice);
                const int row = int(lines().size()) - 1;
                if (context().dialogs().question(
                        core::documents::deleteLineQuestion(lines()[row]))) {
                    m_model->remove(row);
                    recompute();
                }
            }
        }
    }
    // Quotes and transport documents clear the item search after each pick.
    if (m_kind == DocumentKind::Quote || m_kind == DocumentKind::Transport)
        resetItemSearch();
}

void DocumentScreen::pickOperation(int row)
{
    // The row indexes m_operationRows, in step with the list entries.
    if (!m_editable || row < 0 || row >= m_operationRows.size())
        return;
    hideEditor();
    hideHours();
    setEnabledCommands({QStringLiteral("sav")}, true);
    appendLine(core::documents::operationLine(m_kind, m_operationRows[row], m_rates));
    recompute();
}

// Connected only on priced kinds, where the hours field, its label and the tariff exist.
void DocumentScreen::addLabour()
{
    if (!m_editable)
        return;
    hideEditor();
    appendLine(core::documents::labourLine(m_settings.labourCode, m_rates));
    // The labour line is the last one. hoursTyped later prices it from the hours and the tariff.
    m_labourRow = int(lines().size()) - 1;
    m_hours->clear();
    m_hours->show();
    m_hoursLabel->show();
    m_hours->setFocus();
    if (m_kind == DocumentKind::Quote)
        setEnabledCommands({QStringLiteral("sav")}, true);
}

void DocumentScreen::hoursTyped()
{
    // Nothing happens when no labour line is pending or the row is gone.
    if (m_labourRow < 0 || m_labourRow >= lines().size())
        return;
    // The hours and the tariff are applied to the line in place. Totals are recomputed only when
    // applyLabourHours takes them.
    DocumentLine &line = m_model->editableLines()[m_labourRow];
    if (core::documents::applyLabourHours(line, m_hours->text(), m_tariff->text()))
        recompute();
}

void DocumentScreen::deleteLine()
{
    if (!m_editable)
        return;
    const int row = currentRow();
    if (row < 0 || row >= lines().size())
        return;
    if (!context().dialogs().question(core::documents::deleteLineQuestion(lines()[row])))
        return;
    hideEditor();
    m_model->remove(row);
    // The labour row follows the delete. For example, labour at row 3 with row 1 deleted moves to
    // row 2. If row 3 itself is deleted, nothing is pending.
    if (m_labourRow == row)
        m_labourRow = -1;
    else if (m_labourRow > row)
        --m_labourRow;
    // Row numbers have shifted, so any armed rate choice is dropped.
    m_rateArmedRow = -1;
    recompute();
}

void DocumentScreen::priceLevel(int level)
{
    const int row = currentRow();
    // The price comes from whatever item is current in the item grid, not from the line's own
    // item. Nothing happens without both a current line and a current item.
    const auto item = selectedItem();
    if (!m_editable || row < 0 || row >= lines().size() || !item)
        return;
    if (core::documents::applyPriceLevel(m_kind, m_model->editableLines()[row], *item, level))
        recompute();
}

void DocumentScreen::showPriceHint(int level)
{
    const auto item = selectedItem();
    QPushButton *b = command(QStringLiteral("l%1").arg(level));
    if (!item || !b)
        return;
    // The hint is computed for the item current in the item grid when the pointer enters the
    // button. An empty hint leaves the old tooltip.
    const QString hint = core::documents::priceLevelHint(*item, level);
    if (!hint.isEmpty())
        b->setToolTip(hint);
}

void DocumentScreen::toggleNotes()
{
    QPushButton *b = command(QStringLiteral("cnote"));
    // The Note button reads "Chiudi" while the notes are shown.
    const bool show = !m_notes->isVisible();
    m_notes->setVisible(show);
    if (b)
        b->setText(show ? QStringLiteral("Chiudi") : QStringLiteral("Note"));
}

// ---------------------------------------------------------------- lists

void DocumentScreen::showList(ListKind kind, const QList<store::ListEntry> &entries,
                              const QString &text)
{
    // m_entries keeps the same order as the list rows, which selectedListCode and deleteSelected
    // rely on.
    m_listKind = kind;
    m_entries = entries;
    m_list->clear();
    for (const auto &e : entries)
        m_list->addItem(e.text);
    m_listCaption->setText(text);
    if (m_summary)
        m_summary->hide();
    m_listPlace->show();
}

void DocumentScreen::hideList()
{
    // ListKind::None means clicks on a hidden list stay unhandled by the subclasses' switches.
    m_listKind = ListKind::None;
    if (m_summary)
        m_summary->hide();
    m_listPlace->hide();
}

void DocumentScreen::showCustomerList()
{
    showList(ListKind::Customers, store::customerList(context().db()),
             QStringLiteral("Elenco Clienti"));
}

void DocumentScreen::showDocumentList(const QString &text)
{
    showList(ListKind::Documents, store::archiveList(context().db(), m_storeKind), text);
}

void DocumentScreen::showQuoteList(const QString &text)
{
    showList(ListKind::Quotes, store::archiveList(context().db(), store::Kind::Quote), text);
}

QString DocumentScreen::selectedListCode() const
{
    const int row = m_list->currentRow();
    // Empty when no row is current.
    return row >= 0 && row < m_entries.size() ? m_entries[row].code : QString();
}

void DocumentScreen::showQuoteSummary(const store::DocumentHeader &q)
{
    if (!m_summary)
        return;
    // Shows surname then name, both trimmed, in the first summary row.
    m_summaryValues[0]->setText(q.cogn_cli.trimmed() + QLatin1Char(' ') + q.nome_cli.trimmed());
    m_summaryValues[1]->setText(q.INDIRIZZO.trimmed());
    m_summaryValues[2]->setText(core::dateToDisplay(q.data_prev));
    m_summaryValues[3]->setText(core::dateToDisplay(q.data_consegna));
    m_summaryValues[4]->setText(q.TOTALE_LIRE.trimmed());
    m_summary->show();
}

// ---------------------------------------------------------------- customer

bool DocumentScreen::fillCustomer(const QString &code)
{
    // false when there is no customer with the code. The fields are then left as they were.
    const auto c = store::customer(context().db(), code);
    if (!c)
        return false;
    showCustomer(*c);
    return true;
}

void DocumentScreen::showCustomer(const store::Customer &c)
{
    // Name, address, CAP, city and province are always overwritten. Company name, tax code and VAT
    // number are overwritten only when the record has them.
    m_customerCode = c.CODICE;
    auto set = [this](const char *name, const QString &value, bool onlyWhenFilled) {
        QLineEdit *e = m_customerFields.value(QString::fromLatin1(name));
        if (e && (!onlyWhenFilled || !value.isEmpty()))
            e->setText(value);
    };
    set("nome", c.NOME, false);
    set("cognome", c.COGNOME, false);
    set("indirizzo", c.INDIRIZZO, false);
    set("cap", c.CAP, false);
    set("citta", c.CITTA, false);
    set("prov", c.PROV, false);
    set("ragsoc", c.RAG_SOC, true);
    set("cf", c.C_FISCALE, true);
    set("piva", c.P_IVA, true);
}

void DocumentScreen::clearCustomer()
{
    // Clears the code and every customer field this screen created.
    m_customerCode.clear();
    for (QLineEdit *e : std::as_const(m_customerFields))
        e->clear();
}

void DocumentScreen::setCustomerNames(const QString &name, const QString &surname,
                                      const QString &address)
{
    // Fields that do not exist on this screen are skipped.
    if (auto *e = customerField(QStringLiteral("nome")))
        e->setText(name);
    if (auto *e = customerField(QStringLiteral("cognome")))
        e->setText(surname);
    if (auto *e = customerField(QStringLiteral("indirizzo")))
        e->setText(address);
}

void DocumentScreen::showCustomerInto(store::DocumentHeader &h) const
{
    // Every value is taken trimmed. Missing fields give empty strings.
    auto shown = [this](const char *name) {
        const QLineEdit *e = m_customerFields.value(QString::fromLatin1(name));
        return e ? e->text().trimmed() : QString();
    };
    h.ID_CLIENTE = m_customerCode;
    h.nome_cli = shown("nome");
    h.cogn_cli = shown("cognome");
    h.RAG_SOC = shown("ragsoc");
    h.INDIRIZZO = shown("indirizzo");
    h.piva = shown("piva");
    h.cf = shown("cf");
}

void DocumentScreen::showHeaderCustomer(const store::DocumentHeader &h)
{
    // The customer record wins. Only when the code finds none are the names and numbers saved in
    // the header shown, trimmed.
    clearCustomer();
    if (fillCustomer(h.ID_CLIENTE))
        return;
    m_customerCode = h.ID_CLIENTE.trimmed();
    setCustomerNames(h.nome_cli.trimmed(), h.cogn_cli.trimmed(), h.INDIRIZZO.trimmed());
    auto set = [this](const char *name, const QString &value) {
        if (QLineEdit *e = m_customerFields.value(QString::fromLatin1(name)))
            e->setText(value.trimmed());
    };
    set("ragsoc", h.RAG_SOC);
    set("piva", h.piva);
    set("cf", h.cf);
}

bool DocumentScreen::copyQuote(const QString &code)
{
    // Copying fails only when the quote cannot be read.
    const auto quote = store::openDocument(context().db(), store::Kind::Quote, code);
    if (!quote)
        return false;
    const store::DocumentHeader &h = quote->header;
    clearLines();
    clearCustomer();
    // The customer record fills the fields first. The quote's own code, names and address then
    // overwrite them.
    fillCustomer(h.ID_CLIENTE);
    m_customerCode = h.ID_CLIENTE.trimmed();
    setCustomerNames(h.nome_cli.trimmed(), h.cogn_cli.trimmed(), h.INDIRIZZO.trimmed());
    QList<DocumentLine> copied;
    // Each quote line is turned into the stored form of this screen's kind before the totals are
    // built.
    for (const DocumentLine &l : quote->lines)
        copied << l.storedForm(m_kind);
    appendStoredLines(copied);
    return true;
}

void DocumentScreen::pickCustomer()
{
    // Nothing changes when the chooser returns no customer.
    const auto picked = masterdata::CliLista::choose(context(), this);
    if (!picked)
        return;
    m_customerCode = picked->CODICE;
    setCustomerNames(picked->cli_nome, picked->cli_cognome, picked->indir_cli);
    // Tax code and VAT number are always written, even empty. CAP, city, province and company name
    // are written only when the chosen customer has them.
    auto set = [this](const char *name, const QString &value, bool always) {
        QLineEdit *e = m_customerFields.value(QString::fromLatin1(name));
        if (e && (always || !value.isEmpty()))
            e->setText(value);
    };
    set("cf", picked->cf, true);
    set("piva", picked->piva, true);
    set("cap", picked->cap, false);
    set("citta", picked->citta, false);
    set("prov", picked->prov, false);
    set("ragsoc", picked->ragsoc, false);
}

void DocumentScreen::askNewCustomer()
{
    auto &v = context().values;
    // At most one of the three flags ends up true, chosen by this screen's name. The code from the
    // customer screen is cleared first.
    v.NUOVO_CLIENTE_DA_FATTURA = objectName() == QLatin1String("fatture");
    v.NUOVO_CLIENTE_DA_DDT = objectName() == QLatin1String("ddt");
    v.NUOVO_CLIENTE_DA_PREVENTIVO = objectName() == QLatin1String("PREVENTIVI");
    v.CODICE_CLIENTE.clear();
    Q_EMIT openScreenRequested(QStringLiteral("Clienti"));
}

std::optional<QString> DocumentScreen::newCustomerBack()
{
    auto &v = context().values;
    // Each screen reads its own flag. Screens with other names never take a customer back.
    bool *asked = objectName() == QLatin1String("fatture")      ? &v.NUOVO_CLIENTE_DA_FATTURA
                  : objectName() == QLatin1String("ddt")        ? &v.NUOVO_CLIENTE_DA_DDT
                  : objectName() == QLatin1String("PREVENTIVI") ? &v.NUOVO_CLIENTE_DA_PREVENTIVO
                                                                : nullptr;
    if (!asked || !*asked)
        return std::nullopt;
    // The customer screen is still open while it hands back: only once it is gone.
    *asked = false;
    // The code is handed back once, trimmed, and cleared from the shared values.
    const QString code = v.CODICE_CLIENTE.trimmed();
    v.CODICE_CLIENTE.clear();
    return code;
}

// ---------------------------------------------------------------- composing screens

void DocumentScreen::addComposingCommands(const QString &newCustomerCaption,
                                          const QList<QPair<QString, QString>> &extras)
{
    connect(addCommand(0, QStringLiteral("NF"), QStringLiteral("Nuova composizione")),
            &QPushButton::clicked, this, &DocumentScreen::newComposition);
    connect(addCommand(0, QStringLiteral("af"), QStringLiteral("Apri documento")),
            &QPushButton::clicked, this, &DocumentScreen::openArchive);
    connect(addCommand(0, QStringLiteral("fp"), QStringLiteral("Componi da preventivo")),
            &QPushButton::clicked, this, &DocumentScreen::fromQuoteList);
    connect(addCommand(0, QStringLiteral("ncli"), newCustomerCaption), &QPushButton::clicked, this,
            &DocumentScreen::askNewCustomer);
    connect(addCommand(0, QStringLiteral("clientx"), QStringLiteral("Elenco Clienti")),
            &QPushButton::clicked, this, &DocumentScreen::pickCustomer);
    connect(addCommand(0, QStringLiteral("numdoc"), QStringLiteral("Progressivi")),
            &QPushButton::clicked, this,
            [this] { Q_EMIT openScreenRequested(QStringLiteral("cambionum")); });
    commandRow(0)->addStretch(1);
    // Each command in row 1 is bound to a virtual step through a pointer to member, so a click
    // runs the subclass's override.
    const struct
    {
        const char *name, *caption;
        void (DocumentScreen::*step)();
    } steps[] = {{"nw", "Nuovo", &DocumentScreen::newDocument},
                 {"sav", "Salva", &DocumentScreen::save},
                 {"agg", "Mod./Completa", &DocumentScreen::complete},
                 {"anl", "Annulla", &DocumentScreen::cancel},
                 {"cancell", "Elimina", &DocumentScreen::deleteDocument},
                 {"STP", "Stampa", &DocumentScreen::print}};
    for (const auto &s : steps)
        connect(addCommand(1, QString::fromLatin1(s.name), QString::fromLatin1(s.caption)),
                &QPushButton::clicked, this, s.step);
    // Extra commands call extraCommand with their own name.
    for (const auto &[name, caption] : extras)
        connect(addCommand(1, name, caption), &QPushButton::clicked, this,
                [this, name] { extraCommand(name); });
    connect(addCommand(1, QStringLiteral("cnote"), QStringLiteral("Note")), &QPushButton::clicked,
            this, &DocumentScreen::toggleNotes);
    connect(addCommand(1, QStringLiteral("DDIETRO"), QStringLiteral("Indietro")),
            &QPushButton::clicked, this, &DocumentScreen::back);
    commandRow(1)->addStretch(1);
}

void DocumentScreen::newComposition()
{
    // Each opening command clears lines and hides the composition before showing its list.
    clearLines();
    composition()->hide();
    showCustomerList();
}

void DocumentScreen::openArchive()
{
    clearLines();
    composition()->hide();
    showDocumentList(archiveCaption());
}

void DocumentScreen::fromQuoteList()
{
    clearLines();
    composition()->hide();
    showQuoteList(QStringLiteral("Elenco Preventivi"));
}

void DocumentScreen::entryClicked(ListKind kind, const QString &code)
{
    // A click on a stored document reveals and enables Elimina.
    if (kind == ListKind::Documents) {
        setShownCommands({QStringLiteral("cancell")}, true);
        setEnabledCommands({QStringLiteral("cancell")}, true);
    } else if (kind == ListKind::Quotes) {
        // A click on a quote shows its summary and customer. Nothing happens when the quote cannot
        // be read.
        const auto quote = store::openDocument(context().db(), store::Kind::Quote, code);
        if (!quote)
            return;
        showQuoteSummary(quote->header);
        clearCustomer();
        fillCustomer(quote->header.ID_CLIENTE.trimmed());
        setLinesEditable(false);
    }
}

void DocumentScreen::comingBack(QLineEdit *stateField)
{
    // A customer created from this screen is filled in, and an open quote list is closed when the
    // fill succeeds.
    if (const auto back = newCustomerBack()) {
        if (!back->isEmpty() && fillCustomer(*back) && shownList() == ListKind::Quotes)
            hideList();
    }
    auto &v = context().values;
    // The printed flag is taken by whichever screen sees it first and turned off at once.
    if (!v.DOCUMENTO_STAMPATO)
        return;
    v.DOCUMENTO_STAMPATO = false;
    // After printing, changing and printing again are disabled, and the stored state is read again
    // into the given field.
    setEnabledCommands({QStringLiteral("agg"), QStringLiteral("STP")}, false);
    if (!m_storedCode.isEmpty())
        if (const auto doc = store::openDocument(context().db(), m_storeKind, m_storedCode))
            stateField->setText(doc->header.stato_doc.trimmed());
}

void DocumentScreen::customerChosen(const QString &code)
{
    // Starts a new document for the chosen customer: opening commands off, Nuovo on, no stored
    // code.
    clearCustomer();
    fillCustomer(code);
    composition()->show();
    hideList();
    setEnabledCommands(
        {QStringLiteral("NF"), QStringLiteral("af"), QStringLiteral("fp"), QStringLiteral("agg")},
        false);
    setShownCommands({QStringLiteral("cancell"), QStringLiteral("duplo")}, false);
    setEnabledCommands({QStringLiteral("nw")}, true);
    setUpdateMode({});
    m_fromQuote = false;
}

bool DocumentScreen::quoteChosen(const QString &code)
{
    // Nothing changes when the quote cannot be copied.
    if (!copyQuote(code))
        return false;
    composition()->show();
    hideList();
    setEnabledCommands(
        {QStringLiteral("NF"), QStringLiteral("af"), QStringLiteral("fp"), QStringLiteral("sav")},
        false);
    setShownCommands({QStringLiteral("cancell"), QStringLiteral("duplo")}, false);
    setEnabledCommands({QStringLiteral("agg"), QStringLiteral("nw")}, true);
    // Lines stay read-only until Mod./Completa, and the document is new (no stored code) with
    // m_fromQuote set.
    setLinesEditable(false);
    setUpdateMode({});
    m_fromQuote = true;
    return true;
}

// ---------------------------------------------------------------- store

QList<DocumentLine> DocumentScreen::storedLines() const
{
    QList<DocumentLine> out;
    out.reserve(lines().size());
    // Lines are stored in the form of this screen's kind.
    for (const DocumentLine &l : lines())
        out << l.storedForm(m_kind);
    return out;
}

DocumentScreen::StoreOutcome DocumentScreen::storeDocument(const store::DocumentHeader &shown)
{
    QSqlDatabase db = context().db();
    store::DocumentHeader header = shown;
    store::Result result;
    // Update mode rewrites the code kept by setUpdateMode.
    if (m_updateMode) {
        header.ID = m_storedCode;
        result = store::saveUpdate(db, m_storeKind, header, storedLines());
    } else {
        auto &dialogs = context().dialogs();
        // The prompt and message callbacks go to the screen's dialogs. No code means the user
        // cancelled.
        const auto code = store::promptForCode(
            db, m_storeKind,
            [&dialogs](const QString &prompt) { return dialogs.inputBox(prompt, QString()); },
            [&dialogs](const QString &message) { dialogs.message(message, ui::Icon::None); });
        if (!code)
            return StoreOutcome::Cancelled;
        header.ID = *code;
        result = store::saveNew(db, m_storeKind, header, storedLines());
        // After a new document is stored, the screen switches to update mode, so the next save
        // rewrites the same code.
        if (result.ok())
            setUpdateMode(*code);
    }
    if (result.ok())
        return StoreOutcome::Saved;
    // A refusal shows the store's own message. Other failures are wrapped by notSavedMessage.
    context().dialogs().message(result.status == store::Result::Refused
                                    ? result.message
                                    : store::notSavedMessage(result.message),
                                ui::Icon::Error);
    return StoreOutcome::Failed;
}

bool DocumentScreen::deleteSelected()
{
    const QString code = selectedListCode();
    if (code.isEmpty())
        return false;
    QSqlDatabase db = context().db();
    // The question is built from the stored header when there is one. Otherwise only the code is
    // filled in.
    const auto stored = store::openDocument(db, m_storeKind, code);
    store::DocumentHeader header;
    header.ID = code;
    if (stored)
        header = stored->header;
    if (!context().dialogs().question(store::deleteQuestion(header)))
        return false;
    const store::Result r = store::removeDocument(db, m_storeKind, code);
    if (!r.ok()) {
        context().dialogs().message(store::notSavedMessage(r.message), ui::Icon::Error);
        return false;
    }
    // The list row and its entry are removed together, keeping the two in step.
    const int row = m_list->currentRow();
    delete m_list->takeItem(row);
    m_entries.removeAt(row);
    return true;
}

bool DocumentScreen::handOverPrint(const store::DocumentHeader &header, const QString &screen)
{
    if (!context().printers().hasPrinter()) {
        context().dialogs().message(QStringLiteral("Nessuna stampante installata!"),
                                    ui::Icon::Error);
        return false;
    }
    auto &v = context().values;
    // Only the flag for this screen's kind is set. The others are cleared.
    v.RICHIESTA_FATTURA = m_kind == DocumentKind::Invoice;
    v.RICHIESTA_DDT = m_kind == DocumentKind::Transport;
    v.RICHIESTA_DIFFERITA = m_kind == DocumentKind::Deferred;
    v.RICHIESTA_PREVENTIVO = m_kind == DocumentKind::Quote;
    v.CLIENTE_CORRENTE = m_customerCode;
    v.DOCUMENTO_CORRENTE = header.ID;
    v.RIGHE_DOCUMENTO = int(lines().size());
    store::DocumentToPrint doc;
    doc.kind = m_storeKind;
    doc.TIPO_DOCUMENTO = v.TIPO_DOCUMENTO;
    doc.header = header;
    // The lines, the totals last shown and the rates go with the header. The print screen reads
    // them from context().documentToPrint.
    doc.lines = lines();
    doc.totals = m_totals;
    doc.rates = m_rates;
    context().documentToPrint = doc;
    Q_EMIT openScreenRequested(screen);
    return true;
}

// ---------------------------------------------------------------- behaviour

void DocumentScreen::onActivated()
{
    activation();
}

void DocumentScreen::restart()
{
    // Closing drops this screen; the main window opens a fresh one in its place.
    const QString name = objectName();
    setComposingFlag(false);
    // closeScreen may delete this screen, so the request is sent only if the pointer survives.
    QPointer<DocumentScreen> self(this);
    closeScreen();
    if (self)
        Q_EMIT self->openScreenRequested(name);
}

void DocumentScreen::closeEvent(QCloseEvent *event)
{
    // Closing asks only while a document is being composed.
    if (!composing()) {
        ui::Screen::closeEvent(event);
        return;
    }
    if (context().dialogs().question(
            QStringLiteral("Si tenta di chiudere una finestra nella quale risulta attiva "
                           "un'operazione sui dati: Continuo?"))) {
        // Accepting clears the composing flag before the close goes on.
        setComposingFlag(false);
        ui::Screen::closeEvent(event);
        return;
    }
    // Refusing keeps the screen open and sets SALTA_CLIC in the shared values.
    context().values.SALTA_CLIC = true;
    event->ignore();
}

bool DocumentScreen::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (watched == m_editor && type == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Enter commits the edited cell, and Escape gives it up. Both keys are consumed.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            commitEditor();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            hideEditor();
            m_grid->setFocus();
            return true;
        }
        const QString typed = k->text();
        // Each printable key is passed through editorKey. A null result swallows the key, a
        // different character is inserted instead, and the same character goes through unchanged.
        if (m_editing.isValid() && typed.size() == 1 && typed[0].isPrint()) {
            const QChar c =
                core::documents::editorKey(m_kind, Column(m_editing.column()), typed[0]);
            if (c.isNull())
                return true;
            if (c != typed[0]) {
                m_editor->insert(QString(c));
                return true;
            }
        }
    }
    if (watched == m_grid && type == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(event);
        // Enter on the grid opens its current cell as a click would.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) &&
            m_grid->currentIndex().isValid()) {
            activateCell(m_grid->currentIndex());
            return true;
        }
    }
    if (watched == m_itemSearch) {
        // The search field shows the hint only while it has no focus, and every key release
        // searches again.
        if (type == QEvent::FocusIn)
            m_itemSearch->clear();
        else if (type == QEvent::FocusOut)
            m_itemSearch->setText(core::itemSearchHint());
        else if (type == QEvent::KeyRelease)
            reloadItems(m_itemSearch->text());
    }
    for (int k = 0; k < 4; ++k) {
        // A press on a rate label selects its slot. If a row is armed, that row takes the rate and
        // rateAssigned runs. The press is consumed either way.
        if (watched == m_rateLabels[k] && type == QEvent::MouseButtonPress) {
            selectRate(k);
            const int row = m_rateArmedRow;
            if (row >= 0 && row < lines().size()) {
                core::documents::assignSelectedRate(m_model->editableLines()[row], m_rates);
                rateAssigned();
            }
            return true;
        }
    }
    // When the pointer enters a price level button, its tooltip is refreshed from the selected
    // item.
    if (type == QEvent::Enter) {
        for (int level = 1; level <= core::documents::PriceLevels; ++level)
            if (watched == command(QStringLiteral("l%1").arg(level)))
                showPriceHint(level);
    }
    return ui::Screen::eventFilter(watched, event);
}

} // namespace corvane::documents
