#pragma once

#include "data/cursor.h"
#include "ui/screen.h"

class QLabel;
class QLineEdit;

namespace corvane::app {

// Sets, changes or removes the access password. The row of PASSWORD holds a
// salted hash, or K904K when no password is set.
class ChangePasswordScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit ChangePasswordScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    bool changeMode() const { return m_changeMode; }

protected:
    void onActivated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void onOk();
    void onModifica();
    void onSalva();
    void onAnl();
    void onSospendi();
    // Writes the pending row; a failure is reported and leaves the row pending.
    bool writeRow();
    QString stored() const;
    bool noPasswordSet() const;

    data::Cursor m_cursor;
    QLineEdit *m_password = nullptr;
    QLineEdit *m_confirm = nullptr;
    QLabel *m_hint = nullptr;
    bool m_changeMode = false;
};

} // namespace corvane::app
