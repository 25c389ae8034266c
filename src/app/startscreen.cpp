/*
 * Splash window: the constructor upgrades the database schema and starts a single-shot timer, and
 * the picture is painted stretched over the fixed-size window. The timeout and any mouse press
 * both call finish, which emits finished only once.
 */
#include "startscreen.h"

#include "data/schema.h"
#include "ui/artwork.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace corvane::app {

StartScreen::StartScreen(const QString &databasePath, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::SplashScreen)
{
    setObjectName(QStringLiteral("avvio"));
    // The upgrade runs before anything else reads the database.
    m_upgraded = data::upgradeSchema(databasePath);
    m_picture = ui::resourcePicture(QStringLiteral("AVVIO"));
    // Integer division gives a fixed window of 400 by 263 pixels.
    setFixedSize(6000 / 15, 3945 / 15);
    if (const QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
    setCursor(Qt::PointingHandCursor);
    m_timer.setSingleShot(true);
    m_timer.setInterval(WaitMs);
    connect(&m_timer, &QTimer::timeout, this, &StartScreen::finish);
    m_timer.start();
}

void StartScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(rect(), m_picture);
}

void StartScreen::mousePressEvent(QMouseEvent *)
{
    finish();
}

void StartScreen::finish()
{
    // The timeout and a click can both arrive, so this flag limits the close and the signal to one
    // run.
    if (m_done)
        return;
    m_done = true;
    m_timer.stop();
    close();
    Q_EMIT finished();
}

} // namespace corvane::app
