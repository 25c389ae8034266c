#pragma once

#include "screenregistry.h"
#include "ui/context.h"
#include "upgradenotice.h"

#include <QLockFile>
#include <QPointer>
#include <QWidget>
#include <memory>

class QMdiArea;
class QMdiSubWindow;
class QFrame;
class QLabel;

namespace corvane::ui {
class Screen;
}

namespace corvane::app {

class ClickLabel;


// The program's frame: the top bar of eight groups, the side panel of nine entries,
// and the area that holds one screen at a time.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    MainWindow(ui::AppContext &ctx, ScreenRegistry registry, QWidget *parent = nullptr);
    ~MainWindow() override;

    // Opens the password screen; called once the start screen has gone.
    void start();

    ClickLabel *groupLabel(int group) const { return m_groups.value(group); }
    ClickLabel *entryLabel(int entry) const { return m_entries.value(entry); }
    ClickLabel *navLabel(int i) const { return m_nav.value(i); }
    QMdiArea *area() const { return m_area; }
    int chosenGroup() const { return m_group; }

    // The screen in the area with this name, or nullptr.
    ui::Screen *screen(const QString &name) const;
    ui::Screen *openScreen(const QString &name);
    // Brings the named screen to the front, opening it when it is not open.
    ui::Screen *showScreen(const QString &name);
    QList<ui::Screen *> openScreens() const;
    UpgradeNotice *notice() const { return m_notice; }

    void chooseGroup(int group);
    void chooseEntry(int entry);
    void CHIUDI_SCHEDE();
    void enableGroups();

    // The web view's side-panel commands.
    void showWebNavigation(bool visible);

    // True once the program decided to end (second copy, exit confirmed).
    bool hasEnded() const { return m_ended; }
    // Pauses of the caption reveal; tests turn them off.
    static void setRevealPauses(bool on);
    // The main window's picture, or a null image when it is missing.
    const QImage &backgroundPicture() const { return m_background; }

    static QColor darkBlue() { return QColor(0, 0, 192); }
    static QColor chosenRed() { return QColor(250, 10, 46); }

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildBars();
    void onActivated();
    void subWindowActivated(QMdiSubWindow *sub);
    void passwordClosed();
    void setLabelColour(QLabel *label, const QColor &colour);
    void placeEntries();
    void setBackground();
    void endNow();
    void openWeb(const QString &address);
    void printerSetup();
    void entriesDarkBlue(int upTo);

    ui::AppContext &m_ctx;
    ScreenRegistry m_registry;
    QFrame *m_topBar = nullptr;
    QFrame *m_side = nullptr;
    QMdiArea *m_area = nullptr;
    QList<ClickLabel *> m_groups;
    QList<ClickLabel *> m_entries;
    QList<ClickLabel *> m_nav;
    QPointer<QMdiSubWindow> m_lastActive;
    QPointer<UpgradeNotice> m_notice;
    std::unique_ptr<QLockFile> m_lock;
    QImage m_background;
    int m_group = -1;
    bool m_activatedOnce = false;
    bool m_ended = false;
};

} // namespace corvane::app
