#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

namespace corvane::drawing {

// Colours shared by both sheets.
inline constexpr QRgb White = 0xffffffff;
inline constexpr QRgb Black = 0xff000000;
inline constexpr QRgb PreviewGrey = 0xffc0c0c0; // RGB 192,192,192: rubber-band previews

// A white RGB32 picture of the given size.
QImage blankPicture(QSize size);

// `source` as an RGB32 picture of exactly `size`: smaller or larger pictures are laid on
// white from the top-left corner, unscaled. A null source gives a blank picture.
QImage placedOnWhite(const QImage &source, QSize size);

// Painting in whole pixels, antialiasing off. Pixels outside the picture are clipped.
// A straight line that includes both end points.
void paintLine(QImage &image, QPoint from, QPoint to, QRgb colour, int width = 1);
// The outline of the box whose opposite corners are `a` and `b`, both included.
void paintBox(QImage &image, QPoint a, QPoint b, QRgb colour, int width = 1);
// The outline of a circle of `radius` around `centre`, the pen centred on the outline.
void paintCircle(QImage &image, QPoint centre, int radius, QRgb colour, int width = 1);
// A filled disc of `diameter` pixels centred on `centre`.
void paintDisc(QImage &image, QPoint centre, int diameter, QRgb colour);
// The same disc taken from `from` (a picture of the same size).
void copyDisc(QImage &image, const QImage &from, QPoint centre, int diameter);
// One pixel, ignored off the picture.
void paintPixel(QImage &image, QPoint at, QRgb colour);

// `font` without font smoothing, so text lands in the picture as pure black on white.
QFont aliasedFont(QFont font);
// The box a text takes with its top-left corner at `topLeft`.
QRect textBox(const QString &text, const QFont &font, QPoint topLeft);
// Black text with its top-left corner at `topLeft`; `background` fills its box first
// unless it is fully transparent.
void paintText(QImage &image, const QString &text, const QFont &font, QPoint topLeft,
               QColor background = Qt::transparent);

} // namespace corvane::drawing
