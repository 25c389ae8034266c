/*
 * Implements the small widgets of the drawing screen: a picture view drawn one screen pixel per
 * picture pixel, which turns left-button mouse events into press, move, release and double-click
 * signals; a frame that wraps that view with rulers and red guide lines in its margins; and
 * clickable tool samples, labels and lights. PixelSheet holds no picture of its own and asks its
 * callback at every paint. RuledFrame reparents the sheet it is given and sizes itself around it.
 * The green Chosen colour marks both chosen samples and lit lights.
 */
#include "sheetwidgets.h"

#include <QMouseEvent>
#include <QPainter>

namespace corvane::drawing::ui {

namespace {

// Pointer positions in whole picture pixels.
QPoint pixelOf(const QMouseEvent *event)
{
    // Rounds the fractional position to the nearest pixel without clamping, so while the button is
    // held the drag can report points outside the picture.
    return event->position().toPoint();
}

const QColor Chosen(0, 255, 0);

} // namespace

PixelSheet::PixelSheet(QSize size, std::function<const QImage &()> picture, QWidget *parent)
    : QWidget(parent), m_size(size), m_picture(std::move(picture))
{
    setFixedSize(size);
    // With tracking on, moved fires even with no button down, and buttonDown is then false.
    setMouseTracking(true);
    // Tells Qt not to clear the background before paintEvent, which draws the picture from the
    // origin.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PixelSheet::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_picture());
}

void PixelSheet::mousePressEvent(QMouseEvent *event)
{
    // Only the left button starts a stroke; m_down is what lets the matching release through.
    if (event->button() != Qt::LeftButton)
        return;
    m_down = true;
    Q_EMIT pressed(pixelOf(event));
}

void PixelSheet::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT moved(pixelOf(event), m_down);
}

void PixelSheet::mouseReleaseEvent(QMouseEvent *event)
{
    // A release with no press seen here, such as one after a double click, emits nothing.
    if (event->button() != Qt::LeftButton || !m_down)
        return;
    m_down = false;
    Q_EMIT released(pixelOf(event));
}

void PixelSheet::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click starts no stroke: it only reports the double click.
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}

RuledFrame::RuledFrame(PixelSheet *sheet, QWidget *parent) : QWidget(parent), m_sheet(sheet)
{
    // The frame takes ownership of the sheet and insets it by Margin on every side: a 400×300
    // sheet gives a 436×336 frame.
    sheet->setParent(this);
    sheet->move(Margin, Margin);
    setFixedSize(sheet->width() + 2 * Margin, sheet->height() + 2 * Margin);
}

void RuledFrame::moveGuides(QPoint at)
{
    m_guides = at;
    update();
}

void RuledFrame::restGuides()
{
    // A null QPoint is (0,0), so the guides rest on the sheet's top-left pixel.
    moveGuides(QPoint());
}

void RuledFrame::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont f = font();
    f.setPointSizeF(6.5);
    p.setFont(f);
    p.setPen(Qt::black);
    const int w = m_sheet->width();
    const int h = m_sheet->height();
    // Tens of pixels: 0 to 9 along the top, 0 to 8 down the side.
    for (int i = 0; i * 10 < w; ++i)
        p.drawText(QRect(Margin + i * 10 - 1, 2, 10, Margin - 4), Qt::AlignLeft | Qt::AlignBottom,
                   QString::number(i));
    // The bound is h - 10: with h = 95 the loop runs while i*10 < 85, labelling 0 to 8.
    for (int i = 0; i * 10 < h - 10; ++i)
        p.drawText(QRect(2, Margin + i * 10 - 2, Margin - 5, 10), Qt::AlignRight | Qt::AlignTop,
                   QString::number(i));
    p.drawRect(Margin - 1, Margin - 1, w + 1, h + 1);
    // The guides lie outside the sheet, on the right and bottom margins, so they never hide
    // what is being drawn.
    p.setPen(QColor(255, 0, 0));
    // Clamping keeps the guides within the sheet: x = -5 draws at Margin, and x = 900 on a
    // 400-wide sheet draws at Margin + 399.
    const int gx = Margin + qBound(0, m_guides.x(), w - 1);
    const int gy = Margin + qBound(0, m_guides.y(), h - 1);
    // The vertical guide runs from just below the sheet's border to the frame's bottom edge; the
    // horizontal one runs from just right of it to the right edge.
    p.drawLine(gx, Margin + h + 2, gx, height() - 1);
    p.drawLine(Margin + w + 2, gy, width() - 1, gy);
}

ToolSample::ToolSample(Kind kind, int size, QWidget *parent)
    : QWidget(parent), m_kind(kind), m_size(size)
{
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

QSize ToolSample::sizeHint() const
{
    switch (m_kind) {
    case Kind::Line:
        return {40, 9};
    case Kind::Circle:
        // The box holds a circle of radius size plus the pen and a little room: size 4 gives
        // 13×13.
        return {2 * m_size + 5, 2 * m_size + 5};
    case Kind::Eraser:
        return {18, 18};
    }
    return {};
}

void ToolSample::setChosen(bool chosen)
{
    // Repaints only when the state actually changes.
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    update();
}

void ToolSample::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QColor colour = m_chosen ? Chosen : QColor(Qt::black);
    switch (m_kind) {
    case Kind::Line:
        p.setPen(QPen(colour, m_size, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(2, height() / 2, width() - 3, height() / 2);
        break;
    case Kind::Circle:
        p.setPen(QPen(colour, 1));
        p.drawEllipse(QPoint(width() / 2, height() / 2), m_size, m_size);
        break;
    case Kind::Eraser:
        p.setPen(QPen(colour, 2));
        p.setBrush(Qt::white);
        p.drawRect(3, 5, width() - 7, height() - 11);
        break;
    }
}

void ToolSample::mouseReleaseEvent(QMouseEvent *event)
{
    // A click counts only if the release is inside, so dragging off the sample cancels it.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    // The event still reaches QLabel, so the label's own release handling runs too.
    QLabel::mouseReleaseEvent(event);
}

HoverLabel::HoverLabel(const QString &text, QWidget *parent) : ClickableLabel(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    // The style sheet is applied at construction, so the disabled grey rule holds before the first
    // hover.
    setHighlighted(false);
}

void HoverLabel::enterEvent(QEnterEvent *event)
{
    setHighlighted(true);
    ClickableLabel::enterEvent(event);
}

void HoverLabel::leaveEvent(QEvent *event)
{
    setHighlighted(false);
    ClickableLabel::leaveEvent(event);
}

void HoverLabel::setHighlighted(bool on)
{
    m_highlighted = on;
    // Its own sheet, so the screen's label colour does not override the strip's red and black;
    // a tool that cannot be used now is greyed.
    setStyleSheet(on ? QStringLiteral("QLabel { color: rgb(255,0,0); }"
                                      " QLabel:disabled { color: rgb(128,128,128); }")
                     : QStringLiteral("QLabel { color: rgb(0,0,0); }"
                                      " QLabel:disabled { color: rgb(128,128,128); }"));
}

Light::Light(QWidget *parent) : QWidget(parent)
{
    setFixedSize(sizeHint());
}

void Light::setOn(bool on)
{
    if (on == m_on)
        return;
    m_on = on;
    update();
}

void Light::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(m_on ? Chosen : QColor(96, 96, 96));
    // Inset by a pixel so the antialiased outline is not clipped at the widget's edges.
    p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
}

} // namespace corvane::drawing::ui
