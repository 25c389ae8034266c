/*
 * Composes, stores, reopens and prints transport documents on top of DocumentScreen, with a
 * TransportPanel for the transport data. The screen moves between a few states by enabling and
 * disabling named commands. startState shows nothing and offers only the opening commands.
 * newDocument and complete allow composition. save locks the screen again. openStored shows a
 * stored document, and documents marked exactly "Emesso" stay read-only. A document copied from a
 * quote sets m_fromQuote, which clears update mode before saving, so it is stored under a new
 * code. m_panels is always the TransportPanel created in the constructor, which the static casts
 * below rely on.
 */
#include "ddtscreen.h"

#include "transportpanel.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::documents {

namespace store = data::documents;
using core::documents::DocumentKind;

namespace {

// The state text for a new document, for a stored one whose state is blank, and after a delete.
const QString kNotIssued = QStringLiteral("Non emesso");
// The two line commands, enabled and disabled together with the composing commands.
const QStringList kLineCommands = {QStringLiteral("aggiungi"), QStringLiteral("menoriga")};

} // namespace

// Transport is both the line kind and the store kind, so archive lists, opening and deleting act
// on transport documents.
DdtScreen::DdtScreen(ui::AppContext &ctx, QWidget *parent)
    : DocumentScreen(ctx, QStringLiteral("ddt"), DocumentKind::Transport, store::Kind::Transport,
                     parent)
{
    setWindowTitle(QStringLiteral("DdT"));
    const QDate today = ctx.clock().now().date();
    mainLayout()->addWidget(makeTitle(QStringLiteral("Composizione DdT")));

    auto *top = new QHBoxLayout;
    top->addWidget(makeCustomerBlock(QStringLiteral("Destinatario"), true), 3);
    const DocumentBox box = makeDocumentBox(QStringLiteral("Stato doc."), today);
    m_date = box.date;
    // The state field is kept under "stato_doc". newDocument, shownHeader, openStored, activation
    // and deleteDocument all look it up by that key.
    m_fields.insert(QStringLiteral("stato_doc"), box.state);
    top->addLayout(box.layout, 1);
    mainLayout()->addLayout(top);

    auto *panel = new TransportPanel(QStringLiteral("Data inizio trasp."), today);
    m_panels = panel;
    // The panel's editable fields join the lockable widgets, so BLOCCA_CAMPI and SBLOCCA_CAMPI
    // lock and unlock them together with the customer fields.
    for (QWidget *w : panel->editableFields())
        lockWithFields(w);
    mainLayout()->addWidget(panel);
    m_start = panel->startDate();

    mainLayout()->addWidget(makeNotes());
    // The list place gets the summary pane, where a clicked quote's customer, dates and total are
    // shown.
    mainLayout()->addWidget(makeListPlace(true), 1);
    mainLayout()->addWidget(makeComposition(), 1);

    addComposingCommands(QStringLiteral("N. Cliente"));
    // Rows 0 and 1 come from addComposingCommands and row 9 holds the line commands made by
    // makeComposition. They are stacked in that order below the composition.
    for (int row : {0, 1, 9})
        mainLayout()->addLayout(commandRow(row));

    // LEGGI_COLONNE runs after the grid exists. startState then sets the opening state.
    LEGGI_COLONNE();
    startState();
}

QLineEdit *DdtScreen::transportField(const QString &name) const
{
    // The cast holds because m_panels is only ever the TransportPanel made in the constructor.
    return static_cast<TransportPanel *>(m_panels)->field(name);
}

void DdtScreen::startState()
{
    // Opening state: nothing is composed, the panel and list are hidden, and only new, open,
    // from-quote, customer-list and counter commands are available.
    composition()->hide();
    m_panels->hide();
    hideList();
    setEnabledCommands({QStringLiteral("NF"), QStringLiteral("af"), QStringLiteral("fp"),
                        QStringLiteral("clientx"), QStringLiteral("numdoc")},
                       true);
    setEnabledCommands({QStringLiteral("nw"), QStringLiteral("sav"), QStringLiteral("agg"),
                        QStringLiteral("anl"), QStringLiteral("STP"), QStringLiteral("cnote"),
                        QStringLiteral("ncli")},
                       false);
    setEnabledCommands(kLineCommands, false);
    // Elimina stays hidden until a stored document is clicked in the archive list (entryClicked
    // shows it).
    setShownCommands({QStringLiteral("cancell")}, false);
    setLinesEditable(false);
}

void DdtScreen::activation()
{
    // TIPO_DOCUMENTO is set before comingBack, so a print started from here reads "T". comingBack
    // also refreshes the state field when a print has just finished.
    context().values.TIPO_DOCUMENTO = QStringLiteral("T");
    comingBack(m_fields.value(QStringLiteral("stato_doc")));
}

QString DdtScreen::archiveCaption() const
{
    return QStringLiteral("Elenco Documenti ddt");
}

void DdtScreen::listClicked(ListKind kind, const QString &code)
{
    // All list clicks go to the base handler. A document click reveals Elimina, and a quote click
    // shows its summary and customer.
    entryClicked(kind, code);
}

void DdtScreen::listDoubleClicked(ListKind kind, const QString &code)
{
    // A double click on a list row with no code does nothing. Otherwise the list kind chooses
    // between starting with a customer, opening a stored document, and copying a quote.
    if (code.isEmpty())
        return;
    if (kind == ListKind::Customers)
        chooseCustomer(code);
    else if (kind == ListKind::Documents)
        openStored(code);
    else if (kind == ListKind::Quotes)
        fromQuote(code);
}

void DdtScreen::chooseCustomer(const QString &code)
{
    // The transport panel appears only once a consignee is chosen.
    m_panels->show();
    customerChosen(code);
}

void DdtScreen::newDocument()
{
    // Asks for confirmation only when there are lines to lose.
    if (!lines().isEmpty() && !context().dialogs().question(QStringLiteral(
                                  "Il contenuto del documento andrà perso, continuo?")))
        return;
    // Setting the composing flag makes closing the screen ask for confirmation (see
    // DocumentScreen::closeEvent).
    setComposing(true);
    setEnabledCommands({QStringLiteral("ncli")}, true);
    clearLines();
    setEnabledCommands(kLineCommands + QStringList{QStringLiteral("sav"), QStringLiteral("anl"),
                                                   QStringLiteral("cnote"), QStringLiteral("agg")},
                       true);
    setEnabledCommands({QStringLiteral("cancell"), QStringLiteral("nw"), QStringLiteral("STP")},
                       false);
    // A new document always starts as "Non emesso".
    m_fields.value(QStringLiteral("stato_doc"))->setText(kNotIssued);
    SBLOCCA_CAMPI();
    composition()->show();
    setLinesEditable(true);
    // With no stored code, the next save prompts for a new code rather than rewriting an old
    // document.
    setUpdateMode({});
    m_fromQuote = false;
}

store::DocumentHeader DdtScreen::shownHeader() const
{
    // Builds the header from what the screen shows: customer fields, state, notes, the fixed type
    // "Ddt", the date, and the transport fields written by the panel.
    store::DocumentHeader h;
    showCustomerInto(h);
    h.stato_doc = m_fields.value(QStringLiteral("stato_doc"))->text();
    h.note = notes()->toPlainText();
    h.TIPO_DOC = QStringLiteral("Ddt");
    h.DATA_EMISSIONE = m_date->date();
    static_cast<TransportPanel *>(m_panels)->writeInto(h);
    return h;
}

void DdtScreen::save()
{
    // An open cell editor is closed without committing its text before the header and lines are
    // taken.
    hideEditor();
    // A document taken from a quote is always stored as a new one, so the quote's code is never
    // overwritten.
    if (m_fromQuote)
        setUpdateMode({});
    // Read before storing, because storeDocument switches a new document into update mode after it
    // succeeds. So update is true only when an existing document was rewritten.
    const bool update = updateMode();
    const StoreOutcome outcome = storeDocument(shownHeader());
    // Nothing stored: the document stays in composition as it was.
    if (outcome != StoreOutcome::Saved)
        return;
    m_fromQuote = false;
    setEnabledCommands({QStringLiteral("ncli")}, false);
    setComposing(false);
    setEnabledCommands(kLineCommands + QStringList{QStringLiteral("cnote"), QStringLiteral("anl"),
                                                   QStringLiteral("sav"), QStringLiteral("agg")},
                       false);
    setEnabledCommands({QStringLiteral("STP"), QStringLiteral("nw")}, true);
    setLinesEditable(false);
    // Fields are locked only after rewriting an existing document. A newly stored one keeps its
    // fields editable.
    if (update)
        BLOCCA_CAMPI();
}

void DdtScreen::complete()
{
    // Reopens the shown document for changes: fields unlocked, line and save commands on, Stampa
    // off while the document is edited.
    SBLOCCA_CAMPI();
    setEnabledCommands(kLineCommands + QStringList{QStringLiteral("ncli"), QStringLiteral("sav"),
                                                   QStringLiteral("cnote"), QStringLiteral("anl")},
                       true);
    setEnabledCommands({QStringLiteral("STP")}, false);
    setComposing(true);
    // Shows the carrier part of the transport panel.
    static_cast<TransportPanel *>(m_panels)->showCarrier(true);
    composition()->show();
    setLinesEditable(true);
    // A document from a quote is still unsaved, so update mode is cleared and the next save
    // prompts for a code.
    if (m_fromQuote)
        setUpdateMode({});
}

void DdtScreen::cancel()
{
    setEnabledCommands(kLineCommands + QStringList{QStringLiteral("ncli"), QStringLiteral("sav"),
                                                   QStringLiteral("anl"), QStringLiteral("cnote")},
                       false);
    setEnabledCommands({QStringLiteral("nw"), QStringLiteral("agg")}, true);
    setComposing(false);
    setLinesEditable(false);
    // Only a stored document is printed: an edit given up shows the stored one again,
    // so what prints is what the archive holds.
    const QString stored = updateMode() && !m_fromQuote ? storedCode() : QString();
    if (!stored.isEmpty()) {
        openStored(stored);
        return;
    }
    setUpdateMode({});
    setEnabledCommands({QStringLiteral("STP")}, false);
}

void DdtScreen::back()
{
    // Asks only when lines would be lost. restart then closes this screen and asks for a fresh
    // one.
    if (!lines().isEmpty() &&
        !context().dialogs().question(QStringLiteral("Il documento andrà perso, continuo?")))
        return;
    clearLines();
    restart();
}

void DdtScreen::openStored(const QString &code)
{
    // When nothing is stored under the code, the screen is left exactly as it was.
    const auto doc = store::openDocument(context().db(), storeKind(), code);
    if (!doc)
        return;
    const store::DocumentHeader &h = doc->header;
    clearLines();
    if (h.DATA_EMISSIONE.isValid())
        m_date->setDate(h.DATA_EMISSIONE);
    notes()->setPlainText(h.note);
    // A blank stored state is shown as "Non emesso". Anything else is shown trimmed, and that
    // trimmed text is compared with "Emesso" below.
    const QString state = h.stato_doc.trimmed().isEmpty() ? kNotIssued : h.stato_doc.trimmed();
    m_fields.value(QStringLiteral("stato_doc"))->setText(state);
    static_cast<TransportPanel *>(m_panels)->fill(h);
    showHeaderCustomer(h);
    // Lines go through appendStoredLines. Transport lines are not priced, so they are only set
    // into the model there.
    appendStoredLines(doc->lines);
    m_panels->show();
    composition()->show();
    hideList();
    setEnabledCommands({QStringLiteral("NF"), QStringLiteral("af"), QStringLiteral("fp"),
                        QStringLiteral("sav"), QStringLiteral("anl"), QStringLiteral("ncli")},
                       false);
    setEnabledCommands(kLineCommands, false);
    setShownCommands({QStringLiteral("cancell")}, false);
    setEnabledCommands({QStringLiteral("cnote"), QStringLiteral("nw")}, true);
    setLinesEditable(false);
    setComposing(false);
    m_fromQuote = false;
    // Exactly "Emesso": printed, never changed or printed again here.
    if (state == QLatin1String("Emesso")) {
        setEnabledCommands({QStringLiteral("STP"), QStringLiteral("agg")}, false);
        setUpdateMode({});
        BLOCCA_CAMPI();
    } else {
        // Any other state can be completed or printed, and update mode makes the next save rewrite
        // this same code.
        setEnabledCommands({QStringLiteral("STP"), QStringLiteral("agg")}, true);
        setUpdateMode(code);
    }
}

void DdtScreen::fromQuote(const QString &code)
{
    // The panel is shown only when the quote could be read and copied.
    if (quoteChosen(code))
        m_panels->show();
}

void DdtScreen::deleteDocument()
{
    // The state field goes back to "Non emesso" only after a confirmed and successful delete.
    if (deleteSelected())
        m_fields.value(QStringLiteral("stato_doc"))->setText(kNotIssued);
}

void DdtScreen::print()
{
    // Checked here before reading the archive. handOverPrint checks the printer again.
    if (!context().printers().hasPrinter()) {
        context().dialogs().message(QStringLiteral("Nessuna stampante installata!"),
                                    ui::Icon::Error);
        return;
    }
    // The print is built from the document as stored under storedCode, not from the screen. When
    // openDocument finds nothing, no print starts.
    const auto doc = store::openDocument(context().db(), storeKind(), storedCode());
    if (!doc)
        return;
    handOverPrint(doc->header, QStringLiteral("reports"));
}

} // namespace corvane::documents
