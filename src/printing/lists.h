#pragma once

#include "printsurface.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace corvane::printing {

// Lists have no stationery to match: they are drawn in a frame this far in from every
// edge of the paper, inside the border that printers cannot mark, so a list starting
// at (0, 0) of its frame is whole on every printer and the same on all of them.
constexpr double ListMarginMm = 10;
// The blank kept between a column cut to its width and the next column.
constexpr double ColumnGapMm = 2;

// The limits of a list's frame, in the frame's own coordinates.
struct ListFrame
{
    double right = 0;
    double bottom = 0;
};

// Moves (0, 0) to the frame's corner and gives its right and bottom limits: the
// paper less the margin, and never past what the device can print.
ListFrame beginListFrame(PrintSurface &surface);

// The people list of the customers, suppliers and collaborators screens, on a
// landscape page: the title, two empty lines, the six column names, then one line a
// person with the six values cut to 28 characters. Headings and values share their
// column's x (5, 56, 107, 157, 208 and 259 mm) and are cut at the next column. A new
// page begins whenever one is full. The caller has set the font.
void drawPersonList(PrintSurface &surface, const QString &title, const QStringList &columns,
                    const QList<QStringList> &rows);

// The documents of one customer: the title line, an empty line, then for each
// document one line per column (the name left-aligned in 20 characters at 5 mm,
// four blanks, the value at 50 mm), and a line of 57 underscores at 5 mm after
// each document. Column captions can be renamed (Totale_lire -> "Totale Euro").
// Captions are cut before the values' column, values at the frame's right edge.
// A new page begins whenever one is full; a caption and its value never part.
// The style covers the lists drawn the same way with other details (the jobs list:
// a bold title, 80 underscores, no value drawn where there is none).
struct DocumentListStyle
{
    int ruleLength = 57;
    bool boldTitle = false;
    bool skipEmptyValues = false;
};
void drawDocumentList(PrintSurface &surface, const QString &titleLine, const QStringList &columns,
                      const QList<QVariantList> &rows, const DocumentListStyle &style = {});

// The list of the stock records: "**** Elenco articoli di magazzino ****", two empty
// lines, the column names, then one line a record. Each heading stands at its column's
// x like the values under it, every value is cut before the next column, and a new
// page begins whenever one is full. The printed list has its columns at 5, 25 and
// 130 mm (code, description, sale price); the preview's at 5, 60, 116 and 172 mm
// (code, description, extended description, sale price). The caller has set the font.
void drawItemList(PrintSurface &surface, const QStringList &columns, const QList<QStringList> &rows);
void drawItemListPreview(PrintSurface &surface, const QStringList &columns, const QList<QStringList> &rows);

} // namespace corvane::printing
