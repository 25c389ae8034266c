#pragma once

#include <QList>
#include <QRectF>
#include <QString>

class QImage;
class QPainter;

namespace corvane::printing {

// A barcode as bars and its human-readable line, in the encoder's own units (one unit is
// one narrow module), so it can be drawn at any size on screen, paper or PDF.
struct Barcode
{
    struct Text
    {
        QPointF baseline; // centre of the text's baseline
        double size = 0;  // font height
        QString text;
    };
    QSizeF size;
    QList<QRectF> bars;
    QList<Text> texts;
    QString error; // why nothing could be drawn, for a text no symbology can hold

    bool isNull() const { return bars.isEmpty(); }
};

// The barcode of a text: EAN-13 for a valid EAN, Code 128 for anything else. An empty
// text gives an empty barcode; so does a text Code 128 cannot hold (characters beyond
// Latin-1), with the reason in `error`.
Barcode makeBarcode(const QString &text);

// Draws the barcode stretched over the target rectangle, black on what is there.
void drawBarcode(QPainter &painter, const QRectF &target, const Barcode &barcode);

// The barcode as a picture of the given size in pixels, on white; a null picture for an
// empty barcode.
QImage barcodeImage(const Barcode &barcode, const QSize &pixels);

} // namespace corvane::printing
