#include "paintersurface.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>

namespace corvane::printing {

PainterSurface::PainterSurface(QPagedPaintDevice *device) : m_device(device)
{
    m_dpi = device->logicalDpiY();
    fontChanged();
    ensureStarted();
}

PainterSurface::PainterSurface(double previewDpi) : m_dpi(previewDpi), m_preview(true)
{
    fontChanged();
    ensureStarted();
}

PainterSurface::~PainterSurface()
{
    if (!m_ended)
        endDocument();
}

void PainterSurface::ensureStarted()
{
    if (m_painter.isActive() || m_ended)
        return;
    if (m_preview) {
        startPreviewPage();
        return;
    }
    if (m_painter.begin(m_device)) {
        m_pages = 1;
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter.setFont(m_font);
    }
}

void PainterSurface::startPreviewPage()
{
    QImage page(int(px(PreviewWidthMm)), int(px(PreviewHeightMm)), QImage::Format_RGB32);
    page.setDotsPerMeterX(int(m_dpi / 0.0254));
    page.setDotsPerMeterY(int(m_dpi / 0.0254));
    page.fill(Qt::white);
    if (m_painter.isActive())
        m_painter.end();
    m_previewPages << page;
    m_painter.begin(&m_previewPages.last());
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setRenderHint(QPainter::TextAntialiasing);
    m_painter.setFont(m_font);
    ++m_pages;
}

void PainterSurface::fontChanged()
{
    m_font = QFont(fontName());
    m_font.setPointSizeF(fontSize() > 0 ? fontSize() : 10);
    m_font.setBold(bold());
    m_font.setItalic(italic());
    if (m_painter.isActive())
        m_painter.setFont(m_font);
}

double PainterSurface::textWidth(const QString &text) const
{
    if (m_painter.isActive())
        return mm(QFontMetricsF(m_font, m_painter.device()).horizontalAdvance(text));
    return text.size() * fontSize() * 0.5 * 25.4 / 72.0;
}

double PainterSurface::lineHeight() const
{
    if (m_painter.isActive())
        return mm(QFontMetricsF(m_font, m_painter.device()).height());
    return fontSize() * 1.2 * 25.4 / 72.0;
}

void PainterSurface::drawText(double xMm, double yMm, const QString &text)
{
    ensureStarted();
    if (!m_painter.isActive())
        return;
    const QFontMetricsF fm(m_font, m_painter.device());
    m_painter.setPen(Qt::black);
    m_painter.drawText(QPointF(px(xMm), px(yMm) + fm.ascent()), text);
}

void PainterSurface::line(double x1, double y1, double x2, double y2)
{
    ensureStarted();
    if (!m_painter.isActive())
        return;
    m_painter.setPen(QPen(Qt::black, px(0.25)));
    m_painter.drawLine(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2)));
}

void PainterSurface::box(double x1, double y1, double x2, double y2)
{
    ensureStarted();
    if (!m_painter.isActive())
        return;
    m_painter.setPen(QPen(Qt::black, px(0.25)));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(QRectF(QPointF(px(x1), px(y1)), QPointF(px(x2), px(y2))).normalized());
}

void PainterSurface::picture(const QImage &image, const QRectF &r)
{
    ensureStarted();
    if (!m_painter.isActive() || image.isNull())
        return;
    m_painter.drawImage(QRectF(px(r.left()), px(r.top()), px(r.width()), px(r.height())), image);
}

void PainterSurface::newPage()
{
    ensureStarted();
    if (m_preview)
        startPreviewPage();
    else if (m_device && m_painter.isActive() && m_device->newPage())
        ++m_pages;
    moveTo(0, 0);
}

void PainterSurface::endDocument()
{
    if (m_ended)
        return;
    ensureStarted(); // an empty document still makes one blank page
    if (m_painter.isActive())
        m_painter.end();
    m_ended = true;
}

} // namespace corvane::printing
