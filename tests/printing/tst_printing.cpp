/*
 * Tests the printing layer with Qt Test. Recording surfaces check where texts, boxes and lines
 * land in millimetres. PDF, system-printer and preview surfaces are rendered and read back with
 * poppler's pdftotext and pdftoppm, so real ink positions can be checked. Helpers in the anonymous
 * namespace draw a sample page, render a page on a named device, find the bounds of dark pixels,
 * and find text columns in layout-preserving PDF text. Each slot builds its own surface, printers
 * or test environment, so tests share no state. Later slots drive the print-job path, which
 * reports failures through dialogs, and the barcode builders.
 */
#include "core/barcode.h"
#include "core/settingsfiles.h"
#include "printing/barcode.h"
#include "printing/cashlist.h"
#include "printing/lists.h"
#include "printing/paintersurface.h"
#include "printing/printers.h"
#include "printing/printjob.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"
#include "ui/context.h"
#include "ui/printjob.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace corvane::printing;
namespace test = corvane::test;
namespace ui = corvane::ui;

namespace {

// Runs pdftotext with -layout, so columns keep their horizontal places as character columns, and
// writes to standard output ("-"). It waits up to 30 s and returns whatever was printed, which is
// empty if the tool cannot run.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A small page: a heading, a line of two pieces, a box and two pages.
void drawSample(PrintSurface &s)
{
    // Draws four texts over two pages. The first text call passes false and keeps its line open,
    // so both pieces share one line; the second passes true and ends it. A box, a line, a page
    // break and one more text follow, and the document is ended, so callers get an ended surface.
    s.setFont(QStringLiteral("Arial"), 12, true);
    s.textAt(20, 15, QStringLiteral("FATTURA N. 7"), true);
    s.setBold(false);
    s.setX(20);
    s.text(QStringLiteral("Cliente: "), false);
    s.text(QStringLiteral("Rossi Impianti"), true);
    s.box(15, 10, 195, 40);
    s.line(15, 45, 195, 45);
    s.newPage();
    s.textAt(20, 15, QStringLiteral("Pagina due"), true);
    s.endDocument();
}

// Both tools are needed: pdftotext for text checks and pdftoppm for page images. Tests that
// compare ink skip the non-preview devices when either tool is missing.
bool hasPoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// The first page of a PDF file as an image.
QImage pdfPage(const QString &path, int dpi)
{
    // With -singlefile, pdftoppm renders only the first page and adds ".png" to the given base
    // name, so the image is read from base + ".png". A failed run leaves no file, which gives a
    // null QImage.
    const QString base = path + QStringLiteral("-page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
             QStringLiteral("-singlefile"), path, base});
    p.waitForFinished(30000);
    return QImage(base + QStringLiteral(".png"));
}

using Draw = std::function<void(PrintSurface &)>;

// Draws one page on a device and gives it back as an image at dpi: "preview" (the
// preview image), "pdf" (the PDF printer's writer) or "printer" (a system printer,
// here writing PDF, as the system printers are set up).
QImage renderOn(const QString &device, int dpi, const Draw &draw, QSizeF *pageMm = nullptr)
{
    // The temporary folder is removed when this function returns. The page image is already loaded
    // into memory by then, so the returned image does not depend on the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    std::shared_ptr<PrintSurface> s;
    // The preview surface draws into images itself and needs neither a PDF nor poppler. Its first
    // page is returned directly; value(0) gives a null image if no page was made.
    if (device == QLatin1String("preview")) {
        auto preview = std::make_shared<PainterSurface>(double(dpi));
        draw(*preview);
        // The page size is read before endDocument, while the surface is still open.
        if (pageMm)
            *pageMm = preview->pageSize();
        preview->endDocument();
        return preview->previewPages().value(0);
    }
    if (device == QLatin1String("pdf")) {
        // The "pdf" device uses the PDF writer, and any other name takes the printer branch below.
        s = beginPdf(path, QStringLiteral("Prova"));
    } else {
        // The printer branch goes through beginOnPrinter with a QPrinter set to write PDF on A4,
        // so its output is rasterised the same way as the PDF writer's.
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        printer->setPageSize(QPageSize(QPageSize::A4));
        s = beginOnPrinter(std::move(printer), QStringLiteral("Prova"));
    }
    draw(*s);
    if (pageMm)
        *pageMm = s->pageSize();
    // A failed end gives a null image, which every caller checks with isNull.
    if (!s->endDocument())
        return QImage();
    // Releases the surface before pdftoppm reads the file, so this function holds no reference to
    // the output while it is rendered.
    s.reset();
    return pdfPage(path, dpi);
}

// The bounds of everything dark on a page, in pixels.
QRect inkBounds(const QImage &page, const QRect &within = QRect())
{
    // A null rectangle means the whole page. Any other area is clamped to the page, so pixel() is
    // never called outside it.
    const QRect area = within.isNull() ? page.rect() : within.intersected(page.rect());
    // The box starts inverted. Each dark pixel shrinks left and top and grows right and bottom,
    // and right still at -1 means no ink was found.
    int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(page.pixel(x, y)) < 160) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
    // The corner points make the rectangle inclusive: a single dark pixel at (5, 7) gives a 1×1
    // rect at (5, 7).
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// The character columns where the words start, in order, on the first line of text
// that begins with the first of them (leading blanks aside); -1 for a word not found.
QList<int> columnsOf(const QString &text, const QStringList &words)
{
    QList<int> at;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // Only the first line whose trimmed text starts with the first word is used; later lines
        // are never examined.
        if (!line.trimmed().startsWith(words.value(0)))
            continue;
        qsizetype from = 0;
        for (const QString &w : words) {
            // Each word is searched for after the end of the previous match, so words sharing a
            // prefix map to successive columns. In "Data  Data Documento", searching "Data" and
            // then "Data Documento" gives 0 and then 6.
            const qsizetype i = line.indexOf(w, from);
            at << int(i);
            // A word that is not found leaves the search start where it was, so the following
            // words are still looked for after the last match.
            from = i < 0 ? from : i + w.size();
        }
        return at;
    }
    // When no line matches, every word is reported as -1.
    return QList<int>(words.size(), -1);
}
} // namespace

// Qt Test runs each private slot as a test. A slot named x_data, when present, supplies the rows
// that test x reads with QFETCH, once per row.
class TestPrinting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ean13_data();
    void ean13();
    void barcodeBars_data();
    void barcodeBars();
    void barcodePicture();
    void recordingKeepsPositions();
    void fontSwitchesBoldSeparately();
    void pdfReadsBack();
    void previewPagesAreA4Plus();
    void pdfPrinterWritesOneFilePerDocument();
    void recordingPrinters();
    void printerFontFromFile();
    void personListLayout();
    void documentListLayout();
    void documentListCaptions_data();
    void documentListCaptions();
    void listsBreakPages();
    void cashListLayout();
    void cashListKeepsColumnsApart();
    void cashListBreaksPages();

    // The three device tests share originIsThePaperCorner_data, so each of them runs on the system
    // printer, the PDF printer and the preview.
    void originIsThePaperCorner_data();
    void originIsThePaperCorner();
    void rightAlignedTextEndsAtItsX_data();
    void rightAlignedTextEndsAtItsX();
    void clippedTextStopsAtItsWidth_data();
    void clippedTextStopsAtItsWidth();
    void alignedAndClippedTextRecorded();
    void pageSizeFromTheSurface();
    void customerListInPdf();
    void cashListInPdf();
    void previewThroughPrinters();
    void printJobNoPrinter();
    void printJobFailures_data();
    void printJobFailures();
    void printJobUsesPrinterFont();
    void failedPdfLeavesNoFile_data();
    void failedPdfLeavesNoFile();
};

// Checks that a recording surface keeps drawSample's positions, page numbers and drawing kinds
// exactly.
void TestPrinting::recordingKeepsPositions()
{
    RecordingSurface s;
    drawSample(s);
    const auto texts = s.texts();
    QCOMPARE(texts.size(), 4);
    // Line height is 1.2 times the point size, converted to millimetres: 12 × 1.2 × 25.4 / 72 =
    // 5.08 mm.
    const double line12 = 12 * 1.2 * 25.4 / 72.0;
    QCOMPARE(texts[0].x, 20.0);
    QCOMPARE(texts[0].y, 15.0);
    // Ending a line goes down one line height and back to the left edge; keeping
    // it moves x past the text.
    QCOMPARE(texts[1].y, 15.0 + line12);
    QCOMPARE(texts[1].x, 20.0);
    QCOMPARE(texts[2].y, texts[1].y);
    QCOMPARE(texts[2].x, 20.0 + s.textWidth(QStringLiteral("Cliente: ")));
    // Page two's only text starts at y 15 and ends its line, so y is left at 15 + 5.08.
    QCOMPARE(s.y(), 15.0 + line12); // after the last text of page two
    // Pages count from 0, so the fourth text, drawn after newPage, is on page 1.
    QCOMPARE(texts[3].page, 1);
    QCOMPARE(s.pageCount(), 2);
    QVERIFY(s.ended());
    QCOMPARE(s.items().at(2).kind, RecordingSurface::Item::Text);
    // The box and the line are found by scanning every item, since this test does not fix their
    // places in the list.
    bool box = false, line = false;
    for (const auto &i : s.items()) {
        box = box || (i.kind == RecordingSurface::Item::Box && i.x == 15 && i.y2 == 40);
        line = line || (i.kind == RecordingSurface::Item::Line && i.y == 45);
    }
    QVERIFY(box && line);
}

// Checks that setBold and setItalic each change one style only, while the font name and size from
// setFont carry through.
void TestPrinting::fontSwitchesBoldSeparately()
{
    RecordingSurface s;
    s.setFont(QStringLiteral("Courier New"), 9);
    s.setBold(true);
    s.text(QStringLiteral("A"));
    s.setItalic(true);
    s.setBold(false);
    s.text(QStringLiteral("B"));
    const auto t = s.texts();
    QCOMPARE(t[0].font, QStringLiteral("Courier New"));
    QVERIFY(t[0].bold && !t[0].italic);
    QVERIFY(!t[1].bold && t[1].italic);
    QCOMPARE(t[1].size, 9.0);
}

void TestPrinting::pdfReadsBack()
{
    // Only pdftotext is needed here, so this test skips on that tool alone rather than on
    // hasPoppler.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prova.pdf"));
    {
        // The surface is destroyed when this block ends, before the file is read; drawSample has
        // already ended the document.
        auto s = beginPdf(path, QStringLiteral("Prova"));
        QVERIFY(s);
        drawSample(*s);
    }
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("FATTURA N. 7")), qPrintable(text));
    // The -layout output keeps the two text pieces on one line, so they read back as one string.
    QVERIFY(text.contains(QStringLiteral("Cliente: Rossi Impianti")));
    QVERIFY(text.contains(QStringLiteral("Pagina due")));
    // pdftotext ends each page with a form feed, so two pages give two '\f' characters.
    QCOMPARE(text.count(QLatin1Char('\f')), 2); // two pages
}

void TestPrinting::previewPagesAreA4Plus()
{
    // The preview renders at 50 dpi on a 220 × 295 mm page, so each image is int(220 × 50 / 25.4)
    // = 433 by int(295 × 50 / 25.4) = 580 pixels.
    PainterSurface s(50.0);
    drawSample(s);
    QCOMPARE(s.previewPages().size(), 2);
    const QImage &page = s.previewPages().first();
    QCOMPARE(page.width(), int(220 * 50 / 25.4));
    QCOMPARE(page.height(), int(295 * 50 / 25.4));
    // Something dark was drawn where the heading is, the rest is white.
    bool dark = false;
    // The scan covers x 20–60 mm and y 15–20 mm, which is pixels 39 to 117 by 29 to 38 at 50 dpi,
    // where the heading begins. It stops at the first pixel darker than 128.
    for (int x = int(20 * 50 / 25.4); x < int(60 * 50 / 25.4) && !dark; ++x)
        for (int y = int(15 * 50 / 25.4); y < int(20 * 50 / 25.4) && !dark; ++y)
            dark = qGray(page.pixel(x, y)) < 128;
    QVERIFY(dark);
    // The pixel two in from the bottom-right corner must be pure white, so the page background is
    // filled and nothing reaches the edge.
    QCOMPARE(page.pixel(page.width() - 2, page.height() - 2), qRgb(255, 255, 255));
}

void TestPrinting::pdfPrinterWritesOneFilePerDocument()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("pdf"));
    // Built on a folder, with false as its second argument, the printers here list only "PDF". An
    // empty folder gives no printer at all.
    SystemPrinters printers(folder, false);
    QCOMPARE(printers.installed(), QStringList{QStringLiteral("PDF")});
    QVERIFY(printers.hasPrinter());
    for (int i = 0; i < 2; ++i) {
        // The same title, which contains a slash, is used twice. The folder count below still
        // expects two separate files.
        auto s = printers.begin(QStringLiteral("PDF"), QStringLiteral("Fattura 1/2026"));
        QVERIFY(s);
        s->textAt(10, 10, QStringLiteral("Documento"));
        s->endDocument();
    }
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.pdf")}).size(), 2);
    // An unknown printer name gives a null surface.
    QVERIFY(!printers.begin(QStringLiteral("Altra"), QStringLiteral("x")));
    SystemPrinters none(QString(), false);
    QVERIFY(!none.hasPrinter());
}

void TestPrinting::recordingPrinters()
{
    // After the surface is released without endDocument, the printers list one document whose
    // surface kept the text. Clearing the installed list then leaves no printer.
    RecordingPrinters printers;
    auto s = printers.begin(printers.defaultPrinter(), QStringLiteral("DDT"));
    s->textAt(1, 2, QStringLiteral("x"));
    s.reset();
    QCOMPARE(printers.documents().size(), 1);
    QCOMPARE(printers.documents().first().surface->texts().first().text, QStringLiteral("x"));
    printers.setInstalled({});
    QVERIFY(!printers.hasPrinter());
}

void TestPrinting::printerFontFromFile()
{
    QTemporaryDir dir;
    const QString cfg = dir.filePath(QStringLiteral("caratteri.cfg"));
    RecordingSurface s;
    s.setFont(QStringLiteral("Times"), 12);
    CARICA_CARATTERI(s, cfg); // no file: Arial
    QCOMPARE(s.fontName(), QStringLiteral("Arial"));
    QFile f(cfg);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // With this file, the checks below expect Courier New at size 10, bold and italic, replacing
    // the Arial left by the missing-file call.
    f.write("\"\"\n0\n#TRUE#\n#TRUE#\n");
    f.close();
    CARICA_CARATTERI(s, cfg);
    QCOMPARE(s.fontName(), QStringLiteral("Courier New"));
    QCOMPARE(s.fontSize(), 10.0);
    QVERIFY(s.bold() && s.italic());
}

void TestPrinting::personListLayout()
{
    // The people list prints landscape: its last column starts at 259 mm.
    RecordingSurface s(Orientation::Landscape);
    const QStringList columns = {QStringLiteral("Cognome"),   QStringLiteral("Nome"),
                                 QStringLiteral("Indirizzo"), QStringLiteral("Cap"),
                                 QStringLiteral("Citta"),     QStringLiteral("Prov")};
    const QString longStreet = QStringLiteral("Via Giuseppe Garibaldi 123, scala B");
    drawPersonList(s, QStringLiteral("**** Elenco Clienti ****"), columns,
                   {{QStringLiteral("Rossi"), QStringLiteral("Mario"), longStreet,
                     QStringLiteral("20100"), QStringLiteral("Milano"), QStringLiteral("MI")}});
    const auto t = s.texts();
    // One title, six headings and six values for the single row.
    QCOMPARE(t.size(), 1 + 6 + 6);
    const double lh = s.lineHeight();
    QCOMPARE(t[0].text, QStringLiteral("**** Elenco Clienti ****"));
    // y is measured from the frame origin, so the title sits at 0 even though the frame begins
    // ListMarginMm from the paper's corner.
    QCOMPARE(t[0].y, 0.0);
    // The list's frame starts inside every printer's unprintable border.
    QCOMPARE(t[0].origin, QPointF(ListMarginMm, ListMarginMm));

    // The headings, three lines below the title, each at its column's x like the
    // values under it, so they line up whatever the font.
    const double xs[] = {5, 56, 107, 157, 208, 259};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(t[1 + i].text, columns[i]);
        QCOMPARE(t[1 + i].x, xs[i]);
        QCOMPARE(t[1 + i].y, 3 * lh);
    }
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(t[7 + i].x, xs[i]);
        QCOMPARE(t[7 + i].y, 4 * lh);
        // Nothing runs into the next column.
        if (i < 5) {
            // The last column, i = 5, has no next column to respect, so it is not checked. Every
            // other value must carry a clipping width and end before the next column.
            QVERIFY(t[7 + i].clipWidth > 0);
            QVERIFY2(s.rightOf(t[7 + i]) < xs[i + 1], qPrintable(t[7 + i].text));
            QVERIFY(s.rightOf(t[1 + i]) < xs[i + 1]);
        }
    }
    // The address is recorded already cut to its first 28 characters. The cash list instead
    // records its texts whole and cuts them when drawn.
    QCOMPARE(t[9].text, longStreet.left(28));
    QCOMPARE(t[9].text.size(), 28);
    QCOMPARE(t[7].text, QStringLiteral("Rossi"));
    QCOMPARE(s.y(), 5 * lh); // the last value ended the line
}

void TestPrinting::documentListLayout()
{
    RecordingSurface s;
    const QStringList columns = {QStringLiteral("Data_emissione"), QStringLiteral("Tipo_doc")};
    // Each document prints one line per column, with the caption at 5 mm and the value at 50 mm,
    // then a rule of 57 underscores. A QDate prints as dd/MM/yyyy and a null QVariant as an empty
    // text.
    drawDocumentList(
        s, QStringLiteral("   Documenti Fiscali emessi"), columns,
        {{QDate(2026, 3, 5), QStringLiteral("Fattura")}, {QVariant(), QStringLiteral("RF")}});
    const auto t = s.texts();
    const double lh = s.lineHeight();
    QCOMPARE(t[0].text, QStringLiteral("   Documenti Fiscali emessi"));
    // Caption at 5 mm (20 characters and four blanks), value at 50 mm, same line.
    QCOMPARE(t[1].text,
             QStringLiteral("Data_emissione").leftJustified(20) + QStringLiteral("    "));
    QCOMPARE(t[1].x, 5.0);
    QCOMPARE(t[1].y, 2 * lh);
    QCOMPARE(t[2].text, QStringLiteral("05/03/2026"));
    QCOMPARE(t[2].x, 50.0);
    QCOMPARE(t[2].y, 2 * lh);
    QCOMPARE(t[4].text, QStringLiteral("Fattura"));
    QCOMPARE(t[4].y, 3 * lh);
    QCOMPARE(t[5].text, QString(57, QLatin1Char('_')));
    QCOMPARE(t[5].x, 5.0);
    QCOMPARE(t[5].y, 4 * lh);
    // The second document; an empty value is still a line.
    QCOMPARE(t[7].text, QString());
    QCOMPARE(t[7].y, 5 * lh);
    QCOMPARE(t.last().text, QString(57, QLatin1Char('_')));
    // One title plus, for each of the two documents, two captions, two values and one rule: 1 + 2
    // × 5 = 11.
    QCOMPARE(t.size(), 1 + 2 * (2 * 2 + 1));
}

void TestPrinting::documentListCaptions_data()
{
    // Some column names are printed under another caption, matched regardless of case as the
    // second row shows. Other names print as they are.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("caption");
    QTest::newRow("total") << "Totale_lire"
                           << "Totale Euro";
    QTest::newRow("total, other case") << "TOTALE_LIRE"
                                       << "Totale Euro";
    QTest::newRow("place") << "Luogo"
                           << "Luogo destinazione";
    QTest::newRow("carrier kept") << "Vettore"
                                  << "Vettore";
}

void TestPrinting::documentListCaptions()
{
    QFETCH(QString, column);
    QFETCH(QString, caption);
    RecordingSurface s;
    drawDocumentList(s, QStringLiteral("x"), {column}, {{QStringLiteral("v")}});
    // The caption is padded to 20 characters and followed by four blanks, 24 characters in all,
    // whatever its length.
    QCOMPARE(s.texts().at(1).text, caption.leftJustified(20) + QStringLiteral("    "));
}

void TestPrinting::listsBreakPages()
{
    // Ten lines fit in a frame of 45 mm at 4.23 mm a line.
    const double page = 45;
    // The paper is the frame height plus a margin above and below, so the frame below the top
    // margin is exactly 45 mm tall.
    const QSizeF paper(297, page + 2 * ListMarginMm);
    {
        RecordingSurface s(paper);
        QList<QStringList> people;
        for (int i = 0; i < 20; ++i)
            people << QStringList{QStringLiteral("P%1").arg(i), QStringLiteral("N")};
        drawPersonList(s, QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")}, people);
        const auto t = s.texts();
        // Every text must end inside the frame: a line starting at y needs y + lineHeight ≤ 45.
        for (const auto &i : t)
            QVERIFY2(i.y + s.lineHeight() <= page, qPrintable(i.text));
        // Title, 2 empty lines, heading, 6 people on the first page; then 10 and 4.
        const auto *first = s.findText(QStringLiteral("P5"));
        const auto *next = s.findText(QStringLiteral("P6"));
        QVERIFY(first && next);
        QCOMPARE(first->page, 0);
        QCOMPARE(next->page, 1);
        // P6 at y 0 shows that the continued list repeats no title or heading above it.
        QCOMPARE(next->y, 0.0);
        // The three pages hold P0–P5, P6–P15 and P16–P19.
        QCOMPARE(s.findText(QStringLiteral("P19"))->page, 2);
        QCOMPARE(s.pageCount(), 3);
    }
    {
        RecordingSurface s(paper);
        QList<QVariantList> docs;
        for (int i = 0; i < 3; ++i)
            docs << QVariantList{QStringLiteral("D%1").arg(i), QStringLiteral("x"),
                                 QStringLiteral("y")};
        drawDocumentList(s, QStringLiteral("T"),
                         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, docs);
        for (const auto &i : s.texts())
            QVERIFY2(i.y + s.lineHeight() <= page, qPrintable(i.text));
        // Title, empty line, 4 lines of D0, then D1's first four lines fill page one.
        QCOMPARE(s.findText(QStringLiteral("D2"))->page, 1);
        QCOMPARE(s.pageCount(), 2);
        // Caption and value of one line never part.
        const auto t = s.texts();
        // A caption at 5 mm followed by a value at 50 mm form one line, and both must land on the
        // same page.
        for (int i = 1; i + 1 < t.size(); ++i)
            if (t[i].x == 5.0 && t[i + 1].x == 50.0)
                QCOMPARE(t[i].page, t[i + 1].page);
    }
}

void TestPrinting::cashListLayout()
{
    RecordingSurface s;
    const QStringList headings = {
        "Data",           "Conto",          "Causale",          "Tipo Movimento",
        "N.ro Documento", "Data Documento", "Importo Movimento"};
    drawCashList(s, QStringLiteral("Bilancio da 01/01/2026 a 12/12/2026"), headings,
                 {{"02/01/2026", " Cassa", " Vendita", "ENTRATA", "5", "02/01/2026", "10,00"},
                  {"03/01/2026", " Banca", "", "ENTRATA", "", "", "1.234,50"}});
    const auto texts = s.texts();
    // Cash lists use Courier New at 8 points, so a line is 8 × 1.2 × 25.4 / 72 ≈ 2.82 mm.
    const double lh = 8 * 1.2 * 25.4 / 72.0;
    // The title, one text for the whole heading line, seven values for the first row and the four
    // non-empty values of the second row.
    QCOMPARE(texts.size(), 2 + 7 + 4); // empty values print nothing
    QCOMPARE(texts[0].text, QStringLiteral("Bilancio da 01/01/2026 a 12/12/2026"));
    QCOMPARE(texts[0].x, 5.0);
    QCOMPARE(texts[0].y, 0.0);
    QString heading;
    // The headings are joined into one text. Each is padded to 18 characters and followed by a
    // blank, so each takes 19 fixed-width characters.
    for (const QString &h : headings)
        heading += h.leftJustified(18) + QLatin1Char(' ');
    QCOMPARE(texts[1].text, heading);
    // The heading line starts at 0 while the title starts at 5 mm.
    QCOMPARE(texts[1].x, 0.0);
    QCOMPARE(texts[1].y, lh);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(texts[i].font, QStringLiteral("Courier New"));
        QCOMPARE(texts[i].size, 8.0);
        QVERIFY(texts[i].bold);
    }
    const double columns[] = {0, 31, 63, 97, 129, 162, 193};
    // The amount column starts at 193 mm with its heading; amounts end where the
    // heading "Importo Movimento" ends (Courier New 8 bold).
    const double amountRight =
        193 + QStringLiteral("Importo Movimento").size() * 8 * 0.5 * 25.4 / 72;
    // In Courier New each character is half the point size wide, so 17 characters × 4 pt × 25.4 /
    // 72 ≈ 23.99 mm, and amounts end near 216.99 mm.
    for (int i = 0; i < 7; ++i) {
        // The first six values are left-aligned at their column's start; only the amount is
        // right-aligned, at amountRight.
        QCOMPARE(texts[2 + i].x, i < 6 ? columns[i] : amountRight);
        QCOMPARE(texts[2 + i].align, i < 6 ? Align::Left : Align::Right);
        QCOMPARE(texts[2 + i].y, 2 * lh);
        // Row values are not bold. cashListBreaksPages relies on this to tell row dates from the
        // bold heading at x 0.
        QVERIFY(!texts[2 + i].bold);
    }
    QCOMPARE(texts[8].text, QStringLiteral("10,00"));
    // The right-aligned amount must still lie entirely right of its column's 193 mm start.
    QVERIFY(s.leftOf(texts[8]) > 193);
    // The second row: date, account, direction and amount only, one line lower.
    QCOMPARE(texts[9].y, 3 * lh);
    QCOMPARE(texts[11].text, QStringLiteral("ENTRATA"));
    QCOMPARE(texts[11].x, 97.0);
    QCOMPARE(texts[12].x, amountRight);
    QCOMPARE(texts[12].align, Align::Right);
    QVERIFY(s.leftOf(texts[12]) > 193);
}

void TestPrinting::cashListKeepsColumnsApart()
{
    // A long reason used to run into the direction column ("ENTRATAENTRATA").
    RecordingSurface s(Orientation::Landscape);
    const QString reason = QStringLiteral(" RIMBORSO SPESE TRASFERTA CANTIERE DI MONZA");
    // The heading list has a single entry while the row has seven values, yet all seven are still
    // placed in the fixed columns.
    drawCashList(s, QStringLiteral("Bilancio"), {QStringLiteral("Data")},
                 {{QString(40, QLatin1Char('1')), QString(40, QLatin1Char('A')), reason,
                   QStringLiteral("ENTRATA"), QString(40, QLatin1Char('9')),
                   QString(40, QLatin1Char('2')), QStringLiteral("1.234.567,89")}});
    const auto texts = s.texts();
    QCOMPARE(texts.size(), 2 + 7);
    const double columns[] = {0, 31, 63, 97, 129, 162, 193};
    for (int i = 0; i < 6; ++i) {
        const auto &t = texts[2 + i];
        QCOMPARE(t.x, columns[i]);
        QVERIFY(t.clipWidth > 0);
        // Each clipped value must end more than 1 mm before the next column starts.
        QVERIFY2(s.rightOf(t) + 1 < columns[i + 1], qPrintable(t.text));
    }
    QCOMPARE(texts[4].text, reason); // recorded whole, cut when drawn
    // The amount is never cut.
    QCOMPARE(texts[8].clipWidth, 0.0);
    QCOMPARE(texts[8].text, QStringLiteral("1.234.567,89"));
}

void TestPrinting::cashListBreaksPages()
{
    RecordingSurface s(Orientation::Landscape);
    QList<QStringList> rows;
    for (int i = 0; i < 120; ++i)
        rows << QStringList{QString::number(i), "c", "r", "USCITA", "1", "01/01/2026", "1,00"};
    drawCashList(s, QStringLiteral("Bilancio"), {QStringLiteral("Data")}, rows);
    const double lh = s.lineHeight();
    int firstOnPage2 = -1;
    for (const auto &t : s.texts()) {
        // In landscape the frame here ends at 190 mm, and every line must finish by then. The 1e-9
        // absorbs rounding in the accumulated y.
        QVERIFY(t.y + lh <= 190.0 + 1e-9);
        // The first text on page 1 must be a row's date column, which holds the row index. Any
        // other text parses as 0, so the firstOnPage2 > 0 check below fails if something is
        // printed above that row.
        if (t.page == 1 && firstOnPage2 < 0)
            firstOnPage2 = t.text.toInt();
        // Every text of that row on page 1 must sit at the top of the frame.
        if (t.page == 1 && t.text.toInt() == firstOnPage2)
            QCOMPARE(t.y, 0.0);
    }
    QVERIFY(s.pageCount() >= 3);
    QVERIFY(firstOnPage2 > 0);
    // Every row printed once.
    int dates = 0;
    // Row dates are the only non-bold texts at x 0: the title is at 5 mm and the headings are
    // bold.
    for (const auto &t : s.texts())
        dates += t.x == 0 && !t.bold ? 1 : 0;
    QCOMPARE(dates, 120);
}

void TestPrinting::originIsThePaperCorner_data()
{
    // Each row names a device that renderOn understands.
    QTest::addColumn<QString>("device");
    QTest::newRow("system printer") << "printer";
    QTest::newRow("PDF printer") << "pdf";
    QTest::newRow("preview") << "preview";
}

void TestPrinting::originIsThePaperCorner()
{
    QFETCH(QString, device);
    if (device != QLatin1String("preview") && !hasPoppler())
        QSKIP("poppler-utils is not installed");
    const int dpi = 150;
    const QImage page = renderOn(device, dpi, [](PrintSurface &s) { s.box(10, 10, 60, 40); });
    QVERIFY(!page.isNull());
    // The box's corner is 10 mm from the paper's edges on every device, so one page
    // routine lands on the same spot of the sheet.
    const QRect ink = inkBounds(page);
    // At 150 dpi, 10 mm is 59.06 px and 60 mm is 354.33 px. The ink must lie within 2 px of each.
    const double px10 = 10 * dpi / 25.4, px60 = 60 * dpi / 25.4;
    QVERIFY2(qAbs(ink.left() - px10) <= 2 && qAbs(ink.top() - px10) <= 2,
             qPrintable(QStringLiteral("box at %1, %2 px").arg(ink.left()).arg(ink.top())));
    QVERIFY(qAbs(ink.right() - px60) <= 2);
}

void TestPrinting::rightAlignedTextEndsAtItsX_data()
{
    originIsThePaperCorner_data();
}

void TestPrinting::rightAlignedTextEndsAtItsX()
{
    QFETCH(QString, device);
    if (device != QLatin1String("preview") && !hasPoppler())
        QSKIP("poppler-utils is not installed");
    const int dpi = 200;
    const QImage page = renderOn(device, dpi, [](PrintSurface &s) {
        s.setFont(QStringLiteral("Arial"), 12);
        s.setY(20);
        s.textRight(100, QStringLiteral("1.234,50"));
        s.setY(40);
        s.textRight(100, QStringLiteral("7,00"));
    });
    QVERIFY(!page.isNull());
    // At 200 dpi one pixel is 0.127 mm.
    const double mmPerPx = 25.4 / dpi;
    for (const double top : {20.0, 40.0}) {
        // Each band starts at the text's y and is 6 mm tall, int(20 / 0.127) = 157 px down and 47
        // px high. That holds one 12 pt line and excludes the other.
        const QRect band(0, int(top / mmPerPx), page.width(), int(6 / mmPerPx));
        const QRect ink = inkBounds(page, band);
        QVERIFY(!ink.isNull());
        // The last glyph ends at x, less its own side bearing.
        const double right = (ink.right() + 1) * mmPerPx;
        // The accepted end is 99.3 to 100.2 mm, which allows for the glyph's side bearing on the
        // left and for rounding on the right.
        QVERIFY2(right > 99.3 && right <= 100.2, qPrintable(QString::number(right)));
        // A left end below 95 mm shows the text extends leftwards from x rather than starting at
        // it.
        QVERIFY(ink.left() * mmPerPx < 95);
    }
}

void TestPrinting::clippedTextStopsAtItsWidth_data()
{
    originIsThePaperCorner_data();
}

void TestPrinting::clippedTextStopsAtItsWidth()
{
    QFETCH(QString, device);
    if (device != QLatin1String("preview") && !hasPoppler())
        QSKIP("poppler-utils is not installed");
    const int dpi = 200;
    double xAfter = 0;
    const QImage page = renderOn(device, dpi, [&](PrintSurface &s) {
        s.setFont(QStringLiteral("Arial"), 12, true, true);
        s.setY(20);
        // Sixty bold italic W characters are far wider than the 30 mm allowed. false keeps the
        // line open, so x can be read afterwards.
        s.textClipped(20, 30, QString(60, QLatin1Char('W')), false);
        xAfter = s.x();
        s.setY(40);
        s.textClipped(20, 30, QStringLiteral("Corto"), false);
    });
    QVERIFY(!page.isNull());
    const double mmPerPx = 25.4 / dpi;
    // One band from 18 to 26 mm covers the clipped line; the short line gets its own band from 38
    // mm.
    const QRect band(0, int(18 / mmPerPx), page.width(), int(8 / mmPerPx));
    const QRect ink = inkBounds(page, band);
    QVERIFY(!ink.isNull());
    // Nothing beyond 20 + 30 mm, and the text goes on up to near the edge.
    QVERIFY2(ink.right() * mmPerPx <= 50.0, qPrintable(QString::number(ink.right() * mmPerPx)));
    // Ink past 44 mm shows the text fills most of its 30 mm before it is cut.
    QVERIFY(ink.right() * mmPerPx > 44);
    // After a kept clipped text, x lies at the end of what was printed, which is within the 50 mm
    // limit.
    QVERIFY(xAfter <= 50.0 && xAfter > 44);
    // A text that fits is printed whole.
    const QRect shortInk =
        inkBounds(page, QRect(0, int(38 / mmPerPx), page.width(), int(8 / mmPerPx)));
    // "Corto" fits easily, so its ink ends before 40 mm.
    QVERIFY(shortInk.right() * mmPerPx < 40);
}

void TestPrinting::alignedAndClippedTextRecorded()
{
    RecordingSurface s;
    s.setFont(QStringLiteral("Arial"), 10);
    s.setY(30);
    s.textRight(120, QStringLiteral("1.234,50"));
    QCOMPARE(s.x(), 120.0); // the line goes on from the right end
    // true ends the line after the clipped text, which moves y down one line and x back to 0.
    s.textClipped(130, 20, QString(50, QLatin1Char('x')), true);
    const double lh = s.lineHeight();
    QCOMPARE(s.y(), 30 + lh);
    QCOMPARE(s.x(), 0.0);
    // This short text at 5 mm fits in its 20 mm, so it is recorded whole and x moves past its full
    // width.
    s.textClipped(5, 20, QStringLiteral("ab"), false);
    const auto t = s.texts();
    QCOMPARE(t.size(), 3);
    QCOMPARE(t[0].align, Align::Right);
    QCOMPARE(t[0].x, 120.0);
    QCOMPARE(t[0].y, 30.0);
    QCOMPARE(s.rightOf(t[0]), 120.0);
    QCOMPARE(s.leftOf(t[0]), 120.0 - s.textWidth(QStringLiteral("1.234,50")));
    QCOMPARE(t[0].clipWidth, 0.0);
    QCOMPARE(t[1].align, Align::Left);
    QCOMPARE(t[1].x, 130.0);
    QCOMPARE(t[1].clipWidth, 20.0);
    QCOMPARE(t[1].text, QString(50, QLatin1Char('x')));
    // For a clipped text, rightOf is bounded by x + clipWidth = 150, and 50 x characters fill more
    // than 148 mm of it.
    QVERIFY(s.rightOf(t[1]) <= 150.0);
    QVERIFY(s.rightOf(t[1]) > 148.0);
    // Kept, the line goes on right after what was printed.
    QCOMPARE(s.x(), 5 + s.textWidth(QStringLiteral("ab")));
    // A column with no room left prints nothing of its text.
    s.textClipped(200, 0, QStringLiteral("MI"), false);
    s.textClipped(210, -3, QStringLiteral("MI"), false);
    // Zero and negative widths both record nothing, so the count stays at 3.
    QCOMPARE(s.texts().size(), 3);
}

void TestPrinting::pageSizeFromTheSurface()
{
    QTemporaryDir dir;
    auto portrait = beginPdf(dir.filePath(QStringLiteral("p.pdf")), QStringLiteral("p"));
    QCOMPARE(portrait->pageSize().toSize(), QSize(210, 297));
    QCOMPARE(portrait->printableArea().toRect(), QRect(0, 0, 210, 297));
    QCOMPARE(qRound(portrait->printableHeight()), 297);
    // Each PDF surface is aborted once it has been measured, so no document is finished.
    portrait->abort();
    auto landscape = beginPdf(dir.filePath(QStringLiteral("l.pdf")), QStringLiteral("l"),
                              Orientation::Landscape);
    QCOMPARE(landscape->pageSize().toSize(), QSize(297, 210));
    landscape->abort();
    PainterSurface preview(30.0, Orientation::Landscape);
    // The preview page is 220 × 295 mm in portrait, so landscape swaps it to 295 × 220.
    QCOMPARE(preview.pageSize(), QSizeF(295, 220));
    QCOMPARE(RecordingSurface(Orientation::Landscape).pageSize(), QSizeF(297, 210));
    // The printable height is measured in the frame in use.
    RecordingSurface s;
    // Moving the origin 10 mm down leaves a printable height of 297 − 10 = 287 mm.
    s.setOrigin(QPointF(10, 10));
    QCOMPARE(s.printableHeight(), 287.0);
}

void TestPrinting::customerListInPdf()
{
    if (!hasPoppler())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("stampe"));
    // The variable is set only while SystemPrinters is built, yet the file later lands in that
    // folder, so the folder is taken at construction. Unsetting it keeps the variable out of other
    // tests.
    qputenv("CORVANE_STAMPANTE_PDF", folder.toUtf8());
    SystemPrinters printers;
    qunsetenv("CORVANE_STAMPANTE_PDF");
    QVERIFY(printers.installed().contains(QStringLiteral("PDF")));
    printers.choose(QStringLiteral("PDF"));

    const QStringList columns = {QStringLiteral("Cognome"),   QStringLiteral("Nome"),
                                 QStringLiteral("Indirizzo"), QStringLiteral("Cap"),
                                 QStringLiteral("Citta"),     QStringLiteral("Prov")};
    const QList<QStringList> rows = {{"Rossi", "Mario", "Via Roma 1", "20100", "Milano", "MI"},
                                     {"Wolkenstein-Maximilian", "Guglielmo",
                                      "Viale Giuseppe Garibaldi 123 scala B", "00100", "Roma",
                                      "RM"}};
    // The job carries the title, a landscape orientation and a third value left empty.
    const PrintJob job{QStringLiteral("**** Elenco Clienti ****"), Orientation::Landscape, {}};
    // runPrintJob hands the callback a surface and returns an outcome, whose reason explains a
    // failure and is printed if the check fails.
    const PrintOutcome outcome = runPrintJob(printers, job, [&](PrintSurface &s) {
        drawPersonList(s, job.title, columns, rows);
        return true;
    });
    QVERIFY2(outcome.printed(), qPrintable(outcome.reason));
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")});
    QCOMPARE(files.size(), 1);
    const QString text = pdfText(QDir(folder).filePath(files.first()));
    QVERIFY2(text.contains(QStringLiteral("**** Elenco Clienti ****")), qPrintable(text));
    // Each heading stands above its column: the values begin where their heading
    // begins on the text page.
    const QList<int> headings = columnsOf(text, columns);
    // The address is cut at the next column, so only "Viale Giuseppe" is searched for in the
    // second row.
    const QStringList second = {
        "Wolkenstein-Maximilian", "Guglielmo", "Viale Giuseppe", "00100", "Roma", "RM"};
    for (const QStringList &row : {rows.first(), second}) {
        const QList<int> values = columnsOf(text, row);
        // Each value must start within one text column of its heading, which allows for
        // pdftotext's rounding of positions into columns.
        for (int i = 0; i < columns.size(); ++i)
            QVERIFY2(headings[i] >= 0 && qAbs(values[i] - headings[i]) <= 1,
                     qPrintable(QStringLiteral("%1 at %2, %3 at %4\n%5")
                                    .arg(columns[i])
                                    .arg(headings[i])
                                    .arg(row[i])
                                    .arg(values[i])
                                    .arg(text)));
    }
    // Long values are cut at the next column, never run into it.
    QVERIFY(!text.contains(QStringLiteral("scala B")));
}

void TestPrinting::cashListInPdf()
{
    if (!hasPoppler())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bilancio.pdf"));
    {
        auto s = beginPdf(path, QStringLiteral("Bilancio"), Orientation::Landscape);
        const QStringList headings = {
            "Data",           "Conto",          "Causale",          "Tipo Movimento",
            "N.ro Documento", "Data Documento", "Importo Movimento"};
        drawCashList(*s, QStringLiteral("Bilancio da 01/01/2026 a 12/12/2026"), headings,
                     {{"02/01/2026", " Cassa", " ENTRATAENTRATAENTRATAENTRATA", "ENTRATA", "5",
                       "02/01/2026", "10,00"},
                      {"03/01/2026", " Banca", " Vendita", "ENTRATA", "", "", "1.234,50"}});
        QVERIFY(s->endDocument());
    }
    const QString text = pdfText(path);
    // The reason is cut before the direction column: the two never touch.
    QVERIFY2(!text.contains(QStringLiteral("ENTRATAENTRATAENTRATAENTRATA")), qPrintable(text));
    // The direction word must stand alone, separated by blanks from the cut reason before it and
    // from the document number 5 after it.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\sENTRATA\\s+5\\s"))),
             qPrintable(text));
    const QList<int> heading = columnsOf(text, {"Data", "Conto", "Causale", "Tipo Movimento"});
    // "ENTRA" finds the start of the cut reason. "ENTRATA " with its trailing blank then finds the
    // direction column after it, so row[3] lines up with the "Tipo Movimento" heading.
    const QList<int> row = columnsOf(text, {"02/01/2026", "Cassa", "ENTRA", "ENTRATA "});
    QVERIFY2(qAbs(row[3] - heading[3]) <= 1, qPrintable(text));
    // Amounts are right-aligned: both end on the same text column.
    const QStringList lines = text.split(QLatin1Char('\n'));
    int end10 = -1, end1234 = -1;
    for (const QString &line : lines) {
        // at + 5 and at + 8 are the text columns just past "10,00" and "1.234,50", that is, where
        // each amount ends.
        if (const int at = int(line.indexOf(QStringLiteral("10,00"))); at >= 0)
            end10 = at + 5;
        if (const int at = int(line.indexOf(QStringLiteral("1.234,50"))); at >= 0)
            end1234 = at + 8;
    }
    QVERIFY2(end10 > 0 && qAbs(end10 - end1234) <= 1, qPrintable(text));
}

void TestPrinting::previewThroughPrinters()
{
    // A preview needs no installed printer: printers built with no PDF folder still begin one.
    SystemPrinters printers(QString(), false);
    auto s = printers.beginPreview(QStringLiteral("Fattura"), Orientation::Portrait, 150);
    QVERIFY(s);
    QCOMPARE(s->pageSize(), QSizeF(220, 295));
    s->box(10, 10, 60, 40);
    s->newPage();
    s->textAt(10, 10, QStringLiteral("due"));
    QVERIFY(previewPages(*s).isEmpty()); // pages are made when the document ends
    QVERIFY(s->endDocument());
    const QList<QImage> pages = previewPages(*s);
    QCOMPARE(pages.size(), 2);
    // At 150 dpi the page is int(1299.2) = 1299 by int(1742.1) = 1742 pixels.
    QCOMPARE(pages.first().size(), QSize(int(220 * 150 / 25.4), int(295 * 150 / 25.4)));
    const QRect ink = inkBounds(pages.first());
    QVERIFY(qAbs(ink.left() - 10 * 150 / 25.4) <= 2);
    QVERIFY(qAbs(ink.top() - 10 * 150 / 25.4) <= 2);

    RecordingPrinters recording;
    // Recording printers keep a preview as a document flagged preview, with a landscape page of
    // 295 × 220, but make no page images.
    auto r = recording.beginPreview(QStringLiteral("Preventivo"), Orientation::Landscape);
    r->textAt(1, 2, QStringLiteral("x"));
    r->endDocument();
    QCOMPARE(recording.documents().size(), 1);
    QVERIFY(recording.documents().first().preview);
    QCOMPARE(recording.documents().first().surface->pageSize(), QSizeF(295, 220));
    QVERIFY(previewPages(*r).isEmpty());
}

void TestPrinting::printJobNoPrinter()
{
    test::TestEnv env;
    env.printers().setInstalled({});
    bool drawn = false;
    // With no printer installed, printerReady and printDocument each show the same error, so there
    // are two identical dialog texts. The draw callback, which sets drawn and returns true, is
    // never run.
    QVERIFY(!ui::printerReady(env.ctx()));
    QVERIFY(!ui::printDocument(env.ctx(), QStringLiteral("Elenco"), Orientation::Landscape,
                               [&](PrintSurface &) { return drawn = true; }));
    QCOMPARE(env.dialogs().texts(),
             QStringList(2, QStringLiteral("Nessuna stampante installata!")));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(!drawn);
    QVERIFY(env.printers().documents().isEmpty());

    // The dialogs are cleared so the check below sees only what the successful job shows.
    env.printers().setInstalled({QStringLiteral("Test")});
    env.dialogs().clear();
    QVERIFY(ui::printerReady(env.ctx()));
    QVERIFY(ui::printDocument(env.ctx(), QStringLiteral("Elenco"), Orientation::Landscape,
                              [&](PrintSurface &s) {
                                  s.text(QStringLiteral("riga"));
                                  return true;
                              }));
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(env.printers().documents().size(), 1);
    const auto &doc = env.printers().documents().first();
    QCOMPARE(doc.name, QStringLiteral("Elenco"));
    QCOMPARE(doc.orientation, Orientation::Landscape);
    // The recorded document keeps the job's name and orientation, and landscape gives a 297 × 210
    // page.
    QCOMPARE(doc.surface->pageSize(), QSizeF(297, 210));
    // A successful job ends its surface and does not abort it.
    QVERIFY(doc.surface->ended());
    QVERIFY(!doc.surface->aborted());
}

void TestPrinting::printJobFailures_data()
{
    // The refusal is stored as an int and converted back to RecordingPrinters::Refusal in the
    // test.
    QTest::addColumn<int>("refusal");
    QTest::addColumn<bool>("drawFails");
    QTest::addColumn<bool>("surfaceFails");
    QTest::addColumn<QString>("reason");
    // Each row fails at a different point: begin refused, callback returning false, surface marked
    // with fail, or end refused. The reason is the text expected after the common message prefix.
    QTest::newRow("printer gone at the start") << int(RecordingPrinters::Refusal::AtBegin) << false
                                               << false << "la stampante Test non è disponibile";
    QTest::newRow("drawing gives up") << int(RecordingPrinters::Refusal::None) << true << false
                                      << "il documento non è stato completato";
    QTest::newRow("drawing marks the surface")
        << int(RecordingPrinters::Refusal::None) << false << true << "immagine mancante";
    QTest::newRow("end refused") << int(RecordingPrinters::Refusal::AtEnd) << false << false
                                 << "la stampante non risponde";
}

void TestPrinting::printJobFailures()
{
    QFETCH(int, refusal);
    QFETCH(bool, drawFails);
    QFETCH(bool, surfaceFails);
    QFETCH(QString, reason);
    test::TestEnv env;
    env.printers().setRefusal(RecordingPrinters::Refusal(refusal));
    const bool printed = ui::printDocument(env.ctx(), QStringLiteral("Bilancio"),
                                           Orientation::Landscape, [&](PrintSurface &s) {
                                               s.text(QStringLiteral("prima riga"));
                                               // A reason given to fail becomes the dialog's
                                               // reason, as the third data row expects.
                                               if (surfaceFails)
                                                   s.fail(QStringLiteral("immagine mancante"));
                                               return !drawFails;
                                           });
    QVERIFY(!printed);
    QCOMPARE(env.dialogs().texts(),
             QStringList{QStringLiteral("Impossibile stampare il documento: ") + reason});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    // Whatever was begun is aborted, never handed over.
    for (const auto &doc : env.printers().documents()) {
        QVERIFY(doc.surface->aborted());
        QVERIFY(!doc.surface->ended());
    }
}

void TestPrinting::printJobUsesPrinterFont()
{
    test::TestEnv env;
    // The font file is written where the context resolves "caratteri.cfg", and printDocument
    // applies it before drawing. The test expects italic on and bold off from these values.
    QVERIFY(corvane::core::writePrinterFont(env.ctx().path(QStringLiteral("caratteri.cfg")),
                                            {QStringLiteral("Times New Roman"), 14, true, false}));
    QVERIFY(ui::printDocument(env.ctx(), QStringLiteral("Elenco"), Orientation::Portrait,
                              [](PrintSurface &s) {
                                  s.text(QStringLiteral("riga"));
                                  return true;
                              }));
    const auto t = env.printers().documents().first().surface->texts().first();
    QCOMPARE(t.font, QStringLiteral("Times New Roman"));
    QCOMPARE(t.size, 14.0);
    QVERIFY(t.italic && !t.bold);
}

void TestPrinting::failedPdfLeavesNoFile_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("drawing fails") << "draw";
    QTest::newRow("folder gone before the end") << "end";
    QTest::newRow("folder cannot be made") << "begin";
}

void TestPrinting::failedPdfLeavesNoFile()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    QString folder = dir.filePath(QStringLiteral("stampe"));
    if (failure == QLatin1String("begin")) {
        // A plain file where the folder should be.
        QFile blocker(dir.filePath(QStringLiteral("file")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // A path beneath a plain file can never be created as a folder, so beginning the document
        // fails.
        folder = blocker.fileName() + QStringLiteral("/stampe");
    }
    ui::AppContext::Services services;
    auto dialogs = std::make_unique<ui::ScriptedDialogs>();
    ui::ScriptedDialogs &shown = *dialogs;
    services.dialogs = std::move(dialogs);
    // Real SystemPrinters on that folder, not recording ones, so the actual file handling runs.
    services.printers = std::make_unique<SystemPrinters>(folder, false);
    ui::AppContext ctx(dir.path(), std::move(services));

    bool drawn = false;
    const bool printed = ui::printDocument(ctx, QStringLiteral("Elenco Clienti"),
                                           Orientation::Landscape, [&](PrintSurface &s) {
                                               drawn = true;
                                               // For "end", the callback removes the folder while
                                               // the document is open and returns whether that
                                               // worked. For "draw" it returns false. Either way
                                               // printing cannot succeed.
                                               for (int i = 0; i < 200; ++i)
                                                   s.text(QStringLiteral("Riga %1").arg(i));
                                               if (failure == QLatin1String("end"))
                                                   return QDir(folder).removeRecursively();
                                               return failure != QLatin1String("draw");
                                           });
    QVERIFY(!printed);
    QCOMPARE(shown.shown().size(), 1);
    QVERIFY2(shown.last().text.startsWith(QStringLiteral("Impossibile stampare il documento: ")),
             qPrintable(shown.last().text));
    QCOMPARE(shown.last().icon, ui::Icon::Error);
    // Only a failure at begin keeps the callback from running.
    QCOMPARE(drawn, failure != QLatin1String("begin"));
    // Neither the file nor its temporary copy is left.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList());
}

// ---- Barcodes ----

void TestPrinting::ean13_data()
{
    // The valid rows meet the standard EAN-13 check, with digits weighted alternately 1 and 3. For
    // 400638133393 the sum is 89, so the check digit is 1, and a final 2 fails the same rule.
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ean");
    QTest::newRow("valid") << "4006381333931" << true;
    QTest::newRow("valid, check digit 0") << "4000000000020" << true;
    QTest::newRow("wrong check digit") << "4006381333932" << false;
    QTest::newRow("twelve digits") << "400638133393" << false;
    QTest::newRow("fourteen digits") << "40063813339310" << false;
    QTest::newRow("a letter") << "40063813339A1" << false;
    QTest::newRow("blank inside") << "400638 333931" << false;
    QTest::newRow("empty") << "" << false;
}

void TestPrinting::ean13()
{
    QFETCH(QString, text);
    QFETCH(bool, ean);
    QCOMPARE(corvane::core::isEan13(text), ean);
    // Any text that is not a valid EAN-13 falls back to Code 128.
    QCOMPARE(corvane::core::symbologyFor(text), ean ? corvane::core::Symbology::Ean13 : corvane::core::Symbology::Code128);
}

void TestPrinting::barcodeBars_data()
{
    // The bar counts follow the comments below. For EAN-13, 3 × 2 + 12 × 2 = 30. For Code 128
    // "ABC", 3 + 3 × 3 + 3 + 4 = 19.
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("bars"); // -1: any number, but some
    QTest::addColumn<QString>("readable");
    // EAN-13: three guards of two bars and two bars per encoded digit.
    QTest::newRow("EAN-13") << "4006381333931" << 30 << "4006381333931";
    // Code 128: start, three per character, check character, stop of four.
    QTest::newRow("Code 128") << "ABC" << 19 << "ABC";
    QTest::newRow("wrong check digit as Code 128") << "4006381333932" << -1 << "4006381333932";
    // The blank is missing from the readable text because the test removes blanks after joining,
    // not because the barcode drops it.
    QTest::newRow("quotes and wildcards") << "D'ANGELO %_\\" << -1 << "D'ANGELO%_\\";
    QTest::newRow("accented") << "PERCHÉ" << -1 << "PERCHÉ";
    QTest::newRow("empty") << "" << 0 << "";
    // A character outside Latin-1 gives a null barcode with no bars and no readable text, the same
    // as the empty row.
    QTest::newRow("beyond Latin-1") << "10€" << 0 << "";
}

void TestPrinting::barcodeBars()
{
    QFETCH(QString, text);
    QFETCH(int, bars);
    QFETCH(QString, readable);
    const corvane::printing::Barcode b = corvane::printing::makeBarcode(text);
    // Rows with -1 only require more than ten bars.
    if (bars >= 0)
        QCOMPARE(b.bars.size(), bars);
    else
        QVERIFY(b.bars.size() > 10);
    // The barcode is null exactly when no bars are expected.
    QCOMPARE(b.isNull(), bars == 0);
    QStringList shown;
    for (const auto &t : b.texts)
        shown << t.text;
    // EAN-13 shows its digits in groups; the groups joined are the text.
    QCOMPARE(shown.join(QString()).remove(QLatin1Char(' ')), readable);
    if (!b.isNull()) {
        const QRectF all(QPointF(0, 0), b.size);
        // Every bar lies inside the barcode's own size, measured from the origin.
        for (const QRectF &bar : b.bars)
            QVERIFY(all.contains(bar));
    }
}

void TestPrinting::barcodePicture()
{
    const corvane::printing::Barcode b = corvane::printing::makeBarcode(QStringLiteral("ABC"));
    // The picture is drawn at exactly the requested 400 × 120 size.
    const QImage image = corvane::printing::barcodeImage(b, QSize(400, 120));
    QCOMPARE(image.size(), QSize(400, 120));
    // Every bar drawn black on white, across the middle of the picture.
    int bars = 0;
    bool wasBlack = false;
    for (int x = 0; x < image.width(); ++x) {
        // Row 30 crosses the bars. Each step from white to black counts one bar, giving 19 as for
        // "ABC" in barcodeBars.
        const bool black = qGray(image.pixel(x, 30)) < 128;
        bars += black && !wasBlack;
        wasBlack = black;
    }
    QCOMPARE(bars, 19);
    // An empty text gives a null barcode, and drawing it gives a null image.
    QVERIFY(corvane::printing::barcodeImage(corvane::printing::makeBarcode(QString()), QSize(400, 120)).isNull());
}

// QTEST_MAIN creates the application object and runs every slot. The moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
