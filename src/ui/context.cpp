/*
 * Builds the context each screen shares. Missing services are filled in with defaults, and system
 * printers get a PDF folder inside the data folder. A process-wide counter gives every context its
 * own prefix for connection names, so two contexts never share a named database connection.
 * Connections open lazily and are reused while open, and the destructor closes them by those same
 * names. prepareDataFolder creates only the files the data folder lacks.
 */
#include "context.h"

#include "artwork.h"
#include "data/database.h"
#include "data/datafolder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <atomic>

// Q_INIT_RESOURCE must be called outside any namespace, so it sits in this file-scope function.
static void initUiResources()
{
    Q_INIT_RESOURCE(ui_resources);
}

namespace corvane::ui {

namespace {
// The first context gets the prefix "corvane-1-", so its shared connection is named
// "corvane-1-main" and a second context's is "corvane-2-main".
std::atomic<int> g_contexts{0};
}

AppContext::AppContext(QString dataFolder, Services services)
    : m_dataFolder(std::move(dataFolder)), m_services(std::move(services)),
      m_prefix(QStringLiteral("corvane-%1-").arg(++g_contexts))
{
    if (!m_services.dialogs)
        m_services.dialogs = std::make_unique<ScriptedDialogs>();
    if (!m_services.clock)
        m_services.clock = std::make_unique<SystemClock>();
    if (!m_services.printers)
        m_services.printers = std::make_unique<printing::RecordingPrinters>();
    // Only system printers get a default PDF folder, for example "<data folder>/PDF"; other
    // printer services are left as given.
    if (auto *system = dynamic_cast<printing::SystemPrinters *>(m_services.printers.get()))
        system->setDefaultPdfFolder(QDir(m_dataFolder).filePath(QStringLiteral("PDF")));
    if (!m_services.desktop)
        m_services.desktop = std::make_unique<RecordingDesktop>();
    if (!m_services.scanner)
        m_services.scanner = std::make_unique<SaneScanner>();
    if (!m_services.mail)
        m_services.mail = std::make_unique<CurlMail>();
}

AppContext::~AppContext()
{
    // These are the three names connection() uses, so every connection this context opened is
    // closed here.
    for (const char *n : {"main", "towns", "codes"})
        data::closeDatabase(m_prefix + QLatin1String(n));
}

AppContext::Services AppContext::systemServices()
{
    Services s;
    s.dialogs = std::make_unique<WidgetDialogs>();
    s.clock = std::make_unique<SystemClock>();
    s.printers = std::make_unique<printing::SystemPrinters>();
    s.desktop = std::make_unique<SystemDesktop>();
    s.scanner = std::make_unique<SaneScanner>();
    auto mail = std::make_unique<CurlMail>();
    // A firm's own mail server may carry a certificate of its own: trusted through
    // this file, never by switching the check off.
    mail->setCaFile(qEnvironmentVariable("CORVANE_SMTP_CA"));
    s.mail = std::move(mail);
    return s;
}

QString AppContext::path(const QString &fileName) const
{
    return data::dataFile(m_dataFolder, fileName);
}

QSqlDatabase AppContext::connection(const QString &name, const QString &file)
{
    const QString conn = m_prefix + name;
    if (QSqlDatabase::contains(conn)) {
        // Passing false looks the connection up without opening it. A connection closed by
        // closeDatabase() is still registered, so it falls through and is opened again.
        QSqlDatabase db = QSqlDatabase::database(conn, false);
        if (db.isOpen())
            return db;
    }
    return data::openDatabase(path(file), conn);
}

QSqlDatabase AppContext::db()
{
    return connection(QStringLiteral("main"), QString::fromLatin1(data::files::Database));
}

void AppContext::reopenDatabase()
{
    // Calling db() is enough: connection() returns an open connection untouched and opens it only
    // when closed.
    db();
}

void AppContext::reconnectDatabase()
{
    // This goes straight to openDatabase and skips connection()'s is-open check.
    data::openDatabase(path(QString::fromLatin1(data::files::Database)), m_prefix + QStringLiteral("main"));
}

void AppContext::closeDatabase()
{
    const QString conn = m_prefix + QStringLiteral("main");
    if (QSqlDatabase::contains(conn))
        QSqlDatabase::database(conn, false).close();
}

QSqlDatabase AppContext::townsDb()
{
    return connection(QStringLiteral("towns"), QString::fromLatin1(data::files::Towns));
}

QSqlDatabase AppContext::placeCodesDb()
{
    return connection(QStringLiteral("codes"), QString::fromLatin1(data::files::PlaceCodes));
}

QString AppContext::version()
{
    return QStringLiteral("%1.%2.%3")
        .arg(CORVANE_VERSION_MAJOR)
        .arg(CORVANE_VERSION_MINOR)
        .arg(CORVANE_VERSION_PATCH);
}

bool prepareDataFolder(const QString &folder, QString *error)
{
    // The resources must be registered before the help page is copied out of them below.
    initUiResources();
    if (!data::ensureDatabases(folder, error))
        return false;
    const QString sfondi = QDir(folder).filePath(QString::fromLatin1(data::files::Backgrounds));
    if (!writeBackgrounds(sfondi)) {
        if (error)
            *error = QStringLiteral("cannot write the background pictures");
        return false;
    }
    const QString button = QDir(sfondi).filePath(QStringLiteral("bottoni.png"));
    if (!QFile::exists(button))
        resourcePicture(QStringLiteral("BOTTONI")).save(button);
    const QString help = data::dataFile(folder, QString::fromLatin1(data::files::Help));
    if (!QFile::exists(help)) {
        QFile::copy(QStringLiteral(":/help/index.html"), help);
        // A file copied out of Qt resources comes out read-only, so the owner is given write
        // access.
        QFile::setPermissions(help, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
    }
    return true;
}

} // namespace corvane::ui
