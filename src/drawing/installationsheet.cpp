/*
 * Keeps an installation drawing as a few pictures plus a list of floating texts. Tools paint into
 * the working sheet, and commit copies the sheet into the committed picture. Each drag move first
 * resets the sheet to that copy, so only the newest preview shows. A release, a save, a cleared
 * sheet, the grid, or a loaded page or stored drawing commits, and cancel returns to the last
 * commit. A clean grid picture is kept alongside, so the non-white eraser can copy background
 * squares back from it.
 */
#include "installationsheet.h"

#include "raster.h"
#include "symboltransform.h"

#include <QPainter>

namespace corvane::drawing {

QRect InstallationSheet::Text::box() const
{
    return textBox(caption, font, topLeft);
}

// m_committed is built from m_sheet; this works because m_sheet is declared first. m_stamp stays a
// null image until setStamp is called.
InstallationSheet::InstallationSheet()
    : m_sheet(blankPicture(size())), m_committed(m_sheet), m_cleanGrid(gridPicture())
{
}

QImage InstallationSheet::gridPicture()
{
    QImage grid = blankPicture(size());
    // The loop runs until it passes the wider side: with 15-pixel steps, vertical lines fall at x
    // = 15, 30, … 540, and column 0 and row 0 get no line.
    for (int at = GridStep; at < Width || at < Height; at += GridStep) {
        paintLine(grid, QPoint(at, 0), QPoint(at, Height - 1), GridColour);
        paintLine(grid, QPoint(0, at), QPoint(Width - 1, at), GridColour);
    }
    return grid;
}

QFont InstallationSheet::defaultTextFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    return aliasedFont(font);
}

// Linea at (10, 20) gives "°    10  20"; Quadro gets one blank fewer after the degree sign.
QString InstallationSheet::startMarkerCaption(Tool tool, QPoint at)
{
    const QString lead = tool == Tool::Box ? QStringLiteral("°   ") : QStringLiteral("°    ");
    return lead + QString::number(at.x()) + QStringLiteral("  ") + QString::number(at.y());
}

QString InstallationSheet::coordinateCaption(QPoint at)
{
    // The point (10, 20) gives "10   20".
    return QString::number(at.x()) + QStringLiteral("   ") + QString::number(at.y());
}

// Pages that already fit are returned unchanged and are never enlarged; a 1090 x 850 page becomes
// 545 x 425.
QSize InstallationSheet::fittedSize(QSize page)
{
    if (page.width() <= Width && page.height() <= Height)
        return page;
    return page.scaled(size(), Qt::KeepAspectRatio);
}

// The current tool is kept, and a drawing that was not scanned leaves the white-eraser flag as it
// was.
void InstallationSheet::show(const QImage &stored, bool scanned)
{
    m_texts.clear();
    m_buttonDown = false;
    m_sheet = placedOnWhite(stored, size());
    m_scanned = scanned;
    if (scanned)
        m_whiteEraser = true;
    commit();
}

void InstallationSheet::beginNew()
{
    m_texts.clear();
    m_tool = Tool::None;
    m_buttonDown = false;
    m_whiteEraser = true;
    m_scanned = false;
    m_sheet = blankPicture(size());
    commit();
}

void InstallationSheet::beginEdit()
{
    m_texts.clear();
    m_tool = Tool::None;
    m_buttonDown = false;
}

void InstallationSheet::cancel()
{
    m_texts.clear();
    m_tool = Tool::None;
    m_buttonDown = false;
    m_sheet = m_committed;
}

// Resetting to the committed picture first drops any preview left by a move whose release never
// came, so only committed strokes and texts are saved.
QImage InstallationSheet::flattenForSave()
{
    m_buttonDown = false;
    m_sheet = m_committed;
    flattenTexts();
    commit();
    return m_committed;
}

void InstallationSheet::chooseTool(Tool tool)
{
    m_tool = tool;
}

void InstallationSheet::press(QPoint at)
{
    m_start = at;
    m_buttonDown = true;
}

void InstallationSheet::move(QPoint at)
{
    if (!m_buttonDown)
        return;
    // Previews are not committed, so the next move or the release starts again from the same
    // picture.
    m_sheet = m_committed;
    switch (m_tool) {
    case Tool::Symbol:
        stampSymbol(m_sheet, m_stamp, at);
        break;
    // The sheet was just reset to the committed picture, which wipes the previous preview;
    // a white twin stroke a pixel off would only hide most of the grey one.
    case Tool::Line:
        paintLine(m_sheet, m_start, at, PreviewGrey);
        break;
    case Tool::Box:
        paintBox(m_sheet, m_start, at, PreviewGrey);
        break;
    // Erasing commits on every move, so its strokes add up over the drag instead of being wiped by
    // the next reset.
    case Tool::Eraser:
        if (m_whiteEraser) {
            paintDisc(m_sheet, at, WhiteEraserDiameter, White);
        } else {
            // In grid mode, the 20 x 20 square whose top-left corner is the pointer is copied from
            // the clean grid, which puts grid lines back there.
            QPainter p(&m_sheet);
            p.drawImage(QRect(at, QSize(20, 20)), m_cleanGrid, QRect(at, QSize(20, 20)));
        }
        commit();
        break;
    case Tool::Node:
    case Tool::Text:
    case Tool::None:
        break;
    }
}

void InstallationSheet::release(QPoint at)
{
    if (m_buttonDown) {
        // The stroke is drawn on the committed picture, so no pixel of the last preview
        // (grey, or the white helper line beside it) is left behind.
        m_sheet = m_committed;
        switch (m_tool) {
        case Tool::Line:
            paintLine(m_sheet, m_start, at, Black);
            break;
        case Tool::Box:
            // The final box uses a corner one pixel up and to the left of the release point,
            // whereas the preview used the point itself.
            paintBox(m_sheet, m_start, at - QPoint(1, 1), Black);
            break;
        case Tool::Node:
            paintCircle(m_sheet, at, 2, Black, 5);
            break;
        case Tool::Symbol:
            stampSymbol(m_sheet, m_stamp, at);
            break;
        // Each move already committed the erasing, so the reset above loses nothing.
        case Tool::Eraser:
        case Tool::Text:
        case Tool::None:
            break;
        }
    }
    // Texts are flattened and the sheet committed even when no press came before the release.
    m_buttonDown = false;
    flattenTexts();
    commit();
}

int InstallationSheet::addText()
{
    // The sheet is full at 17 texts. A new text has an empty caption, which composed() and
    // textAt() skip until setNewestText fills it.
    if (m_texts.size() >= MaxTexts)
        return -1;
    m_texts.append(Text{QString(), defaultTextFont(), QPoint(Width / 2, Height / 2)});
    return int(m_texts.size()) - 1;
}

int InstallationSheet::addDescription(const QString &description)
{
    const int index = addText();
    if (index >= 0)
        m_texts[index].caption = description;
    return index;
}

void InstallationSheet::setNewestText(const QString &editorText)
{
    // Only the newest text is edited; an editor text "ab" becomes "  ab  ".
    if (!m_texts.isEmpty())
        m_texts.last().caption = QStringLiteral("  ") + editorText + QStringLiteral("  ");
}

void InstallationSheet::setNewestFont(const QFont &font)
{
    if (!m_texts.isEmpty())
        m_texts.last().font = aliasedFont(font);
}

void InstallationSheet::moveText(int index, QPoint topLeft)
{
    if (index >= 0 && index < m_texts.size())
        m_texts[index].topLeft = topLeft;
}

int InstallationSheet::textAt(QPoint at) const
{
    // The search runs newest first, so where texts overlap, the one added last wins.
    for (int i = int(m_texts.size()) - 1; i >= 0; --i)
        if (!m_texts[i].caption.isEmpty() && m_texts[i].box().contains(at))
            return i;
    return -1;
}

void InstallationSheet::clear(bool confirmed)
{
    m_whiteEraser = true;
    if (!confirmed)
        return;
    m_texts.clear();
    m_buttonDown = false;
    m_sheet = blankPicture(size());
    commit();
}

void InstallationSheet::drawGrid()
{
    // Switches the eraser to grid mode and rebuilds the clean grid copy that it restores from.
    m_whiteEraser = false;
    m_cleanGrid = gridPicture();
    QPainter p(&m_sheet);
    // The composition is a bitwise AND: white 255 AND grid 224 gives 224 in each channel, while
    // black pixels stay black.
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    // The grid goes under the drawing: only white pixels take the grid colour.
    p.drawImage(QPoint(0, 0), m_cleanGrid);
    p.end();
    commit();
}

void InstallationSheet::acquire(const QImage &page)
{
    if (page.isNull())
        return;
    m_texts.clear();
    m_buttonDown = false;
    const QSize fitted = fittedSize(page.size());
    // fittedSize has already kept the proportions, so this scaling may ignore them; a page that
    // fits is used unscaled.
    const QImage scaled = fitted == page.size() ? page
                                                : page.scaled(fitted, Qt::IgnoreAspectRatio,
                                                              Qt::SmoothTransformation);
    m_sheet = placedOnWhite(scaled, size());
    m_scanned = true;
    m_whiteEraser = true;
    commit();
}

QImage InstallationSheet::composed() const
{
    // The texts are painted onto a copy, so m_sheet and m_texts stay separate.
    QImage image = m_sheet;
    for (const Text &text : m_texts)
        if (!text.caption.isEmpty())
            paintText(image, text.caption, text.font, text.topLeft, Qt::white);
    return image;
}

void InstallationSheet::commit()
{
    // QImage copies are implicitly shared, so this copy is cheap until the sheet's next paint
    // detaches it.
    m_committed = m_sheet;
}

void InstallationSheet::flattenTexts()
{
    // With no texts, m_sheet is left untouched; otherwise the texts become pixels and their places
    // count toward the 17 again.
    if (m_texts.isEmpty())
        return;
    m_sheet = composed();
    m_texts.clear();
}

} // namespace corvane::drawing
