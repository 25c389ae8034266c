#pragma once

#include "ui/screen.h"

class QScrollArea;
class QVBoxLayout;

namespace corvane::printing::ui {

// "Anteprima di stampa": the document the print screen is about to print, drawn page by
// page as the printer will get it, stacked in a scrolling viewport; "Salva PDF" writes
// the same pages into a file. Nothing is numbered or written. The duplicates' preview
// ("ante_duplicati") is the same screen under its own name.
class VideoScreen : public corvane::ui::Screen
{
    Q_OBJECT
public:
    explicit VideoScreen(corvane::ui::AppContext &ctx, bool duplicates = false,
                         QWidget *parent = nullptr);

    int pageCount() const { return m_pageCount; }
    // The viewport's size in millimetres: 175 x 105 on a 600-pixel-high screen, else 217 x 149.
    static QSizeF viewportMm(int screenHeight);

protected:
    void onActivated() override;

private:
    void redraw();
    void savePdf();

    QScrollArea *m_area = nullptr;
    QWidget *m_pages = nullptr;
    QVBoxLayout *m_stack = nullptr;
    int m_pageCount = 0;
};

} // namespace corvane::printing::ui
