// Stock operations: movements, the item saves with their history and propagation,
// the sale unload of document printing.
#include "core/stock.h"
#include "data/database.h"
#include "data/stock.h"
#include "support/testenv.h"

#include <QSqlRecord>
#include <QtTest>

using namespace corvane;
using namespace corvane::data;
using core::Decimal;

namespace {

// Parses decimal text into a Decimal; the parse result is not checked, so callers pass only
// literal numbers such as "2.50" or "12.5".
Decimal dec(const QString &text)
{
    Decimal d;
    Decimal::parsePlain(text, &d);
    return d;
}

// Renders a Decimal as text at 6 places, so a stored money value, a double quantity and a parsed
// literal compare equal by value in QCOMPARE however each was built.
QString same(Decimal d)
{
    return d.toPlainString(6);
}

// A fixed date, so the tests can compare DATA_ULTIMO_MOV exactly; the sale test expects it back in
// history as "2024-03-15".
const QDate kToday(2024, 3, 15);

// A stock record with a present quantity, a cost and its last load and unload.
qint64 seedRecord(QSqlDatabase db, const QString &code, const QString &present, const QString &cost,
                  const QString &lastLoad = QStringLiteral("5"),
                  const QString &lastUnload = QStringLiteral("3"))
{
    // Money columns go in as toStored() values, read back with money(); quantities go in as
    // doubles, read back with qty(). The default last unload of 3 is what movements() expects
    // TOT_QT_SCARICATA to keep after a load. The returned rowid is what recordAt() reads.
    return test::insertRow(db, QStringLiteral("MAGAZZINO_EURO"),
                           {{"CODICE", code},
                            {"DESCRIZIONE", "Cavo"},
                            {"DESCR_ESTESA", "Cavo FG7 3x2,5"},
                            {"CODICE_FORNITORE", "D'ANGELO"},
                            {"TOTALE_IVATO", dec(cost).toStored()},
                            {"PREZZO_VENDITA", dec("4.88").toStored()},
                            {"QT_PRESENTE", dec(present).toDouble()},
                            {"TOT_QT_CARICATA", dec(lastLoad).toDouble()},
                            {"TOT_QT_SCARICATA", dec(lastUnload).toDouble()},
                            {"UBICAZIONE", "A3"},
                            {"QT_MINIMA", 2}});
}

qint64 seedItem(QSqlDatabase db, const QString &code, const QString &cost)
{
    // An item with no stock record; its cost is stored the same way as the stock cost.
    return test::insertRow(db, QStringLiteral("ARTICOLI_EURO"),
                           {{"CODICE", code},
                            {"DESCRIZIONE", "Cavo"},
                            {"DESCR_ESTESA", "Cavo FG7 3x2,5"},
                            {"MODELLO", "FG7"},
                            {"CODICE_FORNITORE", "D'ANGELO"},
                            {"COSTO_ARTICOLO", dec(cost).toStored()}});
}

// A history row as an earlier movement left it.
void seedHistory(QSqlDatabase db, const QString &code, const QString &present, const QString &cost)
{
    // Writes the code exactly as given, so a test can seed "old1" and "OLD1" and then count both
    // under a lower-case CODICE_K. MOLTIPLICO equals the present quantity, the unloaded quantity
    // is 1, and no VAL_* column is set here.
    test::insertRow(db, QStringLiteral("STORICO_MAG_EURO"),
                    {{"CODICE", code},
                     {"DESCRIZIONE", "Cavo"},
                     {"CAUSALE_MOV", "Carico manuale in Magazzino"},
                     {"TOTALE_IVATO", dec(cost).toStored()},
                     {"QT_PRESENTE", dec(present).toDouble()},
                     {"TOT_QT_SCARICATA", 1.0},
                     {"MOLTIPLICO", dec(present).toDouble()}});
}

using test::count;
using test::dump;

QString dumpAll(QSqlDatabase db)
{
    // Joins the three tables' dumps with "#" separators, so a single string comparison shows
    // whether any of them changed.
    return dump(db, QStringLiteral("ARTICOLI_EURO")) + "\n#\n" +
           dump(db, QStringLiteral("MAGAZZINO_EURO")) + "\n#\n" +
           dump(db, QStringLiteral("STORICO_MAG_EURO"));
}

// The last history row: the columns asked, as text.
QVariantMap lastHistory(QSqlDatabase db)
{
    // Newest row by rowid, so it is the row the last save inserted. On an empty table the map
    // stays empty and every value() is an invalid QVariant.
    QSqlQuery q =
        select(db, QStringLiteral("SELECT * FROM STORICO_MAG_EURO ORDER BY rowid DESC LIMIT 1"));
    QVariantMap out;
    if (q.next())
        for (int i = 0; i < q.record().count(); ++i)
            out.insert(q.record().fieldName(i), q.value(i));
    return out;
}

// Reads a money column back from its stored integer form, the reverse of toStored() in the seeds.
Decimal money(const QVariant &v)
{
    return Decimal::fromStored(v.toLongLong());
}

// Reads a quantity column, kept as a double, back into a Decimal.
Decimal qty(const QVariant &v)
{
    return Decimal::fromDouble(v.toDouble());
}

stock::ItemSave itemSave(const QString &code, const QString &cost)
{
    // Fills both the typed item and the raw column map; both carry the code and the cost, so a
    // test that changes the code has to change both, as collidingEditedCodeRefused does.
    stock::ItemSave s;
    s.item.CODICE = code;
    s.item.DESCRIZIONE = QStringLiteral("Interruttore");
    s.item.DESCR_ESTESA = QStringLiteral("Interruttore magnetotermico");
    s.item.CODICE_FORNITORE = QStringLiteral("D'ANGELO");
    s.item.COSTO_ARTICOLO = dec(cost);
    // The sale price the stock record is expected to take after an edit (12.20).
    s.item.PREZZO_VENDITA = dec("12.20");
    s.row = {{"CODICE", code},
             {"DESCRIZIONE", s.item.DESCRIZIONE},
             {"DESCR_ESTESA", s.item.DESCR_ESTESA},
             {"MODELLO", "C16"},
             {"CODICE_FORNITORE", s.item.CODICE_FORNITORE},
             {"COSTO_ARTICOLO", dec(cost).toStored()}};
    // Tests that edit an existing item set isNew, rowid, oldCode and reason themselves on the
    // returned value.
    s.today = kToday;
    return s;
}

} // namespace

// QTest runs each private slot as a test, feeding a test the rows of the slot with the same name
// plus "_data". Each test builds its own TestEnv, so no state passes from one test to the next.
class TestStock : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void movements_data();
    void movements();
    void newRecordWithTakenCode();
    void saleUnload();
    void saleUnloadRefusals_data();
    void saleUnloadRefusals();
    void saleUnloadFailureLeavesAllAsBefore_data();
    void saleUnloadFailureLeavesAllAsBefore();
    void newItemWithTakenCodeWritesNothing();
    void newItemWithFirstLoad();
    void addedItemThenStockLoad();
    void editedCodeReachesStockAndHistory_data();
    void editedCodeReachesStockAndHistory();
    void collidingEditedCodeRefused();
};

// Each row gives the record's last load, the quantity shown on screen, the movement, and either a
// refusal message or the expected record and history values.
void TestStock::movements_data()
{
    QTest::addColumn<QString>("lastLoad");
    QTest::addColumn<QString>("shownPresent"); // what the screen shows when Salva is pressed
    QTest::addColumn<QString>("reason");
    // Both quantities are always passed; the rows show that a load ignores the unloaded quantity
    // and an unload ignores the loaded one.
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("unloaded");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("present");
    // The history's loaded and unloaded quantities: only the side matching the reason's direction
    // is non-zero.
    QTest::addColumn<QString>("histLoaded");
    QTest::addColumn<QString>("histUnloaded");
    // MOLTIPLICO: the loaded quantity on a load, 0 on an unload.
    QTest::addColumn<QString>("weight");
    // Money values at cost 2.50: the loaded or unloaded quantity times the cost, and the present
    // quantity after the movement times the cost.
    QTest::addColumn<QString>("loadedValue");
    QTest::addColumn<QString>("unloadedValue");
    QTest::addColumn<QString>("presentValue");
    // Every case starts from 10 present at cost 2,50.
    QTest::newRow("load 5 on 10 at 2,50") << "5"
                                          << "10"
                                          << "Carico manuale in Magazzino"
                                          << "5"
                                          << "3"
                                          << ""
                                          << "15"
                                          << "5"
                                          << "0"
                                          << "5"
                                          << "12.50"
                                          << "0"
                                          << "37.50";
    // 10 - 3 = 7 present; 3 × 2.50 = 7.50 unloaded value; 7 × 2.50 = 17.50 present value. The "5"
    // in loaded is ignored, since history shows 0 loaded and weight 0.
    QTest::newRow("unload 3") << "5"
                              << "10"
                              << "Scarico manuale in Magazzino"
                              << "5"
                              << "3"
                              << ""
                              << "7"
                              << "0"
                              << "3"
                              << "0"
                              << "0"
                              << "7.50"
                              << "17.50";
    // The screen added the load at the first Enter and shows 15: the file still says 10.
    QTest::newRow("Enter twice still 15") << "5"
                                          << "15"
                                          << "Carico manuale in Magazzino"
                                          << "5"
                                          << "0"
                                          << ""
                                          << "15"
                                          << "5"
                                          << "0"
                                          << "5"
                                          << "12.50"
                                          << "0"
                                          << "37.50";
    // With a last load of 0 the record keeps TOT_QT_CARICATA at 0: 10 - 4 = 6, 4 × 2.50 = 10.00, 6
    // × 2.50 = 15.00.
    QTest::newRow("unload after a last load of 0") << "0"
                                                   << "10"
                                                   << "Scarico per inventario"
                                                   << "0"
                                                   << "4"
                                                   << ""
                                                   << "6"
                                                   << "0"
                                                   << "4"
                                                   << "0"
                                                   << "0"
                                                   << "10.00"
                                                   << "15.00";
    // Fractional quantities are accepted: 10 + 2.5 = 12.5, 2.5 × 2.50 = 6.25, 12.5 × 2.50 = 31.25.
    QTest::newRow("fractional load") << "5"
                                     << "10"
                                     << "Carico per inventario"
                                     << "2.5"
                                     << "0"
                                     << ""
                                     << "12.5"
                                     << "2.5"
                                     << "0"
                                     << "2.5"
                                     << "6.25"
                                     << "0"
                                     << "31.25";
    // Unloading 11 from 10 would leave -1, so the save is refused; only the message is checked,
    // and the other columns stay blank.
    QTest::newRow("unload over the stock") << "5"
                                           << "10"
                                           << "Scarico manuale in Magazzino"
                                           << "0"
                                           << "11" << core::stock::negativeStockMessage() << ""
                                           << ""
                                           << ""
                                           << ""
                                           << ""
                                           << ""
                                           << "";
    // A load of zero is refused with its own message, before anything is written.
    QTest::newRow("load of nothing") << "5"
                                     << "10"
                                     << "Carico manuale in Magazzino"
                                     << "0"
                                     << "0"
                                     << "La Qt caricata deve almeno essere 1"
                                     << ""
                                     << ""
                                     << ""
                                     << ""
                                     << ""
                                     << ""
                                     << "";
}

// Shared flow: seed the record, snapshot all tables, save a movement over the record as the screen
// holds it, then check either an untouched database or the record and its one new history row.
void TestStock::movements()
{
    QFETCH(QString, lastLoad);
    QFETCH(QString, shownPresent);
    QFETCH(QString, reason);
    QFETCH(QString, loaded);
    QFETCH(QString, unloaded);
    QFETCH(QString, message);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    const qint64 rowid = seedRecord(db, QStringLiteral("CAV01"), QStringLiteral("10"),
                                    QStringLiteral("2.50"), lastLoad);
    // Taken before the save, so a refusal can be checked as leaving every table exactly as it was,
    // including the location changed on screen.
    const QString before = dumpAll(db);

    stock::StockRecord shown = *stock::recordAt(db, rowid);
    // Replaces the stored quantity with the screen's; the "Enter twice" row expects 15, not 20, so
    // the save does not add to this value.
    shown.QT_PRESENTE = dec(shownPresent);
    shown.UBICAZIONE = QStringLiteral("B7"); // a setting changed with the movement
    // The movement is the reason, the date, the loaded and the unloaded quantity, in that order.
    const stock::Outcome out =
        stock::saveMovement(db, shown, {reason, kToday, dec(loaded), dec(unloaded)});

    if (!message.isEmpty()) {
        QCOMPARE(out.status, stock::Outcome::Refused);
        QCOMPARE(out.message, message);
        QCOMPARE(dumpAll(db), before);
        return;
    }
    QVERIFY2(out.ok(), qPrintable(out.message));
    QFETCH(QString, present);
    QFETCH(QString, presentValue);
    const stock::StockRecord r = *stock::recordAt(db, rowid);
    QCOMPARE(same(r.QT_PRESENTE), same(dec(present)));
    // VAL_QT_INIZIALE on the record holds the value of the present quantity, e.g. 15 × 2.50 =
    // 37.50 after the first row.
    QCOMPARE(same(r.VAL_QT_INIZIALE), same(dec(presentValue)));
    QCOMPARE(r.CAUSALE_MOV, reason);
    QCOMPARE(r.DATA_ULTIMO_MOV, kToday);
    QCOMPARE(r.UBICAZIONE, QStringLiteral("B7"));
    // The record keeps the last load and the last unload: a load leaves the unload as it was.
    const bool load = core::stock::directionOf(reason) == core::stock::Direction::Load;
    // A load replaces the last load and keeps the seeded last unload of 3; an unload replaces the
    // last unload and keeps the row's last load.
    QCOMPARE(same(r.TOT_QT_CARICATA), same(dec(load ? loaded : lastLoad)));
    QCOMPARE(same(r.TOT_QT_SCARICATA), same(dec(load ? QStringLiteral("3") : unloaded)));

    // One history row for each accepted movement, with none written before it.
    QCOMPARE(count(db, "STORICO_MAG_EURO"), 1);
    const QVariantMap h = lastHistory(db);
    QFETCH(QString, histLoaded);
    QFETCH(QString, histUnloaded);
    QFETCH(QString, weight);
    QFETCH(QString, loadedValue);
    QFETCH(QString, unloadedValue);
    QCOMPARE(h.value("CODICE").toString(), QStringLiteral("CAV01"));
    QCOMPARE(h.value("CAUSALE_MOV").toString(), reason);
    QCOMPARE(same(qty(h.value("QT_PRESENTE"))), same(dec(present)));
    QCOMPARE(same(qty(h.value("TOT_QT_CARICATA"))), same(dec(histLoaded)));
    QCOMPARE(same(qty(h.value("TOT_QT_SCARICATA"))), same(dec(histUnloaded)));
    QCOMPARE(same(qty(h.value("MOLTIPLICO"))), same(dec(weight)));
    QCOMPARE(same(money(h.value("VAL_QT_CARICATO"))), same(dec(loadedValue)));
    QCOMPARE(same(money(h.value("VAL_QT_SCARICATO"))), same(dec(unloadedValue)));
    QCOMPARE(same(money(h.value("VAL_QT_INIZIALE"))), same(dec(presentValue)));
    // The history row takes the record's cost, unchanged by the movement.
    QCOMPARE(same(money(h.value("TOTALE_IVATO"))), same(dec("2.50")));
}

// A code that differs from a stored one only in case and a trailing blank counts as taken; the
// refusal leaves every table unchanged.
void TestStock::newRecordWithTakenCode()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    seedRecord(db, QStringLiteral("CAV01"), QStringLiteral("10"), QStringLiteral("2.50"));
    const QString before = dumpAll(db);
    // A default-constructed record, so it is not tied to any stored row.
    stock::StockRecord shown;
    shown.CODICE = QStringLiteral("cav01 ");
    shown.TOTALE_IVATO = dec("1");
    const stock::Outcome out =
        stock::saveMovement(db, shown, {"Carico manuale in Magazzino", kToday, dec("3"), {}});
    QCOMPARE(out.status, stock::Outcome::Refused);
    QCOMPARE(out.message, QStringLiteral("Codice esistente: usarne un altro!"));
    QCOMPARE(dumpAll(db), before);

    // With a free code the same movement succeeds and creates the record holding the 3 loaded;
    // findRecord then finds it by the lower-case code.
    shown.CODICE = QStringLiteral("CAV02");
    QVERIFY(
        stock::saveMovement(db, shown, {"Carico manuale in Magazzino", kToday, dec("3"), {}}).ok());
    QCOMPARE(same(stock::findRecord(db, "cav02")->QT_PRESENTE), same(dec("3")));
}

// Unloads a sold quantity by the code written on the document line and checks that only the record
// with that exact code moves.
void TestStock::saleUnload()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // A code with an apostrophe and wildcards; the document line writes it in lower case
    // with a trailing blank.
    const qint64 rowid =
        seedRecord(db, QStringLiteral("D'A%_1"), QStringLiteral("12"), QStringLiteral("2.50"));
    // A neighbouring record that must stay at 12.
    seedRecord(db, QStringLiteral("DXAZZ1"), QStringLiteral("12"), QStringLiteral("2.50"));
    const QString reason = core::stock::saleReason(QStringLiteral("F"), QStringLiteral("15"));
    const stock::SaleUnload out =
        stock::unloadSale(db, QStringLiteral("d'a%_1 "), dec("2"), reason, kToday);
    QCOMPARE(out.status, stock::SaleUnload::Done);

    const stock::StockRecord r = *stock::recordAt(db, rowid);
    // 12 - 2 = 10 present; 10 × 2.50 = 25.00 present value; 2 × 2.50 = 5.00 unloaded value.
    QCOMPARE(same(r.QT_PRESENTE), same(dec("10")));
    QCOMPARE(same(r.TOT_QT_SCARICATA), same(dec("2")));
    QCOMPARE(same(r.VAL_QT_INIZIALE), same(dec("25.00")));
    QCOMPARE(same(r.VAL_QT_SCARICATO), same(dec("5.00")));
    QCOMPARE(same(stock::findRecord(db, "DXAZZ1")->QT_PRESENTE), same(dec("12")));

    // The history row carries the record's own code, so the item's history finds it.
    QCOMPARE(count(db, "STORICO_MAG_EURO"), 1);
    // Counted by the stored code "D'A%_1", not by the lower-case text the caller passed.
    QCOMPARE(count(db, "STORICO_MAG_EURO", "CODICE = ?", {QStringLiteral("D'A%_1")}), 1);
    const QVariantMap h = lastHistory(db);
    QCOMPARE(h.value("CAUSALE_MOV").toString(),
             QStringLiteral("Scarico per vendita Fatt. n.ro 15"));
    QCOMPARE(h.value("DATA_ULTIMO_MOV").toString(), QStringLiteral("2024-03-15"));
    QCOMPARE(same(qty(h.value("QT_PRESENTE"))), same(dec("10")));
    QCOMPARE(same(qty(h.value("TOT_QT_SCARICATA"))), same(dec("2")));
    // As with a manual unload, nothing is loaded and MOLTIPLICO is 0.
    QCOMPARE(same(qty(h.value("TOT_QT_CARICATA"))), same(dec("0")));
    QCOMPARE(same(qty(h.value("MOLTIPLICO"))), same(dec("0")));
    QCOMPARE(same(money(h.value("VAL_QT_INIZIALE"))), same(dec("25.00")));
    QCOMPARE(same(money(h.value("VAL_QT_SCARICATO"))), same(dec("5.00")));
    // The supplier is copied into history from the stock record.
    QCOMPARE(h.value("CODICE_FORNITORE").toString(), QStringLiteral("D'ANGELO"));
}

// Status is kept as an int and compared as an int. The description is filled only when the unload
// would go negative, and it is the record's extended description.
void TestStock::saleUnloadRefusals_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("description");
    QTest::newRow("no stock record") << "CAV99"
                                     << "1" << int(stock::SaleUnload::NoStockRecord) << "";
    // 12 present, 13 asked: the unload would leave -1.
    QTest::newRow("would go negative")
        << "cav01"
        << "13" << int(stock::SaleUnload::WouldGoNegative) << "Cavo FG7 3x2,5";
}

// Each refusal must return its status and write nothing.
void TestStock::saleUnloadRefusals()
{
    QFETCH(QString, code);
    QFETCH(QString, quantity);
    QFETCH(int, status);
    QFETCH(QString, description);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    seedRecord(db, QStringLiteral("CAV01"), QStringLiteral("12"), QStringLiteral("2.50"));
    const QString before = dumpAll(db);
    const stock::SaleUnload out =
        stock::unloadSale(db, code, dec(quantity), "Scarico per vendita Ddt n.ro 4", kToday);
    QCOMPARE(int(out.status), status);
    QCOMPARE(out.description, description);
    QCOMPARE(dumpAll(db), before);
}

// Runs the failing unload once with its own transaction and once inside a transaction the caller
// has already opened.
void TestStock::saleUnloadFailureLeavesAllAsBefore_data()
{
    QTest::addColumn<bool>("callersTransaction");
    QTest::newRow("own transaction") << false;
    QTest::newRow("inside the print's transaction") << true;
}

// Inserts into history are made to fail, so the unload fails after the point where it may already
// have changed the record; the dump must still match, so that change is undone too.
void TestStock::saleUnloadFailureLeavesAllAsBefore()
{
    QFETCH(bool, callersTransaction);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    seedRecord(db, QStringLiteral("CAV01"), QStringLiteral("12"), QStringLiteral("2.50"));
    seedRecord(db, QStringLiteral("CAV02"), QStringLiteral("8"), QStringLiteral("1.00"));
    test::failWrites(db, QStringLiteral("STORICO_MAG_EURO"), QStringLiteral("INSERT"),
                     QStringLiteral("disk full"));
    const QString before = dumpAll(db);
    // The snapshot was taken before this, so it holds only committed data.
    if (callersTransaction)
        QVERIFY(db.transaction());
    const stock::SaleUnload out =
        stock::unloadSale(db, "CAV01", dec("2"), "Scarico per vendita Fatt. n.ro 1", kToday);
    QCOMPARE(out.status, stock::SaleUnload::Failed);
    QVERIFY2(out.error.contains("disk full"), qPrintable(out.error));
    if (callersTransaction) {
        // Still the caller's to end: nothing was committed behind its back.
        QVERIFY(db.rollback());
    }
    QCOMPARE(dumpAll(db), before);
}

// A new item whose code matches an existing one case-insensitively is refused, and neither the
// item nor its history changes.
void TestStock::newItemWithTakenCodeWritesNothing()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    seedItem(db, QStringLiteral("K1"), QStringLiteral("2"));
    seedHistory(db, QStringLiteral("K1"), QStringLiteral("4"), QStringLiteral("2"));
    const QString before = dumpAll(db);
    stock::ItemSave s = itemSave(QStringLiteral("k1"), QStringLiteral("3"));
    s.reason = QStringLiteral("Aggiunto in Anagrafica Articoli");
    const stock::Outcome out = stock::saveItem(db, s);
    QCOMPARE(out.status, stock::Outcome::Refused);
    QCOMPARE(out.message, QStringLiteral("Codice esistente: usarne un altro!"));
    QCOMPARE(dumpAll(db), before);
    // A third copy would have passed a check for "exactly one".
    seedItem(db, QStringLiteral("K1"), QStringLiteral("2"));
    QCOMPARE(stock::saveItem(db, s).status, stock::Outcome::Refused);
    QCOMPARE(count(db, "ARTICOLI_EURO"), 2);
}

// A new item saved together with its first stock load; a load of nothing refuses the whole save,
// the item row included.
void TestStock::newItemWithFirstLoad()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    stock::ItemSave s = itemSave(QStringLiteral("N1"), QStringLiteral("2.50"));
    s.reason = QStringLiteral("Carico per acquisto");
    stock::FirstLoad load;
    load.UBICAZIONE = QStringLiteral("C1");
    load.QT_MINIMA = 1;
    s.load = load; // nothing loaded yet
    const QString before = dumpAll(db);
    stock::Outcome out = stock::saveItem(db, s);
    QCOMPARE(out.message, QStringLiteral("La Qt caricata deve  essere maggiore di 0"));
    QCOMPARE(dumpAll(db), before);

    // Loading 4 at cost 2.50: present 4, value 4 × 2.50 = 10.00; cost and price come from the
    // item, the location from the load.
    s.load->loaded = dec("4");
    out = stock::saveItem(db, s);
    QVERIFY2(out.ok(), qPrintable(out.message));
    // The item is found by its lower-case key, 'n1' for "N1".
    QCOMPARE(count(db, "ARTICOLI_EURO", "CODICE_K = 'n1'"), 1);
    const stock::StockRecord r = *stock::findRecord(db, "N1");
    QCOMPARE(same(r.QT_PRESENTE), same(dec("4")));
    QCOMPARE(same(r.VAL_QT_INIZIALE), same(dec("10.00")));
    QCOMPARE(same(r.TOTALE_IVATO), same(dec("2.50")));
    QCOMPARE(same(r.PREZZO_VENDITA), same(dec("12.20")));
    QCOMPARE(r.UBICAZIONE, QStringLiteral("C1"));
    const QVariantMap h = lastHistory(db);
    QCOMPARE(h.value("CAUSALE_MOV").toString(), QStringLiteral("Carico per acquisto"));
    QCOMPARE(same(qty(h.value("MOLTIPLICO"))), same(dec("4")));
    QCOMPARE(same(qty(h.value("TOT_QT_CARICATA"))), same(dec("4")));
    QCOMPARE(same(money(h.value("VAL_QT_INIZIALE"))), same(dec("10.00")));
}

// An item added with no load gets no stock record but does get a history row with all quantities
// zero; a later load then creates the record, together with the rounded prices.
void TestStock::addedItemThenStockLoad()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    stock::ItemSave s = itemSave(QStringLiteral("A1"), QStringLiteral("3"));
    s.reason = QStringLiteral("Aggiunto in Anagrafica Articoli");
    QVERIFY(stock::saveItem(db, s).ok());
    QVERIFY(!stock::findRecord(db, "A1"));
    QVariantMap h = lastHistory(db);
    QCOMPARE(h.value("CAUSALE_MOV").toString(), s.reason);
    for (const char *c : {"QT_PRESENTE", "TOT_QT_CARICATA", "TOT_QT_SCARICATA", "MOLTIPLICO"})
        QVERIFY2(qty(h.value(c)).isZero(), c);

    stock::FirstLoad load;
    load.loaded = dec("2.5");
    // The rounded prices go with the load, or nothing is written.
    const qint64 item = scalar(db, QStringLiteral("SELECT rowid FROM ARTICOLI_EURO")).toLongLong();
    // Five rounded prices for that item; ARROTONDAMENTO takes the first (3.70) and ARROTONDAMENTO4
    // the last (3.30).
    const stock::RoundedPrices rounded{item, {dec("3.70"), dec("3.60"), dec("3.50"), dec("3.40"), dec("3.30")}};
    const QString untouched = dumpAll(db);
    // With item updates failing, the load must fail and leave no stock record or history row
    // behind.
    test::failWrites(db, QStringLiteral("ARTICOLI_EURO"), QStringLiteral("UPDATE"), QStringLiteral("disco pieno"));
    QCOMPARE(stock::loadExistingItem(db, s.item, load, "Carico per acquisto", kToday, rounded).status,
             stock::Outcome::Failed);
    QCOMPARE(dumpAll(db), untouched);
    // Once updates are allowed again, the same load succeeds: present 2.5 and MOLTIPLICO 2.5.
    test::allowWrites(db, QStringLiteral("ARTICOLI_EURO"), QStringLiteral("UPDATE"));
    QVERIFY(stock::loadExistingItem(db, s.item, load, "Carico per acquisto", kToday, rounded).ok());
    QCOMPARE(same(money(scalar(db, QStringLiteral("SELECT ARROTONDAMENTO FROM ARTICOLI_EURO")))), same(dec("3.70")));
    QCOMPARE(same(money(scalar(db, QStringLiteral("SELECT ARROTONDAMENTO4 FROM ARTICOLI_EURO")))), same(dec("3.30")));
    QCOMPARE(same(stock::findRecord(db, "a1")->QT_PRESENTE), same(dec("2.5")));
    QCOMPARE(same(qty(lastHistory(db).value("MOLTIPLICO"))), same(dec("2.5")));
    // "+/Mag" is for items without a stock record only.
    const QString before = dumpAll(db);
    // The item now has a stock record, so a second load through this call is refused, this time
    // without rounded prices.
    QCOMPARE(stock::loadExistingItem(db, s.item, load, "Carico per acquisto", kToday).status,
             stock::Outcome::Refused);
    QCOMPARE(dumpAll(db), before);
}

// Values are carried to the stock record and to history when the code itself was the change,
// whatever the answer, or when the answer is Yes; only "description, No" keeps the old ones.
void TestStock::editedCodeReachesStockAndHistory_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<bool>("valuesCarried");
    QTest::newRow("code was the change") << "Variazione Codice articolo" << false << true;
    QTest::newRow("description followed, answer No") << "Variazione Descrizione" << false << false;
    QTest::newRow("description followed, answer Yes") << "Variazione Descrizione" << true << true;
}

void TestStock::editedCodeReachesStockAndHistory()
{
    QFETCH(QString, reason);
    QFETCH(bool, answer);
    QFETCH(bool, valuesCarried);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // The seeds are the item and record under OLD1, history under both "old1" and "OLD1", and one
    // row for another item.
    const qint64 item = seedItem(db, QStringLiteral("OLD1"), QStringLiteral("2"));
    seedRecord(db, QStringLiteral("OLD1"), QStringLiteral("4"), QStringLiteral("2"));
    seedHistory(db, QStringLiteral("old1"), QStringLiteral("6"), QStringLiteral("2"));
    seedHistory(db, QStringLiteral("OLD1"), QStringLiteral("4"), QStringLiteral("2"));
    seedHistory(db, QStringLiteral("OTHER"), QStringLiteral("9"), QStringLiteral("2"));

    stock::ItemSave s = itemSave(QStringLiteral("NEW1"), QStringLiteral("3"));
    s.isNew = false;
    s.rowid = item;
    s.oldCode = QStringLiteral("OLD1");
    s.reason = reason;
    s.propagate = answer;
    // The location the stock record takes only when values are carried.
    s.location = QStringLiteral("Z9");
    const stock::Outcome out = stock::saveItem(db, s);
    QVERIFY2(out.ok(), qPrintable(out.message));

    // The new code reaches the item, the stock record and all history rows of the old code in
    // either case.
    QCOMPARE(count(db, "ARTICOLI_EURO", "CODICE = 'NEW1'"), 1);
    QCOMPARE(count(db, "MAGAZZINO_EURO", "CODICE_K = 'new1'"), 1);
    QCOMPARE(count(db, "MAGAZZINO_EURO", "CODICE_K = 'old1'"), 0);
    // Both old rows and the row of this save, under the new code; the other item untouched.
    QCOMPARE(count(db, "STORICO_MAG_EURO", "CODICE_K = 'new1'"), 3);
    QCOMPARE(count(db, "STORICO_MAG_EURO", "CODICE_K = 'old1'"), 0);
    QCOMPARE(count(db, "STORICO_MAG_EURO", "CODICE = 'OTHER' AND DESCRIZIONE = 'Cavo'"), 1);

    // The stock record always takes the new cost and price.
    const stock::StockRecord r = *stock::findRecord(db, "NEW1");
    QCOMPARE(same(r.TOTALE_IVATO), same(dec("3")));
    QCOMPARE(same(r.PREZZO_VENDITA), same(dec("12.20")));
    QCOMPARE(r.DESCRIZIONE,
             valuesCarried ? QStringLiteral("Interruttore") : QStringLiteral("Cavo"));
    QCOMPARE(r.UBICAZIONE, valuesCarried ? QStringLiteral("Z9") : QStringLiteral("A3"));
    // The earlier rows are valued again at the cost they carry after the save.
    const QString cost = valuesCarried ? QStringLiteral("3") : QStringLiteral("2");
    QSqlQuery q =
        select(db, "SELECT DESCRIZIONE, TOTALE_IVATO, VAL_QT_INIZIALE, VAL_QT_SCARICATO FROM "
                   "STORICO_MAG_EURO WHERE CODICE_K = 'new1' AND QT_PRESENTE = 6");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(),
             valuesCarried ? QStringLiteral("Interruttore") : QStringLiteral("Cavo"));
    QCOMPARE(same(money(q.value(1))), same(dec(cost)));
    // The row seeded with 6 present is valued again at the cost it now carries: 3 × 6 = 18 when
    // carried, else 2 × 6 = 12. Its unloaded value is that cost times the seeded unloaded quantity
    // of 1.
    QCOMPARE(same(money(q.value(2))), same(dec(cost) * dec("6")));
    QCOMPARE(same(money(q.value(3))), same(dec(cost)));
}

// Renaming A1 to "b1" collides case-insensitively with B1, so it is refused and nothing changes.
void TestStock::collidingEditedCodeRefused()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    const qint64 a = seedItem(db, QStringLiteral("A1"), QStringLiteral("2"));
    seedItem(db, QStringLiteral("B1"), QStringLiteral("2"));
    seedRecord(db, QStringLiteral("A1"), QStringLiteral("4"), QStringLiteral("2"));
    seedRecord(db, QStringLiteral("B1"), QStringLiteral("7"), QStringLiteral("2"));
    seedHistory(db, QStringLiteral("A1"), QStringLiteral("4"), QStringLiteral("2"));
    const QString before = dumpAll(db);

    stock::ItemSave s = itemSave(QStringLiteral("b1"), QStringLiteral("2"));
    s.isNew = false;
    s.rowid = a;
    s.oldCode = QStringLiteral("A1");
    s.reason = QStringLiteral("Variazione Codice articolo");
    const stock::Outcome out = stock::saveItem(db, s);
    QCOMPARE(out.status, stock::Outcome::Refused);
    QCOMPARE(out.message, QStringLiteral("Codice esistente: usarne un altro!"));
    QCOMPARE(dumpAll(db), before);

    // Its own code, typed again in another case, is no collision.
    s.item.CODICE = QStringLiteral("a1");
    s.row[QStringLiteral("CODICE")] = QStringLiteral("a1");
    QVERIFY(stock::saveItem(db, s).ok());
}

// Runs every TestStock slot with the given arguments and returns QTest::qExec's result, zero when
// all pass.
int runStockTests(int argc, char **argv)
{
    TestStock t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_stock.moc"
