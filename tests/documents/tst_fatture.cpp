/*
 * Exercises FattureScreen, where invoices are composed for a customer, opened from the archive,
 * updated, converted from quotes, deleted, closed and handed over for printing. Shared helpers
 * drive the screen by object name, and storedLines and headerValue read back the header rows in
 * ID_FATTURA and the line rows in FATTURE. An answer to a question a click will ask is queued on
 * env.dialogs() before that click; answers are used in queue order, and a question with nothing
 * queued counts as No, as deleteTakesLines and closeQuestion show. Flags in env.ctx().values such
 * as OPERAZIONE_IN_CORSO are the state shared with the rest of the program, so tests check them
 * after each step.
 */
#include "docfixture.h"
#include "documents/fatturescreen.h"

#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalSpy>

using namespace corvane;
using namespace corvane::test::docs;
using core::documents::Column;
using documents::FattureScreen;

namespace {

// Header table and line table of the invoices; every save or delete below is checked on both.
const QString kInvoices = QStringLiteral("ID_FATTURA");
const QString kLines = QStringLiteral("FATTURE");

// Parameters, two customers, three items (one out of stock), an operation.
void fixture(test::TestEnv &env)
{
    setParameters(env);
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("ROSSI"), QStringLiteral("MARIO"),
                {{QStringLiteral("C_FISCALE"), QStringLiteral("RSSMRA80A01F205X")}});
    addCustomer(env, QStringLiteral("C2"), QStringLiteral("D'ACQUISTO"), QStringLiteral("ANNA"));
    // The last number is the stock quantity the warnings check: 50 for CAVO, 0 for PRESA.
    addItem(env, QStringLiteral("CAVO"), QStringLiteral("Cavo 3x1,5"), "10,00", 22, 50.0);
    addItem(env, QStringLiteral("PRESA"), QStringLiteral("Presa schuko"), "4,50", 22, 0.0);
    addItem(env, QStringLiteral("LAMPADA"), QStringLiteral("Lampada LED"), nullptr, 22);
    addOperation(env, QStringLiteral("OP1"), QStringLiteral("Posa quadro"), "80,00");
}

// A new invoice for ROSSI being composed: customer chosen, "Fatt", "Nuovo".
std::unique_ptr<FattureScreen> composing(test::TestEnv &env)
{
    auto s = std::make_unique<FattureScreen>(env.ctx());
    show(*s);
    // The true form of clickEntry opens the entry; the false form only selects it, as
    // quoteConvertedTwice and deleteTakesLines use it.
    click(s.get(), "NF");
    clickEntry(s.get(), QStringLiteral("C1"), true);
    // The type is chosen before "nw"; without it "nw" shows a reminder, as typeReminderAndRefusal
    // shows.
    s->findChild<QRadioButton *>(QStringLiteral("Fatt"))->click();
    click(s.get(), "nw");
    return s;
}

// Writes an invoice header for customer C1 with fixed names and date, `more` overriding any of
// them, then its lines, each given as a list of column texts.
void storeInvoice(test::TestEnv &env, const QString &code, const QString &state,
                  const QList<QStringList> &lines, const QVariantMap &more = {})
{
    QVariantMap v = {{QStringLiteral("ID"), code},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("cogn_cli"), QStringLiteral("ROSSI")},
                     {QStringLiteral("nome_cli"), QStringLiteral("MARIO")},
                     {QStringLiteral("stato_doc"), state},
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("Fattura")},
                     {QStringLiteral("DATA_EMISSIONE"), QStringLiteral("2026-05-04")}};
    v.insert(more);
    test::insertRow(env.ctx().db(), kInvoices, v);
    addLines(env, kLines, code, lines);
}

} // namespace

class TestFatture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void composeAndSave();
    void cancelledPromptKeepsComposing();
    void failedSaveIsReportedAndKept();
    void storedDocumentUpdatedKeepsItsCode();
    void newDocumentAfterOpeningIsNotAnUpdate();
    void quoteConvertedTwice();
    void archiveLeavesDeferredOut();
    void typeReminderAndRefusal();
    void periodicInvoice();
    void stockWarnings();
    void issuedDocumentIsReadOnly();
    void deletedCustomerKeepsNames();
    void deleteTakesLines();
    void labourAndPriceLevels();
    void printHandOver();
    void newCustomerBack();
    void closeQuestion();
};

void TestFatture::composeAndSave()
{
    test::TestEnv env;
    fixture(env);
    auto s = composing(env);
    QCOMPARE(field(s.get(), "cognome")->text(), QStringLiteral("ROSSI"));
    QCOMPARE(field(s.get(), "cf")->text(), QStringLiteral("RSSMRA80A01F205X"));
    // The chosen document type is published in the shared context values as the letter F.
    QCOMPARE(env.ctx().values.TIPO_DOCUMENTO, QStringLiteral("F"));

    pickItem(s.get(), QStringLiteral("CAVO"));
    QCOMPARE(s->lines().size(), 1);
    // A new line takes quantity "01" and the item's price and rate.
    QCOMPARE(cell(*s, 0, Column::Quantity), QStringLiteral("01"));
    QCOMPARE(cell(*s, 0, Column::UnitPrice), QStringLiteral("10,00"));
    QCOMPARE(cell(*s, 0, Column::Rate), QStringLiteral("22"));
    editCell(s.get(), 0, int(Column::Quantity), QStringLiteral("2"));
    editCell(s.get(), 0, int(Column::Discount), QStringLiteral("10"));
    // 2 x 10,00 less 10% = 18,00 at 22%: 3,96 VAT, 21,96.
    QCOMPARE(cell(*s, 0, Column::Taxable), QStringLiteral("18,00"));
    QCOMPARE(labelText(s.get(), QStringLiteral("imposta1")), QStringLiteral("3,96"));
    QCOMPARE(labelText(s.get(), QStringLiteral("totale")), QStringLiteral("21,96"));

    // An operation at the second rate.
    clickRate(s.get(), 2);
    pickOperation(s.get(), 0);
    // OP1 at 80,00 and 10% adds 88,00, so the total goes from 21,96 to 109,96.
    QCOMPARE(cell(*s, 1, Column::Rate), QStringLiteral("10"));
    QCOMPARE(labelText(s.get(), QStringLiteral("totale")), QStringLiteral("109,96"));

    // The code answer carries blanks at both ends; the stored ID compares equal to it once
    // trimmed.
    env.dialogs().queue(QStringLiteral("  Fatt. Rossi 1  "));
    click(s.get(), "sav");
    QCOMPARE(test::count(env.ctx().db(), kInvoices, QStringLiteral("TRIM(ID) = 'Fatt. Rossi 1'")),
             1);
    QCOMPARE(headerValue(env, kInvoices, QStringLiteral("Fatt. Rossi 1"), QStringLiteral("ID"))
                 .toString(),
             QStringLiteral("Fatt. Rossi 1"));
    QCOMPARE(
        headerValue(env, kInvoices, QStringLiteral("Fatt. Rossi 1"), QStringLiteral("TOTALE_LIRE"))
            .toString(),
        QStringLiteral("109,96"));
    // The item line keeps the typed quantity "2", its taxable 18,00 after the discount and the
    // discount 10; the operation line has no discount.
    QCOMPARE(storedLines(
                 env, kLines, QStringLiteral("Fatt. Rossi 1"),
                 QStringLiteral("qt, COD_ART, unitario, TOT_UNITARIO, PERCENT_IVA, SCONTO_RIGA")),
             (QStringList{QStringLiteral("2|CAVO|10,00|18,00|22|10"),
                          QStringLiteral("01|OP1|80,00|80,00|10|")}));
    // After a save the operation has ended: print and new are on, save is off, and lines and
    // customer fields are read-only.
    QVERIFY(!env.ctx().values.OPERAZIONE_IN_CORSO);
    QVERIFY(enabled(s.get(), "STP"));
    QVERIFY(enabled(s.get(), "nw"));
    QVERIFY(!enabled(s.get(), "sav"));
    QVERIFY(!s->linesEditable());
    QVERIFY(field(s.get(), "cognome")->isReadOnly());
}

void TestFatture::cancelledPromptKeepsComposing()
{
    test::TestEnv env;
    fixture(env);
    auto s = composing(env);
    pickItem(s.get(), QStringLiteral("CAVO"));
    const QString before = test::dump(env.ctx().db(), kInvoices);
    // An invalid QVariant answer stands for Cancel: nothing is written and the composition stays
    // open and editable.
    env.dialogs().queue(QVariant()); // Cancel
    click(s.get(), "sav");
    QCOMPARE(test::dump(env.ctx().db(), kInvoices), before);
    QCOMPARE(test::count(env.ctx().db(), kLines), 0);
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
    QVERIFY(s->linesEditable());
    QVERIFY(enabled(s.get(), "sav"));
    QVERIFY(enabled(s.get(), "l1"));
    // Blanks only count as no answer too; then a code already taken by a transport
    // document is refused and asked again.
    test::insertRow(env.ctx().db(), QStringLiteral("ID_DDT"),
                    {{QStringLiteral("ID"), QStringLiteral("X1")}});
    // "x1" is refused because X1 is already a transport document code, so the check covers that
    // table and ignores case; the next queued answer, "X2", is then used.
    env.dialogs().queue(QStringLiteral("x1"));
    env.dialogs().queue(QStringLiteral("X2"));
    click(s.get(), "sav");
    QVERIFY(env.dialogs().hasShown(QStringLiteral("Il codice è già in archivio!")));
    QCOMPARE(storedLines(env, kLines, QStringLiteral("X2")),
             QStringList{QStringLiteral("01|CAVO|Cavo 3x1,5")});
    QCOMPARE(storedLines(env, kLines, QStringLiteral("X1")), QStringList());
}

void TestFatture::failedSaveIsReportedAndKept()
{
    test::TestEnv env;
    fixture(env);
    auto s = composing(env);
    pickItem(s.get(), QStringLiteral("CAVO"));
    // INSERTs into the line table fail from here on; the save reports it and leaves no invoice
    // header either.
    test::failWrites(env.ctx().db(), kLines, QStringLiteral("INSERT"),
                     QStringLiteral("disco pieno"));
    env.dialogs().queue(QStringLiteral("F1"));
    click(s.get(), "sav");
    QVERIFY(env.dialogs().last().text.startsWith(
        QStringLiteral("Errore: il documento non è stato salvato.")));
    QCOMPARE(test::count(env.ctx().db(), kInvoices), 0);
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
    QVERIFY(s->linesEditable());
    // The composition and its line stay on screen, so the same save can be repeated.
    QCOMPARE(s->lines().size(), 1);
    // Once the disk is back, the same save goes through.
    test::allowWrites(env.ctx().db(), kLines, QStringLiteral("INSERT"));
    env.dialogs().queue(QStringLiteral("F1"));
    click(s.get(), "sav");
    QCOMPARE(storedLines(env, kLines, QStringLiteral("F1")).size(), 1);
}

void TestFatture::storedDocumentUpdatedKeepsItsCode()
{
    test::TestEnv env;
    fixture(env);
    storeInvoice(env, QStringLiteral("F-7"), QStringLiteral("Non emesso"),
                 {{QStringLiteral("01"), QStringLiteral("CAVO"), QStringLiteral("Cavo"),
                   QStringLiteral("10,00"), QString(), QString(), QString(), QStringLiteral("22")},
                  {QStringLiteral("01"), QString(), QStringLiteral("Varie"), QStringLiteral("5,00"),
                   QString(), QString(), QString(), QStringLiteral("22")},
                  {QStringLiteral("01"), QString(), QStringLiteral("Altro"), QStringLiteral("1,00"),
                   QString(), QString(), QString(), QStringLiteral("22")}});
    FattureScreen s(env.ctx());
    show(s);
    click(&s, "af");
    clickEntry(&s, QStringLiteral("F-7"), true);
    QCOMPARE(s.lines().size(), 3);
    // 10,00 + 5,00 + 1,00 = 16,00 taxable at 22% gives 19,52.
    QCOMPARE(labelText(&s, QStringLiteral("totale")), QStringLiteral("19,52"));
    QCOMPARE(s.findChild<QLabel *>(QStringLiteral("tipoDocumento"))->text(),
             QStringLiteral("Fattura"));
    QVERIFY(s.findChild<QRadioButton *>(QStringLiteral("Fatt"))->isChecked());
    // An opened stored document starts read-only; "agg" makes its lines editable.
    QVERIFY(!enabled(&s, "sav"));
    QVERIFY(!s.linesEditable());
    click(&s, "agg");
    QVERIFY(s.linesEditable());
    editCell(&s, 0, int(Column::Quantity), QStringLiteral("3"));
    // Selects the third line, "Altro", which "menoriga" deletes after the queued yes.
    lineGrid(&s)->setCurrentIndex(lineGrid(&s)->model()->index(2, 0));
    env.dialogs().queue(true);
    click(&s, "menoriga");
    QCOMPARE(s.lines().size(), 2);
    // No queued answer is used by the save, so updating keeps the code F-7 and asks for none.
    const int questions = env.dialogs().pendingAnswers();
    click(&s, "sav");
    QCOMPARE(env.dialogs().pendingAnswers(), questions); // no code asked
    QCOMPARE(test::count(env.ctx().db(), kInvoices), 1);
    QCOMPARE(storedLines(env, kLines, QStringLiteral("F-7"), QStringLiteral("qt, articolo")),
             (QStringList{QStringLiteral("3|Cavo"), QStringLiteral("01|Varie")}));
    // Saving a document that is not issued leaves num_fat and num_rf at 0.
    QCOMPARE(headerValue(env, kInvoices, QStringLiteral("F-7"), QStringLiteral("num_fat")).toInt(),
             0);
    QCOMPARE(headerValue(env, kInvoices, QStringLiteral("F-7"), QStringLiteral("num_rf")).toInt(),
             0);
    // 30,00 + 5,00 at 22%.
    QCOMPARE(headerValue(env, kInvoices, QStringLiteral("F-7"), QStringLiteral("TOTALE_NUMERICO"))
                 .toLongLong(),
             money("42,70"));
    QCOMPARE(
        headerValue(env, kInvoices, QStringLiteral("F-7"), QStringLiteral("stato_doc")).toString(),
        QStringLiteral("Non emesso"));
}

void TestFatture::newDocumentAfterOpeningIsNotAnUpdate()
{
    test::TestEnv env;
    fixture(env);
    storeInvoice(env, QStringLiteral("A"), QStringLiteral("Non emesso"),
                 {{QStringLiteral("01"), QString(), QStringLiteral("Prima"), QStringLiteral("1,00"),
                   QString(), QString(), QString(), QStringLiteral("22")}});
    FattureScreen s(env.ctx());
    show(s);
    click(&s, "af");
    clickEntry(&s, QStringLiteral("A "), true);
    env.dialogs().queue(true); // the lines on screen will be lost
    // "nw" after opening A starts a new document, so the save below asks for a code and writes B
    // while A keeps its line.
    click(&s, "nw");
    pickItem(&s, QStringLiteral("CAVO"));
    env.dialogs().queue(QStringLiteral("B"));
    click(&s, "sav");
    QCOMPARE(storedLines(env, kLines, QStringLiteral("A"), QStringLiteral("articolo")),
             QStringList{QStringLiteral("Prima")});
    QCOMPARE(storedLines(env, kLines, QStringLiteral("B"), QStringLiteral("articolo")),
             QStringList{QStringLiteral("Cavo 3x1,5")});
}

void TestFatture::quoteConvertedTwice()
{
    test::TestEnv env;
    fixture(env);
    test::insertRow(env.ctx().db(), QStringLiteral("ID_PREV"),
                    {{QStringLiteral("ID"), QStringLiteral("Impianto Rossi")},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("cogn_cli"), QStringLiteral("ROSSI")},
                     {QStringLiteral("nome_cli"), QStringLiteral("MARIO")},
                     {QStringLiteral("INDIRIZZO"), QStringLiteral("Via dei Mille 3")},
                     {QStringLiteral("TOTALE_LIRE"), QStringLiteral("12,20")}});
    addLines(env, QStringLiteral("PREVENTIVI"), QStringLiteral("Impianto Rossi"),
             {{QStringLiteral("01"), QStringLiteral("CAVO"), QStringLiteral("Cavo"),
               QStringLiteral("10,00"), QStringLiteral("10,00"), QStringLiteral("2,20"),
               QStringLiteral("12,20"), QStringLiteral("22"), QStringLiteral("")}});
    // Snapshot of the quote tables, compared at the end to show conversion leaves them unchanged.
    const QString quoteBefore = test::dump(env.ctx().db(), QStringLiteral("ID_PREV")) +
                                test::dump(env.ctx().db(), QStringLiteral("PREVENTIVI"));
    // The same quote is converted twice, each time on a fresh screen, into R1 and then R2.
    for (const QString &code : {QStringLiteral("R1"), QStringLiteral("R2")}) {
        FattureScreen s(env.ctx());
        show(s);
        s.findChild<QRadioButton *>(QStringLiteral("RF"))->click();
        click(&s, "fp");
        clickEntry(&s, QStringLiteral("Impianto Rossi"), false);
        // The select-only click shows the quote's total in the summary before the quote is loaded.
        QCOMPARE(labelText(&s, QStringLiteral("riepilogo5")), QStringLiteral("12,20"));
        clickEntry(&s, QStringLiteral("Impianto Rossi"), true);
        QCOMPARE(field(&s, "indirizzo")->text(), QStringLiteral("Via dei Mille 3"));
        QCOMPARE(s.lines().size(), 1);
        QVERIFY(!enabled(&s, "sav"));
        click(&s, "agg");
        // After "agg" the loaded quote is not in update mode, so the save asks for a new code.
        QVERIFY(!s.updateMode());
        env.dialogs().queue(code);
        click(&s, "sav");
        QCOMPARE(headerValue(env, kInvoices, code, QStringLiteral("TIPO_DOC")).toString(),
                 QStringLiteral("RF"));
    }
    // Both conversions are stored as separate invoices.
    QCOMPARE(test::count(env.ctx().db(), kInvoices), 2);
    QCOMPARE(storedLines(env, kLines, QStringLiteral("R2")),
             QStringList{QStringLiteral("01|CAVO|Cavo")});
    QCOMPARE(test::dump(env.ctx().db(), QStringLiteral("ID_PREV")) +
                 test::dump(env.ctx().db(), QStringLiteral("PREVENTIVI")),
             quoteBefore);
}

void TestFatture::archiveLeavesDeferredOut()
{
    test::TestEnv env;
    fixture(env);
    storeInvoice(env, QStringLiteral("F1"), QStringLiteral("Non emesso"), {});
    // A deferred invoice with an empty code; the archive list leaves it out and keeps F1 and R1 in
    // that order, issued or not.
    test::insertRow(env.ctx().db(), kInvoices,
                    {{QStringLiteral("ID"), QString()},
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("Fat.Diff.")},
                     {QStringLiteral("stato_doc"), QStringLiteral("Emesso")}});
    storeInvoice(env, QStringLiteral("R1"), QStringLiteral("Emesso"), {},
                 {{QStringLiteral("TIPO_DOC"), QStringLiteral("RF")}});
    FattureScreen s(env.ctx());
    show(s);
    click(&s, "af");
    QCOMPARE(entries(&s).size(), 2);
    QVERIFY(entries(&s)[0].startsWith(QStringLiteral("F1")));
    QVERIFY(entries(&s)[1].startsWith(QStringLiteral("R1")));
    QCOMPARE(labelText(&s, QStringLiteral("didascaliaElenco")),
             QStringLiteral("Elenco Documenti fatt/ddt"));
}

void TestFatture::typeReminderAndRefusal()
{
    test::TestEnv env;
    fixture(env);
    FattureScreen s(env.ctx());
    show(s);
    click(&s, "NF");
    clickEntry(&s, QStringLiteral("C1"), true);
    click(&s, "nw");
    // Without a type chosen, "nw" shows this reminder but still prepares the lines.
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("Selezionare il tipo Documento: Fatt. R.F."));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);
    QVERIFY(s.linesEditable()); // prepared all the same
    pickItem(&s, QStringLiteral("CAVO"));
    // The save is then refused with an error and nothing is written.
    click(&s, "sav");
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("Attenzione: selezionare il tipo documento!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(test::count(env.ctx().db(), kInvoices), 0);
    // The context type still reads F although no type was chosen on screen.
    QCOMPARE(env.ctx().values.TIPO_DOCUMENTO, QStringLiteral("F"));
}

void TestFatture::periodicInvoice()
{
    test::TestEnv env;
    setParameters(env, {20, 10, 4, QVariant()});
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("ROSSI"), QStringLiteral("MARIO"));
    FattureScreen s(env.ctx());
    show(s);
    // The amount is given as plain text "100"; with 20 as the first rate it becomes 100,00
    // taxable, 20,00 tax and 120,00 total.
    s.composePeriodic(QStringLiteral("C1"), QStringLiteral("100"),
                      QStringLiteral("Manutenzione caldaia"));
    QCOMPARE(field(&s, "cognome")->text(), QStringLiteral("ROSSI"));
    QCOMPARE(s.lines().size(), 1);
    QCOMPARE(cell(s, 0, Column::Article), QStringLiteral("Manutenzione caldaia"));
    QCOMPARE(labelText(&s, QStringLiteral("imponibile1")), QStringLiteral("100,00"));
    QCOMPARE(labelText(&s, QStringLiteral("imposta1")), QStringLiteral("20,00"));
    QCOMPARE(labelText(&s, QStringLiteral("totale")), QStringLiteral("120,00"));
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
    // A job whose quote is gone opens an empty composition.
    FattureScreen job(env.ctx());
    show(job);
    // A missing quote yields an empty, editable composition rather than an error.
    job.composeFromJob(QStringLiteral("non esiste"));
    QVERIFY(job.lines().isEmpty());
    QVERIFY(job.linesEditable());
}

void TestFatture::stockWarnings()
{
    test::TestEnv env;
    fixture(env);
    auto s = composing(env);
    // Nothing in stock: the warning, then the delete question for the new line.
    env.dialogs().queue(true);
    pickItem(s.get(), QStringLiteral("PRESA"));
    QVERIFY(env.dialogs().hasShown(QStringLiteral(
        "Attenzione: l'articolo Presa schuko si trova attualmente disponibile in Qt.0, per "
        "evitare errori nella gestione del magazzino, si consiglia di fare il carico "
        "magazzino prima di continuare")));
    QVERIFY(s->lines().isEmpty());
    // More than the 50 present: the quantity falls back to them.
    pickItem(s.get(), QStringLiteral("CAVO"));
    // 80 exceeds the 50 in stock: a warning, and the quantity is set to 50.
    editCell(s.get(), 0, int(Column::Quantity), QStringLiteral("80"));
    QVERIFY(env.dialogs().last().text.contains(
        QStringLiteral("la Qt. scaricata deve essere minore o uguale")));
    QCOMPARE(cell(*s, 0, Column::Quantity), QStringLiteral("50"));
    // Beyond the limit: refused, the editor still open.
    editCell(s.get(), 0, int(Column::Quantity), QStringLiteral("1500000"));
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Valore troppo alto!"));
    QVERIFY(s->findChild<QLineEdit *>(QStringLiteral("editorCella"))->isVisible());
    QCOMPARE(cell(*s, 0, Column::Quantity), QStringLiteral("50"));
}

void TestFatture::issuedDocumentIsReadOnly()
{
    test::TestEnv env;
    fixture(env);
    storeInvoice(env, QStringLiteral("F9"), QStringLiteral("Emesso"),
                 {{QStringLiteral("01"), QString(), QStringLiteral("Varie"), QStringLiteral("5,00"),
                   QString(), QString(), QString(), QStringLiteral("22")}},
                 {{QStringLiteral("num_fat"), 12}});
    FattureScreen s(env.ctx());
    show(s);
    click(&s, "af");
    clickEntry(&s, QStringLiteral("F9"), true);
    QCOMPARE(field(&s, "stato")->text(), QStringLiteral("Emesso"));
    // An issued document only allows duplication: update, print and save are off.
    QVERIFY(enabled(&s, "duplo"));
    QVERIFY(!enabled(&s, "agg"));
    QVERIFY(!enabled(&s, "STP"));
    QVERIFY(!enabled(&s, "sav"));
    QVERIFY(!s.linesEditable());
    // Clicking a cell of an issued document opens no editor.
    clickCell(&s, 0, int(Column::Quantity));
    QVERIFY(!s.findChild<QLineEdit *>(QStringLiteral("editorCella"))->isVisible());
    // The duplicate goes to its screen with the document.
    QSignalSpy asked(&s, &ui::Screen::openScreenRequested);
    click(&s, "duplo");
    // The first argument of the request names the duplication screen, and the issued document is
    // handed over through documentToPrint, num_fat included.
    QCOMPARE(asked.value(0).value(0).toString(), QStringLiteral("duplicazione"));
    QCOMPARE(env.ctx().documentToPrint->header.num_fat, 12);
}

void TestFatture::deletedCustomerKeepsNames()
{
    test::TestEnv env;
    fixture(env);
    storeInvoice(env, QStringLiteral("F3"), QStringLiteral("Non emesso"),
                 {{QStringLiteral("01"), QString(), QStringLiteral("Varie"), QStringLiteral("5,00"),
                   QString(), QString(), QString(), QStringLiteral("22")}},
                 {{QStringLiteral("ID_CLIENTE"), QStringLiteral("GONE")},
                  {QStringLiteral("cogn_cli"), QStringLiteral("BIANCHI")},
                  {QStringLiteral("nome_cli"), QStringLiteral("LUCA")},
                  {QStringLiteral("INDIRIZZO"), QStringLiteral("Corso Italia 9")}});
    // The customer code GONE matches no customer; opening and saving keep the names, address and
    // code stored in the header.
    FattureScreen s(env.ctx());
    show(s);
    click(&s, "af");
    clickEntry(&s, QStringLiteral("F3"), true);
    QCOMPARE(field(&s, "cognome")->text(), QStringLiteral("BIANCHI"));
    click(&s, "agg");
    click(&s, "sav");
    QCOMPARE(
        headerValue(env, kInvoices, QStringLiteral("F3"), QStringLiteral("cogn_cli")).toString(),
        QStringLiteral("BIANCHI"));
    QCOMPARE(
        headerValue(env, kInvoices, QStringLiteral("F3"), QStringLiteral("INDIRIZZO")).toString(),
        QStringLiteral("Corso Italia 9"));
    QCOMPARE(
        headerValue(env, kInvoices, QStringLiteral("F3"), QStringLiteral("ID_CLIENTE")).toString(),
        QStringLiteral("GONE"));
}

void TestFatture::deleteTakesLines()
{
    test::TestEnv env;
    fixture(env);
    storeInvoice(env, QStringLiteral("DELL'ACQUA"), QStringLiteral("Non emesso"),
                 {{QStringLiteral("01"), QString(), QStringLiteral("Varie")}});
    FattureScreen s(env.ctx());
    show(s);
    click(&s, "af");
    // Delete stays off until an archive entry is selected.
    QVERIFY(!enabled(&s, "cancell"));
    clickEntry(&s, QStringLiteral("DELL'ACQUA"), false);
    QVERIFY(enabled(&s, "cancell"));
    // Nothing queued, so the question is answered No; the text joins the code, two blanks, then
    // surname and first name.
    click(&s, "cancell"); // No
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Elimino > DELL'ACQUA  ROSSI MARIO ?"));
    QCOMPARE(test::count(env.ctx().db(), kInvoices), 1);
    env.dialogs().queue(true);
    // On yes the header and its lines are deleted and the list empties.
    click(&s, "cancell");
    QCOMPARE(test::count(env.ctx().db(), kInvoices), 0);
    QCOMPARE(test::count(env.ctx().db(), kLines), 0);
    QVERIFY(entries(&s).isEmpty());
}

void TestFatture::labourAndPriceLevels()
{
    test::TestEnv env;
    fixture(env);
    // QUADRO has a first price of 40,00 and a second level IMPONIBILE2 of 36,00, the price the
    // "l3" button applies.
    test::insertRow(env.ctx().db(), QStringLiteral("ARTICOLI_EURO"),
                    {{QStringLiteral("CODICE"), QStringLiteral("QUADRO")},
                     {QStringLiteral("DESCR_ESTESA"), QStringLiteral("Quadro 12 moduli")},
                     {QStringLiteral("IMPONIBILE"), money("40,00")},
                     {QStringLiteral("IMPONIBILE2"), money("36,00")}});
    auto s = composing(env);
    // "manopera" adds a MAN line and shows the hours field; 1,5 hours at 35,00 an hour gives
    // 52,50, written into the article text too.
    click(s.get(), "manopera");
    QCOMPARE(cell(*s, 0, Column::Code), QStringLiteral("MAN"));
    auto *hours = field(s.get(), "ore");
    QVERIFY(hours->isVisible());
    test::typeText(hours, QStringLiteral("1,5"));
    QCOMPARE(cell(*s, 0, Column::UnitPrice), QStringLiteral("52,50"));
    QCOMPARE(cell(*s, 0, Column::Article), QStringLiteral("Manodopera        ORE 1,5 X 35,00"));
    // L3 of the item selected in the list, on the current line.
    pickItem(s.get(), QStringLiteral("QUADRO"));
    QCOMPARE(cell(*s, 1, Column::UnitPrice), QStringLiteral("40,00"));
    click(s.get(), "l3");
    QCOMPARE(cell(*s, 1, Column::UnitPrice), QStringLiteral("36,00"));
    QTest::mouseMove(button(s.get(), "l3"));
    // An Enter event is sent explicitly so the tooltip text is set before it is read.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(button(s.get(), "l3"), &enter);
    QCOMPARE(button(s.get(), "l3")->toolTip(), QStringLiteral(" Cod.. QUADRO Listino-3-   36,00"));
    // A rate click with "Iva %" armed moves the line to that rate.
    clickCell(s.get(), 1, int(Column::Rate));
    // Rate button 3 is 4% here; the line moves there and its 36,00 shows up in the third taxable
    // label.
    clickRate(s.get(), 3);
    QCOMPARE(cell(*s, 1, Column::Rate), QStringLiteral("4"));
    QCOMPARE(labelText(s.get(), QStringLiteral("imponibile3")), QStringLiteral("36,00"));
}

void TestFatture::printHandOver()
{
    test::TestEnv env;
    fixture(env);
    auto s = composing(env);
    pickItem(s.get(), QStringLiteral("CAVO"));
    env.dialogs().queue(QStringLiteral("P1"));
    click(s.get(), "sav");
    QSignalSpy asked(s.get(), &ui::Screen::openScreenRequested);
    // With no printers the click shows an error and asks for no screen.
    env.printers().setInstalled({});
    click(s.get(), "STP");
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Nessuna stampante installata!"));
    QCOMPARE(asked.size(), 0);
    env.printers().setInstalled({QStringLiteral("Test")});
    click(s.get(), "STP");
    // With a printer the "reports" screen is requested and the saved document, its customer and
    // line count are published; the total 12,20 is 10,00 plus 22%.
    QCOMPARE(asked.value(0).value(0).toString(), QStringLiteral("reports"));
    const auto &v = env.ctx().values;
    QVERIFY(v.RICHIESTA_FATTURA);
    QCOMPARE(v.DOCUMENTO_CORRENTE, QStringLiteral("P1"));
    QCOMPARE(v.CLIENTE_CORRENTE, QStringLiteral("C1"));
    QCOMPARE(v.RIGHE_DOCUMENTO, 1);
    QVERIFY(env.ctx().documentToPrint);
    QCOMPARE(env.ctx().documentToPrint->totals.totalText, QStringLiteral("12,20"));
    QCOMPARE(env.ctx().documentToPrint->header.ID, QStringLiteral("P1"));
}

void TestFatture::newCustomerBack()
{
    test::TestEnv env;
    fixture(env);
    auto s = composing(env);
    QSignalSpy asked(s.get(), &ui::Screen::openScreenRequested);
    // "ncli" asks for the customer screen and raises NUOVO_CLIENTE_DA_FATTURA.
    click(s.get(), "ncli");
    QCOMPARE(asked.value(0).value(0).toString(), QStringLiteral("Clienti"));
    QVERIFY(env.ctx().values.NUOVO_CLIENTE_DA_FATTURA);
    // Cancelled on the customer screen: no code comes back, the block stays.
    env.ctx().values.CODICE_CLIENTE.clear();
    // On return an empty CODICE_CLIENTE keeps C1 and its fields.
    s->activate();
    QCOMPARE(field(s.get(), "cognome")->text(), QStringLiteral("ROSSI"));
    QCOMPARE(s->customerCode(), QStringLiteral("C1"));
    // Saved there: the new customer fills the block, code included.
    click(s.get(), "ncli");
    addCustomer(env, QStringLiteral("C9"), QStringLiteral("VERDI"), QStringLiteral("GIULIA"));
    env.ctx().values.CODICE_CLIENTE = QStringLiteral("C9");
    // A code set by the customer screen fills the block on return and clears the flag.
    s->activate();
    QCOMPARE(field(s.get(), "cognome")->text(), QStringLiteral("VERDI"));
    QCOMPARE(s->customerCode(), QStringLiteral("C9"));
    QVERIFY(!env.ctx().values.NUOVO_CLIENTE_DA_FATTURA);
}

void TestFatture::closeQuestion()
{
    test::TestEnv env;
    fixture(env);
    auto s = composing(env);
    // Closing mid-composition asks first; nothing queued means No, so the close is refused and
    // SALTA_CLIC is raised.
    QVERIFY(!s->close()); // No
    QVERIFY(env.ctx().values.SALTA_CLIC);
    QVERIFY(env.dialogs().last().text.startsWith(QStringLiteral("Si tenta di chiudere")));
    env.dialogs().queue(true);
    // On yes the screen closes and the operation ends.
    QVERIFY(s->close());
    QVERIFY(!env.ctx().values.OPERAZIONE_IN_CORSO);
}

int runFattureTests(int argc, char **argv)
{
    // Runs every slot of TestFatture and returns QTest's exit code, zero when all pass.
    TestFatture t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_fatture.moc"
