/*
 * Keeps label sheet projects (the sheet's grid and the items placed on each label) and prints
 * them. A project comes from the defaults or from a JSON file that fromJson checks before use, and
 * loadProject always returns a usable project along with the reason a file was set aside. To
 * print, rowValues maps each data row to the values its items name. layoutLabel then puts one
 * label's substituted items at a corner from labelCorner, and drawLabels walks the labels page by
 * page, handing each to drawPieces; paintPieces draws the same pieces on a painter counted in
 * millimetres.
 */
#include "labels.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>

#include <cmath>

namespace corvane::printing::labels {

namespace {

// The format tag and the highest version that fromJson accepts; toJson writes both.
const QString kFormat = QStringLiteral("corvane-etichette");
constexpr int kVersion = 1;
// Resolution of the barcode pictures put on paper: a narrow bar of an EAN on a label is
// several dots wide. They are kept in one bit a dot, as every picture of a document is
// held until the document ends (thousands of labels).
constexpr double kBarcodeDpi = 300;

// Builds a plain text item; position and size are in millimetres from the label's corner, the font
// size in points.
Item textItem(const QString &text, double x, double y, double w, double h, double size,
              bool bold = false)
{
    Item i;
    i.text = text;
    i.fontSize = size;
    i.bold = bold;
    i.x = x;
    i.y = y;
    i.width = w;
    i.height = h;
    return i;
}

QJsonObject sizeObject(const QSizeF &s)
{
    return {{QStringLiteral("width"), s.width()}, {QStringLiteral("height"), s.height()}};
}

// A missing key leaves *out at its default and counts as read; a present key must be a finite
// number, so a string or null fails the whole read.
bool readNumber(const QJsonObject &o, const QString &key, double *out)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return true; // the default stays
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return false;
    *out = v.toDouble();
    return true;
}

// A missing size keeps both defaults; inside it, a missing width or height keeps that one, so
// {"width": 70} changes only the width.
bool readSize(const QJsonObject &o, const QString &key, QSizeF *out)
{
    const QJsonValue v = o.value(key);
    if (v.isUndefined())
        return true;
    if (!v.isObject())
        return false;
    double w = out->width(), h = out->height();
    if (!readNumber(v.toObject(), QStringLiteral("width"), &w) ||
        !readNumber(v.toObject(), QStringLiteral("height"), &h))
        return false;
    *out = QSizeF(w, h);
    return true;
}

} // namespace

QPointF Project::labelCorner(int indexOnPage) const
{
    // Labels fill a page row by row: with 3 columns, index 4 is row 1, column 1, and its corner
    // lies one label plus one gap right and down from the margins. max(1, columns) keeps a zero
    // column count from dividing by zero.
    const int row = indexOnPage / std::max(1, columns);
    const int column = indexOnPage % std::max(1, columns);
    return {marginLeft + column * (label.width() + gapX),
            marginTop + row * (label.height() + gapY)};
}

QString projectFileName(Kind kind)
{
    return kind == Kind::Customers ? QStringLiteral("Predefinito_Label_Clienti.lbl")
                                   : QStringLiteral("Predefinito_Label_Articoli.lbl");
}

Project defaultProject(Kind kind)
{
    Project p;
    if (kind == Kind::Customers) {
        // The customer lines stand 6 mm apart, starting at y 5.
        p.items = {textItem(QStringLiteral("{RAG_SOC}"), 5, 5, 60, 5, 10, true),
                   textItem(QStringLiteral("{COGNOME} {NOME}"), 5, 11, 60, 5, 10),
                   textItem(QStringLiteral("{INDIRIZZO}"), 5, 17, 60, 5, 10),
                   textItem(QStringLiteral("{CAP} {CITTA} {PROV}"), 5, 23, 60, 5, 10)};
    } else {
        // The barcode item sits below the three text lines; its text is the value the bars encode.
        Item code = textItem(QStringLiteral("{BARCODE}"), 4, 19, 50, 14, 8);
        code.barcode = true;
        p.items = {textItem(QStringLiteral("{CODICE}"), 4, 3, 62, 5, 9, true),
                   textItem(QStringLiteral("{DESCRIZIONE}"), 4, 8, 62, 5, 8),
                   textItem(QStringLiteral("€ {PREZZO_VENDITA}"), 4, 13, 62, 5, 11, true), code};
    }
    return p;
}

QByteArray toJson(const Project &p)
{
    QJsonArray items;
    for (const Item &i : p.items)
        items.append(QJsonObject{{QStringLiteral("text"), i.text},
                                 {QStringLiteral("font"), i.fontName},
                                 {QStringLiteral("size"), i.fontSize},
                                 {QStringLiteral("bold"), i.bold},
                                 {QStringLiteral("italic"), i.italic},
                                 {QStringLiteral("x"), i.x},
                                 {QStringLiteral("y"), i.y},
                                 {QStringLiteral("width"), i.width},
                                 {QStringLiteral("height"), i.height},
                                 {QStringLiteral("barcode"), i.barcode}});
    const QJsonObject root{
        {QStringLiteral("format"), kFormat},
        {QStringLiteral("version"), kVersion},
        {QStringLiteral("page"), sizeObject(p.page)},
        {QStringLiteral("columns"), p.columns},
        {QStringLiteral("rows"), p.rows},
        {QStringLiteral("label"), sizeObject(p.label)},
        {QStringLiteral("margins"),
         QJsonObject{{QStringLiteral("left"), p.marginLeft}, {QStringLiteral("top"), p.marginTop}}},
        {QStringLiteral("gaps"),
         QJsonObject{{QStringLiteral("x"), p.gapX}, {QStringLiteral("y"), p.gapY}}},
        {QStringLiteral("items"), items}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool fromJson(const QByteArray &json, Project *out, QString *error)
{
    auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    QJsonParseError parse;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parse);
    if (doc.isNull() || !doc.isObject())
        return refuse(QStringLiteral("il file non è un progetto di etichette"));
    const QJsonObject root = doc.object();
    // A file of another format is refused before any number is read; a missing version reads as 0
    // and is accepted.
    if (root.value(QStringLiteral("format")).toString() != kFormat)
        return refuse(QStringLiteral("il file non è un progetto di etichette"));
    if (root.value(QStringLiteral("version")).toInt() > kVersion)
        return refuse(QStringLiteral("il progetto è di una versione più recente del programma"));

    Project p;
    // Only the file's items count, so a file with no items key gives a project with no items.
    p.items.clear();
    // Columns and rows are read as doubles so that 2.5 can be refused below instead of being cut
    // to 2.
    double columns = p.columns, rows = p.rows;
    const QJsonObject margins = root.value(QStringLiteral("margins")).toObject();
    const QJsonObject gaps = root.value(QStringLiteral("gaps")).toObject();
    // Margins and gaps missing from the file read as empty objects, so their defaults stay.
    const bool numbersOk = readSize(root, QStringLiteral("page"), &p.page) &&
                           readSize(root, QStringLiteral("label"), &p.label) &&
                           readNumber(root, QStringLiteral("columns"), &columns) &&
                           readNumber(root, QStringLiteral("rows"), &rows) &&
                           readNumber(margins, QStringLiteral("left"), &p.marginLeft) &&
                           readNumber(margins, QStringLiteral("top"), &p.marginTop) &&
                           readNumber(gaps, QStringLiteral("x"), &p.gapX) &&
                           readNumber(gaps, QStringLiteral("y"), &p.gapY);
    if (!numbersOk)
        return refuse(QStringLiteral("misure del foglio non leggibili"));
    // Whole labels on a real sheet: anything else would print nothing or loop on pages.
    if (columns < 1 || rows < 1 || columns > 100 || rows > 200 || columns != std::floor(columns) ||
        rows != std::floor(rows) || p.page.width() <= 0 || p.page.height() <= 0 ||
        p.label.width() <= 0 || p.label.height() <= 0 || p.marginLeft < 0 || p.marginTop < 0 ||
        p.gapX < 0 || p.gapY < 0)
        return refuse(QStringLiteral("misure del foglio non valide"));
    p.columns = int(columns);
    p.rows = int(rows);

    const QJsonValue items = root.value(QStringLiteral("items"));
    if (!items.isUndefined() && !items.isArray())
        return refuse(QStringLiteral("elenco delle voci non leggibile"));
    for (const QJsonValue &v : items.toArray()) {
        if (!v.isObject())
            return refuse(QStringLiteral("voce non leggibile"));
        const QJsonObject o = v.toObject();
        Item i;
        // A missing text, bold, italic or barcode reads as empty or false; a missing font keeps
        // the item's default name.
        i.text = o.value(QStringLiteral("text")).toString();
        i.fontName = o.value(QStringLiteral("font")).toString(i.fontName);
        i.bold = o.value(QStringLiteral("bold")).toBool();
        i.italic = o.value(QStringLiteral("italic")).toBool();
        i.barcode = o.value(QStringLiteral("barcode")).toBool();
        // One unreadable item refuses the whole project, and *out is written only after every item
        // has passed.
        if (!readNumber(o, QStringLiteral("size"), &i.fontSize) ||
            !readNumber(o, QStringLiteral("x"), &i.x) ||
            !readNumber(o, QStringLiteral("y"), &i.y) ||
            !readNumber(o, QStringLiteral("width"), &i.width) ||
            !readNumber(o, QStringLiteral("height"), &i.height) || i.fontSize <= 0 || i.width < 0 ||
            i.height < 0)
            return refuse(QStringLiteral("voce non leggibile"));
        p.items << i;
    }
    *out = p;
    return true;
}

Loaded loadProject(const QString &path, Kind kind)
{
    // Every path returns a project: the defaults when the file is missing, unreadable or refused.
    // problem is set for an open failure or a refusal and stays empty for a missing file.
    Loaded out{defaultProject(kind), QString()};
    QFile file(path);
    if (!file.exists())
        return out;
    if (!file.open(QIODevice::ReadOnly)) {
        out.problem = file.errorString();
        return out;
    }
    Project read;
    QString why;
    if (fromJson(file.readAll(), &read, &why))
        out.project = read;
    else
        out.problem = why;
    return out;
}

bool saveProject(const QString &path, const Project &project, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves the previous project in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toJson(project)) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString substitute(const QString &text, const Values &values)
{
    QString out;
    out.reserve(text.size() + 16);
    qsizetype from = 0;
    while (from < text.size()) {
        // A '{' with no later '}' ends the scan, and the rest is copied as it stands.
        const qsizetype open = text.indexOf(QLatin1Char('{'), from);
        if (open < 0)
            break;
        const qsizetype close = text.indexOf(QLatin1Char('}'), open + 1);
        if (close < 0)
            break;
        // The name is everything between the braces, so "{a{b}" looks up "a{b".
        const QString name = text.mid(open + 1, close - open - 1);
        const auto it = values.constFind(name);
        out += QStringView(text).mid(from, open - from);
        if (it != values.constEnd()) {
            // Stored texts carry the blanks of their field's width (an empty name is ten
            // blanks): they would push the rest of the line aside.
            out += QStringView(*it).trimmed();
        } else {
            // An unknown name is kept with its braces, so a misspelt variable shows on the label.
            out += QStringView(text).mid(open, close - open + 1);
        }
        from = close + 1;
    }
    out += QStringView(text).mid(from);
    return out;
}

QList<Piece> layoutLabel(const Project &project, const Values &values, const QPointF &corner)
{
    QList<Piece> out;
    out.reserve(project.items.size());
    for (const Item &item : project.items) {
        Piece piece;
        // The item's position is relative to the label's corner: item x 4, y 13 on a corner at
        // (10, 20) gives a rect at (14, 33).
        piece.rect = QRectF(corner + QPointF(item.x, item.y), QSizeF(item.width, item.height));
        piece.fontName = item.fontName;
        piece.fontSize = item.fontSize;
        piece.bold = item.bold;
        piece.italic = item.italic;
        // Trimming after substitution lets an item whose variables are all blank drop out; "€
        // {PREZZO_VENDITA}" with a blank price still leaves "€" and prints.
        piece.text = substitute(item.text, values).trimmed();
        if (piece.text.isEmpty())
            continue;
        // A text that makeBarcode cannot encode keeps the piece's default kind, so drawPieces
        // prints it as text.
        if (item.barcode) {
            piece.bars = makeBarcode(piece.text);
            if (!piece.bars.isNull()) {
                piece.kind = Piece::Barcode;
                piece.symbology = core::symbologyFor(piece.text);
            }
        }
        out << piece;
    }
    return out;
}

void drawPieces(PrintSurface &surface, const QList<Piece> &pieces)
{
    for (const Piece &p : pieces) {
        if (p.kind == Piece::Barcode) {
            // The picture size comes from the rect at 300 dots per inch: a 50 × 14 mm item gives
            // 591 × 165 dots, and each side is at least one dot.
            const QSize pixels(std::max(1, qRound(p.rect.width() * kBarcodeDpi / 25.4)),
                               std::max(1, qRound(p.rect.height() * kBarcodeDpi / 25.4)));
            // Threshold dithering to one bit leaves every dot either black or white.
            surface.picture(barcodeImage(p.bars, pixels)
                                .convertToFormat(QImage::Format_Mono, Qt::ThresholdDither),
                            p.rect);
            continue;
        }
        // Fonts change only where the items differ: most labels repeat one or two.
        if (surface.fontName() != p.fontName || surface.fontSize() != p.fontSize ||
            surface.bold() != p.bold || surface.italic() != p.italic)
            surface.setFont(p.fontName, p.fontSize, p.bold, p.italic);
        // Text is drawn from the rect's top-left; the rect's height is never used to clip.
        surface.moveTo(p.rect.left(), p.rect.top());
        // Cut only what passes the item's width: a clip on every text would weigh on the
        // printer's document for nothing.
        if (p.rect.width() > 0 && surface.textWidth(p.text) > p.rect.width())
            surface.textClipped(p.rect.left(), p.rect.width(), p.text);
        else
            surface.text(p.text, false);
    }
}

void paintPieces(QPainter &painter, const QList<Piece> &pieces)
{
    for (const Piece &p : pieces) {
        if (p.kind == Piece::Barcode) {
            painter.fillRect(p.rect, Qt::white);
            drawBarcode(painter, p.rect, p.bars);
            continue;
        }
        // Fonts in points on a painter counted in mm: one point is 25.4 / 72 mm.
        QFont font(p.fontName);
        // The size is set in sixteenths of a millimetre because a pixel size is whole: 10 points
        // is 3.53 mm, or 56 sixteenths after rounding, where whole millimetres would give 4.
        font.setPixelSize(std::max(1, qRound(p.fontSize * 25.4 / 72 * 16)));
        font.setBold(p.bold);
        font.setItalic(p.italic);
        painter.save();
        // Scaling down by 16 brings those sixteenths back to millimetres; the coordinates below
        // are multiplied by 16 to match.
        painter.scale(1.0 / 16, 1.0 / 16);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QFontMetricsF fm(font);
        // The clip is the item's width and two lines of the font high; an item of width 0 is not
        // clipped.
        const QRectF r(p.rect.left() * 16, p.rect.top() * 16, p.rect.width() * 16, fm.height() * 2);
        if (p.rect.width() > 0)
            painter.setClipRect(r);
        // The baseline sits one ascent below the top, so the text's top lines up with the item's
        // y.
        painter.drawText(QPointF(r.left(), r.top() + fm.ascent()), p.text);
        painter.restore();
    }
}

RowValues rowValues(const Project &project, const data::labels::Rows &rows)
{
    // Only the columns that some item names are converted for each row; the pattern takes braced
    // names with no braces inside.
    static const QRegularExpression variable(QStringLiteral("\\{([^{}]*)\\}"));
    QSet<QString> names;
    for (const Item &item : project.items)
        for (auto it = variable.globalMatch(item.text); it.hasNext();)
            names.insert(it.next().captured(1));
    QList<int> used;
    for (int i = 0; i < rows.columns.size(); ++i)
        if (names.contains(rows.columns[i].name))
            used << i;
    // The returned function keeps a reference to rows, which must outlive it; index must be a
    // valid row of rows.values.
    return [&rows, used](int index) {
        Values out;
        const QVariantList &row = rows.values[index];
        for (int c : used)
            out.insert(rows.columns[c].name,
                       data::labels::variable(rows.columns[c], row.value(c)).value);
        return out;
    };
}

bool drawLabels(PrintSurface &surface, const Project &project, int count, const RowValues &values,
                const Progress &progress)
{
    // At least one label goes on a page, so the modulo below never divides by zero; a count of 0
    // draws nothing and returns true.
    const int perPage = std::max(1, project.perPage());
    for (int i = 0; i < count; ++i) {
        // A new page opens before the first label of each page after the first: with 12 labels a
        // page, label 12 starts page two at corner 0.
        if (i > 0 && i % perPage == 0)
            surface.newPage();
        drawPieces(surface, layoutLabel(project, values(i), project.labelCorner(i % perPage)));
        // progress gets the number of labels done and the count after each label; a false answer
        // stops at once and returns false, with the pages drawn so far left on the surface.
        if (progress && !progress(i + 1, count))
            return false;
    }
    return true;
}

} // namespace corvane::printing::labels
