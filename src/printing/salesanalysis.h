#pragma once

#include "printsurface.h"

#include <QImage>
#include <QString>

namespace corvane::printing {

// The printed sales analysis: the chart as shown and the figures of the period.
struct SalesAnalysisPage
{
    QImage chart; // drawn at print resolution for 202 x 120 mm
    QString from, to;
    int days = 0;
    QString total, average;
};

// The chart 202 mm wide and 120 mm high at the top left corner of the page, then from
// 10 mm / 135 mm the period, the days, the total and the average, a line each.
void drawSalesAnalysis(PrintSurface &surface, const SalesAnalysisPage &page);

// The chart's size on paper, in mm.
inline constexpr double kSalesChartWidthMm = 202;
inline constexpr double kSalesChartHeightMm = 120;

} // namespace corvane::printing
