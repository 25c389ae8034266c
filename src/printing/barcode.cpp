/*
 * Turns a text into a barcode held as vector shapes from the zint encoder, then paints those
 * shapes with any QPainter or into a new image. makeBarcode copies zint's rectangle and string
 * lists into a Barcode and frees the symbol before returning. drawBarcode maps the encoder's units
 * onto a target rectangle, and barcodeImage is drawBarcode on a white picture. A barcode with no
 * bars counts as null, and both drawing functions then do nothing.
 */
#include "printing/barcode.h"

#include "core/barcode.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <memory>
#include <zint.h>

namespace corvane::printing {

namespace {

// Lets the unique_ptr free the zint symbol on every return of makeBarcode, the error returns
// included.
struct SymbolDeleter
{
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};

} // namespace

Barcode makeBarcode(const QString &text)
{
    Barcode result;
    if (text.isEmpty())
        return result;
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        result.error = QStringLiteral("memoria insufficiente");
        return result;
    }
    const core::Symbology kind = core::symbologyFor(text);
    // Only what core::symbologyFor reports as EAN-13 uses zint's EAN symbology; every other text
    // goes to Code 128.
    symbol->symbology = kind == core::Symbology::Ean13 ? BARCODE_EANX_CHK : BARCODE_CODE128;
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 1;
    const QByteArray utf8 = text.toUtf8();
    // The length is the byte count of the UTF-8 form, which can exceed the QString's length for
    // non-ASCII text.
    const int rc = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char *>(utf8.constData()), int(utf8.size()), 0);
    // Return codes below ZINT_ERROR are warnings and still give a drawing. On an error the bars
    // stay empty, so isNull() is true and `error` carries zint's message.
    if (rc >= ZINT_ERROR || !symbol->vector) {
        result.error = QString::fromUtf8(symbol->errtxt);
        return result;
    }
    const zint_vector *v = symbol->vector;
    result.size = QSizeF(v->width, v->height);
    for (const zint_vector_rect *r = v->rectangles; r; r = r->next)
        result.bars << QRectF(r->x, r->y, r->width, r->height);
    for (const zint_vector_string *s = v->strings; s; s = s->next)
        result.texts << Barcode::Text{QPointF(s->x, s->y), s->fsize,
                                      QString::fromUtf8(reinterpret_cast<const char *>(s->text), s->length)};
    return result;
}

void drawBarcode(QPainter &painter, const QRectF &target, const Barcode &barcode)
{
    if (barcode.isNull() || target.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    // Each axis is scaled separately, so the bars take the target's proportions. For example, a
    // 100×50 barcode drawn into 200×25 doubles in width and halves in height, and its text is
    // scaled the same way.
    painter.scale(target.width() / barcode.size.width(), target.height() / barcode.size.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRectF &bar : barcode.bars)
        painter.drawRect(bar);
    painter.setPen(Qt::black);
    for (const Barcode::Text &t : barcode.texts) {
        QFont font(QStringLiteral("DejaVu Sans"));
        // A size below half a pixel would round to 0, so the font is kept at 1 pixel at least.
        font.setPixelSize(std::max(1, qRound(t.size)));
        painter.setFont(font);
        const double w = painter.fontMetrics().horizontalAdvance(t.text);
        // zint gives the centre of the baseline, so half the measured width is taken off to centre
        // the text on it.
        painter.drawText(QPointF(t.baseline.x() - w / 2, t.baseline.y()), t.text);
    }
    painter.restore();
}

QImage barcodeImage(const Barcode &barcode, const QSize &pixels)
{
    if (barcode.isNull() || pixels.isEmpty())
        return {};
    QImage image(pixels, QImage::Format_RGB32);
    // drawBarcode paints only black, so the white fill is the background.
    image.fill(Qt::white);
    QPainter p(&image);
    drawBarcode(p, QRectF(QPointF(0, 0), QSizeF(pixels)), barcode);
    return image;
}

} // namespace corvane::printing
