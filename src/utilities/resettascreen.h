#pragma once

#include "ui/screen.h"

#include <QList>

class QCheckBox;

namespace corvane::utilities {

// "Manutenzione archivi": empties chosen groups of tables, resets the document
// counters, repairs and compacts the database file and asks for the archive copy.
class ResettaScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit ResettaScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    // Box 1 to 20, as numbered on the screen.
    QCheckBox *box(int number) const { return m_boxes.value(number - 1); }

    void selectAll();
    void deleteSelected();
    void repair();
    void requestCopy();

Q_SIGNALS:
    // The archive copy was asked for: the main window closes (and starts the copy).
    void closeProgramRequested();

private:
    void boxToggled(int number, bool ticked);

    QList<QCheckBox *> m_boxes;
    QPushButton *m_delete = nullptr;
};

} // namespace corvane::utilities
