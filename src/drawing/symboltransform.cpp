#include "symboltransform.h"

#include "raster.h"

#include <QPainter>
#include <cmath>

namespace corvane::drawing {

QImage zoomedSymbol(const QImage &library, const QImage &current, int width, int height)
{
    if (width <= 0 || height <= 0 || library.isNull())
        return current;
    // Plain pixel stretching keeps a black-on-white symbol black on white.
    return library.convertToFormat(QImage::Format_RGB32)
        .scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

void stampSymbol(QImage &sheet, const QImage &symbol, QPoint centre)
{
    if (symbol.isNull())
        return;
    QPainter p(&sheet);
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(centre - QPoint(symbol.width() / 2, symbol.height() / 2),
                symbol.convertToFormat(QImage::Format_RGB32));
}

QImage rotatedSymbol(const QImage &source, double radians)
{
    const QImage src = source.convertToFormat(QImage::Format_RGB32);
    // Every rotation starts from white, so no pixel of an earlier rotation survives.
    QImage out = blankPicture(src.size());
    const int cx = src.width() / 2;
    const int cy = src.height() / 2;
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    for (int y = 0; y < out.height(); ++y) {
        const int j = y - cy;
        for (int x = 0; x < out.width(); ++x) {
            const int i = x - cx;
            const int sx = cx + static_cast<int>(std::lround(i * c - j * s));
            const int sy = cy + static_cast<int>(std::lround(i * s + j * c));
            if (sx >= 0 && sy >= 0 && sx < src.width() && sy < src.height())
                out.setPixel(x, y, src.pixel(sx, sy));
        }
    }
    return out;
}

QImage RotationCycle::next(const QImage &working)
{
    const int step = m_clicks % 5; // 0..4 for clicks 1..5 of a cycle
    ++m_clicks;
    if (step < 3) {
        m_lastAngle = m_nextIsHalf ? HalfTurn : QuarterTurn;
        m_nextIsHalf = !m_nextIsHalf;
        m_lastSource = working;
        m_lastRotation = rotatedSymbol(working, m_lastAngle);
        return m_lastRotation;
    }
    // The mirrors show the last rotation; when another symbol (or zoom) was chosen since, that
    // rotation is taken of the symbol in hand, so the stamp is never of a symbol left behind.
    if (m_lastRotation.isNull() || m_lastSource != working) {
        m_lastSource = working;
        m_lastRotation = rotatedSymbol(working, m_lastAngle);
    }
    return step == 3 ? m_lastRotation.mirrored(true, false) : m_lastRotation.mirrored(false, true);
}

} // namespace corvane::drawing
