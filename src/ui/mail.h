#pragma once

#include "core/emailtext.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace corvane::ui {

// Where messages go: the server as the e-mail screen configures it.
struct MailServer
{
    QString host;   // name or address
    int port = 25;  // 465 means TLS from the first byte
    QString domain; // given in EHLO
};

// A login asked of the user; lives in memory only, and goes to the server only
// over TLS.
struct MailLogin
{
    QString user;
    QString password;
};

struct MailOutcome
{
    enum Status {
        Sent,
        Refused,      // the server answered with an error (smtpCode)
        AuthRequired, // 530 without a login: ask for one and try again
        LoginRefused, // the server refused the login
        NoTls,        // a login was due but the server offers no TLS: nothing sent
        NetworkError, // winsockError
        Failed,       // anything else (certificate, protocol): detail
        Aborted,
    };
    Status status = Failed;
    int smtpCode = 0;
    int winsockError = 0;
    QString detail;
};

// One message to one recipient, sent in the background. Its signals arrive on the
// thread that started it; deleting it aborts the transfer and waits for its end.
class MailTransfer : public QObject
{
    Q_OBJECT
public:
    ~MailTransfer() override = default;
    // Stops at once; finished() then reports Aborted.
    virtual void abort() = 0;

Q_SIGNALS:
    // A line of the exchange with the server, login data masked.
    void exchanged(const QString &line);
    void finished(const corvane::ui::MailOutcome &outcome);
};

// The mail service of the application context.
class Mail
{
public:
    virtual ~Mail() = default;
    virtual std::unique_ptr<MailTransfer> send(const MailServer &server,
                                               const core::MailText &message,
                                               const std::optional<MailLogin> &login) = 0;
};

// SMTP through libcurl: STARTTLS whenever the server offers it, certificates always
// checked, connect and reply time-outs.
class CurlMail : public Mail
{
public:
    CurlMail();
    // A file of trusted certificates used instead of the system's (a firm's own
    // server with a certificate of its own).
    void setCaFile(const QString &file) { m_caFile = file; }
    const QString &caFile() const { return m_caFile; }
    // Seconds to wait for a connection and for each reply of the server.
    void setTimeouts(int connectSeconds, int replySeconds);

    std::unique_ptr<MailTransfer> send(const MailServer &server, const core::MailText &message,
                                       const std::optional<MailLogin> &login) override;

private:
    QString m_caFile;
    int m_connectTimeout = 30;
    int m_replyTimeout = 60;
};

} // namespace corvane::ui
