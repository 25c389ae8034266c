#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

namespace corvane::drawing {

// The sheet of an installation drawing (545 x 425, white).
//
// A raster model: every tool paints into the sheet picture. The committed picture is what a
// drag returns to before each preview, what is printed and what is stored; the clean grid copy
// is where the eraser takes the background back from. Texts stay objects (caption, font,
// position) until the next release on the sheet or the save flattens them into the picture.
class InstallationSheet
{
public:
    enum class Tool { None, Line, Box, Node, Eraser, Symbol, Text };

    static constexpr int Width = 545;
    static constexpr int Height = 425;
    static constexpr int MaxTexts = 17;
    static constexpr int GridStep = 15;
    static constexpr QRgb GridColour = 0xffe0e0e0; // RGB 224,224,224
    static constexpr int WhiteEraserDiameter = 40;

    struct Text
    {
        QString caption;
        QFont font;
        QPoint topLeft;
        QRect box() const;
    };

    InstallationSheet();

    static QSize size() { return {Width, Height}; }
    // A white sheet with the grid: lines every 15 pixels across the whole sheet.
    static QImage gridPicture();
    // The font of new texts until "Font/Testo" gives another.
    static QFont defaultTextFont();
    // The start marker of Linea and Quadro ("°    " or "°   ", x, two blanks, y) and its place.
    static QString startMarkerCaption(Tool tool, QPoint at);
    static QPoint startMarkerPosition(QPoint at) { return at - QPoint(4, 5); }
    // The live coordinate label (x, three blanks, y) and its place.
    static QString coordinateCaption(QPoint at);
    static QPoint coordinatePosition(QPoint at) { return at - QPoint(10, 20); }
    // A scanned page fitted into the sheet: scaled down, proportions kept.
    static QSize fittedSize(QSize page);

    // Shows a stored drawing (laid on white from the top-left corner) and commits it. A drawing
    // started from a scanned page sets the white-eraser flag.
    void show(const QImage &stored, bool scanned);
    // "Nuovo": white sheet committed, texts dropped, no tool, white eraser.
    void beginNew();
    // "Modifica": texts dropped, no tool; the sheet stays as shown.
    void beginEdit();
    // "Annulla": texts and any drag dropped; the screen shows the stored drawing again.
    void cancel();
    // "Salva": texts flattened, the result committed and returned for storing.
    QImage flattenForSave();

    void chooseTool(Tool tool);

    // Pointer on the sheet, pixel coordinates. A release always flattens the texts.
    void press(QPoint at);
    void move(QPoint at);
    void release(QPoint at);

    // The picture stamped by symbol placement (the working symbol or its rotation).
    void setStamp(const QImage &symbol) { m_stamp = symbol; }
    const QImage &stamp() const { return m_stamp; }

    // Texts. addText() makes a new one at the centre of the sheet and returns its index, or -1
    // when 17 are already on the sheet. Flattened texts free their places.
    int addText();
    int addDescription(const QString &description);
    // A key in the text editor: the newest text shows "  " + editor text + "  ".
    void setNewestText(const QString &editorText);
    void setNewestFont(const QFont &font);
    void moveText(int index, QPoint topLeft);
    int textAt(QPoint at) const; // topmost text under the point, or -1
    const QList<Text> &texts() const { return m_texts; }

    // "Cancella": the white-eraser flag is set whatever the answer; Yes drops the texts and
    // commits a white sheet.
    void clear(bool confirmed);
    // "Griglia": the grid drawn on the sheet, committed; the eraser restores the grid again.
    void drawGrid();
    // An acquired page: fitted into the sheet from its top-left corner on white, committed.
    void acquire(const QImage &page);

    void setWhiteEraser(bool on) { m_whiteEraser = on; }
    bool whiteEraser() const { return m_whiteEraser; }
    bool isScanned() const { return m_scanned; }
    Tool tool() const { return m_tool; }
    bool isButtonDown() const { return m_buttonDown; }
    QPoint startPoint() const { return m_start; }

    const QImage &sheet() const { return m_sheet; }
    const QImage &committed() const { return m_committed; }
    const QImage &cleanGrid() const { return m_cleanGrid; }
    // What the sheet area shows, and what "Stampa" prints: the sheet with its texts on top.
    QImage composed() const;

private:
    void commit();
    void flattenTexts();

    QImage m_sheet;
    QImage m_committed;
    QImage m_cleanGrid;
    QImage m_stamp;
    QList<Text> m_texts;
    Tool m_tool = Tool::None;
    QPoint m_start;
    bool m_buttonDown = false;
    bool m_whiteEraser = false;
    bool m_scanned = false;
};

} // namespace corvane::drawing
