// The items screen, driven through its widgets.
#include "core/formats.h"
#include "core/sharedvalues.h"
#include "printing/barcode.h"
#include "data/database.h"
#include "data/stock.h"
#include "support/testenv.h"
#include "warehouse/articoliscreen.h"

#include <QApplication>
#include <QImage>
#include <QFile>
#include <QDir>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QtTest>

using namespace corvane;

namespace {

// The exact text the screen shows when a save would leave two items with one code; tests compare
// it with the last dialog after both a new item and an edited code collide.
const QString kTaken = QStringLiteral("Codice esistente: usarne un altro!");
// Question the tests expect on an edited save only when the description changed together with the
// code; with the code changed alone, it is never asked.
const QString kCarry = QStringLiteral("Salvo le modifiche attuali nelle movimentazioni precedenti?");
// Question that opening a new item asks while the stock flag is off; tests queue an answer before
// clicking "nw" so the dialog does not block.
const QString kLoadNew = QStringLiteral("Carico il Nuovo articolo in magazzino?");

// Writes the single PREFERENZE_EURO row the screen reads on activation: the first rate (20)
// becomes a new item's default, IVA4 (22) labels the "a4" button, and FLAG_ARTICOLI sets the stock
// checkbox.
void addParameters(test::TestEnv &env, bool stockActive = false)
{
    test::insertRow(env.ctx().db(), QStringLiteral("PREFERENZE_EURO"),
                    {{QStringLiteral("ALIQUOTA_IVA"), 20},
                     {QStringLiteral("IVA2"), 10},
                     {QStringLiteral("IVA3"), 4},
                     {QStringLiteral("IVA4"), 22},
                     {QStringLiteral("FLAG_ARTICOLI"), stockActive ? 1 : 0}});
}

// An item costing 10,00; money in ten-thousandths.
qint64 addItem(test::TestEnv &env, const QString &code, const QString &description = QStringLiteral("Presa 10A"))
{
    // Cost and taxable price of 100000 both read as 10,00; the sale price of 120000 is 10,00 plus
    // the 20 rate, 12,00, so a seeded item's levels agree with each other.
    return test::insertRow(env.ctx().db(), QStringLiteral("ARTICOLI_EURO"),
                           {{QStringLiteral("CODICE"), code},
                            {QStringLiteral("DESCRIZIONE"), description},
                            {QStringLiteral("DESCR_ESTESA"), description},
                            {QStringLiteral("MODELLO"), QStringLiteral("M1")},
                            {QStringLiteral("CODICE_FORNITORE"), QStringLiteral("F1")},
                            {QStringLiteral("COSTO_ARTICOLO"), 100000},
                            {QStringLiteral("ALIQUOTA_IVA"), 20},
                            {QStringLiteral("IMPONIBILE"), 100000},
                            {QStringLiteral("PREZZO_VENDITA"), 120000}});
}

// Seeds a stock row for the code with the given present quantity, so the screen's stock part has a
// record to show for that item.
void addStock(test::TestEnv &env, const QString &code, double present)
{
    test::insertRow(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("DESCRIZIONE"), QStringLiteral("Presa 10A")},
                     {QStringLiteral("QT_PRESENTE"), present},
                     {QStringLiteral("TOTALE_IVATO"), 100000}});
}

// One history movement whose present and loaded totals are both the quantity given; tests count
// these rows to see how many movements a save added.
void addHistory(test::TestEnv &env, const QString &code, double present)
{
    test::insertRow(env.ctx().db(), QStringLiteral("STORICO_MAG_EURO"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("DESCRIZIONE"), QStringLiteral("Presa 10A")},
                     {QStringLiteral("CAUSALE_MOV"), QStringLiteral("Carico per acquisto")},
                     {QStringLiteral("QT_PRESENTE"), present},
                     {QStringLiteral("TOT_QT_CARICATA"), present},
                     {QStringLiteral("TOTALE_IVATO"), 100000}});
}

// Shows, activates and waits for the window before calling activate(), so focus moves and key
// clicks in later steps reach real widgets.
std::unique_ptr<warehouse::ArticoliScreen> openScreen(test::TestEnv &env)
{
    auto s = std::make_unique<warehouse::ArticoliScreen>(env.ctx());
    s->resize(1280, 1024);
    s->show();
    QApplication::setActiveWindow(s.get());
    // A screen that never becomes active records a failure here, rather than letting later widget
    // checks fail for unrelated reasons.
    if (!QTest::qWaitForWindowActive(s.get()))
        QTest::qFail("the screen did not become active", __FILE__, __LINE__);
    // activate() runs after the window is shown; the tests then expect the first item and its
    // stock part already loaded.
    s->activate();
    return s;
}

// Looks a field up by name through the screen, so a renamed or missing field reports the name that
// was asked for.
QLineEdit *box(const warehouse::ArticoliScreen &s, const QString &name)
{
    QLineEdit *e = s.field(name);
    if (!e)
        QTest::qFail(qPrintable(name), __FILE__, __LINE__);
    return e;
}

// Replaces a field's text as the user would: the old text selected, the new one typed.
void retype(const warehouse::ArticoliScreen &s, const QString &name, const QString &text)
{
    // Selecting everything first makes the typed text replace the old value instead of being
    // appended to it.
    QLineEdit *e = box(s, name);
    e->setFocus();
    e->selectAll();
    // Typing an empty string would leave the selection in place, so Delete is sent to actually
    // clear the field and fire the screen's reaction to an emptied value.
    if (text.isEmpty())
        QTest::keyClick(e, Qt::Key_Delete);
    else
        test::typeText(e, text);
}

// Everything a new item needs, its cost typed last so the levels follow it.
void typeNewItem(const warehouse::ArticoliScreen &s, const QString &code, const QString &cost = QStringLiteral("10"))
{
    // The code is typed first and left, so the screen's check for a taken code runs before the
    // remaining fields are filled.
    retype(s, QStringLiteral("CODICE"), code);
    retype(s, QStringLiteral("DESCRIZIONE"), QStringLiteral("Interruttore d'angolo"));
    retype(s, QStringLiteral("DESCR_ESTESA"), QStringLiteral("Interruttore 16A"));
    retype(s, QStringLiteral("MODELLO"), QStringLiteral("M2"));
    retype(s, QStringLiteral("CODICE_FORNITORE"), QStringLiteral("D'ANGELO"));
    retype(s, QStringLiteral("COSTO_ARTICOLO"), cost);
}

// Returns the first column of the query's first row as an int, for COUNT(*) checks and one-value
// reads such as a flag.
int count(test::TestEnv &env, const QString &sql)
{
    QSqlDatabase db = env.ctx().db();
    return data::scalar(db, sql).toInt();
}

// Collects the first column of every row as text; a query that fails or matches nothing gives an
// empty list.
QStringList column(test::TestEnv &env, const QString &sql)
{
    QSqlQuery q(env.ctx().db());
    q.exec(sql);
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

// Each test builds its own TestEnv and database and opens its own screen, so no state carries from
// one test to the next; each _data slot feeds rows to the test of the same name.
class TestArticoli : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void costFillsEveryLevel_data();
    void costFillsEveryLevel();
    void markupThenDiscountOnOneLevel();
    void rateBoxAsksForTheCost();
    void takenCodeWritesNothing_data();
    void takenCodeWritesNothing();
    void editedCodeIsCarried_data();
    void editedCodeIsCarried();
    void collidingEditedCodeRefused();
    void requiredFields();
    void addedThenLoadedIntoStock();
    void newItemWithStock();
    void deleteTakesStockAndHistory();
    void missingParametersOpenThem();
    void findNarrowsTheItems();
    void barcodeFollowsTheField();
    void pictureFiles();
};

// Each row is a cost and the text expected in the taxable, VAT and total boxes at the default rate
// of 20.
void TestArticoli::costFillsEveryLevel_data()
{
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("taxable");
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("total");
    QTest::newRow("whole") << "10" << "10,00" << "2,00" << "12,00";
    // 0,5 stays as typed in the taxable box (",5"), while VAT 0,10 and total 0,60 are formatted
    // values: 0,5 × 20% = 0,10.
    QTest::newRow("below one") << "0,5" << ",5" << "0,10" << "0,60";
    // 150000,01 × 20% = 30000,002, shown as 30.000,00; the total 180.000,01 adds this to the cost,
    // with thousands grouped.
    QTest::newRow("large") << "150000,01" << "150000,01" << "30.000,00" << "180.000,01";
}

void TestArticoli::costFillsEveryLevel()
{
    QFETCH(QString, cost);
    QFETCH(QString, taxable);
    QFETCH(QString, vat);
    QFETCH(QString, total);
    test::TestEnv env;
    addParameters(env);
    auto s = openScreen(env);
    // Answers the new-item question with No, since the stock flag is off here.
    env.dialogs().queue(false);
    s->command(QStringLiteral("nw"))->click();
    QCOMPARE(box(*s, QStringLiteral("ALIQUOTA_IVA"))->text(), QStringLiteral("20"));
    retype(*s, QStringLiteral("COSTO_ARTICOLO"), cost);
    // The plain level and levels 1 and 4 are checked; with no markup, each must equal the cost
    // plus VAT and leave its markup box empty.
    for (const QString &suffix : {QString(), QStringLiteral("1"), QStringLiteral("4")}) {
        QCOMPARE(box(*s, QStringLiteral("IMPONIBILE") + suffix)->text(), taxable);
        QCOMPARE(box(*s, QStringLiteral("IMPORTO_IVA") + suffix)->text(), vat);
        QCOMPARE(box(*s, QStringLiteral("TOTALE_IVATO") + suffix)->text(), total);
        QCOMPARE(box(*s, QStringLiteral("PREZZO_VENDITA") + suffix)->text(), total);
        QCOMPARE(box(*s, QStringLiteral("RICARICO") + suffix)->text(), QString());
    }
}

// A 30 markup on 10 gives 13,00; a 10 discount then gives 13,00 × 0,9 = 11,70, VAT 11,70 × 20% =
// 2,34, total 14,04.
void TestArticoli::markupThenDiscountOnOneLevel()
{
    test::TestEnv env;
    addParameters(env);
    auto s = openScreen(env);
    env.dialogs().queue(false);
    s->command(QStringLiteral("nw"))->click();
    retype(*s, QStringLiteral("COSTO_ARTICOLO"), QStringLiteral("10"));
    retype(*s, QStringLiteral("RICARICO1"), QStringLiteral("30"));
    QCOMPARE(box(*s, QStringLiteral("IMPONIBILE1"))->text(), QStringLiteral("13,00"));
    retype(*s, QStringLiteral("SCONTO1"), QStringLiteral("10"));
    QCOMPARE(box(*s, QStringLiteral("IMPONIBILE1"))->text(), QStringLiteral("11,70"));
    QCOMPARE(box(*s, QStringLiteral("IMPORTO_IVA1"))->text(), QStringLiteral("2,34"));
    QCOMPARE(box(*s, QStringLiteral("TOTALE_IVATO1"))->text(), QStringLiteral("14,04"));
    // Changing level 1 leaves the plain level at the cost, so levels are computed independently.
    QCOMPARE(box(*s, QStringLiteral("IMPONIBILE"))->text(), QStringLiteral("10,00"));
    // A markup taken back to nothing asks for the cost again.
    retype(*s, QStringLiteral("RICARICO1"), QString());
    QVERIFY(env.dialogs().hasShown(QStringLiteral("Digitare il Costo articolo 10")));
    QCOMPARE(box(*s, QStringLiteral("COSTO_ARTICOLO"))->text(), QString());
    // A rounded price works the taxable price back.
    retype(*s, QStringLiteral("COSTO_ARTICOLO"), QStringLiteral("10"));
    // A rounded price of 12,25 is taken as the total including VAT, and the taxable price is
    // worked back: 12,25 / 1,20 = 10,2083, shown as 10,21.
    retype(*s, QStringLiteral("ARROTONDAMENTO2"), QStringLiteral("12,25"));
    QCOMPARE(box(*s, QStringLiteral("IMPONIBILE2"))->text(), QStringLiteral("10,21"));
    QCOMPARE(box(*s, QStringLiteral("TOTALE_IVATO2"))->text(), QStringLiteral("12,25"));
}

void TestArticoli::rateBoxAsksForTheCost()
{
    test::TestEnv env;
    addParameters(env);
    auto s = openScreen(env);
    // The "a4" button shows the IVA4 rate from the parameters and stays disabled until an item is
    // being written.
    QCOMPARE(s->command(QStringLiteral("a4"))->text(), QStringLiteral("22"));
    QVERIFY(!s->command(QStringLiteral("a4"))->isEnabled());
    env.dialogs().queue(false);
    s->command(QStringLiteral("nw"))->click();
    retype(*s, QStringLiteral("COSTO_ARTICOLO"), QStringLiteral("10"));
    // Choosing a new rate sets ALIQUOTA_IVA to 22, then clears the cost and asks for it again, so
    // the levels are not left at the old rate.
    s->command(QStringLiteral("a4"))->click();
    QCOMPARE(box(*s, QStringLiteral("ALIQUOTA_IVA"))->text(), QStringLiteral("22"));
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("Per il corretto aggiornamento dell'Iva è necessario digitare il Costo articolo (10)"));
    QCOMPARE(box(*s, QStringLiteral("COSTO_ARTICOLO"))->text(), QString());
    retype(*s, QStringLiteral("COSTO_ARTICOLO"), QStringLiteral("10"));
    // Once the cost is typed again, level 3 uses the new rate: 10 + 22% = 12,20.
    QCOMPARE(box(*s, QStringLiteral("TOTALE_IVATO3"))->text(), QStringLiteral("12,20"));
}

// The code is taken by one item or by two, and the save must be refused either way.
void TestArticoli::takenCodeWritesNothing_data()
{
    QTest::addColumn<int>("copies");
    QTest::newRow("one item has it") << 1;
    QTest::newRow("two items have it") << 2;
}

void TestArticoli::takenCodeWritesNothing()
{
    QFETCH(int, copies);
    test::TestEnv env;
    addParameters(env);
    for (int i = 0; i < copies; ++i)
        addItem(env, QStringLiteral("A1"));
    // A history row for the code ensures that a refused save adds nothing to history either.
    addHistory(env, QStringLiteral("A1"), 3);
    auto s = openScreen(env);
    env.dialogs().queue(false);
    s->command(QStringLiteral("nw"))->click();
    typeNewItem(*s, QStringLiteral("A1"));
    // Leaving the code already says so.
    box(*s, QStringLiteral("DESCRIZIONE"))->setFocus();
    QVERIFY(s->existsLabel()->isVisible());
    QVERIFY(env.desktop().beeps > 0);
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(env.dialogs().last().text, kTaken);
    // The screen stays in New with the typed fields intact, so the user can change the code and
    // save again.
    QCOMPARE(s->state(), ui::RecordScreen::State::New);
    QCOMPARE(box(*s, QStringLiteral("DESCRIZIONE"))->text(), QStringLiteral("Interruttore d'angolo"));
    // Counts stay at the seeded values: no item, no stock row, and no history row beyond the
    // single seeded one.
    QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI_EURO")), copies);
    QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM STORICO_MAG_EURO")), 1);
    QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM MAGAZZINO_EURO")), 0);
}

// In the second row, the description changes as well, which makes the screen ask the carry
// question; the queued No is its answer.
void TestArticoli::editedCodeIsCarried_data()
{
    QTest::addColumn<bool>("descriptionAfter");
    QTest::newRow("code typed last") << false;
    QTest::newRow("description typed after, answer No") << true;
}

void TestArticoli::editedCodeIsCarried()
{
    QFETCH(bool, descriptionAfter);
    test::TestEnv env;
    addParameters(env);
    addItem(env, QStringLiteral("A1"));
    addStock(env, QStringLiteral("A1"), 4);
    addHistory(env, QStringLiteral("A1"), 1);
    addHistory(env, QStringLiteral("A1"), 4);
    auto s = openScreen(env);
    // The stock part starts on A1's row, and loading into stock is disabled because A1 already has
    // a stock record.
    QCOMPARE(box(*s, QStringLiteral("mag_CODICE"))->text(), QStringLiteral("A1"));
    QVERIFY(!s->command(QStringLiteral("inmagazzino"))->isEnabled());
    s->command(QStringLiteral("agg"))->click();
    retype(*s, QStringLiteral("CODICE"), QStringLiteral("B1"));
    if (descriptionAfter) {
        retype(*s, QStringLiteral("DESCRIZIONE"), QStringLiteral("Presa 16A"));
        // The answer is queued only in this row, because the carry question is asked only when the
        // description changed too.
        env.dialogs().queue(false);
    }
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    // Even with No, the old history rows still move to B1 below, so the answer does not decide
    // whether the code is carried.
    QCOMPARE(env.dialogs().hasShown(kCarry), descriptionAfter);
    QCOMPARE(column(env, QStringLiteral("SELECT CODICE FROM ARTICOLI_EURO")), QStringList{QStringLiteral("B1")});
    QCOMPARE(column(env, QStringLiteral("SELECT CODICE FROM MAGAZZINO_EURO")), QStringList{QStringLiteral("B1")});
    // The two old rows and the row of this change, all under the new code.
    QCOMPARE(column(env, QStringLiteral("SELECT DISTINCT CODICE FROM STORICO_MAG_EURO")),
             QStringList{QStringLiteral("B1")});
    // Three rows: the two seeded ones plus one for this change, whose reason depends on which
    // field changed last.
    QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM STORICO_MAG_EURO")), 3);
    const QString reason = descriptionAfter ? QStringLiteral("Variazione Descrizione")
                                            : QStringLiteral("Variazione Codice articolo");
    QCOMPARE(column(env, QStringLiteral("SELECT CAUSALE_MOV FROM STORICO_MAG_EURO ORDER BY rowid DESC LIMIT 1")),
             QStringList{reason});
    // The stock part follows the item under its new code.
    QCOMPARE(box(*s, QStringLiteral("mag_CODICE"))->text(), QStringLiteral("B1"));
}

// B1 already belongs to another item, so renaming A1 to it must be refused before any row is
// touched.
void TestArticoli::collidingEditedCodeRefused()
{
    test::TestEnv env;
    addParameters(env);
    addItem(env, QStringLiteral("A1"));
    addItem(env, QStringLiteral("B1"));
    addHistory(env, QStringLiteral("A1"), 1);
    auto s = openScreen(env);
    s->command(QStringLiteral("agg"))->click();
    retype(*s, QStringLiteral("CODICE"), QStringLiteral("B1"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(env.dialogs().last().text, kTaken);
    // The screen stays in Edit, and the carry question never appears, because the collision stops
    // the save first.
    QCOMPARE(s->state(), ui::RecordScreen::State::Edit);
    QVERIFY(!env.dialogs().hasShown(kCarry));
    QCOMPARE(column(env, QStringLiteral("SELECT CODICE FROM ARTICOLI_EURO ORDER BY rowid")),
             (QStringList{QStringLiteral("A1"), QStringLiteral("B1")}));
    QCOMPARE(column(env, QStringLiteral("SELECT CODICE FROM STORICO_MAG_EURO")), QStringList{QStringLiteral("A1")});
    // Its own code is no collision: put back, the edit saves.
    retype(*s, QStringLiteral("CODICE"), QStringLiteral("A1"));
    retype(*s, QStringLiteral("MODELLO"), QStringLiteral("M9"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    // Ordered by rowid, the first row (A1) now has M9 while B1 keeps M1, so only the edited item
    // changed.
    QCOMPARE(column(env, QStringLiteral("SELECT MODELLO FROM ARTICOLI_EURO ORDER BY rowid")),
             (QStringList{QStringLiteral("M9"), QStringLiteral("M1")}));
}

// Cost is checked before the other required fields: with only a code, the cost message appears;
// with a cost, the general message lists the remaining fields.
void TestArticoli::requiredFields()
{
    test::TestEnv env;
    addParameters(env);
    auto s = openScreen(env);
    env.dialogs().queue(false);
    s->command(QStringLiteral("nw"))->click();
    retype(*s, QStringLiteral("CODICE"), QStringLiteral("A1"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Il costo articolo non può essere omesso"));
    retype(*s, QStringLiteral("COSTO_ARTICOLO"), QStringLiteral("10"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("avvertenza: i campi Codice,Codice Fornitore, Descrizione, Modello e Imponibile, sono "
                            "obbligatori!"));
    // Neither refusal leaves New or writes an item or a history row.
    QCOMPARE(s->state(), ui::RecordScreen::State::New);
    QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM ARTICOLI_EURO")), 0);
    QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM STORICO_MAG_EURO")), 0);
}

void TestArticoli::addedThenLoadedIntoStock()
{
    test::TestEnv env;
    addParameters(env);
    auto s = openScreen(env);
    env.dialogs().queue(false); // no stock record for the new item
    s->command(QStringLiteral("nw"))->click();
    QVERIFY(env.dialogs().hasShown(kLoadNew));
    typeNewItem(*s, QStringLiteral("A1"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    QCOMPARE(column(env, QStringLiteral("SELECT CAUSALE_MOV FROM STORICO_MAG_EURO")),
             QStringList{QStringLiteral("Aggiunto in Anagrafica Articoli")});
    // Saving a new item with the stock flag off writes one history row with every quantity at zero
    // and no stock row.
    QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM STORICO_MAG_EURO WHERE QT_PRESENTE = 0 AND "
                                       "TOT_QT_CARICATA = 0 AND TOT_QT_SCARICATA = 0")),
             1);
    QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM MAGAZZINO_EURO")), 0);
    QCOMPARE(column(env, QStringLiteral("SELECT CODICE_FORNITORE FROM ARTICOLI_EURO")),
             QStringList{QStringLiteral("D'ANGELO")});

    // Loading into stock is enabled only while the item has no stock record, and it disables "nw"
    // until the load ends.
    QPushButton *inMag = s->command(QStringLiteral("inmagazzino"));
    QVERIFY(inMag->isEnabled());
    inMag->click();
    QVERIFY(!s->command(QStringLiteral("nw"))->isEnabled());
    // A load of nothing is refused when the unloaded field is reached.
    retype(*s, QStringLiteral("mag_UBICAZIONE"), QStringLiteral("S1"));
    // Return in the loaded-quantity box rejects 0 with a message, so an empty load cannot be
    // saved.
    retype(*s, QStringLiteral("mag_TOT_QT_CARICATA"), QStringLiteral("0"));
    QTest::keyClick(box(*s, QStringLiteral("mag_TOT_QT_CARICATA")), Qt::Key_Return);
    QCOMPARE(env.dialogs().last().text, QStringLiteral("La Qt caricata deve  essere maggiore di 0"));
    retype(*s, QStringLiteral("mag_TOT_QT_CARICATA"), QStringLiteral("5"));
    QTest::keyClick(box(*s, QStringLiteral("mag_TOT_QT_CARICATA")), Qt::Key_Return);
    // A second Return leaves the present quantity at 5 rather than adding the load twice.
    QTest::keyClick(box(*s, QStringLiteral("mag_TOT_QT_CARICATA")), Qt::Key_Return); // twice: still 5
    QCOMPARE(box(*s, QStringLiteral("mag_QT_PRESENTE"))->text(), QStringLiteral("5"));
    // The starting value is the quantity times the cost: 5 × 10,00 = 50,00.
    QCOMPARE(box(*s, QStringLiteral("mag_VAL_QT_INIZIALE"))->text(), QStringLiteral("50,00"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("L'Articolo Interruttore d'angolo  è stato caricato in magazzino"));
    // After the load is saved, the screen moves to the stock-saved mode, and the stock record
    // carries the quantity, location and a total of 10.
    QCOMPARE(s->mode(), core::ItemMode::StockLoadSaved);
    const auto record = data::stock::findRecord(env.ctx().db(), QStringLiteral("A1"));
    QVERIFY(record);
    QCOMPARE(record->QT_PRESENTE, core::Decimal::fromInt(5));
    QCOMPARE(record->UBICAZIONE, QStringLiteral("S1"));
    QCOMPARE(record->TOTALE_IVATO, core::Decimal::fromInt(10));
    QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM STORICO_MAG_EURO")), 2);
    // The load adds a second history row whose MOLTIPLICO holds the loaded quantity.
    QCOMPARE(column(env, QStringLiteral("SELECT MOLTIPLICO FROM STORICO_MAG_EURO ORDER BY rowid DESC LIMIT 1")),
             QStringList{QStringLiteral("5")});
    QVERIFY(!inMag->isEnabled());
    QCOMPARE(box(*s, QStringLiteral("mag_CODICE"))->text(), QStringLiteral("A1"));
}

// With FLAG_ARTICOLI set, a new item is written together with its stock, so no load question is
// asked and saving waits for a quantity.
void TestArticoli::newItemWithStock()
{
    test::TestEnv env;
    addParameters(env, true);
    auto s = openScreen(env);
    QVERIFY(s->stockActive()->isChecked());
    s->command(QStringLiteral("nw"))->click();
    QVERIFY(!env.dialogs().hasShown(kLoadNew));
    QVERIFY(!s->command(QStringLiteral("sav"))->isEnabled());
    typeNewItem(*s, QStringLiteral("A1"), QStringLiteral("2,5"));
    QCOMPARE(box(*s, QStringLiteral("mag_CODICE"))->text(), QStringLiteral("A1"));
    // The stock part already follows the typed code; save becomes enabled only after a load
    // quantity is confirmed with Return.
    retype(*s, QStringLiteral("mag_TOT_QT_CARICATA"), QStringLiteral("4"));
    QTest::keyClick(box(*s, QStringLiteral("mag_TOT_QT_CARICATA")), Qt::Key_Return);
    QVERIFY(s->command(QStringLiteral("sav"))->isEnabled());
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    const auto record = data::stock::findRecord(env.ctx().db(), QStringLiteral("A1"));
    QVERIFY(record);
    QCOMPARE(record->QT_PRESENTE, core::Decimal::fromInt(4));
    // The starting value is 4 × 2,5 = 10, and the only history row is the purchase load, with no
    // separate row for adding the item.
    QCOMPARE(record->VAL_QT_INIZIALE, core::Decimal::fromInt(10));
    QCOMPARE(column(env, QStringLiteral("SELECT CAUSALE_MOV FROM STORICO_MAG_EURO")),
             QStringList{QStringLiteral("Carico per acquisto")});
    // "Modifica" clears the stored stock setting.
    s->command(QStringLiteral("agg"))->click();
    QVERIFY(!s->stockActive()->isChecked());
    QCOMPARE(count(env, QStringLiteral("SELECT FLAG_ARTICOLI FROM PREFERENZE_EURO")), 0);
}

void TestArticoli::deleteTakesStockAndHistory()
{
    test::TestEnv env;
    addParameters(env);
    addItem(env, QStringLiteral("A1"));
    addItem(env, QStringLiteral("B1"));
    addStock(env, QStringLiteral("A1"), 2);
    addStock(env, QStringLiteral("B1"), 3);
    addHistory(env, QStringLiteral("A1"), 2);
    addHistory(env, QStringLiteral("B1"), 3);
    auto s = openScreen(env);
    // Confirms the delete question, which removes the current item (A1) from the item, stock and
    // history tables.
    env.dialogs().queue(true);
    s->command(QStringLiteral("cancell"))->click();
    QCOMPARE(column(env, QStringLiteral("SELECT CODICE FROM ARTICOLI_EURO")), QStringList{QStringLiteral("B1")});
    QCOMPARE(column(env, QStringLiteral("SELECT CODICE FROM MAGAZZINO_EURO")), QStringList{QStringLiteral("B1")});
    QCOMPARE(column(env, QStringLiteral("SELECT CODICE FROM STORICO_MAG_EURO")), QStringList{QStringLiteral("B1")});
    // After the delete, both the item part and the stock part move to the remaining item.
    QCOMPARE(box(*s, QStringLiteral("CODICE"))->text(), QStringLiteral("B1"));
    QCOMPARE(box(*s, QStringLiteral("mag_CODICE"))->text(), QStringLiteral("B1"));
}

void TestArticoli::missingParametersOpenThem()
{
    // No parameters are seeded here, so activation finds PREFERENZE_EURO empty.
    test::TestEnv env;
    auto s = std::make_unique<warehouse::ArticoliScreen>(env.ctx());
    QSignalSpy asked(s.get(), &warehouse::ArticoliScreen::openScreenRequested);
    s->show();
    s->activate();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("ATTENZIONE: mancano i parametri di procedura"));
    // The signal may already have been emitted during activate(); in that case wait() times out,
    // so a count of one also passes.
    QVERIFY(asked.wait(1000) || asked.count() == 1);
    QCOMPARE(asked.at(0).at(0).toString(), QStringLiteral("parametri"));
    // With parameters missing, a new item can still be started, but editing is disabled because
    // there is no item.
    QVERIFY(s->command(QStringLiteral("nw"))->isEnabled());
    QVERIFY(!s->command(QStringLiteral("agg"))->isEnabled());
}

void TestArticoli::findNarrowsTheItems()
{
    test::TestEnv env;
    addParameters(env);
    addItem(env, QStringLiteral("A1"), QStringLiteral("Presa 10A"));
    addItem(env, QStringLiteral("B1"), QStringLiteral("Cavo 50%"));
    auto s = openScreen(env);
    QLineEdit *find = s->findChild<QLineEdit *>(QStringLiteral("trova"));
    QVERIFY(find);
    // "cav" matches "Cavo 50%" regardless of case, narrowing the list to one record and moving the
    // screen onto it.
    test::typeText(find, QStringLiteral("cav"));
    QCOMPARE(s->MOTORE_DB().recordCount(), 1);
    QCOMPARE(box(*s, QStringLiteral("CODICE"))->text(), QStringLiteral("B1"));
    // Emptying the search box brings back every item.
    find->selectAll();
    QTest::keyClick(find, Qt::Key_Delete);
    QCOMPARE(s->MOTORE_DB().recordCount(), 2);
}

void TestArticoli::barcodeFollowsTheField()
{
    test::TestEnv env;
    addParameters(env);
    addItem(env, QStringLiteral("A1"));
    addItem(env, QStringLiteral("B1"));
    QSqlDatabase db = env.ctx().db();
    QVERIFY(data::exec(db, QStringLiteral("UPDATE ARTICOLI_EURO SET BARCODE = '4006381333931' WHERE CODICE = 'A1'")));
    auto s = openScreen(env);
    // Both images are brought to one format so that QImage comparison checks pixels, not the
    // storage format.
    auto shown = [&] { return s->barcodeBox()->pixmap().toImage().convertToFormat(QImage::Format_RGB32); };
    // The expected image is drawn by the printing library at the label's current size, as the
    // screen would draw it.
    auto expected = [&](const QString &text) {
        return corvane::printing::barcodeImage(corvane::printing::makeBarcode(text), s->barcodeBox()->size());
    };
    QCOMPARE(box(*s, QStringLiteral("CODICE"))->text(), QStringLiteral("A1"));
    QCOMPARE(shown(), expected(QStringLiteral("4006381333931")));
    // Moving to an item without barcode empties the box.
    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("avanti")), Qt::LeftButton);
    QCOMPARE(box(*s, QStringLiteral("CODICE"))->text(), QStringLiteral("B1"));
    // An item with no barcode leaves the label without a pixmap rather than showing the previous
    // item's image.
    QVERIFY(s->barcodeBox()->pixmap().isNull());
    // Typed text is drawn upper-cased, at every key.
    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("agg")), Qt::LeftButton);
    retype(*s, QStringLiteral("BARCODE"), QStringLiteral("ab-1"));
    QCOMPARE(shown(), expected(QStringLiteral("AB-1")));
    // The image differs from one drawn for "AB-", so the last key typed triggered a redraw.
    QVERIFY(shown() != expected(QStringLiteral("AB-")));
}

void TestArticoli::pictureFiles()
{
    test::TestEnv env;
    addParameters(env);
    addItem(env, QStringLiteral("A1"));
    // A real 40×30 image file and a text file named .jpg let the screen's existence and format
    // checks be exercised separately.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::blue);
    const QString picture = QDir(env.folder()).filePath(QStringLiteral("presa.jpg"));
    QVERIFY(img.save(picture));
    const QString text = QDir(env.folder()).filePath(QStringLiteral("note.jpg"));
    QFile f(text);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();

    auto s = openScreen(env);
    // "LEVA" removes the picture and is enabled only while a picture is loaded.
    auto *remove = s->findChild<QPushButton *>(QStringLiteral("LEVA"));
    QTest::mouseClick(s->findChild<QPushButton *>(QStringLiteral("agg")), Qt::LeftButton);
    // Nothing to remove yet.
    QVERIFY(!remove->isEnabled());
    // The queued path answers the screen's file question, so clicking "immagine" loads this
    // picture without a dialog.
    env.dialogs().queue(picture);
    s->findChild<QPushButton *>(QStringLiteral("immagine"))->click();
    QCOMPARE(s->picture().size(), QSize(40, 30));
    QVERIFY(remove->isEnabled());
    // A missing file and a file that is no picture are said, and the picture stays.
    const struct
    {
        QString file, message;
        ui::Icon icon;
    } refused[] = {{QDir(env.folder()).filePath(QStringLiteral("manca.jpg")), QStringLiteral("Il file non esiste!"),
                    ui::Icon::Warning},
                   {text, QStringLiteral("Errore, questo non è un file immagine"), ui::Icon::Error}};
    // Each refused file must show its own message and icon and leave the 40×30 picture in place.
    for (const auto &r : refused) {
        // Clearing first makes last() refer to this iteration's message, not the previous one.
        env.dialogs().clear();
        env.dialogs().queue(r.file);
        s->findChild<QPushButton *>(QStringLiteral("immagine"))->click();
        QCOMPARE(env.dialogs().last().text, r.message);
        QCOMPARE(env.dialogs().last().icon, r.icon);
        QCOMPARE(s->picture().size(), QSize(40, 30));
    }
}

// Runs every slot of TestArticoli with the given command-line arguments and returns qExec's
// result, zero when all tests pass.
int runItemTests(int argc, char **argv)
{
    TestArticoli t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_articoli.moc"
