/*
 * Tests the collaborators' jobs screen over IMPEGNI_EURO. Choosing a collaborator in the list
 * fills numbered row labels, each a fixed-width text with a coloured light beside it. Clicking a
 * row shows the state buttons and the delete command, and a state click writes STATO_LAVORI at
 * once. A closed job gains a "Comp.Fatt" button that either hands its quote over by signal or asks
 * for a periodic invoice. A separate table view lists all jobs and prints them to the recording
 * printer surface, and the last test calls data::jobs::appendJobs directly to check numbering and
 * all-or-nothing inserts.
 */
#include "core/formats.h"
#include "data/database.h"
#include "data/jobs.h"
#include "documents/docfixture.h"
#include "documents/fatturescreen.h"
#include "jobs/lavorazioniscreen.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

using namespace corvane;
using jobs::LavorazioniScreen;

namespace {

const QString kTable = QStringLiteral("IMPEGNI_EURO");
// Shown once, as information, when a collaborator has more jobs than the screen has rows.
const QString kMaxRows =
    QStringLiteral("Il numero max di righe è stato raggiunto, eliminare eventuali voci obsolete");

// Every collaborator gets the same address, so list texts differ only in code, surname and name.
void addCollaborator(test::TestEnv &env, const QString &code, const QString &surname,
                     const QString &name)
{
    test::insertRow(env.ctx().db(), QStringLiteral("COLLABORATORI"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("COGNOME"), surname},
                     {QStringLiteral("NOME"), name},
                     {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Po 3")}});
}

// Defaults give a job for collaborator T1 in state "S" with the amount text "1.220,00"; the caller
// sets the number.
struct JobFixture
{
    QString number;
    QString state = QStringLiteral("S");
    QString quote = QStringLiteral("PREV01");
    QString note;
    QString date = QStringLiteral("2024-03-05");
    QString collaborator = QStringLiteral("T1");
    QString amount = QStringLiteral("1.220,00");
};

void addJob(test::TestEnv &env, const JobFixture &j)
{
    // Every quote except the "§" marker is stored padded to 20 characters, so the screen meets
    // both forms.
    test::insertRow(env.ctx().db(), kTable,
                    {{QStringLiteral("NRO"), j.number},
                     {QStringLiteral("id_coll"), j.collaborator},
                     {QStringLiteral("COLLABORATORE"), QStringLiteral("Bianchi  Luca")},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("CLIENTE"), QStringLiteral("Mario Rossi")},
                     {QStringLiteral("DATA_CONSEGNA"), j.date},
                     {QStringLiteral("NOTE"), j.note},
                     {QStringLiteral("IMPORTO"), j.amount},
                     {QStringLiteral("ID_PREVENTIVO"),
                      j.quote == QStringLiteral("§") ? j.quote : j.quote.leftJustified(20)},
                     {QStringLiteral("STATO_LAVORI"), j.state}});
}

// Each job's quote is "Q" followed by its number, which keeps the quotes of different jobs apart.
void addJobs(test::TestEnv &env, const QStringList &numbers,
             const QString &state = QStringLiteral("S"))
{
    for (const QString &n : numbers) {
        JobFixture j;
        j.number = n;
        j.state = state;
        j.quote = QStringLiteral("Q") + n;
        addJob(env, j);
    }
}

// The screen shown and activated, its first collaborator clicked in the list.
std::unique_ptr<LavorazioniScreen> openOn(test::TestEnv &env, int collaborator = 0)
{
    auto s = std::make_unique<LavorazioniScreen>(env.ctx());
    s->show();
    QApplication::setActiveWindow(s.get());
    s->activate();
    auto *list = s->findChild<QListWidget *>(QStringLiteral("collaboratori"));
    // qFatal stops the whole test run, not just the current test, when the list lacks the wanted
    // entry.
    if (!list || list->count() <= collaborator)
        qFatal("no collaborator %d in the list", collaborator);
    QListWidgetItem *item = list->item(collaborator);
    // The click goes to the viewport at the centre of the item's rect, the way a user selects the
    // collaborator.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    return s;
}

// Row and light labels are named "riga1", "luce1" and so on, counted from 1; a name that does not
// exist gives null.
QLabel *row(QWidget *s, int k)
{
    return s->findChild<QLabel *>(QStringLiteral("riga%1").arg(k));
}

QLabel *light(QWidget *s, int k)
{
    return s->findChild<QLabel *>(QStringLiteral("luce%1").arg(k));
}

QPushButton *invoiceCommand(QWidget *s, int k)
{
    return s->findChild<QPushButton *>(QStringLiteral("compFatt%1").arg(k));
}

QPushButton *command(QWidget *s, const char *name)
{
    return s->findChild<QPushButton *>(QLatin1String(name));
}

// Collects the texts of the visible row labels in order, up to LavorazioniScreen::MaxRows. Hidden
// labels are skipped, so the list's size equals the number of jobs on show.
QStringList shownRows(QWidget *s)
{
    QStringList out;
    for (int k = 1; k <= LavorazioniScreen::MaxRows; ++k)
        if (row(s, k)->isVisible())
            out << row(s, k)->text();
    return out;
}

void clickRow(QWidget *s, int k)
{
    QLabel *r = row(s, k);
    QTest::mouseClick(r, Qt::LeftButton, {}, r->rect().center());
}

void clickState(QWidget *s, const char *name)
{
    auto *b = s->findChild<QRadioButton *>(QLatin1String(name));
    // Clicks 4 px from the left edge and halfway down, so the click lands on the button whatever
    // the length of its label.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
}

QString storedState(test::TestEnv &env, const QString &number)
{
    QSqlDatabase db = env.ctx().db();
    return data::scalar(db, QStringLiteral("SELECT STATO_LAVORI FROM IMPEGNI_EURO WHERE NRO = ?"),
                        {number})
        .toString();
}

QStringList storedNumbers(test::TestEnv &env)
{
    QStringList out;
    QSqlDatabase db = env.ctx().db();
    // Ordered by SQLite's rowid, which is the order in which the rows were inserted.
    QSqlQuery q = data::select(db, QStringLiteral("SELECT NRO FROM IMPEGNI_EURO ORDER BY rowid"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

class TestLavorazioni : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void rowText_data();
    void rowText();
    void nineteenRowsAtMost();
    void collaboratorsRefilled();
    void stateChanges();
    void unknownState();
    void failedWritesSaid();
    void deleteTakesItsOwnJob();
    void quoteJobHandedOver_data();
    void quoteJobHandedOver();
    void periodicJobInvoiced();
    void allJobsListAndPrint();
    void printRefusedWithoutPrinter();
    void numbering();
};

// Each case: one job as stored, then the text of its row.
void TestLavorazioni::rowText_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("quote");
    QTest::addColumn<QString>("text");
    const QString stars(50, QLatin1Char('*'));
    // Row layout traced from this case: a space, the number padded to 3 and a space (1234 simply
    // runs to 4), the weekday abbreviation padded to 4, a space, the day-first date and two
    // spaces, then the customer. After that comes the note padded to 50 (50 stars when it is
    // empty), " °", the quote padded to 20, " C1 " and the amount.
    QTest::newRow("Tuesday, empty notes")
        << "7"
        << "2024-03-05"
        << ""
        << "PREV01"
        << QStringLiteral(" 7   Mart 05/03/2024  Mario Rossi          ") + stars +
               QStringLiteral(" °PREV01               C1 1.220,00");
    QTest::newRow("whole number past 999, Sunday")
        << "1234"
        << "2024-03-10"
        << "2° piano"
        << "PREV01"
        << QStringLiteral(" 1234 Dom  10/03/2024  Mario Rossi          ") +
               QStringLiteral("2° piano").leftJustified(50) +
               QStringLiteral(" °PREV01               C1 1.220,00");
    // "31/02/2024" is not a date the screen reads, so 20 blanks follow the number where its
    // padding, the weekday and the date would stand: 2 + 1 + 4 + 1 + 10 + 2 = 20.
    QTest::newRow("no date: blank, no weekday")
        << "8"
        << "31/02/2024"
        << "Dell'Orto"
        << "§"
        << QStringLiteral(" 8") + QString(20, QLatin1Char(' ')) +
               QStringLiteral("Mario Rossi          ") +
               QStringLiteral("Dell'Orto").leftJustified(50) +
               QStringLiteral(" °§                    C1 1.220,00");
    // The newline becomes a space and the note is cut at 50 characters: "riga uno " takes 9, which
    // leaves room for 41 of the 60 x's.
    QTest::newRow("note cut to 50, over two lines")
        << "9"
        << "2024-03-09" << QStringLiteral("riga uno\n") + QString(60, QLatin1Char('x')) << "PREV01"
        << QStringLiteral(" 9   Sab  09/03/2024  Mario Rossi          riga uno ") +
               QString(41, QLatin1Char('x')) + QStringLiteral(" °PREV01               C1 1.220,00");
}

void TestLavorazioni::rowText()
{
    QFETCH(QString, number);
    QFETCH(QString, date);
    QFETCH(QString, note);
    QFETCH(QString, quote);
    QFETCH(QString, text);
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    JobFixture j;
    j.number = number;
    j.date = date;
    j.note = note;
    j.quote = quote;
    addJob(env, j);
    auto s = openOn(env);
    // One stored job gives exactly one row, and the heading names the chosen collaborator by
    // surname and name.
    QCOMPARE(shownRows(s.get()), QStringList{text});
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("impegni"))->text(),
             QStringLiteral("Impegni di Bianchi Luca"));
}

void TestLavorazioni::nineteenRowsAtMost()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addCollaborator(env, QStringLiteral("T2"), QStringLiteral("Verdi"), QStringLiteral("Anna"));
    QStringList numbers;
    // Twenty jobs go to T1 and one to T2, so T1 overflows the rows by exactly one.
    for (int i = 1; i <= 20; ++i)
        numbers << QString::number(i);
    addJobs(env, numbers);
    JobFixture other;
    other.number = QStringLiteral("21");
    other.collaborator = QStringLiteral("T2");
    addJob(env, other);

    auto s = openOn(env);
    QCOMPARE(shownRows(s.get()).size(), 19);
    // The 19th job is the last one shown, and the limit message is the only dialog raised while
    // loading.
    QVERIFY(shownRows(s.get()).last().startsWith(QStringLiteral(" 19 ")));
    QCOMPARE(env.dialogs().texts(), QStringList{kMaxRows});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);

    env.dialogs().clear();
    clickRow(s.get(), 1);
    // The delete button's caption carries the number of the job in the clicked row.
    QCOMPARE(command(s.get(), "elimina")->text(), QStringLiteral("Elimino il rigo 1  ?"));
    env.dialogs().queue(true);
    command(s.get(), "elimina")->click();
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Elimino il rigo 1  ?")});
    const QStringList rows = shownRows(s.get());
    QCOMPARE(rows.size(), 19);
    // After job 1 is deleted, job 20 moves into view and the delete button hides until another row
    // is chosen; the table keeps 19 of T1's jobs plus T2's one.
    QVERIFY(rows.last().startsWith(QStringLiteral(" 20 ")));
    QVERIFY(!command(s.get(), "elimina")->isVisible());
    QCOMPARE(test::count(env.ctx().db(), kTable), 20);

    // The other collaborator's single job, nothing of the first one left over.
    env.dialogs().clear();
    auto *list = s->findChild<QListWidget *>(QStringLiteral("collaboratori"));
    // Switching to T2 must hide the rows and lights left over from T1 and must not repeat the
    // limit message.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(shownRows(s.get()).size(), 1);
    QVERIFY(!light(s.get(), 2)->isVisible());
    QVERIFY(env.dialogs().texts().isEmpty());
}

void TestLavorazioni::collaboratorsRefilled()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    auto s = openOn(env);
    auto *list = s->findChild<QListWidget *>(QStringLiteral("collaboratori"));
    // List text: the code padded to 11, the surname padded to 25, two spaces, the name padded to
    // 25, a space, then the address.
    QCOMPARE(list->item(0)->text(),
             QStringLiteral("T1").leftJustified(11) + QStringLiteral("Bianchi").leftJustified(25) +
                 QStringLiteral("  ") + QStringLiteral("Luca").leftJustified(25) +
                 QStringLiteral(" Via Po 3"));
    addCollaborator(env, QStringLiteral("T2"), QStringLiteral("Verdi"), QStringLiteral("Anna"));
    // activate() reloads the list, picking up T2 while row 0 stays selected.
    s->activate();
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->currentRow(), 0); // the chosen one stays chosen
}

void TestLavorazioni::stateChanges()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addJobs(env, {QStringLiteral("4")});
    auto s = openOn(env);
    QVERIFY(!s->findChild<QGroupBox *>(QStringLiteral("statoLavorazione"))->isVisible());
    QVERIFY(!invoiceCommand(s.get(), 1)->isVisible());
    // Each light carries the stored state letter in its "stato" property. The state group and
    // "Comp.Fatt" stay hidden until a row is clicked and the job is closed.
    QCOMPARE(light(s.get(), 1)->property("stato").toString(), QStringLiteral("S"));

    clickRow(s.get(), 1);
    QVERIFY(s->findChild<QGroupBox *>(QStringLiteral("statoLavorazione"))->isVisible());
    // The button that matches the stored state, "daIniziare" for "S", is marked by the
    // "evidenziata" property.
    QVERIFY(s->findChild<QRadioButton *>(QStringLiteral("daIniziare"))
                ->property("evidenziata")
                .toBool());

    // Closed, in progress, closed again: "Comp.Fatt" only while closed, each state stored at once.
    const std::pair<const char *, const char *> steps[] = {
        {"chiusa", "C"}, {"inCorso", "I"}, {"chiusa", "C"}};
    // Each click is stored at once: "chiusa" writes C and "inCorso" writes I. The invoice button
    // shows only while the letter is C.
    for (const auto &[button, letter] : steps) {
        clickState(s.get(), button);
        QCOMPARE(storedState(env, QStringLiteral("4")), QString::fromLatin1(letter));
        QCOMPARE(light(s.get(), 1)->property("stato").toString(), QString::fromLatin1(letter));
        QCOMPARE(invoiceCommand(s.get(), 1)->isVisible(), QByteArray(letter) == "C");
        QVERIFY(
            s->findChild<QRadioButton *>(QLatin1String(button))->property("evidenziata").toBool());
    }
    // A fresh read shows the same.
    auto again = openOn(env);
    QVERIFY(invoiceCommand(again.get(), 1)->isVisible());
    QVERIFY(env.dialogs().texts().isEmpty());
}

void TestLavorazioni::unknownState()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addJobs(env, {QStringLiteral("4")}, QStringLiteral("X"));
    auto s = openOn(env);
    QCOMPARE(light(s.get(), 1)->property("stato").toString(), QString());
    QVERIFY(light(s.get(), 1)->styleSheet().contains(QColor(160, 160, 160).name()));
    QVERIFY(!invoiceCommand(s.get(), 1)->isVisible());
    clickRow(s.get(), 1);
    for (const char *name : {"chiusa", "daIniziare", "inCorso"})
        QVERIFY(
            !s->findChild<QRadioButton *>(QLatin1String(name))->property("evidenziata").toBool());
}

void TestLavorazioni::failedWritesSaid()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addJobs(env, {QStringLiteral("4")});
    auto s = openOn(env);
    clickRow(s.get(), 1);
    test::failWrites(env.ctx().db(), kTable, QStringLiteral("UPDATE"),
                     QStringLiteral("disco pieno"));
    // The UPDATE fails, and the error dialog shows the database's text after a fixed prefix.
    // Neither the table nor the light changes, and no invoice button appears.
    clickState(s.get(), "chiusa");
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("Impossibile registrare i dati: disco pieno"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(storedState(env, QStringLiteral("4")), QStringLiteral("S"));
    QCOMPARE(light(s.get(), 1)->property("stato").toString(), QStringLiteral("S"));
    QVERIFY(!invoiceCommand(s.get(), 1)->isVisible());

    test::failWrites(env.ctx().db(), kTable, QStringLiteral("DELETE"),
                     QStringLiteral("file bloccato"));
    // The question is answered yes, but the DELETE fails, so the row stays both on screen and in
    // the table.
    env.dialogs().queue(true);
    command(s.get(), "elimina")->click();
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("Impossibile registrare i dati: file bloccato"));
    QCOMPARE(shownRows(s.get()).size(), 1);
    QCOMPARE(test::count(env.ctx().db(), kTable), 1);
}

void TestLavorazioni::deleteTakesItsOwnJob()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    // 123 is a prefix of 1234, so this pair shows whether deleting row 2 touches only job 1234.
    addJobs(env, {QStringLiteral("123"), QStringLiteral("1234")});
    auto s = openOn(env);
    clickRow(s.get(), 2);
    QCOMPARE(command(s.get(), "elimina")->text(), QStringLiteral("Elimino il rigo 1234  ?"));
    // No keeps it.
    command(s.get(), "elimina")->click();
    QCOMPARE(storedNumbers(env), (QStringList{QStringLiteral("123"), QStringLiteral("1234")}));
    // This time yes is queued, and only 1234 goes.
    env.dialogs().queue(true);
    command(s.get(), "elimina")->click();
    QCOMPARE(storedNumbers(env), QStringList{QStringLiteral("123")});
    QCOMPARE(shownRows(s.get()).size(), 1);
    QVERIFY(shownRows(s.get()).first().startsWith(QStringLiteral(" 123 ")));
}

// Each case: the closed jobs of one collaborator (number, quote, note), the row whose
// "Comp.Fatt" is clicked and the quote handed over.
void TestLavorazioni::quoteJobHandedOver_data()
{
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QStringList>("quotes");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<QString>("handed");
    QTest::newRow("third of 7, 12, 15")
        << QStringList{"7", "12", "15"} << QStringList{"Q7", "Q12", "Q15"}
        << QStringList{"", "", ""} << 3 << "Q15";
    // The same prefix pair as in deleteTakesItsOwnJob, with the click on the longer number.
    QTest::newRow("1234 after 123") << QStringList{"123", "1234"} << QStringList{"Q123", "Q1234"}
                                    << QStringList{"", ""} << 2 << "Q1234";
    QTest::newRow("degree sign in the note")
        << QStringList{"1"} << QStringList{"PREV 2"} << QStringList{"2° piano"} << 1 << "PREV 2";
    // A periodic job is one whose quote is "§". Here "§" sits only in the note, so Q9 must still
    // be handed over as a quote job.
    QTest::newRow("section sign in a quote's note")
        << QStringList{"1"} << QStringList{"Q9"} << QStringList{"vedi § 3"} << 1 << "Q9";
    QTest::newRow("apostrophe in the quote")
        << QStringList{"1"} << QStringList{"Dell'Orto"} << QStringList{""} << 1 << "Dell'Orto";
}

void TestLavorazioni::quoteJobHandedOver()
{
    QFETCH(QStringList, numbers);
    QFETCH(QStringList, quotes);
    QFETCH(QStringList, notes);
    QFETCH(int, clicked);
    QFETCH(QString, handed);
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    for (int i = 0; i < numbers.size(); ++i) {
        JobFixture j;
        j.number = numbers[i];
        j.quote = quotes[i];
        j.note = notes[i];
        j.state = QStringLiteral("C");
        addJob(env, j);
    }
    auto s = openOn(env);
    // A quote job raises jobInvoiceRequested with its quote, raises no periodic request and closes
    // the screen once.
    QSignalSpy handedOver(s.get(), &LavorazioniScreen::jobInvoiceRequested);
    QSignalSpy periodic(s.get(), &LavorazioniScreen::periodicInvoiceRequested);
    QSignalSpy closed(s.get(), &ui::Screen::closed);
    invoiceCommand(s.get(), clicked)->click();
    QCOMPARE(handedOver.size(), 1);
    // The quote was stored padded to 20, yet it arrives without the trailing blanks.
    QCOMPARE(handedOver.first().first().toString(), handed);
    QCOMPARE(periodic.size(), 0);
    QCOMPARE(closed.size(), 1);
    // Invoicing leaves the job as it was.
    QCOMPARE(test::count(env.ctx().db(), kTable, QStringLiteral("STATO_LAVORI = 'C'")),
             int(numbers.size()));
}

void TestLavorazioni::periodicJobInvoiced()
{
    test::TestEnv env;
    test::docs::setParameters(env, {20, 10, 4, QVariant()});
    test::docs::addCustomer(env, QStringLiteral("C1"), QStringLiteral("ROSSI"),
                            QStringLiteral("MARIO"));
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    JobFixture j;
    j.number = QStringLiteral("3");
    // The quote "§" makes this a periodic job, so "Comp.Fatt" emits periodicInvoiceRequested
    // instead of handing a quote over.
    j.quote = QStringLiteral("§");
    j.state = QStringLiteral("C");
    j.amount = QStringLiteral("100");
    j.note = QStringLiteral("Manutenzione quadro all'ingresso");
    addJob(env, j);
    auto s = openOn(env);

    // Wired as the main window wires it.
    documents::FattureScreen invoices(env.ctx());
    QObject::connect(s.get(), &LavorazioniScreen::periodicInvoiceRequested, &invoices,
                     &documents::FattureScreen::composePeriodic);
    QSignalSpy closed(s.get(), &ui::Screen::closed);
    invoices.show();
    invoices.activate();
    invoiceCommand(s.get(), 1)->click();
    auto label = [&](const char *name) {
        return invoices.findChild<QLabel *>(QLatin1String(name))->text();
    };
    // The amount "100" becomes 100,00 taxable, 20,00 tax and 120,00 total on a single invoice
    // line.
    QCOMPARE(label("imponibile1"), QStringLiteral("100,00"));
    QCOMPARE(label("imposta1"), QStringLiteral("20,00"));
    QCOMPARE(label("totale"), QStringLiteral("120,00"));
    QCOMPARE(invoices.lines().size(), 1);
    QCOMPARE(closed.size(), 0); // the jobs screen stays
    QVERIFY(s->isVisible());
}

void TestLavorazioni::allJobsListAndPrint()
{
    test::TestEnv env;
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    QStringList numbers;
    for (int i = 1; i <= 60; ++i)
        numbers << QString::number(i);
    addJobs(env, numbers);
    // Notes name each job, so each can be found in the printout; the last has none.
    QSqlDatabase db = env.ctx().db();
    // Jobs 1 to 59 get the note "lavoro N", and job 60 keeps an empty note.
    for (int i = 1; i < 60; ++i)
        data::exec(db, QStringLiteral("UPDATE IMPEGNI_EURO SET NOTE = ? WHERE NRO = ?"),
                   {QStringLiteral("lavoro %1").arg(i), QString::number(i)});
    auto s = openOn(env);
    // "stampa" stays hidden until the full list is shown with "mostra".
    QVERIFY(!command(s.get(), "stampa")->isVisible());
    command(s.get(), "mostra")->click();
    auto *all = s->findChild<QTableView *>(QStringLiteral("tutti"));
    QVERIFY(all->isVisible());
    QVERIFY(!row(s.get(), 1)->isVisible());
    QCOMPARE(all->model()->rowCount(), 60);
    // Column 3 shows the delivery date day first.
    QCOMPARE(all->model()->index(0, 3).data().toString(), QStringLiteral("05/03/2024"));

    command(s.get(), "stampa")->click();
    QCOMPARE(env.printers().documents().size(), 1);
    const auto &surface = *env.printers().documents().first().surface;
    // Sixty jobs need more than one printed page.
    QVERIFY(surface.pageCount() > 1);
    const auto texts = surface.texts();
    QCOMPARE(texts.first().text, QStringLiteral("LAVORAZIONI, SITUAZIONE DEL  12/12/2026"));
    QVERIFY(texts.first().bold);
    for (int i = 1; i < 60; ++i) {
        int found = 0;
        // Exact equality keeps "lavoro 1" from matching inside "lavoro 10". Finding each note
        // exactly once means no job is lost or repeated across page breaks.
        for (const auto &t : texts)
            found += t.text == QStringLiteral("lavoro %1").arg(i);
        QVERIFY2(found == 1, qPrintable(QStringLiteral("lavoro %1: %2").arg(i).arg(found)));
    }
    // The printout has one rule of 80 underscores per job, 60 in all.
    int rules = 0;
    for (const auto &t : texts)
        rules += t.text == QString(80, QLatin1Char('_'));
    QCOMPARE(rules, 60);
    // The last job's empty note: its caption, no value beside it.
    QCOMPARE(texts.at(texts.size() - 2).text,
             QStringLiteral("NOTE").leftJustified(20) + QStringLiteral("    "));

    // "nascondi" hides the table together with both of its commands and brings the rows back.
    command(s.get(), "nascondi")->click();
    QVERIFY(!all->isVisible());
    QVERIFY(!command(s.get(), "stampa")->isVisible());
    QVERIFY(!command(s.get(), "nascondi")->isVisible());
    QVERIFY(row(s.get(), 1)->isVisible());
}

void TestLavorazioni::printRefusedWithoutPrinter()
{
    test::TestEnv env;
    // With an empty list of installed printers, printing is refused with an error and no document
    // is recorded.
    env.printers().setInstalled({});
    addCollaborator(env, QStringLiteral("T1"), QStringLiteral("Bianchi"), QStringLiteral("Luca"));
    addJobs(env, {QStringLiteral("1")});
    auto s = openOn(env);
    command(s.get(), "mostra")->click();
    command(s.get(), "stampa")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Nessuna stampante installata!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(env.printers().documents().isEmpty());
}

void TestLavorazioni::numbering()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    data::jobs::NewJob visit{QStringLiteral("T1"),  QStringLiteral("Bianchi  Luca"),
                             QStringLiteral("C1"),  QStringLiteral("Mario Rossi"),
                             QDate(2024, 3, 5),     QStringLiteral("Dell'Orto"),
                             QStringLiteral("100"), QStringLiteral("§")};
    QStringList numbers;
    // In an empty table the first number is "1", and the new job starts in state "S".
    QVERIFY(data::jobs::appendJobs(db, {visit}, &numbers));
    QCOMPARE(numbers, QStringList{QStringLiteral("1")});
    QCOMPARE(storedState(env, QStringLiteral("1")), QStringLiteral("S"));

    // The largest numeric number, wherever it stands in the table; text that is no
    // number is passed over.
    addJobs(env, {QStringLiteral("12"), QStringLiteral("x7"), QStringLiteral("9")});
    // The numbers are now 1, 12, x7 and 9: "x7" is skipped and 12 is the largest, so the next two
    // are 13 and 14.
    QVERIFY(data::jobs::appendJobs(db, {visit, visit}, &numbers));
    QCOMPARE(numbers, (QStringList{QStringLiteral("13"), QStringLiteral("14")}));

    // A failure on the second row leaves neither.
    const QString before = test::dump(db, kTable);
    // The largest number is now 14, so the pair would get 15 and 16. The trigger aborts the insert
    // of 16, the second row, with the error text.
    data::exec(db, QStringLiteral(
                       "CREATE TRIGGER fail_15 BEFORE INSERT ON IMPEGNI_EURO WHEN NEW.NRO = '16' "
                       "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    QString error;
    QVERIFY(!data::jobs::appendJobs(db, {visit, visit}, &numbers, &error));
    QVERIFY(error.contains(QStringLiteral("disco pieno")));
    // The table matches the earlier dump, so 15 was not kept either: the batch goes in whole or
    // not at all.
    QCOMPARE(test::dump(db, kTable), before);
}

// Returns qExec's result, which is nonzero when tests fail; the caller adds it to the results of
// the other classes.
int runLavorazioniTests(int argc, char **argv)
{
    TestLavorazioni t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_lavorazioni.moc"
