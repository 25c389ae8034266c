/*
 * Builds the cash-book editor: a row list of PRIMA_NOTA above fields for date, account, reason,
 * direction, document number, document date and amount. At each activation the account and reason
 * pick lists are filled from the cashbook data layer. Choosing an entry splits its fixed-width
 * text back into code and name, and for a reason also its direction, then writes these into the
 * bound fields. Read-only date pickers write their date as display text into the locked date
 * fields. The pick lists follow the codes in the fields after every fill and every shown row, and
 * are enabled only while a row is new or being edited.
 */
#include "primanotascreen.h"

#include "core/formats.h"
#include "data/cashbook.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::accounting {

namespace {

const QString kEntrata = QStringLiteral("ENTRATA");
const QString kUscita = QStringLiteral("USCITA");

QString pad10(const QString &s)
{
    // With truncation on, the result is always exactly 10 characters. "C1" gets eight trailing
    // blanks, and a 12-character code loses its last two characters.
    return s.leftJustified(10, QLatin1Char(' '), true);
}

QDateEdit *makePicker(const QString &name)
{
    auto *picker = new QDateEdit;
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    picker->setReadOnly(true);
    return picker;
}

QComboBox *makeChoiceList(const QString &name, const QString &initialText)
{
    auto *list = new QComboBox;
    list->setObjectName(name);
    // A fixed-pitch font keeps the padded codes in one column. Index -1 shows the placeholder
    // until an entry is chosen, and the list starts disabled.
    list->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    list->setPlaceholderText(initialText);
    list->setCurrentIndex(-1);
    list->setEnabled(false);
    return list;
}

} // namespace

QString accountEntry(const QString &code, const QString &name)
{
    return pad10(code) + QLatin1Char(' ') + name;
}

QString reasonEntry(const QString &code, const QString &description, const QString &direction)
{
    // The layout is: code padded to 10, one blank, the description, seven blanks, then the
    // direction padded to 10. With "Vendite" and "ENTRATA", the last 10 characters are "ENTRATA"
    // plus three blanks, which chooseReason trims and recognises.
    return pad10(code) + QLatin1Char(' ') + description + QString(7, QLatin1Char(' ')) +
           pad10(direction);
}

AccountChoice chooseAccount(const QString &entry)
{
    // This relies on the fixed 10-character code from accountEntry. For "C1" plus eight blanks
    // plus " Cassa", the code keeps its padding and the name is " Cassa".
    return {entry.left(10), entry.mid(10)};
}

ReasonChoice chooseReason(const QString &entry)
{
    // The code and text positions come from the layout of reasonEntry. The direction is read from
    // the far end instead, because the length of the description varies.
    ReasonChoice c{entry.left(10), entry.mid(10, 50), QString()};
    const QString last = entry.right(10).trimmed();
    // Only the two known words count. An entry that ends otherwise leaves the direction empty, and
    // onReasonChosen then keeps the combo's current choice.
    if (last == kEntrata || last == kUscita)
        c.direction = last;
    return c;
}

PrimaNotaScreen::PrimaNotaScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("p_nota"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Prima Nota"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Prima Nota")));

    m_list = new ui::RowList(this, QStringLiteral("PRIMA_NOTA"),
                         {QStringLiteral("DATA"), QStringLiteral("CONTO"),
                          QStringLiteral("CAUSALE"), QStringLiteral("CODICE_CONTO"),
                          QStringLiteral("TIPO_MOVIMENTO"), QStringLiteral("NRO_DOCUMENTO"),
                          QStringLiteral("DATA_DOCUMENTO"), QStringLiteral("IMPORTO_MOVIMENTO")});
    layout->addWidget(m_list, 1);

    // The dates are filled by the pickers only.
    m_datePicker = makePicker(QStringLiteral("calData"));
    m_date = makeField(QStringLiteral("DATA"), QStringLiteral("Locked"), 10);
    m_date->setFixedWidth(100);
    m_accounts = makeChoiceList(QStringLiteral("Conti"), QStringLiteral(" Conti"));
    m_reasons = makeChoiceList(QStringLiteral("Causali"), QStringLiteral(" Causali"));
    QLineEdit *accountCode =
        makeField(QStringLiteral("CODICE_CONTO"), QStringLiteral("Serial"), 10);
    accountCode->setFixedWidth(110);
    // The name as the list gives it: a leading blank and up to 50 characters.
    QLineEdit *account = makeField(QStringLiteral("CONTO"), QStringLiteral("Standard"), 51);
    QLineEdit *reasonCode =
        makeField(QStringLiteral("CODICE_CASUALE"), QStringLiteral("Serial"), 10);
    reasonCode->setFixedWidth(110);
    QLineEdit *reason = makeField(QStringLiteral("CAUSALE"), QStringLiteral("Standard"), 50);
    // Unlike the other fields, the direction is a combo holding the two fixed words, bound to its
    // column through bindWidget.
    m_direction = new QComboBox;
    m_direction->setObjectName(QStringLiteral("TIPO_MOVIMENTO"));
    m_direction->addItems({kEntrata, kUscita});
    m_direction->setPlaceholderText(QStringLiteral(" Tipo Movimento"));
    m_direction->setCurrentIndex(-1);
    bindWidget(m_direction, QStringLiteral("TIPO_MOVIMENTO"));
    QLineEdit *number = makeField(QStringLiteral("NRO_DOCUMENTO"), QStringLiteral("Integer"), 5);
    number->setFixedWidth(70);
    m_documentDate = makeField(QStringLiteral("DATA_DOCUMENTO"), QStringLiteral("Locked"), 10);
    m_documentDate->setFixedWidth(100);
    m_documentDatePicker = makePicker(QStringLiteral("calDataDocumento"));
    QLineEdit *amount =
        makeField(QStringLiteral("IMPORTO_MOVIMENTO"), QStringLiteral("Currency"), 12);
    amount->setFixedWidth(120);
    amount->setAlignment(Qt::AlignRight);

    auto *grid = new QGridLayout;
    grid->addWidget(m_datePicker, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Data")), 1, 0);
    grid->addWidget(m_date, 1, 1, Qt::AlignLeft);
    grid->addWidget(m_accounts, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Codice Conto")), 3, 0);
    grid->addWidget(accountCode, 3, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Conto")), 4, 0);
    grid->addWidget(account, 4, 1);
    grid->addWidget(m_reasons, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Codice Causale")), 6, 0);
    grid->addWidget(reasonCode, 6, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Causale")), 7, 0);
    grid->addWidget(reason, 7, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tipo Movimento")), 8, 0);
    grid->addWidget(m_direction, 8, 1, Qt::AlignLeft);
    layout->addLayout(grid);

    auto *documents = new QGroupBox(QStringLiteral("Riferimenti Documenti"));
    auto *docRow = new QHBoxLayout(documents);
    docRow->addWidget(new QLabel(QStringLiteral("N.ro")));
    docRow->addWidget(number);
    docRow->addWidget(new QLabel(QStringLiteral("Data")));
    docRow->addWidget(m_documentDate);
    docRow->addWidget(m_documentDatePicker);
    docRow->addStretch();
    layout->addWidget(documents);

    auto *amountRow = new QHBoxLayout;
    amountRow->addWidget(new QLabel(QStringLiteral("Importo")));
    amountRow->addWidget(amount);
    amountRow->addWidget(new QLabel(QStringLiteral("Euro")));
    amountRow->addStretch();
    layout->addLayout(amountRow);

    auto *commandsRow = new QHBoxLayout;
    for (QPushButton *b : makeStandardCommands())
        commandsRow->addWidget(b);
    commandsRow->addStretch();
    layout->addLayout(commandsRow);
    panel()->setFixedSize(820, 680);

    // This returns a slot tied to one field, so the same lambda serves both picker and field
    // pairs. The calendar's clicked signal is connected as well: picking the date already shown
    // emits no dateChanged, yet must still fill the field.
    auto fillFrom = [](QLineEdit *field) {
        return [field](QDate d) { field->setText(core::dateToDisplay(d)); };
    };
    connect(m_datePicker, &QDateEdit::dateChanged, this, fillFrom(m_date));
    connect(m_datePicker->calendarWidget(), &QCalendarWidget::clicked, this, fillFrom(m_date));
    connect(m_documentDatePicker, &QDateEdit::dateChanged, this, fillFrom(m_documentDate));
    connect(m_documentDatePicker->calendarWidget(), &QCalendarWidget::clicked, this,
            fillFrom(m_documentDate));
    // activated fires only on a user's choice. The setCurrentIndex calls in showChoicesOfFields
    // therefore never rewrite the fields.
    connect(m_accounts, &QComboBox::activated, this, &PrimaNotaScreen::onAccountChosen);
    connect(m_reasons, &QComboBox::activated, this, &PrimaNotaScreen::onReasonChosen);

    lockWithFields(m_datePicker);
    lockWithFields(m_documentDatePicker);
    requireThat(
        [this] {
            // Each name is looked up as a child line edit by object name each time the check runs.
            static const char *const required[] = {"DATA",          "CODICE_CONTO",   "CODICE_CASUALE",
                                                   "CONTO",         "CAUSALE",        "NRO_DOCUMENTO",
                                                   "DATA_DOCUMENTO", "IMPORTO_MOVIMENTO"};
            // At index -1 the combo's current text is empty, so an unset direction fails the check
            // before the field loop runs.
            if (m_direction->currentText().isEmpty())
                return false;
            for (const char *name : required)
                if (isBlank(findChild<QLineEdit *>(QString::fromLatin1(name))))
                    return false;
            return true;
        },
        QStringLiteral("Avvertenza: il salvataggio è possibile solo dopo il completamento di tutti i campi!"),
        ui::Icon::Information, nullptr);
    bindTable(QStringLiteral("PRIMA_NOTA"));
    m_list->refresh();
}

void PrimaNotaScreen::fillChoiceLists()
{
    // Filled afresh each time: appending at every activation would repeat the entries.
    m_accounts->clear();
    m_reasons->clear();
    QSqlDatabase db = context().db();
    for (const data::cashbook::Account &a : data::cashbook::accounts(db))
        m_accounts->addItem(accountEntry(a.code, a.name));
    for (const data::cashbook::Reason &r : data::cashbook::reasons(db))
        m_reasons->addItem(reasonEntry(r.code, r.description, r.direction));
    // Clearing reset both lists to index -1, so they are pointed again at the codes in the fields.
    showChoicesOfFields();
}

void PrimaNotaScreen::showChoicesOfFields()
{
    // Codes are compared trimmed, because the field may hold the padded code written by a choice.
    // For a field holding "C1" and an entry starting with "C1" plus eight blanks, both trim to
    // "C1" and match. A blank code or no match sets index -1, which shows the placeholder.
    auto show = [](QComboBox *list, const QString &code) {
        int found = -1;
        if (!code.trimmed().isEmpty())
            for (int i = 0; i < list->count(); ++i)
                if (list->itemText(i).left(10).trimmed() == code.trimmed()) {
                    found = i;
                    break;
                }
        list->setCurrentIndex(found);
    };
    show(m_accounts, findChild<QLineEdit *>(QStringLiteral("CODICE_CONTO"))->text());
    show(m_reasons, findChild<QLineEdit *>(QStringLiteral("CODICE_CASUALE"))->text());
}

void PrimaNotaScreen::showRow()
{
    RecordScreen::showRow();
    // The base step fills the fields from the row first; then the lists follow the new codes.
    showChoicesOfFields();
}

void PrimaNotaScreen::lockChoiceLists(bool locked)
{
    m_accounts->setEnabled(!locked);
    m_reasons->setEnabled(!locked);
}

void PrimaNotaScreen::onAccountChosen(int index)
{
    if (index < 0)
        return;
    // The fields take the entry's parts as they are: the code still padded to 10 characters, the
    // name with its leading blank.
    const AccountChoice c = chooseAccount(m_accounts->itemText(index));
    findChild<QLineEdit *>(QStringLiteral("CONTO"))->setText(c.name);
    findChild<QLineEdit *>(QStringLiteral("CODICE_CONTO"))->setText(c.code);
}

void PrimaNotaScreen::onReasonChosen(int index)
{
    if (index < 0)
        return;
    const ReasonChoice c = chooseReason(m_reasons->itemText(index));
    if (!c.direction.isEmpty())
        m_direction->setCurrentText(c.direction);
    findChild<QLineEdit *>(QStringLiteral("CAUSALE"))->setText(c.text);
    findChild<QLineEdit *>(QStringLiteral("CODICE_CASUALE"))->setText(c.code);
}

void PrimaNotaScreen::onActivated()
{
    const QDate today = context().clock().today();
    {
        // Setting the pickers must not overwrite the row on show.
        const QSignalBlocker b1(m_datePicker), b2(m_documentDatePicker);
        m_datePicker->setDate(today);
        m_documentDatePicker->setDate(today);
    }
    // Rereading at each activation also points the lists at the codes of the row now shown.
    fillChoiceLists();
    // Only when it shows nothing: over a shown "USCITA" row it would be written
    // back by the next save.
    if (m_direction->currentIndex() < 0)
        m_direction->setCurrentText(kEntrata);
    m_list->refresh();
    // The base activation step runs last, after the lists and the row list are current.
    RecordScreen::onActivated();
}

void PrimaNotaScreen::onNew()
{
    // Activation already set the pickers to today with their signals blocked, so no dateChanged
    // would fill the fields. The new row's dates are therefore written straight into both fields.
    m_list->setEnabled(false);
    SBLOCCA_CAMPI();
    lockChoiceLists(false);
    NUOVO_RECORD();
    const QString today = core::dateToDisplay(context().clock().today());
    m_date->setText(today);
    m_documentDate->setText(today);
    m_date->setFocus();
}

void PrimaNotaScreen::onEdit()
{
    // The row list is disabled so the shown row cannot change until afterSave or onCancel enables
    // it again.
    m_list->setEnabled(false);
    lockChoiceLists(false);
    RecordScreen::onEdit();
}

void PrimaNotaScreen::afterSave()
{
    m_list->setEnabled(true);
    lockChoiceLists(true);
}

void PrimaNotaScreen::onCancel()
{
    BLOCCA_CAMPI();
    // The pick lists lock again once the row is saved or dropped, matching their disabled start.
    lockChoiceLists(true);
    ANNULLA_RECORD();
    m_list->setEnabled(true);
}

} // namespace corvane::accounting
