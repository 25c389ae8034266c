/*
 * Records stock loads and unloads against stock records, on a record screen that browses them
 * through a cursor and a live search. The screen has two modes held in m_mode: 'M' for browsing
 * and 'X' while a movement is under way; onNew and onEdit enter 'X', and leaveMovement, reached
 * from onCancel or afterSave, returns to 'M'. In 'X' the chosen reason fills CAUSALE_MOV, and that
 * text alone decides whether the movement loads or unloads. Quantities confirmed with Enter are
 * combined with the stored quantity (m_stored) and the cost by core::stock::movementFigures, which
 * fills the computed fields. checkRow validates through movementProblem, and writeChildRows writes
 * record and movement together through data::stock::saveMovement before putting the cursor back on
 * the row.
 */
#include "movimentiscreen.h"

#include "core/formats.h"
#include "data/movements.h"
#include "data/stock.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFocusEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::warehouse {

namespace stockrules = core::stock;
using core::Decimal;

namespace {

// The three value columns that showFigures fills and lockForMovement makes read-only.
const QStringList kValueColumns = {QStringLiteral("VAL_QT_INIZIALE"), QStringLiteral("VAL_QT_CARICATO"),
                                   QStringLiteral("VAL_QT_SCARICATO")};

Decimal number(const QLineEdit *field)
{
    return core::readRegional(field->text());
}

} // namespace

// The reasons offered for a movement. The direction of each comes from stockrules::directionOf on
// its text, so renaming an entry can change whether it loads or unloads. Entry 0 is the reason
// every movement starts with.
const QStringList &MovimentiScreen::reasons()
{
    static const QStringList list = {
        QStringLiteral("Carico manuale in Magazzino"),
        QStringLiteral("Scarico manuale in Magazzino"),
        QStringLiteral("Scarico per reso a Fornitore"),
        QStringLiteral("Carico per reso da Cliente"),
        QStringLiteral("Carico per acquisto (ordine)"),
        QStringLiteral("Carico per rettifica ordine acquisto"),
        QStringLiteral("Scarico per rettifica ordine acquisto"),
        QStringLiteral("Carico per inventario"),
        QStringLiteral("Scarico per inventario"),
    };
    return list;
}

MovimentiScreen::MovimentiScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("movimenti"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Movimenti di magazzino"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Movimenti di magazzino")));

    auto *grid = new QGridLayout;
    int row = 0;
    // Captures row by reference, so each call lands on the current row. The label goes in the
    // given column and the widget in the next one, spanning span columns; place(..., supplier, 2)
    // puts the label in column 2 and the field in column 3.
    const auto place = [&](const QString &label, QWidget *w, int column, int span = 1) {
        grid->addWidget(new QLabel(label), row, column);
        grid->addWidget(w, row, column + 1, 1, span);
    };
    QLineEdit *code = makeField(QStringLiteral("CODICE"), QStringLiteral("ItemCode"), 19);
    QLineEdit *supplier = makeField(QStringLiteral("CODICE_FORNITORE"), QStringLiteral("Standard"), 48);
    place(QStringLiteral("Codice Art."), code, 0);
    place(QStringLiteral("Cod.Fornitore"), supplier, 2);
    ++row;
    QLineEdit *description = makeField(QStringLiteral("DESCRIZIONE"), QStringLiteral("Standard"), 48);
    place(QStringLiteral("Descrizione Articolo"), description, 0, 3);
    ++row;
    place(QStringLiteral("Descrizione Estesa"),
          makeField(QStringLiteral("DESCR_ESTESA"), QStringLiteral("Standard"), 48), 0, 3);
    ++row;
    // This price field is the cost that figures() multiplies into the values, so editing it
    // re-runs the figures on leaving.
    m_cost = makeField(QStringLiteral("TOTALE_IVATO"), QStringLiteral("Currency"), 12);
    QLineEdit *price = makeField(QStringLiteral("PREZZO_VENDITA"), QStringLiteral("Currency"), 12);
    place(QStringLiteral("Costo Articolo"), m_cost, 0);
    place(QStringLiteral("Prezzo di vendita Ivato"), price, 2);
    grid->addWidget(new QLabel(QStringLiteral("(Listino 1)")), row, 4);
    ++row;
    QLineEdit *reason = makeField(QStringLiteral("CAUSALE_MOV"), QStringLiteral("Standard"), 50);
    place(QStringLiteral("Causale movimento"), reason, 0, 3);
    ++row;
    m_reasons = new QComboBox;
    m_reasons->setObjectName(QStringLiteral("causali"));
    m_reasons->addItems(reasons());
    lockWithFields(m_reasons);
    m_loadSign = new QLabel(QStringLiteral("\u25B2 Carico"));
    m_loadSign->setObjectName(QStringLiteral("segnoCarico"));
    m_loadSign->setStyleSheet(QStringLiteral("color: rgb(0,128,0); font-weight: bold"));
    m_unloadSign = new QLabel(QStringLiteral("\u25BC Scarico"));
    m_unloadSign->setObjectName(QStringLiteral("segnoScarico"));
    m_unloadSign->setStyleSheet(QStringLiteral("color: rgb(192,0,0); font-weight: bold"));
    place(QStringLiteral("Causale"), m_reasons, 0, 2);
    auto *signs = new QHBoxLayout;
    signs->addWidget(m_loadSign);
    signs->addWidget(m_unloadSign);
    grid->addLayout(signs, row, 3, 1, 2);
    ++row;
    // Two dates: the bound text field keeps the record's last movement date, while m_date picks
    // the date of the movement being written.
    QLineEdit *date = makeField(QStringLiteral("DATA_ULTIMO_MOV"), QStringLiteral("Date"), 10);
    m_date = new QDateEdit;
    m_date->setObjectName(QStringLiteral("dataMovimento"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    place(QStringLiteral("Data ultimo movimento"), date, 0);
    grid->addWidget(m_date, row, 2);
    ++row;
    m_units = new QComboBox;
    m_units->setObjectName(QStringLiteral("UNITA_MISURA"));
    m_units->addItems({QStringLiteral("Numero"), QStringLiteral("Kilogrammi"), QStringLiteral("Metri"),
                       QStringLiteral("Centimetri"), QStringLiteral("Pollici")});
    m_units->setPlaceholderText(QStringLiteral("Unità di misura"));
    // Index -1 shows the placeholder until a record or onNew chooses a unit.
    m_units->setCurrentIndex(-1);
    bindWidget(m_units, QStringLiteral("UNITA_MISURA"));
    place(QStringLiteral("Ubicazione"), makeField(QStringLiteral("UBICAZIONE"), QStringLiteral("Standard"), 10), 0);
    place(QStringLiteral("Unità misura"), m_units, 2);
    ++row;
    place(QStringLiteral("Qt. Minima"), makeField(QStringLiteral("QT_MINIMA"), QStringLiteral("Integer"), 5), 0);
    place(QStringLiteral("Qt. Limite x ordine"),
          makeField(QStringLiteral("MINIMO_ORDINE"), QStringLiteral("Integer"), 5), 2);
    ++row;
    place(QStringLiteral("Qt. Max"), makeField(QStringLiteral("QT_MAX"), QStringLiteral("Integer"), 10), 0);
    auto *warnMinimum = new QCheckBox(QStringLiteral("Avvisa per Qt.Min"));
    warnMinimum->setObjectName(QStringLiteral("AVVISO_MINIMA"));
    bindWidget(warnMinimum, QStringLiteral("AVVISO_MINIMA"));
    auto *warnOrder = new QCheckBox(QStringLiteral("Avvisa per ordinazioni"));
    warnOrder->setObjectName(QStringLiteral("AVVISO_ORDINE"));
    bindWidget(warnOrder, QStringLiteral("AVVISO_ORDINE"));
    grid->addWidget(warnMinimum, row, 2);
    grid->addWidget(warnOrder, row, 3);
    ++row;
    place(QStringLiteral("Costo acquisto precedente"),
          makeField(QStringLiteral("COSTO_PRECEDENTE"), QStringLiteral("Currency"), 12), 0);
    ++row;
    QLineEdit *present = makeField(QStringLiteral("QT_PRESENTE"), QStringLiteral("Currency"), 10);
    place(QStringLiteral("Qt. Presente"), present, 0);
    place(QStringLiteral("Valore qt.Presente"),
          makeField(QStringLiteral("VAL_QT_INIZIALE"), QStringLiteral("Currency"), 12), 2);
    ++row;
    // The quantity fields. Their text counts as a typed quantity only after the user edits or
    // confirms them (see typedLoad).
    m_loaded = makeField(QStringLiteral("TOT_QT_CARICATA"), QStringLiteral("Currency"), 10);
    place(QStringLiteral("Qt. Caricata"), m_loaded, 0);
    place(QStringLiteral("Valore qt. Caricato"),
          makeField(QStringLiteral("VAL_QT_CARICATO"), QStringLiteral("Currency"), 12), 2);
    ++row;
    m_unloaded = makeField(QStringLiteral("TOT_QT_SCARICATA"), QStringLiteral("Currency"), 10);
    place(QStringLiteral("Qt. Scaric. (ultimo movimento)"), m_unloaded, 0);
    place(QStringLiteral("Valore qt. Scaricato"),
          makeField(QStringLiteral("VAL_QT_SCARICATO"), QStringLiteral("Currency"), 12), 2);
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("Confermare movimentazioni con Invio")), row, 0, 1, 3);
    layout->addLayout(grid);

    auto *findRow = new QHBoxLayout;
    m_find = new QLineEdit;
    m_find->setObjectName(QStringLiteral("trova"));
    m_find->setProperty("tag", QStringLiteral("Standard"));
    m_find->setMaxLength(48);
    findRow->addWidget(new QLabel(QStringLiteral("Trova Articolo")));
    findRow->addWidget(m_find);
    findRow->addStretch();
    layout->addLayout(findRow);

    auto *moves = new QHBoxLayout;
    auto *commandsRow = new QHBoxLayout;
    // Navigation buttons go on one row and the other commands on the next. The add command is
    // relabelled because it starts a movement.
    for (QPushButton *b : makeStandardCommands()) {
        const QString n = b->objectName();
        const bool move = n == QLatin1String("prim") || n == QLatin1String("indietro") ||
                          n == QLatin1String("avanti") || n == QLatin1String("ult");
        if (n == QLatin1String("agg"))
            b->setText(QStringLiteral("Carico/Scarico"));
        (move ? moves : commandsRow)->addWidget(b);
    }
    moves->addStretch();
    commandsRow->addStretch();
    layout->addLayout(moves);
    layout->addLayout(commandsRow);
    layout->addStretch();

    m_loadSign->hide();
    m_unloadSign->hide();
    m_date->setDate(ctx.clock().today());

    // activated also fires when the same item is picked again, and currentIndexChanged covers
    // changes made in code. chooseReason can therefore run twice for one pick, which only writes
    // the same text again.
    connect(m_reasons, &QComboBox::activated, this, &MovimentiScreen::chooseReason);
    connect(m_reasons, &QComboBox::currentIndexChanged, this, &MovimentiScreen::chooseReason);
    // "Data ultimo movimento" follows the picker while a movement is under way.
    connect(m_date, &QDateEdit::dateChanged, this, [this, date](const QDate &d) {
        if (m_mode == QLatin1Char('X'))
            date->setText(core::dateToDisplay(d));
    });
    connect(m_loaded, &QLineEdit::returnPressed, this, &MovimentiScreen::onLoadEntered);
    // textEdited fires only on user edits, not on setText, so showing a stored record never marks
    // a quantity as typed.
    connect(m_loaded, &QLineEdit::textEdited, this, [this] { m_loadTouched = true; });
    connect(m_unloaded, &QLineEdit::textEdited, this, [this] { m_unloadTouched = true; });
    connect(m_unloaded, &QLineEdit::returnPressed, this, &MovimentiScreen::onUnloadEntered);
    connect(m_cost, &QLineEdit::editingFinished, this, &MovimentiScreen::onCostLeft);
    connect(m_find, &QLineEdit::textEdited, this, &MovimentiScreen::find);
    // The filter keeps an empty load quantity from being left and refuses to reach the unload
    // field after a load of nothing.
    m_loaded->installEventFilter(this);
    m_unloaded->installEventFilter(this);

    requireThat([code, description] { return !isBlank(code) && !isBlank(description); },
                QStringLiteral("Campo obbligatorio!"), ui::Icon::Warning, description);
    requireThat([present] { return !isBlank(present); }, QStringLiteral("Campo obbligatorio!"),
                ui::Icon::Warning, m_loaded);
    requireField(price, QStringLiteral("Campo obbligatorio!"));
    requireField(reason, QStringLiteral("Il campo Causale è obbligatorio!"));
    setCodeField(code, CodeCheck::NewRowsOnly, false);
    bindCursor(data::movements::findStockRecords(ctx.db(), QString()));
}

// Linear search of the child line edits by their "campo" property; it returns null when no field
// matches. Callers dereference the result directly, so every column they name must belong to a
// field.
QLineEdit *MovimentiScreen::field(const QString &column) const
{
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->property("campo").toString() == column)
            return e;
    return nullptr;
}

void MovimentiScreen::onActivated()
{
    // Resetting the picker during a movement also rewrites DATA_ULTIMO_MOV through the dateChanged
    // handler.
    m_date->setDate(context().clock().today());
    // While a movement is under way the screen is left as it stands.
    if (context().values.OPERAZIONE_IN_CORSO && m_mode == QLatin1Char('X'))
        return;
    RecordScreen::onActivated();
}

void MovimentiScreen::lockForMovement()
{
    // These fields are filled by showFigures, not by the user, while a movement is open.
    for (const QString &c : kValueColumns)
        field(c)->setReadOnly(true);
    // The quantity present is worked out, never typed.
    field(QStringLiteral("QT_PRESENTE"))->setReadOnly(true);
    field(QStringLiteral("DATA_ULTIMO_MOV"))->setReadOnly(true);
    m_find->setEnabled(false);
}

void MovimentiScreen::onNew()
{
    m_mode = QLatin1Char('X');
    m_newRecord = true;
    m_quantityTyped = false;
    m_loadTouched = false;
    m_unloadTouched = false;
    // A new record starts from a stored quantity of zero, so the present quantity is whatever this
    // first movement puts in.
    m_stored = Decimal();
    // The new record joins every record: a find left standing might not show it.
    if (!m_find->text().isEmpty()) {
        m_find->clear();
        bindCursor(data::movements::findStockRecords(context().db(), QString()));
    }
    RecordScreen::onNew();
    lockForMovement();
    // The reason the list shows is the one taken: a first load unless another is chosen.
    m_reasons->setCurrentIndex(0);
    chooseReason(0);
    m_units->setCurrentIndex(0);
    field(QStringLiteral("DATA_ULTIMO_MOV"))->setText(core::dateToDisplay(m_date->date()));
    codeField()->setFocus();
}

void MovimentiScreen::onEdit()
{
    // With no current row there is nothing to move.
    if (MOTORE_DB().isEmpty())
        return;
    m_mode = QLatin1Char('X');
    m_newRecord = false;
    m_quantityTyped = false;
    m_loadTouched = false;
    m_unloadTouched = false;
    // The quantity as stored now: the base of every figure of this movement.
    const std::optional<data::stock::StockRecord> stored =
        data::stock::recordAt(context().db(), MOTORE_DB().currentRowid());
    // If the row can't be read again, the movement is worked out from zero.
    m_stored = stored ? stored->QT_PRESENTE : Decimal();
    m_reasons->setCurrentIndex(0);
    chooseReason(0);
    context().dialogs().message(
        QStringLiteral("Selezionare la Causale movimento e digitare la Qt. di carico o scarico "
                       "(confermare con Invio)."),
        ui::Icon::None);
    RecordScreen::onEdit();
    lockForMovement();
    field(QStringLiteral("DATA_ULTIMO_MOV"))->setText(core::dateToDisplay(m_date->date()));
    // The identifying and pricing fields stay fixed during a movement on an existing record; only
    // the quantities, reason and other settings change.
    for (const char *c : {"CODICE", "CODICE_FORNITORE", "DESCR_ESTESA", "TOTALE_IVATO",
                          "PREZZO_VENDITA", "DESCRIZIONE"})
        field(QString::fromLatin1(c))->setReadOnly(true);
    m_reasons->setFocus();
}

// The combo is reset before m_mode leaves 'X', so a reset that changes the index still runs
// chooseReason in movement mode. onCancel sets 'M' first to avoid that.
void MovimentiScreen::leaveMovement()
{
    m_reasons->setCurrentIndex(0);
    m_loadSign->hide();
    m_unloadSign->hide();
    m_mode = QLatin1Char('M');
    m_newRecord = false;
    m_quantityTyped = false;
    m_loadTouched = false;
    m_unloadTouched = false;
    m_find->setEnabled(true);
}

void MovimentiScreen::onCancel()
{
    m_mode = QLatin1Char('M'); // before the list is reset: no reason is taken now
    leaveMovement();
    context().values.OPERAZIONE_IN_CORSO = false;
    RecordScreen::onCancel();
}

// Index -1 arrives when the combo is cleared. The reason is copied into CAUSALE_MOV and the shared
// CAUSALE_CORRENTE value. Figures are redone only once a quantity has been confirmed, so picking a
// reason alone never fills the computed fields.
void MovimentiScreen::chooseReason(int index)
{
    if (m_mode != QLatin1Char('X') || index < 0)
        return;
    const QString text = m_reasons->itemText(index);
    showDirection(stockrules::directionOf(text));
    field(QStringLiteral("CAUSALE_MOV"))->setText(text);
    context().values.CAUSALE_CORRENTE = text;
    if (m_quantityTyped)
        showFigures();
}

void MovimentiScreen::showDirection(stockrules::Direction d)
{
    m_loadSign->setVisible(d == stockrules::Direction::Load);
    m_unloadSign->setVisible(d == stockrules::Direction::Unload);
}

// Read from the field, not the combo, so a record's stored reason decides the direction until the
// user chooses another.
stockrules::Direction MovimentiScreen::direction() const
{
    return stockrules::directionOf(field(QStringLiteral("CAUSALE_MOV"))->text());
}

// A quantity the user hasn't touched counts as zero here.
stockrules::MovementFigures MovimentiScreen::figures() const
{
    return stockrules::movementFigures(m_stored, direction(), typedLoad().value_or(Decimal()),
                                       typedUnload().value_or(Decimal()),
                                       number(m_cost));
}

// Only the value column of the current direction is rewritten; the other keeps the text it already
// had.
void MovimentiScreen::showFigures()
{
    if (m_mode != QLatin1Char('X'))
        return;
    const stockrules::MovementFigures f = figures();
    field(QStringLiteral("QT_PRESENTE"))->setText(core::formatRegional(f.present));
    field(QStringLiteral("VAL_QT_INIZIALE"))->setText(core::formatMoney(f.presentValue));
    const stockrules::Direction d = direction();
    if (d == stockrules::Direction::Load)
        field(QStringLiteral("VAL_QT_CARICATO"))->setText(core::formatMoney(f.loadedValue));
    if (d == stockrules::Direction::Unload)
        field(QStringLiteral("VAL_QT_SCARICATO"))->setText(core::formatMoney(f.unloadedValue));
}

void MovimentiScreen::onLoadEntered()
{
    if (m_mode != QLatin1Char('X'))
        return;
    // Enter on an empty load quantity does nothing but keep the focus there.
    if (m_loaded->text().isEmpty()) {
        m_loaded->setFocus();
        return;
    }
    // Only a load needs a positive quantity. For an unload reason any load text passes, and focus
    // moves on to the unload field.
    if (direction() == stockrules::Direction::Load && number(m_loaded) <= Decimal()) {
        context().dialogs().message(stockrules::loadAtLeastOneMessage(), ui::Icon::Information);
        m_loaded->setFocus();
        m_loaded->selectAll();
        return;
    }
    m_quantityTyped = true;
    m_loadTouched = true;
    showFigures();
    m_unloaded->setFocus();
}

// The unload amount itself isn't checked here. Once the figures are shown, a present quantity
// below zero cancels the whole movement, not just this field.
void MovimentiScreen::onUnloadEntered()
{
    if (m_mode != QLatin1Char('X'))
        return;
    m_quantityTyped = true;
    m_unloadTouched = true;
    showFigures();
    const stockrules::MovementFigures f = figures();
    if (f.present < Decimal()) {
        context().dialogs().message(stockrules::negativeStockMessage(), ui::Icon::None);
        onCancel();
    }
}

void MovimentiScreen::onCostLeft()
{
    if (m_quantityTyped)
        showFigures();
}

bool MovimentiScreen::eventFilter(QObject *watched, QEvent *event)
{
    // Popup and window-switch focus losses are let through, so a calendar or dialog can still open
    // while the load is empty.
    if (event->type() == QEvent::FocusOut && watched == m_loaded && m_mode == QLatin1Char('X') &&
        m_loaded->text().isEmpty() && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason) {
        // A quantity is never left empty: the focus comes back to it.
        QTimer::singleShot(0, m_loaded, [this] {
            if (m_mode == QLatin1Char('X') && m_loaded->text().isEmpty() && isVisible())
                m_loaded->setFocus();
        });
    }
    if (event->type() == QEvent::FocusIn) {
        if (watched == m_loaded) {
            m_loaded->selectAll();
        } else if (watched == m_unloaded && m_mode == QLatin1Char('X') &&
                   direction() == stockrules::Direction::Load && number(m_loaded) <= Decimal()) {
            // A load of nothing goes back to its quantity; an unload is never held up by
            // the record's last load.
            m_loaded->setFocus();
            context().dialogs().message(stockrules::loadAtLeastOneMessage(), ui::Icon::Information);
            // Returns without the base filter, but false still lets the unload field receive its
            // focus-in event.
            return false;
        }
    }
    return RecordScreen::eventFilter(watched, event);
}

// Gives nullopt until the field is touched. If a record shows 10 as its last load and the user
// confirms only an unload of 3, the load here is nullopt and figures() uses 0.
std::optional<Decimal> MovimentiScreen::typedLoad() const
{
    return m_loadTouched ? std::optional<Decimal>(number(m_loaded)) : std::nullopt;
}

std::optional<Decimal> MovimentiScreen::typedUnload() const
{
    return m_unloadTouched ? std::optional<Decimal>(number(m_unloaded)) : std::nullopt;
}

bool MovimentiScreen::checkRow()
{
    const stockrules::Direction d = direction();
    // Worked out before the early return, but used only when a quantity was typed.
    const stockrules::MovementFigures f = figures();
    // Settings changed with no quantity typed: nothing moves, nothing to check.
    if (!typedLoad() && !typedUnload())
        return true;
    if (const auto problem = stockrules::movementProblem(d, typedLoad().value_or(Decimal()), f)) {
        // Negative stock is recognised by comparing message text, so movementProblem must return
        // exactly negativeStockMessage() for that case. It alone cancels the movement; any other
        // problem keeps the movement open and sends the user back to the load field.
        if (*problem == stockrules::negativeStockMessage()) {
            context().dialogs().message(*problem, ui::Icon::None);
            onCancel();
            return false;
        }
        context().dialogs().message(*problem, ui::Icon::Information);
        m_loaded->setFocus();
        return false;
    }
    return true;
}

bool MovimentiScreen::writeChildRows(QSqlDatabase &db, QString *error)
{
    data::stock::StockRecord r;
    // -1 marks a record still to be inserted.
    r.rowid = m_newRecord ? -1 : MOTORE_DB().currentRowid();
    const auto text = [this](const char *c) { return field(QString::fromLatin1(c))->text(); };
    const auto amount = [this](const char *c) { return number(field(QString::fromLatin1(c))); };
    r.CODICE = text("CODICE");
    r.DESCRIZIONE = text("DESCRIZIONE");
    r.DESCR_ESTESA = text("DESCR_ESTESA");
    r.CODICE_FORNITORE = text("CODICE_FORNITORE");
    r.UBICAZIONE = text("UBICAZIONE");
    r.UNITA_MISURA = m_units->currentText();
    r.TOTALE_IVATO = amount("TOTALE_IVATO");
    r.PREZZO_VENDITA = amount("PREZZO_VENDITA");
    r.COSTO_PRECEDENTE = amount("COSTO_PRECEDENTE");
    r.TOT_QT_CARICATA = amount("TOT_QT_CARICATA");
    r.TOT_QT_SCARICATA = amount("TOT_QT_SCARICATA");
    r.VAL_QT_CARICATO = amount("VAL_QT_CARICATO");
    r.VAL_QT_SCARICATO = amount("VAL_QT_SCARICATO");
    // toInt yields 0 for empty or non-numeric text.
    r.QT_MINIMA = text("QT_MINIMA").toInt();
    r.QT_MAX = text("QT_MAX").toInt();
    r.MINIMO_ORDINE = text("MINIMO_ORDINE").toInt();
    // Found by the object names set in the constructor.
    r.AVVISO_MINIMA = findChild<QCheckBox *>(QStringLiteral("AVVISO_MINIMA"))->isChecked();
    r.AVVISO_ORDINE = findChild<QCheckBox *>(QStringLiteral("AVVISO_ORDINE"))->isChecked();
    // The initial quantity isn't on the form, so an existing record keeps the one stored in the
    // database.
    if (!m_newRecord) {
        if (const auto stored = data::stock::recordAt(db, r.rowid))
            r.QT_INIZIALE = stored->QT_INIZIALE;
    }
    const data::stock::Movement movement{text("CAUSALE_MOV"), m_date->date(), typedLoad(),
                                         typedUnload()};
    // Record and movement go through one call, with the typed quantities passed as optionals, so
    // an untouched quantity reaches it as nullopt rather than the value shown.
    const data::stock::Outcome outcome = data::stock::saveMovement(db, r, movement);
    if (!outcome.ok()) {
        *error = outcome.message;
        return false;
    }
    // The record is written: the screen's cursor stands on it with nothing left to write,
    // so the save that follows changes nothing more.
    qint64 rowid = r.rowid;
    if (m_newRecord) {
        // A new row's rowid is looked up afterwards by its trimmed code. If none is found, the
        // cursor stays where requery leaves it and is not put into edit.
        const auto written = data::stock::findRecord(db, r.CODICE.trimmed());
        rowid = written ? written->rowid : -1;
    }
    data::Cursor &cursor = MOTORE_DB();
    // The pending edit is dropped before requery, so the cursor reloads what saveMovement wrote
    // instead of keeping the form's unsaved copy.
    cursor.cancelUpdate();
    cursor.requery();
    if (rowid >= 0 && cursor.moveToRowid(rowid))
        cursor.edit();
    return true;
}

void MovimentiScreen::afterSave()
{
    // Returns to browsing once the base save completes.
    leaveMovement();
}

void MovimentiScreen::find(const QString &typed)
{
    // The search is frozen during a movement, which also disables the field.
    if (m_mode == QLatin1Char('X'))
        return;
    // The cursor is rebound on every keystroke and placed on its first match, which is then shown.
    bindCursor(data::movements::findStockRecords(context().db(), typed));
    MOTORE_DB().moveFirst();
    showRow();
    enableBrowseCommands();
}

} // namespace corvane::warehouse
