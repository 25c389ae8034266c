#pragma once

#include <QString>

namespace corvane::core {

// The printer font of caratteri.cfg / carat_ordini.cfg: four items, one a line.
struct PrinterFont
{
    QString name = QStringLiteral("Arial");
    int size = 10;
    bool italic = false;
    bool bold = false;
    bool operator==(const PrinterFont &) const = default;
};

// Writes the four items atomically: the name quoted, the size, then #TRUE#/#FALSE#.
bool writePrinterFont(const QString &path, const PrinterFont &font);
// Reads the four items; false when the file is missing or unreadable.
bool readPrinterFont(const QString &path, PrinterFont *font);
// The font the printer gets: Arial when the file is missing; otherwise the file's
// font with an empty name made "Courier New" and a size of 0 made 10.
PrinterFont loadPrinterFont(const QString &path);

// First item of a small marker file such as start_upg.upg (empty when missing).
QString readFirstItem(const QString &path);
bool writeSingleLine(const QString &path, const QString &text);

} // namespace corvane::core
