/*
 * Draws the plain lists (people, stock records and documents) inside the frame beginListFrame sets
 * up, with the origin at the frame's corner. Every line passes through makeRoom first, which
 * starts a new page when the next line would pass the frame's bottom. Columns are drawn with
 * textClipped at fixed millimetre positions, each cut ColumnGapMm before the next column or, for
 * the last, at the frame's right edge. The flag given to textClipped is true only for the last
 * text drawn on a line.
 */
#include "lists.h"

#include <QDate>

#include <iterator>

namespace corvane::printing {

namespace {

// Their count fixes how many headings and values a person line holds.
constexpr double kPersonColumnsMm[] = {5, 56, 107, 157, 208, 259};
constexpr int kPersonColumns = int(std::size(kPersonColumnsMm));
// Values are cut to this many characters and then clipped to their column's width as well.
constexpr int kPersonValueWidth = 28;
// Document lists put captions at 5 mm and values at 50 mm.
constexpr double kCaptionMm = 5;
constexpr double kValueMm = 50;

// Starts a new page when the next line would not fit on this one.
void makeRoom(PrintSurface &surface, const ListFrame &frame)
{
    // Checked against the frame's bottom, not the page's, so the margin below the frame stays
    // empty.
    if (surface.y() + surface.lineHeight() > frame.bottom)
        surface.newPage();
}

void emptyLine(PrintSurface &surface, const ListFrame &frame)
{
    makeRoom(surface, frame);
    // The room check runs first, so the blank line itself may open a new page; x goes back to 0.
    surface.moveTo(0, surface.y() + surface.lineHeight());
}

void lineAt(PrintSurface &surface, double xMm, const QString &text, const ListFrame &frame)
{
    makeRoom(surface, frame);
    surface.setX(xMm);
    surface.text(text, true);
}

// Room of person column i: up to the next column, the last one up to the frame's edge.
double personColumnWidth(int i, const ListFrame &frame)
{
    // Column 0 ends at 56 − 2 = 54 mm, so it is 49 mm wide; the last, at 259 mm, runs to
    // frame.right.
    const double end = i + 1 < kPersonColumns ? kPersonColumnsMm[i + 1] - ColumnGapMm : frame.right;
    return end - kPersonColumnsMm[i];
}

QString caption(const QString &column)
{
    // Matched without regard to case; other names are printed as they are.
    if (column.compare(QLatin1String("Totale_lire"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Totale Euro");
    if (column.compare(QLatin1String("Luogo"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Luogo destinazione");
    return column;
}

QString valueText(const QVariant &value)
{
    // A null value prints as empty text, which skipEmptyValues can then drop; dates take the
    // day/month/year form.
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString();
}

} // namespace

ListFrame beginListFrame(PrintSurface &surface)
{
    const QSizeF paper = surface.pageSize();
    const QRectF printable = surface.printableArea();
    // The corner is the larger of the margin and the printable edge. On A4 with the printable
    // right at 206 mm, right is min(200, 206) − 10 = 190 mm in frame coordinates.
    const QPointF corner(qMax(ListMarginMm, printable.left()), qMax(ListMarginMm, printable.top()));
    // Moving to (0, 0) after setting the origin puts the cursor at the frame's corner.
    surface.setOrigin(corner);
    surface.moveTo(0, 0);
    ListFrame frame;
    frame.right = qMin(paper.width() - ListMarginMm, printable.right()) - corner.x();
    frame.bottom = qMin(paper.height() - ListMarginMm, printable.bottom()) - corner.y();
    return frame;
}

void drawPersonList(PrintSurface &surface, const QString &title, const QStringList &columns,
                    const QList<QStringList> &rows)
{
    const ListFrame frame = beginListFrame(surface);
    lineAt(surface, surface.x(), title, frame);
    emptyLine(surface, frame);
    emptyLine(surface, frame);

    // Each heading stands at its column's x: padding names with blanks only lines
    // them up in a fixed-pitch font.
    makeRoom(surface, frame);
    // At most six headings are drawn; extra names are dropped, and the last one drawn closes the
    // line.
    const int headings = qMin(int(columns.size()), kPersonColumns);
    for (int i = 0; i < headings; ++i)
        surface.textClipped(kPersonColumnsMm[i], personColumnWidth(i, frame), columns[i],
                            i == headings - 1);
    // With no headings nothing closes the heading line, so an empty line takes its place.
    if (headings == 0)
        emptyLine(surface, frame);

    for (const QStringList &row : rows) {
        makeRoom(surface, frame);
        // Every row draws all six columns, absent values as empty text, so each row closes at the
        // last column.
        for (int i = 0; i < kPersonColumns; ++i)
            surface.textClipped(kPersonColumnsMm[i], personColumnWidth(i, frame),
                                row.value(i).left(kPersonValueWidth), i == kPersonColumns - 1);
    }
}

namespace {

// A list of columns at fixed places, each cut before the next one.
void drawColumnList(PrintSurface &surface, const QString &title, const QStringList &columns,
                    const QList<QStringList> &rows, const QList<double> &xs)
{
    const ListFrame frame = beginListFrame(surface);
    lineAt(surface, surface.x(), title, frame);
    emptyLine(surface, frame);
    emptyLine(surface, frame);
    auto width = [&](int i) {
        const double end = i + 1 < xs.size() ? xs[i + 1] - ColumnGapMm : frame.right;
        return end - xs[i];
    };
    auto line = [&](const QStringList &texts) {
        makeRoom(surface, frame);
        for (int i = 0; i < xs.size(); ++i)
            surface.textClipped(xs[i], width(i), texts.value(i), i == xs.size() - 1);
    };
    // Headings and rows share one line routine, so each heading takes its column's x and width.
    line(columns);
    for (const QStringList &row : rows)
        line(row);
}

const QString kItemListTitle = QStringLiteral("**** Elenco articoli di magazzino ****");

} // namespace

void drawItemList(PrintSurface &surface, const QStringList &columns, const QList<QStringList> &rows)
{
    // Three columns; the last, from 130 mm, runs to the frame's right edge.
    drawColumnList(surface, kItemListTitle, columns, rows, {5, 25, 130});
}

void drawItemListPreview(PrintSurface &surface, const QStringList &columns, const QList<QStringList> &rows)
{
    drawColumnList(surface, kItemListTitle, columns, rows, {5, 60, 116, 172});
}

void drawDocumentList(PrintSurface &surface, const QString &titleLine, const QStringList &columns,
                      const QList<QVariantList> &rows, const DocumentListStyle &style)
{
    const ListFrame frame = beginListFrame(surface);
    // The caller's bold setting comes back after the title, so the body keeps its font.
    const bool bold = surface.bold();
    if (style.boldTitle)
        surface.setBold(true);
    lineAt(surface, surface.x(), titleLine, frame);
    surface.setBold(bold);
    emptyLine(surface, frame);

    // The default style draws 57 underscores; a style with ruleLength 80 draws 80.
    const QString rule(style.ruleLength, QLatin1Char('_'));
    for (const QVariantList &row : rows) {
        for (int i = 0; i < columns.size(); ++i) {
            // Room is made before each caption and its value goes on the same line, so the two
            // never part across pages.
            makeRoom(surface, frame);
            const QString value = valueText(row.value(i));
            // withValue is false only when skipEmptyValues is on and the text is empty; the
            // caption then closes the line itself.
            const bool withValue = !(style.skipEmptyValues && value.isEmpty());
            // The caption, padded to 20 characters plus four blanks, is clipped to 50 − 2 − 5 = 43
            // mm.
            surface.textClipped(kCaptionMm, kValueMm - ColumnGapMm - kCaptionMm,
                                caption(columns[i]).leftJustified(20) + QStringLiteral("    "),
                                !withValue);
            if (withValue)
                surface.textClipped(kValueMm, frame.right - kValueMm, value, true);
        }
        // The rule goes through lineAt, so it too may open a new page.
        lineAt(surface, kCaptionMm, rule, frame);
    }
}

} // namespace corvane::printing
