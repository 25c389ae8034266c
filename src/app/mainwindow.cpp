/*
 * Builds and runs the program's frame: a top bar of group labels from core::menuGroups, a side
 * panel of nine entry labels and four web commands placed by hand, and an MDI area where screens
 * made by the ScreenRegistry open frameless and maximised. Choosing a group closes every screen,
 * reopens the database, checks the parameters and reveals the group's captions one by one;
 * choosing an entry closes every screen and runs that entry's action. On the first show the window
 * sets its background and takes a lock file in the data folder, and a second copy ends at once.
 * The groups stay disabled until the password screen unlocks them. Closing asks for confirmation
 * unless the program has already decided to end or an archive copy was requested.
 */
#include "mainwindow.h"

#include "browser.h"
#include "clicklabel.h"
#include "infoscreens.h"
#include "accounting/scadenzescreen.h"
#include "jobs/lavorazioniscreen.h"
#include "documents/fatturescreen.h"
#include "masterdata/personscreen.h"
#include "printing/ui/gestprnscreen.h"
#include "warehouse/articoliscreen.h"
#include "utilities/resettascreen.h"
#include "passwordscreen.h"
#include "core/menu.h"
#include "core/settingsfiles.h"
#include "core/theme.h"
#include "data/database.h"
#include "data/parameters.h"
#include "data/datafolder.h"
#include "upgradenotice.h"
#include "ui/artwork.h"
#include "ui/screen.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFontDatabase>
#include <QFrame>
#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace corvane::app {

namespace {

// Shared by every MainWindow and read only by pause(); setRevealPauses switches it.
bool g_revealPauses = true;
// 480 / 15 = 32 pixels.
constexpr int kTopBarHeight = 480 / 15; // twips to pixels
// 1980 / 15 = 132 pixels, used as the panel width, in the group bar's left margin and in the web
// command sizes.
constexpr int kSideWidth = 1980 / 15;

// Waits about ms milliseconds while events other than user input are still processed, so the newly
// set caption paints while clicks and keys are deferred; the 5 ms sleep keeps the loop from
// spinning. A zero or negative ms, or pauses switched off, return at once.
void pause(int ms)
{
    if (!g_revealPauses || ms <= 0)
        return;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, ms);
        QThread::msleep(5);
    }
}

QFont tahomaBold()
{
    QFont f(QStringLiteral("Tahoma"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    return f;
}

} // namespace

void MainWindow::setRevealPauses(bool on)
{
    g_revealPauses = on;
}

MainWindow::MainWindow(ui::AppContext &ctx, ScreenRegistry registry, QWidget *parent)
    : QWidget(parent), m_ctx(ctx), m_registry(std::move(registry))
{
    setObjectName(QStringLiteral("CORVANE"));
    setWindowTitle(QStringLiteral("CORVANE"));
    setWindowIcon(QIcon(QPixmap::fromImage(ui::resourcePicture(QStringLiteral("ICONA")))));
    buildBars();
    // The shared connection is opened with the window.
    m_ctx.db();
}

MainWindow::~MainWindow()
{
    // Child windows hide while the base class tears them down: no more activations.
    disconnect(m_area, nullptr, this, nullptr);
}

// The top bar sits above a row made of the side panel and the MDI area. The area takes the
// stretch, so it fills whatever space the fixed-size bars leave.
void MainWindow::buildBars()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    m_topBar = new QFrame;
    m_topBar->setObjectName(QStringLiteral("barraGruppi"));
    m_topBar->setFixedHeight(kTopBarHeight);
    m_topBar->setAutoFillBackground(true);
    QPalette tp = m_topBar->palette();
    tp.setColor(QPalette::Window, QColor(84, 147, 188));
    const QImage toolbar = ui::resourcePicture(QStringLiteral("TOOLBAR"));
    // The plain colour set above stays as the background when the TOOLBAR picture is missing.
    if (!toolbar.isNull())
        tp.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(toolbar)));
    m_topBar->setPalette(tp);
    auto *top = new QHBoxLayout(m_topBar);
    // The left margin is 132 + 12 = 144 px, so the first group label starts past the side panel's
    // width.
    top->setContentsMargins(kSideWidth + 12, 0, 12, 0);
    top->setSpacing(28);
    const QStringList groups = core::menuGroups();
    for (int i = 0; i < groups.size(); ++i) {
        auto *l = new ClickLabel(groups[i]);
        l->setObjectName(QStringLiteral("gruppo%1").arg(i));
        l->setFont(tahomaBold());
        // Groups start disabled; enableGroups turns them on after the password screen unlocks, or
        // at once when start() finds no password screen.
        l->setEnabled(false);
        setLabelColour(l, darkBlue());
        // The index is captured by value, so each label reports its own group number.
        connect(l, &ClickLabel::clicked, this, [this, i] { chooseGroup(i); });
        m_groups << l;
        top->addWidget(l);
    }
    top->addStretch();
    outer->addWidget(m_topBar);

    auto *body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    m_side = new QFrame;
    m_side->setObjectName(QStringLiteral("pannelloVoci"));
    m_side->setFixedWidth(kSideWidth);
    m_side->setAutoFillBackground(true);
    QPalette sp = m_side->palette();
    sp.setColor(QPalette::Window, QColor(230, 182, 19));
    const QImage baseleft = ui::resourcePicture(QStringLiteral("BASELEFT"));
    if (!baseleft.isNull())
        sp.setBrush(QPalette::Window, QBrush(QPixmap::fromImage(baseleft)));
    m_side->setPalette(sp);
    // Impact where it is installed; elsewhere fontconfig may hand back a symbol
    // font for the name, so pick a condensed bold sans ourselves.
    QFont impact(QStringLiteral("Impact"));
    if (!QFontDatabase::hasFamily(QStringLiteral("Impact"))) {
        impact = QFont(QFontDatabase::hasFamily(QStringLiteral("DejaVu Sans Condensed"))
                           ? QStringLiteral("DejaVu Sans Condensed")
                           : QStringLiteral("Sans Serif"));
        impact.setBold(true);
    }
    impact.setPointSizeF(9.75);
    // Nine entry labels are parented to the panel but belong to no layout, so only placeEntries
    // positions them. Their captions are filled later by chooseGroup.
    for (int i = 0; i < 9; ++i) {
        auto *l = new ClickLabel(QString(), m_side);
        l->setObjectName(QStringLiteral("voce%1").arg(i));
        l->setFont(impact);
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true); // long captions take two lines in the narrow panel
        // The 40 px height leaves room for two wrapped lines; after this only the position
        // changes.
        l->setGeometry(0, 0, kSideWidth, 40);
        setLabelColour(l, darkBlue());
        connect(l, &ClickLabel::clicked, this, [this, i] { chooseEntry(i); });
        m_entries << l;
    }
    const QStringList nav = {QStringLiteral("<<"), QStringLiteral(">>"), QStringLiteral("Stop"),
                             QStringLiteral("Agg.")};
    QFont navFont(QStringLiteral("Tahoma"));
    navFont.setPointSizeF(8.25);
    navFont.setBold(true);
    for (int i = 0; i < nav.size(); ++i) {
        auto *l = new ClickLabel(nav[i], m_side);
        l->setObjectName(QStringLiteral("web%1").arg(i));
        l->setFont(navFont);
        l->setAlignment(Qt::AlignCenter);
        setLabelColour(l, Qt::white);
        // The web commands stay hidden until a browser screen opens.
        l->hide();
        // The browser screen is looked up by name at click time; when none is open the click does
        // nothing.
        connect(l, &ClickLabel::clicked, this, [this, i] {
            auto *b = qobject_cast<Browser *>(screen(QStringLiteral("browser")));
            if (!b)
                return;
            switch (i) {
            case 0:
                b->back();
                break;
            case 1:
                b->forward();
                break;
            case 2:
                b->stop();
                break;
            default:
                b->reload();
                break;
            }
        });
        m_nav << l;
    }
    body->addWidget(m_side);

    m_area = new QMdiArea;
    m_area->setObjectName(QStringLiteral("area"));
    m_area->setBackground(QColor(236, 240, 245));
    connect(m_area, &QMdiArea::subWindowActivated, this, &MainWindow::subWindowActivated);
    body->addWidget(m_area, 1);
    outer->addLayout(body, 1);
    // First placement; resizeEvent repeats it whenever the window changes size.
    placeEntries();
}

// Disabled labels get a 30% lighter shade of the same colour, so the disabled groups look faded.
void MainWindow::setLabelColour(QLabel *label, const QColor &colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Disabled, QPalette::WindowText, colour.lighter(130));
    label->setPalette(p);
}

// Entry positions come from core::sideEntryTop in twips, measured against the whole window's
// height. For example, an 800 px window is 12000 twips, and each result is divided by 15 back to
// pixels. The four web commands share the panel width minus 8 px: each is (132 - 8) / 4 = 31 px
// wide, at x = 4, 35, 66 and 97, 40 px above the panel's bottom.
void MainWindow::placeEntries()
{
    // Guards a call made before buildBars has created the panel.
    if (!m_side)
        return;
    const int heightTwips = height() * 15;
    for (int i = 0; i < m_entries.size(); ++i)
        m_entries[i]->move(0, core::sideEntryTop(heightTwips, i) / 15);
    const int navTop = m_side->height() - 40;
    for (int i = 0; i < m_nav.size(); ++i)
        m_nav[i]->setGeometry(4 + i * (kSideWidth - 8) / 4, navTop, (kSideWidth - 8) / 4, 20);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeEntries();
}

void MainWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show runs onActivated, so a later show does not take the lock again or repeat
    // the background and lock steps.
    if (!m_activatedOnce) {
        m_activatedOnce = true;
        onActivated();
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
}

void MainWindow::onActivated()
{
    setBackground();
    // One running copy per data folder: the lock lives in the folder itself.
    m_lock = std::make_unique<QLockFile>(QDir(m_ctx.dataFolder()).filePath(QStringLiteral("corvane.lock")));
    m_lock->setStaleLockTime(0);
    // tryLock(0) returns at once. If another process holds the lock, this copy shows the error,
    // drops its QLockFile and ends; main() then sees hasEnded() and never calls start().
    if (!m_lock->tryLock(0)) {
        m_ctx.dialogs().message(
            QStringLiteral("Sul PC esiste già un sessione di CORVANE in esecuzione!"), ui::Icon::Error);
        m_lock.reset();
        endNow();
        return;
    }
    // Resets the entries' colour in case they were changed before the first show.
    for (ClickLabel *l : m_entries)
        setLabelColour(l, darkBlue());
    placeEntries();
    // Relative paths used afterwards resolve inside the data folder.
    QDir::setCurrent(m_ctx.dataFolder());
}

// The picture's name depends on the screen height through core::mainBackgroundFile, and the file
// is looked up in the backgrounds folder under the data folder. When the file is missing or
// unreadable, the error is shown and the area keeps the plain colour set in buildBars;
// backgroundPicture() then returns a null image.
void MainWindow::setBackground()
{
    const QString file = data::dataFile(
        QDir(m_ctx.dataFolder()).filePath(QString::fromLatin1(data::files::Backgrounds)),
        core::mainBackgroundFile(ui::Screen::screenHeight()));
    m_background = QImage(file);
    if (m_background.isNull()) {
        m_ctx.dialogs().message(QStringLiteral("Errore d'installazione: manca il file immagine per il "
                                               "completamento dell'interfaccia!"),
                                ui::Icon::Error);
        return;
    }
    m_area->setBackground(QBrush(QPixmap::fromImage(m_background)));
}

void MainWindow::start()
{
    ui::Screen *login = openScreen(QStringLiteral("PRIMOFRM"));
    // A null result means the registry has no PRIMOFRM, so nothing would unlock the groups; they
    // are enabled here instead of through PasswordScreen::unlocked.
    if (!login)
        enableGroups();
}

void MainWindow::enableGroups()
{
    for (ClickLabel *l : m_groups)
        l->setEnabled(true);
}

// Linear search over the open screens in creation order; the first screen whose objectName matches
// wins.
ui::Screen *MainWindow::screen(const QString &name) const
{
    for (ui::Screen *s : openScreens())
        if (s->objectName() == name)
            return s;
    return nullptr;
}

QList<ui::Screen *> MainWindow::openScreens() const
{
    QList<ui::Screen *> out;
    // Sub-windows whose widget is not a ui::Screen are left out.
    for (QMdiSubWindow *sub : m_area->subWindowList(QMdiArea::CreationOrder))
        if (auto *s = qobject_cast<ui::Screen *>(sub->widget()))
            out << s;
    return out;
}

// Always creates a new screen, even when one with the same name is already open; showScreen reuses
// an open one instead. An unknown name returns nullptr and leaves the area untouched.
ui::Screen *MainWindow::openScreen(const QString &name)
{
    ui::Screen *s = m_registry.create(name, m_ctx);
    if (!s)
        return nullptr;
    QMdiSubWindow *sub = m_area->addSubWindow(s, Qt::FramelessWindowHint);
    // Closing destroys the sub-window and the screen inside it, so pointers to a closed screen
    // must not be kept.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    if (name == QLatin1String("PRIMOFRM"))
        connect(s, &ui::Screen::closed, this, &MainWindow::passwordClosed);
    if (name == QLatin1String("parametri") || name == QLatin1String("CAMBIOPASW"))
        connect(s, &ui::Screen::closed, this, [this] { entriesDarkBlue(7); });
    // Screens open others beside themselves (the tax-code screen, the customers of a
    // document, the counters...).
    connect(s, &ui::Screen::openScreenRequested, this,
            [this](const QString &other) { showScreen(other); });
    // The layout chooser closes every screen before it opens a layout editor.
    if (auto *layouts = qobject_cast<printing::ui::GestPrnScreen *>(s))
        connect(layouts, &printing::ui::GestPrnScreen::closeAllRequested, this, &MainWindow::CHIUDI_SCHEDE);
    // The payment schedule opens an invoice on the invoice screen.
    if (auto *schedule = qobject_cast<accounting::ScadenzeScreen *>(s))
        connect(schedule, &accounting::ScadenzeScreen::invoiceRequested, this, [this](const QString &id) {
            // showScreen reuses an open invoice screen or opens a new one. A failed cast, meaning
            // the screen could not be made, drops the request.
            if (auto *invoices = qobject_cast<documents::FattureScreen *>(showScreen(QStringLiteral("fatture"))))
                invoices->openFromSchedule(id);
        });
    // A closed job is invoiced on the invoice screen: a periodic visit as one line, a
    // quote's job from its quote.
    if (auto *jobScreen = qobject_cast<jobs::LavorazioniScreen *>(s)) {
        connect(jobScreen, &jobs::LavorazioniScreen::periodicInvoiceRequested, this,
                [this](const QString &customer, const QString &amount, const QString &note) {
                    if (auto *invoices = qobject_cast<documents::FattureScreen *>(
                            showScreen(QStringLiteral("fatture"))))
                        invoices->composePeriodic(customer, amount, note);
                });
        connect(jobScreen, &jobs::LavorazioniScreen::jobInvoiceRequested, this,
                [this](const QString &quote) {
                    if (auto *invoices = qobject_cast<documents::FattureScreen *>(
                            showScreen(QStringLiteral("fatture"))))
                        invoices->composeFromJob(quote);
                });
    }
    // "Copia di sicurezza" ends the program through the usual closing, which starts
    // the archive copy.
    if (auto *maintenance = qobject_cast<utilities::ResettaScreen *>(s))
        connect(maintenance, &utilities::ResettaScreen::closeProgramRequested, this, &QWidget::close,
                Qt::QueuedConnection);
    if (auto *about = qobject_cast<AboutScreen *>(s))
        connect(about, &AboutScreen::webRequested, this, [this] {
            // This closes every screen, the About screen included, before the web view opens.
            CHIUDI_SCHEDE();
            openWeb(QString::fromLatin1(kMakerSite));
        });
    if (auto *login = qobject_cast<PasswordScreen *>(s)) {
        connect(login, &PasswordScreen::unlocked, this, &MainWindow::enableGroups);
        // Abandoning goes through closeEvent, so the exit question is still asked.
        connect(login, &PasswordScreen::abandoned, this, &QWidget::close);
    }
    if (name == QLatin1String("browser")) {
        connect(s, &ui::Screen::closed, this, [this] { showWebNavigation(false); });
        // The web commands appear now and are hidden again when this browser screen closes.
        showWebNavigation(true);
    }
    sub->showMaximized();
    m_area->setActiveSubWindow(sub);
    // The direct call makes sure the new screen's activate() runs even if setActiveSubWindow
    // emitted nothing. When it did emit, m_lastActive stops a second run.
    subWindowActivated(sub);
    return s;
}

ui::Screen *MainWindow::showScreen(const QString &name)
{
    if (ui::Screen *open = screen(name)) {
        // A screen added with addSubWindow has its QMdiSubWindow as parent widget.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(open->parentWidget()))
            m_area->setActiveSubWindow(sub);
        return open;
    }
    return openScreen(name);
}

void MainWindow::subWindowActivated(QMdiSubWindow *sub)
{
    // A screen's activation runs when it becomes the active child, not each time a
    // message box hands the focus back.
    if (!sub || sub == m_lastActive)
        return;
    // m_lastActive is a QPointer, so it reads null once that sub-window is destroyed, and a later
    // sub-window is never taken for it.
    m_lastActive = sub;
    if (auto *s = qobject_cast<ui::Screen *>(sub->widget()))
        s->activate();
}

// Closes the newest screens first. The list is copied up front, and the QPointer skips a
// sub-window that was already destroyed while an earlier one was closing.
void MainWindow::CHIUDI_SCHEDE()
{
    QList<QMdiSubWindow *> subs = m_area->subWindowList(QMdiArea::CreationOrder);
    for (auto it = subs.rbegin(); it != subs.rend(); ++it) {
        QPointer<QMdiSubWindow> sub = *it;
        if (sub)
            sub->close();
    }
}

// upTo is inclusive and capped by the entry count: 7 colours the first eight entries, and 8
// colours all nine.
void MainWindow::entriesDarkBlue(int upTo)
{
    for (int i = 0; i <= upTo && i < m_entries.size(); ++i)
        setLabelColour(m_entries[i], darkBlue());
}

void MainWindow::chooseGroup(int group)
{
    for (ClickLabel *l : m_groups)
        setLabelColour(l, darkBlue());
    entriesDarkBlue(7);
    setLabelColour(m_groups.value(group), chosenRed());

    // Every screen is closed before the database is reopened.
    CHIUDI_SCHEDE();
    QDir::setCurrent(m_ctx.dataFolder());
    m_ctx.reopenDatabase();

    QSqlDatabase db = m_ctx.db();
    // With the parameters missing, the shared flag is set and the parameters screen opens before
    // the captions are revealed.
    if (!data::parameters::present(db)) {
        m_ctx.dialogs().message(QStringLiteral("Attenzione: è necessario impostare i parametri di procedura"),
                                ui::Icon::Error);
        m_ctx.values.PARAMETRI_MANCANTI = true;
        openScreen(QStringLiteral("parametri"));
    }

    // Recorded before the captions appear, so clicks on entries refer to this group.
    m_group = group;
    const QList<core::MenuEntry> entries = core::menuEntries(group);
    const QList<int> pauses = core::captionPauses(group);
    // All captions are cleared first, then set one at a time with the group's pauses between them.
    // Entries past the end of the group's list get an empty caption, which chooseEntry ignores.
    for (ClickLabel *l : m_entries)
        l->clear();
    for (int i = 0; i < m_entries.size(); ++i) {
        m_entries[i]->setText(entries.value(i).caption);
        pause(pauses.value(i));
    }
}

void MainWindow::chooseEntry(int entry)
{
    entriesDarkBlue(8);
    setLabelColour(m_entries.value(entry), chosenRed());
    CHIUDI_SCHEDE();
    // SALTA_CLIC swallows one click: it is cleared, and this click only re-colours the entries and
    // closes the screens.
    if (m_ctx.values.SALTA_CLIC) {
        m_ctx.values.SALTA_CLIC = false;
        return;
    }
    // No group has been chosen yet.
    if (m_group < 0)
        return;
    const core::MenuEntry e = core::menuEntries(m_group).value(entry);
    // An entry index out of range gives a default entry with an empty caption, so it does nothing,
    // just like a blank entry.
    if (e.caption.isEmpty())
        return;
    switch (e.action) {
    case core::MenuAction::OpenScreen:
        // The document type is handed over through the shared values; an entry without one leaves
        // the previous value in place.
        if (!e.tipoDocumento.isEmpty())
            m_ctx.values.TIPO_DOCUMENTO = e.tipoDocumento;
        openScreen(e.screen);
        break;
    case core::MenuAction::Exit:
        close();
        break;
    case core::MenuAction::PrinterSetup:
        printerSetup();
        break;
    case core::MenuAction::Help:
        openWeb(m_ctx.path(QString::fromLatin1(data::files::Help)));
        break;
    case core::MenuAction::Update:
        m_ctx.dialogs().message(
            QStringLiteral("Il servizio di aggiornamento automatico non è disponibile: "
                           "per una nuova versione di Corvane rivolgersi al rivenditore."),
            ui::Icon::Information);
        break;
    case core::MenuAction::MakerSite:
        openWeb(QString::fromLatin1(kMakerSite));
        break;
    }
}

// The address is passed in m_ctx.values.INDIRIZZO_WEB, not as an argument, and each call opens a
// new browser screen.
void MainWindow::openWeb(const QString &address)
{
    m_ctx.values.INDIRIZZO_WEB = address;
    openScreen(QStringLiteral("browser"));
}

void MainWindow::showWebNavigation(bool visible)
{
    for (ClickLabel *l : m_nav)
        l->setVisible(visible);
}

void MainWindow::printerSetup()
{
    if (!m_ctx.printers().hasPrinter()) {
        m_ctx.dialogs().message(QStringLiteral("Nessuna stampante installata!"), ui::Icon::Error);
        return;
    }
    // The printer chosen here is the one documents print on for the rest of the run.
    if (const auto chosen = m_ctx.dialogs().printerSetup(m_ctx.printers().current()))
        m_ctx.printers().choose(*chosen);
}

// The notice appears only when the first item read from the upgrade marker file is empty. It is
// centred on the window in global coordinates and kept in a QPointer, so notice() reads null once
// the notice is deleted.
void MainWindow::passwordClosed()
{
    const QString marker = m_ctx.path(QString::fromLatin1(data::files::UpgradeMarker));
    if (!core::readFirstItem(marker).isEmpty())
        return;
    m_notice = new UpgradeNotice(marker, this);
    m_notice->adjustSize();
    m_notice->move(mapToGlobal(rect().center()) - m_notice->rect().center());
    m_notice->show();
}

void MainWindow::endNow()
{
    // Set first, so the close that follows is accepted without asking.
    m_ended = true;
    hide();
    // Makes the running exec() in main() return 0.
    QCoreApplication::exit(0);
}

// Three cases are checked in order. If the program has already ended, the close is accepted. If an
// archive copy was requested, the backup program next to the executable starts with the data
// folder as its argument, and the program ends without asking. Otherwise the user is asked, and a
// No ignores the close.
void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_ended) {
        event->accept();
        return;
    }
    if (m_ctx.values.COPIA_ARCHIVI) {
        const QString program = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("backup"));
        m_ctx.desktop().startProgram(program, {m_ctx.dataFolder()});
        event->accept();
        endNow();
        return;
    }
    if (m_ctx.dialogs().question(QStringLiteral("Vuoi uscire da Corvane?"))) {
        event->accept();
        endNow();
        return;
    }
    event->ignore();
}

} // namespace corvane::app
