#pragma once

#include <QDateTime>
#include <QString>

namespace corvane::backup {

// Copies the database of a data folder with SQLite's online backup into the
// folder's "copie" subfolder, as bancadati-<yyyyMMdd-HHmmss>.MDB. Returns the
// path written, or an empty string with the reason in *error.
QString copyArchive(const QString &dataFolder, const QDateTime &when, QString *error);

} // namespace corvane::backup
