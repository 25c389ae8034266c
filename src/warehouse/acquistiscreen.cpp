/*
 * Records supplier invoices in the ACQUISTI table: picking a supplier in the read-only grid sets
 * the creditor, and the form holds the invoice number, the amounts, three dates and the notes. The
 * money and date rules live in core::PurchaseForm. Each handler copies the widgets into a form
 * with form(), calls one rule, writes the changed values back, and passes the outcome to follow,
 * which shows its notice and moves the focus. An event filter runs the rules on focus changes
 * outside browse state; checkRow repeats saveCheck before a save.
 */
#include "acquistiscreen.h"

#include "core/decimal.h"
#include "core/formats.h"
#include "data/purchases.h"
#include "ui/grids.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::warehouse {

namespace {

// The date a picker showed for the row, kept so that a save writes back only a date
// the user changed: a row stored without a date must not get today's on the quiet.
const char *const kShownDate = "dataMostrata";

// Pickers start read-only; the constructor then hands them to lockWithFields together with the
// fields.
QDateEdit *makePicker(const QString &name)
{
    auto *picker = new QDateEdit;
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setReadOnly(true);
    return picker;
}

// Text for one supplier grid cell: a null value shows as empty, SALDO_INIZIALE as money from its
// stored integer, and anything else as its plain string.
QString shownSupplierValue(const QString &column, const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (column == QLatin1String("SALDO_INIZIALE"))
        return core::formatMoney(core::Decimal::fromStored(value.toLongLong()));
    return value.toString();
}

// Switching windows or opening the calendar of a picker is not leaving the field.
bool movesWithinScreen(QEvent *event)
{
    // The cast holds because eventFilter calls this only for FocusIn and FocusOut events.
    const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

AcquistiScreen::AcquistiScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("acquisti"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Acquisti"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Carico Fatture Fornitori")));

    auto *body = new QHBoxLayout;
    auto *suppliers = new QGroupBox(QStringLiteral("Fornitori"));
    auto *suppliersLayout = new QVBoxLayout(suppliers);
    m_grid = ui::makeReadOnlyGrid(QStringLiteral("GrigliaFornitori"));
    m_grid->setMinimumSize(380, 400);
    suppliersLayout->addWidget(m_grid);
    body->addWidget(suppliers, 1);

    // Filled by supplierChosen from the grid; onNew and onEdit keep it read-only.
    m_creditor = makeField(QStringLiteral("CREDITORE"), QStringLiteral("Locked"), 100);
    m_number = makeField(QStringLiteral("N_FATTURA"), QStringLiteral("Integer"), 6);
    m_number->setFixedWidth(90);
    m_amount = makeField(QStringLiteral("IMPORTO"), QStringLiteral("Currency"), 12);
    m_paid = makeField(QStringLiteral("ACCONTO"), QStringLiteral("Currency"), 12);
    m_dueAmount = makeField(QStringLiteral("IMPORTO_SCAD"), QStringLiteral("Currency"), 12);
    for (QLineEdit *e : {m_amount, m_paid, m_dueAmount}) {
        e->setFixedWidth(130);
        e->setAlignment(Qt::AlignRight);
    }
    // Shown, never stored: what is left of the invoice after the amount paid.
    m_outstanding = new QLineEdit;
    m_outstanding->setObjectName(QStringLiteral("Sospeso"));
    m_outstanding->setReadOnly(true);
    m_outstanding->setAlignment(Qt::AlignRight);
    m_outstanding->setFixedWidth(130);
    // With no focus, tabbing skips it and the event filter never sees it.
    m_outstanding->setFocusPolicy(Qt::NoFocus);
    m_notes = new QPlainTextEdit;
    m_notes->setObjectName(QStringLiteral("NOTE"));
    m_notes->setReadOnly(true);
    bindWidget(m_notes, QStringLiteral("NOTE"), QStringLiteral("Standard"));
    m_invoiceDate = makePicker(QStringLiteral("calDataFattura"));
    m_paymentDate = makePicker(QStringLiteral("calDataAcconto"));
    m_dueDate = makePicker(QStringLiteral("calDataScadenza"));
    for (QDateEdit *p : {m_invoiceDate, m_paymentDate, m_dueDate})
        lockWithFields(p);

    auto *fields = new QGridLayout;
    int row = 0;
    auto addRow = [&](const QString &label, QWidget *w) {
        fields->addWidget(new QLabel(label), row, 0);
        fields->addWidget(w, row, 1, Qt::AlignLeft);
        ++row;
    };
    // The creditor is placed by hand, without the left alignment that addRow gives, so it takes
    // the column's full width.
    fields->addWidget(new QLabel(QStringLiteral("Creditore/Fornitore")), row, 0);
    fields->addWidget(m_creditor, row++, 1);
    addRow(QStringLiteral("N° Fattura"), m_number);
    addRow(QStringLiteral("Data Fattura"), m_invoiceDate);
    addRow(QStringLiteral("Importo Fattura"), m_amount);
    addRow(QStringLiteral("Sospeso"), m_outstanding);
    addRow(QStringLiteral("Importo pagato/Acconto"), m_paid);
    addRow(QStringLiteral("Data acconto"), m_paymentDate);
    addRow(QStringLiteral("Importo da pagare alla scadenza"), m_dueAmount);
    addRow(QStringLiteral("Data scadenza"), m_dueDate);
    fields->addWidget(new QLabel(QStringLiteral("Note")), row, 0, Qt::AlignTop);
    fields->addWidget(m_notes, row++, 1);
    auto *right = new QVBoxLayout;
    right->addLayout(fields);
    right->addStretch();
    body->addLayout(right, 1);
    layout->addLayout(body, 1);

    auto *commandsRow = new QHBoxLayout;
    for (QPushButton *b : makeStandardCommands())
        commandsRow->addWidget(b);
    commandsRow->addStretch();
    layout->addLayout(commandsRow);
    panel()->setFixedSize(880, 620);

    connect(m_grid, &QTableView::clicked, this, &AcquistiScreen::supplierChosen);
    // textEdited fires only on typing, so a shown row or other setText calls do not rerun
    // amountTyped.
    connect(m_amount, &QLineEdit::textEdited, this, [this] {
        core::PurchaseForm f = form();
        f.amountTyped();
        m_outstanding->setText(f.outstanding);
    });
    // textChanged also fires on setText, so a value written back by paidLeft refreshes the
    // outstanding amount too.
    connect(m_paid, &QLineEdit::textChanged, this, &AcquistiScreen::showOutstanding);
    // These five fields drive the rules on focus changes; the screen itself filters their events.
    for (QWidget *w :
         std::initializer_list<QWidget *>{m_amount, m_paid, m_dueAmount, m_paymentDate, m_dueDate})
        w->installEventFilter(this);

    bindTable(QStringLiteral("ACQUISTI"));
    fillSuppliers();
}

void AcquistiScreen::fillSuppliers()
{
    const data::purchases::SupplierRows rows = data::purchases::suppliers(context().db());
    // The raw values are kept by grid row, so supplierChosen reads the stored names instead of the
    // shown text.
    m_suppliers = rows.values;
    auto *model = static_cast<QStandardItemModel *>(m_grid->model());
    model->clear();
    for (const QVariantList &values : rows.values) {
        QList<QStandardItem *> items;
        for (int c = 0; c < rows.columns.size(); ++c)
            items << new QStandardItem(shownSupplierValue(rows.columns[c], values.value(c)));
        model->appendRow(items);
    }
    ui::presentColumns(m_grid, rows.columns, context());
}

void AcquistiScreen::supplierChosen(const QModelIndex &index)
{
    // Guards the index into m_suppliers, so a row beyond the cached list is ignored.
    if (!index.isValid() || index.row() >= m_suppliers.size())
        return;
    const QStringList &columns = data::purchases::supplierColumns();
    const QVariantList &values = m_suppliers[index.row()];
    core::PurchaseForm f = form();
    QString creditor;
    // COGNOME and NOME are looked up by name; a missing column gives index -1, where QList::value
    // returns an empty variant and so an empty string.
    const core::PurchaseOutcome out = f.supplierChosen(
        values.value(int(columns.indexOf(QStringLiteral("COGNOME")))).toString(),
        values.value(int(columns.indexOf(QStringLiteral("NOME")))).toString(), &creditor);
    m_creditor->setText(creditor);
    follow(out);
}

core::PurchaseForm AcquistiScreen::form() const
{
    core::PurchaseForm f;
    // Only State::New counts as new; editing a stored row does not.
    f.isNew = state() == State::New;
    f.amount = m_amount->text();
    f.paid = m_paid->text();
    f.dueAmount = m_dueAmount->text();
    f.outstanding = m_outstanding->text();
    f.invoiceDate = m_invoiceDate->date();
    f.paymentDate = m_paymentDate->date();
    f.dueDate = m_dueDate->date();
    return f;
}

QWidget *AcquistiScreen::fieldOf(core::PurchaseField field) const
{
    switch (field) {
    case core::PurchaseField::InvoiceNumber:
        return m_number;
    case core::PurchaseField::Amount:
        return m_amount;
    case core::PurchaseField::Paid:
        return m_paid;
    case core::PurchaseField::DueAmount:
        return m_dueAmount;
    case core::PurchaseField::DueDate:
        return m_dueDate;
    case core::PurchaseField::None:
        break;
    }
    return nullptr;
}

void AcquistiScreen::follow(const core::PurchaseOutcome &outcome)
{
    if (outcome.notice.isShown())
        context().dialogs().message(outcome.notice.text, ui::iconOf(outcome.notice.icon));
    if (QWidget *w = fieldOf(outcome.focus)) {
        // Taken back after the focus change under way, which would otherwise win.
        QPointer<QWidget> target = w;
        // The QPointer makes the delayed call a no-op if the widget is gone by the time the timer
        // fires.
        QTimer::singleShot(0, this, [target] {
            if (target)
                target->setFocus();
        });
    }
}

void AcquistiScreen::showOutstanding()
{
    core::PurchaseForm f = form();
    f.recomputeOutstanding();
    m_outstanding->setText(f.outstanding);
}

void AcquistiScreen::showRow()
{
    RecordScreen::showRow();
    const data::Cursor &cursor = MOTORE_DB();
    const QDate today = context().clock().today();
    const struct
    {
        QDateEdit *picker;
        const char *column;
    } pickers[] = {
        {m_invoiceDate, "DATA_FATTURA"}, {m_paymentDate, "DATA_ACCONTO"}, {m_dueDate, "DATA_SCAD"}};
    for (const auto &p : pickers) {
        // Dates are read only for a current stored row; with no row or in append mode the date is
        // invalid, so the picker shows today.
        const QDate stored =
            cursor.hasCurrent() && cursor.editMode() != data::Cursor::EditMode::Append
                ? core::dateFromStorage(cursor.text(QString::fromLatin1(p.column)))
                : QDate();
        // Signals are blocked while the shown date is set.
        const QSignalBlocker block(p.picker);
        p.picker->setDate(stored.isValid() ? stored : today);
        // E.g. a row with an empty DATA_SCAD shows today and remembers today, so completeRow
        // writes nothing to DATA_SCAD unless the picker is changed.
        p.picker->setProperty(kShownDate, p.picker->date());
    }
    showOutstanding();
}

void AcquistiScreen::onActivated()
{
    // The row on show stays as stored, and an edit under way keeps what was typed:
    // emptying the boxes here would let "Modifica" and "Salva" wipe a stored invoice.
    if (state() == State::Browse)
        showRow();
    // Refilled on each activation, so the grid shows the current supplier table.
    fillSuppliers();
    RecordScreen::onActivated();
}

void AcquistiScreen::onNew()
{
    RecordScreen::onNew();
    // Set after the base call so it holds whatever the base does to the fields; on a new row
    // typing starts at the invoice number.
    m_creditor->setReadOnly(true);
    m_number->setFocus();
}

void AcquistiScreen::onEdit()
{
    RecordScreen::onEdit();
    m_creditor->setReadOnly(true);
}

bool AcquistiScreen::checkRow()
{
    // The checks made on leaving the fields, again: a field never left would
    // otherwise carry a refused value to the file.
    const core::PurchaseOutcome out = form().saveCheck();
    if (!out.notice.isShown())
        return true;
    context().dialogs().message(out.notice.text, ui::iconOf(out.notice.icon));
    if (QWidget *w = fieldOf(out.focus))
        w->setFocus();
    return false;
}

void AcquistiScreen::completeRow(data::Cursor &cursor)
{
    // When appending, every date is written, today's included; for a stored row only the pickers
    // changed since showRow are written.
    const bool adding = cursor.editMode() == data::Cursor::EditMode::Append;
    const struct
    {
        QDateEdit *picker;
        const char *column;
    } pickers[] = {
        {m_invoiceDate, "DATA_FATTURA"}, {m_dueDate, "DATA_SCAD"}, {m_paymentDate, "DATA_ACCONTO"}};
    for (const auto &p : pickers)
        if (adding || p.picker->date() != p.picker->property(kShownDate).toDate())
            cursor.setValue(QString::fromLatin1(p.column), core::dateToStorage(p.picker->date()));
}

void AcquistiScreen::paidLeft()
{
    core::PurchaseForm f = form();
    const core::PurchaseOutcome out = f.paidLeft();
    // The paid text is written back only when the rule changed it; the outstanding amount is then
    // set directly.
    if (m_paid->text() != f.paid)
        m_paid->setText(f.paid);
    m_outstanding->setText(f.outstanding);
    follow(out);
}

void AcquistiScreen::paymentDateEntered()
{
    core::PurchaseForm f = form();
    f.paymentDateEntered();
    // The rule may fill in the payment date on entry; whatever the form then holds goes back to
    // the picker.
    m_paymentDate->setDate(f.paymentDate);
}

void AcquistiScreen::dueAmountEntered()
{
    core::PurchaseForm f = form();
    f.dueAmountEntered();
    m_dueAmount->setText(f.dueAmount);
    m_dueDate->setDate(f.dueDate);
}

void AcquistiScreen::dueDateLeft()
{
    follow(form().dueDateLeft());
}

void AcquistiScreen::amountLeft()
{
    follow(form().amountLeft());
}

bool AcquistiScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The rules apply while an invoice is written; in browse state the boxes only show it.
    const QEvent::Type type = event->type();
    // Rules run only outside browse state and for focus moves within the screen, so switching
    // windows or opening a calendar triggers none.
    if ((type == QEvent::FocusIn || type == QEvent::FocusOut) && state() != State::Browse &&
        movesWithinScreen(event)) {
        // Paid, due date and amount are checked on leaving them; payment date and due amount are
        // filled on entering them.
        if (type == QEvent::FocusOut) {
            if (watched == m_paid)
                paidLeft();
            else if (watched == m_dueDate)
                dueDateLeft();
            else if (watched == m_amount)
                amountLeft();
        } else {
            if (watched == m_paymentDate)
                paymentDateEntered();
            else if (watched == m_dueAmount)
                dueAmountEntered();
        }
    }
    // The event is always passed on, so the widgets still receive their focus events.
    return RecordScreen::eventFilter(watched, event);
}

} // namespace corvane::warehouse
