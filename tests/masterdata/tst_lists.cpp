// The customers' documents tab with its printouts, and the customer picker.
#include "data/database.h"
#include "masterdata/clilista.h"
#include "masterdata/documentstab.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace corvane;
using masterdata::CliLista;
using masterdata::DocumentsTab;
using masterdata::PickedCustomer;

namespace {

// Fifty-seven underscores; documentPrintouts counts the printed texts equal to this rule and
// expects one per printed document.
const QString kRule(57, QLatin1Char('_'));

// Runs one statement with bound values on the test database. On failure QVERIFY2 reports the SQL
// text and returns from this helper only, not from the calling test.
void run(test::TestEnv &env, const QString &sql, const QVariantList &values = {})
{
    QSqlDatabase db = env.ctx().db();
    QVERIFY2(data::exec(db, sql, values), qPrintable(sql));
}

// Adds one ID_FATTURA row with type "Fattura" and a fixed issue date stored in ISO form. Totals
// are stored as Italian-formatted text, so "1.220,00" is compared as printed, not as a number.
void addInvoice(test::TestEnv &env, const QString &id, const QString &code, const QString &surname,
                const QString &name, const QString &state, const QString &total)
{
    test::insertRow(env.ctx().db(), QStringLiteral("ID_FATTURA"),
                    QStringList{QStringLiteral("ID"), QStringLiteral("ID_CLIENTE"), QStringLiteral("COGN_CLI"),
                                QStringLiteral("NOME_CLI"), QStringLiteral("STATO_DOC"), QStringLiteral("TIPO_DOC"),
                                QStringLiteral("TOTALE_LIRE"), QStringLiteral("DATA_EMISSIONE")},
                    {id, code, surname, name, state, QStringLiteral("Fattura"), total, QStringLiteral("2026-03-05")});
}

// Adds one ID_DDT row with a fixed transport start date in ISO form, a carrier, and the
// destination place under the column "Luogo". The printout test expects that destination printed
// under a renamed heading.
void addDdt(test::TestEnv &env, const QString &id, const QString &code, const QString &surname,
            const QString &name, const QString &state)
{
    test::insertRow(env.ctx().db(), QStringLiteral("ID_DDT"),
                    QStringList{QStringLiteral("ID"), QStringLiteral("ID_CLIENTE"), QStringLiteral("COGN_CLI"),
                                QStringLiteral("NOME_CLI"), QStringLiteral("STATO_DOC"), QStringLiteral("TIPO_DOC"),
                                QStringLiteral("DATA_INI_TR"), QStringLiteral("VETTORE"), QStringLiteral("Luogo")},
                    {id, code, surname, name, state, QStringLiteral("Ddt"), QStringLiteral("2026-02-28"),
                     QStringLiteral("Trasporti Bianchi"), QStringLiteral("Cantiere di Monza")});
}

// The customer D'Amico Anna (code "C'1", a quote in the code too) has invoices and
// transport documents in both states; one invoice was stored under an older name.
void addDocuments(test::TestEnv &env)
{
    const QString code = QStringLiteral("C'1");
    const QString surname = QStringLiteral("D'Amico");
    const QString name = QStringLiteral("Anna");
    addInvoice(env, QStringLiteral("F1"), code, surname, name, QStringLiteral("Emesso"),
               QStringLiteral("1.220,00"));
    addInvoice(env, QStringLiteral("F2"), code, surname, name, QStringLiteral("Emesso"),
               QStringLiteral("300,00"));
    // F3 has the same code but a different surname. The grids filter on surname as well and so
    // leave it out, while the printouts select by code and include it: F1, F2 and F3 make the 3
    // issued invoices.
    addInvoice(env, QStringLiteral("F3"), code, QStringLiteral("Damico"), name,
               QStringLiteral("Emesso"), QStringLiteral("50,00"));
    // F4 is the only unissued invoice, so the "to issue" printout has one document with total
    // 75,00.
    addInvoice(env, QStringLiteral("F4"), code, surname, name, QStringLiteral("Non emesso"),
               QStringLiteral("75,00"));
    // F9 belongs to customer C2. documentPrintouts checks that no text matching C2 is printed.
    addInvoice(env, QStringLiteral("F9"), QStringLiteral("C2"), QStringLiteral("Rossi"), name,
               QStringLiteral("Emesso"), QStringLiteral("10,00"));
    // One issued and two unissued transport documents give the printout counts 1 and 2.
    addDdt(env, QStringLiteral("T1"), code, surname, name, QStringLiteral("Emesso"));
    addDdt(env, QStringLiteral("T2"), code, surname, name, QStringLiteral("Non emesso"));
    addDdt(env, QStringLiteral("T3"), code, surname, name, QStringLiteral("Non emesso"));
}

// Finds the column whose UserRole heading or display heading equals name, ignoring case; a later
// match overrides an earlier one. If nothing matches, c stays -1, the row loop never runs and the
// list is empty. Otherwise it returns each row's display text in view order.
QStringList column(QTableView *grid, const QString &name)
{
    const QAbstractItemModel *m = grid->model();
    int c = -1;
    for (int i = 0; i < m->columnCount(); ++i)
        // Grids with readable headings keep the field name under Qt::UserRole.
        if (m->headerData(i, Qt::Horizontal, Qt::UserRole).toString().compare(name, Qt::CaseInsensitive) == 0 ||
            m->headerData(i, Qt::Horizontal).toString().compare(name, Qt::CaseInsensitive) == 0)
            c = i;
    QStringList out;
    for (int r = 0; c >= 0 && r < m->rowCount(); ++r)
        out << m->index(r, c).data().toString();
    return out;
}

// Values must follow the 13 CLIENTI columns listed below, ending with the three discount flags
// SC1, SC2 and SC3.
void addCustomer(test::TestEnv &env, const QVariantList &values)
{
    test::insertRow(env.ctx().db(), QStringLiteral("CLIENTI"),
                    QStringList{QStringLiteral("CODICE"), QStringLiteral("COGNOME"), QStringLiteral("NOME"),
                                QStringLiteral("RAG_SOC"), QStringLiteral("INDIRIZZO"), QStringLiteral("CAP"),
                                QStringLiteral("CITTA"), QStringLiteral("PROV"), QStringLiteral("C_FISCALE"),
                                QStringLiteral("P_IVA"), QStringLiteral("SC1"), QStringLiteral("SC2"),
                                QStringLiteral("SC3")},
                    values);
}

// Ten spaces, used as a blank surname, name or company name. The picker drops a blank company name
// but hands a blank surname over unchanged.
const QString kBlanks(10, QLatin1Char(' '));

} // namespace

// QTest::qExec runs each private slot as a test. A slot ending in _data supplies rows to the slot
// of the same name without that suffix, which then runs once per row.
class TestLists : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void discountQuestionText();
    void documentGridsMatchByName();
    void documentPrintouts_data();
    void documentPrintouts();
    void documentPrintoutMessages();
    void pickerAfterSortByTown();
    void pickerCutsAndLeavesBlanksOut();
    void quoteDiscountLastTrueWins_data();
    void quoteDiscountLastTrueWins();
};

void TestLists::documentGridsMatchByName()
{
    test::TestEnv env;
    addDocuments(env);
    DocumentsTab tab(env.ctx());
    QCOMPARE(tab.invoices()->objectName(), QStringLiteral("Fatture"));
    QCOMPARE(tab.transportDocuments()->objectName(), QStringLiteral("DdT"));
    tab.showCustomer(QStringLiteral("C'1"), QStringLiteral("D'Amico"), QStringLiteral("Anna"));
    // The invoice stored under the older surname is not listed, whatever its code.
    QCOMPARE(column(tab.invoices(), QStringLiteral("ID")),
             (QStringList{QStringLiteral("F1"), QStringLiteral("F2"), QStringLiteral("F4")}));
    // The issue date is shown in day/month/year form, not in the ISO form it is stored in.
    QCOMPARE(column(tab.invoices(), QStringLiteral("DATA_EMISSIONE")).first(),
             QStringLiteral("05/03/2026"));
    QCOMPARE(column(tab.transportDocuments(), QStringLiteral("ID")).size(), 3);

    // Showing another customer replaces the earlier rows. C9 has no documents, so both models drop
    // to zero rows.
    tab.showCustomer(QStringLiteral("C9"), QStringLiteral("Verdi"), QStringLiteral("Anna"));
    QCOMPARE(tab.invoices()->model()->rowCount(), 0);
    QCOMPARE(tab.transportDocuments()->model()->rowCount(), 0);
}

// Each row gives the button's object name, its caption, the first printed line, the expected
// number of documents, a heading that replaces a raw field name, and a value expected at x 50.
// Issued invoices select F1, F2 and F3 by code, giving 3. Invoices to issue give 1 (F4), issued
// DdT give 1 (T1), and DdT to issue give 2 (T2, T3).
void TestLists::documentPrintouts_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("documents");
    QTest::addColumn<QString>("renamed");
    QTest::addColumn<QString>("value");

    // Invoices select by code: the one under the older surname is printed too.
    QTest::newRow("invoices issued") << "stp"
                                     << "Stampa Fatture emesse"
                                     << "   Documenti Fiscali emessi" << 3 << "Totale Euro"
                                     << "1.220,00";
    QTest::newRow("invoices to issue") << "stpDaEmettere"
                                       << "Stampa Fatt. da emettere"
                                       << "   Documenti Fiscali emessi" << 1 << "Totale Euro"
                                       << "75,00";
    QTest::newRow("ddt issued") << "sddt"
                                << "Stampa DdT emessi"
                                << "   Documenti Fiscali emessi DdT" << 1 << "Luogo destinazione"
                                << "Cantiere di Monza";
    // Here the checked value is the transport start date, so it also proves the date is printed in
    // day/month/year form.
    QTest::newRow("ddt to issue") << "sddtDaEmettere"
                                  << "Stampa DdT da emettere"
                                  << "   Documenti Fiscali emessi DdT" << 2 << "Luogo destinazione"
                                  << "28/02/2026";
}

void TestLists::documentPrintouts()
{
    QFETCH(QString, command);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QFETCH(int, documents);
    QFETCH(QString, renamed);
    QFETCH(QString, value);

    test::TestEnv env;
    addDocuments(env);
    DocumentsTab tab(env.ctx());
    tab.showCustomer(QStringLiteral("C'1"), QStringLiteral("D'Amico"), QStringLiteral("Anna"));
    // Buttons are looked up by object name, and the command column holds exactly that name.
    auto *b = tab.findChild<QPushButton *>(command);
    QVERIFY(b);
    QCOMPARE(b->text(), caption);
    b->click();

    // A successful print shows no dialog and records exactly one document, whose surface must have
    // been ended.
    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(env.printers().documents().size(), 1);
    const auto &s = *env.printers().documents().first().surface;
    QVERIFY(s.ended());
    const auto texts = s.texts();
    // The title is compared exactly, including its three leading spaces.
    QCOMPARE(texts.first().text, title);
    int rules = 0;
    for (const auto &t : texts)
        rules += t.text == kRule;
    QCOMPARE(rules, documents);
    // Headings print padded to 20 characters and followed by four spaces. For example, "Totale
    // Euro" (11 characters) gets 9 padding spaces, then 4 more. The raw name Totale_lire must not
    // appear in that heading form.
    QVERIFY(s.findText(renamed.leftJustified(20) + QStringLiteral("    ")));
    QVERIFY(!s.findText(QStringLiteral("Totale_lire").leftJustified(20) + QStringLiteral("    ")));
    const auto *v = s.findText(value);
    QVERIFY(v);
    // The chosen value must start at x 50.0 on the surface.
    QCOMPARE(v->x, 50.0);
    // Dates print as the user reads them, never as stored.
    for (const auto &t : texts)
        QVERIFY2(!t.text.startsWith(QStringLiteral("2026-")), qPrintable(t.text));
    // Every document belongs to the customer and has the state asked for.
    const QString state = command.endsWith(QLatin1String("DaEmettere"))
                              ? QStringLiteral("Non emesso")
                              : QStringLiteral("Emesso");
    // Every "stato_doc" label, trimmed and in any case, must be followed by the requested state.
    // Counting these labels must give the document count again.
    int stateLines = 0;
    for (int i = 0; i + 1 < texts.size(); ++i)
        if (texts[i].text.trimmed().compare(QLatin1String("stato_doc"), Qt::CaseInsensitive) == 0) {
            QCOMPARE(texts[i + 1].text, state);
            ++stateLines;
        }
    QCOMPARE(stateLines, documents);
    QVERIFY(!s.findText(QStringLiteral("C2")));
}

// Dialogs are cleared before each click, so last() belongs to that click. With no rows, each of
// the four buttons reports the same error.
void TestLists::documentPrintoutMessages()
{
    test::TestEnv env;
    DocumentsTab tab(env.ctx());
    tab.showCustomer(QStringLiteral("C1"), QStringLiteral("Rossi"), QStringLiteral("Mario"));
    for (const char *name : {"stp", "stpDaEmettere", "sddt", "sddtDaEmettere"}) {
        env.dialogs().clear();
        tab.findChild<QPushButton *>(QLatin1String(name))->click();
        QCOMPARE(env.dialogs().last().text, QStringLiteral("Non esistono record da stampare!"));
        QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    }
    // The documents are added after the tab is built, so showCustomer is called again to reload
    // them before printing.
    addDocuments(env);
    tab.showCustomer(QStringLiteral("C'1"), QStringLiteral("D'Amico"), QStringLiteral("Anna"));
    // An empty installed-printer list makes stp report the missing printer and record no document.
    env.printers().setInstalled({});
    tab.findChild<QPushButton *>(QStringLiteral("stp"))->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Nessuna stampante installata!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(env.printers().documents().isEmpty());
}

void TestLists::pickerAfterSortByTown()
{
    test::TestEnv env;
    // Clears any existing customers so that the grid holds exactly the three added below.
    run(env, QStringLiteral("DELETE FROM CLIENTI"));
    addCustomer(env, {"A1", "Rossi", "Mario", kBlanks, "Via Roma 1", "20900", "Monza", "MB", "", "",
                      0, 0, 0});
    addCustomer(env, {"A2", "Bianchi", "Luca", kBlanks, "Via Po 2", "10100", "Torino", "TO", "", "",
                      0, 0, 0});
    addCustomer(env, {"A3", kBlanks, kBlanks, "Elettro Srl", "Via Dante 3", "24100", "Bergamo",
                      "BG", "", "01234567890", 0, 0, 0});
    CliLista picker(env.ctx());
    QCOMPARE(picker.windowTitle(), QStringLiteral("Elenco Clienti"));
    QCOMPARE(picker.grid()->model()->rowCount(), 3);

    // Sorting by town gives Bergamo (A3), Monza (A1), Torino (A2). Row 1 therefore picks A1, which
    // also lands in the context's CODICE_CLIENTE and accepts the dialog.
    picker.sortBy(QStringLiteral("citta"));
    QCOMPARE(column(picker.grid(), QStringLiteral("citta")),
             (QStringList{QStringLiteral("Bergamo"), QStringLiteral("Monza"),
                          QStringLiteral("Torino")}));
    picker.pickRow(1);
    QVERIFY(picker.picked());
    QCOMPARE(picker.picked()->CODICE, QStringLiteral("A1"));
    QCOMPARE(env.ctx().values.CODICE_CLIENTE, QStringLiteral("A1"));
    QCOMPARE(picker.result(), int(QDialog::Accepted));

    // The other orders keep the columns; an unknown one changes nothing.
    picker.sortBy(QStringLiteral("cognome"));
    QCOMPARE(column(picker.grid(), QStringLiteral("Codice")).first(), QStringLiteral("A3"));
    picker.sortBy(QStringLiteral("nome; DROP TABLE CLIENTI"));
    QCOMPARE(column(picker.grid(), QStringLiteral("Codice")).first(), QStringLiteral("A3"));
    picker.sortBy(QStringLiteral("rag_soc"));
    QCOMPARE(column(picker.grid(), QStringLiteral("Codice")).last(), QStringLiteral("A3"));
    QCOMPARE(picker.grid()->model()->columnCount(), 13);
}

void TestLists::pickerCutsAndLeavesBlanksOut()
{
    test::TestEnv env;
    run(env, QStringLiteral("DELETE FROM CLIENTI"));
    // The trailing counts are character lengths. The picker cuts the surname to 23, the name to 14
    // and the street to 25.
    const QString surname = QStringLiteral("Abbondanzieri Castellani"); // 24
    const QString name = QStringLiteral("Massimiliano Gio");            // 16
    const QString street = QStringLiteral("Viale della Repubblica Italiana 100");
    // P1's postal code is empty, its tax code is three spaces, its VAT number is a null QVariant
    // and its company name is blank. All four must arrive empty. Only the SC2 flag is set.
    addCustomer(
        env, {"P1", surname, name, kBlanks, street, "", "Lecco", "LC", "   ", QVariant(), 0, 1, 0});
    addCustomer(env, {"P2", kBlanks, kBlanks, "Impianti Nord Srl", "Via Carso 2", "23900", "Lecco",
                      "LC", "RSSMRA80A01F704X", "01234567890", 0, 0, 0});

    CliLista picker(env.ctx());
    // P1's blank company name sorts before "Impianti Nord Srl", so row 0 is P1.
    picker.sortBy(QStringLiteral("rag_soc"));
    picker.pickRow(0);
    QVERIFY(picker.picked());
    PickedCustomer p = *picker.picked();
    QCOMPARE(p.CODICE, QStringLiteral("P1"));
    QCOMPARE(p.cli_cognome, surname.left(23));
    QCOMPARE(p.cli_nome, name.left(14));
    QCOMPARE(p.indir_cli, street.left(25));
    QCOMPARE(p.citta, QStringLiteral("Lecco"));
    QCOMPARE(p.prov, QStringLiteral("LC"));
    // Empty, blank and missing values are not handed over.
    QVERIFY(p.cap.isEmpty() && p.cf.isEmpty() && p.piva.isEmpty() && p.ragsoc.isEmpty());
    QVERIFY(!p.sc1 && p.sc2 && !p.sc3);

    picker.pickRow(1);
    p = *picker.picked();
    QCOMPARE(p.CODICE, QStringLiteral("P2"));
    QCOMPARE(p.ragsoc, QStringLiteral("Impianti Nord Srl"));
    QCOMPARE(p.cf, QStringLiteral("RSSMRA80A01F704X"));
    QCOMPARE(p.piva, QStringLiteral("01234567890"));
    QCOMPARE(p.cap, QStringLiteral("23900"));
    QCOMPARE(p.cli_cognome, kBlanks); // as stored, like the documents keep it

    // A row that is not there chooses nothing new.
    picker.pickRow(5);
    QCOMPARE(picker.picked()->CODICE, QStringLiteral("P2"));
}

// Preferences hold 5, 10 and 15 for SCONTO1 to SCONTO3, and the expected rate is the value of the
// last true flag. With first and third set the result is 15; with first and second it is 10. With
// no preference row the rate is 0 even when a flag is set.
void TestLists::quoteDiscountLastTrueWins_data()
{
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<bool>("sc1");
    QTest::addColumn<bool>("sc2");
    QTest::addColumn<bool>("sc3");
    QTest::addColumn<int>("rate");
    QTest::newRow("none") << true << false << false << false << 0;
    QTest::newRow("first") << true << true << false << false << 5;
    QTest::newRow("second") << true << false << true << false << 10;
    QTest::newRow("third") << true << false << false << true << 15;
    QTest::newRow("first and third") << true << true << false << true << 15;
    QTest::newRow("first and second") << true << true << true << false << 10;
    QTest::newRow("no parameters") << false << true << false << false << 0;
}

void TestLists::quoteDiscountLastTrueWins()
{
    QFETCH(bool, withRow);
    QFETCH(bool, sc1);
    QFETCH(bool, sc2);
    QFETCH(bool, sc3);
    QFETCH(int, rate);
    test::TestEnv env;
    // Emptying the table first leaves at most one preference row, so the rate cannot come from
    // older rows.
    run(env, QStringLiteral("DELETE FROM PREFERENZE_EURO"));
    if (withRow)
        run(env,
            QStringLiteral("INSERT INTO PREFERENZE_EURO (SCONTO1, SCONTO2, SCONTO3) "
                           "VALUES (?, ?, ?)"),
            {5, 10, 15});
    // A default-constructed customer with only the three flags set is enough for quoteDiscount.
    PickedCustomer c;
    c.sc1 = sc1;
    c.sc2 = sc2;
    c.sc3 = sc3;
    QCOMPARE(masterdata::quoteDiscount(env.ctx(), c), rate);
}

void TestLists::discountQuestionText()
{
    // The question inserts surname and name separated by a space, then the rate followed by a
    // percent sign.
    QCOMPARE(masterdata::quoteDiscountQuestion(QStringLiteral("Rossi"), QStringLiteral("Mario"), 10),
             QStringLiteral("Il Cliente Rossi Mario è impostato per uno sconto 10% ad ogni voce di preventivo, "
                            "si vuole mantenere questa opzione?"));
}

// Runs every TestLists slot with the program's own arguments and returns the qExec result, which
// main adds to the other suites' failure counts.
int runListTests(int argc, char **argv)
{
    TestLists t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_lists.moc"
