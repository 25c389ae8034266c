/*
 * An item screen: it binds the items cursor, shows the item's fields, a grid of seven price fields
 * for each level, a picture and a separate stock part filled from the item's stock record. Every
 * price edit takes the same path: sheet() copies the price fields' texts into a core::PriceSheet,
 * one sheet method recomputes it, applySheet() writes back the texts that changed and
 * showOutcome() shows any notice and moves the focus. m_mode is Editing from onNew, onEdit or
 * loadExisting until afterSave, onCancel or saveStockLoad set it back, and most handlers do
 * nothing outside it. "Salva" either runs the base save, through beforeSave, checkRow, writeRow,
 * writeChildRows and afterSave, or, after "+/Mag", saveStockLoad alone.
 */
#include "articoliscreen.h"

#include "core/formats.h"
#include "core/stock.h"
#include "data/database.h"
#include "data/itemsettings.h"
#include "data/items.h"
#include "data/records.h"
#include "data/stock.h"
#include "printing/barcode.h"
#include "ui/pictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlDatabase>
#include <QVBoxLayout>

namespace corvane::warehouse {

namespace {

using core::PriceField;
using core::PriceLevelCount;

// Column names of the item table, also the object names of the fields that show them, so field()
// finds those fields by column.
const QString kCode = QStringLiteral("CODICE");
const QString kCost = QStringLiteral("COSTO_ARTICOLO");
const QString kRate = QStringLiteral("ALIQUOTA_IVA");
const QString kPhotoColumn = QStringLiteral("FOTO");
const QString kStock = QStringLiteral("mag_"); // names of the stock part's fields

// Reason that checkRow compares with CAUSALE_CORRENTE to carry an edit into the stock data without
// asking.
const QString kCodeChanged = QStringLiteral("Variazione Codice articolo");
// Reason set by onNew and loadExisting before any load of stock.
const QString kPurchaseLoad = QStringLiteral("Carico per acquisto");

// Column of a level's field: L1 has no suffix, L2..L5 end in 1..4.
QString levelColumn(const char *base, int level)
{
    // For example levelColumn("SCONTO", 2) gives "SCONTO2", the discount field of L3, and level 0
    // gives "SCONTO" alone.
    return QString::fromLatin1(base) + (level == 0 ? QString() : QString::number(level));
}

// Bases of a level's seven fields, in the order of the grid's columns and headings; buildLayout
// treats the first two as percentages.
const char *const kLevelBases[] = {"RICARICO",       "SCONTO",         "IMPONIBILE",    "IMPORTO_IVA",
                                   "TOTALE_IVATO",   "PREZZO_VENDITA", "ARROTONDAMENTO"};

// Navigation commands, disabled together while "+/Mag" is in progress and enabled again by
// saveStockLoad.
const QStringList kMoves = {QStringLiteral("prim"), QStringLiteral("indietro"), QStringLiteral("avanti"),
                            QStringLiteral("ult")};
// Names of the four rate buttons; each button's text holds a rate from the settings, which
// rateClicked reads as an integer.
const QStringList kRateBoxes = {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"),
                                QStringLiteral("a4")};

} // namespace

// The cursor starts on every item, as find with an empty text gives; onActivated rebinds it the
// same way.
ArticoliScreen::ArticoliScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("articoli"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Articoli"));
    buildLayout();
    bindCursor(data::items::find(context().db(), QString()));
}

// Level and stock fields are looked up in m_fields first; any other field is found by object name
// in the widget tree, and a name that is neither gives nullptr, so callers here rely on every name
// they pass existing.
QLineEdit *ArticoliScreen::field(const QString &name) const
{
    if (QLineEdit *e = m_fields.value(name))
        return e;
    return findChild<QLineEdit *>(name);
}

void ArticoliScreen::buildLayout()
{
    auto *outer = new QVBoxLayout(panel());
    outer->addWidget(makeTitle(QStringLiteral("Articoli")));

    // Item data.
    auto *data = new QGridLayout;
    // Puts the label in column col and the widget in col + 1, spreading the widget over span
    // columns.
    auto addPair = [data](int row, int col, const QString &label, QWidget *w, int span = 1) {
        data->addWidget(new QLabel(label), row, col);
        data->addWidget(w, row, col + 1, 1, span);
    };
    // Room for a maker's brand and product code from a price list.
    QLineEdit *code = makeField(kCode, QStringLiteral("ItemCode"), 19);
    setCodeField(code, CodeCheck::EverySave, false);
    addPair(0, 0, QStringLiteral("Codice Art."), code);
    // Hidden until codeLeft finds the typed code taken while a new item is being typed.
    m_exists = new QLabel(QStringLiteral("Articolo esistente in archivio"));
    m_exists->setObjectName(QStringLiteral("esistente"));
    m_exists->setStyleSheet(QStringLiteral("color: red;"));
    m_exists->hide();
    data->addWidget(m_exists, 0, 2, 1, 2);
    addPair(1, 0, QStringLiteral("Descrizione"), makeField(QStringLiteral("DESCRIZIONE"), QStringLiteral("Standard"), 48), 3);
    addPair(2, 0, QStringLiteral("Descrizione estesa"),
            makeField(QStringLiteral("DESCR_ESTESA"), QStringLiteral("Standard"), 48), 3);
    addPair(3, 0, QStringLiteral("Modello"), makeField(QStringLiteral("MODELLO"), QStringLiteral("Standard"), 48), 3);
    QLineEdit *barcode = makeField(QStringLiteral("BARCODE"), QStringLiteral("Standard"), 14);
    addPair(4, 0, QStringLiteral("BarCode"), barcode);
    m_barcodeBox = new QLabel;
    m_barcodeBox->setObjectName(QStringLiteral("BarCodeBox"));
    // 43 by 13 mm, the size of a barcode on a shelf label.
    m_barcodeBox->setFixedSize(qRound(43 * logicalDpiX() / 25.4), qRound(13 * logicalDpiY() / 25.4));
    data->addWidget(m_barcodeBox, 4, 2, 1, 2, Qt::AlignLeft);
    // textChanged rather than textEdited, so the picture is also redrawn when showRow fills the
    // field from the row.
    connect(barcode, &QLineEdit::textChanged, this, &ArticoliScreen::drawBarcode);
    QLineEdit *supplier = makeField(QStringLiteral("CODICE_FORNITORE"), QStringLiteral("Standard"), 48);
    addPair(5, 0, QStringLiteral("Codice Fornit."), supplier);
    // Filled once by fillSuppliers; a fixed-pitch font keeps the padded code part of each entry
    // lined up with the names.
    m_suppliers = new QComboBox;
    m_suppliers->setObjectName(QStringLiteral("Combo1"));
    m_suppliers->setPlaceholderText(QStringLiteral("Codice Fornitore"));
    m_suppliers->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_suppliers->setMinimumWidth(260);
    data->addWidget(m_suppliers, 5, 2, 1, 2);
    QLineEdit *cost = makeField(kCost, QStringLiteral("Currency"), 12);
    addPair(6, 0, QStringLiteral("Costo articolo"), cost);
    addPair(6, 2, QStringLiteral("% Iva"), makeField(kRate, QStringLiteral("Integer"), 2));
    auto *rates = new QHBoxLayout;
    // Four rate buttons, each passing its index to rateClicked, which reads the rate from the
    // button's own text.
    for (int i = 0; i < 4; ++i) {
        auto *box = new QVBoxLayout;
        box->addWidget(new QLabel(QStringLiteral("Aliq. %1").arg(i + 1)));
        QPushButton *b = makeCommand(kRateBoxes[i], QString());
        b->setFixedWidth(50);
        connect(b, &QPushButton::clicked, this, [this, i] { rateClicked(i); });
        box->addWidget(b);
        rates->addLayout(box);
    }
    rates->addStretch();
    data->addLayout(rates, 7, 0, 1, 4);

    // Picture.
    m_pictureFrame = new QLabel;
    m_pictureFrame->setObjectName(kPhotoColumn);
    m_pictureFrame->setFixedSize(150, 150);
    m_pictureFrame->setScaledContents(true);
    m_pictureFrame->setStyleSheet(QStringLiteral("border: 1px solid rgb(120,120,120); background-color: white;"));
    // Both buttons are enabled and disabled by pictureCommands, not by the fields' lock.
    QPushButton *foto = makeCommand(QStringLiteral("immagine"), QStringLiteral("Foto"));
    QPushButton *leva = makeCommand(QStringLiteral("LEVA"), QStringLiteral("Elimina"));
    connect(foto, &QPushButton::clicked, this, &ArticoliScreen::choosePicture);
    connect(leva, &QPushButton::clicked, this, &ArticoliScreen::removePicture);
    auto *pictureBox = new QVBoxLayout;
    pictureBox->addWidget(m_pictureFrame);
    auto *pictureRow = new QHBoxLayout;
    pictureRow->addWidget(foto);
    pictureRow->addWidget(leva);
    pictureBox->addLayout(pictureRow);
    pictureBox->addStretch();

    auto *top = new QHBoxLayout;
    top->addLayout(data, 1);
    top->addLayout(pictureBox);
    outer->addLayout(top);

    // Price levels.
    auto *levels = new QGridLayout;
    const QStringList headings = {QStringLiteral("% ricar."),       QStringLiteral("SC%"),
                                  QStringLiteral("impon./arrot."),  QStringLiteral("Imposta Iva"),
                                  QStringLiteral("Totale"),         QStringLiteral("Prezzo vend. EURO"),
                                  QStringLiteral("Arrotond.")};
    for (int c = 0; c < headings.size(); ++c)
        levels->addWidget(new QLabel(headings[c]), 0, c + 1);
    // One grid row per price level, labelled L1 onwards, with its seven fields in the order of
    // kLevelBases.
    for (int n = 0; n < PriceLevelCount; ++n) {
        levels->addWidget(new QLabel(QStringLiteral("L%1").arg(n + 1)), n + 1, 0);
        // Maximum lengths of the seven fields, in the same order as kLevelBases.
        const int lengths[] = {3, 3, 14, 14, 0, 14, 14};
        for (int c = 0; c < 7; ++c) {
            // Markup and discount are Integer percentages; the other five are Currency and
            // right-aligned.
            const bool percent = c < 2;
            QLineEdit *e = makeField(levelColumn(kLevelBases[c], n),
                                     percent ? QStringLiteral("Integer") : QStringLiteral("Currency"), lengths[c]);
            if (!percent)
                e->setAlignment(Qt::AlignRight);
            // Kept in m_fields so field() reaches each level field without a search of the widget
            // tree.
            m_fields.insert(e->objectName(), e);
            levels->addWidget(e, n + 1, c + 1);
            // Markup and discount fields also report focus changes to eventFilter, which runs
            // markupLeft or discountLeft when they lose focus.
            if (c == 0 || c == 1)
                e->installEventFilter(this);
        }
        // Typing a markup recomputes the sheet from level n's markup and shows what the outcome
        // asks; the discount and rounding handlers below apply the sheet without any notice or
        // focus move.
        connect(field(levelColumn("RICARICO", n)), &QLineEdit::textEdited, this, [this, n] {
            setTracking(QStringLiteral("Variazione percentuale di ricarico o sconto"));
            core::PriceSheet s = sheet();
            const core::PriceOutcome o = s.markupTyped(n);
            applySheet(s);
            showOutcome(o);
        });
        connect(field(levelColumn("SCONTO", n)), &QLineEdit::textEdited, this, [this, n] {
            setTracking(QStringLiteral("Variazione percentuale di ricarico o sconto"));
            core::PriceSheet s = sheet();
            s.discountTyped(n);
            applySheet(s);
        });
        connect(field(levelColumn("ARROTONDAMENTO", n)), &QLineEdit::textEdited, this, [this, n] {
            setTracking(QStringLiteral("Variazione arrotondamento"));
            core::PriceSheet s = sheet();
            s.roundedTyped(n);
            applySheet(s);
        });
    }
    outer->addLayout(levels);

    // Stock part: the item's record in MAGAZZINO_EURO, not bound to the items cursor.
    auto *stockBox = new QGroupBox(QStringLiteral("M A G A Z Z I N O"));
    stockBox->setObjectName(QStringLiteral("magazzino"));
    auto *stock = new QGridLayout(stockBox);
    // Column, label, field kind and maximum length of each stock field; the fields show data and
    // start read-only.
    const struct
    {
        const char *column;
        const char *label;
        const char *kind;
        int length;
    } stockFields[] = {{"CODICE", "Codice Art.", "ItemCode", 19},
                       {"UBICAZIONE", "Ubicazione", "Standard", 10},
                       {"QT_PRESENTE", "Qt. Presente", "Currency", 10},
                       {"TOT_QT_CARICATA", "Qt. Caricata", "Currency", 10},
                       {"TOT_QT_SCARICATA", "Qt. Scaricata", "Currency", 10},
                       {"COSTO_PRECEDENTE", "Costo acquisto precedente", "Currency", 14},
                       {"VAL_QT_SCARICATO", "Valore Netto qt. Scaricato", "Currency", 12},
                       {"VAL_QT_CARICATO", "Valore Netto qt. Caricato", "Currency", 12},
                       {"QT_MINIMA", "Qt. Minima", "Currency", 5},
                       {"VAL_QT_INIZIALE", "Valore Netto qt.Presente", "Currency", 12}};
    int i = 0;
    for (const auto &f : stockFields) {
        auto *label = new QLabel(QString::fromUtf8(f.label));
        auto *e = new QLineEdit;
        // The "mag_" prefix keeps these names apart from the item's own columns, since both parts
        // have a CODICE.
        e->setObjectName(kStock + QString::fromLatin1(f.column));
        e->setProperty("tag", QString::fromLatin1(f.kind));
        e->setMaxLength(f.length);
        e->setReadOnly(true);
        lockWithFields(e);
        m_fields.insert(e->objectName(), e);
        // Two fields to a grid row: i = 3 goes to row 1 with its label in column 2 and its field
        // in column 3.
        stock->addWidget(label, i / 2, (i % 2) * 2);
        stock->addWidget(e, i / 2, (i % 2) * 2 + 1);
        // Labels and fields are both listed, so setStockEnabled greys out the whole part;
        // loadExisting makes only the line edits among them writable.
        m_stockWidgets << label << e;
        ++i;
    }
    // The quantity of the current load, which the history row weighs its cost by.
    auto *weight = new QLineEdit;
    weight->setObjectName(kStock + QStringLiteral("MOLTIPLICO"));
    weight->setProperty("tag", QStringLiteral("Integer"));
    weight->setMaxLength(10);
    // Hidden and not in m_stockWidgets, so enabling the part leaves it alone; unloadedFocused
    // copies the loaded quantity into it.
    weight->hide();
    m_fields.insert(weight->objectName(), weight);
    // The ten stock fields fill rows 0 to 4, so the hint goes on row 5 and the hidden weight on
    // row 6.
    stock->addWidget(new QLabel(QStringLiteral("Confermare movimentazioni con Invio")), 5, 0, 1, 4);
    stock->addWidget(weight, 6, 0);
    // Enter on the loaded quantity confirms it and focusing the unloaded quantity works out the
    // present one, both through eventFilter.
    field(kStock + QStringLiteral("TOT_QT_CARICATA"))->installEventFilter(this);
    field(kStock + QStringLiteral("TOT_QT_SCARICATA"))->installEventFilter(this);

    // The box mirrors a stored setting: toggling it writes the setting through stockActiveToggled.
    m_stockActive = new QCheckBox(QStringLiteral("Attiva operazioni Magazzino"));
    m_stockActive->setObjectName(QStringLiteral("carico"));
    auto *middle = new QHBoxLayout;
    middle->addWidget(stockBox, 1);
    auto *side = new QVBoxLayout;
    side->addWidget(m_stockActive);
    QPushButton *inMag = makeCommand(QStringLiteral("inmagazzino"), QStringLiteral("+/Mag"));
    side->addWidget(inMag);
    side->addWidget(new QLabel(QStringLiteral("Trova")));
    m_find = new QLineEdit;
    m_find->setObjectName(QStringLiteral("trova"));
    m_find->setMaxLength(12);
    side->addWidget(m_find);
    side->addStretch();
    middle->addLayout(side);
    outer->addLayout(middle);

    auto *commands = new QHBoxLayout;
    for (QPushButton *b : makeStandardCommands())
        commands->addWidget(b);
    commands->addStretch();
    outer->addLayout(commands);
    outer->addStretch();

    // "+/Mag" saves the stock load alone; every other save goes through the pipeline.
    QPushButton *sav = command(QStringLiteral("sav"));
    // Removes every earlier connection of the button's clicked signal, so a click runs only
    // saveClicked and not another save as well.
    disconnect(sav, &QPushButton::clicked, nullptr, nullptr);
    connect(sav, &QPushButton::clicked, this, &ArticoliScreen::saveClicked);
    connect(inMag, &QPushButton::clicked, this, &ArticoliScreen::loadExisting);
    connect(m_find, &QLineEdit::textEdited, this, &ArticoliScreen::find);
    connect(m_stockActive, &QCheckBox::toggled, this, &ArticoliScreen::stockActiveToggled);
    // clicked comes only from the user, so a box checked by code leaves "Salva" as it was.
    connect(m_stockActive, &QCheckBox::clicked, this, [this] { setEnabledCommands({QStringLiteral("sav")}, false); });
    // activated is emitted for a user's choice, not for setCurrentIndex.
    connect(m_suppliers, &QComboBox::activated, this, &ArticoliScreen::supplierChosen);
    // Losing focus on the code runs codeLeft, which looks for the code in the table.
    code->installEventFilter(this);

    // Reasons of an edit, by the kind of change typed.
    const struct
    {
        const char *column;
        const char *reason;
    } reasons[] = {{"CODICE", "Variazione Codice articolo"},
                   {"CODICE_FORNITORE", "Variazione Cod. Fornitore"},
                   {"DESCRIZIONE", "Variazione Descrizione"},
                   {"DESCR_ESTESA", "Variazione Descrizione"},
                   {"BARCODE", "Variazione Codice a barre"},
                   {"MODELLO", "Variazione Modello"}};
    // Each of these fields records its reason on an edit, though setTracking keeps it only while
    // m_tracking is set.
    for (const auto &r : reasons) {
        const QString reason = QString::fromLatin1(r.reason);
        connect(field(QString::fromLatin1(r.column)), &QLineEdit::textEdited, this,
                [this, reason] { setTracking(reason); });
    }
    // While a new item with a stock record is typed, the stock code follows the item code key by
    // key.
    connect(code, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (m_copyCode)
            field(kStock + kCode)->setText(text);
    });
    connect(cost, &QLineEdit::textEdited, this, [this] {
        setTracking(QStringLiteral("Variazione Costo articolo"));
        core::PriceSheet s = sheet();
        const core::PriceOutcome o = s.costTyped();
        applySheet(s);
        showOutcome(o);
    });
    // Only while editing: a zero load also zeroes its value, and m_qtyTyped tells unloadedFocused
    // that the present quantity must be worked out again.
    connect(field(kStock + QStringLiteral("TOT_QT_CARICATA")), &QLineEdit::textEdited, this,
            [this](const QString &text) {
                if (m_mode != core::ItemMode::Editing)
                    return;
                if (core::readRegional(text).isZero())
                    field(kStock + QStringLiteral("VAL_QT_CARICATO"))->setText(QStringLiteral("0"));
                m_qtyTyped = true;
            });
    // textChanged also fires when unloadedFocused sets the present quantity, so its value and
    // "Salva" follow each recomputation.
    connect(field(kStock + QStringLiteral("QT_PRESENTE")), &QLineEdit::textChanged, this,
            &ArticoliScreen::presentChanged);

    // Required fields of a save, in the order they are checked.
    requireThat([this] { return !stockForNew() || !isBlank(field(kStock + QStringLiteral("TOT_QT_CARICATA"))); },
                QStringLiteral("Il campo Qt. Caricata non può essere vuoto!"), ui::Icon::Error,
                field(kStock + QStringLiteral("TOT_QT_CARICATA")));
    // The present quantity is required only for a new item that gets a stock record.
    requireThat([this] { return !stockForNew() || !blankPresent(); },
                QStringLiteral("Il campo Qt. Presente non può essere vuoto!"), ui::Icon::Error,
                field(kStock + QStringLiteral("QT_PRESENTE")));
    requireField(cost, QStringLiteral("Il costo articolo non può essere omesso"), ui::Icon::Error);
    // Only a code of exactly one space is refused by this check; blank codes of other lengths are
    // left to the check below.
    requireThat([code] { return code->text() != QStringLiteral(" "); },
                QStringLiteral("Il codice, non può essere uno spazio vuoto!"), ui::Icon::Error, code);
    // The last check carries a warning icon and names no field to focus; IMPONIBILE here is L1's
    // taxable amount.
    requireThat(
        [this] {
            for (const char *c : {"CODICE", "CODICE_FORNITORE", "DESCRIZIONE", "MODELLO", "IMPONIBILE"})
                if (isBlank(field(QString::fromLatin1(c))))
                    return false;
            return true;
        },
        QStringLiteral("avvertenza: i campi Codice,Codice Fornitore, Descrizione, Modello e Imponibile, sono "
                       "obbligatori!"),
        ui::Icon::Warning, nullptr);
}

// ---------------------------------------------------------------- prices

core::PriceSheet ArticoliScreen::sheet() const
{
    // A snapshot of texts only; the mode goes with it so the sheet's methods can act on the
    // screen's state.
    core::PriceSheet s;
    s.mode = m_mode;
    s.cost = field(kCost)->text();
    s.rate = field(kRate)->text();
    for (int n = 0; n < PriceLevelCount; ++n) {
        core::PriceLevel &l = s.levels[size_t(n)];
        l.markup = field(levelColumn("RICARICO", n))->text();
        l.discount = field(levelColumn("SCONTO", n))->text();
        l.taxable = field(levelColumn("IMPONIBILE", n))->text();
        l.vat = field(levelColumn("IMPORTO_IVA", n))->text();
        l.total = field(levelColumn("TOTALE_IVATO", n))->text();
        l.salePrice = field(levelColumn("PREZZO_VENDITA", n))->text();
        l.rounded = field(levelColumn("ARROTONDAMENTO", n))->text();
    }
    return s;
}

void ArticoliScreen::applySheet(const core::PriceSheet &s)
{
    // Writes only texts that differ, since setText moves the cursor to the end and emits
    // textChanged even for an equal text.
    auto put = [this](const QString &name, const QString &text) {
        QLineEdit *e = field(name);
        if (e->text() != text)
            e->setText(text);
    };
    put(kCost, s.cost);
    put(kRate, s.rate);
    for (int n = 0; n < PriceLevelCount; ++n) {
        const core::PriceLevel &l = s.levels[size_t(n)];
        put(levelColumn("RICARICO", n), l.markup);
        put(levelColumn("SCONTO", n), l.discount);
        put(levelColumn("IMPONIBILE", n), l.taxable);
        put(levelColumn("IMPORTO_IVA", n), l.vat);
        put(levelColumn("TOTALE_IVATO", n), l.total);
        put(levelColumn("PREZZO_VENDITA", n), l.salePrice);
        put(levelColumn("ARROTONDAMENTO", n), l.rounded);
    }
}

void ArticoliScreen::showOutcome(const core::PriceOutcome &o)
{
    // The notice comes first; then the focus goes to the field the outcome names, at the outcome's
    // level for the per-level fields, while None leaves it where it is.
    if (o.notice.isShown())
        context().dialogs().message(o.notice.text, ui::iconOf(o.notice.icon));
    QLineEdit *focus = nullptr;
    switch (o.focus) {
    case PriceField::Cost:
        focus = field(kCost);
        break;
    case PriceField::Markup:
        focus = field(levelColumn("RICARICO", o.level));
        break;
    case PriceField::Discount:
        focus = field(levelColumn("SCONTO", o.level));
        break;
    case PriceField::Rounded:
        focus = field(levelColumn("ARROTONDAMENTO", o.level));
        break;
    case PriceField::None:
        break;
    }
    if (focus)
        focus->setFocus();
}

// The rate is the button's text as an integer, so a button left empty by missing settings passes
// 0.
void ArticoliScreen::rateClicked(int box)
{
    setTracking(QStringLiteral("Variazione Aliquota Iva"));
    core::PriceSheet s = sheet();
    const core::PriceOutcome o = s.rateChosen(command(kRateBoxes[box])->text().toInt());
    applySheet(s);
    showOutcome(o);
}

// Runs after the base has unlocked the fields for a new row or an edit: the computed prices, the
// rate field, which only the rate buttons set, and the unloaded quantity go back to read-only.
void ArticoliScreen::lockComputed()
{
    for (int n = 0; n < PriceLevelCount; ++n)
        for (const char *c : {"IMPONIBILE", "IMPORTO_IVA", "TOTALE_IVATO", "PREZZO_VENDITA"})
            field(levelColumn(c, n))->setReadOnly(true);
    field(kRate)->setReadOnly(true);
    field(kStock + QStringLiteral("TOT_QT_SCARICATA"))->setReadOnly(true);
    // The quantity present is worked out from the load, never typed: a typed one would
    // be shown and then not stored.
    field(kStock + QStringLiteral("QT_PRESENTE"))->setReadOnly(true);
}

// m_tracking is set only by onEdit; onNew, onCancel and beforeSave clear it, so a new item keeps
// the reason onNew chose.
void ArticoliScreen::setTracking(const QString &reason)
{
    if (m_tracking)
        context().values.CAUSALE_CORRENTE = reason;
}

// ---------------------------------------------------------------- rows

void ArticoliScreen::drawBarcode(const QString &text)
{
    // The picture is of the upper-cased text, as the labels print it; a text no
    // barcode can hold leaves the box empty.
    const printing::Barcode b = printing::makeBarcode(text.toUpper());
    m_barcodeBox->setPixmap(QPixmap::fromImage(printing::barcodeImage(b, m_barcodeBox->size())));
}

// The base fills the bound fields first; then come the stored picture and tidied computed prices,
// and outside editing the code is remembered as the old one and the stock part is read again,
// while during an edit the stock part keeps what was typed.
void ArticoliScreen::showRow()
{
    RecordScreen::showRow();
    showPicture(MOTORE_DB().value(kPhotoColumn).toByteArray());
    core::PriceSheet s = sheet();
    s.tidyComputed();
    applySheet(s);
    if (m_mode != core::ItemMode::Editing) {
        m_oldCode = field(kCode)->text();
        reloadStock();
    }
}

// The picture column is written only when the bytes differ from the row's, and an empty picture is
// stored as null.
void ArticoliScreen::writeRow()
{
    RecordScreen::writeRow();
    if (MOTORE_DB().value(kPhotoColumn).toByteArray() != m_pictureData)
        MOTORE_DB().setValue(kPhotoColumn, m_pictureData.isEmpty() ? QVariant() : QVariant(m_pictureData));
}

// With no code or no current row nothing is looked up, and the cleared stock part stays empty.
void ArticoliScreen::reloadStock()
{
    const QString code = field(kCode)->text().trimmed();
    const std::optional<data::stock::StockRecord> r =
        (code.isEmpty() || !MOTORE_DB().hasCurrent()) ? std::nullopt : data::stock::findRecord(context().db(), code);
    clearStock();
    if (r) {
        auto put = [this](const char *column, const QString &text) {
            field(kStock + QString::fromLatin1(column))->setText(text);
        };
        put("CODICE", r->CODICE);
        put("UBICAZIONE", r->UBICAZIONE);
        put("QT_PRESENTE", core::formatRegional(r->QT_PRESENTE));
        put("TOT_QT_CARICATA", core::formatRegional(r->TOT_QT_CARICATA));
        put("TOT_QT_SCARICATA", core::formatRegional(r->TOT_QT_SCARICATA));
        put("COSTO_PRECEDENTE", core::formatMoney(r->COSTO_PRECEDENTE));
        put("VAL_QT_SCARICATO", core::formatMoney(r->VAL_QT_SCARICATO));
        put("VAL_QT_CARICATO", core::formatMoney(r->VAL_QT_CARICATO));
        put("QT_MINIMA", QString::number(r->QT_MINIMA));
        put("VAL_QT_INIZIALE", core::formatMoney(r->VAL_QT_INIZIALE));
    }
    // "+/Mag" gives a record to an item that has none.
    const bool browsing = m_mode != core::ItemMode::Editing && state() == State::Browse;
    // Enabled only while browsing a current row that has no stock record.
    setEnabledCommands({QStringLiteral("inmagazzino")}, browsing && MOTORE_DB().hasCurrent() && !r);
    // Only greys the part out; nothing here enables it.
    if (!m_stockActive->isChecked())
        setStockEnabled(false);
}

void ArticoliScreen::setStockEnabled(bool enabled)
{
    for (QWidget *w : m_stockWidgets)
        w->setEnabled(enabled);
}

// MOLTIPLICO is cleared too, though it is not among the shown stock fields.
void ArticoliScreen::clearStock()
{
    for (const char *c : {"CODICE", "UBICAZIONE", "QT_PRESENTE", "TOT_QT_CARICATA", "TOT_QT_SCARICATA",
                          "COSTO_PRECEDENTE", "QT_MINIMA", "VAL_QT_CARICATO", "VAL_QT_SCARICATO",
                          "VAL_QT_INIZIALE", "MOLTIPLICO"})
        field(kStock + QString::fromLatin1(c))->clear();
}

// Each keystroke rebinds the cursor on the typed text.
void ArticoliScreen::find(const QString &typed)
{
    bindCursor(data::items::find(context().db(), typed));
    enableBrowseCommands();
}

// ---------------------------------------------------------------- states

void ArticoliScreen::onActivated()
{
    LEGGI_COLONNE();
    // During an operation the screen stays as it is: reloading would drop what was typed.
    if (state() != State::Browse || m_mode == core::ItemMode::Editing)
        return;
    QSqlDatabase db = context().db();
    fillSuppliers();
    const std::optional<data::itemsettings::Settings> settings = data::itemsettings::read(db);
    // Each rate button shows a rate from the settings, or nothing when there are none.
    for (int i = 0; i < 4; ++i)
        command(kRateBoxes[i])->setText(settings ? settings->rates[size_t(i)] : QString());
    {
        // Blocks toggled, so loading the stored setting does not write it straight back through
        // stockActiveToggled.
        const QSignalBlocker quiet(m_stockActive);
        m_stockActive->setChecked(settings && settings->stockActive);
    }
    setStockEnabled(false);
    m_mode = core::ItemMode::Browse;
    // Every item again, staying on the one on show.
    const qint64 shown = MOTORE_DB().currentRowid();
    m_find->clear();
    data::Cursor all = data::items::find(db, QString());
    if (shown >= 0)
        all.moveToRowid(shown);
    bindCursor(std::move(all));
    // Missing settings are reported; the request to open "parametri" is queued to run after this
    // activation.
    if (!settings) {
        context().dialogs().message(QStringLiteral("ATTENZIONE: mancano i parametri di procedura"), ui::Icon::Error);
        // After this activation has finished: the main window then brings the other screen up.
        QMetaObject::invokeMethod(
            this, [this] { Q_EMIT openScreenRequested(QStringLiteral("parametri")); }, Qt::QueuedConnection);
    }
    enableBrowseCommands();
    // Browse state: rate buttons, picture commands and the supplier list off; the box and the
    // search on.
    setEnabledCommands(kRateBoxes, false);
    pictureCommands(false);
    m_suppliers->setEnabled(false);
    m_stockActive->setEnabled(true);
    m_find->setEnabled(true);
    m_find->setReadOnly(false);
    reloadStock();
}

// The list is filled once for the screen's life. Each entry is the code padded or cut to 10
// characters, a space and the name: code "AB12" gives "AB12" followed by six spaces, a space and
// the name, which supplierChosen turns back into "AB12" with left(10) and trimmed().
void ArticoliScreen::fillSuppliers()
{
    if (m_suppliersFilled)
        return;
    m_suppliersFilled = true;
    for (const data::itemsettings::Supplier &s : data::itemsettings::suppliers(context().db()))
        m_suppliers->addItem(s.code.leftJustified(10, QLatin1Char(' '), true) + QLatin1Char(' ') + s.name);
    // No entry is chosen, so the placeholder shows until the user picks one.
    m_suppliers->setCurrentIndex(-1);
}

// A negative index, or a choice outside editing, changes nothing.
void ArticoliScreen::supplierChosen(int index)
{
    if (index < 0 || m_mode != core::ItemMode::Editing)
        return;
    field(QStringLiteral("CODICE_FORNITORE"))->setText(m_suppliers->itemText(index).left(10).trimmed());
    setTracking(QStringLiteral("Variazione Cod. Fornitore"));
}

void ArticoliScreen::stockActiveToggled(bool on)
{
    // The box stands for the stored setting.
    data::itemsettings::setStockActive(context().db(), on);
}

// The reason starts as a purchase load and tracking is off, so typed edits do not replace it. With
// the box checked the item gets a stock record; otherwise the user is asked, and a yes also checks
// the box, which stores the setting through stockActiveToggled. A no gives the item no stock
// record and its own reason.
void ArticoliScreen::onNew()
{
    auto &v = context().values;
    m_tracking = false;
    v.CAUSALE_CORRENTE = kPurchaseLoad;
    setEnabledCommands({QStringLiteral("inmagazzino")}, false);
    m_qtyTyped = false;
    m_withStock = false;
    m_copyCode = false;
    if (m_stockActive->isChecked()) {
        m_withStock = m_copyCode = true;
    } else if (context().dialogs().question(QStringLiteral("Carico il Nuovo articolo in magazzino?"))) {
        m_withStock = m_copyCode = true;
        m_stockActive->setChecked(true);
    } else {
        v.CAUSALE_CORRENTE = QStringLiteral("Aggiunto in Anagrafica Articoli");
    }
    // m_codeWatch lets codeLeft check the typed code against the table.
    m_mode = core::ItemMode::Editing;
    m_new = true;
    clearStock();
    setStockEnabled(m_withStock);
    m_exists->hide();
    m_codeWatch = true;
    m_find->setEnabled(false);
    m_find->setReadOnly(true);
    m_stockActive->setEnabled(false);
    RecordScreen::onNew(); // unlocks the fields, opens the new row, focuses the code
    // Must follow the base's onNew, which unlocks every field.
    lockComputed();
    setEnabledCommands(kRateBoxes, true);
    pictureCommands(true);
    m_suppliers->setEnabled(true);
    // A new item starts with the first rate of the settings.
    if (const auto settings = data::itemsettings::read(context().db()))
        field(kRate)->setText(settings->rates[0]);
    // With a stock record "Salva" waits for a quantity present.
    if (m_withStock)
        setEnabledCommands({QStringLiteral("sav")}, false);
}

// Nothing happens without a current row. Unchecking the box, when it was checked, also stores the
// setting as off through stockActiveToggled.
void ArticoliScreen::onEdit()
{
    if (!MOTORE_DB().hasCurrent())
        return;
    m_stockActive->setChecked(false);
    // From here each typed change records its reason in CAUSALE_CORRENTE.
    m_tracking = true;
    setEnabledCommands({QStringLiteral("inmagazzino")}, false);
    m_stockActive->setEnabled(false);
    m_qtyTyped = false;
    m_exists->hide();
    m_find->setEnabled(false);
    m_find->setReadOnly(true);
    m_new = false;
    m_withStock = false;
    m_copyCode = false;
    m_mode = core::ItemMode::Editing;
    RecordScreen::onEdit();
    lockComputed();
    setEnabledCommands(kRateBoxes, true);
    pictureCommands(true);
    m_suppliers->setEnabled(true);
    // An item shown without a stock record gets its own code in the stock code field;
    // writeChildRows passes the location only when that field is not empty.
    QLineEdit *stockCode = field(kStock + kCode);
    if (stockCode->text().isEmpty())
        stockCode->setText(field(kCode)->text());
}

// wasLoad is read before m_stockLoad is cleared, since it chooses how the cancel ends.
void ArticoliScreen::onCancel()
{
    const bool wasLoad = m_stockLoad;
    m_tracking = false;
    m_qtyTyped = false;
    m_exists->hide();
    m_mode = core::ItemMode::Browse;
    m_new = m_withStock = m_copyCode = m_stockLoad = false;
    setStockEnabled(false);
    m_stockActive->setEnabled(true);
    field(kStock + kCode)->clear();
    if (wasLoad) {
        // A stock load never opened the item row: only the screen's state goes back.
        context().values.OPERAZIONE_IN_CORSO = false;
        BLOCCA_CAMPI();
        showRow();
        enableBrowseCommands();
    } else {
        RecordScreen::onCancel();
    }
    setEnabledCommands(kRateBoxes, false);
    pictureCommands(false);
    m_suppliers->setEnabled(false);
    m_find->setEnabled(true);
    m_find->setReadOnly(false);
    // After a cancelled stock load "agg" stays disabled, as enableBrowseCommands left it on.
    if (wasLoad)
        setEnabledCommands({QStringLiteral("agg")}, false);
}

// The trimmed code is put in the shared values before CANCELLA_RECORD runs.
void ArticoliScreen::onDelete()
{
    context().values.CODICE_CORRENTE = field(kCode)->text().trimmed();
    CANCELLA_RECORD();
}

// ---------------------------------------------------------------- save

bool ArticoliScreen::stockForNew() const
{
    return m_new && m_withStock;
}

// A quantity of only spaces counts as blank.
bool ArticoliScreen::blankPresent() const
{
    return field(kStock + QStringLiteral("QT_PRESENTE"))->text().trimmed().isEmpty();
}

// "+/Mag" sets m_stockLoad, which turns "Salva" into the stock-only save.
void ArticoliScreen::saveClicked()
{
    if (m_stockLoad)
        saveStockLoad();
    else
        save();
}

namespace {

// The item as typed; cost and sale price are read in the regional format, and PREZZO_VENDITA is
// L1's sale price.
data::stock::Item itemShown(const ArticoliScreen &s)
{
    data::stock::Item item;
    item.CODICE = s.field(kCode)->text().trimmed();
    item.DESCRIZIONE = s.field(QStringLiteral("DESCRIZIONE"))->text();
    item.DESCR_ESTESA = s.field(QStringLiteral("DESCR_ESTESA"))->text();
    item.CODICE_FORNITORE = s.field(QStringLiteral("CODICE_FORNITORE"))->text();
    item.COSTO_ARTICOLO = core::readRegional(s.field(kCost)->text());
    item.PREZZO_VENDITA = core::readRegional(s.field(QStringLiteral("PREZZO_VENDITA"))->text());
    return item;
}

// The first load as typed in the stock part; the minimum quantity keeps only what truncated(0)
// leaves of the typed number.
data::stock::FirstLoad loadShown(const ArticoliScreen &s)
{
    auto text = [&s](const char *column) { return s.field(kStock + QString::fromLatin1(column))->text(); };
    data::stock::FirstLoad load;
    load.UBICAZIONE = text("UBICAZIONE");
    load.loaded = core::readRegional(text("TOT_QT_CARICATA"));
    load.COSTO_PRECEDENTE = core::readRegional(text("COSTO_PRECEDENTE"));
    load.QT_MINIMA = int(core::readRegional(text("QT_MINIMA")).truncated(0).toDouble());
    return load;
}

} // namespace

// Empty percentages are filled before the row is checked and written, and tracking stops so the
// reason stays as it is for writeChildRows.
void ArticoliScreen::beforeSave()
{
    core::PriceSheet s = sheet();
    s.fillEmptyPercentages();
    applySheet(s);
    m_tracking = false;
    setEnabledCommands({QStringLiteral("inmagazzino")}, false);
    m_stockActive->setEnabled(false);
    m_qtyTyped = false;
}

// Builds the same ItemSave that writeChildRows will save and lets the stock layer check it first.
// The load-above-zero message is shown as information and the others as errors; a taken code puts
// the focus on the code and any other problem on the loaded quantity.
bool ArticoliScreen::checkRow()
{
    data::stock::ItemSave probe;
    probe.item = itemShown(*this);
    probe.isNew = state() == State::New;
    probe.rowid = probe.isNew ? -1 : MOTORE_DB().currentRowid();
    probe.oldCode = m_oldCode.isEmpty() ? field(kCode)->text() : m_oldCode;
    if (stockForNew())
        probe.load = loadShown(*this);
    if (const auto problem = data::stock::checkItem(context().db(), probe)) {
        context().dialogs().message(*problem, *problem == core::stock::loadGreaterThanZeroMessage()
                                                  ? ui::Icon::Information
                                                  : ui::Icon::Error);
        if (*problem == data::stock::codeTakenMessage())
            field(kCode)->setFocus();
        else
            field(kStock + QStringLiteral("TOT_QT_CARICATA"))->setFocus();
        return false;
    }
    // An edit carries its values into the item's stock record and history when the code
    // was the change, or when the user asks for it. A changed code goes along anyway.
    m_propagate = false;
    // A new item never carries values into earlier stock data.
    if (!probe.isNew) {
        if (context().values.CAUSALE_CORRENTE == kCodeChanged)
            m_propagate = true;
        else
            m_propagate = context().dialogs().question(
                QStringLiteral("Salvo le modifiche attuali nelle movimentazioni precedenti?"));
    }
    return true;
}

// Runs with the handle the save writes through, so the stock record and history go with the item
// row. A new item with stock brings its first load; an edit with a stock code brings the location;
// a failure's message goes to error when one is given.
bool ArticoliScreen::writeChildRows(QSqlDatabase &db, QString *error)
{
    data::stock::ItemSave s;
    s.item = itemShown(*this);
    s.isNew = state() == State::New;
    s.rowid = s.isNew ? -1 : MOTORE_DB().currentRowid();
    s.reason = context().values.CAUSALE_CORRENTE;
    s.oldCode = m_oldCode.isEmpty() ? field(kCode)->text() : m_oldCode;
    s.propagate = m_propagate;
    s.today = context().clock().today();
    if (stockForNew())
        s.load = loadShown(*this);
    else if (!s.isNew && !field(kStock + kCode)->text().isEmpty())
        s.location = field(kStock + QStringLiteral("UBICAZIONE"))->text();
    const data::stock::Outcome out = data::stock::saveItem(db, s);
    if (!out.ok() && error)
        *error = out.message;
    return out.ok();
}

// The saved code becomes the old code for the next edit, and the stock part is read again from the
// saved data.
void ArticoliScreen::afterSave()
{
    m_new = m_withStock = m_copyCode = false;
    m_mode = core::ItemMode::Browse;
    setStockEnabled(false);
    m_stockActive->setEnabled(true);
    m_find->setEnabled(true);
    m_find->setReadOnly(false);
    setEnabledCommands(kRateBoxes, false);
    pictureCommands(false);
    m_suppliers->setEnabled(false);
    m_oldCode = field(kCode)->text();
    reloadStock();
}

// ---------------------------------------------------------------- "+/Mag"

void ArticoliScreen::loadExisting()
{
    if (!MOTORE_DB().hasCurrent())
        return;
    auto &v = context().values;
    v.CAUSALE_CORRENTE = kPurchaseLoad;
    v.OPERAZIONE_IN_CORSO = true;
    m_stockLoad = true;
    m_mode = core::ItemMode::Editing;
    m_qtyTyped = false;
    setStockEnabled(true);
    setEnabledCommands(kMoves + QStringList{QStringLiteral("nw"), QStringLiteral("agg"), QStringLiteral("cancell"),
                                            QStringLiteral("inmagazzino")},
                       false);
    setEnabledCommands({QStringLiteral("anl"), QStringLiteral("sav")}, true);
    m_find->setEnabled(false);
    m_stockActive->setEnabled(false);
    // Only the stock part is typed: the item row is not saved by this operation.
    clearStock();
    // Only the line edits are made writable; labels are skipped by qobject_cast.
    for (QWidget *w : m_stockWidgets)
        if (auto *e = qobject_cast<QLineEdit *>(w))
            e->setReadOnly(false);
    // The unloaded quantity stays read-only, and the stock code is the item's code and cannot be
    // changed.
    field(kStock + QStringLiteral("TOT_QT_SCARICATA"))->setReadOnly(true);
    field(kStock + kCode)->setText(field(kCode)->text().trimmed());
    field(kStock + kCode)->setReadOnly(true);
    field(kStock + QStringLiteral("UBICAZIONE"))->setFocus();
}

// The base save is not used here, so the two quantity checks of requireThat are repeated by hand.
void ArticoliScreen::saveStockLoad()
{
    auto &dialogs = context().dialogs();
    QLineEdit *loaded = field(kStock + QStringLiteral("TOT_QT_CARICATA"));
    if (isBlank(loaded)) {
        dialogs.message(QStringLiteral("Il campo Qt. Caricata non può essere vuoto!"), ui::Icon::Error);
        loaded->setFocus();
        return;
    }
    if (blankPresent()) {
        dialogs.message(QStringLiteral("Il campo Qt. Presente non può essere vuoto!"), ui::Icon::Error);
        field(kStock + QStringLiteral("QT_PRESENTE"))->setFocus();
        return;
    }
    m_qtyTyped = false;
    // The record, its history row and the rounded prices the item keeps: all or nothing.
    core::PriceSheet s = sheet();
    const core::PriceSheet before = s;
    s.fillEmptyRounded();
    std::optional<data::stock::RoundedPrices> rounded;
    if (s.levels != before.levels) {
        rounded = data::stock::RoundedPrices{MOTORE_DB().currentRowid(), {}};
        for (int n = 0; n < PriceLevelCount; ++n)
            rounded->levels << core::readRegional(s.levels[size_t(n)].rounded);
    }
    const data::stock::Outcome out =
        data::stock::loadExistingItem(context().db(), itemShown(*this), loadShown(*this),
                                      context().values.CAUSALE_CORRENTE, context().clock().today(), rounded);
    // Refused is a rule the load breaks and sends the focus back to the loaded quantity; Failed is
    // an error in writing and leaves the focus where it is.
    if (out.status == data::stock::Outcome::Refused) {
        dialogs.message(out.message, out.message == core::stock::loadGreaterThanZeroMessage() ? ui::Icon::Information
                                                                                              : ui::Icon::Error);
        loaded->setFocus();
        return;
    }
    if (out.status == data::stock::Outcome::Failed) {
        dialogs.message(QStringLiteral("Impossibile registrare i dati: ") + out.message, ui::Icon::Error);
        return;
    }
    // After a saved load the screen returns to browsing, though with StockLoadSaved as its mode.
    m_exists->hide();
    m_stockLoad = false;
    m_mode = core::ItemMode::StockLoadSaved;
    context().values.OPERAZIONE_IN_CORSO = false;
    m_find->setEnabled(true);
    BLOCCA_CAMPI();
    setStockEnabled(false);
    setEnabledCommands(kMoves + QStringList{QStringLiteral("nw"), QStringLiteral("agg"), QStringLiteral("cancell")},
                       true);
    setEnabledCommands(QStringList{QStringLiteral("anl"), QStringLiteral("sav")}, false);
    pictureCommands(false);
    m_stockActive->setEnabled(true);
    MOTORE_DB().requery(); // the row as written, rounded prices included
    showRow();
    dialogs.message(QStringLiteral("L'Articolo ") + field(QStringLiteral("DESCRIZIONE"))->text() +
                        QStringLiteral(" ") + QStringLiteral(" è stato caricato in magazzino"),
                    ui::Icon::Information);
}

// ---------------------------------------------------------------- stock quantities

void ArticoliScreen::loadedConfirmed()
{
    field(kStock + QStringLiteral("TOT_QT_SCARICATA"))->setFocus();
    unloadedFocused();
}

// Only while editing a stock load or a new item with stock. A zero load is reported, the focus
// goes back to it and present, unloaded and unloaded value are zeroed; the loaded text always goes
// into MOLTIPLICO, while the recomputation runs only after a typed quantity.
void ArticoliScreen::unloadedFocused()
{
    if (m_mode != core::ItemMode::Editing || !(m_stockLoad || stockForNew()))
        return;
    QLineEdit *loadedField = field(kStock + QStringLiteral("TOT_QT_CARICATA"));
    const core::Decimal loaded = core::readRegional(loadedField->text());
    if (loaded.isZero()) {
        context().dialogs().message(core::stock::loadGreaterThanZeroMessage(), ui::Icon::Information);
        loadedField->setFocus();
        for (const char *c : {"QT_PRESENTE", "TOT_QT_SCARICATA", "VAL_QT_SCARICATO"})
            field(kStock + QString::fromLatin1(c))->setText(QStringLiteral("0"));
    }
    field(kStock + QStringLiteral("MOLTIPLICO"))->setText(loadedField->text());
    if (!m_qtyTyped)
        return;
    m_qtyTyped = false;
    // A first load: the record holds nothing before it, so confirming again adds nothing.
    const core::stock::MovementFigures f = core::stock::movementFigures(
        {}, core::stock::Direction::Load, loaded, {}, core::readRegional(field(kCost)->text()));
    // A present quantity of zero leaves the field empty, which blankPresent then reports on save.
    field(kStock + QStringLiteral("QT_PRESENTE"))->setText(f.present.isZero() ? QString() : core::formatRegional(f.present));
    if (loaded > core::Decimal())
        field(kStock + QStringLiteral("VAL_QT_CARICATO"))->setText(core::formatPattern(f.loadedValue));
}

// A zero present quantity is worth "0" and leaves "Salva" as it is; a positive one is valued at
// the item's cost and enables "Salva", which onNew disabled for a stock load; a negative one
// changes nothing.
void ArticoliScreen::presentChanged()
{
    if (m_mode != core::ItemMode::Editing || !(m_stockLoad || stockForNew()))
        return;
    const core::Decimal present = core::readRegional(field(kStock + QStringLiteral("QT_PRESENTE"))->text());
    QLineEdit *value = field(kStock + QStringLiteral("VAL_QT_INIZIALE"));
    if (present.isZero()) {
        value->setText(QStringLiteral("0"));
    } else if (present > core::Decimal()) {
        value->setText(core::formatPattern(core::stock::valueAt(present, core::readRegional(field(kCost)->text()))));
        setEnabledCommands({QStringLiteral("sav")}, true);
    }
}

// ---------------------------------------------------------------- code and picture

void ArticoliScreen::codeLeft()
{
    // During an edit the current row is left out of the search, so an unchanged code is not found
    // as taken.
    if (!m_codeWatch || m_mode != core::ItemMode::Editing)
        return;
    QSqlDatabase db = context().db();
    const bool taken = data::codeExists(db, MOTORE_DB().table(), field(kCode)->text(),
                                        m_new ? -1 : MOTORE_DB().currentRowid());
    // A taken code beeps either way, but the banner shows only for a new item.
    if (taken) {
        context().desktop().beep();
        m_exists->setVisible(m_new);
    } else {
        m_exists->hide();
    }
}

// Only the shown picture and m_pictureData change; writeRow stores them with the row.
void ArticoliScreen::choosePicture()
{
    if (const auto png = ui::choosePictureToStore(context(), QStringLiteral("Associa immagine al Fornitore")))
        showPicture(*png);
}

// Nothing to remove without a picture, and nothing is removed without the user's yes.
void ArticoliScreen::removePicture()
{
    if (m_picture.isNull())
        return;
    if (!context().dialogs().question(QStringLiteral("Confermi la cancellazione dell'immagine?")))
        return;
    showPicture({});
}

// Bytes that do not decode leave a null image and an empty frame, while m_pictureData keeps them
// as given.
void ArticoliScreen::showPicture(const QByteArray &data)
{
    m_pictureData = data;
    m_picture = data.isEmpty() ? QImage() : QImage::fromData(data);
    if (m_picture.isNull())
        m_pictureFrame->clear();
    else
        m_pictureFrame->setPixmap(QPixmap::fromImage(m_picture));
    // Refreshes "Elimina" for the new picture while keeping "Foto" as it was.
    if (QPushButton *foto = command(QStringLiteral("immagine")))
        pictureCommands(foto->isEnabled());
}

// Does nothing when either command is missing.
void ArticoliScreen::pictureCommands(bool on)
{
    QPushButton *foto = command(QStringLiteral("immagine"));
    QPushButton *remove = command(QStringLiteral("LEVA"));
    if (!foto || !remove)
        return;
    foto->setEnabled(on);
    // The picture's "Elimina" only when there is a picture to remove.
    remove->setEnabled(on && !m_picture.isNull());
}

// ---------------------------------------------------------------- events

bool ArticoliScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Focus and key events are handled here only for line edits while editing; the rest go
    // straight to the base.
    if (auto *e = qobject_cast<QLineEdit *>(watched); e && m_mode == core::ItemMode::Editing) {
        const QString name = e->objectName();
        if (event->type() == QEvent::FocusIn) {
            // Only L1's markup field is named "RICARICO" exactly, so this focus move applies to
            // level 0 alone.
            if (name == QStringLiteral("RICARICO") && sheet().markupNeedsCost(0))
                field(kCost)->setFocus();
            else if (name == kStock + QStringLiteral("TOT_QT_SCARICATA"))
                unloadedFocused();
        } else if (event->type() == QEvent::FocusOut) {
            if (name == kCode) {
                codeLeft();
            } else if (name.startsWith(QLatin1String("RICARICO")) || name.startsWith(QLatin1String("SCONTO"))) {
                // The level comes from the last character: "SCONTO3" gives 3, while "RICARICO"
                // ends in a letter and gives 0.
                const int level = name.right(1).at(0).isDigit() ? name.right(1).toInt() : 0;
                core::PriceSheet s = sheet();
                if (name.startsWith(QLatin1String("RICARICO")))
                    s.markupLeft(level);
                else
                    s.discountLeft(level);
                applySheet(s);
            }
        } else if (event->type() == QEvent::KeyPress && name == kStock + QStringLiteral("TOT_QT_CARICATA")) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                loadedConfirmed();
                return true;
            }
        }
    }
    return RecordScreen::eventFilter(watched, event);
}

} // namespace corvane::warehouse
