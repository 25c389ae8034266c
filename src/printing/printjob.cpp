/*
 * Runs one print command from the choice of printer to the end of the document. Every failure
 * after the surface exists goes through a single abort path, which turns the surface's own reason,
 * or a fallback, into the outcome.
 */
#include "printjob.h"

namespace corvane::printing {

PrintOutcome runPrintJob(Printers &printers, const PrintJob &job, const DrawDocument &draw)
{
    if (!printers.hasPrinter())
        return {PrintOutcome::NoPrinter, {}};
    const QString printer = printers.current();
    const auto surface = printers.begin(printer, job.title, job.orientation);
    if (!surface)
        return {PrintOutcome::Failed,
                QStringLiteral("la stampante %1 non è disponibile").arg(printer)};

    // A reason already stored on the surface wins over the fallback, and it is read before abort()
    // drops the document.
    auto aborted = [&](const QString &fallback) {
        const QString reason = surface->failed() ? surface->failure() : fallback;
        surface->abort();
        return PrintOutcome{PrintOutcome::Failed, reason};
    };
    // A surface that is failed from the start always has a reason, so the empty fallback is never
    // shown.
    if (surface->failed())
        return aborted(QString());
    if (!job.printerFontFile.isEmpty())
        CARICA_CARATTERI(*surface, job.printerFontFile);
    if (!draw(*surface) || surface->failed())
        return aborted(QStringLiteral("il documento non è stato completato"));
    if (!surface->endDocument())
        return aborted(QStringLiteral("la stampante non ha accettato il documento"));
    // This is Printed with an empty reason.
    return {};
}

} // namespace corvane::printing
