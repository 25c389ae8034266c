/*
 * Builds the quote screen on DocumentScreen and moves it through a few views: start, a date chosen
 * on a calendar, a customer chosen from a list, composition, and an archive list of stored quotes.
 * A quote for a customer goes date, then customer double click, then composition; a quote without
 * a customer goes straight to composition; an archive quote gets a summary on a single click and
 * is loaded for editing on a double click. Each step shows or hides blocks and commands by name
 * and sets the update mode, which decides whether save makes a new quote or updates a stored one.
 * The customer discount is offered, checked and kept in m_acceptedDiscount so a rejected entry
 * goes back to it; discount and tariff changes recompute the totals.
 */
#include "preventiviscreen.h"

#include "core/formats.h"
#include "masterdata/clilista.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace corvane::documents {

namespace store = data::documents;
using core::documents::DocumentKind;

namespace {

// Commands seen only in the start view; every path away from it hides all three together.
const QStringList kStartCommands = {QStringLiteral("np"), QStringLiteral("ap"),
                                    QStringLiteral("senza_cli")};
const QStringList kLevels = {QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("l3"),
                             QStringLiteral("l4"), QStringLiteral("l5")};
const QStringList kLineCommands = {QStringLiteral("aggiungi"), QStringLiteral("manopera"),
                                   QStringLiteral("menoriga")};
// Every command that changes or stores the quote on screen.
const QStringList kEditing =
    kLevels + kLineCommands + QStringList{QStringLiteral("cnote"),   QStringLiteral("sav"),
                                          QStringLiteral("agg"),     QStringLiteral("anl"),
                                          QStringLiteral("cancell"), QStringLiteral("STP")};

// Texts for the guide line, one for each step of choosing.
const QString kChooseDate = QStringLiteral("Seleziona la data");
const QString kChooseCustomer = QStringLiteral("Seleziona Cliente (doppio click)");
const QString kChooseQuote = QStringLiteral("Seleziona il preventivo (doppio click)");

} // namespace

PreventiviScreen::PreventiviScreen(ui::AppContext &ctx, QWidget *parent)
    : DocumentScreen(ctx, QStringLiteral("PREVENTIVI"), DocumentKind::Quote, store::Kind::Quote,
                     parent)
{
    setWindowTitle(QStringLiteral("Preventivo"));
    mainLayout()->addWidget(makeTitle(QStringLiteral("Preventivo")));
    // Today is the default delivery date, the calendar's selection and the first quote date.
    const QDate today = ctx.clock().now().date();

    auto *top = new QHBoxLayout;
    m_customerBlock = makeCustomerBlock(QStringLiteral("Cliente"), false);
    top->addWidget(m_customerBlock, 3);

    auto *datesBox = new QWidget;
    // A maximum horizontal policy keeps the dates box from taking spare width from the customer
    // block.
    datesBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto *dates = new QGridLayout(datesBox);
    dates->setContentsMargins(0, 0, 0, 0);
    dates->addWidget(new QLabel(QStringLiteral("Data documento")), 0, 0);
    m_quoteDateLabel = new QLabel;
    m_quoteDateLabel->setObjectName(QStringLiteral("dataDocumento"));
    m_quoteDateLabel->setFrameShape(QFrame::StyledPanel);
    m_quoteDateLabel->setMinimumWidth(90);
    m_quoteDateLabel->setMaximumWidth(130);
    dates->addWidget(m_quoteDateLabel, 0, 1);
    dates->addWidget(new QLabel(QStringLiteral("Data di consegna")), 1, 0);
    m_delivery = new QDateEdit(today);
    m_delivery->setObjectName(QStringLiteral("dataConsegna"));
    m_delivery->setCalendarPopup(true);
    m_delivery->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_delivery->setMaximumWidth(130);
    dates->addWidget(m_delivery, 1, 1);
    dates->addWidget(new QLabel(QStringLiteral("Sconto al Cliente %")), 2, 0);
    m_discount = new QLineEdit;
    m_discount->setObjectName(QStringLiteral("sconto_tot"));
    m_discount->setProperty("tag", QStringLiteral("Integer"));
    m_discount->setMaximumWidth(60);
    lockWithFields(m_discount);
    // Return commits the discount through discountEntered, which checks it before it counts.
    connect(m_discount, &QLineEdit::returnPressed, this, &PreventiviScreen::discountEntered);
    dates->addWidget(m_discount, 2, 1, Qt::AlignLeft);
    dates->setRowStretch(3, 1);
    top->addWidget(datesBox);

    m_calendarBox = new QWidget;
    m_calendarBox->setObjectName(QStringLiteral("sceltaData"));
    auto *calendarLayout = new QVBoxLayout(m_calendarBox);
    calendarLayout->setContentsMargins(0, 0, 0, 0);
    calendarLayout->addWidget(new QLabel(kChooseDate));
    m_calendar = new QCalendarWidget;
    m_calendar->setObjectName(QStringLiteral("calendario"));
    m_calendar->setSelectedDate(today);
    m_calendar->setMaximumHeight(200);
    // Clicking a calendar day moves the flow on to the customer choice.
    connect(m_calendar, &QCalendarWidget::clicked, this, &PreventiviScreen::dateChosen);
    calendarLayout->addWidget(m_calendar);
    top->addWidget(m_calendarBox);
    top->addStretch(1);
    mainLayout()->addLayout(top);

    m_guide = new QLabel;
    m_guide->setObjectName(QStringLiteral("guida"));
    QFont bold = m_guide->font();
    bold.setBold(true);
    m_guide->setFont(bold);
    m_guide->setStyleSheet(QStringLiteral("color: #0000c0;"));
    mainLayout()->addWidget(m_guide);
    mainLayout()->addWidget(makeNotes());
    mainLayout()->addWidget(makeListPlace(true), 1);
    // The guide line above says what to do with the list.
    listHint()->hide();
    list()->setMinimumHeight(190);
    mainLayout()->addWidget(makeComposition(), 1);
    // Room for several lines: the panel is only as tall as its contents ask.
    grid()->setMinimumHeight(170);
    tariffField()->setMinimumWidth(60);
    // The filter lets every key release in the tariff field update the totals; see eventFilter.
    tariffField()->installEventFilter(this);

    connect(addCommand(0, QStringLiteral("np"), QStringLiteral("Nuovo Preventivo")),
            &QPushButton::clicked, this, &PreventiviScreen::newForCustomer);
    connect(addCommand(0, QStringLiteral("ap"), QStringLiteral("Apri preventivo")),
            &QPushButton::clicked, this, &PreventiviScreen::openArchive);
    connect(addCommand(0, QStringLiteral("senza_cli"), QStringLiteral("Nuovo senza intestatario")),
            &QPushButton::clicked, this, &PreventiviScreen::newWithoutCustomer);
    connect(addCommand(0, QStringLiteral("ncli"), QStringLiteral("Nuovo Cliente")),
            &QPushButton::clicked, this, &PreventiviScreen::askNewCustomer);
    connect(addCommand(0, QStringLiteral("clientx"), QStringLiteral("Elenco Clienti")),
            &QPushButton::clicked, this, &PreventiviScreen::pickCustomer);
    connect(addCommand(0, QStringLiteral("ritorno"), QStringLiteral("Indietro")),
            &QPushButton::clicked, this, &PreventiviScreen::back);
    // Row 0 holds the start and navigation commands, row 1 those that work on the quote.
    commandRow(0)->addStretch(1);
    connect(addCommand(1, QStringLiteral("nw"), QStringLiteral("Nuovo")), &QPushButton::clicked,
            this, &PreventiviScreen::newQuote);
    connect(addCommand(1, QStringLiteral("sav"), QStringLiteral("Salva")), &QPushButton::clicked,
            this, &PreventiviScreen::save);
    connect(addCommand(1, QStringLiteral("agg"), QStringLiteral("Modifica")), &QPushButton::clicked,
            this, &PreventiviScreen::modify);
    connect(addCommand(1, QStringLiteral("anl"), QStringLiteral("Annulla")), &QPushButton::clicked,
            this, &PreventiviScreen::cancel);
    connect(addCommand(1, QStringLiteral("cancell"), QStringLiteral("Elimina")),
            &QPushButton::clicked, this, &PreventiviScreen::deleteQuote);
    connect(addCommand(1, QStringLiteral("STP"), QStringLiteral("Stampa")), &QPushButton::clicked,
            this, &PreventiviScreen::print);
    connect(addCommand(1, QStringLiteral("cnote"), QStringLiteral("Note")), &QPushButton::clicked,
            this, &PreventiviScreen::notesCommand);
    commandRow(1)->addStretch(1);
    for (int row : {0, 1, 9})
        mainLayout()->addLayout(commandRow(row));
    // The hours box widens the panel when it appears.
    if (QPushButton *labour = command(QStringLiteral("manopera")))
        connect(labour, &QPushButton::clicked, this, &PreventiviScreen::fitPanel);

    LEGGI_COLONNE();
    // The date label shows today before any date is chosen.
    setQuoteDate(today);
    startState();
}

// ---------------------------------------------------------------- views

void PreventiviScreen::startState()
{
    // The start view: only the start commands shown, "nw" the one enabled command of kEditing's
    // group, fields blocked, and the back counter at zero.
    composition()->hide();
    hideList();
    hideHours();
    m_calendarBox->hide();
    m_customerBlock->hide();
    m_guide->clear();
    setShownCommands(kStartCommands, true);
    setShownCommands({QStringLiteral("ritorno"), QStringLiteral("ncli"), QStringLiteral("clientx"),
                      QStringLiteral("cancell")},
                     false);
    setEnabledCommands(kEditing, false);
    setEnabledCommands({QStringLiteral("nw")}, true);
    setLinesEditable(false);
    BLOCCA_CAMPI();
    m_backSteps = 0;
}

// The composition view: calendar, list and guide gone, start commands swapped for "ritorno",
// "ncli" and "clientx", customer block and composition shown.
void PreventiviScreen::showCompositionView()
{
    m_calendarBox->hide();
    hideList();
    m_guide->clear();
    setShownCommands(kStartCommands, false);
    setShownCommands({QStringLiteral("ritorno"), QStringLiteral("ncli"), QStringLiteral("clientx")},
                     true);
    m_customerBlock->show();
    composition()->show();
    fitPanel();
}

void PreventiviScreen::fitPanel()
{
    // The panel grows with the view shown: placed again, it stays whole on the screen.
    if (QLayout *l = panel()->layout())
        l->activate();
    SFONDO_SCHEDA();
}

// The view the first "Indietro" leads to: calendar and customer list together, with the customer
// guide.
void PreventiviScreen::showDateAndCustomerChoice()
{
    composition()->hide();
    m_customerBlock->hide();
    setShownCommands(kStartCommands, false);
    m_calendarBox->show();
    showCustomerList();
    m_guide->setText(kChooseCustomer);
    setShownCommands({QStringLiteral("ncli"), QStringLiteral("ritorno")}, true);
    fitPanel();
}

// ---------------------------------------------------------------- activation

void PreventiviScreen::activation()
{
    // Every activation marks the document type as "P".
    context().values.TIPO_DOCUMENTO = QStringLiteral("P");
    // Back from "Nuovo Cliente": only a customer stored there, with its code, comes in.
    if (const auto back = newCustomerBack()) {
        if (back->isEmpty())
            return;
        // Read before the customer block changes, so the list shown on return decides whether this
        // counts as a choice.
        const bool choosing = shownList() == ListKind::Customers;
        clearCustomer();
        if (!fillCustomer(*back))
            return;
        if (choosing) {
            // As a double click on the new customer's entry would have done.
            setEnabledCommands({QStringLiteral("cancell"), QStringLiteral("sav")}, false);
            setEnabledCommands({QStringLiteral("nw")}, true);
            forgetStoredQuote();
        }
        showCompositionView();
    }
}

// ---------------------------------------------------------------- new quote for a customer

void PreventiviScreen::newForCustomer()
{
    // A quote for a customer starts from the calendar: lines and update mode cleared, the date
    // guide shown, CON_INTESTAZIONE set, the back counter reset.
    clearLines();
    forgetStoredQuote();
    composition()->hide();
    hideList();
    setShownCommands(kStartCommands, false);
    m_calendarBox->show();
    m_guide->setText(kChooseDate);
    context().values.CON_INTESTAZIONE = true;
    m_backSteps = 0;
    fitPanel();
}

void PreventiviScreen::dateChosen(const QDate &date)
{
    // The chosen day becomes the quote date, then the customer list follows.
    setQuoteDate(date);
    showCustomerList();
    m_guide->setText(kChooseCustomer);
    setShownCommands({QStringLiteral("ncli"), QStringLiteral("ritorno")}, true);
    fitPanel();
}

void PreventiviScreen::chooseCustomer(const QString &code)
{
    const auto customer = store::customer(context().db(), code);
    // A code with no stored customer does nothing.
    if (!customer)
        return;
    clearCustomer();
    showCustomer(*customer);
    showCompositionView();
    // "cancell" and "sav" stay off until the quote is started with "nw".
    setEnabledCommands({QStringLiteral("cancell"), QStringLiteral("sav")}, false);
    setEnabledCommands({QStringLiteral("nw")}, true);
    forgetStoredQuote();
    notes()->clear();
    // The discount comes from the customer's record through customerDiscount and the settings.
    offerCustomerDiscount(customer->COGNOME, customer->NOME,
                          store::customerDiscount(*customer, settings()));
}

void PreventiviScreen::offerCustomerDiscount(const QString &surname, const QString &firstName,
                                             int discount)
{
    m_discount->clear();
    // A discount above zero is filled in and then confirmed; a no clears it. Zero or less leaves
    // the field empty. With 10 and a yes, field and accepted value both read "10".
    if (discount > 0) {
        m_discount->setText(QString::number(discount));
        if (!context().dialogs().question(
                masterdata::quoteDiscountQuestion(surname, firstName, discount)))
            m_discount->clear();
    }
    m_acceptedDiscount = m_discount->text();
    // Totals change only if lines already exist.
    if (!lines().isEmpty())
        recompute();
}

void PreventiviScreen::pickCustomer()
{
    // No customer picked leaves everything as it was.
    const auto picked = masterdata::CliLista::choose(context(), this);
    if (!picked)
        return;
    // Code and names come from the picked entry as they are, without reading the stored customer
    // again.
    setCustomerCode(picked->CODICE);
    setCustomerNames(picked->cli_nome, picked->cli_cognome, picked->indir_cli);
    offerCustomerDiscount(picked->cli_cognome, picked->cli_nome,
                          masterdata::quoteDiscount(context(), *picked));
}

// ---------------------------------------------------------------- new quote without customer

void PreventiviScreen::newWithoutCustomer()
{
    // No customer, no calendar: the quote date is today and composition opens at once.
    clearLines();
    forgetStoredQuote();
    clearCustomer();
    // Nothing of a quote looked at before carries over to this one.
    m_discount->clear();
    m_acceptedDiscount.clear();
    notes()->clear();
    setQuoteDate(context().clock().now().date());
    showCompositionView();
    setEnabledCommands({QStringLiteral("cancell"), QStringLiteral("sav")}, false);
    setEnabledCommands({QStringLiteral("nw")}, true);
    // The other paths set CON_INTESTAZIONE true; only this one sets it false.
    context().values.CON_INTESTAZIONE = false;
    m_backSteps = 0;
}

// ---------------------------------------------------------------- stored quotes

void PreventiviScreen::openArchive()
{
    clearLines();
    forgetStoredQuote();
    composition()->hide();
    m_customerBlock->hide();
    m_calendarBox->hide();
    setShownCommands(kStartCommands, false);
    setShownCommands({QStringLiteral("ritorno")}, true);
    // Nothing can be saved until a quote is loaded with a double click.
    setEnabledCommands({QStringLiteral("sav")}, false);
    showQuoteList(QStringLiteral("Elenco Preventivi"));
    m_guide->setText(kChooseQuote);
    context().values.CON_INTESTAZIONE = true;
    setComposing(true);
    m_backSteps = 0;
    fitPanel();
}

void PreventiviScreen::listClicked(ListKind kind, const QString &code)
{
    // Single clicks on other lists are ignored, and a code with no stored quote does nothing.
    if (kind != ListKind::Quotes)
        return;
    const auto quote = store::openDocument(context().db(), store::Kind::Quote, code);
    if (!quote)
        return;
    // Only a look at it: a save still needs the quote opened with a double click.
    setShownCommands({QStringLiteral("cancell")}, true);
    setEnabledCommands({QStringLiteral("cancell")}, true);
    showQuoteSummary(quote->header);
    notes()->setPlainText(quote->header.note);
    // The stored discount becomes the accepted value, so a later rejected entry goes back to it.
    m_discount->setText(quote->header.SCONTO_TOTALE.trimmed());
    m_acceptedDiscount = m_discount->text();
}

void PreventiviScreen::listDoubleClicked(ListKind kind, const QString &code)
{
    if (code.isEmpty())
        return;
    if (kind == ListKind::Customers)
        chooseCustomer(code);
    else if (kind == ListKind::Quotes)
        openQuote(code);
}

void PreventiviScreen::openQuote(const QString &code)
{
    // A code with no stored quote leaves the screen untouched.
    const auto quote = store::openDocument(context().db(), store::Kind::Quote, code);
    if (!quote)
        return;
    const store::DocumentHeader &h = quote->header;
    clearLines();
    notes()->setPlainText(h.note);
    m_discount->setText(h.SCONTO_TOTALE.trimmed());
    m_acceptedDiscount = m_discount->text();
    // The names the quote holds, and its customer code even when that customer is gone.
    clearCustomer();
    setCustomerCode(h.ID_CLIENTE.trimmed());
    setCustomerNames(h.nome_cli.trimmed(), h.cogn_cli.trimmed(), h.INDIRIZZO.trimmed());
    // The quote date is always taken; the delivery date only when valid, else the field keeps its
    // date.
    setQuoteDate(h.data_prev);
    if (h.data_consegna.isValid())
        m_delivery->setDate(h.data_consegna);
    if (!h.TARIFFA.trimmed().isEmpty())
        tariffField()->setText(h.TARIFFA.trimmed());
    appendStoredLines(quote->lines);
    showCompositionView();
    setShownCommands({QStringLiteral("cancell")}, false);
    // Every editing command comes on except "anl" and "cancell", so the loaded quote is ready to
    // change and save at once.
    setEnabledCommands(kLevels + kLineCommands +
                           QStringList{QStringLiteral("nw"), QStringLiteral("cnote"),
                                       QStringLiteral("STP"), QStringLiteral("sav")},
                       true);
    setEnabledCommands({QStringLiteral("anl"), QStringLiteral("cancell")}, false);
    SBLOCCA_CAMPI();
    setLinesEditable(true);
    // The quote's own trimmed ID when it has one, else the list code: ID "  " with code "P12"
    // updates "P12".
    setUpdateMode(quote->header.ID.trimmed().isEmpty() ? code : quote->header.ID.trimmed());
}

void PreventiviScreen::deleteQuote()
{
    // Deletes only while the quote list is shown and deleteSelected reports success.
    if (shownList() != ListKind::Quotes || !deleteSelected())
        return;
    summaryPanel()->hide();
    setEnabledCommands({QStringLiteral("cancell")}, false);
}

// ---------------------------------------------------------------- commands

void PreventiviScreen::forgetStoredQuote()
{
    // An empty code: the next save makes a new quote.
    setUpdateMode({});
}

void PreventiviScreen::newQuote()
{
    // The question comes only when lines exist.
    if (!lines().isEmpty() &&
        !context().dialogs().question(QStringLiteral("L'attuale lavoro andrà perso, continuo?")))
        return;
    // Whatever was on screen, the next save makes a new quote.
    forgetStoredQuote();
    hideEditor();
    showCompositionView();
    setEnabledCommands(
        kLevels + kLineCommands +
            QStringList{QStringLiteral("anl"), QStringLiteral("cnote"), QStringLiteral("STP")},
        true);
    // "sav" starts off here; notesCommand, openQuote and modify are among the callers that switch
    // it on.
    setEnabledCommands({QStringLiteral("agg"), QStringLiteral("cancell"), QStringLiteral("nw"),
                        QStringLiteral("sav")},
                       false);
    SBLOCCA_CAMPI();
    clearLines();
    setComposing(true);
    setLinesEditable(true);
}

store::DocumentHeader PreventiviScreen::shownHeader() const
{
    store::DocumentHeader h;
    // The stored code goes into the header, so an update keeps its ID.
    h.ID = storedCode();
    h.ID_CLIENTE = customerCode();
    h.nome_cli = customerField(QStringLiteral("nome"))->text().trimmed();
    h.cogn_cli = customerField(QStringLiteral("cognome"))->text().trimmed();
    h.INDIRIZZO = customerField(QStringLiteral("indirizzo"))->text().trimmed();
    h.note = notes()->toPlainText();
    h.SCONTO_TOTALE = m_discount->text().trimmed();
    h.TARIFFA = tariffField()->text().trimmed();
    // The quote date is m_quoteDate, set through setQuoteDate, not the calendar's selection.
    h.data_prev = m_quoteDate;
    h.data_consegna = m_delivery->date();
    h.TOTALE_LIRE = m_totals.totalText;
    h.TOTALE_NUMERICO = m_totals.total;
    return h;
}

void PreventiviScreen::save()
{
    hideEditor();
    // With no lines there is nothing to compute.
    if (!lines().isEmpty())
        recompute(); // lines added but never edited have their figures too
    // Read before storing, so "agg" below follows whether this save was an update, whatever
    // storeDocument leaves behind.
    const bool update = updateMode();
    const StoreOutcome outcome = storeDocument(shownHeader());
    if (outcome != StoreOutcome::Saved)
        return; // nothing stored: the quote stays in composition as it was
    setEnabledCommands(kLevels + kLineCommands + QStringList{QStringLiteral("cnote")}, false);
    setEnabledCommands({QStringLiteral("STP"), QStringLiteral("nw")}, true);
    // A quote just made is changed again by opening it; an updated one with "Modifica".
    setEnabledCommands({QStringLiteral("agg")}, update);
    setEnabledCommands({QStringLiteral("sav"), QStringLiteral("cancell")}, false);
    BLOCCA_CAMPI();
    setLinesEditable(false);
    hideHours();
    setComposing(false);
}

// Reopens the saved quote for editing; the update mode is untouched, so the next save updates the
// same quote.
void PreventiviScreen::modify()
{
    setEnabledCommands(
        kLevels + kLineCommands +
            QStringList{QStringLiteral("cnote"), QStringLiteral("STP"), QStringLiteral("sav")},
        true);
    setEnabledCommands({QStringLiteral("cancell"), QStringLiteral("nw")}, false);
    SBLOCCA_CAMPI();
    setLinesEditable(true);
    // Changes under way are asked about before the screen closes.
    setComposing(true);
}

void PreventiviScreen::cancel()
{
    // The question comes only when lines exist.
    if (!lines().isEmpty() &&
        !context().dialogs().question(QStringLiteral("Annullo il documento?")))
        return;
    forgetStoredQuote();
    hideEditor();
    hideHours();
    setEnabledCommands(kEditing, false);
    setEnabledCommands({QStringLiteral("nw")}, true);
    // Tariff and discount are made read-only directly here, beside the commands switched off
    // above.
    tariffField()->setReadOnly(true);
    m_discount->setReadOnly(true);
    clearLines();
    setLinesEditable(false);
    setComposing(false);
}

void PreventiviScreen::back()
{
    hideEditor();
    // A stored quote on screen, or lines not yet stored, would be lost.
    if ((!storedCode().isEmpty() || !lines().isEmpty()) &&
        !context().dialogs().question(QStringLiteral("Annullo il preventivo corrente?")))
        return;
    forgetStoredQuote();
    clearLines();
    setEnabledCommands(kEditing, false);
    setEnabledCommands({QStringLiteral("nw")}, true);
    setLinesEditable(false);
    BLOCCA_CAMPI();
    setComposing(false);
    if (summaryPanel())
        summaryPanel()->hide();
    hideHours();
    clearCustomer();
    m_customerBlock->hide();
    hideList();
    setShownCommands({QStringLiteral("cancell")}, false);
    // startState and each new path reset the counter, so the first press shows the date and
    // customer choice and the second returns to start, which resets it again.
    ++m_backSteps;
    if (m_backSteps == 1) {
        showDateAndCustomerChoice();
        return;
    }
    startState();
}

void PreventiviScreen::notesCommand()
{
    // "sav" comes on so that changed notes can be stored even on a quote just saved.
    toggleNotes();
    setEnabledCommands({QStringLiteral("sav")}, true);
}

void PreventiviScreen::print()
{
    // The header comes from the screen, so unsaved changes reach the print too.
    handOverPrint(shownHeader(), QStringLiteral("reports"));
}

// ---------------------------------------------------------------- computation

QString PreventiviScreen::customerDiscountText() const
{
    // Empty while m_discount does not exist yet.
    return m_discount ? m_discount->text() : QString();
}

void PreventiviScreen::discountEntered()
{
    const core::Notice problem = core::documents::customerDiscountProblem(m_discount->text());
    // A rejected entry shows its notice and the field goes back to the last accepted value:
    // accepted "10", a rejected entry returns to "10".
    if (problem.isShown()) {
        ui::show(context().dialogs(), problem);
        m_discount->setText(m_acceptedDiscount);
        return;
    }
    m_acceptedDiscount = m_discount->text();
    if (!lines().isEmpty())
        recompute();
}

void PreventiviScreen::tariffTyped()
{
    // The labour line being entered follows the tariff as it is typed.
    auto *hours = findChild<QLineEdit *>(QStringLiteral("ore"));
    // The "ore" field is found by object name; the labour line follows the tariff only while that
    // field is visible and m_labourRow lies in 0 to lines().size() - 1. Otherwise only the totals
    // are recomputed.
    if (hours && hours->isVisible() && m_labourRow >= 0 && m_labourRow < lines().size())
        core::documents::applyLabourHours(model()->editableLines()[m_labourRow], hours->text(),
                                          tariffField()->text());
    if (!lines().isEmpty())
        recompute();
}

bool PreventiviScreen::eventFilter(QObject *watched, QEvent *event)
{
    // The base filter runs first and its answer is returned, so the tariff handling never swallows
    // the event.
    const bool handled = DocumentScreen::eventFilter(watched, event);
    // Key releases in a read-only tariff field change nothing.
    if (watched == tariffField() && event->type() == QEvent::KeyRelease &&
        !tariffField()->isReadOnly())
        tariffTyped();
    return handled;
}

// ---------------------------------------------------------------- state

bool PreventiviScreen::composing()
{
    // Answers from this screen's own flag, which setComposingFlag sets.
    return m_ownComposing;
}

void PreventiviScreen::setComposingFlag(bool on)
{
    m_ownComposing = on;
}

void PreventiviScreen::setQuoteDate(const QDate &date)
{
    // The date is kept as a QDate for shownHeader, and the label shows it in display format.
    m_quoteDate = date;
    m_quoteDateLabel->setText(core::dateToDisplay(date));
}

} // namespace corvane::documents
