/*
 * Drives the customer, supplier and collaborator master-data screens through their own widgets, as
 * a user would, and checks the results in three places: the widgets, the dialogs recorded by
 * test::TestEnv, and the database. Each test builds a fresh TestEnv and opens a screen with
 * openScreen. It presses buttons found by object name through command, fills line edits found
 * through field, and reads stored values back with value. fillPerson types a new row's required
 * fields through the screen, while insertPerson writes complete rows straight to a table so a test
 * can start from existing data. runPersonTests hands the TestPersons slots to QTest.
 */
#include "data/database.h"
#include "masterdata/cfiscalescreen.h"
#include "masterdata/clientiscreen.h"
#include "masterdata/collaboratoriscreen.h"
#include "masterdata/fornitoriscreen.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

using namespace corvane;
using masterdata::CFiscaleScreen;
using masterdata::ClientiScreen;
using masterdata::CollaboratoriScreen;
using masterdata::FornitoriScreen;
using masterdata::PersonScreen;

namespace {

// Ten spaces. The shown tests read this value back from a saved row for an empty surname, first
// name or company name, and the tree shows it as the surname of such a row.
const QString kTenBlanks = QString(10, QLatin1Char(' '));

// Opens a screen of type S on the environment's context at 1280x1024, shown and made the active
// window before activate() runs. Without an active window QApplication::focusWidget would not
// follow setFocus, and several tests compare it. The caller owns the screen, which is destroyed
// when the returned pointer goes out of scope.
template <class S> std::unique_ptr<S> openScreen(test::TestEnv &env)
{
    auto s = std::make_unique<S>(env.ctx());
    s->resize(1280, 1024);
    s->show();
    QApplication::setActiveWindow(s.get());
    s->activate();
    return s;
}

// Looks up a line edit by object name anywhere below s, so nested tabs and frames need no path.
// The object names are the table's column names, such as CODICE or CITTA.
QLineEdit *field(QWidget *s, const QString &name)
{
    auto *e = s->findChild<QLineEdit *>(name);
    // Only debug builds stop here on a wrong name; without asserts a null pointer is returned to
    // the caller.
    Q_ASSERT(e);
    return e;
}

// Same lookup for push buttons, by their object names such as "nw", "sav" or "agg"; every caller
// passes an ASCII literal, hence Latin-1.
QPushButton *command(QWidget *s, const char *name)
{
    auto *b = s->findChild<QPushButton *>(QLatin1String(name));
    Q_ASSERT(b);
    return b;
}

// Runs a one-value query with the bound values on the context's main database. Callers convert the
// QVariant with toInt, toString, toByteArray or isNull, depending on the column.
QVariant value(test::TestEnv &env, const QString &sql, const QVariantList &values = {})
{
    QSqlDatabase db = env.ctx().db();
    return data::scalar(db, sql, values);
}

// QVERIFY returns only from this helper, so a failed statement marks the current test failed while
// the calling test goes on to its next line.
void run(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QVERIFY(data::exec(db, sql, values));
}

// Fills a new row with what a save needs; empty arguments leave a field empty.
void fillPerson(PersonScreen *s, const QString &code, const QString &surname, const QString &firstName,
                const QString &company = {})
{
    // Typed key by key, so the key validator sees what a user types. The town is set
    // directly: leaving it by the keyboard would start the town look-up.
    const QPair<const char *, QString> typed[] = {{"CODICE", code},
                                                  {"COGNOME", surname},
                                                  {"NOME", firstName},
                                                  {"RAG_SOC", company},
                                                  {"INDIRIZZO", QStringLiteral("Via Roma 1")}};
    // Each field is cleared first so the typed text replaces whatever the screen showed for the
    // previous row instead of extending it.
    for (const auto &[column, text] : typed) {
        QLineEdit *e = field(s, QString::fromLatin1(column));
        e->clear();
        // An empty string sends no keys, which is how an empty argument leaves its field empty;
        // for COGNOME this also runs the first-letter validator checked in surnameInitial.
        test::typeText(e, text);
    }
    // CAP is never set here, and the "private customer" row of saveChecks still saves, so a
    // postcode is not required for a save.
    field(s, QStringLiteral("CITTA"))->setText(QStringLiteral("Milano"));
    field(s, QStringLiteral("PROV"))->setText(QStringLiteral("MI"));
}

// Writes a complete row past the screen and all its checks. Because the first name defaults to
// "Anna", tree entries built from these rows read "Surname, Anna, code".
void insertPerson(test::TestEnv &env, const QString &table, const QString &code, const QString &surname,
                  const QString &firstName = QStringLiteral("Anna"))
{
    test::insertRow(env.ctx().db(), table,
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("COGNOME"), surname},
                     {QStringLiteral("NOME"), firstName},
                     {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Po 2")},
                     {QStringLiteral("CAP"), QStringLiteral("20100")},
                     {QStringLiteral("CITTA"), QStringLiteral("Milano")},
                     {QStringLiteral("PROV"), QStringLiteral("MI")}});
}

// The tree as "letter:child|child" for every letter that has children.
QStringList treeShape(QTreeWidget *tree)
{
    // Letters are the top-level items and people their children; a letter with no children is left
    // out, so an expected shape names only the letters in use. For example, Bianchi (P1) and
    // Bianco (P3) give the single entry "B:bianchi, Anna, P1|Bianco, Anna, P3", children in the
    // tree's own order.
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem *letter = tree->topLevelItem(i);
        QStringList children;
        for (int c = 0; c < letter->childCount(); ++c)
            children << letter->child(c)->text(0);
        if (!children.isEmpty())
            out << letter->text(0) + QLatin1Char(':') + children.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// Each *_data slot feeds the slot of the same name one row at a time, and QTest runs the slots in
// the order declared here. Every test builds its own TestEnv and screens.
class TestPersons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Saving
    void companyCustomerSavesWithBlanks();
    void saveChecks_data();
    void saveChecks();
    void duplicateCodes();
    void editedCodeTakenByAnother_data();
    void editedCodeTakenByAnother();
    void failedWriteKeepsThePerson();
    void editWritesChangesOnly();
    void cancelDropsNewRow();

    // Typing rules
    void surnameInitial_data();
    void surnameInitial();
    void monthDay_data();
    void monthDay();
    void townLookupAndStore();
    void taxCodePlaceWarning();

    // Tree
    void treeFiling_data();
    void treeFiling();
    void treeClickShowsOnePerson();

    // Commands
    void creaFillsTheCallersTaxCode();
    void contacts();
    void photo();
    void picturesTab();
    void printList();

    // Customers only
    void discountBoxesExclusive();
    void operationsAndDates();
    void newCustomerForDocument();
    void typingAfterARefusedSave();
    void savedPersonStaysShown_data();
    void savedPersonStaysShown();
    void deletedPersonCannotBeEdited();
    void peopleListIsLandscape();
    void picturesTabLists();
    void pictureFromScanner();
};

// ---------------------------------------------------------------- saving

void TestPersons::companyCustomerSavesWithBlanks()
{
    test::TestEnv env;
    auto s = openScreen<ClientiScreen>(env);
    // The table is empty, so no row is shown and agg starts disabled.
    QVERIFY(!command(s.get(), "agg")->isEnabled());
    command(s.get(), "nw")->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::New);
    // While a new row is being entered the tree is disabled; it is enabled again once the save
    // succeeds, as checked further down.
    QVERIFY(!s->tree()->isEnabled());
    // A company customer: only RAG_SOC is given, with no surname or first name, and it must still
    // save.
    fillPerson(s.get(), QStringLiteral("C1"), {}, {}, QStringLiteral("Elettro Srl"));
    command(s.get(), "sav")->click();
    // On failure QVERIFY2 prints every recorded dialog text, so an unexpected message shows in the
    // test log.
    QVERIFY2(env.dialogs().shown().isEmpty(), qPrintable(env.dialogs().texts().join(QLatin1Char('\n'))));
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    // The empty surname and first name are stored as kTenBlanks, not as empty strings.
    QCOMPARE(value(env, QStringLiteral("SELECT COGNOME FROM CLIENTI WHERE CODICE = 'C1'")).toString(), kTenBlanks);
    QCOMPARE(value(env, QStringLiteral("SELECT NOME FROM CLIENTI WHERE CODICE = 'C1'")).toString(), kTenBlanks);
    // The tree shows "surname, first name, code". The blank surname files the row under "A",
    // giving "A:" followed by ten blanks, ", ", ten blanks and ", C1".
    QCOMPARE(treeShape(s->tree()),
             QStringList{QStringLiteral("A:") + kTenBlanks + QStringLiteral(", ") + kTenBlanks + QStringLiteral(", C1")});
    QVERIFY(s->tree()->isEnabled());
    // After the save a row is shown, so agg becomes enabled.
    QVERIFY(command(s.get(), "agg")->isEnabled());
}

void TestPersons::saveChecks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("firstName");
    QTest::addColumn<QString>("company");
    // Object name of a required field cleared after fillPerson, so that exactly one required field
    // is empty while all the others are filled.
    QTest::addColumn<QString>("emptied"); // a required field left empty
    QTest::addColumn<QString>("vat");
    QTest::addColumn<QString>("taxCode");
    // The other columns give the one expected warning text and the field expected to hold focus
    // after the refusal; an empty focus skips that check.
    QTest::addColumn<QString>("message"); // empty: the row is saved
    QTest::addColumn<QString>("focus");

    QTest::newRow("private customer") << "P1" << "Rossi" << "Mario" << "" << "" << "" << "" << "" << "";
    QTest::newRow("no code") << "" << "Rossi" << "Mario" << "" << "" << "" << ""
                             << "Il campo Codice è OBBLIGATORIO" << "CODICE";
    QTest::newRow("no surname") << "P1" << "" << "Mario" << "" << "" << "" << ""
                                << "Il campo Cognome è OBBLIGATORIO" << "COGNOME";
    // A first name of two spaces counts as empty, so the required-field check ignores blanks.
    QTest::newRow("no first name") << "P1" << "Rossi" << "  " << "" << "" << "" << ""
                                   << "Il campo nome è OBBLIGATORIO" << "NOME";
    QTest::newRow("no address") << "P1" << "Rossi" << "Mario" << "" << "INDIRIZZO" << "" << ""
                                << "Il campo Indirizzo è OBBLIGATORIO" << "INDIRIZZO";
    QTest::newRow("no town") << "P1" << "Rossi" << "Mario" << "" << "CITTA" << "" << ""
                             << "Il campo Città è OBBLIGATORIO" << "CITTA";
    QTest::newRow("no province") << "P1" << "Rossi" << "Mario" << "" << "PROV" << "" << ""
                                 << "Il campo Provincia è OBBLIGATORIO" << "PROV";
    // With an 11-character VAT number a company saves with neither a tax code nor a surname or
    // first name.
    QTest::newRow("vat of 11, no tax code") << "P1" << "" << "" << "Elettro Srl" << "" << "01234567890" << ""
                                            << "" << "";
    // A 10-character VAT number and a 10-character tax code are both refused with their own
    // message. An 11-character tax code, the length of a VAT number, is accepted in the last row.
    QTest::newRow("vat of 10") << "P1" << "Rossi" << "Mario" << "" << "" << "0123456789" << ""
                               << "Partita Iva incompleta" << "";
    QTest::newRow("tax code of 10") << "P1" << "Rossi" << "Mario" << "" << "" << "" << "RSSMRA80A0"
                                    << "Codice Fiscale incompleto" << "";
    QTest::newRow("tax code of 11") << "P1" << "Rossi" << "Mario" << "" << "" << "" << "01234567890" << "" << "";
}

void TestPersons::saveChecks()
{
    QFETCH(QString, code);
    QFETCH(QString, surname);
    QFETCH(QString, firstName);
    QFETCH(QString, company);
    QFETCH(QString, emptied);
    QFETCH(QString, vat);
    QFETCH(QString, taxCode);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    test::TestEnv env;
    auto s = openScreen<ClientiScreen>(env);
    command(s.get(), "nw")->click();
    fillPerson(s.get(), code, surname, firstName, company);
    if (!emptied.isEmpty())
        field(s.get(), emptied)->clear();
    // setText bypasses any key validator on these two fields; an empty column leaves the field
    // empty.
    field(s.get(), QStringLiteral("P_IVA"))->setText(vat);
    field(s.get(), QStringLiteral("C_FISCALE"))->setText(taxCode);
    command(s.get(), "sav")->click();

    // The count is read before branching, so both the saved and the refused paths can check it.
    const int saved = value(env, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt();
    if (message.isEmpty()) {
        QVERIFY2(env.dialogs().shown().isEmpty(), qPrintable(env.dialogs().texts().join(QLatin1Char('\n'))));
        QCOMPARE(saved, 1);
        QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
        // After a successful save the context flag OPERAZIONE_IN_CORSO is false again.
        QVERIFY(!env.ctx().values.OPERAZIONE_IN_CORSO);
        return;
    }
    // The refusal shows exactly one dialog with this text and a Warning icon. Nothing is written,
    // the screen stays in New and sav stays enabled, so the user can correct the field and save
    // again.
    QCOMPARE(env.dialogs().texts(), QStringList{message});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    QCOMPARE(saved, 0);
    QCOMPARE(s->state(), ui::RecordScreen::State::New);
    QVERIFY(command(s.get(), "sav")->isEnabled());
    if (!focus.isEmpty())
        QCOMPARE(QApplication::focusWidget(), field(s.get(), focus));
}

void TestPersons::duplicateCodes()
{
    test::TestEnv env;
    insertPerson(env, QStringLiteral("FORNITORI"), QStringLiteral("X1"), QStringLiteral("Bianchi"));
    insertPerson(env, QStringLiteral("CLIENTI"), QStringLiteral("C9"), QStringLiteral("Neri"));
    auto s = openScreen<FornitoriScreen>(env);

    command(s.get(), "nw")->click();
    // The lower-case "x1" is refused against the stored "X1", so the code check does not tell case
    // apart.
    fillPerson(s.get(), QStringLiteral("x1"), QStringLiteral("Verdi"), QStringLiteral("Luca"));
    command(s.get(), "sav")->click();
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Codice esistente: usarne un altro!")});
    QCOMPARE(s->state(), ui::RecordScreen::State::New);
    QCOMPARE(QApplication::focusWidget(), field(s.get(), QStringLiteral("CODICE")));
    // After the refusal the context flag CODICE_DOPPIO is false again.
    QVERIFY(!env.ctx().values.CODICE_DOPPIO);

    // The customers' codes are another table's.
    env.dialogs().clear();
    // C9 exists only in CLIENTI, so the suppliers screen accepts it. The count of 2 is X1 plus the
    // new C9.
    field(s.get(), QStringLiteral("CODICE"))->setText(QStringLiteral("C9"));
    command(s.get(), "sav")->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(value(env, QStringLiteral("SELECT COUNT(*) FROM FORNITORI")).toInt(), 2);

    // Collaborators refuse their own duplicates in the same way.
    insertPerson(env, QStringLiteral("COLLABORATORI"), QStringLiteral("T1"), QStringLiteral("Gialli"));
    auto c = openScreen<CollaboratoriScreen>(env);
    command(c.get(), "nw")->click();
    fillPerson(c.get(), QStringLiteral("T1"), QStringLiteral("Verdi"), QStringLiteral("Luca"));
    command(c.get(), "sav")->click();
    // hasShown is used instead of comparing all texts because the dialogs were not cleared after
    // the suppliers part.
    QVERIFY(env.dialogs().hasShown(QStringLiteral("Codice esistente: usarne un altro!")));
    // The count stays at 1: only the inserted T1 row is there.
    QCOMPARE(value(env, QStringLiteral("SELECT COUNT(*) FROM COLLABORATORI")).toInt(), 1);
}

void TestPersons::editedCodeTakenByAnother_data()
{
    QTest::addColumn<QString>("table");
    // The same editing scenario runs once against each of the three screens and tables.
    QTest::newRow("customers") << QStringLiteral("CLIENTI");
    QTest::newRow("suppliers") << QStringLiteral("FORNITORI");
    QTest::newRow("collaborators") << QStringLiteral("COLLABORATORI");
}

void TestPersons::editedCodeTakenByAnother()
{
    QFETCH(QString, table);
    test::TestEnv env;
    insertPerson(env, table, QStringLiteral("K001"), QStringLiteral("Rossi"));
    insertPerson(env, table, QStringLiteral("N001"), QStringLiteral("Bianchi"));
    std::unique_ptr<PersonScreen> s;
    if (table == QLatin1String("CLIENTI"))
        s = openScreen<ClientiScreen>(env);
    else if (table == QLatin1String("FORNITORI"))
        s = openScreen<FornitoriScreen>(env);
    else
        s = openScreen<CollaboratoriScreen>(env);
    // Letters A to Z are the first top-level items in order, so 'R' - 'A' = 17 picks the R letter,
    // whose only child is Rossi (K001).
    QTreeWidgetItem *r = s->tree()->topLevelItem(int('R' - 'A'));
    QCOMPARE(r->childCount(), 1);
    // Emitting itemClicked directly loads that person without synthesising mouse events.
    Q_EMIT s->tree()->itemClicked(r->child(0), 0);
    command(s.get(), "agg")->click();
    QLineEdit *code = field(s.get(), QStringLiteral("CODICE"));
    code->clear();
    // Changing the edited row's code to "n001" collides with the other row's N001 regardless of
    // case. The save is refused, the screen stays in Edit, and neither row changes.
    test::typeText(code, QStringLiteral("n001"));
    command(s.get(), "sav")->click();
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Codice esistente: usarne un altro!")});
    QCOMPARE(s->state(), ui::RecordScreen::State::Edit);
    QCOMPARE(value(env, QStringLiteral("SELECT COGNOME FROM ") + table + QStringLiteral(" WHERE CODICE = 'K001'")).toString(),
             QStringLiteral("Rossi"));
    QCOMPARE(value(env, QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE CODICE = 'N001'")).toInt(), 1);

    // Its own code, or a free one, saves.
    env.dialogs().clear();
    // Typing the row's own code back is not a collision, and the save goes through.
    code->clear();
    test::typeText(code, QStringLiteral("K001"));
    command(s.get(), "sav")->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    command(s.get(), "agg")->click();
    code->clear();
    // A free code also saves. Rossi is then found under K002, so the edit rewrote the existing
    // row's code rather than only adding a row.
    test::typeText(code, QStringLiteral("K002"));
    command(s.get(), "sav")->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(value(env, QStringLiteral("SELECT COGNOME FROM ") + table + QStringLiteral(" WHERE CODICE = 'K002'")).toString(),
             QStringLiteral("Rossi"));
}

void TestPersons::failedWriteKeepsThePerson()
{
    test::TestEnv env;
    auto s = openScreen<ClientiScreen>(env);
    QSqlDatabase db = env.ctx().db();
    // From here on every INSERT into CLIENTI fails with the error text "disco pieno"; the dialog
    // shows its fixed prefix followed by that text.
    test::failWrites(db, QStringLiteral("CLIENTI"), QStringLiteral("INSERT"), QStringLiteral("disco pieno"));
    command(s.get(), "nw")->click();
    fillPerson(s.get(), QStringLiteral("C1"), {}, {}, QStringLiteral("Elettro Srl"));
    command(s.get(), "sav")->click();
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Impossibile registrare i dati: disco pieno")});
    QCOMPARE(s->state(), ui::RecordScreen::State::New);
    // What was typed is still there, as typed: no blanks put in for the empty names.
    QCOMPARE(field(s.get(), QStringLiteral("CODICE"))->text(), QStringLiteral("C1"));
    QCOMPARE(field(s.get(), QStringLiteral("RAG_SOC"))->text(), QStringLiteral("Elettro Srl"));
    QCOMPARE(field(s.get(), QStringLiteral("COGNOME"))->text(), QString());
    // After the failed write RAG_SOC is still editable and the tree still disabled, so the screen
    // stays exactly as it was in New.
    QVERIFY(!field(s.get(), QStringLiteral("RAG_SOC"))->isReadOnly());
    QVERIFY(!s->tree()->isEnabled());
    QCOMPARE(value(env, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 0);

    env.dialogs().clear();
    // Once writes are allowed again, a second sav with nothing retyped saves the row. Only then
    // are the ten blanks stored for the empty surname.
    test::allowWrites(db, QStringLiteral("CLIENTI"), QStringLiteral("INSERT"));
    command(s.get(), "sav")->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    QCOMPARE(value(env, QStringLiteral("SELECT COGNOME FROM CLIENTI WHERE CODICE = 'C1'")).toString(), kTenBlanks);
    QVERIFY(s->tree()->isEnabled());
}

void TestPersons::editWritesChangesOnly()
{
    test::TestEnv env;
    insertPerson(env, QStringLiteral("CLIENTI"), QStringLiteral("C1"), QStringLiteral("Rossi"));
    auto s = openScreen<ClientiScreen>(env);
    // The only row, C1, is shown as soon as the screen opens.
    QCOMPARE(field(s.get(), QStringLiteral("CODICE"))->text(), QStringLiteral("C1"));
    command(s.get(), "agg")->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Edit);
    // web is disabled while the row is in Edit and enabled again after the save.
    QVERIFY(!command(s.get(), "web")->isEnabled());
    // Editing keeps the code: no code check on an existing row.
    s->findChild<QPlainTextEdit *>(QStringLiteral("NOTE"))->setPlainText(QStringLiteral("Cliente storico"));
    command(s.get(), "sav")->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(value(env, QStringLiteral("SELECT NOTE FROM CLIENTI WHERE CODICE = 'C1'")).toString(),
             QStringLiteral("Cliente storico"));
    // The count stays at 1, so saving an existing row updated it rather than inserting a second
    // one.
    QCOMPARE(value(env, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 1);
    QVERIFY(command(s.get(), "web")->isEnabled());
}

void TestPersons::cancelDropsNewRow()
{
    test::TestEnv env;
    auto s = openScreen<CollaboratoriScreen>(env);
    command(s.get(), "nw")->click();
    // immagine is enabled only while a row is being entered; after anl it is disabled again, and
    // so is crea.
    QVERIFY(command(s.get(), "immagine")->isEnabled());
    fillPerson(s.get(), QStringLiteral("T1"), QStringLiteral("Verdi"), QStringLiteral("Luca"));
    command(s.get(), "anl")->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    QVERIFY(!command(s.get(), "immagine")->isEnabled());
    QVERIFY(!command(s.get(), "crea")->isEnabled());
    QVERIFY(s->tree()->isEnabled());
    // anl discarded the typed row: nothing was written.
    QCOMPARE(value(env, QStringLiteral("SELECT COUNT(*) FROM COLLABORATORI")).toInt(), 0);
}

// ---------------------------------------------------------------- typing rules

void TestPersons::surnameInitial_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // Typed text against what the COGNOME field keeps. A leading k, digit or accented letter is
    // dropped, and so is the J of "Jones" while the rest is kept. Lower case is kept as typed. An
    // apostrophe inside the name becomes "°".
    QTest::newRow("k first") << "k" << "";
    QTest::newRow("j first") << "Jones" << "ones";
    QTest::newRow("letter") << "rossi" << "rossi";
    QTest::newRow("digit first") << "1" << "";
    QTest::newRow("accented first") << "àlvaro" << "lvaro";
    QTest::newRow("apostrophe later") << "D'Amico" << "D°Amico";
}

void TestPersons::surnameInitial()
{
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    test::TestEnv env;
    auto s = openScreen<ClientiScreen>(env);
    command(s.get(), "nw")->click();
    QLineEdit *surname = field(s.get(), QStringLiteral("COGNOME"));
    surname->setFocus();
    test::typeText(surname, typed);
    QCOMPARE(surname->text(), expected);
}

void TestPersons::monthDay_data()
{
    QTest::addColumn<bool>("supplier");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");
    // GIORNO keeps only 1 to 31 on both screens. For "32" the field ends empty, not at the valid
    // first key "3", and "0" is refused outright.
    QTest::newRow("customer 32") << false << "32" << "";
    QTest::newRow("customer 31") << false << "31" << "31";
    QTest::newRow("customer 0") << false << "0" << "";
    QTest::newRow("supplier 32") << true << "32" << "";
    QTest::newRow("supplier 15") << true << "15" << "15";
}

void TestPersons::monthDay()
{
    QFETCH(bool, supplier);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    test::TestEnv env;
    std::unique_ptr<PersonScreen> s;
    if (supplier)
        s = openScreen<FornitoriScreen>(env);
    else
        s = openScreen<ClientiScreen>(env);
    command(s.get(), "nw")->click();
    QLineEdit *day = field(s.get(), QStringLiteral("GIORNO"));
    day->setFocus();
    test::typeText(day, typed);
    QCOMPARE(day->text(), expected);
}

void TestPersons::townLookupAndStore()
{
    test::TestEnv env;
    auto s = openScreen<ClientiScreen>(env);
    QLineEdit *town = field(s.get(), QStringLiteral("CITTA"));
    QLineEdit *postcode = field(s.get(), QStringLiteral("CAP"));
    QLineEdit *province = field(s.get(), QStringLiteral("PROV"));
    QLineEdit *address = field(s.get(), QStringLiteral("INDIRIZZO"));

    command(s.get(), "nw")->click();
    // Leaving an empty town on a new row.
    town->setFocus();
    address->setFocus();
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Campo obbligatorio!")});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    // QTRY_COMPARE polls because focus may return to the town only after pending events run.
    QTRY_COMPARE(QApplication::focusWidget(), town);

    env.dialogs().clear();
    // A postcode is already there before an unknown town is typed; leaving the town shows an
    // Information dialog and empties the postcode.
    postcode->setText(QStringLiteral("99999"));
    test::typeText(town, QStringLiteral("Borgo Corvane"));
    postcode->setFocus();
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Località non presente in archivio")});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);
    QVERIFY(postcode->text().isEmpty());
    test::typeText(postcode, QStringLiteral("12345"));
    province->setFocus();
    // "cv" is turned to upper case when the field is left, as the CV check below shows.
    test::typeText(province, QStringLiteral("cv"));
    // Answers the next question with yes, so leaving the province stores the new town. It goes
    // into the separate towns database, with postcode and province read back together as
    // "12345CV".
    env.dialogs().queue(true);
    address->setFocus();
    QCOMPARE(province->text(), QStringLiteral("CV"));
    QVERIFY(env.dialogs().hasShown(QStringLiteral("Salvo la località ?")));
    QSqlDatabase towns = env.ctx().townsDb();
    QCOMPARE(data::scalar(towns, QStringLiteral("SELECT cap || prov FROM COMUNI WHERE citta = ?"),
                          {QStringLiteral("Borgo Corvane")})
                 .toString(),
             QStringLiteral("12345CV"));
    // Asked once only.
    env.dialogs().clear();
    province->setFocus();
    // Leaving the province a second time asks nothing, because the town is now known.
    address->setFocus();
    QVERIFY(env.dialogs().shown().isEmpty());
    // anl drops this customer row; the town stays stored.
    command(s.get(), "anl")->click();

    // The next customer in that town gets postcode and province.
    command(s.get(), "nw")->click();
    town->setFocus();
    // The lower-case spelling finds the stored "Borgo Corvane", so the lookup ignores case and
    // fills the postcode and province without any dialog.
    test::typeText(town, QStringLiteral("borgo corvane"));
    address->setFocus();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(postcode->text(), QStringLiteral("12345"));
    QCOMPARE(province->text(), QStringLiteral("CV"));
}

void TestPersons::taxCodePlaceWarning()
{
    test::TestEnv env;
    auto s = openScreen<FornitoriScreen>(env);
    QLineEdit *taxCode = field(s.get(), QStringLiteral("C_FISCALE"));
    // While browsing, even an unknown place raises no warning; the check runs only while a row is
    // being entered.
    taxCode->setText(QStringLiteral("RSSMRA80A01XXXXZ")); // browse state: no warning
    QVERIFY(env.dialogs().shown().isEmpty());
    command(s.get(), "nw")->click();
    // The two values differ only in the four characters after the eleventh. In New the first
    // raises no dialog and the second raises exactly one, starting with the place warning.
    taxCode->setText(QStringLiteral("RSSMRA80A01F205Z"));
    QVERIFY(env.dialogs().shown().isEmpty());
    taxCode->setText(QStringLiteral("RSSMRA80A01XXXXZ"));
    QCOMPARE(env.dialogs().shown().size(), 1);
    QVERIFY(env.dialogs().last().text.startsWith(QStringLiteral("ATTENZIONE: la località indicata")));
}

// ---------------------------------------------------------------- tree

void TestPersons::treeFiling_data()
{
    // Surnames are inserted in list order with codes P0, P1, ...; the shape is what treeShape must
    // return.
    QTest::addColumn<QStringList>("surnames"); // codes are P0, P1, ... in this order
    QTest::addColumn<QStringList>("shape");
    // The blank surname goes under A, before Abate. Lower-case "bianchi" is filed under B and
    // sorted before "Bianco", so filing and sorting ignore case: "bianch" < "bianco" because h <
    // o. A case-sensitive order would put "Bianco" first.
    QTest::newRow("letters") << QStringList{"Verdi", "bianchi", kTenBlanks, "Bianco", "Zanni", "Abate"}
                             << QStringList{"A:" + kTenBlanks + ", Anna, P2|Abate, Anna, P5",
                                            "B:bianchi, Anna, P1|Bianco, Anna, P3", "V:Verdi, Anna, P0",
                                            "Z:Zanni, Anna, P4"};
    // Every person is filed, whatever the initial: any other than A to Z under "#"
    // after "Z" (imported or older data may hold them), the others still by letter.
    QTest::newRow("digits, signs and accented initials")
        << QStringList{"3M SRL", "Özil", "Jones", "Zeta", "#1 Impianti", kTenBlanks, "Ølsen", "Rossi"}
        << QStringList{"A:" + kTenBlanks + ", Anna, P5",
                       "J:Jones, Anna, P2",
                       "R:Rossi, Anna, P7",
                       "Z:Zeta, Anna, P3",
                       "#:#1 Impianti, Anna, P4|3M SRL, Anna, P0|Özil, Anna, P1|Ølsen, Anna, P6"};
    // An empty table still builds the 26 letters, but treeShape returns nothing for them.
    QTest::newRow("empty table") << QStringList{} << QStringList{};
}

void TestPersons::treeFiling()
{
    QFETCH(QStringList, surnames);
    QFETCH(QStringList, shape);
    test::TestEnv env;
    for (int i = 0; i < surnames.size(); ++i)
        insertPerson(env, QStringLiteral("CLIENTI"), QStringLiteral("P%1").arg(i), surnames[i]);
    auto s = openScreen<ClientiScreen>(env);
    QTreeWidget *tree = s->tree();
    // The "#" item exists only when some surname needs it, making 27 top-level items. Otherwise
    // there are 26, and Z sits at index 25 either way.
    const bool others = !shape.isEmpty() && shape.last().startsWith(QLatin1Char('#'));
    QCOMPARE(tree->topLevelItemCount(), others ? 27 : 26);
    QCOMPARE(tree->topLevelItem(25)->text(0), QStringLiteral("Z"));
    QCOMPARE(treeShape(tree), shape);
    // After opening, the current item is A and it is not expanded.
    QCOMPARE(tree->currentItem(), tree->topLevelItem(0));
    QVERIFY(!tree->topLevelItem(0)->isExpanded());
}

void TestPersons::treeClickShowsOnePerson()
{
    test::TestEnv env;
    insertPerson(env, QStringLiteral("COLLABORATORI"), QStringLiteral("T1"), QStringLiteral("Bianchi"));
    insertPerson(env, QStringLiteral("COLLABORATORI"), QStringLiteral("T2"), QStringLiteral("Bianco"));
    // A code with a quote in it is looked up as a value, never as SQL text.
    insertPerson(env, QStringLiteral("COLLABORATORI"), QStringLiteral("T'3"), QStringLiteral("Bianconi"));
    auto s = openScreen<CollaboratoriScreen>(env);
    // Before any click the screen's record set holds all three rows.
    QCOMPARE(s->MOTORE_DB().recordCount(), 3);
    // Index 1 is B; its children are in order Bianchi, Bianco, Bianconi, so child(1) is Bianco.
    QTreeWidgetItem *b = s->tree()->topLevelItem(1);
    QCOMPARE(b->childCount(), 3);
    Q_EMIT s->tree()->itemClicked(b->child(1), 0);
    // A click on a person narrows the record set to that single row.
    QCOMPARE(s->MOTORE_DB().recordCount(), 1);
    QCOMPARE(field(s.get(), QStringLiteral("COGNOME"))->text(), QStringLiteral("Bianco"));
    Q_EMIT s->tree()->itemClicked(b->child(2), 0);
    // The code holding a quote loads and shows as stored.
    QCOMPARE(field(s.get(), QStringLiteral("CODICE"))->text(), QStringLiteral("T'3"));
    // Enter on a letter opens and closes it.
    Q_EMIT s->tree()->itemActivated(b, 0);
    QVERIFY(b->isExpanded());
    Q_EMIT s->tree()->itemActivated(b, 0);
    QVERIFY(!b->isExpanded());
    // The next activation shows the whole list again.
    s->activate();
    QCOMPARE(s->MOTORE_DB().recordCount(), 3);
}

// ---------------------------------------------------------------- commands

void TestPersons::creaFillsTheCallersTaxCode()
{
    test::TestEnv env;
    QWidget window;
    auto *layout = new QHBoxLayout(&window);
    auto *customers = new ClientiScreen(env.ctx());
    // Both screens share one context and one window, so their effect on shared context values can
    // be compared.
    auto *collaborators = new CollaboratoriScreen(env.ctx());
    layout->addWidget(customers);
    layout->addWidget(collaborators);
    window.show();
    QApplication::setActiveWindow(&window);
    customers->activate();
    collaborators->activate();
    // Activation sets CHIAMANTE_CF; after activating customers and then collaborators it holds
    // "O", the collaborators screen's value.
    QCOMPARE(env.ctx().values.CHIAMANTE_CF, QStringLiteral("O"));

    command(collaborators, "nw")->click();
    field(collaborators, QStringLiteral("COGNOME"))->setText(QStringLiteral("Verdi"));
    field(collaborators, QStringLiteral("NOME"))->setText(QStringLiteral("Anna"));
    QSignalSpy opened(collaborators, &PersonScreen::openScreenRequested);
    // crea asks, through openScreenRequested, for the "CFiscale" screen and marks the
    // collaborators screen as waiting for a tax code.
    command(collaborators, "crea")->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toString(), QStringLiteral("CFiscale"));
    QVERIFY(collaborators->backFromTaxCode());

    auto *cf = new CFiscaleScreen(env.ctx());
    layout->addWidget(cf);
    cf->activate();
    // Activated, the CFiscaleScreen builds its code from the surname and first name typed on the
    // calling screen; the first six characters are checked.
    QCOMPARE(cf->code().left(6), QStringLiteral("VRDNNA"));
    const QString code = cf->code();
    command(cf, "command2")->click();
    // command2 writes the code into the caller's C_FISCALE only; the customers screen, also open,
    // stays empty.
    QCOMPARE(field(collaborators, QStringLiteral("C_FISCALE"))->text(), code);
    QVERIFY(field(customers, QStringLiteral("C_FISCALE"))->text().isEmpty());

    // Back on the collaborators screen the new row is still there.
    collaborators->activate();
    // The collaborators screen is still in New with sav enabled, so the round trip through the tax
    // code screen lost nothing.
    QCOMPARE(collaborators->state(), ui::RecordScreen::State::New);
    QVERIFY(command(collaborators, "sav")->isEnabled());
    fillPerson(collaborators, QStringLiteral("T1"), QStringLiteral("Verdi"), QStringLiteral("Anna"));
    command(collaborators, "sav")->click();
    // The save clears the waiting flag and stores the code from CFiscaleScreen.
    QVERIFY(!collaborators->backFromTaxCode());
    QCOMPARE(value(env, QStringLiteral("SELECT C_FISCALE FROM COLLABORATORI")).toString(), code);
}

void TestPersons::contacts()
{
    test::TestEnv env;
    auto s = openScreen<ClientiScreen>(env);
    QSignalSpy opened(s.get(), &PersonScreen::openScreenRequested);
    // Empty fields dial and mail nothing.
    command(s.get(), "chiamatel")->click();
    command(s.get(), "senmail")->click();
    QVERIFY(env.desktop().urls.isEmpty());

    // Spaces are dropped from phone numbers: " 02 123456 " dials tel:02123456 and "+39 333
    // 1234567" dials tel:+393331234567.
    field(s.get(), QStringLiteral("TELEFONI"))->setText(QStringLiteral(" 02 123456 "));
    field(s.get(), QStringLiteral("CELLULARE"))->setText(QStringLiteral("+39 333 1234567"));
    field(s.get(), QStringLiteral("EMAIL"))->setText(QStringLiteral("info@elettro.it"));
    field(s.get(), QStringLiteral("URL"))->setText(QStringLiteral("www.elettro.it"));
    command(s.get(), "chiamatel")->click();
    command(s.get(), "chiamacell")->click();
    command(s.get(), "senmail")->click();
    command(s.get(), "web")->click();
    // Only three URLs are opened: web does not use the desktop at all.
    QCOMPARE(env.desktop().urls,
             (QList<QUrl>{QUrl(QStringLiteral("tel:02123456")), QUrl(QStringLiteral("tel:+393331234567")),
                          QUrl(QStringLiteral("mailto:info@elettro.it"))}));
    // web puts the address in INDIRIZZO_WEB and asks for the "browser" screen, the one request the
    // spy saw.
    QCOMPARE(env.ctx().values.INDIRIZZO_WEB, QStringLiteral("www.elettro.it"));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toString(), QStringLiteral("browser"));
}

void TestPersons::photo()
{
    test::TestEnv env;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::red);
    const QString picture = QDir(env.folder()).filePath(QStringLiteral("foto.jpg"));
    QVERIFY(img.save(picture));

    auto s = openScreen<FornitoriScreen>(env);
    command(s.get(), "nw")->click();
    // Queues the path answer for the file picker; pointing at a missing file gives two recorded
    // dialogs, the picker titled "Foto" and then a Warning.
    env.dialogs().queue(QDir(env.folder()).filePath(QStringLiteral("manca.jpg")));
    command(s.get(), "immagine")->click();
    QCOMPARE(env.dialogs().texts(), (QStringList{QStringLiteral("Foto"), QStringLiteral("Il file non esiste!")}));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    env.dialogs().queue(picture);
    command(s.get(), "immagine")->click();
    // The second pick loads the 40x30 picture into the screen.
    QCOMPARE(s->photo().size(), QSize(40, 30));
    fillPerson(s.get(), QStringLiteral("F1"), QStringLiteral("Verdi"), QStringLiteral("Anna"));
    command(s.get(), "sav")->click();
    const QByteArray stored = value(env, QStringLiteral("SELECT FOTO FROM FORNITORI")).toByteArray();
    // The picture is stored as PNG bytes (the PNG signature) even though it was loaded from a .jpg
    // file.
    QVERIFY(stored.startsWith("\x89PNG"));

    command(s.get(), "agg")->click();
    env.dialogs().clear();
    // The next question is answered no, so LEVA keeps the photo; answered yes next, it clears it.
    env.dialogs().queue(false);
    command(s.get(), "LEVA")->click();
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Confermi la cancellazione dell'immagine?")});
    QVERIFY(!s->photo().isNull());
    env.dialogs().queue(true);
    command(s.get(), "LEVA")->click();
    QVERIFY(s->photo().isNull());
    command(s.get(), "sav")->click();
    // Saving after LEVA stores NULL in FOTO.
    QVERIFY(value(env, QStringLiteral("SELECT FOTO FROM FORNITORI")).isNull());
}

void TestPersons::picturesTab()
{
    test::TestEnv env;
    QImage img(20, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    QVERIFY(img.save(QDir(env.folder()).filePath(QStringLiteral("quadro.jpg"))));
    // A file with a .jpg name that holds plain text.
    QFile fake(QDir(env.folder()).filePath(QStringLiteral("finto.jpg")));
    QVERIFY(fake.open(QIODevice::WriteOnly));
    fake.write("not a picture");
    fake.close();
    auto s = openScreen<CollaboratoriScreen>(env);
    command(s.get(), "apri")->click();
    auto *files = s->findChild<QListWidget *>(QStringLiteral("File1"));
    // Both .jpg names are listed, so apri goes by file name, not content.
    QCOMPARE(files->count(), 2);
    auto *frame = s->findChild<QLabel *>(QStringLiteral("Image1"));
    Q_EMIT files->itemClicked(files->findItems(QStringLiteral("quadro.jpg"), Qt::MatchExactly).first());
    QVERIFY(!frame->pixmap().isNull());
    QVERIFY(env.dialogs().shown().isEmpty());
    Q_EMIT files->itemClicked(files->findItems(QStringLiteral("finto.jpg"), Qt::MatchExactly).first());
    // Clicking the text file gives an Error dialog; clicking the real picture shows it in Image1
    // without any dialog.
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Errore, questo non è un file immagine")});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
}

void TestPersons::printList()
{
    test::TestEnv env;
    auto s = openScreen<CollaboratoriScreen>(env);
    // No installed printers: stampi stops with its message before anything else is checked.
    env.printers().setInstalled({});
    command(s.get(), "stampi")->click();
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Nessuna stampante installata!")});

    env.dialogs().clear();
    env.printers().setInstalled({QStringLiteral("Test")});
    command(s.get(), "stampi")->click();
    // With a printer but an empty table it stops with an Information dialog and prints nothing.
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Nessun record in archivio!")});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);
    QVERIFY(env.printers().documents().isEmpty());

    env.dialogs().clear();
    // The row is inserted after the screen opened, and the next print includes it, so printing
    // reads the table when stampi is clicked.
    insertPerson(env, QStringLiteral("COLLABORATORI"), QStringLiteral("T1"), QStringLiteral("Verdi"));
    command(s.get(), "stampi")->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(env.printers().documents().size(), 1);
    const auto &doc = env.printers().documents().first();
    QCOMPARE(doc.printer, QStringLiteral("Test"));
    // The recorded page is finished and holds the list title and the surname.
    QVERIFY(doc.surface->ended());
    QVERIFY(doc.surface->findText(QStringLiteral("**** Elenco Collaboratori ****")));
    QVERIFY(doc.surface->findText(QStringLiteral("Verdi")));
}

// ---------------------------------------------------------------- customers only

void TestPersons::discountBoxesExclusive()
{
    test::TestEnv env;
    // The three discount percentages come from PREFERENZE_EURO, and the labels show them with a %
    // sign; NESSUNO shows "0%".
    run(env.ctx().db(), QStringLiteral("INSERT INTO PREFERENZE_EURO (SCONTO1, SCONTO2, SCONTO3) VALUES (5, 10, 15)"));
    auto s = openScreen<ClientiScreen>(env);
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("perc_SC2"))->text(), QStringLiteral("10%"));
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("perc_NESSUNO"))->text(), QStringLiteral("0%"));
    auto *sc1 = s->findChild<QCheckBox *>(QStringLiteral("SC1"));
    auto *sc2 = s->findChild<QCheckBox *>(QStringLiteral("SC2"));
    // The boxes are disabled while browsing and enabled in New.
    QVERIFY(!sc1->isEnabled());
    command(s.get(), "nw")->click();
    QVERIFY(sc1->isEnabled());
    sc1->setChecked(true);
    sc2->setChecked(true);
    // Checking SC2 unchecks SC1, so at most one discount box is checked.
    QVERIFY(!sc1->isChecked());
    fillPerson(s.get(), QStringLiteral("C1"), QStringLiteral("Rossi"), QStringLiteral("Mario"));
    command(s.get(), "sav")->click();
    QVERIFY(!sc2->isEnabled());
    // The four flags concatenated in the order SC1, SC2, SC3, NESSUNO: only SC2 is 1. NESSUNO is
    // not checked automatically.
    QCOMPARE(value(env, QStringLiteral("SELECT SC1 || SC2 || SC3 || NESSUNO FROM CLIENTI")).toString(),
             QStringLiteral("0100"));
}

void TestPersons::operationsAndDates()
{
    test::TestEnv env;
    // COSTO 455000 is shown as "45,50", so stored amounts are in ten-thousandths: 455000 / 10000 =
    // 45.50.
    run(env.ctx().db(),
        QStringLiteral("INSERT INTO LAVORAZIONI_EURO (CODICE, OPERAZIONE, COSTO) VALUES ('L1', 'Verifica quadro', 455000)"));
    auto s = openScreen<ClientiScreen>(env);
    QComboBox *list = s->operations();
    QCOMPARE(list->count(), 1);
    const QString entry = list->itemText(0);
    QCOMPARE(entry, masterdata::operationEntry(QStringLiteral("Verifica quadro"), QStringLiteral("45,50")));
    // Each list entry is a fixed 65 characters, built by operationEntry from the text and the
    // amount.
    QCOMPARE(entry.size(), 65);
    QVERIFY(!list->isEnabled());

    command(s.get(), "nw")->click();
    QVERIFY(list->isEnabled());
    // Focus on MANUT_2 makes it the destination, number 1, for the next operation picked.
    field(s.get(), QStringLiteral("MANUT_2"))->setFocus();
    QCOMPARE(s->destination(), 1);
    // Picking entry 0 fills MANUT_2 and COSTO2, then leaves the list with no current entry.
    Q_EMIT list->activated(0);
    QCOMPARE(field(s.get(), QStringLiteral("MANUT_2"))->text(), QStringLiteral("Verifica quadro"));
    QCOMPARE(field(s.get(), QStringLiteral("COSTO2"))->text(), QStringLiteral("45,50"));
    QCOMPARE(list->currentIndex(), -1);

    auto *picker = s->findChild<QDateEdit *>(QStringLiteral("DTPicker3"));
    // The date picker starts at the environment's fixed clock.
    QCOMPARE(picker->date(), test::TestEnv::fixedNow().date());
    picker->setDate(QDate(2027, 3, 4));
    // Setting the picker writes DATA_3 as dd/MM/yyyy; the saved column holds the ISO form
    // "2027-03-04".
    QCOMPARE(field(s.get(), QStringLiteral("DATA_3"))->text(), QStringLiteral("04/03/2027"));
    fillPerson(s.get(), QStringLiteral("C1"), QStringLiteral("Rossi"), QStringLiteral("Mario"));
    field(s.get(), QStringLiteral("COSTO_PERIODICO"))->setText(QStringLiteral("12,5"));
    command(s.get(), "sav")->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(value(env, QStringLiteral("SELECT DATA_3 FROM CLIENTI")).toString(), QStringLiteral("2027-03-04"));
    QCOMPARE(value(env, QStringLiteral("SELECT MANUT_2 FROM CLIENTI")).toString(), QStringLiteral("Verifica quadro"));
    // "12,5" is stored as 125000, the same ten-thousandths scale: 12.5 × 10000.
    QCOMPARE(value(env, QStringLiteral("SELECT COSTO_PERIODICO FROM CLIENTI")).toLongLong(), 125000);
}

void TestPersons::newCustomerForDocument()
{
    test::TestEnv env;
    // With this context flag set, the screen opens straight into New.
    env.ctx().values.NUOVO_CLIENTE_DA_FATTURA = true;
    auto s = openScreen<ClientiScreen>(env);
    QCOMPARE(s->state(), ui::RecordScreen::State::New);
    QSignalSpy opened(s.get(), &PersonScreen::openScreenRequested);
    fillPerson(s.get(), QStringLiteral("C1"), QStringLiteral("Rossi"), QStringLiteral("Mario"));
    command(s.get(), "sav")->click();
    QCOMPARE(value(env, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 1);
    // Saving hides the screen and asks for the "fatture" screen.
    QVERIFY(!s->isVisible());
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().first().toString(), QStringLiteral("fatture"));

    // From a quote, a cancel closes it too and brings the quote back.
    env.ctx().values.NUOVO_CLIENTE_DA_FATTURA = false;
    env.ctx().values.NUOVO_CLIENTE_DA_PREVENTIVO = true;
    auto q = openScreen<ClientiScreen>(env);
    QCOMPARE(q->state(), ui::RecordScreen::State::New);
    QSignalSpy back(q.get(), &PersonScreen::openScreenRequested);
    command(q.get(), "anl")->click();
    QVERIFY(!q->isVisible());
    QCOMPARE(back.size(), 1);
    QCOMPARE(back.first().first().toString(), QStringLiteral("PREVENTIVI"));
}

void TestPersons::typingAfterARefusedSave()
{
    // A refused save must leave the name fields as typed: the ten blanks of empty
    // names are for the stored row only.
    test::TestEnv env;
    auto s = openScreen<ClientiScreen>(env);
    command(s.get(), "nw")->click();
    field(s.get(), QStringLiteral("CODICE"))->setText(QStringLiteral("C1"));
    command(s.get(), "sav")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Il campo Cognome è OBBLIGATORIO"));
    // The refused save leaves COGNOME empty rather than ten blanks, so typing "Rossi" gives
    // exactly "Rossi".
    QVERIFY(field(s.get(), QStringLiteral("COGNOME"))->text().isEmpty());
    QTest::keyClicks(field(s.get(), QStringLiteral("COGNOME")), QStringLiteral("Rossi"));
    QTest::keyClicks(field(s.get(), QStringLiteral("NOME")), QStringLiteral("Mario"));
    field(s.get(), QStringLiteral("INDIRIZZO"))->setText(QStringLiteral("Via Roma 1"));
    field(s.get(), QStringLiteral("CITTA"))->setText(QStringLiteral("Milano"));
    field(s.get(), QStringLiteral("PROV"))->setText(QStringLiteral("MI"));
    // The discount boxes stay usable while the row is still being entered.
    QVERIFY(s->findChild<QCheckBox *>(QStringLiteral("SC1"))->isEnabled());
    command(s.get(), "sav")->click();
    // RAG_SOC was never typed, so only it is stored as ten blanks.
    QCOMPARE(value(env, QStringLiteral("SELECT COGNOME || '|' || NOME || '|' || RAG_SOC FROM CLIENTI")).toString(),
             QStringLiteral("Rossi|Mario|") + kTenBlanks);
}

void TestPersons::savedPersonStaysShown_data()
{
    QTest::addColumn<bool>("newRow");
    QTest::newRow("new after a tree click") << true;
    QTest::newRow("code changed after a tree click") << false;
}

void TestPersons::savedPersonStaysShown()
{
    QFETCH(bool, newRow);
    test::TestEnv env;
    insertPerson(env, QStringLiteral("CLIENTI"), QStringLiteral("C1"), QStringLiteral("Bianchi"));
    insertPerson(env, QStringLiteral("CLIENTI"), QStringLiteral("C2"), QStringLiteral("Verdi"));
    auto s = openScreen<ClientiScreen>(env);
    // C2 is shown first; the check below makes sure a save does not go back to C2 or to the first
    // row.
    s->showPerson(QStringLiteral("C2"));
    if (newRow) {
        command(s.get(), "nw")->click();
        fillPerson(s.get(), QStringLiteral("C3"), QStringLiteral("Rossi"), QStringLiteral("Mario"));
    } else {
        command(s.get(), "agg")->click();
        field(s.get(), QStringLiteral("CODICE"))->setText(QStringLiteral("C9"));
    }
    command(s.get(), "sav")->click();
    // After either a new row or a changed code, the saved row is the one shown.
    QCOMPARE(field(s.get(), QStringLiteral("CODICE"))->text(), newRow ? QStringLiteral("C3") : QStringLiteral("C9"));
}

void TestPersons::deletedPersonCannotBeEdited()
{
    test::TestEnv env;
    insertPerson(env, QStringLiteral("CLIENTI"), QStringLiteral("C1"), QStringLiteral("Bianchi"));
    auto s = openScreen<ClientiScreen>(env);
    // The row is deleted behind the open screen.
    run(env.ctx().db(), QStringLiteral("DELETE FROM CLIENTI"));
    s->showPerson(QStringLiteral("C1")); // a node left from before the delete
    // A missing code leaves nothing to edit or delete, so agg and cancell are disabled; nw stays
    // enabled.
    QVERIFY(!command(s.get(), "agg")->isEnabled());
    QVERIFY(!command(s.get(), "cancell")->isEnabled());
    QVERIFY(command(s.get(), "nw")->isEnabled());
}

void TestPersons::peopleListIsLandscape()
{
    test::TestEnv env;
    insertPerson(env, QStringLiteral("FORNITORI"), QStringLiteral("F1"), QStringLiteral("Neri"));
    auto s = openScreen<FornitoriScreen>(env);
    command(s.get(), "stampi")->click();
    QCOMPARE(env.printers().documents().size(), 1);
    // The suppliers list is printed in landscape.
    QCOMPARE(env.printers().documents().first().orientation, printing::Orientation::Landscape);
}

void TestPersons::picturesTabLists()
{
    test::TestEnv env;
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QVERIFY(picture.save(QDir(env.folder()).filePath(QStringLiteral("impianto.jpg"))));
    QFile note(QDir(env.folder()).filePath(QStringLiteral("appunti.txt")));
    QVERIFY(note.open(QIODevice::WriteOnly));
    note.write("testo");
    note.close();
    auto s = openScreen<CollaboratoriScreen>(env);
    auto *files = s->findChild<QListWidget *>(QStringLiteral("File1"));
    // When the screen opens, the list shows the .txt file too; clicking it gives the "not an
    // image" error.
    QVERIFY(!files->findItems(QStringLiteral("appunti.txt"), Qt::MatchExactly).isEmpty());
    Q_EMIT files->itemClicked(files->findItems(QStringLiteral("appunti.txt"), Qt::MatchExactly).first());
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Errore, questo non è un file immagine"));
    command(s.get(), "apri")->click();
    QStringList listed;
    for (int i = 0; i < files->count(); ++i)
        listed << files->item(i)->text();
    // After apri only the .jpg is listed; with picturesTab this shows apri keeps files by
    // extension, not content.
    QCOMPARE(listed, QStringList{QStringLiteral("impianto.jpg")});
}

void TestPersons::pictureFromScanner()
{
    // SANE's "test" backend stands in for a real scanner.
    QTemporaryDir config;
    // SANE reads dll.conf from SANE_CONFIG_DIR to choose its backends; this one lists only "test".
    // The variable is set before the environment is built.
    QFile dll(config.filePath(QStringLiteral("dll.conf")));
    QVERIFY(dll.open(QIODevice::WriteOnly));
    dll.write("test\n");
    dll.close();
    qputenv("SANE_CONFIG_DIR", QFile::encodeName(config.path()));
    test::TestEnv env;
    // With no sources the backend is not available and the test is skipped.
    if (env.ctx().scanner().sources().isEmpty())
        QSKIP("SANE's test backend is not installed");
    auto s = openScreen<ClientiScreen>(env);
    const QString target = QDir(env.folder()).filePath(QStringLiteral("scansione.jpg"));
    env.dialogs().queue(target);
    // importa scans into the path from the queued answer; the file then exists as a picture, is
    // listed in File1 and is shown in Image1.
    command(s.get(), "importa")->click();
    QVERIFY(QImage(target).width() > 0);
    auto *files = s->findChild<QListWidget *>(QStringLiteral("File1"));
    QVERIFY(!files->findItems(QStringLiteral("scansione.jpg"), Qt::MatchExactly).isEmpty());
    QVERIFY(!s->findChild<QLabel *>(QStringLiteral("Image1"))->pixmap().isNull());
    // Unset so later tests do not inherit this scanner setup.
    qunsetenv("SANE_CONFIG_DIR");
}

// Runs every TestPersons slot with the given command-line arguments and returns QTest's result,
// which is non-zero when any test failed.
int runPersonTests(int argc, char **argv)
{
    TestPersons t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_persons.moc"
