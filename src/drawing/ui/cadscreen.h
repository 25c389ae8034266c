#pragma once

#include "drawing/installationsheet.h"
#include "drawing/symboltransform.h"
#include "ui/recordscreen.h"

#include <QImage>
#include <QMap>

class QLabel;
class QLineEdit;
class QScrollBar;

namespace corvane::drawing::ui {

class PixelSheet;
class HoverLabel;
class Light;

// "cad": the installation design. A record screen over PROGETTI whose PROGETTO column is a
// picture of the sheet, drawn with lines, boxes, nodes, texts and symbols stamped from the
// symbol library, or acquired from a scanner. Every stroke goes to the drawing core; the
// screen shows its picture and keeps the tool strip, the lights and the symbol panel in step.
class CadScreen : public corvane::ui::RecordScreen
{
    Q_OBJECT
public:
    explicit CadScreen(corvane::ui::AppContext &ctx, QWidget *parent = nullptr);

    const InstallationSheet &installationSheet() const { return m_sheet; }
    PixelSheet *sheetView() const { return m_view; }
    // What the sheet area shows: the sheet with the texts still on it.
    const QImage &shown() const { return m_shown; }
    // The library symbol on show (null when the library is empty or the symbol unreadable),
    // the working copy (zoomed) and the picture symbol placement stamps.
    const QImage &librarySymbol() const { return m_library; }
    const QImage &workingSymbol() const { return m_working; }
    // True while the drawing on show is stored as bytes no picture reader understands.
    bool isShowingUnreadable() const { return m_unreadable; }
    // Drawing prints are landscape after "Ruota stampa".
    bool printsLandscape() const { return m_landscape; }

    void showRow() override;

protected:
    void completeRow(data::Cursor &cursor) override;
    void afterSave() override;
    void onNew() override;
    void onEdit() override;
    void onCancel() override;
    void onActivated() override;

private:
    enum class Strip {
        Line,
        Box,
        Node,
        Eraser,
        Clear,
        Grid,
        NewText,
        TextFont,
        CopyDescription,
        Acquire
    };

    void buildToolStrip(QWidget *host);
    void buildSymbolPanel(QWidget *host);
    HoverLabel *tool(Strip which) const { return m_tools.value(which); }

    // Tools.
    void chooseTool(InstallationSheet::Tool tool);
    void clearSheet();
    void drawGrid();
    void newText();
    void textFont();
    void copyDescription();
    void acquireImage();

    // The symbol library.
    void showSymbol();
    void moveSymbol(void (data::Cursor::*move)());
    void copySymbol();
    void rotateSymbol();
    void zoomChanged();
    void resetZoom();
    bool hasSymbol() const { return !m_library.isNull(); }

    void print();
    void rotatePrint();

    // Pointer on the sheet.
    void pointerPressed(QPoint at);
    void pointerMoved(QPoint at, bool buttonDown);
    void pointerReleased(QPoint at);

    // Browse state (false) or new and edit state (true): tool strip, symbol panel and sheet.
    void setDrawing(bool on);
    void setToolsEnabled(const QList<Strip> &which, bool enabled);
    // The lights follow the current tool of the sheet.
    void refreshLights();
    void hideEditor();
    void refresh();
    void refreshSymbolViews();

    InstallationSheet m_sheet;
    QImage m_shown;
    PixelSheet *m_view = nullptr;
    QLabel *m_marker = nullptr;
    QLabel *m_coordinates = nullptr;
    QLineEdit *m_editor = nullptr;
    QWidget *m_toolPanel = nullptr;
    QMap<Strip, HoverLabel *> m_tools;
    QMap<InstallationSheet::Tool, Light *> m_lights;

    data::Cursor m_symbols;
    QImage m_library;
    QImage m_working;
    QImage m_rotated;
    RotationCycle m_rotation;
    bool m_stampRotated = false;
    QLabel *m_symbolView = nullptr;
    QLabel *m_workingView = nullptr;
    QLabel *m_rotatedView = nullptr;
    QLabel *m_description = nullptr;
    QScrollBar *m_zoomWidth = nullptr;
    QScrollBar *m_zoomHeight = nullptr;
    bool m_settingZoom = false;

    int m_draggedText = -1;
    QPoint m_textGrab;
    bool m_placementHintShown = false;
    bool m_landscape = false;
    bool m_unreadable = false;
};

} // namespace corvane::drawing::ui
