/*
 * Base widget of the program's screens. It paints a background picture under a translucent panel,
 * "PICT", placed where core::screenBackground says for the screen height. Each activation builds
 * one style sheet from the theme colours held in the database. An event filter highlights commands
 * on hover and focus through the "stato" property that the style sheet selects on. The widths of
 * named grid columns go to the settings INI file on close and are read back by LEGGI_COLONNE.
 * activate() reapplies colours, cursor and current folder before calling onActivated(), and
 * closeEvent() saves the widths before emitting closed().
 */
#include "screen.h"

#include "core/inifile.h"
#include "core/theme.h"
#include "data/parameters.h"
#include "data/datafolder.h"
#include "keyfilter.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTableView>
#include <QTextEdit>
#include <QThread>
#include <QTreeView>

namespace corvane::ui {

namespace {

// 0 means the primary screen's height is used; one value serves every screen.
int g_heightOverride = 0;
// For example, a 100-pixel column is stored as 1500.
constexpr int kTwipsPerPixel = 15; // 1440 twips an inch at 96 pixels an inch

// The highlight makes a caption bold: a command keeps room for its caption in bold
// inside the picture's border and padding, in every state, so no letter is cut.
void reserveBoldCaption(QPushButton *b)
{
    b->ensurePolished();
    QFont bold = b->font();
    bold.setBold(true);
    const int shown = b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width();
    const int widest = QFontMetrics(bold).size(Qt::TextShowMnemonic, b->text()).width();
    // For example, a caption 60 pixels wide in normal type and 66 in bold raises the minimum width
    // by 6 over the size hint.
    b->setMinimumWidth(b->sizeHint().width() + std::max(0, widest - shown));
}

// User input is excluded while waiting, so repaints run but clicks and keys wait; the 5 ms sleep
// keeps the loop from spinning.
void wait(int ms)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, ms);
        QThread::msleep(5);
    }
}

} // namespace

Screen::Screen(AppContext &ctx, const QString &name, QWidget *parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(name);
    KeyFilter::ensureInstalled();
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("PICT"));
    // The panel is translucent so the background picture shows through it. Filtering both the
    // panel and the screen lets an Enter on either, outside any command, clear the highlight.
    m_panel->setAttribute(Qt::WA_TranslucentBackground);
    m_panel->installEventFilter(this);
    installEventFilter(this);
    setMouseTracking(true);
    // The background is loaded once, at construction; SFONDO_SCHEDA can be called again later.
    SFONDO_SCHEDA();
}

void Screen::setScreenHeightOverride(int pixels)
{
    g_heightOverride = pixels;
}

int Screen::screenHeight()
{
    if (g_heightOverride > 0)
        return g_heightOverride;
    const QScreen *s = QGuiApplication::primaryScreen();
    // With no primary screen, 1024 is used.
    return s ? s->geometry().height() : 1024;
}

QPushButton *Screen::command(const QString &name) const
{
    // findChild searches every descendant and returns the first command with that name, or null.
    return findChild<QPushButton *>(name);
}

QList<QPushButton *> Screen::commands() const
{
    return findChildren<QPushButton *>();
}

QPushButton *Screen::makeCommand(const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(26);
    b->setAutoDefault(true); // Enter on a focused command clicks it
    // The filter drives the hover and focus highlight in eventFilter().
    b->installEventFilter(this);
    return b;
}

QLabel *Screen::makeTitle(const QString &text)
{
    m_title = new QLabel(text);
    m_title->setObjectName(QStringLiteral("titolo"));
    return m_title;
}

QList<QAbstractItemView *> Screen::grids() const
{
    QList<QAbstractItemView *> out;
    // Qt's own views inside other widgets (a calendar's table) are not the screen's grids.
    for (QAbstractItemView *v : findChildren<QAbstractItemView *>())
        if ((qobject_cast<QTableView *>(v) || qobject_cast<QTreeView *>(v)) &&
            !v->objectName().startsWith(QLatin1String("qt_")))
            out << v;
    return out;
}

bool Screen::closeScreen()
{
    // Inside an MDI sub-window, closing the frame closes the screen with it. The result tells
    // whether the close was accepted.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        return sub->close();
    return close();
}

void Screen::activate()
{
    APPLICA_COLORI();
    // Each call pops one level of the application's override cursor.
    QApplication::restoreOverrideCursor();
    // Relative paths used by the screen then resolve inside the data folder.
    QDir::setCurrent(m_ctx.dataFolder());
    onActivated();
}

void Screen::APPLICA_COLORI()
{
    // The database is reopened before the colours are read, so values written elsewhere are seen.
    m_ctx.reopenDatabase();
    // An empty colour, or no row at all, counts as black.
    const data::parameters::ThemeColours colours = data::parameters::themeColours(m_ctx.db());
    m_textColour = colours.text;
    m_fieldColour = colours.field;
    m_labelColour = colours.label;

    const QString button =
        QDir(m_ctx.dataFolder()).filePath(QStringLiteral("sfondi/bottoni.png"));
    const QString text = core::cssRgb(m_textColour);
    const QString field = core::cssRgb(m_fieldColour);
    const QString font = QStringLiteral("font-family: \"Tahoma\"; font-size: 8pt;");
    QString sheet;
    sheet += QStringLiteral("QLineEdit, QPlainTextEdit, QTextEdit, QAbstractSpinBox, QDateEdit {"
                            " color: %1; background-color: %2; border: none; %3 }\n")
                 .arg(text, field, font);
    sheet += QStringLiteral("QComboBox { color: %1; background-color: %2; %3 }\n").arg(text, field, font);
    sheet += QStringLiteral("QPushButton { color: %1; %2 border-image: url(\"%3\") 6 6 6 6 stretch;"
                            " border-width: 6px; padding: 0px 8px; }\n"
                            "QPushButton:disabled { color: rgb(150,150,150); }\n")
                 .arg(text, font, button);
    // The highlight rules name :enabled so that a disabled command always looks disabled.
    sheet += QStringLiteral("QPushButton[stato=\"normale\"]:enabled { color: black; font-weight: normal; }\n"
                            "QPushButton[stato=\"evidenziato\"]:enabled { color: rgb(255,255,0); font-weight: bold; }\n"
                            "QPushButton[stato=\"fuoco\"]:enabled { color: black; font-weight: bold; }\n");
    sheet += QStringLiteral("QLineEdit { lineedit-password-character: 42; }\n");
    sheet += QStringLiteral("QLabel, QCheckBox, QRadioButton { color: %1; %2 }\n").arg(core::cssRgb(m_labelColour), font);
    sheet += QStringLiteral("QLabel#titolo { font-family: \"Verbana\"; font-size: 14pt;"
                            " color: rgb(63,137,192); }\n");
    setStyleSheet(sheet);
    // The sheet changes font and padding, so the bold-caption room is worked out again for every
    // command.
    for (QPushButton *b : commands())
        reserveBoldCaption(b);
    // A panel sized by its contents grows with them: the picture's border and the
    // padding make the commands wider than they were at the first show.
    if (QLayout *l = m_panel->layout(); l && l->sizeConstraint() == QLayout::SetDefaultConstraint &&
                                        m_panel->minimumSize() != m_panel->maximumSize())
        l->setSizeConstraint(QLayout::SetMinimumSize);
    if (m_title) {
        // The title keeps its x position and is held 10 pixels from the top.
        m_title->move(m_title->x(), 10);
    }
}

void Screen::SFONDO_SCHEDA()
{
    const core::ScreenBackground bg = core::screenBackground(screenHeight());
    // The picture named for this screen height is looked up inside the backgrounds folder of the
    // data folder.
    const QString file = data::dataFile(
        QDir(m_ctx.dataFolder()).filePath(QString::fromLatin1(data::files::Backgrounds)), bg.file);
    QImage img(file);
    // A missing picture is simply not shown.
    m_background = img;
    m_panelPlace = QPoint(bg.panelLeft, bg.panelTop);
    // The panel is placed again for the new position, and update() repaints the new picture.
    placePanel();
    update();
}

void Screen::placePanel()
{
    // The table's place, moved left or up only as far as a larger form needs to
    // stay whole on the screen.
    const QSize panelSize = m_panel->size().expandedTo(m_panel->sizeHint());
    // With a place of 300, a screen 1000 wide and a panel 800 wide, left becomes min(300, 200) =
    // 200. A panel wider than the screen goes to 0.
    const int left = std::max(0, std::min(m_panelPlace.x(), width() - panelSize.width()));
    const int top = std::max(0, std::min(m_panelPlace.y(), height() - panelSize.height()));
    m_panel->move(left, top);
}

void Screen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placePanel();
}

void Screen::restyle(QPushButton *b, const char *state)
{
    // An unchanged state skips the costly re-polish.
    if (b->property("stato").toString() == QLatin1String(state))
        return;
    b->setProperty("stato", QLatin1String(state));
    // Unpolishing and polishing again makes the style sheet's property selectors take the new
    // "stato" value.
    b->style()->unpolish(b);
    b->style()->polish(b);
    reserveBoldCaption(b);
}

void Screen::EVIDENZIA_PULSANTE(QPushButton *cmd)
{
    // Every command is reset first, so at most one is highlighted. Hover and focus share the
    // property, so the later of the two wins.
    for (QPushButton *b : commands())
        restyle(b, "normale");
    if (cmd)
        restyle(cmd, "evidenziato");
}

void Screen::FUOCO_PULSANTE(QPushButton *cmd)
{
    for (QPushButton *b : commands())
        restyle(b, "normale");
    if (cmd)
        restyle(cmd, "fuoco");
}

void Screen::SALVA_COLONNE()
{
    core::IniFile ini(m_ctx.path(QString::fromLatin1(data::files::Settings)));
    for (QAbstractItemView *v : grids()) {
        if (v->objectName().isEmpty() || !v->model())
            continue;
        QHeaderView *h = nullptr;
        if (auto *t = qobject_cast<QTableView *>(v))
            h = t->horizontalHeader();
        else if (auto *t = qobject_cast<QTreeView *>(v))
            h = t->header();
        if (!h)
            continue;
        // "COLONNE" counts the visible columns; COL0.. are the widths of the first
        // that many columns, by position, so reading back restores the same ones.
        int visible = 0;
        for (int i = 0; i < h->count(); ++i)
            if (!h->isSectionHidden(i))
                ++visible;
        QList<int> widths; // -1 (written empty) for a hidden column: it has no width to keep
        for (int i = 0; i < visible; ++i)
            widths << (h->isSectionHidden(i) ? -1 : h->sectionSize(i) * kTwipsPerPixel);
        core::saveColumnWidths(ini, v->objectName(), widths);
    }
}

void Screen::LEGGI_COLONNE()
{
    const core::IniFile ini(m_ctx.path(QString::fromLatin1(data::files::Settings)));
    for (QAbstractItemView *v : grids()) {
        if (v->objectName().isEmpty())
            continue;
        QHeaderView *h = nullptr;
        if (auto *t = qobject_cast<QTableView *>(v))
            h = t->horizontalHeader();
        else if (auto *t = qobject_cast<QTreeView *>(v))
            h = t->header();
        if (!h)
            continue;
        // Negative entries are skipped. A stored 1500 becomes a 100-pixel section.
        const QList<int> widths = core::loadColumnWidths(ini, v->objectName());
        for (int i = 0; i < widths.size() && i < h->count(); ++i)
            if (widths[i] >= 0)
                h->resizeSection(i, widths[i] / kTwipsPerPixel);
    }
}

QString Screen::LEGGI_INI(const QString &section, const QString &key) const
{
    // Each call opens the settings file again, so no state is kept between reads and writes.
    return core::IniFile(m_ctx.path(QString::fromLatin1(data::files::Settings))).read(section, key);
}

void Screen::SCRIVI_INI(const QString &section, const QString &key, const QString &value)
{
    core::IniFile(m_ctx.path(QString::fromLatin1(data::files::Settings))).write(section, key, value);
}

void Screen::LAMPEGGIA(QLabel *target)
{
    // Events run during the waits: the label may go away with its screen.
    QPointer<QLabel> label = target;
    auto colour = [&label](const char *c) {
        if (!label)
            return false;
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(c)));
        return true;
    };
    // Three cycles of black, yellow, green and back to black, about 200 ms each. Each step stops
    // if the label has gone.
    for (int i = 0; i < 3; ++i) {
        if (!colour("black"))
            return;
        wait(50);
        if (!colour("yellow"))
            return;
        wait(100);
        if (!colour("green"))
            return;
        wait(50);
        if (!colour("black"))
            return;
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void Screen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // With no picture, a flat light colour fills the screen.
    if (m_background.isNull())
        p.fillRect(rect(), QColor(240, 243, 247));
    else
        p.drawImage(0, 0, m_background);
}

void Screen::childEvent(QChildEvent *event)
{
    QWidget::childEvent(event);
}

bool Screen::eventFilter(QObject *watched, QEvent *event)
{
    // button is null for the screen and panel themselves, and for other watched objects.
    auto *button = qobject_cast<QPushButton *>(watched);
    switch (event->type()) {
    case QEvent::Enter:
        if (button)
            EVIDENZIA_PULSANTE(button);
        else if (watched == this || watched == m_panel)
            EVIDENZIA_PULSANTE(nullptr);
        break;
    case QEvent::Leave:
        if (button)
            EVIDENZIA_PULSANTE(nullptr);
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (button)
            FUOCO_PULSANTE(event->type() == QEvent::FocusIn ? button : nullptr);
        break;
    default:
        break;
    }
    // Events are never consumed here; the highlight only follows them.
    return QWidget::eventFilter(watched, event);
}

void Screen::closeEvent(QCloseEvent *event)
{
    // The widths are saved before the close is accepted and closed() is emitted.
    SALVA_COLONNE();
    event->accept();
    Q_EMIT closed();
}

} // namespace corvane::ui
