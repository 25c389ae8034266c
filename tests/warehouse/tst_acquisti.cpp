// The supplier-invoice screen, driven through its widgets: what is left to pay, the
// checks on the amount paid and the due date, the supplier grid, and that neither an
// activation nor a refused write loses a stored invoice or what was typed.
#include "data/database.h"
#include "support/testenv.h"
#include "warehouse/acquistiscreen.h"

#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QtTest>

using namespace corvane;

namespace {

// Raised both when the amount paid is left and when saving, and compared exactly in both places.
const QString kPaidTooHigh =
    QStringLiteral("Impossibile che l'acconto sia maggiore dell'importo Fattura!");
// Raised both when the due date is left and when saving, and compared exactly in both places.
const QString kDueTooEarly =
    QStringLiteral("La data scadenza non puo' essere inferiore alla data fattura!");

// Returns a screen that is sized, shown, made the active window and then activated, so the tests'
// focus moves and mouse clicks behave as they would for a user. The unique_ptr owns the screen,
// which is destroyed when the test ends.
std::unique_ptr<warehouse::AcquistiScreen> openScreen(test::TestEnv &env)
{
    auto s = std::make_unique<warehouse::AcquistiScreen>(env.ctx());
    s->resize(1280, 1024);
    s->show();
    QApplication::setActiveWindow(s.get());
    if (!QTest::qWaitForWindowActive(s.get()))
        QTest::qFail("the screen did not become active", __FILE__, __LINE__);
    s->activate();
    return s;
}

// Looks up a line edit by object name and fails the test with that name when it is missing, so a
// renamed field is reported by name.
QLineEdit *box(QWidget *s, const char *name)
{
    auto *e = s->findChild<QLineEdit *>(QString::fromLatin1(name));
    if (!e)
        QTest::qFail(name, __FILE__, __LINE__);
    return e;
}

// Unlike box, returns null without failing when no date edit has that name.
QDateEdit *picker(QWidget *s, const char *name)
{
    return s->findChild<QDateEdit *>(QString::fromLatin1(name));
}

QPlainTextEdit *notes(QWidget *s)
{
    return s->findChild<QPlainTextEdit *>(QStringLiteral("NOTE"));
}

// Puts the focus on a widget, as a click or Tab would, and lets the screen finish
// what the focus change set off (a field taking the focus back).
void focusOn(QWidget *w)
{
    // The Tab reason is passed so the screen's focus handlers see the reason a keyboard move
    // gives.
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

// Types into a field after giving it the focus.
void typeInto(QWidget *w, const QString &text)
{
    focusOn(w);
    test::typeText(w, text);
}

// Every stored invoice, each as its column values in table order.
QList<QVariantList> storedRows(test::TestEnv &env)
{
    // SELECT * means that every column, even those a test never sets, takes part in the
    // before/after comparisons; ordering by rowid keeps the rows in insertion order.
    QSqlDatabase db = env.ctx().db();
    QSqlQuery q = data::select(db, QStringLiteral("SELECT * FROM ACQUISTI ORDER BY rowid"));
    QList<QVariantList> out;
    while (q.next()) {
        QVariantList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << q.value(i);
        out << row;
    }
    return out;
}

QVariant storedValue(test::TestEnv &env, const QString &column)
{
    // Reads the column from the row with the highest rowid; with a single invoice in the table,
    // that is the one being edited.
    QSqlDatabase db = env.ctx().db();
    return data::scalar(
        db, QStringLiteral("SELECT %1 FROM ACQUISTI ORDER BY rowid DESC LIMIT 1").arg(column));
}

// Parses a decimal with a dot and adds 0.5 before truncating: "0.5" gives 5000 and "1234.5" gives
// 12345000. Callers with comma decimals swap the comma first, as outstandingAmount does.
qint64 money(const char *euros)
{
    // Ten-thousandths, as CURRENCY columns hold them.
    return qint64(QByteArray(euros).toDouble() * 10000 + 0.5);
}

} // namespace

class TestAcquisti : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void outstandingAmount_data();
    void outstandingAmount();
    void paidAboveAmountRefusedAtSave();
    void dueDate_data();
    void dueDate();
    void newInvoiceKeepsAmountFocused();
    void supplierGridGivesCreditor();
    void activationThenEditChangesNothing_data();
    void activationThenEditChangesNothing();
    void activationKeepsTypedValues();
    void refusedWriteKeepsEdit();
};

// Columns: the text typed as amount and as amount paid; what Sospeso shows after the payment date
// is left; what stays in ACCONTO; what IMPORTO_SCAD shows; the warning expected, if any; and the
// stored ACCONTO and IMPORTO_SCAD in ten-thousandths, with -1 when the column must be NULL.
void TestAcquisti::outstandingAmount_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("paid");
    QTest::addColumn<QString>("outstanding");
    QTest::addColumn<QString>("paidKept");
    QTest::addColumn<QString>("dueAmount");
    QTest::addColumn<QString>("message");
    QTest::addColumn<qint64>("storedPaid");
    QTest::addColumn<qint64>("storedDue");

    // 1000 minus 400 leaves 600, which Sospeso and IMPORTO_SCAD show without decimals and which is
    // stored as 6000000.
    QTest::newRow("partly paid") << "1000,00"
                                 << "400,00"
                                 << "600"
                                 << "400,00"
                                 << "600"
                                 << "" << money("400") << money("600");
    // Paid in full: nothing is outstanding, IMPORTO_SCAD stays empty and is stored as NULL, and
    // the due date takes the payment date.
    QTest::newRow("fully paid") << "1000,00"
                                << "1000,00"
                                << "0"
                                << "1000,00"
                                << ""
                                << "" << money("1000") << qint64(-1);
    // A payment above the amount is refused on leaving: ACCONTO is cleared and stored as NULL, so
    // the whole 1000 stays outstanding and due.
    QTest::newRow("paid above the amount") << "1000,00"
                                           << "1200,00"
                                           << "1000"
                                           << ""
                                           << "1000" << kPaidTooHigh << qint64(-1) << money("1000");
    // Nothing paid: the typed "0,50" comes back as "0,5" with a single decimal and is stored as
    // 5000.
    QTest::newRow("half a euro") << "0,50"
                                 << ""
                                 << "0,5"
                                 << ""
                                 << "0,5"
                                 << "" << qint64(-1) << money("0.5");
}

void TestAcquisti::outstandingAmount()
{
    QFETCH(QString, amount);
    QFETCH(QString, paid);
    QFETCH(QString, outstanding);
    QFETCH(QString, paidKept);
    QFETCH(QString, dueAmount);
    QFETCH(QString, message);
    QFETCH(qint64, storedPaid);
    QFETCH(qint64, storedDue);
    test::TestEnv env;
    auto s = openScreen(env);
    s->command(QStringLiteral("nw"))->click();
    typeInto(box(s.get(), "IMPORTO"), amount);
    // While the amount is typed the box shows it as it stands.
    QCOMPARE(box(s.get(), "Sospeso")->text(), amount);
    typeInto(box(s.get(), "ACCONTO"), paid);
    // Leaving the amount paid into the amount due: the check, then the amount due takes
    // what is left (nothing left: empty, and the due date is the payment date).
    picker(s.get(), "calDataAcconto")->setFocus(Qt::TabFocusReason);
    const QDate paymentDay(2026, 12, 20);
    picker(s.get(), "calDataAcconto")->setDate(paymentDay);
    focusOn(box(s.get(), "IMPORTO_SCAD"));

    QCOMPARE(box(s.get(), "Sospeso")->text(), outstanding);
    QCOMPARE(box(s.get(), "ACCONTO")->text(), paidKept);
    // With no warning expected, the due amount is compared; with one, the focus must be back in
    // ACCONTO so the user can correct it.
    if (message.isEmpty()) {
        QVERIFY(env.dialogs().shown().isEmpty());
        QCOMPARE(box(s.get(), "IMPORTO_SCAD")->text(), dueAmount);
    } else {
        QCOMPARE(env.dialogs().texts(), QStringList{message});
        QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
        QCOMPARE(QApplication::focusWidget(), box(s.get(), "ACCONTO"));
    }
    // Only the fully paid row has an empty dueAmount; there the due date must equal the payment
    // date.
    if (dueAmount.isEmpty())
        QCOMPARE(picker(s.get(), "calDataScadenza")->date(), paymentDay);

    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    // The typed amount, with its comma swapped for a dot, goes through money: "1000,00" becomes
    // 10000000.
    QCOMPARE(
        storedValue(env, QStringLiteral("IMPORTO")).toLongLong(),
        money(QString(amount).replace(QLatin1Char(','), QLatin1Char('.')).toLatin1().constData()));
    const QVariant p = storedValue(env, QStringLiteral("ACCONTO"));
    // A NULL column reads as -1, matching the data rows.
    QCOMPARE(p.isNull() ? qint64(-1) : p.toLongLong(), storedPaid);
    const QVariant d = storedValue(env, QStringLiteral("IMPORTO_SCAD"));
    QCOMPARE(d.isNull() ? qint64(-1) : d.toLongLong(), storedDue);
}

void TestAcquisti::paidAboveAmountRefusedAtSave()
{
    // The amount paid never left: "Salva" makes the check itself and writes nothing.
    test::TestEnv env;
    auto s = openScreen(env);
    s->command(QStringLiteral("nw"))->click();
    typeInto(box(s.get(), "IMPORTO"), QStringLiteral("1000,00"));
    typeInto(box(s.get(), "ACCONTO"), QStringLiteral("1200,00"));
    s->command(QStringLiteral("sav"))->click();
    // The save refuses with the same message as the leave check but keeps the typed 1200,00 for
    // correction, where leaving the field clears it, and the screen stays in New.
    QCOMPARE(env.dialogs().texts(), QStringList{kPaidTooHigh});
    QCOMPARE(s->state(), ui::RecordScreen::State::New);
    QCOMPARE(box(s.get(), "ACCONTO")->text(), QStringLiteral("1200,00"));
    QCOMPARE(QApplication::focusWidget(), box(s.get(), "ACCONTO"));
    QVERIFY(storedRows(env).isEmpty());
}

// Days from the invoice date to the due date; only a negative offset is refused, and the same day
// passes.
void TestAcquisti::dueDate_data()
{
    QTest::addColumn<int>("daysAfterInvoice");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a day early") << -1 << true;
    QTest::newRow("the same day") << 0 << false;
    QTest::newRow("a month later") << 30 << false;
}

// Two scenarios per row, each with its own environment and screen: leaving the due date field, and
// saving without leaving it.
void TestAcquisti::dueDate()
{
    QFETCH(int, daysAfterInvoice);
    QFETCH(bool, refused);
    const QDate invoiceDay(2026, 11, 30);
    const QDate dueDay = invoiceDay.addDays(daysAfterInvoice);

    // Leaving the due date.
    {
        test::TestEnv env;
        auto s = openScreen(env);
        s->command(QStringLiteral("nw"))->click();
        typeInto(box(s.get(), "IMPORTO"), QStringLiteral("500,00"));
        picker(s.get(), "calDataFattura")->setDate(invoiceDay);
        // The payment date starts from the invoice date.
        focusOn(picker(s.get(), "calDataAcconto"));
        QCOMPARE(picker(s.get(), "calDataAcconto")->date(), invoiceDay);
        focusOn(picker(s.get(), "calDataScadenza"));
        picker(s.get(), "calDataScadenza")->setDate(dueDay);
        // Leaving the due date for the notes sets off the check: when refused, the focus stays on
        // the due date; when accepted, it reaches the notes.
        focusOn(notes(s.get()));
        if (refused) {
            QCOMPARE(env.dialogs().texts(), QStringList{kDueTooEarly});
            QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
            QCOMPARE(QApplication::focusWidget(), picker(s.get(), "calDataScadenza"));
        } else {
            QVERIFY(env.dialogs().shown().isEmpty());
            QCOMPARE(QApplication::focusWidget(), notes(s.get()));
        }
    }
    // Saving without leaving it: the save repeats the check; the three dates are
    // written only by a save that passes.
    {
        test::TestEnv env;
        auto s = openScreen(env);
        s->command(QStringLiteral("nw"))->click();
        typeInto(box(s.get(), "IMPORTO"), QStringLiteral("500,00"));
        picker(s.get(), "calDataFattura")->setDate(invoiceDay);
        // The payment date is two days after the invoice date, so the stored DATA_ACCONTO can be
        // told apart from DATA_FATTURA.
        picker(s.get(), "calDataAcconto")->setDate(invoiceDay.addDays(2));
        picker(s.get(), "calDataScadenza")->setDate(dueDay);
        s->command(QStringLiteral("sav"))->click();
        if (refused) {
            QCOMPARE(env.dialogs().texts(), QStringList{kDueTooEarly});
            QCOMPARE(s->state(), ui::RecordScreen::State::New);
            QVERIFY(storedRows(env).isEmpty());
            // A refused save leaves nothing to read back, so this data row ends here.
            return;
        }
        QVERIFY(env.dialogs().shown().isEmpty());
        QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
        // Dates are stored as ISO strings, hence the comparison with toString(Qt::ISODate).
        QCOMPARE(storedValue(env, QStringLiteral("DATA_FATTURA")).toString(),
                 invoiceDay.toString(Qt::ISODate));
        QCOMPARE(storedValue(env, QStringLiteral("DATA_ACCONTO")).toString(),
                 invoiceDay.addDays(2).toString(Qt::ISODate));
        QCOMPARE(storedValue(env, QStringLiteral("DATA_SCAD")).toString(),
                 dueDay.toString(Qt::ISODate));
    }
}

// The stored invoice gives the second half a record to edit; the refusal on a new invoice is done
// by moving the focus, with no dialog.
void TestAcquisti::newInvoiceKeepsAmountFocused()
{
    test::TestEnv env;
    test::insertRow(env.ctx().db(), QStringLiteral("ACQUISTI"),
                    {{QStringLiteral("CREDITORE"), QStringLiteral("Rossi Mario")}});
    auto s = openScreen(env);
    // A new invoice cannot leave its amount empty ...
    s->command(QStringLiteral("nw"))->click();
    focusOn(box(s.get(), "IMPORTO"));
    // Leaving an empty IMPORTO on a new invoice pulls the focus back; once 10 is typed, the same
    // move reaches the notes.
    focusOn(notes(s.get()));
    QCOMPARE(QApplication::focusWidget(), box(s.get(), "IMPORTO"));
    typeInto(box(s.get(), "IMPORTO"), QStringLiteral("10"));
    focusOn(notes(s.get()));
    QCOMPARE(QApplication::focusWidget(), notes(s.get()));
    s->command(QStringLiteral("anl"))->click();
    // ... an edited one can, without a word.
    s->command(QStringLiteral("agg"))->click();
    focusOn(box(s.get(), "IMPORTO"));
    focusOn(notes(s.get()));
    QCOMPARE(QApplication::focusWidget(), notes(s.get()));
    // No dialog at any point in either half.
    QVERIFY(env.dialogs().shown().isEmpty());
}

// Two suppliers, one with an opening balance, and one invoice. The grid lists both suppliers in 12
// columns; the last shows the balance with a dot for thousands and a comma for decimals, so
// 12345000 ten-thousandths reads 1.234,50.
void TestAcquisti::supplierGridGivesCreditor()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    test::insertRow(db, QStringLiteral("FORNITORI"),
                    {{QStringLiteral("CODICE"), QStringLiteral("F1")},
                     {QStringLiteral("COGNOME"), QStringLiteral("Bianchi")},
                     {QStringLiteral("NOME"), QStringLiteral("Luca")}});
    test::insertRow(db, QStringLiteral("FORNITORI"),
                    {{QStringLiteral("CODICE"), QStringLiteral("F2")},
                     {QStringLiteral("COGNOME"), QStringLiteral("D'ANGELO")},
                     {QStringLiteral("NOME"), QStringLiteral("Mario")},
                     {QStringLiteral("SALDO_INIZIALE"), money("1234.5")}});
    test::insertRow(db, QStringLiteral("ACQUISTI"),
                    {{QStringLiteral("CREDITORE"), QStringLiteral("Bianchi Luca")},
                     {QStringLiteral("IMPORTO"), money("100")}});
    auto s = openScreen(env);
    QTableView *grid = s->supplierGrid();
    QCOMPARE(grid->model()->rowCount(), 2);
    QCOMPARE(grid->model()->columnCount(), 12);
    QCOMPARE(grid->model()->index(1, 11).data().toString(), QStringLiteral("1.234,50"));

    // Clicks the centre of column 1 of a row, as a user picking a supplier would, then lets the
    // selection handling run.
    auto choose = [&](int row) {
        const QRect r = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
        QCoreApplication::processEvents();
    };
    // In browse state the creditor changes on the screen only ...
    choose(1);
    // The creditor text is built as surname then name, and the apostrophe in the surname is kept.
    QCOMPARE(box(s.get(), "CREDITORE")->text(), QStringLiteral("D'ANGELO Mario"));
    QCOMPARE(storedValue(env, QStringLiteral("CREDITORE")).toString(),
             QStringLiteral("Bianchi Luca"));
    // ... and reaches the file through a save; the focus goes to the invoice number.
    s->command(QStringLiteral("agg"))->click();
    choose(1);
    QCOMPARE(QApplication::focusWidget(), box(s.get(), "N_FATTURA"));
    // In edit state the creditor box stays read-only, so the grid is the way to change it.
    QVERIFY(box(s.get(), "CREDITORE")->isReadOnly());
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(storedValue(env, QStringLiteral("CREDITORE")).toString(),
             QStringLiteral("D'ANGELO Mario"));
    // IMPORTO keeps its stored value across the save that changes the creditor.
    QCOMPARE(storedValue(env, QStringLiteral("IMPORTO")).toLongLong(), money("100"));
}

void TestAcquisti::activationThenEditChangesNothing_data()
{
    QTest::addColumn<QVariantMap>("row");
    // Every column is filled, with dates in ISO form and notes over two lines; the Sospeso of 600
    // follows from 1000 minus 400.
    QTest::newRow("complete invoice")
        << QVariantMap{{QStringLiteral("CREDITORE"), QStringLiteral("Verdi Anna")},
                       {QStringLiteral("N_FATTURA"), 123},
                       {QStringLiteral("DATA_FATTURA"), QStringLiteral("2026-10-01")},
                       {QStringLiteral("IMPORTO"), money("1000")},
                       {QStringLiteral("ACCONTO"), money("400")},
                       {QStringLiteral("DATA_ACCONTO"), QStringLiteral("2026-10-05")},
                       {QStringLiteral("IMPORTO_SCAD"), money("600")},
                       {QStringLiteral("DATA_SCAD"), QStringLiteral("2026-11-30")},
                       {QStringLiteral("NOTE"), QStringLiteral("Prima riga\nSeconda riga")}};
    // Amounts with more decimals than the boxes show, and no dates at all.
    QTest::newRow("four decimals, no dates")
        << QVariantMap{{QStringLiteral("CREDITORE"), QStringLiteral("Neri Luca")},
                       {QStringLiteral("IMPORTO"), qint64(12345678)},
                       {QStringLiteral("ACCONTO"), qint64(5)}};
}

// Opening, activating again, then editing and saving without typing must write back the very row
// that was read. storedRows compares every column, so in the second row IMPORTO 12345678
// (1234,5678) and ACCONTO 5 (0,0005) must survive although the boxes show fewer decimals, and
// absent dates must stay absent.
void TestAcquisti::activationThenEditChangesNothing()
{
    QFETCH(QVariantMap, row);
    test::TestEnv env;
    test::insertRow(env.ctx().db(), QStringLiteral("ACQUISTI"), row);
    const QList<QVariantList> before = storedRows(env);
    auto s = openScreen(env);
    // A second activate, after the one in openScreen, as when the user comes back to the screen.
    s->activate();
    QCOMPARE(box(s.get(), "CREDITORE")->text(), row.value(QStringLiteral("CREDITORE")).toString());
    QVERIFY(!box(s.get(), "IMPORTO")->text().isEmpty());
    if (row.contains(QStringLiteral("NOTE")))
        QCOMPARE(notes(s.get())->toPlainText(), row.value(QStringLiteral("NOTE")).toString());
    if (row.contains(QStringLiteral("DATA_SCAD"))) {
        // Checked only for the complete row: its due date, and the 600 still outstanding.
        QCOMPARE(picker(s.get(), "calDataScadenza")->date(), QDate(2026, 11, 30));
        QCOMPARE(box(s.get(), "Sospeso")->text(), QStringLiteral("600"));
    }
    s->command(QStringLiteral("agg"))->click();
    s->command(QStringLiteral("sav"))->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    QCOMPARE(storedRows(env), before);
}

// Values typed during an edit survive a later activate, and Sospeso is worked out from them: 1000
// minus the typed 250 gives 750.
void TestAcquisti::activationKeepsTypedValues()
{
    test::TestEnv env;
    test::insertRow(env.ctx().db(), QStringLiteral("ACQUISTI"),
                    {{QStringLiteral("CREDITORE"), QStringLiteral("Verdi Anna")},
                     {QStringLiteral("IMPORTO"), money("1000")}});
    auto s = openScreen(env);
    s->command(QStringLiteral("agg"))->click();
    typeInto(box(s.get(), "ACCONTO"), QStringLiteral("250"));
    typeInto(notes(s.get()), QStringLiteral("saldo a fine mese"));
    // Another screen comes and goes.
    s->activate();
    QCOMPARE(box(s.get(), "ACCONTO")->text(), QStringLiteral("250"));
    QCOMPARE(notes(s.get())->toPlainText(), QStringLiteral("saldo a fine mese"));
    QCOMPARE(box(s.get(), "Sospeso")->text(), QStringLiteral("750"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(storedValue(env, QStringLiteral("ACCONTO")).toLongLong(), money("250"));
    QCOMPARE(storedValue(env, QStringLiteral("NOTE")).toString(),
             QStringLiteral("saldo a fine mese"));
    // IMPORTO was not touched and keeps its stored 1000.
    QCOMPARE(storedValue(env, QStringLiteral("IMPORTO")).toLongLong(), money("1000"));
}

// failWrites makes INSERTs into ACQUISTI fail with the given message. The screen must show a
// single error made of its own text followed by that message, and keep everything typed, still
// editable, in New state.
void TestAcquisti::refusedWriteKeepsEdit()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    auto s = openScreen(env);
    test::failWrites(db, QStringLiteral("ACQUISTI"), QStringLiteral("INSERT"),
                     QStringLiteral("disco pieno"));
    s->command(QStringLiteral("nw"))->click();
    typeInto(box(s.get(), "N_FATTURA"), QStringLiteral("77"));
    typeInto(box(s.get(), "IMPORTO"), QStringLiteral("300,00"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(env.dialogs().texts().size(), 1);
    QCOMPARE(env.dialogs().last().text,
             QStringLiteral("Impossibile registrare i dati: disco pieno"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(s->state(), ui::RecordScreen::State::New);
    QCOMPARE(box(s.get(), "N_FATTURA")->text(), QStringLiteral("77"));
    QCOMPARE(box(s.get(), "IMPORTO")->text(), QStringLiteral("300,00"));
    QVERIFY(!box(s.get(), "IMPORTO")->isReadOnly());
    QVERIFY(storedRows(env).isEmpty());
    // Once the file takes writes again the same edit goes through.
    test::allowWrites(db, QStringLiteral("ACQUISTI"), QStringLiteral("INSERT"));
    // The same screen, still in New, saves the kept fields as a fresh insert.
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    QCOMPARE(storedRows(env).size(), 1);
    QCOMPARE(storedValue(env, QStringLiteral("N_FATTURA")).toInt(), 77);
}

// Called by the warehouse main, which adds its result to the failure total.
int runPurchaseTests(int argc, char **argv)
{
    TestAcquisti t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_acquisti.moc"
