#pragma once

#include "printsurface.h"

#include <QFont>
#include <QList>
#include <QPainter>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QPdfWriter;

namespace corvane::printing {

// Draws the page operations with QPainter on a paged device (system printer or PDF
// file) or on preview images of 220 x 295 mm, one image per page.
class PainterSurface : public PrintSurface
{
public:
    // Draws on a printer or PDF writer that the caller keeps alive until endDocument().
    explicit PainterSurface(QPagedPaintDevice *device);
    // Draws on white preview pages at the given resolution (dots per inch).
    explicit PainterSurface(double previewDpi);
    ~PainterSurface() override;

    double textWidth(const QString &text) const override;
    double lineHeight() const override;
    void line(double x1, double y1, double x2, double y2) override;
    void box(double x1, double y1, double x2, double y2) override;
    void picture(const QImage &image, const QRectF &rectMm) override;
    void newPage() override;
    void endDocument() override;
    int pageCount() const override { return m_pages; }

    // Preview pages drawn so far (preview mode only).
    const QList<QImage> &previewPages() const { return m_previewPages; }
    bool isActive() const { return m_painter.isActive(); }

    static constexpr double PreviewWidthMm = 220.0;
    static constexpr double PreviewHeightMm = 295.0;

protected:
    void fontChanged() override;
    void drawText(double xMm, double yMm, const QString &text) override;

private:
    double px(double mm) const { return mm * m_dpi / 25.4; }
    double mm(double px) const { return px * 25.4 / m_dpi; }
    void startPreviewPage();
    void ensureStarted();

    QPagedPaintDevice *m_device = nullptr;
    QPainter m_painter;
    QFont m_font;
    double m_dpi = 96;
    bool m_preview = false;
    int m_pages = 0;
    bool m_ended = false;
    QList<QImage> m_previewPages;
};

} // namespace corvane::printing
