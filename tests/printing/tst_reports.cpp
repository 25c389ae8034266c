// The print screen end to end: a document screen hands its document over, a layout is
// chosen, "Stampa" numbers, prints and issues it (or prints a quote).
#include "../documents/docfixture.h"
#include "data/documents.h"
#include "data/layouts.h"
#include "documents/ddtscreen.h"
#include "documents/differitescreen.h"
#include "documents/fatturescreen.h"
#include "printing/recordingsurface.h"
#include "printing/ui/reportsscreen.h"
#include "printing/ui/videoscreen.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QRadioButton>
#include <QSignalSpy>

using namespace corvane;
using namespace corvane::test::docs;
using printing::ui::ReportsScreen;

namespace {

// An invoice F1 of two lines (PRESA x2 from a stock of 10, a free line) for ROSSI, stored
// not issued; FATT 56.
void fixture(test::TestEnv &env, const QString &type = QStringLiteral("Fattura"))
{
    QSqlDatabase db = env.ctx().db();
    setParameters(env);
    data::layouts::ensureDefaults(db);
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("ROSSI"), QStringLiteral("MARIO"));
    addItem(env, QStringLiteral("PRESA"), QStringLiteral("Presa schuko"), "10,00", 22, 10.0);
    QVERIFY(data::documents::writeCounters(db, {56, 3, 9}).ok());
    test::insertRow(db, QStringLiteral("ID_FATTURA"),
                    {{QStringLiteral("ID"), QStringLiteral("F1")},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("cogn_cli"), QStringLiteral("ROSSI")},
                     {QStringLiteral("nome_cli"), QStringLiteral("MARIO")},
                     {QStringLiteral("stato_doc"), QStringLiteral("Non emesso")},
                     {QStringLiteral("TIPO_DOC"), type},
                     {QStringLiteral("DATA_EMISSIONE"), QStringLiteral("2026-01-31")}});
    addLines(env, QStringLiteral("FATTURE"), QStringLiteral("F1"),
             {{QStringLiteral("2"), QStringLiteral("PRESA"), QStringLiteral("Presa schuko"),
               QStringLiteral("10,00"), QString(), QString(), QString(), QStringLiteral("22")},
              {QStringLiteral("01"), QString(), QStringLiteral("Posa"), QStringLiteral("5,00"),
               QString(), QString(), QString(), QStringLiteral("22")}});
}

// The invoice opened from the archive and handed to the print screen.
std::unique_ptr<documents::FattureScreen> handedOver(test::TestEnv &env)
{
    auto s = std::make_unique<documents::FattureScreen>(env.ctx());
    show(*s);
    click(s.get(), "af");
    clickEntry(s.get(), QStringLiteral("F1"), true);
    click(s.get(), "STP");
    return s;
}

void chooseLayout(ReportsScreen &r, const QString &name = QStringLiteral("Predefinito"))
{
    auto *l = r.findChild<QListWidget *>(QStringLiteral("elencoReport"));
    QVERIFY(l);
    const auto found = l->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    l->setCurrentItem(found.first());
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(found.first()).center());
}

QVariant invoiceField(test::TestEnv &env, const char *field)
{
    return headerValue(env, QStringLiteral("ID_FATTURA"), QStringLiteral("F1"),
                       QString::fromLatin1(field));
}

double present(test::TestEnv &env)
{
    QSqlDatabase db = env.ctx().db();
    return data::scalar(
               db, QStringLiteral("SELECT QT_PRESENTE FROM MAGAZZINO_EURO WHERE CODICE = 'PRESA'"))
        .toDouble();
}

} // namespace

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
};

void TestReports::invoiceIssuedWithCopies()
{
    test::TestEnv env;
    fixture(env);
    auto invoices = handedOver(env);
    ReportsScreen r(env.ctx());
    show(r);
    QVERIFY(!enabled(&r, "allastampa"));
    chooseLayout(r);
    QVERIFY(enabled(&r, "allastampa"));
    r.findChild<QRadioButton *>(QStringLiteral("opzione1"))->click(); // Contanti
    env.dialogs().queue(QStringLiteral("3"));
    env.dialogs().queue(false); // No: unload
    click(&r, "allastampa");
    const auto &docs = env.printers().documents();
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
    QCOMPARE(present(env), 8.0); // unloaded once
    QVERIFY(env.ctx().values.DOCUMENTO_STAMPATO);
    QVERIFY(!enabled(&r, "allastampa"));
    // Back on the invoice screen: issued, no more changes.
    invoices->activate();
    QCOMPARE(field(invoices.get(), "stato")->text(), QStringLiteral("Emesso"));
    QVERIFY(!enabled(invoices.get(), "agg"));
}

void TestReports::receiptTakesItsCounter()
{
    test::TestEnv env;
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
    QCOMPARE(present(env), 10.0);
    QCOMPARE(invoiceField(env, "stato_doc").toString(), QStringLiteral("Emesso"));
}

void TestReports::badCopies_data()
{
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
    const QString before = test::dump(env.ctx().db(), QStringLiteral("ID_FATTURA")) +
                           test::dump(env.ctx().db(), QStringLiteral("NUMERI"));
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
    const QString before = test::dump(env.ctx().db(), QStringLiteral("ID_FATTURA")) +
                           test::dump(env.ctx().db(), QStringLiteral("NUMERI")) +
                           test::dump(env.ctx().db(), QStringLiteral("MAGAZZINO_EURO")) +
                           test::dump(env.ctx().db(), QStringLiteral("STORICO_MAG_EURO"));
    env.printers().setRefusal(printing::RecordingPrinters::Refusal::AtEnd);
    env.dialogs().queue(QStringLiteral("2"));
    env.dialogs().queue(false);
    click(&r, "allastampa");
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
    r.findChild<QRadioButton *>(QStringLiteral("opzione5"))->click(); // 60 gg
    QCOMPARE(field(&r, "scadenza2")->text(), QStringLiteral("31/03/2026"));
    env.dialogs().queue(QStringLiteral("1"));
    env.dialogs().queue(true);
    click(&r, "allastampa");
    QVERIFY(env.printers().documents()[0].surface->findText(
        QStringLiteral("Pagamento 60 gg da fattura al 31/03/2026")));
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
    QVERIFY(!enabled(&r, "allastampa"));
    chooseLayout(r); // the same activation: the first-choice rule is spent
    QVERIFY(!enabled(&r, "allastampa"));
    r.activate();
    chooseLayout(r);
    QVERIFY(enabled(&r, "allastampa"));
    // Pressed again on the issued document: refused, nothing printed or counted twice.
    env.dialogs().queue(QStringLiteral("1"));
    env.dialogs().queue(true);
    click(&r, "allastampa");
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Il documento è già stato emesso."));
    QCOMPARE(env.printers().documents().size(), 1);
    QCOMPARE(invoiceField(env, "num_fat").toInt(), 57);
    QCOMPARE(data::documents::readCounters(env.ctx().db())->FATT, 57);
}

void TestReports::transportAndDeferred()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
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
        QVERIFY(!r.findChild<QWidget *>(QStringLiteral("pagamento"))->isVisible());
        chooseLayout(r);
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
        env.dialogs().queue(QStringLiteral("1"));
        click(&r, "allastampa");
        QCOMPARE(data::documents::readCounters(db)->FATT, expected);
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
    data::exec(
        db,
        QStringLiteral(
            "UPDATE ID_FATTURA SET stato_doc = 'Emesso', num_fat = 57, PAGAMENTO = 'CONTANTI'"));
    QVERIFY(data::documents::writeCounters(db, {70, 3, 9}).ok());
    documents::FattureScreen invoices(env.ctx());
    show(invoices);
    click(&invoices, "af");
    clickEntry(&invoices, QStringLiteral("F1"), true);
    click(&invoices, "duplo");
    const QString before = test::dump(db, QStringLiteral("ID_FATTURA")) +
                           test::dump(db, QStringLiteral("NUMERI")) +
                           test::dump(db, QStringLiteral("MAGAZZINO_EURO"));
    ReportsScreen d(env.ctx(), true);
    show(d);
    QCOMPARE(labelText(&d, QStringLiteral("titolo")), QStringLiteral("Duplicato documenti"));
    QVERIFY(!d.findChild<QWidget *>(QStringLiteral("pagamento"))->isVisible());
    for (int round = 1; round <= 2; ++round) {
        chooseLayout(d);
        click(&d, "allastampa"); // no copies asked: one copy
        QCOMPARE(env.printers().documents().size(), round);
    }
    const auto *page = env.printers().documents()[0].surface.get();
    QVERIFY(page->findText(QStringLiteral("Duplicato Fattura")));
    QVERIFY(page->findText(QStringLiteral("Num. Progres. 57")));
    for (const auto &item : page->texts())
        QVERIFY2(!item.text.startsWith(QStringLiteral("Pagamento")), qPrintable(item.text));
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
    QSignalSpy asked(&r, &ui::Screen::openScreenRequested);
    printing::ui::VideoScreen preview(env.ctx());
    for (int round = 0; round < 2; ++round) {
        click(&r, "alvideo");
        QCOMPARE(asked.value(round).value(0).toString(), QStringLiteral("video"));
        show(preview);
        // The pages as printed, with the number the print would give, every page marked.
        QCOMPARE(preview.pageCount(), 2);
        const auto &shown = env.printers().documents().last();
        QVERIFY(shown.preview);
        QVERIFY(shown.surface->findText(QStringLiteral("Num. Progres. 57")));
        int marks = 0, rows = 0;
        for (const auto &item : shown.surface->texts()) {
            marks += item.text == QLatin1String("ANTEPRIMA - documento non emesso");
            rows += item.text.startsWith(QLatin1String("Riga "));
        }
        QCOMPARE(marks, 2);
        QCOMPARE(rows, 58);
    }
    // "Salva PDF": both pages, marked.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("anteprima.pdf"));
    env.dialogs().queue(path);
    click(&preview, "salvaPdf");
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    QVERIFY(tool.waitForFinished(30000));
    const QString text = QString::fromUtf8(tool.readAllStandardOutput());
    QCOMPARE(text.count(QStringLiteral("ANTEPRIMA - documento non emesso")), 2);
    QCOMPARE(text.count(QChar(u'\f')), 2);
    QCOMPARE(test::dump(db, QStringLiteral("ID_FATTURA")) +
                 test::dump(db, QStringLiteral("NUMERI")) +
                 test::dump(db, QStringLiteral("MAGAZZINO_EURO")),
             before);
}

void TestReports::viewportBySize()
{
    QCOMPARE(printing::ui::VideoScreen::viewportMm(600), QSizeF(175, 105));
    QCOMPARE(printing::ui::VideoScreen::viewportMm(768), QSizeF(217, 149));
    QCOMPARE(printing::ui::VideoScreen::viewportMm(1024), QSizeF(217, 149));
}

void TestReports::quotePrint()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    test::insertRow(db, QStringLiteral("DITTA"),
                    {{QStringLiteral("DENOMINAZIONE"), QStringLiteral("Impianti Rossi")},
                     {QStringLiteral("C_DEN"), 1}});
    test::insertRow(db, QStringLiteral("ID_PREV"),
                    {{QStringLiteral("ID"), QStringLiteral("Q1")},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")}});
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
    doc.totals = core::documents::computeDocument(core::documents::DocumentKind::Quote, doc.lines,
                                                  doc.rates);
    env.ctx().documentToPrint = doc;
    auto &v = env.ctx().values;
    v.RICHIESTA_PREVENTIVO = true;
    v.CLIENTE_CORRENTE = QStringLiteral("C1");
    ReportsScreen r(env.ctx());
    show(r);
    QVERIFY(!r.findChild<QWidget *>(QStringLiteral("pagamento"))->isVisible());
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
    QVERIFY(v.CLIENTE_CORRENTE.isEmpty());
    // Yes: printed, the firm's heading and the price with VAT; "Stampa" at once again.
    QVERIFY(enabled(&r, "allastampa"));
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

QTEST_MAIN(TestReports)
#include "tst_reports.moc"
