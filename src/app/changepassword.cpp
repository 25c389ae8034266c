/*
 * Sets, checks, changes or removes the access password kept in the PASW field of the one PASSWORD
 * row. The flow has fixed steps. Typing the password enables OK. OK compares it with the stored
 * hash and enables MODIFICA, which is also enabled at activation when no password is set. MODIFICA
 * opens the row for editing and turns on m_changeMode. In that mode Enter in the password field
 * shows the confirmation box, and typing there enables SALVA, which writes the hash. ANL drops the
 * open change, and NESSUNA writes core::kNoPasswordValue and closes. Leaving the screen always
 * cancels a pending row.
 */
#include "changepassword.h"

#include "core/password.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::app {

ChangePasswordScreen::ChangePasswordScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("CAMBIOPASW"), parent)
{
    setWindowTitle(QStringLiteral("Protezione Accesso"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Protezione Accesso")));
    auto *grid = new QGridLayout;
    grid->setColumnStretch(2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password")), 0, 0);
    m_password = new QLineEdit;
    m_password->setObjectName(QStringLiteral("PASWORD"));
    m_password->setEchoMode(QLineEdit::Password);
    // Both boxes share the six-character limit, so a confirmation can always match what was typed.
    m_password->setMaxLength(6);
    m_password->setProperty("tag", QStringLiteral("Standard"));
    // Key presses in the password box are routed through eventFilter, which drives the enabling of
    // OK and the Enter step.
    m_password->installEventFilter(this);
    m_password->setFixedWidth(120);
    grid->addWidget(m_password, 0, 1);
    m_confirm = new QLineEdit;
    m_confirm->setObjectName(QStringLiteral("confermazione"));
    m_confirm->setEchoMode(QLineEdit::Password);
    m_confirm->setMaxLength(6);
    m_confirm->setProperty("tag", QStringLiteral("Standard"));
    m_confirm->setFixedWidth(120);
    m_confirm->hide();
    grid->addWidget(m_confirm, 1, 1);
    layout->addLayout(grid);
    m_hint = new QLabel(QStringLiteral("Digitare la nuova Pasword e confermare con Invio"));
    m_hint->setObjectName(QStringLiteral("suggerimento"));
    m_hint->hide();
    layout->addWidget(m_hint);

    auto *row = new QHBoxLayout;
    struct Cmd
    {
        const char *name;
        const char *caption;
        bool enabled;
    };
    // Object names differ from captions: "ANNULLA" (caption ABBANDONA) closes the screen, "ANL"
    // (caption ANNULLA) drops the change, and "SOSPENDI" (caption NESSUNA) removes the password.
    // Only the close command starts enabled.
    for (const Cmd &c : {Cmd{"ok", "OK", false}, Cmd{"MODIFICA", "MODIFICA", false},
                         Cmd{"ANNULLA", "ABBANDONA", true}, Cmd{"SALVA", "SALVA", false},
                         Cmd{"ANL", "ANNULLA", false}, Cmd{"SOSPENDI", "NESSUNA", false}}) {
        QPushButton *b = makeCommand(QString::fromLatin1(c.name), QString::fromLatin1(c.caption));
        b->setEnabled(c.enabled);
        row->addWidget(b);
    }
    layout->addLayout(row);
    layout->addStretch();
    panel()->setFixedSize(560, 200);

    connect(command(QStringLiteral("ok")), &QPushButton::clicked, this, &ChangePasswordScreen::onOk);
    connect(command(QStringLiteral("MODIFICA")), &QPushButton::clicked, this, &ChangePasswordScreen::onModifica);
    connect(command(QStringLiteral("SALVA")), &QPushButton::clicked, this, &ChangePasswordScreen::onSalva);
    connect(command(QStringLiteral("ANL")), &QPushButton::clicked, this, &ChangePasswordScreen::onAnl);
    connect(command(QStringLiteral("SOSPENDI")), &QPushButton::clicked, this, &ChangePasswordScreen::onSospendi);
    connect(command(QStringLiteral("ANNULLA")), &QPushButton::clicked, this, &ChangePasswordScreen::closeScreen);
    m_confirm->installEventFilter(this);
    // textEdited fires only for user edits, such as pasting, and not for clear(). It covers input
    // that the key filter does not see.
    connect(m_confirm, &QLineEdit::textEdited, this, [this] {
        if (!m_changeMode)
            command(QStringLiteral("ok"))->setEnabled(true);
        command(QStringLiteral("SALVA"))->setEnabled(true);
    });

    // stored() and noPasswordSet() both read the current row of this cursor.
    m_cursor = data::Cursor(context().db(), QStringLiteral("PASSWORD"));
}

QString ChangePasswordScreen::stored() const
{
    return m_cursor.text(QStringLiteral("PASW"));
}

bool ChangePasswordScreen::noPasswordSet() const
{
    return core::isNoPassword(stored(), m_cursor.hasCurrent());
}

void ChangePasswordScreen::onActivated()
{
    // The white background is applied to both boxes only when fieldColour() is 0.
    for (QLineEdit *e : {m_password, m_confirm})
        if (fieldColour() == 0)
            e->setStyleSheet(QStringLiteral("background-color: white;"));
    // With no password set, MODIFICA is offered directly and the OK check is skipped.
    if (noPasswordSet())
        command(QStringLiteral("MODIFICA"))->setEnabled(true);
}

bool ChangePasswordScreen::eventFilter(QObject *watched, QEvent *event)
{
    // This branch only enables buttons and does not consume the key, so the typed character still
    // reaches the box.
    if (watched == m_confirm && event->type() == QEvent::KeyPress &&
        (!static_cast<QKeyEvent *>(event)->text().isEmpty())) {
        // Typing in the confirmation (Enter and backspace included) enables the save.
        if (!m_changeMode)
            command(QStringLiteral("ok"))->setEnabled(true);
        command(QStringLiteral("SALVA"))->setEnabled(true);
    }
    if (watched == m_password && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        const bool enter = ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter;
        // Outside change mode, any key press enables OK. In change mode, Enter is consumed
        // (returns true), so it never reaches the box as a return press; instead the warning is
        // shown and the confirmation box opens.
        if (!m_changeMode) {
            command(QStringLiteral("ok"))->setEnabled(true);
        } else if (enter) {
            context().dialogs().message(QStringLiteral("Conferma Password"), ui::Icon::Warning);
            m_confirm->show();
            m_confirm->setFocus();
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void ChangePasswordScreen::onOk()
{
    // A missing row or a wrong password disables MODIFICA again, so an earlier correct try does
    // not carry over.
    if (m_cursor.hasCurrent() && core::passwordMatches(m_password->text(), stored())) {
        command(QStringLiteral("MODIFICA"))->setEnabled(true);
        return;
    }
    context().dialogs().message(QStringLiteral("Password errata!"), ui::Icon::Error);
    command(QStringLiteral("MODIFICA"))->setEnabled(false);
}

void ChangePasswordScreen::onModifica()
{
    m_hint->show();
    // m_changeMode must be set here: eventFilter depends on it to turn Enter into the confirmation
    // step.
    m_changeMode = true;
    // A database that lost its row gets one back.
    if (m_cursor.hasCurrent())
        m_cursor.edit();
    else
        m_cursor.addNew();
    command(QStringLiteral("ANL"))->setEnabled(true);
    command(QStringLiteral("SOSPENDI"))->setEnabled(true);
    // OK is switched off because the old-password check is finished once the change is open; the
    // close command is locked until the change is saved or dropped.
    command(QStringLiteral("ok"))->setEnabled(false);
    command(QStringLiteral("ANNULLA"))->setEnabled(false);
    command(QStringLiteral("MODIFICA"))->setEnabled(false);
    // Both boxes are emptied so the new password is not the old one that was just checked.
    m_password->clear();
    m_confirm->clear();
    m_password->setFocus();
}

void ChangePasswordScreen::onSalva()
{
    // Without an open change there is nothing to save (and nothing to claim).
    if (m_cursor.editMode() == data::Cursor::EditMode::None)
        return;
    m_hint->hide();
    // The confirmation must match: a mistyped new password would lock the owner out.
    if (m_confirm->text() != m_password->text()) {
        context().dialogs().message(QStringLiteral("La conferma non coincide con la nuova password!"),
                                    ui::Icon::Error);
        m_hint->setVisible(m_changeMode);
        m_confirm->clear();
        m_confirm->show();
        m_confirm->setFocus();
        return;
    }
    context().dialogs().message(QStringLiteral("ATTENZIONE: prendere nota della nuova password"),
                                ui::Icon::Warning);
    // Answering no writes nothing and leaves the row open and change mode on.
    if (context().dialogs().question(
            QStringLiteral("ATTENZIONE: non sarà possibile accedere a  Corvane se si smarrisce la "
                           "password Continuo?"))) {
        // Only the hash from core::hashPassword is stored, never the typed text.
        m_cursor.setValue(QStringLiteral("PASW"), core::hashPassword(m_password->text()));
        if (!writeRow()) {
            // Not written: the change stays open, to save again or to drop.
            m_hint->show();
            command(QStringLiteral("ANNULLA"))->setText(QStringLiteral("CHIUDI"));
            return;
        }
        m_changeMode = false;
        // The row is reloaded so stored() and the next OK check see the new hash.
        m_cursor.requery();
        // The focus leaves SALVA before it is disabled: Qt would hand it on to
        // NESSUNA, where one more Enter removes the password just set.
        QPushButton *close = command(QStringLiteral("ANNULLA"));
        close->setEnabled(true);
        close->setFocus();
        command(QStringLiteral("ok"))->setEnabled(false);
        command(QStringLiteral("SALVA"))->setEnabled(false);
        command(QStringLiteral("ANL"))->setEnabled(false);
        // Saved: the confirmation has done its work, and a second SALVA would
        // claim to save without an open change.
        m_confirm->clear();
        m_confirm->hide();
    }
    // The close command is relabelled on every path that reaches here, including the no answer.
    command(QStringLiteral("ANNULLA"))->setText(QStringLiteral("CHIUDI"));
}

bool ChangePasswordScreen::writeRow()
{
    // On failure the cursor is not cancelled, so the same pending row can be written again.
    if (m_cursor.update())
        return true;
    context().dialogs().message(
        QStringLiteral("Impossibile registrare i dati: ") + m_cursor.lastError(), ui::Icon::Error);
    return false;
}

void ChangePasswordScreen::onAnl()
{
    m_changeMode = false;
    // The pending edit is discarded; OK and MODIFICA are not re-enabled here.
    m_cursor.cancelUpdate();
    m_hint->hide();
    m_confirm->clear();
    m_confirm->hide();
    command(QStringLiteral("SALVA"))->setEnabled(false);
    command(QStringLiteral("ANL"))->setEnabled(false);
    command(QStringLiteral("ANNULLA"))->setEnabled(true);
}

void ChangePasswordScreen::onSospendi()
{
    // An edit is opened only if none is already pending, so pressing NESSUNA during a change
    // reuses the open row; a missing row is added.
    if (m_cursor.editMode() == data::Cursor::EditMode::None) {
        if (m_cursor.hasCurrent())
            m_cursor.edit();
        else
            m_cursor.addNew();
    }
    m_cursor.setValue(QStringLiteral("PASW"), QString::fromLatin1(core::kNoPasswordValue));
    // A password that could not be removed is still asked at the next start: stay.
    if (!writeRow())
        return;
    m_changeMode = false;
    // The screen closes only after the write succeeded.
    closeScreen();
}

void ChangePasswordScreen::closeEvent(QCloseEvent *event)
{
    // Leaving without saving drops the change: the cursor never writes on its own.
    m_cursor.cancelUpdate();
    Screen::closeEvent(event);
}

} // namespace corvane::app
