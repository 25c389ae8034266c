/*
 * Records each drawing call of a page routine as an Item in a list instead of painting it, stamped
 * with the page index and frame origin current at the call. Text measures come from a fixed model:
 * each character is half the font size wide and each line is 1.2 times the font size high,
 * converted from points to millimetres. newPage, endDocument and abort append marker items and
 * move the page count or the end flags. texts, findText, leftOf and rightOf let a test read back
 * what was drawn and where it falls.
 */
#include "recordingsurface.h"

namespace corvane::printing {

namespace {
// Millimetres per point: 25.4 mm per inch over 72 points per inch, about 0.3528.
constexpr double kPointMm = 25.4 / 72.0;
// Width by height in mm; the landscape constructor swaps the two.
constexpr QSizeF kA4Portrait(210, 297);
} // namespace

RecordingSurface::RecordingSurface(Orientation orientation)
    : m_page(orientation == Orientation::Landscape ? kA4Portrait.transposed() : kA4Portrait)
{
}

double RecordingSurface::textWidth(const QString &text) const
{
    // Example: "abcd" at 10 pt is 4 * 10 * 0.5 * 0.3528, about 7.06 mm.
    return text.size() * fontSize() * 0.5 * kPointMm;
}

double RecordingSurface::lineHeight() const
{
    // Example: 10 pt gives 12 pt of line, about 4.23 mm.
    return fontSize() * 1.2 * kPointMm;
}

RecordingSurface::Item RecordingSurface::item(Item::Kind kind) const
{
    // Common start of every item, so items recorded after newPage carry the new page index.
    Item it;
    it.kind = kind;
    it.page = m_pageIndex;
    it.origin = origin();
    return it;
}

void RecordingSurface::drawText(double xMm, double yMm, const QString &text, Align align,
                                double clipWidthMm)
{
    Item it = item(Item::Text);
    it.x = xMm;
    it.y = yMm;
    it.text = text;
    it.font = fontName();
    it.size = fontSize();
    it.bold = bold();
    it.italic = italic();
    it.align = align;
    it.clipWidth = clipWidthMm;
    m_items << it;
}

double RecordingSurface::leftOf(const Item &t) const
{
    // Same model as textWidth, but it uses the size stored in the item rather than the current
    // font.
    const double width = t.size * 0.5 * kPointMm * t.text.size();
    return t.align == Align::Right ? t.x - width : t.x;
}

double RecordingSurface::rightOf(const Item &t) const
{
    // Right-aligned text ends at its x, and the cut is not applied on this side.
    if (t.align == Align::Right)
        return t.x;
    double width = t.size * 0.5 * kPointMm * t.text.size();
    if (t.clipWidth > 0) {
        const double perChar = t.size * 0.5 * kPointMm;
        // A cut text keeps only whole characters that fit: the clip width over the per-character
        // width, truncated, with 1e-9 so an exact multiple is not lost to rounding. Example: 10
        // pt, about 1.764 mm per character, clip 5 mm gives 2 characters, about 3.53 mm.
        width = qMin(width, perChar > 0 ? int(t.clipWidth / perChar + 1e-9) * perChar : 0.0);
    }
    return t.x + width;
}

void RecordingSurface::line(double x1, double y1, double x2, double y2)
{
    Item it = item(Item::Line);
    it.x = x1;
    it.y = y1;
    it.x2 = x2;
    it.y2 = y2;
    m_items << it;
}

void RecordingSurface::box(double x1, double y1, double x2, double y2)
{
    Item it = item(Item::Box);
    it.x = x1;
    it.y = y1;
    it.x2 = x2;
    it.y2 = y2;
    m_items << it;
}

void RecordingSurface::picture(const QImage &image, const QRectF &r)
{
    Item it = item(Item::Picture);
    it.x = r.left();
    it.y = r.top();
    it.x2 = r.right();
    it.y2 = r.bottom();
    // Only the pixel size is kept, for example "800x600", not the image.
    it.text = QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
    m_items << it;
}

void RecordingSurface::newPage()
{
    // The marker belongs to the page being left, so it is recorded before the index advances.
    m_items << item(Item::NewPage);
    ++m_pageIndex;
    moveTo(0, 0);
}

bool RecordingSurface::endDocument()
{
    // With a reason set through refuseEnd, the end fails with that reason, no End item is recorded
    // and ended stays false.
    if (!m_refuseEnd.isEmpty()) {
        fail(m_refuseEnd);
        return false;
    }
    m_items << item(Item::End);
    m_ended = true;
    return true;
}

void RecordingSurface::abort()
{
    m_items << item(Item::Abort);
    m_aborted = true;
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
    // The pointer addresses the element inside m_items and stays valid only while the list is
    // unchanged.
    for (const Item &i : m_items)
        if (i.kind == Item::Text && i.text == t)
            return &i;
    return nullptr;
}

} // namespace corvane::printing
