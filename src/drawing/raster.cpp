#include "raster.h"

#include <QFontMetrics>
#include <QPainter>

namespace corvane::drawing {

namespace {

QPen wholePixelPen(QRgb colour, int width)
{
    // Square caps keep the end points of one-pixel lines; round joins and caps on wider
    // pens give the rounded strokes of a brush.
    QPen pen{QColor::fromRgb(colour)};
    pen.setWidth(qMax(1, width));
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    return pen;
}

void beginAliased(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

} // namespace

QImage blankPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(White);
    return image;
}

QImage placedOnWhite(const QImage &source, QSize size)
{
    if (!source.isNull() && source.size() == size && source.format() == QImage::Format_RGB32)
        return source;
    QImage image = blankPicture(size);
    if (!source.isNull()) {
        QPainter p(&image);
        beginAliased(p);
        p.drawImage(QPoint(0, 0), source);
    }
    return image;
}

void paintLine(QImage &image, QPoint from, QPoint to, QRgb colour, int width)
{
    QPainter p(&image);
    beginAliased(p);
    p.setPen(wholePixelPen(colour, width));
    if (from == to)
        p.drawPoint(from);
    else
        p.drawLine(from, to);
}

void paintBox(QImage &image, QPoint a, QPoint b, QRgb colour, int width)
{
    const QRect r = QRect(a, b).normalized();
    QPainter p(&image);
    beginAliased(p);
    p.setPen(wholePixelPen(colour, width));
    p.setBrush(Qt::NoBrush);
    // A stroked QRect is one pixel wider and taller than the rectangle, so the size is
    // taken one less to keep the far corner on `b`.
    p.drawRect(QRect(r.topLeft(), QSize(r.width() - 1, r.height() - 1)));
}

void paintCircle(QImage &image, QPoint centre, int radius, QRgb colour, int width)
{
    if (width <= 1) {
        QPainter p(&image);
        beginAliased(p);
        p.setPen(wholePixelPen(colour, width));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(centre, radius, radius);
        return;
    }
    // Wide pens are laid out pixel by pixel: the stroker leaves a hole in the middle when the
    // pen is wider than the circle (a junction dot must come out filled), and this keeps the
    // ring symmetric about its centre.
    const double half = width / 2.0;
    const double outer = radius + half;
    const double inner = radius - half;
    const int reach = static_cast<int>(outer);
    const QRect area =
        QRect(centre - QPoint(reach, reach), centre + QPoint(reach, reach)) & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double dx = x - centre.x();
            const double dy = y - centre.y();
            const double d2 = dx * dx + dy * dy;
            if (d2 <= outer * outer && (inner <= 0 || d2 >= inner * inner))
                image.setPixel(x, y, colour);
        }
}

namespace {

// Calls `set(x, y)` for every pixel of the picture within half the diameter of the centre:
// symmetric about the centre, the centre included.
template <typename Set> void forDisc(const QImage &image, QPoint centre, int diameter, Set set)
{
    const double r = diameter / 2.0;
    const int reach = static_cast<int>(r);
    const QRect area =
        QRect(centre - QPoint(reach, reach), centre + QPoint(reach, reach)) & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const double dx = x - centre.x();
            const double dy = y - centre.y();
            if (dx * dx + dy * dy <= r * r)
                set(x, y);
        }
}

} // namespace

void paintDisc(QImage &image, QPoint centre, int diameter, QRgb colour)
{
    forDisc(image, centre, diameter, [&](int x, int y) { image.setPixel(x, y, colour); });
}

void copyDisc(QImage &image, const QImage &from, QPoint centre, int diameter)
{
    forDisc(image, centre, diameter, [&](int x, int y) {
        if (from.valid(x, y))
            image.setPixel(x, y, from.pixel(x, y));
    });
}

void paintPixel(QImage &image, QPoint at, QRgb colour)
{
    if (image.rect().contains(at))
        image.setPixel(at, colour);
}

QFont aliasedFont(QFont font)
{
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

QRect textBox(const QString &text, const QFont &font, QPoint topLeft)
{
    const QFontMetrics metrics(aliasedFont(font));
    return QRect(topLeft, QSize(metrics.horizontalAdvance(text), metrics.height()));
}

void paintText(QImage &image, const QString &text, const QFont &font, QPoint topLeft,
               QColor background)
{
    const QFont f = aliasedFont(font);
    const QRect box = textBox(text, f, topLeft);
    QPainter p(&image);
    beginAliased(p);
    if (background.alpha() != 0)
        p.fillRect(box, background);
    p.setFont(f);
    p.setPen(QColor::fromRgb(Black));
    p.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

} // namespace corvane::drawing
