#include "archivecopy.h"

#include "data/datafolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

#include <sqlite3.h>

namespace corvane::backup {

namespace {

const char *const kCopiesFolder = "copie";
const char *const kPartialSuffix = ".parziale";

// A copy folder: its date-time name, and a number when two copies share a second.
const QRegularExpression &copyName()
{
    static const QRegularExpression re(QStringLiteral("^(\\d{8}-\\d{6})(?:-(\\d+))?$"));
    return re;
}

// Copies one database page by page through SQLite's online backup, so that a
// database open in another program is copied as one consistent state.
bool backupDatabase(const QString &source, const QString &target, QString *error)
{
    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &to,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup *b = sqlite3_backup_init(to, "main", from, "main");
        if (!b) {
            rc = sqlite3_errcode(to);
        } else {
            // Pages are copied in steps so a busy database is retried, not failed.
            do {
                rc = sqlite3_backup_step(b, 256);
                if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    sqlite3_sleep(100);
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
            // The step's own error is in its result; finish reports the target's.
            const int finished = sqlite3_backup_finish(b);
            if (rc == SQLITE_OK)
                rc = finished;
        }
    }
    if (rc != SQLITE_OK && error)
        *error = QFileInfo(source).fileName() + QStringLiteral(": ") +
                 QString::fromUtf8(sqlite3_errstr(rc));
    sqlite3_close(to);
    sqlite3_close(from);
    return rc == SQLITE_OK;
}

bool copyPlainFile(const QString &source, const QString &target, QString *error)
{
    QFile in(source);
    if (in.copy(target))
        return true;
    if (error)
        *error = QFileInfo(source).fileName() + QStringLiteral(": ") + in.errorString();
    return false;
}

// Copies beyond the last kCopiesKept go, oldest first; a copy that cannot be
// removed is left for the next run.
void removeOldCopies(const QString &dataFolder)
{
    const QStringList copies = archiveCopies(dataFolder);
    const QDir folder(QDir(dataFolder).filePath(QString::fromLatin1(kCopiesFolder)));
    for (qsizetype i = 0; i + kCopiesKept < copies.size(); ++i)
        QDir(folder.filePath(copies.at(i))).removeRecursively();
}

} // namespace

QStringList archiveCopies(const QString &dataFolder)
{
    const QDir folder(QDir(dataFolder).filePath(QString::fromLatin1(kCopiesFolder)));
    QStringList copies;
    for (const QString &name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (copyName().match(name).hasMatch())
            copies << name;
    // By time, then by the number of copies made in the same second ("-10" after "-9").
    auto key = [](const QString &name) {
        const QRegularExpressionMatch m = copyName().match(name);
        return std::make_pair(m.captured(1), m.captured(2).toInt());
    };
    std::sort(copies.begin(), copies.end(),
              [&key](const QString &a, const QString &b) { return key(a) < key(b); });
    return copies;
}

QString copyArchive(const QString &dataFolder, const QDateTime &when, QString *error)
{
    auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return QString();
    };
    const QString database = data::dataFile(dataFolder, QString::fromLatin1(data::files::Database));
    if (!QFileInfo(database).isFile())
        return fail(QStringLiteral("Archivio non trovato: ") + database);

    // The databases first; the towns the user added live in COMUNI.MDB. The place
    // codes of citta.mdb are reference data the program rebuilds: not copied.
    struct Item
    {
        QString path;
        bool database;
    };
    QList<Item> items{{database, true}};
    auto addIfPresent = [&items, &dataFolder](const char *name, bool isDatabase) {
        const QString path = data::dataFile(dataFolder, QString::fromLatin1(name));
        if (QFileInfo(path).isFile())
            items.append({path, isDatabase});
    };
    addIfPresent(data::files::Towns, true);
    addIfPresent(data::files::Settings, false);
    addIfPresent(data::files::PrinterFont, false);
    addIfPresent(data::files::OrderPrinterFont, false);

    const QDir copies(QDir(dataFolder).filePath(QString::fromLatin1(kCopiesFolder)));
    if (!QDir().mkpath(copies.path()))
        return fail(QStringLiteral("Impossibile creare la cartella ") + copies.path());
    const QString stamp = when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = copies.filePath(stamp);
    for (int n = 2;
         QFileInfo::exists(target) || QFileInfo::exists(target + QLatin1String(kPartialSuffix));
         ++n)
        target = copies.filePath(QStringLiteral("%1-%2").arg(stamp).arg(n));
    const QString partial = target + QLatin1String(kPartialSuffix);
    if (!QDir().mkpath(partial))
        return fail(QStringLiteral("Impossibile creare la cartella ") + partial);

    QString reason;
    bool ok = true;
    for (const Item &item : items) {
        const QString into = QDir(partial).filePath(QFileInfo(item.path).fileName());
        ok = item.database ? backupDatabase(item.path, into, &reason)
                           : copyPlainFile(item.path, into, &reason);
        if (!ok)
            break;
    }
    if (ok && !QDir().rename(partial, target)) {
        ok = false;
        reason = QStringLiteral("impossibile rinominare ") + partial;
    }
    if (!ok) {
        QDir(partial).removeRecursively();
        return fail(QStringLiteral("Copia non riuscita: ") + reason);
    }
    removeOldCopies(dataFolder);
    return target;
}

} // namespace corvane::backup
