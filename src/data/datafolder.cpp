/*
 * Locates the program's data folder and its files, and prepares them at start. ensureDatabases
 * creates the folder, builds each missing database under a temporary name and renames it into
 * place, then tries to bring the two town files to the key-column format. dataFile resolves every
 * path here, so each step finds a file whatever the case of its name. filesInOlderFormat reads
 * each file's format number, so the caller can refuse to work on files whose conversion failed.
 * Every database opened here gets its own connection name and is closed again before the function
 * returns.
 */
#include "datafolder.h"

#include "conversion.h"
#include "database.h"
#include "schema.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace corvane::data {

QString defaultDataFolder()
{
    // An empty or unset CORVANE_HOME falls through to the platform location; a relative value is
    // made absolute against the current directory.
    const QString env = qEnvironmentVariable("CORVANE_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    // When Qt reports no writable location, ~/.local/share is used instead.
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.local/share");
    return base + QStringLiteral("/corvane");
}

// The exact name wins; otherwise the first listed entry that matches ignoring case. With no match
// the exact path comes back, so a caller can create the file under the expected name. For
// "COMUNI.MDB" in a folder holding "comuni.mdb", the result is folder/comuni.mdb.
QString dataFile(const QString &folder, const QString &name)
{
    QDir dir(folder);
    const QString exact = dir.filePath(name);
    if (QFile::exists(exact))
        return exact;
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return exact;
}

namespace {

using Creator = bool (*)(QSqlDatabase &, QString *);

bool createIfMissing(const QString &folder, const QString &name, Creator create, QString *error)
{
    // An existing file returns true at once, whatever its content; only a missing one is built by
    // `create`.
    const QString path = dataFile(folder, name);
    if (QFile::exists(path))
        return true;
    // Build beside the final name, then move into place, so a failed start never
    // leaves a half-made database that later starts would take as complete.
    const QString temp = path + QStringLiteral(".nuovo");
    // A leftover from an earlier failed start is removed first, so the build starts from an empty
    // file.
    QFile::remove(temp);
    const QString conn = QStringLiteral("corvane-create-") + name;
    bool ok = false;
    {
        // The handle lives only in this block, so it is gone before closeDatabase drops the
        // connection.
        QSqlDatabase db = openDatabase(temp, conn);
        ok = db.isOpen() && create(db, error);
    }
    closeDatabase(conn);
    if (ok)
        ok = QFile::rename(temp, path);
    if (!ok) {
        QFile::remove(temp);
        // A reason already set by `create` is kept; only a failure that gave none gets the generic
        // message.
        if (error && error->isEmpty())
            *error = QStringLiteral("cannot create ") + path;
    }
    return ok;
}

} // namespace

bool ensureDatabases(const QString &folder, QString *error)
{
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = QStringLiteral("cannot create folder ") + folder;
        return false;
    }
    // The && stops at the first file that fails, so later files stay unmade and `error` holds that
    // file's reason.
    const bool ok =
        createIfMissing(folder, QString::fromLatin1(files::Database), createMainDatabase, error) &&
        createIfMissing(folder, QString::fromLatin1(files::Towns), createTownsDatabase, error) &&
        createIfMissing(folder, QString::fromLatin1(files::PlaceCodes), createPlaceCodesDatabase,
                        error);
    if (!ok)
        return false;
    // Town files of the older collated format are converted once; bancadati.MDB is
    // converted by the start-up upgrade, after its missing fields are added. A failed
    // conversion leaves the file as it was: the program still starts on it.
    const QList<std::pair<const char *, DataFile>> towns = {
        {files::Towns, DataFile::Towns}, {files::PlaceCodes, DataFile::PlaceCodes}};
    // Each town file gets its conversion attempt and then its new key columns. Neither failure
    // stops the loop or changes the result, which stays true once the files exist.
    for (const auto &[name, kind] : towns) {
        QString why;
        const QString path = dataFile(folder, QString::fromLatin1(name));
        if (!convertFileToKeyColumns(path, schemaScript(kind), &why)) {
            qCWarning(lcData) << "conversion to key columns failed, the file is left as it was:"
                              << path << why;
            continue;
        }
        const QString conn = QStringLiteral("new-keys");
        {
            QSqlDatabase db = openDatabase(path, conn);
            if (!addNewKeyColumns(db, schemaScript(kind), &why))
                qCWarning(lcData) << "new key columns not added, the file is left as it was:" << path << why;
        }
        closeDatabase(conn);
    }
    return true;
}

QStringList filesInOlderFormat(const QString &folder)
{
    QStringList out;
    for (const char *name : {files::Database, files::Towns, files::PlaceCodes}) {
        const QString path = dataFile(folder, QString::fromLatin1(name));
        if (!QFile::exists(path))
            continue;
        const QString conn = QStringLiteral("format-probe");
        {
            QSqlDatabase db = openDatabase(path, conn);
            // A file that will not open is not listed; a format below kKeyColumnsFormat means 0 or
            // 1, the collated format.
            if (db.isOpen() && dialect::fileFormat(db) < kKeyColumnsFormat)
                out << QString::fromLatin1(name);
        }
        closeDatabase(conn);
    }
    return out;
}

} // namespace corvane::data
