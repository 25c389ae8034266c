/*
 * Builds the invoice and fiscal receipt screen on top of DocumentScreen: a customer block, the
 * firm's own details read once from the database, a choice between invoice and receipt, a date, a
 * read-only state field, notes, a list area and the line composition. Each user action (new, save,
 * complete, cancel, back, open, print, duplicate) switches which commands are enabled or shown,
 * whether lines are editable, and the update mode that decides if the next store makes a new
 * document or updates a stored code. The two type options feed the context's TIPO_DOCUMENTO value,
 * and save and print refuse to go on until one is checked. m_fromQuote and m_openedCode carry
 * state between copying a quote, saving and duplicating.
 */
#include "fatturescreen.h"

#include "core/formats.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane::documents {

namespace store = data::documents;
using core::documents::DocumentKind;

namespace {

// The text the state field shows for anything not issued; every reset of the screen writes it
// back.
const QString kNotIssued = QStringLiteral("Non emesso");
const QString kIssued = QStringLiteral("Emesso");
// Five level commands, enabled and disabled together as one group in each state.
const QStringList kLevels = {QStringLiteral("l1"), QStringLiteral("l2"), QStringLiteral("l3"),
                             QStringLiteral("l4"), QStringLiteral("l5")};
// The commands that add or remove composition lines, switched together with kLevels in most
// states.
const QStringList kLineCommands = {QStringLiteral("aggiungi"), QStringLiteral("manopera"),
                                   QStringLiteral("menoriga")};

// Case-insensitive and blind to surrounding spaces: " emesso " counts as issued, "Emessa" does
// not.
bool isIssued(const QString &state)
{
    return state.trimmed().compare(kIssued, Qt::CaseInsensitive) == 0;
}

} // namespace

FattureScreen::FattureScreen(ui::AppContext &ctx, QWidget *parent)
    : DocumentScreen(ctx, QStringLiteral("fatture"), DocumentKind::Invoice, store::Kind::Invoice,
                     parent)
{
    setWindowTitle(QStringLiteral("Fatture"));
    mainLayout()->addWidget(makeTitle(QStringLiteral("Composizione fatture")));

    auto *top = new QHBoxLayout;
    // The customer block takes three parts of the top row's width, the firm block and the document
    // block two each.
    top->addWidget(makeCustomerBlock(QStringLiteral("Cliente"), true), 3);

    // The firm's own block.
    const store::Firm firm = store::firm(ctx.db());
    auto *firmBox = new QVBoxLayout;
    // The third line joins postal code, place and province with single spaces; the trim below only
    // strips the ends, so an empty CAP leaves no leading space but an empty place leaves a double
    // one inside.
    const QString firmLines[] = {firm.DENOMINAZIONE, firm.INDIRIZZO,
                                 firm.CAP + QLatin1Char(' ') + firm.LOCALITA + QLatin1Char(' ') +
                                     firm.PROV,
                                 QStringLiteral("P.IVA ") + firm.PARTITA_IVA};
    // Object names paired with firmLines index by index.
    const char *firmNames[] = {"DENOMINAZIONE", "INDIRIZZO_DITTA", "LOCALITA", "PARTITA_IVA"};
    // The bound of four must match the length of both arrays above.
    for (int i = 0; i < 4; ++i) {
        auto *l = new QLabel(firmLines[i].trimmed());
        l->setObjectName(QString::fromLatin1(firmNames[i]));
        firmBox->addWidget(l);
    }
    firmBox->addStretch(1);
    top->addLayout(firmBox, 2);

    auto *doc = new QGridLayout;
    m_invoice = new QRadioButton(QStringLiteral("Fatt"));
    m_invoice->setObjectName(QStringLiteral("Fatt"));
    m_receipt = new QRadioButton(QStringLiteral("RF"));
    m_receipt->setObjectName(QStringLiteral("RF"));
    // Either option goes through chooseType, which sets the label and TIPO_DOCUMENTO at once.
    connect(m_invoice, &QRadioButton::clicked, this, [this] { chooseType(true); });
    connect(m_receipt, &QRadioButton::clicked, this, [this] { chooseType(false); });
    m_type = new QLabel;
    m_type->setObjectName(QStringLiteral("tipoDocumento"));
    QFont bold = m_type->font();
    bold.setBold(true);
    m_type->setFont(bold);
    doc->addWidget(m_invoice, 0, 0);
    doc->addWidget(m_receipt, 0, 1);
    doc->addWidget(m_type, 0, 2);
    doc->addWidget(new QLabel(QStringLiteral("Data")), 1, 0);
    // Starts at today's date as the context clock gives it.
    m_date = new QDateEdit(ctx.clock().now().date());
    m_date->setObjectName(QStringLiteral("data"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    doc->addWidget(m_date, 1, 1, 1, 2);
    doc->addWidget(new QLabel(QStringLiteral("Stato")), 2, 0);
    // Read-only: the state changes only from code, to kNotIssued on resets or to the stored state
    // when a document is opened.
    m_state = new QLineEdit(kNotIssued);
    m_state->setObjectName(QStringLiteral("stato"));
    m_state->setReadOnly(true);
    doc->addWidget(m_state, 2, 1, 1, 2);
    doc->setRowStretch(3, 1);
    top->addLayout(doc, 2);
    mainLayout()->addLayout(top);

    mainLayout()->addWidget(makeNotes());
    mainLayout()->addWidget(makeListPlace(true), 1);
    mainLayout()->addWidget(makeComposition(), 1);

    // Besides the shared composing commands, adds "duplo", which extraCommand routes to duplicate.
    addComposingCommands(QStringLiteral("Nuovo Cliente"),
                         {{QStringLiteral("duplo"), QStringLiteral("Duplicato")}});
    // Command rows 0, 1 and 9 go under the composition, in that order.
    for (int row : {0, 1, 9})
        mainLayout()->addLayout(commandRow(row));

    LEGGI_COLONNE();
    // Runs last, once every widget and command exists, because it enables, disables and hides
    // commands by name.
    startState();
}

// The starting view: composition and list hidden, only the start commands enabled, all editing,
// line and level commands disabled, "cancell" and "duplo" hidden, lines not editable.
void FattureScreen::startState()
{
    composition()->hide();
    hideList();
    setEnabledCommands({QStringLiteral("NF"), QStringLiteral("af"), QStringLiteral("fp"),
                        QStringLiteral("ncli"), QStringLiteral("clientx"),
                        QStringLiteral("numdoc")},
                       true);
    setEnabledCommands({QStringLiteral("nw"), QStringLiteral("sav"), QStringLiteral("agg"),
                        QStringLiteral("anl"), QStringLiteral("STP"), QStringLiteral("cnote")},
                       false);
    setEnabledCommands(kLineCommands + kLevels, false);
    setShownCommands({QStringLiteral("cancell"), QStringLiteral("duplo")}, false);
    m_state->setText(kNotIssued);
    setLinesEditable(false);
}

// The single letter stored in TIPO_DOCUMENTO: "F" for invoice, "R" for receipt, empty when neither
// option is checked, which save, print and newDocument take as no type chosen.
QString FattureScreen::typeLetter() const
{
    return m_invoice->isChecked()   ? QStringLiteral("F")
           : m_receipt->isChecked() ? QStringLiteral("R")
                                    : QString();
}

void FattureScreen::chooseType(bool invoice)
{
    // This label text is what shownHeader writes to TIPO_DOC and what openStoredDocument reads
    // back.
    m_type->setText(invoice ? QStringLiteral("Fattura") : QStringLiteral("RF"));
    // Read through typeLetter rather than from the argument, so the checked option decides;
    // openStoredDocument checks the button before calling here for this reason.
    context().values.TIPO_DOCUMENTO = typeLetter();
}

void FattureScreen::activation()
{
    // The kind of the chosen option; an invoice until one is chosen, as the menu says.
    const QString letter = typeLetter();
    context().values.TIPO_DOCUMENTO = letter.isEmpty() ? QStringLiteral("F") : letter;
    comingBack(m_state);
}

QString FattureScreen::archiveCaption() const
{
    return QStringLiteral("Elenco Documenti fatt/ddt");
}

void FattureScreen::listClicked(ListKind kind, const QString &code)
{
    // A single click is only forwarded; opening an entry needs the double click.
    entryClicked(kind, code);
}

void FattureScreen::extraCommand(const QString &name)
{
    // Only "duplo" is handled; any other name does nothing here.
    if (name == QLatin1String("duplo"))
        duplicate();
}

void FattureScreen::listDoubleClicked(ListKind kind, const QString &code)
{
    if (code.isEmpty())
        return;
    // Customers choose a customer, Documents open a stored document, Quotes copy a quote; other
    // list kinds are ignored.
    if (kind == ListKind::Customers)
        customerChosen(code);
    else if (kind == ListKind::Documents)
        openStoredDocument(code);
    else if (kind == ListKind::Quotes)
        quoteChosen(code);
}

void FattureScreen::newDocument()
{
    // Only a notice: composition goes on, and save still refuses later while no type is checked.
    if (typeLetter().isEmpty())
        context().dialogs().message(QStringLiteral("Selezionare il tipo Documento: Fatt. R.F."),
                                    ui::Icon::Information);
    setEnabledCommands(kLevels + QStringList{QStringLiteral("anl")}, true);
    // The question comes only when lines exist; an empty composition is replaced without asking.
    if (!lines().isEmpty() && !context().dialogs().question(QStringLiteral(
                                  "Il contenuto del documento andrà perso, continuo?")))
        return;
    setComposing(true);
    setEnabledCommands({QStringLiteral("cancell"), QStringLiteral("agg"), QStringLiteral("nw"),
                        QStringLiteral("STP")},
                       false);
    setEnabledCommands(kLineCommands + QStringList{QStringLiteral("cnote")}, true);
    m_state->setText(kNotIssued);
    clearLines();
    SBLOCCA_CAMPI();
    composition()->show();
    setLinesEditable(true);
    // A new document is stored as new, whatever was on screen before.
    setUpdateMode({});
    // A new document no longer counts as copied from a quote.
    m_fromQuote = false;
}

store::DocumentHeader FattureScreen::shownHeader() const
{
    // The header is built from what the screen shows; the totals are those of the last
    // computation, which is why save calls recompute before storing.
    store::DocumentHeader h;
    showCustomerInto(h);
    h.DATA_EMISSIONE = m_date->date();
    h.TARIFFA = tariffField()->text().trimmed();
    h.stato_doc = m_state->text();
    h.note = notes()->toPlainText();
    h.TOTALE_LIRE = m_totals.totalText;
    h.TOTALE_NUMERICO = m_totals.total;
    h.TIPO_DOC = m_type->text();
    return h;
}

void FattureScreen::save()
{
    // No type checked: nothing is stored and the screen stays as it was.
    if (typeLetter().isEmpty()) {
        context().dialogs().message(QStringLiteral("Attenzione: selezionare il tipo documento!"),
                                    ui::Icon::Error);
        return;
    }
    // Levels are off while storing and are switched back on when the store fails.
    setEnabledCommands(kLevels, false);
    hideEditor();
    recompute(); // lines added but never edited have their figures too
    // From a quote the document is always a new one.
    if (m_fromQuote)
        setUpdateMode({});
    const StoreOutcome outcome = storeDocument(shownHeader());
    if (outcome != StoreOutcome::Saved) {
        // Nothing stored: the document stays in composition as it was.
        setEnabledCommands(kLevels, true);
        return;
    }
    // From here on the store succeeded: composition closes, only "nw" and "STP" remain for the
    // stored document, and the state reads not issued again.
    m_fromQuote = false;
    setEnabledCommands(kLineCommands + QStringList{QStringLiteral("cnote"), QStringLiteral("anl"),
                                                   QStringLiteral("sav"), QStringLiteral("agg")},
                       false);
    setEnabledCommands({QStringLiteral("nw"), QStringLiteral("STP")}, true);
    setComposing(false);
    setLinesEditable(false);
    m_state->setText(kNotIssued);
    BLOCCA_CAMPI();
}

// Reopens the document on screen for editing; the update mode set when it was opened is kept, so
// the next save updates that stored code.
void FattureScreen::complete()
{
    setEnabledCommands(kLevels + kLineCommands +
                           QStringList{QStringLiteral("sav"), QStringLiteral("cnote")},
                       true);
    setEnabledCommands({QStringLiteral("anl"), QStringLiteral("STP")}, false);
    SBLOCCA_CAMPI();
    composition()->show();
    setLinesEditable(true);
    setComposing(true);
    // Lines copied from a quote make a new document; a stored one is updated.
    if (m_fromQuote)
        setUpdateMode({});
}

void FattureScreen::cancel()
{
    // The question comes only when lines exist.
    if (!lines().isEmpty() &&
        !context().dialogs().question(QStringLiteral("Annullo il documento?")))
        return;
    // Editing, line and level commands come back, while "cancell", "agg", "STP" and "sav" go off
    // until a document is open or stored again.
    setEnabledCommands(
        kLevels + kLineCommands + QStringList{QStringLiteral("cnote"), QStringLiteral("nw")}, true);
    setEnabledCommands({QStringLiteral("cancell"), QStringLiteral("agg"), QStringLiteral("STP"),
                        QStringLiteral("sav")},
                       false);
    m_state->setText(kNotIssued);
    clearLines();
    setComposing(false);
    setUpdateMode({});
    m_fromQuote = false;
}

void FattureScreen::back()
{
    // Asks only when the total is above zero; lines adding up to zero are dropped without a
    // question.
    if (m_totals.total > core::Decimal() &&
        !context().dialogs().question(QStringLiteral("Il documento andrà perso, continuo?")))
        return;
    clearLines();
    restart();
}

void FattureScreen::openStoredDocument(const QString &code)
{
    // A code with no stored document leaves the screen untouched.
    const auto doc = store::openDocument(context().db(), storeKind(), code);
    if (!doc)
        return;
    const store::DocumentHeader &h = doc->header;
    clearLines();
    // An invalid stored date leaves the date field as it was.
    if (h.DATA_EMISSIONE.isValid())
        m_date->setDate(h.DATA_EMISSIONE);
    notes()->setPlainText(h.note);
    // A blank stored state shows as kNotIssued; any other is shown trimmed.
    m_state->setText(h.stato_doc.trimmed().isEmpty() ? kNotIssued : h.stato_doc.trimmed());
    // Only a TIPO_DOC of "RF" (any case, trimmed) opens as a receipt; anything else, blank
    // included, opens as an invoice.
    const bool receipt =
        h.TIPO_DOC.trimmed().compare(QLatin1String("RF"), Qt::CaseInsensitive) == 0;
    (receipt ? m_receipt : m_invoice)->setChecked(true);
    chooseType(!receipt);
    showHeaderCustomer(h);
    // A blank stored tariff leaves the tariff field unchanged.
    if (!h.TARIFFA.trimmed().isEmpty())
        tariffField()->setText(h.TARIFFA.trimmed());
    appendStoredLines(doc->lines);
    composition()->show();
    hideList();
    // The document opens to be read: lines not editable, line and level commands off, only "nw"
    // and "cnote" available until "agg" or "duplo" is used.
    setEnabledCommands(
        {QStringLiteral("NF"), QStringLiteral("af"), QStringLiteral("fp"), QStringLiteral("sav")},
        false);
    setShownCommands({QStringLiteral("cancell")}, false);
    setEnabledCommands({QStringLiteral("nw"), QStringLiteral("cnote")}, true);
    setEnabledCommands(kLineCommands + kLevels + QStringList{QStringLiteral("anl")}, false);
    setLinesEditable(false);
    m_fromQuote = false;
    // Issued documents get "duplo" and lose "agg" and "STP"; others get "agg" and "STP" and the
    // stored code as update mode, so complete then save updates them in place.
    if (isIssued(h.stato_doc)) {
        setShownCommands({QStringLiteral("duplo")}, true);
        setEnabledCommands({QStringLiteral("duplo")}, true);
        setEnabledCommands({QStringLiteral("agg"), QStringLiteral("STP")}, false);
        // Issued documents are never changed: the code is kept for the duplicate only.
        setUpdateMode({});
        BLOCCA_CAMPI();
    } else {
        setShownCommands({QStringLiteral("duplo")}, false);
        setEnabledCommands({QStringLiteral("agg"), QStringLiteral("STP")}, true);
        setUpdateMode(code);
    }
    // Set in both branches, so duplicate can reach an issued document even though its update mode
    // was cleared.
    m_openedCode = code;
}

void FattureScreen::openFromSchedule(const QString &code)
{
    // Asks only when a composition with lines is under way.
    if (composing() && !lines().isEmpty() &&
        !context().dialogs().question(
            QStringLiteral("Il contenuto del documento andrà perso, continuo?")))
        return;
    setComposing(false);
    openStoredDocument(code);
}

void FattureScreen::prepareFromElsewhere()
{
    // The common start for compositions begun outside this screen: start commands off, line, level
    // and notes commands on, customer and lines cleared, new-document mode.
    hideList();
    setEnabledCommands({QStringLiteral("cancell"), QStringLiteral("agg"), QStringLiteral("nw"),
                        QStringLiteral("NF"), QStringLiteral("af"), QStringLiteral("fp")},
                       false);
    setEnabledCommands(kLineCommands + kLevels + QStringList{QStringLiteral("cnote")}, true);
    setShownCommands({QStringLiteral("ncli")}, true);
    clearLines();
    clearCustomer();
    composition()->show();
    setLinesEditable(true);
    m_state->setText(kNotIssued);
    setUpdateMode({});
    m_fromQuote = false;
    setComposing(true);
}

void FattureScreen::composeFromJob(const QString &quoteCode)
{
    prepareFromElsewhere();
    // A job whose quote is gone opens an empty composition.
    copyQuote(quoteCode);
}

void FattureScreen::composePeriodic(const QString &customerCode, const QString &amount,
                                    const QString &note)
{
    prepareFromElsewhere();
    // The customer is filled before the single line is set; the line takes its figures from the
    // amount, the note and the current rates.
    fillCustomer(customerCode);
    setLines({core::documents::periodicLine(amount, note, rates())});
}

void FattureScreen::deleteDocument()
{
    // The state resets only when deleteSelected reports a deletion.
    if (deleteSelected())
        m_state->setText(kNotIssued);
}

void FattureScreen::print()
{
    // Checks run in order: a printer, then a checked type, then a stored document under
    // storedCode; the first that fails stops the print.
    if (!context().printers().hasPrinter()) {
        context().dialogs().message(QStringLiteral("Nessuna stampante installata!"),
                                    ui::Icon::Error);
        return;
    }
    if (typeLetter().isEmpty()) {
        context().dialogs().message(
            QStringLiteral("Prima della stampa selezionare il tipo Documento: Fatt. R.F."),
            ui::Icon::Information);
        return;
    }
    // Only the stored document is printed: the code and what it holds.
    const auto doc = store::openDocument(context().db(), storeKind(), storedCode());
    if (!doc)
        return;
    handOverPrint(doc->header, QStringLiteral("reports"));
}

void FattureScreen::duplicate()
{
    // Reads the document by m_openedCode rather than storedCode.
    const auto doc = store::openDocument(context().db(), storeKind(), m_openedCode);
    if (!doc && context().printers().hasPrinter())
        return;
    // When no document was found the print is handed an empty header.
    handOverPrint(doc ? doc->header : store::DocumentHeader{}, QStringLiteral("duplicazione"));
}

} // namespace corvane::documents
