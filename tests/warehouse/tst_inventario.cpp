/*
 * Drives the inventory report screen through its commands and reads back what it drew on a
 * recording surface; it also drives the two history list screens. Helpers seed stock and history
 * rows, open a screen at a fixed size and activate it, and pick one report line out of the
 * surface, keyed by x position. Each slot builds its own TestEnv, and costReport takes its rows
 * from costReport_data. The report checks trace weighted averages, totals, scroll ranges, printing
 * and the chart. The history checks cover column captions, sort order, reloading on activation and
 * reading rows a page at a time.
 */
#include "data/database.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"
#include "warehouse/inventarioscreen.h"
#include "warehouse/movintarioscreen.h"
#include "ui/barchart.h"
#include "warehouse/storicoscreen.h"

#include <QChartView>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

using namespace corvane;
using Item = printing::RecordingSurface::Item;
// Loads of a history: quantity and price.
using Loads = QList<QPair<double, double>>;

namespace {

// A stock record; money in euros.
void addStock(test::TestEnv &env, const QString &code, const QVariant &present, double cost = 0,
              double sale = 0, const QString &description = QStringLiteral("Presa 10A"))
{
    // Money goes in as integer ten-thousandths, rounded by adding 0.5 before truncation: 10.01
    // gives 100099.99… + 0.5 and truncates to 100100, where plain truncation would give 100099.
    // The quantity stays a QVariant so a null one can leave the column empty.
    test::insertRow(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("DESCRIZIONE"), description},
                     {QStringLiteral("DESCR_ESTESA"), QStringLiteral("Presa bipasso da incasso")},
                     {QStringLiteral("QT_PRESENTE"), present},
                     {QStringLiteral("TOTALE_IVATO"), qint64(cost * 10000 + 0.5)},
                     {QStringLiteral("PREZZO_VENDITA"), qint64(sale * 10000 + 0.5)}});
}

// A history row: the loaded quantity weighs the prices of the average.
void addHistory(test::TestEnv &env, const QString &code, double loaded, double cost, double sale,
                const QString &reason = QStringLiteral("Carico"),
                const QString &when = QStringLiteral("2026-01-01"))
{
    // MOLTIPLICO carries the loaded quantity that weighs this row's prices; a zero load counts for
    // nothing. The code is written exactly as passed, so callers can test case and trailing
    // blanks.
    test::insertRow(env.ctx().db(), QStringLiteral("STORICO_MAG_EURO"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("CAUSALE_MOV"), reason},
                     {QStringLiteral("MOLTIPLICO"), loaded},
                     {QStringLiteral("TOTALE_IVATO"), qint64(cost * 10000 + 0.5)},
                     {QStringLiteral("PREZZO_VENDITA"), qint64(sale * 10000 + 0.5)},
                     {QStringLiteral("DATA_ULTIMO_MOV"), when}});
}

// The screen is built on the test context, sized so the report area has room, then shown and
// activated; activate is called last, after show.
template <class S> std::unique_ptr<S> openScreen(test::TestEnv &env)
{
    auto s = std::make_unique<S>(env.ctx());
    s->resize(1280, 1024);
    s->show();
    s->activate();
    return s;
}

// The texts of the report line that begins with `code` at 5 mm, by x.
QMap<double, QString> lineOf(const printing::RecordingSurface &surface, const QString &code)
{
    // Keyed by x, so the map iterates columns left to right; a second text at the same x on the
    // line would overwrite the first.
    QMap<double, QString> out;
    const Item *first = nullptr;
    // Only the first text equal to `code` at x 5 anchors the line, so a later report line with the
    // same code is ignored.
    for (const Item &t : surface.texts())
        if (t.x == 5 && t.text == code && !first)
            first = &t;
    // No anchor means an empty map, which makes every column lookup in the callers fail to
    // compare.
    if (!first)
        return out;
    // Every text on the anchor's page and exactly the same y belongs to the line; the coordinates
    // are compared for exact equality.
    for (const Item &t : surface.texts())
        if (t.page == first->page && t.y == first->y)
            out.insert(t.x, t.text);
    return out;
}

// Rebuilds the on-screen headings row: each heading is padded to 18 characters and followed by one
// space. The quantity heading already carries leading blanks, so "Qt" ends close to the right of
// its 18-character slot.
QString headingsLine()
{
    QString line;
    for (const char *h :
         {"Codice Articolo", "Descrizione", "Descrizione estesa", "              Qt",
          "Costo Articolo", "Prezzo di vend.", "Costo medio", "Val Qt esistente"})
        line += QString::fromLatin1(h).leftJustified(18) + QLatin1Char(' ');
    return line;
}

} // namespace

class TestInventory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Supplies the history code, the present quantity and the loads, plus the expected quantity,
    // average and value texts.
    void costReport_data();
    void costReport();
    void emptyWarehouse();
    void saleReport();
    void areaGrowsWithTheReport();
    void printWithoutPrinter();
    void printRunsOverPages();
    void chart();
    void historyList();
    void historyListOverManyPages();
};

// Numbers are expected in the report's format: dot for thousands, comma for decimals, two decimals
// for money, and zero printed as ",00".
void TestInventory::costReport_data()
{
    QTest::addColumn<QString>("historyCode");
    QTest::addColumn<QVariant>("present");
    QTest::addColumn<Loads>("loads");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("average");
    QTest::addColumn<QString>("value");
    using L = Loads;
    // Cost average (10 × 2 + 30 × 3) / 40 = 2,75, and value 25 × 2,75 = 68,75.
    QTest::newRow("two loads") << "A1" << QVariant(25.0) << L{{10, 2.0}, {30, 3.0}} << "25"
                               << "2,75"
                               << "68,75";
    // Zero loaded quantity in total leaves nothing to weigh, so the average and the value come out
    // zero.
    QTest::newRow("no load, only unloads")
        << "A1" << QVariant(25.0) << L{{0, 2.0}, {0, 3.0}} << "25"
        << ",00"
        << ",00";
    // The history belongs to another code, so A1 has no history rows at all.
    QTest::newRow("no history at all") << "ALTRO" << QVariant(4.0) << L{{10, 2.0}} << "4"
                                       << ",00"
                                       << ",00";
    // With nothing present the average column is blank while the value still prints ",00".
    QTest::newRow("nothing present") << "A1" << QVariant(0.0) << L{{10, 2.0}, {30, 3.0}} << "0"
                                     << ""
                                     << ",00";
    // A null QVariant leaves QT_PRESENTE empty; the quantity column then reads "0".
    QTest::newRow("present empty") << "A1" << QVariant() << L{{10, 2.0}} << "0"
                                   << ""
                                   << ",00";
    // (2,5 × 4 + 7,5 × 2) / 10 = 2,50, and value 2 × 2,50 = 5,00.
    QTest::newRow("fractional loads weigh their fraction")
        << "A1" << QVariant(2.0) << L{{2.5, 4.0}, {7.5, 2.0}} << "2"
        << "2,50"
        << "5,00";
    // The history row is written as "a1 " against the stock code A1, and it is still expected to
    // count toward the average.
    QTest::newRow("history code in another case, trailing blank")
        << "a1 " << QVariant(25.0) << L{{10, 2.0}, {30, 3.0}} << "25"
        << "2,75"
        << "68,75";
    // One load at 999999 gives that average; 3 × 999999 = 2999997 must print without rounding
    // loss.
    QTest::newRow("large cost kept exact") << "A1" << QVariant(3.0) << L{{1, 999999.0}} << "3"
                                           << "999.999,00"
                                           << "2.999.997,00";
}

// The stock record's own cost (3) and sale price (4,5) print in their columns; the history's sale
// price 9 must not touch the cost average.
void TestInventory::costReport()
{
    QFETCH(QString, historyCode);
    QFETCH(QVariant, present);
    QFETCH(Loads, loads);
    QFETCH(QString, quantity);
    QFETCH(QString, average);
    QFETCH(QString, value);
    test::TestEnv env;
    addStock(env, QStringLiteral("A1"), present, 3.0, 4.5);
    for (const auto &l : loads)
        addHistory(env, historyCode, l.first, l.second, 9.0);
    auto s = openScreen<warehouse::InventarioScreen>(env);
    // Printing the cost report is refused until it has been built with aggiorna_costo, and
    // building it leaves the sale print disabled.
    QVERIFY(!s->command(QStringLiteral("stampa_costo"))->isEnabled());
    s->command(QStringLiteral("aggiorna_costo"))->click();
    QVERIFY(s->command(QStringLiteral("stampa_costo"))->isEnabled());
    QVERIFY(!s->command(QStringLiteral("stampa_vendita"))->isEnabled());

    const auto &surface = s->reportSurface();
    const QMap<double, QString> line = lineOf(surface, QStringLiteral("A1"));
    // The eight report columns in left-to-right order; the right-hand figures at 131 to 178 are
    // padded to 18 characters.
    QCOMPARE(line.keys(), (QList<double>{5, 32, 65, 131, 143, 178, 209, 255}));
    QCOMPARE(line[32], QStringLiteral("Presa 10A"));
    QCOMPARE(line[131], quantity.rightJustified(18));
    QCOMPARE(line[143], QStringLiteral("3").rightJustified(18));
    QCOMPARE(line[178], QStringLiteral("4,5").rightJustified(18));
    QCOMPARE(line[209], average);
    QCOMPARE(line[255], value);
    // The closing total has four blanks after its label and then the sum of the values, which here
    // is this single record's.
    QVERIFY(surface.findText(QStringLiteral("Valore Magazzino    ") + value));
}

// With no stock records the report holds exactly four texts: title, headings, underscores and
// total.
void TestInventory::emptyWarehouse()
{
    test::TestEnv env;
    auto s = openScreen<warehouse::InventarioScreen>(env);
    s->command(QStringLiteral("aggiorna_costo"))->click();
    const auto t = s->reportSurface().texts();
    QCOMPARE(t.size(), 4);
    // The title is set in bold 8-point Courier New at x 5, while the headings line starts at x 0.
    QCOMPARE(t[0].text, QStringLiteral("Situazione Magazzino del  12/12/2026"));
    QCOMPARE(t[0].x, 5.0);
    QVERIFY(t[0].bold);
    QCOMPARE(t[0].font, QStringLiteral("Courier New"));
    QCOMPARE(t[0].size, 8.0);
    QCOMPARE(t[1].text, headingsLine());
    QCOMPARE(t[1].x, 0.0);
    QVERIFY(t[1].bold);
    QCOMPARE(t[2].text, QString(57, QLatin1Char('_')));
    QVERIFY(!t[2].bold);
    QCOMPARE(t[3].text, QStringLiteral("Valore Magazzino    ,00"));
    QVERIFY(t[3].bold);
    // An empty line stands between the last record and the underscores.
    QVERIFY(t[2].y > t[1].y + 1.5 * s->reportSurface().lineHeight());
    // Importo Totale on the screen reads a bare "0", not the report's ",00".
    QCOMPARE(s->totalField()->text(), QStringLiteral("0"));
}

// Sale report over two records; only A1 has history, so B2 adds nothing to the report total.
void TestInventory::saleReport()
{
    test::TestEnv env;
    addStock(env, QStringLiteral("A1"), 25.0, 3.0, 4.0);
    addStock(env, QStringLiteral("B2"), 2.5, 1.0, 10.01);
    addHistory(env, QStringLiteral("A1"), 10, 2.0, 4.0);
    addHistory(env, QStringLiteral("A1"), 30, 3.0, 5.0);
    auto s = openScreen<warehouse::InventarioScreen>(env);
    s->command(QStringLiteral("aggiorna_vendita"))->click();
    QVERIFY(s->command(QStringLiteral("stampa_vendita"))->isEnabled());
    QVERIFY(!s->command(QStringLiteral("stampa_costo"))->isEnabled());
    // The average weighs the sale prices of the loads: (10 x 4 + 30 x 5) / 40.
    QMap<double, QString> line = lineOf(s->reportSurface(), QStringLiteral("A1"));
    QCOMPARE(line[209], QStringLiteral("4,75"));
    // Value 25 × 4,75 = 118,75; B2 has no loads, so the warehouse total is A1's alone.
    QCOMPARE(line[255], QStringLiteral("118,75"));
    QVERIFY(s->reportSurface().findText(QStringLiteral("Valore Magazzino    118,75")));
    // Sale price by quantity over every record: 100 + 25,025, to the cent.
    QCOMPARE(s->totalField()->text(), QStringLiteral("125,03"));

    // The cost report keeps the same "Importo Totale", and its own averages.
    s->command(QStringLiteral("aggiorna_costo"))->click();
    // Rebuilt as a cost report, A1 gets (10 × 2 + 30 × 3) / 40 = 2,75 again.
    QCOMPARE(lineOf(s->reportSurface(), QStringLiteral("A1"))[209], QStringLiteral("2,75"));
    QCOMPARE(s->totalField()->text(), QStringLiteral("125,03"));
    // The area is cleared: one report, not two.
    int titles = 0;
    for (const Item &t : s->reportSurface().texts())
        titles += t.text.startsWith(QLatin1String("Situazione Magazzino"));
    QCOMPARE(titles, 1);
}

// With 150 records the report runs past one screen page and the scroll ranges must grow with it.
void TestInventory::areaGrowsWithTheReport()
{
    test::TestEnv env;
    for (int i = 0; i < 150; ++i)
        addStock(env, QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), 1.0);
    auto s = openScreen<warehouse::InventarioScreen>(env);
    // Before any report the vertical range is 200 and the horizontal one 150, with page steps 4
    // and 2.
    QCOMPARE(s->verticalBar()->maximum(), 200);
    QCOMPARE(s->horizontalBar()->maximum(), 150);
    QCOMPARE(s->horizontalBar()->pageStep(), 2);
    QCOMPARE(s->verticalBar()->pageStep(), 4);
    s->command(QStringLiteral("aggiorna_costo"))->click();
    const auto &surface = s->reportSurface();
    const Item *total = surface.findText(QStringLiteral("Valore Magazzino    ,00"));
    QVERIFY(total);
    // The report runs past 295 mm: the area and the bar's reach follow it.
    QVERIFY(total->y > 295);
    QVERIFY(s->reportSizeMm().height() >= total->y + surface.lineHeight());
    // The vertical maximum grows by the height beyond 295, rounded up: a report 412,3 high gives
    // 200 + 118.
    QCOMPARE(s->verticalBar()->maximum(), 200 + int(std::ceil(s->reportSizeMm().height() - 295)));
    // The on-screen surface stays one tall page however long the report gets; only printing splits
    // it.
    QCOMPARE(surface.pageCount(), 1);
}

// Removing every printer after the screen is open must stop the print with an error dialog and no
// document.
void TestInventory::printWithoutPrinter()
{
    test::TestEnv env;
    addStock(env, QStringLiteral("A1"), 1.0);
    auto s = openScreen<warehouse::InventarioScreen>(env);
    env.printers().setInstalled({});
    s->command(QStringLiteral("aggiorna_costo"))->click();
    s->command(QStringLiteral("stampa_costo"))->click();
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Nessuna stampante installata!")});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(env.printers().documents().isEmpty());
}

// 80 records overflow one landscape page; only the last record has loads, so it alone carries a
// value.
void TestInventory::printRunsOverPages()
{
    test::TestEnv env;
    for (int i = 0; i < 80; ++i)
        addStock(env, QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), 2.0);
    addHistory(env, QStringLiteral("A079"), 10, 2.0, 4.0);
    addHistory(env, QStringLiteral("A079"), 30, 3.0, 5.0);
    auto s = openScreen<warehouse::InventarioScreen>(env);
    env.printers().setInstalled({QStringLiteral("Test")});
    s->command(QStringLiteral("aggiorna_costo"))->click();
    s->command(QStringLiteral("stampa_costo"))->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(env.printers().documents().size(), 1);
    const auto &doc = env.printers().documents().first();
    QCOMPARE(doc.orientation, printing::Orientation::Landscape);
    const auto &surface = *doc.surface;
    QVERIFY(surface.ended());
    // Page indices start at 0, so the checks for page 1 below mean the second page.
    QCOMPARE(surface.pageCount(), 2);
    const auto t = surface.texts();
    QCOMPARE(t[0].font, QStringLiteral("Courier New"));
    QCOMPARE(t[0].size, 8.0);
    // The headings stand at their columns, the quantity's reading "Qt".
    const double xs[] = {0, 32, 65, 131, 143, 178, 209, 255};
    const QStringList headings = {
        QStringLiteral("Codice Articolo"),    QStringLiteral("Descrizione"),
        QStringLiteral("Descrizione estesa"), QStringLiteral("Qt"),
        QStringLiteral("Costo Articolo"),     QStringLiteral("Prezzo di vend."),
        QStringLiteral("Costo medio"),        QStringLiteral("Val Qt esistente")};
    for (int i = 0; i < 8; ++i) {
        QCOMPARE(t[1 + i].text, headings[i]);
        QCOMPARE(t[1 + i].x, xs[i]);
        QVERIFY(t[1 + i].bold);
    }
    // Nothing below the frame; every record printed, the last with its figures on page 2.
    for (const Item &i : t)
        QVERIFY(i.y + surface.lineHeight() <= surface.printableHeight());
    QCOMPARE(lineOf(surface, QStringLiteral("A000")).value(255), QStringLiteral(",00"));
    const Item *last = surface.findText(QStringLiteral("A079"));
    QVERIFY(last);
    QCOMPARE(last->page, 1);
    // A079 has two pieces at the cost average (10 × 2 + 30 × 3) / 40 = 2,75, so its value is 5,50;
    // that is also the whole total.
    QCOMPARE(lineOf(surface, QStringLiteral("A079")).value(255), QStringLiteral("5,50"));
    const Item *total = surface.findText(QStringLiteral("Valore Magazzino    5,50"));
    QVERIFY(total);
    QCOMPARE(total->page, 1);
    QVERIFY(total->bold);
}

// Building the report fills the chart with one bar per record, labelled with the description and
// sized by quantity present, even while the chart is hidden.
void TestInventory::chart()
{
    test::TestEnv env;
    addStock(env, QStringLiteral("A1"), 3.0, 0, 0, QStringLiteral("Presa"));
    addStock(env, QStringLiteral("A2"), 7.5, 0, 0, QStringLiteral("Presa"));
    auto s = openScreen<warehouse::InventarioScreen>(env);
    s->command(QStringLiteral("aggiorna_costo"))->click();
    QCOMPARE(s->chart()->bars(), (QList<ui::BarChart::Bar>{{QStringLiteral("Presa"), 3.0},
                                                           {QStringLiteral("Presa"), 7.5}}));
    QVERIFY(!s->chart()->isVisible());
    QVERIFY(!s->command(QStringLiteral("nascondi_grafico"))->isVisible());
    // Showing the chart hides both scrollbars and swaps grafico for nascondi_grafico; hiding it
    // brings back the vertical bar and the grafico button.
    s->command(QStringLiteral("grafico"))->click();
    QVERIFY(s->chart()->isVisible());
    QVERIFY(s->chart()->view()->chart());
    QVERIFY(!s->horizontalBar()->isVisible());
    QVERIFY(!s->verticalBar()->isVisible());
    QVERIFY(!s->command(QStringLiteral("grafico"))->isVisible());
    QVERIFY(s->command(QStringLiteral("nascondi_grafico"))->isVisible());
    s->command(QStringLiteral("nascondi_grafico"))->click();
    QVERIFY(!s->chart()->isVisible());
    QVERIFY(s->verticalBar()->isVisible());
    QVERIFY(s->command(QStringLiteral("grafico"))->isVisible());
}

// Three history rows whose codes differ only by letter case and whose movements are on different
// days.
void TestInventory::historyList()
{
    test::TestEnv env;
    addHistory(env, QStringLiteral("B2"), 1, 2.5, 3, QStringLiteral("Carico"),
               QStringLiteral("2026-03-01"));
    addHistory(env, QStringLiteral("a1"), 2, 1234.5, 3, QStringLiteral("Scarico"),
               QStringLiteral("2026-02-01"));
    addHistory(env, QStringLiteral("A1"), 3, 1, 3, QStringLiteral("Carico"),
               QStringLiteral("2026-01-01"));
    auto s = openScreen<warehouse::MovintarioScreen>(env);
    QCOMPARE(s->windowTitle(), QStringLiteral("Movimenti di inventario"));
    auto *model = s->grid()->model();
    // Twenty columns; some captions are friendly names and others are the raw column names.
    QCOMPARE(model->columnCount(), 20);
    QStringList captions;
    for (int c = 0; c < 20; ++c)
        captions << model->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(captions,
             (QStringList{"Codice  Articolo",  "Ubicazione",           "Causale del movimento",
                          "DESCRIZIONE",       "Descrizione articolo", "Prezzo di costo",
                          "Prezzo di vendita", "Codice Fornitore",     "COSTO_PRECEDENTE",
                          "VAL_QT_CARICATO",   "Valore scaricato",     "COSTO_MEDIO",
                          "Valore giacenza",   "MOLTIPLICO",           "Data ultimo movimento",
                          "Giacenza",          "QT_INIZIALE",          "Qt minima",
                          "Qt. scaricata",     "Qt. caricata"}));
    auto codes = [&] {
        QStringList out;
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data().toString();
        return out;
    };
    // Before sorting the rows read B2, a1, A1.
    QCOMPARE(codes(), (QStringList{"B2", "a1", "A1"}));
    // Money shows with thousands dots and two decimals, and the stored date shows day first with
    // slashes.
    QCOMPARE(model->index(1, 5).data().toString(), QStringLiteral("1.234,50"));
    QCOMPARE(model->index(1, 14).data().toString(), QStringLiteral("01/02/2026"));
    s->command(QStringLiteral("ordina"))->click();
    // The sorted order puts a1 between A1 and B2, so letter case does not separate codes the way
    // byte order would, which would put a1 after B2.
    QCOMPARE(codes(), (QStringList{"A1", "a1", "B2"}));
    // A movement made elsewhere shows at the next activation, in the order chosen.
    addHistory(env, QStringLiteral("A0"), 1, 1, 3);
    s->activate();
    // The row added behind the screen's back appears only after activate, already placed by the
    // chosen order.
    QCOMPARE(codes(), (QStringList{"A0", "A1", "a1", "B2"}));
}

// The history lists read their rows a page at a time: rows on both sides of a page
// boundary, the last row, the other order, and a delete past the first page.
void TestInventory::historyListOverManyPages()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // One transaction around the 600 inserts, committed before any screen opens, so the screens
    // only see the finished table.
    QVERIFY(db.transaction());
    const int n = 600;
    // Inserted from H599 down to H000, so insertion order is the reverse of code order.
    for (int i = n - 1; i >= 0; --i)
        addHistory(env, QStringLiteral("H%1").arg(i, 3, 10, QLatin1Char('0')), 1, 2, 3);
    QVERIFY(db.commit());
    auto code = [](int i) { return QStringLiteral("H%1").arg(i, 3, 10, QLatin1Char('0')); };

    auto s = openScreen<warehouse::MovintarioScreen>(env);
    auto *model = s->grid()->model();
    QCOMPARE(model->rowCount(), n);
    // Unsorted, row r holds the row inserted r-th, that is code(n - 1 - r); the probes sit on
    // either side of 256 and of 512, and at the last row.
    for (int r : {0, 255, 256, 257, 511, 512, n - 1})
        QCOMPARE(model->index(r, 0).data().toString(), code(n - 1 - r));
    s->command(QStringLiteral("ordina"))->click();
    QCOMPARE(model->rowCount(), n);
    // After ordina, row r holds code(r); the probes are read out of order, last row first.
    for (int r : {n - 1, 0, 256, 255, 300})
        QCOMPARE(model->index(r, 0).data().toString(), code(r));

    auto h = openScreen<warehouse::StoricoScreen>(env);
    QTableView *grid = h->grid();
    QCOMPARE(grid->model()->rowCount(), n);
    // The current index decides which row cancell removes; currentRow must agree with it.
    grid->setCurrentIndex(grid->model()->index(400, 0));
    QCOMPARE(h->currentRow(), 400);
    const QString deleted = grid->model()->index(400, 0).data().toString();
    // The queued true answers the delete confirmation with yes.
    env.dialogs().queue(true);
    h->command(QStringLiteral("cancell"))->click();
    QCOMPARE(grid->model()->rowCount(), n - 1);
    QVERIFY(grid->model()->index(400, 0).data().toString() != deleted);
    // Each code occurs once, so a zero count proves that the row itself left the table.
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM STORICO_MAG_EURO WHERE CODICE = ?"), {deleted})
                 .toInt(),
             0);
    // Removing row 400 shifts every later row up by one: H000, the last row, moves to n - 2.
    QCOMPARE(grid->model()->index(n - 2, 0).data().toString(), code(0));
}

int runInventoryTests(int argc, char **argv)
{
    // Returns QTest::qExec's result, which is nonzero when any test failed.
    TestInventory t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_inventario.moc"
