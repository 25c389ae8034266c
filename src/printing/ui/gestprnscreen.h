#pragma once

#include "ui/screen.h"

namespace corvane::printing::ui {

// "Moduli stampe": the way to the two layout editors, fiscal documents and quotes.
class GestPrnScreen : public corvane::ui::Screen
{
    Q_OBJECT
public:
    explicit GestPrnScreen(corvane::ui::AppContext &ctx, QWidget *parent = nullptr);

Q_SIGNALS:
    // Asks the main window to close every open screen (this one too) before an editor
    // opens; a screen that refuses to close sets SALTA_CLIC, and then nothing opens.
    void closeAllRequested();

private:
    void openEditor(const QString &name);
};

} // namespace corvane::printing::ui
