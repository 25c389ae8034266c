#pragma once

#include "context.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QAbstractItemView;

namespace corvane::ui {

// Base of every child screen of the main window: its name, background and panel,
// theme, command highlight, grid column widths and the key validator. The main
// window calls activate() each time the screen becomes the active child.
class Screen : public QWidget
{
    Q_OBJECT
public:
    Screen(AppContext &ctx, const QString &name, QWidget *parent = nullptr);

    AppContext &context() { return m_ctx; }
    QWidget *panel() const { return m_panel; } // PICT
    QLabel *titleLabel() const { return m_title; }
    QPushButton *command(const QString &name) const;
    QList<QPushButton *> commands() const;

    // Closes the screen together with the child window that holds it.
    bool closeScreen();

    // Runs at every activation: theme, program folder current, then onActivated().
    void activate();

    // The screen height the background and panel place are chosen by; tests set it.
    static void setScreenHeightOverride(int pixels);
    static int screenHeight();

    // Shared look.
    void APPLICA_COLORI();
    void SFONDO_SCHEDA();
    void EVIDENZIA_PULSANTE(QPushButton *command);
    void FUOCO_PULSANTE(QPushButton *command);
    void SALVA_COLONNE();
    void LEGGI_COLONNE();
    // One key of corvane.ini in the data folder.
    QString LEGGI_INI(const QString &section, const QString &key) const;
    void SCRIVI_INI(const QString &section, const QString &key, const QString &value);
    static void LAMPEGGIA(QLabel *label);

    // The theme colours as last read (0x00BBGGRR).
    int textColour() const { return m_textColour; }
    int fieldColour() const { return m_fieldColour; }
    int labelColour() const { return m_labelColour; }

Q_SIGNALS:
    void closed();
    // Asks the main window to open (or bring to the front) a screen by name.
    void openScreenRequested(const QString &name);

protected:
    // A command button named and captioned as the screen's parts are.
    QPushButton *makeCommand(const QString &name, const QString &caption);
    // A label named "titolo" shown at the top of the panel.
    QLabel *makeTitle(const QString &text);
    virtual void onActivated() {}
    // Fields that the theme must not touch (for instance colour samples).
    virtual bool themeSkips(QWidget *) const { return false; }
    QList<QAbstractItemView *> grids() const;

    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void childEvent(QChildEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void restyle(QPushButton *b, const char *state);
    void placePanel();
    void watchCommands();

    AppContext &m_ctx;
    QWidget *m_panel = nullptr;
    QLabel *m_title = nullptr;
    QImage m_background;
    QPoint m_panelPlace;
    int m_textColour = 0;
    int m_fieldColour = 0;
    int m_labelColour = 0;
};

} // namespace corvane::ui
