#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace corvane::backup {

// How many copies the "copie" folder keeps: the oldest beyond these are removed.
inline constexpr int kCopiesKept = 10;

// Copies every file of a data folder that holds the user's data into one new
// folder of "copie" named by the date and time (yyyyMMdd-HHmmss): the databases
// bancadati.MDB and COMUNI.MDB with SQLite's online backup, the settings files
// corvane.ini, caratteri.cfg and carat_ordini.cfg when present. The copy is
// written under a temporary name and takes its own only when complete; then the
// copies beyond the last kCopiesKept are removed. Returns the folder written, or
// an empty string with the reason in *error (nothing half-written is left).
QString copyArchive(const QString &dataFolder, const QDateTime &when, QString *error);

// The copy folders of "copie", oldest first (other files and folders left out).
QStringList archiveCopies(const QString &dataFolder);

} // namespace corvane::backup
