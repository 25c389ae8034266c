/*
 * Records every drawing call as an operation in millimetres and renders them only when the
 * document ends. One constructor wraps a paged device with (0, 0) at the sheet's corner; the other
 * makes a preview that measures text on a one-pixel image at the given dpi and paints onto white
 * page images. Text is measured against the device, or an image at the same dpi, that it will be
 * painted on, so layout and output agree. endDocument replays the operations once; abort or an
 * earlier failure drops them, and drawing after the end is ignored.
 */
#include "paintersurface.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QPrinter>

namespace corvane::printing {

namespace {

// Line width of lines and boxes, in mm.
constexpr double kPenMm = 0.25;

} // namespace

PainterSurface::PainterSurface(QPagedPaintDevice *device) : m_device(device)
{
    // (0, 0) is the corner of the sheet itself on every device: it is the one point
    // printers, PDF files and the preview share, and what a ruler measures on
    // pre-printed stationery. The printable area differs from printer to printer
    // and driver to driver, so a layout measured from it would move.
    if (auto *printer = dynamic_cast<QPrinter *>(device))
        printer->setFullPage(true);
    else
        device->setPageMargins(QMarginsF(0, 0, 0, 0));
    // fontChanged runs last so a measured font exists before any text is laid out.
    m_dpi = device->logicalDpiY();
    fontChanged();
}

PainterSurface::PainterSurface(double previewDpi, Orientation orientation)
    : m_dpi(previewDpi), m_preview(true),
      m_previewSize(orientation == Orientation::Landscape ? QSizeF(PreviewHeightMm, PreviewWidthMm)
                                                          : QSizeF(PreviewWidthMm, PreviewHeightMm))
{
    // The image sets the resolution fonts are measured at: dpi / 0.0254 gives dots per metre, so
    // 96 dpi becomes 3780.
    m_metrics = QImage(1, 1, QImage::Format_RGB32);
    m_metrics.setDotsPerMeterX(qRound(m_dpi / 0.0254));
    m_metrics.setDotsPerMeterY(qRound(m_dpi / 0.0254));
    fontChanged();
}

// A surface dropped without finish still renders what was recorded, or discards it after a
// failure.
PainterSurface::~PainterSurface()
{
    // A device lent by the caller is still alive here; owners end their own.
    if (!m_ended)
        endDocument();
}

// m_ended makes a second call, or the destructor after this one, do nothing.
void PainterSurface::finish()
{
    if (!m_ended)
        endDocument();
}

const QPaintDevice *PainterSurface::metricsDevice() const
{
    // The preview measures on its one-pixel image, a device on itself.
    if (m_preview)
        return &m_metrics;
    return m_device;
}

QSizeF PainterSurface::pageSize() const
{
    if (m_preview)
        return m_previewSize;
    // The whole sheet in mm, whatever margins the device has.
    return m_device->pageLayout().fullRect(QPageLayout::Millimeter).size();
}

QRectF PainterSurface::printableArea() const
{
    const QRectF paper(QPointF(0, 0), pageSize());
    if (m_preview)
        return paper;
    QPageLayout layout = m_device->pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    // The sheet less the printer's minimum margins, in sheet coordinates; the preview counts the
    // whole sheet as printable.
    return paper.marginsRemoved(layout.minimumMargins());
}

void PainterSurface::fontChanged()
{
    // A size of zero or below falls back to 10 points.
    m_font = QFont(fontName());
    m_font.setPointSizeF(fontSize() > 0 ? fontSize() : 10);
    m_font.setBold(bold());
    m_font.setItalic(italic());
}

double PainterSurface::textWidth(const QString &text) const
{
    // Measured on the metrics device, so widths match the resolution the text will be painted at.
    return mm(QFontMetricsF(m_font, metricsDevice()).horizontalAdvance(text));
}

double PainterSurface::lineHeight() const
{
    return mm(QFontMetricsF(m_font, metricsDevice()).height());
}

void PainterSurface::drawText(double xMm, double yMm, const QString &text, Align align,
                              double clipWidthMm)
{
    if (m_ended)
        return;
    Operation op;
    op.kind = Operation::Text;
    op.a = onPaper(xMm, yMm);
    // Clipped text is cut to whole characters when recorded, and the width is kept for painting.
    op.text = clipWidthMm > 0 ? fitting(text, clipWidthMm) : text;
    op.font = m_font;
    op.align = align;
    op.clipWidth = clipWidthMm;
    m_operations << op;
}

void PainterSurface::line(double x1, double y1, double x2, double y2)
{
    if (m_ended)
        return;
    Operation op;
    op.kind = Operation::Line;
    op.a = onPaper(x1, y1);
    op.b = onPaper(x2, y2);
    m_operations << op;
}

void PainterSurface::box(double x1, double y1, double x2, double y2)
{
    if (m_ended)
        return;
    Operation op;
    op.kind = Operation::Box;
    op.a = onPaper(x1, y1);
    op.b = onPaper(x2, y2);
    m_operations << op;
}

void PainterSurface::picture(const QImage &image, const QRectF &r)
{
    // A null image records nothing.
    if (m_ended || image.isNull())
        return;
    Operation op;
    op.kind = Operation::Picture;
    op.a = onPaper(r.left(), r.top());
    op.b = onPaper(r.right(), r.bottom());
    op.image = image;
    m_operations << op;
}

// Each recorded break adds to m_pages; after the end none is recorded, but the position still goes
// back to (0, 0).
void PainterSurface::newPage()
{
    if (!m_ended) {
        Operation op;
        op.kind = Operation::NewPage;
        m_operations << op;
        ++m_pages;
    }
    moveTo(0, 0);
}

void PainterSurface::paint(QPainter &painter, const Operation &op) const
{
    switch (op.kind) {
    case Operation::Text: {
        painter.setFont(op.font);
        painter.setPen(Qt::black);
        const QFontMetricsF fm(op.font, painter.device());
        // The recorded y is the line's top, so adding the ascent gives the baseline; right-aligned
        // text moves left by its own advance, making x its right end.
        QPointF at(px(op.a.x()), px(op.a.y()) + fm.ascent());
        if (op.align == Align::Right)
            at.rx() -= fm.horizontalAdvance(op.text);
        if (op.clipWidth > 0) {
            // The text is already cut by whole characters; the clip catches the
            // overhang of an italic or kerned last glyph.
            painter.save();
            // The clip reaches a line height left and above and two below, so only its right edge
            // cuts.
            painter.setClipRect(
                QRectF(QPointF(at.x() - fm.height(), px(op.a.y()) - fm.height()),
                       QPointF(px(op.a.x() + op.clipWidth), px(op.a.y()) + 2 * fm.height())));
            painter.drawText(at, op.text);
            painter.restore();
        } else {
            painter.drawText(at, op.text);
        }
        break;
    }
    case Operation::Line:
        // The 0.25 mm pen is converted to device pixels, so lines are equally thick at any
        // resolution.
        painter.setPen(QPen(Qt::black, px(kPenMm)));
        painter.drawLine(QPointF(px(op.a.x()), px(op.a.y())), QPointF(px(op.b.x()), px(op.b.y())));
        break;
    case Operation::Box:
        painter.setPen(QPen(Qt::black, px(kPenMm)));
        painter.setBrush(Qt::NoBrush);
        // normalized lets the two corners come in either order.
        painter.drawRect(
            QRectF(QPointF(px(op.a.x()), px(op.a.y())), QPointF(px(op.b.x()), px(op.b.y())))
                .normalized());
        break;
    case Operation::Picture:
        painter.drawImage(
            QRectF(QPointF(px(op.a.x()), px(op.a.y())), QPointF(px(op.b.x()), px(op.b.y()))),
            op.image);
        break;
    // Breaks are handled by the replay loops before paint is called.
    case Operation::NewPage:
        break;
    }
}

// Opens the output, begins the painter, replays, ends the painter and commits; each failure
// records a reason through fail, and the ones after opening discard the output.
bool PainterSurface::paintOnDevice()
{
    if (!openOutput()) {
        fail(QStringLiteral("impossibile aprire la destinazione della stampa"));
        return false;
    }
    QPainter painter;
    if (!painter.begin(m_device)) {
        fail(QStringLiteral("la stampante non accetta il documento"));
        discardOutput();
        return false;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const Operation &op : std::as_const(m_operations)) {
        // A refused page break stops the replay, leaving later operations unpainted.
        if (op.kind == Operation::NewPage && !m_device->newPage()) {
            fail(QStringLiteral("la stampante non ha accettato una nuova pagina"));
            break;
        }
        paint(painter, op);
    }
    if (failed()) {
        // A printer is aborted before the painter ends, so the print run is cancelled.
        if (auto *printer = dynamic_cast<QPrinter *>(m_device))
            printer->abort();
        painter.end();
        discardOutput();
        return false;
    }
    if (!painter.end()) {
        fail(QStringLiteral("la stampante non ha concluso il documento"));
        discardOutput();
        return false;
    }
    if (!commitOutput()) {
        fail(QStringLiteral("impossibile completare il documento"));
        return false;
    }
    return true;
}

void PainterSurface::paintPreview()
{
    // Each page image takes the metrics image's dots per metre, so painted fonts match the
    // measured ones.
    const QSize size(int(px(m_previewSize.width())), int(px(m_previewSize.height())));
    QList<QImage> pages;
    auto startPage = [&] {
        QImage page(size, QImage::Format_RGB32);
        page.setDotsPerMeterX(m_metrics.dotsPerMeterX());
        page.setDotsPerMeterY(m_metrics.dotsPerMeterY());
        page.fill(Qt::white);
        pages << page;
    };
    // The first page exists before any operation, so an empty document still gives one blank page;
    // each NewPage ends the painter on the current image and begins on a fresh one.
    startPage();
    auto begin = [&](QPainter &painter) {
        painter.begin(&pages.last());
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
    };
    QPainter painter;
    begin(painter);
    for (const Operation &op : std::as_const(m_operations)) {
        if (op.kind == Operation::NewPage) {
            painter.end();
            startPage();
            begin(painter);
        }
        paint(painter, op);
    }
    painter.end();
    // Pages are stored once at the end, replacing earlier ones.
    m_previewPages = pages;
}

bool PainterSurface::endDocument()
{
    // A second end gives the first result without painting again.
    if (m_ended)
        return !failed();
    m_ended = true;
    // A surface that failed while recording paints nothing.
    if (failed()) {
        discardOutput();
        m_operations.clear();
        return false;
    }
    // An empty document still makes one blank page.
    bool ok = true;
    if (m_preview)
        paintPreview();
    else
        ok = paintOnDevice();
    m_operations.clear();
    return ok;
}

// After the end this does nothing, so a rendered document is not undone.
void PainterSurface::abort()
{
    if (m_ended)
        return;
    // Nothing has reached the device yet: dropping the operations is enough.
    m_ended = true;
    m_aborted = true;
    m_operations.clear();
    discardOutput();
}

} // namespace corvane::printing
