#include "drawingprint.h"

namespace corvane::printing {

namespace {

constexpr double MmPerInch = 25.4;
// The screen resolution the drawing is drawn at: one pixel is 1/96 inch on paper.
constexpr double PixelsPerInch = 96;
// The corner of the picture: 20 twips (1/1440 inch each) from the printer's own origin.
constexpr double CornerMm = 20.0 / 1440.0 * MmPerInch;

} // namespace

QRectF drawingRectMm(QSize pixels)
{
    const double mmPerPixel = MmPerInch / PixelsPerInch;
    return QRectF(CornerMm, CornerMm, pixels.width() * mmPerPixel, pixels.height() * mmPerPixel);
}

void drawDrawing(PrintSurface &surface, const QImage &drawing)
{
    // The printer's coordinates start where it can mark, as on the old printer object.
    surface.setOrigin(surface.printableArea().topLeft());
    surface.picture(drawing, drawingRectMm(drawing.size()));
}

} // namespace corvane::printing
