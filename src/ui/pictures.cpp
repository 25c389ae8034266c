/*
 * Lets the user choose a bmp or jpg picture and returns it encoded as PNG bytes. A cancelled
 * dialog, a missing file or a file Qt cannot read as an image each give nullopt, the last two
 * after a message. A picture wider or taller than kMaxSide is scaled down before encoding.
 */
#include "pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace corvane::ui {

namespace {
constexpr int kMaxSide = 1200;
}

std::optional<QByteArray> choosePictureToStore(AppContext &ctx, const QString &caption)
{
    const QString file = ctx.dialogs().openFile(caption, QStringLiteral("Immagini bmp, jpg (*.bmp *.jpg)"));
    // This runs before the cancel check, so every call leaves the data folder current.
    QDir::setCurrent(ctx.dataFolder());
    if (file.isEmpty())
        return std::nullopt;
    if (!QFileInfo::exists(file)) {
        ctx.dialogs().message(QStringLiteral("Il file non esiste!"), Icon::Warning);
        return std::nullopt;
    }
    QImage picture(file);
    if (picture.isNull()) {
        // Said, not ignored: the frame would otherwise keep the old picture silently.
        ctx.dialogs().message(QStringLiteral("Errore, questo non è un file immagine"), Icon::Error);
        return std::nullopt;
    }
    if (picture.width() > kMaxSide || picture.height() > kMaxSide)
        picture = picture.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!picture.save(&buffer, "PNG"))
        return std::nullopt;
    return png;
}

} // namespace corvane::ui
