// The drawing core without a window: the symbol sheet, the installation sheet, the symbol
// transforms and the stored pictures, driven by tool choices and pointer events in pixels.

#include "drawing/installationsheet.h"
#include "drawing/picturestore.h"
#include "drawing/raster.h"
#include "drawing/symbolsheet.h"
#include "drawing/symboltransform.h"

#include <QBuffer>
#include <QTest>
#include <type_traits>

using namespace corvane::drawing;
using SymbolTool = SymbolSheet::Tool;
using SheetTool = InstallationSheet::Tool;

Q_DECLARE_METATYPE(SymbolSheet::Tool)
Q_DECLARE_METATYPE(QList<QPoint>)

namespace {

// The fixture symbol: 100 x 100, white, with one black bar of 30 x 10 pixels at (10..39,
// 20..29), off centre and not square, so every turn and mirror moves it somewhere else.
const QRect FixtureMark(QPoint(10, 20), QPoint(39, 29));

// Built fresh on each call and compared by value, so tests can change their copy freely. The bar
// covers 30 × 10 = 300 black pixels, which is why later counts start from 300.
QImage fixtureSymbol()
{
    QImage image = blankPicture(QSize(100, 100));
    // Both loops are inclusive because a QRect built from two corner points has inclusive right
    // and bottom edges. That gives columns 10..39 (30 of them) and rows 20..29.
    for (int y = FixtureMark.top(); y <= FixtureMark.bottom(); ++y)
        for (int x = FixtureMark.left(); x <= FixtureMark.right(); ++x)
            image.setPixel(x, y, Black);
    return image;
}

// The smallest rectangle holding every pixel of `colour` (null when there is none).
QRect boundsOf(const QImage &image, QRgb colour, QRect within = QRect())
{
    // A null `within` means the whole image. Otherwise it is cut to the image, so pixel() is never
    // asked for a point outside it.
    const QRect area = within.isNull() ? image.rect() : within & image.rect();
    // Starts null. Uniting a null rectangle with a one-pixel rectangle yields that pixel, so the
    // first hit seeds the bounds, and the result stays null when nothing matches.
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) == colour)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

// Counts exact QRgb matches, so a colour differing only in its alpha bits does not count.
int countOf(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

// Pixels that are neither black nor white (previews, graph paper, smoothing).
int countOther(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Any pixel that is not exactly Black or White counts. That includes greys left by a
            // preview, graph paper or smoothed edges.
            n += (c != Black && c != White) ? 1 : 0;
        }
    return n;
}

bool isBlank(const QImage &image)
{
    // A zero-sized image counts as blank, since 0 white pixels equals 0 × 0.
    return countOf(image, White) == image.width() * image.height();
}

// A drag as the pointer makes it: press, a few moves on the way (the last at the end point),
// release, and the click that follows.
template <typename Sheet> void drag(Sheet &sheet, QPoint from, QPoint to)
{
    // The moves go off the straight path first, so a sheet that failed to replace its preview on
    // each move would show stale grey.
    sheet.press(from);
    sheet.move(from + QPoint(3, 7));
    // The midpoint uses QPoint division by 2 with rounding. For (10, 50) to (90, 50) it is (50,
    // 50), and the offset gives (55, 46).
    sheet.move((from + to) / 2 + QPoint(5, -4));
    sheet.move(to);
    sheet.release(to);
    // The discarded branch of `if constexpr` is not instantiated, so InstallationSheet needs no
    // click() member.
    if constexpr (std::is_same_v<Sheet, SymbolSheet>)
        sheet.click();
}

// Writes the image through an in-memory QBuffer, so the tests get the raw file bytes in the named
// format without touching disk.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

// QTest runs each private slot as a test function, and a slot whose name ends in `_data` supplies
// the rows for the slot of the same stem.
class TestDrawing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Symbol sheet
    void symbolStrokes_data();
    void symbolStrokes();
    void symbolPreviewStaysOutOfTheCleanCopy();
    void graphPaperNeverStored();
    void graphPaperOnlyBeforeTheFirstToolChoice();
    void graphPaperShownAfterClicksAndText();
    void undoReturnsToTheLastToolChoice();
    void editKeepsTheStoredDrawing();
    void clearThenSaveStoresABlankSymbol();
    void textWrittenWithEnterSurvivesTheNextClick();
    void newSymbolDoesNotBringBackThePreviousOne();
    void symbolEraserAndFreehand();
    void strokesOffTheSheetAreClipped();

    // Installation sheet
    void lineEndsBlackWithoutPreview();
    void boxAndNode();
    void eraser_data();
    void eraser();
    void clearAnsweredNoKeepsTheDrawing();
    void textCaptionedAndFlattenedAtTheNextRelease();
    void textLimitCountsTextsOnTheSheet();
    void saveFlattensTexts();
    void captions_data();
    void captions();
    void acquiredPageFitsTheSheet_data();
    void acquiredPageFitsTheSheet();
    void storedDrawingShown();

    // Symbol transform
    void zoom_data();
    void zoom();
    void stampLeavesTheDrawingVisible();
    void rotationCycle_data();
    void rotationCycle();
    void rotationCycleStartsEveryRotationFromWhite();
    void mirrorShowsTheSymbolInHand();
    void emptyLibraryDoesNothing();

    // Stored pictures
    void pictureBytesArePng();
    void readPicture_data();
    void readPicture();
    void symbolOfAnotherSizeIsScaledForUse();
};

// ---------------------------------------------------------------------------------------------
// Symbol sheet

void TestDrawing::symbolStrokes_data()
{
    // A custom metatype is needed for the tool enum and point lists in these columns; the
    // Q_DECLARE_METATYPE lines above provide it.
    QTest::addColumn<SymbolSheet::Tool>("tool");
    QTest::addColumn<int>("option"); // line width, or circle sample
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QList<QPoint>>("black");
    QTest::addColumn<QList<QPoint>>("white");
    QTest::addColumn<QRect>("bounds"); // every black pixel lies inside

    // A width-1 line must be a single row from x 10 to 90. The pixels directly above and below the
    // middle stay white.
    QTest::newRow("line width 1") << SymbolTool::Line << 1 << QPoint(10, 50) << QPoint(90, 50)
                                  << QList<QPoint>{{10, 50}, {50, 50}, {90, 50}}
                                  << QList<QPoint>{{50, 49}, {50, 51}}
                                  << QRect(QPoint(10, 50), QPoint(90, 50));
    // Width 2 may spread one pixel each way (rows 49..51, columns 9..91), but rows 47 and 53 must
    // stay white.
    QTest::newRow("line width 2") << SymbolTool::Line << 2 << QPoint(10, 50) << QPoint(90, 50)
                                  << QList<QPoint>{{10, 50}, {50, 50}, {90, 50}}
                                  << QList<QPoint>{{50, 47}, {50, 53}}
                                  << QRect(QPoint(9, 49), QPoint(91, 51));
    // The box from (10, 10) to (30, 20) ends at (29, 19): the far corner is exclusive, giving a 20
    // × 10 outline. (20, 15) is inside and white, so the box is not filled.
    QTest::newRow("quadro") << SymbolTool::Box << 1 << QPoint(10, 10) << QPoint(30, 20)
                            << QList<QPoint>{{10, 10}, {29, 10}, {10, 19},
                                             {29, 19}, {20, 10}, {29, 15}}
                            << QList<QPoint>{{30, 20}, {30, 19}, {29, 20}, {20, 15}}
                            << QRect(QPoint(10, 10), QPoint(29, 19));
    // A node at (50, 50) is filled around its centre and must stay within 42..58 on both axes.
    // (50, 41) and (59, 50) lie just outside and stay white.
    QTest::newRow("nodo") << SymbolTool::Node << 1 << QPoint(50, 50) << QPoint(50, 50)
                          << QList<QPoint>{{50, 50}, {49, 49}, {51, 51}, {47, 50},
                                           {53, 50}, {50, 47}, {50, 53}}
                          << QList<QPoint>{{50, 41}, {59, 50}}
                          << QRect(QPoint(42, 42), QPoint(58, 58));
    // Circle sample 3 gives radius 15: the four points 15 pixels from the centre are black, and
    // the centre and points at radius 10 are white.
    QTest::newRow("circle 15") << SymbolTool::Circle << 3 << QPoint(50, 50) << QPoint(50, 50)
                               << QList<QPoint>{{65, 50}, {35, 50}, {50, 35}, {50, 65}}
                               << QList<QPoint>{{50, 50}, {60, 50}, {40, 50}}
                               << QRect(QPoint(35, 35), QPoint(65, 65));
    // Sample 0 gives radius 3. The circle is drawn around the release point (50, 50), not the
    // press point (20, 20), so (53, 50) and (47, 50) are black.
    QTest::newRow("circle 3") << SymbolTool::Circle << 0 << QPoint(20, 20) << QPoint(50, 50)
                              << QList<QPoint>{{53, 50}, {47, 50}} << QList<QPoint>{{50, 50}}
                              << QRect(QPoint(47, 47), QPoint(53, 53));
}

void TestDrawing::symbolStrokes()
{
    QFETCH(SymbolSheet::Tool, tool);
    QFETCH(int, option);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QList<QPoint>, black);
    QFETCH(QList<QPoint>, white);
    QFETCH(QRect, bounds);

    SymbolSheet sheet;
    sheet.beginNew();
    // The circle is chosen by sample number through chooseCircle. Every other tool takes a tool
    // choice followed by a line width.
    if (tool == SymbolTool::Circle) {
        sheet.chooseCircle(option);
    } else {
        sheet.chooseTool(tool);
        sheet.chooseLineWidth(option);
    }
    drag(sheet, from, to);

    const QImage stored = sheet.picture();
    for (const QPoint &p : black)
        QVERIFY2(stored.pixel(p) == Black,
                 qPrintable(QStringLiteral("(%1,%2) not black").arg(p.x()).arg(p.y())));
    for (const QPoint &p : white)
        QVERIFY2(stored.pixel(p) == White,
                 qPrintable(QStringLiteral("(%1,%2) not white").arg(p.x()).arg(p.y())));
    QVERIFY(bounds.contains(boundsOf(stored, Black)));
    QCOMPARE(countOther(stored), 0); // no preview grey left
    // After release and click, the sheet the user sees must equal the stored picture, so no
    // preview or helper state is left on it.
    QCOMPARE(sheet.sheet(), stored);
    // The drag ends with release, so the sheet must not think the button is still held.
    QVERIFY(!sheet.isButtonDown());
}

void TestDrawing::symbolPreviewStaysOutOfTheCleanCopy()
{
    SymbolSheet sheet;
    sheet.beginNew();
    sheet.chooseTool(SymbolTool::Line);
    sheet.press(QPoint(10, 10));
    // The first preview runs diagonally through (50, 50). The second move must wipe it, so each
    // preview is redrawn over the state from before the press.
    sheet.move(QPoint(90, 90));
    sheet.move(QPoint(90, 10));
    // Only the latest preview shows, in grey, and only on the sheet.
    QVERIFY(sheet.sheet().pixel(50, 10) == PreviewGrey);
    QVERIFY(sheet.sheet().pixel(50, 50) == White);
    // While the button is held, the clean copy still holds nothing, so a preview never reaches
    // what gets stored.
    QVERIFY(isBlank(sheet.clean()));
    sheet.release(QPoint(90, 10));
    // Only the release commits the last previewed line, from (10, 10) to (90, 10), in black.
    QCOMPARE(sheet.clean().pixel(50, 10), Black);
    QCOMPARE(countOther(sheet.sheet()), 0);
}

void TestDrawing::graphPaperNeverStored()
{
    SymbolSheet sheet;
    sheet.beginNew();
    // Graph paper can be shown on a new symbol before any tool is chosen. The two sample pixels
    // tell the paper's background from its lines.
    QVERIFY(sheet.showGraphPaper());
    QCOMPARE(sheet.displayed().pixel(5, 5), SymbolSheet::GraphPaperBackground);
    QCOMPARE(sheet.displayed().pixel(20, 5), SymbolSheet::GraphPaperLine);

    sheet.chooseTool(SymbolTool::Line);
    drag(sheet, QPoint(10, 50), QPoint(90, 50));
    sheet.chooseTool(SymbolTool::Box);
    drag(sheet, QPoint(20, 20), QPoint(40, 40));
    // The eraser drag passes near the y 50 line. Where it erases, the display must show graph
    // paper again, not white.
    sheet.chooseTool(SymbolTool::Eraser);
    drag(sheet, QPoint(70, 52), QPoint(72, 53));

    // The user sees the strokes on the graph paper, and the paper where it was erased...
    QCOMPARE(sheet.displayed().pixel(30, 50), Black);
    QCOMPARE(sheet.displayed().pixel(5, 5), SymbolSheet::GraphPaperBackground);
    QCOMPARE(sheet.displayed().pixel(72, 53), SymbolSheet::GraphPaperBackground);
    QCOMPARE(sheet.displayed().pixel(70, 53), SymbolSheet::GraphPaperLine);
    // ...the stored symbol is black on white only.
    const QImage stored = sheet.picture();
    QCOMPARE(countOther(stored), 0);
    QCOMPARE(stored.pixel(30, 50), Black);
    QCOMPARE(stored.pixel(20, 30), Black);
    QCOMPARE(stored.pixel(72, 53), White);
    // After saving, the paper is switched off, and the display becomes exactly the stored
    // black-on-white picture.
    sheet.saved();
    QVERIFY(!sheet.isGraphPaperShown());
    QCOMPARE(sheet.displayed(), stored);
}

void TestDrawing::graphPaperOnlyBeforeTheFirstToolChoice()
{
    SymbolSheet sheet;
    sheet.beginNew();
    QVERIFY(sheet.isGraphPaperAvailable());
    // Choosing only a line width already counts as a tool choice, so the paper is refused from
    // then on.
    sheet.chooseLineWidth(2);
    QVERIFY(!sheet.showGraphPaper());
    QVERIFY(!sheet.isGraphPaperShown());

    sheet.show(fixtureSymbol());
    // Editing an existing symbol never offers graph paper.
    sheet.beginEdit();
    QVERIFY(!sheet.showGraphPaper());
}

void TestDrawing::graphPaperShownAfterClicksAndText()
{
    SymbolSheet sheet;
    sheet.beginNew();
    // Clicks with no tool chosen and writing text do not count as tool choices, so the paper is
    // still offered afterwards.
    for (int i = 0; i < 2; ++i) {
        sheet.press(QPoint(50, 50));
        sheet.release(QPoint(50, 50));
        sheet.click();
    }
    sheet.beginText();
    sheet.writeText(QStringLiteral("L1"), QPoint(20, 20));
    QVERIFY(sheet.showGraphPaper());
    sheet.press(QPoint(50, 50));
    sheet.release(QPoint(50, 50));
    sheet.click();
    QCOMPARE(sheet.displayed().pixel(5, 5), SymbolSheet::GraphPaperBackground);
    QCOMPARE(sheet.displayed().pixel(30, 90), SymbolSheet::GraphPaperLine);
    // The paper adds no black pixels, and the text stays visible on the paper as it is in the
    // picture.
    QCOMPARE(boundsOf(sheet.displayed(), Black), boundsOf(sheet.picture(), Black));
    QVERIFY(!boundsOf(sheet.picture(), Black).isNull());
}

void TestDrawing::undoReturnsToTheLastToolChoice()
{
    SymbolSheet sheet;
    sheet.show(fixtureSymbol());
    sheet.beginEdit();
    sheet.chooseTool(SymbolTool::Line);
    // Three strokes follow a single tool choice. One undo must drop all three, back to the fixture
    // as it was at that choice.
    drag(sheet, QPoint(10, 50), QPoint(90, 50));
    drag(sheet, QPoint(10, 60), QPoint(90, 60));
    drag(sheet, QPoint(10, 70), QPoint(90, 70));
    QCOMPARE(sheet.picture().pixel(50, 70), Black);

    sheet.undo();
    QCOMPARE(sheet.sheet(), fixtureSymbol());
    QCOMPARE(sheet.picture(), fixtureSymbol());
    // The snapshot must be reset too, or the next stroke would build on the undone lines.
    QCOMPARE(sheet.sheetSnapshot(), fixtureSymbol());
    // The next stroke builds on the undone state.
    drag(sheet, QPoint(10, 90), QPoint(90, 90));
    // The fixture's 300 pixels plus one width-1 line from x 10 to 90 inclusive, which is 81
    // pixels.
    QCOMPARE(countOf(sheet.picture(), Black), 300 + 81);
    // The undone line at y 70 must not come back with the new stroke.
    QCOMPARE(sheet.picture().pixel(50, 70), White);

    // A new symbol: undo goes back to the blank sheet of "Nuovo".
    sheet.beginNew();
    sheet.chooseTool(SymbolTool::Freehand);
    sheet.press(QPoint(5, 5));
    sheet.move(QPoint(6, 6));
    sheet.release(QPoint(6, 6));
    sheet.click();
    QCOMPARE(sheet.picture().pixel(6, 6), Black);
    // After beginNew, undo goes back to the blank sheet, not to the fixture shown earlier.
    sheet.undo();
    QVERIFY(isBlank(sheet.picture()));
}

void TestDrawing::editKeepsTheStoredDrawing()
{
    SymbolSheet sheet;
    sheet.show(fixtureSymbol());
    sheet.beginEdit();
    // A click with no tool restores the snapshot taken at "Modifica": the symbol stays.
    sheet.press(QPoint(80, 80));
    sheet.release(QPoint(80, 80));
    sheet.click();
    sheet.chooseTool(SymbolTool::Line);
    drag(sheet, QPoint(10, 80), QPoint(90, 80));

    const QImage stored = sheet.picture();
    // Restricting the search to the top 40 rows leaves out the new line at y 80. The bar must be
    // exactly where the fixture had it.
    QCOMPARE(boundsOf(stored, Black, QRect(0, 0, 100, 40)), FixtureMark);
    QCOMPARE(stored.pixel(50, 80), Black);
    // FixtureMark is 30 × 10 (inclusive corners), so 300 pixels, plus the 81 of the new line.
    QCOMPARE(countOf(stored, Black), FixtureMark.width() * FixtureMark.height() + 81);
}

void TestDrawing::clearThenSaveStoresABlankSymbol()
{
    SymbolSheet sheet;
    sheet.show(fixtureSymbol());
    sheet.beginEdit();
    sheet.chooseTool(SymbolTool::Line);
    drag(sheet, QPoint(10, 80), QPoint(90, 80));
    // clearAll must blank both the stored picture and the shown sheet.
    sheet.clearAll();
    QVERIFY(isBlank(sheet.picture()));
    QVERIFY(isBlank(sheet.sheet()));
    // The next stroke starts from the cleared sheet, not from an older snapshot.
    drag(sheet, QPoint(10, 5), QPoint(20, 5));
    // Only the new line from x 10 to 20 inclusive, 11 pixels. The older line at y 80 and the
    // fixture must not come back.
    QCOMPARE(countOf(sheet.picture(), Black), 11);
    sheet.clearAll();
    // A blank sheet can be saved, and the display then shows it blank.
    sheet.saved();
    QVERIFY(isBlank(sheet.displayed()));
}

void TestDrawing::textWrittenWithEnterSurvivesTheNextClick()
{
    SymbolSheet sheet;
    sheet.beginNew();
    sheet.beginText();
    sheet.writeText(QStringLiteral("L1"), QPoint(20, 20));
    // The text "L1" written at (20, 20) must draw some black, and all of it inside this 40 × 20
    // area.
    const QRect textArea(QPoint(20, 20), QSize(40, 20));
    QVERIFY(!boundsOf(sheet.sheet(), Black).isNull());
    QVERIFY(textArea.contains(boundsOf(sheet.sheet(), Black)));

    // A click on the sheet with no tool restores the snapshots: the text must be in them.
    sheet.press(QPoint(70, 70));
    sheet.release(QPoint(70, 70));
    sheet.click();
    QCOMPARE(sheet.picture(), sheet.sheet());
    QVERIFY(!boundsOf(sheet.picture(), Black).isNull());
    QCOMPARE(countOther(sheet.picture()), 0); // drawn without smoothing

    // And a stroke with a tool after it keeps it too.
    const int textPixels = countOf(sheet.picture(), Black);
    sheet.chooseTool(SymbolTool::Line);
    drag(sheet, QPoint(10, 90), QPoint(90, 90));
    // The line adds exactly 81 pixels and the text pixels remain, so the line's snapshot already
    // held the text.
    QCOMPARE(countOf(sheet.picture(), Black), textPixels + 81);
}

void TestDrawing::newSymbolDoesNotBringBackThePreviousOne()
{
    SymbolSheet sheet;
    sheet.show(fixtureSymbol());
    sheet.beginEdit();
    // Cancelling an edit and starting a new symbol must not leave the fixture in any snapshot.
    sheet.cancel();
    sheet.beginNew();
    QVERIFY(isBlank(sheet.displayed()));
    // A click with no tool restores snapshots, so this would bring back the fixture if beginNew
    // had not replaced them.
    sheet.press(QPoint(50, 50));
    sheet.release(QPoint(50, 50));
    sheet.click();
    QVERIFY(isBlank(sheet.picture()));
    QVERIFY(isBlank(sheet.sheet()));
}

void TestDrawing::symbolEraserAndFreehand()
{
    SymbolSheet sheet;
    sheet.show(fixtureSymbol());
    sheet.beginEdit();
    sheet.chooseTool(SymbolTool::Eraser);
    // The eraser from (15, 25) to (30, 25) also whitens (30, 21) and (33, 28). It clears a band
    // around its path, not just the path. (39, 29) at the bar's far corner stays black.
    sheet.press(QPoint(15, 25));
    sheet.move(QPoint(15, 25));
    sheet.move(QPoint(30, 25));
    sheet.release(QPoint(30, 25));
    sheet.click();
    for (const QPoint &p : {QPoint(15, 25), QPoint(20, 25), QPoint(30, 21), QPoint(33, 28)})
        QCOMPARE(sheet.picture().pixel(p), White);
    QCOMPARE(sheet.picture().pixel(39, 29), Black);
    QCOMPARE(sheet.picture(), sheet.sheet());

    sheet.chooseTool(SymbolTool::Freehand);
    sheet.press(QPoint(60, 60));
    sheet.move(QPoint(61, 62));
    sheet.move(QPoint(63, 65));
    // A sample outside the 100-pixel sheet must be dropped or clipped without growing or
    // corrupting the picture.
    sheet.move(QPoint(130, 65)); // off the sheet: clipped
    sheet.release(QPoint(63, 65));
    sheet.click();
    QCOMPARE(sheet.picture().pixel(61, 62), Black);
    QCOMPARE(sheet.picture().pixel(63, 65), Black);
    // (62, 63) lies between the samples (61, 62) and (63, 65), and the test expects it to stay
    // white.
    QCOMPARE(sheet.picture().pixel(62, 63), White);
}

void TestDrawing::strokesOffTheSheetAreClipped()
{
    SymbolSheet symbol;
    symbol.beginNew();
    // Each tool draws two width-2 strokes that start, end or cross outside the sheet, including
    // negative coordinates.
    const QList<SymbolTool> tools{SymbolTool::Line,   SymbolTool::Box,    SymbolTool::Node,
                                  SymbolTool::Circle, SymbolTool::Eraser, SymbolTool::Freehand};
    for (SymbolTool tool : tools) {
        symbol.chooseTool(tool);
        symbol.chooseLineWidth(2);
        drag(symbol, QPoint(-30, -30), QPoint(140, 99));
        drag(symbol, QPoint(99, 0), QPoint(-1, 300));
    }
    // The symbol stays 100 × 100 and only black and white, whatever was drawn off the edge.
    QCOMPARE(symbol.picture().size(), QSize(100, 100));
    QCOMPARE(countOther(symbol.picture()), 0);

    InstallationSheet sheet;
    sheet.beginNew();
    const QList<SheetTool> sheetTools{SheetTool::Line, SheetTool::Box, SheetTool::Node,
                                      SheetTool::Eraser, SheetTool::Symbol};
    // A stamp is set so the Symbol tool has something to place when it is reached in the loop.
    sheet.setStamp(fixtureSymbol());
    for (SheetTool tool : sheetTools) {
        sheet.chooseTool(tool);
        drag(sheet, QPoint(-50, -50), QPoint(600, 430));
        // The eraser is switched to white before the small drag near the bottom-right corner of
        // the sheet.
        sheet.setWhiteEraser(false);
        drag(sheet, QPoint(540, 420), QPoint(544, 424));
    }
    // After all the off-sheet strokes, the committed picture keeps the installation sheet's fixed
    // size.
    QCOMPARE(sheet.committed().size(), InstallationSheet::size());
}

// ---------------------------------------------------------------------------------------------
// Installation sheet

void TestDrawing::lineEndsBlackWithoutPreview()
{
    InstallationSheet sheet;
    sheet.beginNew();
    sheet.drawGrid();
    sheet.chooseTool(SheetTool::Line);
    sheet.press(QPoint(30, 30));
    sheet.move(QPoint(120, 90));
    // (75, 60) is the midpoint of the preview from (30, 30) to (120, 90), so it shows grey.
    QCOMPARE(sheet.sheet().pixel(75, 60), PreviewGrey);
    sheet.move(QPoint(200, 30));
    // After the pointer moves on, that pixel returns to its grid value, so the preview is drawn
    // over the committed grid and not into it.
    QCOMPARE(sheet.sheet().pixel(75, 60), InstallationSheet::gridPicture().pixel(75, 60));
    sheet.release(QPoint(200, 30));

    // Exactly the grid plus the black line: no grey preview, no white helper line.
    const QImage grid = InstallationSheet::gridPicture();
    const QImage &done = sheet.committed();
    int wrong = 0;
    for (int y = 0; y < done.height(); ++y)
        for (int x = 0; x < done.width(); ++x) {
            // The committed line is row 30 from x 30 to 200 inclusive. Every other pixel must be
            // the untouched grid.
            const bool onLine = y == 30 && x >= 30 && x <= 200;
            wrong += done.pixel(x, y) != (onLine ? Black : grid.pixel(x, y)) ? 1 : 0;
        }
    QCOMPARE(wrong, 0);
    QCOMPARE(sheet.sheet(), done);
    QVERIFY(!sheet.isButtonDown());
}

void TestDrawing::boxAndNode()
{
    InstallationSheet sheet;
    sheet.beginNew();
    sheet.chooseTool(SheetTool::Box);
    // As on the symbol sheet, the far corner is exclusive: a box from (100, 100) to (150, 130)
    // ends at (149, 129), and its inside stays white.
    drag(sheet, QPoint(100, 100), QPoint(150, 130));
    QCOMPARE(boundsOf(sheet.committed(), Black), QRect(QPoint(100, 100), QPoint(149, 129)));
    QCOMPARE(sheet.committed().pixel(125, 115), White);

    sheet.chooseTool(SheetTool::Node);
    drag(sheet, QPoint(300, 300), QPoint(300, 300));
    // The search is limited to a 100-pixel square around (300, 300), so the box drawn earlier is
    // not counted in the node's bounds.
    const QRect node = boundsOf(sheet.committed(), Black, QRect(250, 250, 100, 100));
    QCOMPARE(node.center(), QPoint(300, 300));
    QVERIFY(node.width() >= 8 && node.width() <= 10);
    QCOMPARE(sheet.committed().pixel(300, 300), Black); // filled
    QCOMPARE(countOther(sheet.committed()), 0);

    // Strokes leaving the sheet are clipped.
    sheet.chooseTool(SheetTool::Line);
    drag(sheet, QPoint(500, 400), QPoint(900, 800));
    // The 45° line from (500, 400) runs through (524, 424) before leaving the sheet, and the sheet
    // does not grow.
    QCOMPARE(sheet.committed().pixel(524, 424), Black);
    QCOMPARE(sheet.committed().size(), InstallationSheet::size());
}

void TestDrawing::eraser_data()
{
    QTest::addColumn<bool>("grid");
    QTest::addColumn<QRgb>("erased");

    // While the grid is on the sheet the eraser puts the grid colour back. After clear(true) the
    // sheet is plain white, so the eraser paints white.
    QTest::newRow("grid: the grid comes back") << true << InstallationSheet::GridColour;
    QTest::newRow("after Cancella: white") << false << White;
}

void TestDrawing::eraser()
{
    QFETCH(bool, grid);
    QFETCH(QRgb, erased);

    InstallationSheet sheet;
    sheet.beginNew();
    sheet.drawGrid();
    if (!grid) {
        sheet.clear(true);
        QVERIFY(isBlank(sheet.committed()));
    }
    // whiteEraser is false only while the grid is still on the sheet.
    QCOMPARE(sheet.whiteEraser(), !grid);
    // A line along the grid line at y 45.
    sheet.chooseTool(SheetTool::Line);
    // The line lies on row 45 from x 10 to 300. (106, 45) is on it and within reach of an eraser
    // pressed at (100, 40).
    drag(sheet, QPoint(10, 45), QPoint(300, 45));
    QCOMPARE(sheet.committed().pixel(106, 45), Black);

    sheet.chooseTool(SheetTool::Eraser);
    sheet.press(QPoint(100, 40));
    sheet.move(QPoint(100, 40));
    // Every eraser step is committed at once.
    QCOMPARE(sheet.committed().pixel(106, 45), erased);
    QCOMPARE(sheet.committed().pixel(106, 50), White);
    sheet.release(QPoint(100, 40));
    QCOMPARE(sheet.committed().pixel(106, 45), erased);
    // Points farther along the line, such as x 50 and x 300, must keep their black.
    QCOMPARE(sheet.committed().pixel(50, 45), Black); // away from the eraser
    QCOMPARE(sheet.committed().pixel(300, 45), Black);
}

void TestDrawing::clearAnsweredNoKeepsTheDrawing()
{
    InstallationSheet sheet;
    sheet.beginNew();
    sheet.drawGrid();
    QVERIFY(!sheet.whiteEraser());
    // Answering no to clearing keeps the drawing as it was, yet switches the eraser to white.
    sheet.clear(false);
    QVERIFY(sheet.whiteEraser());
    QCOMPARE(sheet.committed(), InstallationSheet::gridPicture());
}

void TestDrawing::textCaptionedAndFlattenedAtTheNextRelease()
{
    InstallationSheet sheet;
    sheet.beginNew();
    // addText returns the new text's index, 0 on an empty sheet.
    QCOMPARE(sheet.addText(), 0);
    sheet.setNewestText(QStringLiteral("Quadro 1"));
    // A caption typed for a text is padded with two spaces on each side.
    QCOMPARE(sheet.texts().at(0).caption, QStringLiteral("  Quadro 1  "));
    sheet.moveText(0, QPoint(40, 60));
    const QRect box = sheet.texts().at(0).box();
    QCOMPARE(box.topLeft(), QPoint(40, 60));
    // textAt finds the text whose box holds the point, so the box centre gives index 0.
    QCOMPARE(sheet.textAt(box.center()), 0);

    // Shown on top of the sheet, not yet part of it.
    QVERIFY(box.contains(boundsOf(sheet.composed(), Black)));
    QVERIFY(!boundsOf(sheet.composed(), Black).isNull());
    QVERIFY(isBlank(sheet.committed()));

    sheet.chooseTool(SheetTool::Line);
    drag(sheet, QPoint(300, 300), QPoint(400, 300));
    QVERIFY(sheet.texts().isEmpty());
    // The window excludes the line at y 300, so only the flattened caption is measured, and it
    // must fall inside the text's box.
    const QRect flattened = boundsOf(sheet.committed(), Black, QRect(0, 0, 250, 250));
    QVERIFY(!flattened.isNull());
    QVERIFY(box.contains(flattened));
    QCOMPARE(sheet.committed().pixel(350, 300), Black);
    // Flattening must leave no smoothing greys.
    QCOMPARE(countOther(sheet.committed()), 0);
}

void TestDrawing::textLimitCountsTextsOnTheSheet()
{
    InstallationSheet sheet;
    sheet.beginNew();
    // MaxTexts texts take indices 0 to MaxTexts − 1 in order.
    for (int i = 0; i < InstallationSheet::MaxTexts; ++i) {
        QCOMPARE(sheet.addText(), i);
        sheet.setNewestText(QString::number(i));
    }
    QCOMPARE(sheet.addText(), -1); // the 18th is ignored
    // A description is refused like a text once the limit is reached.
    QCOMPARE(sheet.addDescription(QStringLiteral("Presa")), -1);
    QCOMPARE(sheet.texts().size(), InstallationSheet::MaxTexts);

    // A press and release, even with no tool chosen, flattens every text into the sheet and
    // empties the list.
    sheet.press(QPoint(500, 20));
    sheet.release(QPoint(500, 20)); // flattens the 17: their places are free again
    QCOMPARE(sheet.addDescription(QStringLiteral("Presa")), 0);
    // A description keeps its words as given, without the two-space padding a typed text gets.
    QCOMPARE(sheet.texts().at(0).caption, QStringLiteral("Presa"));
}

void TestDrawing::saveFlattensTexts()
{
    InstallationSheet sheet;
    sheet.beginNew();
    sheet.addText();
    sheet.setNewestText(QStringLiteral("Q1"));
    QFont big(QStringLiteral("Sans"));
    big.setPixelSize(30);
    big.setBold(true);
    sheet.setNewestFont(big);
    // The box grows with the font: 30-pixel bold type gives a box at least 30 high.
    QVERIFY(sheet.texts().at(0).box().height() >= 30);
    // flattenForSave returns the committed picture with all texts drawn in, and leaves no texts
    // floating.
    const QImage saved = sheet.flattenForSave();
    QVERIFY(sheet.texts().isEmpty());
    QCOMPARE(saved, sheet.committed());
    QVERIFY(!boundsOf(saved, Black).isNull());
    QCOMPARE(saved.size(), InstallationSheet::size());
}

void TestDrawing::captions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");

    const QPoint at(12, 345);
    // The expected strings are compared exactly, spaces included. The line marker has one more
    // space after the degree sign than the box marker.
    QTest::newRow("line marker") << InstallationSheet::startMarkerCaption(SheetTool::Line, at)
                                 << QStringLiteral("°    12  345");
    QTest::newRow("box marker") << InstallationSheet::startMarkerCaption(SheetTool::Box, at)
                                << QStringLiteral("°   12  345");
    QTest::newRow("coordinates") << InstallationSheet::coordinateCaption(at)
                                 << QStringLiteral("12   345");
}

void TestDrawing::captions()
{
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    QCOMPARE(caption, expected);
}

void TestDrawing::acquiredPageFitsTheSheet_data()
{
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("fitted");

    // Each page keeps its aspect ratio. Portrait is scaled by 425/3508, giving a width of 2480 ×
    // 425 / 3508 ≈ 300. Landscape is scaled by 545/3508, giving a height of 2480 × 545 / 3508 ≈
    // 385.
    QTest::newRow("A4 at 300 dpi") << QSize(2480, 3508) << QSize(300, 425);
    QTest::newRow("landscape") << QSize(3508, 2480) << QSize(545, 385);
    // A page already small enough is not enlarged.
    QTest::newRow("smaller: kept") << QSize(200, 100) << QSize(200, 100);
}

void TestDrawing::acquiredPageFitsTheSheet()
{
    QFETCH(QSize, page);
    QFETCH(QSize, fitted);

    QImage scan(page, QImage::Format_RGB32);
    scan.fill(Black);
    InstallationSheet sheet;
    sheet.beginNew();
    sheet.acquire(scan);
    QVERIFY(sheet.isScanned());
    QVERIFY(sheet.whiteEraser());
    QCOMPARE(sheet.committed().size(), InstallationSheet::size());
    // The scan is all black and laid at the top left, so its black area is exactly the fitted size
    // from (0, 0).
    QCOMPARE(boundsOf(sheet.committed(), Black), QRect(QPoint(0, 0), fitted));
}

void TestDrawing::storedDrawingShown()
{
    QImage stored = blankPicture(InstallationSheet::size());
    stored.setPixel(10, 10, Black);
    InstallationSheet sheet;
    // The second argument sets whether the picture counts as scanned. Only then does the eraser
    // paint white.
    sheet.show(stored, false);
    QVERIFY(!sheet.whiteEraser());
    QCOMPARE(sheet.committed(), stored);
    sheet.show(stored, true); // a scanned drawing: the eraser paints white
    QVERIFY(sheet.whiteEraser());

    // A picture of another size is laid on the white sheet, never stretched.
    QImage small = blankPicture(QSize(50, 40));
    small.setPixel(49, 39, Black);
    sheet.show(small, false);
    QCOMPARE(sheet.committed().size(), InstallationSheet::size());
    // The 50 × 40 picture is placed at the top left without scaling, so its corner pixel stays at
    // (49, 39).
    QCOMPARE(boundsOf(sheet.committed(), Black), QRect(49, 39, 1, 1));
}

// ---------------------------------------------------------------------------------------------
// Symbol transform

void TestDrawing::zoom_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("stampedMark"); // stamped centred on (200, 200)

    // Zooming to 50 × 100 halves x only: the bar's columns 10..39 become 5..19. Centred on (200,
    // 200), the symbol's top left is (175, 150), giving columns 180..194 and rows 170..179.
    QTest::newRow("50 x 100") << 50 << 100 << QSize(50, 100)
                              << QRect(QPoint(180, 170), QPoint(194, 179));
    // For 100 × 50 the top left is (150, 175), so the bar's rows 20..29 halve to 10..14 and land
    // at 185..189.
    QTest::newRow("100 x 50") << 100 << 50 << QSize(100, 50)
                              << QRect(QPoint(160, 185), QPoint(189, 189));
    // A zero on either side leaves the working size of 100 × 100, so the bar lands at its own
    // place plus (150, 150).
    QTest::newRow("0 x 100 keeps the size")
        << 0 << 100 << QSize(100, 100) << QRect(QPoint(160, 170), QPoint(189, 179));
    QTest::newRow("100 x 0 keeps the size")
        << 100 << 0 << QSize(100, 100) << QRect(QPoint(160, 170), QPoint(189, 179));
}

void TestDrawing::zoom()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, size);
    QFETCH(QRect, stampedMark);

    const QImage working = zoomedSymbol(fixtureSymbol(), fixtureSymbol(), width, height);
    QCOMPARE(working.size(), size);
    QCOMPARE(countOther(working), 0);

    InstallationSheet sheet;
    sheet.beginNew();
    sheet.setStamp(working);
    sheet.chooseTool(SheetTool::Symbol);
    // The stamp is placed centred on the release point; the press point does not decide where it
    // lands.
    drag(sheet, QPoint(100, 100), QPoint(200, 200));
    QCOMPARE(boundsOf(sheet.committed(), Black), stampedMark);

    // A 0 keeps whatever size the working symbol has now.
    const QImage half = zoomedSymbol(fixtureSymbol(), fixtureSymbol(), 50, 50);
    // A zero keeps the working symbol's present 50 × 50, and the other number, 80, is ignored too.
    QCOMPARE(zoomedSymbol(fixtureSymbol(), half, 0, 80).size(), QSize(50, 50));
}

void TestDrawing::stampLeavesTheDrawingVisible()
{
    InstallationSheet sheet;
    sheet.beginNew();
    sheet.chooseTool(SheetTool::Line);
    // The line covers row 200 from x 100 to 300, 201 pixels.
    drag(sheet, QPoint(100, 200), QPoint(300, 200));
    sheet.setStamp(fixtureSymbol());
    sheet.chooseTool(SheetTool::Symbol);
    sheet.press(QPoint(100, 100));
    sheet.move(QPoint(150, 150));
    sheet.move(QPoint(200, 200));
    // The preview follows the pointer, the earlier stamp does not stay.
    QCOMPARE(sheet.sheet().pixel(110, 120), White);
    sheet.release(QPoint(200, 200));

    const QImage &done = sheet.committed();
    // The stamp spans x 150..249 over the line, yet the line stays black there, so the symbol's
    // white does not cover what lies beneath.
    QCOMPARE(done.pixel(155, 200), Black); // line under the symbol's white
    QCOMPARE(done.pixel(200, 200), Black);
    QCOMPARE(done.pixel(245, 200), Black);
    QCOMPARE(boundsOf(done, Black, QRect(150, 150, 100, 40)), FixtureMark.translated(150, 150));
    // The bar at rows 170..179 does not touch row 200, so the counts simply add: 201 line pixels
    // and 300 bar pixels.
    QCOMPARE(countOf(done, Black), 201 + 300);

    // Without a symbol (empty library) placement draws nothing.
    sheet.setStamp(QImage());
    drag(sheet, QPoint(400, 100), QPoint(400, 100));
    QCOMPARE(sheet.committed(), done);
}

void TestDrawing::rotationCycle_data()
{
    QTest::addColumn<int>("click");
    QTest::addColumn<QRect>("mark");

    // Half turn: x -> 100 - x, y -> 100 - y; quarter turn: (x, y) -> (y, 100 - x); mirrors
    // left to right x -> 99 - x, top to bottom y -> 99 - y.
    const QRect half(QPoint(61, 71), QPoint(90, 80));
    const QRect quarter(QPoint(20, 61), QPoint(29, 90));
    QTest::newRow("1 half turn") << 1 << half;
    QTest::newRow("2 quarter turn") << 2 << quarter;
    QTest::newRow("3 half turn") << 3 << half;
    // The half-turn columns 61..90 mirrored by 99 − x become 9..38. Click 5 mirrors the half-turn
    // rows 71..80 to 19..28 instead.
    QTest::newRow("4 half turn mirrored left-right") << 4 << QRect(QPoint(9, 71), QPoint(38, 80));
    QTest::newRow("5 half turn mirrored top-bottom") << 5 << QRect(QPoint(61, 19), QPoint(90, 28));
    QTest::newRow("6 quarter turn") << 6 << quarter;
    QTest::newRow("7 half turn") << 7 << half;
    QTest::newRow("8 quarter turn") << 8 << quarter;
    // Mirrored left to right, the quarter turn's columns 20..29 become 70..79. Top to bottom, its
    // rows 61..90 become 9..38.
    QTest::newRow("9 quarter mirrored left-right") << 9 << QRect(QPoint(70, 61), QPoint(79, 90));
    QTest::newRow("10 quarter mirrored top-bottom") << 10 << QRect(QPoint(20, 9), QPoint(29, 38));
}

void TestDrawing::rotationCycle()
{
    QFETCH(int, click);
    QFETCH(QRect, mark);

    RotationCycle cycle;
    QImage shown;
    // Each click passes the unturned fixture. The cycle's own click count decides which transform
    // comes out.
    for (int i = 0; i < click; ++i)
        shown = cycle.next(fixtureSymbol());
    QCOMPARE(cycle.clicks(), click);
    QCOMPARE(shown.size(), QSize(100, 100));
    QCOMPARE(boundsOf(shown, Black), mark);
    // Every transform moves the bar's 300 pixels without adding, losing or smoothing any.
    QCOMPARE(countOf(shown, Black), 300);
    QCOMPARE(countOther(shown), 0);
}

void TestDrawing::rotationCycleStartsEveryRotationFromWhite()
{
    // A picture black to its edge: the half turn reads outside the picture for the first
    // column and row, which must come out white, not what an earlier rotation left there.
    QImage full(QSize(100, 100), QImage::Format_RGB32);
    full.fill(Black);
    // With x → 100 − x, destination column 0 reads source column 100, just outside the picture, so
    // it must come out white.
    const QImage turned = rotatedSymbol(full, RotationCycle::HalfTurn);
    QCOMPARE(turned.pixel(0, 50), White);
    QCOMPARE(turned.pixel(50, 0), White);
    QCOMPARE(turned.pixel(1, 1), Black);

    RotationCycle cycle;
    cycle.next(full);                                // half turn of a black picture
    // The quarter turn that follows a half turn of an all-black picture must show only the
    // fixture's 300 pixels, nothing left over from before.
    const QImage next = cycle.next(fixtureSymbol()); // quarter turn of the fixture
    QCOMPARE(countOf(next, Black), 300);
}

void TestDrawing::mirrorShowsTheSymbolInHand()
{
    RotationCycle cycle;
    for (int i = 0; i < 3; ++i)
        cycle.next(fixtureSymbol()); // click 3: half turn
    // Another symbol chosen before click 4: the mirror is of its half turn, not the old one.
    const QImage other = fixtureSymbol().mirrored(false, true); // bar at y 70..79
    const QImage shown = cycle.next(other);
    // Half turn of the other: x -> 100 - x, y -> 100 - y; then left to right: x -> 99 - x.
    QCOMPARE(boundsOf(shown, Black), QRect(QPoint(9, 21), QPoint(38, 30)));
}

void TestDrawing::emptyLibraryDoesNothing()
{
    // With no symbol, zooming, every rotation click and stamping all yield nothing, and the sheet
    // stays blank.
    QVERIFY(zoomedSymbol(QImage(), QImage(), 50, 50).isNull());
    RotationCycle cycle;
    for (int i = 0; i < 5; ++i)
        QVERIFY(cycle.next(QImage()).isNull());
    QImage sheet = blankPicture(InstallationSheet::size());
    stampSymbol(sheet, QImage(), QPoint(10, 10));
    QVERIFY(isBlank(sheet));
}

// ---------------------------------------------------------------------------------------------
// Stored pictures

void TestDrawing::pictureBytesArePng()
{
    const QByteArray bytes = pictureBytes(fixtureSymbol());
    // The bytes must begin with the standard PNG file signature, and reading them back must give
    // the same picture.
    QVERIFY(bytes.startsWith("\x89PNG\r\n\x1a\n"));
    const StoredPicture back = corvane::drawing::readPicture(bytes);
    QVERIFY(back.isReadable());
    QCOMPARE(back.image, fixtureSymbol());
}

void TestDrawing::readPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QSize>("size");

    using S = StoredPicture::Status;
    const QImage drawing = blankPicture(InstallationSheet::size());
    // Pictures stored as PNG, BMP or JPEG are all read. A read picture keeps its size and is
    // converted to RGB32.
    QTest::newRow("png") << encoded(drawing, "PNG") << int(S::Readable) << drawing.size();
    QTest::newRow("bmp") << encoded(drawing, "BMP") << int(S::Readable) << drawing.size();
    QTest::newRow("jpeg") << encoded(drawing, "JPG") << int(S::Readable) << drawing.size();
    // Empty bytes mean no picture has been stored yet. This is a status of its own, separate from
    // bytes that cannot be decoded.
    QTest::newRow("empty: no picture yet") << QByteArray() << int(S::Empty) << QSize(0, 0);
    QTest::newRow("text") << QByteArray("not a picture at all") << int(S::Unreadable)
                          << QSize(0, 0);
    // A PNG cut to its first 20 bytes has a valid start but no image data, and must be reported
    // unreadable with a null image.
    QTest::newRow("cut png header")
        << encoded(drawing, "PNG").left(20) << int(S::Unreadable) << QSize(0, 0);
}

void TestDrawing::readPicture()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, status);
    QFETCH(QSize, size);

    const QByteArray before = bytes;
    const StoredPicture read = corvane::drawing::readPicture(bytes);
    // The status is compared as an int, matching the column type it was stored in.
    QCOMPARE(int(read.status), status);
    QCOMPARE(read.image.size(), size);
    if (read.isReadable())
        QCOMPARE(read.image.format(), QImage::Format_RGB32);
    // Reading must not change the caller's bytes.
    QCOMPARE(bytes, before);
}

void TestDrawing::symbolOfAnotherSizeIsScaledForUse()
{
    // Doubling the fixture puts the bar at 20..79 by 40..59. Reading it as a symbol scales back to
    // 100 × 100, so the bar returns to FixtureMark.
    const QImage big = fixtureSymbol().scaled(200, 200);
    const QByteArray bytes = encoded(big, "BMP");
    const StoredPicture symbol = readSymbol(bytes);
    QVERIFY(symbol.isReadable());
    QCOMPARE(symbol.image.size(), QSize(100, 100));
    QCOMPARE(boundsOf(symbol.image, Black), FixtureMark);

    // Transparent parts read as white.
    QImage clear(QSize(100, 100), QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    clear.setPixel(5, 5, Black);
    const StoredPicture fromClear = readSymbol(encoded(clear, "PNG"));
    // Only the one black pixel stays non-white. Every transparent pixel, 9,999 of them, must read
    // as pure White.
    QCOMPARE(countOf(fromClear.image, White), 100 * 100 - 1);

    QVERIFY(readSymbol(QByteArray("garbage")).isUnreadable());
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestDrawing)
#include "tst_drawing.moc"
