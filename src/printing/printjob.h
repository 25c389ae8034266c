#pragma once

#include "printers.h"
#include "printsurface.h"

#include <QString>
#include <functional>

namespace corvane::printing {

// One print command's document: the name the print queue shows, the orientation,
// and the printer font file applied before drawing (none when empty).
struct PrintJob
{
    QString title;
    Orientation orientation = Orientation::Portrait;
    QString printerFontFile;
};

// Draws the whole document; false (or a surface marked failed) when it cannot.
using DrawDocument = std::function<bool(PrintSurface &)>;

struct PrintOutcome
{
    enum Status { Printed, NoPrinter, Failed };
    Status status = Printed;
    QString reason; // why it failed, in words for the user
    bool printed() const { return status == Printed; }
};

// Every print command runs through here: a printer must be installed; the document
// begins on the current printer, gets the printer font, is drawn and ended. Any
// failure (the printer does not start, the drawing gives up, the end is refused)
// aborts the document, so nothing half-done is printed or left as a file.
PrintOutcome runPrintJob(Printers &printers, const PrintJob &job, const DrawDocument &draw);

} // namespace corvane::printing
