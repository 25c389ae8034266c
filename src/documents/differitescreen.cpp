/*
 * Turns a stored transport document into a deferred invoice. The "Componi da DdT" command lists
 * transport documents, and a double click loads one with load. fullComputation reprices every line
 * from its item's level 1 price and recomputes the totals, again whenever a rate is assigned. The
 * kind is Deferred, but the store kind is Transport, so the list, the opening and Elimina all act
 * on transport documents. print hands the screen's own header, lines and totals to the print
 * screen, tagged with the loaded transport code. The screen builds its own single command row
 * instead of using addComposingCommands.
 */
#include "differitescreen.h"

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

// The state text shown after a transport document is deleted from the list.
const QString kNotIssued = QStringLiteral("Non emesso");

} // namespace

// Deferred lines with the Transport store kind: documents are read from, and removed from, the
// transport archive.
DifferiteScreen::DifferiteScreen(ui::AppContext &ctx, QWidget *parent)
    : DocumentScreen(ctx, QStringLiteral("differite"), DocumentKind::Deferred,
                     store::Kind::Transport, parent)
{
    setWindowTitle(QStringLiteral("Fatt.Differite"));
    const QDate today = ctx.clock().now().date();
    mainLayout()->addWidget(makeTitle(QStringLiteral("Fattura differita")));

    auto *top = new QHBoxLayout;
    top->addWidget(makeCustomerBlock(QStringLiteral("Destinatario"), true), 3);
    // The document box's state field shows the loaded transport document's state.
    const DocumentBox box = makeDocumentBox(QStringLiteral("Il Ddt è:"), today);
    m_date = box.date;
    m_state = box.state;
    top->addLayout(box.layout, 1);
    mainLayout()->addLayout(top);

    auto *panel = new TransportPanel(QStringLiteral("Data documento"), today);
    m_panels = panel;
    for (QWidget *w : panel->editableFields())
        lockWithFields(w);
    mainLayout()->addWidget(panel);
    mainLayout()->addWidget(makeNotes());
    // No summary pane: this screen only lists transport documents.
    mainLayout()->addWidget(makeListPlace(false), 1);
    // For the Deferred kind makeComposition returns early, so there is no item search, no
    // operation list and no line commands.
    mainLayout()->addWidget(makeComposition(), 1);

    // All commands sit in row 0, which is the only row added to the layout.
    connect(addCommand(0, QStringLiteral("af"), QStringLiteral("Componi da DdT")),
            &QPushButton::clicked, this, &DifferiteScreen::openList);
    connect(addCommand(0, QStringLiteral("STP"), QStringLiteral("Stampa")), &QPushButton::clicked,
            this, &DifferiteScreen::print);
    connect(addCommand(0, QStringLiteral("agg"), QStringLiteral("Mod./Completa")),
            &QPushButton::clicked, this, &DifferiteScreen::complete);
    connect(addCommand(0, QStringLiteral("cancell"), QStringLiteral("Elimina")),
            &QPushButton::clicked, this, &DifferiteScreen::deleteTransport);
    connect(addCommand(0, QStringLiteral("cnote"), QStringLiteral("Note")), &QPushButton::clicked,
            this, &DifferiteScreen::toggleNotes);
    connect(addCommand(0, QStringLiteral("numdoc"), QStringLiteral("Progressivi")),
            &QPushButton::clicked, this,
            [this] { Q_EMIT openScreenRequested(QStringLiteral("cambionum")); });
    connect(addCommand(0, QStringLiteral("DDIETRO"), QStringLiteral("Indietro")),
            &QPushButton::clicked, this, &DifferiteScreen::back);
    commandRow(0)->addStretch(1);
    mainLayout()->addLayout(commandRow(0));

    // LEGGI_COLONNE runs once the grid exists, then the opening state is set.
    LEGGI_COLONNE();
    startState();
}

void DifferiteScreen::startState()
{
    // Opening state: only "Componi da DdT" and the counters screen are available, and Elimina is
    // hidden until a list entry is clicked.
    composition()->hide();
    m_panels->hide();
    hideList();
    setEnabledCommands({QStringLiteral("af"), QStringLiteral("numdoc")}, true);
    setEnabledCommands({QStringLiteral("STP"), QStringLiteral("agg"), QStringLiteral("cnote")},
                       false);
    setShownCommands({QStringLiteral("cancell")}, false);
    setLinesEditable(false);
}

void DifferiteScreen::activation()
{
    // Sets the type to "D" only. Unlike DdtScreen it does not call comingBack, so the printed and
    // new-customer flags are not handled here.
    context().values.TIPO_DOCUMENTO = QStringLiteral("D");
}

void DifferiteScreen::openList()
{
    // Clears the current lines and totals before listing, so nothing from a previous document
    // stays on screen.
    clearLines();
    composition()->hide();
    showDocumentList(QStringLiteral("Elenco Documenti ddt"));
}

void DifferiteScreen::listClicked(ListKind kind, const QString &)
{
    // Only clicks in the transport document list reveal and enable Elimina.
    if (kind != ListKind::Documents)
        return;
    setShownCommands({QStringLiteral("cancell")}, true);
    setEnabledCommands({QStringLiteral("cancell")}, true);
}

void DifferiteScreen::listDoubleClicked(ListKind kind, const QString &code)
{
    // Only a double click on a transport document with a code loads it.
    if (kind == ListKind::Documents && !code.isEmpty())
        load(code);
}

void DifferiteScreen::load(const QString &code)
{
    // Always read from the transport archive, whatever storeKind holds.
    const auto doc = store::openDocument(context().db(), store::Kind::Transport, code);
    if (!doc)
        return;
    const store::DocumentHeader &h = doc->header;
    clearLines();
    if (h.DATA_EMISSIONE.isValid())
        m_date->setDate(h.DATA_EMISSIONE);
    notes()->setPlainText(h.note);
    // The stored state is shown trimmed, with no "Non emesso" substitute for a blank one.
    m_state->setText(h.stato_doc.trimmed());
    static_cast<TransportPanel *>(m_panels)->fill(h);
    showHeaderCustomer(h);
    QList<core::documents::DocumentLine> goods;
    // Each stored line is taken in its transport form before repricing.
    for (const auto &l : doc->lines)
        goods << l.storedForm(DocumentKind::Transport);
    // Set straight into the model without a recompute, because fullComputation(true) below does
    // the pricing and the totals.
    model()->setLines(goods);
    // Kept so that print can give the deferred invoice the transport document's code.
    m_loaded = code;
    m_panels->show();
    composition()->show();
    hideList();
    setEnabledCommands({QStringLiteral("af")}, false);
    setShownCommands({QStringLiteral("cancell")}, false);
    setEnabledCommands({QStringLiteral("cnote"), QStringLiteral("agg")}, true);
    // Exactly "Emesso": printing waits for "Mod./Completa".
    setEnabledCommands({QStringLiteral("STP")}, h.stato_doc.trimmed() != QLatin1String("Emesso"));
    // Lines are editable right after loading, unlike a stored document on the DdT screen.
    setLinesEditable(true);
    fullComputation(true);
}

void DifferiteScreen::fullComputation(bool resetRates)
{
    // The lines are changed in place through editableLines. refresh then repaints every cell,
    // since the model sees no reset.
    auto &lines = model()->editableLines();
    // Prices are read once for the codes the lines need, and the core computation then works from
    // that map.
    const auto prices =
        store::levelOnePrices(context().db(), core::documents::deferredPriceCodes(lines));
    const auto totals =
        core::documents::deferredFullComputation(lines, prices, rateSlots(), resetRates);
    model()->refresh();
    showComputed(totals);
}

void DifferiteScreen::rateAssigned()
{
    // A rate given to a line prices every line from the items again.
    fullComputation(false);
}

void DifferiteScreen::complete()
{
    // Sets the composing flag, so closing now asks for confirmation. Fields unlock and Stampa
    // becomes available even for an "Emesso" document.
    setComposing(true);
    SBLOCCA_CAMPI();
    setLinesEditable(true);
    setEnabledCommands({QStringLiteral("cnote"), QStringLiteral("STP")}, true);
}

void DifferiteScreen::back()
{
    // Asks only when lines would be lost, then closes and reopens a fresh screen.
    if (!lines().isEmpty() &&
        !context().dialogs().question(QStringLiteral("Il documento andrà perso, continuo?")))
        return;
    clearLines();
    restart();
}

store::DocumentHeader DifferiteScreen::shownHeader() const
{
    // Totals come from m_totals, the figures last shown by showComputed, so they match what
    // fullComputation displayed.
    store::DocumentHeader h;
    showCustomerInto(h);
    h.note = notes()->toPlainText();
    h.TIPO_DOC = QStringLiteral("Fat.Diff.");
    h.DATA_EMISSIONE = m_date->date();
    h.TOTALE_LIRE = m_totals.totalText;
    h.TOTALE_NUMERICO = m_totals.total;
    return h;
}

void DifferiteScreen::print()
{
    // The deferred invoice is made from the screen as it is: nothing is stored before
    // the print writes its row.
    store::DocumentHeader h = shownHeader();
    // The transport code loaded with load becomes the header's ID. It is empty when nothing was
    // loaded.
    h.ID = m_loaded;
    handOverPrint(h, QStringLiteral("reports"));
}

void DifferiteScreen::deleteTransport()
{
    // After a confirmed and successful delete, the state field reads "Non emesso".
    if (deleteSelected())
        m_state->setText(kNotIssued);
}

} // namespace corvane::documents
