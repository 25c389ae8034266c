// The drawing screens over a library of 1,000 symbols and 50 drawings made by the drawing
// core (corvane-gen --simboli 1000 --progetti 50):
// - a drawing with 2,000 symbols placed, 17 texts on it and a stamp in progress, repainted
//   (the sheet composed with its texts and painted; the screen's own repaint), beside bare
//   QPainter drawing the same 545 x 425 picture; one pointer move of symbol placement and
//   one of line preview, on the screen and in the core alone;
// - `simboli` and `cad` opened as the menu opens them (first symbol and drawing shown),
//   beside the plain SQLite queries of the rowids and the first row plus one PNG decode; a
//   move to the next symbol and to the next drawing, beside the plain next row and decode.

#include "benchdata.h"

#include "data/database.h"
#include "drawing/installationsheet.h"
#include "drawing/picturestore.h"
#include "drawing/symboltransform.h"
#include "drawing/ui/cadscreen.h"
#include "drawing/ui/sheetwidgets.h"
#include "drawing/ui/simboliscreen.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace corvane;
using drawing::InstallationSheet;
using drawing::ui::CadScreen;
using Tool = InstallationSheet::Tool;

namespace {

constexpr int kPlacedSymbols = 2000;
constexpr int kStampSide = 40;

ui::AppContext &context()
{
    static ui::AppContext *ctx = bench::quietContext(bench::drawingFolder());
    return *ctx;
}

// The first symbols of the library as the installation screen reads them.
const QList<QImage> &library()
{
    static const QList<QImage> symbols = [] {
        QList<QImage> out;
        QSqlDatabase db = context().db();
        QSqlQuery q = data::select(db, QStringLiteral("SELECT SIMBOLO FROM SIMBOLI ORDER BY rowid "
                                                      "LIMIT 50"));
        while (q.next())
            out << drawing::readSymbol(q.value(0).toByteArray()).image;
        if (out.isEmpty())
            qFatal("the symbol library is empty");
        return out;
    }();
    return symbols;
}

// Places spread over the sheet, the same at every run.
QList<QPoint> places(int count, quint32 seed)
{
    QRandomGenerator r(seed);
    QList<QPoint> out;
    for (int i = 0; i < count; ++i)
        out << QPoint(r.bounded(InstallationSheet::Width), r.bounded(InstallationSheet::Height));
    return out;
}

QPoint textPlace(int i)
{
    return {10 + (i % 4) * 130, 20 + (i / 4) * 70};
}

// Where the stamp in progress and the line preview are: clear of every text.
const QPoint kBusyPoint(480, 400);

// The core's sheet: the grid, 2,000 symbols placed (press, move, release), 17 texts still
// movable, and a stamp being dragged.
InstallationSheet &busySheet()
{
    static InstallationSheet sheet = [] {
        InstallationSheet s;
        s.beginNew();
        s.drawGrid();
        s.chooseTool(Tool::Symbol);
        const QList<QImage> &symbols = library();
        const QList<QPoint> at = places(kPlacedSymbols, 2000);
        for (int i = 0; i < kPlacedSymbols; ++i) {
            const QImage &lib = symbols[i % symbols.size()];
            s.setStamp(drawing::zoomedSymbol(lib, lib, kStampSide, kStampSide));
            s.press(at[i]);
            s.move(at[i]);
            s.release(at[i]);
        }
        for (int i = 0; i < InstallationSheet::MaxTexts; ++i) {
            const int index = s.addText();
            s.setNewestText(QStringLiteral("Linea %1 - 2,5 mm2").arg(i + 1));
            s.moveText(index, textPlace(i));
        }
        s.setStamp(drawing::zoomedSymbol(symbols[0], symbols[0], kStampSide, kStampSide));
        s.press(kBusyPoint);
        s.move(kBusyPoint);
        if (s.texts().size() != InstallationSheet::MaxTexts)
            qFatal("the texts are not on the sheet");
        return s;
    }();
    return sheet;
}

// The same drawing made on the screen itself, through its commands and the pointer events
// of its sheet: "Nuovo", "Griglia", the zoom, "Copia simbolo" and ">" between stamps,
// 17 "Ins/Testo" typed and dragged into place, then a stamp held down.
CadScreen &busyScreen()
{
    static CadScreen *screen = [] {
        auto *s = new CadScreen(context());
        s->resize(1024, 740);
        s->show();
        s->activate();
        s->command(QStringLiteral("nw"))->click();
        drawing::ui::PixelSheet *view = s->sheetView();
        const auto label = [s](const char *name) {
            return s->findChild<drawing::ui::ClickableLabel *>(QLatin1String(name));
        };
        Q_EMIT label("griglia")->clicked();
        s->findChild<QScrollBar *>(QStringLiteral("zoom_larghezza"))->setValue(kStampSide);
        s->findChild<QScrollBar *>(QStringLiteral("zoom_altezza"))->setValue(kStampSide);
        s->command(QStringLiteral("c_simbolo"))->click();
        const QList<QPoint> at = places(kPlacedSymbols, 2000);
        for (int i = 0; i < kPlacedSymbols; ++i) {
            s->command(i % 50 == 0 ? QStringLiteral("PR") : QStringLiteral("AV"))->click();
            Q_EMIT view->pressed(at[i]);
            Q_EMIT view->moved(at[i], true);
            Q_EMIT view->released(at[i]);
        }
        auto *editor = s->findChild<QLineEdit *>(QStringLiteral("editor_testo"));
        const QPoint centre(InstallationSheet::Width / 2, InstallationSheet::Height / 2);
        for (int i = 0; i < InstallationSheet::MaxTexts; ++i) {
            Q_EMIT label("ins_testo")->clicked();
            editor->setText(QStringLiteral("Linea %1 - 2,5 mm2").arg(i + 1));
            Q_EMIT editor->textEdited(editor->text());
            // Grabbed a few pixels into the new text (centred on the sheet) and dropped.
            const QPoint grab = centre + QPoint(8, 5);
            Q_EMIT view->pressed(grab);
            Q_EMIT view->moved(textPlace(i) + QPoint(8, 5), true);
            Q_EMIT view->released(textPlace(i) + QPoint(8, 5));
        }
        s->command(QStringLiteral("c_simbolo"))->click();
        Q_EMIT view->pressed(kBusyPoint);
        Q_EMIT view->moved(kBusyPoint, true);
        if (s->installationSheet().texts().size() != InstallationSheet::MaxTexts)
            qFatal("the texts are not on the screen's sheet");
        return s;
    }();
    return *screen;
}

// ---------------------------------------------------------------- repaint

// One repaint of the busy sheet: the sheet with its texts composed, painted into the
// window's surface.
void BM_RepaintBusyDrawing(benchmark::State &state)
{
    const InstallationSheet &sheet = busySheet();
    QImage target(InstallationSheet::size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&target);
        p.drawImage(QPoint(0, 0), sheet.composed());
    }
    state.counters["texts"] = double(sheet.texts().size());
}

// The screen's own paint of its sheet view (into a picture: the offscreen platform has no
// window surface to repaint).
void BM_RepaintBusyScreen(benchmark::State &state)
{
    CadScreen &s = busyScreen();
    QImage target(InstallationSheet::size(), QImage::Format_RGB32);
    for (auto _ : state)
        s.sheetView()->render(&target);
}

// Floor: bare QPainter drawing the same 545 x 425 picture.
void BM_PlainDrawImage(benchmark::State &state)
{
    const QImage picture = busySheet().composed();
    QImage target(InstallationSheet::size(), QImage::Format_RGB32);
    for (auto _ : state) {
        QPainter p(&target);
        p.drawImage(QPoint(0, 0), picture);
    }
}

// ---------------------------------------------------------------- pointer moves

// Two places the pointer goes back and forth between, clear of the texts.
const QPoint kMoves[2] = {{470, 395}, {490, 405}};

// Symbol placement on the screen: the sheet reset to the committed picture, the stamp, the
// sheet composed with its texts and painted.
void BM_PlacementMoveScreen(benchmark::State &state)
{
    CadScreen &s = busyScreen();
    s.command(QStringLiteral("c_simbolo"))->click();
    Q_EMIT s.sheetView()->pressed(kBusyPoint);
    QImage target(InstallationSheet::size(), QImage::Format_RGB32);
    int i = 0;
    for (auto _ : state) {
        Q_EMIT s.sheetView()->moved(kMoves[i++ % 2], true);
        s.sheetView()->render(&target);
    }
}

void BM_LinePreviewMoveScreen(benchmark::State &state)
{
    CadScreen &s = busyScreen();
    Q_EMIT s.findChild<drawing::ui::ClickableLabel *>(QStringLiteral("linea"))->clicked();
    Q_EMIT s.sheetView()->pressed(QPoint(30, 400));
    QImage target(InstallationSheet::size(), QImage::Format_RGB32);
    int i = 0;
    for (auto _ : state) {
        Q_EMIT s.sheetView()->moved(kMoves[i++ % 2], true);
        s.sheetView()->render(&target);
    }
}

// The same moves in the core alone: no texts composed, nothing painted.
void BM_PlacementMoveCore(benchmark::State &state)
{
    InstallationSheet &sheet = busySheet();
    sheet.chooseTool(Tool::Symbol);
    sheet.press(kBusyPoint);
    int i = 0;
    for (auto _ : state)
        sheet.move(kMoves[i++ % 2]);
}

void BM_LinePreviewMoveCore(benchmark::State &state)
{
    InstallationSheet &sheet = busySheet();
    sheet.chooseTool(Tool::Line);
    sheet.press(QPoint(30, 400));
    int i = 0;
    for (auto _ : state)
        sheet.move(kMoves[i++ % 2]);
    sheet.chooseTool(Tool::Symbol);
}

// ---------------------------------------------------------------- the library

// Built, shown and activated as the menu does, then painted once: the first symbol (and
// drawing) on screen. Closing is left out of the time.
template <typename S> void openScreen(benchmark::State &state)
{
    for (auto _ : state) {
        auto s = std::make_unique<S>(context());
        s->resize(1024, 740);
        s->show();
        s->activate();
        benchmark::DoNotOptimize(s->grab().width());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

void BM_OpenSimboli(benchmark::State &state)
{
    openScreen<drawing::ui::SimboliScreen>(state);
}

void BM_OpenCad(benchmark::State &state)
{
    openScreen<CadScreen>(state);
}

const char *const kTables[2] = {"SIMBOLI", "PROGETTI"};
const char *const kPictures[2] = {"SIMBOLO", "PROGETTO"};

// The rowids of a table, its first row and its picture decoded.
qint64 plainOpen(QSqlDatabase &db, int table)
{
    QSqlQuery ids(db);
    ids.setForwardOnly(true);
    ids.exec(QStringLiteral("SELECT rowid FROM ") + QLatin1String(kTables[table]) +
             QStringLiteral(" ORDER BY rowid"));
    QList<qint64> rowids;
    while (ids.next())
        rowids << ids.value(0).toLongLong();
    if (rowids.isEmpty())
        return 0;
    QSqlQuery row(db);
    row.setForwardOnly(true);
    row.prepare(QStringLiteral("SELECT * FROM ") + QLatin1String(kTables[table]) +
                QStringLiteral(" WHERE rowid = ?"));
    row.addBindValue(rowids.first());
    row.exec();
    if (!row.next())
        return 0;
    const QImage picture =
        QImage::fromData(row.value(QLatin1String(kPictures[table])).toByteArray());
    return rowids.size() + picture.width();
}

// Floor of `simboli` (Arg 0): the symbols; of `cad` (Arg 1): the drawings and the symbols.
void BM_PlainOpen(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    for (auto _ : state) {
        qint64 n = plainOpen(db, 0);
        if (state.range(0) == 1)
            n += plainOpen(db, 1);
        benchmark::DoNotOptimize(n);
    }
}

// ">" on `simboli` (the next row with its symbol shown) and on `cad` (the next drawing),
// the screen painted; back to the first row outside the time before the last.
void nextRow(benchmark::State &state, ui::Screen &s, int rows)
{
    QPushButton *next = s.command(QStringLiteral("avanti"));
    QPushButton *first = s.command(QStringLiteral("prim"));
    first->click();
    int at = 0;
    for (auto _ : state) {
        if (++at == rows) {
            state.PauseTiming();
            first->click();
            at = 1;
            state.ResumeTiming();
        }
        next->click();
        benchmark::DoNotOptimize(s.grab().width());
    }
}

void BM_NextSymbolSimboli(benchmark::State &state)
{
    drawing::ui::SimboliScreen s(context());
    s.resize(1024, 740);
    s.show();
    s.activate();
    nextRow(state, s, bench::kDrawingSymbols);
}

void BM_NextDrawingCad(benchmark::State &state)
{
    CadScreen s(context());
    s.resize(1024, 740);
    s.show();
    s.activate();
    nextRow(state, s, bench::kDrawingPlans);
}

// ">" of the symbol library while drawing: the next symbol read, its working copy zoomed.
void BM_NextSymbolCad(benchmark::State &state)
{
    CadScreen &s = busyScreen();
    QPushButton *next = s.command(QStringLiteral("AV"));
    QPushButton *first = s.command(QStringLiteral("PR"));
    first->click();
    int at = 0;
    for (auto _ : state) {
        if (++at == bench::kDrawingSymbols) {
            state.PauseTiming();
            first->click();
            at = 1;
            state.ResumeTiming();
        }
        next->click();
        benchmark::DoNotOptimize(s.grab().width());
    }
}

// Floor of a move: the next row by rowid and its picture decoded.
void BM_PlainNextRow(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const int table = int(state.range(0));
    QSqlQuery row(db);
    row.prepare(QStringLiteral("SELECT rowid, * FROM ") + QLatin1String(kTables[table]) +
                QStringLiteral(" WHERE rowid > ? ORDER BY rowid LIMIT 1"));
    qint64 at = 0;
    for (auto _ : state) {
        row.bindValue(0, at);
        row.exec();
        if (!row.next()) {
            at = 0;
            continue;
        }
        at = row.value(0).toLongLong();
        const QImage picture =
            QImage::fromData(row.value(QLatin1String(kPictures[table])).toByteArray());
        benchmark::DoNotOptimize(picture.width());
    }
}

} // namespace

BENCHMARK(BM_RepaintBusyDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RepaintBusyScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainDrawImage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlacementMoveScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinePreviewMoveScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlacementMoveCore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LinePreviewMoveCore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenSimboli)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenCad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NextSymbolSimboli)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NextDrawingCad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_NextSymbolCad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainNextRow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    context(); // data generated before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
