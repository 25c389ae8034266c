#include "archivecopy.h"

#include "data/datafolder.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace corvane::backup {

QString copyArchive(const QString &dataFolder, const QDateTime &when, QString *error)
{
    const QString source = data::dataFile(dataFolder, QString::fromLatin1(data::files::Database));
    if (!QFile::exists(source)) {
        if (error)
            *error = QStringLiteral("Archivio non trovato: ") + source;
        return QString();
    }
    const QString folder = QDir(dataFolder).filePath(QStringLiteral("copie"));
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("Impossibile creare la cartella ") + folder;
        return QString();
    }
    QString target = QDir(folder).filePath(
        QStringLiteral("bancadati-%1.MDB").arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    for (int n = 2; QFile::exists(target); ++n)
        target = QDir(folder).filePath(QStringLiteral("bancadati-%1-%2.MDB")
                                           .arg(when.toString(QStringLiteral("yyyyMMdd-HHmmss")))
                                           .arg(n));
    const QString partial = target + QStringLiteral(".parziale");

    sqlite3 *from = nullptr;
    sqlite3 *to = nullptr;
    int rc = sqlite3_open_v2(QFile::encodeName(source).constData(), &from, SQLITE_OPEN_READONLY, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_open_v2(QFile::encodeName(partial).constData(), &to,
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
            sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE)
                rc = sqlite3_errcode(to);
        }
    }
    const QString message = QString::fromUtf8(to ? sqlite3_errmsg(to) : (from ? sqlite3_errmsg(from) : "open failed"));
    sqlite3_close(to);
    sqlite3_close(from);
    if (rc != SQLITE_OK || !QFile::rename(partial, target)) {
        QFile::remove(partial);
        if (error)
            *error = QStringLiteral("Copia non riuscita: ") + message;
        return QString();
    }
    return target;
}

} // namespace corvane::backup
