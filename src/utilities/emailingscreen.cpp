/*
 * Builds the e-mailing screen and runs a send of one message to many recipients, one recipient at
 * a time. The layout has three columns: the envelope, server settings and pick lists on the left,
 * the orders, quotes and message area in the middle, and the recipients, commands and sent grid on
 * the right, with the log below. send() checks the settings, then fills a Run with the valid
 * recipients. sendNext() starts one transfer through context().mail() for the head of the queue.
 * transferDone() files each outcome, drops that head and calls sendNext() again, until endRun()
 * ends the run. m_run, m_current, m_transfer, m_asking and m_login carry the run between these
 * calls. Server settings are loaded once by the constructor and saved on send, on close, or on
 * destruction when no close has saved them since the last activation.
 */
#include "emailingscreen.h"

#include "core/emailtext.h"
#include "core/winsock.h"
#include "data/mail.h"
#include "ui/grids.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QTableView>
#include <QTextCursor>
#include <QUuid>
#include <QVBoxLayout>

namespace corvane::utilities {

namespace {

// A style fragment, not a whole style sheet: makeList and the log wrap it in a selector so that it
// styles only that widget.
const QString kFixedPitch =
    QStringLiteral("font-family: \"Courier New\", monospace; font-size: 8pt;");
const QString kTitle = QStringLiteral("E-mailing");
// Shown in the port field until loadServer finds a stored, non-empty port.
constexpr int kDefaultPort = 25;
// What the item of a pick list stands for: the whole address or code, not its text.
constexpr int kValueRole = Qt::UserRole;

QLabel *caption(const QString &text)
{
    return new QLabel(text);
}

// With fixedPitch set, the style is scoped to the QListWidget selector, so the list gets the
// monospace font and its items take the same font.
QListWidget *makeList(const QString &name, bool fixedPitch)
{
    auto *list = new QListWidget;
    list->setObjectName(name);
    if (fixedPitch)
        list->setStyleSheet(QStringLiteral("QListWidget { %1 }").arg(kFixedPitch));
    return list;
}

// The kind is kept as the dynamic property "tag". maxLength limits typing, so the port field's 5
// characters are just enough for 65535.
QLineEdit *makeEdit(const QString &name, const QString &kind, int maxLength)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setProperty("tag", kind);
    e->setMaxLength(maxLength);
    return e;
}

} // namespace

// The columns share the width 5:6:4 and the log has a fixed height, so the message area and the
// lists take the extra room. loadServer runs last, after every field exists, so stored settings
// overwrite the defaults set here.
EmailingScreen::EmailingScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("Emailing"), parent)
{
    setWindowTitle(kTitle);
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(kTitle));

    auto *columns = new QHBoxLayout;
    layout->addLayout(columns, 1);

    // Left: the message's envelope, the server and the pick lists.
    auto *left = new QGridLayout;
    m_to = makeEdit(QStringLiteral("invia_a"), QStringLiteral("Http"), 100);
    m_from = makeEdit(QStringLiteral("mittente"), QStringLiteral("Http"), 100);
    m_subject = makeEdit(QStringLiteral("oggetto"), QStringLiteral("Standard"), 200);
    m_domain = makeEdit(QStringLiteral("NOME_DOMINIO"), QStringLiteral("Http"), 100);
    m_hostName = makeEdit(QStringLiteral("SMTP_NOME"), QStringLiteral("Http"), 100);
    m_address = makeEdit(QStringLiteral("SMTP_INDIRIZZO"), QStringLiteral("Http"), 100);
    m_port = makeEdit(QStringLiteral("SMTP_PORTA"), QStringLiteral("Integer"), 5);
    // If the stored port is null or empty, loadServer leaves this 25 in place.
    m_port->setText(QString::number(kDefaultPort));
    int row = 0;
    const QList<QPair<QString, QLineEdit *>> fields = {
        {QStringLiteral("Invia a:"), m_to},
        {QStringLiteral("Mittente"), m_from},
        {QStringLiteral("Oggetto:"), m_subject},
        {QStringLiteral("Nome Dominio"), m_domain},
        {QStringLiteral("SMTP Mail Server Nome:"), m_hostName},
        {QStringLiteral("SMTP Mail Server Indirizzo:"), m_address},
        {QStringLiteral("SMTP Mail Server Porta:"), m_port}};
    // Caption in column 0, edit in column 1; the seven fields take rows 0 to 6, so row is 7 after
    // the loop.
    for (const auto &[text, edit] : fields) {
        left->addWidget(caption(text), row, 0);
        left->addWidget(edit, row, 1);
        ++row;
    }
    m_customers = makeList(QStringLiteral("lista_clienti"), true);
    m_suppliers = makeList(QStringLiteral("lista_fornitori"), true);
    m_orders = makeList(QStringLiteral("lista_ordini"), true);
    m_quotes = makeList(QStringLiteral("lista_preventivi"), true);
    // The captions and lists span both columns. Starting from row 7, they take rows 7 to 10, which
    // leaves row at 11.
    left->addWidget(caption(QStringLiteral("Lista Clienti")), row++, 0, 1, 2);
    left->addWidget(m_customers, row++, 0, 1, 2);
    left->addWidget(caption(QStringLiteral("Lista Fornitori")), row++, 0, 1, 2);
    left->addWidget(m_suppliers, row++, 0, 1, 2);
    // With row at 11, rows 10 and 8 are the supplier and customer lists, so the two lists share
    // the spare height equally and the captions keep their size.
    left->setRowStretch(row - 1, 1);
    left->setRowStretch(row - 3, 1);
    columns->addLayout(left, 5);

    // Middle: the orders and quotes, and the message (listing or free text in one place).
    auto *middle = new QVBoxLayout;
    auto *documents = new QGridLayout;
    documents->addWidget(caption(QStringLiteral("Lista Ordini")), 0, 0);
    documents->addWidget(caption(QStringLiteral("Lista preventivi")), 0, 1);
    documents->addWidget(m_orders, 1, 0);
    documents->addWidget(m_quotes, 1, 1);
    // The fixed heights leave the stretch of the middle column to the message area below.
    m_orders->setFixedHeight(130);
    m_quotes->setFixedHeight(130);
    middle->addLayout(documents);
    middle->addWidget(caption(QStringLiteral("Messaggio/Ordine ")));
    // Page 0 is the order or quote listing and page 1 is the free text. The listing, added first,
    // is on show at the start, and body() reads whichever page is current.
    m_message = new QStackedWidget;
    m_listing = makeList(QStringLiteral("lista_messaggio"), true);
    m_text = new QPlainTextEdit;
    m_text->setObjectName(QStringLiteral("testo_messaggio"));
    m_message->addWidget(m_listing);
    m_message->addWidget(m_text);
    middle->addWidget(m_message, 1);
    auto *messageCommands = new QHBoxLayout;
    QPushButton *composeCmd =
        makeCommand(QStringLiteral("componi"), QStringLiteral("Componi Mess."));
    QPushButton *deleteCmd = makeCommand(QStringLiteral("del_mess"), QStringLiteral("X Mess."));
    messageCommands->addWidget(composeCmd);
    messageCommands->addWidget(deleteCmd);
    messageCommands->addStretch();
    middle->addLayout(messageCommands);
    columns->addLayout(middle, 6);

    // Right: the recipients, the commands and the sent list.
    auto *right = new QVBoxLayout;
    right->addWidget(caption(QStringLiteral("E-mail Destinatari")));
    m_recipients = makeList(QStringLiteral("destinatari"), false);
    right->addWidget(m_recipients, 1);
    right->addWidget(caption(QStringLiteral("Doppio Click per cancellare")));
    auto *sendCommands = new QHBoxLayout;
    m_send = makeCommand(QStringLiteral("CMDSEND"), QStringLiteral("Invia"));
    m_stop = makeCommand(QStringLiteral("CMDQUIT"), QStringLiteral("Ferma"));
    // The stop command is enabled only by send() and disabled again by endRun().
    m_stop->setEnabled(false);
    sendCommands->addWidget(m_send);
    sendCommands->addWidget(m_stop);
    sendCommands->addStretch();
    right->addLayout(sendCommands);
    m_progress = new QLabel;
    m_progress->setObjectName(QStringLiteral("stato_invio"));
    right->addWidget(m_progress);
    auto *sentHeading = new QHBoxLayout;
    sentHeading->addWidget(caption(QStringLiteral("Email inviate")));
    sentHeading->addStretch();
    // The button has no text, only the trash icon; fillSentGrid enables it only while the sent
    // grid has rows.
    m_clear = makeCommand(QStringLiteral("cancello"), QString());
    m_clear->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    m_clear->setToolTip(QStringLiteral("Svuota l'elenco delle e-mail inviate"));
    sentHeading->addWidget(m_clear);
    right->addLayout(sentHeading);
    m_sent = ui::makeReadOnlyGrid(QStringLiteral("griglia_inviate"));
    right->addWidget(m_sent, 1);
    columns->addLayout(right, 4);

    // Bottom: the exchange with the server.
    m_log = new QPlainTextEdit;
    m_log->setObjectName(QStringLiteral("log"));
    m_log->setReadOnly(true);
    m_log->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(kFixedPitch));
    m_log->setFixedHeight(120);
    layout->addWidget(m_log);

    panel()->setFixedSize(1120, 730);

    // The role value is the item's e-mail, so the formatted entry text never reaches the recipient
    // list.
    connect(m_customers, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { addRecipient(item->data(kValueRole).toString()); });
    connect(m_suppliers, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        addRecipient(item->data(kValueRole).toString());
        // This empties the order or quote listing. If the listing is the page on show, body() is
        // then empty and send() refuses until an order, a quote or a free text is chosen.
        m_listing->clear();
    });
    // editingFinished fires on Return and when the field loses focus; addTypedRecipient empties
    // the field, so leaving it a second time adds nothing.
    connect(m_to, &QLineEdit::editingFinished, this, &EmailingScreen::addTypedRecipient);
    connect(m_recipients, &QListWidget::itemDoubleClicked, this, &EmailingScreen::removeRecipient);
    connect(m_orders, &QListWidget::itemClicked, this, &EmailingScreen::chooseOrder);
    connect(m_quotes, &QListWidget::itemClicked, this, &EmailingScreen::chooseQuote);
    connect(composeCmd, &QPushButton::clicked, this, &EmailingScreen::compose);
    connect(deleteCmd, &QPushButton::clicked, this, &EmailingScreen::deleteMessage);
    connect(m_send, &QPushButton::clicked, this, &EmailingScreen::send);
    connect(m_stop, &QPushButton::clicked, this, &EmailingScreen::stop);
    connect(m_clear, &QPushButton::clicked, this, &EmailingScreen::clearSent);

    loadServer();
}

EmailingScreen::~EmailingScreen()
{
    // The main window's "Esci" ends the program without closing its screens.
    m_transfer.reset();
    if (!m_serverSaved)
        saveServer();
}

// Clearing m_serverSaved means a destruction after this activation saves the settings again. The
// lists and the grid are reread, because other screens may have changed the database. The send
// command is left alone while a transfer or a login prompt is under way, since endRun sets it
// then.
void EmailingScreen::onActivated()
{
    m_serverSaved = false;
    fillLists();
    fillSentGrid();
    if (!sending())
        m_send->setEnabled(m_recipients->count() > 0);
    LEGGI_COLONNE();
}

// The transfer is reset first, so its finished report never arrives. Clearing m_run makes a login
// prompt that is still open return without acting, through the !m_run check in transferDone. The
// login is dropped, so the next run asks for it again.
void EmailingScreen::closeEvent(QCloseEvent *event)
{
    m_transfer.reset(); // aborts the transfer under way and waits for its thread
    m_asking = false;
    m_run.reset();
    m_login.reset();
    saveServer();
    m_serverSaved = true;
    Screen::closeEvent(event);
}

// Each list is cleared and rebuilt from the database, and an empty result leaves it empty. The
// core helpers format the shown entry, and the role value keeps the e-mail or document code.
void EmailingScreen::fillLists()
{
    QSqlDatabase db = context().db();
    auto fill = [](QListWidget *list, const QList<QPair<QString, QString>> &items) {
        list->clear();
        for (const auto &[text, value] : items) {
            auto *item = new QListWidgetItem(text, list);
            item->setData(kValueRole, value);
        }
    };
    QList<QPair<QString, QString>> items;
    for (const data::mail::Contact &c : data::mail::customers(db))
        items.append({core::customerMailEntry(c.email, c.name, c.surname), c.email});
    fill(m_customers, items);
    items.clear();
    for (const data::mail::Contact &c : data::mail::suppliers(db))
        items.append({core::supplierMailEntry(c.email, c.name), c.email});
    fill(m_suppliers, items);
    items.clear();
    for (const data::mail::Document &d : data::mail::orders(db))
        items.append({core::documentMailEntry(d.code, d.date), d.code});
    fill(m_orders, items);
    items.clear();
    for (const data::mail::Document &d : data::mail::quotes(db))
        items.append({core::documentMailEntry(d.code, d.date), d.code});
    fill(m_quotes, items);
}

// Each row is the recipient plus the date as dd/MM/yyyy, for example 03/11/2024. The grid scrolls
// to its last row only when it has rows, and the clear command follows whether any sent mail
// exists.
void EmailingScreen::fillSentGrid()
{
    QList<QStringList> rows;
    const QList<data::mail::SentMail> sent = data::mail::sentMails(context().db());
    for (const data::mail::SentMail &s : sent)
        rows << QStringList{s.recipient, s.date.toString(QStringLiteral("dd/MM/yyyy"))};
    ui::fillGrid(m_sent, {QStringLiteral("DESTINATARIO"), QStringLiteral("DATA_INVIO")}, rows,
                 context());
    if (!rows.isEmpty())
        m_sent->scrollToBottom();
    m_clear->setEnabled(!sent.isEmpty());
}

// With no stored settings the fields keep what the constructor put in. A stored port that is null
// or empty leaves the default of 25.
void EmailingScreen::loadServer()
{
    const std::optional<data::mail::ServerSettings> s = data::mail::server(context().db());
    if (!s)
        return;
    m_domain->setText(s->domain);
    m_hostName->setText(s->hostName);
    m_address->setText(s->address);
    if (!s->port.isNull() && !s->port.toString().isEmpty())
        m_port->setText(s->port.toString());
}

// The port is stored as a number only if the trimmed text parses. For example, " 587 " is stored
// as 587, while "abc" or "" is stored as null, which loadServer then ignores.
void EmailingScreen::saveServer()
{
    bool isNumber = false;
    const int port = m_port->text().trimmed().toInt(&isNumber);
    data::mail::saveServer(context().db(), {m_domain->text(), m_hostName->text(), m_address->text(),
                                            isNumber ? QVariant(port) : QVariant()});
}

// The texts of the recipient list, in list order; this is what send() checks and queues.
QStringList EmailingScreen::recipients() const
{
    QStringList out;
    for (int i = 0; i < m_recipients->count(); ++i)
        out << m_recipients->item(i)->text();
    return out;
}

// Blank input adds nothing. While a run or a login prompt is under way, the send command stays
// disabled and endRun decides it later.
void EmailingScreen::addRecipient(const QString &address)
{
    const QString a = address.trimmed();
    if (a.isEmpty())
        return;
    m_recipients->addItem(a);
    if (!sending())
        m_send->setEnabled(true);
}

void EmailingScreen::addTypedRecipient()
{
    // Added once: the field is emptied, so leaving it again adds nothing.
    const QString typed = m_to->text().trimmed();
    m_to->clear();
    addRecipient(typed);
}

void EmailingScreen::removeRecipient(QListWidgetItem *item)
{
    // takeItem detaches the item from the list, and delete frees it. Emptying the list disables
    // the send command.
    delete m_recipients->takeItem(m_recipients->row(item));
    if (m_recipients->count() == 0)
        m_send->setEnabled(false);
}

// The listing is replaced by the single text that the data layer returns for the order code kept
// in the item's role.
void EmailingScreen::chooseOrder(QListWidgetItem *item)
{
    m_message->setCurrentWidget(m_listing);
    m_listing->clear();
    m_listing->addItem(data::mail::orderText(context().db(), item->data(kValueRole).toString()));
}

// The listing is cleared even when no quote is found for the code, and then stays empty, so send()
// would report an empty message.
void EmailingScreen::chooseQuote(QListWidgetItem *item)
{
    m_message->setCurrentWidget(m_listing);
    m_listing->clear();
    const std::optional<data::mail::Quote> q =
        data::mail::quote(context().db(), item->data(kValueRole).toString());
    if (q)
        m_listing->addItems(core::quoteListing(q->lines, q->totalEuro));
}

// Switching pages keeps the free text, so going back to an order listing and then composing again
// finds the earlier text.
void EmailingScreen::compose()
{
    m_message->setCurrentWidget(m_text);
    m_text->setFocus();
}

// Only the free text can be deleted, and an empty text asks nothing. The text is cleared only when
// the question is confirmed.
void EmailingScreen::deleteMessage()
{
    if (m_text->toPlainText().isEmpty())
        return;
    if (context().dialogs().question(QStringLiteral("Confermi la cancellazione del messaggio?")))
        m_text->clear();
}

// The stored sent list is emptied only after confirmation; the grid is then reread, which also
// disables the clear command.
void EmailingScreen::clearSent()
{
    if (!context().dialogs().question(QStringLiteral("Confermi cancellazione E-mail inviate?")))
        return;
    data::mail::clearSentMails(context().db());
    fillSentGrid();
}

// The message is taken from whichever page is on show. Listing items are joined with '\n', so the
// items "A" and "B" become "A\nB", before core::bodyWithCrLf gets the text.
QString EmailingScreen::body() const
{
    if (m_message->currentWidget() == m_text)
        return core::bodyWithCrLf(m_text->toPlainText());
    QStringList lines;
    for (int i = 0; i < m_listing->count(); ++i)
        lines << m_listing->item(i)->text();
    return core::bodyWithCrLf(lines.join(QLatin1Char('\n')));
}

// m_logText is the capped copy of the log, and the widget follows it. When the new text fits, for
// example 100 + 20 against 60000, it is only appended at the end. When it would pass the cap, for
// example 59990 + 20, the older text is dropped and the whole widget is reset from m_logText.
// Either way the view ends scrolled to the bottom.
void EmailingScreen::appendLog(const QString &text)
{
    const bool dropsOldest = m_logText.size() + text.size() > kLogCapacity;
    m_logText = core::appendCapped(m_logText, text, kLogCapacity);
    if (dropsOldest) {
        m_log->setPlainText(m_logText);
    } else {
        QTextCursor end(m_log->document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
    }
    m_log->moveCursor(QTextCursor::End);
    m_log->verticalScrollBar()->setValue(m_log->verticalScrollBar()->maximum());
}

// The checks run in this order, and the first failure shows its warning and returns with no run
// started. The host is the address when one is given, and the name otherwise; the port must be a
// number from 1 to 65535; the body must not be blank; the sender must be a valid address.
void EmailingScreen::send()
{
    if (sending() || m_recipients->count() == 0)
        return;
    // The settings are kept whatever happens next: "Esci" never passes by the close.
    saveServer();

    ui::Dialogs &dialogs = context().dialogs();
    const QString host = m_address->text().trimmed().isEmpty() ? m_hostName->text().trimmed()
                                                               : m_address->text().trimmed();
    if (!core::isValidServerHost(host)) {
        dialogs.message(QStringLiteral("Indicare il nome o l'indirizzo del server SMTP."),
                        ui::Icon::Warning, kTitle);
        return;
    }
    bool isNumber = false;
    const int port = m_port->text().trimmed().toInt(&isNumber);
    if (!isNumber || port < 1 || port > 65535) {
        dialogs.message(
            QStringLiteral("La porta del server SMTP deve essere un numero da 1 a 65535."),
            ui::Icon::Warning, kTitle);
        return;
    }
    const QString text = body();
    if (text.trimmed().isEmpty()) {
        dialogs.message(QStringLiteral("Il messaggio è vuoto"), ui::Icon::Warning, kTitle);
        return;
    }
    const QString from = m_from->text().trimmed();
    if (!core::isValidMailAddress(from)) {
        dialogs.message(core::invalidAddressMessage(from), ui::Icon::Warning, kTitle);
        return;
    }

    Run run;
    run.server = {host, port, m_domain->text()};
    run.from = from;
    run.subject = m_subject->text();
    run.body = text;
    // An invalid recipient is warned about on its own and added to notSent, so endRun names it
    // again. If no recipient is valid, the queue is empty and sendNext ends the run at once with
    // endRun(false).
    for (const QString &to : recipients()) {
        if (core::isValidMailAddress(to)) {
            run.queue << to;
        } else {
            dialogs.message(core::invalidAddressMessage(to), ui::Icon::Warning, kTitle);
            run.notSent << to;
        }
    }
    // total counts only the queued, valid recipients, and it is the denominator of the progress
    // text.
    run.total = int(run.queue.size());
    m_run = std::move(run);
    m_send->setEnabled(false);
    m_stop->setEnabled(true);
    sendNext();
}

void EmailingScreen::sendNext()
{
    if (!m_run)
        return;
    if (m_run->queue.isEmpty()) {
        endRun(false);
        return;
    }
    m_current = m_run->queue.first();
    m_progress->setText(
        QStringLiteral("Invio %1 di %2: %3").arg(m_run->done + 1).arg(m_run->total).arg(m_current));
    core::MailText mail;
    mail.from = m_run->from;
    mail.to = m_current;
    mail.subject = m_run->subject;
    mail.body = m_run->body;
    mail.date = context().clock().now();
    const QString domain = m_run->from.section(QLatin1Char('@'), 1);
    mail.messageId =
        QStringLiteral("<%1@%2>").arg(QUuid::createUuid().toString(QUuid::WithoutBraces), domain);
    // A login given for one server never goes to another.
    const QString server =
        m_run->server.host + QLatin1Char(':') + QString::number(m_run->server.port);
    if (m_login && m_loginServer != server)
        m_login.reset();
    m_loginServer = server;
    // m_transfer is now set, so sending() is true until transferDone takes it. Log lines and the
    // final outcome arrive through the two connections made below.
    m_transfer = context().mail().send(m_run->server, mail, m_login);
    connect(m_transfer.get(), &ui::MailTransfer::exchanged, this,
            [this](const QString &line) { appendLog(line + QLatin1Char('\n')); });
    connect(m_transfer.get(), &ui::MailTransfer::finished, this, &EmailingScreen::transferDone);
}

// m_transfer is moved out first, so sending() is false during the handling below. Only the login
// prompt sets m_asking, which keeps it true while that prompt is open. The object is released to
// deleteLater because it is the sender of the signal being handled. A recipient that is sent,
// refused or fails leaves the switch by break; it is then removed from the queue, counted, and the
// next one starts. The other outcomes return on their own.
void EmailingScreen::transferDone(const ui::MailOutcome &outcome)
{
    // The transfer is over: its thread has ended, and it may go now.
    std::unique_ptr<ui::MailTransfer> finished = std::move(m_transfer);
    if (finished)
        finished.release()->deleteLater();
    if (!m_run)
        return;
    ui::Dialogs &dialogs = context().dialogs();
    switch (outcome.status) {
    case ui::MailOutcome::Sent:
        data::mail::addSentMail(context().db(), m_current, context().clock().today());
        fillSentGrid();
        break;
    case ui::MailOutcome::AuthRequired: {
        // The login dialog is modal, so stop or close can run while it is open. m_asking keeps
        // sending() true until then.
        m_asking = true;
        const std::optional<ui::Dialogs::Login> login =
            dialogs.login(QStringLiteral("Il server di posta chiede utente e password (inviati "
                                         "solo su connessione protetta)."),
                          kTitle);
        m_asking = false;
        if (!m_run)
            return; // the screen was closed meanwhile
        if (!login) {
            // Without a login, every recipient still queued, the current one included, is reported
            // as not sent.
            m_run->notSent << m_run->queue;
            endRun(true);
            return;
        }
        m_login = ui::MailLogin{login->user, login->password};
        sendNext(); // the same recipient again, with the login
        return;
    }
    case ui::MailOutcome::LoginRefused:
    case ui::MailOutcome::NoTls:
        // The login is dropped so that it is not offered again. The rest of the queue is
        // abandoned, and warn is false because the error dialog below already ends the run for the
        // user.
        m_login.reset();
        m_run->notSent << m_run->queue;
        if (!outcome.detail.isEmpty())
            appendLog(QStringLiteral("* ") + outcome.detail + QLatin1Char('\n'));
        dialogs.message(
            outcome.status == ui::MailOutcome::NoTls
                ? QStringLiteral("Il server non offre una connessione protetta: utente e password "
                                 "non sono stati inviati. Invio interrotto.")
                : QStringLiteral("Il server ha rifiutato utente e password. Invio interrotto."),
            ui::Icon::Error, kTitle);
        endRun(true, false);
        return;
    case ui::MailOutcome::NetworkError:
        appendLog(core::winsockLogLine(outcome.winsockError));
        m_run->notSent << m_current;
        break;
    case ui::MailOutcome::Refused:
        m_run->notSent << m_current;
        break;
    case ui::MailOutcome::Failed:
        appendLog(QStringLiteral("* ") + outcome.detail + QLatin1Char('\n'));
        m_run->notSent << m_current;
        break;
    case ui::MailOutcome::Aborted:
        endRun(true);
        return;
    }
    // Reached only through the break cases, so each queued recipient is removed exactly once,
    // after its own outcome.
    m_run->queue.removeFirst();
    ++m_run->done;
    sendNext();
}

// Resetting the transfer first means its finished report never reaches transferDone. endRun(true)
// keeps the send command available for the same list.
void EmailingScreen::stop()
{
    if (!m_run)
        return;
    m_transfer.reset(); // aborts at once; its late report goes with it
    endRun(true);
}

// notSent is copied before m_run is reset, since the reset would discard it. runFinished is
// emitted on every path, warnings or not.
void EmailingScreen::endRun(bool stopped, bool warn)
{
    const QStringList notSent = m_run ? m_run->notSent : QStringList();
    m_run.reset();
    m_current.clear();
    m_progress->clear();
    m_stop->setEnabled(false);
    // After "Ferma" the same list can be sent again; after a run to its end a new
    // recipient has to be chosen first.
    m_send->setEnabled(stopped && m_recipients->count() > 0);
    if (warn && !notSent.isEmpty())
        context().dialogs().message(QStringLiteral("Messaggio non inviato a: ") +
                                        notSent.join(QStringLiteral(", ")),
                                    ui::Icon::Warning, kTitle);
    Q_EMIT runFinished();
}

} // namespace corvane::utilities
