#pragma once

#include "ui/screen.h"

class QLineEdit;

namespace corvane::app {

// The password prompt at start: Enter checks the typed password, AVANTI unlocks
// the menus, ABBANDONA ends the program.
class PasswordScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit PasswordScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    QLineEdit *passwordField() const { return m_field; }

Q_SIGNALS:
    void unlocked();
    void abandoned();

protected:
    void onActivated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void check();
    // PASW, and whether the row exists.
    QString storedPassword(bool *rowExists);

    QLineEdit *m_field = nullptr;
    QPushButton *m_avanti = nullptr;
    QPushButton *m_annulla = nullptr;
};

} // namespace corvane::app
