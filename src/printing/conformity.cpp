#include "conformity.h"

#include "core/conformity.h"

namespace corvane::printing {

namespace cf = core::conformity;

namespace {

double mm(int twips)
{
    return cf::twipsToMm(twips);
}

void formFont(PrintSurface &surface, bool bold)
{
    surface.setFont(QString::fromLatin1(cf::FontName), cf::FontSize, bold, false);
}

// The page's frame: the top-left corner of the area the device can mark, so that
// nothing of the form is lost in a printer's margin.
void startFrame(PrintSurface &surface)
{
    surface.setOrigin(surface.printableArea().topLeft());
}

// One line of wording, in a smaller size when the font at hand would run it into
// the next field.
void oneLine(PrintSurface &surface, const cf::Item &item)
{
    formFont(surface, item.bold);
    const double size =
        cf::sizeToFit(cf::FontSize, surface.textWidth(item.text), mm(cf::roomOf(item)));
    surface.setFont(QString::fromLatin1(cf::FontName), size, item.bold, false);
    surface.textAt(mm(item.left), mm(item.top), item.text);
}

// A paragraph wrapped in its width, one line under the other from its top, in a
// smaller size when it would not fit its area. At the smallest size a text still
// longer goes on below its area rather than being lost.
void paragraph(PrintSurface &surface, const cf::Item &item)
{
    const auto measure = [&surface](const QString &t) { return surface.textWidth(t); };
    double size = cf::FontSize;
    QStringList lines;
    for (;;) {
        surface.setFont(QString::fromLatin1(cf::FontName), size, item.bold, false);
        lines = cf::wrapWords(item.text, mm(item.width), measure);
        if (lines.size() * surface.lineHeight() <= mm(item.height) + 0.01 ||
            size - 0.25 < cf::MinFontSize)
            break;
        size -= 0.25;
    }
    double y = mm(item.top);
    for (const QString &line : lines) {
        surface.textAt(mm(item.left), y, line);
        y += surface.lineHeight();
    }
}

// The box is drawn a little inside the check box's area, as the screen shows it.
void checkBox(PrintSurface &surface, const cf::Item &item, bool marked)
{
    const int side = 165;
    const double x1 = mm(item.left + 15);
    const double y1 = mm(item.top + (item.height - side) / 2);
    const double x2 = x1 + mm(side);
    const double y2 = y1 + mm(side);
    surface.box(x1, y1, x2, y2);
    if (marked) {
        const double inset = mm(30);
        surface.line(x1 + inset, y1 + inset, x2 - inset, y2 - inset);
        surface.line(x1 + inset, y2 - inset, x2 - inset, y1 + inset);
    }
}

} // namespace

void drawDeclaration(PrintSurface &surface, const Declaration &declaration)
{
    startFrame(surface);
    for (const cf::Item &item : cf::form()) {
        switch (item.kind) {
        case cf::Item::Wording:
            if (item.wraps())
                paragraph(surface, item);
            else
                oneLine(surface, item);
            break;
        case cf::Item::Field: {
            const QString text = declaration.fields.value(item.column);
            if (text.isEmpty())
                break;
            formFont(surface, false);
            surface.moveTo(mm(item.left), mm(item.top));
            surface.textClipped(mm(item.left), mm(item.width), text);
            break;
        }
        case cf::Item::Box:
            checkBox(surface, item, declaration.boxes.value(item.column));
            break;
        }
    }
}

void drawDeclarationLegend(PrintSurface &surface)
{
    startFrame(surface);
    formFont(surface, false);
    const double offset = mm(20);
    const double width = mm(cf::FormWidth);
    double y = offset;
    for (const QString &note : cf::legendNotes()) {
        const auto measure = [&surface](const QString &t) { return surface.textWidth(t); };
        const QStringList lines = cf::wrapWords(note, width, measure);
        // A note is kept whole on its page.
        if (y > offset && y + lines.size() * surface.lineHeight() > surface.printableHeight()) {
            surface.newPage();
            y = offset;
        }
        for (const QString &line : lines) {
            surface.textAt(offset, y, line);
            y += surface.lineHeight();
        }
        y += surface.lineHeight() / 2;
    }
}

} // namespace corvane::printing
