/*
 * Tests the two warehouse screens: the low-stock list and the full item list. Each test builds a
 * fresh environment, seeds MAGAZZINO_EURO rows through addRecord, and opens the screen through
 * openScreen. It then drives the screen by its named commands and checks what the environment
 * records: grid contents, beeps, dialogs, preview requests and printed surfaces. lowStock runs
 * once per row of lowStock_data, and runListTests hands the whole class to QTest::qExec.
 */
#include "data/database.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"
#include "warehouse/avvisascreen.h"
#include "warehouse/listascreen.h"

#include <QApplication>
#include <QPushButton>
#include <QTableView>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

// One stock record; the sale price in ten-thousandths.
void addRecord(test::TestEnv &env, const QString &code, const QString &description, double present,
               int minimum, bool warn, qint64 price = 0)
{
    // The price is stored as given, so the screens show 12500 as "1,25", 1234567800 as
    // "123.456,78" and 455000 as "45,50". The warn flag goes in as 1 or 0.
    test::insertRow(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("DESCRIZIONE"), description},
                     {QStringLiteral("QT_PRESENTE"), present},
                     {QStringLiteral("QT_MINIMA"), minimum},
                     {QStringLiteral("AVVISO_MINIMA"), warn ? 1 : 0},
                     {QStringLiteral("PREZZO_VENDITA"), price}});
}

// The screen is activated only after it is shown at full size. Rows inserted after this call reach
// the grid only at a later activate, which lowStock relies on.
template <class S> std::unique_ptr<S> openScreen(test::TestEnv &env)
{
    auto s = std::make_unique<S>(env.ctx());
    s->resize(1280, 1024);
    s->show();
    s->activate();
    return s;
}

// Collects the display text of column c for every row through the model, so an empty grid gives an
// empty list.
QStringList column(QTableView *grid, int c)
{
    QStringList out;
    for (int r = 0; r < grid->model()->rowCount(); ++r)
        out << grid->model()->index(r, c).data().toString();
    return out;
}

} // namespace

class TestWarehouseScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void lowStock_data();
    void lowStock();
    void listShowsEveryRecord();
    void movesBeepAtTheEnds();
    void listPrint();
    void listPrintRunsOverPages();
};

// The rows sit on the boundary of the rule being tested. An item is listed only when present is
// strictly below minimum and warn is set. Equal to the minimum is not listed, 1.5 against 2 checks
// that fractions are compared, and an unflagged item is never listed.
void TestWarehouseScreens::lowStock_data()
{
    QTest::addColumn<double>("present");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<bool>("warn");
    QTest::addColumn<bool>("listed");
    QTest::newRow("below the minimum") << 1.0 << 2 << true << true;
    QTest::newRow("at the minimum") << 2.0 << 2 << true << false;
    QTest::newRow("a fraction below") << 1.5 << 2 << true << true;
    QTest::newRow("not flagged") << 1.0 << 2 << false << false;
}

void TestWarehouseScreens::lowStock()
{
    QFETCH(double, present);
    QFETCH(int, minimum);
    QFETCH(bool, warn);
    QFETCH(bool, listed);
    test::TestEnv env;
    addRecord(env, QStringLiteral("D'ANGELO"), QStringLiteral("Presa 10A"), present, minimum, warn, 12500);
    auto s = openScreen<warehouse::AvvisaScreen>(env);
    QCOMPARE(s->objectName(), QStringLiteral("AVVISA"));
    // The row count and the "avanti" command must agree: with nothing listed there is nowhere to
    // move.
    QCOMPARE(s->grid()->model()->rowCount(), listed ? 1 : 0);
    QCOMPARE(s->command(QStringLiteral("avanti"))->isEnabled(), listed);
    // An empty list has no cells to check, so the remaining checks apply only to listed rows.
    if (!listed)
        return;
    QCOMPARE(s->grid()->model()->columnCount(), 4);
    QCOMPARE(column(s->grid(), 0), QStringList{QStringLiteral("D'ANGELO")});
    // Column 2 holds the sale price in display form: 12500 ten-thousandths reads "1,25".
    QCOMPARE(column(s->grid(), 2), QStringList{QStringLiteral("1,25")});
    // Stock levels change elsewhere: every activation reads the records again.
    QSqlDatabase db = env.ctx().db();
    // Raising every QT_PRESENTE to 50 lifts the record above its minimum of 2, so the next
    // activation must find nothing to list.
    data::exec(db, QStringLiteral("UPDATE MAGAZZINO_EURO SET QT_PRESENTE = 50"));
    s->activate();
    QCOMPARE(s->grid()->model()->rowCount(), 0);
}

void TestWarehouseScreens::listShowsEveryRecord()
{
    test::TestEnv env;
    addRecord(env, QStringLiteral("A1"), QStringLiteral("Presa 10A"), 3, 0, false, 12500);
    // The code holds the SQL LIKE wildcards % and _, and the description holds a quote and a
    // comma. Both must come through unchanged, in insertion order.
    addRecord(env, QStringLiteral("B%_1"), QStringLiteral("Cavo 3x2,5 \"FG16\""), 0, 5, true, 1234567800);
    auto s = openScreen<warehouse::ListaScreen>(env);
    QCOMPARE(s->windowTitle(), QStringLiteral("Elenco articoli"));
    QCOMPARE(column(s->grid(), 0), (QStringList{QStringLiteral("A1"), QStringLiteral("B%_1")}));
    QCOMPARE(column(s->grid(), 2), (QStringList{QStringLiteral("1,25"), QStringLiteral("123.456,78")}));
    // "Anteprima": the four columns of the preview, on the preview screen.
    QSignalSpy asked(s.get(), &ui::Screen::openScreenRequested);
    s->command(QStringLiteral("anteprima"))->click();
    QCOMPARE(asked.value(0).value(0).toString(), QStringLiteral("video"));
    // The document type is put in the shared context before the preview screen is requested.
    QCOMPARE(env.ctx().values.TIPO_DOCUMENTO, QStringLiteral("L"));
    // The preview is drawn onto a 220 by 295 recording surface so that its texts can be searched.
    printing::RecordingSurface surface(QSizeF(220, 295));
    env.ctx().preview->draw(surface);
    QVERIFY(surface.findText(QStringLiteral("**** Elenco articoli di magazzino ****")));
    QVERIFY(surface.findText(QStringLiteral("B%_1")));
    QVERIFY(surface.findText(QStringLiteral("123.456,78")));
}

// Three records give a first, a middle and a last row for testing the moves at both ends.
void TestWarehouseScreens::movesBeepAtTheEnds()
{
    test::TestEnv env;
    for (const char *c : {"A1", "A2", "A3"})
        addRecord(env, QString::fromLatin1(c), QStringLiteral("Articolo"), 1, 0, false);
    auto s = openScreen<warehouse::ListaScreen>(env);
    QCOMPARE(s->currentRow(), 0);
    // Moving back from row 0 beeps and leaves the row unchanged. The beep counter is cumulative,
    // so the later check expects 2.
    s->command(QStringLiteral("indietro"))->click();
    QCOMPARE(env.desktop().beeps, 1);
    QCOMPARE(s->currentRow(), 0);
    s->command(QStringLiteral("avanti"))->click();
    QCOMPARE(s->currentRow(), 1);
    s->command(QStringLiteral("ult"))->click();
    QCOMPARE(s->currentRow(), 2);
    s->command(QStringLiteral("avanti"))->click();
    QCOMPARE(env.desktop().beeps, 2);
    QCOMPARE(s->currentRow(), 2);
    s->command(QStringLiteral("prim"))->click();
    QCOMPARE(s->currentRow(), 0);
}

// First run with no printers installed: printing must stop at one error dialog and produce no
// document.
void TestWarehouseScreens::listPrint()
{
    test::TestEnv env;
    auto s = openScreen<warehouse::ListaScreen>(env);
    env.printers().setInstalled({});
    s->command(QStringLiteral("stampa"))->click();
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Nessuna stampante installata!")});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(env.printers().documents().isEmpty());

    env.dialogs().clear();
    env.printers().setInstalled({QStringLiteral("Test")});
    // This record is added after the screen was opened, yet the print below includes it.
    addRecord(env, QStringLiteral("D'ANGELO"), QStringLiteral("Interruttore magnetotermico bipolare 16A curva C"), 3,
              0, false, 455000);
    s->command(QStringLiteral("stampa"))->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(env.printers().documents().size(), 1);
    const auto &surface = *env.printers().documents().first().surface;
    QVERIFY(surface.ended());
    // The texts come in drawing order: the title at index 0, the three headings at 1 to 3, and the
    // values at 4 to 6.
    const auto t = surface.texts();
    QCOMPARE(t[0].text, QStringLiteral("**** Elenco articoli di magazzino ****"));
    const double lh = surface.lineHeight();
    // Headings three lines below the title, each at its column's x like the values.
    const QStringList headings = {QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                                  QStringLiteral("Prezzo_vendita")};
    const QStringList values = {QStringLiteral("D'ANGELO"),
                                QStringLiteral("Interruttore magnetotermico bipolare 16A curva C"),
                                QStringLiteral("45,50")};
    const double xs[] = {5, 25, 130};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(t[1 + i].text, headings[i]);
        QCOMPARE(t[1 + i].x, xs[i]);
        // Headings sit at three line heights and values at four, each value at the same x as its
        // heading.
        QCOMPARE(t[1 + i].y, 3 * lh);
        QCOMPARE(t[4 + i].text, values[i]);
        QCOMPARE(t[4 + i].x, xs[i]);
        QCOMPARE(t[4 + i].y, 4 * lh);
    }
    // A long description stops before the price's column.
    QVERIFY(surface.rightOf(t[5]) <= 130);
}

void TestWarehouseScreens::listPrintRunsOverPages()
{
    test::TestEnv env;
    // Zero-padding to width 3 gives codes A000 to A149; 150 records are enough to need more than
    // one page.
    for (int i = 0; i < 150; ++i)
        addRecord(env, QStringLiteral("A%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("Articolo"), 1, 0, false);
    auto s = openScreen<warehouse::ListaScreen>(env);
    env.printers().setInstalled({QStringLiteral("Test")});
    s->command(QStringLiteral("stampa"))->click();
    QCOMPARE(env.printers().documents().size(), 1);
    const auto &surface = *env.printers().documents().first().surface;
    QVERIFY(surface.pageCount() >= 2);
    // Every record is printed, the last one on a later page.
    const auto *last = surface.findText(QStringLiteral("A149"));
    QVERIFY(last);
    // The last record must land past page 0 while the first is still printed.
    QVERIFY(last->page >= 1);
    QVERIFY(surface.findText(QStringLiteral("A000")));
}

// Runs every test slot of the class and returns qExec's result, which is non-zero when any test
// fails.
int runListTests(int argc, char **argv)
{
    TestWarehouseScreens t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_warehousescreens.moc"
