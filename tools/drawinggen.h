#pragma once

#include <QImage>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace corvane::gen {

// Symbols and installation drawings made the way a user makes them: every stroke, circle,
// text and stamp goes through the drawing core's tools, so the pictures are those the
// screens would have stored.

struct DrawnSymbol
{
    QString code;
    QString description;
    QImage picture; // 100 x 100, black on white
};

// The dozen electrical symbols of the demo: socket, switch, lamp, breaker, differential,
// ground, fuse, motor, transformer, junction box, meter, bell.
QList<DrawnSymbol> demoSymbols();

// Symbol `index` of a generated library: one of the dozen with its serial number written in
// a corner, so that no two pictures of the library are the same.
DrawnSymbol generatedSymbol(int index);

// Installation drawing `index` (545 x 425): a plan of rooms with walls, a switchboard box,
// nodes, wires, symbols of `library` stamped (some zoomed), texts. The first two are the
// demo's: a flat on the grid and a workshop.
QImage generatedDrawing(int index, const QList<DrawnSymbol> &library);

// Appends `symbols` generated symbols to SIMBOLI and `drawings` drawings to PROGETTI, inside
// the caller's transaction; the same sizes always give the same bytes.
bool writeDrawingRows(QSqlDatabase &db, int symbols, int drawings, QString *error);

// The demo's symbols and its two drawings, written when their tables are empty.
bool writeDemoDrawings(QSqlDatabase &db, QString *error);

} // namespace corvane::gen
