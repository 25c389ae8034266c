/*
 * Tests how drawDocument lays out invoices, receipts, transport documents and quotes on a
 * RecordingSurface, and how pageFor fills a DocumentPage from database rows and PageOptions. The
 * helpers in the anonymous namespace build one fixed page from a layout's millimetre positions, a
 * firm, a customer, numbered rows and totals, then draw it at 10 points. Each test then looks up
 * the recorded text items by exact string, page index or coordinate and compares their positions
 * in millimetres. Most tests are data-driven through a matching _data slot. The last tests read a
 * font file and render a real two-page PDF that pdftotext checks.
 */
#include "core/documentlines.h"
#include "core/payments.h"
#include "core/settingsfiles.h"
#include "printing/documentpages.h"
#include "printing/printers.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"

#include <QBuffer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using namespace corvane::printing;
using core::documents::DocumentLine;
using data::layouts::Layout;
using Item = RecordingSurface::Item;

// Registers PageKind with the meta-type system so that QTest::addColumn<PageKind> and QFETCH can
// carry it as a data column.
Q_DECLARE_METATYPE(corvane::printing::PageKind)

namespace {

// The positions "Applica valori predefiniti" gives the fiscal layouts.
Layout fiscalLayout()
{
    Layout l;
    l.table = data::layouts::Table::Fiscal;
    l.name = QStringLiteral("Predefinito");
    // Field name to millimetre offset. The tests' expected coordinates come straight from these
    // values: "Num. Progres." at (165, 55) from NRO_LEFT/NRO_TOP, the first body row at y 80 from
    // QT_TOP, the totals line at y 265.
    const QList<QPair<const char *, int>> values{
        {"ESERC_TOP", 10},    {"ESERC_LEFT", 5},     {"RSOC_TOP", 20},      {"RSOC_LEFT", 5},
        {"TEL_TOP", 30},      {"TEL_LEFT", 5},       {"LOCAZ_TOP", 40},     {"LOCAZ_LEFT", 5},
        {"PIVA_TOP", 50},     {"PIVA_LEFT", 5},      {"RAGIONECLITOP", 10}, {"RAGIONECLILEFT", 110},
        {"COGNCLI_TOP", 20},  {"COGNCLI_LEFT", 110}, {"NOMECLI_TOP", 20},   {"NOMECLI_LEFT", 155},
        {"INDCLI_TOP", 30},   {"INDCLI_LEFT", 110},  {"CITTA_TOP", 40},     {"CITTA_LEFT", 110},
        {"CFCLI_TOP", 45},    {"CFCLI_LEFT", 110},   {"PIVACLI_TOP", 50},   {"PIVACLI_LEFT", 110},
        {"TIPODOC_TOP", 55},  {"TIPODOC_LEFT", 5},   {"DATA_TOP", 55},      {"DATA_LEFT", 110},
        {"NRO_TOP", 55},      {"NRO_LEFT", 165},     {"QT_TOP", 80},        {"QT_LEFT", 136},
        {"COD_LEFT", 5},      {"DESCR_LEFT", 30},    {"UNIT_LEFT", 110},    {"TOT_LEFT", 150},
        {"IVA_LEFT", 175},    {"TOTALIVA_TOP", 240}, {"TOTALIVA_LEFT", 1},  {"IMPONIB_TOP", 265},
        {"IMPONIB_LEFT", 5},  {"IMPOSTA_TOP", 265},  {"IMPOSTA_LEFT", 75},  {"TOTALE_TOP", 265},
        {"TOTALE_LEFT", 130},
    };
    // Each key goes into the layout as a QString. The list holds no repeated key, so no insert
    // overwrites an earlier one.
    for (const auto &[field, value] : values)
        l.positions.insert(QString::fromLatin1(field), value);
    return l;
}

// The quote layouts' defaults ("Predefinito" and "Preventivo senza intestazione").
Layout quoteLayout()
{
    Layout l;
    l.table = data::layouts::Table::Quote;
    l.name = QStringLiteral("Predefinito");
    // Unlike the fiscal defaults, there are no NRO, CFCLI or PIVACLI keys, and the customer column
    // sits at 115. quoteHeading checks that a quote prints no number and no customer codes.
    const QList<QPair<const char *, int>> values{
        {"ESERC_TOP", 10},    {"ESERC_LEFT", 5},     {"RSOC_TOP", 20},      {"RSOC_LEFT", 5},
        {"TEL_TOP", 30},      {"TEL_LEFT", 5},       {"LOCAZ_TOP", 40},     {"LOCAZ_LEFT", 5},
        {"PIVA_TOP", 50},     {"PIVA_LEFT", 5},      {"RAGIONECLITOP", 10}, {"RAGIONECLILEFT", 115},
        {"NOMECLI_TOP", 20},  {"NOMECLI_LEFT", 155}, {"COGNCLI_TOP", 20},   {"COGNCLI_LEFT", 115},
        {"INDCLI_TOP", 30},   {"INDCLI_LEFT", 115},  {"CITTA_TOP", 40},     {"CITTA_LEFT", 115},
        {"TIPODOC_TOP", 55},  {"TIPODOC_LEFT", 115}, {"DATA_TOP", 65},      {"DATA_LEFT", 115},
        {"QT_TOP", 80},       {"COD_LEFT", 5},       {"DESCR_LEFT", 40},    {"UNIT_LEFT", 115},
        {"QT_LEFT", 145},     {"TOT_LEFT", 162},     {"IVA_LEFT", 180},     {"TOTALE_TOP", 265},
        {"TOTALE_LEFT", 115},
    };
    // Same conversion as in fiscalLayout: Latin-1 key, integer millimetre value.
    for (const auto &[field, value] : values)
        l.positions.insert(QString::fromLatin1(field), value);
    return l;
}

// One body row numbered i. The code "ART<i>" is what pageBreaks uses to spot rows and check their
// order, and "Riga <i>" is what the PDF test searches for. Amounts are fixed, comma-decimal
// strings: 10,00 net plus 2,20 VAT at 22 gives 12,20.
DocumentLine line(int i)
{
    DocumentLine l;
    l.qt = QStringLiteral("1");
    l.codArt = QStringLiteral("ART%1").arg(i);
    l.articolo = QStringLiteral("Riga %1").arg(i);
    l.unitario = QStringLiteral("10,00");
    l.totUnitario = QStringLiteral("10,00");
    l.imposta = QStringLiteral("2,20");
    l.totale = QStringLiteral("12,20");
    l.percentIva = QStringLiteral("22");
    return l;
}

// A firm row marked present, with every contact field filled. Its show flags are left as PageFirm
// initialises them, so tests that need a visible name on a quote set showName themselves.
PageFirm firm()
{
    PageFirm f;
    f.present = true;
    f.name = QStringLiteral("Elettro Bianchi");
    f.address = QStringLiteral("Via Roma 1");
    f.cap = QStringLiteral("20100");
    f.town = QStringLiteral("Milano");
    f.province = QStringLiteral("MI");
    f.country = QStringLiteral("Italia");
    f.vat = QStringLiteral("01234567890");
    f.taxCode = QStringLiteral("BNCLGU70A01F205X");
    f.phone = QStringLiteral("02 1234567");
    f.phone2 = QStringLiteral("02 7654321");
    f.fax = QStringLiteral("02 999");
    f.chamber = QStringLiteral("MI-123");
    f.registration = QStringLiteral("456");
    return f;
}

// A 20 x 20 image. builder saves it as PNG into the firm row and expects the same size back in
// p.firm.logo.
QImage logoImage()
{
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::red);
    return image;
}

// Builds the standard test page: the quote layout only for PageKind::Quote, the fiscal layout for
// every other kind. customerWithoutCodes relies on this customer carrying neither tax code nor VAT
// number, which is why the last two customer strings are empty.
DocumentPage page(PageKind kind, int rows)
{
    DocumentPage p;
    p.kind = kind;
    p.layout = kind == PageKind::Quote ? quoteLayout() : fiscalLayout();
    p.firm = firm();
    p.customer = {QStringLiteral("Rossi Impianti srl"),
                  QStringLiteral("Rossi"),
                  QStringLiteral("Mario"),
                  QStringLiteral("Via Verdi 2"),
                  QStringLiteral("10100"),
                  QStringLiteral("Torino"),
                  QStringLiteral("TO"),
                  QString(),
                  QString()};
    // The number 57 and date 31/01/2026 feed the heading helper below ("Num. Progres. 57" or
    // "preventivo del 31/01/2026").
    p.number = 57;
    p.date = QStringLiteral("31/01/2026");
    // Used as the delivery note date on deferred invoices ("Ddt del 10/01/2026") and as
    // "consegnato il" on quotes.
    p.otherDate = QStringLiteral("10/01/2026");
    p.payment = {QStringLiteral("Pagamento contanti")};
    // rows may be 0, which leaves the body empty; firmBlock and bodyColumns use that to see only
    // the texts they care about.
    for (int i = 1; i <= rows; ++i)
        p.lines << line(i);
    // Four VAT slots paired by index with rateLabel 22, 10, 4 and 0. Only the 22% slot has an
    // amount, so the invoice summary prints a single rate line.
    p.totals.rateVat = {QStringLiteral("2,20"), QString(), QString(), QString()};
    p.totals.rateLabel = {QStringLiteral("22"), QStringLiteral("10"), QStringLiteral("4"),
                          QStringLiteral("0")};
    p.totals.taxable = QStringLiteral("10,00");
    p.totals.vat = QStringLiteral("2,20");
    p.totals.total = QStringLiteral("12,20");
    p.notes = QStringLiteral("Consegna in cantiere");
    return p;
}

// A 10-point font: one line is 4.233 mm on the recording surface.
std::unique_ptr<RecordingSurface> draw(const DocumentPage &p)
{
    // A fresh surface per call, so items never carry over between draws. The surface is returned
    // without being ended, which pageBreaks asserts.
    auto s = std::make_unique<RecordingSurface>();
    // The font must be set before drawing, because the row spacing every test assumes comes from
    // it: 10 pt x 1.2 x 25.4 / 72 = 4.2333 mm.
    s->setFont(QStringLiteral("Arial"), 10);
    drawDocument(*s, p);
    return s;
}

// Keeps the surface's recording order, so callers can check rows appear top to bottom.
QList<Item> textsOnPage(const RecordingSurface &s, int pageIndex)
{
    QList<Item> out;
    for (const Item &t : s.texts())
        if (t.page == pageIndex)
            out << t;
    return out;
}

// Exact string match. The default pageIndex -1 counts over all pages, any other value limits the
// count to that page.
int countText(const RecordingSurface &s, const QString &text, int pageIndex = -1)
{
    int n = 0;
    for (const Item &t : s.texts())
        if (t.text == text && (pageIndex < 0 || t.page == pageIndex))
            ++n;
    return n;
}

// For texts whose tail depends on amounts or numbers, where an exact findText would miss.
bool hasTextStartingWith(const RecordingSurface &s, const QString &prefix)
{
    for (const Item &t : s.texts())
        if (t.text.startsWith(prefix))
            return true;
    return false;
}

// Fails the test first if the item is missing, so the dereferences below never see null.
// Coordinates are compared after rounding to thousandths of a millimetre: 55 + 4.23333 and a drawn
// 59.23333 both round to 59233. The do/while(false) lets the macro stand as one statement after an
// unbraced if.
#define COMPARE_AT(item, ex, ey)                                                                   \
    do {                                                                                           \
        QVERIFY2((item) != nullptr, "text not drawn");                                             \
        QCOMPARE(qRound((item)->x * 1000), qRound(double(ex) * 1000));                             \
        QCOMPARE(qRound((item)->y * 1000), qRound(double(ey) * 1000));                             \
    } while (false)

// Text that must appear exactly once on every page of a document of this kind. Quotes show their
// dated title, all other kinds show the progressive number.
QString heading(PageKind kind)
{
    return kind == PageKind::Quote ? QStringLiteral("preventivo del 31/01/2026")
                                   : QStringLiteral("Num. Progres. 57");
}

// The closing text that pageBreaks expects only on the last page. Transport documents end with the
// currency line of their transport block instead of a total.
QString totalText(PageKind kind)
{
    switch (kind) {
    case PageKind::Quote:
        return QStringLiteral("Totale in Euro Iva compresa        12,20");
    case PageKind::Transport:
        return QStringLiteral("Valuta documento  Euro");
    default:
        return QStringLiteral("Totale in Euro 12,20");
    }
}

} // namespace

// Each private slot is one test case. A slot named X_data supplies the rows that X runs once each.
class TestDocumentPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageBreaks_data();
    void pageBreaks();
    void fiscalHeading_data();
    void fiscalHeading();
    void customerWithoutCodes();
    void firmBlock_data();
    void firmBlock();
    void logo_data();
    void logo();
    void bodyColumns_data();
    void bodyColumns();
    void codeWidth();
    void invoiceTotals();
    void transportBlock();
    void quoteHeading_data();
    void quoteHeading();
    void quoteNotes();
    void textsPrintVerbatim();
    void paymentLinesFromPanel();
    void builder();
    void builderWithoutCustomer();
    void documentFont_data();
    void documentFont();
    void twoPageInvoiceToPdf();
};

void TestDocumentPages::pageBreaks_data()
{
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("rowsOnLastPage");

    // Invoice pages are full at 230 mm: row 35 ends at 228.2, row 36 at 232.4.
    QTest::newRow("invoice, 35 rows: one page") << PageKind::Invoice << 35 << 1 << 35;
    // The break rule these rows pin down: a row is still drawn on the current page when it ends
    // past the limit, and then the page closes. With 36 rows, row 36 ends at 80 + 36 x 4.233 =
    // 232.4 > 230, so page 1 holds 36 rows and page 2 only the totals. With 37 rows, page 2 holds
    // one row.
    QTest::newRow("invoice, 36 rows: the totals alone on page 2")
        << PageKind::Invoice << 36 << 2 << 0;
    QTest::newRow("invoice, 37 rows") << PageKind::Invoice << 37 << 2 << 1;
    // 72 = 36 + 36, so the third page carries only the totals.
    QTest::newRow("invoice, 72 rows: three pages") << PageKind::Invoice << 72 << 3 << 0;
    QTest::newRow("receipt, 36 rows") << PageKind::Receipt << 36 << 2 << 0;
    QTest::newRow("deferred, 35 rows") << PageKind::DeferredInvoice << 35 << 1 << 35;
    QTest::newRow("duplicate, 37 rows") << PageKind::DuplicateInvoice << 37 << 2 << 1;
    // Transport documents at 210 mm: row 30 ends at 207, row 31 at 211.2.
    QTest::newRow("transport, 30 rows") << PageKind::Transport << 30 << 1 << 30;
    // 80 + 31 x 4.233 = 211.2 passes 210, so all 31 rows stay on page 1 and the transport block
    // moves to page 2.
    QTest::newRow("transport, 31 rows") << PageKind::Transport << 31 << 2 << 0;
    QTest::newRow("transport, 32 rows") << PageKind::Transport << 32 << 2 << 1;
    // Quotes at 253 mm: row 40 ends at 249.3, row 41 at 253.6.
    QTest::newRow("quote, 40 rows") << PageKind::Quote << 40 << 1 << 40;
    // Quote rule: 41 rows end at 253.6 > 253, so they fill page 1 and the total goes alone to page
    // 2.
    QTest::newRow("quote, 41 rows") << PageKind::Quote << 41 << 2 << 0;
    QTest::newRow("quote, 42 rows") << PageKind::Quote << 42 << 2 << 1;
}

void TestDocumentPages::pageBreaks()
{
    QFETCH(PageKind, kind);
    QFETCH(int, rows);
    QFETCH(int, pages);
    QFETCH(int, rowsOnLastPage);

    DocumentPage p = page(kind, rows);
    // A mark is set so the loop can check it is repeated once on every page.
    p.mark = QStringLiteral("ANTEPRIMA - documento non emesso");
    const auto s = draw(p);
    QCOMPARE(s->pageCount(), pages);
    QVERIFY(!s->ended()); // the caller ends each copy

    // Row pitch in millimetres: 10 pt x 1.2 leading, converted at 25.4 mm per 72 pt, which is
    // 4.2333. The top 80 is QT_TOP and codeX 5 is COD_LEFT, the same in both layouts.
    const double lineHeight = 10 * 1.2 * 25.4 / 72;
    const double top = 80;
    const double codeX = 5;
    // Counts rows across all pages, so codes must run ART1..ARTn without gaps or repeats even over
    // page breaks.
    int row = 0;
    for (int pg = 0; pg < pages; ++pg) {
        // The whole heading again on every page: number or title, customer, headings.
        QCOMPARE(countText(*s, heading(kind), pg), 1);
        QCOMPARE(countText(*s, QStringLiteral("Rossi Impianti srl"), pg), 1);
        QCOMPARE(countText(*s, QStringLiteral("Descrizione Articolo"), pg), 1);
        QCOMPARE(countText(*s, p.mark, pg), 1);
        // Rows follow each other one line apart from the first body row.
        int onPage = 0;
        for (const Item &t : textsOnPage(*s, pg)) {
            // A text counts as a row only when it starts with "ART" and sits in the code column.
            // The x test keeps other texts starting with "ART" out of the count.
            if (qAbs(t.x - codeX) < 1e-6 && t.text.startsWith(QLatin1String("ART"))) {
                ++row;
                QCOMPARE(t.text, QStringLiteral("ART%1").arg(row));
                // onPage restarts at 0 on each page, so every page's rows begin again at y 80.
                QVERIFY(qAbs(t.y - (top + onPage * lineHeight)) < 1e-6);
                ++onPage;
            }
        }
        // Only the last page's row count is checked directly. The earlier pages follow from the
        // running total checked after the loop.
        if (pg == pages - 1)
            QCOMPARE(onPage, rowsOnLastPage);
        // Totals (the transport block) only once, on the last page.
        QCOMPARE(countText(*s, totalText(kind), pg), pg == pages - 1 ? 1 : 0);
    }
    // Every row was drawn exactly once over all pages.
    QCOMPARE(row, rows);
}

void TestDocumentPages::fiscalHeading_data()
{
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("payment");
    QTest::addColumn<QStringList>("columnHeadings");

    // Receipts print "Totale" in place of "Imponibile" and have no "Iva%" column. Transport
    // documents keep only the first three columns.
    const QStringList invoice{"QT",   "Codice", "Descrizione Articolo", "Unitario", "Imponibile",
                              "Iva%", "Sc%"};
    const QStringList receipt{"QT", "Codice", "Descrizione Articolo", "Unitario", "Totale", "Sc%"};
    QTest::newRow("invoice") << PageKind::Invoice << "Fattura" << true << invoice;
    QTest::newRow("receipt") << PageKind::Receipt << "Ricevuta Fiscale" << true << receipt;
    QTest::newRow("deferred") << PageKind::DeferredInvoice
                              << "Fattura differita, Ddt del 10/01/2026" << true << invoice;
    // Duplicates and transport documents print no payment lines, which fiscalHeading checks
    // through the payment column.
    QTest::newRow("duplicate invoice")
        << PageKind::DuplicateInvoice << "Duplicato Fattura" << false << invoice;
    QTest::newRow("duplicate receipt")
        << PageKind::DuplicateReceipt << "Duplicato Ricevuta Fiscale" << false << receipt;
    QTest::newRow("transport") << PageKind::Transport << "DdT" << false
                               << QStringList{"QT", "Codice", "Descrizione Articolo"};
}

void TestDocumentPages::fiscalHeading()
{
    QFETCH(PageKind, kind);
    QFETCH(QString, title);
    QFETCH(bool, payment);
    QFETCH(QStringList, columnHeadings);

    DocumentPage p = page(kind, 1);
    // Three payment lines, so the test can check that each one steps one row pitch further down.
    p.payment = {QStringLiteral("Pagamento in 2 rate "), QStringLiteral("Importo rata Euro 6,10"),
                 QStringLiteral("28/02/2026 - 31/03/2026")};
    const auto s = draw(p);
    const double lh = 10 * 1.2 * 25.4 / 72;

    COMPARE_AT(s->findText(QStringLiteral("Num. Progres. 57")), 165, 55);
    COMPARE_AT(s->findText(title), 5, 55);
    COMPARE_AT(s->findText(QStringLiteral("Data emissione 31/01/2026")), 110, 55);
    // The progressive number is drawn bold. ART1 below shows that the bold setting does not leak
    // into the body.
    QVERIFY(s->findText(QStringLiteral("Num. Progres. 57"))->bold);
    if (payment) {
        // The first payment line sits one row under the date at y 55 (i + 1), at the date's x of
        // 110.
        for (int i = 0; i < p.payment.size(); ++i)
            COMPARE_AT(s->findText(p.payment.at(i)), 110, 55 + (i + 1) * lh);
    } else {
        // Only the first payment line is checked for absence; its presence would already show the
        // block was drawn.
        QVERIFY(!s->findText(p.payment.first()));
    }
    // Column headings on one line, 5 mm above the first row.
    QStringList drawn;
    // Column headings are drawn at y 75, 5 mm above QT_TOP, and are collected in drawing order, so
    // the order is checked too.
    for (const Item &t : s->texts())
        if (qAbs(t.y - 75) < 1e-6)
            drawn << t.text;
    QCOMPARE(drawn, columnHeadings);
    // The first row is not bold.
    QVERIFY(!s->findText(QStringLiteral("ART1"))->bold);

    // The frame: the box of the heading and the table's right edge.
    bool box = false, rightEdge = false;
    // The frame's right edge depends on the kind: x 151 down to y 215 for transport documents, x
    // 193 down to 273 otherwise. Exact == comparisons hold because all these values are whole
    // millimetres.
    const double right = kind == PageKind::Transport ? 151 : 193;
    const double bottom = kind == PageKind::Transport ? 215 : 273;
    for (const Item &it : s->items()) {
        // The heading box always spans (0,0) to (109,70) on fiscal kinds.
        box =
            box || (it.kind == Item::Box && it.x == 0 && it.y == 0 && it.x2 == 109 && it.y2 == 70);
        rightEdge = rightEdge || (it.kind == Item::Line && it.x == right && it.x2 == right &&
                                  it.y == 74 && it.y2 == bottom);
    }
    QVERIFY(box);
    QVERIFY(rightEdge);
}

void TestDocumentPages::customerWithoutCodes()
{
    // The captions "C.Fisc. " and "P.Iva " keep their trailing space and are drawn even with no
    // value after them, at CFCLI and PIVACLI (110,45 and 110,50).
    const auto s = draw(page(PageKind::Invoice, 1));
    // No tax code and no VAT number: the captions still stand.
    COMPARE_AT(s->findText(QStringLiteral("C.Fisc. ")), 110, 45);
    COMPARE_AT(s->findText(QStringLiteral("P.Iva ")), 110, 50);
    COMPARE_AT(s->findText(QStringLiteral("Rossi Impianti srl")), 110, 10);
    COMPARE_AT(s->findText(QStringLiteral("Rossi")), 110, 20);
    COMPARE_AT(s->findText(QStringLiteral("Mario")), 155, 20);
    COMPARE_AT(s->findText(QStringLiteral("Via Verdi 2")), 110, 30);
    COMPARE_AT(s->findText(QStringLiteral("10100 Torino TO")), 110, 40);

    DocumentPage p = page(PageKind::Invoice, 1);
    // A default-constructed customer: the captions are still drawn at the same places.
    p.customer = {};
    const auto gone = draw(p);
    COMPARE_AT(gone->findText(QStringLiteral("C.Fisc. ")), 110, 45);
    COMPARE_AT(gone->findText(QStringLiteral("P.Iva ")), 110, 50);
}

void TestDocumentPages::firmBlock_data()
{
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("province");
    QTest::addColumn<QString>("taxCode");
    QTest::addColumn<QStringList>("expected"); // texts at x 5 above the table, in order

    // "(MI )" is the expected form for a two-letter province, with the tax code joined to the VAT
    // number as "C.F." on one line.
    const QStringList full{"Elettro Bianchi", "Via Roma 1", "20100 Milano (MI )",
                           "P.Iva 01234567890 C.F.BNCLGU70A01F205X", "02 1234567"};
    QTest::newRow("invoice") << PageKind::Invoice << true << "MI"
                             << "BNCLGU70A01F205X" << full;
    // For an invoice, a firm row that is absent removes the whole block, so only the title at
    // TIPODOC (5,55) remains.
    QTest::newRow("invoice, no firm row: no block") << PageKind::Invoice << false << "MI"
                                                    << "BNCLGU70A01F205X" << QStringList{"Fattura"};
    QTest::newRow("duplicate invoice, no firm row")
        << PageKind::DuplicateInvoice << false << "MI"
        << "BNCLGU70A01F205X" << QStringList{"Duplicato Fattura"};
    // Receipts and transport documents draw the firm block even when present is false, followed by
    // their own title.
    QTest::newRow("receipt, no firm row: block all the same")
        << PageKind::Receipt << false << "MI"
        << "BNCLGU70A01F205X" << (full + QStringList{"Ricevuta Fiscale"});
    QTest::newRow("transport, no firm row") << PageKind::Transport << false << "MI"
                                            << "BNCLGU70A01F205X" << (full + QStringList{"DdT"});
    // A one-letter province is dropped from the town line, and an empty tax code drops the "C.F."
    // part.
    QTest::newRow("one-letter province and no tax code")
        << PageKind::Invoice << true << "M"
        << ""
        << QStringList{"Elettro Bianchi", "Via Roma 1", "20100 Milano", "P.Iva 01234567890",
                       "02 1234567"};
}

void TestDocumentPages::firmBlock()
{
    QFETCH(PageKind, kind);
    QFETCH(bool, present);
    QFETCH(QString, province);
    QFETCH(QString, taxCode);
    QFETCH(QStringList, expected);

    // No body rows. The filter x 5, y < 60 then catches only the firm block and the document
    // title.
    DocumentPage p = page(kind, 0);
    p.firm.present = present;
    p.firm.province = province;
    p.firm.taxCode = taxCode;
    const auto s = draw(p);
    QStringList drawn;
    for (const Item &t : s->texts())
        if (qAbs(t.x - 5) < 1e-6 && t.y < 60)
            drawn << t.text;
    // The plain-invoice expectation gets "Fattura" appended here, so the title must follow the
    // firm lines in drawing order.
    if (kind == PageKind::Invoice && present) {
        expected << QStringLiteral("Fattura");
    }
    QCOMPARE(drawn, expected);
}

void TestDocumentPages::logo_data()
{
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<bool>("withLogo");
    QTest::addColumn<bool>("hasPicture");
    QTest::addColumn<double>("firmX");

    // With a logo drawn, fiscal kinds shift the firm name 23 mm right of its layout x 5; quotes
    // shift it 25 mm.
    QTest::newRow("invoice with logo: firm 23 mm right")
        << PageKind::Invoice << true << true << 28.0;
    QTest::newRow("invoice without logo") << PageKind::Invoice << false << true << 5.0;
    // Asking for a logo moves nothing when the firm has no image.
    QTest::newRow("logo asked, firm has none: nothing drawn")
        << PageKind::Invoice << true << false << 5.0;
    QTest::newRow("transport with logo") << PageKind::Transport << true << true << 28.0;
    QTest::newRow("quote with logo: 25 mm right") << PageKind::Quote << true << true << 30.0;
    QTest::newRow("quote, logo missing") << PageKind::Quote << true << false << 5.0;
}

void TestDocumentPages::logo()
{
    QFETCH(PageKind, kind);
    QFETCH(bool, withLogo);
    QFETCH(bool, hasPicture);
    QFETCH(double, firmX);

    DocumentPage p = page(kind, 1);
    p.withLogo = withLogo;
    // showName is set so the firm name is also drawn on quotes, where the show flags decide what
    // appears.
    p.firm.showName = true;
    if (hasPicture)
        p.firm.logo = logoImage();
    const auto s = draw(p);
    int pictures = 0;
    for (const Item &it : s->items()) {
        if (it.kind != Item::Picture)
            continue;
        ++pictures;
        // The logo always fills the same 25 x 25 mm square at (2,24), whatever the kind or the
        // image's own size.
        QCOMPARE(QRectF(it.x, it.y, it.x2 - it.x, it.y2 - it.y), QRectF(2, 24, 25, 25));
    }
    // A picture appears only when it is both asked for and available, and only then does the firm
    // name move.
    QCOMPARE(pictures, withLogo && hasPicture ? 1 : 0);
    COMPARE_AT(s->findText(QStringLiteral("Elettro Bianchi")), firmX, 10);
}

void TestDocumentPages::bodyColumns_data()
{
    QTest::addColumn<PageKind>("kind");
    QTest::addColumn<QStringList>("cells"); // qt, code, article, unit, taxable, total, rate, disc
    QTest::addColumn<QStringList>("expected"); // texts of the row, in column order

    // The quantity is left-justified to 5 characters and the code is trimmed. The unit price is
    // right-aligned in 12 characters plus 4 trailing spaces, the taxable amount in 12 plus 3. The
    // line total is not a column on invoices.
    QTest::newRow("invoice") << PageKind::Invoice << QStringList{"2",     " ART1 ", "Cavo", "10,00",
                                                                 "20,00", "24,40",  "22",   "5"}
                             << QStringList{"2    ",           "ART1", "Cavo", "       10,00    ",
                                            "       20,00   ", "22",   "5"};
    // Receipts show VAT-inclusive amounts in both price columns, taken from the line total cell:
    // 10,00 at 20 shows 12,00 twice. There is no rate column, so the discount comes last.
    QTest::newRow("receipt 10,00 at 20 prints 12,00")
        << PageKind::Receipt << QStringList{"1", "A", "Vite", "10,00", "10,00", "12,00", "20", ""}
        << QStringList{"1    ", "A", "Vite", "       12,00    ", "       12,00   ", ""};
    QTest::newRow("receipt 10,01 at 20 prints 12,01")
        << PageKind::Receipt << QStringList{"1", "A", "Vite", "10,01", "10,01", "12,01", "20", ""}
        << QStringList{"1    ", "A", "Vite", "       12,01    ", "       12,01   ", ""};
    // t + t x r / 100 would give 15,05; the document's total says 15,06.
    QTest::newRow("receipt 12,34 at 22: the line total shown")
        << PageKind::Receipt << QStringList{"1", "A", "Vite", "12,34", "12,34", "15,06", "22", ""}
        << QStringList{"1    ", "A", "Vite", "       15,06    ", "       15,06   ", ""};
    QTest::newRow("duplicate receipt: VAT-inclusive too")
        << PageKind::DuplicateReceipt
        << QStringList{"1", "A", "Vite", "12,34", "12,34", "15,06", "22", ""}
        << QStringList{"1    ", "A", "Vite", "       15,06    ", "       15,06   ", ""};
    // Values longer than their field are printed whole: the 7-digit quantity gets no padding, and
    // the 14-character price just gets its trailing spaces.
    QTest::newRow("long quantity and amounts keep every digit")
        << PageKind::Invoice << QStringList{"1234567",
                                            "A",
                                            "Quadro",
                                            "123.456.789,00",
                                            "864.197.523.000,00",
                                            "1.054.320.978.060,00",
                                            "22",
                                            ""}
        << QStringList{"1234567", "A", "Quadro", "123.456.789,00    ", "864.197.523.000,00   ",
                       "22",      ""};
    // With empty or unparsable prices the row yields five texts instead of seven. Blank cells
    // still print as empty strings, and the empty quantity as 5 spaces.
    QTest::newRow("empty or unreadable prices print nothing")
        << PageKind::Invoice << QStringList{"", "", "Nota libera", "", "abc", "", "", ""}
        << QStringList{"     ", "", "Nota libera", "", ""};
    // Descriptions are cut at 48 characters and discounts at 3, so "12,5" prints as "12,".
    QTest::newRow("description cut to 48, discount to 3")
        << PageKind::Invoice
        << QStringList{"1",  "A",   QString(60, QLatin1Char('x')), "1,00", "1,00", "1,22",
                       "22", "12,5"}
        << QStringList{
               "1    ", "A",  QString(48, QLatin1Char('x')), "        1,00    ", "        1,00   ",
               "22",    "12,"};
    QTest::newRow("transport: three columns")
        << PageKind::Transport << QStringList{"3", "ART9", "Tubo", "", "", "", "", ""}
        << QStringList{"3    ", "ART9", "Tubo"};
    // Quotes also print the VAT-inclusive total in both price columns, with 4 trailing spaces on
    // each, then the discount. There is no rate column.
    QTest::newRow("quote 100,00 at 20 prints 120,00")
        << PageKind::Quote
        << QStringList{"1", "Q1", "Lampada", "100,00", "100,00", "120,00", "20", "10"}
        << QStringList{"1    ", "Q1", "Lampada", "      120,00    ", "      120,00    ", "10"};
}

void TestDocumentPages::bodyColumns()
{
    QFETCH(PageKind, kind);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, expected);

    DocumentPage p = page(kind, 0);
    DocumentLine l;
    l.qt = cells[0];
    l.codArt = cells[1];
    l.articolo = cells[2];
    l.unitario = cells[3];
    l.totUnitario = cells[4];
    l.totale = cells[5];
    l.percentIva = cells[6];
    l.scontoRiga = cells[7];
    p.lines = {l};
    const auto s = draw(p);

    // The single row is found at y 80 (QT_TOP in both layouts) and read in drawing order, which is
    // column order.
    QList<Item> row;
    for (const Item &t : s->texts())
        if (qAbs(t.y - 80) < 1e-6)
            row << t;
    QStringList drawn;
    for (const Item &t : row)
        drawn << t.text;
    QCOMPARE(drawn, expected);
}

void TestDocumentPages::codeWidth()
{
    // The preview narrows the code column; the print keeps the whole code (quotes: 40).
    for (const PageKind kind : {PageKind::Invoice, PageKind::Quote}) {
        DocumentPage p = page(kind, 1);
        p.lines[0].codArt = QString(45, QLatin1Char('C'));
        // findText matches exactly, so finding a 45-C (or, for quotes, 40-C) string proves the
        // code was cut at that length and no shorter.
        QVERIFY(draw(p)->findText(QString(kind == PageKind::Quote ? 40 : 45, QLatin1Char('C'))));
        // Setting codeCharacters cuts the printed code to that many characters for both kinds.
        p.codeCharacters = 10;
        QVERIFY(draw(p)->findText(QString(10, QLatin1Char('C'))));
    }
}

void TestDocumentPages::invoiceTotals()
{
    DocumentPage p = page(PageKind::Invoice, 2);
    // Slots 0 and 2 are filled. The 4% amount in slot 2 lands on the second summary line, so empty
    // slots are skipped and no blank line is left.
    p.totals.rateVat = {QStringLiteral("4,40"), QString(), QStringLiteral("1.234.567.890,10"),
                        QString()};
    p.totals.taxable = QStringLiteral("20,00");
    p.totals.vat = QStringLiteral("4,40");
    p.totals.total = QStringLiteral("24,40");
    const auto s = draw(p);
    const double lh = 10 * 1.2 * 25.4 / 72;
    // The summary starts at TOTALIVA (1,240): a heading line, then one line per used rate, each
    // one row pitch lower.
    COMPARE_AT(s->findText(QStringLiteral("Riepilogo Iva  ")), 1, 240);
    COMPARE_AT(s->findText(QStringLiteral("          4,40  22%")), 1, 240 + lh);
    COMPARE_AT(s->findText(QStringLiteral("  1.234.567.890,10  4%")), 1, 240 + 2 * lh);
    // Unused rates print no line.
    int summaryLines = 0;
    for (const Item &t : s->texts())
        summaryLines += qAbs(t.x - 1) < 1e-6 && t.y >= 240 && t.y < 260 ? 1 : 0;
    QCOMPARE(summaryLines, 3);
    // The totals line uses the IMPONIB, IMPOSTA and TOTALE positions from the layout, and the
    // taxable amount is bold.
    const Item *taxable = s->findText(QStringLiteral("Imponibile     20,00"));
    COMPARE_AT(taxable, 5, 265);
    QVERIFY(taxable->bold);
    COMPARE_AT(s->findText(QStringLiteral("Imposta  4,40")), 75, 265);
    COMPARE_AT(s->findText(QStringLiteral("Totale in Euro 24,40")), 130, 265);

    // A receipt shows the total only.
    const auto r = draw(page(PageKind::Receipt, 2));
    QVERIFY(!r->findText(QStringLiteral("Riepilogo Iva  ")));
    QVERIFY(!hasTextStartingWith(*r, QStringLiteral("Imponibile ")));
    COMPARE_AT(r->findText(QStringLiteral("Totale in Euro 12,20")), 130, 265);
}

void TestDocumentPages::transportBlock()
{
    DocumentPage p = page(PageKind::Transport, 2);
    p.transport.means = QStringLiteral("Mittente");
    p.transport.reason = QStringLiteral("Vendita");
    p.transport.carriage = QStringLiteral("Franco");
    p.transport.destination = QStringLiteral("Torino");
    p.transport.appearance = QStringLiteral("Scatole");
    p.transport.carrier = QStringLiteral("Rapido srl");
    p.transport.carrierTown = QStringLiteral("Asti");
    p.transport.carrierAddress = QStringLiteral("Via Po 3");
    p.transport.startDate = QStringLiteral("31/01/2026");
    p.transport.startTime = QStringLiteral("08:30");
    p.transport.packages = QStringLiteral("4");
    p.transport.weight = QStringLiteral("12,5");
    const auto s = draw(p);
    const double lh = 10 * 1.2 * 25.4 / 72;
    // The block lines are drawn one row pitch apart from y 230 at x 5. Their labels are
    // space-padded so the values line up.
    const QStringList block{"Valuta documento  Euro",
                            "Trasporto a mezzo Mittente",
                            "Causale trasporto Vendita",
                            "Porto             Franco  Luogo destinazione  Torino",
                            "Aspetto dei beni  Scatole",
                            "Vettore           Rapido srl",
                            "Città Vettore     Asti  Indir.Vettore Via Po 3"};
    for (int i = 0; i < block.size(); ++i)
        COMPARE_AT(s->findText(block.at(i)), 5, 230 + i * lh);
    // One caption line at y 265 heads the values printed 10 mm lower at y 275.
    COMPARE_AT(
        s->findText(QStringLiteral(
            "Data Inizio Trasporto            Ora Inizio Trasporto       Colli       Peso Kg   "
            "F.Vettore o Conduc. F.Cessionario")),
        5, 265);
    COMPARE_AT(s->findText(QStringLiteral("08:30")), 70, 275);
    COMPARE_AT(s->findText(QStringLiteral("4")), 110, 275);
    COMPARE_AT(s->findText(QStringLiteral("12,5")), 130, 275);
    // The start date is printed only once, in the value line, and not also in the block above.
    QCOMPARE(countText(*s, QStringLiteral("31/01/2026")), 1);
    COMPARE_AT(s->findText(QStringLiteral("31/01/2026")), 10, 275);
    // No prices, no payment lines, no totals on a transport document.
    QVERIFY(!s->findText(QStringLiteral("Pagamento contanti")));
    QVERIFY(!hasTextStartingWith(*s, QStringLiteral("Totale in Euro")));
}

void TestDocumentPages::quoteHeading_data()
{
    QTest::addColumn<bool>("withHeading");
    QTest::addColumn<bool>("allFlags");
    QTest::newRow("Predefinito, every item chosen") << true << true;
    QTest::newRow("Predefinito, no item chosen") << true << false;
    QTest::newRow("Preventivo senza intestazione, items chosen") << false << true;
}

void TestDocumentPages::quoteHeading()
{
    QFETCH(bool, withHeading);
    QFETCH(bool, allFlags);

    DocumentPage p = page(PageKind::Quote, 1);
    p.withHeading = withHeading;
    PageFirm &f = p.firm;
    // Sets every show flag at once, so each data row either shows all firm items or none.
    f.showName = f.showAddress = f.showCap = f.showProvince = f.showTown = f.showCountry =
        f.showVat = f.showPhone = f.showPhone2 = f.showFax = f.showTaxCode = f.showChamber =
            f.showRegistration = allFlags;
    const auto s = draw(p);

    // The quote title and delivery line use TIPODOC and DATA at x 115, and the customer moves to x
    // 115 as well.
    COMPARE_AT(s->findText(QStringLiteral("preventivo del 31/01/2026")), 115, 55);
    COMPARE_AT(s->findText(QStringLiteral("consegnato il 10/01/2026")), 115, 65);
    COMPARE_AT(s->findText(QStringLiteral("Rossi Impianti srl")), 115, 10);
    COMPARE_AT(s->findText(QStringLiteral("10100 Torino TO")), 115, 40);
    // Quotes carry no number and no customer codes.
    QVERIFY(!hasTextStartingWith(*s, QStringLiteral("Num. Progres.")));
    QVERIFY(!s->findText(QStringLiteral("C.Fisc. ")));

    const QList<QPair<QString, QPointF>> items{
        {"Elettro Bianchi", {5, 10}},
        {"Via Roma 1", {5, 20}},
        {"20100", {5, 40}},
        {"MI", {67, 40}},
        {"Milano", {15, 40}},
        {"Italia", {72, 40}},
        {"P.Iva          01234567890", {5, 50}},
        {"Tel 02 1234567", {5, 30}},
        {"Tel 02 7654321", {47, 30}},
        {"fax 02 999", {5, 35}},
        {"CF             BNCLGU70A01F205X", {5, 55}},
        {"C.C.I.A.A.     MI-123", {5, 60}},
        {"Numero iscriz. 456", {5, 65}},
    };
    // Firm items appear only when the heading is on and their flags are set. Without the heading,
    // set flags still draw nothing.
    const bool shown = withHeading && allFlags;
    for (const auto &[text, at] : items) {
        if (shown)
            COMPARE_AT(s->findText(text), at.x(), at.y());
        else
            QVERIFY2(!s->findText(text), qPrintable(text));
    }
    bool box = false;
    for (const Item &it : s->items())
        box = box || (it.kind == Item::Box && it.x == 0 && it.y == 0 && it.x2 == 93 && it.y2 == 70);
    QCOMPARE(box, withHeading);

    QStringList headings;
    for (const Item &t : s->texts())
        if (qAbs(t.y - 75) < 1e-6)
            headings << t.text;
    // Quotes print cost headings "C.Unitario" and "C.Totale", and have no rate column.
    QCOMPARE(headings, (QStringList{"QT", "Codice", "Descrizione Articolo", "C.Unitario",
                                    "C.Totale", "Sc%"}));
}

void TestDocumentPages::quoteNotes()
{
    DocumentPage p = page(PageKind::Quote, 1);
    // CRLF-separated notes: each part must become its own text, with no stray carriage return.
    p.notes = QStringLiteral("Prima riga\r\nSeconda riga");
    const auto s = draw(p);
    const double lh = 10 * 1.2 * 25.4 / 72;
    const Item *total = s->findText(QStringLiteral("Totale in Euro Iva compresa        12,20"));
    COMPARE_AT(total, 115, 265);
    QVERIFY(total->bold);
    // One empty line after the total, then the notes from the left edge.
    const Item *first = s->findText(QStringLiteral("NOTE: Prima riga"));
    // Notes start at x 0, two row pitches below the total (one blank line). Only the first part
    // gets the "NOTE: " prefix, and the notes are not bold even though the total is.
    COMPARE_AT(first, 0, 265 + 2 * lh);
    QVERIFY(!first->bold);
    COMPARE_AT(s->findText(QStringLiteral("Seconda riga")), 0, 265 + 3 * lh);
}

void TestDocumentPages::textsPrintVerbatim()
{
    // Quotes, percent signs and %1/%s placeholders must reach the page unchanged. Any formatting
    // or quoting step applied to user text would change this string.
    const QString odd = QStringLiteral("Dell'Orto \"Il 100%\"; 50% %1 %s");
    for (const PageKind kind : {PageKind::Invoice, PageKind::Quote, PageKind::Transport}) {
        DocumentPage p = page(kind, 1);
        p.customer.company = odd;
        p.customer.surname = odd;
        p.lines[0].articolo = odd;
        p.lines[0].codArt = QStringLiteral("A'%;\"");
        p.notes = odd;
        p.firm.name = odd;
        p.firm.showName = true;
        p.transport.carrier = odd;
        const auto s = draw(p);
        // At least three exact copies over customer company, surname, description and firm name,
        // with fewer fields printed on some kinds. Notes and carrier are checked separately
        // because they carry a prefix.
        QVERIFY(countText(*s, odd) >= 3);
        QVERIFY(s->findText(QStringLiteral("A'%;\"")));
        if (kind == PageKind::Quote)
            QVERIFY(s->findText(QStringLiteral("NOTE: ") + odd));
        if (kind == PageKind::Transport)
            QVERIFY(s->findText(QStringLiteral("Vettore           ") + odd));
    }
}

void TestDocumentPages::paymentLinesFromPanel()
{
    // "60 gg da Fattura" on an invoice of 31/01: the end of March on the page.
    core::payments::PaymentChoice c;
    c.issueDate = QDate(2026, 1, 31);
    // Choosing "60 days" on an issue date of 31/01 gives a due date at the end of March, printed
    // as the first payment line one row under the date.
    c = core::payments::withOption(c, core::payments::Option::Days60);
    DocumentPage p = page(PageKind::Invoice, 1);
    p.payment = core::payments::paymentLines(c);
    const auto s = draw(p);
    const double lh = 10 * 1.2 * 25.4 / 72;
    COMPARE_AT(s->findText(QStringLiteral("Pagamento 60 gg da fattura al 31/03/2026")), 110,
               55 + lh);

    // Count 3 on 100,00: three lines under the date.
    c.total = core::Decimal::fromInt(100);
    c.startDate = QDate(2026, 1, 31);
    c = core::payments::withCount(c, 3);
    p.payment = core::payments::paymentLines(c);
    const auto three = draw(p);
    COMPARE_AT(three->findText(QStringLiteral("Pagamento in 3 rate ")), 110, 55 + lh);
    COMPARE_AT(three->findText(QStringLiteral("Importo rata Euro 33,33")), 110, 55 + 2 * lh);
    COMPARE_AT(three->findText(QStringLiteral("28/02/2026 - 31/03/2026 - 30/04/2026")), 110,
               55 + 3 * lh);
}

void TestDocumentPages::builder()
{
    // TestEnv gives the test its own database through env.ctx().db().
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    QByteArray png;
    {
        // The logo is stored as PNG bytes in the firm row. The builder must decode them back into
        // a 20 x 20 image.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        logoImage().save(&buffer, "PNG");
    }
    // C_DEN true and C_T1 false become showName true and showPhone false on the page.
    test::insertRow(db, QStringLiteral("DITTA"),
                    {"DENOMINAZIONE", "INDIRIZZO", "CAP", "LOCALITA", "PROV", "PARTITA_IVA",
                     "COD_FISCALE", "TEL1", "LOGO", "C_DEN", "C_T1"},
                    {"Elettro Bianchi", "Via Roma 1", "20100", "Milano", "MI", "01234567890",
                     "BNCLGU70A01F205X", "02 1234567", png, true, false});
    test::insertRow(db, QStringLiteral("CLIENTI"),
                    {"CODICE", "COGNOME", "NOME", "RAG_SOC", "INDIRIZZO", "CAP", "CITTA", "PROV",
                     "C_FISCALE", "P_IVA"},
                    {"C01", "Rossi", "Mario", "Rossi Impianti", "Via Verdi 2", "10100", "Torino",
                     "TO", "RSSMRA70A01L219X", "09876543210"});

    data::documents::DocumentToPrint doc;
    doc.kind = data::documents::Kind::Invoice;
    doc.TIPO_DOCUMENTO = QStringLiteral("F");
    // The lowercase id "c01" still finds the row stored as "C01", and the stored surname "Rossi"
    // wins over the header's cogn_cli.
    doc.header.ID_CLIENTE = QStringLiteral("c01");
    doc.header.TIPO_DOC = QStringLiteral("Fattura");
    doc.header.cogn_cli = QStringLiteral("Vecchio nome");
    doc.header.DATA_EMISSIONE = QDate(2026, 1, 31);
    doc.rates.labels = {QStringLiteral("22"), QStringLiteral("10"), QString(), QString()};
    doc.lines = {line(1), line(2)};
    // Two 10,00 lines at 22% give 4,40 VAT in slot 0 and a 24,40 total, which the page must carry
    // as formatted strings.
    doc.totals = core::documents::computeDocument(core::documents::DocumentKind::Invoice, doc.lines,
                                                  doc.rates);

    PageOptions o;
    o.layout = fiscalLayout();
    o.number = 57;
    o.payment = {QStringLiteral("Pagamento contanti")};
    o.withLogo = true;
    const DocumentPage p = pageFor(db, doc, o);
    QCOMPARE(p.kind, PageKind::Invoice);
    QVERIFY(p.firm.present);
    QCOMPARE(p.firm.phone, QStringLiteral("02 1234567"));
    QCOMPARE(p.firm.taxCode, QStringLiteral("BNCLGU70A01F205X"));
    QVERIFY(p.firm.showName);
    QVERIFY(!p.firm.showPhone);
    QCOMPARE(p.firm.logo.size(), QSize(20, 20));
    QCOMPARE(p.customer.surname, QStringLiteral("Rossi"));
    QCOMPARE(p.customer.town, QStringLiteral("Torino"));
    QCOMPARE(p.customer.taxCode, QStringLiteral("RSSMRA70A01L219X"));
    QCOMPARE(p.date, QStringLiteral("31/01/2026"));
    QCOMPARE(p.payment, o.payment);
    QCOMPARE(p.totals.rateVat[0], QStringLiteral("4,40"));
    QCOMPARE(p.totals.rateLabel[0], QStringLiteral("22"));
    QCOMPARE(p.totals.rateVat[1], QString());
    QCOMPARE(p.totals.total, QStringLiteral("24,40"));

    const auto s = draw(p);
    COMPARE_AT(s->findText(QStringLiteral("Num. Progres. 57")), 165, 55);
    // x 28 = 5 + 23: withLogo is set and the firm row has an image, so the firm lines shift right.
    COMPARE_AT(s->findText(QStringLiteral("P.Iva 01234567890 C.F.BNCLGU70A01F205X")), 28, 50);
    COMPARE_AT(s->findText(QStringLiteral("C.Fisc. RSSMRA70A01L219X")), 110, 45);

    // The same document as a receipt, then as its duplicate: no payment lines.
    doc.header.TIPO_DOC = QStringLiteral("RF");
    doc.TIPO_DOCUMENTO = QStringLiteral("R");
    QCOMPARE(pageFor(db, doc, o).kind, PageKind::Receipt);
    o.duplicate = true;
    const DocumentPage dup = pageFor(db, doc, o);
    QCOMPARE(dup.kind, PageKind::DuplicateReceipt);
    QVERIFY(dup.payment.isEmpty());
}

void TestDocumentPages::builderWithoutCustomer()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    data::documents::DocumentToPrint doc;
    doc.kind = data::documents::Kind::Transport;
    doc.TIPO_DOCUMENTO = QStringLiteral("T");
    // No CLIENTI row has this id, so the customer must come from the document header's own fields.
    doc.header.ID_CLIENTE = QStringLiteral("GONE");
    doc.header.RAG_SOC = QStringLiteral("Verdi snc");
    doc.header.cogn_cli = QStringLiteral("Verdi");
    doc.header.nome_cli = QStringLiteral("Anna");
    doc.header.INDIRIZZO = QStringLiteral("Via Po 1");
    doc.header.DATA_EMISSIONE = QDate(2026, 2, 3);
    doc.header.DATA_INI_TR = QDate(2026, 2, 4);
    doc.header.VETTORE = QStringLiteral("Rapido");
    PageOptions o;
    o.layout = fiscalLayout();
    o.number = 10;
    o.payment = {QStringLiteral("Pagamento contanti")};
    const DocumentPage p = pageFor(db, doc, o);
    QCOMPARE(p.kind, PageKind::Transport);
    // The database has no DITTA row, so the firm is marked absent. A transport document also drops
    // the payment lines it was given.
    QVERIFY(!p.firm.present);
    QVERIFY(p.payment.isEmpty());
    QCOMPARE(p.customer.company, QStringLiteral("Verdi snc"));
    QCOMPARE(p.customer.name, QStringLiteral("Anna"));
    // Dates are formatted as dd/MM/yyyy strings for the page.
    QCOMPARE(p.transport.startDate, QStringLiteral("04/02/2026"));
    QCOMPARE(p.transport.carrier, QStringLiteral("Rapido"));

    const auto s = draw(p);
    COMPARE_AT(s->findText(QStringLiteral("Num. Progres. 10")), 165, 55);
    COMPARE_AT(s->findText(QStringLiteral("Data emissione 03/02/2026")), 110, 55);
    COMPARE_AT(s->findText(QStringLiteral("Verdi snc")), 110, 10);
    // With no customer codes known, the captions alone are still drawn.
    COMPARE_AT(s->findText(QStringLiteral("C.Fisc. ")), 110, 45);
    COMPARE_AT(s->findText(QStringLiteral("P.Iva ")), 110, 50);
}

void TestDocumentPages::documentFont_data()
{
    // Each file holds a quoted font name, a size and two flag lines. The expected name, size and
    // bold are what the surface must end up with.
    QTest::addColumn<QByteArray>("content"); // empty: no file
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("bold");

    // Here the expected bold follows the fourth line.
    QTest::newRow("saved font") << QByteArray("\"Courier New\"\n12\n#FALSE#\n#TRUE#\n")
                                << "Courier New" << 12.0 << true;
    // Empty name with size 0 yields Courier New at 10, not bold.
    QTest::newRow("empty name, size 0")
        << QByteArray("\"\"\n0\n#FALSE#\n#FALSE#\n") << "Courier New" << 10.0 << false;
    // The explicit length of 16 keeps the bytes after the embedded NUL in the array.
    QTest::newRow("garbled bytes")
        << QByteArray("\x01\xff\xfe\x00garbage\x02\n\x7f\x80\n", 16) << "Arial" << 10.0 << false;
    // An out-of-range size gives Arial at 10 and not bold, even though the fourth line says TRUE.
    QTest::newRow("size out of range")
        << QByteArray("\"Arial\"\n99999\n#FALSE#\n#TRUE#\n") << "Arial" << 10.0 << false;
}

void TestDocumentPages::documentFont()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, name);
    QFETCH(double, size);
    QFETCH(bool, bold);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("caratteri.cfg"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    RecordingSurface s;
    // Starts from Times 14 bold, so every expected value must come from applyDocumentFont and not
    // be left over on the surface.
    s.setFont(QStringLiteral("Times"), 14, true, true);
    applyDocumentFont(s, path);
    QCOMPARE(s.fontName(), name);
    QCOMPARE(s.fontSize(), size);
    QCOMPARE(s.bold(), bold);
}

void TestDocumentPages::twoPageInvoiceToPdf()
{
    // The check reads the PDF back as text, so the test is skipped where pdftotext cannot be
    // found.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fattura.pdf"));
    // 40 rows: by the invoice break rule, 36 go on page 1 and rows 37 to 40 plus the totals on
    // page 2.
    DocumentPage p = page(PageKind::Invoice, 40);
    p.customer.company = QStringLiteral("Dell'Orto \"Il 100%\"; srl");
    {
        // The inner scope destroys the PDF object before pdftotext opens the file. endDocument
        // must report success.
        auto pdf = beginPdf(path, QStringLiteral("Fattura 57"));
        pdf->setFont(QStringLiteral("Arial"), 10);
        drawDocument(*pdf, p);
        QCOMPARE(pdf->pageCount(), 2);
        QVERIFY(pdf->endDocument());
    }
    QProcess tool;
    // -layout keeps the page's line layout and "-" sends the text to standard output. Pages are
    // separated by form feeds.
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(tool.waitForFinished(30000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    // SkipEmptyParts drops the empty piece after the final form feed, so exactly two pages remain.
    const QStringList pages = text.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    QCOMPARE(pages.size(), 2);
    // The heading, including the company name with quotes and a percent sign, must be repeated on
    // both pages of the real PDF.
    for (const QString &pageText : pages) {
        QVERIFY(pageText.contains(QStringLiteral("Num. Progres. 57")));
        QVERIFY(pageText.contains(QStringLiteral("Dell'Orto \"Il 100%\"; srl")));
    }
    // Row 35 is on page 1 and the totals are only on page 2.
    QVERIFY(pages[0].contains(QStringLiteral("Riga 35")));
    QVERIFY(!pages[0].contains(QStringLiteral("Totale in Euro")));
    QVERIFY(pages[1].contains(QStringLiteral("Riga 40")));
    QVERIFY(pages[1].contains(QStringLiteral("Totale in Euro 12,20")));
}

// QTEST_MAIN supplies main() for this test class. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_MAIN(TestDocumentPages)
#include "tst_documentpages.moc"
