#pragma once

#include "printsurface.h"

#include <QImage>
#include <QRectF>

namespace corvane::printing {

// An installation drawing on paper: one page with the picture at its natural size on screen
// (96 pixels to the inch), its top-left corner 20 twips into the area the printer can mark.
QRectF drawingRectMm(QSize pixels);
void drawDrawing(PrintSurface &surface, const QImage &drawing);

} // namespace corvane::printing
