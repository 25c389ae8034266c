#pragma once

#include "printing/printjob.h"

namespace corvane::ui {

class AppContext;

// The printer check a print command starts with: false, after saying "Nessuna
// stampante installata!", when no printer is installed.
bool printerReady(AppContext &ctx);

// Prints one document on the current printer with the printer font of caratteri.cfg.
// When it fails nothing is printed and the user is told why; true when printed.
bool printDocument(AppContext &ctx, const QString &title, printing::Orientation orientation,
                   const printing::DrawDocument &draw);

} // namespace corvane::ui
