/*
 * Draws the sales analysis page: the chart image at the top left corner, then four label-and-value
 * lines.
 */
#include "salesanalysis.h"

namespace corvane::printing {

void drawSalesAnalysis(PrintSurface &surface, const SalesAnalysisPage &page)
{
    surface.picture(page.chart, QRectF(0, 0, kSalesChartWidthMm, kSalesChartHeightMm));
    const QStringList lines = {
        QStringLiteral("Analisi vendite da   ") + page.from + QStringLiteral(" a   ") + page.to,
        QStringLiteral("Numero giorni analizzati      ") + QString::number(page.days),
        QStringLiteral("Totale importi                ") + page.total,
        QStringLiteral("Importo medio                 ") + page.average};
    // The lines start at 10 mm across and 135 mm down, 15 mm below the 120 mm chart, each one
    // lineHeight below the last.
    double y = 135;
    for (const QString &line : lines) {
        surface.textAt(10, y, line);
        y += surface.lineHeight();
    }
}

} // namespace corvane::printing
