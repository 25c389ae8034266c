#include "recordingsurface.h"

namespace corvane::printing {

namespace {
constexpr double kPointMm = 25.4 / 72.0;
}

double RecordingSurface::textWidth(const QString &text) const
{
    return text.size() * fontSize() * 0.5 * kPointMm;
}

double RecordingSurface::lineHeight() const
{
    return fontSize() * 1.2 * kPointMm;
}

void RecordingSurface::drawText(double xMm, double yMm, const QString &text)
{
    Item it{Item::Text, m_page, xMm, yMm, 0, 0, text, fontName(), fontSize(), bold(), italic()};
    m_items << it;
}

void RecordingSurface::line(double x1, double y1, double x2, double y2)
{
    m_items << Item{Item::Line, m_page, x1, y1, x2, y2, {}, {}, 0, false, false};
}

void RecordingSurface::box(double x1, double y1, double x2, double y2)
{
    m_items << Item{Item::Box, m_page, x1, y1, x2, y2, {}, {}, 0, false, false};
}

void RecordingSurface::picture(const QImage &image, const QRectF &r)
{
    Item it{Item::Picture, m_page, r.left(), r.top(), r.right(), r.bottom(), {}, {}, 0, false, false};
    it.text = QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
    m_items << it;
}

void RecordingSurface::newPage()
{
    m_items << Item{Item::NewPage, m_page, 0, 0, 0, 0, {}, {}, 0, false, false};
    ++m_page;
    moveTo(0, 0);
}

void RecordingSurface::endDocument()
{
    m_items << Item{Item::End, m_page, 0, 0, 0, 0, {}, {}, 0, false, false};
    m_ended = true;
}

QList<RecordingSurface::Item> RecordingSurface::texts() const
{
    QList<Item> out;
    for (const Item &i : m_items)
        if (i.kind == Item::Text)
            out << i;
    return out;
}

const RecordingSurface::Item *RecordingSurface::findText(const QString &t) const
{
    for (const Item &i : m_items)
        if (i.kind == Item::Text && i.text == t)
            return &i;
    return nullptr;
}

} // namespace corvane::printing
