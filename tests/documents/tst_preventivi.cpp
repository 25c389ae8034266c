/*
 * Drives the quote screen (PreventiviScreen) through a test environment and checks what lands in
 * the ID_PREV header table and the PREVENTIVI line table. Each test builds a fresh TestEnv, seeds
 * it with fixture(), and sometimes with stored quotes from storeQuote(). It then works the screen
 * through real clicks and typed text. Answers to dialogs are queued on env.dialogs() before the
 * action that asks, and each queued answer is used in order. Assertions read the widgets, the
 * dialog log and the database, so a test only passes when the screen, the prompts and the stored
 * rows all agree.
 */
#include "docfixture.h"
#include "documents/preventiviscreen.h"
#include "masterdata/clilista.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>

using namespace corvane;
using namespace corvane::test::docs;
using core::documents::Column;
using documents::PreventiviScreen;

namespace {

// Header table of stored quotes: one row per quote, keyed by the quote name in column ID.
const QString kQuotes = QStringLiteral("ID_PREV");
// Line table of stored quotes: each row holds one line and carries the quote name it belongs to.
const QString kLines = QStringLiteral("PREVENTIVI");
// Question the screen is expected to ask when ROSSI MARIO (C1) is picked. C1 has the SC1 and SC3
// flags, and the 15% is the SC3 value because the last flag wins.
const QString kDiscountQuestion = QStringLiteral(
    "Il Cliente ROSSI MARIO è impostato per uno sconto 15% ad ogni voce di preventivo, si vuole "
    "mantenere questa opzione?");

// Parameters (discounts 5, 10, 15), customers with and without discount flags, an item
// at its own rate 10 and one without a rate, an operation.
void fixture(test::TestEnv &env)
{
    // Sets discount parameters SC1..SC3 to 5, 10 and 15. The expected questions and fields in
    // customerDiscount depend on these values.
    setParameters(env);
    // C1 has two discount flags, so the tests see which one the screen applies.
    addCustomer(env, QStringLiteral("C1"), QStringLiteral("ROSSI"), QStringLiteral("MARIO"),
                {{QStringLiteral("SC1"), 1}, {QStringLiteral("SC3"), 1}});
    // C2 has only SC2, so the expected discount is 10.
    addCustomer(env, QStringLiteral("C2"), QStringLiteral("VERDI"), QStringLiteral("LUCA"),
                {{QStringLiteral("SC2"), 1}});
    // C3 has no flags, so picking it must raise no discount question.
    addCustomer(env, QStringLiteral("C3"), QStringLiteral("BIANCHI"), QStringLiteral("ANNA"));
    // CAVO carries its own VAT rate of 10. Line totals in the tests are at 10% for this item and
    // at 22% for lines without a rate of their own.
    addItem(env, QStringLiteral("CAVO"), QStringLiteral("Cavo 3x1,5"), "10,00", 10);
    // A null rate: the item has no rate of its own, and its line ends up with an empty Rate cell
    // that counts in the total without tax.
    addItem(env, QStringLiteral("PRESA"), QStringLiteral("Presa schuko"), "4,50", QVariant());
    // Operation priced 80,00; itemsAtTheirOwnRate adds it at the rate chosen on screen.
    addOperation(env, QStringLiteral("OP1"), QStringLiteral("Posa quadro"), "80,00");
}

// A stored quote of ROSSI with discount `discount` and two lines.
void storeQuote(test::TestEnv &env, const QString &code, const QString &discount = QString(),
                const QList<QStringList> &lines = {
                    {QStringLiteral("01"), QStringLiteral("CAVO"), QStringLiteral("Cavo"),
                     QStringLiteral("10,00"), QString(), QString(), QString(), QStringLiteral("22"),
                     QStringLiteral("3")},
                    {QStringLiteral("02"), QString(), QStringLiteral("Varie"),
                     QStringLiteral("5,00"), QString(), QString(), QString(), QStringLiteral("22"),
                     QString()}})
{
    // Writes the header row directly, bypassing the screen. TOTALE_LIRE is set to 24,03, the total
    // printHandOver expects: 10,00 less 3% is 9,70, plus 2 x 5,00 is 19,70, and at 22% that gives
    // 24,03.
    test::insertRow(env.ctx().db(), kQuotes,
                    {{QStringLiteral("ID"), code},
                     {QStringLiteral("ID_CLIENTE"), QStringLiteral("C1")},
                     {QStringLiteral("cogn_cli"), QStringLiteral("ROSSI")},
                     {QStringLiteral("nome_cli"), QStringLiteral("MARIO")},
                     {QStringLiteral("INDIRIZZO"), QStringLiteral("Via dei Mille 3")},
                     {QStringLiteral("note"), QStringLiteral("Nota di ") + code},
                     {QStringLiteral("SCONTO_TOTALE"), discount},
                     {QStringLiteral("TARIFFA"), QStringLiteral("35,00")},
                     {QStringLiteral("data_prev"), QStringLiteral("2026-03-02")},
                     {QStringLiteral("data_consegna"), QStringLiteral("2026-04-15")},
                     {QStringLiteral("TOTALE_LIRE"), QStringLiteral("24,03")}});
    // Lines are stored under the same code as the header, so deleting or updating by code touches
    // both tables.
    addLines(env, kLines, code, lines);
}

QString dumpQuotes(test::TestEnv &env)
{
    // Concatenates both table dumps, so a single string comparison shows that neither the header
    // nor any line changed.
    return test::dump(env.ctx().db(), kQuotes) + test::dump(env.ctx().db(), kLines);
}

// A real click on a day of the calendar.
void clickDate(QWidget *s, const QDate &date)
{
    // The calendar is found by object name; the QVERIFY fails the test if the screen has not shown
    // it yet at this step.
    auto *calendar = s->findChild<QCalendarWidget *>(QStringLiteral("calendario"));
    QVERIFY(calendar && calendar->isVisible());
    // Selecting the date first puts the wanted day in the view's current index, which the click
    // below targets.
    calendar->setSelectedDate(date);
    // Looks up QCalendarWidget's internal day table by the object name Qt gives it, so the click
    // goes to the cell the way a user's would.
    auto *days = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(days);
    // Clicks the centre of the current day's cell, so the screen reacts to a real mouse click and
    // not only to a selection change.
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {},
                      days->visualRect(days->currentIndex()).center());
}

// "Nuovo Preventivo", a date, a double click on the customer; the discount question
// (if any) answered from the queue.
std::unique_ptr<PreventiviScreen> forCustomer(test::TestEnv &env, const QString &code)
{
    // Callers must queue the answer to the discount question before calling, because that question
    // is asked during the double click below.
    auto s = std::make_unique<PreventiviScreen>(env.ctx());
    show(*s);
    // Start command for a new quote; the calendar appears next.
    click(s.get(), "np");
    clickDate(s.get(), QDate(2026, 5, 20));
    // Customer entries are matched by code followed by a space, so "C1 " does not also match a
    // longer code such as "C10".
    clickEntry(s.get(), code + QLatin1Char(' '), true);
    return s;
}

// A stored quote opened from the list with a double click.
void openStored(PreventiviScreen &s, const QString &code)
{
    // Opens the list of stored quotes.
    click(&s, "ap");
    // A double click (true) loads the quote into the screen. The single clicks in other tests
    // (false) only select it and show its summary.
    QVERIFY(clickEntry(&s, code + QLatin1Char(' '), true));
}

QLineEdit *discountField(QWidget *s)
{
    // The total-discount line edit, found by its object name sconto_tot.
    return field(s, "sconto_tot");
}

void enterDiscount(QWidget *s, const QString &text)
{
    QLineEdit *d = discountField(s);
    // Select all and Backspace clear any previous value, so the typed text replaces it instead of
    // being appended.
    d->selectAll();
    QTest::keyClick(d, Qt::Key_Backspace);
    test::typeText(d, text);
    // Return commits the value. The range check and the spreading of the discount over the lines
    // are asserted to happen after this key.
    QTest::keyClick(d, Qt::Key_Return);
}

QStringList discounts(const PreventiviScreen &s)
{
    // Reads the Discount cell of each line in order. An empty string means the line has no
    // discount.
    QStringList out;
    for (int r = 0; r < s.lines().size(); ++r)
        out << cell(s, r, Column::Discount);
    return out;
}

// Clicks a customer in the modal picker once it is open.
void pickInPickerSoon(const QString &code)
{
    // A zero-delay timer runs once the event loop turns again. That happens inside the picker's
    // own modal loop, which the caller's click enters and waits on.
    QTimer::singleShot(0, [code] {
        // If no CliLista is the active modal widget when the timer fires, nothing is clicked.
        auto *picker = qobject_cast<masterdata::CliLista *>(QApplication::activeModalWidget());
        if (!picker)
            return;
        QTableView *grid = picker->grid();
        const QAbstractItemModel *m = grid->model();
        // The code column is found by its header text "Codice" and not by position, so the lookup
        // still works if the picker's columns move.
        for (int c = 0; c < m->columnCount(); ++c) {
            if (m->headerData(c, Qt::Horizontal).toString() != QLatin1String("Codice"))
                continue;
            for (int r = 0; r < m->rowCount(); ++r) {
                // Cells are trimmed before comparing, so padding in stored codes does not stop a
                // match.
                if (m->index(r, c).data().toString().trimmed() != code)
                    continue;
                // The click goes to column 0 of the matching row, which selects the whole row in
                // the picker.
                const QModelIndex at = m->index(r, 0);
                // Scrolls first, because visualRect gives an empty rectangle for a row outside the
                // viewport and the click would miss.
                grid->scrollTo(at);
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                  grid->visualRect(at).center());
                return;
            }
        }
        // Closing the picker when the code is missing returns control to the test instead of
        // leaving the modal loop waiting.
        picker->reject(); // no such customer
    });
}

} // namespace

// QTest runs each private slot below as a test in the order declared. A slot ending in _data
// supplies the rows for the slot of the same name without the suffix, which then runs once per
// row.
class TestPreventivi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void customerDiscount_data();
    void customerDiscount();
    void discountRefusedLeavesLinesTheirOwn();
    void customerDiscountOnEveryLine();
    void discountBackAfterReopening();
    void savedAfterLooking_data();
    void savedAfterLooking();
    void storedQuoteUpdated();
    void noToQuestionChangesNothing_data();
    void noToQuestionChangesNothing();
    void quoteWithoutCustomer();
    void itemsAtTheirOwnRate();
    void tariffRecomputes();
    void backTwoSteps();
    void closeQuestion();
    void cancelledAndFailedSave();
    void summaryAndDelete();
    void printHandOver();
    void newCustomerBack();
};

void TestPreventivi::customerDiscount_data()
{
    // Row layout: the customer code; whether the customer comes from the picker of a quote without
    // customer; the answer to queue; the expected question (empty when none); and the expected
    // discount field text.
    QTest::addColumn<QString>("customer");
    QTest::addColumn<bool>("picker");
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("discount");
    QTest::newRow("sc1 and sc3: the last wins")
        << "C1" << false << true << kDiscountQuestion << "15";
    // Answering No leaves the discount field empty even though C1 has flags.
    QTest::newRow("No empties it") << "C1" << false << false << kDiscountQuestion << "";
    QTest::newRow("sc2")
        << "C2" << false << true
        << "Il Cliente VERDI LUCA è impostato per uno sconto 10% ad ogni voce di preventivo, "
           "si vuole mantenere questa opzione?"
        << "10";
    // For C3 the queued true is never used, which the pendingAnswers check below counts.
    QTest::newRow("no flag, no question") << "C3" << false << true << ""
                                          << "";
    QTest::newRow("picker, kept") << "C1" << true << true << kDiscountQuestion << "15";
    QTest::newRow("picker, No") << "C1" << true << false << kDiscountQuestion << "";
}

void TestPreventivi::customerDiscount()
{
    QFETCH(QString, customer);
    QFETCH(bool, picker);
    QFETCH(bool, keep);
    QFETCH(QString, question);
    QFETCH(QString, discount);
    test::TestEnv env;
    fixture(env);
    std::unique_ptr<PreventiviScreen> s;
    // The picker route starts from "senza_cli" and then gets its customer through "clientx", so
    // the same discount question is checked on both routes.
    if (picker) {
        // A quote without customer first, which then gets one from the picker.
        s = std::make_unique<PreventiviScreen>(env.ctx());
        show(*s);
        click(s.get(), "senza_cli");
        // Queued before the picker opens, because the question comes while "clientx" is still
        // blocked in the picker's loop.
        env.dialogs().queue(keep);
        // Arms the timer before the click that opens the modal picker; armed after it, the timer
        // would never run while the picker waited.
        pickInPickerSoon(customer);
        click(s.get(), "clientx");
        QCOMPARE(s->customerCode(), customer);
    } else {
        env.dialogs().queue(keep);
        s = forCustomer(env, customer);
    }
    // The surname field must show the customer picked: ROSSI for C1, VERDI for C2, BIANCHI for C3.
    QCOMPARE(field(s.get(), "cognome")->text(),
             customer == QLatin1String("C1")   ? QStringLiteral("ROSSI")
             : customer == QLatin1String("C2") ? QStringLiteral("VERDI")
                                               : QStringLiteral("BIANCHI"));
    QCOMPARE(discountField(s.get())->text(), discount);
    if (question.isEmpty())
        QVERIFY(env.dialogs().shown().isEmpty());
    else
        QCOMPARE(env.dialogs().last().text, question);
    // When a question was expected, the last dialog must also be shown as a question and not as a
    // plain message.
    QVERIFY(env.dialogs().last().isQuestion || question.isEmpty());
    // Every row queued one answer. It is used up when a question is asked and left over (1) when
    // there was none.
    QCOMPARE(env.dialogs().pendingAnswers(), question.isEmpty() ? 1 : 0);
}

void TestPreventivi::discountRefusedLeavesLinesTheirOwn()
{
    test::TestEnv env;
    fixture(env);
    // No to the discount: the field stays empty and each line keeps what is typed.
    auto s = forCustomer(env, QStringLiteral("C1"));
    QCOMPARE(discountField(s.get())->text(), QString());
    click(s.get(), "nw");
    pickItem(s.get(), QStringLiteral("CAVO"));
    pickOperation(s.get(), 0);
    // A typed line discount is accepted because no total discount is set.
    editCell(s.get(), 0, int(Column::Discount), QStringLiteral("7"));
    editCell(s.get(), 1, int(Column::Quantity), QStringLiteral("2"));
    QCOMPARE(discounts(*s), (QStringList{QStringLiteral("7"), QString()}));
    // 10,00 less the typed 7% is 9,30.
    QCOMPARE(cell(*s, 0, Column::Taxable), QStringLiteral("9,30"));
    // The name asked on save; it becomes the ID of the stored quote.
    env.dialogs().queue(QStringLiteral("Q1"));
    click(s.get(), "sav");
    QCOMPARE(storedLines(env, kLines, QStringLiteral("Q1"), QStringLiteral("SCONTO_RIGA")),
             (QStringList{QStringLiteral("7"), QString()}));
    QCOMPARE(
        headerValue(env, kQuotes, QStringLiteral("Q1"), QStringLiteral("SCONTO_TOTALE")).toString(),
        QString());
}

void TestPreventivi::customerDiscountOnEveryLine()
{
    test::TestEnv env;
    fixture(env);
    // Yes to keeping C2's 10% discount.
    env.dialogs().queue(true);
    auto s = forCustomer(env, QStringLiteral("C2")); // 10
    click(s.get(), "nw");
    pickItem(s.get(), QStringLiteral("CAVO"));
    click(s.get(), "aggiungi");
    // The added line at price 20 receives the total discount too, as the next check shows.
    editCell(s.get(), 1, int(Column::UnitPrice), QStringLiteral("20"));
    QCOMPARE(discounts(*s), (QStringList{QStringLiteral("10"), QStringLiteral("10")}));
    // 9,00 at 10% and 18,00 at 22%.
    QCOMPARE(labelText(s.get(), QStringLiteral("totale")), QStringLiteral("31,86"));

    // "Sc%" cannot be changed while the discount is set.
    editCell(s.get(), 0, int(Column::Discount), QStringLiteral("3"));
    // Editing a line's Sc% while a total discount is set shows this error, and the cell keeps its
    // previous value.
    QCOMPARE(env.dialogs().last().text, core::documents::customerDiscountMessage());
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(discounts(*s), (QStringList{QStringLiteral("10"), QStringLiteral("10")}));

    // Above 100 is refused and nothing changes; another discount goes on every line.
    enterDiscount(s.get(), QStringLiteral("150"));
    // 150 is over 100, so it is refused. The field goes back to 10 and the total is not
    // recomputed.
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Sconto non valido!"));
    QCOMPARE(discountField(s.get())->text(), QStringLiteral("10"));
    QCOMPARE(labelText(s.get(), QStringLiteral("totale")), QStringLiteral("31,86"));
    enterDiscount(s.get(), QStringLiteral("20"));
    QCOMPARE(discounts(*s), (QStringList{QStringLiteral("20"), QStringLiteral("20")}));
    // At 20%: 8,00 at 10% gives 8,80, and 16,00 at 22% gives 19,52; together 28,32.
    QCOMPARE(labelText(s.get(), QStringLiteral("totale")), QStringLiteral("28,32"));

    // At 0 each line takes its own discount again.
    enterDiscount(s.get(), QStringLiteral("0"));
    editCell(s.get(), 0, int(Column::Discount), QStringLiteral("50"));
    QCOMPARE(discounts(*s), (QStringList{QStringLiteral("50"), QStringLiteral("20")}));
}

void TestPreventivi::discountBackAfterReopening()
{
    test::TestEnv env;
    fixture(env);
    // Lines with discounts of their own, the quote at 10.
    storeQuote(env, QStringLiteral("A"), QStringLiteral("10"));
    PreventiviScreen s(env.ctx());
    show(s);
    openStored(s, QStringLiteral("A"));
    QCOMPARE(discountField(&s)->text(), QStringLiteral("10"));
    // On reopening, the header's 10 replaces each line's own discount.
    QCOMPARE(discounts(s), (QStringList{QStringLiteral("10"), QStringLiteral("10")}));
    // 9,00 + 9,00 at 22%.
    QCOMPARE(labelText(&s, QStringLiteral("totale")), QStringLiteral("21,96"));

    // A line changed while no discount was set gets the discount typed later; stored
    // and reopened, every line shows it.
    auto n = forCustomer(env, QStringLiteral("C3"));
    click(n.get(), "nw");
    pickItem(n.get(), QStringLiteral("CAVO"));
    pickItem(n.get(), QStringLiteral("CAVO"));
    // The 5 typed here, while no total discount is set, is overwritten when the total discount of
    // 10 is entered next.
    editCell(n.get(), 1, int(Column::Discount), QStringLiteral("5"));
    enterDiscount(n.get(), QStringLiteral("10"));
    env.dialogs().queue(QStringLiteral("B"));
    click(n.get(), "sav");
    // Both lines are stored with 10, so reopening B shows 10 on each line.
    QCOMPARE(storedLines(env, kLines, QStringLiteral("B"), QStringLiteral("SCONTO_RIGA")),
             (QStringList{QStringLiteral("10"), QStringLiteral("10")}));
    PreventiviScreen again(env.ctx());
    show(again);
    openStored(again, QStringLiteral("B"));
    QCOMPARE(discounts(again), (QStringList{QStringLiteral("10"), QStringLiteral("10")}));
}

void TestPreventivi::savedAfterLooking_data()
{
    QTest::addColumn<QString>("path");
    // Three ways of leaving quote A (opened, or only clicked) and starting quote B. Each must
    // leave the screen outside update mode.
    QTest::newRow("opened A, Nuovo") << "open-nw";
    QTest::newRow("clicked A, back, without customer") << "click-senza_cli";
    QTest::newRow("clicked A, back, another customer") << "click-customer";
}

// Quote B composed after looking at A is stored as new: A keeps its lines.
void TestPreventivi::savedAfterLooking()
{
    QFETCH(QString, path);
    test::TestEnv env;
    fixture(env);
    storeQuote(env, QStringLiteral("A"));
    const QString headerOfA = test::dump(env.ctx().db(), kQuotes);
    PreventiviScreen s(env.ctx());
    show(s);
    if (path.startsWith(QLatin1String("open"))) {
        openStored(s, QStringLiteral("A"));
        QCOMPARE(s.lines().size(), 2);
        // Yes to the question about losing the lines shown before "nw" clears them.
        env.dialogs().queue(true); // the lines on screen go
        click(&s, "nw");
    } else {
        click(&s, "ap");
        // A single click only shows A's summary; A is not loaded into the screen for editing.
        clickEntry(&s, QStringLiteral("A "), false);
        click(&s, "ritorno");
        if (path == QLatin1String("click-customer")) {
            // The route through another customer needs a date first, then C3 by double click.
            clickDate(&s, QDate(2026, 6, 1));
            clickEntry(&s, QStringLiteral("C3 "), true);
        } else {
            // The second back step returns to the start commands, where "senza_cli" is offered.
            click(&s, "ritorno");
            click(&s, "senza_cli");
        }
        click(&s, "nw");
    }
    // Update mode would make the save overwrite A, so it must be off before composing B.
    QVERIFY(!s.updateMode());
    pickItem(&s, QStringLiteral("PRESA"));
    env.dialogs().queue(QStringLiteral("B"));
    click(&s, "sav");
    // The queued name was used, so a new quote was created instead of A being updated.
    QCOMPARE(env.dialogs().pendingAnswers(), 0); // the name was asked
    // The first line of the header dump, taken before B existed, must be the same after B is
    // stored.
    QCOMPARE(test::dump(env.ctx().db(), kQuotes).section(QLatin1Char('\n'), 0, 0), headerOfA);
    QCOMPARE(storedLines(env, kLines, QStringLiteral("A"), QStringLiteral("articolo")),
             (QStringList{QStringLiteral("Cavo"), QStringLiteral("Varie")}));
    QCOMPARE(headerValue(env, kQuotes, QStringLiteral("A"), QStringLiteral("note")).toString(),
             QStringLiteral("Nota di A"));
    QCOMPARE(storedLines(env, kLines, QStringLiteral("B"), QStringLiteral("articolo")),
             QStringList{QStringLiteral("Presa schuko")});
    // Two headers, A and B: nothing was merged or replaced.
    QCOMPARE(test::count(env.ctx().db(), kQuotes), 2);
}

void TestPreventivi::storedQuoteUpdated()
{
    test::TestEnv env;
    fixture(env);
    storeQuote(env, QStringLiteral("A"), QStringLiteral("10"));
    storeQuote(env, QStringLiteral("B"));
    // The second line of the header dump, taken as B's row, is kept to compare after A is updated.
    const QString b = test::dump(env.ctx().db(), kQuotes).section(QLatin1Char('\n'), 1, 1);
    PreventiviScreen s(env.ctx());
    show(s);
    // B only looked at, then A opened: the save updates A, and only A.
    click(&s, "ap");
    // B is only selected, then A is loaded; the save that follows must touch A alone.
    clickEntry(&s, QStringLiteral("B "), false);
    clickEntry(&s, QStringLiteral("A "), true);
    QCOMPARE(field(&s, "indirizzo")->text(), QStringLiteral("Via dei Mille 3"));
    // Header values from the stored row are shown in display form: 2026-03-02 as 02/03/2026.
    QCOMPARE(labelText(&s, QStringLiteral("dataDocumento")), QStringLiteral("02/03/2026"));
    QCOMPARE(s.findChild<QDateEdit *>(QStringLiteral("dataConsegna"))->date(), QDate(2026, 4, 15));
    QCOMPARE(s.findChild<QPlainTextEdit *>(QStringLiteral("note"))->toPlainText(),
             QStringLiteral("Nota di A"));
    QVERIFY(enabled(&s, "sav"));
    // While a stored quote is open, "anl" (Annulla) is disabled and "sav" updates it.
    QVERIFY(!enabled(&s, "anl"));
    // The total discount is set to 0, so later line edits would not be overwritten. The stored
    // lines still keep their 10.
    enterDiscount(&s, QStringLiteral("0"));
    editCell(&s, 1, int(Column::Quantity), QStringLiteral("3"));
    lineGrid(&s)->setCurrentIndex(lineGrid(&s)->model()->index(0, 0));
    env.dialogs().queue(true);
    click(&s, "menoriga");
    // Counts the answers left, so it shows whether the save asked for a name.
    const int answers = env.dialogs().pendingAnswers();
    click(&s, "sav");
    QCOMPARE(env.dialogs().pendingAnswers(), answers); // no name asked
    QCOMPARE(test::count(env.ctx().db(), kQuotes), 2);
    QCOMPARE(
        storedLines(env, kLines, QStringLiteral("A"), QStringLiteral("qt, articolo, SCONTO_RIGA")),
        QStringList{QStringLiteral("3|Varie|10")});
    // The discount is written too, and the dates are kept.
    QCOMPARE(
        headerValue(env, kQuotes, QStringLiteral("A"), QStringLiteral("SCONTO_TOTALE")).toString(),
        QStringLiteral("0"));
    QCOMPARE(headerValue(env, kQuotes, QStringLiteral("A"), QStringLiteral("data_prev")).toString(),
             QStringLiteral("2026-03-02"));
    // 3 x 5,00 less 10% at 22%.
    QCOMPARE(
        headerValue(env, kQuotes, QStringLiteral("A"), QStringLiteral("TOTALE_LIRE")).toString(),
        QStringLiteral("16,47"));
    // B's header row is unchanged, and its two lines are still there.
    QCOMPARE(test::dump(env.ctx().db(), kQuotes).section(QLatin1Char('\n'), 1, 1), b);
    QCOMPARE(storedLines(env, kLines, QStringLiteral("B")).size(), 2);
    // After an update save the lines are locked and the discount is read-only. "agg" (Modifica)
    // and "STP" (print) are offered instead.
    QVERIFY(!s.linesEditable());
    QVERIFY(enabled(&s, "agg"));
    QVERIFY(enabled(&s, "STP"));
    QVERIFY(!enabled(&s, "aggiungi"));
    QVERIFY(discountField(&s)->isReadOnly());

    // "Modifica" and a second save update it again.
    click(&s, "agg");
    // "Modifica" unlocks the lines and disables "nw" until the next save.
    QVERIFY(s.linesEditable());
    QVERIFY(!enabled(&s, "nw"));
    click(&s, "aggiungi");
    click(&s, "sav");
    // The second save also updates A without asking for a name, and the added line brings A to 2
    // lines.
    QCOMPARE(env.dialogs().pendingAnswers(), answers);
    QCOMPARE(storedLines(env, kLines, QStringLiteral("A")).size(), 2);
}

void TestPreventivi::noToQuestionChangesNothing_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("question");
    // Each row gives a command that asks before discarding work, and the question text expected
    // for it. No answer is queued, so each is answered No.
    QTest::newRow("Nuovo, stored quote") << true << "nw"
                                         << "L'attuale lavoro andrà perso, continuo?";
    QTest::newRow("Indietro, stored quote") << true << "ritorno"
                                            << "Annullo il preventivo corrente?";
    QTest::newRow("Annulla, new quote") << false << "anl"
                                        << "Annullo il documento?";
    QTest::newRow("Indietro, new quote") << false << "ritorno"
                                         << "Annullo il preventivo corrente?";
}

void TestPreventivi::noToQuestionChangesNothing()
{
    QFETCH(bool, stored);
    QFETCH(QString, command);
    QFETCH(QString, question);
    test::TestEnv env;
    fixture(env);
    storeQuote(env, QStringLiteral("A"));
    std::unique_ptr<PreventiviScreen> s;
    if (stored) {
        s = std::make_unique<PreventiviScreen>(env.ctx());
        show(*s);
        openStored(*s, QStringLiteral("A"));
    } else {
        s = forCustomer(env, QStringLiteral("C3"));
        click(s.get(), "nw");
        pickItem(s.get(), QStringLiteral("CAVO"));
        pickItem(s.get(), QStringLiteral("PRESA"));
    }
    // No is the default when nothing is queued. The screen must then keep its lines, its mode and
    // its editing state.
    click(s.get(), command.toLatin1().constData()); // No
    QCOMPARE(env.dialogs().last().text, question);
    QCOMPARE(s->lines().size(), 2);
    QCOMPARE(s->updateMode(), stored);
    QVERIFY(s->linesEditable());
    QVERIFY(s->isVisible());
    click(s.get(), "aggiungi");
    // Only a new quote asks for a name; a stored quote is updated under its own name.
    if (!stored)
        env.dialogs().queue(QStringLiteral("N"));
    click(s.get(), "sav");
    QCOMPARE(env.dialogs().pendingAnswers(), 0);
    QCOMPARE(test::count(env.ctx().db(), kQuotes), stored ? 1 : 2);
    // The screen's 2 lines plus the one added make 3, stored under A (updated) or N (new).
    QCOMPARE(storedLines(env, kLines, stored ? QStringLiteral("A") : QStringLiteral("N")).size(),
             3);
}

void TestPreventivi::quoteWithoutCustomer()
{
    test::TestEnv env;
    fixture(env);
    storeQuote(env, QStringLiteral("A"), QStringLiteral("10"));
    PreventiviScreen s(env.ctx());
    show(s);
    // A quote of ROSSI looked at first leaves nothing behind.
    click(&s, "ap");
    // Only selecting A fills the summary with ROSSI's data. None of it may carry over into the
    // quote without customer.
    clickEntry(&s, QStringLiteral("A "), false);
    click(&s, "ritorno");
    click(&s, "ritorno");
    click(&s, "senza_cli");
    // The quote without customer turns CON_INTESTAZIONE off; printHandOver shows it on for a quote
    // of a customer.
    QVERIFY(!env.ctx().values.CON_INTESTAZIONE);
    QCOMPARE(field(&s, "cognome")->text(), QString());
    QCOMPARE(discountField(&s)->text(), QString());
    // The document date is the environment's fixed now, shown in display form.
    QCOMPARE(labelText(&s, QStringLiteral("dataDocumento")),
             core::dateToDisplay(test::TestEnv::fixedNow().date()));
    // Save and delete are disabled until there is something to store.
    QVERIFY(!enabled(&s, "sav"));
    QVERIFY(!enabled(&s, "cancell"));
    click(&s, "nw");
    // "aggiungi" adds an empty line with a placeholder description and rate 22, as the stored line
    // below shows.
    click(&s, "aggiungi");
    env.dialogs().queue(QStringLiteral("Senza nome"));
    click(&s, "sav");
    // Every customer field, the discount and the notes are stored empty.
    for (const char *f :
         {"ID_CLIENTE", "nome_cli", "cogn_cli", "INDIRIZZO", "SCONTO_TOTALE", "note"})
        QCOMPARE(headerValue(env, kQuotes, QStringLiteral("Senza nome"), QString::fromLatin1(f))
                     .toString(),
                 QString());
    QCOMPARE(headerValue(env, kQuotes, QStringLiteral("Senza nome"), QStringLiteral("data_prev"))
                 .toString(),
             test::TestEnv::fixedNow().date().toString(Qt::ISODate));
    QCOMPARE(storedLines(env, kLines, QStringLiteral("Senza nome"),
                         QStringLiteral("articolo, PERCENT_IVA")),
             QStringList{QStringLiteral("Inserire la descrizione !|22")});
}

void TestPreventivi::itemsAtTheirOwnRate()
{
    test::TestEnv env;
    fixture(env);
    auto s = forCustomer(env, QStringLiteral("C3"));
    click(s.get(), "nw");
    // Picks the rate option at index 3, which the following lines show to be 4.
    clickRate(s.get(), 3); // 4 selected
    pickItem(s.get(), QStringLiteral("CAVO"));
    pickItem(s.get(), QStringLiteral("PRESA"));
    pickOperation(s.get(), 0);
    QCOMPARE(cell(*s, 0, Column::Rate), QStringLiteral("10"));
    // An item without a rate of its own gets none: it counts in the total only.
    QCOMPARE(cell(*s, 1, Column::Rate), QString());
    // The operation takes the rate chosen on screen (4), while CAVO keeps its own 10.
    QCOMPARE(cell(*s, 2, Column::Rate), QStringLiteral("4"));
    QCOMPARE(labelText(s.get(), QStringLiteral("imponibile2")), QStringLiteral("10,00"));
    QCOMPARE(labelText(s.get(), QStringLiteral("imponibile3")), QStringLiteral("80,00"));
    // CAVO 10,00 at 10% is 11,00; PRESA 4,50 without a rate stays 4,50; the operation 80,00 at 4%
    // is 83,20; together 98,70.
    QCOMPARE(labelText(s.get(), QStringLiteral("totale")), QStringLiteral("98,70"));
    // The item list shows every item again after a pick.
    auto *items = s->findChild<QTableView *>(QStringLiteral("grigliaArticoli"));
    // Two items in the fixture; the filter used by a pick is cleared afterwards.
    QCOMPARE(items->model()->rowCount(), 2);
    // Editing a line keeps its rate.
    editCell(s.get(), 0, int(Column::Quantity), QStringLiteral("2"));
    QCOMPARE(cell(*s, 0, Column::Rate), QStringLiteral("10"));
    // At quantity 2 the taxable amount of rate 10 is 20,00, so its tax is 2,00.
    QCOMPARE(labelText(s.get(), QStringLiteral("imposta2")), QStringLiteral("2,00"));
}

void TestPreventivi::tariffRecomputes()
{
    test::TestEnv env;
    fixture(env);
    auto s = forCustomer(env, QStringLiteral("C3"));
    click(s.get(), "nw");
    // "manopera" adds a labour line, and "sav" becomes available at once.
    click(s.get(), "manopera");
    QVERIFY(enabled(s.get(), "sav"));
    test::typeText(field(s.get(), "ore"), QStringLiteral("2"));
    // 2 hours at the default rate of 35 gives 70,00.
    QCOMPARE(cell(*s, 0, Column::UnitPrice), QStringLiteral("70,00"));
    QLineEdit *tariff = field(s.get(), "tariffa");
    tariff->setFocus();
    tariff->selectAll();
    // Clears the rate field before typing. Each keystroke recomputes the line, so the typed 40
    // must not be appended to the old value.
    QTest::keyClick(tariff, Qt::Key_Backspace);
    test::typeText(tariff, QStringLiteral("40"));
    QCOMPARE(cell(*s, 0, Column::UnitPrice), QStringLiteral("80,00"));
    // The description is rebuilt with the hours and the new rate.
    QCOMPARE(cell(*s, 0, Column::Article), QStringLiteral("Manodopera        ORE 2 X 40"));
    // 80,00 at 22% is 97,60.
    QCOMPARE(labelText(s.get(), QStringLiteral("totale")), QStringLiteral("97,60"));
    env.dialogs().queue(QStringLiteral("T"));
    click(s.get(), "sav");
    // The rate entered on screen is stored in the header's TARIFFA column.
    QCOMPARE(headerValue(env, kQuotes, QStringLiteral("T"), QStringLiteral("TARIFFA")).toString(),
             QStringLiteral("40"));
}

void TestPreventivi::backTwoSteps()
{
    test::TestEnv env;
    fixture(env);
    auto s = forCustomer(env, QStringLiteral("C3"));
    auto *calendar = s->findChild<QCalendarWidget *>(QStringLiteral("calendario"));
    QCOMPARE(labelText(s.get(), QStringLiteral("dataDocumento")), QStringLiteral("20/05/2026"));
    QVERIFY(!calendar->isVisible());
    // After a customer is chosen, the start command "np" is disabled and "ncli" (new customer) is
    // offered.
    QVERIFY(!enabled(s.get(), "np"));
    QVERIFY(enabled(s.get(), "ncli"));
    // First back: date and customer again.
    click(s.get(), "ritorno");
    // The first back step shows the calendar and the customer list again and hides the
    // composition.
    QVERIFY(calendar->isVisible());
    QCOMPARE(s->shownList(), documents::DocumentScreen::ListKind::Customers);
    QCOMPARE(labelText(s.get(), QStringLiteral("guida")),
             QStringLiteral("Seleziona Cliente (doppio click)"));
    QVERIFY(!s->findChild<QWidget *>(QStringLiteral("composizione"))->isVisible());
    QVERIFY(!enabled(s.get(), "np"));
    // Second: the three start commands.
    click(s.get(), "ritorno");
    // The second back step offers the three start commands, and "ritorno" itself becomes disabled.
    QVERIFY(enabled(s.get(), "np") && enabled(s.get(), "ap") && enabled(s.get(), "senza_cli"));
    QVERIFY(!calendar->isVisible());
    QCOMPARE(s->shownList(), documents::DocumentScreen::ListKind::None);
    QVERIFY(!enabled(s.get(), "ritorno"));

    // A stored quote open: Yes drops it, and the two steps follow.
    storeQuote(env, QStringLiteral("A"));
    openStored(*s, QStringLiteral("A"));
    // Yes to dropping the open stored quote. Then the screen leaves update mode and goes back one
    // step, to the calendar.
    env.dialogs().queue(true);
    click(s.get(), "ritorno");
    QVERIFY(s->lines().isEmpty());
    QVERIFY(!s->updateMode());
    QVERIFY(calendar->isVisible());
    click(s.get(), "ritorno");
    QVERIFY(enabled(s.get(), "np"));
    // With nothing being composed, close() succeeds without a dialog.
    QVERIFY(s->close()); // nothing being composed: no question
}

void TestPreventivi::closeQuestion()
{
    test::TestEnv env;
    fixture(env);
    auto s = forCustomer(env, QStringLiteral("C3"));
    click(s.get(), "nw");
    // The screen's own flag, not the record screens' one.
    QVERIFY(!env.ctx().values.OPERAZIONE_IN_CORSO);
    // A close refused with No returns false and leaves SALTA_CLIC set.
    QVERIFY(!s->close()); // No
    QVERIFY(env.ctx().values.SALTA_CLIC);
    QVERIFY(env.dialogs().last().text.startsWith(QStringLiteral("Si tenta di chiudere")));
    // Saved: closes without asking.
    click(s.get(), "aggiungi");
    env.dialogs().queue(QStringLiteral("C"));
    click(s.get(), "sav");
    const int shown = int(env.dialogs().shown().size());
    QVERIFY(s->close());
    // Counts the dialogs shown before and after close(), to show that no question was asked.
    QCOMPARE(int(env.dialogs().shown().size()), shown);
    // The stored-quote list counts as composing; Yes closes.
    PreventiviScreen list(env.ctx());
    show(list);
    click(&list, "ap");
    // Merely showing the stored-quote list is enough to trigger the close question; Yes lets the
    // close go through.
    env.dialogs().queue(true);
    QVERIFY(list.close());
    QVERIFY(env.dialogs().last().text.startsWith(QStringLiteral("Si tenta di chiudere")));
}

void TestPreventivi::cancelledAndFailedSave()
{
    test::TestEnv env;
    fixture(env);
    storeQuote(env, QStringLiteral("A"));
    auto s = forCustomer(env, QStringLiteral("C3"));
    click(s.get(), "nw");
    pickItem(s.get(), QStringLiteral("CAVO"));
    const QString before = dumpQuotes(env);
    // Cancelled prompt: nothing stored, still composing.
    env.dialogs().queue(QVariant());
    click(s.get(), "sav");
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Nome preventivo"));
    QCOMPARE(dumpQuotes(env), before);
    QVERIFY(s->linesEditable());
    QVERIFY(enabled(s.get(), "sav"));
    QVERIFY(enabled(s.get(), "aggiungi"));
    QVERIFY(!s->close()); // still asked about
    // A name taken is refused and asked again; then a failing disk.
    test::failWrites(env.ctx().db(), kLines, QStringLiteral("INSERT"),
                     QStringLiteral("disco pieno"));
    // " a " is refused as a name already stored (A exists), and the prompt comes again, answered
    // with N1.
    env.dialogs().queue(QStringLiteral(" a "));
    env.dialogs().queue(QStringLiteral("N1"));
    click(s.get(), "sav");
    QVERIFY(env.dialogs().hasShown(QStringLiteral("Il nome è già in archivio!")));
    QVERIFY(env.dialogs().last().text.startsWith(
        QStringLiteral("Errore: il documento non è stato salvato.")));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    // The failed line insert leaves no header behind either: both tables match the snapshot.
    QCOMPARE(dumpQuotes(env), before);
    QVERIFY(s->linesEditable());
    QVERIFY(!s->updateMode());
    test::allowWrites(env.ctx().db(), kLines, QStringLiteral("INSERT"));
    env.dialogs().queue(QStringLiteral("N1"));
    // With writes allowed, N1 is stored with its single line. The screen then switches to update
    // mode with save and edit disabled.
    click(s.get(), "sav");
    QCOMPARE(storedLines(env, kLines, QStringLiteral("N1")).size(), 1);
    QVERIFY(s->updateMode());
    QVERIFY(!enabled(s.get(), "sav"));
    QVERIFY(!enabled(s.get(), "agg"));
    QVERIFY(enabled(s.get(), "nw"));

    // An update that fails halfway keeps the stored lines.
    PreventiviScreen o(env.ctx());
    show(o);
    openStored(o, QStringLiteral("A"));
    click(&o, "aggiungi");
    // Fails line inserts for the update of A: the stored lines must survive and the screen keeps
    // its 3 lines.
    test::failWrites(env.ctx().db(), kLines, QStringLiteral("INSERT"),
                     QStringLiteral("disco pieno"));
    click(&o, "sav");
    QVERIFY(env.dialogs().last().text.startsWith(
        QStringLiteral("Errore: il documento non è stato salvato.")));
    QCOMPARE(storedLines(env, kLines, QStringLiteral("A")).size(), 2);
    QCOMPARE(o.lines().size(), 3);
    QVERIFY(o.linesEditable());
}

void TestPreventivi::summaryAndDelete()
{
    test::TestEnv env;
    fixture(env);
    // A name with an apostrophe checks that a quoted name survives the summary, the question and
    // the delete.
    storeQuote(env, QStringLiteral("DELL'ACQUA"), QStringLiteral("5"));
    storeQuote(env, QStringLiteral("B"));
    PreventiviScreen s(env.ctx());
    show(s);
    click(&s, "ap");
    QCOMPARE(labelText(&s, QStringLiteral("guida")),
             QStringLiteral("Seleziona il preventivo (doppio click)"));
    QVERIFY(!enabled(&s, "np"));
    QVERIFY(!enabled(&s, "cancell"));
    // A single click shows the summary panel without loading the quote. Its labels show the stored
    // header values in display form.
    clickEntry(&s, QStringLiteral("DELL'ACQUA"), false);
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("riepilogo"))->isVisible());
    QCOMPARE(labelText(&s, QStringLiteral("riepilogo1")), QStringLiteral("ROSSI MARIO"));
    QCOMPARE(labelText(&s, QStringLiteral("riepilogo3")), QStringLiteral("02/03/2026"));
    QCOMPARE(labelText(&s, QStringLiteral("riepilogo4")), QStringLiteral("15/04/2026"));
    QCOMPARE(labelText(&s, QStringLiteral("riepilogo5")), QStringLiteral("24,03"));
    bool totalCaption = false;
    for (QLabel *l : s.findChild<QWidget *>(QStringLiteral("riepilogo"))->findChildren<QLabel *>())
        totalCaption = totalCaption || l->text() == QLatin1String("Tot.Euro");
    QVERIFY(totalCaption);
    QCOMPARE(discountField(&s)->text(), QStringLiteral("5"));
    QCOMPARE(s.findChild<QPlainTextEdit *>(QStringLiteral("note"))->toPlainText(),
             QStringLiteral("Nota di DELL'ACQUA"));
    QVERIFY(enabled(&s, "cancell"));
    // No to the delete question leaves both quotes in place.
    click(&s, "cancell"); // No
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Elimino > DELL'ACQUA  ROSSI MARIO ?"));
    QCOMPARE(test::count(env.ctx().db(), kQuotes), 2);
    env.dialogs().queue(true);
    // Yes removes the header and all its lines. B's lines stay, and the list drops to one entry.
    click(&s, "cancell");
    QCOMPARE(test::count(env.ctx().db(), kQuotes), 1);
    QCOMPARE(storedLines(env, kLines, QStringLiteral("DELL'ACQUA")), QStringList());
    QCOMPARE(storedLines(env, kLines, QStringLiteral("B")).size(), 2);
    QCOMPARE(entries(&s).size(), 1);
    QVERIFY(!enabled(&s, "cancell"));
}

void TestPreventivi::printHandOver()
{
    test::TestEnv env;
    fixture(env);
    storeQuote(env, QStringLiteral("A"));
    PreventiviScreen s(env.ctx());
    // Set to "F" before show, so the check below proves that showing the screen sets "P".
    env.ctx().values.TIPO_DOCUMENTO = QStringLiteral("F");
    show(s);
    QCOMPARE(env.ctx().values.TIPO_DOCUMENTO, QStringLiteral("P"));
    openStored(s, QStringLiteral("A"));
    QVERIFY(env.ctx().values.CON_INTESTAZIONE);
    QSignalSpy asked(&s, &ui::Screen::openScreenRequested);
    // With no printer installed, printing gives an error and the reports screen is not requested.
    env.printers().setInstalled({});
    click(&s, "STP");
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Nessuna stampante installata!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(asked.size(), 0);
    env.printers().setInstalled({QStringLiteral("Test")});
    env.ctx().values.TIPO_DOCUMENTO = QStringLiteral("F");
    // activate() runs again with TIPO_DOCUMENTO back to "F", and the print request must still
    // carry "P".
    s.activate();
    click(&s, "STP");
    // The first signal's first argument names the screen to open.
    QCOMPARE(asked.value(0).value(0).toString(), QStringLiteral("reports"));
    const auto &v = env.ctx().values;
    // Print hand-over values are set in the shared context for the reports screen: the quote code,
    // the customer, the line count and a documentToPrint snapshot.
    QVERIFY(v.RICHIESTA_PREVENTIVO);
    QVERIFY(!v.RICHIESTA_FATTURA);
    QCOMPARE(v.DOCUMENTO_CORRENTE, QStringLiteral("A"));
    QCOMPARE(v.CLIENTE_CORRENTE, QStringLiteral("C1"));
    QCOMPARE(v.RIGHE_DOCUMENTO, 2);
    QVERIFY(env.ctx().documentToPrint);
    QCOMPARE(env.ctx().documentToPrint->TIPO_DOCUMENTO, QStringLiteral("P"));
    QCOMPARE(env.ctx().documentToPrint->header.data_consegna, QDate(2026, 4, 15));
    // 10,00 less 3% and 2 x 5,00 at 22%.
    QCOMPARE(env.ctx().documentToPrint->totals.totalText, QStringLiteral("24,03"));
}

void TestPreventivi::newCustomerBack()
{
    test::TestEnv env;
    fixture(env);
    auto s = forCustomer(env, QStringLiteral("C3"));
    // Records requests to open other screens; "ncli" must ask for the customer screen.
    QSignalSpy asked(s.get(), &ui::Screen::openScreenRequested);
    click(s.get(), "ncli");
    QCOMPARE(asked.value(0).value(0).toString(), QStringLiteral("Clienti"));
    QVERIFY(env.ctx().values.NUOVO_CLIENTE_DA_PREVENTIVO);
    // Cancelled there: nothing comes back, the block stays.
    env.ctx().values.CODICE_CLIENTE.clear();
    s->activate();
    QCOMPARE(field(s.get(), "cognome")->text(), QStringLiteral("BIANCHI"));
    QCOMPARE(s->customerCode(), QStringLiteral("C3"));
    // Saved there: the new customer fills the block, code included, and is stored.
    click(s.get(), "ncli");
    addCustomer(env, QStringLiteral("C9"), QStringLiteral("GIALLI"), QStringLiteral("PIA"));
    // A code set in CODICE_CLIENTE on activate loads that customer into the block and clears
    // NUOVO_CLIENTE_DA_PREVENTIVO.
    env.ctx().values.CODICE_CLIENTE = QStringLiteral("C9");
    s->activate();
    QCOMPARE(field(s.get(), "cognome")->text(), QStringLiteral("GIALLI"));
    QVERIFY(!env.ctx().values.NUOVO_CLIENTE_DA_PREVENTIVO);
    click(s.get(), "nw");
    click(s.get(), "aggiungi");
    // "cnote" shows the notes editor. Its text is saved into the header's note column.
    click(s.get(), "cnote");
    auto *notes = s->findChild<QPlainTextEdit *>(QStringLiteral("note"));
    QVERIFY(notes->isVisible());
    notes->setPlainText(QStringLiteral("Sopralluogo il 21"));
    env.dialogs().queue(QStringLiteral("Q9"));
    click(s.get(), "sav");
    QCOMPARE(headerValue(env, kQuotes, QStringLiteral("Q9"), QStringLiteral("note")).toString(),
             QStringLiteral("Sopralluogo il 21"));
    QCOMPARE(
        headerValue(env, kQuotes, QStringLiteral("Q9"), QStringLiteral("ID_CLIENTE")).toString(),
        QStringLiteral("C9"));
    QCOMPARE(headerValue(env, kQuotes, QStringLiteral("Q9"), QStringLiteral("cogn_cli")).toString(),
             QStringLiteral("GIALLI"));

    // From the customer list (date chosen, no customer yet) the composition opens.
    PreventiviScreen l(env.ctx());
    show(l);
    // With a date chosen but no customer yet, "ncli" still works, and returning with C9 opens the
    // composition directly.
    click(&l, "np");
    clickDate(&l, QDate(2026, 5, 20));
    click(&l, "ncli");
    env.ctx().values.CODICE_CLIENTE = QStringLiteral("C9");
    l.activate();
    QVERIFY(l.findChild<QWidget *>(QStringLiteral("composizione"))->isVisible());
    QCOMPARE(l.customerCode(), QStringLiteral("C9"));
    QVERIFY(enabled(&l, "nw"));
}

int runPreventiviTests(int argc, char **argv)
{
    // Runs every slot of TestPreventivi with the given arguments; QTest::qExec returns zero when
    // all pass.
    TestPreventivi t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_preventivi.moc"
