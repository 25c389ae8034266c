#pragma once

#include <QImage>
#include <QPoint>

namespace corvane::drawing {

// The working symbol at a zoom of `width` x `height` pixels, stretched from the library
// picture. A 0 in either value keeps `current` as it is.
QImage zoomedSymbol(const QImage &library, const QImage &current, int width, int height);

// Stamps `symbol` centred on `centre`, combining it with the sheet so that the symbol's white
// leaves the drawing under it visible (bitwise AND of the colours).
void stampSymbol(QImage &sheet, const QImage &symbol, QPoint centre);

// `source` turned about its centre by `radians`: each destination pixel at offset (i, j) from
// the centre takes the source pixel at that offset turned by the angle, both coordinates
// rounded to whole pixels. Pixels whose source lies outside the picture stay white.
QImage rotatedSymbol(const QImage &source, double radians);

// The "Ruota simbolo e copia" command: clicks form cycles of five. Clicks 1 to 3 of a cycle
// rotate the working symbol, alternately by a half and a quarter turn (3.14 and 3.14 / 2
// radians, the very first a half turn), each from the unrotated symbol; click 4 shows the
// last rotation mirrored left to right, click 5 mirrored top to bottom.
class RotationCycle
{
public:
    static constexpr double HalfTurn = 3.14;
    static constexpr double QuarterTurn = 3.14 / 2;

    // One click: the picture to stamp from now on.
    QImage next(const QImage &working);
    int clicks() const { return m_clicks; }

private:
    int m_clicks = 0;
    bool m_nextIsHalf = true;
    double m_lastAngle = 0;
    QImage m_lastSource;
    QImage m_lastRotation;
};

} // namespace corvane::drawing
