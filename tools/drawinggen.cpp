/*
 * Builds demo data for the drawing tables. Symbol pictures are drawn by replaying designer
 * gestures on a SymbolSheet, and installation plans are drawn on an InstallationSheet by stamping
 * those symbols. designs() holds each symbol as a code, a description and a drawing routine;
 * drawDesign runs that routine through a SymbolPen, and demoSymbols and generatedSymbol build on
 * it. generatedDrawing returns the fixed flat or workshop plan for indices 0 and 1 and a seeded
 * random plan after that, all drawn with a PlanPen. writeDrawingRows and writeDemoDrawings store
 * the pictures as bytes in SIMBOLI and PROGETTI, stopping at the first failed insert.
 */
#include "drawinggen.h"

#include "data/database.h"
#include "data/textkeys.h"
#include "drawing/installationsheet.h"
#include "drawing/picturestore.h"
#include "drawing/symbolsheet.h"
#include "drawing/symboltransform.h"

#include <QRandomGenerator>
#include <QVariantMap>
#include <cmath>
#include <functional>
#include <numbers>

namespace corvane::gen {

using drawing::InstallationSheet;
using drawing::SymbolSheet;

namespace {

// A symbol drawn as the user draws it in the designer: a tool chosen, the pointer pressed,
// moved and released, the click that follows. Strokes are two pixels wide, so a symbol
// stamped at half size keeps every line.
class SymbolPen
{
public:
    // Every stroke goes onto the new blank sheet that beginNew starts here.
    SymbolPen() { m_sheet.beginNew(); }

    void line(QPoint from, QPoint to) { stroke(SymbolSheet::Tool::Line, from, to); }
    // The outline from `a` to `b`, both included.
    void box(QPoint a, QPoint b) { stroke(SymbolSheet::Tool::Box, a, b + QPoint(1, 1)); }
    // A zero-length drag: press, move and release all at the same point.
    void node(QPoint at) { stroke(SymbolSheet::Tool::Node, at, at); }
    // One of the designer's circles: sample 0 to 3 (radius 3, 6, 10, 15).
    void circle(QPoint centre, int sample)
    {
        // A circle is picked by sample rather than sized by the drag, so pressing and releasing at
        // the centre places it.
        m_sheet.chooseCircle(sample);
        m_sheet.chooseLineWidth(2);
        drag(centre, centre);
    }
    // Larger circles and arcs by free hand, pixel after pixel, two pixels wide. Angles in
    // degrees, counter-clockwise from the right.
    void arc(QPoint centre, int radius, double fromDegrees, double toDegrees)
    {
        // The tool is switched only when it differs, as in stroke.
        if (m_sheet.tool() != SymbolSheet::Tool::Freehand)
            m_sheet.chooseTool(SymbolSheet::Tool::Freehand);
        // Two passes, at radius-1 and radius, give the two-pixel width: radius 20 draws rings of
        // 19 and 20.
        for (int r = radius - 1; r <= radius; ++r) {
            QPoint last(-1, -1);
            bool pressed = false;
            // Angles advance in half-degree steps. Because y is subtracted, angles run
            // counter-clockwise on screen: 90 degrees at centre (50,45) with radius 20 lands on
            // (50,25).
            for (double a = fromDegrees; a <= toDegrees; a += 0.5) {
                const double rad = a * std::numbers::pi / 180.0;
                const QPoint at(centre.x() + int(std::lround(r * std::cos(rad))),
                                centre.y() - int(std::lround(r * std::sin(rad))));
                // Neighbouring steps often round to the same pixel; skipping them avoids repeated
                // moves.
                if (at == last)
                    continue;
                if (!pressed) {
                    m_sheet.press(at);
                    pressed = true;
                }
                m_sheet.move(at);
                last = at;
            }
            // Each ring is released at its last pixel and followed by a click, like any other
            // stroke.
            m_sheet.release(last);
            m_sheet.click();
        }
    }
    void text(const QString &text, QPoint topLeft)
    {
        // A text needs beginText before writeText places it.
        m_sheet.beginText();
        m_sheet.writeText(text, topLeft);
    }
    QImage picture() const { return m_sheet.picture(); }

private:
    // The tool is changed only when needed, but the line width is set again on every stroke.
    void stroke(SymbolSheet::Tool tool, QPoint from, QPoint to)
    {
        if (m_sheet.tool() != tool)
            m_sheet.chooseTool(tool);
        m_sheet.chooseLineWidth(2);
        drag(from, to);
    }
    // Every gesture ends with a click after the release, in this fixed order.
    void drag(QPoint from, QPoint to)
    {
        m_sheet.press(from);
        m_sheet.move(to);
        m_sheet.release(to);
        m_sheet.click();
    }

    SymbolSheet m_sheet;
};

// The breaker's moving contact and its marks; the differential adds its toroid.
void breakerContact(SymbolPen &p)
{
    p.line({50, 90}, {50, 66});
    p.line({50, 66}, {36, 40});
    p.line({50, 36}, {50, 10});
    p.line({46, 32}, {54, 40});
    p.line({46, 40}, {54, 32});
}

// code is read as Latin-1 and description as UTF-8 when drawDesign builds the DrawnSymbol.
struct Design
{
    const char *code;
    const char *description;
    std::function<void(SymbolPen &)> draw;
};

const QList<Design> &designs()
{
    // Built once on first call. The list order must match enum Symbol, whose values index the
    // library built from it: PRESA is Socket and CAMPANELLO is Bell.
    static const QList<Design> all = {
        {"PRESA", "Presa 2P+T 10/16A",
         [](SymbolPen &p) {
             // Running from 180 to 360 degrees draws the lower half. At 270 degrees y is 45 + 20 =
             // 65, where the lead at (50,65) starts.
             p.arc({50, 45}, 20, 180, 360);
             p.line({30, 45}, {70, 45});
             p.line({50, 45}, {50, 36});
             p.line({38, 36}, {62, 36});
             p.line({50, 65}, {50, 90});
             p.text(QStringLiteral("2P+T"), {30, 12});
         }},
        {"INTERR", "Interruttore unipolare",
         [](SymbolPen &p) {
             p.line({10, 55}, {32, 55});
             p.circle({36, 55}, 0);
             p.line({39, 52}, {66, 34});
             p.circle({66, 55}, 0);
             p.line({70, 55}, {90, 55});
         }},
        {"LAMPADA", "Punto luce (lampada)",
         [](SymbolPen &p) {
             p.circle({50, 50}, 3);
             p.line({40, 40}, {60, 60});
             p.line({40, 60}, {60, 40});
             p.line({10, 50}, {34, 50});
             p.line({66, 50}, {90, 50});
         }},
        {"MAGNETOT", "Interruttore magnetotermico",
         [](SymbolPen &p) {
             breakerContact(p);
             p.box({60, 52}, {74, 70});
             p.line({60, 52}, {74, 70});
             p.text(QStringLiteral("MT"), {60, 14});
         }},
        {"DIFFER", "Interruttore differenziale 30mA",
         [](SymbolPen &p) {
             breakerContact(p);
             // A full ring of radius 9 centred at (50,78); the lead from x 59 starts on its right
             // edge.
             p.arc({50, 78}, 9, 0, 360);
             p.line({59, 78}, {76, 78});
             p.line({76, 78}, {76, 50});
             p.line({76, 50}, {44, 50});
             p.text(QStringLiteral("Id"), {60, 14});
         }},
        {"TERRA", "Collegamento a terra",
         [](SymbolPen &p) {
             p.line({50, 10}, {50, 50});
             p.line({28, 50}, {72, 50});
             p.line({36, 60}, {64, 60});
             p.line({44, 70}, {56, 70});
         }},
        {"FUSIBILE", "Fusibile",
         [](SymbolPen &p) {
             p.line({50, 10}, {50, 90});
             p.box({38, 25}, {62, 75});
         }},
        {"MOTORE", "Motore trifase",
         [](SymbolPen &p) {
             // With radius 22 around (50,50), the leads end at y 28 and start at y 72, on the
             // ring's top and bottom.
             p.arc({50, 50}, 22, 0, 360);
             p.line({50, 10}, {50, 28});
             p.line({50, 72}, {50, 90});
             p.text(QStringLiteral("M"), {45, 36});
             p.text(QStringLiteral("3~"), {44, 50});
         }},
        {"TRASFORM", "Trasformatore",
         [](SymbolPen &p) {
             // Two rings of radius 16 whose centres are 26 apart, so they overlap. The leads meet
             // them at 37 - 16 = 21 and 63 + 16 = 79.
             p.arc({50, 37}, 16, 0, 360);
             p.arc({50, 63}, 16, 0, 360);
             p.line({50, 10}, {50, 21});
             p.line({50, 79}, {50, 90});
         }},
        {"SCATOLA", "Scatola di derivazione",
         [](SymbolPen &p) {
             p.box({30, 30}, {70, 70});
             p.line({10, 50}, {90, 50});
             p.line({50, 10}, {50, 90});
             p.node({50, 50});
         }},
        {"CONTATORE", "Contatore di energia",
         [](SymbolPen &p) {
             p.box({22, 30}, {78, 70});
             p.line({10, 50}, {21, 50});
             p.line({79, 50}, {90, 50});
             p.text(QStringLiteral("kWh"), {37, 43});
         }},
        {"CAMPANELLO", "Campanello",
         [](SymbolPen &p) {
             // The upper half-ring from 0 to 180 degrees is closed by the line at y 60.
             p.arc({50, 60}, 22, 0, 180);
             p.line({28, 60}, {72, 60});
             p.line({42, 60}, {42, 88});
             p.line({58, 60}, {58, 88});
         }},
    };
    return all;
}

// The serial is written at the bottom left only when it is non-empty; demoSymbols passes an empty
// one.
DrawnSymbol drawDesign(const Design &d, const QString &serial)
{
    SymbolPen pen;
    d.draw(pen);
    if (!serial.isEmpty())
        pen.text(serial, {2, 86});
    return {QString::fromLatin1(d.code), QString::fromUtf8(d.description), pen.picture()};
}

// A drawing made with the installation sheet's tools, as on the screen.
class PlanPen
{
public:
    // Starts a new blank installation sheet before any tool is used.
    PlanPen() { m_sheet.beginNew(); }

    void grid() { m_sheet.drawGrid(); }
    void line(QPoint from, QPoint to) { stroke(InstallationSheet::Tool::Line, from, to); }
    // A wall: two lines four pixels apart.
    void wall(QPoint from, QPoint to)
    {
        // Only x is compared. A wall with equal x ends is doubled four pixels to the right; any
        // other wall is doubled four pixels down.
        const QPoint side = from.x() == to.x() ? QPoint(4, 0) : QPoint(0, 4);
        line(from, to);
        line(from + side, to + side);
    }
    // The outline from `a` to `b`, both included.
    void box(QPoint a, QPoint b) { stroke(InstallationSheet::Tool::Box, a, b + QPoint(1, 1)); }
    void node(QPoint at) { stroke(InstallationSheet::Tool::Node, at, at); }
    // A library symbol zoomed to `side` pixels and stamped centred on `at`; a quarter turn
    // when asked.
    void stamp(const QImage &symbol, QPoint at, int side, bool turned = false)
    {
        // The symbol is scaled to side by side pixels before the optional quarter turn, and the
        // result becomes the sheet's stamp.
        QImage working = drawing::zoomedSymbol(symbol, symbol, side, side);
        if (turned)
            working = drawing::rotatedSymbol(working, drawing::RotationCycle::QuarterTurn);
        m_sheet.setStamp(working);
        // The Symbol tool is chosen on every stamp; press, move and release at one point place a
        // single copy.
        m_sheet.chooseTool(InstallationSheet::Tool::Symbol);
        m_sheet.press(at);
        m_sheet.move(at);
        m_sheet.release(at);
    }
    // A text placed with its top-left corner at `topLeft`, flattened at the next release or
    // at the end.
    void text(const QString &typed, QPoint topLeft)
    {
        // The index returned by addText lets moveText position the text that setNewestText has
        // just filled.
        const int index = m_sheet.addText();
        m_sheet.setNewestText(typed);
        m_sheet.moveText(index, topLeft);
    }
    QImage finish() { return m_sheet.flattenForSave(); }

private:
    void stroke(InstallationSheet::Tool tool, QPoint from, QPoint to)
    {
        // Unlike SymbolPen, the tool is chosen on every stroke and no line width is set.
        m_sheet.chooseTool(tool);
        m_sheet.press(from);
        m_sheet.move(to);
        m_sheet.release(to);
    }

    InstallationSheet m_sheet;
};

// Each value is a position in designs() and in the library built from it, so the order must stay
// the same.
enum Symbol {
    Socket,
    Switch,
    Lamp,
    Breaker,
    Differential,
    Ground,
    Fuse,
    Motor,
    Transformer,
    JunctionBox,
    Meter,
    Bell
};

// The demo flat on the grid: four rooms, the switchboard by the entrance, lights, sockets
// and switches wired from junction boxes.
QImage flatPlan(const QList<DrawnSymbol> &lib)
{
    // The index wraps over a shorter library: with five symbols, Meter (10) becomes entry 0.
    // generatedDrawing returns before any plan runs when the library is empty, which keeps the
    // modulo off zero.
    const auto sym = [&](Symbol s) { return lib.value(s % lib.size()).picture; };
    PlanPen p;
    p.grid();
    // Two nested boxes four pixels apart form the double outer wall.
    p.box({20, 20}, {524, 404});
    p.box({24, 24}, {520, 400});
    // Inner walls, with door openings.
    p.wall({280, 24}, {280, 110});
    p.wall({280, 160}, {280, 246});
    p.wall({24, 246}, {120, 246});
    p.wall({170, 246}, {400, 246});
    p.wall({450, 246}, {520, 246});
    p.wall({300, 250}, {300, 400});
    // The switchboard with its meter and earth.
    p.box({40, 330}, {100, 380});
    p.line({40, 345}, {100, 345});
    p.stamp(sym(Meter), {140, 355}, 60);
    p.stamp(sym(Ground), {70, 290}, 50);
    p.line({70, 310}, {70, 329});
    // Wiring: junction boxes and the lines from the board.
    p.node({150, 300});
    p.node({420, 300});
    p.node({150, 190});
    p.node({400, 190});
    p.line({100, 355}, {110, 355});
    p.line({101, 340}, {150, 300});
    p.line({150, 300}, {420, 300});
    p.line({150, 300}, {150, 190});
    p.line({420, 300}, {400, 190});
    p.line({150, 190}, {150, 134});
    p.line({400, 190}, {400, 134});
    p.line({420, 300}, {420, 341});
    // Lights in the middle of the rooms, switches by the doors, sockets on the walls.
    p.stamp(sym(Lamp), {150, 125}, 60);
    p.stamp(sym(Lamp), {400, 125}, 60);
    p.stamp(sym(Lamp), {420, 350}, 60);
    p.stamp(sym(Switch), {120, 222}, 50);
    p.stamp(sym(Switch), {450, 222}, 50);
    p.stamp(sym(Socket), {60, 190}, 50);
    p.stamp(sym(Socket), {240, 60}, 50);
    // Rotated a quarter turn for the socket on the right-hand wall.
    p.stamp(sym(Socket), {490, 190}, 50, true);
    p.stamp(sym(JunctionBox), {230, 300}, 50);
    p.stamp(sym(Bell), {210, 375}, 50);
    p.text(QStringLiteral("Soggiorno"), {110, 40});
    p.text(QStringLiteral("Camera"), {370, 40});
    p.text(QStringLiteral("Cucina"), {330, 370});
    p.text(QStringLiteral("Ingresso"), {180, 262});
    p.text(QStringLiteral("QE"), {56, 353});
    // Placed at y 408, below the outline's bottom edge at 404.
    p.text(QStringLiteral("Appartamento Via dei Tigli 4 - piano 1"), {210, 408});
    return p.finish();
}

// The demo workshop: one hall, the machine board with its breakers, two motors and the
// transformer of the control circuit.
QImage workshopPlan(const QList<DrawnSymbol> &lib)
{
    const auto sym = [&](Symbol s) { return lib.value(s % lib.size()).picture; };
    PlanPen p;
    p.box({15, 15}, {529, 409});
    p.box({19, 19}, {525, 405});
    p.wall({19, 300}, {180, 300});
    p.wall({230, 300}, {230, 405});
    // The machine board.
    p.box({30, 40}, {250, 150});
    p.stamp(sym(Breaker), {70, 95}, 70);
    p.stamp(sym(Differential), {140, 95}, 70);
    p.stamp(sym(Fuse), {210, 95}, 70);
    p.line({250, 70}, {330, 70});
    p.line({250, 120}, {330, 200});
    p.node({330, 70});
    p.node({330, 200});
    // Each motor fed from above.
    for (int y : {70, 200}) {
        p.line({330, y}, {400, y});
        p.line({400, y}, {400, y - 30});
        p.line({400, y - 30}, {470, y - 30});
        p.line({470, y - 30}, {470, y - 12});
        p.stamp(sym(Motor), {470, y + 20}, 80);
    }
    p.stamp(sym(Transformer), {120, 215}, 70);
    p.line({120, 150}, {120, 180});
    p.stamp(sym(Lamp), {390, 350}, 60);
    p.stamp(sym(Switch), {280, 350}, 50);
    p.line({304, 350}, {360, 350});
    p.stamp(sym(Socket), {110, 355}, 60);
    p.line({120, 250}, {110, 325});
    p.text(QStringLiteral("Quadro macchine QM"), {50, 22});
    p.text(QStringLiteral("M1 tornio"), {415, 134});
    p.text(QStringLiteral("M2 trapano"), {415, 264});
    p.text(QStringLiteral("24V"), {150, 240});
    p.text(QStringLiteral("Ufficio"), {60, 315});
    p.text(QStringLiteral("Officina - capannone B"), {300, 300});
    return p.finish();
}

// A generated plan: rooms split at places of its own, wired lights, sockets and switches.
QImage randomPlan(int index, const QList<DrawnSymbol> &lib)
{
    // A fixed seed per index makes each index always give the same plan. Adding, removing or
    // reordering any r call changes every generated plan.
    QRandomGenerator r(quint32(41000 + index));
    const auto sym = [&](Symbol s) { return lib.value(s % lib.size()).picture; };
    PlanPen p;
    // Only even indices get the grid.
    if (index % 2 == 0)
        p.grid();
    p.box({20, 20}, {524, 404});
    p.box({24, 24}, {520, 400});
    // The upper bound is exclusive: splitX falls in 180 to 359 and splitY in 150 to 279.
    const int splitX = r.bounded(180, 360);
    const int splitY = r.bounded(150, 280);
    // The vertical wall stops 40 above splitY and the left wall stops 50 short of splitX, leaving
    // two doors.
    p.wall({splitX, 24}, {splitX, splitY - 40});
    p.wall({24, splitY}, {splitX - 50, splitY});
    p.wall({splitX, splitY}, {520, splitY});
    // Placing the board's top at splitY + 30 or lower puts it in the lower rooms. The range stays
    // valid because splitY + 30 is at most 309.
    const QPoint board(r.bounded(40, 120), r.bounded(splitY + 30, 330));
    p.box(board, board + QPoint(50, 40));
    // The centres of the four quarters made by the splits; the lower-left one is shifted 60 to the
    // right.
    const QPoint rooms[] = {{splitX / 2, splitY / 2},
                            {(splitX + 520) / 2, splitY / 2},
                            {splitX / 2 + 60, (splitY + 400) / 2},
                            {(splitX + 520) / 2, (splitY + 400) / 2}};
    const QPoint hub(splitX, splitY + 20);
    p.node(hub);
    p.line(board + QPoint(50, 20), hub);
    for (const QPoint &room : rooms) {
        const QPoint lamp = room + QPoint(r.bounded(-30, 31), r.bounded(-20, 21));
        p.stamp(sym(Lamp), lamp, 60);
        p.node(lamp + QPoint(0, 40));
        p.line(hub, lamp + QPoint(0, 40));
        p.line(lamp + QPoint(0, 40), lamp + QPoint(0, 9));
        // bounded(2) picks a socket or a switch, placed 60 to 89 pixels to the right of the lamp.
        p.stamp(sym(r.bounded(2) ? Socket : Switch), lamp + QPoint(r.bounded(60, 90), 0), 50);
    }
    // Any of the twelve symbols, chosen through the enum.
    p.stamp(sym(Symbol(r.bounded(12))), board + QPoint(90, 20), 50);
    p.text(QStringLiteral("QE"), board + QPoint(16, 12));
    p.text(QStringLiteral("Impianto n. %1").arg(index + 1), {360, 408});
    return p.finish();
}

// insertRow counts as succeeding when it returns zero or more. On failure error receives "TABLE:
// reason", so error must not be null.
bool insert(QSqlDatabase &db, const QString &table, const QVariantMap &values, QString *error)
{
    QString why;
    if (data::insertRow(db, table, values, &why) >= 0)
        return true;
    *error = table + QStringLiteral(": ") + why;
    return false;
}

bool writeSymbol(QSqlDatabase &db, const DrawnSymbol &s, QString *error)
{
    return insert(db, QStringLiteral("SIMBOLI"),
                  {{QStringLiteral("CODICE"), s.code},
                   {QStringLiteral("DESCRIZIONE"), s.description},
                   {QStringLiteral("SIMBOLO"), drawing::pictureBytes(s.picture)}},
                  error);
}

bool writeDrawing(QSqlDatabase &db, const QImage &drawing, QString *error)
{
    return insert(db, QStringLiteral("PROGETTI"),
                  {{QStringLiteral("PROGETTO"), drawing::pictureBytes(drawing)},
                   {QStringLiteral("CODICE"), QString()}},
                  error);
}

bool isEmpty(QSqlDatabase &db, const char *table)
{
    // The table counts as empty when selecting 1 from it gives no valid value.
    return !data::scalar(db, QStringLiteral("SELECT 1 FROM ") + QLatin1String(table)).isValid();
}

} // namespace

// One symbol per design in designs() order, so positions match enum Symbol.
QList<DrawnSymbol> demoSymbols()
{
    QList<DrawnSymbol> out;
    for (const Design &d : designs())
        out << drawDesign(d, QString());
    return out;
}

// With twelve designs, index 13 uses INTERR with serial "14", code "S0014" and the suffix " (2)".
DrawnSymbol generatedSymbol(int index)
{
    const QList<Design> &all = designs();
    DrawnSymbol s = drawDesign(all[index % all.size()], QString::number(index + 1));
    s.code = QStringLiteral("S%1").arg(index + 1, 4, 10, QLatin1Char('0'));
    s.description += QStringLiteral(" (%1)").arg(index / all.size() + 1);
    return s;
}

// An empty library gives a null QImage.
QImage generatedDrawing(int index, const QList<DrawnSymbol> &library)
{
    if (library.isEmpty())
        return {};
    switch (index) {
    case 0:
        return flatPlan(library);
    case 1:
        return workshopPlan(library);
    default:
        return randomPlan(index, library);
    }
}

// Symbols are written first. The drawings stamp the demo library, not the generated symbols just
// written.
bool writeDrawingRows(QSqlDatabase &db, int symbols, int drawings, QString *error)
{
    for (int i = 0; i < symbols; ++i)
        if (!writeSymbol(db, generatedSymbol(i), error))
            return false;
    // With no drawings to write, the library is never built.
    if (drawings <= 0)
        return true;
    const QList<DrawnSymbol> library = demoSymbols();
    for (int i = 0; i < drawings; ++i)
        if (!writeDrawing(db, generatedDrawing(i, library), error))
            return false;
    return true;
}

// Each table is filled only when it is empty, so running this again adds no duplicates. The
// drawings are the two fixed plans.
bool writeDemoDrawings(QSqlDatabase &db, QString *error)
{
    const QList<DrawnSymbol> library = demoSymbols();
    if (isEmpty(db, "SIMBOLI"))
        for (const DrawnSymbol &s : library)
            if (!writeSymbol(db, s, error))
                return false;
    if (isEmpty(db, "PROGETTI"))
        for (int i = 0; i < 2; ++i)
            if (!writeDrawing(db, generatedDrawing(i, library), error))
                return false;
    return true;
}

} // namespace corvane::gen
