// The print screen end to end: a document screen hands its document over, a layout is
// chosen, "Stampa" numbers, prints and issues it (or prints a quote).
#include "../documents/docfixture.h"
#include "data/documents.h"
#include "data/fatturapa.h"
#include "data/layouts.h"
#include "data/xmlschema.h"
#include "documents/ddtscreen.h"
#include "documents/differitescreen.h"
#include "documents/emessiscreen.h"
#include "documents/fatturescreen.h"
#include "masterdata/clientiscreen.h"
#include "printing/recordingsurface.h"
#include "printing/ui/reportsscreen.h"
#include "printing/ui/videoscreen.h"

#include <QCheckBox>
#include <QDir>
#include <QItemSelectionModel>
#include <QProcess>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include <QRadioButton>
#include <QSignalSpy>

using namespace corvane;
using namespace corvane::test::docs;
using printing::ui::ReportsScreen;

namespace {

// Used both as the firm's VAT number and as its tax code. It also forms the name of every exported
// e-invoice file: IT, then this value, then a five-digit progressive such as _00001.xml.
const QString kFirmVat = QStringLiteral("01234567897");

// An invoice F1 of two lines (PRESA x2 from a stock of 10, a free line) for ROSSI, stored
// not issued; FATT 56. The firm and the customer have what the e-invoice needs.
void fixture(test::TestEnv &env, const QString &type = QStringLiteral("Fattura"))
{
    QSqlDatabase db = env.ctx().db();
    setParameters(env);
    // The built-in layouts must exist before any test picks "Predefinito" or "Preventivo senza
    // intestazione" by exact name through chooseLayout.
    data::layouts::ensureDefaults(db);
    test::insertRow(db, QStringLiteral("DITTA"),
                    {{QStringLiteral("DENOMINAZIONE"), QStringLiteral("Rossi Impianti Srl")},
                     {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Roma 1")},
                     {QStringLiteral("CAP"), QStringLiteral("20100")},
                     {QStringLiteral("LOCALITA"), QStringLiteral("Milano")},
                     {QStringLiteral("PROV"), QStringLiteral("MI")},
                     {QStringLiteral("PARTITA_IVA"), kFirmVat},
                     {QStringLiteral("COD_FISCALE"), kFirmVat}});
    // This tax code is the one invoiceFileAfterIssue expects inside <CodiceFiscale>. Blanking it
    // is the first case of refusedInvoiceNotNumbered.
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("ROSSI"), QStringLiteral("MARIO"),
                {{QStringLiteral("C_FISCALE"), QStringLiteral("RSSMRA80A01H501U")}});
    // PRESA starts with a stock of 10, so an unloaded two-piece line leaves 8. That is how
    // present() tells whether a print moved stock.
    addItem(env, QStringLiteral("PRESA"), QStringLiteral("Presa schuko"), "10,00", 22, 10.0);
    // These are the counters as last issued. The tests below expect the next invoice to take 57,
    // the next receipt 4 and the next transport document 10, each moving only its own counter.
    QVERIFY(data::documents::writeCounters(db, {56, 3, 9}).ok());
    // Stored as "Non emesso" with no number, so numbering and issuing are left to the print. The
    // date 2026-01-31 is the base of the 60-day due date and of the late-date warning.
    test::insertRow(db, QStringLiteral("ID_FATTURA"),
                    {{QStringLiteral("ID"), QStringLiteral("F1")},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("cogn_cli"), QStringLiteral("ROSSI")},
                     {QStringLiteral("nome_cli"), QStringLiteral("MARIO")},
                     {QStringLiteral("stato_doc"), QStringLiteral("Non emesso")},
                     {QStringLiteral("TIPO_DOC"), type},
                     {QStringLiteral("DATA_EMISSIONE"), QStringLiteral("2026-01-31")}});
    // Two lines at 22%: 2 × 10,00 plus 1 × 5,00 give a taxable 25,00, VAT 5,50 and a total of
    // 30,50, the figures the split-payment test checks. The second line has no item code, so it
    // can move no stock.
    addLines(env, QStringLiteral("FATTURE"), QStringLiteral("F1"),
             {{QStringLiteral("2"), QStringLiteral("PRESA"), QStringLiteral("Presa schuko"),
               QStringLiteral("10,00"), QString(), QString(), QString(), QStringLiteral("22")},
              {QStringLiteral("01"), QString(), QStringLiteral("Posa"), QStringLiteral("5,00"),
               QString(), QString(), QString(), QStringLiteral("22")}});
}

// The invoice opened from the archive and handed to the print screen.
std::unique_ptr<documents::FattureScreen> handedOver(test::TestEnv &env)
{
    // Returned rather than dropped: callers keep the invoice screen alive for the whole test, and
    // invoiceIssuedWithCopies activates it again after the print.
    auto s = std::make_unique<documents::FattureScreen>(env.ctx());
    show(*s);
    click(s.get(), "af");
    clickEntry(s.get(), QStringLiteral("F1"), true);
    // "STP" hands the selected F1 over for printing. A ReportsScreen built after this call works
    // on that document through the shared context.
    click(s.get(), "STP");
    return s;
}

void chooseLayout(ReportsScreen &r, const QString &name = QStringLiteral("Predefinito"))
{
    // QVERIFY in this helper returns only from the helper. A missing list or name marks the test
    // failed, but the caller's next lines still run.
    auto *l = r.findChild<QListWidget *>(QStringLiteral("elencoReport"));
    QVERIFY(l);
    const auto found = l->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    // The item is made current and then clicked at its centre, so the choice reaches the screen
    // both as a selection change and as a user's mouse click.
    l->setCurrentItem(found.first());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found.first()).center());
}

QVariant invoiceField(test::TestEnv &env, const char *field)
{
    // One column of the F1 header row. sixtyDaysStoredAsSecondDueDate expects a null value here
    // for a due date never set.
    return headerValue(env, QStringLiteral("ID_FATTURA"), QStringLiteral("F1"),
                       QString::fromLatin1(field));
}

QString exportFolder(test::TestEnv &env)
{
    // Taken from the context's data folder. The tests expect it to hold no files when a TestEnv
    // starts, and fileFailureLeavesIssued blocks this exact path.
    return data::fatturapa::exportFolder(env.ctx().dataFolder());
}

QStringList exportedFiles(test::TestEnv &env)
{
    // Files only, sorted by name, so the five-digit progressive puts _00001 before _00002 in the
    // list comparisons.
    return QDir(exportFolder(env)).entryList(QDir::Files, QDir::Name);
}

QByteArray exported(test::TestEnv &env, const QString &name)
{
    QFile f(QDir(exportFolder(env)).filePath(name));
    // A file that is missing or can't be opened gives an empty array, so the contains() checks on
    // it fail rather than crash.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Prints F1 handed over by the invoice screen: cash, one copy, no unload question asked
// twice.
void printInvoice(test::TestEnv &env)
{
    // The invoice screen stays in scope until the click on "Stampa" has run, so the handover lasts
    // for the whole print.
    auto invoices = handedOver(env);
    ReportsScreen r(env.ctx());
    show(r);
    chooseLayout(r);
    // Cash: the header stores it as CONTANTI and the e-invoice shows it as MP01.
    r.findChild<QRadioButton *>(QStringLiteral("opzione1"))->click(); // Contanti
    // Queued answers are taken in order: first the number of copies, then the question on
    // unloading stock.
    env.dialogs().queue(QStringLiteral("1"));
    // Yes to the unload question. notUnloadedWhenAsked shows this keeps the stock at 10 while the
    // invoice is still issued.
    env.dialogs().queue(true);
    click(&r, "allastampa");
}

double present(test::TestEnv &env)
{
    QSqlDatabase db = env.ctx().db();
    return data::scalar(
               db, QStringLiteral("SELECT QT_PRESENTE FROM MAGAZZINO_EURO WHERE CODICE = 'PRESA'"))
        .toDouble();
}

} // namespace

// Each slot builds its own TestEnv and fixture, so nothing carries over from one test to the next.
// Each _data slot feeds its rows to the slot of the same name.
class TestReports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void invoiceIssuedWithCopies();
    void receiptTakesItsCounter();
    void notUnloadedWhenAsked();
    void badCopies_data();
    void badCopies();
    void printerFailureIssuesNothing();
    void sixtyDaysStoredAsSecondDueDate();
    void stampaOnceForEachChoice();
    void transportAndDeferred();
    void duplicateChangesNothing();
    void previewNumbersNothing();
    void viewportBySize();
    void quotePrint();
    void refusedInvoiceNotNumbered_data();
    void refusedInvoiceNotNumbered();
    void invoiceFileAfterIssue();
    void fileFailureLeavesIssued();
    void deferredInvoiceExportsTd24();
    void olderTransportDocumentNumberAsked_data();
    void olderTransportDocumentNumberAsked();
    void emessiExportsSelectedRows();
    void customerFieldsReachTheFile();
};

void TestReports::invoiceIssuedWithCopies()
{
    test::TestEnv env;
    fixture(env);
    auto invoices = handedOver(env);
    ReportsScreen r(env.ctx());
    show(r);
    // "Stampa" stays disabled until a layout is chosen.
    QVERIFY(!enabled(&r, "allastampa"));
    chooseLayout(r);
    QVERIFY(enabled(&r, "allastampa"));
    r.findChild<QRadioButton *>(QStringLiteral("opzione1"))->click(); // Contanti
    // Three copies, then No to the unload question, so the stock is unloaded.
    env.dialogs().queue(QStringLiteral("3"));
    env.dialogs().queue(false); // No: unload
    click(&r, "allastampa");
    const auto &docs = env.printers().documents();
    // Three printed copies, and every one carries the same number 57 and the cash payment line.
    QCOMPARE(docs.size(), 3);
    for (const auto &d : docs) {
        const auto *number = d.surface->findText(QStringLiteral("Num. Progres. 57"));
        QVERIFY(number);
        QVERIFY(d.surface->findText(QStringLiteral("Pagamento contanti")));
    }
    QCOMPARE(invoiceField(env, "num_fat").toInt(), 57);
    QCOMPARE(invoiceField(env, "stato_doc").toString(), QStringLiteral("Emesso"));
    QCOMPARE(invoiceField(env, "PAGAMENTO").toString(), QStringLiteral("CONTANTI"));
    QCOMPARE(data::documents::readCounters(env.ctx().db())->FATT, 57);
    // Three copies but a single unload: 10 − 2 = 8, not 10 − 6.
    QCOMPARE(present(env), 8.0); // unloaded once
    QVERIFY(env.ctx().values.DOCUMENTO_STAMPATO);
    // After a successful print, "Stampa" is disabled again for this activation of the screen.
    QVERIFY(!enabled(&r, "allastampa"));
    // Back on the invoice screen: issued, no more changes.
    invoices->activate();
    // The handed-over invoice screen picks up the new state when activated: it shows "Emesso" and
    // no longer lets the document be changed.
    QCOMPARE(field(invoices.get(), "stato")->text(), QStringLiteral("Emesso"));
    QVERIFY(!enabled(invoices.get(), "agg"));
}

void TestReports::receiptTakesItsCounter()
{
    test::TestEnv env;
    // Same header stored as type RF, so the print takes the receipt counter: 3 becomes 4 while
    // FATT stays at 56.
    fixture(env, QStringLiteral("RF"));
    auto invoices = handedOver(env);
    ReportsScreen r(env.ctx());
    show(r);
    chooseLayout(r);
    env.dialogs().queue(QStringLiteral("1"));
    env.dialogs().queue(false);
    click(&r, "allastampa");
    QCOMPARE(env.printers().documents().size(), 1);
    QVERIFY(env.printers().documents()[0].surface->findText(QStringLiteral("Ricevuta Fiscale")));
    QCOMPARE(invoiceField(env, "num_rf").toInt(), 4);
    const auto c = data::documents::readCounters(env.ctx().db());
    QCOMPARE((QList<int>{c->FATT, c->RF}), (QList<int>{56, 4}));
}

void TestReports::notUnloadedWhenAsked()
{
    test::TestEnv env;
    fixture(env);
    auto invoices = handedOver(env);
    ReportsScreen r(env.ctx());
    show(r);
    chooseLayout(r);
    env.dialogs().queue(QStringLiteral("1"));
    env.dialogs().queue(true); // Yes: keep not unloading
    click(&r, "allastampa");
    // Stock still 10 yet the document is issued: the unload answer affects only the stock, not the
    // issuing.
    QCOMPARE(present(env), 10.0);
    QCOMPARE(invoiceField(env, "stato_doc").toString(), QStringLiteral("Emesso"));
}

void TestReports::badCopies_data()
{
    // Each row is an answer to the copies question that must stop the print: cancelled (a null
    // QVariant), empty, zero, negative or not a number.
    QTest::addColumn<QVariant>("answer");
    QTest::newRow("cancelled") << QVariant();
    QTest::newRow("empty") << QVariant(QString());
    QTest::newRow("zero") << QVariant(QStringLiteral("0"));
    QTest::newRow("negative") << QVariant(QStringLiteral("-2"));
    QTest::newRow("words") << QVariant(QStringLiteral("due"));
}

void TestReports::badCopies()
{
    QFETCH(QVariant, answer);
    test::TestEnv env;
    fixture(env);
    auto invoices = handedOver(env);
    ReportsScreen r(env.ctx());
    show(r);
    chooseLayout(r);
    // Snapshot of headers and counters before the click; a refused copies answer must leave both
    // exactly as they were.
    const QString before = test::dump(env.ctx().db(), QStringLiteral("ID_FATTURA")) +
                           test::dump(env.ctx().db(), QStringLiteral("NUMERI"));
    // Only the copies answer is queued for this case.
    env.dialogs().queue(answer);
    click(&r, "allastampa");
    QVERIFY(env.printers().documents().isEmpty());
    QCOMPARE(test::dump(env.ctx().db(), QStringLiteral("ID_FATTURA")) +
                 test::dump(env.ctx().db(), QStringLiteral("NUMERI")),
             before);
    QVERIFY(!env.ctx().values.DOCUMENTO_STAMPATO);
}

void TestReports::printerFailureIssuesNothing()
{
    test::TestEnv env;
    fixture(env);
    auto invoices = handedOver(env);
    ReportsScreen r(env.ctx());
    show(r);
    chooseLayout(r);
    // Stock and its history join the snapshot here, since a job that fails must leave unloading
    // undone as well as numbering.
    const QString before = test::dump(env.ctx().db(), QStringLiteral("ID_FATTURA")) +
                           test::dump(env.ctx().db(), QStringLiteral("NUMERI")) +
                           test::dump(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO")) +
                           test::dump(env.ctx().db(), QStringLiteral("STORICO_MAG_EURO"));
    // The recording printer accepts the pages but refuses the job at its end, the latest point a
    // print can fail.
    env.printers().setRefusal(printing::RecordingPrinters::Refusal::AtEnd);
    env.dialogs().queue(QStringLiteral("2"));
    env.dialogs().queue(false);
    click(&r, "allastampa");
    // The last dialog must report the failed print; the snapshot comparison then shows no number,
    // counter or stock moved.
    QVERIFY(env.dialogs().last().text.startsWith(QStringLiteral("Stampa non riuscita")));
    QCOMPARE(test::dump(env.ctx().db(), QStringLiteral("ID_FATTURA")) +
                 test::dump(env.ctx().db(), QStringLiteral("NUMERI")) +
                 test::dump(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO")) +
                 test::dump(env.ctx().db(), QStringLiteral("STORICO_MAG_EURO")),
             before);
    QVERIFY(!env.ctx().values.DOCUMENTO_STAMPATO);
}

void TestReports::sixtyDaysStoredAsSecondDueDate()
{
    test::TestEnv env;
    fixture(env);
    auto invoices = handedOver(env);
    ReportsScreen r(env.ctx());
    show(r);
    chooseLayout(r);
    // 60 days from 2026-01-31: 28 days reach 2026-02-28, 31 more reach 2026-03-31. The date
    // appears in scadenza2 as soon as the option is clicked.
    r.findChild<QRadioButton *>(QStringLiteral("opzione5"))->click(); // 60 gg
    QCOMPARE(field(&r, "scadenza2")->text(), QStringLiteral("31/03/2026"));
    env.dialogs().queue(QStringLiteral("1"));
    env.dialogs().queue(true);
    click(&r, "allastampa");
    QVERIFY(env.printers().documents()[0].surface->findText(
        QStringLiteral("Pagamento 60 gg da fattura al 31/03/2026")));
    // The 60-day term is stored as the second due date in ISO form, while the first stays null and
    // PAGAMENTO keeps a short label.
    QCOMPARE(invoiceField(env, "SCAD2").toString(), QStringLiteral("2026-03-31"));
    QVERIFY(invoiceField(env, "SCAD1").isNull());
    QCOMPARE(invoiceField(env, "PAGAMENTO").toString(), QStringLiteral("60 gg da f"));
}

void TestReports::stampaOnceForEachChoice()
{
    test::TestEnv env;
    fixture(env);
    auto invoices = handedOver(env);
    ReportsScreen r(env.ctx());
    show(r);
    chooseLayout(r);
    env.dialogs().queue(QStringLiteral("1"));
    env.dialogs().queue(true);
    click(&r, "allastampa");
    // The print disables "Stampa" at once.
    QVERIFY(!enabled(&r, "allastampa"));
    // Choosing a layout again without a new activation doesn't enable it.
    chooseLayout(r); // the same activation: the first-choice rule is spent
    QVERIFY(!enabled(&r, "allastampa"));
    // A new activation re-arms the first-choice rule, so the next layout choice enables "Stampa"
    // again.
    r.activate();
    chooseLayout(r);
    QVERIFY(enabled(&r, "allastampa"));
    // Pressed again on the issued document: refused, nothing printed or counted twice.
    env.dialogs().queue(QStringLiteral("1"));
    env.dialogs().queue(true);
    click(&r, "allastampa");
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Il documento è già stato emesso."));
    // The second press is refused, so the queued answers change nothing: still one printed
    // document, number 57 and counter 57.
    QCOMPARE(env.printers().documents().size(), 1);
    QCOMPARE(invoiceField(env, "num_fat").toInt(), 57);
    QCOMPARE(data::documents::readCounters(env.ctx().db())->FATT, 57);
}

void TestReports::transportAndDeferred()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    // A transport document for the same customer with one two-piece PRESA line, stored not issued
    // and with no number.
    test::insertRow(db, QStringLiteral("ID_DDT"),
                    {{QStringLiteral("ID"), QStringLiteral("T1")},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("stato_doc"), QStringLiteral("Non emesso")},
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("Ddt")}});
    addLines(env, QStringLiteral("FATTURE"), QStringLiteral("T1"),
             {{QStringLiteral("2"), QStringLiteral("PRESA"), QStringLiteral("Presa schuko")}});
    {
        documents::DdtScreen transport(env.ctx());
        show(transport);
        click(&transport, "af");
        clickEntry(&transport, QStringLiteral("T1"), true);
        click(&transport, "STP");
        ReportsScreen r(env.ctx());
        show(r);
        // No payment choice is shown for a transport document.
        QVERIFY(!r.findChild<QWidget *>(QStringLiteral("pagamento"))->isVisible());
        chooseLayout(r);
        // Two copies and No to unloading. The second copy is checked for number 10, the DDT
        // counter after 9.
        env.dialogs().queue(QStringLiteral("2"));
        env.dialogs().queue(false);
        click(&r, "allastampa");
        QCOMPARE(env.printers().documents().size(), 2);
        QVERIFY(
            env.printers().documents()[1].surface->findText(QStringLiteral("Num. Progres. 10")));
        QCOMPARE(headerValue(env, QStringLiteral("ID_DDT"), QStringLiteral("T1"),
                             QStringLiteral("stato_doc"))
                     .toString(),
                 QStringLiteral("Emesso"));
        QCOMPARE(data::documents::readCounters(db)->DDT, 10);
        // The transport print unloaded the goods: 10 − 2 = 8.
        QCOMPARE(present(env), 8.0);
    }
    // The same goods billed twice by deferred invoices: consecutive numbers, no stock.
    for (int expected : {57, 58}) {
        documents::DifferiteScreen deferred(env.ctx());
        show(deferred);
        click(&deferred, "af");
        clickEntry(&deferred, QStringLiteral("T1"), true);
        click(&deferred, "agg"); // issued transport documents print after "Mod./Completa"
        click(&deferred, "STP");
        ReportsScreen r(env.ctx());
        show(r);
        chooseLayout(r);
        // Only the copies answer is queued for the deferred print, and the stock stays at 8 after
        // both rounds.
        env.dialogs().queue(QStringLiteral("1"));
        click(&r, "allastampa");
        QCOMPARE(data::documents::readCounters(db)->FATT, expected);
        // Cleared by hand after each round, so the next round starts with the flag as the first
        // one did.
        env.ctx().values.OPERAZIONE_IN_CORSO = false;
    }
    QCOMPARE(
        test::count(db, QStringLiteral("ID_FATTURA"), QStringLiteral("TIPO_DOC = 'Fat.Diff.'")), 2);
    QCOMPARE(present(env), 8.0);
}

void TestReports::duplicateChangesNothing()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    // F1 is marked as already issued as number 57 while the counter sits at 70, so any renumbering
    // by the duplicate would show in the snapshot.
    data::exec(
        db,
        QStringLiteral(
            "UPDATE ID_FATTURA SET stato_doc = 'Emesso', num_fat = 57, PAGAMENTO = 'CONTANTI'"));
    QVERIFY(data::documents::writeCounters(db, {70, 3, 9}).ok());
    documents::FattureScreen invoices(env.ctx());
    show(invoices);
    click(&invoices, "af");
    clickEntry(&invoices, QStringLiteral("F1"), true);
    // "duplo" starts the duplicate print of the issued F1.
    click(&invoices, "duplo");
    const QString before = test::dump(db, QStringLiteral("ID_FATTURA")) +
                           test::dump(db, QStringLiteral("NUMERI")) +
                           test::dump(db, QStringLiteral("MAGAZZINO_EURO"));
    // Built with true, the screen shows the duplicate title and hides the payment choice.
    ReportsScreen d(env.ctx(), true);
    show(d);
    QCOMPARE(labelText(&d, QStringLiteral("titolo")), QStringLiteral("Duplicato documenti"));
    QVERIFY(!d.findChild<QWidget *>(QStringLiteral("pagamento"))->isVisible());
    for (int round = 1; round <= 2; ++round) {
        chooseLayout(d);
        // No dialogs are queued and none are needed: each click prints exactly one copy.
        click(&d, "allastampa"); // no copies asked: one copy
        QCOMPARE(env.printers().documents().size(), round);
    }
    const auto *page = env.printers().documents()[0].surface.get();
    QVERIFY(page->findText(QStringLiteral("Duplicato Fattura")));
    QVERIFY(page->findText(QStringLiteral("Num. Progres. 57")));
    // A duplicate carries no payment line of any kind.
    for (const auto &item : page->texts())
        QVERIFY2(!item.text.startsWith(QStringLiteral("Pagamento")), qPrintable(item.text));
    // Two duplicate prints left headers, counters and stock exactly as before.
    QCOMPARE(test::dump(db, QStringLiteral("ID_FATTURA")) +
                 test::dump(db, QStringLiteral("NUMERI")) +
                 test::dump(db, QStringLiteral("MAGAZZINO_EURO")),
             before);
}

void TestReports::previewNumbersNothing()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    // Sixty lines: two pages, stacked.
    QList<QStringList> more;
    // 58 more lines plus the fixture's 2 make 60, which the preview lays out on two pages.
    for (int i = 0; i < 58; ++i)
        more << QStringList{QStringLiteral("01"),
                            QString(),
                            QStringLiteral("Riga %1").arg(i),
                            QStringLiteral("1,00"),
                            QString(),
                            QString(),
                            QString(),
                            QStringLiteral("22")};
    addLines(env, QStringLiteral("FATTURE"), QStringLiteral("F1"), more);
    auto invoices = handedOver(env);
    ReportsScreen r(env.ctx());
    show(r);
    chooseLayout(r);
    const QString before = test::dump(db, QStringLiteral("ID_FATTURA")) +
                           test::dump(db, QStringLiteral("NUMERI")) +
                           test::dump(db, QStringLiteral("MAGAZZINO_EURO"));
    // Records each request to open another screen. Every click on "alvideo" must ask for the
    // "video" screen.
    QSignalSpy asked(&r, &ui::Screen::openScreenRequested);
    printing::ui::VideoScreen preview(env.ctx());
    for (int round = 0; round < 2; ++round) {
        click(&r, "alvideo");
        // Request number round, so round 0 checks the first click and round 1 the second.
        QCOMPARE(asked.value(round).value(0).toString(), QStringLiteral("video"));
        show(preview);
        // The pages as printed, with the number the print would give, every page marked.
        QCOMPARE(preview.pageCount(), 2);
        // The preview is recorded as a document flagged as preview. It shows the number 57 the
        // real print would give, without taking it.
        const auto &shown = env.printers().documents().last();
        QVERIFY(shown.preview);
        QVERIFY(shown.surface->findText(QStringLiteral("Num. Progres. 57")));
        int marks = 0, rows = 0;
        for (const auto &item : shown.surface->texts()) {
            // A bool adds as 0 or 1, so these count matching texts.
            marks += item.text == QLatin1String("ANTEPRIMA - documento non emesso");
            rows += item.text.startsWith(QLatin1String("Riga "));
        }
        // One "ANTEPRIMA" mark per page on two pages, and all 58 extra rows present.
        QCOMPARE(marks, 2);
        QCOMPARE(rows, 58);
    }
    // "Salva PDF": both pages, marked.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anteprima.pdf"));
    // The queued answer is the path the save dialog returns.
    env.dialogs().queue(path);
    click(&preview, "salvaPdf");
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // Waits up to 30 seconds for pdftotext to finish.
    QVERIFY(tool.waitForFinished(30000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    QCOMPARE(text.count(QStringLiteral("ANTEPRIMA - documento non emesso")), 2);
    // pdftotext ends each page with a form feed, so two of them mean two pages.
    QCOMPARE(text.count(QChar(u'\f')), 2);
    // Two previews and a saved PDF left headers, counters and stock untouched.
    QCOMPARE(test::dump(db, QStringLiteral("ID_FATTURA")) +
                 test::dump(db, QStringLiteral("NUMERI")) +
                 test::dump(db, QStringLiteral("MAGAZZINO_EURO")),
             before);
}

void TestReports::viewportBySize()
{
    // Three screen heights: 600 gets the smaller 175 × 105 mm viewport, while 768 and 1024 both
    // get 217 × 149 mm.
    QCOMPARE(printing::ui::VideoScreen::viewportMm(600), QSizeF(175, 105));
    QCOMPARE(printing::ui::VideoScreen::viewportMm(768), QSizeF(217, 149));
    QCOMPARE(printing::ui::VideoScreen::viewportMm(1024), QSizeF(217, 149));
}

void TestReports::quotePrint()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    // The fixture's firm is replaced by one with only a name and C_DEN set, so the heading checked
    // later comes from this row.
    data::exec(db, QStringLiteral("DELETE FROM DITTA")); // the firm of this test only
    test::insertRow(db, QStringLiteral("DITTA"),
                    {{QStringLiteral("DENOMINAZIONE"), QStringLiteral("Impianti Rossi")},
                     {QStringLiteral("C_DEN"), 1}});
    test::insertRow(db, QStringLiteral("ID_PREV"),
                    {{QStringLiteral("ID"), QStringLiteral("Q1")},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")}});
    // The quote is built by hand and placed in the context, not handed over by a document screen.
    data::documents::DocumentToPrint doc;
    doc.kind = data::documents::Kind::Quote;
    doc.TIPO_DOCUMENTO = QStringLiteral("P");
    doc.header.ID = QStringLiteral("Q1");
    doc.header.ID_CLIENTE = QStringLiteral("C1");
    doc.header.data_prev = QDate(2026, 12, 1);
    doc.header.data_consegna = QDate(2027, 1, 15);
    core::documents::DocumentLine l;
    l.qt = QStringLiteral("01");
    l.articolo = QStringLiteral("Quadro");
    l.unitario = QStringLiteral("100,00");
    l.percentIva = QStringLiteral("20");
    doc.lines = {l};
    doc.rates.labels = {QStringLiteral("20"), QString(), QString(), QString()};
    // Totals are computed from the single line: 1 × 100,00 at 20% gives 120,00 with VAT, the
    // amount searched for on the page below.
    doc.totals = core::documents::computeDocument(core::documents::DocumentKind::Quote, doc.lines,
                                                  doc.rates);
    env.ctx().documentToPrint = doc;
    auto &v = env.ctx().values;
    // Set by hand, as a quote request and its customer would be before the print screen opens.
    v.RICHIESTA_PREVENTIVO = true;
    v.CLIENTE_CORRENTE = QStringLiteral("C1");
    ReportsScreen r(env.ctx());
    show(r);
    QVERIFY(!r.findChild<QWidget *>(QStringLiteral("pagamento"))->isVisible());
    // The layout without heading clears CON_INTESTAZIONE, and choosing "Predefinito" sets it
    // again.
    chooseLayout(r, QStringLiteral("Preventivo senza intestazione"));
    QVERIFY(!v.CON_INTESTAZIONE);
    chooseLayout(r);
    QVERIFY(v.CON_INTESTAZIONE);
    // No to "OK per la stampa?": nothing printed, the delivery date kept all the same.
    click(&r, "allastampa");
    QCOMPARE(env.dialogs().last().text, QStringLiteral("OK per la stampa?"));
    QVERIFY(env.printers().documents().isEmpty());
    QCOMPARE(headerValue(env, QStringLiteral("ID_PREV"), QStringLiteral("Q1"),
                         QStringLiteral("data_consegna"))
                 .toString(),
             QStringLiteral("2027-01-15"));
    // The refusal clears the current customer, yet the later print still shows the customer's
    // surname.
    QVERIFY(v.CLIENTE_CORRENTE.isEmpty());
    // Yes: printed, the firm's heading and the price with VAT; "Stampa" at once again.
    QVERIFY(enabled(&r, "allastampa"));
    // Each queued yes gives one print, two in all: for a quote "Stampa" stays enabled after
    // printing, unlike an issued invoice.
    for (int round = 1; round <= 2; ++round) {
        env.dialogs().queue(true);
        click(&r, "allastampa");
        QCOMPARE(env.printers().documents().size(), round);
    }
    const auto *page = env.printers().documents().last().surface.get();
    QVERIFY(page->findText(QStringLiteral("Impianti Rossi")));
    QVERIFY(page->findText(QStringLiteral("ROSSI"))); // the customer kept for the second print
    bool vatIncluded = false;
    for (const auto &item : page->texts())
        vatIncluded = vatIncluded || item.text.contains(QLatin1String("120,00"));
    QVERIFY(vatIncluded);
}

void TestReports::refusedInvoiceNotNumbered_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("expected");
    // Each row holds an SQL change that makes F1 unfit for an e-invoice, and the text the refusal
    // message must contain.
    QTest::newRow("no tax code") << QStringLiteral("UPDATE CLIENTI SET C_FISCALE = ''")
                                 << QStringLiteral("(SdI 00417)");
    QTest::newRow("placeholder description")
        << QStringLiteral("UPDATE FATTURE SET articolo = 'Inserire la descrizione !' WHERE "
                          "articolo = 'Posa'")
        << QStringLiteral("Riga 2: descrizione mancante");
    // 5% matches none of the configured rate slots.
    QTest::newRow("rate of no slot") << QStringLiteral("UPDATE FATTURE SET PERCENT_IVA = '5'")
                                     << QStringLiteral("aliquota IVA 5% non presente");
    QTest::newRow("firm with a wrong VAT number")
        << QStringLiteral("UPDATE DITTA SET PARTITA_IVA = '01234567890'")
        << QStringLiteral("(SdI 00301)");
}

void TestReports::refusedInvoiceNotNumbered()
{
    QFETCH(QString, change);
    QFETCH(QString, expected);
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    // The change is made before the snapshot, so "before" already holds the broken data and only
    // the print could alter it.
    QVERIFY(data::exec(db, change));
    // FATTURE_SDI joins the snapshot, so an e-invoice record written for a refused invoice would
    // show.
    const auto tables = {QStringLiteral("ID_FATTURA"), QStringLiteral("FATTURE"),
                         QStringLiteral("NUMERI"), QStringLiteral("MAGAZZINO_EURO"),
                         QStringLiteral("FATTURE_SDI")};
    QString before;
    for (const QString &t : tables)
        before += test::dump(db, t);
    auto invoices = handedOver(env);
    ReportsScreen r(env.ctx());
    show(r);
    chooseLayout(r);
    env.dialogs().queue(QStringLiteral("1"));
    env.dialogs().queue(true);
    click(&r, "allastampa");
    // Refused before "Numero copie": nothing asked, printed, numbered or written.
    QCOMPARE(env.dialogs().pendingAnswers(), 2);
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY2(env.dialogs().last().text.contains(expected), qPrintable(env.dialogs().last().text));
    QVERIFY(env.printers().documents().isEmpty());
    QString after;
    for (const QString &t : tables)
        after += test::dump(db, t);
    QCOMPARE(after, before);
    QVERIFY(exportedFiles(env).isEmpty());
    QVERIFY(!env.ctx().values.DOCUMENTO_STAMPATO);
}

void TestReports::invoiceFileAfterIssue()
{
    test::TestEnv env;
    fixture(env);
    printInvoice(env);
    // The print numbered F1 as 57 before the e-invoice file was written.
    QCOMPARE(invoiceField(env, "num_fat").toInt(), 57);
    // The invoice's date is far behind today: warned before the copies, not refused.
    QVERIFY(std::any_of(env.dialogs().shown().cbegin(), env.dialogs().shown().cend(),
                        [](const auto &m) {
                            return m.icon == ui::Icon::Warning &&
                                   m.text.contains(QStringLiteral("oltre 12 giorni"));
                        }));
    // The first export takes progressive 00001.
    const QString name = QStringLiteral("IT") + kFirmVat + QStringLiteral("_00001.xml");
    QCOMPARE(exportedFiles(env), QStringList{name});
    // The last message is the information that names the written file.
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);
    QVERIFY(env.dialogs().last().text.endsWith(name));
    const QByteArray xml = exported(env, name);
    // The file must pass the FatturaPA schema before its key values are checked.
    QVERIFY(data::XmlSchema::fatturaPA().validate(xml));
    QVERIFY(xml.contains("<TipoDocumento>TD01</TipoDocumento>"));
    QVERIFY(xml.contains("<Numero>57</Numero>"));
    QVERIFY(xml.contains("<ModalitaPagamento>MP01</ModalitaPagamento>"));
    QVERIFY(xml.contains("<CodiceFiscale>RSSMRA80A01H501U</CodiceFiscale>"));
    // Exactly one FATTURE_SDI row ties number 57 of 2026 to F1.
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("FATTURE_SDI"),
                         QStringLiteral("NUMERO = 57 AND ANNO = 2026 AND ID_DOC = 'F1'")),
             1);
}

void TestReports::fileFailureLeavesIssued()
{
    test::TestEnv env;
    fixture(env);
    // A plain file where the folder should be: the folder cannot be made.
    QFile blocker(exportFolder(env));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    printInvoice(env);
    QCOMPARE(invoiceField(env, "num_fat").toInt(), 57);
    QCOMPARE(invoiceField(env, "stato_doc").toString(), QStringLiteral("Emesso"));
    // The invoice stays numbered, issued and printed although its file could not be written.
    QVERIFY(env.ctx().values.DOCUMENTO_STAMPATO);
    // The error names "Esporta FatturaPA", the command that writes the file again later.
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(env.dialogs().last().text.contains(QStringLiteral("\"Esporta FatturaPA\"")));
    QSqlDatabase db = env.ctx().db();
    // No SDI row and PROG_SDI still 0: the failed write took no progressive.
    QCOMPARE(test::count(db, QStringLiteral("FATTURE_SDI")), 0);
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT PROG_SDI FROM NUMERI")).toInt(), 0);
}

void TestReports::deferredInvoiceExportsTd24()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    // The fourth rate at 0% with its Natura.
    QVERIFY(
        data::exec(db, QStringLiteral("UPDATE PREFERENZE_EURO SET IVA4 = 0, NATURA4 = 'N6.7'")));
    test::insertRow(db, QStringLiteral("ID_DDT"),
                    {{QStringLiteral("ID"), QStringLiteral("T1")},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("stato_doc"), QStringLiteral("Non emesso")},
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("Ddt")}});
    addLines(env, QStringLiteral("FATTURE"), QStringLiteral("T1"),
             {{QStringLiteral("2"), QStringLiteral("PRESA"), QStringLiteral("Presa schuko")}});
    // The customer is given a VAT number before either print.
    QVERIFY(data::exec(db, QStringLiteral("UPDATE CLIENTI SET P_IVA = '12345678903'")));
    {
        documents::DdtScreen transport(env.ctx());
        show(transport);
        click(&transport, "af");
        clickEntry(&transport, QStringLiteral("T1"), true);
        click(&transport, "STP");
        ReportsScreen r(env.ctx());
        show(r);
        chooseLayout(r);
        env.dialogs().queue(QStringLiteral("1"));
        // Yes to unloading the stock, so the transport print stocks nothing out.
        env.dialogs().queue(true);
        click(&r, "allastampa");
    }
    // The transport print keeps its number.
    QCOMPARE(
        headerValue(env, QStringLiteral("ID_DDT"), QStringLiteral("T1"), QStringLiteral("num_ddt"))
            .toInt(),
        10);
    {
        documents::DifferiteScreen deferred(env.ctx());
        show(deferred);
        click(&deferred, "af");
        clickEntry(&deferred, QStringLiteral("T1"), true);
        click(&deferred, "agg");
        // The line at the 0% slot: reverse charge.
        clickCell(&deferred, 0, int(core::documents::Column::Rate));
        clickRate(&deferred, 4);
        click(&deferred, "STP");
        ReportsScreen r(env.ctx());
        show(r);
        chooseLayout(r);
        env.dialogs().queue(QStringLiteral("1"));
        // Only the copies answer is queued for the deferred print.
        click(&r, "allastampa");
        env.ctx().values.OPERAZIONE_IN_CORSO = false;
    }
    // The deferred invoice took 57 from the invoice counter.
    QCOMPARE(data::documents::readCounters(db)->FATT, 57);
    // The deferred invoice's row, with the transport document it bills and its lines.
    const QString code = QStringLiteral("FD202657");
    QCOMPARE(
        headerValue(env, QStringLiteral("ID_FATTURA"), code, QStringLiteral("ID_DDT")).toString(),
        QStringLiteral("T1"));
    QCOMPARE(
        headerValue(env, QStringLiteral("ID_FATTURA"), code, QStringLiteral("TIPO_DOC")).toString(),
        QStringLiteral("Fat.Diff."));
    // The billed line was copied under the deferred invoice with the 0% rate and its Natura.
    QCOMPARE(test::count(db, QStringLiteral("FATTURE"),
                         QStringLiteral("ID = ? AND NATURA = 'N6.7' AND PERCENT_IVA = '0'"),
                         {code}),
             1);
    const QStringList files = exportedFiles(env);
    QCOMPARE(files.size(), 1);
    const QByteArray xml = exported(env, files.first());
    QVERIFY2(data::XmlSchema::fatturaPA().validate(xml), xml.constData());
    // A deferred invoice is exported as TD24 and names the transport document's number 10 and
    // date.
    QVERIFY(xml.contains("<TipoDocumento>TD24</TipoDocumento>"));
    QVERIFY(xml.contains("<NumeroDDT>10</NumeroDDT>"));
    QVERIFY(xml.contains("<DataDDT>2026-12-12</DataDDT>"));
    QVERIFY(xml.contains("<Natura>N6.7</Natura>"));
    QVERIFY(xml.contains("<Numero>57</Numero>"));
}

// A transport document issued before its number was kept: the deferred print asks the
// number on its paper once; without a valid one nothing is issued.
void TestReports::olderTransportDocumentNumberAsked_data()
{
    QTest::addColumn<QVariant>("answer"); // to the question of the number
    QTest::addColumn<bool>("issued");
    // Surrounding spaces are accepted: " 7 " is stored as number 7 on T9.
    QTest::newRow("number given") << QVariant(QStringLiteral(" 7 ")) << true;
    QTest::newRow("cancelled") << QVariant() << false;
    QTest::newRow("not a number") << QVariant(QStringLiteral("sette")) << false;
    QTest::newRow("zero") << QVariant(QStringLiteral("0")) << false;
}

void TestReports::olderTransportDocumentNumberAsked()
{
    QFETCH(QVariant, answer);
    QFETCH(bool, issued);
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    QVERIFY(data::exec(db, QStringLiteral("UPDATE CLIENTI SET P_IVA = '12345678903'")));
    // T9 is already issued and dated but has no kept number, which is what makes the deferred
    // print ask for one.
    test::insertRow(db, QStringLiteral("ID_DDT"),
                    {{QStringLiteral("ID"), QStringLiteral("T9")},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("stato_doc"), QStringLiteral("Emesso")},
                     {QStringLiteral("DATA_EMISSIONE"), QStringLiteral("2026-12-01")},
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("Ddt")}});
    addLines(env, QStringLiteral("FATTURE"), QStringLiteral("T9"),
             {{QStringLiteral("2"), QStringLiteral("PRESA"), QStringLiteral("Presa schuko")}});
    {
        documents::DifferiteScreen deferred(env.ctx());
        show(deferred);
        click(&deferred, "af");
        clickEntry(&deferred, QStringLiteral("T9"), true);
        click(&deferred, "agg");
        click(&deferred, "STP");
        ReportsScreen r(env.ctx());
        show(r);
        chooseLayout(r);
        // The number question comes first; the copies answer follows it in the queue.
        env.dialogs().queue(answer);
        env.dialogs().queue(QStringLiteral("1")); // the copies
        click(&r, "allastampa");
        env.ctx().values.OPERAZIONE_IN_CORSO = false;
    }
    // The question is shown in every row, whatever the answer turns out to be.
    QVERIFY(env.dialogs().hasShown(
        QStringLiteral("Il DdT T9 è stato stampato prima che il suo numero venisse conservato: "
                       "indicare il numero stampato sul DdT")));
    const QStringList files = exportedFiles(env);
    if (!issued) {
        // Without a valid number nothing is issued: the counter stays at 56, no file is written
        // and num_ddt stays 0.
        QCOMPARE(data::documents::readCounters(db)->FATT, 56);
        QVERIFY(files.isEmpty());
        QCOMPARE(headerValue(env, QStringLiteral("ID_DDT"), QStringLiteral("T9"),
                             QStringLiteral("num_ddt"))
                     .toInt(),
                 0);
        return;
    }
    QCOMPARE(data::documents::readCounters(db)->FATT, 57);
    QCOMPARE(
        headerValue(env, QStringLiteral("ID_DDT"), QStringLiteral("T9"), QStringLiteral("num_ddt"))
            .toInt(),
        7);
    // With the number given, the file names DDT 7 with T9's own date.
    QCOMPARE(files.size(), 1);
    const QByteArray xml = exported(env, files.first());
    QVERIFY(xml.contains("<NumeroDDT>7</NumeroDDT>"));
    QVERIFY(xml.contains("<DataDDT>2026-12-01</DataDDT>"));
}

void TestReports::emessiExportsSelectedRows()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    printInvoice(env);
    const QString first = QStringLiteral("IT") + kFirmVat + QStringLiteral("_00001.xml");
    QCOMPARE(exportedFiles(env), QStringList{first});
    // An issued receipt beside it.
    test::insertRow(db, QStringLiteral("ID_FATTURA"),
                    {{QStringLiteral("ID"), QStringLiteral("R1")},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("stato_doc"), QStringLiteral("Emesso")},
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("RF")},
                     {QStringLiteral("num_rf"), 4},
                     {QStringLiteral("DATA_EMISSIONE"), QStringLiteral("2026-12-01")}});

    documents::EmessiScreen e(env.ctx());
    show(e);
    auto *grid = e.findChild<QTableView *>(QStringLiteral("GrigliaFatture"));
    auto *last = e.findChild<QLabel *>(QStringLiteral("ultimoFile"));
    QVERIFY(grid && last);
    // The grid lists both issued documents: row 0 is the invoice, row 1 the receipt.
    QCOMPARE(grid->model()->rowCount(), 2);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The label follows the current row: the invoice shows its last file name, the receipt none.
    QCOMPARE(last->text(), QStringLiteral("Ultima FatturaPA: ") + first);
    grid->setCurrentIndex(grid->model()->index(1, 0));
    QCOMPARE(last->text(), QStringLiteral("Ultima FatturaPA: nessun file"));

    // Both rows: the invoice again under a new name and the same number, the receipt
    // refused with its reason, all in one message.
    grid->selectAll();
    click(&e, "esportaFpa");
    const QString second = QStringLiteral("IT") + kFirmVat + QStringLiteral("_00002.xml");
    // The invoice is written again under the next progressive, 00002, keeping its number 57.
    QCOMPARE(exportedFiles(env), (QStringList{first, second}));
    const auto shown = env.dialogs().last();
    // One message reports every selected row; it shows an error icon because the receipt was
    // refused.
    QCOMPARE(shown.icon, ui::Icon::Error);
    QVERIFY2(shown.text.contains(QStringLiteral("Fattura n. 57 del 31/01/2026: scritto ") + second),
             qPrintable(shown.text));
    QVERIFY2(shown.text.contains(QStringLiteral("RF n. 4 del 01/12/2026: non esportato")),
             qPrintable(shown.text));
    QVERIFY(shown.text.contains(QStringLiteral("ricevute fiscali")));
    QVERIFY(exported(env, second).contains("<Numero>57</Numero>"));
    QVERIFY(exported(env, second).contains("<ProgressivoInvio>00002</ProgressivoInvio>"));
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QCOMPARE(last->text(), QStringLiteral("Ultima FatturaPA: ") + second);
    // Two SDI rows, one for each file written.
    QCOMPARE(test::count(db, QStringLiteral("FATTURE_SDI")), 2);
    // The refused receipt took no progressive.
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT PROG_SDI FROM NUMERI")).toInt(), 2);

    // Nothing selected: said, nothing written.
    grid->clearSelection();
    click(&e, "esportaFpa");
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Selezionare le fatture da esportare."));
    // Still two files after the empty selection.
    QCOMPARE(exportedFiles(env).size(), 2);
}

// The e-invoice fields typed on the customers screen (codes upper-cased by their keys)
// end up in the file of the next invoice.
void TestReports::customerFieldsReachTheFile()
{
    test::TestEnv env;
    fixture(env);
    {
        masterdata::ClientiScreen c(env.ctx());
        show(c);
        QCOMPARE(field(&c, "CODICE")->text(), QStringLiteral("C1"));
        // Split payment can't be ticked while the customer has no VAT number. Typing one enables
        // it, as the check below shows.
        QVERIFY(!c.findChild<QCheckBox *>(QStringLiteral("SCISSIONE"))->isEnabled());
        click(&c, "agg");
        QLineEdit *recipient = field(&c, "CODICE_DEST");
        recipient->clear();
        // Typed key by key, so the upper-casing on keys applies: "ufabcd1" becomes "UFABCD1".
        test::typeText(recipient, QStringLiteral("ufabcd1"));
        QCOMPARE(recipient->text(), QStringLiteral("UFABCD1"));
        QLineEdit *vat = field(&c, "P_IVA");
        vat->clear();
        test::typeText(vat, QStringLiteral("12345678903"));
        auto *split = c.findChild<QCheckBox *>(QStringLiteral("SCISSIONE"));
        QVERIFY(split->isEnabled());
        split->setChecked(true);
        click(&c, "sav");
        // Saving must show no dialog at all; on failure the texts of any dialogs shown are
        // printed.
        QVERIFY2(env.dialogs().shown().isEmpty(), qPrintable(env.dialogs().texts().join(';')));
    }
    // The next invoice printed after saving the customer carries the new fields into its file.
    printInvoice(env);
    const QString name = QStringLiteral("IT") + kFirmVat + QStringLiteral("_00001.xml");
    QCOMPARE(exportedFiles(env), QStringList{name});
    const QByteArray xml = exported(env, name);
    QVERIFY(xml.contains("<CodiceDestinatario>UFABCD1</CodiceDestinatario>"));
    // EsigibilitaIVA S marks the invoice as split payment.
    QVERIFY(xml.contains("<EsigibilitaIVA>S</EsigibilitaIVA>"));
    // Split payment: the customer pays the taxable 25,00 only, the VAT goes to the State.
    QVERIFY(xml.contains("<ImportoTotaleDocumento>30.50</ImportoTotaleDocumento>"));
    // The payment is the total less the VAT: 30,50 − 5,50 = 25,00.
    QVERIFY(xml.contains("<ImportoPagamento>25.00</ImportoPagamento>"));
}

// QTEST_MAIN creates the application and runs each private slot in declaration order.
QTEST_MAIN(TestReports)
#include "tst_reports.moc"
