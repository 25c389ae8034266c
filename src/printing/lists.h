#pragma once

#include "printsurface.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace corvane::printing {

// The people list of the customers, suppliers and collaborators screens, on a
// landscape page: the title, two empty lines, the heading of the six column names
// (each left-aligned in 20 characters followed by ten blanks, from 5 mm), then one
// line a person with the six values cut to 28 characters at 5, 56, 107, 157, 208
// and 259 mm. A new page begins whenever one is full. The caller has set the font.
void drawPersonList(PrintSurface &surface, const QString &title, const QStringList &columns,
                    const QList<QStringList> &rows, double pageHeightMm);

// The documents of one customer: the title line, an empty line, then for each
// document one line per column (the name left-aligned in 20 characters at 5 mm,
// four blanks, the value at 50 mm), and a line of 57 underscores at 5 mm after
// each document. Column captions can be renamed (Totale_lire -> "Totale Euro").
void drawDocumentList(PrintSurface &surface, const QString &titleLine, const QStringList &columns,
                      const QList<QVariantList> &rows, double pageHeightMm);

} // namespace corvane::printing
