#pragma once

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <optional>

#include "core/notice.h"

class QWidget;

namespace corvane::ui {

enum class Icon { None, Error, Warning, Information };

// Every message, question and input box of the program goes through here, so that
// tests can script the answers and read back what was shown.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual void message(const QString &text, Icon icon, const QString &title = QString()) = 0;
    // A Yes/No question; true for Yes.
    virtual bool question(const QString &text, const QString &title = QString()) = 0;
    // The typed text, or nothing when cancelled.
    virtual std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                            const QString &defaultText = QString()) = 0;
    // A chosen file path, or an empty string when cancelled.
    virtual QString openFile(const QString &caption, const QString &filter,
                             const QString &folder = QString()) = 0;
    virtual QString saveFile(const QString &caption, const QString &filter,
                             const QString &folder = QString()) = 0;
    virtual std::optional<QColor> colour(const QColor &initial) = 0;
    virtual std::optional<QFont> font(const QFont &initial) = 0;
    // The printer set-up dialog, opened on a printer; the printer chosen, or nothing
    // when cancelled.
    virtual std::optional<QString> printerSetup(const QString &printer) = 0;
    // A user name and a password (typed masked), or nothing when cancelled.
    struct Login
    {
        QString user;
        QString password;
    };
    virtual std::optional<Login> login(const QString &prompt, const QString &title = QString());
};

// A rule's notice in a message box with its icon; nothing when it has no text.
void show(Dialogs &dialogs, const core::Notice &notice);
Icon iconOf(core::NoticeIcon icon);

class Clock
{
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
};

// The desktop around the program: links, other programs, the beep.
class Desktop
{
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl &url) = 0;
    virtual bool startProgram(const QString &program, const QStringList &arguments) = 0;
    virtual void beep() = 0;
};

// Real implementations, on the screen.
class WidgetDialogs : public Dialogs
{
public:
    void message(const QString &text, Icon icon, const QString &title) override;
    bool question(const QString &text, const QString &title) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText) override;
    QString openFile(const QString &caption, const QString &filter, const QString &folder) override;
    QString saveFile(const QString &caption, const QString &filter, const QString &folder) override;
    std::optional<QColor> colour(const QColor &initial) override;
    std::optional<QFont> font(const QFont &initial) override;
    std::optional<QString> printerSetup(const QString &printer) override;
    std::optional<Login> login(const QString &prompt, const QString &title) override;
};

class SystemClock : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class SystemDesktop : public Desktop
{
public:
    bool openUrl(const QUrl &url) override;
    bool startProgram(const QString &program, const QStringList &arguments) override;
    void beep() override;
};

// Scripted implementations for tests.
class ScriptedDialogs : public Dialogs
{
public:
    struct Shown
    {
        QString text;
        Icon icon = Icon::None;
        bool isQuestion = false;
    };

    // Answers, consumed in order: bool for questions, QString for input boxes, file
    // dialogs and the printer set-up (the printer chosen), QColor for the colour dialog, QFont for the font dialog,
    // a QStringList of user and password for the login prompt. A
    // null QVariant cancels. With the queue empty, questions answer No and
    // every other dialog is cancelled.
    void queue(const QVariant &answer) { m_answers << answer; }
    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;
    bool hasShown(const QString &text) const;
    Shown last() const { return m_shown.value(m_shown.size() - 1); }
    void clear() { m_shown.clear(); }
    int pendingAnswers() const { return int(m_answers.size()); }

    void message(const QString &text, Icon icon, const QString &title) override;
    bool question(const QString &text, const QString &title) override;
    std::optional<QString> inputBox(const QString &prompt, const QString &title,
                                    const QString &defaultText) override;
    QString openFile(const QString &caption, const QString &filter, const QString &folder) override;
    QString saveFile(const QString &caption, const QString &filter, const QString &folder) override;
    std::optional<QColor> colour(const QColor &initial) override;
    std::optional<QFont> font(const QFont &initial) override;
    std::optional<QString> printerSetup(const QString &printer) override;
    std::optional<Login> login(const QString &prompt, const QString &title) override;

private:
    QVariant next();
    QList<QVariant> m_answers;
    QList<Shown> m_shown;
};

class FixedClock : public Clock
{
public:
    explicit FixedClock(QDateTime when) : m_now(std::move(when)) {}
    QDateTime now() const override { return m_now; }
    void set(QDateTime when) { m_now = std::move(when); }

private:
    QDateTime m_now;
};

class RecordingDesktop : public Desktop
{
public:
    bool openUrl(const QUrl &url) override
    {
        urls << url;
        return true;
    }
    bool startProgram(const QString &program, const QStringList &arguments) override
    {
        programs << (QStringList{program} + arguments);
        return true;
    }
    void beep() override { ++beeps; }

    QList<QUrl> urls;
    QList<QStringList> programs;
    int beeps = 0;
};

} // namespace corvane::ui
