/*
 * Runs the document engine under Qt Test. Each line is written as cells joined by "|" in grid
 * order: quantity, code, description, unit price, taxable, VAT, total, rate, discount. The tests
 * push these lines through computeDocument, commitCell and the line commands, then compare the
 * Italian-formatted strings that come back. firmRates gives four rate labels with the second one
 * selected, so a case can show which label a command takes. Each data-driven slot pairs a _data
 * method that adds columns and rows with a body that fetches them in the same order. Every slot
 * builds its own lines, so no test depends on another.
 */
#include "core/documentediting.h"
#include "core/documentlines.h"
#include "core/documentoperations.h"
#include "core/formats.h"

#include <QtTest>

using namespace corvane::core;
using namespace corvane::core::documents;

// Registers the two enums with the meta-type system, so QTest::addColumn and QFETCH can carry a
// document kind and a grid column as test data.
Q_DECLARE_METATYPE(corvane::core::documents::DocumentKind)
Q_DECLARE_METATYPE(corvane::core::documents::Column)

namespace {

// The rates of a typical firm; the second is selected so that "the first" and "the
// selected" rate can be told apart.
RateSlots firmRates()
{
    // Slot order matters to the tests: index 0 is 22, index 1 is 20 (the selected one), index 2 is
    // 10 and index 3 is 4. The expected rate rows and the t.rates[2] lookups rely on this order.
    RateSlots s;
    // These are label strings, not numbers. The tests show that a line's rate is matched by label,
    // and that a rate missing from this list, such as 5 or 7, counts as not configured.
    s.labels = {QStringLiteral("22"), QStringLiteral("20"), QStringLiteral("10"),
                QStringLiteral("4")};
    // Selecting index 1 makes the selected rate (20) differ from the first rate (22). That
    // difference is what lets invoice commits, item lines, periodic lines and deferred
    // computations be told apart by the rate they write.
    s.selected = 1;
    return s;
}

// A line written as its cells joined by "|" in grid order (missing cells are empty).
DocumentLine line(const QString &cells)
{
    // Splitting "2||Frutto|10,00||||20|10" gives quantity 2, no code, description Frutto, price
    // 10,00, three empty computed cells, rate 20 and discount 10. A shorter string, such as the
    // transport "05|CAV25|Cavo", leaves the trailing cells to fromCells.
    return DocumentLine::fromCells(cells.split(QLatin1Char('|')));
}

// Keeps the row order, so index i of the result is the line built from rows[i]. The tests index
// lines by that position.
QList<DocumentLine> lines(const QStringList &rows)
{
    QList<DocumentLine> out;
    for (const QString &r : rows)
        out.append(line(r));
    return out;
}

// Joins only the three computed cells (taxable, VAT, total). These are the cells computeDocument
// fills, so a "computation" row can be checked apart from the typed cells.
QString computedCells(const DocumentLine &l)
{
    return l.totUnitario + QLatin1Char('|') + l.imposta + QLatin1Char('|') + l.totale;
}

// Lists each rate slot marked used as "rate:taxable:vat", in slot order and separated by spaces.
// Unused slots are skipped, so a document whose lines are all at unconfigured rates gives an empty
// string.
QString rateRows(const DocumentTotals &t)
{
    QStringList rows;
    for (const RateTotal &r : t.rates) {
        if (r.used)
            rows << r.rateText + QLatin1Char(':') + r.taxableText + QLatin1Char(':') + r.vatText;
    }
    return rows.join(QLatin1Char(' '));
}

// The price levels are given in units where 1'250'000 shows as 1,25 and 1'100'000 as 1,10, so one
// unit is a millionth. Levels 3 and 5 are empty, which the price-level tests use to cover a
// missing level. The item's own rate is 10, which differs from the selected 20.
ItemChoice cable()
{
    ItemChoice item;
    item.code = QStringLiteral("CAV25");
    item.description = QStringLiteral("Cavo FG16 2,5 mmq");
    item.levels = {Decimal::fromUnits(1'250'000), Decimal::fromUnits(1'100'000), std::nullopt,
                   Decimal::fromInt(9), std::nullopt};
    item.rate = 10;
    return item;
}

// Leaves every other CommitContext field at its default: no customer discount and no stock record.
// Tests that need those fields set them on the returned copy.
CommitContext contextOf(const RateSlots &rateSlots)
{
    CommitContext c;
    c.rates = rateSlots;
    return c;
}

} // namespace

// The slots fall into four groups (computation, cell editor, line commands, deferred invoices).
// Each group checks one area of the documents API against fixed Italian-formatted expectations.
class TestDocuments : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Lines and totals
    void computation_data();
    // For each row, computes the whole document once, then checks the computed cells of every
    // line, the rate rows, the three document totals, and that no out-of-range flag was raised.
    void computation();
    // Checks that a rate's VAT is taken on the rate's summed taxable amount, not summed from the
    // lines.
    void rateVatIsTakenOnTheRateSum();
    // Checks which slot wins when two labels carry the same rate.
    void laterLabelWinsForTheSameRate();
    // Checks that recomputing stored rows gives the on-screen totals without touching the rows.
    void storedDocumentRecomputedUnchanged();
    // Checks that incremental TotalsBuilder totals match a full computation after every appended
    // line.
    void builtLineByLineAsAtOnce();
    // Checks that transport documents compute nothing and that their stored form keeps only the
    // first three cells.
    void transportComputesNothing();
    // Checks that a quote's customer discount overrides each line's own discount.
    void quoteCustomerDiscountOnEveryLine();
    void firstVisibleLine_data();
    // Checks the scroll offset of the line grid for a given line count.
    void firstVisibleLine();

    // Cell editor
    void editorKeys_data();
    // Checks the per-keystroke filter of the cell editor.
    void editorKeys();
    void invoiceValueLimit_data();
    // Checks the invoice limit on a typed quantity or price.
    void invoiceValueLimit();
    void commitWrites_data();
    // Checks what a successful commit writes into the line.
    void commitWrites();
    void badInputRefused_data();
    // Checks that unparsable or out-of-range input is refused with the right message.
    void badInputRefused();
    // Checks that values beyond the exact number range are refused.
    void beyondExactRangeRefused();
    // Checks that a quote line's discount cannot change while a customer discount is set.
    void quoteDiscountLockedByCustomerDiscount();
    // Checks how an invoice quantity is handled against stock.
    void invoiceQuantityAboveStock();
    void customerDiscountField_data();
    // Checks the range accepted by the customer discount field.
    void customerDiscountField();

    // Line commands
    void newLines_data();
    // Checks the cells of each kind of newly inserted line.
    void newLines();
    // Checks that a missing level-one price counts as zero.
    void noLevelOnePriceCountsZero();
    void labourHours_data();
    // Checks how labour hours set the price and the description.
    void labourHours();
    void priceLevels_data();
    // Checks when a price level is written into the line.
    void priceLevels();
    void priceLevelHints_data();
    // Checks the hint text shown for a price level.
    void priceLevelHints();
    // Checks the stock notice for a picked item and the delete-line question.
    void pickedItemWithoutStock();
    // Checks the rate and price of a periodic line.
    void periodicVisit();

    // Deferred invoices
    void deferredPricesFromItems();
    // Checks how deferred computations treat a price typed by hand.
    void deferredHandPriceUndoneByFullComputation();
};

// ---------------------------------------------------------------- lines and totals

void TestDocuments::computation_data()
{
    QTest::addColumn<DocumentKind>("kind");
    QTest::addColumn<QStringList>("rows");
    // Expected cells are in the order computedCells joins them. An empty VAT cell shows its cents
    // with no leading zero (",01", ",35"), while the rate rows and totals show "0,50"-style text.
    QTest::addColumn<QStringList>("cells");  // Imponibile|Imposta|Totale of each row
    QTest::addColumn<QString>("rates");      // rate:T:V of each rate used
    QTest::addColumn<QStringList>("totals"); // taxable, VAT, total

    // 2 × 10,00 less 10% gives 18,00 taxable. VAT at 20% is 3,60, and the total is 21,60.
    QTest::newRow("discounted line")
        << DocumentKind::Invoice << QStringList{QStringLiteral("2||Frutto|10,00||||20|10")}
        << QStringList{QStringLiteral("18,00|3,60|21,60")} << QStringLiteral("20:18,00:3,60")
        << QStringList{QStringLiteral("18,00"), QStringLiteral("3,60"), QStringLiteral("21,60")};

    // Twelve identical lines at 10%: each line's VAT of 0,005 is shown rounded as ,01. Summed per
    // line, that would be 0,12. The rate VAT is taken on the summed 0,60 instead, giving 0,06, so
    // the document total is 0,66.
    QStringList twelve;
    QStringList twelveCells;
    for (int i = 0; i < 12; ++i) {
        twelve << QStringLiteral("1||Morsetto|0,05||||10|");
        twelveCells << QStringLiteral("0,05|,01|0,06");
    }
    QTest::newRow("twelve lines of 0,05 at 10%")
        << DocumentKind::Invoice << twelve << twelveCells << QStringLiteral("10:0,60:0,06")
        << QStringList{QStringLiteral("0,60"), QStringLiteral("0,06"), QStringLiteral("0,66")};
    // The same lines as a quote and as a deferred invoice give the same figures, so this VAT rule
    // is not limited to invoices.
    QTest::newRow("twelve quote lines of 0,05 at 10%")
        << DocumentKind::Quote << twelve << twelveCells << QStringLiteral("10:0,60:0,06")
        << QStringList{QStringLiteral("0,60"), QStringLiteral("0,06"), QStringLiteral("0,66")};
    QTest::newRow("twelve deferred lines of 0,05 at 10%")
        << DocumentKind::Deferred << twelve << twelveCells << QStringLiteral("10:0,60:0,06")
        << QStringList{QStringLiteral("0,60"), QStringLiteral("0,06"), QStringLiteral("0,66")};

    // 2,50 at 20% gives VAT 0,50. The line cell reads ",50" while the totals read "0,50".
    QTest::newRow("VAT below one")
        << DocumentKind::Invoice << QStringList{QStringLiteral("1||Fusibile|2,50||||20|")}
        << QStringList{QStringLiteral("2,50|,50|3,00")} << QStringLiteral("20:2,50:0,50")
        << QStringList{QStringLiteral("2,50"), QStringLiteral("0,50"), QStringLiteral("3,00")};

    // Rate 5 is not among the firm labels. The third line's stored cells stay as they are, and its
    // amount is left out of the taxable and VAT totals. The document total still adds quantity ×
    // discounted price: 120,00 + 11,00 + 1 × 7,00 = 138,00, not the stored 7,35.
    QTest::newRow("rate not configured, total only")
        << DocumentKind::Invoice
        << QStringList{QStringLiteral("1||Quadro|100,00||||20|"),
                       QStringLiteral("2||Tubo|5,00||||10|"),
                       QStringLiteral("1||Vecchia riga|7,00|7,00|,35|7,35|5|")}
        << QStringList{QStringLiteral("100,00|20,00|120,00"), QStringLiteral("10,00|1,00|11,00"),
                       QStringLiteral("7,00|,35|7,35")}
        << QStringLiteral("20:100,00:20,00 10:10,00:1,00")
        << QStringList{QStringLiteral("110,00"), QStringLiteral("21,00"), QStringLiteral("138,00")};

    // Rate 7 is not configured, so the computed cells stay empty and taxable and VAT stay 0,00.
    // The total still counts 3 × 10,00 = 30,00. With a 10% discount in the next row it counts 3 ×
    // 9,00 = 27,00.
    QTest::newRow("rate not configured, empty taxable: q x discounted price")
        << DocumentKind::Invoice << QStringList{QStringLiteral("3||Presa|10,00||||7|")}
        << QStringList{QStringLiteral("||")} << QString()
        << QStringList{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("30,00")};
    QTest::newRow("rate not configured, empty taxable, discounted")
        << DocumentKind::Quote << QStringList{QStringLiteral("3||Presa|10,00||||7|10")}
        << QStringList{QStringLiteral("||")} << QString()
        << QStringList{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("27,00")};

    // The discount is cut to its whole part: 12,5 counts as 12, so 100,00 × 0,88 = 88,00. VAT at
    // 22% is 19,36, and the total is 107,36.
    QTest::newRow("discount 12,5 counts as 12")
        << DocumentKind::Invoice << QStringList{QStringLiteral("1||Lampada|100,00||||22|12,5")}
        << QStringList{QStringLiteral("88,00|19,36|107,36")} << QStringLiteral("22:88,00:19,36")
        << QStringList{QStringLiteral("88,00"), QStringLiteral("19,36"), QStringLiteral("107,36")};

    // An empty unit price counts as zero, yet the line still marks rate 20 as used with 0,00
    // amounts. A quantity written "01" is read as 1.
    QTest::newRow("no price counts 0")
        << DocumentKind::Invoice
        << QStringList{QStringLiteral("01|X1|Articolo senza prezzo|||||20|")}
        << QStringList{QStringLiteral("0,00|,00|0,00")} << QStringLiteral("20:0,00:0,00")
        << QStringList{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")};

    // Taxable amounts are rounded half to even: 0,125 becomes 0,12 and 0,135 becomes 0,14. Their
    // sum of 0,26 at 4% gives a rate VAT of 0,01.
    QTest::newRow("taxable rounded to the even cent")
        << DocumentKind::Invoice
        << QStringList{QStringLiteral("1||Mezzo|0,125||||4|"),
                       QStringLiteral("1||Mezzo|0,135||||4|")}
        << QStringList{QStringLiteral("0,12|,01|0,13"), QStringLiteral("0,14|,01|0,15")}
        << QStringLiteral("4:0,26:0,01")
        << QStringList{QStringLiteral("0,26"), QStringLiteral("0,01"), QStringLiteral("0,27")};

    // A quantity of "1.000" is read with the point as the thousands separator. 1.000 × 1,234 =
    // 1.234,00 is shown grouped, VAT at 22% is 271,48, and the total is 1.505,48.
    QTest::newRow("thousands shown grouped")
        << DocumentKind::Invoice << QStringList{QStringLiteral("1.000||Cavo|1,234||||22|")}
        << QStringList{QStringLiteral("1.234,00|271,48|1.505,48")}
        << QStringLiteral("22:1.234,00:271,48")
        << QStringList{QStringLiteral("1.234,00"), QStringLiteral("271,48"),
                       QStringLiteral("1.505,48")};

    // An empty rate leaves the computed cells empty and uses no slot. All three totals are 0,00.
    QTest::newRow("line without a rate yet")
        << DocumentKind::Invoice
        << QStringList{QStringLiteral("01||Inserire la descrizione !|0|||||")}
        << QStringList{QStringLiteral("||")} << QString()
        << QStringList{QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")};
}

void TestDocuments::computation()
{
    QFETCH(DocumentKind, kind);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, cells);
    QFETCH(QString, rates);
    QFETCH(QStringList, totals);

    QList<DocumentLine> doc = lines(rows);
    // computeDocument writes the computed cells back into doc, so the loop below reads the results
    // from the lines themselves.
    const DocumentTotals t = computeDocument(kind, doc, firmRates());
    QStringList shown;
    for (const DocumentLine &l : doc)
        shown << computedCells(l);
    QCOMPARE(shown, cells);
    QCOMPARE(rateRows(t), rates);
    QCOMPARE((QStringList{t.taxableText, t.vatText, t.totalText}), totals);
    // outOfRange must stay false for every row. None of these amounts comes near the exact range
    // tested in beyondExactRangeRefused.
    QVERIFY(!t.outOfRange);
}

// The tax agency checks VAT against rate x taxable: the rate's VAT and the document
// total follow the rate sum even when the lines' rounded VATs add up to more.
void TestDocuments::rateVatIsTakenOnTheRateSum()
{
    // Each line has 12,35 at 10%, so each line's VAT is 1,235, shown as 1,24. Line VATs would sum
    // to 2,48. The rate VAT is taken on 24,70 instead, giving 2,47, and the total is 24,70 + 2,47
    // = 27,17.
    QList<DocumentLine> doc =
        lines({QStringLiteral("1||A|12,35||||10|"), QStringLiteral("1||B|12,35||||10|")});
    const DocumentTotals t = computeDocument(DocumentKind::Invoice, doc, firmRates());
    QCOMPARE(doc[0].imposta, QStringLiteral("1,24"));
    QCOMPARE(doc[1].imposta, QStringLiteral("1,24"));
    // Slot 2 holds rate 10 in firmRates, which is why the rate entry is looked up at that index.
    QCOMPARE(t.rates[2].taxable, readRegional(QStringLiteral("24,70")));
    QCOMPARE(t.rates[2].vat, vatAmount(t.rates[2].taxable, Decimal::fromInt(10)));
    QCOMPARE(t.vatText, QStringLiteral("2,47"));
    QCOMPARE(t.totalText, QStringLiteral("27,17"));
}

void TestDocuments::laterLabelWinsForTheSameRate()
{
    // Rates 10 sit in both slot 1 and slot 2. The line at 10% must be counted in slot 2, the later
    // one, and slot 1 must stay unused.
    RateSlots s = firmRates();
    s.labels = {QStringLiteral("22"), QStringLiteral("10"), QStringLiteral("10"), QString()};
    QList<DocumentLine> doc = lines({QStringLiteral("1||A|10,00||||10|")});
    const DocumentTotals t = computeDocument(DocumentKind::Invoice, doc, s);
    QVERIFY(!t.rates[1].used);
    QVERIFY(t.rates[2].used);
    QCOMPARE(t.rates[2].taxableText, QStringLiteral("10,00"));
    // An empty label is no configured rate: a line at 0 is not taxed at it.
    QCOMPARE(s.slotOf(0), -1);
}

// A print or an e-invoice recomputes a stored document from its rows: the figures are
// those the screen showed, and the rows are left as they are.
void TestDocuments::storedDocumentRecomputedUnchanged()
{
    // The second line's rate 5 is not configured. This case checks that a line whose stored
    // computed cells are kept as they are also survives a round trip.
    QList<DocumentLine> doc = lines({QStringLiteral("2||Frutto|10,00||||20|10"),
                                     QStringLiteral("1||Vecchia|7,00|7,00|,35|7,35|5|")});
    const DocumentTotals shown = computeDocument(DocumentKind::Invoice, doc, firmRates());
    QList<DocumentLine> stored;
    for (const DocumentLine &l : doc)
        stored << l.storedForm(DocumentKind::Invoice);
    // Spoils a computed cell on purpose. computeTotals must still reach the on-screen totals
    // without reading that cell, and it must not write the cell back.
    stored[0].totUnitario = QStringLiteral("stale");
    const QList<DocumentLine> before = stored;
    // Unlike computeDocument, computeTotals takes its lines as const input here. The comparison
    // with before checks that the rows come back unchanged.
    const DocumentTotals again = computeTotals(DocumentKind::Invoice, stored, firmRates());
    QCOMPARE(again.totalText, shown.totalText);
    QCOMPARE(again.vat, shown.vat);
    QCOMPARE(stored[0].totUnitario, before[0].totUnitario);
}

// Opening a stored document counts its lines one by one; the totals after each line are
// those of computing the lines so far at once.
void TestDocuments::builtLineByLineAsAtOnce()
{
    // These lines mix configured rates (20, 10), an unconfigured stored line (rate 5) and an
    // unconfigured empty line (rate 7). The running comparison therefore covers both ways a line
    // can reach the totals.
    const QList<DocumentLine> stored =
        lines({QStringLiteral("2||Frutto|10,00||||20|10"), QStringLiteral("1||A|12,35||||10|"),
               QStringLiteral("1||Vecchia|7,00|7,00|,35|7,35|5|"),
               QStringLiteral("1||B|12,35||||10|"), QStringLiteral("3||Presa|10,00||||7|")});
    // Built as a quote with customer discount "3", matching the extra argument of computeDocument
    // below. That discount overrides every line's own discount, so both paths must apply it the
    // same way.
    TotalsBuilder builder(DocumentKind::Quote, firmRates(), QStringLiteral("3"));
    QList<DocumentLine> shown;
    for (const DocumentLine &l : stored) {
        shown.append(l);
        // append is given the line held in shown, so any cells the builder writes into it can be
        // compared with the cells computeDocument writes into again.
        builder.append(shown.last());
        // Recomputes the prefix from the original stored lines each time. The incremental totals
        // are thus checked against a fresh full computation after every single line, not only at
        // the end.
        QList<DocumentLine> again = stored.mid(0, shown.size());
        const DocumentTotals atOnce =
            computeDocument(DocumentKind::Quote, again, firmRates(), QStringLiteral("3"));
        const DocumentTotals built = builder.totals();
        QCOMPARE(built.totalText, atOnce.totalText);
        QCOMPARE(rateRows(built), rateRows(atOnce));
        // Besides the totals, the cells the builder writes must match those a full computation
        // writes for the same line.
        QCOMPARE(shown.last().cells(), again.last().cells());
    }
    QCOMPARE(builder.totals().totalText, QStringLiteral("85,74"));
}

void TestDocuments::transportComputesNothing()
{
    // A transport line with only quantity, code and description. computeDocument must leave both
    // the document total and the line total empty.
    QList<DocumentLine> doc = lines({QStringLiteral("05|CAV25|Cavo")});
    const DocumentTotals t = computeDocument(DocumentKind::Transport, doc, firmRates());
    QVERIFY(t.totalText.isEmpty());
    QVERIFY(doc[0].totale.isEmpty());
    // storedForm trims the spaces from the first three cells and empties every cell after them,
    // including price and rate. That gives nine cells, the last six empty.
    const DocumentLine stored =
        line(QStringLiteral(" 05 |CAV25 | Cavo|1,00||||22|")).storedForm(DocumentKind::Transport);
    QCOMPARE(stored.cells(), (QStringList{QStringLiteral("05"),
                                          QStringLiteral("CAV25"),
                                          QStringLiteral("Cavo"),
                                          {},
                                          {},
                                          {},
                                          {},
                                          {},
                                          {}}));
}

void TestDocuments::quoteCustomerDiscountOnEveryLine()
{
    // The lines carry discounts 10, none and 50. With a customer discount of 5 each is rewritten
    // to "5", so each 100,00 becomes 95,00 and the taxable total is 3 × 95,00 = 285,00.
    QList<DocumentLine> doc =
        lines({QStringLiteral("1||A|100,00||||22|10"), QStringLiteral("1||B|100,00||||22|"),
               QStringLiteral("1||C|100,00||||22|50")});
    const DocumentTotals t =
        computeDocument(DocumentKind::Quote, doc, firmRates(), QStringLiteral("5"));
    for (const DocumentLine &l : doc) {
        QCOMPARE(l.scontoRiga, QStringLiteral("5"));
        QCOMPARE(l.totUnitario, QStringLiteral("95,00"));
    }
    QCOMPARE(t.taxableText, QStringLiteral("285,00"));
    // An empty or zero customer discount leaves the lines' own discounts.
    computeDocument(DocumentKind::Quote, doc, firmRates(), QStringLiteral("0"));
    QCOMPARE(doc[0].scontoRiga, QStringLiteral("5"));
    // Invoices have no customer discount field.
    QList<DocumentLine> invoice = lines({QStringLiteral("1||A|100,00||||22|10")});
    // For an invoice the customer discount argument is ignored, and the line keeps its own 10.
    computeDocument(DocumentKind::Invoice, invoice, firmRates(), QStringLiteral("5"));
    QCOMPARE(invoice[0].scontoRiga, QStringLiteral("10"));
}

void TestDocuments::firstVisibleLine_data()
{
    QTest::addColumn<int>("count");
    // value_or(0) maps an unscrolled grid to 0. Up to six lines give 0. Beyond that the first line
    // is count − 6: 7 gives 1 and 10 gives 4.
    QTest::addColumn<int>("first"); // 0: the grid is not scrolled
    QTest::newRow("empty") << 0 << 0;
    QTest::newRow("6 lines") << 6 << 0;
    QTest::newRow("7 lines") << 7 << 1;
    QTest::newRow("10 lines show 4 to 10") << 10 << 4;
}

void TestDocuments::firstVisibleLine()
{
    QFETCH(int, count);
    QFETCH(int, first);
    QCOMPARE(documents::firstVisibleLine(count).value_or(0), first);
}

// ---------------------------------------------------------------- cell editor

void TestDocuments::editorKeys_data()
{
    QTest::addColumn<DocumentKind>("kind");
    QTest::addColumn<Column>("column");
    QTest::addColumn<QString>("typed");
    // delivered is the character the editor passes on after filtering. A null QChar from editorKey
    // means the key was dropped; it is turned into an empty string for the comparison.
    QTest::addColumn<QString>("delivered"); // empty: dropped

    // Invoice quantities accept digits and turn a typed point into a comma. Letters and a typed
    // comma are both dropped. A minus is dropped in the invoice price.
    QTest::newRow("invoice qty digit") << DocumentKind::Invoice << Column::Quantity << "7"
                                       << "7";
    QTest::newRow("invoice qty point") << DocumentKind::Invoice << Column::Quantity << "."
                                       << ",";
    QTest::newRow("invoice qty letter") << DocumentKind::Invoice << Column::Quantity << "a"
                                        << "";
    QTest::newRow("invoice qty comma") << DocumentKind::Invoice << Column::Quantity << ","
                                       << "";
    QTest::newRow("invoice price minus") << DocumentKind::Invoice << Column::UnitPrice << "-"
                                         << "";
    // The point-to-comma swap depends on kind and column: invoice and deferred descriptions swap
    // it, while quote descriptions and transport quantities keep the point as typed.
    QTest::newRow("invoice description point") << DocumentKind::Invoice << Column::Article << "."
                                               << ",";
    QTest::newRow("invoice description letter") << DocumentKind::Invoice << Column::Article << "x"
                                                << "x";
    QTest::newRow("quote price point") << DocumentKind::Quote << Column::UnitPrice << "."
                                       << ",";
    QTest::newRow("quote qty letter") << DocumentKind::Quote << Column::Quantity << "a"
                                      << "";
    QTest::newRow("quote description point") << DocumentKind::Quote << Column::Article << "."
                                             << ".";
    // Deferred quantities let letters through at the keystroke stage. Bad text is refused later,
    // at commit, with "Quantità non valida!".
    QTest::newRow("deferred qty letter") << DocumentKind::Deferred << Column::Quantity << "a"
                                         << "a";
    QTest::newRow("deferred description point") << DocumentKind::Deferred << Column::Article << "."
                                                << ",";
    QTest::newRow("transport qty point") << DocumentKind::Transport << Column::Quantity << "."
                                         << ".";
    // Backspace and Enter always pass through, so the editor can still be corrected and closed in
    // any column.
    QTest::newRow("backspace") << DocumentKind::Invoice << Column::Quantity << "\b"
                               << "\b";
    QTest::newRow("enter") << DocumentKind::Quote << Column::UnitPrice << "\r"
                           << "\r";
}

void TestDocuments::editorKeys()
{
    QFETCH(DocumentKind, kind);
    QFETCH(Column, column);
    QFETCH(QString, typed);
    QFETCH(QString, delivered);
    // Only the first character of each typed string is fed to editorKey.
    const QChar got = editorKey(kind, column, typed.at(0));
    QCOMPARE(got.isNull() ? QString() : QString(got), delivered);
}

void TestDocuments::invoiceValueLimit_data()
{
    QTest::addColumn<Column>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");
    // The limit is one million inclusive: a quantity of 1000000 is accepted and 1500000 refused. A
    // price of 1000000,01 is refused and 999999 accepted.
    QTest::newRow("qty 1500000") << Column::Quantity << "1500000" << false;
    QTest::newRow("qty 999999") << Column::Quantity << "999999" << true;
    QTest::newRow("qty 1000000") << Column::Quantity << "1000000" << true;
    QTest::newRow("price 1000000,01") << Column::UnitPrice << "1000000,01" << false;
    QTest::newRow("price 999999") << Column::UnitPrice << "999999" << true;
}

void TestDocuments::invoiceValueLimit()
{
    QFETCH(Column, column);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // The only line has rate 20, which is configured, so a refusal here can come only from the
    // value limit.
    const QList<DocumentLine> doc = lines({QStringLiteral("01||Riga|1,00||||20|")});
    const CellCommit c =
        commitCell(DocumentKind::Invoice, doc, 0, column, typed, contextOf(firmRates()));
    QCOMPARE(c.accepted, accepted);
    if (accepted) {
        // An accepted value is written into the cell exactly as typed, with no reformatting, and
        // no notice is shown.
        QCOMPARE(c.lines[0].cell(column), typed);
        QVERIFY(!c.notice.isShown());
    } else {
        QCOMPARE(c.notice.text, QStringLiteral("Valore troppo alto!"));
        QCOMPARE(c.notice.icon, NoticeIcon::Error);
        // On a refusal the editor text is cleared but the editor stays open. No lines are
        // returned, so the caller keeps its old lines.
        QVERIFY(c.editorText.isEmpty()); // emptied, still open
        QVERIFY(c.lines.isEmpty());
    }
}

void TestDocuments::commitWrites_data()
{
    QTest::addColumn<DocumentKind>("kind");
    QTest::addColumn<Column>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written"); // the committed line, cells joined by "|"

    // The line before: "2||Presa|10,00||||22|" with rate 20 selected.
    QTest::newRow("invoice qty, selected rate taken")
        << DocumentKind::Invoice << Column::Quantity << "3"
        << "3||Presa|10,00|30,00|6,00|36,00|20|";
    // A typed "1.5" is stored as "1,5", and 1,5 × 10,00 = 15,00.
    QTest::newRow("invoice qty typed with point")
        << DocumentKind::Invoice << Column::Quantity << "1.5"
        << "1,5||Presa|10,00|15,00|3,00|18,00|20|";
    // An empty price leaves 10,00 in place but still recomputes with rate 20: 2 × 10,00 = 20,00,
    // VAT 4,00, total 24,00.
    QTest::newRow("invoice empty price not written")
        << DocumentKind::Invoice << Column::UnitPrice << ""
        << "2||Presa|10,00|20,00|4,00|24,00|20|";
    // A typed discount of 12,5 is stored as 12: 20,00 × 0,88 = 17,60, VAT at 20% is 3,52, and the
    // total is 21,12.
    QTest::newRow("invoice discount as its number")
        << DocumentKind::Invoice << Column::Discount << "12,5"
        << "2||Presa|10,00|17,60|3,52|21,12|20|12";
    QTest::newRow("invoice code") << DocumentKind::Invoice << Column::Code << "PR16"
                                  << "2|PR16|Presa|10,00|20,00|4,00|24,00|20|";
    QTest::newRow("quote keeps the line's rate") << DocumentKind::Quote << Column::Quantity << "3"
                                                 << "3||Presa|10,00|30,00|6,60|36,60|22|";
    // Deferred quantities gain a leading zero ("5" becomes "05"), and the line keeps its own rate
    // 22: 5 × 10,00 = 50,00, VAT 11,00, total 61,00.
    QTest::newRow("deferred qty 5 with leading zero")
        << DocumentKind::Deferred << Column::Quantity << "5"
        << "05||Presa|10,00|50,00|11,00|61,00|22|";
    // Deferred prices are rewritten in money format: ",5" becomes 0,50 (2 × 0,50 = 1,00, VAT ,22)
    // and "1234.5" becomes 1.234,50 (2 × 1.234,50 = 2.469,00, VAT 543,18).
    QTest::newRow("deferred price in money format")
        << DocumentKind::Deferred << Column::UnitPrice << ",5"
        << "2||Presa|0,50|1,00|,22|1,22|22|";
    QTest::newRow("deferred price with thousands")
        << DocumentKind::Deferred << Column::UnitPrice << "1234.5"
        << "2||Presa|1.234,50|2.469,00|543,18|3.012,18|22|";
    // In transport documents "5" is stored as "05", while "9" and "12" are stored as typed.
    // Nothing is computed, and the description keeps its point.
    QTest::newRow("transport 5 stored as 05") << DocumentKind::Transport << Column::Quantity << "5"
                                              << "05||Presa|10,00||||22|";
    QTest::newRow("transport 9 as typed") << DocumentKind::Transport << Column::Quantity << "9"
                                          << "9||Presa|10,00||||22|";
    QTest::newRow("transport 12 as typed") << DocumentKind::Transport << Column::Quantity << "12"
                                           << "12||Presa|10,00||||22|";
    QTest::newRow("transport description as typed")
        << DocumentKind::Transport << Column::Article << "Cavo 2.5"
        << "2||Cavo 2.5|10,00||||22|";
}

void TestDocuments::commitWrites()
{
    QFETCH(DocumentKind, kind);
    QFETCH(Column, column);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const QList<DocumentLine> doc = lines({QStringLiteral("2||Presa|10,00||||22|")});
    const CellCommit c = commitCell(kind, doc, 0, column, typed, contextOf(firmRates()));
    QVERIFY(c.accepted);
    QVERIFY(!c.notice.isShown());
    QCOMPARE(c.lines[0].cells().join(QLatin1Char('|')), written);
    // For priced kinds, the document total of a one-line document must equal that line's total.
    // For transport, isPriced is false and the total must be empty.
    QCOMPARE(c.totals.totalText, isPriced(kind) ? c.lines[0].totale : QString());
}

void TestDocuments::badInputRefused_data()
{
    QTest::addColumn<DocumentKind>("kind");
    QTest::addColumn<Column>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");

    // The message depends on the column: quantities give "Quantità non valida!", prices give
    // "Importo non valido!" and discounts give "Sconto non valido!". A lone comma is not a price,
    // and a discount above 100 is refused.
    QTest::newRow("deferred qty not a number")
        << DocumentKind::Deferred << Column::Quantity << "due"
        << "Quantità non valida!";
    QTest::newRow("transport qty not a number")
        << DocumentKind::Transport << Column::Quantity << "3 pz"
        << "Quantità non valida!";
    QTest::newRow("invoice qty two commas") << DocumentKind::Invoice << Column::Quantity << "1,,2"
                                            << "Quantità non valida!";
    QTest::newRow("deferred price not a number")
        << DocumentKind::Deferred << Column::UnitPrice << "dieci"
        << "Importo non valido!";
    QTest::newRow("quote price lone comma") << DocumentKind::Quote << Column::UnitPrice << ","
                                            << "Importo non valido!";
    QTest::newRow("invoice discount above 100")
        << DocumentKind::Invoice << Column::Discount << "150"
        << "Sconto non valido!";
    QTest::newRow("deferred discount above 100")
        << DocumentKind::Deferred << Column::Discount << "101"
        << "Sconto non valido!";
}

void TestDocuments::badInputRefused()
{
    QFETCH(DocumentKind, kind);
    QFETCH(Column, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    const QList<DocumentLine> doc = lines({QStringLiteral("2||Presa|10,00||||22|")});
    const CellCommit c = commitCell(kind, doc, 0, column, typed, contextOf(firmRates()));
    QVERIFY(!c.accepted);
    QCOMPARE(c.notice.text, message);
    QCOMPARE(c.notice.icon, NoticeIcon::Error);
    QVERIFY(c.lines.isEmpty());
    // Unlike the value-limit refusal, the editor keeps the typed text so it can be corrected.
    QVERIFY(!c.editorText.isEmpty()); // left open with the text to mend
}

// Quotes have no value limit, but a line or a document the exact numbers cannot hold
// is refused rather than wrapped round.
void TestDocuments::beyondExactRangeRefused()
{
    const QList<DocumentLine> doc = lines({QStringLiteral("1||A|900.000.000.000,00||||4|")});
    CellCommit c = commitCell(DocumentKind::Quote, doc, 0, Column::Quantity, QStringLiteral("5000"),
                              contextOf(firmRates()));
    QVERIFY(!c.accepted);
    QCOMPARE(c.notice.text, QStringLiteral("Valore troppo alto!"));

    // Each line fits, their sum does not.
    const QList<DocumentLine> two =
        lines({QStringLiteral("1||A|900.000.000.000,00||||4|"), QStringLiteral("1||B|1,00||||4|")});
    c = commitCell(DocumentKind::Quote, two, 1, Column::UnitPrice, QStringLiteral("900000000000"),
                   contextOf(firmRates()));
    QVERIFY(!c.accepted);
    QCOMPARE(c.notice.text, QStringLiteral("Valore troppo alto!"));

    // Within the range it goes through exactly.
    c = commitCell(DocumentKind::Quote, two, 1, Column::UnitPrice, QStringLiteral("1000"),
                   contextOf(firmRates()));
    QVERIFY(c.accepted);
    QCOMPARE(c.totals.taxableText, QStringLiteral("900.000.001.000,00"));
}

void TestDocuments::quoteDiscountLockedByCustomerDiscount()
{
    const QList<DocumentLine> doc = lines({QStringLiteral("1||A|100,00||||22|5")});
    CommitContext ctx = contextOf(firmRates());
    // A customer discount of "5" on the context locks the discount column of a quote line.
    ctx.customerDiscount = QStringLiteral("5");
    const CellCommit c =
        commitCell(DocumentKind::Quote, doc, 0, Column::Discount, QStringLiteral("20"), ctx);
    // The commit is accepted yet shows an error notice. The returned line keeps discount 5 (100,00
    // → 95,00) in place of the typed 20, so the caller must still take c.lines.
    QVERIFY(c.accepted);
    QCOMPARE(c.notice.icon, NoticeIcon::Error);
    QVERIFY(c.notice.text.startsWith(
        QStringLiteral("Impossibile cambiare lo sconto se impostato come Sconto al Cliente;")));
    QCOMPARE(c.lines[0].scontoRiga, QStringLiteral("5"));
    QCOMPARE(c.lines[0].totUnitario, QStringLiteral("95,00"));
}

void TestDocuments::invoiceQuantityAboveStock()
{
    const QList<DocumentLine> doc = lines({QStringLiteral("01|CAV25|Cavo|1,25||||20|")});
    CommitContext ctx = contextOf(firmRates());
    // Stock of 3 for the line's item. The stock record is what enables the check on invoices.
    ctx.stock = StockInfo{QStringLiteral("Cavo FG16"), Decimal::fromInt(3)};

    CellCommit c =
        commitCell(DocumentKind::Invoice, doc, 0, Column::Quantity, QStringLiteral("5"), ctx);
    // The commit is accepted with a warning, and the quantity is cut to the stock on hand: 3 ×
    // 1,25 = 3,75.
    QVERIFY(c.accepted);
    QCOMPARE(c.notice.text,
             QStringLiteral("Attenzione: l'articolo Cavo FG16 si trova attualmente disponibile in "
                            "Qt.3, per evitare errori nella gestione del magazzino la Qt. "
                            "scaricata deve essere minore o uguale alla Qt. presente "));
    QCOMPARE(c.lines[0].qt, QStringLiteral("3"));
    QCOMPARE(c.lines[0].totUnitario, QStringLiteral("3,75"));

    // A quantity equal to the stock passes with no notice, so the check allows up to and including
    // the stock.
    c = commitCell(DocumentKind::Invoice, doc, 0, Column::Quantity, QStringLiteral("3"), ctx);
    QVERIFY(!c.notice.isShown());
    // No stock record: not checked; quotes never check.
    ctx.stock.reset();
    c = commitCell(DocumentKind::Invoice, doc, 0, Column::Quantity, QStringLiteral("50"), ctx);
    QVERIFY(!c.notice.isShown());
    QCOMPARE(c.lines[0].qt, QStringLiteral("50"));
    ctx.stock = StockInfo{QStringLiteral("Cavo FG16"), Decimal::fromInt(3)};
    c = commitCell(DocumentKind::Quote, doc, 0, Column::Quantity, QStringLiteral("50"), ctx);
    QVERIFY(!c.notice.isShown());
}

void TestDocuments::customerDiscountField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    // The field accepts 0 to 100 and an empty value. 101 gives "Sconto non valido!".
    QTest::newRow("5") << "5" << false;
    QTest::newRow("100") << "100" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("101") << "101" << true;
}

void TestDocuments::customerDiscountField()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    const Notice n = customerDiscountProblem(typed);
    QCOMPARE(n.isShown(), refused);
    if (refused)
        QCOMPARE(n.text, QStringLiteral("Sconto non valido!"));
}

// ---------------------------------------------------------------- line commands

void TestDocuments::newLines_data()
{
    QTest::addColumn<DocumentKind>("kind");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("cells");

    // Every free line starts with quantity "01" and the placeholder description. Invoices take
    // price "0" and no rate, quotes take price "0" and the selected rate 20, and transport lines
    // take neither.
    QTest::newRow("invoice free") << DocumentKind::Invoice << "free"
                                  << "01||Inserire la descrizione !|0|||||";
    QTest::newRow("quote free") << DocumentKind::Quote << "free"
                                << "01||Inserire la descrizione !|0||||20|";
    QTest::newRow("transport free") << DocumentKind::Transport << "free"
                                    << "01||Inserire la descrizione !||||||";
    // An invoice item line takes the selected rate 20, even though the item's own rate is 10. A
    // quote item line takes the item's rate 10, and is left empty when the item has none. The
    // price is level one, 1,25.
    QTest::newRow("invoice item") << DocumentKind::Invoice << "item"
                                  << "01|CAV25|Cavo FG16 2,5 mmq|1,25||||20|";
    QTest::newRow("quote item at its own rate") << DocumentKind::Quote << "item"
                                                << "01|CAV25|Cavo FG16 2,5 mmq|1,25||||10|";
    QTest::newRow("quote item without a rate of its own")
        << DocumentKind::Quote << "item without rate"
        << "01|CAV25|Cavo FG16 2,5 mmq|1,25|||||";
    QTest::newRow("transport item") << DocumentKind::Transport << "item"
                                    << "01|CAV25|Cavo FG16 2,5 mmq||||||";
    // Operation lines carry the operation's code, description and price (18 shown as 18,00).
    // Invoices take the selected rate, and transport lines drop price and rate.
    QTest::newRow("invoice operation") << DocumentKind::Invoice << "operation"
                                       << "01|OP1|Posa punto luce|18,00||||20|";
    QTest::newRow("transport operation, no rate") << DocumentKind::Transport << "operation"
                                                  << "01|OP1|Posa punto luce||||||";
    // A labour line has the code passed in, the description "Manodopera" and no price. It takes
    // the selected rate 20 and no quantity beyond "01".
    QTest::newRow("labour") << DocumentKind::Invoice << "labour"
                            << "01|MAN|Manodopera|||||20|";
}

void TestDocuments::newLines()
{
    QFETCH(DocumentKind, kind);
    QFETCH(QString, operation);
    QFETCH(QString, cells);
    DocumentLine l;
    if (operation == QLatin1String("free"))
        l = freeLine(kind, firmRates());
    else if (operation == QLatin1String("item"))
        l = itemLine(kind, cable(), firmRates());
    else if (operation == QLatin1String("item without rate")) {
        ItemChoice item = cable();
        item.rate.reset();
        l = itemLine(kind, item, firmRates());
    } else if (operation == QLatin1String("operation"))
        l = operationLine(kind,
                          WorkOperation{QStringLiteral("OP1"), QStringLiteral("Posa punto luce"),
                                        Decimal::fromInt(18)},
                          firmRates());
    else
        l = labourLine(QStringLiteral("MAN"), firmRates());
    QCOMPARE(l.cells().join(QLatin1Char('|')), cells);
}

void TestDocuments::noLevelOnePriceCountsZero()
{
    ItemChoice item = cable();
    // Removes level one, the price an item line takes, so the line is built with an empty price.
    item.levels[0].reset();
    QList<DocumentLine> doc{itemLine(DocumentKind::Invoice, item, firmRates())};
    QVERIFY(doc[0].unitario.isEmpty());
    // The empty price computes as 0,00 rather than leaving the cells empty, because the line has
    // the configured rate 20.
    const DocumentTotals t = computeDocument(DocumentKind::Invoice, doc, firmRates());
    QCOMPARE(doc[0].totUnitario, QStringLiteral("0,00"));
    QCOMPARE(t.totalText, QStringLiteral("0,00"));
}

void TestDocuments::labourHours_data()
{
    QTest::addColumn<QString>("hours");
    QTest::addColumn<QString>("tariff");
    QTest::addColumn<bool>("applied");
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("taxable");

    // Hours and tariff accept either a comma or a point: 1,5 × 35,00 = 52,50 and 2 × 35,5 = 71,00.
    // 0,25 × 12,50 = 3,125, which rounds to the even cent 3,12.
    QTest::newRow("1,5 h") << "1,5"
                           << "35,00" << true << "52,50"
                           << "52,50";
    QTest::newRow("1.5 h") << "1.5"
                           << "35,00" << true << "52,50"
                           << "52,50";
    QTest::newRow("2 h, tariff with a point") << "2"
                                              << "35.5" << true << "71,00"
                                              << "71,00";
    QTest::newRow("0,25 h to the even cent") << "0,25"
                                             << "12,50" << true << "3,12"
                                             << "3,12";
    // Zero or empty hours make applyLabourHours return false and leave the price empty. The line
    // then computes to 0,00 and keeps the bare description.
    QTest::newRow("0 h") << "0"
                         << "35,00" << false << ""
                         << "";
    QTest::newRow("no hours") << ""
                              << "35,00" << false << ""
                              << "";
}

void TestDocuments::labourHours()
{
    QFETCH(QString, hours);
    QFETCH(QString, tariff);
    QFETCH(bool, applied);
    QFETCH(QString, price);
    QFETCH(QString, taxable);
    QList<DocumentLine> doc{labourLine(QStringLiteral("MAN"), firmRates())};
    QCOMPARE(applyLabourHours(doc[0], hours, tariff), applied);
    computeDocument(DocumentKind::Invoice, doc, firmRates());
    QCOMPARE(doc[0].unitario, price);
    QCOMPARE(doc[0].totUnitario, applied ? taxable : QStringLiteral("0,00"));
    // When the hours apply, the description gains "        ORE " followed by the hours and tariff
    // exactly as typed. The price is reformatted, but these are not.
    QCOMPARE(doc[0].articolo, applied ? QStringLiteral("Manodopera        ORE ") + hours +
                                            QStringLiteral(" X ") + tariff
                                      : QStringLiteral("Manodopera"));
}

void TestDocuments::priceLevels_data()
{
    QTest::addColumn<DocumentKind>("kind");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("price");
    // Level numbers start at 1: level 2 is levels[1] (1,10) and level 4 is levels[3] (9,00). An
    // empty level 3 is written into an invoice as an empty price, but leaves a quote's 7,00 and
    // returns false. Transport never takes a level.
    QTest::newRow("invoice L2") << DocumentKind::Invoice << 2 << true << "1,10";
    QTest::newRow("invoice L3 empty") << DocumentKind::Invoice << 3 << true << "";
    QTest::newRow("quote L4") << DocumentKind::Quote << 4 << true << "9,00";
    QTest::newRow("quote L3 empty kept") << DocumentKind::Quote << 3 << false << "7,00";
    QTest::newRow("transport none") << DocumentKind::Transport << 1 << false << "7,00";
}

void TestDocuments::priceLevels()
{
    QFETCH(DocumentKind, kind);
    QFETCH(int, level);
    QFETCH(bool, written);
    QFETCH(QString, price);
    DocumentLine l = line(QStringLiteral("01|CAV25|Cavo|7,00||||20|"));
    QCOMPARE(applyPriceLevel(kind, l, cable(), level), written);
    QCOMPARE(l.unitario, price);
}

void TestDocuments::priceLevelHints_data()
{
    QTest::addColumn<bool>("withLevelOne");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("hint");
    // The hint is " Cod.. " followed by the code, "Listino-", the level, "-" and three spaces,
    // then the price. A level with no price ends after the spaces. When level one itself has no
    // price, the level-one hint is empty.
    QTest::newRow("L1") << true << 1 << " Cod.. CAV25 Listino-1-   1,25";
    QTest::newRow("L2") << true << 2 << " Cod.. CAV25 Listino-2-   1,10";
    QTest::newRow("L3 without price") << true << 3 << " Cod.. CAV25 Listino-3-   ";
    QTest::newRow("L1 without price") << false << 1 << "";
}

void TestDocuments::priceLevelHints()
{
    QFETCH(bool, withLevelOne);
    QFETCH(int, level);
    QFETCH(QString, hint);
    ItemChoice item = cable();
    if (!withLevelOne)
        item.levels[0].reset();
    QCOMPARE(priceLevelHint(item, level), hint);
}

void TestDocuments::pickedItemWithoutStock()
{
    // A picked item with stock 4 raises no notice. A default Decimal, shown as Qt.0, raises the
    // notice that advises loading stock first.
    const Notice none =
        pickedItemStockNotice(StockInfo{QStringLiteral("Cavo FG16"), Decimal::fromInt(4)});
    QVERIFY(!none.isShown());
    const Notice n = pickedItemStockNotice(StockInfo{QStringLiteral("Cavo FG16"), Decimal()});
    QCOMPARE(n.text, QStringLiteral("Attenzione: l'articolo Cavo FG16 si trova attualmente "
                                    "disponibile in Qt.0, per evitare errori nella gestione del "
                                    "magazzino, si consiglia di fare il carico magazzino prima di "
                                    "continuare"));
    const DocumentLine l = itemLine(DocumentKind::Invoice, cable(), firmRates());
    // The delete question quotes the line's description between "Elimino > " and " ?".
    QCOMPARE(deleteLineQuestion(l), QStringLiteral("Elimino > Cavo FG16 2,5 mmq ?"));
}

void TestDocuments::periodicVisit()
{
    RateSlots s = firmRates();
    // Sets slot 0 to 20 and slot 1, the selected slot, to 10. periodicLine takes 20, the first
    // slot, not the selected one.
    s.labels[0] = QStringLiteral("20");
    s.labels[1] = QStringLiteral("10");
    QList<DocumentLine> doc{
        periodicLine(QStringLiteral("100"), QStringLiteral("Manutenzione semestrale"), s)};
    // 100 at 20% gives 100,00 taxable, 20,00 VAT and 120,00 total.
    const DocumentTotals t = computeDocument(DocumentKind::Invoice, doc, s);
    QCOMPARE(doc[0].percentIva, QStringLiteral("20"));
    QCOMPARE(
        (QStringList{t.taxableText, t.vatText, t.totalText}),
        (QStringList{QStringLiteral("100,00"), QStringLiteral("20,00"), QStringLiteral("120,00")}));
    // An amount that is no number counts 0.
    QCOMPARE(periodicLine(QStringLiteral("cento"), QString(), s).unitario, QStringLiteral("0"));
}

// ---------------------------------------------------------------- deferred invoices

void TestDocuments::deferredPricesFromItems()
{
    // The code "CAV 25", written with a space, and "CAV25" both lead to one entry, CAV25. The line
    // with no code asks for nothing. Each code is listed once, in order of first use.
    QList<DocumentLine> doc =
        lines({QStringLiteral("02|CAV 25|Cavo"), QStringLiteral("01||Sopralluogo"),
               QStringLiteral("03|CAV25|Cavo ancora"), QStringLiteral("01|NOPRICE|Senza prezzo")});
    QCOMPARE(deferredPriceCodes(doc),
             (QStringList{QStringLiteral("CAV25"), QStringLiteral("NOPRICE")}));
    QHash<QString, std::optional<Decimal>> prices;
    prices.insert(QStringLiteral("CAV25"), Decimal::fromUnits(1'250'000));
    prices.insert(QStringLiteral("NOPRICE"), std::nullopt);
    // NOPRICE maps to no price, and its line is priced 0,00. With the last argument true, every
    // line gets rate 22 (the first label), not the selected 20.
    const DocumentTotals t = deferredFullComputation(doc, prices, firmRates(), true);
    QStringList priced;
    for (const DocumentLine &l : doc)
        priced << l.unitario + QLatin1Char('@') + l.percentIva;
    QCOMPARE(priced, (QStringList{QStringLiteral("1,25@22"), QStringLiteral("0,00@22"),
                                  QStringLiteral("1,25@22"), QStringLiteral("0,00@22")}));
    // 2 × 1,25 + 0 + 3 × 1,25 + 0 = 6,25. VAT at 22% is 1,375, giving 1,38, so the total is 7,63.
    QCOMPARE(t.taxableText, QStringLiteral("6,25"));
    QCOMPARE(t.totalText, QStringLiteral("7,63"));
}

void TestDocuments::deferredHandPriceUndoneByFullComputation()
{
    QList<DocumentLine> doc = lines({QStringLiteral("02|CAV25|Cavo")});
    QHash<QString, std::optional<Decimal>> prices;
    prices.insert(QStringLiteral("CAV25"), Decimal::fromUnits(1'250'000));
    deferredFullComputation(doc, prices, firmRates(), true);

    // A hand price of 2 on the "02" line gives 2 × 2,00 = 4,00. Later steps run on c.lines, since
    // the input doc is left unchanged.
    const CellCommit c = commitCell(DocumentKind::Deferred, doc, 0, Column::UnitPrice,
                                    QStringLiteral("2"), contextOf(firmRates()));
    QVERIFY(c.accepted);
    doc = c.lines;
    QCOMPARE(doc[0].totUnitario, QStringLiteral("4,00"));
    // An edit computation keeps the hand price.
    deferredEditComputation(doc, firmRates());
    QCOMPARE(doc[0].unitario, QStringLiteral("2,00"));

    // A rate label clicked for the line: the selected rate, then every price back.
    assignSelectedRate(doc[0], firmRates());
    // The full computation restores the item price 1,25 over the hand price. With false, the rate
    // 20 set just before by assignSelectedRate stays: 2 × 1,25 = 2,50 at 20% gives 0,50.
    const DocumentTotals t = deferredFullComputation(doc, prices, firmRates(), false);
    QCOMPARE(doc[0].unitario, QStringLiteral("1,25"));
    QCOMPARE(doc[0].percentIva, QStringLiteral("20"));
    QCOMPARE(rateRows(t), QStringLiteral("20:2,50:0,50"));
}

// The tests need no application object, so the generated main runs the slots without one.
QTEST_APPLESS_MAIN(TestDocuments)
#include "tst_documents.moc"
