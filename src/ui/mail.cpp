/*
 * Sends one mail over SMTP or SMTPS with libcurl on a worker thread. The exchange and the final
 * result are reported through queued signals. CurlMail::send builds the URL, the envelope
 * addresses and the message, then returns a CurlTransfer whose constructor has already started the
 * thread. The thread drives a curl multi handle, polling at most a second at a time and checking
 * an abort flag; abort() also wakes the poll. The result is sorted into a MailOutcome status.
 * Destroying the transfer aborts it, joins the thread and then overwrites the login bytes.
 */
#include "mail.h"

#include "core/winsock.h"

#include <QLoggingCategory>
#include <QUrl>

#include <curl/curl.h>
#include <sys/socket.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

// Used here only for the warning logged when libcurl's global set-up fails.
Q_LOGGING_CATEGORY(lcMail, "corvane.mail")

namespace corvane::ui {

namespace {

// Only what a host name may hold goes into EHLO: curl decodes the URL's path, so a
// "%0D%0A" typed in the domain would otherwise become a command of its own.
QString ehloDomain(const QString &domain)
{
    // A domain typed as "pc-01.local%0D%0A" becomes "pc-01.local0D0A": the percent signs are
    // dropped, while the letters and digits are kept.
    QString out;
    for (const QChar c : domain.trimmed())
        if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
            (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
            (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.') ||
            c == QLatin1Char('-'))
            out += c;
    return out;
}

class CurlTransfer : public MailTransfer
{
public:
    CurlTransfer(QByteArray url, QByteArray from, QByteArray to, QByteArray message,
                 std::optional<MailLogin> login, QByteArray caFile, int connectTimeout,
                 int replyTimeout)
        : m_url(std::move(url)), m_from(std::move(from)), m_to(std::move(to)),
          m_message(std::move(message)), m_caFile(std::move(caFile)),
          m_connectTimeout(connectTimeout), m_replyTimeout(replyTimeout)
    {
        if (login) {
            m_hasLogin = true;
            m_user = login->user.toUtf8();
            m_password = login->password.toUtf8();
        }
        // The thread starts last, once every member above has been set, because run() reads them
        // all.
        m_thread = std::thread([this] { run(); });
    }

    ~CurlTransfer() override
    {
        // The thread leaves its loop within one poll of the flag being set. The login bytes are
        // overwritten only after the join, when curl can no longer read them.
        abort();
        if (m_thread.joinable())
            m_thread.join();
        wipe(m_password);
        wipe(m_user);
    }

    void abort() override
    {
        // The flag is set before locking, so the loop sees it even if m_multi is not yet
        // published. The lock keeps run() from cleaning up the handle between the check and the
        // wakeup.
        m_abort = true;
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_multi)
            curl_multi_wakeup(m_multi);
    }

private:
    static void wipe(QByteArray &secret)
    {
        // The bytes are overwritten in place before the array lets go of its memory.
        if (!secret.isEmpty())
            std::memset(secret.data(), 0, size_t(secret.size()));
        secret.clear();
    }

    void post(const QString &line)
    {
        // The queued call runs the lambda in the thread this object belongs to, the one that
        // created it, so the signals are emitted there rather than on the worker.
        QMetaObject::invokeMethod(
            this, [this, line] { Q_EMIT exchanged(line); }, Qt::QueuedConnection);
    }

    void finish(const MailOutcome &outcome)
    {
        QMetaObject::invokeMethod(
            this, [this, outcome] { Q_EMIT finished(outcome); }, Qt::QueuedConnection);
    }

    // Lines of the exchange, as the log shows them. Whatever the client sends from
    // AUTH until the server's verdict is login data and is masked.
    void traced(curl_infotype type, const char *data, size_t size)
    {
        if (type != CURLINFO_TEXT && type != CURLINFO_HEADER_IN && type != CURLINFO_HEADER_OUT)
            return; // the message itself and TLS records stay out of the log
        const QString chunk = QString::fromUtf8(data, qsizetype(size));
        for (QString line : chunk.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            if (line.endsWith(QLatin1Char('\r')))
                line.chop(1);
            if (line.isEmpty())
                continue;
            switch (type) {
            case CURLINFO_HEADER_IN:
                // During AUTH, a "334" challenge keeps the client's next lines masked. Any other
                // reply, such as 235 or 535, ends the masking.
                if (m_inAuth && !line.startsWith(QLatin1String("334")))
                    m_inAuth = false;
                post(QStringLiteral("< ") + line);
                break;
            case CURLINFO_HEADER_OUT:
                if (line.startsWith(QLatin1String("AUTH"), Qt::CaseInsensitive)) {
                    m_inAuth = true;
                    // "AUTH PLAIN <data>" is shown as "> AUTH PLAIN ****", while a bare "AUTH
                    // LOGIN" is shown as it is.
                    const QStringList words = line.split(QLatin1Char(' '));
                    post(QStringLiteral("> AUTH ") + words.value(1) +
                         (words.size() > 2 ? QStringLiteral(" ****") : QString()));
                } else if (m_inAuth) {
                    post(QStringLiteral("> ****"));
                } else {
                    post(QStringLiteral("> ") + line);
                }
                break;
            default:
                // The TLS handshake's steps say nothing to the user.
                if (line.startsWith(QLatin1String("TLSv")) ||
                    line.startsWith(QLatin1String("old SSL session")))
                    break;
                post(QStringLiteral("* ") + line);
                break;
            }
        }
    }

    static int debugCallback(CURL *, curl_infotype type, char *data, size_t size, void *self)
    {
        static_cast<CurlTransfer *>(self)->traced(type, data, size);
        // curl requires a debug callback to return 0.
        return 0;
    }

    static int socketCallback(void *self, curl_socket_t socket, curlsocktype)
    {
        // Called on the worker thread when curl opens the connection. The socket is kept so an
        // abort can shut it down.
        static_cast<CurlTransfer *>(self)->m_socket = socket;
        return CURL_SOCKOPT_OK;
    }

    static size_t readCallback(char *buffer, size_t size, size_t count, void *self)
    {
        auto *t = static_cast<CurlTransfer *>(self);
        // Each call copies as much of the message as fits in curl's buffer. Returning 0 once
        // everything has been sent ends the upload.
        const size_t left = size_t(t->m_message.size()) - t->m_sent;
        const size_t n = std::min(left, size * count);
        std::memcpy(buffer, t->m_message.constData() + t->m_sent, n);
        t->m_sent += n;
        return n;
    }

    void run()
    {
        CURL *easy = curl_easy_init();
        CURLM *multi = curl_multi_init();
        if (!easy || !multi) {
            curl_easy_cleanup(easy);
            curl_multi_cleanup(multi);
            // curl_easy_cleanup and curl_multi_cleanup both accept a null handle, so whichever
            // init succeeded is released.
            finish({MailOutcome::Failed, 0, 0, QStringLiteral("libcurl non disponibile")});
            return;
        }
        // The buffer stays on this stack frame, and so outlives the transfer, which is cleaned up
        // before run() returns.
        char error[CURL_ERROR_SIZE] = {};
        // The message has a single recipient. This list is freed after the easy handle.
        curl_slist *recipients = curl_slist_append(nullptr, m_to.constData());
        curl_easy_setopt(easy, CURLOPT_URL, m_url.constData());
        // Limits the URL to SMTP and SMTPS.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
        // Keeps libcurl from using signals for time-outs, which a multi-threaded program needs.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
        curl_easy_setopt(easy, CURLOPT_MAIL_FROM, m_from.constData());
        curl_easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients);
        curl_easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(easy, CURLOPT_READFUNCTION, &CurlTransfer::readCallback);
        curl_easy_setopt(easy, CURLOPT_READDATA, this);
        curl_easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(m_message.size()));
        curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
        curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, &CurlTransfer::debugCallback);
        curl_easy_setopt(easy, CURLOPT_DEBUGDATA, this);
        curl_easy_setopt(easy, CURLOPT_SOCKOPTFUNCTION, &CurlTransfer::socketCallback);
        curl_easy_setopt(easy, CURLOPT_SOCKOPTDATA, this);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(m_connectTimeout));
        curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(m_replyTimeout));
        // Together with the next line, this stops a transfer that moves less than 1 byte per
        // second for the reply time-out.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(m_replyTimeout));
        // TLS whenever offered; a login never travels in the clear.
        curl_easy_setopt(easy, CURLOPT_USE_SSL, long(m_hasLogin ? CURLUSESSL_ALL : CURLUSESSL_TRY));
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m_caFile.isEmpty())
            curl_easy_setopt(easy, CURLOPT_CAINFO, m_caFile.constData());
        if (m_hasLogin) {
            curl_easy_setopt(easy, CURLOPT_USERNAME, m_user.constData());
            curl_easy_setopt(easy, CURLOPT_PASSWORD, m_password.constData());
        }

        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Published under the lock so abort() can wake the poll.
            m_multi = multi;
        }
        curl_multi_add_handle(multi, easy);
        int running = 1;
        CURLcode result = CURLE_OK;
        bool done = false;
        // Each pass advances the transfer, collects its completion, and then waits up to 1000 ms
        // or until abort() wakes the poll.
        while (!m_abort) {
            if (curl_multi_perform(multi, &running) != CURLM_OK)
                break;
            int queued = 0;
            while (CURLMsg *msg = curl_multi_info_read(multi, &queued))
                if (msg->msg == CURLMSG_DONE) {
                    result = msg->data.result;
                    done = true;
                }
            if (done || !running)
                break;
            // The one-second limit makes the loop look at m_abort at least once a second, even
            // without a wakeup.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }

        MailOutcome outcome;
        if (m_abort) {
            // Cut the line first: curl would otherwise say QUIT on closing and wait
            // for the server's reply, as long as the reply time-out.
            if (m_socket != CURL_SOCKET_BAD)
                ::shutdown(m_socket, SHUT_RDWR);
            outcome.status = MailOutcome::Aborted;
        } else if (!done) {
            outcome = {MailOutcome::Failed, 0, 0, QStringLiteral("libcurl")};
        } else {
            long code = 0;
            long osError = 0;
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
            curl_easy_getinfo(easy, CURLINFO_OS_ERRNO, &osError);
            // curl's own message is preferred. The generic text for the code is used only when the
            // error buffer stayed empty.
            outcome = classify(result, int(code), int(osError),
                               QString::fromUtf8(error[0] ? error : curl_easy_strerror(result)));
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Cleared under the lock before cleanup, so abort() never wakes a handle that has been
            // freed.
            m_multi = nullptr;
        }
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_multi_cleanup(multi);
        curl_slist_free_all(recipients);
        // The outcome is posted last, after every curl resource has been released.
        finish(outcome);
    }

    // Checks run in order: the curl codes with a fixed meaning, then the SMTP reply code, then the
    // system error, and finally a dropped connection.
    MailOutcome classify(CURLcode result, int code, int osError, const QString &detail) const
    {
        MailOutcome o;
        o.smtpCode = code;
        o.detail = detail;
        switch (result) {
        case CURLE_OK:
            o.status = MailOutcome::Sent;
            return o;
        case CURLE_LOGIN_DENIED:
            o.status = MailOutcome::LoginRefused;
            return o;
        case CURLE_USE_SSL_FAILED:
            o.status = MailOutcome::NoTls;
            return o;
        case CURLE_COULDNT_RESOLVE_HOST:
            o.status = MailOutcome::NetworkError;
            o.winsockError = core::kWsaHostNotFound;
            return o;
        case CURLE_OPERATION_TIMEDOUT:
            o.status = MailOutcome::NetworkError;
            o.winsockError = core::kWsaTimedOut;
            return o;
        case CURLE_COULDNT_CONNECT: {
            o.status = MailOutcome::NetworkError;
            const int w = core::winsockFromErrno(osError);
            o.winsockError = w ? w : core::kWsaConnRefused;
            return o;
        }
        default:
            break;
        }
        // A 530 reply means a login was needed. If one was given, the server refused it.
        if (code == 530) {
            o.status = m_hasLogin ? MailOutcome::LoginRefused : MailOutcome::AuthRequired;
            return o;
        }
        // For example, a 550 rejecting the recipient.
        if (code >= 400) {
            o.status = MailOutcome::Refused;
            return o;
        }
        // A system error that maps to a Winsock code is reported as a network error.
        if (const int w = core::winsockFromErrno(osError)) {
            o.status = MailOutcome::NetworkError;
            o.winsockError = w;
            return o;
        }
        if (result == CURLE_SEND_ERROR || result == CURLE_RECV_ERROR ||
            result == CURLE_GOT_NOTHING) {
            o.status = MailOutcome::NetworkError;
            o.winsockError = core::kWsaConnReset;
            return o;
        }
        o.status = MailOutcome::Failed;
        return o;
    }

    const QByteArray m_url;
    const QByteArray m_from;
    const QByteArray m_to;
    const QByteArray m_message;
    const QByteArray m_caFile;
    const int m_connectTimeout;
    const int m_replyTimeout;
    bool m_hasLogin = false;
    QByteArray m_user;
    QByteArray m_password;
    // Touched only by readCallback on the worker thread.
    size_t m_sent = 0;
    // Touched only by traced on the worker thread.
    bool m_inAuth = false;
    curl_socket_t m_socket = CURL_SOCKET_BAD; // the connection's, for cutting it on abort
    // Atomic because abort() sets it from the owner's thread while run() reads it on the worker.
    std::atomic<bool> m_abort{false};
    std::mutex m_mutex;
    CURLM *m_multi = nullptr;
    std::thread m_thread;
};

} // namespace

// curl_global_init runs once per process, on the first CurlMail. Later instances only re-check the
// cached result.
CurlMail::CurlMail()
{
    // Before any thread: libcurl's global set-up is not thread-safe.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!ready)
        qCWarning(lcMail, "libcurl could not be initialised");
}

void CurlMail::setTimeouts(int connectSeconds, int replySeconds)
{
    m_connectTimeout = connectSeconds;
    m_replyTimeout = replySeconds;
}

std::unique_ptr<MailTransfer> CurlMail::send(const MailServer &server,
                                             const core::MailText &message,
                                             const std::optional<MailLogin> &login)
{
    // Port 465 opens with TLS at once. Any other port starts in the clear and relies on
    // CURLOPT_USE_SSL to upgrade the connection.
    const bool implicitTls = server.port == 465;
    QUrl url;
    url.setScheme(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(server.host.trimmed());
    url.setPort(server.port);
    const QString domain = ehloDomain(server.domain);
    // With an empty domain the URL has no path.
    if (!domain.isEmpty())
        url.setPath(QLatin1Char('/') + domain);
    // The envelope addresses go in angle brackets. The returned transfer is already running.
    return std::make_unique<CurlTransfer>(url.toEncoded(), "<" + message.from.toUtf8() + ">",
                                          "<" + message.to.toUtf8() + ">",
                                          core::composeMail(message), login, m_caFile.toLocal8Bit(),
                                          m_connectTimeout, m_replyTimeout);
}

} // namespace corvane::ui
