/*
 * Turns pictures into stored bytes and back. pictureBytes encodes a picture as PNG. readPicture
 * decodes bytes in any format Qt reads into an RGB32 image and sets a status for the outcome.
 * readSymbol calls readPicture and then stretches a readable result to the symbol side.
 */
#include "picturestore.h"

#include "symbolsheet.h"

#include <QBuffer>
#include <QPainter>

namespace corvane::drawing {

QByteArray pictureBytes(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A null picture writes nothing, so the result is an empty array, which readPicture reads back
    // as Empty.
    if (!picture.isNull())
        picture.save(&buffer, "PNG");
    return bytes;
}

StoredPicture readPicture(const QByteArray &bytes)
{
    StoredPicture result;
    if (bytes.isEmpty())
        return result;
    const QImage image = QImage::fromData(bytes);
    if (image.isNull()) {
        result.status = StoredPicture::Status::Unreadable;
        return result;
    }
    result.status = StoredPicture::Status::Readable;
    if (image.hasAlphaChannel()) {
        // Transparent parts read as the white of the sheet, not as black.
        result.image = QImage(image.size(), QImage::Format_RGB32);
        result.image.fill(Qt::white);
        QPainter p(&result.image);
        p.drawImage(QPoint(0, 0), image);
    } else {
        result.image = image.convertToFormat(QImage::Format_RGB32);
    }
    return result;
}

StoredPicture readSymbol(const QByteArray &bytes)
{
    StoredPicture result = readPicture(bytes);
    const QSize side(SymbolSheet::Side, SymbolSheet::Side);
    // The picture is stretched without keeping its aspect ratio and without smoothing, so a 200 x
    // 50 picture becomes 100 x 100 with no blended pixels added.
    if (result.isReadable() && result.image.size() != side)
        result.image = result.image.scaled(side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return result;
}

} // namespace corvane::drawing
