/*
 * Tests the print layout tables, both through the data::layouts functions and through the
 * LayoutScreen and GestPrnScreen windows. Each test builds a fresh test::TestEnv and seeds rows
 * with addLayout or plain SQL. It then drives a screen by clicking its named QPushButtons and
 * typing into its named QLineEdits, which are found with findChild. The checks compare row counts
 * or whole-table dumps taken before and after, and they compare the texts, icons and answers of
 * the dialogs that the environment queues and records. Every screen test calls showScreen before
 * clicking anything, so the screen is shown, made the active window and activated.
 */
#include "data/database.h"
#include "data/datafolder.h"
#include "data/layouts.h"
#include "data/schema.h"
#include "printing/ui/gestprnscreen.h"
#include "printing/ui/layoutscreen.h"
#include "support/testenv.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace corvane;
using data::layouts::Table;
using printing::ui::LayoutScreen;
using State = ui::RecordScreen::State;

// Registers Table with the meta-type system so it can be a QTest data column, through
// addColumn<Table> and QFETCH.
Q_DECLARE_METATYPE(data::layouts::Table)

namespace {

// These dialog texts are compared verbatim with what the environment records, so they must match
// the screens' strings exactly, apostrophes included.
const QString kEmptyName = QStringLiteral("Il campo Salva con nome non puo' essere vuoto!");
const QString kProtected =
    QStringLiteral("E' sconsigliabile cancellare le impostazioni predefinite!");
const QString kClosing = QStringLiteral("Si tenta di chiudere una finestra nella quale risulta "
                                        "attiva un'operazione sui dati: Continuo?");
// These are the names of the default layouts that a new folder is expected to hold: kPredefinito
// in both tables, and kWithoutHeading only in the quote table.
const QString kPredefinito = QStringLiteral("Predefinito");
const QString kWithoutHeading = QStringLiteral("Preventivo senza intestazione");

QString tableOf(Table t)
{
    // Gives the SQL table name of a kind, which the tests use for counts, dumps and DELETE or
    // UPDATE statements.
    return data::layouts::tableName(t);
}

QPushButton *command(QWidget *s, const QString &name)
{
    // findChild searches every descendant by objectName and returns nullptr when nothing matches,
    // so these names must equal the object names the screen gives its buttons.
    return s->findChild<QPushButton *>(name);
}

QLineEdit *field(QWidget *s, const QString &name)
{
    return s->findChild<QLineEdit *>(name);
}

// The window is made active so that key clicks reach the fields and hasFocus checks can hold;
// activate() then runs the screen's own activation.
void showScreen(ui::Screen &s)
{
    s.show();
    QApplication::setActiveWindow(&s);
    s.activate();
}

// A layout of the user's own, every position at `at`.
qint64 addLayout(test::TestEnv &env, Table t, const QString &name, int at = 7)
{
    // The row carries the name in MODULO and the table's model in MODELLO, and sets every key of
    // defaultPositions to `at`. With the default of 7, NRO_TOP reads back as 7 in
    // chooseWritesEveryRow. The returned id serves as a rowid in defaultsOnlyOnScreenUntilSaved.
    QVariantMap row{{QStringLiteral("MODULO"), name},
                    {QStringLiteral("MODELLO"), data::layouts::modelName(t)}};
    for (const QString &f : data::layouts::defaultPositions(t).keys())
        row.insert(f, at);
    return test::insertRow(env.ctx().db(), tableOf(t), row);
}

// Brings the screen to the row of that name.
void goTo(LayoutScreen &s, const QString &name)
{
    // The search starts from the first row. The cap of 50 clicks ends the loop if the name is
    // never reached, and the QCOMPARE below then fails the test.
    command(&s, QStringLiteral("prim"))->click();
    for (int i = 0; i < 50 && field(&s, QStringLiteral("MODULO"))->text() != name; ++i)
        command(&s, QStringLiteral("avanti"))->click();
    QCOMPARE(field(&s, QStringLiteral("MODULO"))->text(), name);
}

void retype(QLineEdit *e, const QString &text)
{
    // Selecting all and deleting first empties the field, so the text replaces the old value
    // instead of being added to it. With an empty text, as in saveRefused, the field is simply
    // left empty.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    test::typeText(e, text);
}

} // namespace

// QtTest runs each private slot as a test. A slot with a _data twin runs once for each row that
// its twin adds.
class TestLayouts : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaultsInNewFolder_data();
    void defaultsInNewFolder();
    void defaultsAddedAtStartup_data();
    void defaultsAddedAtStartup();
    void chooseWritesEveryRow();
    void namesOfTheTablesKind();
    void newLayoutSavedWithApostrophe_data();
    void newLayoutSavedWithApostrophe();
    void deleteOfDefaults_data();
    void deleteOfDefaults();
    void saveRefused_data();
    void saveRefused();
    void defaultsOnlyOnScreenUntilSaved_data();
    void defaultsOnlyOnScreenUntilSaved();
    void commandsAtActivation_data();
    void commandsAtActivation();
    void closingDuringEdit_data();
    void closingDuringEdit();
    void positionFieldsTakeThreeDigits();
    void chooserOpensAfterClosingAll();
};

void TestLayouts::defaultsInNewFolder_data()
{
    // Each row names a layout, one of its position fields, and the value that field must hold in a
    // new folder.
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("fieldName");
    QTest::addColumn<int>("value");
    // Spot checks against the printed stationery the defaults were made for.
    QTest::newRow("fiscal firm name") << Table::Fiscal << kPredefinito << "ESERC_TOP" << 10;
    QTest::newRow("fiscal customer x") << Table::Fiscal << kPredefinito << "RAGIONECLILEFT" << 110;
    QTest::newRow("fiscal number x") << Table::Fiscal << kPredefinito << "NRO_LEFT" << 165;
    QTest::newRow("fiscal quantity x") << Table::Fiscal << kPredefinito << "QT_LEFT" << 136;
    QTest::newRow("fiscal VAT summary") << Table::Fiscal << kPredefinito << "TOTALIVA_TOP" << 240;
    QTest::newRow("fiscal VAT summary x") << Table::Fiscal << kPredefinito << "TOTALIVA_LEFT" << 1;
    QTest::newRow("fiscal total x") << Table::Fiscal << kPredefinito << "TOTALE_LEFT" << 130;
    QTest::newRow("quote date") << Table::Quote << kPredefinito << "DATA_TOP" << 65;
    QTest::newRow("quote discount x") << Table::Quote << kPredefinito << "IVA_LEFT" << 180;
    QTest::newRow("quote total x") << Table::Quote << kPredefinito << "TOTALE_LEFT" << 115;
    QTest::newRow("quote without heading, first row")
        << Table::Quote << kWithoutHeading << "QT_TOP" << 80;
    QTest::newRow("quote without heading, description")
        << Table::Quote << kWithoutHeading << "DESCR_LEFT" << 40;
}

void TestLayouts::defaultsInNewFolder()
{
    QFETCH(Table, table);
    QFETCH(QString, name);
    QFETCH(QString, fieldName);
    QFETCH(int, value);
    // A fresh environment already holds the default layouts, so nothing is seeded before the
    // look-up.
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    const std::optional<data::layouts::Layout> layout = data::layouts::find(db, table, name);
    QVERIFY(layout);
    QCOMPARE(layout->name, name);
    QCOMPARE(layout->at(fieldName), value);
    // Exactly one row must carry this name with this table's model.
    QCOMPARE(test::count(db, tableOf(table), QStringLiteral("MODULO = ? AND MODELLO = ?"),
                         {name, data::layouts::modelName(table)}),
             1);
    // A new folder prints with the default until another layout is chosen.
    QCOMPARE(data::layouts::chosen(db, table), kPredefinito);
    // A new folder holds only the defaults, which is one fiscal row and two quote rows.
    QCOMPARE(test::count(db, QStringLiteral("MODULO_FATT")), 1);
    QCOMPARE(test::count(db, QStringLiteral("MODULO_PREV")), 2);
}

void TestLayouts::defaultsAddedAtStartup_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("name");
    QTest::newRow("fiscal default") << Table::Fiscal << kPredefinito;
    QTest::newRow("quote default") << Table::Quote << kPredefinito;
    QTest::newRow("quote without heading") << Table::Quote << kWithoutHeading;
}

void TestLayouts::defaultsAddedAtStartup()
{
    QFETCH(Table, table);
    QFETCH(QString, name);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // A layout of the user's own is chosen first, so that every row, including the one about to be
    // deleted, carries it in ID_MODULO.
    addLayout(env, table, QStringLiteral("Carta intestata"));
    QVERIFY(data::layouts::choose(db, table, QStringLiteral("Carta intestata")));
    QVERIFY(data::exec(
        db, QStringLiteral("DELETE FROM ") + tableOf(table) + QStringLiteral(" WHERE MODULO = ?"),
        {name}));
    // This dump of the rows left after the delete is the prefix the table must still start with
    // once the default is restored.
    const QString others = test::dump(db, tableOf(table));

    // upgradeSchema works on the database file in the environment's folder, while the checks read
    // back through the connection that is already open.
    const QString path = data::dataFile(env.folder(), QString::fromLatin1(data::files::Database));
    data::upgradeSchema(path);
    const std::optional<data::layouts::Layout> back = data::layouts::find(db, table, name);
    QVERIFY(back);
    // 80 and 265 are the expected default values of QT_TOP and TOTALE_TOP, the same in both
    // tables.
    QCOMPARE(back->at(QStringLiteral("QT_TOP")), 80);
    QCOMPARE(back->at(QStringLiteral("TOTALE_TOP")), 265);
    // Added beside the rows kept, carrying the choice they hold.
    QCOMPARE(test::count(db, tableOf(table), QStringLiteral("MODULO = ? AND ID_MODULO = ?"),
                         {name, QStringLiteral("Carta intestata")}),
             1);
    // startsWith shows that the kept rows come first and are unchanged, and that the restored row
    // comes after them.
    QVERIFY(test::dump(db, tableOf(table)).startsWith(others));

    // The next start finds it and adds nothing.
    const QString after = test::dump(db, tableOf(table));
    // The second call must leave the dump identical, as the comment above states.
    data::upgradeSchema(path);
    QCOMPARE(test::dump(db, tableOf(table)), after);
}

void TestLayouts::chooseWritesEveryRow()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    addLayout(env, Table::Fiscal, QStringLiteral("Dell'Orto"));
    // This name holds SQL statements. After choose, the table still has its 3 rows, so the name
    // was written as a plain value.
    addLayout(env, Table::Fiscal, QStringLiteral("Bianchi; DROP TABLE MODULO_FATT; --"));
    const QString name = QStringLiteral("Dell'Orto");
    // The name is passed with blanks around it. ID_MODULO is then the trimmed "Dell'Orto" on all 3
    // rows: the default and the two layouts added above.
    QVERIFY(data::layouts::choose(db, Table::Fiscal, QStringLiteral("  Dell'Orto ")));
    QCOMPARE(test::count(db, QStringLiteral("MODULO_FATT")), 3);
    QCOMPARE(
        test::count(db, QStringLiteral("MODULO_FATT"), QStringLiteral("ID_MODULO = ?"), {name}), 3);
    QCOMPARE(data::layouts::chosen(db, Table::Fiscal), name);
    // The quote layouts keep their own choice.
    QCOMPARE(data::layouts::chosen(db, Table::Quote), kPredefinito);

    // Choosing the default again rewrites all 3 rows back to kPredefinito.
    QVERIFY(data::layouts::choose(db, Table::Fiscal, kPredefinito));
    QCOMPARE(test::count(db, QStringLiteral("MODULO_FATT"), QStringLiteral("ID_MODULO = ?"),
                         {kPredefinito}),
             3);

    // The look-up takes the first row of a name, whatever its case and trailing blanks.
    const std::optional<data::layouts::Layout> found =
        data::layouts::find(db, Table::Fiscal, QStringLiteral("dell'orto  "));
    QVERIFY(found);
    QCOMPARE(found->name, name);
    QCOMPARE(found->at(QStringLiteral("NRO_TOP")), 7);
    // A prefix of the name finds nothing, so the match is on the whole name.
    QVERIFY(!data::layouts::find(db, Table::Fiscal, QStringLiteral("Dell")));
    // Layouts are kept per table: a fiscal name is not found among the quotes.
    QVERIFY(!data::layouts::find(db, Table::Quote, name));
}

void TestLayouts::namesOfTheTablesKind()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    addLayout(env, Table::Quote, QStringLiteral("Dell'Orto"));
    // This row has no MODELLO, so names() leaves it out. Only the rows that carry the table's
    // model are listed, with the two defaults ahead of the user's layout.
    test::insertRow(db, QStringLiteral("MODULO_PREV"),
                    {{QStringLiteral("MODULO"), QStringLiteral("Senza modello")}});
    QCOMPARE(data::layouts::names(db, Table::Quote),
             (QStringList{kPredefinito, kWithoutHeading, QStringLiteral("Dell'Orto")}));
    // Only one layout was added, and to the quote table, so the fiscal table lists its default
    // alone.
    QCOMPARE(data::layouts::names(db, Table::Fiscal), QStringList{kPredefinito});
}

void TestLayouts::newLayoutSavedWithApostrophe_data()
{
    QTest::addColumn<Table>("table");
    QTest::newRow("fiscal") << Table::Fiscal;
    QTest::newRow("quote") << Table::Quote;
}

void TestLayouts::newLayoutSavedWithApostrophe()
{
    QFETCH(Table, table);
    test::TestEnv env;
    LayoutScreen s(env.ctx(), table);
    showScreen(s);
    command(&s, QStringLiteral("nw"))->click();
    // In a new record the defaults command is enabled, and clicking it fills the position fields
    // with the default values.
    QVERIFY(command(&s, QStringLiteral("predefiniti"))->isEnabled());
    command(&s, QStringLiteral("predefiniti"))->click();
    retype(field(&s, QStringLiteral("QT_TOP")), QStringLiteral("95"));
    // The trailing blank is typed on purpose: the count below uses the trimmed name and still
    // finds one row.
    test::typeText(field(&s, QStringLiteral("MODULO")), QStringLiteral("Dell'Orto "));
    command(&s, QStringLiteral("sav"))->click();
    QCOMPARE(env.dialogs().shown().size(), 0);
    QCOMPARE(s.state(), State::Browse);
    // Once the screen is back in Browse, the defaults command is disabled again.
    QVERIFY(!command(&s, QStringLiteral("predefiniti"))->isEnabled());

    QSqlDatabase db = env.ctx().db();
    QCOMPARE(test::count(db, tableOf(table), QStringLiteral("MODULO = ? AND MODELLO = ?"),
                         {QStringLiteral("Dell'Orto"), data::layouts::modelName(table)}),
             1);
    const std::optional<data::layouts::Layout> saved =
        data::layouts::find(db, table, QStringLiteral("Dell'Orto"));
    QVERIFY(saved);
    QCOMPARE(saved->at(QStringLiteral("QT_TOP")), 95);
    // TOTALE_TOP was left untouched, so it keeps the default of 265 that the defaults command
    // filled in.
    QCOMPARE(saved->at(QStringLiteral("TOTALE_TOP")), 265);
    QVERIFY(data::layouts::names(db, table).contains(QStringLiteral("Dell'Orto")));
}

void TestLayouts::deleteOfDefaults_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("kept");
    QTest::newRow("fiscal default") << Table::Fiscal << kPredefinito << true;
    QTest::newRow("quote default") << Table::Quote << kPredefinito << true;
    QTest::newRow("quote without heading") << Table::Quote << kWithoutHeading << true;
    QTest::newRow("fiscal own layout") << Table::Fiscal << "Dell'Orto" << false;
    QTest::newRow("quote own layout") << Table::Quote << "Dell'Orto" << false;
    // Only the quote table keeps a layout of that name.
    QTest::newRow("fiscal layout named as the quote one")
        << Table::Fiscal << kWithoutHeading << false;
}

void TestLayouts::deleteOfDefaults()
{
    QFETCH(Table, table);
    QFETCH(QString, name);
    QFETCH(bool, kept);
    test::TestEnv env;
    // The defaults already exist and are not added again. kWithoutHeading is missing from the
    // fiscal table, so it is added there as an ordinary layout, which may be deleted.
    if (!data::layouts::find(env.ctx().db(), table, name))
        addLayout(env, table, name);
    LayoutScreen s(env.ctx(), table);
    showScreen(s);
    goTo(s, name);
    QSqlDatabase db = env.ctx().db();
    const int before = test::count(db, tableOf(table));
    // A Yes is queued in case the screen asks a question before deleting.
    env.dialogs().queue(true);
    command(&s, QStringLiteral("cancell"))->click();
    if (kept) {
        QCOMPARE(env.dialogs().texts(), QStringList{kProtected});
        QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
        QCOMPARE(test::count(db, tableOf(table)), before);
        // The queued answer is still pending, so no question was asked: the protected layout is
        // refused with an error dialog alone.
        QCOMPARE(env.dialogs().pendingAnswers(), 1);
    } else {
        // For the user's own layout, the question was asked, answered Yes, and exactly one row was
        // removed.
        QVERIFY(env.dialogs().last().isQuestion);
        QCOMPARE(test::count(db, tableOf(table)), before - 1);
        QVERIFY(!data::layouts::find(db, table, name));
    }
}

void TestLayouts::saveRefused_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("edited"); // empty: a new layout
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("emptied"); // a position left empty
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("new without a name") << Table::Fiscal << ""
                                        << ""
                                        << "" << kEmptyName << "MODULO";
    QTest::newRow("new with blanks for a name") << Table::Quote << ""
                                                << "   "
                                                << "" << kEmptyName << "MODULO";
    // The duplicate check ignores case, and the message quotes the name as it was typed.
    QTest::newRow("new with a used name, other case")
        << Table::Fiscal << ""
        << "dell'orto"
        << ""
        << "Esiste già un modulo con il nome \"dell'orto\": sceglierne un altro!"
        << "MODULO";
    QTest::newRow("new named as a default") << Table::Quote << ""
                                            << "Preventivo senza intestazione"
                                            << ""
                                            << "Esiste già un modulo con il nome \"Preventivo "
                                               "senza intestazione\": sceglierne un altro!"
                                            << "MODULO";
    QTest::newRow("edit renamed to another layout's name")
        << Table::Fiscal << "Rossi"
        << "Dell'Orto"
        << ""
        << "Esiste già un modulo con il nome \"Dell'Orto\": sceglierne un altro!"
        << "MODULO";
    QTest::newRow("new with an empty position")
        << Table::Fiscal << ""
        << "Nuovo modulo"
        << "NRO_LEFT"
        << "Manca la coordinata x di \"Nro doc.\": indicare un valore da 0 a 999!"
        << "NRO_LEFT";
    QTest::newRow("edit with an empty first row")
        << Table::Quote << "Rossi"
        << "Rossi"
        << "QT_TOP"
        << "Manca la coordinata y di \"Prima riga corpo Prev.\": indicare un valore da 0 a 999!"
        << "QT_TOP";
    // A default layout may be edited, but it may not be renamed. This is checked for the fiscal
    // default and for kWithoutHeading.
    QTest::newRow("fiscal default renamed")
        << Table::Fiscal << "Predefinito"
        << "Mio"
        << ""
        << "Il nome delle impostazioni predefinite non può essere cambiato!"
        << "MODULO";
    QTest::newRow("quote without heading renamed")
        << Table::Quote << "Preventivo senza intestazione"
        << "Senza testa"
        << ""
        << "Il nome delle impostazioni predefinite non può essere cambiato!"
        << "MODULO";
}

void TestLayouts::saveRefused()
{
    QFETCH(Table, table);
    QFETCH(QString, edited);
    QFETCH(QString, name);
    QFETCH(QString, emptied);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    test::TestEnv env;
    // Two layouts of the user's own exist, to clash with the names tried and to serve as rows to
    // edit.
    addLayout(env, table, QStringLiteral("Dell'Orto"));
    addLayout(env, table, QStringLiteral("Rossi"));
    QSqlDatabase db = env.ctx().db();
    const QString before = test::dump(db, tableOf(table));
    LayoutScreen s(env.ctx(), table);
    showScreen(s);
    // An empty `edited` starts a new record filled with the defaults; otherwise the named row is
    // opened for editing with "agg".
    if (edited.isEmpty()) {
        command(&s, QStringLiteral("nw"))->click();
        command(&s, QStringLiteral("predefiniti"))->click();
    } else {
        goTo(s, edited);
        command(&s, QStringLiteral("agg"))->click();
    }
    // The state is kept so the test can check that a refused save leaves the screen in the same
    // state, whether new or edit.
    const State editing = s.state();
    retype(field(&s, QStringLiteral("MODULO")), name);
    if (!emptied.isEmpty())
        retype(field(&s, emptied), QString());
    command(&s, QStringLiteral("sav"))->click();
    QCOMPARE(env.dialogs().texts(), QStringList{message});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(s.state(), editing);
    // Besides the message, the refusal moves the focus to the field that needs fixing, as named in
    // the `focus` column.
    QVERIFY(field(&s, focus)->hasFocus());
    QVERIFY(!field(&s, QStringLiteral("MODULO"))->isReadOnly());
    // The table must be byte-for-byte unchanged after any refused save.
    QCOMPARE(test::dump(db, tableOf(table)), before);
}

void TestLayouts::defaultsOnlyOnScreenUntilSaved_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<bool>("save");
    QTest::newRow("fiscal, saved") << Table::Fiscal << true;
    QTest::newRow("fiscal, cancelled") << Table::Fiscal << false;
    QTest::newRow("quote, saved") << Table::Quote << true;
    QTest::newRow("quote, cancelled") << Table::Quote << false;
}

void TestLayouts::defaultsOnlyOnScreenUntilSaved()
{
    QFETCH(Table, table);
    QFETCH(bool, save);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // Every position of "Rossi" starts at 7, so any value read back as other than 7 comes from the
    // defaults.
    const qint64 rowid = addLayout(env, table, QStringLiteral("Rossi"), 7);
    // A field the screen does not show stays as stored.
    if (table == Table::Quote)
        QVERIFY(data::exec(
            db, QStringLiteral("UPDATE MODULO_PREV SET ESENTE_TOP = 33 WHERE rowid = ?"), {rowid}));
    const QString before = test::dump(db, tableOf(table));
    LayoutScreen s(env.ctx(), table);
    showScreen(s);
    goTo(s, QStringLiteral("Rossi"));
    // While browsing, the defaults command is off; it works only after "agg" opens the row for
    // editing.
    QVERIFY(!command(&s, QStringLiteral("predefiniti"))->isEnabled());
    command(&s, QStringLiteral("agg"))->click();
    command(&s, QStringLiteral("predefiniti"))->click();
    // The fields now show the defaults, such as QT_TOP 80, while the name stays "Rossi" and the
    // table is not yet touched.
    QCOMPARE(field(&s, QStringLiteral("QT_TOP"))->text(), QStringLiteral("80"));
    QCOMPARE(field(&s, QStringLiteral("ESERC_LEFT"))->text(), QStringLiteral("5"));
    QCOMPARE(field(&s, QStringLiteral("TOTALE_TOP"))->text(), QStringLiteral("265"));
    QCOMPARE(field(&s, QStringLiteral("MODULO"))->text(), QStringLiteral("Rossi"));
    QCOMPARE(test::dump(db, tableOf(table)), before);

    command(&s, save ? QStringLiteral("sav") : QStringLiteral("anl"))->click();
    QCOMPARE(env.dialogs().shown().size(), 0);
    QVERIFY(!command(&s, QStringLiteral("predefiniti"))->isEnabled());
    const std::optional<data::layouts::Layout> stored =
        data::layouts::find(db, table, QStringLiteral("Rossi"));
    QVERIFY(stored);
    // Cancelling leaves the table as it was and reloads the stored values into the fields, so
    // QT_TOP shows 7 again.
    if (!save) {
        QCOMPARE(test::dump(db, tableOf(table)), before);
        QCOMPARE(field(&s, QStringLiteral("QT_TOP"))->text(), QStringLiteral("7"));
        return;
    }
    // After saving, every default position is stored on the row, while ESENTE_TOP keeps the 33
    // written above.
    const QHash<QString, int> &defaults = data::layouts::defaultPositions(table);
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it)
        QCOMPARE(stored->at(it.key()), it.value());
    if (table == Table::Quote)
        QCOMPARE(stored->at(QStringLiteral("ESENTE_TOP")), 33);
}

void TestLayouts::commandsAtActivation_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<bool>("empty");
    QTest::newRow("fiscal, no rows") << Table::Fiscal << true;
    QTest::newRow("fiscal, rows") << Table::Fiscal << false;
    // The quote editor follows the same rules: on an empty table only "Nuovo" works.
    QTest::newRow("quote, no rows") << Table::Quote << true;
    QTest::newRow("quote, rows") << Table::Quote << false;
}

void TestLayouts::commandsAtActivation()
{
    QFETCH(Table, table);
    QFETCH(bool, empty);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // Emptying the table removes the defaults too, leaving the screen with no row to show.
    if (empty)
        QVERIFY(data::exec(db, QStringLiteral("DELETE FROM ") + tableOf(table)));
    LayoutScreen s(env.ctx(), table);
    QCOMPARE(s.objectName(), LayoutScreen::screenName(table));
    showScreen(s);
    const QStringList rowCommands = {QStringLiteral("prim"),   QStringLiteral("indietro"),
                                     QStringLiteral("avanti"), QStringLiteral("ult"),
                                     QStringLiteral("agg"),    QStringLiteral("cancell")};
    // Navigation, edit and delete are enabled only when the table has rows.
    for (const QString &c : rowCommands)
        QVERIFY2(command(&s, c)->isEnabled() == !empty, qPrintable(c));
    // "Nuovo" is enabled in both cases; save, cancel and defaults are disabled until an edit
    // begins.
    QVERIFY(command(&s, QStringLiteral("nw"))->isEnabled());
    for (const char *c : {"sav", "anl", "predefiniti"})
        QVERIFY2(!command(&s, QLatin1String(c))->isEnabled(), c);
    // With rows present, the screen opens on the default layout, and its positions are read-only
    // while browsing.
    QCOMPARE(field(&s, QStringLiteral("MODULO"))->text(), empty ? QString() : kPredefinito);
    QVERIFY(field(&s, QStringLiteral("QT_TOP"))->isReadOnly());
}

void TestLayouts::closingDuringEdit_data()
{
    QTest::addColumn<Table>("table");
    QTest::addColumn<bool>("answer");
    QTest::newRow("fiscal, No keeps the edit") << Table::Fiscal << false;
    QTest::newRow("fiscal, Yes drops it") << Table::Fiscal << true;
    QTest::newRow("quote, No keeps the edit") << Table::Quote << false;
    QTest::newRow("quote, Yes drops it") << Table::Quote << true;
}

void TestLayouts::closingDuringEdit()
{
    QFETCH(Table, table);
    QFETCH(bool, answer);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    const QString before = test::dump(db, tableOf(table));
    // The screen is made on the heap with delete-on-close turned off, so closing it with Yes
    // leaves it alive for the checks. It is deleted at the end.
    auto *s = new LayoutScreen(env.ctx(), table);
    s->setAttribute(Qt::WA_DeleteOnClose, false);
    showScreen(*s);
    // The current row is opened for editing and changed, so the close finds an operation in
    // progress.
    command(s, QStringLiteral("agg"))->click();
    retype(field(s, QStringLiteral("QT_TOP")), QStringLiteral("99"));
    env.dialogs().queue(answer);
    // closeScreen returns the queued answer: true closes the screen, false keeps it open.
    QCOMPARE(s->closeScreen(), answer);
    QCOMPARE(env.dialogs().texts(), QStringList{kClosing});
    QVERIFY(env.dialogs().last().isQuestion);
    if (answer) {
        // With Yes, the edit is dropped: the screen returns to Browse and OPERAZIONE_IN_CORSO is
        // cleared.
        QCOMPARE(s->state(), State::Browse);
        QVERIFY(!env.ctx().values.OPERAZIONE_IN_CORSO);
    } else {
        // With No, the screen stays visible in Edit with the typed 99, and SALTA_CLIC is set.
        QVERIFY(s->isVisible());
        QCOMPARE(s->state(), State::Edit);
        QCOMPARE(field(s, QStringLiteral("QT_TOP"))->text(), QStringLiteral("99"));
        QVERIFY(env.ctx().values.SALTA_CLIC);
    }
    // In both cases nothing was written to the table.
    QCOMPARE(test::dump(db, tableOf(table)), before);
    delete s;
}

void TestLayouts::positionFieldsTakeThreeDigits()
{
    test::TestEnv env;
    LayoutScreen s(env.ctx(), Table::Fiscal);
    showScreen(s);
    command(&s, QStringLiteral("nw"))->click();
    QLineEdit *nro = field(&s, QStringLiteral("NRO_TOP"));
    // Letters, commas and minus signs are dropped, and the field takes at most three digits. So
    // "1a2,-34" keeps 1, 2 and 3 and refuses the final 4, giving "123".
    test::typeText(nro, QStringLiteral("1a2,-34"));
    QCOMPARE(nro->text(), QStringLiteral("123"));
    QCOMPARE(nro->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Layout names are limited to 50 characters.
    QCOMPARE(field(&s, QStringLiteral("MODULO"))->maxLength(), 50);
}

void TestLayouts::chooserOpensAfterClosingAll()
{
    test::TestEnv env;
    printing::ui::GestPrnScreen s(env.ctx());
    QCOMPARE(s.windowTitle(), QStringLiteral("Moduli di Stampa"));
    showScreen(s);
    QStringList events;
    bool refuse = false;
    // Both handlers append to `events`, so the order in which the signals fire can be checked.
    connect(&s, &printing::ui::GestPrnScreen::closeAllRequested, this, [&] {
        events << QStringLiteral("close all");
        // A screen in an edit answers No to the close question.
        if (refuse)
            env.ctx().values.SALTA_CLIC = true;
    });
    connect(&s, &ui::Screen::openScreenRequested, this,
            [&](const QString &name) { events << name; });

    // Each chooser button first asks to close every screen, then asks to open its own screen by
    // name.
    command(&s, QStringLiteral("fiscali"))->click();
    command(&s, QStringLiteral("preventivi"))->click();
    QCOMPARE(events, (QStringList{QStringLiteral("close all"), QStringLiteral("moduli_fiscali"),
                                  QStringLiteral("close all"), QStringLiteral("stampe_prev")}));

    events.clear();
    // From here on, the close-all handler sets SALTA_CLIC, as a screen in an edit would. The
    // chooser then opens nothing.
    refuse = true;
    command(&s, QStringLiteral("fiscali"))->click();
    QCOMPARE(events, QStringList{QStringLiteral("close all")});
    // The chooser clears SALTA_CLIC after finding it set.
    QVERIFY(!env.ctx().values.SALTA_CLIC);
}

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestLayouts)
#include "tst_layouts.moc"
