#pragma once

#include "ui/mail.h"
#include "ui/screen.h"

#include <QStringList>

#include <memory>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QStackedWidget;
class QTableView;

namespace corvane::utilities {

// "E-mailing": one plain message to a list of customers, suppliers or typed addresses
// through the firm's SMTP server, each message sent recorded in EMAIL_INVIATE. The
// message is a free text or the listing of an order or a quote.
class EmailingScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit EmailingScreen(ui::AppContext &ctx, QWidget *parent = nullptr);
    ~EmailingScreen() override;

    // "Invia": sends to every recipient in turn, in the background.
    void send();
    // "Ferma": ends the run at once.
    void stop();
    bool sending() const { return m_transfer != nullptr || m_asking; }

    // The text the message body is made of: the area on show, whole.
    QString body() const;
    QStringList recipients() const;
    QString logText() const { return m_logText; }
    // How many characters the log keeps.
    static constexpr int kLogCapacity = 60000;

Q_SIGNALS:
    // The run ended (last recipient done, "Ferma", a refused login).
    void runFinished();

protected:
    void onActivated() override;
    void closeEvent(QCloseEvent *event) override;

private:
    void fillLists();
    void fillSentGrid();
    void loadServer();
    void saveServer();
    void addRecipient(const QString &address);
    void addTypedRecipient();
    void removeRecipient(QListWidgetItem *item);
    void chooseOrder(QListWidgetItem *item);
    void chooseQuote(QListWidgetItem *item);
    void compose();
    void deleteMessage();
    void clearSent();
    void appendLog(const QString &text);

    void sendNext();
    void transferDone(const ui::MailOutcome &outcome);
    void endRun(bool stopped, bool warn = true);

    QLineEdit *m_to = nullptr;
    QLineEdit *m_from = nullptr;
    QLineEdit *m_subject = nullptr;
    QLineEdit *m_domain = nullptr;
    QLineEdit *m_hostName = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_port = nullptr;
    QListWidget *m_customers = nullptr;
    QListWidget *m_suppliers = nullptr;
    QListWidget *m_orders = nullptr;
    QListWidget *m_quotes = nullptr;
    QStackedWidget *m_message = nullptr;
    QListWidget *m_listing = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QListWidget *m_recipients = nullptr;
    QPlainTextEdit *m_log = nullptr;
    QTableView *m_sent = nullptr;
    QLabel *m_progress = nullptr;
    QPushButton *m_send = nullptr;
    QPushButton *m_stop = nullptr;
    QPushButton *m_clear = nullptr;

    QString m_logText;
    bool m_serverSaved = false;

    // The run under way.
    struct Run
    {
        ui::MailServer server;
        QString from;
        QString subject;
        QString body;
        QStringList queue;
        QStringList notSent;
        int total = 0;
        int done = 0;
    };
    std::optional<Run> m_run;
    QString m_current;
    std::unique_ptr<ui::MailTransfer> m_transfer;
    bool m_asking = false;
    // Asked of the user when the server wants it; kept until the screen closes.
    std::optional<ui::MailLogin> m_login;
    QString m_loginServer; // the server the login was given for
};

} // namespace corvane::utilities
