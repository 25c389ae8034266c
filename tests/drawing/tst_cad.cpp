// The installation design, driven through its widgets: tools chosen on the strip, strokes drawn
// with the mouse on the sheet, symbols stamped from the library, scans and prints through
// scripted services, and the stored drawing read back from the database.
#include "data/database.h"
#include "drawing/installationsheet.h"
#include "drawing/picturestore.h"
#include "drawing/raster.h"
#include "drawing/symboltransform.h"
#include "drawing/ui/cadscreen.h"
#include "drawing/ui/sheetwidgets.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"
#include "ui/printjob.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEnterEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QtTest>

using namespace corvane;
using drawing::InstallationSheet;
using drawing::ui::CadScreen;
using State = ui::RecordScreen::State;
using Tool = InstallationSheet::Tool;

namespace {

// Every query in the helpers below and the write scripting in failedWriteKeepsEdit use this table;
// a drawing's picture bytes go in its PROGETTO column and its code in CODICE.
const QString kTable = QStringLiteral("PROGETTI");
// The exact message the screen shows when a stored drawing cannot be read; it is compared whole,
// so any change to the screen's wording must be made here too.
const QString kUnreadable = QStringLiteral(
    "Il disegno memorizzato non è leggibile: file danneggiato o di formato sconosciuto.");
const QString kSymbolUnreadable = QStringLiteral(
    "Il simbolo memorizzato non è leggibile: file danneggiato o di formato sconosciuto.");
// Shown only the first time "c_simbolo" is pressed on a screen; symbolPlacementZoomAndRotation
// counts the dialogs to prove it is not repeated.
const QString kPlacementHint =
    QStringLiteral("Posizionarsi con il mouse sul punto dove copiare mantenendo premuto il "
                   "pulsante sinistro; la posizione si fissa al rilascio del pulsante.");
// One message covers every failed acquisition in scanner(): no source, a cancelled or unknown
// choice, a device error and an unreadable page file.
const QString kScannerProblem = QStringLiteral(
    "Si è verificato un problema sulla periferica, oppure non è installato alcun scanner");
const QString kNoPrinter = QStringLiteral("Nessuna stampante installata!");

// A scanner whose page, failure or damaged file the test chooses; it keeps the paths it
// was given, so the test can see that no file is left.
class ScriptedScanner : public ui::Scanner
{
public:
    // Page saves the chosen image to the path, Garbage writes bytes that are no picture, and
    // Failure writes nothing and reports an error.
    enum class Outcome { Page, Failure, Garbage };

    // One source by default, so the screen uses it without asking; tests put two here to make the
    // screen ask for a choice, or none to have no scanner.
    QStringList devices{QStringLiteral("scanner:0")};
    Outcome outcome = Outcome::Page;
    QImage page;
    // Filled in call order, so value(0) is the first source the screen asked for, or an empty
    // string when it never called the scanner.
    QStringList usedSources;
    QStringList paths;

    QStringList sources() override { return devices; }
    // The source and the path are recorded before anything is written, so the test can check
    // afterwards that the path and its folder were removed, whatever the outcome.
    bool acquireToFile(const QString &source, const QString &path, QString *error) override
    {
        usedSources << source;
        paths << path;
        switch (outcome) {
        case Outcome::Page:
            // The format comes from the suffix of the path the screen chose; with a null page the
            // save fails and the call returns false.
            return page.save(path);
        case Outcome::Garbage: {
            QFile f(path);
            return f.open(QIODevice::WriteOnly) && f.write("non è una pagina") > 0;
        }
        case Outcome::Failure:
            break;
        }
        // Reached only by Failure, since the other two cases return from the switch; the error
        // pointer may be null.
        if (error)
            *error = QStringLiteral("carta inceppata");
        return false;
    }
};

// Printers whose documents are drawn as preview pages, so a test sees what was printed.
class PagePrinters : public printing::Printers
{
public:
    QStringList installed() const override { return {QStringLiteral("Pagine")}; }
    QString defaultPrinter() const override { return QStringLiteral("Pagine"); }
    // Each document is begun as a preview and kept, so previewPages can later turn the last one
    // into images of its pages.
    std::shared_ptr<printing::PrintSurface> begin(const QString &, const QString &name,
                                                  printing::Orientation orientation) override
    {
        auto surface = beginPreview(name, orientation);
        surfaces << surface;
        return surface;
    }
    QList<std::shared_ptr<printing::PrintSurface>> surfaces;
};

// A prepared data folder with a context of its own: scripted dialogs, a scripted scanner
// and the printers the test asks for.
class Fixture
{
public:
    // With no printers given, recording printers are used; passing false for scriptedScanner
    // leaves the context to build its own scanner, and scanner() must then not be called.
    explicit Fixture(std::unique_ptr<printing::Printers> printers = nullptr,
                     bool scriptedScanner = true)
    {
        ui::AppContext::Services s;
        auto dialogs = std::make_unique<ui::ScriptedDialogs>();
        m_dialogs = dialogs.get();
        s.dialogs = std::move(dialogs);
        s.clock = std::make_unique<ui::FixedClock>(test::TestEnv::fixedNow());
        if (!printers)
            printers = std::make_unique<printing::RecordingPrinters>();
        m_printers = printers.get();
        s.printers = std::move(printers);
        if (scriptedScanner) {
            auto scanner = std::make_unique<ScriptedScanner>();
            m_scanner = scanner.get();
            s.scanner = std::move(scanner);
        }
        // Built last, once every service is in place; the context takes ownership of them, and the
        // raw pointers kept above stay valid only while it lives.
        m_ctx = std::make_unique<ui::AppContext>(m_env.folder(), std::move(s));
    }

    ui::AppContext &ctx() { return *m_ctx; }
    QSqlDatabase db() { return m_ctx->db(); }
    ui::ScriptedDialogs &dialogs() { return *m_dialogs; }
    printing::Printers &printers() { return *m_printers; }
    // Valid only when the fixture was built without a printers argument, because the static cast
    // does not check the real type.
    printing::RecordingPrinters &recording()
    {
        return *static_cast<printing::RecordingPrinters *>(m_printers);
    }
    ScriptedScanner &scanner() { return *m_scanner; }

private:
    // Declared before m_ctx, so the data folder is made before the context opens it and removed
    // only after the context is destroyed.
    test::TestEnv m_env;
    ui::ScriptedDialogs *m_dialogs = nullptr;
    printing::Printers *m_printers = nullptr;
    ScriptedScanner *m_scanner = nullptr;
    std::unique_ptr<ui::AppContext> m_ctx;
};

// Returns null with a warning when no button has that object name, so the calls that follow at
// once on the result need the name to exist.
QPushButton *command(QWidget *s, const QString &name)
{
    auto *b = s->findChild<QPushButton *>(name);
    if (!b)
        qWarning("no command %s", qPrintable(name));
    return b;
}

drawing::ui::HoverLabel *strip(QWidget *s, const QString &name)
{
    return s->findChild<drawing::ui::HoverLabel *>(name);
}

drawing::ui::Light *light(QWidget *s, const QString &name)
{
    // Lights carry the tool's name behind a "luce_" prefix, so light(s, "linea") finds the object
    // "luce_linea".
    return s->findChild<drawing::ui::Light *>(QStringLiteral("luce_") + name);
}

// A failing check here marks the test failed but returns from this helper only; the calling test
// goes on with its next line.
void click(QWidget *s, const QString &name)
{
    QPushButton *b = command(s, name);
    QVERIFY(b);
    QVERIFY2(b->isEnabled() && b->isVisible(), qPrintable(name));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Tools are labels on the strip, not buttons, so they are clicked directly and must be enabled for
// the screen to react.
void useTool(QWidget *s, const QString &name)
{
    auto *label = strip(s, name);
    QVERIFY2(label, qPrintable(name));
    QVERIFY2(label->isEnabled(), qPrintable(name));
    QTest::mouseClick(label, Qt::LeftButton);
}

// The window is made active before activate() and exposure is awaited, so focus checks and mouse
// events on the sheet find a visible, active window.
void showScreen(ui::Screen &s)
{
    s.show();
    QApplication::setActiveWindow(&s);
    s.activate();
    QVERIFY(QTest::qWaitForWindowExposed(&s));
}

// Positions are in the sheet view's own coordinates, which the tests compare directly with pixels
// of the pictures.
void press(CadScreen &s, QPoint at)
{
    QTest::mousePress(s.sheetView(), Qt::LeftButton, {}, at);
}

void moveTo(CadScreen &s, QPoint at)
{
    QTest::mouseMove(s.sheetView(), at);
}

void release(CadScreen &s, QPoint at)
{
    QTest::mouseRelease(s.sheetView(), Qt::LeftButton, {}, at);
}

// With from equal to to this is a single click at one point, which the tests use for nodes,
// stamps, the eraser and to flatten texts.
void drag(CadScreen &s, QPoint from, QPoint to)
{
    press(s, from);
    moveTo(s, to);
    release(s, to);
}

// The fixture symbol: one asymmetric mark, a vertical bar at x 20 from y 10 to 80 and a foot
// to the right at y 80, so any turn, mirror or stretch of the picture shows.
QImage markedSymbol()
{
    // 100 x 100 pixels, so stamped centred on a point p its top-left lands at p - (50, 50).
    QImage img = drawing::blankPicture(QSize(100, 100));
    for (int y = 10; y <= 80; ++y)
        img.setPixel(20, y, drawing::Black);
    for (int x = 20; x <= 35; ++x)
        img.setPixel(x, 80, drawing::Black);
    return img;
}

// The description is "Simbolo " followed by the code, which is the text "copia_descrizione" puts
// on the sheet.
void addSymbol(Fixture &f, const QString &code, const QByteArray &picture)
{
    test::insertRow(f.db(), QStringLiteral("SIMBOLI"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("DESCRIZIONE"), QStringLiteral("Simbolo ") + code},
                     {QStringLiteral("SIMBOLO"), picture}});
}

// CODICE is left out when no code is given, so the table's own default applies; the returned rowid
// lets storedBytes read that exact row back.
qint64 addDrawing(Fixture &f, const QByteArray &picture, const QString &code = QString())
{
    QVariantMap row{{QStringLiteral("PROGETTO"), picture}};
    if (!code.isEmpty())
        row.insert(QStringLiteral("CODICE"), code);
    return test::insertRow(f.db(), kTable, row);
}

// A drawing with a black square of 60 pixels at the given corner.
QImage squareDrawing(QPoint corner)
{
    // The square covers corner to corner + 59 on both axes; with corner {10, 10}, pixels 10..69
    // are black and (20, 20) lies inside.
    QImage img = drawing::blankPicture(InstallationSheet::size());
    for (int y = corner.y(); y < corner.y() + 60; ++y)
        for (int x = corner.x(); x < corner.x() + 60; ++x)
            img.setPixel(x, y, drawing::Black);
    return img;
}

QByteArray storedBytes(Fixture &f, qint64 rowid)
{
    QSqlDatabase db = f.db();
    // A missing row gives an invalid variant and so an empty byte array, which
    // damagedDrawingKeptByteForByte uses to see a row deleted.
    return data::scalar(db, QStringLiteral("SELECT PROGETTO FROM PROGETTI WHERE rowid = ?"),
                        {rowid})
        .toByteArray();
}

QVariant storedCode(Fixture &f)
{
    QSqlDatabase db = f.db();
    // No WHERE or ORDER BY, so this and storedDrawing are meant for a table holding a single row.
    return data::scalar(db, QStringLiteral("SELECT CODICE FROM PROGETTI"));
}

QImage storedDrawing(Fixture &f)
{
    QSqlDatabase db = f.db();
    const QByteArray bytes =
        data::scalar(db, QStringLiteral("SELECT PROGETTO FROM PROGETTI")).toByteArray();
    const drawing::StoredPicture p = drawing::readPicture(bytes);
    // An unreadable stored picture comes back as a null image, which compares unequal to any drawn
    // sheet.
    return p.isReadable() ? p.image : QImage();
}

int rowCount(Fixture &f)
{
    QSqlDatabase db = f.db();
    return data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM PROGETTI")).toInt();
}

bool isBlack(const QImage &img, int x, int y)
{
    return img.pixel(x, y) == drawing::Black;
}

// Checks every pixel, so on a full sheet it is slow but exact; used to prove the grey preview is
// absent from the committed picture.
int countOf(const QImage &img, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == colour;
    return n;
}

// The box around the black pixels of a picture.
QRect blackBounds(const QImage &img)
{
    // Uniting 1 x 1 rects into a null rect grows it pixel by pixel; with no black pixel it stays
    // null, so isValid() tells whether anything black is present.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == drawing::Black)
                r |= QRect(x, y, 1, 1);
    return r;
}

bool isDark(const QImage &page, int x, int y)
{
    // Printed pages are antialiased, so a grey below 100 counts as ink rather than requiring exact
    // black.
    return qGray(page.pixel(x, y)) < 100;
}

QString labelText(CadScreen &s, const char *name)
{
    auto *l = s.findChild<QLabel *>(QLatin1String(name));
    // An empty string when no label has the name, so a renamed label fails the comparison instead
    // of crashing.
    return l ? l->text() : QString();
}

} // namespace

// Slots named with _data fill a table of rows; QtTest then runs the matching test once per row,
// reading each column with QFETCH.
class TestCad : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void statesDriveToolsAndLights();
    void hoverTurnsToolRed();
    void strokeDrawnAndStored_data();
    void strokeDrawnAndStored();
    void gridEraserAndClear_data();
    void gridEraserAndClear();
    void textsTypedMovedAndFlattened();
    void textLimitCountsTextsOnTheSheet();
    void symbolPlacementZoomAndRotation();
    void emptyLibraryDoesNothing();
    void unreadableSymbolIsNotStamped();
    void scanner_data();
    void scanner();
    void scannedDrawingStoredAndReopened();
    void scannerThroughSaneTestBackend();
    void printGeometry_data();
    void printGeometry();
    void printWithoutPrinter();
    void printShowsTheDrawingOnScreen();
    void printToPdfShowsTheLine();
    void failedWriteKeepsEdit_data();
    void failedWriteKeepsEdit();
    void damagedDrawingKeptByteForByte();
    void clipboardNeverTouched();
};

void TestCad::statesDriveToolsAndLights()
{
    // Each test builds its own fixture, so the data folder, database and scripted services start
    // empty every time.
    Fixture f;
    CadScreen s(f.ctx());
    showScreen(s);
    QCOMPARE(s.objectName(), QStringLiteral("cad"));
    QCOMPARE(s.windowTitle(), QStringLiteral("Progettazione Impianti"));
    QCOMPARE(s.titleLabel()->text(), QStringLiteral("CAD (progettazione impianti)"));

    // No drawings: only "Nuovo".
    for (const char *name :
         {"prim", "indietro", "avanti", "ult", "sav", "agg", "cancell", "anl", "stampa"})
        QVERIFY2(!command(&s, QLatin1String(name))->isEnabled(), name);
    // "Nuovo" is the one command open with no drawings; the tools and the sheet itself stay
    // disabled until a drawing is being made or changed.
    QVERIFY(command(&s, QStringLiteral("nw"))->isEnabled());
    QVERIFY(!strip(&s, QStringLiteral("linea"))->isEnabled());
    QVERIFY(!s.sheetView()->isEnabled());
    QVERIFY(!command(&s, QStringLiteral("resize"))->isVisible());

    click(&s, QStringLiteral("nw"));
    QCOMPARE(s.state(), State::New);
    // A new drawing starts with an eraser that paints white; gridEraserAndClear shows the grid
    // turning this off.
    QVERIFY(s.installationSheet().whiteEraser());
    for (const char *name : {"linea", "quadro", "nodo", "gomma", "cancella", "griglia", "ins_testo",
                             "copia_descrizione", "acquisizione"})
        QVERIFY2(strip(&s, QLatin1String(name))->isEnabled(), name);
    QVERIFY(s.findChild<QScrollBar *>(QStringLiteral("zoom_larghezza"))->isVisible());
    QVERIFY(command(&s, QStringLiteral("stampa"))->isEnabled());

    // One light at a time, on the chosen tool.
    const QStringList lit = {QStringLiteral("linea"), QStringLiteral("quadro"),
                             QStringLiteral("nodo"), QStringLiteral("gomma")};
    for (const QString &chosen : lit) {
        useTool(&s, chosen);
        for (const QString &name : lit)
            QCOMPARE(light(&s, name)->isOn(), name == chosen);
        // The symbol light is not among the four strip tools, and choosing any of them keeps it
        // off.
        QVERIFY(!light(&s, QStringLiteral("simbolo"))->isOn());
    }

    // "Annulla": back to browse with every tool off.
    click(&s, QStringLiteral("anl"));
    QCOMPARE(s.state(), State::Browse);
    QVERIFY(!strip(&s, QStringLiteral("linea"))->isEnabled());
    QVERIFY(!s.sheetView()->isEnabled());
    for (const QString &name : lit)
        QVERIFY(!light(&s, name)->isOn());
    // "Annulla" on a new drawing writes nothing to the table.
    QCOMPARE(rowCount(f), 0);

    // With a drawing, "Modifica" leaves the scanner and the grid off.
    addDrawing(f, drawing::pictureBytes(squareDrawing({10, 10})));
    // The row was added after the screen was built, so the query is run again and the first row
    // loaded before the screen is activated once more.
    s.MOTORE_DB().requery();
    s.VAI_PRIMO();
    s.activate();
    QVERIFY(command(&s, QStringLiteral("stampa"))->isEnabled());
    click(&s, QStringLiteral("agg"));
    QCOMPARE(s.state(), State::Edit);
    QVERIFY(strip(&s, QStringLiteral("linea"))->isEnabled());
    // Scanning and the grid are offered for a new drawing only, not while an existing one is being
    // changed.
    QVERIFY(!strip(&s, QStringLiteral("acquisizione"))->isEnabled());
    QVERIFY(!strip(&s, QStringLiteral("griglia"))->isEnabled());
}

void TestCad::hoverTurnsToolRed()
{
    Fixture f;
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    auto *line = strip(&s, QStringLiteral("linea"));
    auto *box = strip(&s, QStringLiteral("quadro"));
    // Local, scene and global positions are all (2, 2); the label reacts to the enter itself, not
    // to where it happened.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(line, &enter);
    QVERIFY(line->isHighlighted());
    QVERIFY(!box->isHighlighted());
    // The highlight is the label's text colour: red while the mouse is over it, black again once
    // it leaves.
    QCOMPARE(line->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(line, &leave);
    QVERIFY(!line->isHighlighted());
    QCOMPARE(line->palette().color(QPalette::WindowText), QColor(0, 0, 0));
}

void TestCad::strokeDrawnAndStored_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QList<QPoint>>("black");
    QTest::addColumn<QList<QPoint>>("white");
    // The line keeps both ends; the box ends a pixel short of the release point.
    QTest::newRow("Linea") << QStringLiteral("linea") << QStringLiteral("°    30  30")
                           << QList<QPoint>{{30, 30}, {115, 30}, {200, 30}}
                           << QList<QPoint>{{31, 31}, {201, 30}, {100, 29}};
    QTest::newRow("Quadro") << QStringLiteral("quadro") << QStringLiteral("°   30  30")
                            << QList<QPoint>{{30, 30}, {199, 30}, {30, 59}, {199, 59}}
                            << QList<QPoint>{{200, 30}, {30, 60}, {100, 45}};
}

void TestCad::strokeDrawnAndStored()
{
    QFETCH(QString, tool);
    QFETCH(QString, marker);
    QFETCH(QList<QPoint>, black);
    QFETCH(QList<QPoint>, white);
    Fixture f;
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    useTool(&s, tool);
    // Both tools start at (30, 30); the line ends on the same row, while the box needs a point
    // below and to the right.
    const QPoint end = tool == QStringLiteral("linea") ? QPoint(200, 30) : QPoint(200, 60);

    press(s, {30, 30});
    auto *markerLabel = s.findChild<QLabel *>(QStringLiteral("inizio"));
    QVERIFY(markerLabel->isVisible());
    QCOMPARE(markerLabel->text(), marker);
    // The start marker sits 4 to the left of and 5 above the press, (30, 30) giving (26, 25).
    QCOMPARE(markerLabel->pos(), QPoint(26, 25));
    moveTo(s, end);
    auto *coordinates = s.findChild<QLabel *>(QStringLiteral("coordinate"));
    QVERIFY(coordinates->isVisible());
    QCOMPARE(coordinates->text(), QStringLiteral("%1   %2").arg(end.x()).arg(end.y()));
    // The coordinates label follows the mouse 10 to the left and 20 above it: (200, 60) puts it at
    // (190, 40).
    QCOMPARE(coordinates->pos(), end - QPoint(10, 20));
    // The preview is grey, and only on show.
    QVERIFY(countOf(s.shown(), drawing::PreviewGrey) > 0);
    QCOMPARE(countOf(s.installationSheet().committed(), drawing::PreviewGrey), 0);
    release(s, end);

    const QImage committed = s.installationSheet().committed();
    for (const QPoint &p : black)
        QVERIFY2(isBlack(committed, p.x(), p.y()),
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : white)
        QCOMPARE(committed.pixel(p), drawing::White);
    QCOMPARE(countOf(committed, drawing::PreviewGrey), 0);
    // After a stroke on a new drawing the grid can no longer be chosen.
    QVERIFY(!strip(&s, QStringLiteral("griglia"))->isEnabled());

    click(&s, QStringLiteral("sav"));
    QCOMPARE(s.state(), State::Browse);
    QCOMPARE(rowCount(f), 1);
    QCOMPARE(storedDrawing(f), committed);
    // "X" is the code a scanned drawing is stored with, as scannedDrawingStoredAndReopened checks;
    // a drawn sheet must be stored with another code.
    QVERIFY(storedCode(f).toString() != QStringLiteral("X"));
    // What is on show after the save is what was stored.
    QCOMPARE(s.shown(), committed);
}

void TestCad::gridEraserAndClear_data()
{
    QTest::addColumn<bool>("clearFirst");
    QTest::addColumn<QRgb>("erased");
    // With the grid the eraser takes the grid back; after "Cancella" it paints white.
    QTest::newRow("grid") << false << InstallationSheet::GridColour;
    QTest::newRow("after Cancella") << true << drawing::White;
}

void TestCad::gridEraserAndClear()
{
    QFETCH(bool, clearFirst);
    QFETCH(QRgb, erased);
    Fixture f;
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    useTool(&s, QStringLiteral("griglia"));
    QVERIFY(!strip(&s, QStringLiteral("acquisizione"))->isEnabled());
    QVERIFY(!s.installationSheet().whiteEraser());
    // With the grid on, (45, 100) shows the grid colour, which is what the eraser paints back
    // later in this row.
    QCOMPARE(s.shown().pixel(45, 100), InstallationSheet::GridColour);

    useTool(&s, QStringLiteral("linea"));
    drag(s, {20, 45}, {200, 45});
    QVERIFY(isBlack(s.shown(), 45, 45));
    if (clearFirst) {
        // "No" keeps the drawing but the eraser paints white from now on.
        f.dialogs().queue(false);
        useTool(&s, QStringLiteral("cancella"));
        QCOMPARE(f.dialogs().last().text, QStringLiteral("Pulisco tutto?"));
        QVERIFY(f.dialogs().last().isQuestion);
        QVERIFY(isBlack(s.shown(), 45, 45));
        QVERIFY(s.installationSheet().whiteEraser());
        // The line is drawn again on white after a "Yes".
        f.dialogs().queue(true);
        useTool(&s, QStringLiteral("cancella"));
        QCOMPARE(s.installationSheet().committed(),
                 drawing::blankPicture(InstallationSheet::size()));
        useTool(&s, QStringLiteral("linea"));
        drag(s, {20, 45}, {200, 45});
    }
    useTool(&s, QStringLiteral("gomma"));
    QVERIFY(!s.findChild<QLabel *>(QStringLiteral("coordinate"))->isVisible());
    press(s, {40, 40});
    // A move at the same point keeps the stroke at (40, 40); the eraser there clears (45, 45) on
    // the line but leaves (150, 45).
    moveTo(s, {40, 40});
    release(s, {40, 40});
    // The pixel of the line under the eraser is the background again.
    QCOMPARE(s.installationSheet().committed().pixel(45, 45), erased);
    QVERIFY(isBlack(s.installationSheet().committed(), 150, 45));
}

void TestCad::textsTypedMovedAndFlattened()
{
    Fixture f;
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    useTool(&s, QStringLiteral("linea"));
    // A short stroke, so that a release has happened before any text exists on the sheet.
    drag(s, {10, 10}, {20, 10});
    // A release leaves "Font/Testo" off until a text is typed.
    QVERIFY(!strip(&s, QStringLiteral("font_testo"))->isEnabled());

    useTool(&s, QStringLiteral("ins_testo"));
    auto *editor = s.findChild<QLineEdit *>(QStringLiteral("editor_testo"));
    QVERIFY(editor->isVisible());
    QVERIFY(editor->hasFocus());
    test::typeText(editor, QStringLiteral("Quadro 1"));
    QCOMPARE(s.installationSheet().texts().size(), 1);
    // The typed text is kept with two spaces added at each end.
    QCOMPARE(s.installationSheet().texts().first().caption, QStringLiteral("  Quadro 1  "));
    QVERIFY(strip(&s, QStringLiteral("font_testo"))->isEnabled());

    // "Font/Testo" gives the font dialog's choice to the text.
    QFont chosen(QStringLiteral("DejaVu Sans"));
    chosen.setPointSize(14);
    chosen.setBold(true);
    // The queued font is returned by the font dialog that "font_testo" opens.
    f.dialogs().queue(chosen);
    useTool(&s, QStringLiteral("font_testo"));
    QCOMPARE(s.installationSheet().texts().first().font.pointSize(), 14);
    QVERIFY(s.installationSheet().texts().first().font.bold());

    // Dragged by the mouse: the text moves, nothing is drawn and it stays a text.
    const QRect before = s.installationSheet().texts().first().box();
    const QImage committedBefore = s.installationSheet().committed();
    // Pressing inside the text's box moves the text rather than drawing with the line tool still
    // chosen: its top-left shifts by the same (-150, -100).
    drag(s, before.center(), before.center() + QPoint(-150, -100));
    QCOMPARE(s.installationSheet().texts().size(), 1);
    QCOMPARE(s.installationSheet().texts().first().topLeft, before.topLeft() + QPoint(-150, -100));
    QCOMPARE(s.installationSheet().committed(), committedBefore);
    QVERIFY(!editor->isVisible());
    // On show but not yet part of the picture.
    const QRect box = s.installationSheet().texts().first().box();
    QVERIFY(blackBounds(s.shown().copy(box)).isValid());
    // Texts are drawn onto what is shown but kept out of the committed picture until flattened.
    QVERIFY(!blackBounds(committedBefore.copy(box)).isValid());

    // The next release elsewhere on the sheet flattens it.
    useTool(&s, QStringLiteral("nodo"));
    // A node clicked at (400, 400), away from the text, flattens every text into the committed
    // picture and empties the list.
    drag(s, {400, 400}, {400, 400});
    QVERIFY(s.installationSheet().texts().isEmpty());
    QVERIFY(blackBounds(s.installationSheet().committed().copy(box)).isValid());

    // "Copia descrizione" needs a symbol; a text typed is stored by "Salva".
    useTool(&s, QStringLiteral("ins_testo"));
    test::typeText(editor, QStringLiteral("Luce"));
    const QImage withText = s.shown();
    click(&s, QStringLiteral("sav"));
    // Saving flattens the text still on the sheet, so the stored picture equals what was shown
    // with it.
    QCOMPARE(storedDrawing(f), withText);
}

void TestCad::textLimitCountsTextsOnTheSheet()
{
    Fixture f;
    addSymbol(f, QStringLiteral("L1"), drawing::pictureBytes(markedSymbol()));
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    for (int i = 0; i < InstallationSheet::MaxTexts; ++i)
        useTool(&s, i % 2 ? QStringLiteral("ins_testo") : QStringLiteral("copia_descrizione"));
    QCOMPARE(s.installationSheet().texts().size(), InstallationSheet::MaxTexts);
    QCOMPARE(s.installationSheet().texts().first().caption, QStringLiteral("Simbolo L1"));
    // The 18th is ignored, whichever command asks.
    useTool(&s, QStringLiteral("ins_testo"));
    useTool(&s, QStringLiteral("copia_descrizione"));
    QCOMPARE(s.installationSheet().texts().size(), InstallationSheet::MaxTexts);
    // A release flattens them and frees their places.
    drag(s, {500, 20}, {500, 20});
    QVERIFY(s.installationSheet().texts().isEmpty());
    useTool(&s, QStringLiteral("ins_testo"));
    QCOMPARE(s.installationSheet().texts().size(), 1);
}

void TestCad::symbolPlacementZoomAndRotation()
{
    Fixture f;
    addSymbol(f, QStringLiteral("S1"), drawing::pictureBytes(markedSymbol()));
    QImage second = drawing::blankPicture(QSize(100, 100));
    // A plain horizontal line across the middle, so its picture differs from the first symbol.
    drawing::paintLine(second, {0, 50}, {99, 50}, drawing::Black);
    addSymbol(f, QStringLiteral("S2"), drawing::pictureBytes(second));
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    // Opening a new drawing shows the first symbol of the library with its description.
    QCOMPARE(labelText(s, "descrizione_simbolo"), QStringLiteral("Simbolo S1"));
    QCOMPARE(s.librarySymbol(), markedSymbol());

    // Moves through the library stop at its ends.
    click(&s, QStringLiteral("AV"));
    // Only two symbols exist, so a second "AV" stays on S2.
    click(&s, QStringLiteral("AV"));
    QCOMPARE(labelText(s, "descrizione_simbolo"), QStringLiteral("Simbolo S2"));
    click(&s, QStringLiteral("PR"));
    click(&s, QStringLiteral("DIETR"));
    // After "PR" and then "DIETR" the first symbol is shown again; moving back from the first does
    // not wrap to the end.
    QCOMPARE(labelText(s, "descrizione_simbolo"), QStringLiteral("Simbolo S1"));

    // A line first: the stamp's white leaves it visible.
    useTool(&s, QStringLiteral("linea"));
    drag(s, {100, 150}, {300, 150});

    // The hint only the first time.
    click(&s, QStringLiteral("c_simbolo"));
    // Pressing "c_simbolo" a second time shows no further dialog.
    QCOMPARE(f.dialogs().shown().size(), 1);
    QCOMPARE(f.dialogs().last().text, kPlacementHint);
    QCOMPARE(f.dialogs().last().icon, ui::Icon::Information);
    QVERIFY(light(&s, QStringLiteral("simbolo"))->isOn());
    QVERIFY(!light(&s, QStringLiteral("linea"))->isOn());
    click(&s, QStringLiteral("c_simbolo"));
    QCOMPARE(f.dialogs().shown().size(), 1);

    // Stamped centred on the release point: the bar at x 20 of the symbol lands at 150 - 50 + 20.
    drag(s, {150, 150}, {150, 150});
    QImage committed = s.installationSheet().committed();
    // The bar runs from y 10 to 80 of the symbol, so centred on (150, 150) it covers y 110..180 at
    // x 120, and the foot ends at (135, 180).
    QVERIFY(isBlack(committed, 120, 110));
    QVERIFY(isBlack(committed, 135, 180));
    QVERIFY(isBlack(committed, 160, 150)); // the line under the stamp
    // Rows 110..180 give a height of 71; the earlier line at row 150 falls inside them and does
    // not change it.
    QCOMPARE(blackBounds(committed.copy(100, 100, 100, 100)).height(), 71);

    // A zoom of 50 x 100 stamps 50 wide and 100 tall; placement ends until copied again.
    auto *width = s.findChild<QScrollBar *>(QStringLiteral("zoom_larghezza"));
    auto *height = s.findChild<QScrollBar *>(QStringLiteral("zoom_altezza"));
    // Moving the scroll bar alone changes the working symbol and ends placement, so "c_simbolo"
    // must be pressed again before stamping.
    width->setValue(50);
    QVERIFY(command(&s, QStringLiteral("resize"))->isVisible());
    QVERIFY(!command(&s, QStringLiteral("ruota"))->isVisible());
    QCOMPARE(s.installationSheet().tool(), Tool::None);
    QCOMPARE(s.workingSymbol().size(), QSize(50, 100));
    click(&s, QStringLiteral("c_simbolo"));
    drag(s, {400, 150}, {400, 150});
    committed = s.installationSheet().committed();
    const QImage half50 = drawing::zoomedSymbol(markedSymbol(), markedSymbol(), 50, 100);
    // The box 340..459 by 90..209 holds the stamp centred at (400, 150) and none of the line,
    // which ends at x 300.
    QCOMPARE(blackBounds(committed.copy(340, 90, 120, 120)).size(), blackBounds(half50).size());
    // The foot spans x 20..35, 16 pixels; at half the width it shrinks to about 8.
    QVERIFY(blackBounds(half50).width() < 10); // the foot of 16 pixels at half the width
    // A 0 keeps the size.
    height->setValue(0);
    QCOMPARE(s.workingSymbol().size(), QSize(50, 100));

    // "100%" brings back the full size and the rotation.
    click(&s, QStringLiteral("resize"));
    QVERIFY(!command(&s, QStringLiteral("resize"))->isVisible());
    QVERIFY(command(&s, QStringLiteral("ruota"))->isVisible());
    // "100%" sets both bars back to 100 and hides itself again.
    QCOMPARE(width->value(), 100);
    QCOMPARE(height->value(), 100);
    QCOMPARE(s.workingSymbol(), markedSymbol());

    // The first rotation is a half turn of the working symbol, stamped as such.
    click(&s, QStringLiteral("ruota"));
    QCOMPARE(s.installationSheet().tool(), Tool::Symbol);
    const QImage half = drawing::rotatedSymbol(markedSymbol(), drawing::RotationCycle::HalfTurn);
    QCOMPARE(s.installationSheet().stamp(), half);
    drag(s, {250, 300}, {250, 300});
    committed = s.installationSheet().committed();
    QImage expected = drawing::blankPicture(QSize(100, 100));
    // Stamping the half turn centred at (50, 50) on a blank 100 x 100 picture gives what the sheet
    // must hold in 200..299 by 250..349 after the click at (250, 300).
    drawing::stampSymbol(expected, half, {50, 50});
    QCOMPARE(committed.copy(200, 250, 100, 100), expected);
    // Click 2 is a quarter turn, each from the unrotated symbol.
    click(&s, QStringLiteral("ruota"));
    QCOMPARE(s.installationSheet().stamp(),
             drawing::rotatedSymbol(markedSymbol(), drawing::RotationCycle::QuarterTurn));
    // Neither turn nor stamp shows a dialog; the one shown is still the first placement hint.
    QVERIFY(f.dialogs().shown().size() == 1);
}

void TestCad::emptyLibraryDoesNothing()
{
    Fixture f;
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    const QImage before = s.shown();
    // Every library command is pressed with no symbols stored; none may fail, stamp, add a text or
    // show a dialog.
    for (const char *name : {"PR", "DIETR", "AV", "ULU", "c_simbolo", "ruota"})
        click(&s, QLatin1String(name));
    useTool(&s, QStringLiteral("copia_descrizione"));
    s.findChild<QScrollBar *>(QStringLiteral("zoom_larghezza"))->setValue(30);
    QVERIFY(s.librarySymbol().isNull());
    QCOMPARE(s.installationSheet().tool(), Tool::None);
    QVERIFY(s.installationSheet().texts().isEmpty());
    QVERIFY(f.dialogs().shown().isEmpty());
    QVERIFY(!command(&s, QStringLiteral("resize"))->isVisible());
    // No tool is chosen, so a drag on the sheet changes nothing that is shown.
    drag(s, {100, 100}, {120, 120});
    QCOMPARE(s.shown(), before);
}

void TestCad::unreadableSymbolIsNotStamped()
{
    Fixture f;
    // Bytes that do not form a readable picture, stored as the library's only symbol.
    addSymbol(f, QStringLiteral("D1"), QByteArray("\x89PNG rotto", 10));
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    QVERIFY(s.librarySymbol().isNull());
    for (const char *name : {"c_simbolo", "ruota"}) {
        // Cleared before each command, so last() is the message that command showed.
        f.dialogs().clear();
        click(&s, QLatin1String(name));
        QCOMPARE(f.dialogs().last().text, kSymbolUnreadable);
        QCOMPARE(s.installationSheet().tool(), Tool::None);
    }
    drag(s, {100, 100}, {100, 100});
    // Nothing was stamped: the sheet is still a blank picture.
    QCOMPARE(s.shown(), drawing::blankPicture(InstallationSheet::size()));
    // Its description is still there to copy.
    useTool(&s, QStringLiteral("copia_descrizione"));
    QCOMPARE(s.installationSheet().texts().first().caption, QStringLiteral("Simbolo D1"));
}

void TestCad::scanner_data()
{
    QTest::addColumn<QStringList>("devices");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QVariant>("choice");
    QTest::addColumn<QString>("usedSource");
    QTest::addColumn<bool>("acquired");
    const int page = int(ScriptedScanner::Outcome::Page);
    const QStringList one{QStringLiteral("scanner:0")};
    const QStringList two{QStringLiteral("scanner:0"), QStringLiteral("scanner:1")};
    // Columns: the sources offered, the scanner's outcome, the reply to the choice dialog, the
    // source expected at the first acquire call, and whether the page should reach the sheet.
    QTest::newRow("one source, used directly") << one << page << QVariant() << one[0] << true;
    // The reply "2" picks the second of two sources; "7" matches none, and a null reply stands for
    // a cancelled choice.
    QTest::newRow("two sources, the second chosen")
        << two << page << QVariant(QStringLiteral("2")) << two[1] << true;
    // With no sources the scanner is never asked to acquire, so no source is expected.
    QTest::newRow("no scanner") << QStringList() << page << QVariant() << QString() << false;
    QTest::newRow("choice cancelled") << two << page << QVariant() << QString() << false;
    QTest::newRow("choice unknown")
        << two << page << QVariant(QStringLiteral("7")) << QString() << false;
    QTest::newRow("device failure")
        << one << int(ScriptedScanner::Outcome::Failure) << QVariant() << one[0] << false;
    QTest::newRow("unreadable file")
        << one << int(ScriptedScanner::Outcome::Garbage) << QVariant() << one[0] << false;
}

void TestCad::scanner()
{
    QFETCH(QStringList, devices);
    QFETCH(int, outcome);
    QFETCH(QVariant, choice);
    QFETCH(QString, usedSource);
    QFETCH(bool, acquired);
    Fixture f;
    f.scanner().devices = devices;
    f.scanner().outcome = ScriptedScanner::Outcome(outcome);
    // An A4 page at 300 dpi with a black band along its top.
    QImage a4(2480, 3508, QImage::Format_RGB32);
    a4.fill(Qt::white);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < a4.width(); ++x)
            a4.setPixel(x, y, drawing::Black);
    f.scanner().page = a4;
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    useTool(&s, QStringLiteral("linea"));
    drag(s, {10, 400}, {500, 400});
    const QImage before = s.installationSheet().committed();
    // The choice dialog appears only with more than one source, so a reply is queued only then.
    if (devices.size() > 1)
        f.dialogs().queue(choice);
    useTool(&s, QStringLiteral("acquisizione"));

    QCOMPARE(f.scanner().usedSources.value(0), usedSource);
    // Whatever happened, the page file is gone with its folder.
    for (const QString &path : std::as_const(f.scanner().paths)) {
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(!QFileInfo::exists(QFileInfo(path).path()));
    }
    if (!acquired) {
        QCOMPARE(f.dialogs().last().text, kScannerProblem);
        QCOMPARE(f.dialogs().last().icon, ui::Icon::Information);
        QCOMPARE(s.installationSheet().committed(), before);
        QVERIFY(!s.installationSheet().isScanned());
        // A failed scan leaves the drawing tools open and the sheet as it was.
        QVERIFY(strip(&s, QStringLiteral("linea"))->isEnabled());
        return;
    }
    QVERIFY(!f.dialogs().texts().contains(kScannerProblem));
    // Fitted into the sheet, proportions kept: 2480 x 3508 lands 300 x 425.
    QCOMPARE(InstallationSheet::fittedSize(a4.size()), QSize(300, 425));
    const QImage sheet = s.installationSheet().committed();
    // The 100 black rows shrink to about 12, so row 2 is black from x 0 to 299; x 300 lies outside
    // the page and row 200 below the band.
    QVERIFY(isBlack(sheet, 150, 2));
    QVERIFY(isBlack(sheet, 299, 2));
    QCOMPARE(sheet.pixel(300, 2), drawing::White);
    QCOMPARE(sheet.pixel(299, 200), drawing::White);
    // The scanned page replaces the whole sheet, including the line drawn at row 400.
    QVERIFY(!isBlack(sheet, 400, 400)); // the line drawn before is gone
    QVERIFY(s.installationSheet().isScanned());
    // After a scan every drawing tool is disabled.
    for (const char *name : {"ins_testo", "linea", "quadro", "nodo", "gomma", "cancella",
                             "copia_descrizione", "griglia"})
        QVERIFY2(!strip(&s, QLatin1String(name))->isEnabled(), name);
}

void TestCad::scannedDrawingStoredAndReopened()
{
    Fixture f;
    QImage page(600, 300, QImage::Format_RGB32);
    page.fill(Qt::black);
    f.scanner().page = page;
    {
        CadScreen s(f.ctx());
        showScreen(s);
        click(&s, QStringLiteral("nw"));
        useTool(&s, QStringLiteral("acquisizione"));
        click(&s, QStringLiteral("sav"));
        QCOMPARE(storedCode(f).toString(), QStringLiteral("X"));
    }
    // Opened later, the eraser paints white even after "Modifica".
    CadScreen s(f.ctx());
    showScreen(s);
    QVERIFY(s.installationSheet().whiteEraser());
    click(&s, QStringLiteral("agg"));
    useTool(&s, QStringLiteral("gomma"));
    drag(s, {100, 100}, {100, 100});
    QCOMPARE(s.installationSheet().committed().pixel(100, 100), drawing::White);
    click(&s, QStringLiteral("sav"));
    // Saving the edited scan keeps its "X" code.
    QCOMPARE(storedCode(f).toString(), QStringLiteral("X"));
    QCOMPARE(storedDrawing(f).pixel(100, 100), drawing::White);
}

void TestCad::scannerThroughSaneTestBackend()
{
    // SANE's "test" backend stands in for a real scanner.
    QTemporaryDir config;
    // A dll.conf listing only "test" in the folder SANE_CONFIG_DIR points to limits SANE to that
    // backend.
    QFile dll(config.filePath(QStringLiteral("dll.conf")));
    QVERIFY(dll.open(QIODevice::WriteOnly));
    dll.write("test\n");
    dll.close();
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(config.path()));
    // No scripted scanner, so the context's own scanner, which reads SANE, is used.
    Fixture f(nullptr, false);
    const QStringList sources = f.ctx().scanner().sources();
    if (sources.isEmpty()) {
        // The variable is unset before skipping and again after the scan, so later tests do not
        // see the test backend.
        qunsetenv("SANE_CONFIG_DIR");
        QSKIP("SANE's test backend is not installed");
    }
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    if (sources.size() > 1)
        f.dialogs().queue(QStringLiteral("1"));
    useTool(&s, QStringLiteral("acquisizione"));
    qunsetenv("SANE_CONFIG_DIR");
    QVERIFY(!f.dialogs().texts().contains(kScannerProblem));
    QVERIFY(s.installationSheet().isScanned());
    QVERIFY(s.installationSheet().committed() != drawing::blankPicture(InstallationSheet::size()));
}

void TestCad::printGeometry_data()
{
    QTest::addColumn<bool>("rotated");
    QTest::newRow("portrait") << false;
    QTest::newRow("after Ruota stampa") << true;
}

void TestCad::printGeometry()
{
    QFETCH(bool, rotated);
    Fixture f;
    addDrawing(f, drawing::pictureBytes(squareDrawing({10, 10})));
    CadScreen s(f.ctx());
    showScreen(s);
    if (rotated)
        click(&s, QStringLiteral("ruoto"));
    click(&s, QStringLiteral("stampa"));
    const auto &docs = f.recording().documents();
    QCOMPARE(docs.size(), 1);
    QCOMPARE(docs[0].orientation,
             rotated ? printing::Orientation::Landscape : printing::Orientation::Portrait);
    QVERIFY(docs[0].surface->ended());
    QCOMPARE(docs[0].surface->pageCount(), 1);
    QList<printing::RecordingSurface::Item> pictures;
    for (const auto &item : docs[0].surface->items())
        if (item.kind == printing::RecordingSurface::Item::Picture)
            pictures << item;
    QCOMPARE(pictures.size(), 1);
    // At its natural size (96 dpi), 20 twips in.
    QCOMPARE(pictures[0].text, QStringLiteral("545x425"));
    // 20 twips are 1/72 inch, 0.3528 mm, so the offsets appear to be in millimetres.
    QVERIFY(qAbs(pictures[0].x - 0.3528) < 0.001);
    QVERIFY(qAbs(pictures[0].y - 0.3528) < 0.001);
    // 545 pixels at 96 dpi are 545 / 96 × 25.4 = 144.198 mm wide, and 425 give 112.448 mm tall.
    QVERIFY(qAbs(pictures[0].x2 - pictures[0].x - 144.198) < 0.01);
    QVERIFY(qAbs(pictures[0].y2 - pictures[0].y - 112.448) < 0.01);
    // Other documents keep their own orientation.
    ui::printDocument(f.ctx(), QStringLiteral("Altro"), printing::Orientation::Portrait,
                      [](printing::PrintSurface &surface) {
                          surface.textAt(10, 10, QStringLiteral("x"));
                          return true;
                      });
    QCOMPARE(f.recording().documents().last().orientation, printing::Orientation::Portrait);
}

void TestCad::printWithoutPrinter()
{
    Fixture f;
    // An empty list of installed printers makes "stampa" report an error without beginning a
    // document.
    f.recording().setInstalled({});
    addDrawing(f, drawing::pictureBytes(squareDrawing({10, 10})));
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("stampa"));
    QCOMPARE(f.dialogs().last().text, kNoPrinter);
    QCOMPARE(f.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(f.recording().documents().isEmpty());
}

void TestCad::printShowsTheDrawingOnScreen()
{
    auto printers = std::make_unique<PagePrinters>();
    PagePrinters *pages = printers.get();
    Fixture f(std::move(printers));
    addDrawing(f, drawing::pictureBytes(squareDrawing({20, 20})));
    addDrawing(f, drawing::pictureBytes(squareDrawing({400, 300})));
    CadScreen s(f.ctx());
    showScreen(s);
    // After a move the drawing on show prints, never the one shown before.
    click(&s, QStringLiteral("avanti"));
    click(&s, QStringLiteral("stampa"));
    QCOMPARE(pages->surfaces.size(), 1);
    QList<QImage> printed = printing::previewPages(*pages->surfaces.last());
    QCOMPARE(printed.size(), 1);
    // The preview is drawn at 96 dpi: one pixel of the drawing is one pixel of the page.
    QVERIFY(isDark(printed[0], 430, 330));
    QVERIFY(!isDark(printed[0], 50, 50));

    // A new drawing with a line prints that, texts included, before any save.
    click(&s, QStringLiteral("nw"));
    useTool(&s, QStringLiteral("nodo"));
    // A node clicked at (100, 200); the page shows it one pixel further in, at (101, 201), as 20
    // twips are about 1.3 pixels at 96 dpi.
    drag(s, {100, 200}, {100, 200});
    useTool(&s, QStringLiteral("ins_testo"));
    test::typeText(s.findChild<QLineEdit *>(QStringLiteral("editor_testo")),
                   QStringLiteral("WWWWWW"));
    click(&s, QStringLiteral("stampa"));
    printed = printing::previewPages(*pages->surfaces.last());
    // The unsaved new drawing is printed, not the stored one on show before "nw".
    QVERIFY(isDark(printed[0], 101, 201));
    QVERIFY(!isDark(printed[0], 430, 330));
    const QRect text = s.installationSheet().texts().first().box();
    QVERIFY(blackBounds(s.shown().copy(text)).isValid());
    // Thin strokes may come out grey once placed a fraction of a pixel in.
    bool textPrinted = false;
    for (int y = text.top(); y <= text.bottom() && !textPrinted; ++y)
        for (int x = text.left(); x <= text.right() && !textPrinted; ++x)
            textPrinted = qGray(printed[0].pixel(x + 1, y + 1)) < 160;
    QVERIFY(textPrinted);
}

void TestCad::printToPdfShowsTheLine()
{
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm is not installed");
    QTemporaryDir out;
    // System printers writing into the temporary folder, so the print becomes a PDF file there.
    Fixture f(std::make_unique<printing::SystemPrinters>(out.path(), false));
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("nw"));
    useTool(&s, QStringLiteral("quadro"));
    drag(s, {100, 100}, {300, 200});
    click(&s, QStringLiteral("stampa"));
    // Any dialog means the print failed; their texts are joined into the failure message.
    QVERIFY2(f.dialogs().shown().isEmpty(), qPrintable(f.dialogs().texts().join(QLatin1Char('|'))));
    const QStringList pdfs = QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    QCOMPARE(pdfs.size(), 1);
    const QString base = out.filePath(QStringLiteral("pagina"));
    QProcess p;
    // pdftoppm renders the single page at 96 dpi to base + ".png", so one page pixel matches one
    // sheet pixel.
    p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), out.filePath(pdfs.first()), base});
    // Waits up to 60 seconds for the renderer to finish.
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 0);
    const QImage page(base + QStringLiteral(".png"));
    QVERIFY(!page.isNull());
    // The top and bottom sides of the box, 200 pixels long and 99 apart: rows of the page
    // with a dark run of about that length, wherever the printer's margin puts them.
    QList<int> sides;
    for (int y = 0; y < page.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < page.width(); ++x)
            dark += qGray(page.pixel(x, y)) < 128;
        // A box dragged from (100, 100) to (300, 200) has sides from x 100 to 299, 200 pixels, so
        // rows with 181 to 229 dark pixels are taken as its top or bottom.
        if (dark > 180 && dark < 230)
            sides << y;
    }
    QVERIFY(!sides.isEmpty());
    // The sides lie on rows 100 and 199, 99 apart; two pixels of slack allow for antialiasing.
    QVERIFY2(qAbs(sides.last() - sides.first() - 99) <= 2,
             qPrintable(QStringLiteral("%1 .. %2").arg(sides.first()).arg(sides.last())));
}

void TestCad::failedWriteKeepsEdit_data()
{
    QTest::addColumn<bool>("editing");
    QTest::newRow("new drawing") << false;
    QTest::newRow("edited drawing") << true;
}

void TestCad::failedWriteKeepsEdit()
{
    QFETCH(bool, editing);
    Fixture f;
    if (editing)
        addDrawing(f, drawing::pictureBytes(squareDrawing({10, 10})));
    // A full dump of the table before the attempt, to prove the failed save wrote nothing.
    const QString before = test::dump(f.db(), kTable);
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, editing ? QStringLiteral("agg") : QStringLiteral("nw"));
    useTool(&s, QStringLiteral("linea"));
    drag(s, {30, 30}, {200, 30});
    useTool(&s, QStringLiteral("ins_testo"));
    test::typeText(s.findChild<QLineEdit *>(QStringLiteral("editor_testo")),
                   QStringLiteral("Quadro 1"));
    const QImage shown = s.shown();
    // A new drawing is saved by an INSERT and an edited one by an UPDATE, so only the statement
    // the save needs is made to fail.
    const QString kind = editing ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
    test::failWrites(f.db(), kTable, kind, QStringLiteral("disco pieno"));
    click(&s, QStringLiteral("sav"));

    QVERIFY(f.dialogs().last().text.contains(QStringLiteral("disco pieno")));
    QCOMPARE(f.dialogs().last().icon, ui::Icon::Error);
    // A failed save keeps the screen in the state it had, so the work can be saved again.
    QCOMPARE(s.state(), editing ? State::Edit : State::New);
    QCOMPARE(test::dump(f.db(), kTable), before);
    // The sheet, its text still movable, and the tools are as they were.
    QCOMPARE(s.shown(), shown);
    QCOMPARE(s.installationSheet().texts().size(), 1);
    QVERIFY(strip(&s, QStringLiteral("linea"))->isEnabled());
    QVERIFY(s.sheetView()->isEnabled());

    // With writes allowed again, the same save succeeds without any redrawing.
    test::allowWrites(f.db(), kTable, kind);
    click(&s, QStringLiteral("sav"));
    QCOMPARE(s.state(), State::Browse);
    QCOMPARE(rowCount(f), 1);
    QCOMPARE(storedDrawing(f), shown);
}

void TestCad::damagedDrawingKeptByteForByte()
{
    Fixture f;
    // Bytes of explicit length that form no readable picture, stored as the first row so the
    // screen opens on them.
    const QByteArray damaged("BM\x01\x02 non è una bitmap", 22);
    const qint64 bad = addDrawing(f, damaged);
    const qint64 good = addDrawing(f, drawing::pictureBytes(squareDrawing({10, 10})));
    CadScreen s(f.ctx());
    showScreen(s);
    s.VAI_PRIMO();
    QVERIFY(s.isShowingUnreadable());
    QCOMPARE(f.dialogs().last().text, kUnreadable);
    QCOMPARE(f.dialogs().last().icon, ui::Icon::Error);
    // The unreadable drawing shows a blank sheet, but the stored bytes are not replaced by it.
    QCOMPARE(s.shown(), drawing::blankPicture(InstallationSheet::size()));

    // "Modifica" is refused, so the bytes stay; nothing is printed of them.
    f.dialogs().clear();
    click(&s, QStringLiteral("agg"));
    QCOMPARE(f.dialogs().last().text, kUnreadable);
    QCOMPARE(s.state(), State::Browse);
    QVERIFY(!command(&s, QStringLiteral("sav"))->isEnabled());
    click(&s, QStringLiteral("stampa"));
    QVERIFY(f.recording().documents().isEmpty());
    // The row still holds exactly the bytes inserted.
    QCOMPARE(storedBytes(f, bad), damaged);

    // The next drawing shows as usual.
    click(&s, QStringLiteral("avanti"));
    QVERIFY(!s.isShowingUnreadable());
    // The good drawing's square covers 10..69, so (20, 20) is black.
    QVERIFY(isBlack(s.shown(), 20, 20));

    // "Elimina" removes the damaged row only.
    click(&s, QStringLiteral("indietro"));
    // The queued "Yes" confirms the question "cancell" asks.
    f.dialogs().queue(true);
    click(&s, QStringLiteral("cancell"));
    QCOMPARE(rowCount(f), 1);
    // The deleted row can no longer be read, so its bytes come back empty while the good row is
    // unchanged.
    QVERIFY(storedBytes(f, bad).isEmpty());
    QCOMPARE(storedBytes(f, good), drawing::pictureBytes(squareDrawing({10, 10})));
}

void TestCad::clipboardNeverTouched()
{
    Fixture f;
    addSymbol(f, QStringLiteral("S1"), drawing::pictureBytes(markedSymbol()));
    addDrawing(f, drawing::pictureBytes(squareDrawing({10, 10})));
    // Files only, sorted by name, so the two listings compare in the same order.
    const auto files = [&f] {
        return QDir(f.ctx().dataFolder()).entryList(QDir::Files, QDir::Name);
    };
    const QStringList filesBefore = files();
    QClipboard *clipboard = QApplication::clipboard();
    // A known text the user might have copied; none of the steps that follow may replace it.
    clipboard->setText(QStringLiteral("appunti dell'utente"));
    CadScreen s(f.ctx());
    showScreen(s);
    click(&s, QStringLiteral("agg"));
    click(&s, QStringLiteral("c_simbolo"));
    drag(s, {200, 200}, {200, 200});
    useTool(&s, QStringLiteral("gomma"));
    drag(s, {20, 20}, {30, 30});
    click(&s, QStringLiteral("sav"));
    click(&s, QStringLiteral("stampa"));
    // Activating again after the save and print, so any work done on activation is also covered.
    s.activate();
    QCOMPARE(clipboard->text(), QStringLiteral("appunti dell'utente"));
    // No work picture is left in the data folder.
    QCOMPARE(files(), filesBefore);
}

int runCadTests(int argc, char **argv)
{
    TestCad t;
    // qExec returns the number of failed test functions, which main adds to the other class's
    // count.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_cad.moc"
