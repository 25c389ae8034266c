// The symbol designer, driven through its widgets: commands clicked, strokes drawn with the
// mouse on the sheet, dialogs scripted and the stored symbol read back from the database.
#include "data/database.h"
#include "drawing/picturestore.h"
#include "drawing/raster.h"
#include "drawing/ui/sheetwidgets.h"
#include "drawing/ui/simboliscreen.h"
#include "support/testenv.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

using namespace corvane;
using drawing::ui::SimboliScreen;
using State = ui::RecordScreen::State;

namespace {

const QString kTable = QStringLiteral("SIMBOLI");
const QString kUnreadable = QStringLiteral(
    "Il simbolo memorizzato non è leggibile: file danneggiato o di formato sconosciuto.");
const QString kGraphPaperNotice = QStringLiteral(
    "La funzione Foglio millimetrato non è più accessibile dopo aver iniziato il disegno");
const QString kNoCode = QStringLiteral("Il campo Codice è OBBLIGATORIO");
const QString kNoDescription = QStringLiteral("Il campo Descrizione è OBBLIGATORIO");
const QString kClearQuestion = QStringLiteral("Vuoi cancelare il progetto?");

// Looks the button up by object name among all descendants. A missing name is logged and null is
// returned, which click() then turns into a failure.
QPushButton *command(QWidget *s, const QString &name)
{
    auto *b = s->findChild<QPushButton *>(name);
    if (!b)
        qWarning("no command %s", qPrintable(name));
    return b;
}

QLineEdit *field(QWidget *s, const char *name)
{
    return s->findChild<QLineEdit *>(QLatin1String(name));
}

// Goes through the real mouse path, so a hidden or disabled button fails here rather than being
// clicked anyway. QVERIFY in this void helper records the failure and returns from the helper
// only.
void click(QWidget *s, const QString &name)
{
    QPushButton *b = command(s, name);
    QVERIFY(b);
    QVERIFY2(b->isEnabled() && b->isVisible(), qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Activating the window and waiting until it is exposed lets later key and mouse events reach the
// screen's widgets. activate() is the screen's own step, run before any interaction.
void showScreen(ui::Screen &s)
{
    s.show();
    QApplication::setActiveWindow(&s);
    s.activate();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
}

// A stroke with the mouse on the sheet: press, one move, release.
void drag(SimboliScreen &s, QPoint from, QPoint to)
{
    // Points are in the sheet view's own coordinates. With a single move between press and
    // release, a tool sees only the two end points.
    QWidget *sheet = s.sheetView();
    QTest::mousePress(sheet, Qt::LeftButton, {}, from);
    QTest::mouseMove(sheet, to);
    QTest::mouseRelease(sheet, Qt::LeftButton, {}, to);
}

// The line tool is chosen first because, with no tool chosen, a click on the sheet returns to the
// snapshot instead of drawing.
void drawLine(SimboliScreen &s, QPoint from, QPoint to)
{
    click(&s, QStringLiteral("linea"));
    drag(s, from, to);
}

// The fixture symbol: one asymmetric mark, a vertical bar at x 20 from y 10 to 80 and a
// foot to the right at y 80, so any turn or shift of the picture shows.
QImage markedSymbol()
{
    QImage img = drawing::blankPicture(QSize(100, 100));
    // Both loops are inclusive: the bar is 71 pixels (y 10 to 80) and the foot 16 (x 20 to 35),
    // sharing the corner at (20, 80).
    for (int y = 10; y <= 80; ++y)
        img.setPixel(20, y, drawing::Black);
    for (int x = 20; x <= 35; ++x)
        img.setPixel(x, 80, drawing::Black);
    return img;
}

// Stores the given bytes in SIMBOLO as they are, so a test can put in bytes that readPicture
// rejects. The description is "Simbolo " followed by the code.
qint64 addSymbol(test::TestEnv &env, const QString &code, const QByteArray &picture)
{
    return test::insertRow(env.ctx().db(), kTable,
                           {{QStringLiteral("CODICE"), code},
                            {QStringLiteral("DESCRIZIONE"), QStringLiteral("Simbolo ") + code},
                            {QStringLiteral("SIMBOLO"), picture}});
}

QByteArray storedBytes(test::TestEnv &env, const QString &code)
{
    QSqlDatabase db = env.ctx().db();
    // Reads the raw column for one code. unreadableSymbolKeptByteForByte expects an empty array
    // for a code whose row was deleted.
    return data::scalar(db, QStringLiteral("SELECT SIMBOLO FROM SIMBOLI WHERE CODICE = ?"), {code})
        .toByteArray();
}

QImage stored(test::TestEnv &env, const QString &code)
{
    // Unreadable bytes give a null QImage, so any comparison with a real picture fails.
    const drawing::StoredPicture p = drawing::readPicture(storedBytes(env, code));
    if (!p.isReadable())
        return {};
    return p.image;
}

int rowCount(test::TestEnv &env)
{
    QSqlDatabase db = env.ctx().db();
    return data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM SIMBOLI")).toInt();
}

bool isBlack(const QImage &img, int x, int y)
{
    // Exact equality with drawing::Black, so a grey preview pixel does not count as drawn.
    return img.pixel(x, y) == drawing::Black;
}

// Pixels that are neither black nor white (previews, graph paper) in a stored symbol.
int colouredPixels(const QImage &img)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) != drawing::Black && img.pixel(x, y) != drawing::White)
                ++n;
    return n;
}

// QRect's right() and bottom() are inclusive, so the loops cover exactly width × height pixels.
// For example, QRect(60, 40, 1, 21) is the column at x 60 from y 40 to 60.
int blackIn(const QImage &img, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += isBlack(img, x, y) ? 1 : 0;
    return n;
}

void fillFields(SimboliScreen &s, const QString &code, const QString &description)
{
    test::typeText(field(&s, "CODICE"), code);
    test::typeText(field(&s, "DESCRIZIONE"), description);
}

} // namespace

// Every slot builds its own TestEnv and screen, so no table contents carry over from one test to
// the next.
class TestSimboli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void statesDriveToolsAndPanel();
    void editKeepsStoredDrawingAndNewLine_data();
    void editKeepsStoredDrawingAndNewLine();
    void clearAnswered_data();
    void clearAnswered();
    void graphPaperNeverStored();
    void confirmedTextSurvivesLaterClick();
    void escapeWritesNoText();
    void requiredFields_data();
    void requiredFields();
    void failedWriteKeepsEdit_data();
    void failedWriteKeepsEdit();
    void unreadableSymbolKeptByteForByte();
};

void TestSimboli::statesDriveToolsAndPanel()
{
    test::TestEnv env;
    addSymbol(env, QStringLiteral("S1"), drawing::pictureBytes(markedSymbol()));
    SimboliScreen s(env.ctx());
    showScreen(s);
    auto *panel = s.findChild<QWidget *>(QStringLiteral("strumenti"));
    QVERIFY(panel);
    const QStringList tools = {QStringLiteral("linea"),    QStringLiteral("quadro"),
                               QStringLiteral("nodo"),     QStringLiteral("traccia"),
                               QStringLiteral("cancella"), QStringLiteral("undo"),
                               QStringLiteral("foglio")};
    // Browse: the stored symbol on show, nothing to draw with.
    QVERIFY(isBlack(s.symbolSheet().displayed(), 20, 50));
    // Each tool is checked by name, so a failure reports which tool was wrongly enabled.
    for (const QString &t : tools)
        QVERIFY2(!command(&s, t)->isEnabled(), qPrintable(t));
    QVERIFY(!panel->isVisible());
    QVERIFY(!s.sheetView()->isEnabled());
    QVERIFY(!s.findChild<QLabel *>(QStringLiteral("coordx"))->isVisible());

    // New: everything, graph paper included, after the notice about it.
    click(&s, QStringLiteral("nw"));
    // "nw" raises the graph-paper notice as information, and the sheet becomes a blank 100 × 100
    // picture.
    QCOMPARE(env.dialogs().last().text, kGraphPaperNotice);
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);
    QCOMPARE(s.state(), State::New);
    for (const QString &t : tools)
        QVERIFY2(command(&s, t)->isEnabled(), qPrintable(t));
    QVERIFY(panel->isVisible());
    QVERIFY(s.findChild<QLabel *>(QStringLiteral("coordx"))->isVisible());
    QCOMPARE(s.symbolSheet().displayed(), drawing::blankPicture(QSize(100, 100)));

    // The first tool choice ends the graph paper, and its caption turns blue.
    click(&s, QStringLiteral("quadro"));
    QVERIFY(!command(&s, QStringLiteral("foglio"))->isEnabled());
    // Only the chosen tool's button carries a style sheet; the others have none at all.
    QVERIFY(command(&s, QStringLiteral("quadro"))
                ->styleSheet()
                .contains(QStringLiteral("rgb(0,0,255)")));
    QVERIFY(command(&s, QStringLiteral("linea"))->styleSheet().isEmpty());
    // The pointer position is shown while moving over the sheet.
    QTest::mouseMove(s.sheetView(), QPoint(37, 64));
    QCOMPARE(s.findChild<QLabel *>(QStringLiteral("coordx"))->text(), QStringLiteral("37"));
    QCOMPARE(s.findChild<QLabel *>(QStringLiteral("coordy"))->text(), QStringLiteral("64"));

    // Cancel: back to browse and to the stored symbol.
    click(&s, QStringLiteral("anl"));
    QCOMPARE(s.state(), State::Browse);
    QVERIFY(!panel->isVisible());
    QVERIFY(!command(&s, QStringLiteral("linea"))->isEnabled());
    // Cancel brings back the stored mark, so (20, 50) on the bar is black again.
    QVERIFY(isBlack(s.symbolSheet().displayed(), 20, 50));

    // Edit: as new, without the graph paper.
    click(&s, QStringLiteral("agg"));
    QCOMPARE(s.state(), State::Edit);
    QVERIFY(command(&s, QStringLiteral("linea"))->isEnabled());
    QVERIFY(!command(&s, QStringLiteral("foglio"))->isEnabled());
    QVERIFY(panel->isVisible());
}

void TestSimboli::editKeepsStoredDrawingAndNewLine_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("width 1") << 1;
    QTest::newRow("width 2") << 2;
}

void TestSimboli::editKeepsStoredDrawingAndNewLine()
{
    QFETCH(int, width);
    test::TestEnv env;
    addSymbol(env, QStringLiteral("S1"), drawing::pictureBytes(markedSymbol()));
    SimboliScreen s(env.ctx());
    showScreen(s);
    click(&s, QStringLiteral("agg"));
    click(&s, QStringLiteral("linea"));
    // The width is picked by clicking the sample widget "tratto1" or "tratto2" after choosing the
    // line tool.
    QWidget *sample = s.findChild<QWidget *>(QStringLiteral("tratto%1").arg(width));
    QVERIFY(sample);
    QTest::mouseClick(sample, Qt::LeftButton);
    // A horizontal line along y 50 from x 10 to 90, crossing the fixture's bar at x 20.
    drag(s, QPoint(10, 50), QPoint(90, 50));
    click(&s, QStringLiteral("sav"));
    QCOMPARE(s.state(), State::Browse);

    const QImage img = stored(env, QStringLiteral("S1"));
    QCOMPARE(img.size(), QSize(100, 100));
    // The old mark, untouched.
    QVERIFY(isBlack(img, 20, 10));
    QVERIFY(isBlack(img, 35, 80));
    // The pixel left of the bar stays white, so the old mark was not shifted when the picture was
    // loaded and stored again.
    QVERIFY(!isBlack(img, 19, 30));
    // The new line, end points included, as wide as chosen, and no preview grey left.
    QVERIFY(isBlack(img, 10, 50));
    QVERIFY(isBlack(img, 90, 50));
    // The column at x 60 from y 40 to 60 crosses the line once, so its black count is the stroke's
    // thickness: 1 or 2.
    QCOMPARE(blackIn(img, QRect(60, 40, 1, 21)), width);
    QCOMPARE(colouredPixels(img), 0);
    // What the sheet shows after the save is what was stored.
    QCOMPARE(s.symbolSheet().displayed(), img);
}

void TestSimboli::clearAnswered_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

void TestSimboli::clearAnswered()
{
    QFETCH(bool, yes);
    test::TestEnv env;
    addSymbol(env, QStringLiteral("S1"), drawing::pictureBytes(markedSymbol()));
    SimboliScreen s(env.ctx());
    showScreen(s);
    click(&s, QStringLiteral("agg"));
    // The answer is queued before "cancella" because the question is asked during that click.
    env.dialogs().queue(yes);
    click(&s, QStringLiteral("cancella"));
    QCOMPARE(env.dialogs().last().text, kClearQuestion);
    QVERIFY(env.dialogs().last().isQuestion);
    click(&s, QStringLiteral("sav"));

    const QImage img = stored(env, QStringLiteral("S1"));
    // Yes leaves a blank sheet; no keeps the stored mark exactly.
    if (yes)
        QCOMPARE(img, drawing::blankPicture(QSize(100, 100)));
    else
        QCOMPARE(img, markedSymbol());
}

void TestSimboli::graphPaperNeverStored()
{
    test::TestEnv env;
    SimboliScreen s(env.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    fillFields(s, QStringLiteral("P1"), QStringLiteral("Presa"));
    // Typing into the fields does not start the drawing, so "foglio" is still enabled here; only a
    // tool choice disables it.
    click(&s, QStringLiteral("foglio"));
    // Drawn over the paper; undo is gone while the paper is on show.
    QVERIFY(s.symbolSheet().isGraphPaperShown());
    QVERIFY(!command(&s, QStringLiteral("undo"))->isVisible());
    // The paper's background colour shows at (5, 5), away from the line.
    QCOMPARE(s.symbolSheet().displayed().pixel(5, 5), drawing::SymbolSheet::GraphPaperBackground);
    drawLine(s, QPoint(10, 50), QPoint(90, 50));
    QVERIFY(isBlack(s.symbolSheet().displayed(), 50, 50));
    click(&s, QStringLiteral("sav"));

    const QImage img = stored(env, QStringLiteral("P1"));
    QCOMPARE(img.size(), QSize(100, 100));
    QVERIFY(isBlack(img, 50, 50));
    QCOMPARE(colouredPixels(img), 0);
    // The line from x 10 to 90 at width 1 is 81 pixels. Exactly 81 black pixels means nothing of
    // the graph paper reached the stored picture.
    QCOMPARE(blackIn(img, img.rect()), 81);
}

void TestSimboli::confirmedTextSurvivesLaterClick()
{
    test::TestEnv env;
    // Set before the screen exists, so the final check covers anything the screen does with the
    // clipboard during text entry.
    QApplication::clipboard()->setText(QStringLiteral("appunti dell'utente"));
    SimboliScreen s(env.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    fillFields(s, QStringLiteral("T1"), QStringLiteral("Testo"));

    auto *testo = s.findChild<QLabel *>(QStringLiteral("Testo"));
    QVERIFY(testo);
    // A click on the "Testo" label opens the text box together with a hint label.
    QTest::mouseClick(testo, Qt::LeftButton);
    QLineEdit *box = s.textBox();
    QVERIFY(box->isVisible());
    QVERIFY(s.findChild<QLabel *>(QStringLiteral("suggerimento"))->isVisible());
    // The box dragged onto the sheet: its top-left corner lands at the drop point.
    const QPoint drop(30, 40);
    // The box lives in the frame and its pos() is in frame coordinates, so the drop point is
    // converted from the sheet to the frame.
    const QPoint dropInFrame = s.sheetView()->mapTo(s.frame(), drop);
    // Pressed at (3, 3) inside the box, yet the box's top-left corner ends on the drop point, so
    // the grab offset is not added.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(3, 3));
    QTest::mouseMove(box, box->mapFrom(s.frame(), dropInFrame));
    QTest::mouseRelease(box, Qt::LeftButton, {}, box->mapFrom(s.frame(), dropInFrame));
    QCOMPARE(box->pos(), dropInFrame);

    test::typeText(box, QStringLiteral("L1"));
    // The hint disappears once text is typed into the box.
    QVERIFY(!s.findChild<QLabel *>(QStringLiteral("suggerimento"))->isVisible());
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!box->isVisible());
    // A 40 × 16 area from the drop point is where the two typed characters are looked for.
    const QRect textArea(drop, QSize(40, 16));
    QVERIFY(blackIn(s.symbolSheet().displayed(), textArea) > 0);

    // A click on the sheet with no tool returns to the snapshot: the text must be in it.
    QTest::mouseClick(s.sheetView(), Qt::LeftButton, {}, QPoint(80, 80));
    QVERIFY(blackIn(s.symbolSheet().displayed(), textArea) > 0);
    click(&s, QStringLiteral("sav"));

    const QImage img = stored(env, QStringLiteral("T1"));
    QCOMPARE(img.size(), QSize(100, 100));
    QVERIFY(blackIn(img, textArea) > 0);
    // Nothing above or left of the drop point.
    QCOMPARE(blackIn(img, QRect(0, 0, 100, drop.y())), 0);
    QCOMPARE(blackIn(img, QRect(0, 0, drop.x(), 100)), 0);
    // The clipboard is the user's.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("appunti dell'utente"));
}

void TestSimboli::escapeWritesNoText()
{
    test::TestEnv env;
    SimboliScreen s(env.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    fillFields(s, QStringLiteral("T2"), QStringLiteral("Testo"));
    QTest::mouseClick(s.findChild<QLabel *>(QStringLiteral("Testo")), Qt::LeftButton);
    test::typeText(s.textBox(), QStringLiteral("XX"));
    // Escape closes the box without writing "XX".
    QTest::keyClick(s.textBox(), Qt::Key_Escape);
    QVERIFY(!s.textBox()->isVisible());
    // Nor does a box left open at "Salva" reach the symbol.
    QTest::mouseClick(s.findChild<QLabel *>(QStringLiteral("Testo")), Qt::LeftButton);
    test::typeText(s.textBox(), QStringLiteral("YY"));
    // "YY" is still in an open box at save time, and the stored symbol is expected blank.
    click(&s, QStringLiteral("sav"));
    QCOMPARE(s.state(), State::Browse);
    QCOMPARE(stored(env, QStringLiteral("T2")), drawing::blankPicture(QSize(100, 100)));
}

void TestSimboli::requiredFields_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // A code of two spaces counts as missing. With both fields missing, the code is reported
    // first.
    QTest::newRow("no code") << QString() << QStringLiteral("Lampada") << kNoCode
                             << QStringLiteral("CODICE");
    QTest::newRow("blank code") << QStringLiteral("  ") << QStringLiteral("Lampada") << kNoCode
                                << QStringLiteral("CODICE");
    QTest::newRow("no description")
        << QStringLiteral("L1") << QString() << kNoDescription << QStringLiteral("DESCRIZIONE");
    QTest::newRow("neither") << QString() << QString() << kNoCode << QStringLiteral("CODICE");
}

void TestSimboli::requiredFields()
{
    QFETCH(QString, code);
    QFETCH(QString, description);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    test::TestEnv env;
    SimboliScreen s(env.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    drawLine(s, QPoint(10, 50), QPoint(90, 50));
    fillFields(s, code, description);
    // A refused save shows a warning, puts focus on the missing field, stays in New, keeps the
    // drawing and adds no row.
    click(&s, QStringLiteral("sav"));

    QCOMPARE(env.dialogs().last().text, message);
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    QVERIFY(s.findChild<QLineEdit *>(focus)->hasFocus());
    QCOMPARE(rowCount(env), 0);
    QCOMPARE(s.state(), State::New);
    QVERIFY(isBlack(s.symbolSheet().displayed(), 50, 50));

    // Completed, the same drawing goes in.
    field(&s, "CODICE")->setText(QStringLiteral("L1"));
    field(&s, "DESCRIZIONE")->setText(QStringLiteral("Lampada"));
    click(&s, QStringLiteral("sav"));
    QCOMPARE(rowCount(env), 1);
    QVERIFY(isBlack(stored(env, QStringLiteral("L1")), 50, 50));
}

void TestSimboli::failedWriteKeepsEdit_data()
{
    QTest::addColumn<bool>("newRow");
    QTest::newRow("new") << true;
    QTest::newRow("edit") << false;
}

void TestSimboli::failedWriteKeepsEdit()
{
    QFETCH(bool, newRow);
    test::TestEnv env;
    addSymbol(env, QStringLiteral("S1"), drawing::pictureBytes(markedSymbol()));
    const QByteArray before = storedBytes(env, QStringLiteral("S1"));
    SimboliScreen s(env.ctx());
    showScreen(s);
    const QString kind = newRow ? QStringLiteral("INSERT") : QStringLiteral("UPDATE");
    // Makes INSERT or UPDATE on SIMBOLI fail with the given text, which must then show in the
    // error dialog.
    test::failWrites(env.ctx().db(), kTable, kind, QStringLiteral("disco pieno"));
    const QString code = newRow ? QStringLiteral("N1") : QStringLiteral("S1");
    if (newRow) {
        click(&s, QStringLiteral("nw"));
        fillFields(s, code, QStringLiteral("Nuovo"));
    } else {
        click(&s, QStringLiteral("agg"));
    }
    drawLine(s, QPoint(10, 50), QPoint(90, 50));
    click(&s, QStringLiteral("sav"));

    QVERIFY(env.dialogs().last().text.contains(QStringLiteral("disco pieno")));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(s.state(), newRow ? State::New : State::Edit);
    QVERIFY(isBlack(s.symbolSheet().displayed(), 50, 50));
    QVERIFY(command(&s, QStringLiteral("linea"))->isEnabled());
    // There is one row in both cases: the failed insert adds none, and the failed update leaves
    // S1's bytes as they were.
    QCOMPARE(rowCount(env), 1);
    QCOMPARE(storedBytes(env, QStringLiteral("S1")), before);

    // Once the file takes writes again, the same "Salva" stores the drawing kept.
    test::allowWrites(env.ctx().db(), kTable, kind);
    click(&s, QStringLiteral("sav"));
    QCOMPARE(s.state(), State::Browse);
    const QImage img = stored(env, code);
    QVERIFY(isBlack(img, 50, 50));
    // (20, 10) is on the old bar, so it is black only when S1 was edited and white for the new N1,
    // which started blank.
    QCOMPARE(isBlack(img, 20, 10), !newRow);
}

void TestSimboli::unreadableSymbolKeptByteForByte()
{
    test::TestEnv env;
    // A byte string that readPicture does not accept, stored directly so that the screen meets it
    // when loading.
    const QByteArray damaged = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(40, '\x7f');
    addSymbol(env, QStringLiteral("D1"), damaged);
    addSymbol(env, QStringLiteral("S1"), drawing::pictureBytes(markedSymbol()));
    SimboliScreen s(env.ctx());
    showScreen(s);
    // D1 was added first, and the checks below expect it on show after s.VAI_PRIMO().
    s.VAI_PRIMO();
    QVERIFY(s.isShowingUnreadable());
    QCOMPARE(env.dialogs().last().text, kUnreadable);
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    // The sheet shows a blank picture while the unreadable bytes stay in the database.
    QCOMPARE(s.symbolSheet().displayed(), drawing::blankPicture(QSize(100, 100)));

    // "Modifica" is refused: saving the blank sheet would replace the bytes.
    env.dialogs().clear();
    // Edit is refused with the same message and "sav" stays disabled, so nothing can overwrite
    // D1's bytes.
    click(&s, QStringLiteral("agg"));
    QCOMPARE(env.dialogs().last().text, kUnreadable);
    QCOMPARE(s.state(), State::Browse);
    QVERIFY(!command(&s, QStringLiteral("sav"))->isEnabled());
    QCOMPARE(storedBytes(env, QStringLiteral("D1")), damaged);

    // The next symbol shows as usual.
    click(&s, QStringLiteral("avanti"));
    QVERIFY(!s.isShowingUnreadable());
    QVERIFY(isBlack(s.symbolSheet().displayed(), 20, 50));

    // "Elimina" removes the damaged row.
    click(&s, QStringLiteral("indietro"));
    env.dialogs().queue(true);
    click(&s, QStringLiteral("cancell"));
    QCOMPARE(rowCount(env), 1);
    // The deleted row reads back empty, and S1 still holds exactly the bytes pictureBytes gave.
    QVERIFY(storedBytes(env, QStringLiteral("D1")).isEmpty());
    QCOMPARE(storedBytes(env, QStringLiteral("S1")), drawing::pictureBytes(markedSymbol()));
}

// Returns qExec's result, which is nonzero when tests fail, for the caller to add up.
int runSimboliTests(int argc, char **argv)
{
    TestSimboli t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_simboli.moc"
