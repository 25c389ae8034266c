// Issuing at print: the number, the copies, the unload, the writes and the counter stand
// or fall together.
#include "core/formats.h"
#include "data/database.h"
#include "data/issuing.h"
#include "support/testenv.h"

#include <QProcess>
#include <QtTest>

#include <cstdlib>

using namespace corvane;
using namespace corvane::data::documents;
using test::count;
using test::dump;

namespace {

// Used as both the document date and today in every request, which is where the expected
// DATA_EMISSIONE of 2026-01-31 comes from.
const QDate kDay(2026, 1, 31);

// Counters FATT 56, RF 3, DDT 9; invoice F1 and receipt R1 not issued, transport T1 not
// issued; CAVO with 3 in stock, PRESA with 10.
void fixture(test::TestEnv &env)
{
    QSqlDatabase db = env.ctx().db();
    QVERIFY(writeCounters(db, Counters{56, 3, 9}).ok());
    // Both rows start with num_fat and num_rf at 0, so any number read back after an issue was
    // written by that issue.
    for (const auto &[code, type] : {std::pair{"F1", "Fattura"}, std::pair{"R1", "RF"}})
        test::insertRow(db, QStringLiteral("ID_FATTURA"),
                        {{QStringLiteral("ID"), QString::fromLatin1(code)},
                         {QStringLiteral("TIPO_DOC"), QString::fromLatin1(type)},
                         {QStringLiteral("stato_doc"), QStringLiteral("Non emesso")},
                         {QStringLiteral("num_fat"), 0},
                         {QStringLiteral("num_rf"), 0}});
    test::insertRow(db, QStringLiteral("ID_DDT"),
                    {{QStringLiteral("ID"), QStringLiteral("T1")},
                     {QStringLiteral("stato_doc"), QStringLiteral("Non emesso")}});
    // CAVO's 3 lets two lines of 2 run it short. PRESA's 10 is what the tests see fall to 8 or 5.
    for (const auto &[code, present] : {std::pair{"CAVO", 3.0}, std::pair{"PRESA", 10.0}})
        test::insertRow(
            db, QStringLiteral("MAGAZZINO_EURO"),
            {{QStringLiteral("CODICE"), QString::fromLatin1(code)},
             {QStringLiteral("DESCR_ESTESA"), QStringLiteral("Descr ") + QString::fromLatin1(code)},
             {QStringLiteral("QT_PRESENTE"), present}});
}

// The quantity is passed as text, the form a document row holds it in; the description is fixed
// and the same for every line.
DocumentLine line(const QString &qt, const QString &code)
{
    DocumentLine l;
    l.qt = qt;
    l.codArt = code;
    l.articolo = QStringLiteral("riga");
    return l;
}

IssueRequest request(IssueKind kind, const QString &code)
{
    IssueRequest r;
    r.kind = kind;
    r.code = code;
    r.date = kDay;
    r.today = kDay;
    // With unload set, an issued document also takes its lines out of MAGAZZINO_EURO and writes
    // history rows.
    r.unload = true;
    // The first code is lower case with a trailing blank, yet the tests expect PRESA to fall from
    // 10 to 8, so the article is found past case and blanks; the second line has no code and a
    // quantity of 01.
    r.lines = {line(QStringLiteral("2"), QStringLiteral("presa ")),
               line(QStringLiteral("01"), QString())};
    return r;
}

// Reads one article's stock on hand as a number, so a test can compare it before and after an
// unload.
double present(test::TestEnv &env, const char *code)
{
    QSqlDatabase db = env.ctx().db();
    return data::scalar(db,
                        QStringLiteral("SELECT QT_PRESENTE FROM MAGAZZINO_EURO WHERE CODICE = ?"),
                        {QString::fromLatin1(code)})
        .toDouble();
}

// Dumps every table an issue can write, so equal text before and after an outcome proves it wrote
// nothing at all.
QString everything(test::TestEnv &env)
{
    QSqlDatabase db = env.ctx().db();
    QString out;
    for (const char *t : {"ID_FATTURA", "ID_DDT", "NUMERI", "MAGAZZINO_EURO", "STORICO_MAG_EURO"})
        out += dump(db, QString::fromLatin1(t));
    return out;
}

} // namespace

class TestIssuing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void issuesWithTheNextNumber_data();
    void issuesWithTheNextNumber();
    void secondIssueRefused();
    void failedPrintChangesNothing();
    void failedWriteChangesNothing();
    void negativeStockWarnsAndSkips();
    void deferredInvoiceRowAndNoStock();
    void unsavedRefused();
    void counterFull();
    void killedMidwayLeavesNothing_data();
    void killedMidwayLeavesNothing();
};

// Each row expects its own counter plus one (FATT 56 to 57, RF 3 to 4, DDT 9 to 10) and the other
// two untouched. A transport has no number column to check, hence the empty numberField. The
// history reason carries two blanks before the number.
void TestIssuing::issuesWithTheNextNumber_data()
{
    QTest::addColumn<IssueKind>("kind");
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("numberField");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QList<int>>("counters");
    QTest::newRow("invoice") << IssueKind::Invoice << "F1" << 57 << "num_fat"
                             << "Scarico per vendita Fatt. n.ro  57" << QList<int>{57, 3, 9};
    QTest::newRow("receipt") << IssueKind::Receipt << "R1" << 4 << "num_rf"
                             << "Scarico per vendita R.F. n.ro  4" << QList<int>{56, 4, 9};
    QTest::newRow("transport") << IssueKind::Transport << "T1" << 10 << ""
                               << "Scarico per vendita Ddt n.ro  10" << QList<int>{56, 3, 10};
}

void TestIssuing::issuesWithTheNextNumber()
{
    QFETCH(IssueKind, kind);
    QFETCH(QString, code);
    QFETCH(int, number);
    QFETCH(QString, numberField);
    QFETCH(QString, reason);
    QFETCH(QList<int>, counters);
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    IssueRequest r = request(kind, code);
    // Payment and the second due date are set so the invoice row can be checked to carry them;
    // SCAD[1] lands in SCAD2 while SCAD1 stays null.
    r.PAGAMENTO = QStringLiteral("60 gg da f");
    r.SCAD[1] = QDate(2026, 3, 31);
    QList<int> printed;
    // The print callback records each number it is given: it must be called once, with the number
    // that is then issued.
    const IssueOutcome o = issue(
        db, r,
        [&](int n) {
            printed << n;
            return true;
        },
        [](const QString &) {});
    QVERIFY2(o.issued(), qPrintable(o.message));
    QCOMPARE(o.number, number);
    QCOMPARE(printed, QList<int>{number});
    // Transports are kept in ID_DDT, invoices and receipts in ID_FATTURA.
    const QString table =
        kind == IssueKind::Transport ? QStringLiteral("ID_DDT") : QStringLiteral("ID_FATTURA");
    QCOMPARE(data::scalar(db,
                          QStringLiteral("SELECT stato_doc FROM ") + table +
                              QStringLiteral(" WHERE ID = ?"),
                          {code})
                 .toString(),
             QStringLiteral("Emesso"));
    QCOMPARE(data::scalar(db,
                          QStringLiteral("SELECT DATA_EMISSIONE FROM ") + table +
                              QStringLiteral(" WHERE ID = ?"),
                          {code})
                 .toString(),
             QStringLiteral("2026-01-31"));
    // Only the ID_FATTURA kinds carry a number column, payment and due dates.
    if (!numberField.isEmpty()) {
        QCOMPARE(data::scalar(db,
                              QStringLiteral("SELECT ") + numberField +
                                  QStringLiteral(" FROM ID_FATTURA WHERE ID = ?"),
                              {code})
                     .toInt(),
                 number);
        QCOMPARE(data::scalar(db, QStringLiteral("SELECT PAGAMENTO FROM ID_FATTURA WHERE ID = ?"),
                              {code})
                     .toString(),
                 QStringLiteral("60 gg da f"));
        QCOMPARE(
            data::scalar(db, QStringLiteral("SELECT SCAD2 FROM ID_FATTURA WHERE ID = ?"), {code})
                .toString(),
            QStringLiteral("2026-03-31"));
        QVERIFY(
            data::scalar(db, QStringLiteral("SELECT SCAD1 FROM ID_FATTURA WHERE ID = ?"), {code})
                .isNull());
    }
    const auto c = readCounters(db);
    // Only the counter of the issued kind may move.
    QCOMPARE((QList<int>{c->FATT, c->RF, c->DDT}), counters);
    // The sold pieces left the stock once, with their history row.
    QCOMPARE(present(env, "PRESA"), 8.0);
    // One history row with this reason: the lines were unloaded once.
    QCOMPARE(
        count(db, QStringLiteral("STORICO_MAG_EURO"), QStringLiteral("CAUSALE_MOV = ?"), {reason}),
        1);
}

void TestIssuing::secondIssueRefused()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    const auto print = [](int) { return true; };
    QVERIFY(
        issue(db, request(IssueKind::Invoice, QStringLiteral("F1")), print, [](const QString &) {
        }).issued());
    // Taken after the first issue, so the refusal is measured against the issued state: no second
    // number, no second unload and no second history row.
    const QString before = everything(env);
    const IssueOutcome again =
        issue(db, request(IssueKind::Invoice, QStringLiteral("F1")), print, [](const QString &) {});
    QCOMPARE(again.status, IssueOutcome::Refused);
    QCOMPARE(everything(env), before);
}

void TestIssuing::failedPrintChangesNothing()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    const QString before = everything(env);
    // A print callback that returns false fails the issue.
    const IssueOutcome o = issue(
        db, request(IssueKind::Invoice, QStringLiteral("F1")), [](int) { return false; },
        [](const QString &) {});
    QCOMPARE(o.status, IssueOutcome::Failed);
    // Nothing was written, so the counter is still 56, which is why the retry below is given 57.
    QCOMPARE(everything(env), before);
    // The reprint gets the same number.
    QCOMPARE(issue(
                 db, request(IssueKind::Invoice, QStringLiteral("F1")), [](int) { return true; },
                 [](const QString &) {})
                 .number,
             57);
}

void TestIssuing::failedWriteChangesNothing()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    const QString before = everything(env);
    // Makes the counter's UPDATE fail with this text. The print callback returns true, so only the
    // failed write stops the issue, and its message must reach the outcome.
    test::failWrites(db, QStringLiteral("NUMERI"), QStringLiteral("UPDATE"),
                     QStringLiteral("disco pieno"));
    const IssueOutcome o = issue(
        db, request(IssueKind::Invoice, QStringLiteral("F1")), [](int) { return true; },
        [](const QString &) {});
    QCOMPARE(o.status, IssueOutcome::Failed);
    QVERIFY(o.message.contains(QStringLiteral("disco pieno")));
    test::allowWrites(db, QStringLiteral("NUMERI"), QStringLiteral("UPDATE"));
    QCOMPARE(everything(env), before);
}

void TestIssuing::negativeStockWarnsAndSkips()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    IssueRequest r = request(IssueKind::Invoice, QStringLiteral("F1"));
    // Against CAVO 3 and PRESA 10: the first CAVO line leaves 3 - 2 = 1, the second needs 2, finds
    // 1 and is skipped with a warning, and PRESA ends at 10 - 5 = 5.
    r.lines = {line(QStringLiteral("2"), QStringLiteral("CAVO")),
               line(QStringLiteral("2"), QStringLiteral("CAVO")),
               line(QStringLiteral("5"), QStringLiteral("PRESA"))};
    QStringList warnings;
    QVERIFY(issue(
                db, r, [](int) { return true; }, [&](const QString &m) { warnings << m; })
                .issued());
    // The second CAVO line finds only the 1 the first left.
    QCOMPARE(warnings, QStringList{negativeStockMessage(QStringLiteral("Descr CAVO"))});
    // The message built from the fixture's description ends with this text, trailing blank
    // included.
    QVERIFY(warnings[0].endsWith(QStringLiteral("dell'articolo. ")));
    QCOMPARE(present(env, "CAVO"), 1.0);
    QCOMPARE(present(env, "PRESA"), 5.0);
}

void TestIssuing::deferredInvoiceRowAndNoStock()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    // A deferred invoice goes through with no code, where an invoice with no code is refused in
    // unsavedRefused. Its data comes from r.deferred.
    IssueRequest r = request(IssueKind::Deferred, QString());
    r.deferred.ID_CLIENTE = QStringLiteral("C1");
    r.deferred.TOTALE_EURO = QStringLiteral("24,40");
    // The regional reader takes the comma as the decimal separator.
    r.deferred.TOTALE_NUMERICO = core::readRegional(QStringLiteral("24,40"));
    r.deferred.DATA_EMISSIONE = kDay;
    const QString stock = dump(db, QStringLiteral("MAGAZZINO_EURO"));
    // The same request issued twice takes 57 and then 58, so deferred invoices share FATT with
    // ordinary invoices and each issue makes a new row.
    for (int expected : {57, 58})
        QCOMPARE(issue(
                     db, r, [](int) { return true; }, [](const QString &) {})
                     .number,
                 expected);
    QCOMPARE(count(db, QStringLiteral("ID_FATTURA"),
                   QStringLiteral("TIPO_DOC = 'Fat.Diff.' AND stato_doc = 'Emesso'")),
             2);
    QCOMPARE(count(db, QStringLiteral("ID_FATTURA"), QStringLiteral("num_fat = 58")), 1);
    // The stock is untouched, although the request has unload set and carries lines.
    QCOMPARE(dump(db, QStringLiteral("MAGAZZINO_EURO")), stock);
    QCOMPARE(readCounters(db)->FATT, 58);
}

void TestIssuing::unsavedRefused()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    const QString before = everything(env);
    bool printed = false;
    // An empty code, and a code with an apostrophe that no row holds, are both refused.
    for (const QString &code : {QString(), QStringLiteral("DELL'ORTO")}) {
        const IssueOutcome o = issue(
            db, request(IssueKind::Invoice, code), [&](int) { return printed = true; },
            [](const QString &) {});
        QCOMPARE(o.status, IssueOutcome::Refused);
    }
    // The print callback was never reached, so each refusal came before printing.
    QVERIFY(!printed);
    QCOMPARE(everything(env), before);
}

void TestIssuing::counterFull()
{
    test::TestEnv env;
    fixture(env);
    QSqlDatabase db = env.ctx().db();
    // With the invoice counter at 32767, no next number is given: the issue is refused with the
    // fixed counter-full message.
    QVERIFY(writeCounters(db, Counters{32767, 0, 0}).ok());
    const IssueOutcome o = issue(
        db, request(IssueKind::Invoice, QStringLiteral("F1")), [](int) { return true; },
        [](const QString &) {});
    QCOMPARE(o.status, IssueOutcome::Refused);
    QCOMPARE(o.message, counterFullMessage());
}

// point names the callback in runIssuingChild that ends the process. With "none" the issue
// finishes and the child exits 0.
void TestIssuing::killedMidwayLeavesNothing_data()
{
    QTest::addColumn<QString>("point");
    QTest::addColumn<bool>("issued");
    QTest::newRow("after an unload") << "unload" << false;
    QTest::newRow("while printing") << "print" << false;
    QTest::newRow("not killed") << "none" << true;
}

// A second process issues F1 and is killed at a point of the issue, as a power cut or a
// killed program would stop it: what it wrote is all there or none of it is.
void TestIssuing::killedMidwayLeavesNothing()
{
    QFETCH(QString, point);
    QFETCH(bool, issued);
    test::TestEnv env;
    fixture(env);
    const QString before = everything(env);
    QProcess child;
    // Runs this same test program again as a child. The extra arguments select the issuing child
    // and pass it the environment's folder and the kill point.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--issuing-child"), env.folder(), point});
    // Waits up to 60 seconds. Exit code 9 means the child was killed; 0 means its issue completed.
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitCode(), issued ? 0 : 9);
    // Opened only after the child has ended, so it reads what the child left behind.
    QSqlDatabase db = env.ctx().db();
    if (!issued) {
        QCOMPARE(everything(env), before);
        return;
    }
    // A completed issue in the child leaves what an issue in this process would: FATT 57, PRESA 10
    // - 2 = 8 and F1 issued.
    QCOMPARE(readCounters(db)->FATT, 57);
    QCOMPARE(present(env, "PRESA"), 8.0);
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT stato_doc FROM ID_FATTURA WHERE ID = 'F1'"))
                 .toString(),
             QStringLiteral("Emesso"));
}

int runIssuingChild(const QString &folder, const QString &point)
{
    // A context of its own on the test folder, so the child works through its own connection.
    ui::AppContext ctx(folder, {});
    IssueRequest r = request(IssueKind::Invoice, QStringLiteral("F1"));
    // PRESA leaves the stock first; CAVO then finds too few and warns.
    r.lines = {line(QStringLiteral("2"), QStringLiteral("PRESA")),
               line(QStringLiteral("5"), QStringLiteral("CAVO"))};
    // std::_Exit ends the process at once, with no destructors or flushing, as a power cut would.
    const auto die = [&point](const char *here) {
        if (point == QLatin1String(here))
            std::_Exit(9);
    };
    // CAVO, 3 in stock, cannot give 5, so the warning callback runs after PRESA has been unloaded:
    // "unload" kills the child with one unload already made, and "print" kills it inside the print
    // callback.
    const IssueOutcome o = issue(
        ctx.db(), r,
        [&](int) {
            die("print");
            return true;
        },
        [&](const QString &) { die("unload"); });
    // Returns 1 for an issue that did not go through, which differs from the kill's 9.
    return o.issued() ? 0 : 1;
}

int runIssuingTests(int argc, char **argv)
{
    // Runs the slots with the given arguments and returns QTest's result.
    TestIssuing t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_issuing.moc"
