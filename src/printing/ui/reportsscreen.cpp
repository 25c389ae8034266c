/*
 * Runs the document print screen, in a normal or a duplicate mode chosen at construction. On each
 * activation it reads the request flags in context().values to pick fiscal or quote layouts, fills
 * the layout list and resets the payment panel. Choosing a layout stores its name in MODULO_SCELTO
 * and enables the commands. Payment options, dates and instalment counts update m_payment, which
 * feeds both the page options and the issued record. Print goes to printFiscal, printQuote or
 * printDuplicate. Preview builds the page through previewPage and hands a drawing closure to the
 * shared context before asking for the preview screen.
 */
#include "reportsscreen.h"

#include "core/formats.h"
#include "data/datafolder.h"
#include "data/documentprint.h"
#include "data/documentsources.h"
#include "data/fatturapa.h"
#include "data/issuing.h"
#include "printing/documentpages.h"
#include "printing/printjob.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane::printing::ui {

namespace store = data::documents;
namespace fpa = data::fatturapa;
using core::payments::Option;

namespace {

QLineEdit *readOnlyText(const QString &name)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

QDateEdit *dateField(const QString &name)
{
    auto *d = new QDateEdit;
    d->setObjectName(name);
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return d;
}

} // namespace

ReportsScreen::ReportsScreen(corvane::ui::AppContext &ctx, bool duplicates, QWidget *parent)
    : corvane::ui::Screen(
          ctx, duplicates ? QStringLiteral("duplicazione") : QStringLiteral("reports"), parent),
      m_duplicates(duplicates)
{
    setWindowTitle(QStringLiteral("Stampa documenti"));
    auto *main = new QVBoxLayout(panel());
    main->addWidget(makeTitle(duplicates ? QStringLiteral("Duplicato documenti")
                                         : QStringLiteral("Stampa documenti")));

    auto *top = new QHBoxLayout;
    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Elenco Report")));
    m_list = new QListWidget;
    m_list->setObjectName(QStringLiteral("elencoReport"));
    // The list holds layout names only; clicking one chooses that layout.
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseLayout(item->text()); });
    left->addWidget(m_list, 1);
    left->addWidget(new QLabel(
        duplicates ? QStringLiteral("Selezionare per la stampa")
                   : QStringLiteral("Selezionare il tipo di report per ogni stampa o anteprima")));
    top->addLayout(left, 2);

    auto *logoBox = new QVBoxLayout;
    m_logo = new QLabel;
    m_logo->setObjectName(QStringLiteral("immagineLogo"));
    m_logo->setFixedSize(120, 120);
    m_logo->setScaledContents(true);
    m_logo->setFrameShape(QFrame::StyledPanel);
    logoBox->addWidget(m_logo);
    m_withLogo = new QCheckBox(QStringLiteral("Includi il logo nella stampa"));
    m_withLogo->setObjectName(QStringLiteral("conLogo"));
    logoBox->addWidget(m_withLogo);
    logoBox->addStretch(1);
    top->addLayout(logoBox, 1);
    main->addLayout(top, 1);

    // The payment terms.
    m_panel = new QWidget;
    m_panel->setObjectName(QStringLiteral("pagamento"));
    auto *terms = new QGridLayout(m_panel);
    terms->addWidget(new QLabel(QStringLiteral("TIPO PAGAMENTO")), 0, 0, 1, 2);
    auto *group = new QButtonGroup(this);
    // One radio button per entry of kOptions, named opzione1 to opzione6; each passes its own
    // option to chooseOption.
    for (int i = 0; i < 6; ++i) {
        const Option option = core::payments::kOptions[size_t(i)];
        auto *b = new QRadioButton(core::payments::caption(option));
        b->setObjectName(QStringLiteral("opzione%1").arg(i + 1));
        group->addButton(b);
        m_options[size_t(i)] = b;
        terms->addWidget(b, i + 1, 0);
        connect(b, &QRadioButton::clicked, this, [this, option] { chooseOption(option); });
    }
    m_posDate = dateField(QStringLiteral("dataPos"));
    m_cardDate = dateField(QStringLiteral("dataCarta"));
    // Grid row r holds option r, so the POS and card dates sit beside the second and third
    // options.
    terms->addWidget(m_posDate, 2, 1);
    terms->addWidget(m_cardDate, 3, 1);
    for (int i = 0; i < 3; ++i) {
        // The three read-only due dates sit in rows 4 to 6, beside the fourth to sixth options.
        m_dueDates[size_t(i)] = readOnlyText(QStringLiteral("scadenza%1").arg(i + 1));
        terms->addWidget(m_dueDates[size_t(i)], i + 4, 1);
    }
    terms->addWidget(new QLabel(QStringLiteral("Generazione rate")), 0, 2, 1, 2);
    terms->addWidget(new QLabel(QStringLiteral("Importo Fattura/Rf")), 1, 2);
    m_total = readOnlyText(QStringLiteral("importoFattura"));
    QFont bold = m_total->font();
    bold.setBold(true);
    m_total->setFont(bold);
    terms->addWidget(m_total, 1, 3);
    terms->addWidget(new QLabel(QStringLiteral("Personalizza")), 2, 2);
    m_startDate = dateField(QStringLiteral("dataInizio"));
    terms->addWidget(m_startDate, 2, 3);
    terms->addWidget(new QLabel(QStringLiteral("Numero Rate, Max 6")), 3, 2);
    m_count = new QLineEdit;
    m_count->setObjectName(QStringLiteral("numeroRate"));
    m_count->setProperty("tag", QStringLiteral("Integer"));
    // One character only, so a count is a single digit; a count above the limit is stopped by
    // countTooLarge before issuing.
    m_count->setMaxLength(1);
    m_count->setMaximumWidth(40);
    // textEdited fires only on typing, not on the clear in chooseOption, so clearing the count
    // does not undo the option just chosen.
    connect(m_count, &QLineEdit::textEdited, this, &ReportsScreen::countTyped);
    terms->addWidget(m_count, 3, 3);
    terms->addWidget(new QLabel(QStringLiteral("Importo rata")), 4, 2);
    m_amount = readOnlyText(QStringLiteral("importoRata"));
    terms->addWidget(m_amount, 4, 3);
    for (int i = 0; i < 6; ++i) {
        m_instalments[size_t(i)] = readOnlyText(QStringLiteral("rata%1").arg(i + 1));
        terms->addWidget(m_instalments[size_t(i)], 1 + i, 4);
    }
    for (QDateEdit *d : {m_posDate, m_cardDate, m_startDate})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            m_payment.posDate = m_posDate->date();
            m_payment.cardDate = m_cardDate->date();
            m_payment.startDate = m_startDate->date();
            showPayment();
        });
    main->addWidget(m_panel);

    auto *commands = new QHBoxLayout;
    struct Command
    {
        const char *name, *caption;
        void (ReportsScreen::*slot)();
    };
    const Command list[] = {{"allastampa", "Stampa", &ReportsScreen::print},
                            {"alvideo", "Antep.", &ReportsScreen::preview},
                            {"caratteri", "Caratteri", &ReportsScreen::chooseFont},
                            {"Salva", "Salva", &ReportsScreen::saveFont}};
    for (const Command &c : list) {
        QPushButton *b = makeCommand(QString::fromLatin1(c.name), QString::fromUtf8(c.caption));
        connect(b, &QPushButton::clicked, this, c.slot);
        commands->addWidget(b);
    }
    QPushButton *cancel = makeCommand(QStringLiteral("dietro"), QStringLiteral("Annulla"));
    connect(cancel, &QPushButton::clicked, this, [this] { back(false); });
    // Annulla clears only the quote request; Indietro also clears the fiscal requests, as back
    // shows.
    QPushButton *backCommand = makeCommand(QStringLiteral("ditro"), QStringLiteral("Indietro"));
    connect(backCommand, &QPushButton::clicked, this, [this] { back(true); });
    commands->addWidget(cancel);
    commands->addWidget(backCommand);
    commands->addStretch(1);
    main->addLayout(commands);

    // Print and preview wait for a layout choice, and save waits for a font choice.
    for (const char *name : {"allastampa", "alvideo", "Salva"})
        command(QString::fromLatin1(name))->setEnabled(false);

    // The firm's stored logo is shown if it decodes; otherwise the label stays empty.
    if (const auto firm = store::firmForPrint(ctx.db()); firm && !firm->LOGO.isEmpty()) {
        QPixmap logo;
        if (logo.loadFromData(firm->LOGO))
            m_logo->setPixmap(logo);
    }
}

bool ReportsScreen::fiscal() const
{
    // A fiscal request is any of invoice, transport document or deferred invoice.
    const auto &v = const_cast<ReportsScreen *>(this)->context().values;
    return v.RICHIESTA_FATTURA || v.RICHIESTA_DDT || v.RICHIESTA_DIFFERITA;
}

data::layouts::Table ReportsScreen::table() const
{
    return m_quoteLayouts ? data::layouts::Table::Quote : data::layouts::Table::Fiscal;
}

void ReportsScreen::onActivated()
{
    auto &v = context().values;
    // CON_LOGO only ever ticks the box here and never clears it, so a box ticked earlier stays
    // ticked.
    if (v.CON_LOGO)
        m_withLogo->setChecked(true);
    command(QStringLiteral("caratteri"))->setVisible(true);
    command(QStringLiteral("Salva"))->setVisible(true);
    const QDate today = context().clock().now().date();
    for (QDateEdit *d : {m_posDate, m_cardDate, m_startDate})
        d->setDate(today);
    // setDate emits dateChanged only when the date actually changes, so m_payment is also set
    // directly.
    m_payment.posDate = m_payment.cardDate = m_payment.startDate = today;

    const auto &doc = context().documentToPrint;
    // The total stays at its empty value unless an invoice is asked for a document of type F or R,
    // or the type is D.
    m_payment.total = {};
    m_payment.issueDate = today;
    if (doc) {
        // The issue date falls back to today when the header has none.
        m_payment.issueDate =
            doc->header.DATA_EMISSIONE.isValid() ? doc->header.DATA_EMISSIONE : today;
        if ((v.RICHIESTA_FATTURA &&
             (v.TIPO_DOCUMENTO == QLatin1String("F") || v.TIPO_DOCUMENTO == QLatin1String("R"))) ||
            v.TIPO_DOCUMENTO == QLatin1String("D"))
            m_payment.total = doc->totals.total;
    }
    m_total->setText(core::formatMoney(m_payment.total));

    // Quote layouts apply only outside duplicates, and only when a quote is asked with no fiscal
    // request.
    m_quoteLayouts = !m_duplicates && !fiscal() && v.RICHIESTA_PREVENTIVO;
    // Every activation arms the first choice again: a fiscal document is printed once
    // for each choice of its layout.
    m_firstChoiceArmed = true;
    command(QStringLiteral("allastampa"))->setEnabled(false);
    fillList();
    // The payment panel is hidden for duplicates, for quotes and for transport documents.
    m_panel->setVisible(!m_duplicates && !m_quoteLayouts && !v.RICHIESTA_DDT);
    showPayment();
}

void ReportsScreen::fillList()
{
    m_list->clear();
    // Rebuilt from the current table at each activation, since the table can switch between
    // activations.
    m_list->addItems(data::layouts::names(context().db(), table()));
}

void ReportsScreen::chooseLayout(const QString &name)
{
    auto &v = context().values;
    // Trimmed to match the names the layout editor stores trimmed.
    v.MODULO_SCELTO = name.trimmed();
    data::layouts::choose(context().db(), table(), v.MODULO_SCELTO);
    // For quotes the heading is printed only when the default layout is chosen.
    if (m_quoteLayouts)
        v.CON_INTESTAZIONE = v.MODULO_SCELTO == data::layouts::defaultLayoutName();
    command(QStringLiteral("alvideo"))->setEnabled(true);
    // The duplicates can be printed again after every choice.
    if (m_firstChoiceArmed || m_duplicates) {
        command(QStringLiteral("allastampa"))->setEnabled(true);
        m_firstChoiceArmed = false;
    }
}

void ReportsScreen::chooseOption(Option option)
{
    // An option resets the instalment count, both in the field and in RATEIZZAZIONE.
    m_payment = core::payments::withOption(m_payment, option);
    context().values.MODO_PAGAMENTO = core::payments::methodText(option);
    context().values.RATEIZZAZIONE = 0;
    m_count->clear();
    showPayment();
}

void ReportsScreen::countTyped()
{
    // A count clears the options.
    for (QRadioButton *b : m_options) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    bool ok = false;
    const int count = m_count->text().toInt(&ok);
    // A count that is not a number passes nullopt and stores 0 as the instalment count.
    m_payment = core::payments::withCount(m_payment, ok ? std::optional<int>(count) : std::nullopt);
    context().values.RATEIZZAZIONE = ok ? count : 0;
    showPayment();
}

void ReportsScreen::showPayment()
{
    const auto due = core::payments::dueDateTexts(m_payment);
    // Three due texts and six instalment fields; instalment fields past the end of the date list
    // are emptied.
    for (int i = 0; i < 3; ++i)
        m_dueDates[size_t(i)]->setText(due[size_t(i)]);
    m_amount->setText(core::payments::instalmentAmountText(m_payment));
    const QList<QDate> dates = core::payments::instalmentDates(m_payment);
    for (int i = 0; i < 6; ++i)
        m_instalments[size_t(i)]->setText(i < dates.size() ? core::dateToDisplay(dates[i])
                                                           : QString());
}

std::optional<int> ReportsScreen::askCopies()
{
    const auto answer = context().dialogs().inputBox(QStringLiteral("Numero copie"), QString(),
                                                     QStringLiteral("1"));
    // Cancelling, text that does not parse, or fewer than one copy all give no value, and the
    // caller stops.
    if (!answer)
        return std::nullopt;
    core::Decimal copies;
    if (!core::readRegional(answer->trimmed(), &copies))
        return std::nullopt;
    // Decimals are rounded to a whole number of copies.
    const int whole = int(std::lround(copies.toDouble()));
    if (whole <= 0)
        return std::nullopt;
    return whole;
}

DocumentPage ReportsScreen::pageWith(int number, const data::layouts::Layout &layout)
{
    PageOptions options;
    options.layout = layout;
    options.number = number;
    // Page numbers and layouts vary per call, but the payment lines always come from the current
    // m_payment.
    options.payment = core::payments::paymentLines(m_payment);
    options.withLogo = context().values.CON_LOGO;
    options.withHeading = context().values.CON_INTESTAZIONE;
    return pageFor(context().db(), *context().documentToPrint, options);
}

void ReportsScreen::print()
{
    auto &v = context().values;
    // For fiscal documents print disables itself at once, so repeated clicks cannot issue the same
    // document again; quotes keep it on.
    if (!m_quoteLayouts)
        command(QStringLiteral("allastampa"))->setEnabled(false);
    // Stored in the shared values because pageWith and previewPage read it from there.
    v.CON_LOGO = m_withLogo->isChecked();
    if (m_duplicates) {
        printDuplicate();
        return;
    }
    // Duplicates check for a printer themselves in printDuplicate.
    if (!context().printers().hasPrinter()) {
        context().dialogs().message(QStringLiteral("Nessuna stampante installata!"),
                                    corvane::ui::Icon::Error);
        return;
    }
    if (!context().documentToPrint)
        return;
    if (m_quoteLayouts)
        printQuote();
    else
        printFiscal();
}

void ReportsScreen::printFiscal()
{
    auto &v = context().values;
    auto &dialogs = context().dialogs();
    const store::DocumentToPrint &doc = *context().documentToPrint;
    store::IssueKind kind;
    // Request flags win over the document type; with no request, a type other than Fattura or RF
    // issues nothing.
    if (v.RICHIESTA_DDT)
        kind = store::IssueKind::Transport;
    else if (v.RICHIESTA_DIFFERITA)
        kind = store::IssueKind::Deferred;
    else if (doc.header.TIPO_DOC.trimmed() == QLatin1String("Fattura"))
        kind = store::IssueKind::Invoice;
    else if (doc.header.TIPO_DOC.trimmed() == QLatin1String("RF"))
        kind = store::IssueKind::Receipt;
    else
        return;
    // The instalment count is checked for every kind except the transport document.
    if (kind != store::IssueKind::Transport && core::payments::countTooLarge(m_payment)) {
        dialogs.message(core::payments::countTooLargeMessage(), corvane::ui::Icon::Error);
        return;
    }
    QSqlDatabase db = context().db();
    store::IssueRequest r;
    r.kind = kind;
    r.code = doc.header.ID;
    r.date = doc.header.DATA_EMISSIONE.isValid() ? doc.header.DATA_EMISSIONE
                                                 : context().clock().now().date();
    r.today = context().clock().now().date();
    r.lines = doc.lines;
    const core::payments::StoredPayment paid = core::payments::storedPayment(m_payment);
    r.PAGAMENTO = paid.PAGAMENTO;
    r.RATA = paid.RATA;
    r.SCAD = paid.SCAD;
    // The deferred invoice copies the header's customer fields, then overwrites them with the
    // stored customer record when one is found.
    if (kind == store::IssueKind::Deferred) {
        store::DeferredInvoice &d = r.deferred;
        d.ID_DDT = doc.header.ID;
        d.lines = doc.lines;
        d.DATA_EMISSIONE = r.date;
        d.PAGAMENTO = paid.PAGAMENTO;
        d.RATA = paid.RATA;
        for (int i = 0; i < 6; ++i)
            d.SCAD[i] = paid.SCAD[size_t(i)];
        d.ID_CLIENTE = doc.header.ID_CLIENTE;
        d.nome_cli = doc.header.nome_cli;
        d.cogn_cli = doc.header.cogn_cli;
        d.INDIRIZZO = doc.header.INDIRIZZO;
        d.RAG_SOC = doc.header.RAG_SOC;
        d.piva = doc.header.piva;
        d.cf = doc.header.cf;
        if (const auto c = store::customer(db, doc.header.ID_CLIENTE)) {
            d.nome_cli = c->NOME;
            d.cogn_cli = c->COGNOME;
            d.INDIRIZZO = c->INDIRIZZO;
            d.RAG_SOC = c->RAG_SOC;
            d.piva = c->P_IVA;
            d.cf = c->C_FISCALE;
        }
        d.TOTALE_EURO = doc.totals.totalText;
        d.TOTALE_NUMERICO = doc.totals.total;
    }

    // A transport document printed before its number was kept: the e-invoice needs the
    // number the paper shows, so the user gives it once.
    if (kind == store::IssueKind::Deferred && fpa::transportNumberMissing(db, doc.header.ID)) {
        const auto typed = dialogs.inputBox(
            QStringLiteral("Il DdT %1 è stato stampato prima che il suo numero venisse "
                           "conservato: indicare il numero stampato sul DdT")
                .arg(doc.header.ID.trimmed()),
            QStringLiteral("Numero DdT"));
        if (!typed)
            return;
        bool ok = false;
        const int number = typed->trimmed().toInt(&ok);
        // A value that is not a number or is outside the range ends the issue with a message.
        if (!ok || number < 1 || number > 32767) {
            dialogs.message(QStringLiteral("Numero DdT non valido: un numero da 1 a 32767."),
                            corvane::ui::Icon::Error);
            return;
        }
        QString error;
        if (!fpa::setTransportNumber(db, doc.header.ID, number, &error)) {
            dialogs.message(QStringLiteral("Impossibile registrare i dati: ") + error,
                            corvane::ui::Icon::Error);
            return;
        }
    }

    // The e-invoice is checked before anything is asked or numbered: a document the
    // exchange system would reject is not issued at all.
    if (fpa::makesEInvoice(r)) {
        const QList<fpa::Fault> faults = fpa::checkBeforeIssue(db, r, r.today);
        if (core::fatturapa::hasRefusal(faults)) {
            dialogs.message(QStringLiteral("Il documento non può essere emesso, la FatturaPA "
                                           "sarebbe scartata:\n") +
                                core::fatturapa::faultText(faults),
                            corvane::ui::Icon::Error);
            return;
        }
        if (!faults.isEmpty())
            dialogs.message(core::fatturapa::faultText(faults), corvane::ui::Icon::Warning);
    }

    // Copies are asked only after the e-invoice check has passed; cancelling here issues nothing.
    const auto copies = askCopies();
    if (!copies)
        return;
    // Looked up again by name, because the chosen layout may have been deleted since it was
    // listed.
    const auto layout = data::layouts::find(db, data::layouts::Table::Fiscal, v.MODULO_SCELTO);
    if (!layout) {
        dialogs.message(
            QStringLiteral(
                "Il modulo di stampa scelto non è più in archivio: sceglierne un altro."),
            corvane::ui::Icon::Error);
        return;
    }
    // The unload is set when it is automatic or when the user answers No; deferred invoices leave
    // it untouched.
    if (kind != store::IssueKind::Deferred)
        r.unload =
            store::automaticUnload(db) ||
            !dialogs.question(QStringLiteral(
                "Avvertenza: con l'impostazione corrente non avviene lo scarico della merce in "
                "magazzino, "
                "scegliere Si per mantenere questa funzione, No per avere lo scarico automatico"));

    const QString fontFile = context().path(QString::fromLatin1(data::files::PrinterFont));
    // Called by issue with the document number: it builds the page once and prints it as one job
    // per copy. The first failed job reports and returns false, and the remaining copies are not
    // printed.
    auto printCopies = [&](int number) {
        const DocumentPage page = pageWith(number, *layout);
        for (int copy = 0; copy < *copies; ++copy) {
            PrintJob job;
            job.title = doc.header.TIPO_DOC + QLatin1Char(' ') + QString::number(number);
            job.printerFontFile = fontFile;
            const PrintOutcome o = runPrintJob(context().printers(), job, [&page](PrintSurface &s) {
                drawDocument(s, page);
                // A job counts as drawn only if the surface recorded no failure.
                return !s.failed();
            });
            if (!o.printed()) {
                dialogs.message(QStringLiteral("Stampa non riuscita: ") + o.reason,
                                corvane::ui::Icon::Error);
                return false;
            }
        }
        return true;
    };
    const store::IssueOutcome outcome =
        store::issue(db, r, printCopies, [&dialogs](const QString &m) {
            dialogs.message(m, corvane::ui::Icon::Warning);
        });
    if (!outcome.issued()) {
        // Only a refusal is reported here; other outcomes that did not issue return without a
        // message from this screen.
        if (outcome.status == store::IssueOutcome::Refused)
            dialogs.message(outcome.message, corvane::ui::Icon::Error);
        return;
    }
    // The file once the issue stands; a failure leaves the document issued, to be
    // exported from the list of issued documents.
    if (fpa::makesEInvoice(r)) {
        // A deferred invoice is found by a code built from its date and new number; the other
        // kinds keep the document ID.
        const QString code = kind == store::IssueKind::Deferred
                                 ? store::deferredCode(r.date, outcome.number)
                                 : r.code;
        const fpa::FileOutcome file =
            fpa::exportIssued(db, context().dataFolder(), code, context().clock().now());
        if (file.status == fpa::FileOutcome::Written)
            dialogs.message(QStringLiteral("FatturaPA scritta: ") + file.path,
                            corvane::ui::Icon::Information);
        else
            dialogs.message(fpa::notExportedMessage(file), corvane::ui::Icon::Error);
    }
    // Issued: the document screen learns it at its next activation.
    v.DOCUMENTO_STAMPATO = true;
    // The document number and the next number both take the number just issued.
    v.NUMERO_DOCUMENTO = outcome.number;
    v.PROSSIMO_NUMERO = outcome.number;
    // Each request is cleared once served, so the next activation does not repeat it.
    if (kind == store::IssueKind::Transport)
        v.RICHIESTA_DDT = false;
    if (kind == store::IssueKind::Deferred)
        v.RICHIESTA_DIFFERITA = false;
}

void ReportsScreen::printQuote()
{
    auto &v = context().values;
    auto &dialogs = context().dialogs();
    QSqlDatabase db = context().db();
    const store::DocumentToPrint &doc = *context().documentToPrint;
    // Without firm data the user may still go on after confirming.
    if (!store::firmForPrint(db) && !dialogs.question(QStringLiteral(
                                        "Attenzione: l'anagrafica Ditta non è presente continuo?")))
        return;
    // Declining the print still runs the steps after this block.
    if (dialogs.question(QStringLiteral("OK per la stampa?"))) {
        if (const auto layout =
                data::layouts::find(db, data::layouts::Table::Quote, v.MODULO_SCELTO)) {
            const DocumentPage page = pageWith(0, *layout);
            PrintJob job;
            job.title = QStringLiteral("Preventivo ") + doc.header.ID;
            job.printerFontFile = context().path(QString::fromLatin1(data::files::PrinterFont));
            const PrintOutcome o = runPrintJob(context().printers(), job, [&page](PrintSurface &s) {
                drawDocument(s, page);
                return !s.failed();
            });
            if (!o.printed())
                dialogs.message(QStringLiteral("Stampa non riuscita: ") + o.reason,
                                corvane::ui::Icon::Error);
        } else {
            dialogs.message(
                QStringLiteral(
                    "Il modulo di stampa scelto non è più in archivio: sceglierne un altro."),
                corvane::ui::Icon::Error);
        }
    }
    // The print takes the customer from the document it was handed, so emptying the
    // shared code leaves a second print whole.
    v.CLIENTE_CORRENTE.clear();
    // The delivery date is written after every attempt, whether or not anything was printed.
    const store::Result w = store::writeQuoteDelivery(db, doc.header.ID, doc.header.data_consegna);
    if (!w.ok())
        dialogs.message(store::notSavedMessage(w.message), corvane::ui::Icon::Error);
}

void ReportsScreen::printDuplicate()
{
    auto &dialogs = context().dialogs();
    if (!context().printers().hasPrinter()) {
        dialogs.message(QStringLiteral("Nessuna stampante installata!"), corvane::ui::Icon::Error);
        return;
    }
    // The same page as the duplicate preview, numbered from the document's stored number; other
    // document types give nothing, and nothing is printed.
    const auto page = previewPage();
    if (!page)
        return;
    PrintJob job;
    job.title = page->kind == PageKind::DuplicateReceipt
                    ? QStringLiteral("Duplicato Ricevuta Fiscale")
                    : QStringLiteral("Duplicato Fattura");
    job.printerFontFile = context().path(QString::fromLatin1(data::files::PrinterFont));
    const PrintOutcome o = runPrintJob(context().printers(), job, [&page](PrintSurface &s) {
        drawDocument(s, *page);
        return !s.failed();
    });
    if (!o.printed())
        dialogs.message(QStringLiteral("Stampa non riuscita: ") + o.reason,
                        corvane::ui::Icon::Error);
}

std::optional<DocumentPage> ReportsScreen::previewPage()
{
    const auto &doc = context().documentToPrint;
    if (!doc)
        return std::nullopt;
    auto &v = context().values;
    QSqlDatabase db = context().db();
    const auto layout = data::layouts::find(db, table(), v.MODULO_SCELTO);
    if (!layout) {
        context().dialogs().message(
            QStringLiteral(
                "Il modulo di stampa scelto non è più in archivio: sceglierne un altro."),
            corvane::ui::Icon::Error);
        return std::nullopt;
    }
    PageOptions options;
    options.layout = *layout;
    options.withLogo = v.CON_LOGO;
    options.withHeading = v.CON_INTESTAZIONE;
    // Duplicates take the number already stored on the document: num_rf for RF and num_fat for
    // Fattura.
    if (m_duplicates) {
        const QString type = doc->header.TIPO_DOC.trimmed();
        if (type != QLatin1String("Fattura") && type != QLatin1String("RF"))
            return std::nullopt;
        options.duplicate = true;
        options.number = type == QLatin1String("RF") ? doc->header.num_rf : doc->header.num_fat;
        return pageFor(db, *doc, options);
    }
    if (!m_quoteLayouts) {
        // The number the print would give, read and not advanced.
        store::Counter counter = store::Counter::FATT;
        // Same choice as printFiscal: transport first, then RF unless a deferred invoice is asked,
        // else FATT; a counter with no value gives 0.
        if (v.RICHIESTA_DDT)
            counter = store::Counter::DDT;
        else if (!v.RICHIESTA_DIFFERITA && doc->header.TIPO_DOC.trimmed() == QLatin1String("RF"))
            counter = store::Counter::RF;
        options.number = store::nextNumber(db, counter).value_or(0);
        options.payment = core::payments::paymentLines(m_payment);
    }
    DocumentPage page = pageFor(db, *doc, options);
    // A preview of a fiscal document must never pass for the document: its number goes
    // to whichever document is issued next.
    if (!m_quoteLayouts)
        page.mark = QStringLiteral("ANTEPRIMA - documento non emesso");
    return page;
}

void ReportsScreen::preview()
{
    context().values.CON_LOGO = m_withLogo->isChecked();
    const auto page = previewPage();
    if (!page)
        return;
    // The closure holds its own copy of the page, so the preview stays valid after this call
    // returns.
    context().preview = corvane::ui::AppContext::Preview{
        page->kind == PageKind::Quote ? QStringLiteral("Preventivo") : QStringLiteral("Documento"),
        context().path(QString::fromLatin1(data::files::PrinterFont)),
        [page = *page](PrintSurface &s) { drawDocument(s, page); }};
    Q_EMIT openScreenRequested(m_duplicates ? QStringLiteral("ante_duplicati")
                                            : QStringLiteral("video"));
}

void ReportsScreen::chooseFont()
{
    // Save is enabled as soon as the dialog opens, even if it is then cancelled; saveFont does
    // nothing until a font has been chosen.
    command(QStringLiteral("Salva"))->setEnabled(true);
    const core::PrinterFont current =
        core::loadPrinterFont(context().path(QString::fromLatin1(data::files::PrinterFont)));
    // The dialog opens on the font currently saved in the printer font file.
    QFont initial(current.name, current.size);
    initial.setItalic(current.italic);
    initial.setBold(current.bold);
    if (const auto chosen = context().dialogs().font(initial)) {
        core::PrinterFont f;
        f.name = chosen->family();
        f.size = chosen->pointSize();
        f.italic = chosen->italic();
        f.bold = chosen->bold();
        // The chosen font is only kept here; it reaches the file only when Salva is pressed.
        m_chosenFont = f;
    }
}

void ReportsScreen::saveFont()
{
    if (!m_chosenFont)
        return;
    if (!core::writePrinterFont(context().path(QString::fromLatin1(data::files::PrinterFont)),
                                *m_chosenFont))
        context().dialogs().message(QStringLiteral("Impossibile salvare i caratteri di stampa."),
                                    corvane::ui::Icon::Error);
}

void ReportsScreen::back(bool allRequests)
{
    auto &v = context().values;
    // The quote request is always cleared; allRequests also clears the fiscal requests before the
    // screen closes.
    v.RICHIESTA_PREVENTIVO = false;
    if (allRequests)
        v.RICHIESTA_FATTURA = v.RICHIESTA_DDT = v.RICHIESTA_DIFFERITA = false;
    closeScreen();
}

} // namespace corvane::printing::ui
