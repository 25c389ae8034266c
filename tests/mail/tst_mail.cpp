// The e-mail screen and its mail service, against a real SMTP server started on
// 127.0.0.1 by each test (aiosmtpd), and the texts and tables behind them.
#include "core/emailtext.h"
#include "core/winsock.h"
#include "data/database.h"
#include "support/testenv.h"
#include "ui/mail.h"
#include "utilities/emailingscreen.h"
#include "warehouse/ordiniscreen.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace corvane;
using utilities::EmailingScreen;

namespace {

// The interpreter is run by this fixed path, with no PATH lookup. Both the availability probe and
// every SmtpServer launch go through it.
const QString kPython = QStringLiteral("/usr/bin/python3");
// CORVANE_SMTP_SERVER is a preprocessor definition supplied by the build. It becomes the first
// argument to the interpreter, ahead of the server's own flags.
const QString kServerScript = QStringLiteral(CORVANE_SMTP_SERVER);
// Long enough for any machine; the tests never measure time.
constexpr int kRunWait = 60000;

// Reports whether the SMTP server can run at all. It is true only if the interpreter file exists
// and `python3 -c "import aiosmtpd"` ends normally with exit code 0 within 30 s.
bool serverAvailable()
{
    // The function-local static runs the lambda once per process, so the probe's process is
    // started at most once however many tests call needServer.
    static const bool available = [] {
        if (!QFile::exists(kPython))
            return false;
        QProcess p;
        p.start(kPython, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
        // A timeout makes waitForFinished return false, and a crash gives CrashExit. Either way
        // the server counts as unavailable rather than failing the test.
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    }();
    return available;
}

// The test's SMTP server: every message it accepts is a JSON file in its folder.
class SmtpServer
{
public:
    // Empty fields leave their flags off the command line. Each refused address becomes its own
    // --refuse pair. The key is sent only alongside a non-empty cert, and the password only
    // alongside a non-empty user.
    struct Options
    {
        QStringList refused;
        QString cert;
        QString key;
        QString user;
        QString password;
    };

    // Launches the server script and waits for its first stdout line, which must be "READY
    // <port>". For example, "READY 41234" sets m_port to 41234. It returns false if the process
    // does not start or no full line comes within each 30 s wait. It also returns false if the
    // line has another form or the port is not positive.
    bool start(const Options &o = {})
    {
        QStringList args{kServerScript, QStringLiteral("--folder"), m_folder.path()};
        for (const QString &r : o.refused)
            args << QStringLiteral("--refuse") << r;
        if (!o.cert.isEmpty())
            args << QStringLiteral("--cert") << o.cert << QStringLiteral("--key") << o.key;
        if (!o.user.isEmpty())
            args << QStringLiteral("--user") << o.user << QStringLiteral("--password")
                 << o.password;
        // Separate channels keep diagnostics on stderr out of readLine, so the READY line is not
        // mixed with them. stderrText can then show the diagnostics when start fails.
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.start(kPython, args);
        if (!m_process.waitForStarted(30000))
            return false;
        // canReadLine turns true only once a whole newline-terminated line is buffered. The loop
        // keeps waiting across partial reads until then.
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(30000))
                return false;
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        if (!line.startsWith(QLatin1String("READY ")))
            return false;
        // section(' ', 1) takes the second space-separated field. toInt gives 0 for a non-number,
        // so the check below rejects that case.
        m_port = line.section(QLatin1Char(' '), 1).toInt();
        return m_port > 0;
    }

    // Closing stdin gives the script end-of-file. If it is still running after 10 s it is killed,
    // then waited for again. This runs before the members are destroyed, so the temporary folder
    // outlives the process.
    ~SmtpServer()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(10000)) {
                m_process.kill();
                m_process.waitForFinished(10000);
            }
        }
    }

    int port() const { return m_port; }
    // Reads every *.json file in the folder, sorted by name. Files that cannot be opened are
    // skipped, and a file that is not valid JSON yields an empty object. The tests index the
    // result as got[0], got[1] in send order, so they depend on the names sorting that way.
    QList<QJsonObject> messages() const
    {
        QList<QJsonObject> out;
        QDir dir(m_folder.path());
        for (const QString &f :
             dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(f));
            if (file.open(QIODevice::ReadOnly))
                out << QJsonDocument::fromJson(file.readAll()).object();
        }
        return out;
    }
    // Not const, because readAllStandardError drains the buffer: a second call returns only output
    // written since.
    QString stderrText() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    // The folder and every message file in it are removed when the server object goes out of
    // scope.
    QTemporaryDir m_folder;
    QProcess m_process;
    // Stays 0 until start has read a valid READY line.
    int m_port = 0;
};

// A port on 127.0.0.1 where nothing listens.
int closedPort()
{
    // Binding to port 0 lets the kernel choose a free loopback port. getsockname reads that port
    // back, and the socket is closed without listening. A connection to that port is then refused,
    // which is the case closedPortLogsWinsockError needs.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t len = sizeof a;
    ::bind(fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&a), &len);
    ::close(fd);
    // sin_port is in network byte order; ntohs gives the host number the screen's port field
    // expects.
    return ntohs(a.sin_port);
}

// A server that takes the connection and never says a word: the run waits on it.
class SilentServer
{
public:
    // Listens on a kernel-chosen loopback port but never calls accept. The kernel still completes
    // the TCP handshake into the backlog of 4, so a client connects and then waits for an SMTP
    // greeting that never comes.
    SilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_fd, 4);
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
    }
    // Closing the listening socket also drops any connection still queued in its backlog.
    ~SilentServer() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    // -1 until the constructor stores the socket descriptor.
    int m_fd = -1;
    int m_port = 0;
};

// Looks a control up by object name. On a miss it returns null after a warning that names the
// control, so a renamed control shows up in the test output.
template <typename T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(QLatin1String(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

// Returns the first item whose text starts with the given prefix, or null if none does. A prefix
// is needed because list entries pad or cut the address to a fixed column.
QListWidgetItem *itemStarting(QListWidget *list, const QString &text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().startsWith(text))
            return list->item(i);
    return nullptr;
}

// Scrolling first puts the item inside the viewport. visualItemRect is in viewport coordinates, so
// the click lands on the item's centre as a user's would.
void click(QListWidget *list, QListWidgetItem *item)
{
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Name and surname default to null strings, for customers whose tests only need an address.
void addCustomer(test::TestEnv &env, const QString &code, const QString &email,
                 const QString &name = QString(), const QString &surname = QString())
{
    test::insertRow(env.ctx().db(), QStringLiteral("CLIENTI"),
                    {QStringLiteral("CODICE"), QStringLiteral("EMAIL"), QStringLiteral("NOME"),
                     QStringLiteral("COGNOME")},
                    {code, email, name, surname});
}

// Wraps an EmailingScreen built on the test environment's context. It is shown and activated at a
// fixed size so list items are laid out and mouse clicks on them land.
struct Screen
{
    explicit Screen(test::TestEnv &env) : s(env.ctx())
    {
        s.resize(1400, 900);
        s.show();
        s.activate();
    }
    // These three lookups find controls by object name through child, which warns when a name is
    // missing.
    QLineEdit *field(const char *name) { return child<QLineEdit>(&s, name); }
    QPushButton *command(const char *name) { return child<QPushButton>(&s, name); }
    QListWidget *list(const char *name) { return child<QListWidget>(&s, name); }

    // The server fields and a sender, as a user types them.
    void server(int port, const QString &host = QStringLiteral("127.0.0.1"))
    {
        // Fills the host, port, domain and sender as typed values. badInput calls this with port 0
        // and then overwrites single fields with its bad values.
        field("SMTP_INDIRIZZO")->setText(host);
        field("SMTP_PORTA")->setText(QString::number(port));
        field("NOME_DOMINIO")->setText(QStringLiteral("ditta.example"));
        field("mittente")->setText(QStringLiteral("ufficio@ditta.example"));
    }
    // "componi" switches the message area to the free-text editor, which listsAndMessageArea
    // checks becomes visible. Only then is the text set.
    void freeText(const QString &text)
    {
        command("componi")->click();
        child<QPlainTextEdit>(&s, "testo_messaggio")->setPlainText(text);
    }
    void pickCustomer(const QString &email)
    {
        click(list("lista_clienti"), itemStarting(list("lista_clienti"), email.left(20)));
    }
    // "Invia", then waits for the run to end.
    bool sendAndWait()
    {
        // The spy is made before the click, so a runFinished emitted inside the click itself is
        // counted. Only if none came yet does it wait up to kRunWait; a timeout returns false.
        QSignalSpy done(&s, &EmailingScreen::runFinished);
        command("CMDSEND")->click();
        return done.count() > 0 || done.wait(kRunWait);
    }

    // Public so tests can call the screen's own recipients(), logText(), body(), sending() and
    // close() directly.
    EmailingScreen s;
};

// Walks the folder recursively, hidden files included. It returns the path of the first file whose
// raw bytes contain the needle, or an empty string when none does. Each file is read whole into
// memory.
QString fileBytesContaining(const QString &folder, const QByteArray &needle)
{
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        QFile file(f);
        if (file.open(QIODevice::ReadOnly) && file.readAll().contains(needle))
            return f;
    }
    return QString();
}

// A self-signed certificate for 127.0.0.1, made with openssl.
bool makeCertificate(const QString &cert, const QString &key)
{
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                   QStringLiteral("rsa:2048"), QStringLiteral("-nodes"), QStringLiteral("-keyout"),
                   key, QStringLiteral("-out"), cert, QStringLiteral("-days"), QStringLiteral("2"),
                   QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    return openssl.waitForStarted(30000) && openssl.waitForFinished(60000) &&
           openssl.exitStatus() == QProcess::NormalExit && openssl.exitCode() == 0;
}

} // namespace

class TestMail : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Texts and tables.
    void winsockTable_data();
    void winsockTable();
    void winsockFromErrno();
    void addresses_data();
    void addresses();
    void subjectHeader_data();
    void subjectHeader();
    void listEntries();
    void quoteListingLines();
    void logCapped();

    // The screen, on a real server.
    void secondOfThreeRefused();
    void wholeAddressOfLongEntry();
    void customerClickedTwice();
    void quoteListingIsTheBody();
    void loginOverStartTls();
    void loginNotSent_data();
    void loginNotSent();
    void closedPortLogsWinsockError();
    void subjectCannotAddRecipients();
    void badInput_data();
    void badInput();
    void typedAddressAddedOnce();
    void stopEndsTheRun();
    void closingWhileSendingSavesServer();

    // The screen's other commands.
    void listsAndMessageArea();
    void clearSentList();
    void deleteMessage();
    void supplierOrderOpensEmailing();

private:
    // Marks the current test skipped when the interpreter with aiosmtpd is not available. Tests
    // that need no real server, such as badInput and stopEndsTheRun, do not call it.
    void needServer()
    {
        if (!serverAvailable())
            QSKIP("/usr/bin/python3 with aiosmtpd is needed (scripts/install-deps.sh installs it)");
    }
};

// Each row pairs a socket error number with the exact log line it must produce, trailing newline
// included.
void TestMail::winsockTable_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("line");
    QTest::newRow("refused") << 10061
                             << "WinSock error 10061, WSAECONNREFUSED: Connection refused\n";
    QTest::newRow("timed out") << 10060
                               << "WinSock error 10060, WSAETIMEDOUT: Connection timed out\n";
    QTest::newRow("host not found")
        << 11001 << "WinSock error 11001, WSAHOST_NOT_FOUND: Host not found\n";
    QTest::newRow("no error") << 10000 << "WinSock error 10000, WSABASEERR: No Error\n";
    // The WSANO_DATA and WSANO_ADDRESS names share one line because the table maps a single number
    // to both.
    QTest::newRow("no data")
        << 11004
        << "WinSock error 11004, WSANO_DATA or WSANO_ADDRESS: Valid name, no data record of "
           "requested type *OR* No address, look for MX record\n";
    // For a number missing from the table, the name field stays empty (hence ", :") and the text
    // is "Unknown Error".
    QTest::newRow("unknown") << 12345 << "WinSock error 12345, : Unknown Error\n";
}

void TestMail::winsockTable()
{
    QFETCH(int, number);
    QFETCH(QString, line);
    QCOMPARE(core::winsockLogLine(number), line);
}

// POSIX errno values map to their Windows socket numbers. Zero stays 0, meaning no error, rather
// than becoming a table entry.
void TestMail::winsockFromErrno()
{
    QCOMPARE(core::winsockFromErrno(ECONNREFUSED), 10061);
    QCOMPARE(core::winsockFromErrno(ETIMEDOUT), 10060);
    QCOMPARE(core::winsockFromErrno(EHOSTUNREACH), 10065);
    QCOMPARE(core::winsockFromErrno(ECONNRESET), 10054);
    QCOMPARE(core::winsockFromErrno(0), 0);
}

// The first two rows are accepted; every other row is rejected.
void TestMail::addresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "mario.rossi@example.it" << true;
    QTest::newRow("plus and hyphen") << "ufficio+ordini@elettro-bianchi.com" << true;
    QTest::newRow("no domain") << "mario@" << false;
    QTest::newRow("no local part") << "@example.it" << false;
    QTest::newRow("no at") << "mario.example.it" << false;
    QTest::newRow("two at") << "a@b@example.it" << false;
    QTest::newRow("blank") << "mario rossi@example.it" << false;
    QTest::newRow("two addresses") << "a@example.it,b@example.it" << false;
    // An address holding CRLF would carry a Bcc header into the message if accepted, so it must be
    // refused as a whole.
    QTest::newRow("line break") << "a@example.it\r\nBcc: b@example.it" << false;
    QTest::newRow("accented") << "però@example.it" << false;
    QTest::newRow("leading dot") << ".mario@example.it" << false;
    QTest::newRow("empty") << "" << false;
}

void TestMail::addresses()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(core::isValidMailAddress(address), valid);
}

// ASCII subjects pass unchanged. Each CR and LF becomes one space, so "x\r\nBcc" becomes "x  Bcc"
// with two spaces and no header break. Non-ASCII text becomes an RFC 2047 encoded word in UTF-8
// and base64.
void TestMail::subjectHeader_data()
{
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QByteArray>("encoded");
    QTest::newRow("ascii") << "Preventivo n. 12" << QByteArray("Preventivo n. 12");
    QTest::newRow("line breaks") << "x\r\nBcc: y@example.it" << QByteArray("x  Bcc: y@example.it");
    QTest::newRow("accented") << "Però" << QByteArray("=?UTF-8?B?UGVyw7I=?=");
}

void TestMail::subjectHeader()
{
    QFETCH(QString, subject);
    QFETCH(QByteArray, encoded);
    QCOMPARE(core::encodedSubject(subject), encoded);
}

void TestMail::listEntries()
{
    QCOMPARE(core::customerMailEntry(QStringLiteral("mario.rossi@example.it"),
                                     QStringLiteral("Mario"), QStringLiteral("Rossi")),
             QStringLiteral("mario.rossi@example. Mario      Rossi"));
    // A 10-character supplier address is padded to 20 and followed by one more blank, 11 in all,
    // before the company name.
    QCOMPARE(core::supplierMailEntry(QStringLiteral("info@ab.it"), QStringLiteral("AB Srl")),
             QStringLiteral("info@ab.it           AB Srl"));
    // Document entries pad the code to the same 20-character column and print the date as
    // dd/MM/yyyy.
    QCOMPARE(core::documentMailEntry(QStringLiteral("ORD1"), QDate(2026, 3, 4)),
             QStringLiteral("ORD1                 04/03/2026"));
    QVERIFY(!core::listedAddress(QStringLiteral("a@b.i")));
    QVERIFY(core::listedAddress(QStringLiteral("a@b.it")));
}

// The listing has a title, a line holding one blank, and a column header. Then come a
// 45-underscore rule, one line per item, a second rule and the total. Quantity fills an
// 8-character column and the article is cut to 20, so "Interruttore bipolare 16A" becomes
// "Interruttore bipolar". The costs are right-aligned so amounts end in one column.
void TestMail::quoteListingLines()
{
    const QStringList l = core::quoteListing(
        {{QStringLiteral("2"), QStringLiteral("Interruttore bipolare 16A"),
          QStringLiteral("24,40")},
         {QStringLiteral("10,5"), QStringLiteral("Cavo"), QStringLiteral("1.234,00")}},
        QStringLiteral("1.258,40"));
    const QString rule(45, QLatin1Char('_'));
    QCOMPARE(l, (QStringList{QStringLiteral("Preventivo di spesa"), QStringLiteral(" "),
                             QStringLiteral("Qt      Articolo                    Costo"), rule,
                             QStringLiteral("2       Interruttore bipolar         24,40"),
                             QStringLiteral("10,5    Cavo                      1.234,00"), rule,
                             QStringLiteral("TOTALE Euro     1.258,40")}));
}

// appendCapped appends and then keeps only the last max characters. "0123456789" plus "ab" is 12
// characters; capped at 10 it drops the first two. Below the cap nothing is dropped. An addition
// longer than the cap keeps only its own last 10 characters.
void TestMail::logCapped()
{
    QCOMPARE(core::appendCapped(QStringLiteral("0123456789"), QStringLiteral("ab"), 10),
             QStringLiteral("23456789ab"));
    QCOMPARE(core::appendCapped(QStringLiteral("0123"), QStringLiteral("ab"), 10),
             QStringLiteral("0123ab"));
    QCOMPARE(core::appendCapped(QStringLiteral("0123"), QStringLiteral("abcdefghijkl"), 10),
             QStringLiteral("cdefghijkl"));
}

// The server refuses the middle one of three recipients. The run must carry on past the refusal,
// save only the accepted sends, and warn with the refused address.
void TestMail::secondOfThreeRefused()
{
    needServer();
    SmtpServer server;
    SmtpServer::Options refusing;
    refusing.refused = QStringList{QStringLiteral("bianchi@example.it")};
    // On failure the server's stderr becomes the assertion message, showing why the script did not
    // start.
    QVERIFY2(server.start(refusing), qPrintable(server.stderrText()));
    test::TestEnv env;
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("rossi@example.it"),
                QStringLiteral("Mario"), QStringLiteral("Rossi"));
    addCustomer(env, QStringLiteral("C2"), QStringLiteral("bianchi@example.it"));
    addCustomer(env, QStringLiteral("C3"), QStringLiteral("verdi@example.it"));
    Screen s(env);
    s.server(server.port());
    s.freeText(QStringLiteral("Buongiorno,\nvi scriviamo per il preventivo."));
    s.pickCustomer(QStringLiteral("rossi@example.it"));
    s.pickCustomer(QStringLiteral("bianchi@example.it"));
    s.pickCustomer(QStringLiteral("verdi@example.it"));
    QVERIFY(s.command("CMDSEND")->isEnabled());
    QVERIFY(s.sendAndWait());

    QSqlDatabase db = env.ctx().db();
    // Only the two accepted recipients get a row in EMAIL_INVIATE. Both carry the one send date
    // the test expects, and the refused address has none.
    QCOMPARE(test::count(db, QStringLiteral("EMAIL_INVIATE")), 2);
    QCOMPARE(test::count(db, QStringLiteral("EMAIL_INVIATE"), QStringLiteral("DATA_INVIO = ?"),
                         {QStringLiteral("2026-12-12")}),
             2);
    QCOMPARE(test::count(db, QStringLiteral("EMAIL_INVIATE"), QStringLiteral("DESTINATARIO = ?"),
                         {QStringLiteral("bianchi@example.it")}),
             0);
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("Messaggio non inviato a: bianchi@example.it"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    // The refusal reply appears in the run's log with its 550 code.
    QVERIFY(s.s.logText().contains(QStringLiteral("550")));
    const QList<QJsonObject> got = server.messages();
    QCOMPARE(got.size(), 2);
    QCOMPARE(got[0][QStringLiteral("rcpt")].toArray().first().toString(),
             QStringLiteral("rossi@example.it"));
    QCOMPARE(got[1][QStringLiteral("rcpt")].toArray().first().toString(),
             QStringLiteral("verdi@example.it"));
    // SMTP carries CRLF line endings. Converting them back and trimming lets the received body
    // compare to the typed text.
    QCOMPARE(got[0][QStringLiteral("body")]
                 .toString()
                 .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                 .trimmed(),
             QStringLiteral("Buongiorno,\nvi scriviamo per il preventivo."));
    // After a run to its end the list stays, and "Invia" waits for a new choice.
    QCOMPARE(s.s.recipients().size(), 3);
    QVERIFY(!s.command("CMDSEND")->isEnabled());
    QVERIFY(!s.command("CMDQUIT")->isEnabled());
}

// The stored address is 30 characters with blanks around it, longer than the 20-character list
// column. Picking the entry must add the whole trimmed address, not the cut text shown in the
// list.
void TestMail::wholeAddressOfLongEntry()
{
    needServer();
    SmtpServer server;
    QVERIFY(server.start());
    test::TestEnv env;
    const QString longer = QStringLiteral("amministrazione1@elettrotec.it"); // 30
    QCOMPARE(longer.size(), 30);
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("  ") + longer + QStringLiteral("  "));
    Screen s(env);
    s.server(server.port());
    s.freeText(QStringLiteral("Testo"));
    s.pickCustomer(longer);
    // An exact match proves both that the surrounding blanks are dropped and that no character is
    // lost to the column cut.
    QCOMPARE(s.s.recipients(), QStringList{longer});
    QVERIFY(s.sendAndWait());
    const QList<QJsonObject> got = server.messages();
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0][QStringLiteral("rcpt")].toArray().first().toString(), longer);
    // The raw message's To header must carry the full address in angle brackets, not only the
    // envelope recipient.
    QVERIFY(got[0][QStringLiteral("raw")].toString().contains(QStringLiteral("To: <") + longer +
                                                              QLatin1Char('>')));
}

// Each click on a customer adds another recipient even when it repeats one. Two clicks give two
// messages and two saved rows, unlike a typed address, which typedAddressAddedOnce checks is added
// once.
void TestMail::customerClickedTwice()
{
    needServer();
    SmtpServer server;
    QVERIFY(server.start());
    test::TestEnv env;
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("rossi@example.it"));
    Screen s(env);
    s.server(server.port());
    s.freeText(QStringLiteral("Due volte"));
    s.pickCustomer(QStringLiteral("rossi@example.it"));
    s.pickCustomer(QStringLiteral("rossi@example.it"));
    QCOMPARE(s.s.recipients().size(), 2);
    QVERIFY(s.sendAndWait());
    QCOMPARE(server.messages().size(), 2);
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("EMAIL_INVIATE")), 2);
}

// The quote header ID has trailing blanks, and one item line spells its ID in another case with a
// trailing blank. The listing must still gather both item lines while leaving out the "Altro"
// quote.
void TestMail::quoteListingIsTheBody()
{
    needServer();
    SmtpServer server;
    QVERIFY(server.start());
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("rossi@example.it"));
    // As the quote screen stores it: the total in TOTALE_LIRE, TOTALE_EURO left empty.
    test::insertRow(
        db, QStringLiteral("ID_PREV"),
        {QStringLiteral("ID"), QStringLiteral("data_prev"), QStringLiteral("TOTALE_LIRE")},
        {QStringLiteral("Impianto Rossi  "), QStringLiteral("2026-11-30"),
         QStringLiteral("1.258,40")});
    test::insertRow(
        db, QStringLiteral("ID_PREV"),
        {QStringLiteral("ID"), QStringLiteral("data_prev"), QStringLiteral("TOTALE_EURO")},
        {QStringLiteral("Altro"), QStringLiteral("2026-11-29"), QStringLiteral("5,00")});
    for (const QStringList &line :
         {QStringList{"Impianto Rossi", "2", "Interruttore bipolare 16A", "24,40"},
          QStringList{"impianto rossi ", "10,5", "Cavo", "1.234,00"},
          QStringList{"Altro", "1", "Presa", "5,00"}})
        test::insertRow(db, QStringLiteral("PREVENTIVI"),
                        {QStringLiteral("ID"), QStringLiteral("qt"), QStringLiteral("articolo"),
                         QStringLiteral("TOTALE")},
                        {line[0], line[1], line[2], line[3]});
    Screen s(env);
    QListWidget *quotes = s.list("lista_preventivi");
    // The quote entry shows the ID trimmed and padded to the 20-character column, then the date as
    // dd/MM/yyyy.
    QCOMPARE(quotes->item(0)->text(), QStringLiteral("Impianto Rossi       30/11/2026"));
    // Free text is typed first so the test can show that choosing a quote replaces it as the body.
    s.freeText(QStringLiteral("testo libero che non parte"));
    click(quotes, quotes->item(0));
    QListWidget *listing = s.list("lista_messaggio");
    QVERIFY(listing->isVisible());
    // Eight lines are the three heading lines, a rule, the two matched items, a rule and the
    // total. This proves that the lower-case ID line was matched too.
    QCOMPARE(listing->count(), 8);
    QCOMPARE(listing->item(4)->text(),
             QStringLiteral("2       Interruttore bipolar         24,40"));
    QCOMPARE(listing->item(7)->text(), QStringLiteral("TOTALE Euro     1.258,40"));
    QStringList lines;
    for (int i = 0; i < listing->count(); ++i)
        lines << listing->item(i)->text();
    // With a row selected, the sent body must still be the whole listing, not the highlighted
    // line.
    listing->setCurrentRow(4); // a highlighted line does not make the body

    s.server(server.port());
    s.pickCustomer(QStringLiteral("rossi@example.it"));
    QVERIFY(s.sendAndWait());
    const QList<QJsonObject> got = server.messages();
    QCOMPARE(got.size(), 1);
    QString body = got[0][QStringLiteral("body")].toString();
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // One trailing line break added on the wire is removed before comparing with the joined
    // listing lines.
    if (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    QCOMPARE(body, lines.join(QLatin1Char('\n')));
    // The listing is sent with a UTF-8 charset in the raw message.
    QVERIFY(got[0][QStringLiteral("raw")].toString().contains(QStringLiteral("charset=UTF-8")));
}

// The server demands STARTTLS and a login. The login is asked once per session through the queued
// dialog answers, user then password. The secret must appear nowhere: not in the log, nor in the
// database, nor in any file, either plain or base64-encoded.
void TestMail::loginOverStartTls()
{
    needServer();
    QTemporaryDir certs;
    const QString cert = certs.filePath(QStringLiteral("cert.pem"));
    const QString key = certs.filePath(QStringLiteral("key.pem"));
    if (!makeCertificate(cert, key))
        QSKIP("openssl is needed to make the test certificate");

    const QString password = QStringLiteral("Segreto-9!x");
    SmtpServer server;
    QVERIFY2(server.start({{}, cert, key, QStringLiteral("ufficio"), password}),
             qPrintable(server.stderrText()));
    test::TestEnv env;
    // Pointing the mail service at the self-signed certificate lets the TLS check succeed. The
    // cast assumes the environment's mail service is a ui::CurlMail.
    static_cast<ui::CurlMail &>(env.ctx().mail()).setCaFile(cert);
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("rossi@example.it"));
    addCustomer(env, QStringLiteral("C2"), QStringLiteral("verdi@example.it"));
    {
        Screen s(env);
        s.server(server.port());
        s.freeText(QStringLiteral("Con accesso"));
        s.pickCustomer(QStringLiteral("rossi@example.it"));
        s.pickCustomer(QStringLiteral("verdi@example.it"));
        // The two queued answers fill the login dialog, user first, then password.
        env.dialogs().queue(QStringList{QStringLiteral("ufficio"), password});
        QVERIFY(s.sendAndWait());
        int asked = 0;
        for (const ui::ScriptedDialogs::Shown &shown : env.dialogs().shown())
            asked += shown.isQuestion ? 1 : 0;
        // Only one question was shown for a run with two recipients, so the login is asked once
        // per run, not per message.
        QCOMPARE(asked, 1);
        QCOMPARE(server.messages().size(), 2);
        QCOMPARE(test::count(env.ctx().db(), QStringLiteral("EMAIL_INVIATE")), 2);

        const QString log = s.s.logText();
        QVERIFY(log.contains(QStringLiteral("STARTTLS")));
        QVERIFY(log.contains(QStringLiteral("> AUTH")));
        QVERIFY(!log.contains(password));
        // The AUTH PLAIN form is NUL, user, NUL, password. The explicit length of 9 keeps both
        // NULs, which a plain C string would stop at.
        const QByteArray plain = QByteArray("\0ufficio\0", 9) + password.toUtf8();
        for (const QByteArray &secret : {password.toUtf8().toBase64(), plain.toBase64()})
            QVERIFY(!log.contains(QString::fromLatin1(secret)));

        // A second run in the same session uses the login already given.
        s.pickCustomer(QStringLiteral("rossi@example.it"));
        QVERIFY(s.sendAndWait());
        // The recipient list kept its two entries from the first run and the click added a third.
        // The second run therefore sends 3 more messages, for 2 + 3 = 5 in all.
        QCOMPARE(server.messages().size(), 5);
        asked = 0;
        for (const ui::ScriptedDialogs::Shown &shown : env.dialogs().shown())
            asked += shown.isQuestion ? 1 : 0;
        QCOMPARE(asked, 1);
    }
    // Checked after the screen is destroyed, so any saving it does on the way out is covered.
    QVERIFY(!test::dump(env.ctx().db(), QStringLiteral("SERVER")).contains(password));
    // The database is closed before the scan so the files are read as they stand after closing.
    env.ctx().closeDatabase();
    QCOMPARE(fileBytesContaining(env.folder(), password.toUtf8()), QString());
    QCOMPARE(fileBytesContaining(env.folder(), password.toUtf8().toBase64()), QString());
}

// Both rows expect an error dialog and no message sent.
void TestMail::loginNotSent_data()
{
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QString>("message");
    // Without TLS the login is never sent; a refused one stops the run.
    QTest::newRow("server without TLS") << false
                                        << "Il server non offre una connessione protetta: utente e "
                                           "password non sono stati inviati. "
                                           "Invio interrotto.";
    QTest::newRow("wrong password")
        << true << "Il server ha rifiutato utente e password. Invio interrotto.";
}

// Whether the server lacks TLS or refuses the login, the run ends before any RCPT TO and nothing
// is saved. The typed password never reaches the log, and "Invia" is enabled again for another
// try.
void TestMail::loginNotSent()
{
    QFETCH(bool, tls);
    QFETCH(QString, message);
    needServer();
    QTemporaryDir certs;
    SmtpServer::Options options;
    options.user = QStringLiteral("ufficio");
    options.password = QStringLiteral("giusta");
    if (tls) {
        options.cert = certs.filePath(QStringLiteral("cert.pem"));
        options.key = certs.filePath(QStringLiteral("key.pem"));
        if (!makeCertificate(options.cert, options.key))
            QSKIP("openssl is needed to make the test certificate");
    }
    SmtpServer server;
    QVERIFY2(server.start(options), qPrintable(server.stderrText()));
    test::TestEnv env;
    if (tls)
        static_cast<ui::CurlMail &>(env.ctx().mail()).setCaFile(options.cert);
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("rossi@example.it"));
    addCustomer(env, QStringLiteral("C2"), QStringLiteral("verdi@example.it"));
    Screen s(env);
    s.server(server.port());
    s.freeText(QStringLiteral("Testo"));
    s.pickCustomer(QStringLiteral("rossi@example.it"));
    s.pickCustomer(QStringLiteral("verdi@example.it"));
    const QString typed = QStringLiteral("Sbagliata-7");
    // "Sbagliata-7" differs from the server's "giusta", so with TLS the server refuses the login.
    env.dialogs().queue(QStringList{QStringLiteral("ufficio"), typed});
    QVERIFY(s.sendAndWait());
    QCOMPARE(env.dialogs().last().text, message);
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(server.messages().size(), 0);
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("EMAIL_INVIATE")), 0);
    // The run stopped at the first recipient: the second was never tried.
    QCOMPARE(s.s.logText().count(QStringLiteral("RCPT TO")), 0);
    // The EHLO count is pinned per case: 4 lines with TLS, 2 without.
    QCOMPARE(s.s.logText().count(QStringLiteral("> EHLO")), tls ? 4 : 2);
    if (!tls)
        QVERIFY(!s.s.logText().contains(QStringLiteral("AUTH")));
    QVERIFY(!s.s.logText().contains(typed));
    QVERIFY(s.command("CMDSEND")->isEnabled());
}

// No real SMTP server is needed. A refused connection is logged as the socket-style 10061 line and
// reported as a warning naming the recipient.
void TestMail::closedPortLogsWinsockError()
{
    test::TestEnv env;
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("rossi@example.it"));
    Screen s(env);
    s.server(closedPort());
    s.freeText(QStringLiteral("Nessuno ascolta"));
    s.pickCustomer(QStringLiteral("rossi@example.it"));
    QVERIFY(s.sendAndWait());
    QVERIFY2(s.s.logText().contains(
                 QStringLiteral("WinSock error 10061, WSAECONNREFUSED: Connection refused\n")),
             qPrintable(s.s.logText()));
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("EMAIL_INVIATE")), 0);
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("Messaggio non inviato a: rossi@example.it"));
}

// A subject carrying CRLF and a Bcc line must not add a recipient or a header. The server sees one
// RCPT, no Bcc header, and the subject with each line break turned into a space, as subjectHeader
// expects.
void TestMail::subjectCannotAddRecipients()
{
    needServer();
    SmtpServer server;
    QVERIFY(server.start());
    test::TestEnv env;
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("rossi@example.it"));
    Screen s(env);
    s.server(server.port());
    s.freeText(QStringLiteral("Testo"));
    s.field("oggetto")->setText(QStringLiteral("x\r\nBcc: intruso@example.it"));
    s.pickCustomer(QStringLiteral("rossi@example.it"));
    QVERIFY(s.sendAndWait());
    const QList<QJsonObject> got = server.messages();
    QCOMPARE(got.size(), 1);
    QCOMPARE(got[0][QStringLiteral("rcpt")].toArray().size(), 1);
    QCOMPARE(got[0][QStringLiteral("rcpt")].toArray().first().toString(),
             QStringLiteral("rossi@example.it"));
    // Headers arrive as [name, value] pairs. Names are compared without regard to case, since
    // header names are case-insensitive.
    for (const QJsonValue &h : got[0][QStringLiteral("headers")].toArray())
        QVERIFY(h.toArray().first().toString().compare(QStringLiteral("Bcc"),
                                                       Qt::CaseInsensitive) != 0);
    QCOMPARE(got[0][QStringLiteral("subject")].toString(),
             QStringLiteral("x  Bcc: intruso@example.it"));
}

// Each row spoils one input and expects its exact message. Port 0 and 70000 both fall outside 1 to
// 65535, and a body of only blanks and a line break counts as empty.
void TestMail::badInput_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("port");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("message");
    QTest::newRow("no server") << ""
                               << "25"
                               << "Testo"
                               << "ufficio@ditta.example"
                               << "Indicare il nome o l'indirizzo del server SMTP.";
    QTest::newRow("port 0") << "127.0.0.1"
                            << "0"
                            << "Testo"
                            << "ufficio@ditta.example"
                            << "La porta del server SMTP deve essere un numero da 1 a 65535.";
    QTest::newRow("port 70000") << "127.0.0.1"
                                << "70000"
                                << "Testo"
                                << "ufficio@ditta.example"
                                << "La porta del server SMTP deve essere un numero da 1 a 65535.";
    QTest::newRow("empty body") << "127.0.0.1"
                                << "25"
                                << " \n "
                                << "ufficio@ditta.example"
                                << "Il messaggio è vuoto";
    QTest::newRow("bad sender") << "127.0.0.1"
                                << "25"
                                << "Testo"
                                << "ufficio"
                                << "Indirizzo e-mail non valido: ufficio";
}

// Validation happens before any connection, so no server is started. Exactly one dialog appears,
// nothing is logged or saved, and "Invia" stays enabled so the input can be corrected.
void TestMail::badInput()
{
    QFETCH(QString, host);
    QFETCH(QString, port);
    QFETCH(QString, text);
    QFETCH(QString, sender);
    QFETCH(QString, message);
    test::TestEnv env;
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("rossi@example.it"));
    Screen s(env);
    // server(0) fills the domain and the other fields first; the row's host, port and sender then
    // overwrite them.
    s.server(0);
    s.field("SMTP_INDIRIZZO")->setText(host);
    s.field("SMTP_PORTA")->setText(port);
    s.field("mittente")->setText(sender);
    s.freeText(text);
    s.pickCustomer(QStringLiteral("rossi@example.it"));
    s.command("CMDSEND")->click();
    QCOMPARE(env.dialogs().texts(), QStringList{message});
    QVERIFY(!s.s.sending());
    QVERIFY(s.command("CMDSEND")->isEnabled());
    QVERIFY(!s.command("CMDQUIT")->isEnabled());
    QVERIFY(s.s.logText().isEmpty()); // nothing went out
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("EMAIL_INVIATE")), 0);
}

// Enter in the "invia_a" field adds the typed address and clears the field. At send time an
// invalid typed address is named in a dialog and skipped while the valid one is still sent.
void TestMail::typedAddressAddedOnce()
{
    needServer();
    SmtpServer server;
    QVERIFY(server.start());
    test::TestEnv env;
    Screen s(env);
    // With no recipient yet, "Invia" is off.
    QVERIFY(!s.command("CMDSEND")->isEnabled());
    QLineEdit *to = s.field("invia_a");
    to->setFocus();
    test::typeText(to, QStringLiteral("nuovo@example.it"));
    QTest::keyClick(to, Qt::Key_Return); // leaving the field ends the edit as Enter does
    QCOMPARE(s.s.recipients(), QStringList{QStringLiteral("nuovo@example.it")});
    QVERIFY(to->text().isEmpty());
    QVERIFY(s.command("CMDSEND")->isEnabled());
    // Enter on the now empty field adds nothing, so the count stays 1.
    QTest::keyClick(to, Qt::Key_Return);
    QCOMPARE(s.s.recipients().size(), 1);
    // A typed address that is not one is named and skipped; the others go.
    test::typeText(to, QStringLiteral("nuovo@"));
    // "nuovo@" joins the list now and is rejected only when the run reaches it, which is why one
    // message and one row result.
    QTest::keyClick(to, Qt::Key_Return);
    s.server(server.port());
    s.freeText(QStringLiteral("Testo"));
    QVERIFY(s.sendAndWait());
    QVERIFY(env.dialogs().hasShown(QStringLiteral("Indirizzo e-mail non valido: nuovo@")));
    QCOMPARE(server.messages().size(), 1);
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("EMAIL_INVIATE")), 1);
    // Double click removes a recipient; with none left "Invia" is off.
    QListWidget *list = s.list("destinatari");
    // Each double click removes the first item, so item(0) is taken each time and the loop runs
    // once per starting entry.
    for (int left = list->count(); left > 0; --left) {
        QListWidgetItem *item = list->item(0);
        // A plain click first, spaced out from the last double click.
        const QPoint at = list->visualItemRect(item).center();
        // The delay argument, in milliseconds, is one double-click interval plus 50. This keeps
        // the plain click from pairing with the previous double click.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at,
                          QApplication::doubleClickInterval() + 50);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
    // With every recipient removed, "Invia" turns off again.
    QCOMPARE(list->count(), 0);
    QVERIFY(!s.command("CMDSEND")->isEnabled());
}

// A silent server keeps the run waiting. Meanwhile "Invia" is off and the stop button is on.
// Stopping must end the run at once, emitting runFinished exactly once, with nothing emitted later
// and nothing saved.
void TestMail::stopEndsTheRun()
{
    SilentServer silent;
    test::TestEnv env;
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("rossi@example.it"));
    addCustomer(env, QStringLiteral("C2"), QStringLiteral("verdi@example.it"));
    Screen s(env);
    s.server(silent.port());
    s.freeText(QStringLiteral("Testo"));
    s.pickCustomer(QStringLiteral("rossi@example.it"));
    s.pickCustomer(QStringLiteral("verdi@example.it"));
    QSignalSpy done(&s.s, &EmailingScreen::runFinished);
    s.command("CMDSEND")->click();
    QVERIFY(s.s.sending());
    QVERIFY(!s.command("CMDSEND")->isEnabled());
    QVERIFY(s.command("CMDQUIT")->isEnabled());
    // After the event loop runs for 50 ms the run is still sending, so the wait for the server
    // does not block the window.
    QTest::qWait(50); // the window stays live while the server keeps silent
    QVERIFY(s.s.sending());
    s.command("CMDQUIT")->click();
    // The count is already 1 right after the click, so stopping emits runFinished synchronously,
    // not from a later event.
    QCOMPARE(done.count(), 1);
    QVERIFY(!s.s.sending());
    QVERIFY(s.command("CMDSEND")->isEnabled());
    QVERIFY(!s.command("CMDQUIT")->isEnabled());
    QTest::qWait(50);
    QCOMPARE(done.count(), 1); // nothing carries on behind
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("EMAIL_INVIATE")), 0);
}

// The server fields are stored in SERVER when "Invia" is clicked. Closing during the run stops it
// and stores the fields again, keeping a single row that holds the values typed after sending.
void TestMail::closingWhileSendingSavesServer()
{
    SilentServer silent;
    test::TestEnv env;
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("rossi@example.it"));
    {
        Screen s(env);
        // "localhost" as host lets the stored row be told apart from the default address.
        s.server(silent.port(), QStringLiteral("localhost"));
        s.field("SMTP_NOME")->setText(QStringLiteral("posta.ditta.example"));
        s.freeText(QStringLiteral("Testo"));
        s.pickCustomer(QStringLiteral("rossi@example.it"));
        s.command("CMDSEND")->click();
        QVERIFY(s.s.sending());
        // Saved at "Invia" already, whatever happens to the window next.
        QCOMPARE(test::count(env.ctx().db(), QStringLiteral("SERVER"),
                             QStringLiteral("SMTP_INDIRIZZO = ?"), {QStringLiteral("localhost")}),
                 1);
        // Changed after sending, so the value found later can only come from the save made at
        // close.
        s.field("NOME_DOMINIO")->setText(QStringLiteral("nuovo.example"));
        QVERIFY(s.s.close());
        QVERIFY(!s.s.sending());
    }
    QSqlDatabase db = env.ctx().db();
    // One row after two saves: the second updated the existing row rather than adding one.
    QCOMPARE(test::count(db, QStringLiteral("SERVER")), 1);
    QCOMPARE(test::count(db, QStringLiteral("SERVER"),
                         QStringLiteral("NOME_DOMINIO = ? AND SMTP_NOME = ? AND SMTP_PORTA = ?"),
                         {QStringLiteral("nuovo.example"), QStringLiteral("posta.ditta.example"),
                          silent.port()}),
             1);
    // The next opening shows them again; a screen left by "Esci" (destroyed without a
    // close) keeps its typing too.
    {
        Screen s(env);
        QCOMPARE(s.field("SMTP_NOME")->text(), QStringLiteral("posta.ditta.example"));
        QCOMPARE(s.field("SMTP_PORTA")->text(), QString::number(silent.port()));
        s.field("SMTP_PORTA")->setText(QStringLiteral("587"));
    }
    // The port typed in the second screen was saved when that screen was destroyed without
    // close().
    QCOMPARE(test::count(db, QStringLiteral("SERVER"), QStringLiteral("SMTP_PORTA = 587")), 1);
}

void TestMail::listsAndMessageArea()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("a@b.i"), QStringLiteral("Corto"));
    addCustomer(env, QStringLiteral("C2"), QStringLiteral("rossi@example.it"),
                QStringLiteral("Mario"), QStringLiteral("Rossi"));
    test::insertRow(db, QStringLiteral("FORNITORI"),
                    {QStringLiteral("CODICE"), QStringLiteral("EMAIL"), QStringLiteral("RAG_SOC")},
                    {QStringLiteral("F1"), QStringLiteral("ordini@grossista.it"),
                     QStringLiteral("Grossista Spa")});
    test::insertRow(
        db, QStringLiteral("ORDINI"),
        {QStringLiteral("CODICE"), QStringLiteral("DATA_ORDINE"), QStringLiteral("ORDINE")},
        {QStringLiteral("O1"), QStringLiteral("2026-12-01"),
         QStringLiteral("10 x Interruttore\n5 x Presa")});
    test::insertRow(db, QStringLiteral("ORDINI"),
                    {QStringLiteral("CODICE"), QStringLiteral("ORDINE")},
                    {QStringLiteral("O2"), QStringLiteral("senza data")});
    Screen s(env);
    QCOMPARE(s.list("lista_clienti")->count(), 1);
    QCOMPARE(s.list("lista_clienti")->item(0)->text(),
             QStringLiteral("rossi@example.it     Mario      Rossi"));
    QCOMPARE(s.list("lista_fornitori")->item(0)->text(),
             QStringLiteral("ordini@grossista.it  Grossista Spa"));
    QCOMPARE(s.list("lista_ordini")->count(), 1);
    // The port field shows 25 when no server row has been saved.
    QCOMPARE(s.field("SMTP_PORTA")->text(), QStringLiteral("25"));

    QListWidget *listing = s.list("lista_messaggio");
    auto *text = child<QPlainTextEdit>(&s.s, "testo_messaggio");
    s.freeText(QStringLiteral("libero"));
    QVERIFY(text->isVisible());
    click(s.list("lista_ordini"), s.list("lista_ordini")->item(0));
    QVERIFY(listing->isVisible());
    QVERIFY(!text->isVisible());
    // The order's line breaks become CRLF in the body.
    QCOMPARE(s.s.body(), QStringLiteral("10 x Interruttore\r\n5 x Presa"));
    // A supplier empties the listing and becomes a recipient.
    click(s.list("lista_fornitori"), s.list("lista_fornitori")->item(0));
    // A supplier click empties the listing as well as adding the supplier as a recipient.
    QCOMPARE(listing->count(), 0);
    QCOMPARE(s.s.recipients(), QStringList{QStringLiteral("ordini@grossista.it")});
    s.command("componi")->click();
    QVERIFY(text->isVisible());
    // Going back to the editor restores the free text typed before the order was chosen.
    QCOMPARE(s.s.body(), QStringLiteral("libero"));
}

// "cancello" follows the EMAIL_INVIATE table. The screen opened on an empty table has it off, and
// the screen opened after the insert has it on. Answering no keeps the rows; answering yes deletes
// them and turns the button off.
void TestMail::clearSentList()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    Screen empty(env);
    QVERIFY(!empty.command("cancello")->isEnabled());
    test::insertRow(db, QStringLiteral("EMAIL_INVIATE"),
                    {QStringLiteral("DESTINATARIO"), QStringLiteral("DATA_INVIO")},
                    {QStringLiteral("a@example.it"), QStringLiteral("2026-12-01")});
    Screen s(env);
    QVERIFY(s.command("cancello")->isEnabled());
    env.dialogs().queue(false);
    s.command("cancello")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Confermi cancellazione E-mail inviate?"));
    QCOMPARE(test::count(db, QStringLiteral("EMAIL_INVIATE")), 1);
    env.dialogs().queue(true);
    s.command("cancello")->click();
    QCOMPARE(test::count(db, QStringLiteral("EMAIL_INVIATE")), 0);
    QVERIFY(!s.command("cancello")->isEnabled());
}

// With no body, "del_mess" asks nothing. With a body, answering no keeps it and answering yes
// empties it.
void TestMail::deleteMessage()
{
    test::TestEnv env;
    Screen s(env);
    s.command("del_mess")->click();
    QVERIFY(env.dialogs().shown().isEmpty()); // nothing to delete, nothing asked
    s.freeText(QStringLiteral("da buttare"));
    env.dialogs().queue(false);
    s.command("del_mess")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Confermi la cancellazione del messaggio?"));
    QCOMPARE(s.s.body(), QStringLiteral("da buttare"));
    env.dialogs().queue(true);
    s.command("del_mess")->click();
    QCOMPARE(s.s.body(), QString());
}

// The orders screen's "email" button must ask for the Emailing screen by name, exactly once.
void TestMail::supplierOrderOpensEmailing()
{
    test::TestEnv env;
    warehouse::OrdiniScreen orders(env.ctx());
    orders.show();
    orders.activate();
    QSignalSpy opened(&orders, &ui::Screen::openScreenRequested);
    QPushButton *email = child<QPushButton>(&orders, "email");
    QVERIFY(email->isEnabled());
    email->click();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().toString(), QStringLiteral("Emailing"));
}

// QTEST_MAIN builds the application object and runs every private slot in declaration order. The
// moc include is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestMail)
#include "tst_mail.moc"
