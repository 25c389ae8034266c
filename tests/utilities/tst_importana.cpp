/*
 * Drives the import screen through its widgets the way a user would. Each run picks a source kind,
 * opens a legacy file through scripted dialogs, pairs source fields with destination fields by
 * clicking, then applies and confirms, and checks the CLIENTI table afterwards. The
 * anonymous-namespace helpers find child widgets by object name, click at an item's visual centre,
 * and read CLIENTI rows back as pipe-joined strings. Every test that touches the screen builds its
 * own TestEnv, so each starts with a fresh database and dialog queue. writtenText is checked on
 * its own as a plain function over a data table.
 */
#include "data/database.h"
#include "data/importing.h"
#include "support/testenv.h"
#include "utilities/importanascreen.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSqlRecord>
#include <QTimer>
#include <QtTest>

using namespace corvane;
using utilities::ImportanaScreen;
namespace imp = data::importing;

namespace {

// Expected text of the information dialog shown on opening a file; dbaseIntoCustomers requires it
// to be the first dialog text.
const QString kNote = QStringLiteral("Nota importante: per una corretta importazione è "
                                     "indispensabile importare dati nel campo Codice della "
                                     "destinazione");

// CORVANE_TEST_DATA is pasted next to a string literal, so it must itself expand to a string
// literal naming the data directory.
QString legacy(const char *name)
{
    return QStringLiteral(CORVANE_TEST_DATA "/legacy/") + QLatin1String(name);
}

QListWidget *list(QWidget *s, const char *name)
{
    // findChild returns nullptr when no QListWidget has that object name.
    return s->findChild<QListWidget *>(QLatin1String(name));
}

QPushButton *command(QWidget *s, const char *name)
{
    return s->findChild<QPushButton *>(QLatin1String(name));
}

int row(QListWidget *l, const QString &text)
{
    // Returns the first exact text match, so duplicate texts always resolve to the earlier row.
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->text() == text)
            return i;
    // qFatal aborts the whole process, not only the current test, so a wrong field name stops
    // every later test too.
    qFatal("no %s in the list", qPrintable(text));
}

void click(QListWidget *l, int i)
{
    // visualItemRect is in viewport coordinates, which is why the event goes to the viewport and
    // not to the list itself.
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
}

void doubleClick(QListWidget *l, int i)
{
    // A click comes first so the item is selected before the double-click event reaches it.
    click(l, i);
    QTest::mouseDClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
}

// Pairs a source field with a destination field, as two clicks do.
void pair(QWidget *s, const QString &source, const QString &destination)
{
    // Source first, then destination: the destination list starts disabled, as dbaseIntoCustomers
    // checks, so the reverse order would click a disabled list.
    click(list(s, "origine"), row(list(s, "origine"), source));
    click(list(s, "destinazione"), row(list(s, "destinazione"), destination));
}

// The screen shown and activated, a source kind chosen and a file opened.
std::unique_ptr<ImportanaScreen> openOn(test::TestEnv &env, const char *kind, const QString &file)
{
    auto s = std::make_unique<ImportanaScreen>(env.ctx());
    s->show();
    // The screen is shown before activation, so the later clicks land on visible widgets.
    s->activate();
    // kind is the object name of a radio button, "dbase" or "access" in these tests.
    s->findChild<QRadioButton *>(QLatin1String(kind))->click();
    // The file is queued before the button is pressed, so the scripted file dialog returns it when
    // scegliFile asks.
    env.dialogs().queue(file);
    command(s.get(), "scegliFile")->click();
    return s;
}

QStringList customers(test::TestEnv &env, const QString &columns)
{
    // Returns one string per row, in rowid order, with the requested columns joined by '|'. A row
    // with CODICE "C00007**" and COGNOME "D'Angelo" gives "C00007**|D'Angelo|...". NULL values
    // become empty strings.
    QStringList out;
    QSqlDatabase db = env.ctx().db();
    // columns is pasted into the SQL text, so it must be a plain column list.
    QSqlQuery q = data::select(db, QStringLiteral("SELECT ") + columns +
                                       QStringLiteral(" FROM CLIENTI ORDER BY rowid"));
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < q.record().count(); ++i)
            values << q.value(i).toString();
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

// QTest runs the private slots in declaration order; writtenText_data supplies the rows that
// writtenText runs once each.
class TestImportana : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void writtenText_data();
    void writtenText();
    void dbaseIntoCustomers();
    void cancelLeavesNothing();
    void stopLeavesNothing();
    void closedWhileCopying();
    void accessIntoCustomers();
    void pairingsListedAndRemoved();
    void unreadableFile();
    void summaryBeforeConfirming();
    void failedCommitSavesNothing();
};

// Each case: the destination, the field and its size, the source value, then the text written.
void TestImportana::writtenText_data()
{
    QTest::addColumn<bool>("customers");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("written");
    // Customer codes shorter than 8 are padded with '*' up to 8: "12" gains 6 stars and "ABC123"
    // gains 2.
    QTest::newRow("customer code of 2") << true << "CODICE" << 10 << "12"
                                        << "12******";
    QTest::newRow("customer code of 6") << true << "CODICE" << 10 << "ABC123"
                                        << "ABC123**";
    // Nine characters exceed the padded width but still fit the 10-place field, so the code is
    // kept as is; twelve are cut to 10.
    QTest::newRow("customer code of 9 kept whole") << true << "CODICE" << 10 << "ABCDEFGHI"
                                                   << "ABCDEFGHI";
    QTest::newRow("customer code of 12 cut to the field") << true << "CODICE" << 10
                                                          << "ABCDEFGHIJKL"
                                                          << "ABCDEFGHIJ";
    // Item codes get no padding.
    QTest::newRow("item code as it is") << false << "CODICE" << 10 << "12"
                                        << "12";
    QTest::newRow("cut to the field") << true << "PROV" << 2 << "Bolzano"
                                      << "Bo";
    // An empty value is written as a single blank, not as an empty string.
    QTest::newRow("empty: one blank") << true << "NOME" << 25 << ""
                                      << " ";
    // The number "100" stays whole even though the field has 2 places.
    QTest::newRow("number of 3 in 2 places") << true << "GIORNO" << 2 << "100"
                                             << "100";
    // The apostrophe comes back unchanged, with no quote doubling.
    QTest::newRow("apostrophe") << true << "COGNOME" << 25 << "D'Angelo"
                                << "D'Angelo";
}

void TestImportana::writtenText()
{
    QFETCH(bool, customers);
    QFETCH(QString, field);
    QFETCH(int, size);
    QFETCH(QString, value);
    QFETCH(QString, written);
    // GIORNO is the one number among the cases: numbers are converted, never cut.
    const bool text = field != QLatin1String("GIORNO");
    // The field description is built inline from name, size, 1 and the text flag; the flag sends
    // the value down the text or number path.
    QCOMPARE(imp::writtenText(customers ? imp::Destination::Customers : imp::Destination::Items,
                              {field, size, 1, text}, value),
             written);
}

void TestImportana::dbaseIntoCustomers()
{
    test::TestEnv env;
    auto s = openOn(env, "dbase", legacy("clienti_dbase3_memo_cp1252.dbf"));
    // Opening a file first shows kNote with an information icon.
    QCOMPARE(env.dialogs().texts().first(), kNote);
    QCOMPARE(env.dialogs().shown().first().icon, ui::Icon::Information);
    // The memo file offers 11 source fields.
    QCOMPARE(list(s.get(), "origine")->count(), 11);
    QVERIFY(!list(s.get(), "destinazione")->isEnabled());
    // "Applica" stays disabled until at least one pairing exists.
    QVERIFY(!command(s.get(), "applica")->isEnabled());
    pair(s.get(), QStringLiteral("CODICE"), QStringLiteral("CODICE"));
    QVERIFY(command(s.get(), "applica")->isEnabled());
    pair(s.get(), QStringLiteral("COGNOME"), QStringLiteral("COGNOME"));
    pair(s.get(), QStringLiteral("NOME"), QStringLiteral("NOME"));
    pair(s.get(), QStringLiteral("CITTA"), QStringLiteral("CITTA"));
    // The source DATAINS goes into DATA_1, which reads back as yyyy-mm-dd.
    pair(s.get(), QStringLiteral("DATAINS"), QStringLiteral("DATA_1"));
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("lungDest"))->text(), QStringLiteral("10"));
    command(s.get(), "applica")->click();
    // After "Applica" the counter shows the 120 copied records.
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("contatore"))->text(),
             QStringLiteral("Record:  120"));
    // Nothing reaches the table before the confirmation.
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("CLIENTI")), 0);
    QVERIFY(command(s.get(), "conferma")->isVisible());
    command(s.get(), "conferma")->click();
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("CLIENTI")), 120);
    const QStringList rows = customers(env, QStringLiteral("CODICE, COGNOME, NOME, CITTA, DATA_1"));
    QVERIFY(
        rows.contains(QStringLiteral("C00007**|D'Angelo|Maria Grazia|Sant'Antioco|1995-06-11")));
    // The empty NOME reads back as one blank, matching the "empty: one blank" case of writtenText.
    QVERIFY(rows.contains(QStringLiteral("C00072**|Impianti Elettrici Srl| |Roma|1999-07-15")));
    // Accented letters from the cp1252 file arrive intact.
    QVERIFY(rows.contains(QStringLiteral("C00024**|Bertè|Niccolò|Forlì|1996-07-06")));
    // The names are found as typed ones are: their key columns are written.
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("CLIENTI"),
                         QStringLiteral("COGNOME_K = 'berte'")),
             1);
    // Back to choosing: the pairings stay, "Applica" waits for a new choice.
    QVERIFY(!command(s.get(), "conferma")->isVisible());
    // All 5 pairings made above are still listed.
    QCOMPARE(list(s.get(), "abbinamenti")->count(), 5);
    QVERIFY(list(s.get(), "abbinamenti")->isEnabled());
}

void TestImportana::cancelLeavesNothing()
{
    test::TestEnv env;
    auto s = openOn(env, "dbase", legacy("clienti_dbase3_cp850.dbf"));
    pair(s.get(), QStringLiteral("CODICE"), QStringLiteral("CODICE"));
    command(s.get(), "applica")->click();
    // "Annulla" after "Applica" discards the pending copy and clears the source field list.
    command(s.get(), "annulla")->click();
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("CLIENTI")), 0);
    QCOMPARE(list(s.get(), "origine")->count(), 0);
    // The cancel button hides itself once the import is dropped.
    QVERIFY(!command(s.get(), "annulla")->isVisible());
    // The program writes again on its own connection.
    test::insertRow(env.ctx().db(), QStringLiteral("CLIENTI"),
                    {{QStringLiteral("CODICE"), QStringLiteral("X1")}});
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("CLIENTI")), 1);
}

void TestImportana::stopLeavesNothing()
{
    test::TestEnv env;
    auto s = openOn(env, "dbase", legacy("clienti_dbase3_cp850.dbf"));
    pair(s.get(), QStringLiteral("CODICE"), QStringLiteral("CODICE"));
    // "STOP" pressed while the rows are being copied.
    QTimer::singleShot(0, s.get(), [&] { command(s.get(), "stop")->click(); });
    command(s.get(), "applica")->click();
    // Nothing from the stopped copy reaches the table, and the confirm and stop buttons are hidden
    // again.
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("CLIENTI")), 0);
    QVERIFY(!command(s.get(), "conferma")->isVisible());
    QVERIFY(!command(s.get(), "stop")->isVisible());
    QCOMPARE(list(s.get(), "origine")->count(), 0);
}

void TestImportana::closedWhileCopying()
{
    test::TestEnv env;
    auto s = openOn(env, "dbase", legacy("clienti_dbase3_cp850.dbf"));
    pair(s.get(), QStringLiteral("CODICE"), QStringLiteral("CODICE"));
    // Counts the screen's closed signal to prove the close goes through even during the copy.
    QSignalSpy closed(s.get(), &ui::Screen::closed);
    // Uses the same zero-delay timer approach as stopLeavesNothing, so the close happens while the
    // rows are being copied.
    QTimer::singleShot(0, s.get(), [&] { s->close(); });
    command(s.get(), "applica")->click();
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("CLIENTI")), 0);
    // closed is emitted exactly once.
    QCOMPARE(closed.size(), 1);
}

void TestImportana::accessIntoCustomers()
{
    test::TestEnv env;
    auto s = openOn(env, "access", legacy("clienti_access2000.mdb"));
    QStringList tables;
    for (int i = 0; i < list(s.get(), "tabelle")->count(); ++i)
        tables << list(s.get(), "tabelle")->item(i)->text();
    // The Access file lists its tables, Clienti and Interventi, in that order.
    QCOMPARE(tables, (QStringList{QStringLiteral("Clienti"), QStringLiteral("Interventi")}));
    QListWidget *t = list(s.get(), "tabelle");
    // Double-clicking the first table, Clienti, loads its fields as the source list.
    doubleClick(t, 0);
    pair(s.get(), QStringLiteral("Codice"), QStringLiteral("CODICE"));
    pair(s.get(), QStringLiteral("Cognome"), QStringLiteral("COGNOME"));
    pair(s.get(), QStringLiteral("Fido"), QStringLiteral("COSTO_PERIODICO"));
    pair(s.get(), QStringLiteral("Note"), QStringLiteral("NOTE"));
    // The esempio label is empty after these pairings.
    QCOMPARE(s->findChild<QLabel *>(QStringLiteral("esempio"))->text(), QStringLiteral(""));
    command(s.get(), "applica")->click();
    command(s.get(), "conferma")->click();
    const QStringList rows =
        customers(env, QStringLiteral("CODICE, COGNOME, COSTO_PERIODICO, NOTE"));
    QCOMPARE(rows.size(), 120);
    // Fido arrives as the whole number 1375000, and an empty Note is written as one blank.
    QCOMPARE(rows.first(), QStringLiteral("C00001**|Rossi|1375000| "));
    QVERIFY(rows[2].endsWith(QStringLiteral("l'impianto è del 1998.")));
}

void TestImportana::pairingsListedAndRemoved()
{
    test::TestEnv env;
    auto s = openOn(env, "dbase", legacy("clienti_dbase3_cp850.dbf"));
    pair(s.get(), QStringLiteral("COGNOME"), QStringLiteral("COGNOME"));
    pair(s.get(), QStringLiteral("NOME"), QStringLiteral("NOME"));
    QListWidget *p = list(s.get(), "abbinamenti");
    QCOMPARE(p->item(0)->text(),
             QStringLiteral("COGNOME").leftJustified(20) + QStringLiteral(" > COGNOME       2"));
    // Double-clicking a pairing removes it, so only NOME remains.
    doubleClick(p, 0);
    QCOMPARE(p->count(), 1);
    QVERIFY(p->item(0)->text().startsWith(QStringLiteral("NOME ")));
    doubleClick(p, 0);
    // Removing the last pairing disables "Applica" again.
    QVERIFY(!command(s.get(), "applica")->isEnabled());
}

void TestImportana::unreadableFile()
{
    test::TestEnv env;
    // A dBase file opened as Access cannot be read.
    auto s = openOn(env, "access", legacy("clienti_dbase3_cp850.dbf"));
    // The error dialog names the file, then gives the reason after the colon.
    QVERIFY(env.dialogs().last().text.startsWith(
        QStringLiteral("Impossibile leggere il file clienti_dbase3_cp850.dbf: ")));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    // After the failure no tables are listed.
    QCOMPARE(list(s.get(), "tabelle")->count(), 0);
}

// Before the confirmation the user reads what was copied, what was left out and which
// codes the copy repeats or the table already has.
void TestImportana::summaryBeforeConfirming()
{
    test::TestEnv env;
    // An existing C00003** makes the imported code C00003, padded to the same text, a duplicate of
    // a stored row.
    test::insertRow(env.ctx().db(), QStringLiteral("CLIENTI"),
                    {{QStringLiteral("CODICE"), QStringLiteral("C00003**")}});
    auto s = openOn(env, "dbase", legacy("clienti_dbase3_memo_cp1252.dbf"));
    pair(s.get(), QStringLiteral("CODICE"), QStringLiteral("CODICE"));
    // Every code again in GIORNO, a number: none of them is one.
    pair(s.get(), QStringLiteral("CODICE"), QStringLiteral("GIORNO"));
    command(s.get(), "applica")->click();
    const ui::ScriptedDialogs::Shown summary = env.dialogs().last();
    QCOMPARE(summary.icon, ui::Icon::Information);
    const QStringList lines = summary.text.split(QLatin1Char('\n'));
    // The summary's first line counts copied rows and its second counts rejected values; each of
    // the 120 rows has one rejected GIORNO.
    QCOMPARE(lines.value(0), QStringLiteral("Righe copiate: 120"));
    QCOMPARE(lines.value(1), QStringLiteral("Valori non accettati (lasciati vuoti): 120"));
    // Rejected values are listed with row number, field and quoted value.
    QCOMPARE(lines.value(2), QStringLiteral("   riga 1, GIORNO: \"C00001\""));
    // 120 rejected minus the 115 in "altri" means 5 are listed one by one.
    QVERIFY(summary.text.contains(QStringLiteral("   ... e altri 115")));
    QVERIFY(summary.text.contains(
        QStringLiteral("Codici ripetuti o già presenti in archivio: 1\n   C00003**")));
    // The summary comes before the confirmation, so "Conferma" is still offered.
    QVERIFY(command(s.get(), "conferma")->isVisible());
}

void TestImportana::failedCommitSavesNothing()
{
    test::TestEnv env;
    auto s = openOn(env, "dbase", legacy("clienti_dbase3_cp850.dbf"));
    pair(s.get(), QStringLiteral("CODICE"), QStringLiteral("CODICE"));
    command(s.get(), "applica")->click();
    // The program's own connection keeps reading in a transaction: the copy cannot take
    // the file for its commit (after the engine's wait).
    QSqlDatabase db = env.ctx().db();
    QVERIFY(data::exec(db, QStringLiteral("BEGIN")));
    // Reading inside the open transaction keeps the database file held, so the commit below cannot
    // complete.
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 0);
    // Confirming now fails after the engine's wait and rolls the copy back.
    command(s.get(), "conferma")->click();
    // Ending the read transaction lets the table count below see the final state.
    QVERIFY(data::exec(db, QStringLiteral("ROLLBACK")));
    QVERIFY(env.dialogs().last().text.startsWith(
        QStringLiteral("Importazione non riuscita: nessun dato è stato salvato")));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(test::count(db, QStringLiteral("CLIENTI")), 0);
    // After the failure the screen leaves the confirming step and hides "Conferma".
    QVERIFY(!command(s.get(), "conferma")->isVisible());
}

int runImportanaTests(int argc, char **argv)
{
    TestImportana t;
    // qExec passes the command-line arguments to QTest and returns nonzero when any test fails.
    return QTest::qExec(&t, argc, argv);
}

#include "tst_importana.moc"
