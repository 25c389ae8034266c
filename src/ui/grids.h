#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QTableView;

namespace corvane::ui {

class AppContext;

// A read-only grid of whole rows over its own item model, named for the settings file
// that keeps its column widths.
QTableView *makeReadOnlyGrid(const QString &name);

// The heading a grid shows over a field: words, not the field's name
// ("TIPO_MOVIMENTO" -> "Tipo movimento").
QString columnHeading(const QString &field);

// True for the fields that hold an amount of money or a stock quantity (shown aligned right).
bool isAmountField(const QString &field);

// Shows a filled grid whose columns hold `fields`, in order: readable headings,
// amounts aligned right, every column as wide as its heading and its values (the
// field itself stays in the heading's Qt::UserRole). A
// column whose width is kept in corvane.ini gets that width (as LEGGI_COLONNE
// gives it), and one the user resized keeps the user's: both win over the fit.
void presentColumns(QTableView *grid, const QStringList &fields, AppContext &ctx);

// Fills a grid made by makeReadOnlyGrid with rows of text, one value per field, and
// presents its columns as above.
void fillGrid(QTableView *grid, const QStringList &fields, const QList<QStringList> &rows,
              AppContext &ctx);

// Moves of a browse-only grid, row by row: the current row (or -1), a row made current
// and selected, and the four moves of the record commands (step -2 first, -1 previous,
// 1 next, 2 last). A move past either end leaves the row as it is and returns false,
// for the caller's beep.
int currentGridRow(const QTableView *grid);
void selectGridRow(QTableView *grid, int row);
bool moveGridRow(QTableView *grid, int step);

} // namespace corvane::ui
