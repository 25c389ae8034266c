/*
 * Gives each test a fresh data folder and an application context wired to scripted dialogs, a
 * fixed clock, and recording printers and desktop. It also offers direct SQL helpers for inserting
 * rows, forcing write failures and reading tables back. A prepared TestEnv copies a template
 * folder, built once per process, into its own temporary directory before creating the context.
 * Helpers report setup problems through QTest::qFail, which fails the running test.
 */
#include "testenv.h"

#include "data/cursor.h"
#include "data/database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QApplication>
#include <QKeyEvent>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

namespace corvane::test {

namespace {

// Building the town databases takes a moment: do it once per process.
const QString &templateFolder()
{
    static QTemporaryDir dir;
    // The function-local statics make preparation run only on the first call. A failure only
    // warns, so later tests copy whatever the folder holds.
    static const bool ready = [] {
        QString error;
        const bool ok = ui::prepareDataFolder(dir.path(), &error);
        if (!ok)
            qWarning("cannot prepare the template data folder: %s", qPrintable(error));
        return ok;
    }();
    Q_UNUSED(ready);
    static const QString path = dir.path();
    return path;
}

} // namespace

// Mirrors every file and subfolder of from under to, keeping relative paths. It returns false at
// the first file that fails to copy, leaving a partial tree. QFile::copy refuses to overwrite, so
// existing target files also count as failures.
bool copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString src = it.next();
        const QString rel = QDir(from).relativeFilePath(src);
        const QString dst = QDir(to).filePath(rel);
        if (it.fileInfo().isDir()) {
            QDir().mkpath(dst);
        } else {
            QDir().mkpath(QFileInfo(dst).path());
            if (!QFile::copy(src, dst))
                return false;
            // Owner read and write are set on each copy so the test can change and delete it.
            QFile::setPermissions(dst, QFile::ReadOwner | QFile::WriteOwner);
        }
    }
    return true;
}

void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        // Plain ASCII goes through keyClick. Quotes and non-ASCII characters are sent as raw press
        // and release events that carry the character as text.
        if (c.unicode() < 128 && c != QLatin1Char('\'') && c != QLatin1Char('"')) {
            QTest::keyClick(widget, c.toLatin1());
            continue;
        }
        // Letters use their upper-case code as the key: 'é' sends the key code of 'É' with the
        // text "é".
        const int key = c.isLetter() ? int(c.toUpper().unicode()) : int(c.unicode());
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

QDateTime TestEnv::fixedNow()
{
    return QDateTime(QDate(2026, 12, 12), QTime(10, 30));
}

TestEnv::TestEnv(bool prepared)
{
    // With prepared false the temporary directory stays empty.
    if (prepared)
        copyTree(templateFolder(), m_dir.path());
    ui::AppContext::Services s;
    auto dialogs = std::make_unique<ui::ScriptedDialogs>();
    auto clock = std::make_unique<ui::FixedClock>(fixedNow());
    auto printers = std::make_unique<printing::RecordingPrinters>();
    auto desktop = std::make_unique<ui::RecordingDesktop>();
    // Pointers are taken before ownership moves into the context, so tests can script and inspect
    // services the context owns.
    m_dialogs = dialogs.get();
    m_clock = clock.get();
    m_printers = printers.get();
    m_desktop = desktop.get();
    s.dialogs = std::move(dialogs);
    s.clock = std::move(clock);
    s.printers = std::move(printers);
    s.desktop = std::move(desktop);
    m_ctx = std::make_unique<ui::AppContext>(m_dir.path(), std::move(s));
}

TestEnv::~TestEnv() = default;

// Returns the new rowid, or -1 after failing the test when no row can be added or saving fails.
qint64 insertRow(QSqlDatabase db, const QString &table, const QVariantMap &values)
{
    data::Cursor cursor(db, table);
    if (!cursor.addNew()) {
        QTest::qFail(qPrintable(QStringLiteral("no table ") + table), __FILE__, __LINE__);
        return -1;
    }
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        cursor.setValue(it.key(), it.value());
    if (!cursor.update()) {
        QTest::qFail(qPrintable(cursor.lastError()), __FILE__, __LINE__);
        return -1;
    }
    return cursor.currentRowid();
}

qint64 insertRow(QSqlDatabase db, const QString &table, const QStringList &columns, const QVariantList &values)
{
    QVariantMap map;
    // values.value(i) yields an invalid variant past the end: columns {a,b} with values {1} sets b
    // to an invalid value.
    for (int i = 0; i < columns.size(); ++i)
        map.insert(columns[i], values.value(i));
    return insertRow(std::move(db), table, map);
}

void failWrites(QSqlDatabase db, const QString &table, const QString &kind, const QString &reason)
{
    // The trigger aborts matching statements with reason as the message. Its name encodes table
    // and kind so allowWrites can drop it.
    const bool ok = data::exec(db, QStringLiteral("CREATE TRIGGER \"fail_%1_%2\" BEFORE %2 ON \"%1\" "
                                                  "BEGIN SELECT RAISE(ABORT, '%3'); END")
                                       .arg(table, kind, reason));
    if (!ok)
        QTest::qFail("cannot create the failing trigger", __FILE__, __LINE__);
}

void allowWrites(QSqlDatabase db, const QString &table, const QString &kind)
{
    data::exec(db, QStringLiteral("DROP TRIGGER IF EXISTS \"fail_%1_%2\"").arg(table, kind));
}

int count(QSqlDatabase db, const QString &table, const QString &where, const QVariantList &values)
{
    // where is spliced into the SQL; values bind its placeholders.
    return data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where,
                        values)
        .toInt();
}

QString dump(QSqlDatabase db, const QString &table)
{
    // Rows come in rowid order with fields joined by '|'; an empty table yields an empty string.
    QSqlQuery q = data::select(db, QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY rowid"));
    QStringList rows;
    while (q.next()) {
        QStringList r;
        for (int i = 0; i < q.record().count(); ++i)
            r << q.value(i).toString();
        rows << r.join(QLatin1Char('|'));
    }
    return rows.join(QLatin1Char('\n'));
}

} // namespace corvane::test
