/*
 * Drives the record-screen framework and the key filter through small screens built on the test
 * data folder. CustomerScreen binds a code and a surname to CLIENTI with the standard commands;
 * ScreenWithChildren also writes a PRIMA_NOTA row in each save, and ScreenWithExtras adds a GIORNO
 * field, an unbound search box and a date picker locked with the fields. A test makes a fresh
 * TestEnv, inserts rows, shows the screen and calls activate before clicking commands found by
 * object name; the scripted dialogs record each message and give queued answers, and the recording
 * desktop counts beeps. The remaining tests cover bar-chart paging, theme colours, column widths
 * kept in the ini file and command highlighting.
 */
#include "data/database.h"
#include "support/testenv.h"
#include "ui/barchart.h"
#include "ui/keyfilter.h"
#include "ui/recordscreen.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QScrollBar>
#include <QValueAxis>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

using namespace corvane;

namespace {

// A customers-like record screen: code and surname bound to CLIENTI, and a grid.
class CustomerScreen : public ui::RecordScreen
{
public:
    // The name defaults to "Clienti" and the variant to Navigable, the form every test here uses.
    explicit CustomerScreen(ui::AppContext &ctx, const QString &name = QStringLiteral("Clienti"),
                            Variant variant = Variant::Navigable)
        : RecordScreen(ctx, name, variant)
    {
        // Every widget goes on panel(); ScreenWithExtras later reaches this same layout through
        // panel()->layout().
        auto *layout = new QVBoxLayout(panel());
        layout->addWidget(makeTitle(QStringLiteral("Clienti")));
        // The second argument names the key kind, the same names the filter tests put in the "tag"
        // property, so "Serial" makes the code upper case and "Ana" turns an apostrophe into a
        // degree sign.
        code = makeField(QStringLiteral("CODICE"), QStringLiteral("Serial"), 10);
        surname = makeField(QStringLiteral("COGNOME"), QStringLiteral("Ana"), 40);
        layout->addWidget(code);
        layout->addWidget(surname);
        // Two rows and six columns; the object name "griglia" becomes the ini section that
        // columnWidthsRoundTrip reads back.
        grid = new QTableWidget(2, 6);
        grid->setObjectName(QStringLiteral("griglia"));
        layout->addWidget(grid);
        for (QPushButton *b : makeStandardCommands())
            layout->addWidget(b);
        // With NewRowsOnly the code is read-only while browsing or editing and open only for a new
        // row, and a code already stored is refused on save.
        setCodeField(code, CodeCheck::NewRowsOnly);
        // An empty surname stops the save with this message and an Error icon, as
        // saveWritesAndBrowses checks.
        requireField(surname, QStringLiteral("Cognome obbligatorio"), ui::Icon::Error);
        bindTable(QStringLiteral("CLIENTI"));
    }

    QLineEdit *code = nullptr;
    QLineEdit *surname = nullptr;
    QTableWidget *grid = nullptr;
};

// Each surname is "Cognome " plus the code, so closeDuringEditAsks can tell an untouched row by
// "Cognome A".
void insertCustomers(test::TestEnv &env, const QStringList &codes)
{
    for (const QString &c : codes)
        test::insertRow(env.ctx().db(), QStringLiteral("CLIENTI"),
                        {{QStringLiteral("CODICE"), c}, {QStringLiteral("COGNOME"), QStringLiteral("Cognome ") + c}});
}

// A screen whose row comes with child rows (as a document with its lines): the
// customer row, and one cash-book row written in the same save.
class ScreenWithChildren : public CustomerScreen
{
public:
    using CustomerScreen::CustomerScreen;
    // When true, writeChildRows writes its PRIMA_NOTA row and then reports failure, to show that
    // this row is undone as well.
    bool failChildren = false;

protected:
    // Runs inside the screen's save with the same connection; returning false with a message makes
    // the save fail with "Impossibile registrare i dati: " followed by that message, and no row of
    // either table survives.
    bool writeChildRows(QSqlDatabase &db, QString *error) override
    {
        // The child row carries the code being saved as its CAUSALE, so each save adds exactly one
        // PRIMA_NOTA row.
        if (!data::exec(db, QStringLiteral("INSERT INTO PRIMA_NOTA (CAUSALE) VALUES (?)"), {code->text()})) {
            *error = QStringLiteral("riga non scritta");
            return false;
        }
        if (failChildren) {
            *error = QStringLiteral("seconda riga rifiutata");
            return false;
        }
        return true;
    }
};

// A bound whole-number field whose key kind lets a comma in, a free search box and a
// date picker that follows the fields.
class ScreenWithExtras : public CustomerScreen
{
public:
    explicit ScreenWithExtras(ui::AppContext &ctx) : CustomerScreen(ctx)
    {
        // GIORNO gets the Currency key kind, so "2,7" can be typed, and only the save can reject
        // it against the column.
        day = makeField(QStringLiteral("GIORNO"), QStringLiteral("Currency"), 5);
        search = new QLineEdit;
        search->setObjectName(QStringLiteral("trova"));
        // Read-only and not bound to a column, so the screen's lock and unlock must leave it
        // alone.
        search->setReadOnly(true);
        picker = new QDateEdit;
        picker->setReadOnly(true);
        // The picker is unlocked and locked together with the bound fields although it is no
        // QLineEdit.
        lockWithFields(picker);
        // panel()->layout() is the QVBoxLayout made in the CustomerScreen constructor.
        panel()->layout()->addWidget(day);
        panel()->layout()->addWidget(search);
        panel()->layout()->addWidget(picker);
    }
    QLineEdit *day = nullptr;
    QLineEdit *search = nullptr;
    QDateEdit *picker = nullptr;
};

// The table name is joined straight into the SQL; only fixed names are passed here.
int countRows(test::TestEnv &env, const char *table)
{
    QSqlDatabase db = env.ctx().db();
    return data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)).toInt();
}

// Commands are found by object name; a missing name returns nullptr and the call that follows
// crashes.
QPushButton *cmd(QWidget *w, const char *name)
{
    return w->findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

class TestUi : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // A clean clipboard before each test, so a paste sees only what that test puts there.
    void init() { QApplication::clipboard()->clear(); }
    void barChartPages();
    void keysThroughTheFilter_data();
    void keysThroughTheFilter();
    void pasteThroughTheFilter();
    void editableDropDownIsFiltered();
    void movesBeepAtBothEnds();
    void commandsFollowTheRows();
    void editOnEmptyScreenWritesNothing();
    void newRowWithExistingCode();
    void saveWritesAndBrowses();
    void closeDuringEditAsks();
    void deleteAsksFirst();
    void emptyThemeColoursAreBlack();
    void columnWidthsRoundTrip();
    void inputMethodTextIsFiltered();
    void commandHighlight();
    void blinkSurvivesItsLabel();
    void editKeepsUntouchedAmounts();
    void failedWriteKeepsTheEdit_data();
    void failedWriteKeepsTheEdit();
    void childRowsShareTheTransaction();
    void unlockTouchesOnlyBoundFields();
    void valuesMustFitTheirColumns();
};

void TestUi::keysThroughTheFilter_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // An amount takes only the two decimals it shows.
    QTest::newRow("currency") << "Currency" << "1.234.5" << "1,23";
    // A point with no digit before it is dropped, leaving only the 5.
    QTest::newRow("currency point first") << "Currency" << ".5" << "5";
    // Letters turn upper case, the hyphen stays, and the accented letter is dropped.
    QTest::newRow("serial") << "Serial" << "ab-à1" << "AB-1";
    // The apostrophe shows as a degree sign, and saveWritesAndBrowses finds it stored that way.
    QTest::newRow("ana apostrophe") << "Ana" << "D'Amico" << "D°Amico";
    QTest::newRow("integer") << "Integer" << "12a3" << "123";
    QTest::newRow("outside the character set") << "Standard" << "aĀb" << "ab";
    // In a time the colon is shown as a point.
    QTest::newRow("time") << "Time" << "10:30" << "10.30";
    // A field with an empty tag takes every character as typed.
    QTest::newRow("no kind") << "" << "a'Ā." << "a'Ā.";
}

void TestUi::keysThroughTheFilter()
{
    QFETCH(QString, kind);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    // The filter works for the whole application and reads each widget's "tag" property on every
    // key, so a tag changed later applies at once.
    ui::KeyFilter::ensureInstalled();
    QLineEdit e;
    e.setProperty("tag", kind);
    e.show();
    // typeText sends each letter as a key event, so the non-Latin-1 letters reach the filter too.
    test::typeText(&e, typed);
    QCOMPARE(e.text(), shown);
}

void TestUi::pasteThroughTheFilter()
{
    ui::KeyFilter::ensureInstalled();
    QLineEdit e;
    e.setProperty("tag", QStringLiteral("Integer"));
    e.show();
    QApplication::clipboard()->setText(QStringLiteral("12a"));
    // Pasted text with one refused character is refused whole, not filtered letter by letter.
    QTest::keySequence(&e, QKeySequence::Paste);
    QCOMPARE(e.text(), QString());
    QApplication::clipboard()->setText(QStringLiteral("123"));
    QTest::keySequence(&e, QKeySequence::Paste);
    QCOMPARE(e.text(), QStringLiteral("123"));
    // Under "Locked" even Backspace and Delete change nothing.
    e.setProperty("tag", QStringLiteral("Locked"));
    QTest::keyClick(&e, Qt::Key_Backspace);
    QTest::keyClick(&e, Qt::Key_Delete);
    QCOMPARE(e.text(), QStringLiteral("123"));
    e.setProperty("tag", QStringLiteral("Integer"));
    // Left puts the cursor between 2 and 3, so Backspace removes the 2 and leaves "13".
    QTest::keyClick(&e, Qt::Key_Left); // navigation keys go through
    QTest::keyClick(&e, Qt::Key_Backspace);
    QCOMPARE(e.text(), QStringLiteral("13"));
    // Ctrl+Alt is AltGr on some systems: a character, not a shortcut.
    QTest::keyClick(&e, '@', Qt::ControlModifier | Qt::AltModifier);
    // The Integer field refuses the '@' as a character, leaving the text unchanged.
    QCOMPARE(e.text(), QStringLiteral("13"));
}

void TestUi::editableDropDownIsFiltered()
{
    ui::KeyFilter::ensureInstalled();
    QComboBox c;
    c.setEditable(true);
    c.setProperty("tag", QStringLiteral("UCase"));
    c.show();
    // The drop-down's own tag governs its line edit: letters go upper case and the digit is
    // dropped.
    QTest::keyClicks(c.lineEdit(), QStringLiteral("mi1"));
    QCOMPARE(c.currentText(), QStringLiteral("MI"));
}

void TestUi::movesBeepAtBothEnds()
{
    test::TestEnv env;
    insertCustomers(env, {"A", "B", "C"});
    CustomerScreen s(env.ctx());
    s.show();
    // activate loads the first row, A.
    s.activate();
    QCOMPARE(s.code->text(), QStringLiteral("A"));
    // Back on the first row beeps once and stays put; Last moves without a beep.
    cmd(&s, "indietro")->click();
    QCOMPARE(env.desktop().beeps, 1);
    QCOMPARE(s.code->text(), QStringLiteral("A"));
    cmd(&s, "ult")->click();
    QCOMPARE(s.code->text(), QStringLiteral("C"));
    QCOMPARE(env.desktop().beeps, 1);
    // Forward on the last row gives the second beep.
    cmd(&s, "avanti")->click();
    QCOMPARE(env.desktop().beeps, 2);
    QCOMPARE(s.code->text(), QStringLiteral("C"));
    // From the first row, Forward reaches B with no beep, so the count stays at 2.
    cmd(&s, "prim")->click();
    cmd(&s, "avanti")->click();
    QCOMPARE(s.code->text(), QStringLiteral("B"));
    QCOMPARE(env.desktop().beeps, 2);
}

void TestUi::commandsFollowTheRows()
{
    test::TestEnv env;
    CustomerScreen s(env.ctx());
    s.show();
    s.activate();
    // On an empty table only New is available; every move, edit, delete, save and cancel is off.
    for (const char *n : {"sav", "agg", "cancell", "anl", "prim", "indietro", "avanti", "ult"})
        QVERIFY2(!cmd(&s, n)->isEnabled(), n);
    QVERIFY(cmd(&s, "nw")->isEnabled());
    insertCustomers(env, {"A"});
    // The rows were inserted behind the screen's back, so the cursor must requery and activate
    // must refresh the commands.
    s.MOTORE_DB().requery();
    s.activate();
    for (const char *n : {"nw", "agg", "cancell", "prim", "indietro", "avanti", "ult"})
        QVERIFY2(cmd(&s, n)->isEnabled(), n);
    // While browsing, Save and Cancel stay off and the code stays read-only.
    QVERIFY(!cmd(&s, "sav")->isEnabled());
    QVERIFY(!cmd(&s, "anl")->isEnabled());
    QVERIFY(s.code->isReadOnly());
}

void TestUi::editOnEmptyScreenWritesNothing()
{
    test::TestEnv env;
    CustomerScreen s(env.ctx());
    s.show();
    s.activate();
    QVERIFY(!cmd(&s, "agg")->isEnabled());
    // Called directly (as a screen may do), the edit changes the commands only.
    s.SBLOCCA_CAMPI();
    s.MODIFICA_RECORD();
    QVERIFY(cmd(&s, "sav")->isEnabled());
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
    QCOMPARE(s.MOTORE_DB().editMode(), data::Cursor::EditMode::None);
    QTest::keyClicks(s.surname, QStringLiteral("Rossi"));
    cmd(&s, "sav")->click();
    QSqlDatabase db = env.ctx().db();
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 0);
    QVERIFY(!env.ctx().values.OPERAZIONE_IN_CORSO);
}

void TestUi::newRowWithExistingCode()
{
    test::TestEnv env;
    insertCustomers(env, {"C01"});
    CustomerScreen s(env.ctx());
    s.show();
    // The window must be active for the focus check after the refused save to hold.
    QApplication::setActiveWindow(&s);
    QVERIFY(QTest::qWaitForWindowActive(&s));
    s.activate();
    cmd(&s, "nw")->click();
    QVERIFY(!s.code->isReadOnly());
    // Typed in lower case, the code is upper-cased by the Serial filter and so collides with the
    // stored C01.
    QTest::keyClicks(s.code, QStringLiteral("c01"));
    QTest::keyClicks(s.surname, QStringLiteral("Bianchi"));
    cmd(&s, "sav")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Codice esistente: usarne un altro!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    // After the refusal the screen stays on the new row with Save on, CODICE_DOPPIO cleared and
    // focus back on the code, and no row was added.
    QCOMPARE(s.state(), ui::RecordScreen::State::New);
    QVERIFY(!env.ctx().values.CODICE_DOPPIO);
    QVERIFY(cmd(&s, "sav")->isEnabled());
    QVERIFY(s.code->hasFocus());
    QSqlDatabase db = env.ctx().db();
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 1);
}

void TestUi::saveWritesAndBrowses()
{
    test::TestEnv env;
    insertCustomers(env, {"A"});
    CustomerScreen s(env.ctx());
    s.show();
    s.activate();
    cmd(&s, "nw")->click();
    QTest::keyClicks(s.code, QStringLiteral("b2"));
    cmd(&s, "sav")->click(); // surname missing: the screen's own check stops the save
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Cognome obbligatorio"));
    QCOMPARE(s.state(), ui::RecordScreen::State::New);
    // typeText is needed for the apostrophe to pass through the filter and become a degree sign.
    test::typeText(s.surname, QStringLiteral("D'Amico"));
    cmd(&s, "sav")->click();
    QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
    QVERIFY(s.code->isReadOnly());
    QCOMPARE(s.code->text(), QStringLiteral("B2")); // stays on the saved row
    QSqlDatabase db = env.ctx().db();
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COGNOME FROM CLIENTI WHERE CODICE = 'B2'")).toString(),
             QStringLiteral("D°Amico"));
}

void TestUi::closeDuringEditAsks()
{
    test::TestEnv env;
    insertCustomers(env, {"A"});
    CustomerScreen s(env.ctx());
    s.show();
    s.activate();
    // Edit on row A and a changed surname, so closing finds unsaved work.
    cmd(&s, "agg")->click();
    s.surname->clear();
    QTest::keyClicks(s.surname, QStringLiteral("Nuovo"));
    // The queued false refuses the close: the window stays with the text kept, and SALTA_CLIC is
    // set.
    env.dialogs().queue(false);
    QVERIFY(!s.close());
    QVERIFY(s.isVisible());
    QVERIFY(env.ctx().values.SALTA_CLIC);
    QCOMPARE(s.surname->text(), QStringLiteral("Nuovo"));
    QVERIFY(env.dialogs().last().text.startsWith(QStringLiteral("Si tenta di chiudere una finestra")));
    // With true the close goes ahead, the edit is dropped and the stored surname is still "Cognome
    // A".
    env.dialogs().queue(true);
    QVERIFY(s.close());
    QVERIFY(!env.ctx().values.OPERAZIONE_IN_CORSO);
    QSqlDatabase db = env.ctx().db();
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COGNOME FROM CLIENTI")).toString(), QStringLiteral("Cognome A"));
}

void TestUi::deleteAsksFirst()
{
    test::TestEnv env;
    insertCustomers(env, {"A", "B"});
    CustomerScreen s(env.ctx());
    s.show();
    s.activate();
    cmd(&s, "cancell")->click(); // no answer: No
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Confermi cancellazione "));
    QSqlDatabase db = env.ctx().db();
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 2);
    // With a yes queued, row A is deleted and the screen moves on to B.
    env.dialogs().queue(true);
    cmd(&s, "cancell")->click();
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt(), 1);
    QCOMPARE(s.code->text(), QStringLiteral("B"));
}

void TestUi::emptyThemeColoursAreBlack()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // The preferences row has only the VAT rate, so its colour columns are empty and read as 0,
    // black.
    data::exec(db, QStringLiteral("INSERT INTO PREFERENZE_EURO (ALIQUOTA_IVA) VALUES (22)"));
    CustomerScreen s(env.ctx());
    s.show();
    s.activate();
    QCOMPARE(s.textColour(), 0);
    QCOMPARE(s.fieldColour(), 0);
    QCOMPARE(s.code->palette().color(QPalette::Base), QColor(Qt::black));
    QCOMPARE(s.code->palette().color(QPalette::Text), QColor(Qt::black));
    data::exec(db, QStringLiteral("UPDATE PREFERENZE_EURO SET COLORE_TESTO = 0, COLORE_CAMPO = 12632256, COLORE_LABEL = 255"));
    // activate reads the preferences again, so the new field colour shows without a new screen.
    s.activate();
    QCOMPARE(s.code->palette().color(QPalette::Base), QColor(192, 192, 192));
    QCOMPARE(s.titleLabel()->palette().color(QPalette::WindowText), QColor(63, 137, 192));
}

void TestUi::columnWidthsRoundTrip()
{
    test::TestEnv env;
    {
        // The first screen lives in its own scope; closing it writes the widths that the second
        // screen reads.
        CustomerScreen s(env.ctx());
        s.show();
        for (int i = 0; i < 6; ++i)
            s.grid->horizontalHeader()->resizeSection(i, 40 + i * 10);
        s.grid->horizontalHeader()->hideSection(0); // five visible columns: COL0..COL4
        s.close();
    }
    CustomerScreen s(env.ctx());
    s.show();
    s.activate();
    // Columns 1 to 4 must come back at 50, 60, 70 and 80.
    for (int i = 1; i < 5; ++i)
        QCOMPARE(s.grid->horizontalHeader()->sectionSize(i), 40 + i * 10);
    // The ini file in the data folder must hold the grid section, five columns and an empty COL0
    // for the hidden column.
    QFile ini(env.ctx().path(QStringLiteral("corvane.ini")));
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    QVERIFY2(text.contains(QStringLiteral("[griglia]")) && text.contains(QStringLiteral("COLONNE=5")) &&
                 text.contains(QStringLiteral("COL0=\n")) && text.contains(QStringLiteral("COL1=750")),
             qPrintable(text));
}

void TestUi::inputMethodTextIsFiltered()
{
    ui::KeyFilter::ensureInstalled();
    QLineEdit e;
    e.setProperty("tag", QStringLiteral("Serial"));
    e.show();
    // A dead key or compose sequence commits whole characters at once.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("aÈ-b"));
    QApplication::sendEvent(&e, &composed);
    QCOMPARE(e.text(), QStringLiteral("A-B"));
}

void TestUi::commandHighlight()
{
    test::TestEnv env;
    insertCustomers(env, {"A"});
    CustomerScreen s(env.ctx());
    s.show();
    s.activate();
    QPushButton *nw = cmd(&s, "nw");
    QPushButton *sav = cmd(&s, "sav");
    QEvent enter(QEvent::Enter);
    // Entering the button marks it "evidenziato" and draws it bold with yellow text, while the
    // others stay "normale".
    QApplication::sendEvent(nw, &enter);
    QCOMPARE(nw->property("stato").toString(), QStringLiteral("evidenziato"));
    QCOMPARE(sav->property("stato").toString(), QStringLiteral("normale"));
    QCOMPARE(nw->font().bold(), true);
    QCOMPARE(nw->palette().color(QPalette::ButtonText), QColor(255, 255, 0));
    // A disabled command keeps looking disabled whatever its highlight.
    QVERIFY(!sav->isEnabled());
    QCOMPARE(sav->palette().color(QPalette::Disabled, QPalette::ButtonText), QColor(150, 150, 150));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(nw, &leave);
    QCOMPARE(nw->property("stato").toString(), QStringLiteral("normale"));
    // Focus gives the state "fuoco" and black text.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(nw, &focus);
    QCOMPARE(nw->property("stato").toString(), QStringLiteral("fuoco"));
    QCOMPARE(nw->palette().color(QPalette::ButtonText), QColor(Qt::black));
}

void TestUi::blinkSurvivesItsLabel()
{
    // Created on the heap so the timer can delete it while it blinks.
    auto *label = new QLabel(QStringLiteral("Attenzione"));
    label->show();
    // Once LAMPEGGIA returns, the label is back to black text.
    ui::Screen::LAMPEGGIA(label);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
    // The deletion can only happen while the second LAMPEGGIA runs the event loop, so the blink
    // must notice that its label is gone.
    QTimer::singleShot(60, [label] { delete label; });
    ui::Screen::LAMPEGGIA(label); // the label goes away halfway: no crash
}

void TestUi::editKeepsUntouchedAmounts()
{
    // An item screen shows its cost with two decimals; saving another change must
    // not cut the four decimals stored.
    class ItemScreen : public ui::RecordScreen
    {
    public:
        explicit ItemScreen(ui::AppContext &ctx) : RecordScreen(ctx, QStringLiteral("articoli"), Variant::Navigable)
        {
            auto *layout = new QVBoxLayout(panel());
            layout->addWidget(makeField(QStringLiteral("CODICE"), QStringLiteral("Serial"), 10));
            layout->addWidget(makeField(QStringLiteral("DESCRIZIONE"), QStringLiteral("Standard"), 48));
            layout->addWidget(makeField(QStringLiteral("COSTO_ARTICOLO"), QStringLiteral("Currency"), 12));
            for (QPushButton *b : makeStandardCommands())
                layout->addWidget(b);
            bindTable(QStringLiteral("ARTICOLI_EURO"));
        }
    };
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // 12345 is stored with four decimals and shown as "1,23".
    data::exec(db, QStringLiteral("INSERT INTO ARTICOLI_EURO (CODICE, DESCRIZIONE, COSTO_ARTICOLO) VALUES ('A1', 'Presa', 12345)"));
    ItemScreen s(env.ctx());
    s.show();
    s.activate();
    auto *cost = s.findChild<QLineEdit *>(QStringLiteral("COSTO_ARTICOLO"));
    QCOMPARE(cost->text(), QStringLiteral("1,23"));
    cmd(&s, "agg")->click();
    auto *description = s.findChild<QLineEdit *>(QStringLiteral("DESCRIZIONE"));
    // Only the description changes, so the save must keep 12345 rather than write back the shown
    // "1,23".
    QTest::keyClicks(description, QStringLiteral(" schuko"));
    cmd(&s, "sav")->click();
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT DESCRIZIONE FROM ARTICOLI_EURO")).toString(), QStringLiteral("Presa schuko"));
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COSTO_ARTICOLO FROM ARTICOLI_EURO")).toLongLong(), 12345LL);
    cmd(&s, "agg")->click();
    cost->clear();
    // Once the cost itself is edited, "2,5" is stored as 2.5 × 10000 = 25000.
    QTest::keyClicks(cost, QStringLiteral("2,5"));
    cmd(&s, "sav")->click();
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COSTO_ARTICOLO FROM ARTICOLI_EURO")).toLongLong(), 25000LL);
}

void TestUi::failedWriteKeepsTheEdit_data()
{
    QTest::addColumn<bool>("editing");
    QTest::newRow("new row") << false;
    QTest::newRow("edited row") << true;
}

void TestUi::failedWriteKeepsTheEdit()
{
    QFETCH(bool, editing);
    test::TestEnv env;
    insertCustomers(env, {"A1"});
    CustomerScreen s(env.ctx());
    s.show();
    s.activate();
    QSqlDatabase db = env.ctx().db();
    // The write that fails matches the operation: UPDATE for an edited row, INSERT for a new one.
    const QString kind = editing ? QStringLiteral("UPDATE") : QStringLiteral("INSERT");
    test::failWrites(db, QStringLiteral("CLIENTI"), kind, QStringLiteral("disco pieno"));
    if (editing) {
        cmd(&s, "agg")->click();
        s.surname->clear();
        // The edit also changes the code to A9, which the retry sets back, to show that only what
        // is typed at the retry is stored.
        s.code->clear();
        test::typeText(s.code, QStringLiteral("A9"));
    } else {
        cmd(&s, "nw")->click();
        test::typeText(s.code, QStringLiteral("B2"));
    }
    test::typeText(s.surname, QStringLiteral("Verdi"));
    cmd(&s, "sav")->click();

    // The reason given by the trigger follows the fixed prefix of the message.
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Impossibile registrare i dati: disco pieno"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(s.state(), editing ? ui::RecordScreen::State::Edit : ui::RecordScreen::State::New);
    QCOMPARE(s.surname->text(), QStringLiteral("Verdi"));
    QCOMPARE(s.code->text(), editing ? QStringLiteral("A9") : QStringLiteral("B2"));
    QVERIFY(!s.surname->isReadOnly());
    QVERIFY(cmd(&s, "sav")->isEnabled());
    QVERIFY(cmd(&s, "anl")->isEnabled());
    QVERIFY(!cmd(&s, "nw")->isEnabled());
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
    // The table still holds only A1 with its old surname.
    QCOMPARE(countRows(env, "CLIENTI"), 1);
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COGNOME FROM CLIENTI")).toString(), QStringLiteral("Cognome A1"));

    // Once the file takes writes again, the same "Salva" stores what is typed then,
    // once: a field changed back before the retry keeps its value.
    test::allowWrites(db, QStringLiteral("CLIENTI"), kind);
    // The code goes back to A1 before the retry, so no row with A9 may appear.
    if (editing) {
        s.code->clear();
        test::typeText(s.code, QStringLiteral("A1"));
    }
    cmd(&s, "sav")->click();
    QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
    // An edit leaves one row, a new row makes two, and either way Verdi is stored exactly once.
    QCOMPARE(countRows(env, "CLIENTI"), editing ? 1 : 2);
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE COGNOME = 'Verdi'")).toInt(), 1);
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI WHERE CODICE = 'A9'")).toInt(), 0);
    QVERIFY(!env.ctx().values.OPERAZIONE_IN_CORSO);
}

void TestUi::childRowsShareTheTransaction()
{
    test::TestEnv env;
    ScreenWithChildren s(env.ctx());
    s.show();
    s.activate();
    // Set before the save, so the child row is written and then reported as failed.
    s.failChildren = true;
    cmd(&s, "nw")->click();
    test::typeText(s.code, QStringLiteral("D1"));
    test::typeText(s.surname, QStringLiteral("Neri"));
    cmd(&s, "sav")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Impossibile registrare i dati: seconda riga rifiutata"));
    QCOMPARE(s.state(), ui::RecordScreen::State::New);
    // Neither table keeps a row, so the customer row and its child were undone together.
    QCOMPARE(countRows(env, "CLIENTI"), 0);
    QCOMPARE(countRows(env, "PRIMA_NOTA"), 0);

    // The row itself refused: the child row written before it goes too.
    s.failChildren = false;
    QSqlDatabase db = env.ctx().db();
    test::failWrites(db, QStringLiteral("CLIENTI"), QStringLiteral("INSERT"), QStringLiteral("file bloccato"));
    cmd(&s, "sav")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Impossibile registrare i dati: file bloccato"));
    QCOMPARE(countRows(env, "PRIMA_NOTA"), 0);

    test::allowWrites(db, QStringLiteral("CLIENTI"), QStringLiteral("INSERT"));
    // With both writes allowed, the same new row is saved at the third try along with exactly one
    // child row.
    cmd(&s, "sav")->click();
    QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
    QCOMPARE(countRows(env, "CLIENTI"), 1);
    QCOMPARE(countRows(env, "PRIMA_NOTA"), 1);
}

void TestUi::unlockTouchesOnlyBoundFields()
{
    test::TestEnv env;
    ScreenWithExtras s(env.ctx());
    s.show();
    s.activate();
    // New unlocks the bound fields and the picker locked with them.
    cmd(&s, "nw")->click();
    QVERIFY(!s.code->isReadOnly());
    QVERIFY(!s.day->isReadOnly());
    QVERIFY(!s.picker->isReadOnly());
    QVERIFY(s.search->isReadOnly()); // not bound, not named: the screen keeps it as it is
    // Cancel locks them again.
    cmd(&s, "anl")->click();
    QVERIFY(s.code->isReadOnly());
    QVERIFY(s.picker->isReadOnly());
    s.search->setReadOnly(false);
    // BLOCCA_CAMPI leaves the unbound search box as the test set it.
    s.BLOCCA_CAMPI();
    QVERIFY(!s.search->isReadOnly());
}

void TestUi::valuesMustFitTheirColumns()
{
    test::TestEnv env;
    ScreenWithExtras s(env.ctx());
    s.show();
    s.activate();
    cmd(&s, "nw")->click();
    test::typeText(s.code, QStringLiteral("E1"));
    test::typeText(s.surname, QStringLiteral("Gialli"));
    test::typeText(s.day, QStringLiteral("2,7"));
    QCOMPARE(s.day->text(), QStringLiteral("2,7"));
    cmd(&s, "sav")->click();
    // The column takes only whole numbers, so the save is refused with the value quoted and
    // nothing written.
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Il campo accetta solo numeri interi: 2,7"));
    QCOMPARE(s.state(), ui::RecordScreen::State::New);
    QCOMPARE(countRows(env, "CLIENTI"), 0);

    s.day->clear();
    // A whole number saves and is read back as 27.
    test::typeText(s.day, QStringLiteral("27"));
    cmd(&s, "sav")->click();
    QSqlDatabase db = env.ctx().db();
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT GIORNO FROM CLIENTI")).toInt(), 27);
}

void TestUi::barChartPages()
{
    using corvane::ui::BarChart;
    BarChart chart;
    // Reads the labels on the chart's first horizontal axis at the time of the call, so each check
    // sees the current page.
    auto categories = [&] {
        const auto axes = chart.view()->chart()->axes(Qt::Horizontal);
        return qobject_cast<QBarCategoryAxis *>(axes.value(0))->categories();
    };
    auto valueAxis = [&] { return qobject_cast<QValueAxis *>(chart.view()->chart()->axes(Qt::Vertical).value(0)); };

    // A few bars: one page, no scroll bar; a repeated label still gets its own bar.
    chart.setBars({{QStringLiteral("Presa"), 3}, {QStringLiteral("Presa"), 7.5}});
    QVERIFY(chart.scrollBar()->isHidden());
    QCOMPARE(categories().size(), 2);

    // Many bars: a page at a time, the value axis over all of them.
    QList<BarChart::Bar> many;
    for (int i = 0; i < 100; ++i)
        many.append({QStringLiteral("B%1").arg(i), i == 99 ? 500.0 : double(i % 7)});
    chart.setBars(many);
    QVERIFY(!chart.scrollBar()->isHidden());
    QCOMPARE(chart.firstShown(), 0);
    QCOMPARE(categories().size(), chart.barsPerPage());
    QCOMPARE(categories().first(), QStringLiteral("B0"));
    QCOMPARE(valueAxis()->max(), 500.0);
    // Scrolling to the end makes the last page end at B99.
    chart.scrollBar()->setValue(chart.scrollBar()->maximum());
    QCOMPARE(chart.firstShown(), 100 - chart.barsPerPage());
    QCOMPARE(categories().last(), QStringLiteral("B99"));
    // A start beyond the end is held to the last full page.
    chart.showFrom(1000);
    QCOMPARE(chart.firstShown(), 100 - chart.barsPerPage());

    // New data starts again at the first page; no data is one empty chart.
    chart.setBars({});
    QCOMPARE(chart.firstShown(), 0);
    QVERIFY(categories().isEmpty());
}

QTEST_MAIN(TestUi)
#include "tst_ui.moc"
