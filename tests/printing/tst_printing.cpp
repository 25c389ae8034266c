#include "printing/paintersurface.h"
#include "printing/printers.h"
#include "printing/recordingsurface.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane::printing;

namespace {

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

} // namespace

class TestPrinting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void recordingKeepsPositions();
    void fontSwitchesBoldSeparately();
    void pdfReadsBack();
    void previewPagesAreA4Plus();
    void pdfPrinterWritesOneFilePerDocument();
    void recordingPrinters();
    void printerFontFromFile();
};

void TestPrinting::recordingKeepsPositions()
{
    RecordingSurface s;
    drawSample(s);
    const auto texts = s.texts();
    QCOMPARE(texts.size(), 4);
    const double line12 = 12 * 1.2 * 25.4 / 72.0;
    QCOMPARE(texts[0].x, 20.0);
    QCOMPARE(texts[0].y, 15.0);
    // Ending a line goes down one line height and back to the left edge; keeping
    // it moves x past the text.
    QCOMPARE(texts[1].y, 15.0 + line12);
    QCOMPARE(texts[1].x, 20.0);
    QCOMPARE(texts[2].y, texts[1].y);
    QCOMPARE(texts[2].x, 20.0 + s.textWidth(QStringLiteral("Cliente: ")));
    QCOMPARE(s.y(), 15.0 + line12); // after the last text of page two
    QCOMPARE(texts[3].page, 1);
    QCOMPARE(s.pageCount(), 2);
    QVERIFY(s.ended());
    QCOMPARE(s.items().at(2).kind, RecordingSurface::Item::Text);
    bool box = false, line = false;
    for (const auto &i : s.items()) {
        box = box || (i.kind == RecordingSurface::Item::Box && i.x == 15 && i.y2 == 40);
        line = line || (i.kind == RecordingSurface::Item::Line && i.y == 45);
    }
    QVERIFY(box && line);
}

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
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("prova.pdf"));
    {
        auto s = beginPdf(path, QStringLiteral("Prova"));
        QVERIFY(s);
        drawSample(*s);
    }
    const QString text = pdfText(path);
    QVERIFY2(text.contains(QStringLiteral("FATTURA N. 7")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Cliente: Rossi Impianti")));
    QVERIFY(text.contains(QStringLiteral("Pagina due")));
    QCOMPARE(text.count(QLatin1Char('\f')), 2); // two pages
}

void TestPrinting::previewPagesAreA4Plus()
{
    PainterSurface s(50.0);
    drawSample(s);
    QCOMPARE(s.previewPages().size(), 2);
    const QImage &page = s.previewPages().first();
    QCOMPARE(page.width(), int(220 * 50 / 25.4));
    QCOMPARE(page.height(), int(295 * 50 / 25.4));
    // Something dark was drawn where the heading is, the rest is white.
    bool dark = false;
    for (int x = int(20 * 50 / 25.4); x < int(60 * 50 / 25.4) && !dark; ++x)
        for (int y = int(15 * 50 / 25.4); y < int(20 * 50 / 25.4) && !dark; ++y)
            dark = qGray(page.pixel(x, y)) < 128;
    QVERIFY(dark);
    QCOMPARE(page.pixel(page.width() - 2, page.height() - 2), qRgb(255, 255, 255));
}

void TestPrinting::pdfPrinterWritesOneFilePerDocument()
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("pdf"));
    SystemPrinters printers(folder, false);
    QCOMPARE(printers.installed(), QStringList{QStringLiteral("PDF")});
    QVERIFY(printers.hasPrinter());
    for (int i = 0; i < 2; ++i) {
        auto s = printers.begin(QStringLiteral("PDF"), QStringLiteral("Fattura 1/2026"));
        QVERIFY(s);
        s->textAt(10, 10, QStringLiteral("Documento"));
        s->endDocument();
    }
    QCOMPARE(QDir(folder).entryList({QStringLiteral("*.pdf")}).size(), 2);
    QVERIFY(!printers.begin(QStringLiteral("Altra"), QStringLiteral("x")));
    SystemPrinters none(QString(), false);
    QVERIFY(!none.hasPrinter());
}

void TestPrinting::recordingPrinters()
{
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
    f.write("\"\"\n0\n#TRUE#\n#TRUE#\n");
    f.close();
    CARICA_CARATTERI(s, cfg);
    QCOMPARE(s.fontName(), QStringLiteral("Courier New"));
    QCOMPARE(s.fontSize(), 10.0);
    QVERIFY(s.bold() && s.italic());
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
