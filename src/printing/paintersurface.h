#pragma once

#include "printsurface.h"

#include <QFont>
#include <QImage>
#include <QList>

class QPagedPaintDevice;
class QPaintDevice;
class QPainter;

namespace corvane::printing {

// Draws the page operations with QPainter on a paged device (system printer or PDF
// file) or on preview images of 220 x 295 mm, one image per page.
//
// The operations are kept until endDocument() and only then painted: a document
// that fails or is aborted half-way never reaches the device, since a print job
// already handed to the spooler cannot be taken back.
class PainterSurface : public PrintSurface
{
public:
    // Draws on a printer or PDF writer that the caller keeps alive until the
    // document ends. A printer is switched to full-page mode and a PDF writer loses
    // its margins, so that (0, 0) is the paper's corner on both.
    explicit PainterSurface(QPagedPaintDevice *device);
    // Draws on white preview pages at the given resolution (dots per inch).
    explicit PainterSurface(double previewDpi, Orientation orientation = Orientation::Portrait);
    ~PainterSurface() override;

    QSizeF pageSize() const override;
    QRectF printableArea() const override;
    double textWidth(const QString &text) const override;
    double lineHeight() const override;
    void line(double x1, double y1, double x2, double y2) override;
    void box(double x1, double y1, double x2, double y2) override;
    void picture(const QImage &image, const QRectF &rectMm) override;
    void newPage() override;
    bool endDocument() override;
    void abort() override;
    int pageCount() const override { return m_pages; }

    // Preview pages, once the document has ended (preview mode only).
    const QList<QImage> &previewPages() const { return m_previewPages; }
    bool isEnded() const { return m_ended; }
    bool isAborted() const { return m_aborted; }

    static constexpr double PreviewWidthMm = 220.0;
    static constexpr double PreviewHeightMm = 295.0;

protected:
    void fontChanged() override;
    void drawText(double xMm, double yMm, const QString &text, Align align,
                  double clipWidthMm) override;

    // Owners of the device hook in here: the output is opened right before the
    // painting, committed after it, or dropped. The defaults do nothing.
    virtual bool openOutput() { return true; }
    virtual bool commitOutput() { return true; }
    virtual void discardOutput() {}
    // Ends a document still open when the owner goes away (call from the owner's
    // destructor, while the device still exists).
    void finish();

private:
    struct Operation
    {
        enum Kind { Text, Line, Box, Picture, NewPage };
        Kind kind = Text;
        QPointF a, b; // mm on the paper
        QString text;
        QFont font;
        Align align = Align::Left;
        double clipWidth = 0;
        QImage image;
    };

    double px(double mm) const { return mm * m_dpi / 25.4; }
    double mm(double px) const { return px * 25.4 / m_dpi; }
    QPointF onPaper(double xMm, double yMm) const { return origin() + QPointF(xMm, yMm); }
    const QPaintDevice *metricsDevice() const;
    void paint(QPainter &painter, const Operation &op) const;
    bool paintOnDevice();
    void paintPreview();

    QPagedPaintDevice *m_device = nullptr;
    QImage m_metrics; // resolution of the preview, for measuring text
    QFont m_font;
    double m_dpi = 96;
    bool m_preview = false;
    QSizeF m_previewSize;
    int m_pages = 1;
    bool m_ended = false;
    bool m_aborted = false;
    QList<Operation> m_operations;
    QList<QImage> m_previewPages;
};

} // namespace corvane::printing
