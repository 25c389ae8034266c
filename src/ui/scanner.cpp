/*
 * Scans through SANE. Each public call opens its own session, and the session's destructor ends it
 * on every return path. acquireToFile opens the device, starts one frame and reads every byte into
 * memory. It then cancels and closes the device, turns the bytes into a QImage for three frame
 * layouts and saves it. Any failure sets the error text, either SANE's own status text or a fixed
 * message.
 */
#include "scanner.h"

#include <QImage>

#include <sane/sane.h>

namespace corvane::ui {

namespace {

// sane_init / sane_exit around every use: the program scans rarely, and a backend
// left open would hold the device.
class SaneSession
{
public:
    // m_ok records whether sane_init succeeded, so sane_exit runs only after a successful init.
    SaneSession() { m_ok = sane_init(nullptr, nullptr) == SANE_STATUS_GOOD; }
    ~SaneSession()
    {
        if (m_ok)
            sane_exit();
    }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

QString statusText(SANE_Status s)
{
    return QString::fromUtf8(sane_strstatus(s));
}

// Turns the bytes of one frame into a picture.
QImage toImage(const SANE_Parameters &p, const QByteArray &data)
{
    const int width = p.pixels_per_line;
    const int bpl = p.bytes_per_line;
    if (width <= 0 || bpl <= 0)
        return {};
    // When the device does not know the line count, it is worked out from the bytes read. For
    // example, 10000 bytes at 100 bytes a line give 100 lines, and a partial last line is dropped.
    const int lines = p.lines > 0 ? p.lines : int(data.size() / bpl);
    // Data shorter than lines × bytes per line is refused, so every line copy below stays inside
    // the buffer.
    if (lines <= 0 || data.size() < qsizetype(lines) * bpl)
        return {};
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    if (p.format == SANE_FRAME_GRAY && p.depth == 8) {
        QImage img(width, lines, QImage::Format_Grayscale8);
        for (int y = 0; y < lines; ++y)
            memcpy(img.scanLine(y), bytes + qsizetype(y) * bpl, size_t(width));
        return img;
    }
    if (p.format == SANE_FRAME_GRAY && p.depth == 1) {
        QImage img(width, lines, QImage::Format_Grayscale8);
        for (int y = 0; y < lines; ++y) {
            uchar *out = img.scanLine(y);
            const uchar *in = bytes + qsizetype(y) * bpl;
            for (int x = 0; x < width; ++x)
                out[x] = (in[x / 8] & (0x80 >> (x % 8))) ? 0 : 255; // 1 is black
        }
        return img;
    }
    if (p.format == SANE_FRAME_RGB && p.depth == 8) {
        QImage img(width, lines, QImage::Format_RGB888);
        for (int y = 0; y < lines; ++y)
            memcpy(img.scanLine(y), bytes + qsizetype(y) * bpl, size_t(width) * 3);
        return img;
    }
    // Any other format or depth gives a null image, which acquireToFile reports as an unhandled
    // scan format.
    return {};
}

} // namespace

QStringList SaneScanner::sources()
{
    QStringList names;
    SaneSession session;
    if (!session.ok())
        return names;
    const SANE_Device **devices = nullptr;
    // SANE_TRUE asks for local devices only.
    if (sane_get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD || !devices)
        return names;
    // The list ends at a null entry. Names are copied into QString while the session is still
    // open, before the session ends.
    for (int i = 0; devices[i]; ++i)
        names << QString::fromUtf8(devices[i]->name);
    return names;
}

bool SaneScanner::acquireToFile(const QString &source, const QString &path, QString *error)
{
    // Every failure goes through here: the reason is stored only when the caller passed an error
    // pointer, and the result is always false.
    auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    SaneSession session;
    if (!session.ok())
        return fail(QStringLiteral("SANE non disponibile"));
    SANE_Handle handle = nullptr;
    SANE_Status s = sane_open(source.toUtf8().constData(), &handle);
    if (s != SANE_STATUS_GOOD)
        return fail(statusText(s));
    QImage picture;
    s = sane_start(handle);
    if (s == SANE_STATUS_GOOD) {
        SANE_Parameters p;
        s = sane_get_parameters(handle, &p);
        QByteArray data;
        SANE_Byte buffer[32768];
        // Reading goes on until any status other than GOOD. A failed sane_get_parameters skips the
        // loop and keeps its status.
        while (s == SANE_STATUS_GOOD) {
            SANE_Int read = 0;
            s = sane_read(handle, buffer, sizeof buffer, &read);
            if (read > 0)
                data.append(reinterpret_cast<const char *>(buffer), read);
        }
        // EOF is the normal end of a frame, so it becomes GOOD before the status check after
        // closing; any other status stays a failure.
        if (s == SANE_STATUS_EOF) {
            s = SANE_STATUS_GOOD;
            picture = toImage(p, data);
        }
    }
    // Once sane_open has succeeded, the device is cancelled and closed on both success and
    // failure, before the status decides the result.
    sane_cancel(handle);
    sane_close(handle);
    if (s != SANE_STATUS_GOOD)
        return fail(statusText(s));
    if (picture.isNull())
        return fail(QStringLiteral("formato di scansione non gestito"));
    // QImage::save picks the file format from the path's suffix.
    if (!picture.save(path))
        return fail(QStringLiteral("impossibile scrivere ") + path);
    return true;
}

} // namespace corvane::ui
