/*
 * Runs Qt Test cases for the accounting screens: the chart of accounts, the movement reasons, the
 * cash book, the balance and the sales analysis. Each test builds its own TestEnv, puts rows
 * straight into the database with test::insertRow, shows a screen through showScreen and drives it
 * by the object names of its buttons, fields, lists and pickers. Results are checked in three
 * places: the database through count and data::scalar, the messages that env.dialogs() records and
 * the pages that env.printers() records. Money is stored in ten-thousandths, so 500000 shows as
 * 50,00, and the clock of env.clock() fixes "today".
 */
#include "accounting/bilancioscreen.h"
#include "accounting/causaliscreen.h"
#include "accounting/primanotascreen.h"
#include "accounting/tabellecontiscreen.h"
#include "accounting/venditescreen.h"
#include "core/formats.h"
#include "data/database.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"
#include "ui/barchart.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace corvane;

namespace {

// findChild looks up the button by object name and returns null when there is none, so a renamed
// command makes the test fail at its first use.
QPushButton *command(QWidget *s, const char *name)
{
    return s->findChild<QPushButton *>(QLatin1String(name));
}

// The same lookup for line edits; the screens name their fields after the database columns they
// hold.
QLineEdit *field(QWidget *s, const char *name)
{
    return s->findChild<QLineEdit *>(QLatin1String(name));
}

// Writes straight to TABELLA_CONTI, bypassing the screen's checks, so each test starts from known
// accounts.
void addAccount(test::TestEnv &env, const QString &code, const QString &name)
{
    test::insertRow(env.ctx().db(), QStringLiteral("TABELLA_CONTI"),
                    {{QStringLiteral("CODICE"), code}, {QStringLiteral("DENOMINAZIONE"), name}});
}

// The direction is stored as given, so a test can also seed a reason whose direction the screens
// do not recognise.
void addReason(test::TestEnv &env, const QString &code, const QString &text,
               const QString &direction)
{
    test::insertRow(env.ctx().db(), QStringLiteral("CAUSALI"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("DESCRIZIONE"), text},
                     {QStringLiteral("TIPO_MOVIMENTO"), direction}});
}

// The window is made active before activate() so the screen's activation refresh runs as it would
// for a user; tests call this again to check a second activation.
void showScreen(ui::Screen &s)
{
    s.show();
    QApplication::setActiveWindow(&s);
    s.activate();
}

void clickRow(QTableView *list, int row)
{
    // The click goes to the centre of the row's first cell in viewport coordinates, so it reaches
    // the view like a user's click and the row must be visible.
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}

int count(test::TestEnv &env, const QString &sql, const QVariantList &values = {})
{
    // Returns the first column of the first result row as an int.
    QSqlDatabase db = env.ctx().db();
    return data::scalar(db, sql, values).toInt();
}

// Picks an entry of a choice list the way the keyboard does, which reports it as chosen.
void choose(QComboBox *list, int index)
{
    // The index is set one entry before the target (or to none for entry 0), and the Down key then
    // moves onto the target. Example: for index 2 the list is set to 1 and Down lands on 2. The
    // QCOMPARE fails the test if the key did not get there.
    list->setFocus();
    list->setCurrentIndex(index == 0 ? -1 : index - 1);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex(), index);
}

// These texts are compared with the last recorded message character for character, so they must
// match the screens' wording exactly.
const QString kIncomplete = QStringLiteral(
    "Avvertenza: il salvataggio dei dati è possibile solo dopo il completamento di tutti i campi!");
const QString kReasonIncomplete =
    QStringLiteral("Avvertenza: il salvataggio dei dati è possibile solo dopo il "
                   "completamento di tutti i campi e la selezione di ENTRATA O USCITA!");
const QString kCashIncomplete = QStringLiteral(
    "Avvertenza: il salvataggio è possibile solo dopo il completamento di tutti i campi!");
// Shown with the Error icon, unlike the incomplete-field warnings, which use Information.
const QString kTaken = QStringLiteral("Codice esistente: usarne un altro!");

} // namespace

// Each test with a _data partner runs once per row that the _data slot adds, fetching the columns
// by name with QFETCH.
class TestAccounting : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void salesAnalysis_data();
    void salesAnalysis();
    void salesAnalysisRefusals();
    void salesBarTips();
    void salesAnalysisPrint();
    void accountSave_data();
    void accountSave();
    void accountListFollowsSaveAndClick();
    void reasonNeedsDirection();
    void entries_data();
    void entries();
    void choices();
    void cashBookChoiceLists();
    void cashBookRowSaved();
    void cashBookRequiredFields_data();
    void cashBookRequiredFields();
    void cashBookDatePickersAndLocks();
    void cashBookFailedWriteKeepsTheRow();
    void cashBookListsFollowTheFields();
    void balanceAtActivation();
    void balanceTotals_data();
    void balanceTotals();
    void balanceAccountsNotRepeated();
    void balancePrints();
    void balancePrintRefusals();
};

// A row's message is empty when the save must succeed. An empty code or name leaves that field as
// it was after "agg" or "nw", so an edit keeps CASSA/Cassa and a new row leaves the field blank.
void TestAccounting::accountSave_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: saved
    QTest::newRow("edit keeping its own code") << true << ""
                                               << "Cassa contanti"
                                               << "";
    QTest::newRow("edit to another account's code") << true << "BANCA"
                                                    << "" << kTaken;
    QTest::newRow("edit to a free code") << true << "CASSA2"
                                         << ""
                                         << "";
    QTest::newRow("new with a taken code") << false << "BANCA"
                                           << "Altra" << kTaken;
    QTest::newRow("new with a free code") << false << "POSTA"
                                          << "Conto postale"
                                          << "";
    QTest::newRow("new without name") << false << "POSTA"
                                      << "" << kIncomplete;
    QTest::newRow("new without code") << false << ""
                                      << "Senza codice" << kIncomplete;
}

// Two accounts exist and the screen opens on CASSA. Editing works on that record and a new record
// is added beside it, so a good save leaves 2 rows for an edit and 3 for a new one.
void TestAccounting::accountSave()
{
    QFETCH(bool, edit);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QString, message);
    test::TestEnv env;
    addAccount(env, QStringLiteral("CASSA"), QStringLiteral("Cassa"));
    addAccount(env, QStringLiteral("BANCA"), QStringLiteral("Banca"));
    accounting::TabelleContiScreen s(env.ctx());
    showScreen(s);
    QCOMPARE(s.objectName(), QStringLiteral("tabelle_conti"));
    QCOMPARE(field(&s, "CODICE")->text(), QStringLiteral("CASSA"));

    command(&s, edit ? "agg" : "nw")->click();
    if (!code.isEmpty()) {
        field(&s, "CODICE")->clear();
        QTest::keyClicks(field(&s, "CODICE"), code);
    }
    if (!name.isEmpty()) {
        field(&s, "DENOMINAZIONE")->clear();
        QTest::keyClicks(field(&s, "DENOMINAZIONE"), name);
    }
    // Earlier messages are cleared so that shown() and last() reflect only this save.
    env.dialogs().clear();
    command(&s, "sav")->click();

    const int rows = count(env, QStringLiteral("SELECT COUNT(*) FROM TABELLA_CONTI"));
    if (message.isEmpty()) {
        QVERIFY(env.dialogs().shown().isEmpty());
        QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
        QCOMPARE(rows, edit ? 2 : 3);
        // Example: "edit keeping its own code" types only the name, so the saved pair must be
        // CASSA with Cassa contanti.
        const QString savedCode = code.isEmpty() ? QStringLiteral("CASSA") : code;
        const QString savedName = name.isEmpty() ? QStringLiteral("Cassa") : name;
        QCOMPARE(
            count(env,
                  QStringLiteral(
                      "SELECT COUNT(*) FROM TABELLA_CONTI WHERE CODICE = ? AND DENOMINAZIONE = ?"),
                  {savedCode, savedName}),
            1);
        return;
    }
    QCOMPARE(env.dialogs().last().text, message);
    // A taken code also moves the focus back to CODICE. Either refusal leaves the screen out of
    // Browse, the row count at 2 and CASSA with its old name.
    QCOMPARE(env.dialogs().last().icon,
             message == kTaken ? ui::Icon::Error : ui::Icon::Information);
    if (message == kTaken)
        QVERIFY(field(&s, "CODICE")->hasFocus());
    QVERIFY(s.state() != ui::RecordScreen::State::Browse);
    QCOMPARE(rows, 2);
    QCOMPARE(
        count(env, QStringLiteral("SELECT COUNT(*) FROM TABELLA_CONTI WHERE CODICE = 'CASSA' AND "
                                  "DENOMINAZIONE = 'Cassa'")),
        1);
}

// Checks that the list and the fields track each other. A click loads a row, a click while a new
// row is being typed is ignored, a save appends to the list and a confirmed delete removes the row
// from both the list and the table.
void TestAccounting::accountListFollowsSaveAndClick()
{
    test::TestEnv env;
    addAccount(env, QStringLiteral("CASSA"), QStringLiteral("Cassa"));
    addAccount(env, QStringLiteral("BANCA"), QStringLiteral("Banca"));
    accounting::TabelleContiScreen s(env.ctx());
    showScreen(s);
    auto *list = s.findChild<QTableView *>(QStringLiteral("Lista_TABELLA_CONTI"));
    QVERIFY(list);
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(list->model()->columnCount(), 2);

    clickRow(list, 1);
    QCOMPARE(field(&s, "CODICE")->text(), QStringLiteral("BANCA"));
    QCOMPARE(field(&s, "DENOMINAZIONE")->text(), QStringLiteral("Banca"));

    command(&s, "nw")->click();
    QTest::keyClicks(field(&s, "CODICE"), QStringLiteral("POSTA"));
    QTest::keyClicks(field(&s, "DENOMINAZIONE"), QStringLiteral("Posta"));
    // Row 0 is CASSA; the fields still holding POSTA shows the click was ignored.
    clickRow(list, 0); // ignored while a row is being typed
    QCOMPARE(field(&s, "CODICE")->text(), QStringLiteral("POSTA"));
    command(&s, "sav")->click();
    QCOMPARE(list->model()->rowCount(), 3);
    QCOMPARE(list->model()->index(2, 1).data().toString(), QStringLiteral("Posta"));

    clickRow(list, 0);
    QCOMPARE(field(&s, "CODICE")->text(), QStringLiteral("CASSA"));
    // The queued yes answers the confirmation that "cancell" asks before deleting.
    env.dialogs().queue(true);
    command(&s, "cancell")->click();
    QCOMPARE(list->model()->rowCount(), 2);
    QCOMPARE(
        count(env, QStringLiteral("SELECT COUNT(*) FROM TABELLA_CONTI WHERE CODICE = 'CASSA'")), 0);
}

// The direction of a reason can be set only by the ENTRATA and USCITA commands. They are disabled
// in Browse, text typed into TIPO_MOVIMENTO is not taken, and a save without a pressed direction
// is refused with kReasonIncomplete.
void TestAccounting::reasonNeedsDirection()
{
    test::TestEnv env;
    addReason(env, QStringLiteral("A01"), QStringLiteral("Acquisto"), QStringLiteral("USCITA"));
    accounting::CausaliScreen s(env.ctx());
    showScreen(s);
    QCOMPARE(s.objectName(), QStringLiteral("causali"));
    QVERIFY(!command(&s, "entrata")->isEnabled());
    QVERIFY(!command(&s, "uscita")->isEnabled());

    // A new reason: refused until a direction is pressed.
    command(&s, "nw")->click();
    QVERIFY(command(&s, "entrata")->isEnabled() && command(&s, "uscita")->isEnabled());
    QTest::keyClicks(field(&s, "CODICE"), QStringLiteral("V01"));
    QTest::keyClicks(field(&s, "DESCRIZIONE"), QStringLiteral("Vendita"));
    QTest::keyClicks(field(&s, "TIPO_MOVIMENTO"),
                     QStringLiteral("USCITA")); // not typed: set by the commands
    QVERIFY(field(&s, "TIPO_MOVIMENTO")->text().isEmpty());
    command(&s, "sav")->click();
    QCOMPARE(env.dialogs().last().text, kReasonIncomplete);
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);
    command(&s, "entrata")->click();
    command(&s, "sav")->click();
    QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
    QVERIFY(!command(&s, "entrata")->isEnabled());
    QCOMPARE(count(env, QStringLiteral(
                            "SELECT COUNT(*) FROM CAUSALI WHERE CODICE = 'V01' AND DESCRIZIONE = "
                            "'Vendita' AND TIPO_MOVIMENTO = 'ENTRATA'")),
             1);

    // Edited: the direction must be pressed again, even keeping the same one.
    env.dialogs().clear();
    command(&s, "agg")->click();
    field(&s, "DESCRIZIONE")->clear();
    QTest::keyClicks(field(&s, "DESCRIZIONE"), QStringLiteral("Vendite"));
    command(&s, "sav")->click();
    QCOMPARE(env.dialogs().last().text, kReasonIncomplete);
    // The refusal keeps the screen in Edit, so the direction can be pressed and the same record
    // saved.
    QCOMPARE(s.state(), ui::RecordScreen::State::Edit);
    command(&s, "uscita")->click();
    env.dialogs().clear();
    command(&s, "sav")->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(count(env, QStringLiteral(
                            "SELECT COUNT(*) FROM CAUSALI WHERE CODICE = 'V01' AND DESCRIZIONE = "
                            "'Vendite' AND TIPO_MOVIMENTO = 'USCITA'")),
             1);
    // The second list row, third column: the list shows the edited V01 with its new direction.
    QCOMPARE(
        s.findChild<QTableView *>(QStringLiteral("Lista_CAUSALI"))->model()->index(1, 2).data().toString(),
        QStringLiteral("USCITA"));

    // Another reason's code is refused before anything else.
    command(&s, "agg")->click();
    command(&s, "entrata")->click();
    field(&s, "CODICE")->clear();
    QTest::keyClicks(field(&s, "CODICE"), QStringLiteral("A01"));
    command(&s, "sav")->click();
    QCOMPARE(env.dialogs().last().text, kTaken);
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM CAUSALI WHERE CODICE = 'A01'")), 1);
    // Cancelling returns to Browse, where the direction commands are disabled again.
    command(&s, "anl")->click();
    QVERIFY(!command(&s, "entrata")->isEnabled());
}

// The expected entries are the code cut or padded to 10 characters, a space and the text. A reason
// entry then adds seven spaces and the direction cut or padded to 10. Example: "ABCDEFGHIJKL"
// becomes "ABCDEFGHIJ" and "ENTRATAXXXXX" becomes "ENTRATAXXX". An empty direction still adds ten
// spaces.
void TestAccounting::entries_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("direction");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("reason");
    QTest::newRow("V01 Vendita ENTRATA") << "V01"
                                         << "Vendita"
                                         << "ENTRATA"
                                         << "V01        Vendita"
                                         << "V01        Vendita       ENTRATA   ";
    QTest::newRow("code of 10") << "ABCDEFGHIJ"
                                << "X"
                                << "USCITA"
                                << "ABCDEFGHIJ X"
                                << "ABCDEFGHIJ X       USCITA    ";
    QTest::newRow("long code and direction cut") << "ABCDEFGHIJKL"
                                                 << "X"
                                                 << "ENTRATAXXXXX"
                                                 << "ABCDEFGHIJ X"
                                                 << "ABCDEFGHIJ X       ENTRATAXXX";
    QTest::newRow("empty direction") << "C1"
                                     << "Y"
                                     << ""
                                     << "C1         Y"
                                     << "C1         Y                 ";
}

void TestAccounting::entries()
{
    QFETCH(QString, code);
    QFETCH(QString, text);
    QFETCH(QString, direction);
    QFETCH(QString, account);
    QFETCH(QString, reason);
    QCOMPARE(accounting::accountEntry(code, text), account);
    QCOMPARE(accounting::reasonEntry(code, text, direction), reason);
}

// chooseReason and chooseAccount split an entry back by position: the code is the first 10
// characters with their padding, and the text or name is what follows, leading space included.
// Only ENTRATA and USCITA come back as a direction, so ALTRO gives an empty one.
void TestAccounting::choices()
{
    const auto v01 =
        accounting::chooseReason(QStringLiteral("V01        Vendita       ENTRATA   "));
    QCOMPARE(v01.code, QStringLiteral("V01       "));
    QCOMPARE(v01.text, QStringLiteral(" Vendita       ENTRATA   "));
    QCOMPARE(v01.direction, QStringLiteral("ENTRATA"));

    QCOMPARE(
        accounting::chooseReason(accounting::reasonEntry(QStringLiteral("A"), QStringLiteral("B"),
                                                         QStringLiteral("USCITA")))
            .direction,
        QStringLiteral("USCITA"));
    QVERIFY(
        accounting::chooseReason(accounting::reasonEntry(QStringLiteral("A"), QStringLiteral("B"),
                                                         QStringLiteral("ALTRO")))
            .direction.isEmpty());
    // The reason text is cut at 50 characters.
    const auto longText = accounting::chooseReason(accounting::reasonEntry(
        QStringLiteral("L"), QString(50, QLatin1Char('d')), QStringLiteral("USCITA")));
    // With a text of 50 characters the entry's text part starts with the separating space, so the
    // 50 kept characters are that space and 49 of the text; the direction is still found.
    QCOMPARE(longText.text, QLatin1Char(' ') + QString(49, QLatin1Char('d')));
    QCOMPARE(longText.direction, QStringLiteral("USCITA"));

    const auto account = accounting::chooseAccount(QStringLiteral("CASSA      Cassa contanti"));
    QCOMPARE(account.code, QStringLiteral("CASSA     "));
    QCOMPARE(account.name, QStringLiteral(" Cassa contanti"));
}

// The cash book fills its account and reason lists at activation, and only once. They stay
// disabled outside New, and choosing a reason copies its code, text and direction into the fields
// through the same split that chooseReason checks.
void TestAccounting::cashBookChoiceLists()
{
    test::TestEnv env;
    addAccount(env, QStringLiteral("CASSA"), QStringLiteral("Cassa"));
    addReason(env, QStringLiteral("A01"), QStringLiteral("Acquisto"), QStringLiteral("USCITA"));
    addReason(env, QStringLiteral("V01"), QStringLiteral("Vendita"), QStringLiteral("ENTRATA"));
    accounting::PrimaNotaScreen s(env.ctx());
    showScreen(s);
    QCOMPARE(s.objectName(), QStringLiteral("p_nota"));
    auto *accounts = s.findChild<QComboBox *>(QStringLiteral("Conti"));
    auto *reasons = s.findChild<QComboBox *>(QStringLiteral("Causali"));
    auto *direction = s.findChild<QComboBox *>(QStringLiteral("TIPO_MOVIMENTO"));
    QCOMPARE(accounts->placeholderText(), QStringLiteral(" Conti"));
    QCOMPARE(reasons->placeholderText(), QStringLiteral(" Causali"));
    QCOMPARE(accounts->count(), 1);
    // Entry 1 is V01, so A01 is entry 0, which choose(reasons, 0) below picks as USCITA.
    QCOMPARE(reasons->itemText(1), QStringLiteral("V01        Vendita       ENTRATA   "));
    QCOMPARE(direction->currentText(), QStringLiteral("ENTRATA"));
    QVERIFY(!accounts->isEnabled() && !reasons->isEnabled());

    // A second activation must not append the entries again: the counts stay at 1 and 2.
    s.activate(); // a second activation does not repeat the entries
    QCOMPARE(accounts->count(), 1);
    QCOMPARE(reasons->count(), 2);

    command(&s, "nw")->click();
    QVERIFY(accounts->isEnabled() && reasons->isEnabled());
    choose(reasons, 0);
    QCOMPARE(direction->currentText(), QStringLiteral("USCITA"));
    choose(reasons, 1);
    QCOMPARE(direction->currentText(), QStringLiteral("ENTRATA"));
    QCOMPARE(field(&s, "CODICE_CASUALE")->text(), QStringLiteral("V01       "));
    QCOMPARE(field(&s, "CAUSALE")->text(), QStringLiteral(" Vendita       ENTRATA   "));
    choose(accounts, 0);
    QCOMPARE(field(&s, "CODICE_CONTO")->text(), QStringLiteral("CASSA     "));
    QCOMPARE(field(&s, "CONTO")->text(), QStringLiteral(" Cassa"));
    command(&s, "anl")->click();
    QVERIFY(!accounts->isEnabled() && !reasons->isEnabled());
}

// A seeded row checks the list format: 8 columns, the date in display form and 500000
// ten-thousandths as 50,00. A new row then checks the round trip from typed text to stored values.
void TestAccounting::cashBookRowSaved()
{
    test::TestEnv env;
    addAccount(env, QStringLiteral("CASSA"), QStringLiteral("Cassa"));
    addReason(env, QStringLiteral("V01"), QStringLiteral("Vendita"), QStringLiteral("ENTRATA"));
    test::insertRow(env.ctx().db(), QStringLiteral("PRIMA_NOTA"),
                    {{QStringLiteral("DATA"), QStringLiteral("2023-01-10")},
                     {QStringLiteral("CODICE_CONTO"), QStringLiteral("BANCA     ")},
                     {QStringLiteral("CONTO"), QStringLiteral(" Banca")},
                     {QStringLiteral("CODICE_CASUALE"), QStringLiteral("A01       ")},
                     {QStringLiteral("CAUSALE"), QStringLiteral(" Acquisto")},
                     {QStringLiteral("TIPO_MOVIMENTO"), QStringLiteral("USCITA")},
                     {QStringLiteral("NRO_DOCUMENTO"), 3},
                     {QStringLiteral("DATA_DOCUMENTO"), QStringLiteral("2023-01-09")},
                     {QStringLiteral("IMPORTO_MOVIMENTO"), qint64(500000)}});
    accounting::PrimaNotaScreen s(env.ctx());
    showScreen(s);
    auto *list = s.findChild<QTableView *>(QStringLiteral("Lista_PRIMA_NOTA"));
    auto *direction = s.findChild<QComboBox *>(QStringLiteral("TIPO_MOVIMENTO"));
    QCOMPARE(list->model()->columnCount(), 8);
    QCOMPARE(list->model()->index(0, 0).data().toString(), QStringLiteral("10/01/2023"));
    QCOMPARE(list->model()->index(0, 7).data().toString(), QStringLiteral("50,00"));
    // The row shown keeps its own direction across activations.
    QCOMPARE(direction->currentText(), QStringLiteral("USCITA"));

    command(&s, "nw")->click();
    // The list is disabled while a new row is typed, and the two date fields start at today.
    QVERIFY(!list->isEnabled());
    const QString today = core::dateToDisplay(env.clock().today());
    QCOMPARE(field(&s, "DATA")->text(), today);
    QCOMPARE(field(&s, "DATA_DOCUMENTO")->text(), today);
    choose(s.findChild<QComboBox *>(QStringLiteral("Conti")), 0);
    choose(s.findChild<QComboBox *>(QStringLiteral("Causali")), 0);
    QTest::keyClicks(field(&s, "NRO_DOCUMENTO"), QStringLiteral("17"));
    QTest::keyClicks(field(&s, "IMPORTO_MOVIMENTO"), QStringLiteral("1234,50"));
    // The document date is set through its picker; the DATA_DOCUMENTO field follows it and is
    // saved as 2023-02-28.
    s.findChild<QDateEdit *>(QStringLiteral("calDataDocumento"))->setDate(QDate(2023, 2, 28));
    env.dialogs().clear();
    command(&s, "sav")->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
    QVERIFY(list->isEnabled());
    QCOMPARE(list->model()->rowCount(), 2);

    QSqlDatabase db = env.ctx().db();
    QSqlQuery q = data::select(
        db,
        QStringLiteral("SELECT DATA, CODICE_CONTO, CONTO, CODICE_CASUALE, CAUSALE, "
                       "TIPO_MOVIMENTO, NRO_DOCUMENTO, DATA_DOCUMENTO, IMPORTO_MOVIMENTO "
                       "FROM PRIMA_NOTA WHERE rowid = ?"),
        {s.lastSavedRowid()});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toString(), core::dateToStorage(env.clock().today()));
    QCOMPARE(q.value(1).toString(), QStringLiteral("CASSA     "));
    QCOMPARE(q.value(2).toString(), QStringLiteral(" Cassa"));
    QCOMPARE(q.value(3).toString(), QStringLiteral("V01       "));
    QCOMPARE(q.value(4).toString(), QStringLiteral(" Vendita       ENTRATA   "));
    QCOMPARE(q.value(5).toString(), QStringLiteral("ENTRATA"));
    QCOMPARE(q.value(6).toLongLong(), qint64(17));
    QCOMPARE(q.value(7).toString(), QStringLiteral("2023-02-28"));
    // The typed 1234,50 is stored as 12345000 ten-thousandths.
    QCOMPARE(q.value(8).toLongLong(), qint64(12345000));

    // A click on the list moves to that row.
    clickRow(list, 0);
    QCOMPARE(field(&s, "CODICE_CONTO")->text(), QStringLiteral("BANCA     "));
    QCOMPARE(field(&s, "IMPORTO_MOVIMENTO")->text(), QStringLiteral("50,00"));
    QCOMPARE(direction->currentText(), QStringLiteral("USCITA"));
    clickRow(list, 1);
    QCOMPARE(field(&s, "CODICE_CONTO")->text(), QStringLiteral("CASSA     "));
    QCOMPARE(field(&s, "DATA_DOCUMENTO")->text(), QStringLiteral("28/02/2023"));
}

// One data row per required field of the cash book, named after the control that each run clears.
void TestAccounting::cashBookRequiredFields_data()
{
    QTest::addColumn<QString>("cleared");
    const char *names[] = {"DATA",          "CODICE_CONTO",   "CODICE_CASUALE",
                           "CONTO",         "TIPO_MOVIMENTO", "CAUSALE",
                           "NRO_DOCUMENTO", "DATA_DOCUMENTO", "IMPORTO_MOVIMENTO"};
    for (const char *n : names)
        QTest::newRow(n) << QString::fromLatin1(n);
}

void TestAccounting::cashBookRequiredFields()
{
    QFETCH(QString, cleared);
    test::TestEnv env;
    addAccount(env, QStringLiteral("CASSA"), QStringLiteral("Cassa"));
    addReason(env, QStringLiteral("V01"), QStringLiteral("Vendita"), QStringLiteral("ENTRATA"));
    accounting::PrimaNotaScreen s(env.ctx());
    showScreen(s);
    command(&s, "nw")->click();
    choose(s.findChild<QComboBox *>(QStringLiteral("Conti")), 0);
    choose(s.findChild<QComboBox *>(QStringLiteral("Causali")), 0);
    QTest::keyClicks(field(&s, "NRO_DOCUMENTO"), QStringLiteral("5"));
    QTest::keyClicks(field(&s, "IMPORTO_MOVIMENTO"), QStringLiteral("10"));
    // TIPO_MOVIMENTO is a combo box on this screen, so combos are emptied by index -1 and
    // everything else is a line edit cleared of its text.
    if (auto *combo = s.findChild<QComboBox *>(cleared))
        combo->setCurrentIndex(-1);
    else
        s.findChild<QLineEdit *>(cleared)->clear();
    command(&s, "sav")->click();
    // Any one missing field refuses the save: the screen stays in New, nothing is written and the
    // amount that was typed is still there unless it was the field cleared.
    QCOMPARE(env.dialogs().last().text, kCashIncomplete);
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);
    QCOMPARE(s.state(), ui::RecordScreen::State::New);
    QCOMPARE(count(env, QStringLiteral("SELECT COUNT(*) FROM PRIMA_NOTA")), 0);
    if (cleared != QLatin1String("IMPORTO_MOVIMENTO"))
        QCOMPARE(field(&s, "IMPORTO_MOVIMENTO")->text(), QStringLiteral("10"));
}

// The date fields are filled only by their pickers. "agg" starts disabled with no rows, and
// closing in the middle of a new row asks first.
void TestAccounting::cashBookDatePickersAndLocks()
{
    test::TestEnv env;
    accounting::PrimaNotaScreen s(env.ctx());
    showScreen(s);
    auto *picker = s.findChild<QDateEdit *>(QStringLiteral("calData"));
    QCOMPARE(picker->date(), env.clock().today());
    QCOMPARE(s.findChild<QDateEdit *>(QStringLiteral("calDataDocumento"))->date(),
             env.clock().today());
    QVERIFY(command(&s, "nw")->isEnabled());
    QVERIFY(!command(&s, "agg")->isEnabled());

    command(&s, "nw")->click();
    QLineEdit *date = field(&s, "DATA");
    // Typing into DATA is refused, so it still shows today until the picker is set.
    QTest::keyClicks(date, QStringLiteral("01/01/2020")); // typing is refused: the picker fills it
    QCOMPARE(date->text(), core::dateToDisplay(env.clock().today()));
    picker->setDate(QDate(2022, 12, 31));
    QCOMPARE(date->text(), QStringLiteral("31/12/2022"));

    // Closing mid-operation asks; No keeps the screen open.
    env.dialogs().queue(false);
    // A no keeps the screen open in New and sets SALTA_CLIC in the context values; a yes closes
    // it, leaving Browse with the list enabled again.
    QVERIFY(!s.close());
    QVERIFY(env.ctx().values.SALTA_CLIC);
    QCOMPARE(s.state(), ui::RecordScreen::State::New);
    env.dialogs().queue(true);
    QVERIFY(s.close());
    QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
    QVERIFY(s.findChild<QTableView *>(QStringLiteral("Lista_PRIMA_NOTA"))->isEnabled());
}

namespace {

// One cash-book row: ISO date, account code (stored padded), direction, amount in
// ten-thousandths.
void addCashRow(test::TestEnv &env, const QString &date, const QString &code,
                const QString &direction, qint64 amount)
{
    // The account code is padded to 10 and CONTO has a leading space, as the cash book's account
    // choice stores them; the document date repeats the row date.
    test::insertRow(env.ctx().db(), QStringLiteral("PRIMA_NOTA"),
                    {{QStringLiteral("DATA"), date},
                     {QStringLiteral("CODICE_CONTO"), code.leftJustified(10)},
                     {QStringLiteral("CONTO"), QString(QLatin1Char(' ') + code)},
                     {QStringLiteral("CODICE_CASUALE"), QStringLiteral("X01       ")},
                     {QStringLiteral("CAUSALE"), QStringLiteral(" Causale")},
                     {QStringLiteral("TIPO_MOVIMENTO"), direction},
                     {QStringLiteral("NRO_DOCUMENTO"), 1},
                     {QStringLiteral("DATA_DOCUMENTO"), date},
                     {QStringLiteral("IMPORTO_MOVIMENTO"), amount}});
}

QStringList balanceBoxes(QWidget *s)
{
    // In order: incoming, outgoing and cash, as the balance screen shows them.
    return {field(s, "txtEntrate")->text(), field(s, "txtUscite")->text(),
            field(s, "txtCassa")->text()};
}

} // namespace

// failWrites makes INSERTs into PRIMA_NOTA fail with the text given, which the screen must show
// after "Impossibile registrare i dati: ". The row stays in New with every typed value and every
// control still editable, so the same save succeeds once allowWrites lifts the failure.
void TestAccounting::cashBookFailedWriteKeepsTheRow()
{
    test::TestEnv env;
    addAccount(env, QStringLiteral("CASSA"), QStringLiteral("Cassa"));
    addReason(env, QStringLiteral("V01"), QStringLiteral("Vendita"), QStringLiteral("ENTRATA"));
    accounting::PrimaNotaScreen s(env.ctx());
    showScreen(s);
    QSqlDatabase db = env.ctx().db();
    test::failWrites(db, QStringLiteral("PRIMA_NOTA"), QStringLiteral("INSERT"), QStringLiteral("disco pieno"));
    command(&s, "nw")->click();
    choose(s.findChild<QComboBox *>(QStringLiteral("Conti")), 0);
    choose(s.findChild<QComboBox *>(QStringLiteral("Causali")), 0);
    test::typeText(field(&s, "NRO_DOCUMENTO"), QStringLiteral("17"));
    test::typeText(field(&s, "IMPORTO_MOVIMENTO"), QStringLiteral("1234,50"));
    command(&s, "sav")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Impossibile registrare i dati: disco pieno"));
    QCOMPARE(s.state(), ui::RecordScreen::State::New);
    QCOMPARE(field(&s, "NRO_DOCUMENTO")->text(), QStringLiteral("17"));
    QCOMPARE(field(&s, "IMPORTO_MOVIMENTO")->text(), QStringLiteral("1234,50"));
    QCOMPARE(field(&s, "CODICE_CONTO")->text(), QStringLiteral("CASSA     "));
    QVERIFY(!field(&s, "IMPORTO_MOVIMENTO")->isReadOnly());
    QVERIFY(s.findChild<QComboBox *>(QStringLiteral("Conti"))->isEnabled());
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM PRIMA_NOTA")).toInt(), 0);

    test::allowWrites(db, QStringLiteral("PRIMA_NOTA"), QStringLiteral("INSERT"));
    command(&s, "sav")->click();
    QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT IMPORTO_MOVIMENTO FROM PRIMA_NOTA")).toLongLong(),
             qint64(12345000));
}

void TestAccounting::cashBookListsFollowTheFields()
{
    test::TestEnv env;
    addAccount(env, QStringLiteral("CASSA"), QStringLiteral("Cassa"));
    addAccount(env, QStringLiteral("BANCA"), QStringLiteral("Banca"));
    addReason(env, QStringLiteral("V01"), QStringLiteral("Vendita"), QStringLiteral("ENTRATA"));
    accounting::PrimaNotaScreen s(env.ctx());
    showScreen(s);
    auto *accounts = s.findChild<QComboBox *>(QStringLiteral("Conti"));
    auto *reasons = s.findChild<QComboBox *>(QStringLiteral("Causali"));
    // Each call saves one row with the account entry given and the first reason, and asserts that
    // no message appeared; on failure QVERIFY2 prints the messages.
    auto save = [&](int account, const char *number) {
        command(&s, "nw")->click();
        // A new row starts with empty codes, so the lists show nothing chosen.
        QCOMPARE(accounts->currentIndex(), -1);
        QCOMPARE(reasons->currentIndex(), -1);
        choose(accounts, account);
        choose(reasons, 0);
        test::typeText(field(&s, "NRO_DOCUMENTO"), QString::fromLatin1(number));
        test::typeText(field(&s, "IMPORTO_MOVIMENTO"), QStringLiteral("10"));
        env.dialogs().clear();
        command(&s, "sav")->click();
        QVERIFY2(env.dialogs().shown().isEmpty(), qPrintable(env.dialogs().texts().join(QLatin1Char('\n'))));
        QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
    };
    save(1, "1");
    // The saved row on show: the lists show its account and reason.
    QCOMPARE(accounts->currentIndex(), 1);
    QCOMPARE(reasons->currentIndex(), 0);
    save(0, "2");
    QCOMPARE(accounts->currentIndex(), 0);
    // Moving to another row brings its entries along.
    command(&s, "prim")->click();
    QCOMPARE(field(&s, "CODICE_CONTO")->text(), QStringLiteral("BANCA     "));
    QCOMPARE(accounts->currentIndex(), 1);
    QSqlDatabase db = env.ctx().db();
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM PRIMA_NOTA")).toInt(), 2);
}

// Activation sets the period from the first of January to today, for every account. The row after
// today is left out of the totals, so the boxes read 10 in, 3,5 out and 10 - 3,5 = 6,5.
void TestAccounting::balanceAtActivation()
{
    test::TestEnv env; // today is 12/12/2026
    addAccount(env, QStringLiteral("CASSA"), QStringLiteral("Cassa"));
    addAccount(env, QStringLiteral("BANCA"), QStringLiteral("Banca"));
    addCashRow(env, QStringLiteral("2026-01-02"), QStringLiteral("CASSA"),
               QStringLiteral("ENTRATA"), 100000);
    addCashRow(env, QStringLiteral("2026-12-12"), QStringLiteral("BANCA"), QStringLiteral("USCITA"),
               35000);
    addCashRow(env, QStringLiteral("2026-12-20"), QStringLiteral("CASSA"),
               QStringLiteral("ENTRATA"), 990000);
    accounting::BilancioScreen s(env.ctx());
    showScreen(s);
    QCOMPARE(s.windowTitle(), QStringLiteral("Bilancio - Cassa -"));
    auto *start = s.findChild<QDateEdit *>(QStringLiteral("dataInizio"));
    auto *end = s.findChild<QDateEdit *>(QStringLiteral("dataFine"));
    QCOMPARE(start->date(), QDate(2026, 1, 1));
    QCOMPARE(end->date(), QDate(2026, 12, 12));
    QCOMPARE(balanceBoxes(&s), (QStringList{"10", "3,5", "6,5"}));
    QCOMPARE(field(&s, "txtCassa")->alignment() & Qt::AlignRight, Qt::AlignRight);

    // The grids list every row of their direction, whatever the period.
    auto *in = s.findChild<QTableView *>(QStringLiteral("Entrate"))->model();
    auto *out = s.findChild<QTableView *>(QStringLiteral("Uscite"))->model();
    QCOMPARE(in->columnCount(), 8);
    QCOMPARE(in->rowCount(), 2);
    QCOMPARE(out->rowCount(), 1);
    QCOMPARE(in->index(0, 0).data().toString(), QStringLiteral("02/01/2026"));
    QCOMPARE(in->index(1, 7).data().toString(), QStringLiteral("99,00"));
    QCOMPARE(out->index(0, 3).data().toString(), QStringLiteral("BANCA     "));

    // A picker alone recomputes nothing; choosing the account does, with the new period.
    end->setDate(QDate(2026, 12, 31));
    QCOMPARE(balanceBoxes(&s), (QStringList{"10", "3,5", "6,5"}));
    choose(s.findChild<QComboBox *>(QStringLiteral("Conti")), 0);
    QCOMPARE(balanceBoxes(&s), (QStringList{"109", "0", "109"}));
    choose(s.findChild<QComboBox *>(QStringLiteral("Conti")), 1);
    QCOMPARE(balanceBoxes(&s), (QStringList{"0", "3,5", "-3,5"}));

    // Activation goes back to this year up to today, for all accounts.
    showScreen(s);
    QCOMPARE(end->date(), QDate(2026, 12, 12));
    QCOMPARE(balanceBoxes(&s), (QStringList{"10", "3,5", "6,5"}));
}

// Example for "both ends of the period count": 10000 in on the first day and 2500 out on today
// give 1 - 0,25 = 0,75, while the 990000 from the day before the period is left out. In "cents add
// up exactly", 1000 + 2000 against 3000 must give exactly 0.
void TestAccounting::balanceTotals_data()
{
    // rows: "yyyy-MM-dd account direction ten-thousandths"; account: the entry
    // chosen after activation, or -1 for the totals of the activation.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<int>("account");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("no outgoing rows")
        << QStringList{"2026-03-01 CASSA ENTRATA 125000", "2026-04-01 BANCA ENTRATA 5000"} << -1
        << QStringList{"13", "0", "13"};
    QTest::newRow("account with rows outside the period")
        << QStringList{"2025-12-31 BANCA ENTRATA 100000", "2026-12-13 BANCA USCITA 20000",
                       "2026-06-01 CASSA ENTRATA 70000"}
        << 1 << QStringList{"0", "0", "0"};
    QTest::newRow("both ends of the period count")
        << QStringList{"2026-01-01 CASSA ENTRATA 10000", "2026-12-12 CASSA USCITA 2500",
                       "2025-12-31 CASSA ENTRATA 990000"}
        << 0 << QStringList{"1", "0,25", "0,75"};
    QTest::newRow("cents add up exactly")
        << QStringList{"2026-02-01 CASSA ENTRATA 1000", "2026-02-02 CASSA ENTRATA 2000",
                       "2026-02-03 CASSA USCITA 3000"}
        << -1 << QStringList{"0,3", "0,3", "0"};
    QTest::newRow("no rows") << QStringList{} << -1 << QStringList{"0", "0", "0"};
}

void TestAccounting::balanceTotals()
{
    QFETCH(QStringList, rows);
    QFETCH(int, account);
    QFETCH(QStringList, boxes);
    test::TestEnv env;
    addAccount(env, QStringLiteral("CASSA"), QStringLiteral("Cassa"));
    addAccount(env, QStringLiteral("BANCA"), QStringLiteral("Banca"));
    // Each row string splits on spaces into date, account, direction and amount.
    for (const QString &row : rows) {
        const QStringList f = row.split(QLatin1Char(' '));
        addCashRow(env, f[0], f[1], f[2], f[3].toLongLong());
    }
    accounting::BilancioScreen s(env.ctx());
    showScreen(s);
    if (account >= 0)
        choose(s.findChild<QComboBox *>(QStringLiteral("Conti")), account);
    QCOMPARE(balanceBoxes(&s), boxes);
}

// Two activations must still leave two entries. Each entry has the code padded so the names line
// up 12 characters in, even for a 10-character code such as CONTOLUNGO.
void TestAccounting::balanceAccountsNotRepeated()
{
    test::TestEnv env;
    addAccount(env, QStringLiteral("CASSA"), QStringLiteral("Cassa"));
    addAccount(env, QStringLiteral("CONTOLUNGO"), QStringLiteral("Banca"));
    accounting::BilancioScreen s(env.ctx());
    showScreen(s);
    showScreen(s);
    auto *accounts = s.findChild<QComboBox *>(QStringLiteral("Conti"));
    QCOMPARE(accounts->count(), 2);
    QCOMPARE(accounts->itemText(0), QStringLiteral("CASSA       Cassa"));
    QCOMPARE(accounts->itemText(1), QStringLiteral("CONTOLUNGO  Banca"));
    QCOMPARE(accounts->placeholderText(), QStringLiteral(" Conti"));
}

// Prints the incoming grid twice with different selections, and both pages must list all its rows.
// Each row prints seven texts after the heading and the column line, so rows start at texts[2] and
// texts[9], and texts[15] is the second row's amount.
void TestAccounting::balancePrints()
{
    test::TestEnv env;
    addCashRow(env, QStringLiteral("2026-01-02"), QStringLiteral("CASSA"),
               QStringLiteral("ENTRATA"), 100000);
    addCashRow(env, QStringLiteral("2026-05-03"), QStringLiteral("BANCA"),
               QStringLiteral("ENTRATA"), 12345000);
    addCashRow(env, QStringLiteral("2026-06-04"), QStringLiteral("BANCA"), QStringLiteral("USCITA"),
               35000);
    accounting::BilancioScreen s(env.ctx());
    showScreen(s);
    auto *inGrid = s.findChild<QTableView *>(QStringLiteral("Entrate"));

    // Twice, with the second row selected the second time: the same rows both times.
    command(&s, "stampaEntrate")->click();
    clickRow(inGrid, 1);
    command(&s, "stampaEntrate")->click();
    QCOMPARE(env.printers().documents().size(), 2);
    QVERIFY(env.dialogs().shown().isEmpty());
    for (const auto &doc : env.printers().documents()) {
        QCOMPARE(doc.name, QStringLiteral("Bilancio"));
        QCOMPARE(doc.orientation, printing::Orientation::Landscape);
        QVERIFY(doc.surface->ended());
        const auto texts = doc.surface->texts();
        QCOMPARE(texts[0].text, QStringLiteral("Bilancio da 01/01/2026 a 12/12/2026"));
        QCOMPARE(texts[0].x, 5.0);
        QVERIFY(texts[1].text.startsWith(QStringLiteral("Data               Conto")));
        QVERIFY(texts[1].text.endsWith(QStringLiteral("Importo Movimento  ")));
        // date, account, reason, direction, number, document date, amount
        QCOMPARE(texts.size(), 2 + 2 * 7);
        QCOMPARE(texts[2].text, QStringLiteral("02/01/2026"));
        QCOMPARE(texts[3].text, QStringLiteral(" CASSA"));
        QCOMPARE(texts[5].text, QStringLiteral("ENTRATA"));
        QCOMPARE(texts[9].text, QStringLiteral("03/05/2026"));
        QCOMPARE(texts[15].text, QStringLiteral("1.234,50"));
        QCOMPARE(texts[15].align, printing::Align::Right);
    // The amount is right-aligned to the end of its heading: 17 × 8 × 0.5 = 68, times 25.4/72 ≈
    // 23.99, so x ≈ 216.99, and the text must reach left of 193.
    QCOMPARE(texts[15].x, 193 + QStringLiteral("Importo Movimento").size() * 8 * 0.5 * 25.4 / 72);
    QVERIFY(doc.surface->leftOf(texts[15]) > 193);
    }

    // The period line follows the pickers as they stand.
    s.findChild<QDateEdit *>(QStringLiteral("dataInizio"))->setDate(QDate(2026, 3, 1));
    command(&s, "stampaUscite")->click();
    const auto texts = env.printers().documents().last().surface->texts();
    QCOMPARE(texts[0].text, QStringLiteral("Bilancio da 01/03/2026 a 12/12/2026"));
    QVERIFY(texts[1].text.endsWith(QStringLiteral("ImpOrto Movimento  ")));
    QCOMPARE(texts.size(), 2 + 7);
    QCOMPARE(texts.last().text, QStringLiteral("3,50"));
}

// An empty grid is refused with an Information message before the printer check. With no printers
// installed the message is an Error, nothing is recorded and no wait cursor is left behind.
void TestAccounting::balancePrintRefusals()
{
    test::TestEnv env;
    addCashRow(env, QStringLiteral("2026-01-02"), QStringLiteral("CASSA"),
               QStringLiteral("ENTRATA"), 100000);
    accounting::BilancioScreen s(env.ctx());
    showScreen(s);
    command(&s, "stampaUscite")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Nessun record presente!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);
    env.printers().setInstalled({});
    command(&s, "stampaEntrate")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Nessuna stampante installata!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(env.printers().documents().isEmpty());
    QVERIFY(!QApplication::overrideCursor());
}

// ---- Sales analysis ----

namespace {

// An invoice header; money in ten-thousandths.
void addInvoice(test::TestEnv &env, const char *code, const char *issued, const char *state, qint64 total,
                const char *kind = "Fattura", const char *surname = "Rossi")
{
    // TIPO_DOC defaults to Fattura and the customer's first name is always Mario, so labels read
    // "<surname> Mario".
    test::insertRow(env.ctx().db(), QStringLiteral("ID_FATTURA"),
                    {{QStringLiteral("ID"), QString::fromLatin1(code)},
                     {QStringLiteral("cogn_cli"), QString::fromUtf8(surname)},
                     {QStringLiteral("nome_cli"), QStringLiteral("Mario")},
                     {QStringLiteral("DATA_EMISSIONE"), QString::fromLatin1(issued)},
                     {QStringLiteral("stato_doc"), QString::fromLatin1(state)},
                     {QStringLiteral("TIPO_DOC"), QString::fromLatin1(kind)},
                     {QStringLiteral("TOTALE_NUMERICO"), total}});
}

void salesFixture(test::TestEnv &env)
{
    // Four headers of three kinds; F3 is not issued and must never count, and D1 is a Fat.Diff.
    // that must.
    addInvoice(env, "F1", "2026-03-01", "Emesso", 1000000, "Fattura", "D'Angelo");
    addInvoice(env, "F2", "2026-03-05", "Emesso", 250000, "RF", "Bianchi");
    addInvoice(env, "F3", "2026-03-05", "Non emesso", 990000);
    addInvoice(env, "D1", "2026-06-30", "Emesso", 123456700, "Fat.Diff.", "Verdi");
}

} // namespace

// Example for the year so far: 100 + 25 + 12.345,67 = 12.470,67 over three issued invoices, an
// average of 4.156,89. Days is the count from the start date to the end date, so a single day
// gives 0. A period with nothing issued still shows one bar, with an empty label and empty totals.
void TestAccounting::salesAnalysis_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<QStringList>("customers");
    QTest::addColumn<QString>("days");
    QTest::addColumn<QString>("total");
    QTest::addColumn<QString>("average");
    QTest::newRow("the year so far, deferred invoice too, never one not issued")
        << QDate(2026, 1, 1) << QDate(2026, 12, 12)
        << QStringList{"D'Angelo Mario", "Bianchi Mario", "Verdi Mario"} << "345"
        << "12.470,67" << "4.156,89";
    QTest::newRow("one day, both ends included") << QDate(2026, 3, 5) << QDate(2026, 3, 5)
                                                 << QStringList{"Bianchi Mario"} << "0"
                                                 << "25,00" << "25,00";
    QTest::newRow("nothing issued: one empty bar") << QDate(2026, 4, 1) << QDate(2026, 5, 1)
                                                   << QStringList{QString()} << "30" << "" << "";
}

void TestAccounting::salesAnalysis()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(QStringList, customers);
    QFETCH(QString, days);
    QFETCH(QString, total);
    QFETCH(QString, average);
    test::TestEnv env;
    salesFixture(env);
    accounting::VenditeScreen s(env.ctx());
    showScreen(s);
    QCOMPARE(s.windowTitle(), QStringLiteral("Analisi Vendite"));
    // Opening: the first of January of this year to today; no print before an analysis.
    QCOMPARE(s.findChild<QDateEdit *>(QStringLiteral("da"))->date(), QDate(2026, 1, 1));
    QCOMPARE(s.findChild<QDateEdit *>(QStringLiteral("a"))->date(), env.clock().today());
    // Printing stays hidden until an analysis has run.
    QVERIFY(command(&s, "stp")->isHidden());
    s.findChild<QDateEdit *>(QStringLiteral("da"))->setDate(from);
    s.findChild<QDateEdit *>(QStringLiteral("a"))->setDate(to);
    command(&s, "agg")->click();
    QStringList labels;
    for (const auto &bar : s.chart()->bars())
        labels << bar.label;
    QCOMPARE(labels, customers);
    QCOMPARE(field(&s, "giorni")->text(), days);
    QCOMPARE(field(&s, "totale")->text(), total);
    QCOMPARE(field(&s, "medio")->text(), average);
    // The count of sales is 0 when the total is empty and otherwise the number of bars.
    QCOMPARE(field(&s, "vendite")->text(), QString::number(total.isEmpty() ? 0 : customers.size()));
    QCOMPARE(field(&s, "totale")->alignment() & Qt::AlignRight, Qt::AlignRight);
    QVERIFY(!command(&s, "stp")->isHidden());
}

// A bar's tip names its document, who it was for and the amount; labels show only when
// each fits under its bar.
void TestAccounting::salesBarTips()
{
    test::TestEnv env;
    salesFixture(env);
    QSqlDatabase db = env.ctx().db();
    // Sets the document numbers that the tips must show: num_fat for a Fattura, num_rf for an RF.
    QVERIFY(data::exec(db, QStringLiteral("UPDATE ID_FATTURA SET num_fat = 12 WHERE ID = 'F1'")));
    QVERIFY(data::exec(db, QStringLiteral("UPDATE ID_FATTURA SET num_rf = 4 WHERE ID = 'F2'")));
    // A blank surname with a RAG_SOC: the tip names the company instead.
    test::insertRow(db, QStringLiteral("ID_FATTURA"),
                    {{QStringLiteral("ID"), QStringLiteral("F9")},
                     {QStringLiteral("cogn_cli"), QStringLiteral("  ")},
                     {QStringLiteral("RAG_SOC"), QStringLiteral("Elettro Srl")},
                     {QStringLiteral("DATA_EMISSIONE"), QStringLiteral("2026-03-07")},
                     {QStringLiteral("stato_doc"), QStringLiteral("Emesso")},
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("Fattura")},
                     {QStringLiteral("num_fat"), 13},
                     {QStringLiteral("TOTALE_NUMERICO"), 333300}});
    accounting::VenditeScreen s(env.ctx());
    // The size is set before the screen is shown so the three labels fit under their bars.
    s.resize(900, 700);
    showScreen(s);
    s.findChild<QDateEdit *>(QStringLiteral("a"))->setDate(QDate(2026, 3, 31));
    command(&s, "agg")->click();
    ui::BarChart *chart = s.chart();
    QCOMPARE(chart->tipOf(0), QStringLiteral("Fattura n. 12 del 01/03/2026\nD'Angelo Mario\n100,00"));
    QCOMPARE(chart->tipOf(1), QStringLiteral("RF n. 4 del 05/03/2026\nBianchi Mario\n25,00"));
    QCOMPARE(chart->tipOf(2), QStringLiteral("Fattura n. 13 del 07/03/2026\nElettro Srl\n33,33"));
    QVERIFY(chart->labelsShown());
    // Forty long names on one page cannot all be written under their bars.
    QList<ui::BarChart::Bar> crowded;
    for (int i = 0; i < 40; ++i)
        crowded.append({QStringLiteral("Cliente con un nome molto lungo %1").arg(i), 1.0 + i});
    chart->setBars(crowded);
    QVERIFY(!chart->labelsShown());
    // With labels hidden a bar's tip is its label text.
    QCOMPARE(chart->tipOf(3), crowded[3].label);
}

void TestAccounting::salesAnalysisRefusals()
{
    test::TestEnv env;
    salesFixture(env);
    accounting::VenditeScreen s(env.ctx());
    showScreen(s);
    // A start date after the end date is refused with a Warning, with no print offered and no
    // results shown.
    s.findChild<QDateEdit *>(QStringLiteral("da"))->setDate(QDate(2026, 6, 1));
    s.findChild<QDateEdit *>(QStringLiteral("a"))->setDate(QDate(2026, 5, 1));
    command(&s, "agg")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("La data iniziale è successiva alla data finale!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    QVERIFY(command(&s, "stp")->isHidden());
    QVERIFY(field(&s, "vendite")->text().isEmpty());

    s.findChild<QDateEdit *>(QStringLiteral("da"))->setDate(QDate(2026, 1, 1));
    command(&s, "agg")->click();
    // With no printers the print is refused with an Error and nothing is recorded, while both
    // commands stay visible.
    env.printers().setInstalled({});
    command(&s, "stp")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Nessuna stampante installata!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(env.printers().documents().isEmpty());
    QVERIFY(!command(&s, "agg")->isHidden() && !command(&s, "stp")->isHidden());
}

// The chart prints as the only picture, filling 202 × 120 from the page's origin. The four texts
// follow, starting at (10, 135) and stacked downwards at x 10, with the same figures the analysis
// showed.
void TestAccounting::salesAnalysisPrint()
{
    test::TestEnv env;
    salesFixture(env);
    accounting::VenditeScreen s(env.ctx());
    showScreen(s);
    command(&s, "agg")->click();
    command(&s, "stp")->click();
    QCOMPARE(env.printers().documents().size(), 1);
    const auto &doc = env.printers().documents().first();
    QVERIFY(doc.surface->ended());
    QList<printing::RecordingSurface::Item> pictures;
    for (const auto &item : doc.surface->items())
        if (item.kind == printing::RecordingSurface::Item::Picture)
            pictures << item;
    // The chart at the page's corner, 202 x 120 mm, drawn for the paper.
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(QRectF(pictures[0].x, pictures[0].y, pictures[0].x2 - pictures[0].x, pictures[0].y2 - pictures[0].y),
             QRectF(0, 0, 202, 120));
    const auto texts = doc.surface->texts();
    QCOMPARE(texts.size(), 4);
    QCOMPARE(texts[0].text, QStringLiteral("Analisi vendite da   01/01/2026 a   12/12/2026"));
    QCOMPARE(QPointF(texts[0].x, texts[0].y), QPointF(10, 135));
    QCOMPARE(texts[1].text, QStringLiteral("Numero giorni analizzati      345"));
    QCOMPARE(texts[2].text, QStringLiteral("Totale importi                12.470,67"));
    QCOMPARE(texts[3].text, QStringLiteral("Importo medio                 4.156,89"));
    QCOMPARE(texts[3].x, 10.0);
    QVERIFY(texts[3].y > texts[2].y && texts[2].y > texts[1].y && texts[1].y > texts[0].y);
    QVERIFY(!command(&s, "agg")->isHidden() && !command(&s, "stp")->isHidden());
}

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT test class is
// declared in this .cpp.
QTEST_MAIN(TestAccounting)
#include "tst_accounting.moc"
