/*
 * Qt Test suite for ProgrammazioneScreen, run through a test environment that owns the database,
 * the clock and a dialog recorder. Each test seeds COLLABORATORI, ID_PREV, CLIENTI or IMPEGNI_EURO
 * rows, sets today, queues the answer to the view question, and then activates the screen. It then
 * clicks the screen's lists and its add button, found by object name. Results are checked three
 * ways: the recorded dialog texts and icons, the widgets' contents, and the IMPEGNI_EURO rows read
 * back by storedJobs. The answer has to be queued before activate, because activation asks the
 * view question first.
 */
#include "core/jobs.h"
#include "data/database.h"
#include "jobs/programmazionescreen.h"
#include "support/testenv.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace corvane;
using jobs::ProgrammazioneScreen;

namespace {

// Expected dialog texts, compared exactly against what the environment records, so any change of
// wording in the screen must be copied here.
const QString kAskView = QStringLiteral("S= Visualizza Odierno, N= Visualizza Tutto");
const QString kNoCollaborators =
    QStringLiteral("Per proseguire è necessario caricare i Collaboratori");
const QString kChooseCollaborator = QStringLiteral("Selezionare un Collaboratore!");
const QString kChooseSomething = QStringLiteral("Selezionare un preventivo o una manutenzione!");
// Column order matters: storedJobs reads the values by index 0 to 9, so this list must keep
// exactly ten columns, matching its loop bound.
const QString kFields = QStringLiteral(
    "NRO, id_coll, COLLABORATORE, ID_CLIENTE, CLIENTE, DATA_CONSEGNA, NOTE, IMPORTO, "
    "STATO_LAVORI, ID_PREVENTIVO");

// Tests that depend on today (today-only visits, the shown month, dates written into jobs) call
// this before openScreen.
void setToday(test::TestEnv &env, int year, int month, int day)
{
    env.clock().set(QDateTime(QDate(year, month, day), QTime(9, 0)));
}

void addCollaborator(test::TestEnv &env, const QString &code, const QString &surname,
                     const QString &name)
{
    // The fixed address shows up at the end of each collaborator's list entry, as
    // collaboratorKeptOnReturn checks.
    test::insertRow(env.ctx().db(), QStringLiteral("COLLABORATORI"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("COGNOME"), surname},
                     {QStringLiteral("NOME"), name},
                     {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Po 3")}});
}

void addQuote(test::TestEnv &env, const QString &code, const QString &customer = "C1")
{
    // These values come back in quoteAndVisitInOneClick: in the detail labels, with ISO dates
    // shown as dd/MM/yyyy, and in the stored job row. The note's non-ASCII characters check that
    // they reach the NOTE column unchanged.
    test::insertRow(env.ctx().db(), QStringLiteral("ID_PREV"),
                    {{QStringLiteral("ID"), code},
                     {QStringLiteral("ID_CLIENTE"), customer},
                     {QStringLiteral("nome_cli"), QStringLiteral("Mario")},
                     {QStringLiteral("cogn_cli"), QStringLiteral("Rossi")},
                     {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Roma 1")},
                     {QStringLiteral("note"), QStringLiteral("2° piano, citofono §3")},
                     {QStringLiteral("data_prev"), QStringLiteral("2024-02-20")},
                     {QStringLiteral("data_consegna"), QStringLiteral("2024-03-15")},
                     {QStringLiteral("TOTALE_LIRE"), QStringLiteral("1.220,00")}});
}

// A customer and what its record plans; keys are CLIENTI's columns.
void addCustomer(test::TestEnv &env, const QString &code, QVariantMap plan)
{
    // CODICE always overrides any key in plan, while COGNOME and NOME are only defaults. The
    // default names are why the visit job in quoteAndVisitInOneClick stores the first name before
    // the surname.
    plan.insert(QStringLiteral("CODICE"), code);
    if (!plan.contains(QStringLiteral("COGNOME")))
        plan.insert(QStringLiteral("COGNOME"), QStringLiteral("Verdi"));
    if (!plan.contains(QStringLiteral("NOME")))
        plan.insert(QStringLiteral("NOME"), QStringLiteral("Anna"));
    test::insertRow(env.ctx().db(), QStringLiteral("CLIENTI"), plan);
}

QVariantMap monthly(int day, const QString &what = QStringLiteral("Controllo quadro"))
{
    // GIORNO is the day of the month the visit falls on. The integer cost 1000000 is expected to
    // be listed as "100,00" in the entry's cost column.
    return {{QStringLiteral("MANUT_PERIODICA"), what},
            {QStringLiteral("GIORNO"), day},
            {QStringLiteral("COSTO_PERIODICO"), 1000000}}; // ten-thousandths: 100,00
}

void addJob(test::TestEnv &env, const QString &number)
{
    // A job of collaborator T9 numbered 7. It makes the next jobs 8 and 9, so numbering continues
    // from the highest NRO rather than restarting at 1.
    test::insertRow(env.ctx().db(), QStringLiteral("IMPEGNI_EURO"),
                    {{QStringLiteral("NRO"), number},
                     {QStringLiteral("id_coll"), QStringLiteral("T9")},
                     {QStringLiteral("STATO_LAVORI"), QStringLiteral("C")}});
}

// The screen shown and activated with the given answer to the view question.
std::unique_ptr<ProgrammazioneScreen> openScreen(test::TestEnv &env, bool todayOnly)
{
    auto s = std::make_unique<ProgrammazioneScreen>(env.ctx());
    // Shown before activation so that isVisible checks on child widgets can be true.
    s->show();
    // Queued before activate, since activation's first dialog is the view question and takes this
    // answer.
    env.dialogs().queue(todayOnly);
    s->activate();
    return s;
}

QListWidget *list(QWidget *s, const char *name)
{
    return s->findChild<QListWidget *>(QLatin1String(name));
}

void choose(QWidget *s, const char *name, int row)
{
    QListWidget *l = list(s, name);
    QVERIFY2(l && row < l->count(), name);
    // A real click at the item's centre makes the screen react as it would to a user, unlike
    // setting the current row. On failure, QVERIFY2 returns from this helper only, but the test is
    // still marked failed.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
}

void add(QWidget *s)
{
    // The object name "aggiungi" must match the screen's button, or the null pointer is
    // dereferenced.
    s->findChild<QPushButton *>(QStringLiteral("aggiungi"))->click();
}

QStringList entries(QWidget *s, const char *name)
{
    QStringList out;
    QListWidget *l = list(s, name);
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

// The stored jobs, one text per row with the fields of kFields joined by "|".
QStringList storedJobs(test::TestEnv &env)
{
    QStringList out;
    QSqlDatabase db = env.ctx().db();
    // ORDER BY rowid returns rows in insertion order, so indexes in the tests follow the order the
    // screen wrote them.
    QSqlQuery q = data::select(db, QStringLiteral("SELECT ") + kFields +
                                       QStringLiteral(" FROM IMPEGNI_EURO ORDER BY rowid"));
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < 10; ++i)
            values << q.value(i).toString();
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Each private slot is one test case. monthlyVisits_data supplies the rows, and QtTest runs
// monthlyVisits once per row.
class TestProgrammazione : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void entryPositions();
    void noCollaborators();
    void quoteWithoutCollaborator();
    void nothingChosen();
    void firstJobOfEmptyTable();
    void quoteAndVisitInOneClick();
    void monthlyVisits_data();
    void monthlyVisits();
    void datedVisitsByAnswer();
    void blankDescriptionsListNothing();
    void collaboratorKeptOnReturn();
    void quoteWithApostrophe();
    void unreadableQuoteNotChosen();
    void failedSecondRowLeavesNeither();
    void monthOfTheCollaborator();
    void askedOncePerActivation();
};

// The visit entry keeps its columns where the fixed-pitch list shows them.
void TestProgrammazione::entryPositions()
{
    // Fields in order: customer code, surname, name, description, date, cost.
    const core::jobs::Visit v{QStringLiteral("C0001"),    QStringLiteral("D'Annunzio"),
                              QStringLiteral("Gabriele"), QStringLiteral("Verifica impianto"),
                              QDate(2024, 3, 5),          QStringLiteral("120,00")};
    const QString e = core::jobs::visitEntry(v);
    // Fixed layout traced from these checks: code at 0 (10 wide), surname at 11 (15), name at 28
    // (15), description at 44 (50), date at 95 as dd/MM/yyyy (10), and cost at 109 (10), for 119
    // characters in all.
    QCOMPARE(e.mid(0, 10), QStringLiteral("C0001     "));
    QCOMPARE(e.mid(11, 15).trimmed(), QStringLiteral("D'Annunzio"));
    QCOMPARE(e.mid(28, 15).trimmed(), QStringLiteral("Gabriele"));
    QCOMPARE(e.mid(44, 50).trimmed(), QStringLiteral("Verifica impianto"));
    QCOMPARE(e.mid(95, 10), QStringLiteral("05/03/2024"));
    QCOMPARE(e.mid(109, 10).trimmed(), QStringLiteral("120,00"));
    QCOMPARE(e.size(), 119);
    // Long values are cut to their places; an invalid date leaves blanks.
    core::jobs::Visit longer = v;
    // A 30-character surname is cut to its 15 places, and the name still starts at 28. Cutting
    // therefore never shifts later columns.
    longer.surname = QString(30, QLatin1Char('x'));
    longer.date = QDate();
    const QString cut = core::jobs::visitEntry(longer);
    QCOMPARE(cut.mid(11, 15), QString(15, QLatin1Char('x')));
    QCOMPARE(cut.mid(28, 15).trimmed(), QStringLiteral("Gabriele"));
    QCOMPARE(cut.mid(95, 10), QString(10, QLatin1Char(' ')));

    // Quote entries: the code padded to 20, one space, the surname padded to 15, the name padded
    // to 15, then the address with its outer spaces trimmed.
    QCOMPARE(core::jobs::quoteEntry(QStringLiteral("PREV01"), QStringLiteral("Rossi"),
                                    QStringLiteral("Mario"), QStringLiteral(" Via Roma 1 ")),
             QStringLiteral("PREV01").leftJustified(20) + QLatin1Char(' ') +
                 QStringLiteral("Rossi").leftJustified(15) +
                 QStringLiteral("Mario").leftJustified(15) + QStringLiteral("Via Roma 1"));
}

void TestProgrammazione::noCollaborators()
{
    test::TestEnv env;
    addQuote(env, QStringLiteral("PREV01"));
    auto s = std::make_unique<ProgrammazioneScreen>(env.ctx());
    s->show();
    // Spies on the request to open another screen. With no collaborators, activation is expected
    // to ask for COLLABORATORI.
    QSignalSpy asked(s.get(), &ui::Screen::openScreenRequested);
    env.dialogs().queue(false);
    s->activate();
    // The view question still comes first and is followed by the warning. No other dialog appears.
    QCOMPARE(env.dialogs().texts(), (QStringList{kAskView, kNoCollaborators}));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    // QTRY_COMPARE lets the event loop run until the request arrives, in case it is sent after
    // activate returns.
    QTRY_COMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first().toString(), QStringLiteral("COLLABORATORI"));
    // Nothing else is done: the lists stay as they were.
    QCOMPARE(list(s.get(), "preventivi")->count(), 0);
    QCOMPARE(list(s.get(), "manutenzioni")->count(), 0);
}

void TestProgrammazione::quoteWithoutCollaborator()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addQuote(env, QStringLiteral("PREV01"));
    auto s = openScreen(env, false);
    choose(s.get(), "preventivi", 0);
    // Choosing a quote shows its detail box.
    QVERIFY(s->findChild<QGroupBox *>(QStringLiteral("dettaglioPreventivo"))->isVisible());
    env.dialogs().clear();
    add(s.get());
    // Adding without a collaborator warns and writes nothing. The next press then gets
    // kChooseSomething, which shows that the quote choice was dropped along with the warning.
    QCOMPARE(env.dialogs().texts(), QStringList{kChooseCollaborator});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("IMPEGNI_EURO")), 0);
    // The quote was cleared with the message: choosing the collaborator alone adds nothing.
    choose(s.get(), "collaboratori", 0);
    env.dialogs().clear();
    add(s.get());
    QCOMPARE(env.dialogs().texts(), QStringList{kChooseSomething});
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("IMPEGNI_EURO")), 0);
}

void TestProgrammazione::nothingChosen()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addQuote(env, QStringLiteral("PREV01"));
    auto s = openScreen(env, false);
    choose(s.get(), "collaboratori", 0);
    choose(s.get(), "preventivi", 0);
    add(s.get());
    // One click with a collaborator and a quote stores exactly one job. The second press finds no
    // quote chosen, because a successful add uses up the choice.
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("IMPEGNI_EURO")), 1);
    // Pressed again after one choice: one job, and the user is told why not two.
    env.dialogs().clear();
    add(s.get());
    QCOMPARE(env.dialogs().texts(), QStringList{kChooseSomething});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("IMPEGNI_EURO")), 1);
    // The same quote chosen again is a new choice.
    choose(s.get(), "preventivi", 0);
    add(s.get());
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("IMPEGNI_EURO")), 2);
}

void TestProgrammazione::firstJobOfEmptyTable()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addQuote(env, QStringLiteral("PREV01"));
    auto s = openScreen(env, false);
    choose(s.get(), "collaboratori", 0);
    choose(s.get(), "preventivi", 0);
    add(s.get());
    const QStringList jobs = storedJobs(env);
    QCOMPARE(jobs.size(), 1);
    // The first job of an empty table is numbered 1 and carries the chosen collaborator's code.
    QVERIFY2(jobs.first().startsWith(QStringLiteral("1|T1|")), qPrintable(jobs.first()));
    // The grid shows it at once.
    QCOMPARE(s->findChild<QTableView *>(QStringLiteral("schedaCollaboratore"))->model()->rowCount(),
             1);
}

void TestProgrammazione::quoteAndVisitInOneClick()
{
    test::TestEnv env;
    setToday(env, 2024, 3, 5);
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addQuote(env, QStringLiteral("PREV01"));
    // C2 plans one dated visit on today's date (5 March), so it is listed under the "today only"
    // answer.
    addCustomer(env, QStringLiteral("C2"),
                {{QStringLiteral("MANUT_1"), QStringLiteral("Verifica differenziali")},
                 {QStringLiteral("COSTO1"), QStringLiteral("80,00")},
                 {QStringLiteral("DATA_1"), QStringLiteral("2024-03-05")}});
    addJob(env, QStringLiteral("7"));
    auto s = openScreen(env, true);
    choose(s.get(), "collaboratori", 0);
    choose(s.get(), "preventivi", 0);
    // The label shows the name before the surname, both taken from the quote row.
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("cliente"))->text(),
             QStringLiteral("Mario Rossi"));
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("totEuro"))->text(), QStringLiteral("1.220,00"));
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("dataConsegna"))->text(),
             QStringLiteral("15/03/2024"));
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("dataDocumento"))->text(),
             QStringLiteral("20/02/2024"));
    choose(s.get(), "manutenzioni", 0);
    // Choosing a visit shows its date in the booking label.
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("prenotazione"))->text(),
             QStringLiteral("Data prenotazione 05/03/2024"));
    // One click with both a quote and a visit chosen stores two rows, after the existing job 7.
    add(s.get());
    const QStringList jobs = storedJobs(env);
    QCOMPARE(jobs.size(), 3);
    // Quote row traced: NRO 8, code T1, collaborator as surname, two spaces, name, then customer
    // code padded to 10 and customer name. Next come the quote's delivery date, note and total,
    // status S, and the quote code padded to 20.
    QCOMPARE(jobs[1], QStringLiteral("8|T1|Bianchi  Luca|C1        |Mario Rossi|2024-03-15|"
                                     "2° piano, citofono §3|1.220,00|S|") +
                          QStringLiteral("PREV01").leftJustified(20));
    // Visit row traced: NRO 9, the visit date as DATA_CONSEGNA, the description padded to 50 in
    // NOTE, and the cost padded to 14 in IMPORTO. ID_PREVENTIVO holds "§".
    QCOMPARE(jobs[2], QStringLiteral("9|T1|Bianchi  Luca|C2        |Anna Verdi|2024-03-05|") +
                          QStringLiteral("Verifica differenziali").leftJustified(50) +
                          QLatin1Char('|') + QStringLiteral("80,00").leftJustified(14) +
                          QStringLiteral("|S|§"));
    // A successful add shows no dialog besides the view question.
    QVERIFY(env.dialogs().texts() == QStringList{kAskView});
}

// Each case: the customer's day of the month, today, the answer; then the entry's date
// (empty: no entry).
void TestProgrammazione::monthlyVisits_data()
{
    QTest::addColumn<int>("monthDay");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<bool>("todayOnly");
    QTest::addColumn<QString>("listed");
    // The same day lists the visit under either answer.
    QTest::newRow("day 5 on 5 March, Yes") << 5 << QDate(2024, 3, 5) << true << "05/03/2024";
    QTest::newRow("day 5 on 5 March, No") << 5 << QDate(2024, 3, 5) << false << "05/03/2024";
    // A day later nothing is listed.
    QTest::newRow("day 5 on 6 March") << 5 << QDate(2024, 3, 6) << true << "";
    // Day 31 in 30-day April falls on the 30th, so 30 April lists it and 29 April does not, even
    // with the "all" answer.
    QTest::newRow("day 31 on 30 April") << 31 << QDate(2024, 4, 30) << true << "30/04/2024";
    QTest::newRow("day 31 on 29 April") << 31 << QDate(2024, 4, 29) << false << "";
    // Leap February: day 30 falls on the 29th. In 2023, day 29 falls on the 28th.
    QTest::newRow("day 30 on 29 February 2024") << 30 << QDate(2024, 2, 29) << true << "29/02/2024";
    QTest::newRow("day 29 on 28 February 2023") << 29 << QDate(2023, 2, 28) << true << "28/02/2023";
    QTest::newRow("day 31 on 31 March") << 31 << QDate(2024, 3, 31) << true << "31/03/2024";
    // Day 0 is never listed.
    QTest::newRow("day 0: none") << 0 << QDate(2024, 3, 31) << true << "";
}

void TestProgrammazione::monthlyVisits()
{
    QFETCH(int, monthDay);
    QFETCH(QDate, today);
    QFETCH(bool, todayOnly);
    QFETCH(QString, listed);
    test::TestEnv env;
    env.clock().set(QDateTime(today, QTime(9, 0)));
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addCustomer(env, QStringLiteral("C5"), monthly(monthDay));
    auto s = openScreen(env, todayOnly);
    const QStringList shown = entries(s.get(), "manutenzioni");
    if (listed.isEmpty()) {
        QCOMPARE(shown, QStringList());
        return;
    }
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().mid(95, 10), listed);
    QCOMPARE(shown.first().mid(44, 50).trimmed(), QStringLiteral("Controllo quadro"));
    QCOMPARE(shown.first().mid(109, 10).trimmed(), QStringLiteral("100,00"));
    // The "today's visits" label is visible only when the answer was "today only".
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("manutenzioniOdierne"))->isVisible(), todayOnly);
}

void TestProgrammazione::datedVisitsByAnswer()
{
    test::TestEnv env;
    setToday(env, 2024, 3, 5);
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    QVariantMap four;
    // Customer C1 gets four dated visits, on the 5th of January through April, with costs 10,00 to
    // 40,00.
    for (int k = 1; k <= 4; ++k) {
        four.insert(QStringLiteral("MANUT_%1").arg(k), QStringLiteral("Visita %1").arg(k));
        four.insert(QStringLiteral("COSTO%1").arg(k), QStringLiteral("%1,00").arg(k * 10));
        four.insert(QStringLiteral("DATA_%1").arg(k), QStringLiteral("2024-0%1-05").arg(k));
    }
    // DATA_2 is 5 February: today is DATA_3, 5 March.
    addCustomer(env, QStringLiteral("C1"), four);
    // C2's only visit, on 1 June, is not today.
    addCustomer(env, QStringLiteral("C2"),
                {{QStringLiteral("MANUT_1"), QStringLiteral("Altra visita")},
                 {QStringLiteral("DATA_1"), QStringLiteral("2024-06-01")}});
    {
        // The scope ends this screen before the second one opens.
        auto yes = openScreen(env, true);
        const QStringList shown = entries(yes.get(), "manutenzioni");
        // Under "today only" the test expects C1's four visits in slot order, while C2's June
        // visit is left out. Under the other answer all five are listed, with C2's last.
        QCOMPARE(shown.size(), 4);
        for (int k = 0; k < 4; ++k)
            QCOMPARE(shown[k].mid(44, 50).trimmed(), QStringLiteral("Visita %1").arg(k + 1));
        QCOMPARE(yes->findChild<QLabel *>(QStringLiteral("manutenzioniOdierne"))->text(),
                 QStringLiteral("Manutenzioni periodiche preventivate in data - 05/03/2024 -"));
    }
    auto no = openScreen(env, false);
    const QStringList all = entries(no.get(), "manutenzioni");
    QCOMPARE(all.size(), 5);
    QCOMPARE(all.last().mid(0, 10).trimmed(), QStringLiteral("C2"));
    QCOMPARE(all.last().mid(95, 10), QStringLiteral("01/06/2024"));
}

void TestProgrammazione::blankDescriptionsListNothing()
{
    test::TestEnv env;
    setToday(env, 2024, 3, 5);
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    // Descriptions made only of spaces are never listed, even when dated today. That holds for the
    // monthly slot as well as dated slots, so only "Visita 2" appears.
    QVariantMap plan = monthly(5, QStringLiteral("   "));
    plan.insert(QStringLiteral("MANUT_2"), QStringLiteral("Visita 2"));
    plan.insert(QStringLiteral("DATA_2"), QStringLiteral("2024-03-05"));
    plan.insert(QStringLiteral("MANUT_3"), QStringLiteral("  "));
    plan.insert(QStringLiteral("DATA_3"), QStringLiteral("2024-03-05"));
    addCustomer(env, QStringLiteral("C1"), plan);
    auto s = openScreen(env, true);
    const QStringList shown = entries(s.get(), "manutenzioni");
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().mid(44, 50).trimmed(), QStringLiteral("Visita 2"));
}

void TestProgrammazione::collaboratorKeptOnReturn()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addCollaborator(env, QStringLiteral("T2"), QStringLiteral("Verdi"), QStringLiteral("Anna"));
    addQuote(env, QStringLiteral("PREV01"));
    auto s = openScreen(env, false);
    // T2 is chosen. Then T3 is added and the screen is activated again, with a fresh answer
    // queued.
    choose(s.get(), "collaboratori", 1);
    addCollaborator(env, QStringLiteral("T3"), QStringLiteral("Neri"), QStringLiteral("Ugo"));
    env.dialogs().queue(false);
    s->activate();
    // The reload shows all three collaborators and keeps T2 chosen at row 1.
    QCOMPARE(list(s.get(), "collaboratori")->count(), 3);
    QCOMPARE(list(s.get(), "collaboratori")->currentRow(), 1);
    // Collaborator entry layout: code padded to 11, surname padded to 15, two spaces, name padded
    // to 15, one space, address.
    QCOMPARE(entries(s.get(), "collaboratori")[1],
             QStringLiteral("T2").leftJustified(11) + QStringLiteral("Verdi").leftJustified(15) +
                 QStringLiteral("  ") + QStringLiteral("Anna").leftJustified(15) +
                 QStringLiteral(" Via Po 3"));
    choose(s.get(), "preventivi", 0);
    add(s.get());
    // The job stores the kept collaborator, T2, with surname and name joined by two spaces.
    QVERIFY(storedJobs(env).value(0).startsWith(QStringLiteral("1|T2|Verdi  Anna|")));
}

void TestProgrammazione::quoteWithApostrophe()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addQuote(env, QStringLiteral("PREV01"));
    // A quote code with an apostrophe. The stored job carries C7, the customer of that quote, so
    // its row was read correctly.
    addQuote(env, QStringLiteral("Dell'Orto"), QStringLiteral("C7"));
    auto s = openScreen(env, false);
    choose(s.get(), "collaboratori", 0);
    choose(s.get(), "preventivi", 0);
    // Choosing a second quote replaces the first: the one click stores a single job.
    choose(s.get(), "preventivi", 1);
    add(s.get());
    const QStringList jobs = storedJobs(env);
    QCOMPARE(jobs.size(), 1);
    QVERIFY2(jobs.first().endsWith(QStringLiteral("Dell'Orto").leftJustified(20)),
             qPrintable(jobs.first()));
    QVERIFY(jobs.first().contains(QStringLiteral("|C7        |")));
}

void TestProgrammazione::unreadableQuoteNotChosen()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addQuote(env, QStringLiteral("PREV01"));
    addQuote(env, QStringLiteral("PREV02"), QStringLiteral("C7"));
    auto s = openScreen(env, false);
    choose(s.get(), "collaboratori", 0);
    choose(s.get(), "preventivi", 0);
    // The second quote goes away behind the screen's back.
    QSqlDatabase db = env.ctx().db();
    // The row is deleted after the list was filled, so the entry still shows but its record is
    // gone.
    QVERIFY(data::exec(db, QStringLiteral("DELETE FROM ID_PREV WHERE ID = 'PREV02'")));
    env.dialogs().clear();
    choose(s.get(), "preventivi", 1);
    // Choosing the vanished quote shows one dialog, hides the detail box and leaves no quote
    // chosen, so the add is refused with kChooseSomething.
    QCOMPARE(env.dialogs().shown().size(), 1);
    QVERIFY(!s->findChild<QGroupBox *>(QStringLiteral("dettaglioPreventivo"))->isVisible());
    add(s.get());
    QCOMPARE(env.dialogs().last().text, kChooseSomething);
    QCOMPARE(test::count(db, QStringLiteral("IMPEGNI_EURO")), 0);
}

void TestProgrammazione::failedSecondRowLeavesNeither()
{
    test::TestEnv env;
    setToday(env, 2024, 3, 5);
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addQuote(env, QStringLiteral("PREV01"));
    addCustomer(env, QStringLiteral("C5"), monthly(5));
    QSqlDatabase db = env.ctx().db();
    // The trigger aborts only inserts whose ID_PREVENTIVO is "§", which is the visit row. The
    // quote row of the same click must not remain either, as the count of 0 shows.
    QVERIFY(
        data::exec(db, QStringLiteral("CREATE TRIGGER visit_fails BEFORE INSERT ON IMPEGNI_EURO "
                                      "WHEN NEW.ID_PREVENTIVO = '§' "
                                      "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END")));
    auto s = openScreen(env, true);
    choose(s.get(), "collaboratori", 0);
    choose(s.get(), "preventivi", 0);
    choose(s.get(), "manutenzioni", 0);
    env.dialogs().clear();
    add(s.get());
    // One error dialog starts with the fixed prefix and carries the database's message.
    QCOMPARE(env.dialogs().shown().size(), 1);
    QVERIFY(
        env.dialogs().last().text.startsWith(QStringLiteral("Impossibile registrare i dati: ")));
    QVERIFY(env.dialogs().last().text.contains(QStringLiteral("disco pieno")));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(test::count(db, QStringLiteral("IMPEGNI_EURO")), 0);
    // Nothing was stored, so the collaborator's grid stays empty.
    QCOMPARE(s->findChild<QTableView *>(QStringLiteral("schedaCollaboratore"))->model()->rowCount(),
             0);
}

// The chosen collaborator's month: a few jobs a day, "+n" for the rest, all in the tip.
void TestProgrammazione::monthOfTheCollaborator()
{
    test::TestEnv env;
    setToday(env, 2024, 3, 5);
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    // Jobs 1 to 4 fall on 12 March and job 5 on 20 March, all for T1.
    for (int i = 1; i <= 5; ++i)
        test::insertRow(env.ctx().db(), QStringLiteral("IMPEGNI_EURO"),
                        {{QStringLiteral("NRO"), QString::number(i)},
                         {QStringLiteral("id_coll"), QStringLiteral("T1")},
                         {QStringLiteral("CLIENTE"), QStringLiteral("Cliente %1").arg(i)},
                         {QStringLiteral("DATA_CONSEGNA"),
                          i < 5 ? QStringLiteral("2024-03-12") : QStringLiteral("2024-03-20")}});
    auto s = openScreen(env, false);
    choose(s.get(), "collaboratori", 0);
    // Each day of the shown month has a label named "giorno" plus the day number.
    auto *busy = s->findChild<QLabel *>(QStringLiteral("giorno12"));
    QVERIFY(busy);
    // Each job is written as its NRO and customer. With four jobs, "+2" and no "Cliente 3", two
    // are written out, while the tooltip has one line per job, four in all.
    QVERIFY(busy->text().contains(QStringLiteral("1 Cliente 1")));
    QVERIFY(busy->text().contains(QStringLiteral("+2")));
    QVERIFY(!busy->text().contains(QStringLiteral("Cliente 3")));
    QCOMPARE(busy->toolTip().split(QLatin1Char('\n')).size(), 4);
    QVERIFY(s->findChild<QLabel *>(QStringLiteral("giorno20"))
                ->text()
                .contains(QStringLiteral("5 Cliente 5")));
    // The month shown first is today's month. The next-month button moves to April, where day 12
    // has no jobs.
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("meseMostrato"))->text(),
             QStringLiteral("Marzo 2024"));
    s->findChild<QPushButton *>(QStringLiteral("meseSuccessivo"))->click();
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("meseMostrato"))->text(),
             QStringLiteral("Aprile 2024"));
    QVERIFY(!s->findChild<QLabel *>(QStringLiteral("giorno12"))
                 ->text()
                 .contains(QStringLiteral("Cliente")));
}

// The question belongs to the activation, not to the screen's own messages.
void TestProgrammazione::askedOncePerActivation()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addQuote(env, QStringLiteral("PREV01"));
    auto s = openScreen(env, false);
    // Two presses with nothing chosen give two warnings, while the view question is asked only
    // once, at activation.
    add(s.get());
    add(s.get());
    QCOMPARE(env.dialogs().texts(),
             (QStringList{kAskView, kChooseCollaborator, kChooseCollaborator}));
}

int runProgrammazioneTests(int argc, char **argv)
{
    TestProgrammazione t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_programmazione.moc"
