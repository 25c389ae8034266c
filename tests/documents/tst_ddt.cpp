/*
 * Tests the transport document screen DdtScreen by driving it like a user and checking screen
 * state, stored rows and context values. The fixture gives parameters, customer C1 with a VAT
 * number, item CAVO with stock, and operation OP1. composing() opens a new composition for C1, and
 * storeTransport() writes a header into ID_DDT with lines into FATTURE. Dialog answers are queued
 * on the test environment before the click that raises the prompt.
 */
#include "docfixture.h"
#include "documents/ddtscreen.h"
#include "documents/fatturescreen.h"

#include <QDateEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>

using namespace corvane;
using namespace corvane::test::docs;
using core::documents::Column;
using documents::DdtScreen;

namespace {

// Transport headers live in ID_DDT while their lines go into FATTURE; codeSharedWithInvoices shows
// that a new code is also checked against ID_FATTURA.
const QString kTransports = QStringLiteral("ID_DDT");
const QString kLines = QStringLiteral("FATTURE");

void fixture(test::TestEnv &env)
{
    setParameters(env);
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("ROSSI"), QStringLiteral("MARIO"),
                {{QStringLiteral("P_IVA"), QStringLiteral("01234567890")}});
    addItem(env, QStringLiteral("CAVO"), QStringLiteral("Cavo 3x1,5"), "10,00", 22, 50.0);
    addOperation(env, QStringLiteral("OP1"), QStringLiteral("Posa quadro"), "80,00");
}

std::unique_ptr<DdtScreen> composing(test::TestEnv &env)
{
    auto s = std::make_unique<DdtScreen>(env.ctx());
    show(*s);
    click(s.get(), "NF");
    clickEntry(s.get(), QStringLiteral("C1"), true);
    click(s.get(), "nw");
    return s;
}

void storeTransport(test::TestEnv &env, const QString &code, const QString &state, int lines)
{
    test::insertRow(env.ctx().db(), kTransports,
                    {{QStringLiteral("ID"), code},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("cogn_cli"), QStringLiteral("ROSSI")},
                     {QStringLiteral("nome_cli"), QStringLiteral("MARIO")},
                     {QStringLiteral("stato_doc"), state},
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("Ddt")},
                     {QStringLiteral("VETTORE"), QStringLiteral("Celere srl")},
                     {QStringLiteral("COLLI"), QStringLiteral("3")}});
    QList<QStringList> rows;
    // Each line has quantity "01", no item code and the text "Riga 1", "Riga 2", and so on.
    for (int i = 0; i < lines; ++i)
        rows << QStringList{QStringLiteral("01"), QString(), QStringLiteral("Riga %1").arg(i + 1)};
    addLines(env, kLines, code, rows);
}

} // namespace

class TestDdt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void quantityOnCommit_data();
    void quantityOnCommit();
    void saveThenUpdate();
    void codeSharedWithInvoices();
    void issuedOpensReadOnly();
    void cancelledEditShowsStoredAgain();
    void cancelledPromptKeepsComposing();
    void fromQuoteCopiesThreeFields();
    void columnWidthsOfItsOwn();
};

void TestDdt::quantityOnCommit_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Expected display after committing a quantity: a typed 5 shows as "05", while 9 and 12 show
    // as typed.
    QTest::newRow("5 gets a zero") << QStringLiteral("5") << QStringLiteral("05");
    QTest::newRow("9 as typed") << QStringLiteral("9") << QStringLiteral("9");
    QTest::newRow("12 as typed") << QStringLiteral("12") << QStringLiteral("12");
}

void TestDdt::quantityOnCommit()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    test::TestEnv env;
    fixture(env);
    auto s = composing(env);
    pickItem(s.get(), QStringLiteral("CAVO"));
    editCell(s.get(), 0, int(Column::Quantity), typed);
    QCOMPARE(cell(*s, 0, Column::Quantity), shown);
}

void TestDdt::saveThenUpdate()
{
    test::TestEnv env;
    fixture(env);
    auto s = composing(env);
    // TIPO_DOCUMENTO in the context is "T" while this screen composes.
    QCOMPARE(env.ctx().values.TIPO_DOCUMENTO, QStringLiteral("T"));
    QCOMPARE(field(s.get(), "piva")->text(), QStringLiteral("01234567890"));
    pickItem(s.get(), QStringLiteral("CAVO"));
    pickOperation(s.get(), 0);
    // An operation line has its code and text and no rate or price.
    QCOMPARE(
        s->lines()[1].cells().mid(0, 3),
        (QStringList{QStringLiteral("01"), QStringLiteral("OP1"), QStringLiteral("Posa quadro")}));
    // percentIva is empty on the operation line, matching the comment above.
    QVERIFY(s->lines()[1].percentIva.isEmpty());
    editCell(s.get(), 0, int(Column::Article), QStringLiteral("Cavo FG16 3x1,5"));
    test::typeText(field(s.get(), "VETTORE"), QStringLiteral("Celere srl"));
    test::typeText(field(s.get(), "COLLI"), QStringLiteral("4"));
    test::typeText(field(s.get(), "Luogo"), QStringLiteral("Cantiere Via Po"));
    // The queued text answers the code prompt raised by the save click that follows.
    env.dialogs().queue(QStringLiteral("DDT-1"));
    click(s.get(), "sav");
    // The unitario column is checked empty on both stored lines, even though CAVO has a level 1
    // price of 10,00.
    QCOMPARE(storedLines(env, kLines, QStringLiteral("DDT-1"),
                         QStringLiteral("qt, COD_ART, articolo, unitario")),
             (QStringList{QStringLiteral("01|CAVO|Cavo FG16 3x1,5|"),
                          QStringLiteral("01|OP1|Posa quadro|")}));
    QCOMPARE(headerValue(env, kTransports, QStringLiteral("DDT-1"), QStringLiteral("VETTORE"))
                 .toString(),
             QStringLiteral("Celere srl"));
    QCOMPARE(
        headerValue(env, kTransports, QStringLiteral("DDT-1"), QStringLiteral("Luogo")).toString(),
        QStringLiteral("Cantiere Via Po"));
    QCOMPARE(headerValue(env, kTransports, QStringLiteral("DDT-1"), QStringLiteral("TIPO_DOC"))
                 .toString(),
             QStringLiteral("Ddt"));
    // The date waits for an update or the print.
    QVERIFY(headerValue(env, kTransports, QStringLiteral("DDT-1"), QStringLiteral("DATA_EMISSIONE"))
                .isNull());
    // After the first save, "STP" is enabled and the carrier field stays editable, while "agg" is
    // not offered.
    QVERIFY(enabled(s.get(), "STP"));
    QVERIFY(!field(s.get(), "VETTORE")->isReadOnly());

    QVERIFY(!enabled(s.get(), "agg"));

    // Opened again from the archive and updated.
    DdtScreen again(env.ctx());
    show(again);
    click(&again, "af");
    clickEntry(&again, QStringLiteral("DDT-1"), true);
    QCOMPARE(field(&again, "Luogo")->text(), QStringLiteral("Cantiere Via Po"));
    // After "agg", "STP" stays disabled until the update is saved.
    click(&again, "agg");
    QVERIFY(!enabled(&again, "STP"));
    // The queued true answers the confirmation that "menoriga" asks before removing a line.
    env.dialogs().queue(true);
    click(&again, "menoriga");
    // Saving an update must not consume any queued answer, so no code prompt is asked again.
    const int asked = env.dialogs().pendingAnswers();
    click(&again, "sav");
    QCOMPARE(env.dialogs().pendingAnswers(), asked);
    // The update rewrites the existing header instead of adding one, and it leaves a single line.
    QCOMPARE(test::count(env.ctx().db(), kTransports), 1);
    QCOMPARE(storedLines(env, kLines, QStringLiteral("DDT-1")).size(), 1);
    // The emission date is set at this save to the environment's fixed current date, in storage
    // format.
    QCOMPARE(
        headerValue(env, kTransports, QStringLiteral("DDT-1"), QStringLiteral("DATA_EMISSIONE"))
            .toString(),
        core::dateToStorage(test::TestEnv::fixedNow().date()));
    QVERIFY(field(&again, "VETTORE")->isReadOnly());
    QVERIFY(enabled(&again, "STP"));
}

void TestDdt::codeSharedWithInvoices()
{
    test::TestEnv env;
    fixture(env);
    // An invoice header "Rossi 1" already exists before the transport is saved.
    test::insertRow(env.ctx().db(), QStringLiteral("ID_FATTURA"),
                    {{QStringLiteral("ID"), QStringLiteral("Rossi 1")}});
    auto s = composing(env);
    pickItem(s.get(), QStringLiteral("CAVO"));
    // Two answers are queued: "ROSSI 1 " differs only in case and a trailing blank, yet it is
    // refused as a duplicate, and "Rossi 2" is then accepted.
    env.dialogs().queue(QStringLiteral("ROSSI 1 "));
    env.dialogs().queue(QStringLiteral("Rossi 2"));
    click(s.get(), "sav");
    QVERIFY(env.dialogs().hasShown(QStringLiteral("Il codice è già in archivio!")));
    QCOMPARE(storedLines(env, kLines, QStringLiteral("Rossi 1")), QStringList());
    QCOMPARE(storedLines(env, kLines, QStringLiteral("Rossi 2")).size(), 1);
}

void TestDdt::issuedOpensReadOnly()
{
    test::TestEnv env;
    fixture(env);
    // A stored document in state "Emesso" with two lines is used to check that it opens without
    // print or update available.
    storeTransport(env, QStringLiteral("T9"), QStringLiteral("Emesso"), 2);
    DdtScreen s(env.ctx());
    show(s);
    click(&s, "af");
    QCOMPARE(labelText(&s, QStringLiteral("didascaliaElenco")),
             QStringLiteral("Elenco Documenti ddt"));
    clickEntry(&s, QStringLiteral("T9"), true);
    QCOMPARE(s.lines().size(), 2);
    QCOMPARE(field(&s, "VETTORE")->text(), QStringLiteral("Celere srl"));
    QCOMPARE(field(&s, "COLLI")->text(), QStringLiteral("3"));
    QVERIFY(!enabled(&s, "STP"));
    QVERIFY(!enabled(&s, "agg"));
    // updateMode stays false, since loading an issued document enters no editing.
    QVERIFY(!s.updateMode());
}

void TestDdt::cancelledEditShowsStoredAgain()
{
    test::TestEnv env;
    fixture(env);
    storeTransport(env, QStringLiteral("T1"), QStringLiteral("Non emesso"), 2);
    DdtScreen s(env.ctx());
    show(s);
    click(&s, "af");
    clickEntry(&s, QStringLiteral("T1"), true);
    QVERIFY(enabled(&s, "STP"));
    click(&s, "agg");
    pickItem(&s, QStringLiteral("CAVO"));
    // The picked item makes three lines before "anl" is clicked.
    QCOMPARE(s.lines().size(), 3);
    click(&s, "anl");
    QVERIFY(!env.ctx().values.OPERAZIONE_IN_CORSO);
    // The stored document again, and only it prints.
    QCOMPARE(s.lines().size(), 2);
    QVERIFY(enabled(&s, "STP"));
    // The spy records openScreenRequested. Its first emission's first argument names the screen
    // asked for, here "reports".
    QSignalSpy asked(&s, &ui::Screen::openScreenRequested);
    click(&s, "STP");
    QCOMPARE(asked.value(0).value(0).toString(), QStringLiteral("reports"));
    QVERIFY(env.ctx().values.RICHIESTA_DDT);
    // RIGHE_DOCUMENTO and documentToPrint hold the two stored lines, not the three shown before
    // cancelling.
    QCOMPARE(env.ctx().values.RIGHE_DOCUMENTO, 2);
    QCOMPARE(env.ctx().documentToPrint->lines.size(), 2);
    // A new composition given up prints nothing.
    env.dialogs().queue(true);
    click(&s, "nw");
    pickItem(&s, QStringLiteral("CAVO"));
    click(&s, "anl");
    QVERIFY(!enabled(&s, "STP"));
}

void TestDdt::cancelledPromptKeepsComposing()
{
    test::TestEnv env;
    fixture(env);
    auto s = composing(env);
    pickItem(s.get(), QStringLiteral("CAVO"));
    click(s.get(), "sav"); // the prompt cancelled
    // No header row is written, the operation stays in progress and the lines remain editable.
    QCOMPARE(test::count(env.ctx().db(), kTransports), 0);
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
    QVERIFY(s->linesEditable());
    QVERIFY(enabled(s.get(), "sav"));
}

void TestDdt::fromQuoteCopiesThreeFields()
{
    test::TestEnv env;
    fixture(env);
    // A quote Q1 is stored as an ID_PREV header with one line in PREVENTIVI, priced 10,00 with
    // total 24,40.
    test::insertRow(env.ctx().db(), QStringLiteral("ID_PREV"),
                    {{QStringLiteral("ID"), QStringLiteral("Q1")},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("cogn_cli"), QStringLiteral("ROSSI")},
                     {QStringLiteral("nome_cli"), QStringLiteral("MARIO")}});
    addLines(env, QStringLiteral("PREVENTIVI"), QStringLiteral("Q1"),
             {{QStringLiteral("2"), QStringLiteral("CAVO"), QStringLiteral("Cavo"),
               QStringLiteral("10,00"), QStringLiteral("20,00"), QStringLiteral("4,40"),
               QStringLiteral("24,40"), QStringLiteral("22")}});
    DdtScreen s(env.ctx());
    show(s);
    click(&s, "fp");
    clickEntry(&s, QStringLiteral("Q1"), true);
    QCOMPARE(s.lines().size(), 1);
    // Loaded from the quote, the line keeps quantity, code and text, but its unit price is empty.
    QCOMPARE(s.lines()[0].unitario, QString());
    click(&s, "agg");
    env.dialogs().queue(QStringLiteral("DQ"));
    click(&s, "sav");
    QCOMPARE(storedLines(env, kLines, QStringLiteral("DQ"),
                         QStringLiteral("qt, COD_ART, articolo, unitario")),
             QStringList{QStringLiteral("2|CAVO|Cavo|")});
    // The quote's own line remains in PREVENTIVI after the transport is saved.
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("PREVENTIVI")), 1);
}

void TestDdt::columnWidthsOfItsOwn()
{
    test::TestEnv env;
    fixture(env);
    {
        // The invoice grid's widths, kept at closing, are the invoice screen's only.
        documents::FattureScreen invoices(env.ctx());
        show(invoices);
        // A width of 123 is set on column 2 of the invoice grid, and close() keeps it for the
        // invoice screen.
        lineGrid(&invoices)->setColumnWidth(2, 123);
        invoices.close();
    }
    DdtScreen s(env.ctx());
    show(s);
    // The transport grid gets its own width, 8200/15, which is 546 in integer division, while the
    // invoice screen reopens with 123.
    QCOMPARE(lineGrid(&s)->columnWidth(2), 8200 / 15);
    documents::FattureScreen again(env.ctx());
    show(again);
    QCOMPARE(lineGrid(&again)->columnWidth(2), 123);
}

int runDdtTests(int argc, char **argv)
{
    TestDdt t;
    // Returns the number of failed test functions in this class, summed by main.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ddt.moc"
