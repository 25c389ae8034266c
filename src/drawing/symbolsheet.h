#pragma once

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

namespace corvane::drawing {

// The pixel editor of one electrical symbol (100 x 100, black on white).
//
// Five pictures work together: the sheet the user sees, the graph-paper overlay that lies over
// it once shown, the clean copy that gets every stroke but never the graph paper nor a preview
// (it is what gets stored), and the snapshots of sheet and clean copy after the last completed
// action, to which a drag returns before each preview. The overlay's base and the undo picture
// are kept here in memory too: no work file can hand a stale picture to another symbol.
class SymbolSheet
{
public:
    enum class Tool { None, Line, Box, Node, Freehand, Circle, Eraser };

    static constexpr int Side = 100;
    static constexpr QRgb GraphPaperBackground = 0xffcfcfcf; // RGB 207,207,207
    static constexpr QRgb GraphPaperLine = 0xffd6d6d6;       // RGB 214,214,214
    static constexpr int EraserRadius = 5;
    static constexpr int CircleRadii[4] = {3, 6, 10, 15};

    SymbolSheet();

    // The graph paper: its background with a line on every tenth pixel (10 to 90).
    static QImage graphPaper();
    // The text font of symbols (Tahoma 8.25 bold, without smoothing).
    static QFont textFont();

    // Browse state: the sheet shows the stored symbol (laid on white if not 100 x 100).
    void show(const QImage &stored);

    // "Nuovo": blank sheet, clean copy and snapshots, overlay back to the graph paper (hidden),
    // the graph paper available until the first tool choice; tool reset.
    void beginNew();
    // "Modifica": the clean copy takes the symbol shown; no tool; tool reset and snapshot, so a
    // later restore or "Undo" returns to the stored symbol.
    void beginEdit();
    // What "Salva" stores: the clean copy.
    QImage picture() const { return m_clean; }
    // After a successful store: the sheet shows what was stored, overlay hidden, no tool.
    void saved();
    // "Annulla": overlay hidden, no tool; the screen shows the stored symbol again with show().
    void cancel();

    // Tool choices. Each one ends the graph paper's availability.
    void chooseTool(Tool tool);      // Line, Box, Node, Freehand or Eraser
    void chooseCircle(int sample);   // sample 0..3: radius 3, 6, 10, 15
    void chooseLineWidth(int width); // 1 or 2; keeps the current tool

    // "Foglio millimetrato": shows the overlay. False (and nothing done) once the drawing
    // has begun.
    bool showGraphPaper();

    // Pointer on the sheet, pixel coordinates.
    void press(QPoint at);
    void move(QPoint at);
    void release(QPoint at);
    void click(); // follows every release: takes the snapshot of the finished stroke

    // The "Testo" label: no tool, tool reset, snapshot; the screen then shows its text box.
    void beginText();
    // Enter in the text box: writes `text` with its top-left corner at `topLeft` into every
    // picture that a later restore reads, so the text stays and is stored.
    void writeText(const QString &text, QPoint topLeft);

    // "Cancella" answered Yes: everything blank, the overlay back to the graph paper.
    void clearAll();
    // "Undo": back to the sheet at the last tool choice, "Nuovo" or "Modifica". Ignored while
    // the graph paper is shown (the screen hides the command then), so it never reaches the
    // clean copy.
    void undo();

    // What the sheet area shows: the overlay when shown, else the sheet.
    const QImage &displayed() const { return m_overlayShown ? m_overlay : m_sheet; }
    const QImage &sheet() const { return m_sheet; }
    const QImage &overlay() const { return m_overlay; }
    const QImage &clean() const { return m_clean; }
    const QImage &sheetSnapshot() const { return m_sheetSnapshot; } // "Anteprima"
    const QImage &cleanSnapshot() const { return m_cleanSnapshot; }

    Tool tool() const { return m_tool; }
    int lineWidth() const { return m_lineWidth; }
    int circleRadius() const { return m_circleRadius; }
    bool isGraphPaperShown() const { return m_overlayShown; }
    bool isGraphPaperAvailable() const { return m_graphPaperAvailable; }
    bool isButtonDown() const { return m_buttonDown; }
    QPoint startPoint() const { return m_start; }

private:
    void toolReset();
    void snapshot();
    void restore();
    template <typename Paint> void onAll(Paint paint);
    template <typename Paint> void onSheetAndOverlay(Paint paint);

    QImage m_sheet;
    QImage m_overlay;
    QImage m_clean;
    QImage m_sheetSnapshot;
    QImage m_cleanSnapshot;
    QImage m_overlayBase; // what the overlay returns to during a drag
    QImage m_undo;        // the sheet at the last tool choice

    Tool m_tool = Tool::None;
    int m_lineWidth = 1;
    int m_strokeWidth = 1;
    int m_circleRadius = 3;
    QPoint m_start;
    bool m_buttonDown = false;
    bool m_overlayShown = false;
    bool m_graphPaperAvailable = false;
};

} // namespace corvane::drawing
