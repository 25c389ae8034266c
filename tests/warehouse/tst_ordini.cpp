/*
 * Drives the supplier-order screen through QtTest. Each test builds a fresh TestEnv, fills its
 * database with suppliers, stock, items or orders using the helpers in the anonymous namespace,
 * opens the screen with openScreen and acts on child widgets found by object name. Clicks and
 * typing are sent as real mouse and key events, so the screen's own handlers run. Results are read
 * back from the widgets, from the ORDINI table, from the dialogs and printers the environment
 * records, or from a RecordingSurface that keeps each drawn text with its place, font and page.
 * The tests cover which stock needs reordering, picking lines into the order text, item and order
 * search, the fields a save needs, which commands are allowed while editing, printing, the font
 * file and the preview.
 */
#include "core/orderlists.h"
#include "core/settingsfiles.h"
#include "data/database.h"
#include "printing/order.h"
#include "printing/printers.h"
#include "printing/printjob.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"
#include "warehouse/ordiniscreen.h"

#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;

namespace {

// The one warning text that every case of saveRequiresFields expects when a save is refused
// because a field is empty.
const QString kRequired = QStringLiteral("I campi sono obbligatori!");

// Mouse clicks and focus changes in the tests only reach an active window, so the screen is shown
// and the helper waits until it is active. activate() is called last, so every test starts with
// the screen's lists already loaded once.
std::unique_ptr<warehouse::OrdiniScreen> openScreen(test::TestEnv &env)
{
    auto s = std::make_unique<warehouse::OrdiniScreen>(env.ctx());
    s->resize(1280, 1024);
    s->show();
    QApplication::setActiveWindow(s.get());
    if (!QTest::qWaitForWindowActive(s.get()))
        QTest::qFail("the screen did not become active", __FILE__, __LINE__);
    s->activate();
    return s;
}

// Finds a child widget by object name and type; a missing or mistyped name is reported as a test
// failure, with the name as the message.
template <class W> W *part(QWidget *s, const QString &name)
{
    auto *w = s->findChild<W *>(name);
    if (!w)
        QTest::qFail(qPrintable(name), __FILE__, __LINE__);
    return w;
}

// Reads the first-column text of each row of the list's model, in row order; an empty model gives
// an empty list.
QStringList entries(QListView *list)
{
    QStringList out;
    for (int i = 0; i < list->model()->rowCount(); ++i)
        out << list->model()->index(i, 0).data().toString();
    return out;
}

// A click on an entry, as the mouse gives it.
void clickEntry(QListView *list, int row)
{
    // scrollTo comes first so that visualRect gives a point inside the viewport even for a row
    // below the visible area; the click then lands on the row's centre.
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

void focusOn(QWidget *w)
{
    // Events are processed right after, so focus-in and focus-out handlers, such as the search
    // box's hint swap, have run before the caller checks anything.
    w->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
}

void typeInto(QWidget *w, const QString &text)
{
    // Focus is moved first so that the key events typed after it reach this widget.
    focusOn(w);
    test::typeText(w, text);
}

void addSupplier(test::TestEnv &env, const QString &code, const QString &company)
{
    // Every supplier gets the same street, postcode, city and province; only the code and the
    // company name differ.
    test::insertRow(env.ctx().db(), QStringLiteral("FORNITORI"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("RAG_SOC"), company},
                     {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Roma 1")},
                     {QStringLiteral("CAP"), QStringLiteral("20100")},
                     {QStringLiteral("CITTA"), QStringLiteral("Milano")},
                     {QStringLiteral("PROV"), QStringLiteral("MI")}});
}

// A stock record of a supplier; an invalid QVariant leaves the field empty.
void addStock(test::TestEnv &env, const QString &code, const QString &supplier,
              const QVariant &present, const QVariant &limit, const QVariant &maximum,
              const QString &longDescription = {})
{
    // The short description becomes "Descr " plus the code, and the long one "Estesa " plus the
    // code unless a long description is given. This is why expected entries read like "Descr A1 -
    // Estesa A1".
    test::insertRow(
        env.ctx().db(), QStringLiteral("MAGAZZINO_EURO"),
        {{QStringLiteral("CODICE"), code},
         {QStringLiteral("DESCRIZIONE"), QStringLiteral("Descr ") + code},
         {QStringLiteral("DESCR_ESTESA"),
          longDescription.isEmpty() ? QStringLiteral("Estesa ") + code : longDescription},
         {QStringLiteral("CODICE_FORNITORE"), supplier},
         {QStringLiteral("QT_PRESENTE"), present},
         {QStringLiteral("MINIMO_ORDINE"), limit},
         {QStringLiteral("QT_MAX"), maximum}});
}

void addItem(test::TestEnv &env, const QString &code, const QString &longDescription)
{
    // The same text goes into both description columns, so a search on either column finds it.
    test::insertRow(env.ctx().db(), QStringLiteral("ARTICOLI_EURO"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("DESCRIZIONE"), longDescription},
                     {QStringLiteral("DESCR_ESTESA"), longDescription}});
}

void addOrder(test::TestEnv &env, const QString &code, const QString &supplier, const QString &date,
              const QString &text, const QString &payment = {}, const QString &bank = {})
{
    // The address is fixed; payment and bank default to empty strings.
    test::insertRow(env.ctx().db(), QStringLiteral("ORDINI"),
                    {{QStringLiteral("CODICE"), code},
                     {QStringLiteral("FORNITORE"), supplier},
                     {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Roma 1 20100 Milano")},
                     {QStringLiteral("DATA_ORDINE"), date},
                     {QStringLiteral("ORDINE"), text},
                     {QStringLiteral("TIPO_PAG"), payment},
                     {QStringLiteral("BANCA"), bank}});
}

QStringList storedOrderCodes(test::TestEnv &env)
{
    QSqlDatabase db = env.ctx().db();
    // Ordering by rowid gives the codes in insertion order; an empty result means no order was
    // saved.
    QSqlQuery q = data::select(db, QStringLiteral("SELECT CODICE FROM ORDINI ORDER BY rowid"));
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

QString pdfText(const QString &path)
{
    QProcess p;
    // -layout keeps the page layout and "-" sends the text to standard output, which is read in
    // full after waiting up to thirty seconds.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A complete new order on the screen: code, the first supplier, one picked stock line.
void composeOrder(warehouse::OrdiniScreen *s, const QString &code)
{
    // After "nw", clicking the first supplier fills FORNITORE and INDIRIZZO, and clicking the
    // first stock entry appends a line to ORDINE, so all four required fields hold text.
    s->command(QStringLiteral("nw"))->click();
    typeInto(part<QLineEdit>(s, QStringLiteral("CODICE")), code);
    clickEntry(part<QListWidget>(s, QStringLiteral("elencoFornitori")), 0);
    clickEntry(part<QListView>(s, QStringLiteral("listaMagazzino")), 0);
}

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows that its namesake runs
// once each.
class TestOrdini : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void reorderRule_data();
    void reorderRule();
    void supplierChoice();
    void stockListNotDoubled();
    void picksAppendLines();
    void itemSearch();
    void find_data();
    void find();
    void saveRequiresFields_data();
    void saveRequiresFields();
    void browseOnlyCommands();
    void savedOrderKeepsLineEnds();
    void printWithoutPrinter();
    void printRunsOverPages();
    void printFontFromOrderFile();
    void fontChoice();
    void orderInPdf();
    void previewDrawsOnePage();
    void previewHandsTheOrderOver();
};

// An item is listed when its present quantity is at most the limit: 5 against 5 is listed, 6
// against 5 is not. It is not listed at all when the limit or the quantity is missing. The
// expected counts match maximum minus limit: 20−5 gives 15, and a missing maximum counts as zero,
// giving −5.
void TestOrdini::reorderRule_data()
{
    QTest::addColumn<QVariant>("present");
    QTest::addColumn<QVariant>("limit");
    QTest::addColumn<QVariant>("maximum");
    QTest::addColumn<QString>("entry"); // empty: not listed
    QTest::newRow("at the limit") << QVariant(5) << QVariant(5) << QVariant(20)
                                  << QStringLiteral("N.ro  15 Cod.-A1         Estesa A1");
    QTest::newRow("above the limit") << QVariant(6) << QVariant(5) << QVariant(20) << QString();
    QTest::newRow("below, no maximum") << QVariant(0) << QVariant(5) << QVariant()
                                       << QStringLiteral("N.ro -5 Cod.-A1         Estesa A1");
    QTest::newRow("no limit") << QVariant(0) << QVariant() << QVariant(20) << QString();
    QTest::newRow("no quantity") << QVariant() << QVariant(5) << QVariant(20) << QString();
}

void TestOrdini::reorderRule()
{
    QFETCH(QVariant, present);
    QFETCH(QVariant, limit);
    QFETCH(QVariant, maximum);
    QFETCH(QString, entry);
    test::TestEnv env;
    addSupplier(env, QStringLiteral("F1"), QStringLiteral("Elettroforniture"));
    addStock(env, QStringLiteral("A1"), QStringLiteral("F1"), present, limit, maximum);
    // The reorder list is only filled by clicking a supplier, so the stock record is checked
    // through its entry there.
    auto s = openScreen(env);
    clickEntry(part<QListWidget>(s.get(), QStringLiteral("elencoFornitori")), 0);
    const QStringList listed =
        entries(part<QListWidget>(s.get(), QStringLiteral("listaDaOrdinare")));
    QCOMPARE(listed, entry.isEmpty() ? QStringList() : QStringList{entry});
}

void TestOrdini::supplierChoice()
{
    test::TestEnv env;
    addSupplier(env, QStringLiteral("F1"), QStringLiteral("Elettroforniture"));
    addSupplier(env, QStringLiteral("D'ANGELO"), QStringLiteral("D'Angelo & C."));
    addStock(env, QStringLiteral("A1"), QStringLiteral("F1"), 5, 5, 20);
    addStock(env, QStringLiteral("A2"), QStringLiteral("F1"), 6, 5, 20);
    // B1 has 1 present against a limit of 3, so it is listed, with 10−3 = 7 to order.
    addStock(env, QStringLiteral("B1"), QStringLiteral("D'ANGELO"), 1, 3, 10);
    // Another supplier whose code only begins like the chosen one's.
    addStock(env, QStringLiteral("C1"), QStringLiteral("F10"), 0, 3, 10);
    auto s = openScreen(env);
    auto *suppliers = part<QListWidget>(s.get(), QStringLiteral("elencoFornitori"));
    auto *reorder = part<QListWidget>(s.get(), QStringLiteral("listaDaOrdinare"));
    // The two FORNITORI rows give two entries; the stock of code F10 adds none.
    QCOMPARE(suppliers->count(), 2);

    // The same supplier is clicked twice, and the reorder list must still hold one entry for A1,
    // not two. A2 is absent because 6 is above its limit of 5, and C1 because its supplier code
    // only shares a prefix with F1.
    clickEntry(suppliers, 0);
    clickEntry(suppliers, 0);
    QCOMPARE(entries(reorder), QStringList{QStringLiteral("N.ro  15 Cod.-A1         Estesa A1")});
    const QString entry = suppliers->item(0)->text();
    // The supplier field takes the entry's first 41 characters, and the address field the 45 that
    // follow them.
    QCOMPARE(part<QLineEdit>(s.get(), QStringLiteral("FORNITORE"))->text(), entry.left(41));
    QCOMPARE(part<QLineEdit>(s.get(), QStringLiteral("INDIRIZZO"))->text(), entry.mid(41, 45));

    // A code with an apostrophe is a plain value: its records are found.
    clickEntry(suppliers, 1);
    QCOMPARE(entries(reorder), QStringList{QStringLiteral("N.ro  7 Cod.-B1         Estesa B1")});
    QVERIFY(part<QLineEdit>(s.get(), QStringLiteral("FORNITORE"))
                ->text()
                .startsWith(QStringLiteral("D'ANGELO")));
}

void TestOrdini::stockListNotDoubled()
{
    test::TestEnv env;
    addStock(env, QStringLiteral("A1"), QString(), 1, 0, 0);
    addStock(env, QStringLiteral("A2"), QString(), 1, 0, 0);
    addStock(env, QString(), QString(), 1, 0, 0); // no code: no entry
    auto s = openScreen(env);
    // openScreen has already activated the screen once; these two further activations must not add
    // the stock entries again.
    s->activate();
    s->activate();
    // Each entry is the padded code followed by the short and long descriptions joined by " - ";
    // the record with no code gives no entry.
    QCOMPARE(entries(part<QListView>(s.get(), QStringLiteral("listaMagazzino"))),
             (QStringList{QStringLiteral("A1         Descr A1 - Estesa A1"),
                          QStringLiteral("A2         Descr A2 - Estesa A2")}));
}

void TestOrdini::picksAppendLines()
{
    test::TestEnv env;
    addSupplier(env, QStringLiteral("F1"), QStringLiteral("Elettroforniture"));
    addStock(env, QStringLiteral("A1"), QStringLiteral("F1"), 5, 5, 20);
    auto s = openScreen(env);
    auto *order = part<QPlainTextEdit>(s.get(), QStringLiteral("ORDINE"));
    // The supplier is clicked first so that its reorder entry exists to be picked.
    clickEntry(part<QListWidget>(s.get(), QStringLiteral("elencoFornitori")), 0);
    // In browse state too: the text shown grows, nothing is written.
    clickEntry(part<QListView>(s.get(), QStringLiteral("listaMagazzino")), 0);
    clickEntry(part<QListWidget>(s.get(), QStringLiteral("listaDaOrdinare")), 0);
    // The text is split on either line end. Each pick adds a line with its end, so the last piece
    // is an empty string.
    const QStringList lines =
        order->toPlainText().split(QRegularExpression(QStringLiteral("\r\n|\n")));
    QCOMPARE(lines, (QStringList{QStringLiteral("A1         Descr A1 - Estesa A1"),
                                 QStringLiteral("N.ro  15 Cod.-A1         Estesa A1"), QString()}));
    QVERIFY(storedOrderCodes(env).isEmpty());
}

void TestOrdini::itemSearch()
{
    test::TestEnv env;
    addItem(env, QStringLiteral("PRESA10"), QStringLiteral("Presa 10A bianca"));
    addItem(env, QStringLiteral("INT1"), QStringLiteral("Interruttore d'angolo"));
    addItem(env, QStringLiteral("%SCONTO"), QStringLiteral("Sconto merce"));
    addItem(env, QStringLiteral("CAVO"), QStringLiteral("Cavo 100% rame"));
    auto s = openScreen(env);
    auto *search = part<QLineEdit>(s.get(), QStringLiteral("cercaArticolo"));
    auto *grid = part<QTableView>(s.get(), QStringLiteral("grigliaArticoli"));
    // Codes are read from the grid's first column on each call, because every search refilters the
    // model.
    auto codes = [grid] {
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, 0).data().toString();
        return out;
    };
    // Before any typing, the box shows the first hint and all four items are listed; column 1
    // carries its database column name under UserRole.
    QCOMPARE(search->text(), core::itemSearchFirstHint());
    QCOMPARE(codes().size(), 4);
    QCOMPARE(grid->model()->headerData(1, Qt::Horizontal, Qt::UserRole).toString(),
             QStringLiteral("DESCR_ESTESA"));

    // The search matches from the start and ignores case: "int" finds INT1, and "presa" finds
    // PRESA10 through its code or its description.
    typeInto(search, QStringLiteral("int"));
    QCOMPARE(codes(), QStringList{QStringLiteral("INT1")});
    search->clear();
    // Focus is still in the box, so typing goes on without calling focusOn again.
    test::typeText(search, QStringLiteral("presa"));
    QCOMPARE(codes(), QStringList{QStringLiteral("PRESA10")});
    // "%" is a plain character: only the code that begins with it.
    search->clear();
    test::typeText(search, QStringLiteral("%"));
    QCOMPARE(codes(), QStringList{QStringLiteral("%SCONTO")});
    search->clear();
    // An apostrophe in the search is matched as a plain character.
    test::typeText(search, QStringLiteral("Interruttore d'"));
    QCOMPARE(codes(), QStringList{QStringLiteral("INT1")});

    // Clicking the single remaining row appends its code and long description, joined by "articolo
    // - ", to the order text. Only the first line is compared, with any carriage return removed.
    const QRect cell = grid->visualRect(grid->model()->index(0, 0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QCOMPARE(part<QPlainTextEdit>(s.get(), QStringLiteral("ORDINE"))
                 ->toPlainText()
                 .split(QLatin1Char('\n'))
                 .first()
                 .remove(QLatin1Char('\r')),
             QStringLiteral("INT1         articolo - Interruttore d'angolo"));

    // Leaving the box shows the second hint; coming back empties it.
    focusOn(part<QPlainTextEdit>(s.get(), QStringLiteral("ORDINE")));
    QCOMPARE(search->text(), core::itemSearchHint());
    QVERIFY(core::itemSearchHint() != core::itemSearchFirstHint());
    focusOn(search);
    QCOMPARE(search->text(), QString());
}

void TestOrdini::find_data()
{
    // Each row types a prefix that one order field starts with, and matching ignores case ("ord2"
    // finds ORD2). Dates match in the day/month form shown, so "05/03" finds the order stored with
    // month 03 and day 05. "rame", which sits inside ORD1's text but not at its start, matches
    // nothing.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    QTest::newRow("code") << QStringLiteral("ord2") << QStringList{QStringLiteral("ORD2")};
    QTest::newRow("supplier with apostrophe")
        << QStringLiteral("D'ANG") << QStringList{QStringLiteral("ORD2")};
    QTest::newRow("order text") << QStringLiteral("Cavo") << QStringList{QStringLiteral("ORD1")};
    QTest::newRow("date as shown")
        << QStringLiteral("05/03") << QStringList{QStringLiteral("ORD2")};
    QTest::newRow("payment") << QStringLiteral("Bonifico") << QStringList{QStringLiteral("ORD1")};
    QTest::newRow("bank") << QStringLiteral("Banca d") << QStringList{QStringLiteral("ORD2")};
    QTest::newRow("address") << QStringLiteral("Via Roma")
                             << QStringList{QStringLiteral("ORD1"), QStringLiteral("ORD2")};
    QTest::newRow("percent is plain")
        << QStringLiteral("%") << QStringList{QStringLiteral("%ORD3")};
    QTest::newRow("inside, not at the start") << QStringLiteral("rame") << QStringList();
}

void TestOrdini::find()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    test::TestEnv env;
    addOrder(env, QStringLiteral("ORD1"), QStringLiteral("F1         Elettroforniture"),
             QStringLiteral("2026-12-01"), QStringLiteral("Cavo rame\r\n"),
             QStringLiteral("Bonifico"), QStringLiteral("Unicredit"));
    addOrder(env, QStringLiteral("ORD2"), QStringLiteral("D'ANGELO   D'Angelo & C."),
             QStringLiteral("2026-03-05"), QStringLiteral("Prese\r\n"), QStringLiteral("Ri.Ba."),
             QStringLiteral("Banca d'Italia"));
    // %ORD3 has only a code and a text, so the search must cope with empty fields, and "%" must
    // match this order alone.
    test::insertRow(env.ctx().db(), QStringLiteral("ORDINI"),
                    {{QStringLiteral("CODICE"), QStringLiteral("%ORD3")},
                     {QStringLiteral("ORDINE"), QStringLiteral("Vari")}});
    auto s = openScreen(env);
    auto *findBox = part<QLineEdit>(s.get(), QStringLiteral("trova"));
    auto *code = part<QLineEdit>(s.get(), QStringLiteral("CODICE"));
    typeInto(findBox, typed);
    QStringList shown;
    // The records are walked from the first one. Each pass reads the code field, then moves to and
    // shows the next row, so the collected codes follow the filtered set in order.
    s->VAI_PRIMO();
    for (int i = 0; i < s->MOTORE_DB().recordCount(); ++i) {
        shown << code->text();
        s->MOTORE_DB().moveNext();
        s->showRow();
    }
    QCOMPARE(shown, found);
    QCOMPARE(s->command(QStringLiteral("nw"))->isEnabled(), true);
    // "nw" stays enabled whatever is found; "agg" is enabled only when at least one order was
    // found.
    QCOMPARE(s->command(QStringLiteral("agg"))->isEnabled(), !found.isEmpty());
    // Emptied, the box gives every order back.
    findBox->clear();
    // clear() does not emit textEdited, which Qt only sends for user edits, so the signal is
    // raised by hand; after it all three orders are back.
    Q_EMIT findBox->textEdited(QString());
    QCOMPARE(s->MOTORE_DB().recordCount(), 3);
}

void TestOrdini::saveRequiresFields_data()
{
    // Each row names one of the four fields that is emptied after a complete order has been
    // composed.
    QTest::addColumn<QString>("empty");
    QTest::newRow("order text") << QStringLiteral("ORDINE");
    QTest::newRow("code") << QStringLiteral("CODICE");
    QTest::newRow("supplier") << QStringLiteral("FORNITORE");
    QTest::newRow("address") << QStringLiteral("INDIRIZZO");
}

void TestOrdini::saveRequiresFields()
{
    QFETCH(QString, empty);
    test::TestEnv env;
    addSupplier(env, QStringLiteral("F1"), QStringLiteral("Elettroforniture"));
    addStock(env, QStringLiteral("A1"), QStringLiteral("F1"), 5, 5, 20);
    auto s = openScreen(env);
    // The order is complete first, so the emptied field is the only reason the save is refused.
    composeOrder(s.get(), QStringLiteral("ORD1"));
    if (empty == QLatin1String("ORDINE"))
        part<QPlainTextEdit>(s.get(), empty)->clear();
    else
        part<QLineEdit>(s.get(), empty)->clear();
    s->command(QStringLiteral("sav"))->click();
    // The refusal shows exactly one warning, keeps the screen in New, puts focus on the code field
    // and writes nothing to the table.
    QCOMPARE(env.dialogs().texts(), QStringList{kRequired});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    QCOMPARE(s->state(), ui::RecordScreen::State::New);
    QCOMPARE(QApplication::focusWidget(), part<QLineEdit>(s.get(), QStringLiteral("CODICE")));
    QVERIFY(storedOrderCodes(env).isEmpty());
}

void TestOrdini::browseOnlyCommands()
{
    test::TestEnv env;
    addSupplier(env, QStringLiteral("F1"), QStringLiteral("Elettroforniture"));
    addStock(env, QStringLiteral("A1"), QStringLiteral("F1"), 5, 5, 20);
    auto s = openScreen(env);
    auto *findBox = part<QLineEdit>(s.get(), QStringLiteral("trova"));
    QPushButton *print = s->command(QStringLiteral("stampaOrdine"));
    // The find box and the print command are enabled only outside editing; each step below checks
    // the pair.
    QVERIFY(findBox->isEnabled() && print->isEnabled());
    composeOrder(s.get(), QStringLiteral("ORD1"));
    QVERIFY(!findBox->isEnabled() && !print->isEnabled());
    // A new order takes the environment's fixed current date.
    QCOMPARE(part<QDateEdit>(s.get(), QStringLiteral("DATA_ORDINE"))->date(),
             test::TestEnv::fixedNow().date());
    // Another activation keeps the commands of the edit.
    s->activate();
    QVERIFY(!findBox->isEnabled() && !print->isEnabled());
    QVERIFY(s->command(QStringLiteral("sav"))->isEnabled());
    s->command(QStringLiteral("anl"))->click();
    // After "anl" the pair is enabled again and no order has been written.
    QVERIFY(findBox->isEnabled() && print->isEnabled());
    QVERIFY(storedOrderCodes(env).isEmpty());

    composeOrder(s.get(), QStringLiteral("ORD1"));
    s->command(QStringLiteral("sav"))->click();
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    QVERIFY(findBox->isEnabled() && print->isEnabled());
    QCOMPARE(storedOrderCodes(env), QStringList{QStringLiteral("ORD1")});

    // "agg" on the saved order disables the pair, as "nw" did.
    s->command(QStringLiteral("agg"))->click();
    QVERIFY(!findBox->isEnabled() && !print->isEnabled());
    s->command(QStringLiteral("anl"))->click();
    QVERIFY(findBox->isEnabled() && print->isEnabled());
}

void TestOrdini::savedOrderKeepsLineEnds()
{
    test::TestEnv env;
    addSupplier(env, QStringLiteral("D'ANGELO"), QStringLiteral("D'Angelo & C."));
    addStock(env, QStringLiteral("A1"), QStringLiteral("D'ANGELO"), 5, 5, 20);
    auto s = openScreen(env);
    // A code is typed as a code: upper case, letters, digits and "-".
    composeOrder(s.get(), QStringLiteral("ord'-1"));
    clickEntry(part<QListWidget>(s.get(), QStringLiteral("listaDaOrdinare")), 0);
    s->command(QStringLiteral("sav"))->click();
    QVERIFY2(env.dialogs().texts().isEmpty(),
             qPrintable(env.dialogs().texts().join(QLatin1Char('|'))));
    QSqlDatabase db = env.ctx().db();
    QSqlQuery q = data::select(
        db, QStringLiteral("SELECT CODICE, FORNITORE, ORDINE, DATA_ORDINE FROM ORDINI"));
    QVERIFY(q.next());
    // The typed "ord'-1" is stored as "ORD-1": upper-cased, with the apostrophe dropped.
    QCOMPARE(q.value(0).toString(), QStringLiteral("ORD-1"));
    QVERIFY(q.value(1).toString().startsWith(QStringLiteral("D'ANGELO")));
    // Both picked lines are stored with CR LF endings, the last line included.
    QCOMPARE(q.value(2).toString(),
             QStringLiteral(
                 "A1         Descr A1 - Estesa A1\r\nN.ro  15 Cod.-A1         Estesa A1\r\n"));
    // The date is stored as year-month-day text.
    QCOMPARE(q.value(3).toString(), QStringLiteral("2026-12-12"));
}

void TestOrdini::printWithoutPrinter()
{
    test::TestEnv env;
    addOrder(env, QStringLiteral("ORD1"), QStringLiteral("F1"), QStringLiteral("2026-12-01"),
             QStringLiteral("Cavo\r\n"));
    auto s = openScreen(env);
    // With no printers installed, printing must stop with one error dialog before any document is
    // made.
    env.printers().setInstalled({});
    s->command(QStringLiteral("stampaOrdine"))->click();
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Nessuna stampante installata!")});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(env.printers().documents().isEmpty());
}

void TestOrdini::printRunsOverPages()
{
    test::TestEnv env;
    QString text;
    // 150 zero-padded lines, from "Riga 000" to "Riga 149", which is more than one page can hold.
    for (int i = 0; i < 150; ++i)
        text += QStringLiteral("Riga %1\r\n").arg(i, 3, 10, QLatin1Char('0'));
    addOrder(env, QStringLiteral("ORD1"), QStringLiteral("F1         Elettroforniture"),
             QStringLiteral("2026-12-01"), text, QStringLiteral("Bonifico"),
             QStringLiteral("Unicredit"));
    auto s = openScreen(env);
    s->command(QStringLiteral("stampaOrdine"))->click();
    QVERIFY(env.dialogs().texts().isEmpty());
    QCOMPARE(env.printers().documents().size(), 1);
    const auto &surface = *env.printers().documents().first().surface;
    QVERIFY(surface.ended());
    // The output must have at least two pages, and the last line must be on page index 1 or later.
    QVERIFY(surface.pageCount() >= 2);
    QVERIFY(surface.findText(QStringLiteral("RICHIESTA DI FORNITURA")));
    QVERIFY(
        surface.findText(QStringLiteral("Codice Ordine  ORD1        Data Ordine    01/12/2026")));
    QVERIFY(surface.findText(QStringLiteral("Tipo pagamento    Bonifico")));
    QCOMPARE(surface.findText(QStringLiteral("MERCE ORDINATA"))->x, 70.0);
    QVERIFY(surface.findText(QStringLiteral("Riga 000")));
    const auto *last = surface.findText(QStringLiteral("Riga 149"));
    QVERIFY(last);
    QVERIFY(last->page >= 1);
    // Every line is printed once, none beyond the page.
    int lines = 0;
    for (const auto &item : surface.texts()) {
        if (item.text.startsWith(QLatin1String("Riga ")))
            ++lines;
        // Each text's y plus 5 must stay below the printable height, so no line is placed past the
        // bottom of a page; the count then proves each line is printed exactly once.
        QVERIFY(item.y + 5 < surface.printableHeight());
    }
    QCOMPARE(lines, 150);
}

void TestOrdini::printFontFromOrderFile()
{
    test::TestEnv env;
    addOrder(env, QStringLiteral("ORD1"), QStringLiteral("F1"), QStringLiteral("2026-12-01"),
             QStringLiteral("Cavo\r\n"));
    // The last two PrinterFont fields are italic and then bold, as fontChoice's italic choice and
    // this test's bold check show. The two files hold different fonts, so the heading proves the
    // order print reads carat_ordini.cfg and not caratteri.cfg.
    QVERIFY(core::writePrinterFont(env.ctx().path(QStringLiteral("carat_ordini.cfg")),
                                   {QStringLiteral("Courier New"), 12, false, true}));
    QVERIFY(core::writePrinterFont(env.ctx().path(QStringLiteral("caratteri.cfg")),
                                   {QStringLiteral("Times New Roman"), 9, false, false}));
    auto s = openScreen(env);
    s->command(QStringLiteral("stampaOrdine"))->click();
    QCOMPARE(env.printers().documents().size(), 1);
    const auto *heading = env.printers().documents().first().surface->findText(
        QStringLiteral("RICHIESTA DI FORNITURA"));
    QVERIFY(heading);
    QCOMPARE(heading->font, QStringLiteral("Courier New"));
    QCOMPARE(heading->size, 12.0);
    QVERIFY(heading->bold);
}

void TestOrdini::fontChoice()
{
    test::TestEnv env;
    const QString file = env.ctx().path(QStringLiteral("carat_ordini.cfg"));
    auto s = openScreen(env);
    QPushButton *save = s->command(QStringLiteral("salvaCaratteri"));
    // Saving is disabled until a font choice has been made.
    QVERIFY(!save->isEnabled());
    // Cancelled: "Salva" is there but writes nothing.
    s->command(QStringLiteral("caratteri"))->click();
    QVERIFY(save->isEnabled());
    save->click();
    QVERIFY(!QFile::exists(file));

    QFont chosen(QStringLiteral("Courier New"), 11);
    chosen.setItalic(true);
    // A queued font is the one the next font dialog returns; without one, the dialog ends
    // cancelled.
    env.dialogs().queue(chosen);
    s->command(QStringLiteral("caratteri"))->click();
    save->click();
    core::PrinterFont stored;
    QVERIFY(core::readPrinterFont(file, &stored));
    // The choice is written as Courier New, size 11, italic, not bold.
    QCOMPARE(stored, (core::PrinterFont{QStringLiteral("Courier New"), 11, true, false}));

    // A later cancelled choice leaves the saved font as it was.
    s->command(QStringLiteral("caratteri"))->click();
    save->click();
    QVERIFY(core::readPrinterFont(file, &stored));
    QCOMPARE(stored.size, 11);
}

void TestOrdini::orderInPdf()
{
    // pdftotext is needed to read the PDF back; without it the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    test::TestEnv env;
    test::insertRow(env.ctx().db(), QStringLiteral("DITTA"),
                    {{QStringLiteral("DENOMINAZIONE"), QStringLiteral("Impianti Bianchi")},
                     {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Verdi 3")},
                     {QStringLiteral("CAP"), QStringLiteral("10100")},
                     {QStringLiteral("LOCALITA"), QStringLiteral("Torino")},
                     {QStringLiteral("PROV"), QStringLiteral("TO")}});
    addOrder(env, QStringLiteral("ORD7"), QStringLiteral("D'ANGELO   D'Angelo & C."),
             QStringLiteral("2026-12-01"),
             QStringLiteral(
                 "N.ro  15 Cod.-A1         Presa 10A\r\nCAVO         articolo - Cavo 1,5\r\n"));
    auto s = openScreen(env);
    // The order shown on screen is taken as an OrderPage and drawn through the real system
    // printers into a PDF.
    const printing::OrderPage order = s->shownOrder();

    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("stampe"));
    // The variable is set only around the construction of SystemPrinters and removed right after,
    // so no later test inherits it.
    qputenv("CORVANE_STAMPANTE_PDF", folder.toUtf8());
    printing::SystemPrinters printers;
    qunsetenv("CORVANE_STAMPANTE_PDF");
    printers.choose(QStringLiteral("PDF"));
    const printing::PrintJob job{QStringLiteral("Ordine a fornitore"),
                                 printing::Orientation::Portrait,
                                 env.ctx().path(QStringLiteral("carat_ordini.cfg"))};
    const printing::PrintOutcome outcome =
        printing::runPrintJob(printers, job, [&](printing::PrintSurface &surface) {
            printing::drawOrder(surface, order);
            return true;
        });
    QVERIFY2(outcome.printed(), qPrintable(outcome.reason));
    const QStringList files = QDir(folder).entryList({QStringLiteral("*.pdf")});
    // Exactly one PDF must appear in the folder.
    QCOMPARE(files.size(), 1);
    const QString text = pdfText(QDir(folder).filePath(files.first()));
    // Each expected piece, from the firm header to the order lines, must be in the extracted text;
    // a miss prints the whole text for inspection.
    for (const QString &expected :
         {QStringLiteral("Impianti Bianchi"), QStringLiteral("10100 - Torino"),
          QStringLiteral("RICHIESTA DI FORNITURA"), QStringLiteral("ORD7"),
          QStringLiteral("01/12/2026"), QStringLiteral("D'Angelo & C."),
          QStringLiteral("MERCE ORDINATA"), QStringLiteral("Presa 10A"),
          QStringLiteral("articolo - Cavo 1,5")})
        QVERIFY2(text.contains(expected),
                 qPrintable(expected + QStringLiteral(" not in:\n") + text));
}

void TestOrdini::previewDrawsOnePage()
{
    printing::OrderPage order;
    order.firmName = QStringLiteral("Impianti Bianchi");
    order.code = QStringLiteral("ORD1");
    for (int i = 0; i < 150; ++i)
        order.text += QStringLiteral("Riga %1\r\n").arg(i, 3, 10, QLatin1Char('0'));
    // A 220 by 295 recording surface with a fixed font makes the drawn positions predictable.
    printing::RecordingSurface surface(QSizeF(220, 295));
    surface.setFont(QStringLiteral("Courier New"), 10);
    printing::drawOrder(surface, order, printing::OrderTarget::Preview);
    // The preview's surface is the page itself: no frame, no new page, every line drawn.
    QCOMPARE(surface.pageCount(), 1);
    const auto *firm = surface.findText(QStringLiteral("Impianti Bianchi"));
    QVERIFY(firm);
    // The firm name sits at x 20, y 5.
    QCOMPARE(firm->x, 20.0);
    QCOMPARE(firm->y, 5.0);
    QCOMPARE(firm->origin, QPointF(0, 0));
    QVERIFY(surface.findText(QStringLiteral("Riga 149")));
    // Riga 149 lies below y 295, the surface height: in preview the lines run on past the page
    // instead of moving to a new one.
    QVERIFY(surface.findText(QStringLiteral("Riga 149"))->y > 295);
}

void TestOrdini::previewHandsTheOrderOver()
{
    test::TestEnv env;
    addOrder(env, QStringLiteral("ORD1"), QStringLiteral("F1"), QStringLiteral("2026-12-01"),
             QStringLiteral("Cavo FG16\r\n"));
    auto s = openScreen(env);
    // The spy records each request the screen makes to open another screen.
    QSignalSpy asked(s.get(), &ui::Screen::openScreenRequested);
    s->command(QStringLiteral("anteprima"))->click();
    // The first argument of the first request is the screen name "video". The context then holds
    // document type "O" and a preview whose font file is carat_ordini.cfg.
    QCOMPARE(asked.value(0).value(0).toString(), QStringLiteral("video"));
    QCOMPARE(env.ctx().values.TIPO_DOCUMENTO, QStringLiteral("O"));
    QVERIFY(env.ctx().preview && env.ctx().preview->fontFile.endsWith(QLatin1String("carat_ordini.cfg")));
    printing::RecordingSurface surface(QSizeF(220, 295));
    // Drawing the preview handed over through the context gives the heading and the order text on
    // a single page.
    env.ctx().preview->draw(surface);
    QVERIFY(surface.findText(QStringLiteral("RICHIESTA DI FORNITURA")));
    QVERIFY(surface.findText(QStringLiteral("Cavo FG16")));
    QCOMPARE(surface.pageCount(), 1);
}

// Runs every slot of TestOrdini with the given command-line arguments and returns qExec's result,
// which is zero when all tests pass.
int runOrderTests(int argc, char **argv)
{
    TestOrdini t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_ordini.moc"
