#pragma once

#include <QTimer>
#include <QWidget>

namespace corvane::app {

// The first window: it brings the database up to date, then shows the program's
// picture for three seconds (a click ends the wait) and hands over to the main window.
class StartScreen : public QWidget
{
    Q_OBJECT
public:
    explicit StartScreen(const QString &databasePath, QWidget *parent = nullptr);

    static constexpr int WaitMs = 3000;
    bool isWaiting() const { return m_timer.isActive(); }
    // Fields the upgrade added at this start.
    const QStringList &upgraded() const { return m_upgraded; }

Q_SIGNALS:
    void finished();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void finish();

    QTimer m_timer;
    QImage m_picture;
    QStringList m_upgraded;
    bool m_done = false;
};

} // namespace corvane::app
