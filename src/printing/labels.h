#pragma once

#include "barcode.h"
#include "core/barcode.h"
#include "data/labels.h"
#include "printsurface.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QPainter;

// The label engine: a project (the sheet of labels and what each label holds) kept in a
// file of ours, and the drawing of one label per row on any print surface.
namespace corvane::printing::labels {

// One thing printed on every label, placed in mm from the label's top-left corner. A
// text may hold variables as {COLUMN}; a barcode takes its content from its text the
// same way.
struct Item
{
    QString text;
    QString fontName = QStringLiteral("Arial");
    double fontSize = 10;
    bool bold = false;
    bool italic = false;
    double x = 0, y = 0, width = 60, height = 5;
    bool barcode = false;

    bool operator==(const Item &) const = default;
};

// The sheet of labels and the items of each label; lengths in mm.
struct Project
{
    QSizeF page{210, 297};
    int columns = 3;
    int rows = 8;
    QSizeF label{70, 36};
    double marginLeft = 0, marginTop = 4.5;
    double gapX = 0, gapY = 0; // between neighbouring labels
    QList<Item> items;

    int perPage() const { return columns * rows; }
    // The label's corner on its page for the index-th label of a page (row by row).
    QPointF labelCorner(int indexOnPage) const;
    bool operator==(const Project &) const = default;
};

enum class Kind { Customers, Items };

// "Predefinito_Label_Clienti.lbl" or "Predefinito_Label_Articoli.lbl".
QString projectFileName(Kind kind);
// The project used while the user has saved none: A4, 3 x 8 labels, the address of the
// customer or the item's code, description, price and barcode.
Project defaultProject(Kind kind);

// The file's text and back; fromJson gives false for anything that is not a project of
// ours (the reason in *error).
QByteArray toJson(const Project &project);
bool fromJson(const QByteArray &json, Project *project, QString *error = nullptr);

// A project file read: a missing file is the default project; one that cannot be read
// gives the default as well, with `problem` saying why (the file is left as it is).
struct Loaded
{
    Project project;
    QString problem;
};
Loaded loadProject(const QString &path, Kind kind);
// Written whole or not at all.
bool saveProject(const QString &path, const Project &project, QString *error = nullptr);

// Variables by name, values as text.
using Values = QHash<QString, QString>;

// The text with each {NAME} replaced by its value without the blanks around it; an unknown
// name is left as typed.
QString substitute(const QString &text, const Values &values);

// What one item puts on a label, placed on the sheet: a text, or a barcode with its
// symbology. A barcode item whose content no symbology holds is printed as text.
struct Piece
{
    enum Kind { Text, Barcode };
    Kind kind = Text;
    QRectF rect; // mm on the page
    QString text;
    QString fontName;
    double fontSize = 10;
    bool bold = false;
    bool italic = false;
    core::Symbology symbology = core::Symbology::Code128;
    printing::Barcode bars; // the barcode, encoded once
};
QList<Piece> layoutLabel(const Project &project, const Values &values, const QPointF &corner);

// Draws the pieces on a surface (barcodes as pictures through zint).
void drawPieces(PrintSurface &surface, const QList<Piece> &pieces);
// The same with a painter whose unit is the mm (the designer's view of one label).
void paintPieces(QPainter &painter, const QList<Piece> &pieces);

// Gives the values of the index-th label.
using RowValues = std::function<Values(int index)>;
// Told how many labels are done; false stops the printing.
using Progress = std::function<bool(int done, int total)>;

// The values of each row read for labels, worked out only for the columns the project
// names (a table has some fifty; a label uses a handful). `rows` must outlive the result.
RowValues rowValues(const Project &project, const data::labels::Rows &rows);

// Every label of `count`, one per row, page after page; no page at all for no rows.
// False when the progress stopped it.
bool drawLabels(PrintSurface &surface, const Project &project, int count, const RowValues &values,
                const Progress &progress = {});

} // namespace corvane::printing::labels
