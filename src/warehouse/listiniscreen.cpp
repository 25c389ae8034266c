/*
 * Runs the import of a Metel price list. The user picks the list file, optionally a
 * discount-family file, a supplier, a VAT rate, and a markup and discount for each price level.
 * Each change to those choices redraws a preview of the first items. The preview is priced by the
 * same rule the import uses, with the supplier's discounts read from the database. The import runs
 * on the calling stack and reports progress through a callback that processes events, so Annulla
 * and closing the window can set a stop flag; a close during an import is deferred until the
 * import returns. The supplier discount window is a child opened from here and closed along with
 * this screen.
 */
#include "listiniscreen.h"

#include "core/formats.h"
#include "data/discounts.h"
#include "data/itemsettings.h"
#include "scontiscreen.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::warehouse {

namespace {

namespace mi = data::metelimport;

const QString kListFilter = QStringLiteral("Listini Metel (*.txt *.TXT);;Tutti i file (*)");

// Builds a field name from a base and a level index; level 0 gets no number. For example, levels 0
// and 2 of SCONTO give SCONTO and SCONTO2.
QString levelName(const char *base, int level)
{
    return QString::fromLatin1(base) + (level == 0 ? QString() : QString::number(level));
}

} // namespace

ListiniScreen::ListiniScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("listini"), parent)
{
    setWindowTitle(QStringLiteral("Listini Metel"));
    auto *outer = new QVBoxLayout(panel());
    outer->addWidget(makeTitle(QStringLiteral("Listini Metel")));

    auto *source = new QGridLayout;
    m_file = new QLineEdit;
    m_file->setObjectName(QStringLiteral("file"));
    m_file->setReadOnly(true);
    m_file->setMinimumWidth(360);
    QPushButton *browse = makeCommand(QStringLiteral("sfoglia"), QStringLiteral("Listino..."));
    source->addWidget(new QLabel(QStringLiteral("Listino (LSP/LSG)")), 0, 0);
    source->addWidget(m_file, 0, 1);
    source->addWidget(browse, 0, 2);
    m_familiesFile = new QLineEdit;
    m_familiesFile->setObjectName(QStringLiteral("famiglie"));
    m_familiesFile->setReadOnly(true);
    QPushButton *browseFamilies =
        makeCommand(QStringLiteral("sfoglia_fsc"), QStringLiteral("Famiglie..."));
    source->addWidget(new QLabel(QStringLiteral("Famiglie di sconto (FSC)")), 1, 0);
    source->addWidget(m_familiesFile, 1, 1);
    source->addWidget(browseFamilies, 1, 2);
    m_suppliers = new QComboBox;
    m_suppliers->setObjectName(QStringLiteral("fornitore"));
    // A fixed-width font keeps the codes, which fillSuppliers pads to ten characters, in one
    // column ahead of the names.
    m_suppliers->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_suppliers->setPlaceholderText(QStringLiteral("Codice Fornitore"));
    QPushButton *discounts =
        makeCommand(QStringLiteral("sconti"), QStringLiteral("Sconti fornitore..."));
    source->addWidget(new QLabel(QStringLiteral("Fornitore")), 2, 0);
    source->addWidget(m_suppliers, 2, 1);
    source->addWidget(discounts, 2, 2);
    m_rates = new QComboBox;
    m_rates->setObjectName(QStringLiteral("iva"));
    source->addWidget(new QLabel(QStringLiteral("% Iva")), 3, 0);
    source->addWidget(m_rates, 3, 1, Qt::AlignLeft);
    outer->addLayout(source);

    auto *levels = new QGroupBox(QStringLiteral("Listini di vendita"));
    auto *lv = new QGridLayout(levels);
    m_byMarkup =
        new QRadioButton(QStringLiteral("Tutti i listini da ricarico e sconto sul costo netto"));
    m_byMarkup->setObjectName(QStringLiteral("modo_ricarico"));
    m_byPublic = new QRadioButton(QStringLiteral(
        "L1 = prezzo al pubblico del listino (Iva compresa), gli altri da ricarico e sconto"));
    m_byPublic->setObjectName(QStringLiteral("modo_pubblico"));
    m_byMarkup->setChecked(true);
    auto *modes = new QButtonGroup(this);
    modes->addButton(m_byMarkup);
    modes->addButton(m_byPublic);
    lv->addWidget(m_byMarkup, 0, 0, 1, 6);
    lv->addWidget(m_byPublic, 1, 0, 1, 6);
    lv->addWidget(new QLabel(QStringLiteral("% ricar.")), 3, 0);
    lv->addWidget(new QLabel(QStringLiteral("SC%")), 4, 0);
    // Each level gets a markup field in row 3 and a discount field in row 4, appended in level
    // order, so m_markups[n] and m_discountsOff[n] both belong to level n.
    for (int n = 0; n < core::PriceLevelCount; ++n) {
        lv->addWidget(new QLabel(QStringLiteral("L%1").arg(n + 1)), 2, n + 1, Qt::AlignCenter);
        for (bool markup : {true, false}) {
            auto *e = new QLineEdit(QStringLiteral("0"));
            e->setObjectName(levelName(markup ? "RICARICO" : "SCONTO", n));
            e->setProperty("tag", QStringLiteral("Integer"));
            // Limited to three characters. rule() reads the text with toInt, so text that is not a
            // number counts as 0.
            e->setMaxLength(3);
            e->setFixedWidth(60);
            lv->addWidget(e, markup ? 3 : 4, n + 1);
            (markup ? m_markups : m_discountsOff) << e;
        }
    }
    outer->addWidget(levels);

    auto *commands = new QHBoxLayout;
    QPushButton *previewButton =
        makeCommand(QStringLiteral("anteprima"), QStringLiteral("Anteprima"));
    QPushButton *importButton = makeCommand(QStringLiteral("importa"), QStringLiteral("Importa"));
    QPushButton *stopButton = makeCommand(QStringLiteral("annulla"), QStringLiteral("Annulla"));
    // Annulla is enabled only while an import runs; setBusy swaps its state with that of the other
    // commands.
    stopButton->setEnabled(false);
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("avanzamento"));
    // Progress is measured in thousandths of the file read, as computed by the import callback.
    m_progress->setRange(0, 1000);
    m_progress->setValue(0);
    commands->addWidget(previewButton);
    commands->addWidget(importButton);
    commands->addWidget(stopButton);
    commands->addWidget(m_progress, 1);
    outer->addLayout(commands);

    // Four fixed columns, then one sale price column for each price level, in level order.
    m_preview = new QTableWidget(0, 4 + core::PriceLevelCount);
    m_preview->setObjectName(QStringLiteral("anteprima_articoli"));
    QStringList headers = {QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                           QStringLiteral("U.M."), QStringLiteral("Costo netto")};
    for (int n = 0; n < core::PriceLevelCount; ++n)
        headers << QStringLiteral("L%1 Iva compr.").arg(n + 1);
    m_preview->setHorizontalHeaderLabels(headers);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_preview->verticalHeader()->hide();
    m_preview->setWordWrap(false);
    m_preview->verticalHeader()->setDefaultSectionSize(m_preview->fontMetrics().height() + 6);
    outer->addWidget(m_preview, 3);
    m_summaryText = new QPlainTextEdit;
    m_summaryText->setObjectName(QStringLiteral("riepilogo"));
    m_summaryText->setReadOnly(true);
    outer->addWidget(m_summaryText, 2);

    connect(browse, &QPushButton::clicked, this, &ListiniScreen::chooseFile);
    connect(browseFamilies, &QPushButton::clicked, this, &ListiniScreen::chooseFamilies);
    connect(discounts, &QPushButton::clicked, this, &ListiniScreen::openDiscounts);
    connect(previewButton, &QPushButton::clicked, this, &ListiniScreen::showPreview);
    connect(importButton, &QPushButton::clicked, this, &ListiniScreen::runImport);
    connect(stopButton, &QPushButton::clicked, this, &ListiniScreen::stopImport);
    fillSuppliers();
    fillRates();
    // Costs depend on the supplier's discounts, prices on the rate and the levels: the
    // preview follows every choice once a list is chosen.
    auto refresh = [this] {
        // Redraws only when a file has been chosen and no import is running.
        if (!m_importing && !m_file->text().isEmpty())
            showPreview();
    };
    connect(m_suppliers, &QComboBox::currentIndexChanged, this, refresh);
    connect(m_rates, &QComboBox::currentIndexChanged, this, refresh);
    connect(m_byPublic, &QRadioButton::toggled, this, refresh);
    for (QLineEdit *e : m_markups + m_discountsOff)
        connect(e, &QLineEdit::editingFinished, this, refresh);
}

ListiniScreen::~ListiniScreen()
{
    // Fields losing the focus as the window goes must not refresh a preview half gone.
    for (QWidget *w : m_markups + m_discountsOff)
        w->disconnect(this);
    for (QWidget *w : std::initializer_list<QWidget *>{m_suppliers, m_rates, m_byPublic})
        w->disconnect(this);
}

// Refills the supplier list on each activation until a fill has found at least one supplier.
void ListiniScreen::onActivated()
{
    if (!m_filled)
        fillSuppliers();
}

// Each entry shows the trimmed code, padded or cut to ten characters, then a space and the name.
// The entry's data is the trimmed code, which supplier() returns. For example, code AB shows as
// AB, eight spaces of padding, one more space, then the name.
void ListiniScreen::fillSuppliers()
{
    m_suppliers->clear();
    for (const auto &s : data::itemsettings::suppliers(context().db())) {
        const QString code = s.code.trimmed();
        m_suppliers->addItem(
            code.leftJustified(10, QLatin1Char(' '), true) + QLatin1Char(' ') + s.name, code);
        m_filled = true;
    }
    // No supplier is selected after a fill, so the user must pick one before importing or opening
    // the discounts.
    m_suppliers->setCurrentIndex(-1);
}

// Takes the rates from the item settings, skipping empty and repeated entries. If none are found,
// 22 is the only choice.
void ListiniScreen::fillRates()
{
    m_rates->clear();
    if (const auto settings = data::itemsettings::read(context().db()))
        for (const QString &r : settings->rates)
            if (!r.isEmpty() && m_rates->findText(r) < 0)
                m_rates->addItem(r);
    if (m_rates->count() == 0)
        m_rates->addItem(QStringLiteral("22"));
    m_rates->setCurrentIndex(0);
}

QString ListiniScreen::supplier() const
{
    return m_suppliers->currentIndex() < 0 ? QString() : m_suppliers->currentData().toString();
}

// Builds the price rule from the fields. Markups are taken as typed; discounts are clamped between
// 0 and 100, so 150 becomes 100 and -5 becomes 0.
mi::PriceRule ListiniScreen::rule() const
{
    mi::PriceRule r;
    r.mode = m_byPublic->isChecked() ? mi::LevelMode::PublicPrice : mi::LevelMode::Markup;
    // A rate text that is not a number gives 0.
    r.vatRate = m_rates->currentText().toInt();
    for (int n = 0; n < core::PriceLevelCount; ++n) {
        r.markups[size_t(n)] = m_markups[n]->text().toInt();
        r.discounts[size_t(n)] = qBound(0, m_discountsOff[n]->text().toInt(), 100);
    }
    return r;
}

void ListiniScreen::chooseFile()
{
    const QString path = context().dialogs().openFile(QStringLiteral("Listino Metel"), kListFilter);
    if (path.isEmpty())
        return;
    m_file->setText(QDir::toNativeSeparators(path));
    // Wholesalers send the families beside the list, under the same company code.
    const QFileInfo info(path);
    // The company code is the first three characters of the list's file name. For a list named
    // ABCLSP.TXT, the code looks for ABCFSC.TXT in the same folder.
    const QString company = info.fileName().left(3);
    // A families file that is already loaded is kept. A file name shorter than three characters
    // skips the search.
    if (m_familiesFile->text().isEmpty() && company.size() == 3) {
        const QStringList found =
            info.dir().entryList({company + QStringLiteral("FSC.TXT")}, QDir::Files);
        if (!found.isEmpty())
            loadFamilies(info.dir().filePath(found.first()));
    }
    // The preview is redrawn for every newly chosen list, even when no families were found.
    showPreview();
}

void ListiniScreen::chooseFamilies()
{
    const QString path =
        context().dialogs().openFile(QStringLiteral("Famiglie di sconto Metel"), kListFilter);
    if (!path.isEmpty())
        loadFamilies(path);
}

// A file that cannot be read, or is not a family list, leaves the previously loaded families
// unchanged.
void ListiniScreen::loadFamilies(const QString &path)
{
    QByteArray bytes;
    QString error;
    if (!mi::readFile(path, &bytes, &error)) {
        context().dialogs().message(error, ui::Icon::Error);
        return;
    }
    const data::metel::FamilyList list = data::metel::readDiscountFamilies(bytes);
    if (!list.isFamilyList) {
        context().dialogs().message(
            QStringLiteral("Il file non è un file di famiglie di sconto Metel: ") +
                QDir::toNativeSeparators(path),
            ui::Icon::Warning);
        return;
    }
    // The families are handed to the discount window when it opens; a window that is already open
    // keeps the families it was given.
    m_families = list.families;
    m_familiesFile->setText(QDir::toNativeSeparators(path));
}

// Reads the chosen list into bytes, showing a message and returning false when no file is chosen
// or reading fails. Both the preview and the import start here, so each one reads the file afresh.
bool ListiniScreen::readList(QByteArray *bytes)
{
    if (m_file->text().isEmpty()) {
        context().dialogs().message(QStringLiteral("Scegliere il file del listino"),
                                    ui::Icon::Warning);
        return false;
    }
    QString error;
    // The field shows native separators, so they are converted back before reading.
    if (!mi::readFile(QDir::fromNativeSeparators(m_file->text()), bytes, &error)) {
        context().dialogs().message(error, ui::Icon::Error);
        return false;
    }
    return true;
}

// Prices the first kPreviewRows items of the list with the current supplier's discounts and the
// current rule. The result only fills the table and the summary.
void ListiniScreen::showPreview()
{
    QByteArray bytes;
    if (!readList(&bytes))
        return;
    const data::discounts::DiscountLookup lookup(
        data::discounts::discountsOf(context().db(), supplier()));
    const mi::Preview p = mi::preview(bytes, lookup, rule(), kPreviewRows);
    // The table is emptied first. A file that is not a price list leaves it empty, and the summary
    // gives the reason from the first refused line, if there is one.
    m_preview->setRowCount(0);
    if (!p.isPriceList) {
        m_summaryText->setPlainText(QStringLiteral("Il file non è un listino Metel: ") +
                                    (p.refused.isEmpty() ? QString() : p.refused.first().reason));
        return;
    }
    for (const mi::PreviewRow &r : p.rows) {
        const int row = m_preview->rowCount();
        m_preview->insertRow(row);
        // Cents as money is shown; a cost with more decimals shows them all.
        const bool cents = r.cost == r.cost.roundedHalfAway(2);
        QStringList texts = {r.code, r.description, r.unit,
                             cents ? core::formatMoney(r.cost) : core::formatRegional(r.cost)};
        for (const core::PriceLevel &l : r.sheet.levels)
            texts << l.salePrice;
        for (int c = 0; c < texts.size(); ++c) {
            auto *item = new QTableWidgetItem(texts[c]);
            // The columns from Costo netto onward hold numbers and are right-aligned.
            if (c >= 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_preview->setItem(row, c, item);
        }
    }
    // Column 1, the description, stretches to fill the space, so only the other columns are fitted
    // to their contents.
    for (int c = 0; c < m_preview->columnCount(); ++c)
        if (c != 1)
            m_preview->resizeColumnToContents(c);
    const data::metel::Header &h = p.header;
    QString text = QStringLiteral("Listino %1 di %2, n. %3, valido dal %4 (tracciato %5)\n")
                       .arg(h.description.trimmed(), h.company, h.listNumber.trimmed(),
                            core::dateToDisplay(h.validFrom), h.version);
    text += QStringLiteral("Anteprima dei primi %1 articoli: nulla è ancora registrato.\n")
                .arg(p.rows.size());
    if (!p.refused.isEmpty())
        text += QStringLiteral("Righe scartate fra le prime: %1\n").arg(p.refused.size());
    m_summaryText->setPlainText(text);
}

// Switches every command and choice between the importing and idle states. Annulla is enabled only
// while busy and the other commands only while idle. The level fields become read-only rather than
// disabled.
void ListiniScreen::setBusy(bool busy)
{
    m_importing = busy;
    for (QPushButton *b : commands())
        b->setEnabled(b->objectName() == QLatin1String("annulla") ? busy : !busy);
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_suppliers, m_rates, m_byMarkup, m_byPublic})
        w->setEnabled(!busy);
    for (QLineEdit *e : m_markups + m_discountsOff)
        e->setReadOnly(busy);
    if (m_discounts)
        m_discounts->setEnabled(!busy);
}

// Returns at once if an import is already running on the stack below this call.
void ListiniScreen::runImport()
{
    if (m_importing)
        return;
    QByteArray bytes;
    if (!readList(&bytes))
        return;
    const QString code = supplier();
    if (code.isEmpty()) {
        context().dialogs().message(QStringLiteral("Scegliere il fornitore degli articoli"),
                                    ui::Icon::Warning);
        m_suppliers->setFocus();
        return;
    }
    mi::Settings settings;
    settings.supplier = code;
    settings.rule = rule();
    settings.today = context().clock().today();
    const data::discounts::DiscountLookup lookup(
        data::discounts::discountsOf(context().db(), code));
    // The stop flag is cleared before the screen goes busy, so an Annulla left over from an
    // earlier run does not stop this one.
    m_stop = false;
    setBusy(true);
    m_progress->setValue(0);
    m_summaryText->setPlainText(QStringLiteral("Importazione in corso..."));
    m_summary = mi::importList(context().db(), bytes, lookup, settings,
                               [this](int items, qint64 position, qint64 size) {
                                   m_progress->setValue(size > 0 ? int(position * 1000 / size) : 0);
                                   Q_EMIT itemImported(items);
                                   // Keep the window alive and "Annulla" reachable.
                                   if (items % 256 == 0)
                                       QApplication::processEvents();
                                   return !m_stop;
                               });
    // The busy state is lifted as soon as the import returns, so the messages below and any
    // deferred close run in the idle state.
    setBusy(false);
    // The bar is filled to the end only when something was written.
    if (m_summary.written())
        m_progress->setValue(1000);
    // The preview shows the first items as they were written.
    showPreview();
    m_summaryText->setPlainText(mi::summaryText(m_summary));
    // A database error is reported in preference to a file that is not a price list; at most one
    // message is shown.
    if (!m_summary.error.isEmpty())
        context().dialogs().message(
            QStringLiteral("Impossibile registrare i dati: ") + m_summary.error, ui::Icon::Error);
    else if (!m_summary.isPriceList)
        context().dialogs().message(QStringLiteral("Il file non è un listino Metel"),
                                    ui::Icon::Error);
    Q_EMIT importFinished();
    // A close requested during the import is carried out now, through a zero timer, once control
    // has returned to the event loop.
    if (m_closeWhenDone) {
        m_closeWhenDone = false;
        QTimer::singleShot(0, this, &ListiniScreen::closeScreen);
    }
}

// Only sets the flag; the import sees it at its next progress callback.
void ListiniScreen::stopImport()
{
    if (m_importing)
        m_stop = true;
}

void ListiniScreen::closeEvent(QCloseEvent *event)
{
    // The import runs below on the stack: it is stopped, rolled back, then the screen
    // closes.
    if (m_importing) {
        m_stop = true;
        m_closeWhenDone = true;
        // Ignoring the event keeps the window open; runImport closes it once the import returns.
        event->ignore();
        return;
    }
    // The discount window is closed together with this screen.
    if (m_discounts)
        m_discounts->close();
    Screen::closeEvent(event);
}

// Requires a supplier. Any open discount window is closed, and a new one is made for the current
// supplier and families, as a separate window that deletes itself when closed.
void ListiniScreen::openDiscounts()
{
    const QString code = supplier();
    if (code.isEmpty()) {
        context().dialogs().message(QStringLiteral("Scegliere il fornitore degli articoli"),
                                    ui::Icon::Warning);
        m_suppliers->setFocus();
        return;
    }
    if (m_discounts)
        m_discounts->close();
    m_discounts = new ScontiScreen(context(), code, m_families, this);
    m_discounts->setWindowFlag(Qt::Window);
    m_discounts->setAttribute(Qt::WA_DeleteOnClose);
    m_discounts->resize(720, 480);
    // Saving discounts redraws the preview when a list has been chosen, because the costs depend
    // on those discounts.
    connect(m_discounts, &ScontiScreen::saved, this, [this] {
        if (!m_file->text().isEmpty())
            showPreview();
    });
    m_discounts->show();
    m_discounts->activate();
}

} // namespace corvane::warehouse
