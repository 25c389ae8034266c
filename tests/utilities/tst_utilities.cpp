/*
 * Drives two utility screens through their widgets against a fresh test environment. One screen
 * empties ticked groups of archive tables, repairs and compacts the database file and asks before
 * copying the archives; the other keeps and prints letters stored in WRITE. Each test fills tables
 * through the anonymous-namespace helpers, queues answers for the dialogs the screen will raise,
 * then clicks named buttons or calls screen methods directly. Results are read back by counting
 * rows, from the dialog log the environment keeps (text and icon), and from the recording surface
 * the fake printer draws on. The deletion tests rely on fillAll having run first, so that
 * "emptied" means zero rows and "untouched" means one.
 */
#include "utilities/mailingscreen.h"
#include "utilities/resettascreen.h"
#include "printing/letter.h"
#include "printing/recordingsurface.h"
#include "data/database.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;
using utilities::ResettaScreen;

namespace {

// Every table the screen can empty.
const QStringList kTables = {
    QStringLiteral("CLIENTI"),        QStringLiteral("FORNITORI"),
    QStringLiteral("DITTA"),          QStringLiteral("COLLABORATORI"),
    QStringLiteral("FATTURE"),        QStringLiteral("ID_FATTURA"),
    QStringLiteral("ID_DDT"),         QStringLiteral("LAVORAZIONI"),
    QStringLiteral("LAVORAZIONI_EURO"), QStringLiteral("IMPEGNI"),
    QStringLiteral("IMPEGNI_EURO"),   QStringLiteral("SERVER"),
    QStringLiteral("MAGAZZINO"),      QStringLiteral("MAGAZZINO_EURO"),
    QStringLiteral("STORICO_MAG"),    QStringLiteral("STORICO_MAG_EURO"),
    QStringLiteral("ARTICOLI"),       QStringLiteral("ARTICOLI_EURO"),
    QStringLiteral("PREFERENZE"),     QStringLiteral("PREFERENZE_EURO"),
    QStringLiteral("PREVENTIVI"),     QStringLiteral("ID_PREV"),
    QStringLiteral("STAMPE_ALLEGATE"), QStringLiteral("WRITE"),
    QStringLiteral("SCADENZE"),       QStringLiteral("PROGETTI"),
    QStringLiteral("SIMBOLI"),        QStringLiteral("ACQUISTI"),
    QStringLiteral("TABELLA_CONTI"),  QStringLiteral("CAUSALI"),
    QStringLiteral("PRIMA_NOTA"),     QStringLiteral("ORDINI"),
    QStringLiteral("DICHIARAZIONE"),
};

// The first question the delete command asks; tests compare it exactly, so a change of wording in
// the screen must be made here too.
const QString kConfirm = QStringLiteral("Confermi la cancellazione degli archivi selezionati?");
// Shown only after a delete that commits; its absence is how failureRollsBackEverything tells a
// rollback from success.
const QString kSuccess =
    QStringLiteral("Cancellazione archivi (selezionati) avvenuta con successo!");

// Counts with one scalar query; the name goes through the dialect's quoting, so every entry of
// kTables, WRITE included, is counted the same way.
int rows(test::TestEnv &env, const QString &table)
{
    QSqlDatabase db = env.ctx().db();
    return data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") +
                                data::dialect::quoteName(table))
        .toInt();
}

// Leaves one default-valued row in every table of kTables, so each table's check after a delete is
// simply 0 or 1. NUMERI is rebuilt as a single row with counters 5, 6 and 7, so a reset to 0/0/0
// is visible. A failed QVERIFY here returns only from this helper; the failure is still recorded
// against the calling test.
void fillAll(test::TestEnv &env)
{
    QSqlDatabase db = env.ctx().db();
    // Each insert is labelled with its table name, so a table that refuses DEFAULT VALUES is named
    // in the failure message.
    for (const QString &t : kTables)
        QVERIFY2(data::exec(db, QStringLiteral("INSERT INTO ") + data::dialect::quoteName(t) +
                                    QStringLiteral(" DEFAULT VALUES")),
                 qPrintable(t));
    // Emptied first so NUMERI holds exactly one row whatever the environment started with;
    // resetsDocumentNumbers checks that the count is still 1 afterwards.
    QVERIFY(data::exec(db, QStringLiteral("DELETE FROM NUMERI")));
    QVERIFY(data::exec(db, QStringLiteral("INSERT INTO NUMERI (FATT, RF, DDT) VALUES (5, 6, 7)")));
}

// Finds a command button by object name; the result is null when no child has that name.
QPushButton *command(QWidget *s, const char *name)
{
    return s->findChild<QPushButton *>(QLatin1String(name));
}

// The screen is shown before activate runs, in the order a screen is normally brought up; tests
// that only call deleteSelected or repair skip this step.
void showScreen(ui::Screen &s)
{
    s.show();
    s.activate();
}

// Keeps the order of all and drops every entry found in some: for the "ordini" row it yields the
// 32 tables of kTables other than ORDINI.
QStringList notIn(const QStringList &all, const QStringList &some)
{
    QStringList out;
    for (const QString &t : all)
        if (!some.contains(t))
            out << t;
    return out;
}

} // namespace

// QtTest runs the private slots in declaration order, and each _data slot supplies the rows for
// the slot of the same name without the suffix.
class TestUtilities : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lettersSkipWebAddresses();
    void emptyLetterRefused();
    void letterFontFollowsTheRow();
    void letterPrint();
    void letterOverflowAndWrap();
    void marginsLeavingNoRoomRefused();
    void layoutAndCaptions();
    void emptiesTickedGroups_data();
    void emptiesTickedGroups();
    void resetsDocumentNumbers();
    void noChangesNothing();
    void symbolsNeedSecondYes_data();
    void symbolsNeedSecondYes();
    void failureRollsBackEverything();
    void enablingRule_data();
    void enablingRule();
    void selectAllSkipsSymbols();
    void repairKeepsData();
    void repairFailureKeepsFile();
    void archiveCopy_data();
    void archiveCopy();
};

// Pins the screen's shape: 20 checkboxes addressed as box(1) to box(20), box 16 carrying a warning
// tooltip, the delete command disabled until something is ticked, and the other three commands
// enabled from the start.
void TestUtilities::layoutAndCaptions()
{
    test::TestEnv env;
    ResettaScreen s(env.ctx());
    QCOMPARE(s.objectName(), QStringLiteral("resetta"));
    QCOMPARE(s.findChildren<QCheckBox *>().size(), 20);
    // Check16 is looked up by object name here and through box(16) on the next line, which ties
    // the object names to the 1-based index; the trailing space in the caption is part of the
    // comparison.
    QCOMPARE(s.findChild<QCheckBox *>(QStringLiteral("Check16"))->text(),
             QStringLiteral("Simboli "));
    QVERIFY(s.box(16)->toolTip().startsWith(QStringLiteral("ATTENZIONE!")));
    QCOMPARE(s.box(20)->text(), QStringLiteral("Dichiarazioni di conformità"));
    QVERIFY(!command(&s, "cancella")->isEnabled());
    for (const char *n : {"ripara", "copia", "tutto"})
        QVERIFY(command(&s, n)->isEnabled());
}

// Each row ticks some boxes and lists every table they must empty. Because the test also checks
// that every other table keeps its row, a box that empties too much fails just as one that empties
// too little. Box 5 empties the invoice table with both ID tables, box 8 six warehouse and article
// tables, and box 18 the three accounting tables.
void TestUtilities::emptiesTickedGroups_data()
{
    QTest::addColumn<QList<int>>("boxes");
    QTest::addColumn<QStringList>("emptied");

    QTest::newRow("ordini") << QList<int>{19} << QStringList{QStringLiteral("ORDINI")};
    QTest::newRow("fatture+preventivi")
        << QList<int>{5, 11}
        << QStringList{QStringLiteral("FATTURE"), QStringLiteral("ID_FATTURA"),
                       QStringLiteral("ID_DDT"), QStringLiteral("PREVENTIVI"),
                       QStringLiteral("ID_PREV")};
    QTest::newRow("magazzino+prima nota")
        << QList<int>{8, 18}
        << QStringList{QStringLiteral("MAGAZZINO"),     QStringLiteral("MAGAZZINO_EURO"),
                       QStringLiteral("STORICO_MAG"),   QStringLiteral("STORICO_MAG_EURO"),
                       QStringLiteral("ARTICOLI"),      QStringLiteral("ARTICOLI_EURO"),
                       QStringLiteral("TABELLA_CONTI"), QStringLiteral("CAUSALI"),
                       QStringLiteral("PRIMA_NOTA")};
    // Ten boxes emptying fourteen tables between them. No row here ticks boxes 1, 2, 4, 9 or 16;
    // boxes 1, 9 and 16 are covered by later tests.
    QTest::newRow("assorted")
        << QList<int>{3, 6, 7, 10, 12, 13, 14, 15, 17, 20}
        << QStringList{QStringLiteral("DITTA"),           QStringLiteral("LAVORAZIONI"),
                       QStringLiteral("LAVORAZIONI_EURO"), QStringLiteral("IMPEGNI"),
                       QStringLiteral("IMPEGNI_EURO"),    QStringLiteral("SERVER"),
                       QStringLiteral("PREFERENZE"),      QStringLiteral("PREFERENZE_EURO"),
                       QStringLiteral("STAMPE_ALLEGATE"), QStringLiteral("WRITE"),
                       QStringLiteral("SCADENZE"),        QStringLiteral("PROGETTI"),
                       QStringLiteral("ACQUISTI"),        QStringLiteral("DICHIARAZIONE")};
}

// Boxes are ticked with click() so the screen's own enabling logic runs before the delete command
// is pressed.
void TestUtilities::emptiesTickedGroups()
{
    QFETCH(QList<int>, boxes);
    QFETCH(QStringList, emptied);
    test::TestEnv env;
    fillAll(env);
    ResettaScreen s(env.ctx());
    showScreen(s);
    // The spy is attached after showScreen, so only a close caused by the delete is counted.
    QSignalSpy closed(&s, &ui::Screen::closed);
    for (int n : boxes)
        s.box(n)->click();
    // A single yes is enough: no row ticks box 16, so only kConfirm is asked.
    env.dialogs().queue(true);
    command(&s, "cancella")->click();

    for (const QString &t : emptied)
        QVERIFY2(rows(env, t) == 0, qPrintable(t));
    for (const QString &t : notIn(kTables, emptied))
        QVERIFY2(rows(env, t) == 1, qPrintable(t));
    QCOMPARE(env.dialogs().last().text, kSuccess);
    // The success message carries the Warning icon; the repair test, by contrast, expects
    // Information.
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    QCOMPARE(closed.size(), 1);
}

// Box 9 empties no table of kTables: it rewrites the single NUMERI row, so the 5, 6 and 7 set by
// fillAll read back as 0/0/0 while the row count stays 1.
void TestUtilities::resetsDocumentNumbers()
{
    test::TestEnv env;
    fillAll(env);
    ResettaScreen s(env.ctx());
    s.box(9)->click();
    env.dialogs().queue(true);
    // Called directly, without showing the screen or pressing the button; the queued yes still
    // answers the confirmation.
    s.deleteSelected();
    QSqlDatabase db = env.ctx().db();
    // The three counters are joined with || and compared in a single query; in SQL a NULL in any
    // of them makes the whole result NULL, and the comparison then fails.
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT FATT || '/' || RF || '/' || DDT FROM NUMERI"))
                 .toString(),
             QStringLiteral("0/0/0"));
    QCOMPARE(rows(env, QStringLiteral("NUMERI")), 1);
    for (const QString &t : kTables)
        QCOMPARE(rows(env, t), 1);
}

// Every box is ticked, including box 16, which selectAll leaves out, and the first question is
// answered no. The only dialog is kConfirm, so the symbols question is never reached, and no table
// loses its row and the screen does not close.
void TestUtilities::noChangesNothing()
{
    test::TestEnv env;
    fillAll(env);
    ResettaScreen s(env.ctx());
    showScreen(s);
    QSignalSpy closed(&s, &ui::Screen::closed);
    s.selectAll();
    s.box(16)->setChecked(true);
    env.dialogs().queue(false);
    command(&s, "cancella")->click();
    for (const QString &t : kTables)
        QCOMPARE(rows(env, t), 1);
    QCOMPARE(env.dialogs().texts(), QStringList{kConfirm});
    QCOMPARE(closed.size(), 0);
}

void TestUtilities::symbolsNeedSecondYes_data()
{
    QTest::addColumn<bool>("second");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// With box 16 ticked, a second question follows kConfirm. The first answer is always yes and the
// second decides only SIMBOLI. CLIENTI (box 1) is emptied either way and the success message
// appears either way, so a no drops just the symbols rather than cancelling the whole delete.
void TestUtilities::symbolsNeedSecondYes()
{
    QFETCH(bool, second);
    test::TestEnv env;
    fillAll(env);
    ResettaScreen s(env.ctx());
    s.box(1)->click();
    s.box(16)->click();
    env.dialogs().queue(true);
    env.dialogs().queue(second);
    s.deleteSelected();
    // Index 1 is the second dialog shown, after kConfirm at index 0.
    QVERIFY(env.dialogs().shown().at(1).text.startsWith(
        QStringLiteral("ATTENZIONE: Cancellazione dei simboli")));
    QCOMPARE(rows(env, QStringLiteral("SIMBOLI")), second ? 0 : 1);
    QCOMPARE(rows(env, QStringLiteral("CLIENTI")), 0);
    QCOMPARE(env.dialogs().last().text, kSuccess);
}

// A trigger makes every DELETE on ORDINI abort. In whatever order the screen deletes, CLIENTI
// keeping its row shows that the delete of box 1 is undone together with the failing one. The
// Error icon, the missing success message and no close show that the screen reports the failure
// and stays open.
void TestUtilities::failureRollsBackEverything()
{
    test::TestEnv env;
    fillAll(env);
    QSqlDatabase db = env.ctx().db();
    // RAISE(ABORT, ...) in an SQLite trigger makes the triggering statement fail with that
    // message.
    QVERIFY(data::exec(db, QStringLiteral("CREATE TRIGGER keep_orders BEFORE DELETE ON ORDINI "
                                          "BEGIN SELECT RAISE(ABORT, 'locked'); END")));
    ResettaScreen s(env.ctx());
    showScreen(s);
    QSignalSpy closed(&s, &ui::Screen::closed);
    s.box(1)->click();
    s.box(19)->click();
    env.dialogs().queue(true);
    s.deleteSelected();
    QCOMPARE(rows(env, QStringLiteral("CLIENTI")), 1);
    QCOMPARE(rows(env, QStringLiteral("ORDINI")), 1);
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(!env.dialogs().hasShown(kSuccess));
    QCOMPARE(closed.size(), 0);
    // The connection is left usable, not stuck in the failed transaction.
    QVERIFY(data::exec(db, QStringLiteral("DELETE FROM CLIENTI")));
    QCOMPARE(rows(env, QStringLiteral("CLIENTI")), 0);
}

// A click toggles a box, so a repeated number means tick then untick. Per these rows, unticking
// one of the first eleven boxes re-evaluates the command from the left column alone, with box 12
// counted in it, while unticking a right-column box such as 13 or 20 leaves the command enabled.
void TestUtilities::enablingRule_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<bool>("enabled");

    QTest::newRow("nothing") << QList<int>{} << false;
    QTest::newRow("tick right column") << QList<int>{14} << true;
    QTest::newRow("tick and untick left") << QList<int>{3, 3} << false;
    QTest::newRow("untick right keeps it") << QList<int>{20, 20} << true;
    QTest::newRow("box 12 keeps left alive") << QList<int>{12, 2, 2} << true;
    // Only the left column counts once one of the first eleven is clicked.
    QTest::newRow("right column forgotten") << QList<int>{14, 1, 1} << false;
    QTest::newRow("box 13 untick not checked") << QList<int>{13, 13} << true;
}

// The screen is never shown; click() toggles a hidden checkbox and emits its signals all the same.
void TestUtilities::enablingRule()
{
    QFETCH(QList<int>, clicks);
    QFETCH(bool, enabled);
    test::TestEnv env;
    ResettaScreen s(env.ctx());
    for (int n : clicks)
        s.box(n)->click();
    QCOMPARE(command(&s, "cancella")->isEnabled(), enabled);
}

// The tutto command ticks boxes 1 to 20 except 16, so a full delete asks only kConfirm; the dialog
// log then holds exactly the question and the success message, and SIMBOLI alone keeps its row.
void TestUtilities::selectAllSkipsSymbols()
{
    test::TestEnv env;
    fillAll(env);
    ResettaScreen s(env.ctx());
    command(&s, "tutto")->click();
    for (int n = 1; n <= 20; ++n)
        QCOMPARE(s.box(n)->isChecked(), n != 16);
    QVERIFY(command(&s, "cancella")->isEnabled());

    env.dialogs().queue(true);
    command(&s, "cancella")->click();
    QCOMPARE(env.dialogs().texts(), (QStringList{kConfirm, kSuccess}));
    for (const QString &t : kTables)
        QVERIFY2(rows(env, t) == (t == QLatin1String("SIMBOLI") ? 1 : 0), qPrintable(t));
}

// Inserting 200 clients and deleting most of them leaves space for the compaction to reclaim; the
// expected count after the repair is measured here, not assumed.
void TestUtilities::repairKeepsData()
{
    test::TestEnv env;
    fillAll(env);
    QSqlDatabase db = env.ctx().db();
    for (int i = 0; i < 200; ++i)
        QVERIFY(data::exec(db, QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES (?)"),
                           {QStringLiteral("C%1").arg(i)}));
    // Compared as text, every code from C1 to C199 sorts at or after 'C1' and only C0 sorts before
    // it. The fillAll row's CODICE is the table default, which is why kept is counted rather than
    // computed.
    QVERIFY(data::exec(db, QStringLiteral("DELETE FROM CLIENTI WHERE CODICE >= 'C1'")));
    const int kept = rows(env, QStringLiteral("CLIENTI"));
    // A copy left by an interrupted run is replaced.
    {
        // The QFile is scoped so that it closes, and its four bytes are on disk, before the repair
        // runs.
        QFile stale(QDir(env.folder()).filePath(QStringLiteral("copia.MDB")));
        QVERIFY(stale.open(QIODevice::WriteOnly));
        stale.write("junk");
    }

    ResettaScreen s(env.ctx());
    showScreen(s);
    QSignalSpy closed(&s, &ui::Screen::closed);
    command(&s, "ripara")->click();

    // Exactly two dialogs are shown: a hint before the repair, then the result.
    QCOMPARE(env.dialogs().shown().size(), 2);
    QVERIFY(env.dialogs().shown().at(0).text.startsWith(QStringLiteral("Suggerimento:")));
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("Gli archivi sono stati riparati e compattati"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);
    QCOMPARE(closed.size(), 1);
    // Files and folders matching either pattern, listed by name, must reduce to the database file
    // alone: the temporary copy, stale or new, is gone and nothing else named bancadati is left.
    QCOMPARE(QDir(env.folder()).entryList({QStringLiteral("copia*"),
                                           QStringLiteral("bancadati*")},
                                          QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                                          QDir::Name),
             QStringList{QStringLiteral("bancadati.MDB")});
    // Compaction keeps data: the client count equals kept and the fillAll row in SIMBOLI is still
    // there.
    QCOMPARE(rows(env, QStringLiteral("CLIENTI")), kept);
    QCOMPARE(rows(env, QStringLiteral("SIMBOLI")), 1);
    // The shared connection works again, with the program's text rules.
    db = env.ctx().db();
    QVERIFY(data::exec(db, QStringLiteral("INSERT INTO CLIENTI (CODICE) VALUES ('città')")));
    // SQLite's built-in LIKE ignores case only for ASCII letters, so finding the lowercase
    // accented value with its uppercase form shows that the reopened connection has the program's
    // text rules installed again.
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE CODICE "
                                             "LIKE 'CITTÀ'"))
                 .toInt(),
             1);
}

// Makes the compaction fail and checks that the database file is left byte for byte as it was,
// with its data still readable.
void TestUtilities::repairFailureKeepsFile()
{
    test::TestEnv env;
    fillAll(env);
    const QString file = QDir(env.folder()).filePath(QStringLiteral("bancadati.MDB"));
    // A folder where the copy should go: the compaction cannot write it.
    QVERIFY(QDir(env.folder()).mkpath(QStringLiteral("copia.MDB/x")));
    // Closed before the snapshot so the bytes compared are those on disk with no connection
    // holding the file.
    env.ctx().closeDatabase();
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();

    ResettaScreen s(env.ctx());
    // Called directly on an unshown screen; no answer is queued for the hint that precedes a
    // repair.
    s.repair();
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(!env.dialogs().hasShown(QStringLiteral("Gli archivi sono stati riparati e compattati")));
    // Closed again before rereading, since the repair may have reopened the connection; rows()
    // then goes through ctx().db() and must still find the fillAll row.
    env.ctx().closeDatabase();
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    f.close();
    QCOMPARE(rows(env, QStringLiteral("CLIENTI")), 1);
}

void TestUtilities::archiveCopy_data()
{
    QTest::addColumn<bool>("answer");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// The copy command only asks and records: on yes it sets COPIA_ARCHIVI in the context values and
// emits closeProgramRequested once; on no neither happens. The screen is never shown.
void TestUtilities::archiveCopy()
{
    QFETCH(bool, answer);
    test::TestEnv env;
    ResettaScreen s(env.ctx());
    QSignalSpy requested(&s, &ResettaScreen::closeProgramRequested);
    env.dialogs().queue(answer);
    command(&s, "copia")->click();
    // The question is compared exactly as the screen words it.
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("E'necessario chiudere l'applicazione prima di eseguire la copia "
                            "degli archivi, Continuo?"));
    QCOMPARE(env.ctx().values.COPIA_ARCHIVI, answer);
    QCOMPARE(requested.size(), answer ? 1 : 0);
}

// ---- Letters ----

namespace {

// Inserts one WRITE row as a letter. The default margins, left 30 and top 20, are the point where
// letterPrint expects the first line; empty font fields leave the screen to choose its fallback
// font.
void addLetter(test::TestEnv &env, const QString &text, const QString &font = QString(), const QString &size = QString(),
               const QString &bold = QString(), const QString &left = QStringLiteral("30"),
               const QString &top = QStringLiteral("20"))
{
    test::insertRow(env.ctx().db(), QStringLiteral("WRITE"),
                    {{QStringLiteral("TESTO"), text},
                     {QStringLiteral("BORDO_SUP"), top},
                     {QStringLiteral("BORDO_LEFT"), left},
                     {QStringLiteral("font_name"), font},
                     {QStringLiteral("font_size"), size},
                     {QStringLiteral("font_bold"), bold}});
}

} // namespace

// The web view keeps its addresses in the same table: they are not letters, and
// deleting every letter leaves them.
void TestUtilities::lettersSkipWebAddresses()
{
    test::TestEnv env;
    addLetter(env, QStringLiteral("Gentile cliente"));
    // A row with only HTTP set and no TESTO; the screen's record set must leave it out.
    test::insertRow(env.ctx().db(), QStringLiteral("WRITE"), {{QStringLiteral("HTTP"), QStringLiteral("www.example.org")}});
    utilities::MailingScreen s(env.ctx());
    showScreen(s);
    // One record means the HTTP row was filtered out and only the letter was loaded.
    QCOMPARE(s.MOTORE_DB().recordCount(), 1);
    QCOMPARE(s.letter()->toPlainText(), QStringLiteral("Gentile cliente"));
    env.dialogs().queue(true);
    // Answering yes deletes every letter. Counting WRITE with and without the HTTP filter shows
    // that the one remaining row is the web address.
    command(&s, "cancell")->click();
    QVERIFY(s.MOTORE_DB().isEmpty());
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("WRITE")), 1);
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("WRITE"), QStringLiteral("HTTP = 'www.example.org'")), 1);
}

void TestUtilities::emptyLetterRefused()
{
    test::TestEnv env;
    utilities::MailingScreen s(env.ctx());
    showScreen(s);
    // Focus moves only inside the active window, so the test waits for activation before checking
    // focusWidget.
    QApplication::setActiveWindow(&s);
    QVERIFY(QTest::qWaitForWindowActive(&s));
    command(&s, "nw")->click();
    command(&s, "sav")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Il documento è vuoto"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    QCOMPARE(QApplication::focusWidget(), s.letter());
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("WRITE")), 0);
    QCOMPARE(s.state(), ui::RecordScreen::State::New);
    // Typed, the letter is kept with its margins and the font chosen.
    s.letter()->setFocus();
    QTest::keyClicks(s.letter(), QStringLiteral("Spett.le ditta"));
    s.findChild<QLineEdit *>(QStringLiteral("BORDO_SUP"))->setText(QStringLiteral("25"));
    QFont chosen(QStringLiteral("DejaVu Serif"), 14);
    chosen.setBold(true);
    // A queued QFont answers the font dialog that CRTT opens, the way a queued bool answers a
    // question.
    env.dialogs().queue(chosen);
    command(&s, "CRTT")->click();
    QCOMPARE(s.letter()->font().family(), QStringLiteral("DejaVu Serif"));
    command(&s, "sav")->click();
    QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
    QSqlDatabase db = env.ctx().db();
    // Text, top margin, font name and size are read in one concatenated value. Bold is checked
    // apart through isYes because it is stored as a yes/no word, spelled like the Vero or Falso
    // that addLetter writes.
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT TESTO || '|' || BORDO_SUP || '|' || font_name || '|' || font_size "
                                             "FROM WRITE")).toString(),
             QStringLiteral("Spett.le ditta|25|DejaVu Serif|14"));
    QVERIFY(printing::isYes(data::scalar(db, QStringLiteral("SELECT font_bold FROM WRITE")).toString()));
}

// Two letters with different fonts: the first is shown on opening, and moving forward with avanti
// must apply the second row's family, size and bold instead of keeping the first's.
void TestUtilities::letterFontFollowsTheRow()
{
    test::TestEnv env;
    addLetter(env, QStringLiteral("Uno"), QStringLiteral("DejaVu Serif"), QStringLiteral("16"), QStringLiteral("Vero"));
    addLetter(env, QStringLiteral("Due"), QStringLiteral("DejaVu Sans Mono"), QStringLiteral("9"), QStringLiteral("Falso"));
    utilities::MailingScreen s(env.ctx());
    showScreen(s);
    QCOMPARE(s.letter()->font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(s.letter()->font().pointSizeF(), 16.0);
    QVERIFY(s.letter()->font().bold());
    command(&s, "avanti")->click();
    QCOMPARE(s.letter()->toPlainText(), QStringLiteral("Due"));
    QCOMPARE(s.letter()->font().family(), QStringLiteral("DejaVu Sans Mono"));
    QCOMPARE(s.letter()->font().pointSizeF(), 9.0);
    QVERIFY(!s.letter()->font().bold());
}

// Every line at the left margin, the first at the top margin.
void TestUtilities::letterPrint()
{
    test::TestEnv env;
    // Four lines, one of them empty: the surface records four entries, so the blank line is drawn
    // too, and Saluti is the fourth.
    addLetter(env, QStringLiteral("Spett.le ditta\nVia Roma 1\n\nSaluti"), QStringLiteral("Times"),
              QStringLiteral("12"), QStringLiteral("Vero"));
    utilities::MailingScreen s(env.ctx());
    showScreen(s);
    command(&s, "prn")->click();
    QCOMPARE(env.printers().documents().size(), 1);
    const auto texts = env.printers().documents().first().surface->texts();
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts[0].text, QStringLiteral("Spett.le ditta"));
    // The first line lands exactly on addLetter's default margins, left 30 and top 20.
    QCOMPARE(QPointF(texts[0].x, texts[0].y), QPointF(30, 20));
    QCOMPARE(texts[1].x, 30.0);
    QVERIFY(texts[1].y > texts[0].y);
    QCOMPARE(texts[3].text, QStringLiteral("Saluti"));
    QCOMPARE(texts[0].font, QStringLiteral("Times"));
    QCOMPARE(texts[0].size, 12.0);
    QVERIFY(texts[0].bold);
}

// A letter longer than a page goes on, from the top margin, on the next one; a line
// wider than the paper is wrapped at the left margin; the stored font, else Arial.
void TestUtilities::letterOverflowAndWrap()
{
    test::TestEnv env;
    QStringList lines;
    for (int i = 1; i <= 120; ++i)
        lines << QStringLiteral("Riga %1").arg(i);
    // Sixty copies of the word joined by single spaces, wider than the page at these margins, so
    // it must wrap.
    const QString longLine = QStringLiteral("parola ").repeated(60).trimmed();
    lines << longLine;
    // No font fields are stored, so the fallback font is expected on every line.
    addLetter(env, lines.join(QLatin1Char('\n')));
    utilities::MailingScreen s(env.ctx());
    showScreen(s);
    command(&s, "prn")->click();
    QCOMPARE(env.printers().documents().size(), 1);
    const printing::RecordingSurface &surface = *env.printers().documents().first().surface;
    const auto texts = surface.texts();
    // The 120 short lines plus the wrapped one need at least a second page.
    QVERIFY(surface.pageCount() >= 2);
    const auto *first = surface.findText(QStringLiteral("Riga 1"));
    const auto *last = surface.findText(QStringLiteral("Riga 120"));
    QVERIFY(first && last);
    QCOMPARE(first->page, 0);
    QVERIFY(last->page >= 1);
    QCOMPARE(first->font, QStringLiteral("Arial"));
    // The first line of a new page is at the top margin again.
    for (int i = 1; i < texts.size(); ++i)
        if (texts[i].page != texts[i - 1].page)
            QCOMPARE(texts[i].y, 20.0);
    // Rejoining every piece that starts with the word, with single spaces between them, must give
    // back the long line: wrapping breaks only at spaces and drops no word.
    QString joined;
    for (const auto &t : texts) {
        QCOMPARE(t.x, 30.0);
        // rightOf gives where the drawn text ends; the 0.01 allows for rounding in the measured
        // width.
        QVERIFY(surface.rightOf(t) <= surface.pageSize().width() + 0.01);
        if (t.text.startsWith(QLatin1String("parola")))
            joined += (joined.isEmpty() ? QString() : QStringLiteral(" ")) + t.text;
    }
    QCOMPARE(joined, longLine);
    QVERIFY(texts.size() > 121); // the long line took more than one
}

// A left margin of 200 leaves no width for text on the page, so printing stops before any document
// reaches the printer and a message explains why.
void TestUtilities::marginsLeavingNoRoomRefused()
{
    test::TestEnv env;
    addLetter(env, QStringLiteral("Testo"), QString(), QString(), QString(), QStringLiteral("200"));
    utilities::MailingScreen s(env.ctx());
    showScreen(s);
    command(&s, "prn")->click();
    QVERIFY(env.printers().documents().isEmpty());
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("Margini troppo ampi: sul foglio non resta spazio per il testo."));
}

// Runs this class for a shared runner and returns what QTest::qExec returns, nonzero when any test
// failed.
int runUtilitiesTests(int argc, char **argv)
{
    TestUtilities t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_utilities.moc"
