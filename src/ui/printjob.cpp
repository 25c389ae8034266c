/*
 * Connects screens to the printing layer. printerReady checks that a printer is installed.
 * printDocument builds a PrintJob from the title, the orientation and the caratteri.cfg path, runs
 * it, and turns each PrintOutcome status into a bool, telling the user about a missing printer or
 * a failure and its reason.
 */
#include "printjob.h"

#include "context.h"

namespace corvane::ui {

namespace {

void sayNoPrinter(AppContext &ctx)
{
    ctx.dialogs().message(QStringLiteral("Nessuna stampante installata!"), Icon::Error);
}

} // namespace

bool printerReady(AppContext &ctx)
{
    if (ctx.printers().hasPrinter())
        return true;
    sayNoPrinter(ctx);
    return false;
}

bool printDocument(AppContext &ctx, const QString &title, printing::Orientation orientation,
                   const printing::DrawDocument &draw)
{
    const printing::PrintJob job{title, orientation, ctx.path(QStringLiteral("caratteri.cfg"))};
    const printing::PrintOutcome outcome = printing::runPrintJob(ctx.printers(), job, draw);
    switch (outcome.status) {
    case printing::PrintOutcome::Printed:
        return true;
    case printing::PrintOutcome::NoPrinter:
        sayNoPrinter(ctx);
        return false;
    case printing::PrintOutcome::Failed:
        ctx.dialogs().message(
            QStringLiteral("Impossibile stampare il documento: ") + outcome.reason, Icon::Error);
        return false;
    }
    // Reached only if status holds a value outside the three enumerators; it keeps every path
    // returning a value.
    return false;
}

} // namespace corvane::ui
