// The movements screen and the history screen, driven through their widgets.
#include "core/formats.h"
#include "core/sharedvalues.h"
#include "core/stock.h"
#include "data/database.h"
#include "data/stock.h"
#include "support/testenv.h"
#include "warehouse/movimentiscreen.h"
#include "warehouse/storicoscreen.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QtTest>

using namespace corvane;

namespace {

// The exact prompt expected when a movement starts; `hasShown` compares it as text, so it must
// match the screen's wording character for character.
const QString kSelect =
    QStringLiteral("Selezionare la Causale movimento e digitare la Qt. di carico o scarico (confermare con Invio).");
// The question expected when a screen is closed while `OPERAZIONE_IN_CORSO` is set;
// `refusedSaveStillAskedAboutAtClose` answers it with queued replies.
const QString kCloseQuestion =
    QStringLiteral("Si tenta di chiudere una finestra nella quale risulta attiva un'operazione sui dati: Continuo?");

// One stock record; money in ten-thousandths.
qint64 addRecord(test::TestEnv &env, const QString &code, double present, qint64 cost, double lastLoad = 0,
                 QVariant price = qint64(40000))
{
    // The default cost of 25000 ten-thousandths is 2,50 a unit, and the default price of 40000 is
    // 4,00. Passing an empty `QVariant` as the price stores no price at all, which is what makes a
    // save fail on a required field.
    return test::insertRow(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO"),
                           {{QStringLiteral("CODICE"), code},
                            {QStringLiteral("DESCRIZIONE"), QStringLiteral("Presa 10A")},
                            {QStringLiteral("DESCR_ESTESA"), QStringLiteral("Presa bipasso 10A")},
                            {QStringLiteral("QT_PRESENTE"), present},
                            {QStringLiteral("TOT_QT_CARICATA"), lastLoad},
                            {QStringLiteral("TOTALE_IVATO"), cost},
                            {QStringLiteral("PREZZO_VENDITA"), price}});
}

// The screen is shown and must be the active window before `activate()` runs, because later checks
// read `QApplication::focusWidget()`, which follows the active window. If activation times out,
// the failure is recorded and the screen is still returned.
template <class S> std::unique_ptr<S> openScreen(test::TestEnv &env)
{
    auto s = std::make_unique<S>(env.ctx());
    s->resize(1280, 1024);
    s->show();
    QApplication::setActiveWindow(s.get());
    if (!QTest::qWaitForWindowActive(s.get()))
        QTest::qFail("the screen did not become active", __FILE__, __LINE__);
    s->activate();
    return s;
}

// Looks a field up by object name. A missing name is reported as a failure whose message is that
// name.
QLineEdit *box(QWidget *s, const char *name)
{
    auto *e = s->findChild<QLineEdit *>(QString::fromLatin1(name));
    if (!e)
        QTest::qFail(name, __FILE__, __LINE__);
    return e;
}

// Replaces a field's text key by key and confirms it with Enter.
void typeAndEnter(QLineEdit *field, const QString &text)
{
    // Focus arrives with a tab reason and events are flushed, so the screen's focus handling runs
    // before any key reaches the field.
    field->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    // Selecting everything and pressing Backspace clears the old text through key events, the same
    // path the typed characters take.
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    test::typeText(field, text);
    // Return is the confirmation the screen acts on; the later `processEvents` lets any resulting
    // dialog or recalculation finish before the caller reads fields.
    QTest::keyClick(field, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// "Carico/Scarico" with the reason of the given row of the list.
void startMovement(warehouse::MovimentiScreen *s, int reason)
{
    // "agg" starts a movement on the current record. The list row then picks the reason: the tests
    // use 0 for a manual load, 1 for a manual unload and 2 for a return to a supplier.
    s->command(QStringLiteral("agg"))->click();
    auto *reasons = s->findChild<QComboBox *>(QStringLiteral("causali"));
    reasons->setCurrentIndex(reason);
}

// Empty when no stock row has that code, which is how `deleteKeepsHistory` checks the deletion.
std::optional<data::stock::StockRecord> record(test::TestEnv &env, const QString &code)
{
    return data::stock::findRecord(env.ctx().db(), code);
}

// Every history row: loaded, unloaded, MOLTIPLICO, present, reason.
struct History
{
    // Filled in the column order of the query below; `weight` is `MOLTIPLICO`.
    double loaded, unloaded, weight, present;
    QString reason;
};
QList<History> history(test::TestEnv &env)
{
    QSqlQuery q(env.ctx().db());
    // Ordering by `rowid` keeps insertion order, so `rows[0]` is the first movement saved.
    q.exec(QStringLiteral("SELECT TOT_QT_CARICATA, TOT_QT_SCARICATA, MOLTIPLICO, QT_PRESENTE, CAUSALE_MOV "
                          "FROM STORICO_MAG_EURO ORDER BY rowid"));
    QList<History> out;
    while (q.next())
        out << History{q.value(0).toDouble(), q.value(1).toDouble(), q.value(2).toDouble(),
                       q.value(3).toDouble(), q.value(4).toString()};
    return out;
}

// Parses regional text such as "37,50" into the `core::Decimal` that record fields hold, so they
// can be compared exactly.
core::Decimal dec(const char *text)
{
    return core::readRegional(QString::fromLatin1(text));
}

} // namespace

// Each private slot is one test, and a slot ending in `_data` supplies the rows for the slot with
// the same name. Every test builds its own `TestEnv` and opens its own screen.
class TestMovimenti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void loadThenUnload();
    void enterTwiceAddsOnce_data();
    void enterTwiceAddsOnce();
    void unloadOverTheStockWritesNothing();
    void unloadAfterALastLoadOfNothing();
    void settingsOnlyMoveNothing_data();
    void settingsOnlyMoveNothing();
    void loadOfNothingIsRefused();
    void refusedSaveStillAskedAboutAtClose();
    void failedWriteKeepsEverything();
    void newRecord();
    void newRecordWithATakenCode();
    void newRecordAfterAFind();
    void deleteKeepsHistory();
    void findBox_data();
    void findBox();
    void historyScreen();
};

void TestMovimenti::loadThenUnload()
{
    test::TestEnv env;
    // 10 units at 2,50 each drive the figures below.
    addRecord(env, QStringLiteral("P10"), 10, 25000);
    auto s = openScreen<warehouse::MovimentiScreen>(env);

    startMovement(s.get(), 0);
    QVERIFY(env.dialogs().hasShown(kSelect));
    QCOMPARE(s->mode(), QLatin1Char('X'));
    QVERIFY(s->findChild<QLabel *>(QStringLiteral("segnoCarico"))->isVisible());
    QVERIFY(!s->findChild<QLabel *>(QStringLiteral("segnoScarico"))->isVisible());
    // Only the reason, the quantities and the stock settings can change.
    for (const char *locked : {"CODICE", "CODICE_FORNITORE", "DESCRIZIONE", "DESCR_ESTESA", "TOTALE_IVATO",
                               "PREZZO_VENDITA", "DATA_ULTIMO_MOV", "VAL_QT_INIZIALE"})
        QVERIFY2(box(s.get(), locked)->isReadOnly(), locked);
    QVERIFY(!box(s.get(), "UBICAZIONE")->isReadOnly());
    QCOMPARE(box(s.get(), "CAUSALE_MOV")->text(), QStringLiteral("Carico manuale in Magazzino"));

    // A load of 5 gives present 10+5 = 15, loaded value 5 × 2,50 = 12,50 and total value 15 × 2,50
    // = 37,50.
    typeAndEnter(box(s.get(), "TOT_QT_CARICATA"), QStringLiteral("5"));
    QCOMPARE(box(s.get(), "QT_PRESENTE")->text(), QStringLiteral("15"));
    QCOMPARE(box(s.get(), "VAL_QT_CARICATO")->text(), QStringLiteral("12,50"));
    QCOMPARE(box(s.get(), "VAL_QT_INIZIALE")->text(), QStringLiteral("37,50"));
    // A successful save leaves the movement mode 'X' for mode 'M' and returns to browsing.
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(s->mode(), QLatin1Char('M'));
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    QCOMPARE(record(env, QStringLiteral("P10"))->QT_PRESENTE, dec("15"));
    QCOMPARE(record(env, QStringLiteral("P10"))->VAL_QT_INIZIALE, dec("37,50"));
    // One history row per saved movement; for a load, `MOLTIPLICO` equals the loaded quantity (5).
    QList<History> rows = history(env);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].loaded, 5.0);
    QCOMPARE(rows[0].unloaded, 0.0);
    QCOMPARE(rows[0].weight, 5.0);
    QCOMPARE(rows[0].present, 15.0);

    startMovement(s.get(), 1); // "Scarico manuale in Magazzino"
    QVERIFY(s->findChild<QLabel *>(QStringLiteral("segnoScarico"))->isVisible());
    // Unloading 3 from 15 leaves 12; the unloaded value is 3 × 2,50 = 7,50.
    typeAndEnter(box(s.get(), "TOT_QT_SCARICATA"), QStringLiteral("3"));
    QCOMPARE(box(s.get(), "QT_PRESENTE")->text(), QStringLiteral("12"));
    QCOMPARE(box(s.get(), "VAL_QT_SCARICATO")->text(), QStringLiteral("7,50"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(record(env, QStringLiteral("P10"))->QT_PRESENTE, dec("12"));
    QCOMPARE(record(env, QStringLiteral("P10"))->TOT_QT_CARICATA, dec("5")); // the last load stays
    rows = history(env);
    QCOMPARE(rows.size(), 2);
    // The second row records only the unload, and its `MOLTIPLICO` is 0.
    QCOMPARE(rows[1].loaded, 0.0);
    QCOMPARE(rows[1].unloaded, 3.0);
    QCOMPARE(rows[1].weight, 0.0);
    QCOMPARE(rows[1].present, 12.0);
    QCOMPARE(rows[1].reason, QStringLiteral("Scarico manuale in Magazzino"));
}

// Both rows start from 10 and expect one move of 5: 15 after a load, 5 after an unload.
void TestMovimenti::enterTwiceAddsOnce_data()
{
    QTest::addColumn<int>("reason");
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("present");
    QTest::newRow("load") << 0 << QByteArray("TOT_QT_CARICATA") << QStringLiteral("15");
    QTest::newRow("unload") << 1 << QByteArray("TOT_QT_SCARICATA") << QStringLiteral("5");
}

void TestMovimenti::enterTwiceAddsOnce()
{
    QFETCH(int, reason);
    QFETCH(QByteArray, field);
    QFETCH(QString, present);
    test::TestEnv env;
    addRecord(env, QStringLiteral("P10"), 10, 25000);
    auto s = openScreen<warehouse::MovimentiScreen>(env);
    startMovement(s.get(), reason);
    // Enter, a second bare Enter and retyping the same 5 must together count as one movement of 5.
    typeAndEnter(box(s.get(), field.constData()), QStringLiteral("5"));
    QTest::keyClick(box(s.get(), field.constData()), Qt::Key_Return);
    typeAndEnter(box(s.get(), field.constData()), QStringLiteral("5"));
    QCOMPARE(box(s.get(), "QT_PRESENTE")->text(), present);
    // Leaving the cost field changes nothing either.
    Q_EMIT box(s.get(), "TOTALE_IVATO")->editingFinished();
    QCOMPARE(box(s.get(), "QT_PRESENTE")->text(), present);
    s->command(QStringLiteral("sav"))->click();
    // What was stored must be the figure the screen showed.
    QCOMPARE(record(env, QStringLiteral("P10"))->QT_PRESENTE, core::readRegional(present));
}

void TestMovimenti::unloadOverTheStockWritesNothing()
{
    test::TestEnv env;
    // A stock of 2 with an unload of 3 would reach 2 − 3 = −1.
    addRecord(env, QStringLiteral("P10"), 2, 25000);
    auto s = openScreen<warehouse::MovimentiScreen>(env);
    startMovement(s.get(), 2); // "Scarico per reso a Fornitore"
    typeAndEnter(box(s.get(), "TOT_QT_SCARICATA"), QStringLiteral("3"));
    // The refusal is expected with the shared negative-stock text, and the whole movement is
    // dropped instead of leaving the field open for correction.
    QCOMPARE(env.dialogs().last().text, core::stock::negativeStockMessage());
    // The whole movement is cancelled.
    QCOMPARE(s->mode(), QLatin1Char('M'));
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    // The shared flag must be cleared too, or a later close would still ask about an active
    // operation.
    QVERIFY(!env.ctx().values.OPERAZIONE_IN_CORSO);
    QCOMPARE(box(s.get(), "QT_PRESENTE")->text(), QStringLiteral("2"));
    QCOMPARE(record(env, QStringLiteral("P10"))->QT_PRESENTE, dec("2"));
    QVERIFY(history(env).isEmpty());
}

void TestMovimenti::unloadAfterALastLoadOfNothing()
{
    test::TestEnv env;
    // The record's last load is 0, which for a load would trigger the "load at least one" refusal.
    addRecord(env, QStringLiteral("P10"), 4, 25000, 0);
    auto s = openScreen<warehouse::MovimentiScreen>(env);
    startMovement(s.get(), 1);
    // Old dialogs are cleared so only what this unload raises is checked.
    env.dialogs().clear();
    typeAndEnter(box(s.get(), "TOT_QT_SCARICATA"), QStringLiteral("1"));
    // That refusal applies to loads only; unloading 1 from 4 goes through and leaves 3.
    QVERIFY(!env.dialogs().hasShown(core::stock::loadAtLeastOneMessage()));
    QCOMPARE(box(s.get(), "QT_PRESENTE")->text(), QStringLiteral("3"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    QCOMPARE(record(env, QStringLiteral("P10"))->QT_PRESENTE, dec("3"));
    QCOMPARE(history(env).size(), 1);
}

void TestMovimenti::settingsOnlyMoveNothing_data()
{
    QTest::addColumn<int>("reason");
    QTest::newRow("under a load reason") << 0;
    QTest::newRow("under an unload reason") << 1;
}

// "Carico/Scarico" shows the record's last load and unload; saving a changed minimum
// without typing a quantity must not load or unload them again.
void TestMovimenti::settingsOnlyMoveNothing()
{
    QFETCH(int, reason);
    test::TestEnv env;
    // The record carries a last load of 5, and the update below adds a last unload of 3; the
    // screen shows both in the quantity fields.
    addRecord(env, QStringLiteral("P10"), 10, 25000, 5);
    QSqlDatabase db = env.ctx().db();
    QVERIFY(data::exec(db, QStringLiteral("UPDATE MAGAZZINO_EURO SET TOT_QT_SCARICATA = 3")));
    auto s = openScreen<warehouse::MovimentiScreen>(env);
    startMovement(s.get(), reason);
    QLineEdit *minimum = box(s.get(), "QT_MINIMA");
    // The minimum is typed without Enter, so no quantity is confirmed before the save.
    minimum->setFocus();
    minimum->selectAll();
    test::typeText(minimum, QStringLiteral("4"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    const auto r = record(env, QStringLiteral("P10"));
    QCOMPARE(r->QT_PRESENTE, dec("10"));
    QCOMPARE(r->QT_MINIMA, 4);
    QCOMPARE(r->TOT_QT_CARICATA, dec("5"));
    QCOMPARE(r->TOT_QT_SCARICATA, dec("3"));
    const QList<History> h = history(env);
    // A history row is still written, with zero quantities and zero weight, and the present
    // quantity unchanged at 10.
    QCOMPARE(h.size(), 1);
    QCOMPARE(h[0].loaded + h[0].unloaded + h[0].weight, 0.0);
    QCOMPARE(h[0].present, 10.0);
    // Typed, the same shown quantity counts.
    startMovement(s.get(), reason);
    typeAndEnter(box(s.get(), reason == 0 ? "TOT_QT_CARICATA" : "TOT_QT_SCARICATA"),
                 QStringLiteral("2"));
    s->command(QStringLiteral("sav"))->click();
    // A typed 2 replaces the shown 5 or 3, giving 10 + 2 = 12 or 10 − 2 = 8.
    QCOMPARE(record(env, QStringLiteral("P10"))->QT_PRESENTE, reason == 0 ? dec("12") : dec("8"));
}

void TestMovimenti::loadOfNothingIsRefused()
{
    test::TestEnv env;
    // A last load of 0 on the record, and 0 typed below, give a load of nothing.
    addRecord(env, QStringLiteral("P10"), 4, 25000, 0);
    auto s = openScreen<warehouse::MovimentiScreen>(env);
    startMovement(s.get(), 0);
    typeAndEnter(box(s.get(), "TOT_QT_CARICATA"), QStringLiteral("0"));
    // The refusal is informational and leaves the focus on the load field.
    QCOMPARE(env.dialogs().last().text, core::stock::loadAtLeastOneMessage());
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);
    QCOMPARE(QApplication::focusWidget(), box(s.get(), "TOT_QT_CARICATA"));
    // The present quantity is never wiped by the refusal.
    QCOMPARE(box(s.get(), "QT_PRESENTE")->text(), QStringLiteral("4"));
    // Going to the unload field with a load of nothing sends the focus back.
    env.dialogs().clear();
    // Trying to leave for the unload field repeats the check and puts the focus back.
    box(s.get(), "TOT_QT_SCARICATA")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(env.dialogs().hasShown(core::stock::loadAtLeastOneMessage()));
    QCOMPARE(QApplication::focusWidget(), box(s.get(), "TOT_QT_CARICATA"));
    // A save is refused the same way and writes nothing.
    env.dialogs().clear();
    // The save is refused with the same message; the screen stays in Edit and neither the record
    // nor the history changes.
    s->command(QStringLiteral("sav"))->click();
    QVERIFY(env.dialogs().hasShown(core::stock::loadAtLeastOneMessage()));
    QCOMPARE(s->state(), ui::RecordScreen::State::Edit);
    QCOMPARE(record(env, QStringLiteral("P10"))->QT_PRESENTE, dec("4"));
    QVERIFY(history(env).isEmpty());
}

void TestMovimenti::refusedSaveStillAskedAboutAtClose()
{
    test::TestEnv env;
    // With no price, the save below fails on a required field.
    addRecord(env, QStringLiteral("P10"), 10, 25000, 0, QVariant()); // no sale price
    auto s = openScreen<warehouse::MovimentiScreen>(env);
    startMovement(s.get(), 0);
    typeAndEnter(box(s.get(), "TOT_QT_CARICATA"), QStringLiteral("5"));
    s->command(QStringLiteral("sav"))->click();
    // The refusal puts the focus on the price and keeps the movement open, with mode 'X', the
    // shared flag and the typed 5 all kept.
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Campo obbligatorio!"));
    QCOMPARE(QApplication::focusWidget(), box(s.get(), "PREZZO_VENDITA"));
    QCOMPARE(s->mode(), QLatin1Char('X'));
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
    QCOMPARE(box(s.get(), "TOT_QT_CARICATA")->text(), QStringLiteral("5"));
    QVERIFY(history(env).isEmpty());

    env.dialogs().queue(false); // No: the screen stays with its movement
    // `close()` returns false when the answer is No, and the movement stays as it was.
    QVERIFY(!s->close());
    QVERIFY(env.dialogs().hasShown(kCloseQuestion));
    QCOMPARE(s->mode(), QLatin1Char('X'));
    // A Yes lets the close go through and drops the movement: present stays 10 and no history row
    // appears.
    env.dialogs().queue(true);
    QVERIFY(s->close());
    QCOMPARE(record(env, QStringLiteral("P10"))->QT_PRESENTE, dec("10"));
    QVERIFY(history(env).isEmpty());
}

void TestMovimenti::failedWriteKeepsEverything()
{
    test::TestEnv env;
    addRecord(env, QStringLiteral("P10"), 10, 25000);
    QSqlDatabase db = env.ctx().db();
    // From here every UPDATE on the stock table fails with the given error text, so the save's
    // error dialog is expected to start with the fixed prefix.
    test::failWrites(db, QStringLiteral("MAGAZZINO_EURO"), QStringLiteral("UPDATE"), QStringLiteral("disco pieno"));
    auto s = openScreen<warehouse::MovimentiScreen>(env);
    startMovement(s.get(), 0);
    typeAndEnter(box(s.get(), "TOT_QT_CARICATA"), QStringLiteral("5"));
    s->command(QStringLiteral("sav"))->click();
    QVERIFY(env.dialogs().last().text.startsWith(QStringLiteral("Impossibile registrare i dati: ")));
    // After the failed write the screen stays in Edit with mode 'X', so the same movement can be
    // saved again.
    QCOMPARE(s->state(), ui::RecordScreen::State::Edit);
    QCOMPARE(s->mode(), QLatin1Char('X'));
    QVERIFY(history(env).isEmpty()); // the history row went back with the record
    // Fields locked for the movement stay locked; the quantities stay typeable.
    for (const char *locked : {"TOTALE_IVATO", "CODICE", "QT_PRESENTE", "VAL_QT_CARICATO"})
        QVERIFY2(box(s.get(), locked)->isReadOnly(), locked);
    QVERIFY(!box(s.get(), "TOT_QT_CARICATA")->isReadOnly());
    QVERIFY(!box(s.get(), "QT_MINIMA")->isReadOnly());
    // With writes allowed again, the same save without retyping stores 10 + 5 = 15 and one history
    // row.
    test::allowWrites(db, QStringLiteral("MAGAZZINO_EURO"), QStringLiteral("UPDATE"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    QCOMPARE(record(env, QStringLiteral("P10"))->QT_PRESENTE, dec("15"));
    QCOMPARE(history(env).size(), 1);
}

void TestMovimenti::newRecord()
{
    test::TestEnv env;
    auto s = openScreen<warehouse::MovimentiScreen>(env);
    // On an empty table only "nw" is available; "agg" needs a current record.
    QVERIFY(s->command(QStringLiteral("nw"))->isEnabled());
    QVERIFY(!s->command(QStringLiteral("agg"))->isEnabled());
    s->command(QStringLiteral("nw"))->click();
    QCOMPARE(s->mode(), QLatin1Char('X'));
    // A new record defaults its unit to the first listed value, "Numero".
    QCOMPARE(s->findChild<QComboBox *>(QStringLiteral("UNITA_MISURA"))->currentText(), QStringLiteral("Numero"));
    // The find box is disabled while a new record is being entered.
    QVERIFY(!box(s.get(), "trova")->isEnabled());
    QVERIFY(box(s.get(), "VAL_QT_CARICATO")->isReadOnly());
    // The date comes from the test clock, so the check does not depend on the real day.
    QCOMPARE(box(s.get(), "DATA_ULTIMO_MOV")->text(), core::dateToDisplay(env.clock().today()));
    // The reason the list shows is taken.
    QCOMPARE(box(s.get(), "CAUSALE_MOV")->text(), QStringLiteral("Carico manuale in Magazzino"));
    // An empty quantity keeps the focus.
    box(s.get(), "TOT_QT_CARICATA")->setFocus(Qt::TabFocusReason);
    // Moving from an empty quantity field to the minimum sends the focus back to the quantity.
    QCoreApplication::processEvents();
    box(s.get(), "QT_MINIMA")->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), box(s.get(), "TOT_QT_CARICATA"));
    // Typed as "d'a-1", the code is stored as "DA-1", as the lookup below shows.
    test::typeText(box(s.get(), "CODICE"), QStringLiteral("d'a-1"));
    test::typeText(box(s.get(), "DESCRIZIONE"), QStringLiteral("Cavo 1,5"));
    // A cost of 2,5 and a load of 2,5 give a stored value of 2,5 × 2,5 = 6,25.
    test::typeText(box(s.get(), "TOTALE_IVATO"), QStringLiteral("2,5"));
    test::typeText(box(s.get(), "PREZZO_VENDITA"), QStringLiteral("4"));
    s->findChild<QComboBox *>(QStringLiteral("causali"))->setCurrentIndex(7); // "Carico per inventario"
    typeAndEnter(box(s.get(), "TOT_QT_CARICATA"), QStringLiteral("2,5"));
    QCOMPARE(box(s.get(), "QT_PRESENTE")->text(), QStringLiteral("2,5"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    const auto r = record(env, QStringLiteral("DA-1"));
    QVERIFY(r);
    QCOMPARE(r->QT_PRESENTE, dec("2,5"));
    QCOMPARE(r->VAL_QT_INIZIALE, dec("6,25"));
    QCOMPARE(r->CAUSALE_MOV, QStringLiteral("Carico per inventario"));
    QCOMPARE(r->UNITA_MISURA, QStringLiteral("Numero"));
    // The screen's own cursor now holds the one new record.
    QCOMPARE(s->MOTORE_DB().recordCount(), 1);
    QCOMPARE(history(env).size(), 1);
    QCOMPARE(history(env)[0].weight, 2.5);
}

void TestMovimenti::newRecordWithATakenCode()
{
    test::TestEnv env;
    addRecord(env, QStringLiteral("P10"), 10, 25000);
    auto s = openScreen<warehouse::MovimentiScreen>(env);
    s->command(QStringLiteral("nw"))->click();
    // "p10" is refused as taken although the stored code is "P10", so the check does not go by
    // case.
    test::typeText(box(s.get(), "CODICE"), QStringLiteral("p10"));
    test::typeText(box(s.get(), "DESCRIZIONE"), QStringLiteral("Altro"));
    test::typeText(box(s.get(), "PREZZO_VENDITA"), QStringLiteral("4"));
    s->findChild<QComboBox *>(QStringLiteral("causali"))->setCurrentIndex(4);
    typeAndEnter(box(s.get(), "TOT_QT_CARICATA"), QStringLiteral("1"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(env.dialogs().last().text, data::stock::codeTakenMessage());
    QCOMPARE(QApplication::focusWidget(), box(s.get(), "CODICE"));
    // After the refusal the record stays new in mode 'X', nothing reaches the history, and the
    // cursor still has only "P10".
    QCOMPARE(s->state(), ui::RecordScreen::State::New);
    QCOMPARE(s->mode(), QLatin1Char('X'));
    QVERIFY(history(env).isEmpty());
    QCOMPARE(s->MOTORE_DB().recordCount(), 1);
}

// A find that the new code would not match leaves the new record on show all the same.
void TestMovimenti::newRecordAfterAFind()
{
    test::TestEnv env;
    addRecord(env, QStringLiteral("P10"), 10, 25000);
    auto s = openScreen<warehouse::MovimentiScreen>(env);
    QLineEdit *find = box(s.get(), "trova");
    find->setFocus();
    // The active find "P1" would not match the new code "Z9".
    test::typeText(find, QStringLiteral("P1"));
    s->command(QStringLiteral("nw"))->click();
    test::typeText(box(s.get(), "CODICE"), QStringLiteral("Z9"));
    test::typeText(box(s.get(), "DESCRIZIONE"), QStringLiteral("Tubo"));
    test::typeText(box(s.get(), "PREZZO_VENDITA"), QStringLiteral("1"));
    s->findChild<QComboBox *>(QStringLiteral("causali"))->setCurrentIndex(3);
    typeAndEnter(box(s.get(), "TOT_QT_CARICATA"), QStringLiteral("2"));
    s->command(QStringLiteral("sav"))->click();
    // After the save the screen shows "Z9" and its cursor counts both records despite the find.
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    QCOMPARE(box(s.get(), "CODICE")->text(), QStringLiteral("Z9"));
    QCOMPARE(record(env, QStringLiteral("Z9"))->QT_PRESENTE, dec("2"));
    QCOMPARE(s->MOTORE_DB().recordCount(), 2);
}

void TestMovimenti::deleteKeepsHistory()
{
    test::TestEnv env;
    addRecord(env, QStringLiteral("P10"), 10, 25000);
    auto s = openScreen<warehouse::MovimentiScreen>(env);
    startMovement(s.get(), 0);
    typeAndEnter(box(s.get(), "TOT_QT_CARICATA"), QStringLiteral("1"));
    s->command(QStringLiteral("sav"))->click();
    // The Yes answers the delete confirmation.
    env.dialogs().queue(true);
    s->command(QStringLiteral("cancell"))->click();
    QVERIFY(!record(env, QStringLiteral("P10")));
    // The record goes, but its movement stays in the history; with no record left, "agg" is
    // disabled.
    QCOMPARE(history(env).size(), 1);
    QVERIFY(!s->command(QStringLiteral("agg"))->isEnabled());
}

void TestMovimenti::findBox_data()
{
    // `found` lists the codes the cursor should hold, in insertion order.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // "d'" finds "D'ANGELO": case is ignored and the apostrophe is kept.
    QTest::newRow("code, case ignored") << QStringLiteral("d'") << QStringList{QStringLiteral("D'ANGELO")};
    QTest::newRow("description") << QStringLiteral("Cavo") << QStringList{QStringLiteral("C2")};
    // 125000 is shown as 12,50, so "12,5" matches the sale price as displayed.
    QTest::newRow("sale price as shown") << QStringLiteral("12,5") << QStringList{QStringLiteral("C2")};
    // 12345000 is 1234,5, shown with a thousands dot as "1.234,50", so "1.234," matches and "1234"
    // does not.
    QTest::newRow("thousands as shown") << QStringLiteral("1.234,") << QStringList{QStringLiteral("T3")};
    QTest::newRow("thousands not shown so") << QStringLiteral("1234") << QStringList{};
    // A "%" is matched literally; no stored value contains one, so nothing is found.
    QTest::newRow("a percent sign is plain") << QStringLiteral("%") << QStringList{};
    QTest::newRow("nothing typed") << QString()
                                   << QStringList{QStringLiteral("D'ANGELO"), QStringLiteral("C2"), QStringLiteral("T3")};
}

void TestMovimenti::findBox()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    test::TestEnv env;
    addRecord(env, QStringLiteral("D'ANGELO"), 1, 10000);
    // These two rows set only code, description and price.
    test::insertRow(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO"),
                    {{QStringLiteral("CODICE"), QStringLiteral("C2")},
                     {QStringLiteral("DESCRIZIONE"), QStringLiteral("Cavo 2,5")},
                     {QStringLiteral("PREZZO_VENDITA"), qint64(125000)}});
    test::insertRow(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO"),
                    {{QStringLiteral("CODICE"), QStringLiteral("T3")},
                     {QStringLiteral("DESCRIZIONE"), QStringLiteral("Trasformatore")},
                     {QStringLiteral("PREZZO_VENDITA"), qint64(12345000)}});
    auto s = openScreen<warehouse::MovimentiScreen>(env);
    QLineEdit *find = box(s.get(), "trova");
    find->setFocus();
    // Typing "x" and erasing it sends a text change even for the empty row, so the filter runs in
    // every case.
    test::typeText(find, QStringLiteral("x"));
    QTest::keyClick(find, Qt::Key_Backspace);
    test::typeText(find, typed);
    QStringList codes;
    data::Cursor &c = s->MOTORE_DB();
    // Walks the screen's cursor from its first record to collect the codes it holds.
    for (c.moveFirst(); c.hasCurrent(); c.moveNext())
        codes << c.text(QStringLiteral("CODICE"));
    QCOMPARE(codes, found);
    // "agg" is enabled exactly when the find leaves a record to move.
    QCOMPARE(s->command(QStringLiteral("agg"))->isEnabled(), !found.isEmpty());
}

void TestMovimenti::historyScreen()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // Three history rows in this order; "P10" and "P11" both start with "p1", "C2" does not.
    for (const char *code : {"P10", "C2", "P11"})
        test::insertRow(db, QStringLiteral("STORICO_MAG_EURO"),
                        {{QStringLiteral("CODICE"), QString::fromLatin1(code)},
                         {QStringLiteral("DESCRIZIONE"), QStringLiteral("Presa")},
                         {QStringLiteral("TOTALE_IVATO"), qint64(25000)},
                         {QStringLiteral("CAUSALE_MOV"), QStringLiteral("Carico manuale in Magazzino")},
                         {QStringLiteral("DATA_ULTIMO_MOV"), QStringLiteral("2026-03-05")}});
    auto s = openScreen<warehouse::StoricoScreen>(env);
    QTableView *grid = s->grid();
    QCOMPARE(grid->model()->rowCount(), 3);
    QCOMPARE(grid->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Prezzo_costo"));
    // The cost of 25000 is shown as 2,50.
    QCOMPARE(grid->model()->index(0, 2).data().toString(), QStringLiteral("2,50"));
    // The stored date is shown as day/month/year.
    QCOMPARE(grid->model()->index(0, 5).data().toString(), QStringLiteral("05/03/2026"));

    QLineEdit *find = box(s.get(), "trova");
    QCOMPARE(find->maxLength(), 12);
    find->setFocus();
    // "p1" keeps "P10" and "P11"; the added "1" makes "p11", which keeps only "P11".
    test::typeText(find, QStringLiteral("p1"));
    QCOMPARE(grid->model()->rowCount(), 2);
    test::typeText(find, QStringLiteral("1"));
    QCOMPARE(grid->model()->rowCount(), 1);

    // "Elimina" removes the one row on show, after the question.
    env.dialogs().queue(true);
    // The delete removes only the row left by the find, "P11"; the grid empties and every
    // navigation command and the delete are disabled.
    s->command(QStringLiteral("cancell"))->click();
    QCOMPARE(grid->model()->rowCount(), 0);
    for (const char *n : {"prim", "indietro", "avanti", "ult", "cancell"})
        QVERIFY2(!s->command(QString::fromLatin1(n))->isEnabled(), n);
    QSqlQuery q(db);
    q.exec(QStringLiteral("SELECT CODICE FROM STORICO_MAG_EURO ORDER BY rowid"));
    QStringList left;
    while (q.next())
        left << q.value(0).toString();
    // The table keeps the other two rows in their order.
    QCOMPARE(left, (QStringList{QStringLiteral("P10"), QStringLiteral("C2")}));

    // Widths kept at closing come back at the next opening.
    grid->setColumnWidth(1, 333);
    s->close();
    auto again = openScreen<warehouse::StoricoScreen>(env);
    QCOMPARE(again->grid()->columnWidth(1), 333);
}

int runMovementTests(int argc, char **argv)
{
    // `qExec` runs each private slot in declaration order and returns the number of failed tests.
    TestMovimenti t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_movimenti.moc"
