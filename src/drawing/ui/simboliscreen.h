#pragma once

#include "drawing/symbolsheet.h"
#include "ui/recordscreen.h"

#include <QSet>

class QLabel;
class QLineEdit;
class QWidget;

namespace corvane::drawing::ui {

class PixelSheet;
class RuledFrame;
class ToolSample;
class ClickableLabel;

// "simboli": the symbol designer. A record screen over SIMBOLI whose SIMBOLO column is drawn
// with the tools of the symbol sheet. Every stroke goes to the drawing core; the screen shows
// its pictures, keeps the commands and marks in step with it and stores its clean copy.
class SimboliScreen : public corvane::ui::RecordScreen
{
    Q_OBJECT
public:
    explicit SimboliScreen(corvane::ui::AppContext &ctx, QWidget *parent = nullptr);

    const SymbolSheet &symbolSheet() const { return m_sheet; }
    PixelSheet *sheetView() const { return m_view; }
    RuledFrame *frame() const { return m_frame; }
    QLineEdit *textBox() const { return m_textBox; }
    // True while the row on show holds a SIMBOLO that no picture reader understands.
    bool isShowingUnreadable() const { return m_unreadable; }

    void showRow() override;

protected:
    void beforeSave() override;
    void completeRow(data::Cursor &cursor) override;
    void afterSave() override;
    void onNew() override;
    void onEdit() override;
    void onCancel() override;
    void onActivated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildToolPanel(QWidget *host);
    void chooseTool(SymbolSheet::Tool tool, const QString &command);
    void chooseCircle(int sample);
    void chooseEraser();
    void chooseWidth(int width);
    void showGraphPaper();
    void clearDrawing();
    void undo();
    void startText();
    void confirmText();
    void dropTextBox(QPoint framePoint);

    void pointerPressed(QPoint at);
    void pointerMoved(QPoint at, bool buttonDown);
    void pointerReleased(QPoint at);

    // Browse state (false) or new and edit state (true): tool commands, panel, sheet and
    // coordinates together.
    void setDrawing(bool on);
    // Captions black and the marks of the chosen tool, as after every tool choice.
    void toolReset();
    void refresh();

    SymbolSheet m_sheet;
    PixelSheet *m_view = nullptr;
    RuledFrame *m_frame = nullptr;
    QWidget *m_toolPanel = nullptr;
    QLabel *m_properties = nullptr;
    PixelSheet *m_preview = nullptr;
    QList<ToolSample *> m_widths;
    QList<ToolSample *> m_circles;
    ToolSample *m_eraser = nullptr;
    ClickableLabel *m_textLabel = nullptr;
    QLabel *m_textHint = nullptr;
    QLineEdit *m_textBox = nullptr;
    QLabel *m_coordCaptions[2] = {nullptr, nullptr};
    QLabel *m_coords[2] = {nullptr, nullptr};
    QSet<QString> m_blue; // tool commands whose caption is blue
    bool m_unreadable = false;
    bool m_draggingBox = false;
};

} // namespace corvane::drawing::ui
