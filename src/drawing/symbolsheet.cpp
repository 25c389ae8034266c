/*
 * Runs the symbol editor over seven 100 x 100 pictures. A stroke is painted into the visible
 * sheet, the graph-paper overlay and the clean copy together. During a drag, each preview first
 * restores these pictures from the snapshots. The calls come in a set order: press, then move any
 * number of times, then release, then click, which takes the snapshot that the next drag returns
 * to. toolReset records the undo picture. Tool choices, text, clearing and undo each reset their
 * own pictures and the graph-paper flag.
 */
#include "symbolsheet.h"

#include "raster.h"

#include <QPainter>

namespace corvane::drawing {

namespace {

const QSize SymbolSize(SymbolSheet::Side, SymbolSheet::Side);

} // namespace

// Every picture starts blank except the overlay and its base, which start as graph paper.
// m_overlayBase copies m_overlay, so m_overlay must come first in the member declarations, and it
// does.
SymbolSheet::SymbolSheet()
    : m_sheet(blankPicture(SymbolSize)), m_overlay(graphPaper()), m_clean(blankPicture(SymbolSize)),
      m_sheetSnapshot(blankPicture(SymbolSize)), m_cleanSnapshot(blankPicture(SymbolSize)),
      m_overlayBase(m_overlay), m_undo(blankPicture(SymbolSize))
{
}

QImage SymbolSheet::graphPaper()
{
    QImage paper(SymbolSize, QImage::Format_RGB32);
    paper.fill(GraphPaperBackground);
    // Lines are drawn at 10, 20 … 90 in both directions. Pixels 0 and 99 keep the background,
    // which gives nine lines each way.
    for (int at = 10; at < Side; at += 10) {
        for (int i = 0; i < Side; ++i) {
            paper.setPixel(at, i, GraphPaperLine);
            paper.setPixel(i, at, GraphPaperLine);
        }
    }
    return paper;
}

QFont SymbolSheet::textFont()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(8.25);
    font.setBold(true);
    return aliasedFont(font);
}

void SymbolSheet::show(const QImage &stored)
{
    m_sheet = placedOnWhite(stored, SymbolSize);
    m_buttonDown = false;
}

void SymbolSheet::beginNew()
{
    m_sheet = blankPicture(SymbolSize);
    m_clean = blankPicture(SymbolSize);
    // The clean snapshot is emptied too: a restore before the first snapshot must not bring
    // back the previous symbol into the new one.
    m_sheetSnapshot = blankPicture(SymbolSize);
    m_cleanSnapshot = blankPicture(SymbolSize);
    m_overlay = graphPaper();
    m_overlayBase = m_overlay;
    m_overlayShown = false;
    m_graphPaperAvailable = true;
    m_tool = Tool::None;
    m_buttonDown = false;
    toolReset();
}

void SymbolSheet::beginEdit()
{
    m_clean = m_sheet;
    m_overlayShown = false;
    m_graphPaperAvailable = false;
    m_tool = Tool::None;
    m_buttonDown = false;
    toolReset();
    // The snapshot is taken after toolReset, so both the undo picture and the restore point equal
    // the symbol being edited.
    snapshot();
}

void SymbolSheet::saved()
{
    m_overlayShown = false;
    m_graphPaperAvailable = false;
    m_sheet = m_clean;
    m_tool = Tool::None;
    m_buttonDown = false;
    toolReset();
}

void SymbolSheet::cancel()
{
    m_overlayShown = false;
    m_graphPaperAvailable = false;
    m_tool = Tool::None;
    m_buttonDown = false;
    toolReset();
}

void SymbolSheet::chooseTool(Tool tool)
{
    m_graphPaperAvailable = false;
    if (tool == Tool::Circle) {
        chooseCircle(0);
        return;
    }
    m_tool = tool;
    toolReset();
    // The eraser paints straight into the pictures and never restores, so it needs no snapshot
    // here. The other tools take one, so their first preview returns to the current picture.
    if (tool != Tool::Eraser)
        snapshot();
}

void SymbolSheet::chooseCircle(int sample)
{
    m_graphPaperAvailable = false;
    m_tool = Tool::Circle;
    // Out-of-range samples are clamped: -2 gives radius 3 and 9 gives radius 15.
    m_circleRadius = CircleRadii[qBound(0, sample, 3)];
    toolReset();
    snapshot();
}

void SymbolSheet::chooseLineWidth(int width)
{
    m_graphPaperAvailable = false;
    // Any value other than 2 gives 1. The chosen width takes effect only at release, which copies
    // it into m_strokeWidth; press sets the width back to 1, so previews are always one pixel
    // wide.
    m_lineWidth = width == 2 ? 2 : 1;
}

bool SymbolSheet::showGraphPaper()
{
    if (!m_graphPaperAvailable)
        return false;
    m_overlayShown = true;
    m_graphPaperAvailable = false;
    return true;
}

void SymbolSheet::toolReset()
{
    m_undo = m_sheet;
}

void SymbolSheet::snapshot()
{
    // While the overlay is shown, the snapshot is taken from the overlay, so a later restore
    // copies the overlay's content, grid included, into the sheet.
    m_sheetSnapshot = m_overlayShown ? m_overlay : m_sheet;
    // The overlay keeps its own base even while hidden: taken from the sheet, the graph paper
    // would be gone when it is shown after a first click or text.
    m_overlayBase = m_overlay;
    m_cleanSnapshot = m_clean;
}

void SymbolSheet::restore()
{
    m_sheet = m_sheetSnapshot;
    m_overlay = m_overlayBase;
    m_clean = m_cleanSnapshot;
}

template <typename Paint> void SymbolSheet::onAll(Paint paint)
{
    paint(m_sheet);
    paint(m_overlay);
    paint(m_clean);
}

template <typename Paint> void SymbolSheet::onSheetAndOverlay(Paint paint)
{
    paint(m_sheet);
    paint(m_overlay);
}

void SymbolSheet::press(QPoint at)
{
    m_strokeWidth = 1;
    m_start = at;
    m_buttonDown = true;
}

void SymbolSheet::move(QPoint at)
{
    if (!m_buttonDown)
        return;
    const QPoint start = m_start;
    const int width = m_strokeWidth;
    switch (m_tool) {
    case Tool::Line:
        // restore wipes the previous preview. The line preview goes to the sheet and overlay only.
        // The box and circle previews below also reach the clean copy, and release resets that
        // copy from its snapshot.
        restore();
        onSheetAndOverlay([&](QImage &img) { paintLine(img, start, at, PreviewGrey, width); });
        break;
    case Tool::Box:
        restore();
        onAll([&](QImage &img) { paintBox(img, start, at, PreviewGrey, width); });
        break;
    case Tool::Circle: {
        restore();
        const int r = m_circleRadius;
        // The white twin circle a pixel up and left is left out: the restore above already
        // wipes the previous preview, and the twin would hide most of this one.
        onAll([&](QImage &img) { paintCircle(img, at, r, PreviewGrey, width); });
        break;
    }
    case Tool::Eraser: {
        // The erased disc is filled, and on the overlay the graph paper comes back exactly
        // where it was erased, so the eraser never leaves white holes in the paper.
        const int diameter = 2 * EraserRadius + 1;
        // With EraserRadius 5 the disc is 11 pixels across and covers the pixels within 5.5 of the
        // pointer.
        onAll([&](QImage &img) { paintDisc(img, at, diameter, White); });
        copyDisc(m_overlay, graphPaper(), at, diameter);
        break;
    }
    case Tool::Freehand:
        onAll([&](QImage &img) { paintPixel(img, at, Black); });
        break;
    case Tool::Node:
    case Tool::None:
        break;
    }
}

void SymbolSheet::release(QPoint at)
{
    if (!m_buttonDown)
        return;
    m_buttonDown = false;
    // Freehand and eraser strokes are already in the pictures. The other tools drop the grey
    // preview by going back to the snapshots before the final black stroke is drawn.
    if (m_tool == Tool::Freehand || m_tool == Tool::Eraser)
        return;
    m_sheet = m_sheetSnapshot;
    m_clean = m_cleanSnapshot;
    m_overlay = m_overlayBase;
    m_strokeWidth = m_lineWidth;
    const QPoint start = m_start;
    const int width = m_strokeWidth;
    switch (m_tool) {
    case Tool::Line:
        onAll([&](QImage &img) { paintLine(img, start, at, Black, width); });
        break;
    case Tool::Box:
        // The far corner is pulled one pixel up and to the left, so a box dragged from (10,10) to
        // (20,20) has its outline from 10 to 19.
        onAll([&](QImage &img) { paintBox(img, start, at - QPoint(1, 1), Black, width); });
        break;
    case Tool::Node:
        // A node is a circle of radius 3 drawn with pen width 8: outer 7, inner -1. Because inner
        // is below zero, paintCircle fills a disc 15 pixels across.
        onAll([&](QImage &img) { paintCircle(img, at, 3, Black, 8); });
        break;
    case Tool::Circle: {
        const int r = m_circleRadius;
        onAll([&](QImage &img) { paintCircle(img, at, r, Black, width); });
        break;
    }
    case Tool::Freehand:
    case Tool::Eraser:
    case Tool::None:
        break;
    }
}

void SymbolSheet::click()
{
    // The finished stroke becomes the new restore point. Without it, the next drag's restore would
    // wipe the stroke just released.
    snapshot();
}

void SymbolSheet::beginText()
{
    m_tool = Tool::None;
    toolReset();
    snapshot();
}

void SymbolSheet::writeText(const QString &text, QPoint topLeft)
{
    if (text.isEmpty())
        return;
    const QFont font = textFont();
    // Six pictures are written and only m_undo is left out, so an undo goes back to a sheet
    // without this text.
    for (QImage *img :
         {&m_sheet, &m_overlay, &m_clean, &m_sheetSnapshot, &m_cleanSnapshot, &m_overlayBase})
        paintText(*img, text, font, topLeft);
}

void SymbolSheet::clearAll()
{
    m_graphPaperAvailable = false;
    m_sheet = blankPicture(SymbolSize);
    m_sheetSnapshot = blankPicture(SymbolSize);
    m_clean = blankPicture(SymbolSize);
    m_cleanSnapshot = blankPicture(SymbolSize);
    m_overlay = graphPaper();
    m_overlayBase = m_overlay;
    m_buttonDown = false;
}

void SymbolSheet::undo()
{
    m_graphPaperAvailable = false;
    if (m_overlayShown)
        return;
    // The sheet, the clean copy and both snapshots all take the undo picture, so the next drag
    // restores to it and the stored copy matches the sheet. The overlay and its base are left as
    // they are.
    m_sheet = m_undo;
    m_sheetSnapshot = m_sheet;
    m_clean = m_sheet;
    m_cleanSnapshot = m_clean;
    m_buttonDown = false;
}

} // namespace corvane::drawing
