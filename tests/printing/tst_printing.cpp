#include "printing/cashlist.h"
#include "printing/lists.h"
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
    void personListLayout();
    void documentListLayout();
    void documentListCaptions_data();
    void documentListCaptions();
    void listsBreakPages();
    void cashListLayout();
    void cashListBreaksPages();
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

void TestPrinting::personListLayout()
{
    RecordingSurface s;
    const QStringList columns = {QStringLiteral("Cognome"),   QStringLiteral("Nome"),
                                 QStringLiteral("Indirizzo"), QStringLiteral("Cap"),
                                 QStringLiteral("Citta"),     QStringLiteral("Prov")};
    const QString longStreet = QStringLiteral("Via Giuseppe Garibaldi 123, scala B");
    drawPersonList(s, QStringLiteral("**** Elenco Clienti ****"), columns,
                   {{QStringLiteral("Rossi"), QStringLiteral("Mario"), longStreet,
                     QStringLiteral("20100"), QStringLiteral("Milano"), QStringLiteral("MI")}},
                   190);
    const auto t = s.texts();
    QCOMPARE(t.size(), 2 + 6);
    const double lh = s.lineHeight();
    QCOMPARE(t[0].text, QStringLiteral("**** Elenco Clienti ****"));
    QCOMPARE(t[0].y, 0.0);

    // The heading: every name in 20 characters and ten blanks, three lines below the title.
    QCOMPARE(t[1].x, 5.0);
    QCOMPARE(t[1].y, 3 * lh);
    QVERIFY(t[1].text.startsWith(QStringLiteral("Cognome") + QString(13 + 10, QLatin1Char(' ')) +
                                 QStringLiteral("Nome ")));
    QCOMPARE(t[1].text.size(), 6 * 30);

    const double xs[] = {5, 56, 107, 157, 208, 259};
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(t[2 + i].x, xs[i]);
        QCOMPARE(t[2 + i].y, 4 * lh);
    }
    QCOMPARE(t[4].text, longStreet.left(28));
    QCOMPARE(t[4].text.size(), 28);
    QCOMPARE(t[2].text, QStringLiteral("Rossi"));
    QCOMPARE(s.y(), 5 * lh); // the last value ended the line
}

void TestPrinting::documentListLayout()
{
    RecordingSurface s;
    const QStringList columns = {QStringLiteral("Data_emissione"), QStringLiteral("Tipo_doc")};
    drawDocumentList(
        s, QStringLiteral("   Documenti Fiscali emessi"), columns,
        {{QDate(2026, 3, 5), QStringLiteral("Fattura")}, {QVariant(), QStringLiteral("RF")}}, 280);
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
    QCOMPARE(t.size(), 1 + 2 * (2 * 2 + 1));
}

void TestPrinting::documentListCaptions_data()
{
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
    drawDocumentList(s, QStringLiteral("x"), {column}, {{QStringLiteral("v")}}, 280);
    QCOMPARE(s.texts().at(1).text, caption.leftJustified(20) + QStringLiteral("    "));
}

void TestPrinting::listsBreakPages()
{
    // Ten lines fit on a page of 45 mm at 4.23 mm a line.
    const double page = 45;
    {
        RecordingSurface s;
        QList<QStringList> people;
        for (int i = 0; i < 20; ++i)
            people << QStringList{QStringLiteral("P%1").arg(i), QStringLiteral("N")};
        drawPersonList(s, QStringLiteral("T"), {QStringLiteral("A"), QStringLiteral("B")}, people,
                       page);
        const auto t = s.texts();
        for (const auto &i : t)
            QVERIFY2(i.y + s.lineHeight() <= page, qPrintable(i.text));
        // Title, 2 empty lines, heading, 6 people on the first page; then 10 and 4.
        const auto *first = s.findText(QStringLiteral("P5"));
        const auto *next = s.findText(QStringLiteral("P6"));
        QVERIFY(first && next);
        QCOMPARE(first->page, 0);
        QCOMPARE(next->page, 1);
        QCOMPARE(next->y, 0.0);
        QCOMPARE(s.findText(QStringLiteral("P19"))->page, 2);
        QCOMPARE(s.pageCount(), 3);
    }
    {
        RecordingSurface s;
        QList<QVariantList> docs;
        for (int i = 0; i < 3; ++i)
            docs << QVariantList{QStringLiteral("D%1").arg(i), QStringLiteral("x"),
                                 QStringLiteral("y")};
        drawDocumentList(s, QStringLiteral("T"),
                         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, docs,
                         page);
        for (const auto &i : s.texts())
            QVERIFY2(i.y + s.lineHeight() <= page, qPrintable(i.text));
        // Title, empty line, 4 lines of D0, then D1's first four lines fill page one.
        QCOMPARE(s.findText(QStringLiteral("D2"))->page, 1);
        QCOMPARE(s.pageCount(), 2);
        // Caption and value of one line never part.
        const auto t = s.texts();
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
    const double lh = 8 * 1.2 * 25.4 / 72.0;
    QCOMPARE(texts.size(), 2 + 7 + 4); // empty values print nothing
    QCOMPARE(texts[0].text, QStringLiteral("Bilancio da 01/01/2026 a 12/12/2026"));
    QCOMPARE(texts[0].x, 5.0);
    QCOMPARE(texts[0].y, 0.0);
    QString heading;
    for (const QString &h : headings)
        heading += h.leftJustified(18) + QLatin1Char(' ');
    QCOMPARE(texts[1].text, heading);
    QCOMPARE(texts[1].x, 0.0);
    QCOMPARE(texts[1].y, lh);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(texts[i].font, QStringLiteral("Courier New"));
        QCOMPARE(texts[i].size, 8.0);
        QVERIFY(texts[i].bold);
    }
    const double columns[] = {0, 31, 63, 97, 129, 162, 193};
    for (int i = 0; i < 7; ++i) {
        QCOMPARE(texts[2 + i].x, columns[i]);
        QCOMPARE(texts[2 + i].y, 2 * lh);
        QVERIFY(!texts[2 + i].bold);
    }
    QCOMPARE(texts[8].text, QStringLiteral("10,00"));
    // The second row: date, account, direction and amount only, one line lower.
    QCOMPARE(texts[9].y, 3 * lh);
    QCOMPARE(texts[11].text, QStringLiteral("ENTRATA"));
    QCOMPARE(texts[11].x, 97.0);
    QCOMPARE(texts[12].x, 193.0);
}

void TestPrinting::cashListBreaksPages()
{
    RecordingSurface s;
    QList<QStringList> rows;
    for (int i = 0; i < 120; ++i)
        rows << QStringList{QString::number(i), "c", "r", "USCITA", "1", "01/01/2026", "1,00"};
    drawCashList(s, QStringLiteral("Bilancio"), {QStringLiteral("Data")}, rows);
    const double lh = s.lineHeight();
    int firstOnPage2 = -1;
    for (const auto &t : s.texts()) {
        QVERIFY(t.y + lh <= 190.0 + 1e-9);
        if (t.page == 1 && firstOnPage2 < 0)
            firstOnPage2 = t.text.toInt();
        if (t.page == 1 && t.text.toInt() == firstOnPage2)
            QCOMPARE(t.y, 0.0);
    }
    QVERIFY(s.pageCount() >= 3);
    QVERIFY(firstOnPage2 > 0);
    // Every row printed once.
    int dates = 0;
    for (const auto &t : s.texts())
        dates += t.x == 0 && !t.bold ? 1 : 0;
    QCOMPARE(dates, 120);
}

QTEST_MAIN(TestPrinting)
#include "tst_printing.moc"
