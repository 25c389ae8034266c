#pragma once

#include <QByteArray>
#include <QImage>

namespace corvane::drawing {

// A stored picture read back. Empty bytes are a row without a picture yet (a blank sheet),
// bytes that no image reader understands are "unreadable": the screens say so, keep the bytes
// and refuse to edit them.
struct StoredPicture
{
    enum class Status { Empty, Readable, Unreadable };
    Status status = Status::Empty;
    QImage image; // RGB32; null unless Readable

    bool isReadable() const { return status == Status::Readable; }
    bool isUnreadable() const { return status == Status::Unreadable; }
};

// `SIMBOLO` and `PROGETTO` are written as PNG.
QByteArray pictureBytes(const QImage &picture);

// Any format Qt reads (PNG, BMP, JPEG, GIF, ...), recognised by its content.
StoredPicture readPicture(const QByteArray &bytes);

// A symbol for use: a readable picture of another size is scaled to 100 x 100 (the stored bytes
// are left as they are).
StoredPicture readSymbol(const QByteArray &bytes);

} // namespace corvane::drawing
