/*
 * Implements the dialog and desktop services in two forms. WidgetDialogs and SystemDesktop open
 * Qt's modal dialogs, QDesktopServices and QProcess on the screen. ScriptedDialogs records each
 * prompt in shown() and answers from a queue filled beforehand. The on-screen dialogs are parented
 * to the active window and are titled "Corvane" when no title is given. show() routes a rule's
 * Notice through whichever Dialogs it is handed, so code that calls it behaves the same against
 * the real and the scripted dialogs.
 */
#include "services.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QDesktopServices>
#include <QProcess>

namespace corvane::ui {

// Maps the core notice icon onto the UI icon. None, and any value the switch does not list, fall
// through to Icon::None.
Icon iconOf(core::NoticeIcon icon)
{
    switch (icon) {
    case core::NoticeIcon::Information:
        return Icon::Information;
    case core::NoticeIcon::Warning:
        return Icon::Warning;
    case core::NoticeIcon::Error:
        return Icon::Error;
    case core::NoticeIcon::None:
        break;
    }
    return Icon::None;
}

void show(Dialogs &dialogs, const core::Notice &notice)
{
    // Only a notice whose isShown() is true reaches the dialogs, so callers can pass every notice
    // without checking it first.
    if (notice.isShown())
        dialogs.message(notice.text, iconOf(notice.icon));
}


namespace {

QWidget *dialogParent()
{
    // Qt returns null when no window of the program has focus, and the dialogs then open without a
    // parent.
    return QApplication::activeWindow();
}

QString titleOr(const QString &title)
{
    return title.isEmpty() ? QStringLiteral("Corvane") : title;
}

} // namespace

void WidgetDialogs::message(const QString &text, Icon icon, const QString &title)
{
    // Icon::None keeps NoIcon, so such a message box shows no symbol.
    QMessageBox::Icon i = QMessageBox::NoIcon;
    switch (icon) {
    case Icon::Error:
        i = QMessageBox::Critical;
        break;
    case Icon::Warning:
        i = QMessageBox::Warning;
        break;
    case Icon::Information:
        i = QMessageBox::Information;
        break;
    case Icon::None:
        break;
    }
    QMessageBox box(i, titleOr(title), text, QMessageBox::Ok, dialogParent());
    // Modal: exec() returns only once the box is closed.
    box.exec();
}

bool WidgetDialogs::question(const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::Question, titleOr(title), text, QMessageBox::Yes | QMessageBox::No,
                    dialogParent());
    box.setButtonText(QMessageBox::Yes, QStringLiteral("Sì"));
    box.setButtonText(QMessageBox::No, QStringLiteral("No"));
    // Any result other than Yes counts as No.
    return box.exec() == QMessageBox::Yes;
}

std::optional<QString> WidgetDialogs::inputBox(const QString &prompt, const QString &title,
                                               const QString &defaultText)
{
    bool ok = false;
    const QString t = QInputDialog::getText(dialogParent(), titleOr(title), prompt, QLineEdit::Normal,
                                            defaultText, &ok);
    // ok is false only on cancel, so an accepted empty text comes back as an empty string, not as
    // nothing.
    if (!ok)
        return std::nullopt;
    return t;
}

QString WidgetDialogs::openFile(const QString &caption, const QString &filter, const QString &folder)
{
    return QFileDialog::getOpenFileName(dialogParent(), caption, folder, filter);
}

QString WidgetDialogs::saveFile(const QString &caption, const QString &filter, const QString &folder)
{
    return QFileDialog::getSaveFileName(dialogParent(), caption, folder, filter);
}

std::optional<QColor> WidgetDialogs::colour(const QColor &initial)
{
    const QColor c = QColorDialog::getColor(initial, dialogParent());
    // QColorDialog signals a cancel by returning an invalid colour.
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> WidgetDialogs::font(const QFont &initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, dialogParent());
    // The ok flag is what tells a cancel from a choice, since the returned font alone does not.
    if (!ok)
        return std::nullopt;
    return f;
}

std::optional<QString> WidgetDialogs::printerSetup(const QString &printer)
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    // An unknown or empty printer name gives a null QPrinterInfo, and the dialog then opens on the
    // system default printer. The name returned is the one chosen in the dialog, which may differ
    // from the one asked for.
    QPrinter p(info.isNull() ? QPrinterInfo::defaultPrinter() : info);
    QPrintDialog dlg(&p, dialogParent());
    dlg.setWindowTitle(QStringLiteral("Imposta stampante"));
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return p.printerName();
}

std::optional<Dialogs::Login> Dialogs::login(const QString &, const QString &)
{
    // The default for implementations that do not override login: the prompt counts as cancelled.
    return std::nullopt;
}

std::optional<Dialogs::Login> WidgetDialogs::login(const QString &prompt, const QString &title)
{
    QDialog dlg(dialogParent());
    dlg.setWindowTitle(titleOr(title));
    // Every widget created below is owned by dlg through this layout and goes with it. For that
    // reason the texts are read before the function returns.
    auto *form = new QFormLayout(&dlg);
    form->addRow(new QLabel(prompt));
    auto *user = new QLineEdit;
    user->setObjectName(QStringLiteral("utente"));
    auto *password = new QLineEdit;
    password->setObjectName(QStringLiteral("password"));
    password->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Utente:"), user);
    form->addRow(QStringLiteral("Password:"), password);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    form->addRow(buttons);
    // Without these connections OK and Annulla would not close the dialog.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return Login{user->text(), password->text()};
}

bool SystemDesktop::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

bool SystemDesktop::startProgram(const QString &program, const QStringList &arguments)
{
    // The program runs detached, so it neither blocks nor ends with this one. The result says only
    // whether it started.
    return QProcess::startDetached(program, arguments);
}

void SystemDesktop::beep()
{
    QApplication::beep();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList t;
    for (const Shown &s : m_shown)
        t << s.text;
    return t;
}

bool ScriptedDialogs::hasShown(const QString &text) const
{
    return texts().contains(text);
}

QVariant ScriptedDialogs::next()
{
    // An empty queue yields a null QVariant, which each scripted dialog reads as a cancel, or as
    // No for a question.
    return m_answers.isEmpty() ? QVariant() : m_answers.takeFirst();
}

void ScriptedDialogs::message(const QString &text, Icon icon, const QString &)
{
    // Messages are only recorded and consume no answer.
    m_shown << Shown{text, icon, false};
}

bool ScriptedDialogs::question(const QString &text, const QString &)
{
    m_shown << Shown{text, Icon::None, true};
    const QVariant a = next();
    // A null answer, or one that converts to false, is No.
    return a.isValid() && a.toBool();
}

std::optional<QString> ScriptedDialogs::inputBox(const QString &prompt, const QString &, const QString &)
{
    m_shown << Shown{prompt, Icon::None, true};
    const QVariant a = next();
    if (!a.isValid())
        return std::nullopt;
    return a.toString();
}

QString ScriptedDialogs::openFile(const QString &caption, const QString &, const QString &)
{
    m_shown << Shown{caption, Icon::None, true};
    // A null or empty answer gives an empty path, which is the cancel value of the file dialogs.
    return next().toString();
}

QString ScriptedDialogs::saveFile(const QString &caption, const QString &, const QString &)
{
    m_shown << Shown{caption, Icon::None, true};
    return next().toString();
}

std::optional<QColor> ScriptedDialogs::colour(const QColor &)
{
    // The colour and font dialogs consume an answer but are not recorded in shown().
    const QVariant a = next();
    if (!a.isValid())
        return std::nullopt;
    return a.value<QColor>();
}

std::optional<QFont> ScriptedDialogs::font(const QFont &)
{
    const QVariant a = next();
    if (!a.isValid())
        return std::nullopt;
    return a.value<QFont>();
}

std::optional<QString> ScriptedDialogs::printerSetup(const QString &printer)
{
    m_shown << Shown{QStringLiteral("printer set-up: ") + printer, Icon::None, true};
    const QVariant a = next();
    // A bool answer accepts or cancels: true keeps the printer asked for, false cancels. Any other
    // answer is taken as the name of the printer chosen.
    if (!a.isValid() || (a.typeId() == QMetaType::Bool && !a.toBool()))
        return std::nullopt;
    return a.typeId() == QMetaType::Bool ? printer : a.toString();
}

std::optional<Dialogs::Login> ScriptedDialogs::login(const QString &prompt, const QString &)
{
    m_shown << Shown{prompt, Icon::None, true};
    const QStringList a = next().toStringList();
    // Only a list of exactly two strings logs in. A null answer, or a single QString (which
    // converts to a one-item list), cancels.
    if (a.size() != 2)
        return std::nullopt;
    return Login{a.at(0), a.at(1)};
}

} // namespace corvane::ui
