/*
 * Tests the application layer on a fresh TestEnv per test: the start picture, login, the menu
 * groups and entries of MainWindow, the password change screen, the browser, archive copies,
 * money-field input, translations, command captions and grid columns. The environment records
 * instead of acting: env.dialogs() keeps every message shown and hands out queued answers,
 * env.desktop() keeps opened URLs and started programs, env.printers() decides the installed
 * printers, and failWrites and allowWrites make a table's writes fail or succeed. Menu tests
 * follow one order: build MainWindow, show, start, settle, then click a group label before an
 * entry label, because entries belong to the chosen group. registryWithPlainScreens adds a minimal
 * record screen so menu behaviour can be checked on a simple screen.
 */
#include "app/browser.h"
#include "app/changepassword.h"
#include "app/clicklabel.h"
#include "app/infoscreens.h"
#include "app/language.h"
#include "app/mainwindow.h"
#include "app/passwordscreen.h"
#include "app/startscreen.h"
#include "app/upgradenotice.h"
#include "backup/archivecopy.h"
#include "core/inifile.h"
#include "core/password.h"
#include "data/database.h"
#include "accounting/scadenzescreen.h"
#include "documents/fatturescreen.h"
#include "masterdata/documentstab.h"
#include "masterdata/personscreen.h"
#include "support/testenv.h"
#include "ui/recordscreen.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QLockFile>
#include <QMdiArea>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>

using namespace corvane;
using app::MainWindow;

namespace {

// A plain record screen over CLIENTI, registered under the names the tests need.
class PlainScreen : public ui::RecordScreen
{
public:
    // Passes Variant::Person to RecordScreen, lays out one CODICE field and the standard commands
    // in the panel, then binds to CLIENTI; the tests use its agg and nw commands to put the screen
    // into an edit, so that closing it has to ask first.
    PlainScreen(ui::AppContext &ctx, const QString &name) : RecordScreen(ctx, name, Variant::Person)
    {
        auto *layout = new QVBoxLayout(panel());
        layout->addWidget(makeField(QStringLiteral("CODICE"), QStringLiteral("Serial"), 10));
        for (QPushButton *b : makeStandardCommands())
            layout->addWidget(b);
        bindTable(QStringLiteral("CLIENTI"));
    }
};

app::ScreenRegistry registryWithPlainScreens()
{
    // Starts from the standard registry and adds a PlainScreen factory under Clienti and
    // fornitori; the lambda captures name by value, so each factory builds a screen under its own
    // name.
    app::ScreenRegistry r = app::ScreenRegistry::standard();
    for (const char *n : {"Clienti", "fornitori"}) {
        const QString name = QString::fromLatin1(n);
        r.add(name, [name](ui::AppContext &c) { return new PlainScreen(c, name); });
    }
    return r;
}

void setParameters(test::TestEnv &env)
{
    // Inserts the PREFERENZE_EURO row; without it, choosing a menu group raises the
    // missing-parameters error checked in missingParametersAtGroupChoice, which is why most menu
    // tests call this first.
    QSqlDatabase db = env.ctx().db();
    data::exec(db, QStringLiteral("INSERT INTO PREFERENZE_EURO (ALIQUOTA_IVA, TARIFFA_ORARIA, CODICE_MANODOPERA, "
                                  "COLORE_TESTO, COLORE_CAMPO, COLORE_LABEL) VALUES (22, 250000, 'MAN', 0, 12632256, 0)"));
}

void setPassword(test::TestEnv &env, const QString &password)
{
    QSqlDatabase db = env.ctx().db();
    // Stores the hash from core::hashPassword, the same form passwordMatches checks, so the login
    // and change screens can verify it.
    data::exec(db, QStringLiteral("UPDATE PASSWORD SET PASW = ?"), {core::hashPassword(password)});
}

QString storedPassword(test::TestEnv &env)
{
    QSqlDatabase db = env.ctx().db();
    // Reads PASW from PASSWORD; a fresh database holds K904K, the value SOSPENDI also writes back,
    // which is how these tests tell no password from a set one.
    return data::scalar(db, QStringLiteral("SELECT PASW FROM PASSWORD")).toString();
}

void settle()
{
    // Five passes of the event loop let work posted by earlier events, such as screens opened or
    // closed after a click, run before the checks; a single pass may miss work posted by that
    // work.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

QPushButton *button(QWidget *w, const char *name)
{
    // Returns null for a null widget, so a missing screen fails on the caller's next check rather
    // than crashing here.
    return w ? w->findChild<QPushButton *>(QString::fromLatin1(name)) : nullptr;
}

// After MODIFICA: the new password, Enter, then its confirmation.
void typeNewPassword(QWidget *screen, const QString &password, const QString &confirmation)
{
    // Enter in PASWORD is what reveals the confirmation field (setPasswordThenLogin checks this),
    // so the keys must come in this order.
    auto *pw = screen->findChild<QLineEdit *>(QStringLiteral("PASWORD"));
    QTest::keyClicks(pw, password);
    QTest::keyClick(pw, Qt::Key_Return);
    QTest::keyClicks(screen->findChild<QLineEdit *>(QStringLiteral("confermazione")), confirmation);
}

QColor labelColour(QLabel *l)
{
    // Reads the Active colour group, the one these tests compare with MainWindow's chosenRed and
    // darkBlue.
    return l->palette().color(QPalette::Active, QPalette::WindowText);
}

} // namespace

class TestApp : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        // Reveal pauses are switched off so menu changes take effect without waiting; height 1024
        // selects the 1280×1024 background.
        MainWindow::setRevealPauses(false);
        ui::Screen::setScreenHeightOverride(1024);
    }
    // Restores the height after each test, since backgroundByScreenHeight and
    // missingBackgroundIsReported change it.
    void cleanup() { ui::Screen::setScreenHeightOverride(1024); }

    void startPictureClickSkipsTheWait();
    void noPasswordOpensTheMenusAtOnce();
    void wrongThenRightPassword();
    void loginWithoutPrinterWarns();
    void noticeTickedIsNotShownAgain();
    void missingParametersAtGroupChoice();
    void groupCaptionsAndColours();
    void scheduleOpensInvoice();
    void refusedCloseSkipsOneClick();
    void backgroundByScreenHeight_data();
    void backgroundByScreenHeight();
    void missingBackgroundIsReported();
    void secondCopyEnds();
    void endingAsksOrCopies();
    void printerEntry();
    void helpAndWebAddresses();
    void aboutAndContact();
    void setPasswordThenLogin();
    void passwordNoAnswerKeepsIt();
    void passwordChangeCancelled();
    void passwordRemovedWithNessuna();
    void wrongOldPasswordBlocksChange();
    void archiveCopy();
    void archiveCopyKeepsTheLastTen();
    void archiveCopyFailureLeavesNothing();
    void customersTaxCodeThroughTheMenu();
    void archiveCopyFromMaintenance();
    void passwordSetFocusGoesToClose();
    void passwordWriteFailureIsReported_data();
    void passwordWriteFailureIsReported();
    void webAddressWriteFailureIsReported();
    void amountTakesTheDecimalsItShows();
    void qtSpeaksItalian();
    void everyCaptionShowsWhole_data();
    void everyCaptionShowsWhole();
    void gridsReadable_data();
    void gridsReadable();
    void savedColumnWidthsWin();
};

void TestApp::startPictureClickSkipsTheWait()
{
    test::TestEnv env;
    // The start screen gets the database path; upgraded() lists what it had to bring up to date.
    app::StartScreen s(env.ctx().path(QStringLiteral("bancadati.MDB")));
    QSignalSpy finished(&s, &app::StartScreen::finished);
    s.show();
    QVERIFY(s.isWaiting());
    QVERIFY(s.upgraded().isEmpty()); // a fresh database needs nothing
    // A click ends the wait at once: finished fires exactly once and the screen hides.
    QTest::mouseClick(&s, Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    QVERIFY(!s.isWaiting());
    QVERIFY(!s.isVisible());
}

void TestApp::noPasswordOpensTheMenusAtOnce()
{
    test::TestEnv env;
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    // The eight group labels stay disabled until start; with no password they are enabled at once
    // and no login screen PRIMOFRM opens.
    for (int i = 0; i < 8; ++i)
        QVERIFY(!mw.groupLabel(i)->isEnabled());
    mw.start();
    settle();
    for (int i = 0; i < 8; ++i)
        QVERIFY(mw.groupLabel(i)->isEnabled());
    QVERIFY(!mw.screen(QStringLiteral("PRIMOFRM")));
    // The upgrade notice is the only window shown, and no message box is recorded.
    QVERIFY(mw.notice());
    QVERIFY(mw.notice()->isVisible());
    QCOMPARE(mw.notice()->windowTitle(), QStringLiteral("AVVISO"));
    QVERIFY(env.dialogs().shown().isEmpty());
}

void TestApp::wrongThenRightPassword()
{
    test::TestEnv env;
    setPassword(env, QStringLiteral("Abc123"));
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    mw.start();
    settle();
    auto *login = qobject_cast<app::PasswordScreen *>(mw.screen(QStringLiteral("PRIMOFRM")));
    QVERIFY(login);
    QVERIFY(!mw.groupLabel(0)->isEnabled());
    // AVANTI starts disabled and only Enter on the right password enables it.
    QPushButton *avanti = button(login, "AVANTI");
    QVERIFY(!avanti->isEnabled());
    QTest::keyClicks(login->passwordField(), QStringLiteral("abc123")); // case counts
    QTest::keyClick(login->passwordField(), Qt::Key_Return);
    // Comparison is case-sensitive: abc123 against the stored Abc123 gives the error.
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Password errata!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(!avanti->isEnabled());
    login->passwordField()->clear();
    QTest::keyClicks(login->passwordField(), QStringLiteral("Abc123"));
    QTest::keyClick(login->passwordField(), Qt::Key_Return);
    QVERIFY(avanti->isEnabled());
    login->passwordField()->clear();
    QTest::keyClicks(login->passwordField(), QStringLiteral("x"));
    QTest::keyClick(login->passwordField(), Qt::Key_Return);
    QVERIFY(!avanti->isEnabled()); // a wrong one disables it again
    login->passwordField()->clear();
    QTest::keyClicks(login->passwordField(), QStringLiteral("Abc123"));
    QTest::keyClick(login->passwordField(), Qt::Key_Return);
    // Enter on AVANTI leaves the login, enabling the groups and closing PRIMOFRM.
    QTest::keyClick(avanti, Qt::Key_Return); // Enter on the focused command
    settle();
    QVERIFY(mw.groupLabel(0)->isEnabled());
    QVERIFY(!mw.screen(QStringLiteral("PRIMOFRM")));
    QVERIFY(mw.notice());
}

void TestApp::loginWithoutPrinterWarns()
{
    test::TestEnv env;
    env.printers().setInstalled({});
    MainWindow plain(env.ctx(), registryWithPlainScreens());
    plain.show();
    plain.start();
    settle();
    QVERIFY(env.dialogs().shown().isEmpty()); // without a password nothing is asked
    plain.close();
    // The warning comes only when a password is set, so the same environment is started again with
    // one.
    setPassword(env, QStringLiteral("pw"));
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    mw.start();
    settle();
    QVERIFY(env.dialogs().hasShown(QStringLiteral(
        "ATTENZIONE: Per il corretto Funzionamento di Corvane è necessario disporre di una stampante installata!")));
    QVERIFY(mw.screen(QStringLiteral("PRIMOFRM")));
}

void TestApp::noticeTickedIsNotShownAgain()
{
    test::TestEnv env;
    // The marker file lives in the data folder; its content decides whether the notice shows at
    // start.
    const QString marker = env.ctx().path(QStringLiteral("start_upg.upg"));
    {
        // The first window lives in its own block, so it is gone before the marker is read and the
        // second window starts.
        MainWindow mw(env.ctx(), registryWithPlainScreens());
        mw.show();
        mw.start();
        settle();
        QVERIFY(mw.notice());
        // The notice's testo widget must hold every line of UpgradeNotice joined by newlines;
        // there are 31 of them.
        QCOMPARE(mw.notice()->findChild<QWidget *>(QStringLiteral("testo"))->property("plainText").toString(),
                 app::UpgradeNotice::lines().join(QLatin1Char('\n')));
        QCOMPARE(app::UpgradeNotice::lines().size(), 31);
        // Ticking blocrun and closing the notice writes NO to the marker, and a start that finds
        // NO shows no notice.
        mw.notice()->blocrun()->setChecked(true);
        mw.notice()->close();
        settle();
    }
    QFile f(marker);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()).trimmed(), QStringLiteral("NO"));
    MainWindow again(env.ctx(), registryWithPlainScreens());
    again.show();
    again.start();
    settle();
    QVERIFY(!again.notice());
}

void TestApp::missingParametersAtGroupChoice()
{
    test::TestEnv env;
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    mw.start();
    settle();
    // The error is shown, PARAMETRI_MANCANTI is set and the parametri screen opens, yet group 1 is
    // still chosen and its entries appear.
    mw.groupLabel(1)->clicked();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Attenzione: è necessario impostare i parametri di procedura"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(env.ctx().values.PARAMETRI_MANCANTI);
    QVERIFY(mw.screen(QStringLiteral("parametri")));
    QCOMPARE(mw.chosenGroup(), 1); // chosen all the same
    QCOMPARE(mw.entryLabel(0)->text(), QStringLiteral("Clienti"));
    // With the row in place the choice is quiet.
    setParameters(env);
    // Cleared so the next check sees only what the group 2 click produces.
    env.dialogs().clear();
    mw.groupLabel(2)->clicked();
    QVERIFY(env.dialogs().shown().isEmpty());
    // With parameters present no parametri screen opens either.
    QVERIFY(!mw.screen(QStringLiteral("parametri")));
}

void TestApp::scheduleOpensInvoice()
{
    test::TestEnv env;
    setParameters(env);
    // An emitted invoice F1 with one FATTURE line, so the invoices screen has something to load.
    test::insertRow(env.ctx().db(), QStringLiteral("ID_FATTURA"),
                    {{QStringLiteral("ID"), QStringLiteral("F1")},
                     {QStringLiteral("stato_doc"), QStringLiteral("Emesso")},
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("Fattura")}});
    test::insertRow(env.ctx().db(), QStringLiteral("FATTURE"),
                    {{QStringLiteral("ID"), QStringLiteral("F1")},
                     {QStringLiteral("qt"), QStringLiteral("01")},
                     {QStringLiteral("articolo"), QStringLiteral("Manutenzione")}});
    // The standard registry, because the real fatture screen is needed here.
    MainWindow mw(env.ctx(), app::ScreenRegistry::standard());
    mw.show();
    mw.start();
    settle();
    auto *schedule = qobject_cast<accounting::ScadenzeScreen *>(mw.openScreen(QStringLiteral("scadenze")));
    QVERIFY(schedule);
    // Emitting invoiceRequested by hand checks only the window's side: it must open fatture on F1
    // with its one line and the duplo command enabled.
    Q_EMIT schedule->invoiceRequested(QStringLiteral("F1"));
    auto *invoices = qobject_cast<documents::FattureScreen *>(mw.screen(QStringLiteral("fatture")));
    QVERIFY(invoices);
    QCOMPARE(invoices->lines().size(), 1);
    QVERIFY(invoices->findChild<QPushButton *>(QStringLiteral("duplo"))->isEnabled());
}

void TestApp::groupCaptionsAndColours()
{
    test::TestEnv env;
    setParameters(env);
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    mw.start();
    settle();
    // Group 6 lists nine entries in this order; entry 3 is Archivi and entry 6 Stampanti, the
    // entries used by archiveCopyFromMaintenance and printerEntry.
    mw.groupLabel(6)->clicked();
    const QStringList utilita = {"Mailing", "E-mailing", "Etichette", "Archivi", "Statistiche",
                                 "Dichiaraz.Conform.", "Stampanti", "Password", "CAD (simboli)"};
    for (int i = 0; i < 9; ++i)
        QCOMPARE(mw.entryLabel(i)->text(), utilita[i]);
    // The chosen group turns chosenRed and the others stay darkBlue; choosing group 7 returns
    // group 6 to darkBlue.
    QCOMPARE(labelColour(mw.groupLabel(6)), MainWindow::chosenRed());
    QCOMPARE(labelColour(mw.groupLabel(0)), MainWindow::darkBlue());
    mw.groupLabel(7)->clicked();
    QCOMPARE(mw.entryLabel(4)->text(), QString());
    QCOMPARE(mw.entryLabel(7)->text(), QStringLiteral("Contatto con TESSORY"));
    QCOMPARE(labelColour(mw.groupLabel(6)), MainWindow::darkBlue());
    mw.entryLabel(4)->clicked(); // empty caption: nothing
    QVERIFY(mw.openScreens().isEmpty());
    // An entry with an empty caption opens nothing yet still takes the chosen colour.
    QCOMPARE(labelColour(mw.entryLabel(4)), MainWindow::chosenRed());
    mw.groupLabel(4)->clicked();
    mw.entryLabel(1)->clicked(); // invoices: the document kind is set
    // Choosing invoices from group 4 sets TIPO_DOCUMENTO to F.
    QCOMPARE(env.ctx().values.TIPO_DOCUMENTO, QStringLiteral("F"));
}

void TestApp::refusedCloseSkipsOneClick()
{
    test::TestEnv env;
    setParameters(env);
    {
        QSqlDatabase db = env.ctx().db();
        // A customer row exists so the Clienti screen has a record to edit.
        data::exec(db, QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES ('A')"));
    }
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    mw.start();
    settle();
    mw.groupLabel(1)->clicked();
    mw.entryLabel(0)->clicked();
    ui::Screen *clienti = mw.screen(QStringLiteral("Clienti"));
    QVERIFY(clienti);
    // agg puts the screen into an edit, shown by OPERAZIONE_IN_CORSO, so leaving it asks first.
    button(clienti, "agg")->click();
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);

    // The queued No refuses closing Clienti, so the click on fornitori does nothing: the same
    // Clienti screen stays, no fornitori screen opens and the edit goes on.
    env.dialogs().queue(false);
    mw.entryLabel(1)->clicked();
    settle();
    QCOMPARE(mw.screen(QStringLiteral("Clienti")), clienti);
    QVERIFY(!mw.screen(QStringLiteral("fornitori")));
    QVERIFY(!env.ctx().values.SALTA_CLIC); // used up by that click
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);

    // With Yes the edit is dropped, Clienti closes and fornitori opens, leaving a single open
    // screen.
    env.dialogs().queue(true);
    mw.entryLabel(1)->clicked();
    settle();
    QVERIFY(!mw.screen(QStringLiteral("Clienti")));
    QVERIFY(mw.screen(QStringLiteral("fornitori")));
    QCOMPARE(mw.openScreens().size(), 1);
}

void TestApp::backgroundByScreenHeight_data()
{
    // Rows give a screen height and the background size chosen for it; 600, 768 and 960 have
    // pictures of their own, and any other height, 720 here, falls back to 1280×1024.
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("size");
    QTest::newRow("600") << 600 << QSize(800, 600);
    QTest::newRow("768") << 768 << QSize(1024, 768);
    QTest::newRow("960") << 960 << QSize(1280, 960);
    QTest::newRow("720 any other") << 720 << QSize(1280, 1024);
}

void TestApp::backgroundByScreenHeight()
{
    QFETCH(int, height);
    QFETCH(QSize, size);
    test::TestEnv env;
    // Set before MainWindow is built, since the picture is picked for the height in force when the
    // window shows.
    ui::Screen::setScreenHeightOverride(height);
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    QCOMPARE(mw.backgroundPicture().size(), size);
    QVERIFY(env.dialogs().shown().isEmpty());
}

void TestApp::missingBackgroundIsReported()
{
    test::TestEnv env;
    // Removing the 1280×1024 picture and asking for height 720 leaves the fallback missing.
    QVERIFY(QFile::remove(QDir(env.folder()).filePath(QStringLiteral("sfondi/ELE_1280_1024.jpg"))));
    ui::Screen::setScreenHeightOverride(720);
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    // The window goes on without a background: the error is reported and hasEnded stays false,
    // unlike in secondCopyEnds.
    QVERIFY(mw.backgroundPicture().isNull());
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("Errore d'installazione: manca il file immagine per il completamento dell'interfaccia!"));
    QVERIFY(!mw.hasEnded());
}

void TestApp::secondCopyEnds()
{
    test::TestEnv env;
    // Another QLockFile holds corvane.lock; tryLock(0) takes it without waiting, so the window
    // finds it taken when built.
    QLockFile other(QDir(env.folder()).filePath(QStringLiteral("corvane.lock")));
    QVERIFY(other.tryLock(0));
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Sul PC esiste già un sessione di CORVANE in esecuzione!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    // The window ends itself after the error.
    QVERIFY(mw.hasEnded());
}

void TestApp::endingAsksOrCopies()
{
    test::TestEnv env;
    setParameters(env);
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    mw.start();
    settle();
    QVERIFY(!mw.close()); // no answer: No
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Vuoi uscire da Corvane?"));
    QVERIFY(!mw.hasEnded());
    // "Esci" asks the same; Yes ends at once, without asking the open screens.
    mw.groupLabel(1)->clicked();
    mw.entryLabel(0)->clicked();
    // nw starts a new record, so Clienti is in the middle of an edit.
    button(mw.screen(QStringLiteral("Clienti")), "nw")->click();
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
    mw.groupLabel(0)->clicked(); // the screen refuses (no answer) and stays
    QVERIFY(mw.screen(QStringLiteral("Clienti")));
    env.dialogs().clear();
    env.dialogs().queue(true);
    // With Yes queued the window ends, and the recorded texts show the leave question was the only
    // one: the open Clienti edit is not asked about.
    QVERIFY(mw.close());
    QVERIFY(mw.hasEnded());
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Vuoi uscire da Corvane?")});

    test::TestEnv env2;
    MainWindow copying(env2.ctx(), registryWithPlainScreens());
    copying.show();
    // COPIA_ARCHIVI on the context makes close skip the question and start the backup program with
    // the data folder as its argument.
    env2.ctx().values.COPIA_ARCHIVI = true;
    QVERIFY(copying.close());
    QVERIFY(env2.dialogs().shown().isEmpty());
    QCOMPARE(env2.desktop().programs.size(), 1);
    // The program path ends in /backup and its second entry is the data folder.
    QVERIFY(env2.desktop().programs.first().first().endsWith(QStringLiteral("/backup")));
    QCOMPARE(env2.desktop().programs.first().value(1), env2.folder());
}

void TestApp::printerEntry()
{
    test::TestEnv env;
    setParameters(env);
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    mw.start();
    settle();
    // Installed after start, so only the printer entry sees these two.
    env.printers().setInstalled({QStringLiteral("Ufficio"), QStringLiteral("Magazzino")});
    mw.groupLabel(6)->clicked();
    // The queued answer is taken by the printer choice dialog.
    env.dialogs().queue(QStringLiteral("Magazzino"));
    mw.entryLabel(6)->clicked();
    QCOMPARE(env.dialogs().pendingAnswers(), 0); // the set-up dialog took the answer
    QCOMPARE(env.printers().current(), QStringLiteral("Magazzino")); // kept for the run
    mw.entryLabel(6)->clicked(); // cancelled: the choice stays
    QCOMPARE(env.printers().current(), QStringLiteral("Magazzino"));
    // With no printers installed the entry reports an error instead of opening the choice.
    env.printers().setInstalled({});
    mw.entryLabel(6)->clicked();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Nessuna stampante installata!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
}

void TestApp::helpAndWebAddresses()
{
    test::TestEnv env;
    setParameters(env);
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    mw.start();
    settle();
    mw.groupLabel(7)->clicked();
    mw.entryLabel(0)->clicked();
    // Entry 0 of group 7 opens the browser screen on the help page and makes the navigation labels
    // visible.
    auto *b = qobject_cast<app::Browser *>(mw.screen(QStringLiteral("browser")));
    QVERIFY(b);
    QVERIFY(b->page()->toPlainText().contains(QStringLiteral("Guida di Corvane")));
    QVERIFY(mw.navLabel(0)->isVisibleTo(&mw));
    QSqlDatabase db = env.ctx().db();
    // Rows in WRITE before any typing, to check later that only one row was added.
    const int lettersBefore = data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM WRITE")).toInt();

    // Links inside the page stay in the page.
    Q_EMIT b->page()->anchorClicked(QUrl(QStringLiteral("#menu")));
    QVERIFY(b->page()->toPlainText().contains(QStringLiteral("Guida di Corvane")));
    QVERIFY(env.desktop().urls.isEmpty());

    b->addressBox()->lineEdit()->clear();
    // Typing an address and pressing Enter sends it to the desktop and stores it in the HTTP
    // column of WRITE.
    QTest::keyClicks(b->addressBox(), QStringLiteral("https://www.example.org/impianti"));
    QTest::keyClick(b->addressBox(), Qt::Key_Return);
    QCOMPARE(env.desktop().urls.size(), 1);
    QCOMPARE(env.desktop().urls.first().toString(), QStringLiteral("https://www.example.org/impianti"));
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT HTTP FROM WRITE")).toString(),
             QStringLiteral("https://www.example.org/impianti"));
    mw.groupLabel(7)->clicked(); // closes the web view
    QVERIFY(!mw.navLabel(0)->isVisibleTo(&mw));

    mw.entryLabel(0)->clicked(); // the stored address is offered again
    b = qobject_cast<app::Browser *>(mw.screen(QStringLiteral("browser")));
    QVERIFY(b->addressBox()->findText(QStringLiteral("https://www.example.org/impianti")) >= 0);
    b->addressBox()->lineEdit()->clear();
    QTest::keyClicks(b->addressBox(), QStringLiteral("https://www.example.org/impianti"));
    QTest::keyClick(b->addressBox(), Qt::Key_Return); // a listed address opens once
    QCOMPARE(env.desktop().urls.size(), 2);
    mw.groupLabel(7)->clicked();
    // Opening and closing without typing leaves no empty row among the letters.
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM WRITE")).toInt(), lettersBefore + 1);

    mw.entryLabel(3)->clicked(); // the maker's site goes to the system browser
    QCOMPARE(env.desktop().urls.last().toString(), QString::fromLatin1(app::kMakerSite));
    // Entry 1 shows an information message.
    mw.entryLabel(1)->clicked();
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);
}

void TestApp::aboutAndContact()
{
    test::TestEnv env;
    // versionLine joins "Ver. " and the build's version macro, which must have three numeric
    // parts.
    QCOMPARE(app::AboutScreen::versionLine(), QStringLiteral("Ver. ") + QStringLiteral(CORVANE_VERSION));
    QVERIFY(QRegularExpression(QStringLiteral("^Ver\\. \\d+\\.\\d+\\.\\d+$")).match(app::AboutScreen::versionLine()).hasMatch());
    app::ServizioScreen s(env.ctx());
    // AASI and sugger each open one URL: a mailto address containing assistenza, then one
    // containing suggerimenti.
    button(&s, "AASI")->click();
    button(&s, "sugger")->click();
    QCOMPARE(env.desktop().urls.size(), 2);
    QCOMPARE(env.desktop().urls[0].scheme(), QStringLiteral("mailto"));
    QVERIFY(env.desktop().urls[0].toString().contains(QStringLiteral("assistenza")));
    QVERIFY(env.desktop().urls[1].toString().contains(QStringLiteral("suggerimenti")));
    app::AboutScreen about(env.ctx());
    QVERIFY(button(&about, "vai"));
    QSignalSpy web(&about, &app::AboutScreen::webRequested);
    // Clicking the sito label emits webRequested once and leaves kMakerSite in INDIRIZZO_WEB.
    about.findChild<app::ClickLabel *>(QStringLiteral("sito"))->clicked();
    QCOMPARE(web.count(), 1);
    QCOMPARE(env.ctx().values.INDIRIZZO_WEB, QString::fromLatin1(app::kMakerSite));
}

void TestApp::setPasswordThenLogin()
{
    test::TestEnv env;
    {
        app::ChangePasswordScreen s(env.ctx());
        s.show();
        s.activate();
        // With no password set, ok and SOSPENDI start disabled and MODIFICA enabled.
        QVERIFY(!button(&s, "ok")->isEnabled());
        QVERIFY(!button(&s, "SOSPENDI")->isEnabled());
        QVERIFY(button(&s, "MODIFICA")->isEnabled()); // no old password to prove
        button(&s, "MODIFICA")->click();
        QVERIFY(s.changeMode());
        // In change mode SOSPENDI is enabled and ANNULLA disabled until the change ends.
        QVERIFY(button(&s, "SOSPENDI")->isEnabled());
        QVERIFY(!button(&s, "ANNULLA")->isEnabled());
        auto *pw = s.findChild<QLineEdit *>(QStringLiteral("PASWORD"));
        auto *confirm = s.findChild<QLineEdit *>(QStringLiteral("confermazione"));
        QVERIFY(!confirm->isVisibleTo(&s));
        QTest::keyClicks(pw, QStringLiteral("Segr3t"));
        QTest::keyClick(pw, Qt::Key_Return);
        // Enter in PASWORD gives a warning "Conferma Password" and reveals the confirmation field.
        QCOMPARE(env.dialogs().last().text, QStringLiteral("Conferma Password"));
        QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
        QVERIFY(confirm->isVisibleTo(&s));
        QTest::keyClicks(confirm, QStringLiteral("Segr3t"));
        QVERIFY(button(&s, "SALVA")->isEnabled());
        // One Yes, for the question whether to go on; the note about writing the password down is
        // shown as well.
        env.dialogs().queue(true);
        button(&s, "SALVA")->click();
        QVERIFY(env.dialogs().hasShown(QStringLiteral("ATTENZIONE: prendere nota della nuova password")));
        QVERIFY(env.dialogs().hasShown(QStringLiteral(
            "ATTENZIONE: non sarà possibile accedere a  Corvane se si smarrisce la password Continuo?")));
        // After the save ANNULLA reads CHIUDI, is enabled again and change mode ends.
        QCOMPARE(button(&s, "ANNULLA")->text(), QStringLiteral("CHIUDI"));
        QVERIFY(button(&s, "ANNULLA")->isEnabled());
        QVERIFY(!s.changeMode());
    }
    const QString stored = storedPassword(env);
    // The stored value is neither the plain text nor K904K, yet passwordMatches accepts Segr3t
    // against it.
    QVERIFY(stored != QStringLiteral("Segr3t")); // never kept in clear
    QVERIFY(stored != QStringLiteral("K904K"));
    QVERIFY(core::passwordMatches(QStringLiteral("Segr3t"), stored));

    // The next start asks for it.
    env.dialogs().clear();
    MainWindow mw(env.ctx(), registryWithPlainScreens());
    mw.show();
    mw.start();
    settle();
    auto *login = qobject_cast<app::PasswordScreen *>(mw.screen(QStringLiteral("PRIMOFRM")));
    QVERIFY(login);
    // SEGR3T in capitals fails, so case counts at login too.
    QTest::keyClicks(login->passwordField(), QStringLiteral("SEGR3T"));
    QTest::keyClick(login->passwordField(), Qt::Key_Return);
    QVERIFY(!button(login, "AVANTI")->isEnabled());
    login->passwordField()->clear();
    QTest::keyClicks(login->passwordField(), QStringLiteral("Segr3t"));
    QTest::keyClick(login->passwordField(), Qt::Key_Return);
    QVERIFY(button(login, "AVANTI")->isEnabled());
}

void TestApp::passwordNoAnswerKeepsIt()
{
    test::TestEnv env;
    app::ChangePasswordScreen s(env.ctx());
    s.show();
    s.activate();
    button(&s, "MODIFICA")->click();
    auto *confirm = s.findChild<QLineEdit *>(QStringLiteral("confermazione"));
    // abc and abx differ, so SALVA must refuse with an error and leave K904K stored.
    typeNewPassword(&s, QStringLiteral("abc"), QStringLiteral("abx"));
    button(&s, "SALVA")->click(); // a confirmation that differs is refused
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(storedPassword(env), QStringLiteral("K904K"));
    QTest::keyClicks(confirm, QStringLiteral("abc"));
    // A No to the continue question keeps K904K stored, and ANNULLA still reads CHIUDI afterwards.
    env.dialogs().queue(false);
    button(&s, "SALVA")->click();
    QCOMPARE(storedPassword(env), QStringLiteral("K904K"));
    QCOMPARE(button(&s, "ANNULLA")->text(), QStringLiteral("CHIUDI"));
    s.close(); // leaving drops the open change
    QCOMPARE(storedPassword(env), QStringLiteral("K904K"));
}

void TestApp::passwordChangeCancelled()
{
    test::TestEnv env;
    app::ChangePasswordScreen s(env.ctx());
    s.show();
    s.activate();
    button(&s, "MODIFICA")->click();
    typeNewPassword(&s, QStringLiteral("nuova"), QStringLiteral("nuova"));
    // ANL cancels the change: change mode ends and the confirmation field hides again.
    button(&s, "ANL")->click();
    QVERIFY(!s.changeMode());
    QVERIFY(!s.findChild<QLineEdit *>(QStringLiteral("confermazione"))->isVisibleTo(&s));
    env.dialogs().clear();
    env.dialogs().queue(true);
    button(&s, "SALVA")->click(); // nothing open: no claim of a save
    QVERIFY(env.dialogs().shown().isEmpty());
    // After cancelling, SALVA and ANL are disabled and ANNULLA enabled.
    QVERIFY(!button(&s, "SALVA")->isEnabled());
    QVERIFY(!button(&s, "ANL")->isEnabled());
    QVERIFY(button(&s, "ANNULLA")->isEnabled());
    QCOMPARE(storedPassword(env), QStringLiteral("K904K"));
}

void TestApp::passwordRemovedWithNessuna()
{
    test::TestEnv env;
    {
        // With no password set, NESSUNA keeps it so.
        app::ChangePasswordScreen s(env.ctx());
        s.show();
        s.activate();
        // MODIFICA then SOSPENDI with no password set writes K904K again.
        button(&s, "MODIFICA")->click();
        button(&s, "SOSPENDI")->click();
        QCOMPARE(storedPassword(env), QStringLiteral("K904K"));
    }
    setPassword(env, QStringLiteral("Vecchia"));
    app::ChangePasswordScreen s(env.ctx());
    s.show();
    s.activate();
    // With a password set, MODIFICA stays disabled until ok has proven the old one.
    QVERIFY(!button(&s, "MODIFICA")->isEnabled());
    auto *pw = s.findChild<QLineEdit *>(QStringLiteral("PASWORD"));
    // Vecchia has seven characters while PASWORD takes six at most, so the typed Vecchi can never
    // match it and ok reports the error.
    QTest::keyClicks(pw, QStringLiteral("Vecchi"));
    QVERIFY(button(&s, "ok")->isEnabled());
    button(&s, "ok")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Password errata!"));
    pw->clear();
    QTest::keyClicks(pw, QStringLiteral("Vecchi")); // six characters at most
    QCOMPARE(pw->text(), QStringLiteral("Vecchi"));
    // A six-character password can be proven; MODIFICA then opens, and SOSPENDI removes the
    // password and closes the screen.
    setPassword(env, QStringLiteral("Vecchi"));
    app::ChangePasswordScreen again(env.ctx());
    again.show();
    again.activate();
    auto *pw2 = again.findChild<QLineEdit *>(QStringLiteral("PASWORD"));
    QTest::keyClicks(pw2, QStringLiteral("Vecchi"));
    button(&again, "ok")->click();
    QVERIFY(button(&again, "MODIFICA")->isEnabled());
    button(&again, "MODIFICA")->click();
    // The spy must exist before SOSPENDI, which emits closed exactly once.
    QSignalSpy closed(&again, &ui::Screen::closed);
    button(&again, "SOSPENDI")->click();
    QCOMPARE(storedPassword(env), QStringLiteral("K904K"));
    QCOMPARE(closed.count(), 1);
}

void TestApp::wrongOldPasswordBlocksChange()
{
    test::TestEnv env;
    setPassword(env, QStringLiteral("abc"));
    app::ChangePasswordScreen s(env.ctx());
    s.show();
    s.activate();
    auto *pw = s.findChild<QLineEdit *>(QStringLiteral("PASWORD"));
    QTest::keyClicks(pw, QStringLiteral("abc"));
    button(&s, "ok")->click();
    QVERIFY(button(&s, "MODIFICA")->isEnabled());
    pw->clear();
    QTest::keyClicks(pw, QStringLiteral("ABC"));
    // A wrong second try disables MODIFICA again, so an earlier proof does not outlast a failed
    // one.
    button(&s, "ok")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Password errata!"));
    QVERIFY(!button(&s, "MODIFICA")->isEnabled());
}

namespace {

// A value read from one database of a copy, through a connection of its own.
QString readCopy(const QString &file, const QString &sql)
{
    QString value;
    {
        // The copy gets its own connection name, apart from the context's database; the inner
        // block destroys c before closeDatabase, so no handle to that connection is alive when it
        // is closed.
        QSqlDatabase c = data::openDatabase(file, QStringLiteral("copy"));
        value = data::scalar(c, sql).toString();
    }
    data::closeDatabase(QStringLiteral("copy"));
    return value;
}

QStringList copiesFolderEntries(const QString &dataFolder)
{
    // Lists everything in copie, hidden entries included and sorted by name, so any leftover of a
    // failed copy would change the list.
    return QDir(QDir(dataFolder).filePath(QStringLiteral("copie")))
        .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
}

} // namespace

void TestApp::archiveCopy()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    data::exec(db, QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES ('C1')"));
    // A town the user added lives in the towns database, not in bancadati.MDB.
    {
        QSqlDatabase towns = data::openDatabase(
            QDir(env.folder()).filePath(QStringLiteral("COMUNI.MDB")), QStringLiteral("towns"));
        QVERIFY(data::exec(
            towns, QStringLiteral("INSERT INTO COMUNI (CITTA, CAP, PROV) VALUES (?, ?, ?)"),
            {QStringLiteral("BORGO NUOVO"), QStringLiteral("12345"), QStringLiteral("ZZ")}));
    }
    // Closed before the copy is taken.
    data::closeDatabase(QStringLiteral("towns"));
    QFile ini(QDir(env.folder()).filePath(QStringLiteral("corvane.ini")));
    QVERIFY(ini.open(QIODevice::WriteOnly));
    // A small ini file whose bytes must come through the copy unchanged.
    ini.write("[Griglia]\nCOLONNE=1\nCOL0=1500\n");
    ini.close();

    QString error;
    // Copies go into the copie folder, each in a folder named after the time passed in,
    // yyyyMMdd-HHmmss.
    const QString copy = backup::copyArchive(env.folder(), test::TestEnv::fixedNow(), &error);
    QVERIFY2(!copy.isEmpty(), qPrintable(error));
    QCOMPARE(QFileInfo(copy).fileName(), QStringLiteral("20261212-103000"));
    QCOMPARE(QFileInfo(copy).dir().dirName(), QStringLiteral("copie"));
    // The user's data, and only that: the place codes are reference data, and the
    // printer fonts were never written.
    QCOMPARE(QDir(copy).entryList(QDir::Files, QDir::Name),
             (QStringList{QStringLiteral("COMUNI.MDB"), QStringLiteral("bancadati.MDB"),
                          QStringLiteral("corvane.ini")}));
    QCOMPARE(readCopy(QDir(copy).filePath(QStringLiteral("bancadati.MDB")),
                      QStringLiteral("SELECT CODICE FROM CLIENTI")),
             QStringLiteral("C1"));
    QCOMPARE(readCopy(QDir(copy).filePath(QStringLiteral("COMUNI.MDB")),
                      QStringLiteral("SELECT CAP FROM COMUNI WHERE PROV = 'ZZ'")),
             QStringLiteral("12345"));
    QFile copiedIni(QDir(copy).filePath(QStringLiteral("corvane.ini")));
    QVERIFY(copiedIni.open(QIODevice::ReadOnly));
    QCOMPARE(copiedIni.readAll(), QByteArray("[Griglia]\nCOLONNE=1\nCOL0=1500\n"));

    // Two exits in the same second never overwrite each other.
    const QString second = backup::copyArchive(env.folder(), test::TestEnv::fixedNow(), &error);
    // The second copy of the same second gets -2 appended.
    QCOMPARE(QFileInfo(second).fileName(), QStringLiteral("20261212-103000-2"));

    QTemporaryDir empty;
    // A folder without the data files yields no copy and fills the error text.
    QVERIFY(backup::copyArchive(empty.path(), test::TestEnv::fixedNow(), &error).isEmpty());
    QVERIFY(!error.isEmpty());
}

void TestApp::archiveCopyKeepsTheLastTen()
{
    test::TestEnv env;
    // What the user keeps in the folder is not a copy of ours: it stays.
    const QDir copies(QDir(env.folder()).filePath(QStringLiteral("copie")));
    // A subfolder and a file that do not follow the copy naming; both must survive pruning.
    QVERIFY(QDir().mkpath(copies.filePath(QStringLiteral("vecchie"))));
    QFile old(copies.filePath(QStringLiteral("bancadati-20200101-120000.MDB")));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.close();

    QString error;
    QStringList made;
    // Eleven copies on eleven days: the first is pruned, and archiveCopies returns the ten newest,
    // oldest first, which equals made without its first entry.
    for (int exit = 0; exit < 11; ++exit) {
        const QString copy =
            backup::copyArchive(env.folder(), test::TestEnv::fixedNow().addDays(exit), &error);
        QVERIFY2(!copy.isEmpty(), qPrintable(error));
        made << QFileInfo(copy).fileName();
    }
    QCOMPARE(backup::archiveCopies(env.folder()), made.mid(1));
    QVERIFY(!copies.exists(made.first()));
    QVERIFY(copies.exists(QStringLiteral("vecchie")));
    QVERIFY(copies.exists(QStringLiteral("bancadati-20200101-120000.MDB")));

    // Copies of the same second are ordered by their number, not as text.
    for (int n = 0; n < 10; ++n)
        QVERIFY(!backup::copyArchive(env.folder(), test::TestEnv::fixedNow().addYears(1), &error)
                     .isEmpty());
    // Ten copies in one second a year later are named 20271212-103000, then -2 up to -10, all
    // newer than the earlier set, so they are the ones kept; as text -10 would sort before -2 and
    // -9 would come last.
    const QStringList kept = backup::archiveCopies(env.folder());
    QCOMPARE(kept.size(), backup::kCopiesKept);
    QCOMPARE(kept.first(), QStringLiteral("20271212-103000"));
    QCOMPARE(kept.last(), QStringLiteral("20271212-103000-10"));
}

void TestApp::archiveCopyFailureLeavesNothing()
{
    test::TestEnv env;
    QString error;
    // A good copy first, so there is something whose survival can be checked.
    const QString earlier = backup::copyArchive(env.folder(), test::TestEnv::fixedNow(), &error);
    QVERIFY2(!earlier.isEmpty(), qPrintable(error));
    const QStringList before = copiesFolderEntries(env.folder());

    // The towns database is damaged: the copy fails as a whole.
    QFile towns(QDir(env.folder()).filePath(QStringLiteral("COMUNI.MDB")));
    QVERIFY(towns.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 4096 bytes of x is not a readable database, so the copy of the towns file fails.
    towns.write(QByteArray(4096, 'x'));
    towns.close();
    error.clear();
    QVERIFY(
        backup::copyArchive(env.folder(), test::TestEnv::fixedNow().addDays(1), &error).isEmpty());
    // The error names the file that failed.
    QVERIFY2(error.contains(QStringLiteral("COMUNI.MDB")), qPrintable(error));
    // No partial copy, and the earlier copies are all still there.
    QCOMPARE(copiesFolderEntries(env.folder()), before);
    // The earlier copy's main database is still in place.
    QVERIFY(QFileInfo::exists(QDir(earlier).filePath(QStringLiteral("bancadati.MDB"))));
}

void TestApp::customersTaxCodeThroughTheMenu()
{
    test::TestEnv env;
    setParameters(env);
    // The standard registry, for the real customer screen with its tax-code command.
    MainWindow mw(env.ctx(), app::ScreenRegistry::standard());
    mw.show();
    mw.start();
    settle();
    mw.groupLabel(1)->clicked();
    mw.entryLabel(0)->clicked();
    ui::Screen *customers = mw.screen(QStringLiteral("Clienti"));
    QVERIFY(customers);
    // Opening customers from the menu sets CHIAMANTE_CF to C.
    QCOMPARE(env.ctx().values.CHIAMANTE_CF, QStringLiteral("C"));
    button(customers, "nw")->click();
    QTest::keyClicks(customers->findChild<QLineEdit *>(QStringLiteral("COGNOME")), QStringLiteral("Verdi"));
    QTest::keyClicks(customers->findChild<QLineEdit *>(QStringLiteral("NOME")), QStringLiteral("Anna"));
    // crea opens the CFiscale screen on top, leaving the customer screen open in its edit.
    button(customers, "crea")->click();
    settle();
    ui::Screen *taxCode = mw.screen(QStringLiteral("CFiscale"));
    QVERIFY(taxCode);
    QCOMPARE(mw.openScreens().size(), 2); // the customer stays open, in its edit
    // command2 closes the tax code screen and writes the code into C_FISCALE; its first six
    // characters come from the surname's consonants VRD and the name's NNA, as the Italian tax
    // code rule takes them.
    button(taxCode, "command2")->click();
    settle();
    QVERIFY(!mw.screen(QStringLiteral("CFiscale")));
    QCOMPARE(customers->findChild<QLineEdit *>(QStringLiteral("C_FISCALE"))->text().left(6),
             QStringLiteral("VRDNNA"));
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
}

void TestApp::archiveCopyFromMaintenance()
{
    test::TestEnv env;
    setParameters(env);
    MainWindow mw(env.ctx(), app::ScreenRegistry::standard());
    mw.show();
    mw.start();
    settle();
    // Group 6 entry 3, Archivi, opens the resetta screen.
    mw.groupLabel(6)->clicked();
    mw.entryLabel(3)->clicked();
    ui::Screen *maintenance = mw.screen(QStringLiteral("resetta"));
    QVERIFY(maintenance);
    // The Yes answers the copy question; copia then starts the backup program and ends the window
    // without the leave question.
    env.dialogs().queue(true);
    button(maintenance, "copia")->click();
    settle();
    // The archive copy starts and the program ends without the usual question.
    QVERIFY(mw.hasEnded());
    QCOMPARE(env.desktop().programs.size(), 1);
    QVERIFY(!env.dialogs().hasShown(QStringLiteral("Vuoi uscire da Corvane?")));
}

namespace {

void verifyWriteFailureShown(test::TestEnv &env)
{
    // The failure text must start with the fixed prefix and carry the error given to failWrites.
    QVERIFY(!env.dialogs().shown().isEmpty());
    const QString text = env.dialogs().last().text;
    QVERIFY2(text.startsWith(QStringLiteral("Impossibile registrare i dati: ")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("disco pieno")), qPrintable(text));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
}

} // namespace

void TestApp::passwordSetFocusGoesToClose()
{
    test::TestEnv env;
    app::ChangePasswordScreen s(env.ctx());
    s.show();
    // The window must be active for keyboard focus to move; qWaitForWindowActive waits for that
    // before keys are sent.
    s.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.activate();
    button(&s, "MODIFICA")->click();
    typeNewPassword(&s, QStringLiteral("Nuova1"), QStringLiteral("Nuova1"));
    // SALVA from the keyboard, as a user who goes on pressing Enter.
    button(&s, "SALVA")->setFocus();
    env.dialogs().queue(true);
    // The queued Yes answers the continue question; after the save, focus must move to ANNULLA,
    // now captioned CHIUDI.
    QTest::keyClick(button(&s, "SALVA"), Qt::Key_Return);
    QVERIFY(core::passwordMatches(QStringLiteral("Nuova1"), storedPassword(env)));
    QCOMPARE(QApplication::focusWidget(), button(&s, "ANNULLA"));
    QCOMPARE(button(&s, "ANNULLA")->text(), QStringLiteral("CHIUDI"));
    // One more Enter closes the screen and keeps the password just set.
    QSignalSpy closed(&s, &ui::Screen::closed);
    // Enter on the focused command closes the screen, and the password just saved stays.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(closed.count(), 1);
    QVERIFY(core::passwordMatches(QStringLiteral("Nuova1"), storedPassword(env)));
}

void TestApp::passwordWriteFailureIsReported_data()
{
    // Both commands update the PASSWORD row: SALVA with the new hash, SOSPENDI with K904K.
    QTest::addColumn<QString>("command");
    QTest::newRow("new password") << QStringLiteral("SALVA");
    QTest::newRow("no password") << QStringLiteral("SOSPENDI");
}

void TestApp::passwordWriteFailureIsReported()
{
    QFETCH(QString, command);
    test::TestEnv env;
    setPassword(env, QStringLiteral("Vecchi"));
    const QString before = storedPassword(env);
    app::ChangePasswordScreen s(env.ctx());
    s.show();
    s.activate();
    auto *pw = s.findChild<QLineEdit *>(QStringLiteral("PASWORD"));
    QTest::keyClicks(pw, QStringLiteral("Vecchi"));
    // The old password is proven first, so MODIFICA is enabled.
    button(&s, "ok")->click();
    button(&s, "MODIFICA")->click();
    typeNewPassword(&s, QStringLiteral("Nuova1"), QStringLiteral("Nuova1"));
    // Every UPDATE on PASSWORD fails with "disco pieno" until allowWrites.
    test::failWrites(env.ctx().db(), QStringLiteral("PASSWORD"), QStringLiteral("UPDATE"),
                     QStringLiteral("disco pieno"));
    env.dialogs().clear();
    env.dialogs().queue(true);
    QSignalSpy closed(&s, &ui::Screen::closed);
    // The button helper takes a char pointer, so the fetched name goes through Latin-1.
    button(&s, command.toLatin1().constData())->click();

    verifyWriteFailureShown(env);
    // The stored value is unchanged after the failed write.
    QCOMPARE(storedPassword(env), before);
    // Nothing claims the change done: the screen stays in its change, ready to retry.
    QCOMPARE(closed.count(), 0);
    QVERIFY(s.changeMode());
    QVERIFY(button(&s, "ANL")->isEnabled());
    QVERIFY(button(&s, command.toLatin1().constData())->isEnabled());

    // With writes allowed, the same command on the same screen must now succeed: the new password
    // matches, or K904K is stored after SOSPENDI.
    test::allowWrites(env.ctx().db(), QStringLiteral("PASSWORD"), QStringLiteral("UPDATE"));
    env.dialogs().queue(true);
    button(&s, command.toLatin1().constData())->click();
    if (command == QLatin1String("SALVA"))
        QVERIFY(core::passwordMatches(QStringLiteral("Nuova1"), storedPassword(env)));
    else
        QCOMPARE(storedPassword(env), QStringLiteral("K904K"));
}

void TestApp::webAddressWriteFailureIsReported()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    const QString address = QStringLiteral("https://www.example.org/quadri");
    // Clears the box, types the address and presses Enter, then settles so the opening and the
    // write have run.
    auto typeAddress = [&address](app::Browser &b) {
        b.addressBox()->lineEdit()->clear();
        QTest::keyClicks(b.addressBox(), address);
        QTest::keyClick(b.addressBox(), Qt::Key_Return);
        settle();
    };
    // WRITE rows before the failing insert, to check that none was added.
    const int rowsBefore = data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM WRITE")).toInt();
    // Inserts into WRITE fail while the first browser is open.
    test::failWrites(db, QStringLiteral("WRITE"), QStringLiteral("INSERT"),
                     QStringLiteral("disco pieno"));
    {
        app::Browser b(env.ctx());
        b.show();
        b.activate();
        typeAddress(b);
        QCOMPARE(env.desktop().urls.size(), 1); // the page opens all the same
        verifyWriteFailureShown(env);
        QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM WRITE")).toInt(),
                 rowsBefore);
        // Not offered as kept.
        QCOMPARE(b.addressBox()->findText(address), -1);
        // Counted before closing, so any retry of the failed row on close would show up as a new
        // message.
        const qsizetype messages = env.dialogs().shown().size();
        b.close(); // the failed row is not tried again behind the user's back
        QCOMPARE(env.dialogs().shown().size(), messages);
    }
    test::allowWrites(db, QStringLiteral("WRITE"), QStringLiteral("INSERT"));
    // With writes allowed a new browser stores the same address.
    app::Browser b(env.ctx());
    b.show();
    b.activate();
    typeAddress(b);
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT HTTP FROM WRITE")).toString(), address);
}

void TestApp::amountTakesTheDecimalsItShows()
{
    test::TestEnv env;
    setParameters(env);
    MainWindow mw(env.ctx(), app::ScreenRegistry::standard());
    mw.show();
    mw.start();
    settle();
    mw.groupLabel(1)->clicked();
    mw.entryLabel(0)->clicked();
    ui::Screen *customers = mw.screen(QStringLiteral("Clienti"));
    QVERIFY(customers);
    button(customers, "nw")->click();
    auto *cost = customers->findChild<QLineEdit *>(QStringLiteral("COSTO_PERIODICO"));
    QVERIFY(cost);
    // COSTO_PERIODICO carries the tag Currency, which limits it to two decimals.
    QCOMPARE(cost->property("tag").toString(), QStringLiteral("Currency"));
    // The dot is taken as the decimal comma and the third decimal 7 is refused, so 1234.567
    // becomes 1234,56.
    QTest::keyClicks(cost, QStringLiteral("1234.567"));
    QCOMPARE(cost->text(), QStringLiteral("1234,56"));
    // The whole part still takes digits, and a selected decimal can be typed over.
    cost->setCursorPosition(0);
    QTest::keyClick(cost, '9');
    QCOMPARE(cost->text(), QStringLiteral("91234,56"));
    // Position 7 is the last decimal of 91234,56; once selected it can be typed over, giving
    // 91234,58.
    cost->setSelection(7, 1);
    QTest::keyClick(cost, '8');
    QCOMPARE(cost->text(), QStringLiteral("91234,58"));
    // A comma that would leave three decimals behind it is refused too.
    cost->setText(QStringLiteral("12345"));
    cost->setCursorPosition(2);
    // A comma after 12 would leave 345 as three decimals, so it is refused.
    QTest::keyClick(cost, ',');
    QCOMPARE(cost->text(), QStringLiteral("12345"));
    // So is a pasted amount with more decimals than the field shows.
    cost->clear();
    QApplication::clipboard()->setText(QStringLiteral("7,125"));
    // A paste of 7,125 is refused whole rather than cut to 7,12.
    QTest::keySequence(cost, QKeySequence::Paste);
    QCOMPARE(cost->text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("7,12"));
    QTest::keySequence(cost, QKeySequence::Paste);
    QCOMPARE(cost->text(), QStringLiteral("7,12"));
}

void TestApp::qtSpeaksItalian()
{
    // The same start-up as the program's.
    QVERIFY(app::useItalianLanguage());
    QCalendarWidget calendar;
    calendar.setCurrentPage(2026, 12);
    auto *month = calendar.findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
    QVERIFY(month);
    // With the translations loaded the calendar's month is dicembre in lower case and its first
    // day column lun.
    QCOMPARE(month->text(), QStringLiteral("dicembre"));
    auto *days = calendar.findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days);
    QCOMPARE(days->model()->index(0, 1).data().toString(), QStringLiteral("lun"));
    QDialogButtonBox box(QDialogButtonBox::Cancel | QDialogButtonBox::Open);
    // Standard dialog buttons get translated captions too.
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Annulla"));
    QCOMPARE(box.button(QDialogButtonBox::Open)->text(), QStringLiteral("Apri"));
}

void TestApp::everyCaptionShowsWhole_data()
{
    QTest::addColumn<QString>("screen");
    // One row per registry name, so every screen of the standard registry is checked.
    for (const QString &name : app::ScreenRegistry::standard().names())
        QTest::newRow(qPrintable(name)) << name;
}

void TestApp::everyCaptionShowsWhole()
{
    QFETCH(QString, screen);
    test::TestEnv env;
    setParameters(env);
    setPassword(env, QStringLiteral("abc")); // the login screen stays open to be looked at
    // A technician, so the scheduling screen shows itself rather than sending the user
    // to the collaborators first.
    test::insertRow(env.ctx().db(), QStringLiteral("COLLABORATORI"),
                    {{QStringLiteral("CODICE"), QStringLiteral("T1")},
                     {QStringLiteral("COGNOME"), QStringLiteral("Bianchi")}});
    MainWindow mw(env.ctx(), app::ScreenRegistry::standard());
    // The window covers 1280×1024, the size the screens are laid out for.
    mw.setGeometry(0, 0, 1280, 1024);
    mw.show();
    // CHIUDI_SCHEDE is called before the screen is opened.
    mw.CHIUDI_SCHEDE();
    ui::Screen *s = mw.openScreen(screen);
    QVERIFY(s);
    settle();
    // Every page of every tab strip, so that no command escapes being looked at.
    QList<std::function<void()>> pages = {[] {}};
    for (QTabWidget *tabs : s->findChildren<QTabWidget *>())
        for (int i = 0; i < tabs->count(); ++i)
            pages << [tabs, i] { tabs->setCurrentIndex(i); };
    for (const auto &showPage : pages) {
        showPage();
        settle();
        for (QPushButton *b : s->findChildren<QPushButton *>()) {
            // Hidden buttons and buttons without a caption are skipped.
            if (!b->isVisibleTo(s) || b->text().isEmpty())
                continue;
            // The highlight makes a caption bold: the room inside the command's picture
            // border and padding must hold the bold caption.
            QFont bold = b->font();
            bold.setBold(true);
            const int needed = QFontMetrics(bold).horizontalAdvance(b->text());
            // The style's contents rectangle is the room left inside border and padding; the bold
            // caption width must fit in it.
            QStyleOptionButton option;
            option.initFrom(b);
            option.text = b->text();
            const QRect room =
                b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
            QVERIFY2(room.width() >= needed,
                     qPrintable(QStringLiteral("%1: \"%2\" needs %3 pixels, has %4 of %5")
                                    .arg(b->objectName(), b->text())
                                    .arg(needed)
                                    .arg(room.width())
                                    .arg(b->width())));
            // ...and the command lies whole on its screen, not cut by a fixed-size panel.
            QWidget *holder = s->panel()->isAncestorOf(b) ? s->panel() : static_cast<QWidget *>(s);
            // The button is mapped into both its holder and the screen, so a button clipped by
            // either fails; the message names the button.
            const QRect inHolder(b->mapTo(holder, QPoint(0, 0)), b->size());
            const QRect onScreen(b->mapTo(s, QPoint(0, 0)), b->size());
            QVERIFY2(holder->rect().contains(inHolder) && s->rect().contains(onScreen),
                     qPrintable(b->objectName()));
        }
    }
}

namespace {

// Each of these values is longer than 35 characters, as gridsReadable requires of the long column.
const QString kLongAccount = QStringLiteral("Banca d'Italia - conto di tesoreria unica");
const QString kLongReason = QStringLiteral("Vendita di materiale elettrico al dettaglio");
const QString kLongCompany = QStringLiteral("Impianti elettrici Rossi e figli s.n.c.");

// One row of each table behind the grids, with values longer than a default column.
void fillGridTables(test::TestEnv &env)
{
    // PRIMA_NOTA codes are padded to ten characters and the names begin with a space; the amount
    // 12345678900 is shown as 1.234.567,89, the same four stored decimals as elsewhere. The
    // invoice total is stored as the text 1.234.567,89.
    QSqlDatabase db = env.ctx().db();
    test::insertRow(db, QStringLiteral("TABELLA_CONTI"),
                    {QStringLiteral("CODICE"), QStringLiteral("DENOMINAZIONE")},
                    {QStringLiteral("BI"), kLongAccount});
    test::insertRow(
        db, QStringLiteral("CAUSALI"),
        {QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"), QStringLiteral("TIPO_MOVIMENTO")},
        {QStringLiteral("V01"), kLongReason, QStringLiteral("ENTRATA")});
    test::insertRow(db, QStringLiteral("PRIMA_NOTA"),
                    {QStringLiteral("DATA"), QStringLiteral("CODICE_CONTO"),
                     QStringLiteral("CONTO"), QStringLiteral("CODICE_CASUALE"),
                     QStringLiteral("CAUSALE"), QStringLiteral("TIPO_MOVIMENTO"),
                     QStringLiteral("NRO_DOCUMENTO"), QStringLiteral("DATA_DOCUMENTO"),
                     QStringLiteral("IMPORTO_MOVIMENTO")},
                    {QStringLiteral("2026-01-02"), QStringLiteral("BI        "),
                     QStringLiteral(" ") + kLongAccount, QStringLiteral("V01       "),
                     QStringLiteral(" ") + kLongReason, QStringLiteral("ENTRATA"), 17,
                     QStringLiteral("2026-01-02"), 12345678900LL});
    test::insertRow(db, QStringLiteral("CLIENTI"),
                    {QStringLiteral("CODICE"), QStringLiteral("COGNOME"), QStringLiteral("NOME"),
                     QStringLiteral("RAG_SOC"), QStringLiteral("INDIRIZZO"),
                     QStringLiteral("CITTA"), QStringLiteral("PROV")},
                    {QStringLiteral("C1"), QStringLiteral("Rossi"), QStringLiteral("Mario"),
                     kLongCompany, QStringLiteral("Via Emilia 12"), QStringLiteral("BOLOGNA"),
                     QStringLiteral("BO")});
    test::insertRow(
        db, QStringLiteral("ID_FATTURA"),
        {QStringLiteral("ID"), QStringLiteral("ID_CLIENTE"), QStringLiteral("COGN_CLI"),
         QStringLiteral("NOME_CLI"), QStringLiteral("RAG_SOC"), QStringLiteral("TOTALE_LIRE"),
         QStringLiteral("STATO_DOC"), QStringLiteral("TIPO_DOC"), QStringLiteral("DATA_EMISSIONE")},
        {QStringLiteral("F1"), QStringLiteral("C1"), QStringLiteral("Rossi"),
         QStringLiteral("Mario"), kLongCompany, QStringLiteral("1.234.567,89"),
         QStringLiteral("Emesso"), QStringLiteral("Fattura"), QStringLiteral("2026-03-05")});
}

// The grid of a screen opened from the menu's registry, shown as the user sees it.
QTableView *openGrid(MainWindow &mw, const QString &screen, const QString &grid)
{
    // Sizes, shows and starts the window, then opens the screen through the registry; returns null
    // when no screen opens.
    mw.setGeometry(0, 0, 1280, 1024);
    mw.show();
    mw.start();
    settle();
    ui::Screen *s = mw.openScreen(screen);
    if (!s)
        return nullptr;
    settle();
    // Person screens keep the invoice grid on their documents tab, which must be shown for the
    // grid to be laid out.
    if (auto *person = qobject_cast<masterdata::PersonScreen *>(s)) {
        person->tabs()->setCurrentWidget(s->findChild<masterdata::DocumentsTab *>());
        settle();
    }
    return s->findChild<QTableView *>(grid);
}

int columnOf(QTableView *grid, const QString &field)
{
    // The header's UserRole holds the field name; -1 when no column matches.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal, Qt::UserRole).toString() == field)
            return c;
    return -1;
}

} // namespace

void TestApp::gridsReadable_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QString>("longField");
    QTest::addColumn<QString>("amountField");
    // Rows give the screen name, the grid's object name, a field holding a long value and an
    // amount field, empty when the grid shows no amount.
    QTest::newRow("accounts") << "tabelle_conti"
                              << "Lista_TABELLA_CONTI"
                              << "DENOMINAZIONE"
                              << "";
    QTest::newRow("reasons") << "causali"
                             << "Lista_CAUSALI"
                             << "DESCRIZIONE"
                             << "";
    QTest::newRow("cash book") << "p_nota"
                               << "Lista_PRIMA_NOTA"
                               << "CONTO"
                               << "IMPORTO_MOVIMENTO";
    QTest::newRow("cash balance") << "bilancio"
                                  << "Entrate"
                                  << "CONTO"
                                  << "IMPORTO_MOVIMENTO";
    QTest::newRow("documents tab") << "Clienti"
                                   << "Fatture"
                                   << "RAG_SOC"
                                   << "TOTALE_LIRE";
}

void TestApp::gridsReadable()
{
    QFETCH(QString, screen);
    QFETCH(QString, grid);
    QFETCH(QString, longField);
    QFETCH(QString, amountField);
    test::TestEnv env;
    setParameters(env);
    fillGridTables(env);
    MainWindow mw(env.ctx(), app::ScreenRegistry::standard());
    QTableView *view = openGrid(mw, screen, grid);
    QVERIFY(view);
    QAbstractItemModel *model = view->model();
    // At least one row is needed so value widths can be measured.
    QVERIFY(model->rowCount() > 0);
    for (int c = 0; c < model->columnCount(); ++c) {
        const QString field = model->headerData(c, Qt::Horizontal, Qt::UserRole).toString();
        const QString heading = model->headerData(c, Qt::Horizontal).toString();
        QVERIFY2(!field.isEmpty(), qPrintable(heading));
        // Words, not the field's name, and shown whole.
        QVERIFY2(heading != field && !heading.contains(QLatin1Char('_')) &&
                     heading != heading.toUpper(),
                 qPrintable(heading));
        // Both the header's size hint and the view's content size hint must fit the column width.
        QVERIFY2(view->horizontalHeader()->sectionSizeHint(c) <= view->columnWidth(c),
                 qPrintable(heading));
        // Every value shown whole, as the view itself measures it.
        QVERIFY2(static_cast<QAbstractItemView *>(view)->sizeHintForColumn(c) <=
                     view->columnWidth(c),
                 qPrintable(heading));
    }
    const int longColumn = columnOf(view, longField);
    QVERIFY(longColumn >= 0);
    const QString longValue = model->index(0, longColumn).data().toString();
    QVERIFY(longValue.size() > 35);
    // The long value must fit with room to spare in its column.
    QVERIFY(view->fontMetrics().horizontalAdvance(longValue) < view->columnWidth(longColumn));
    if (!amountField.isEmpty()) {
        const int amount = columnOf(view, amountField);
        QVERIFY(amount >= 0);
        // The amount reads 1.234.567,89 and is right-aligned.
        QCOMPARE(model->index(0, amount).data().toString(), QStringLiteral("1.234.567,89"));
        const auto alignment =
            Qt::Alignment(model->index(0, amount).data(Qt::TextAlignmentRole).toInt());
        QVERIFY(alignment & Qt::AlignRight);
    }
}

void TestApp::savedColumnWidthsWin()
{
    test::TestEnv env;
    setParameters(env);
    fillGridTables(env);
    {
        core::IniFile ini(QDir(env.folder()).filePath(QStringLiteral("corvane.ini")));
        // Widths are saved in twips; the expected pixels give 15 twips per pixel, so 3000 becomes
        // 200 and 1500 becomes 100.
        core::saveColumnWidths(ini, QStringLiteral("Lista_TABELLA_CONTI"),
                               {3000, 1500}); // twips: 200 and 100 pixels
    }
    MainWindow mw(env.ctx(), app::ScreenRegistry::standard());
    QTableView *view = openGrid(mw, QStringLiteral("tabelle_conti"), QStringLiteral("Lista_TABELLA_CONTI"));
    QVERIFY(view);
    QCOMPARE(view->columnWidth(0), 200);
    QCOMPARE(view->columnWidth(1), 100); // narrower than the name: the user chose so
    // A width the user drags stays too, through a save that reads the rows again.
    view->horizontalHeader()->resizeSection(0, 150);
    ui::Screen *s = mw.screen(QStringLiteral("tabelle_conti"));
    button(s, "nw")->click();
    QTest::keyClicks(s->findChild<QLineEdit *>(QStringLiteral("CODICE")), QStringLiteral("CA"));
    QTest::keyClicks(s->findChild<QLineEdit *>(QStringLiteral("DENOMINAZIONE")),
                     QStringLiteral("Cassa contanti della sede di Bologna, via Emilia"));
    button(s, "sav")->click();
    // Two rows now, BI and the new CA.
    QCOMPARE(view->model()->rowCount(), 2);
    QCOMPARE(view->columnWidth(0), 150);
    QCOMPARE(view->columnWidth(1), 100);
}

QTEST_MAIN(TestApp)
#include "tst_app.moc"
