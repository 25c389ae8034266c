#pragma once

#include "ui/context.h"
#include "ui/services.h"

#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QVariantMap>
#include <memory>

namespace corvane::test {

// A fresh data folder (copied from one prepared per test process), a fixed date
// and scripted services, with the context every screen takes.
class TestEnv
{
public:
    explicit TestEnv(bool prepared = true);
    ~TestEnv();

    QString folder() const { return m_dir.path(); }
    ui::AppContext &ctx() { return *m_ctx; }
    ui::ScriptedDialogs &dialogs() { return *m_dialogs; }
    ui::FixedClock &clock() { return *m_clock; }
    printing::RecordingPrinters &printers() { return *m_printers; }
    ui::RecordingDesktop &desktop() { return *m_desktop; }

    // Fixed "today" of every test.
    static QDateTime fixedNow();

private:
    QTemporaryDir m_dir;
    ui::ScriptedDialogs *m_dialogs = nullptr;
    ui::FixedClock *m_clock = nullptr;
    printing::RecordingPrinters *m_printers = nullptr;
    ui::RecordingDesktop *m_desktop = nullptr;
    std::unique_ptr<ui::AppContext> m_ctx;
};

// Types text into a widget key by key, as the keyboard would (so the key validator
// sees every key); unlike QTest::keyClicks it also handles letters such as "à".
void typeText(QWidget *widget, const QString &text);

// Appends a row through a cursor, as the screens write (matching forms included);
// returns its rowid, or -1 (with the test failed) when the write is refused.
qint64 insertRow(QSqlDatabase db, const QString &table, const QVariantMap &values);
// The same with the columns and their values side by side.
qint64 insertRow(QSqlDatabase db, const QString &table, const QStringList &columns, const QVariantList &values);

// A trigger that makes every write of one kind ("INSERT", "UPDATE") on a table fail
// with the given reason, as a full disk or a locked file would.
void failWrites(QSqlDatabase db, const QString &table, const QString &kind, const QString &reason);
void allowWrites(QSqlDatabase db, const QString &table, const QString &kind);

// The rows of a table matching a condition, counted.
int count(QSqlDatabase db, const QString &table, const QString &where = QStringLiteral("1 = 1"),
          const QVariantList &values = {});
// Every row of a table as text, in stored order: compared before and after, it shows
// that a refused or failed operation changed nothing.
QString dump(QSqlDatabase db, const QString &table);

// Copies a folder tree; used to clone the prepared data folder.
bool copyTree(const QString &from, const QString &to);

} // namespace corvane::test
