/*
 * Prompts for the start-up password. Enter in the field checks it against the stored value, and a
 * match enables AVANTI; AVANTI emits unlocked and closes the screen, while ANNULLA emits
 * abandoned. When core::isNoPassword judges that no password is set, activation emits unlocked at
 * once and closes on the next turn of the event loop. The stored value is read again on every
 * activation and every check.
 */
#include "passwordscreen.h"

#include "core/password.h"
#include "data/parameters.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::app {

PasswordScreen::PasswordScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("PRIMOFRM"), parent)
{
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Accesso a Corvane")));
    auto *label = new QLabel(QStringLiteral("Password (Invio)"));
    layout->addWidget(label);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("PASWORD"));
    m_field->setEchoMode(QLineEdit::Password);
    // At most six characters can be typed.
    m_field->setMaxLength(6);
    m_field->installEventFilter(this);
    layout->addWidget(m_field);
    auto *row = new QHBoxLayout;
    m_avanti = makeCommand(QStringLiteral("AVANTI"), QStringLiteral("AVANTI"));
    // AVANTI stays disabled until check() accepts the password.
    m_avanti->setEnabled(false);
    m_annulla = makeCommand(QStringLiteral("ANNULLA"), QStringLiteral("ABBANDONA"));
    row->addWidget(m_avanti);
    row->addWidget(m_annulla);
    layout->addLayout(row);
    panel()->setFixedSize(320, 170);
    connect(m_avanti, &QPushButton::clicked, this, [this] {
        Q_EMIT unlocked();
        closeScreen();
    });
    connect(m_annulla, &QPushButton::clicked, this, &PasswordScreen::abandoned);
}

QString PasswordScreen::storedPassword(bool *rowExists)
{
    // Read from the database on each call, so a password changed meanwhile is seen. A missing row
    // gives an empty string and sets *rowExists to false.
    const std::optional<QString> v = data::parameters::storedPassword(context().db());
    *rowExists = v.has_value();
    return v.value_or(QString());
}

void PasswordScreen::onActivated()
{
    QDir::setCurrent(context().dataFolder());
    bool row = false;
    const QString stored = storedPassword(&row);
    if (core::isNoPassword(stored, row)) {
        // No password set: nothing to ask. Close once the activation is over.
        Q_EMIT unlocked();
        QTimer::singleShot(0, this, [this] { closeScreen(); });
        return;
    }
    if (fieldColour() == 0)
        m_field->setStyleSheet(QStringLiteral("background-color: white;"));
    QApplication::restoreOverrideCursor();
    if (!context().printers().hasPrinter())
        context().dialogs().message(
            QStringLiteral("ATTENZIONE: Per il corretto Funzionamento di Corvane è necessario disporre "
                           "di una stampante installata!"),
            ui::Icon::Error);
    m_field->setFocus();
}

bool PasswordScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        auto *ke = static_cast<QKeyEvent *>(event);
        if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
            check();
            // Returning true consumes the key, so the line edit never sees Enter.
            return true;
        }
    }
    return Screen::eventFilter(watched, event);
}

void PasswordScreen::check()
{
    bool row = false;
    const QString stored = storedPassword(&row);
    // Without a row nothing matches, not even an empty field.
    if (row && core::passwordMatches(m_field->text(), stored)) {
        m_avanti->setEnabled(true);
        m_avanti->setFocus();
        return;
    }
    context().dialogs().message(QStringLiteral("Password errata!"), ui::Icon::Error);
    // A wrong password also disables AVANTI again after an earlier success.
    m_avanti->setEnabled(false);
}

} // namespace corvane::app
