/*
 * Tests the deferred invoice screen DifferiteScreen, which loads an existing transport document
 * and prices it for printing. The fixture stores parameters, customer C1, item CAVO (own rate 10)
 * and transport T1 with an item line and a free line; loaded() opens T1 from the "af" list. Tests
 * cover prices taken from the items, hand edits and their undoing by a rate click, refused edits,
 * deletion, and printing. Printing hands a document to the context and requests the reports
 * screen, and the three document tables are checked unchanged afterwards.
 */
#include "docfixture.h"
#include "documents/differitescreen.h"

#include <QSignalSpy>

using namespace corvane;
using namespace corvane::test::docs;
using core::documents::Column;
using documents::DifferiteScreen;

namespace {

// A transport document with an item line and a free line, for ROSSI.
void fixture(test::TestEnv &env, const QString &state = QStringLiteral("Non emesso"))
{
    setParameters(env);
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("ROSSI"), QStringLiteral("MARIO"));
    addItem(env, QStringLiteral("CAVO"), QStringLiteral("Cavo 3x1,5"), "10,00", 10, 50.0);
    test::insertRow(env.ctx().db(), QStringLiteral("ID_DDT"),
                    {{QStringLiteral("ID"), QStringLiteral("T1")},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("cogn_cli"), QStringLiteral("ROSSI")},
                     {QStringLiteral("nome_cli"), QStringLiteral("MARIO")},
                     {QStringLiteral("stato_doc"), state},
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("Ddt")},
                     {QStringLiteral("CAUSALE_TR"), QStringLiteral("Vendita")}});
    addLines(env, QStringLiteral("FATTURE"), QStringLiteral("T1"),
             {{QStringLiteral("2"), QStringLiteral("cavo "), QStringLiteral("Cavo 3x1,5")},
              {QStringLiteral("01"), QString(), QStringLiteral("Trasporto")}});
}

std::unique_ptr<DifferiteScreen> loaded(test::TestEnv &env)
{
    auto s = std::make_unique<DifferiteScreen>(env.ctx());
    show(*s);
    click(s.get(), "af");
    clickEntry(s.get(), QStringLiteral("T1"), true);
    return s;
}

} // namespace

class TestDifferite : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadingPricesFromTheItems();
    void handPriceUndoneByRateClick();
    void issuedTransportWaitsForComplete();
    void badQuantityRefused_data();
    void badQuantityRefused();
    void deleteTakesTheTransportDocument();
    void nothingStoredBeforePrinting();
};

void TestDifferite::loadingPricesFromTheItems()
{
    test::TestEnv env;
    fixture(env);
    auto s = loaded(env);
    // TIPO_DOCUMENTO is "D" for this screen.
    QCOMPARE(env.ctx().values.TIPO_DOCUMENTO, QStringLiteral("D"));
    QCOMPARE(field(s.get(), "cognome")->text(), QStringLiteral("ROSSI"));
    QCOMPARE(field(s.get(), "CAUSALE_TR")->text(), QStringLiteral("Vendita"));
    QCOMPARE(field(s.get(), "stato")->text(), QStringLiteral("Non emesso"));
    QCOMPARE(s->lines().size(), 2);
    // The item at its level 1 price (its code found with the blanks dropped), the free
    // line at 0, both at the first rate whatever the item's own.
    QCOMPARE(cell(*s, 0, Column::UnitPrice), QStringLiteral("10,00"));
    QCOMPARE(cell(*s, 1, Column::UnitPrice), QStringLiteral("0,00"));
    QCOMPARE(cell(*s, 0, Column::Rate), QStringLiteral("22"));
    QCOMPARE(cell(*s, 1, Column::Rate), QStringLiteral("22"));
    // The total works out as 2 × 10,00 = 20,00 taxable plus 22% VAT of 4,40, giving 24,40; the
    // free line adds nothing at 0,00.
    QCOMPARE(labelText(s.get(), QStringLiteral("totale")), QStringLiteral("24,40"));
    QVERIFY(enabled(s.get(), "STP"));
    // Once a transport is loaded, "af" is no longer available.
    QVERIFY(!enabled(s.get(), "af"));
}

void TestDifferite::handPriceUndoneByRateClick()
{
    test::TestEnv env;
    fixture(env);
    auto s = loaded(env);
    editCell(s.get(), 0, int(Column::UnitPrice), QStringLiteral("12"));
    QCOMPARE(cell(*s, 0, Column::UnitPrice), QStringLiteral("12,00"));
    // With the hand price, 2 × 12,00 = 24,00, plus 22% of 5,28, gives 29,28.
    QCOMPARE(labelText(s.get(), QStringLiteral("totale")), QStringLiteral("29,28"));
    editCell(s.get(), 1, int(Column::Quantity), QStringLiteral("3"));
    QCOMPARE(cell(*s, 1, Column::Quantity), QStringLiteral("03"));
    QCOMPARE(cell(*s, 0, Column::UnitPrice), QStringLiteral("12,00")); // an edit does not re-price
    // A rate given to the free line: every price comes from the items again, the rates
    // stay as they are but for that line.
    clickCell(s.get(), 1, int(Column::Rate));
    // Slot 2 is the second parameters rate, IVA2 = 10. The free line is priced 0, so the total
    // returns to 24,40.
    clickRate(s.get(), 2);
    QCOMPARE(cell(*s, 0, Column::UnitPrice), QStringLiteral("10,00"));
    QCOMPARE(cell(*s, 0, Column::Rate), QStringLiteral("22"));
    QCOMPARE(cell(*s, 1, Column::Rate), QStringLiteral("10"));
    QCOMPARE(labelText(s.get(), QStringLiteral("totale")), QStringLiteral("24,40"));
}

void TestDifferite::issuedTransportWaitsForComplete()
{
    test::TestEnv env;
    fixture(env, QStringLiteral("Emesso"));
    auto s = loaded(env);
    // An issued transport cannot be printed until "agg" is clicked, which also starts an
    // operation.
    QVERIFY(!enabled(s.get(), "STP"));
    click(s.get(), "agg");
    QVERIFY(enabled(s.get(), "STP"));
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
}

void TestDifferite::badQuantityRefused_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    // Non-numeric text in either the quantity or the price column is refused with its own message.
    QTest::newRow("quantity") << int(Column::Quantity) << QStringLiteral("due")
                              << QStringLiteral("Quantità non valida!");
    QTest::newRow("price") << int(Column::UnitPrice) << QStringLiteral("dieci")
                           << QStringLiteral("Importo non valido!");
}

void TestDifferite::badQuantityRefused()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    test::TestEnv env;
    fixture(env);
    auto s = loaded(env);
    const auto before = s->lines()[0].cells();
    editCell(s.get(), 0, column, typed);
    QCOMPARE(env.dialogs().last().text, message);
    // After a refusal the editor stays open and the line's cells are exactly as they were.
    QVERIFY(s->findChild<QLineEdit *>(QStringLiteral("editorCella"))->isVisible());
    QCOMPARE(s->lines()[0].cells(), before);
}

void TestDifferite::deleteTakesTheTransportDocument()
{
    test::TestEnv env;
    fixture(env);
    DifferiteScreen s(env.ctx());
    show(s);
    click(&s, "af");
    // A single click only selects T1 without loading it. The queued true then confirms the delete,
    // which removes the header and both of its lines.
    clickEntry(&s, QStringLiteral("T1"), false);
    env.dialogs().queue(true);
    click(&s, "cancell");
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("ID_DDT")), 0);
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("FATTURE")), 0);
}

void TestDifferite::nothingStoredBeforePrinting()
{
    test::TestEnv env;
    fixture(env);
    // The three tables are snapshotted before loading, to show that loading, editing and printing
    // write nothing.
    const QString before = test::dump(env.ctx().db(), QStringLiteral("ID_FATTURA")) +
                           test::dump(env.ctx().db(), QStringLiteral("FATTURE")) +
                           test::dump(env.ctx().db(), QStringLiteral("ID_DDT"));
    auto s = loaded(env);
    editCell(s.get(), 0, int(Column::UnitPrice), QStringLiteral("12"));
    QSignalSpy asked(s.get(), &ui::Screen::openScreenRequested);
    click(s.get(), "STP");
    QCOMPARE(asked.value(0).value(0).toString(), QStringLiteral("reports"));
    QVERIFY(env.ctx().values.RICHIESTA_DIFFERITA);
    const auto &doc = *env.ctx().documentToPrint;
    QCOMPARE(doc.TIPO_DOCUMENTO, QStringLiteral("D"));
    QCOMPARE(doc.header.ID_CLIENTE, QStringLiteral("C1"));
    // The printed document carries the hand price and its total of 29,28, not the item price.
    QCOMPARE(doc.totals.totalText, QStringLiteral("29,28"));
    QCOMPARE(doc.lines[0].unitario, QStringLiteral("12,00"));
    QCOMPARE(test::dump(env.ctx().db(), QStringLiteral("ID_FATTURA")) +
                 test::dump(env.ctx().db(), QStringLiteral("FATTURE")) +
                 test::dump(env.ctx().db(), QStringLiteral("ID_DDT")),
             before);
    // No printer: said, nothing asked for.
    env.printers().setInstalled({});
    click(s.get(), "STP");
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Nessuna stampante installata!"));
    // With no printer installed, the message is shown and no second request for the reports screen
    // is made.
    QCOMPARE(asked.size(), 1);
}

int runDifferiteTests(int argc, char **argv)
{
    TestDifferite t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_differite.moc"
