#pragma once

#include <QString>
#include <QStringList>

namespace corvane::data {

// The program folder: $CORVANE_HOME when set, else the user's application data folder.
QString defaultDataFolder();

// File names inside the data folder.
namespace files {
inline constexpr const char *Database = "bancadati.MDB";
inline constexpr const char *Towns = "COMUNI.MDB";
inline constexpr const char *PlaceCodes = "citta.mdb";
inline constexpr const char *Settings = "corvane.ini";
inline constexpr const char *PrinterFont = "caratteri.cfg";
inline constexpr const char *OrderPrinterFont = "carat_ordini.cfg";
inline constexpr const char *UpgradeMarker = "start_upg.upg";
inline constexpr const char *Backgrounds = "sfondi";
inline constexpr const char *Help = "index.html";
} // namespace files

// Path of a file in the folder; an existing file whose name differs only in case
// is found too (the program's file names were always matched that way).
QString dataFile(const QString &folder, const QString &name);

// Creates the folder and every database file that is missing. Existing files are
// never touched. Returns false (with a reason) when something could not be made.
bool ensureDatabases(const QString &folder, QString *error = nullptr);

// The database files of the folder still in the older collated format: their
// conversion failed (a full disk, a file held by another program), and the program
// must not work on them, its look-ups would find nothing.
QStringList filesInOlderFormat(const QString &folder);

} // namespace corvane::data
