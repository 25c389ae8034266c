/*
 * Exercises two screens over a fresh test database: EmessiScreen, which lists invoices and
 * transport documents in two grids with a search field and list printing, and CambioNumScreen,
 * which edits the three progressive counters. Each test builds its own TestEnv and fills
 * ID_FATTURA or ID_DDT through the local helpers. It then opens the screen with showScreen and
 * reads the grids by object name and header caption. Search is driven by retyping the "trova"
 * field key by key. Printing is checked on the recorded surface from env.printers(), dialogs
 * through env.dialogs(), and counters by reading them back after the screen closes.
 */
#include "data/database.h"
#include "data/documents.h"
#include "data/issued.h"
#include "documents/cambionumscreen.h"
#include "documents/emessiscreen.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using namespace corvane;

namespace {

// Values stored in stato_doc; at opening the grids list only documents whose state reads as
// issued, capitals included, as openingShowsIssuedOnly checks.
const QString kIssued = QStringLiteral("Emesso");
const QString kNotIssued = QStringLiteral("Non emesso");

// Builds the default columns and merges `more` over them with QMap::insert, so a key given in
// `more` replaces the default value rather than adding a second one.
void addInvoice(test::TestEnv &env, const QString &code, const QString &state,
                const QVariantMap &more = {})
{
    QVariantMap v = {{QStringLiteral("ID"), code},
                     {QStringLiteral("stato_doc"), state},
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("Fattura")}};
    v.insert(more);
    test::insertRow(env.ctx().db(), QStringLiteral("ID_FATTURA"), v);
}

// Same as addInvoice but for the transport table, tagged with TIPO_DOC "Ddt".
void addTransport(test::TestEnv &env, const QString &code, const QString &state,
                  const QVariantMap &more = {})
{
    QVariantMap v = {{QStringLiteral("ID"), code},
                     {QStringLiteral("stato_doc"), state},
                     {QStringLiteral("TIPO_DOC"), QStringLiteral("Ddt")}};
    v.insert(more);
    test::insertRow(env.ctx().db(), QStringLiteral("ID_DDT"), v);
}

// Brings a screen forward as the tests expect: shown, made the active window, then activated;
// printCommandsSetOnlyAtOpening calls it a second time to stand for returning to the screen.
void showScreen(ui::Screen &s)
{
    s.show();
    QApplication::setActiveWindow(&s);
    s.activate();
}

// Looks the grid up by object name; a wrong name gives nullptr, which every caller dereferences at
// once.
QTableView *grid(QWidget *s, const char *name)
{
    return s->findChild<QTableView *>(QLatin1String(name));
}

// Matches the horizontal header text exactly, so a caption differing only in case is not found; -1
// is returned when no column matches.
int columnOf(QTableView *g, const QString &caption)
{
    const QAbstractItemModel *m = g->model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == caption)
            return c;
    return -1;
}

// The codes a grid shows, in its order.
QStringList codes(QTableView *g)
{
    // Without an "ID" caption id is -1, the indexes built below are invalid and each listed code
    // comes out as an empty string.
    const int id = columnOf(g, QStringLiteral("ID"));
    QStringList out;
    for (int r = 0; r < g->model()->rowCount(); ++r)
        out << g->model()->index(r, id).data().toString();
    return out;
}

// Focus, select all and Backspace empty the field the way a user would, then the text is typed key
// by key so per-keystroke handling such as the live search and input filtering runs; passing an
// empty string just leaves the field cleared.
void retype(QLineEdit *field, const QString &text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    test::typeText(field, text);
}

// Invoices and transport documents, issued or not, each findable by one field only.
void fillSearchFixture(test::TestEnv &env)
{
    // Eight invoices and five transport documents in all, which are the totals findOverEveryField
    // expects once the search is emptied.
    addInvoice(env, QStringLiteral("F1"), kIssued,
               {{QStringLiteral("cogn_cli"), QStringLiteral("Rossi")}});
    addInvoice(env, QStringLiteral("F2"), kNotIssued,
               {{QStringLiteral("note"), QStringLiteral("rosone in ottone")}});
    // This row has no data besides its code, so a match on it can only come from the ID column.
    addInvoice(env, QStringLiteral("ROS-3"), kNotIssued);
    addInvoice(env, QStringLiteral("F4"), kIssued,
               {{QStringLiteral("cogn_cli"), QStringLiteral("D'ANGELO")}});
    // The numeric total only (the displayed one left empty): found as 1.234,50.
    addInvoice(env, QStringLiteral("F5"), kIssued,
               {{QStringLiteral("TOTALE_NUMERICO"), qint64(12345000)},
                {QStringLiteral("DATA_EMISSIONE"), QStringLiteral("2026-03-05")}});
    // The stored text holds the SQL LIKE wildcards % and _ so the search rows can check how they
    // are matched.
    addInvoice(env, QStringLiteral("F6"), kNotIssued,
               {{QStringLiteral("PAGAMENTO"), QStringLiteral("%_extra")}});
    addInvoice(env, QStringLiteral("F7"), kNotIssued,
               {{QStringLiteral("INDIRIZZO"), QStringLiteral("Rosmini 4, Trento")}});
    // Matches none of the search rows except the empty one; it still counts toward the eight.
    addInvoice(env, QStringLiteral("F8"), kIssued,
               {{QStringLiteral("cogn_cli"), QStringLiteral("Bianchi")}});

    // No transport document here is issued, so the DdT grid is empty at opening and its print
    // command starts disabled.
    addTransport(env, QStringLiteral("T1"), kNotIssued,
                 {{QStringLiteral("VETTORE"), QStringLiteral("Rossetti trasporti")}});
    addTransport(env, QStringLiteral("T2"), kNotIssued,
                 {{QStringLiteral("CITTA_VETTORE"), QStringLiteral("Rosà")}});
    addTransport(env, QStringLiteral("T3"), kNotIssued,
                 {{QStringLiteral("DATA_INI_TR"), QStringLiteral("2026-03-05")}});
    addTransport(env, QStringLiteral("T4"), kNotIssued,
                 {{QStringLiteral("COLLI"), QStringLiteral("12")}});
    addTransport(env, QStringLiteral("T5"), kNotIssued,
                 {{QStringLiteral("nome_cli"), QStringLiteral("Mario")}});
}

} // namespace

// Qt Test runs the private slots in declaration order, and each slot ending in _data supplies the
// rows for the test slot of the same name; every test builds its own TestEnv, so no database state
// carries over between them.
class TestDocumentScreens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // emessi
    void openingShowsIssuedOnly();
    void everyRowShown();
    void findOverEveryField_data();
    void findOverEveryField();
    void printCommandsSetOnlyAtOpening();
    void listPrint();
    void listPrintAfterSearch();
    void listPrintWithoutPrinter();
    // cambionum
    void countersShown();
    void countersWrittenOnClose_data();
    void countersWrittenOnClose();
    void countersRowMadeWhenMissing();
};

void TestDocumentScreens::openingShowsIssuedOnly()
{
    test::TestEnv env;
    // The date, displayed total and surname are set on the one issued row so their shown forms can
    // be checked below.
    addInvoice(env, QStringLiteral("A"), kIssued,
               {{QStringLiteral("cogn_cli"), QStringLiteral("Rossi")},
                {QStringLiteral("DATA_EMISSIONE"), QStringLiteral("2026-03-05")},
                {QStringLiteral("TOTALE_LIRE"), QStringLiteral("1.234,50")}});
    addInvoice(env, QStringLiteral("B"), kNotIssued);
    // Older archives wrote the state in capitals.
    addInvoice(env, QStringLiteral("C"), QStringLiteral("EMESSO"));
    // An unissued transport document: the DdT grid stays empty and its print command off.
    addTransport(env, QStringLiteral("T"), kNotIssued);

    documents::EmessiScreen s(env.ctx());
    showScreen(s);
    QCOMPARE(s.windowTitle(), QStringLiteral("Documenti"));
    QCOMPARE(s.titleLabel()->text(), QStringLiteral("Documenti fiscali emessi"));

    QTableView *invoices = grid(&s, "GrigliaFatture");
    QTableView *transport = grid(&s, "GrigliaDdT");
    // B is left out as not issued, while C, stored in capitals, is listed, so the state test at
    // opening ignores case.
    QCOMPARE(codes(invoices), (QStringList{"A", "C"}));
    QCOMPARE(transport->model()->rowCount(), 0);
    // Column counts are fixed by the screen and do not depend on how many fields a row fills.
    QCOMPARE(invoices->model()->columnCount(), 15);
    QCOMPARE(transport->model()->columnCount(), 22);
    const QAbstractItemModel *m = invoices->model();
    // The date stored in year-month-day form is shown as day/month/year.
    QCOMPARE(m->index(0, columnOf(invoices, QStringLiteral("Data emissione"))).data().toString(),
             QStringLiteral("05/03/2026"));
    QCOMPARE(m->index(0, columnOf(invoices, QStringLiteral("Totale"))).data().toString(),
             QStringLiteral("1.234,50"));
    QCOMPARE(m->index(0, columnOf(invoices, QStringLiteral("Cognome"))).data().toString(),
             QStringLiteral("Rossi"));
    QVERIFY(columnOf(invoices, QStringLiteral("tariffa Oraria")) >= 0);
    QVERIFY(columnOf(transport, QStringLiteral("Città Vettore")) >= 0);

    // The invoice print command is on and the DdT one off, matching which grid had rows when the
    // screen opened.
    QVERIFY(s.command(QStringLiteral("stp"))->isEnabled());
    QVERIFY(!s.command(QStringLiteral("sddt"))->isEnabled());
    QCOMPARE(s.command(QStringLiteral("stp"))->text(), QStringLiteral("Stampa Fatture"));
    QCOMPARE(s.command(QStringLiteral("sddt"))->text(), QStringLiteral("Stampa DdT"));
}

void TestDocumentScreens::everyRowShown()
{
    // More documents than the columns are fitted to: the grids still list them all.
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // The 600 inserts share one transaction, committed before the screen reads the tables.
    QVERIFY(db.transaction());
    for (int i = 0; i < 300; ++i) {
        // i % 3 is zero for i = 0, 3, …, 297, so 100 invoices are unissued and 200 issued; every
        // transport document is issued.
        addInvoice(env, QStringLiteral("F%1").arg(i), i % 3 ? kIssued : kNotIssued);
        addTransport(env, QStringLiteral("T%1").arg(i), kIssued);
    }
    QVERIFY(db.commit());
    documents::EmessiScreen s(env.ctx());
    showScreen(s);
    QCOMPARE(grid(&s, "GrigliaFatture")->model()->rowCount(), 200);
    // F299 is last although F99 would come after it as text, so the grid is not in ascending text
    // order of code.
    QCOMPARE(codes(grid(&s, "GrigliaFatture")).last(), QStringLiteral("F299"));
    QCOMPARE(grid(&s, "GrigliaDdT")->model()->rowCount(), 300);
    // Every invoice code contains an F and case is ignored, so all 300 match, issued or not; no
    // transport row holds an f in any column, so that grid empties.
    retype(s.findChild<QLineEdit *>(QStringLiteral("trova")), QStringLiteral("f"));
    QCOMPARE(grid(&s, "GrigliaFatture")->model()->rowCount(), 300);
    QCOMPARE(grid(&s, "GrigliaDdT")->model()->rowCount(), 0);
}

void TestDocumentScreens::findOverEveryField_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("invoices");
    QTest::addColumn<QStringList>("transport");

    // Issued or not, by surname, notes, code, address; carrier and its town.
    QTest::newRow("ROS") << "ROS" << QStringList{"F1", "F2", "ROS-3", "F7"}
                         << QStringList{"T1", "T2"};
    // A lower-case surname still finds its row; the carrier text in T1 does not contain this word,
    // so no transport row matches.
    QTest::newRow("case ignored") << "rossi" << QStringList{"F1"} << QStringList{};
    // The apostrophe must reach the search as plain text without breaking the query.
    QTest::newRow("apostrophe") << "D'ANGELO" << QStringList{"F4"} << QStringList{};
    // Wildcards of the engine are plain characters.
    QTest::newRow("percent") << "%" << QStringList{"F6"} << QStringList{};
    QTest::newRow("underscore") << "_" << QStringList{} << QStringList{};
    QTest::newRow("percent underscore") << "%_" << QStringList{"F6"} << QStringList{};
    // Numbers and dates as the user sees them.
    QTest::newRow("total grouped") << "1.234,5" << QStringList{"F5"} << QStringList{};
    // Matches the shown form of the invoice emission date and of the transport DATA_INI_TR column
    // alike.
    QTest::newRow("date") << "05/03" << QStringList{"F5"} << QStringList{"T3"};
    // The stored year-month form finds nothing, so dates are compared only in their shown form.
    QTest::newRow("stored date form") << "2026-03" << QStringList{} << QStringList{};
    // Only the COLLI column of T4 holds these digits; no invoice's shown total or date contains
    // them.
    QTest::newRow("packages") << "12" << QStringList{} << QStringList{"T4"};
    // Case is ignored for the first name too.
    QTest::newRow("first name") << "mar" << QStringList{} << QStringList{"T5"};
    QTest::newRow("nothing") << "zzz" << QStringList{} << QStringList{};
}

void TestDocumentScreens::findOverEveryField()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, invoices);
    QFETCH(QStringList, transport);
    test::TestEnv env;
    fillSearchFixture(env);
    documents::EmessiScreen s(env.ctx());
    showScreen(s);

    auto *find = s.findChild<QLineEdit *>(QStringLiteral("trova"));
    QVERIFY(find);
    retype(find, typed);
    // The search field keeps the typed text unchanged, apostrophes and wildcard characters
    // included.
    QCOMPARE(find->text(), typed);
    QCOMPARE(codes(grid(&s, "GrigliaFatture")), invoices);
    QCOMPARE(codes(grid(&s, "GrigliaDdT")), transport);

    // Emptied, the search shows every document, issued or not.
    retype(find, QString());
    // Eight and five are every fixture row, so an empty search drops the issued-only filter used
    // at opening.
    QCOMPARE(grid(&s, "GrigliaFatture")->model()->rowCount(), 8);
    QCOMPARE(grid(&s, "GrigliaDdT")->model()->rowCount(), 5);
}

void TestDocumentScreens::printCommandsSetOnlyAtOpening()
{
    test::TestEnv env;
    fillSearchFixture(env); // no transport document issued
    documents::EmessiScreen s(env.ctx());
    showScreen(s);
    QPushButton *sddt = s.command(QStringLiteral("sddt"));
    QVERIFY(!sddt->isEnabled());

    retype(s.findChild<QLineEdit *>(QStringLiteral("trova")), QStringLiteral("ROS"));
    // The search fills the DdT grid with T1 and T2, yet the print command stays as it was set at
    // opening.
    QCOMPARE(grid(&s, "GrigliaDdT")->model()->rowCount(), 2);
    QVERIFY(!sddt->isEnabled());
    // Coming back to the screen does not set them again either.
    showScreen(s);
    QVERIFY(!sddt->isEnabled());
    QCOMPARE(grid(&s, "GrigliaDdT")->model()->rowCount(), 2);
}

void TestDocumentScreens::listPrint()
{
    test::TestEnv env;
    addInvoice(env, QStringLiteral("F5"), kIssued,
               {{QStringLiteral("cogn_cli"), QStringLiteral("Rossi")},
                {QStringLiteral("TOTALE_NUMERICO"), qint64(12345000)},
                {QStringLiteral("DATA_EMISSIONE"), QStringLiteral("2026-03-05")}});
    addInvoice(env, QStringLiteral("F6"), kNotIssued,
               {{QStringLiteral("cogn_cli"), QStringLiteral("Verdi")}});
    addInvoice(env, QStringLiteral("F7"), kIssued,
               {{QStringLiteral("cogn_cli"), QStringLiteral("Bianchi")}});
    documents::EmessiScreen s(env.ctx());
    showScreen(s);
    // With the environment's default printers, one click records one document and raises no
    // dialog.
    s.command(QStringLiteral("stp"))->click();

    QCOMPARE(env.printers().documents().size(), 1);
    QVERIFY(env.dialogs().shown().isEmpty());
    const auto surface = env.printers().documents().first().surface;
    // The title line is printed with three leading spaces.
    QVERIFY(surface->findText(QStringLiteral("   Documenti Fiscali emessi")));

    QStringList texts;
    for (const auto &item : surface->texts())
        texts << item.text;
    // Every stored field, in table order, name then value; the shown forms of the
    // date and the numeric total; one rule after each document.
    const auto heading = [](const char *field) {
        // Each field name is left-justified to 20 characters and followed by four spaces;
        // "cogn_cli", 8 characters long, becomes 24 characters: the name, 12 padding spaces, then
        // 4 more.
        return QString::fromLatin1(field).leftJustified(20) + QStringLiteral("    ");
    };
    const int surname = texts.indexOf(heading("cogn_cli"));
    QVERIFY2(surname >= 0, qPrintable(texts.join(QLatin1Char('|'))));
    // A field's value is the text item right after its heading.
    QCOMPARE(texts.at(surname + 1), QStringLiteral("Rossi"));
    // nome_cli before cogn_cli and TOTALE_NUMERICO after it, following the table's column order.
    QVERIFY(texts.indexOf(heading("nome_cli")) < surname);
    QVERIFY(texts.indexOf(heading("TOTALE_NUMERICO")) > surname);
    // The date and the numeric total are printed in the forms the grid shows.
    QVERIFY(texts.contains(QStringLiteral("05/03/2026")));
    QVERIFY(texts.contains(QStringLiteral("1.234,50")));
    QVERIFY(texts.contains(QStringLiteral("Bianchi")));
    // F6 is not issued, so the print covers only the rows the grid held at opening.
    QVERIFY(!texts.contains(QStringLiteral("Verdi")));
    // The ID_K column is left out of the print.
    QVERIFY(!texts.contains(heading("ID_K")));
    // One 57-underscore rule follows each printed document, two issued invoices here.
    QCOMPARE(texts.count(QString(57, QLatin1Char('_'))), 2);
}

void TestDocumentScreens::listPrintAfterSearch()
{
    test::TestEnv env;
    addTransport(env, QStringLiteral("T1"), kIssued,
                 {{QStringLiteral("VETTORE"), QStringLiteral("Rossetti")}});
    addTransport(env, QStringLiteral("T2"), kNotIssued,
                 {{QStringLiteral("VETTORE"), QStringLiteral("Rossi")}});
    addTransport(env, QStringLiteral("T3"), kIssued,
                 {{QStringLiteral("VETTORE"), QStringLiteral("Bianchi")}});
    documents::EmessiScreen s(env.ctx());
    showScreen(s);
    // The lower-case search matches both carriers that contain it, issued or not, and leaves out
    // T3.
    retype(s.findChild<QLineEdit *>(QStringLiteral("trova")), QStringLiteral("ross"));
    s.command(QStringLiteral("sddt"))->click();

    QCOMPARE(env.printers().documents().size(), 1);
    const auto surface = env.printers().documents().first().surface;
    // The DdT print carries its own title, the invoice one followed by " DdT".
    QVERIFY(surface->findText(QStringLiteral("   Documenti Fiscali emessi DdT")));
    // The rows of the last search, issued or not.
    QVERIFY(surface->findText(QStringLiteral("Rossetti")));
    QVERIFY(surface->findText(QStringLiteral("Rossi")));
    QVERIFY(!surface->findText(QStringLiteral("Bianchi")));
    // Printing leaves the grid holding the rows of the last search.
    QCOMPARE(codes(grid(&s, "GrigliaDdT")), (QStringList{"T1", "T2"}));
}

void TestDocumentScreens::listPrintWithoutPrinter()
{
    test::TestEnv env;
    addInvoice(env, QStringLiteral("F1"), kIssued);
    // An empty list of installed printers: the click records nothing and shows an error dialog.
    env.printers().setInstalled({});
    documents::EmessiScreen s(env.ctx());
    showScreen(s);
    s.command(QStringLiteral("stp"))->click();
    QVERIFY(env.printers().documents().isEmpty());
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Nessuna stampante installata!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
}

void TestDocumentScreens::countersShown()
{
    test::TestEnv env;
    // The counters are set in the order FATT, RF, DDT, as the comparisons below read them back.
    QVERIFY(data::documents::writeCounters(env.ctx().db(), {56, 3, 12}).ok());
    documents::CambioNumScreen s(env.ctx());
    showScreen(s);
    QCOMPARE(s.windowTitle(), QStringLiteral("Cambio numeri progressivi"));
    QCOMPARE(s.titleLabel()->text(), QStringLiteral("Numeri Progressivi"));
    // The old values are read from a QLineEdit when one has that name, otherwise from a QLabel, so
    // the test holds for either widget.
    const auto text = [&](const char *name) {
        if (auto *e = s.findChild<QLineEdit *>(QLatin1String(name)))
            return e->text();
        return s.findChild<QLabel *>(QLatin1String(name))->text();
    };
    QCOMPARE(text("vecchioFatt"), QStringLiteral("56"));
    QCOMPARE(text("vecchioRF"), QStringLiteral("3"));
    QCOMPARE(text("vecchioDDT"), QStringLiteral("12"));
    QCOMPARE(text("FATT"), QStringLiteral("56"));
    QCOMPARE(text("RF"), QStringLiteral("3"));
    QCOMPARE(text("DDT"), QStringLiteral("12"));
    // Seven characters fit in the field, so "9999999" is accepted as typed and refused only when
    // the screen closes.
    QCOMPARE(s.findChild<QLineEdit *>(QStringLiteral("FATT"))->maxLength(), 7);
}

void TestDocumentScreens::countersWrittenOnClose_data()
{
    QTest::addColumn<QString>("fatt");
    QTest::addColumn<QString>("rf");
    QTest::addColumn<QString>("ddt");
    QTest::addColumn<QList<int>>("written"); // FATT, RF, DDT
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("unchanged") << "56"
                               << "3"
                               << "12" << QList<int>{56, 3, 12} << QStringList{};
    QTest::newRow("Fatt. 100") << "100"
                               << "3"
                               << "12" << QList<int>{100, 3, 12} << QStringList{};
    // Both 0 and 32767 are written as typed.
    QTest::newRow("all three") << "0"
                               << "32767"
                               << "7" << QList<int>{0, 32767, 7} << QStringList{};
    // Letters never reach the field.
    QTest::newRow("letters dropped") << "1a2"
                                     << "3"
                                     << "12" << QList<int>{12, 3, 12} << QStringList{};
    // 40000 is refused and FATT keeps 56, while the other two fields are still written; the
    // warning names the value kept.
    QTest::newRow("40000 refused")
        << "40000"
        << "4"
        << "13" << QList<int>{56, 4, 13} << QStringList{"Numero progressivo non valido: resta 56"};
    // An empty field is refused like an out-of-range one, keeping its old value 3.
    QTest::newRow("empty refused")
        << "100"
        << ""
        << "13" << QList<int>{100, 3, 13} << QStringList{"Numero progressivo non valido: resta 3"};
    // Two refusals give two warnings, in field order FATT then DDT.
    QTest::newRow("two refused") << ""
                                 << "5"
                                 << "9999999" << QList<int>{56, 5, 12}
                                 << QStringList{"Numero progressivo non valido: resta 56",
                                                "Numero progressivo non valido: resta 12"};
}

void TestDocumentScreens::countersWrittenOnClose()
{
    QFETCH(QString, fatt);
    QFETCH(QString, rf);
    QFETCH(QString, ddt);
    QFETCH(QList<int>, written);
    QFETCH(QStringList, messages);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    QVERIFY(data::documents::writeCounters(db, {56, 3, 12}).ok());
    {
        documents::CambioNumScreen s(env.ctx());
        showScreen(s);
        retype(s.findChild<QLineEdit *>(QStringLiteral("FATT")), fatt);
        retype(s.findChild<QLineEdit *>(QStringLiteral("RF")), rf);
        retype(s.findChild<QLineEdit *>(QStringLiteral("DDT")), ddt);
        // Nothing is written before the screen closes.
        QCOMPARE(data::documents::readCounters(db)->FATT, 56);
        // Closing is what writes the counters; close() must return true here.
        QVERIFY(s.close());
    }
    const data::documents::Counters c = *data::documents::readCounters(db);
    QCOMPARE((QList<int>{c.FATT, c.RF, c.DDT}), written);
    QCOMPARE(env.dialogs().texts(), messages);
    for (const auto &shown : env.dialogs().shown())
        QCOMPARE(shown.icon, ui::Icon::Warning);
    // The next printed invoice takes the number typed plus one.
    QCOMPARE(data::documents::nextNumber(db, data::documents::Counter::FATT),
             written[0] == data::documents::kCounterMaximum ? std::nullopt
                                                            : std::optional<int>(written[0] + 1));
}

void TestDocumentScreens::countersRowMadeWhenMissing()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // With the NUMERI row gone the screen shows 0 in each field.
    QVERIFY(data::exec(db, QStringLiteral("DELETE FROM NUMERI")));
    {
        documents::CambioNumScreen s(env.ctx());
        showScreen(s);
        QCOMPARE(s.findChild<QLineEdit *>(QStringLiteral("FATT"))->text(), QStringLiteral("0"));
        retype(s.findChild<QLineEdit *>(QStringLiteral("DDT")), QStringLiteral("40"));
        QVERIFY(s.close());
    }
    // Closing creates exactly one row, with the untouched fields at 0 and DDT at the typed 40.
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM NUMERI")).toInt(), 1);
    const data::documents::Counters c = *data::documents::readCounters(db);
    QCOMPARE((QList<int>{c.FATT, c.RF, c.DDT}), (QList<int>{0, 0, 40}));
}

int runIssuedTests(int argc, char **argv)
{
    // Runs every slot of TestDocumentScreens with the command-line arguments and returns QTest's
    // exit code, zero when all pass.
    TestDocumentScreens t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_documents.moc"
