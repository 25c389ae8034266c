/*
 * Drives the declaration-of-conformity screen through its print, search, save and legend commands,
 * and checks either the printed page or the DICHIARAZIONE table. Each test builds its own TestEnv,
 * inserts any rows it needs, then constructs and shows a ConformitaScreen. It presses commands by
 * their object names and reads the last document handed to the recording printers. Printed
 * positions are checked against core::conformity::form(), whose places are in twips and are turned
 * into mm with the core's own conversion. Because of this, a change to the form's table moves the
 * expected values in step with the printout.
 */
#include "core/conformity.h"
#include "data/database.h"
#include "printing/recordingsurface.h"
#include "support/testenv.h"
#include "utilities/conformitascreen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace corvane;
using utilities::ConformitaScreen;

namespace {

// Looks a command up by its object name; findChild gives null when no such button exists, so a
// misspelt name crashes at the click instead of failing an assertion.
QPushButton *button(QWidget *s, const char *name)
{
    return s->findChild<QPushButton *>(QLatin1String(name));
}

QLineEdit *field(QWidget *s, const QString &name)
{
    return s->findChild<QLineEdit *>(name);
}

// The screen must be the active window before any key click or focus check, or keystrokes go
// nowhere. A QVERIFY failure here returns only from this helper, so the calling test keeps
// running.
void show(ConformitaScreen &s)
{
    s.show();
    s.activate();
    QApplication::setActiveWindow(&s);
    QVERIFY(QTest::qWaitForWindowActive(&s));
}

// Inserts one DICHIARAZIONE row holding only the given columns; every other column is left to the
// table itself.
qint64 addDeclaration(test::TestEnv &env, const QVariantMap &values)
{
    return test::insertRow(env.ctx().db(), QStringLiteral("DICHIARAZIONE"), values);
}

// Form items are placed in twips while the recording surface measures in mm, so every expected
// position passes through the same conversion the printing code uses.
double mm(int twips)
{
    return core::conformity::twipsToMm(twips);
}

// The A field of every declaration the screen's cursor lists, in order.
QStringList listedNames(ConformitaScreen &s)
{
    QStringList out;
    // Walks the screen's own cursor, so it is left past the last row afterwards; the isEmpty check
    // keeps moveFirst away from an empty cursor.
    data::Cursor &c = s.MOTORE_DB();
    if (c.isEmpty())
        return out;
    for (c.moveFirst(); !c.eof(); c.moveNext())
        out << c.value(QStringLiteral("A")).toString();
    return out;
}

const printing::RecordingSurface &printedPage(test::TestEnv &env)
{
    // Needs at least one printed document, since last() on an empty list is not allowed.
    return *env.printers().documents().last().surface;
}

// The box items drawn inside the area of a check box of the form.
QList<printing::RecordingSurface::Item> marksIn(const printing::RecordingSurface &page,
                                                const QString &column)
{
    QList<printing::RecordingSurface::Item> out;
    // For each Box item of that column, builds its rectangle in mm and keeps a Line only when both
    // of its ends fall inside it. A marked box yields the two lines of its cross, while an
    // unmarked box yields none.
    for (const core::conformity::Item &item : core::conformity::form()) {
        if (item.kind != core::conformity::Item::Box || item.column != column)
            continue;
        const QRectF area(mm(item.left), mm(item.top), mm(item.width), mm(item.height));
        for (const auto &i : page.items())
            if (i.kind == printing::RecordingSurface::Item::Line &&
                area.contains(QPointF(i.x, i.y)) && area.contains(QPointF(i.x2, i.y2)))
                out << i;
    }
    return out;
}

// Seventeen box columns; pageIsTheScreen expects exactly this many Box items on the page, and
// boxMarked checks each of them for stray marks.
const QStringList kBoxes = {QStringLiteral("F1"),  QStringLiteral("F2"),  QStringLiteral("F3"),
                            QStringLiteral("F4"),  QStringLiteral("F5"),  QStringLiteral("F6"),
                            QStringLiteral("F7"),  QStringLiteral("F8"),  QStringLiteral("F10"),
                            QStringLiteral("F11"), QStringLiteral("F12"), QStringLiteral("F13"),
                            QStringLiteral("F14"), QStringLiteral("F15"), QStringLiteral("F16"),
                            QStringLiteral("F17"), QStringLiteral("F18")};

} // namespace

class TestConformita : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pageLayout_data();
    void pageLayout();
    void wordingFitsItsRoom();
    void pageIsTheScreen();
    void paragraphsWrap();
    void boxMarked_data();
    void boxMarked();
    void longFieldClipped();
    void search_data();
    void search();
    void searchKeys();
    void emptyRowStored();
    void saveAndBrowse();
    void noPrinter_data();
    void noPrinter();
    void legendKeepsStateCommands_data();
    void legendKeepsStateCommands();
    void legendPrinted();
};

// Wording and fields at the form's places, in mm from the corner of the page.
void TestConformita::pageLayout_data()
{
    // Each row gives a text expected on the page, its x and y in mm, and whether it is bold.
    // Values written as mm(...) come straight from form twips, the rest are given directly in mm.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<bool>("bold");
    QTest::newRow("title") << QStringLiteral("DICHIARAZIONE DI CONFORMITA'") << mm(1845) << 0.0
                           << true;
    QTest::newRow("declarant") << QStringLiteral("Il sottoscritto") << 0.79 << 6.61 << false;
    QTest::newRow("field A") << QStringLiteral("Mario Bianchi") << 18.79 << 6.61 << false;
    QTest::newRow("field E, above its row")
        << QStringLiteral("12/b") << mm(5355) << mm(915) << false;
    QTest::newRow("typo kept") << QStringLiteral(
                                      "seguito la normativa tecnica applicabie all'impiego (3)")
                               << mm(345) << mm(3870) << false;
    QTest::newRow("Dichiara") << QStringLiteral("Dichiara") << mm(45) << mm(3060) << true;
    QTest::newRow("field X") << QStringLiteral("Condominio Aurora") << mm(4905) << mm(2550)
                             << false;
}

void TestConformita::pageLayout()
{
    QFETCH(QString, text);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(bool, bold);
    test::TestEnv env;
    // Only A, E and X get data; the other rows look for the form's own wording, which prints even
    // on an empty declaration.
    addDeclaration(env, {{QStringLiteral("A"), QStringLiteral("Mario Bianchi")},
                         {QStringLiteral("E"), QStringLiteral("12/b")},
                         {QStringLiteral("X"), QStringLiteral("Condominio Aurora")}});
    ConformitaScreen s(env.ctx());
    show(s);
    button(&s, "stampa")->click();
    // One click of stampa must give exactly one document.
    QCOMPARE(env.printers().documents().size(), 1);
    const auto &page = printedPage(env);
    const auto *item = page.findText(text);
    QVERIFY2(item, qPrintable(text));
    // A 0.01 mm tolerance absorbs the rounding of the twips-to-mm conversion.
    QVERIFY2(qAbs(item->x - x) < 0.01, qPrintable(QString::number(item->x)));
    QVERIFY2(qAbs(item->y - y) < 0.01, qPrintable(QString::number(item->y)));
    QCOMPARE(item->bold, bold);
    // Every checked text must use the same fixed font name, bold or not.
    QCOMPARE(item->font, QStringLiteral("Tahoma"));
}

// Wording never runs into the field after it: a font wider than the model's is
// printed smaller, and a short wording keeps the model's size.
void TestConformita::wordingFitsItsRoom()
{
    test::TestEnv env;
    ConformitaScreen s(env.ctx());
    show(s);
    button(&s, "stampa")->click();
    const auto &page = printedPage(env);
    // Wrapping paragraphs are skipped here and left to paragraphsWrap. Every other piece of
    // wording must end before its start plus roomOf, and its size must stay between MinFontSize
    // and 8.25.
    for (const core::conformity::Item &item : core::conformity::form()) {
        if (item.kind != core::conformity::Item::Wording || item.wraps())
            continue;
        const auto *printed = page.findText(item.text);
        QVERIFY2(printed, qPrintable(item.text));
        QVERIFY2(page.rightOf(*printed) <= mm(item.left + core::conformity::roomOf(item)) + 0.01,
                 qPrintable(item.text));
        QVERIFY(printed->size >= core::conformity::MinFontSize && printed->size <= 8.25);
    }
    // "Prov" fits at the model's 8.25, while "Il sottoscritto" needs shrinking, so together they
    // show both outcomes of the size rule.
    QCOMPARE(page.findText(QStringLiteral("Prov"))->size, 8.25);
    QVERIFY(page.findText(QStringLiteral("Il sottoscritto"))->size < 8.25);
}

// The page holds what the screen shows, typing not yet saved included, on one page and
// without the commands or the search; the screen gets its borders and commands back.
void TestConformita::pageIsTheScreen()
{
    test::TestEnv env;
    addDeclaration(env, {{QStringLiteral("A"), QStringLiteral("Stored Name")}});
    ConformitaScreen s(env.ctx());
    show(s);
    // F3 pressed on field A opens the search, and agg then puts the screen in Edit, so the print
    // happens with both the search and an unsaved edit on screen.
    QTest::keyClick(field(&s, QStringLiteral("A")), Qt::Key_F3);
    QVERIFY(field(&s, QStringLiteral("TROVA"))->isVisible());
    button(&s, "agg")->click();
    QLineEdit *a = field(&s, QStringLiteral("A"));
    a->setFocus();
    // Selecting all first makes the typed text replace the stored name instead of being appended
    // to it.
    a->selectAll();
    test::typeText(a, QStringLiteral("Typed Name"));
    s.findChild<QCheckBox *>(QStringLiteral("F16"))->click();
    button(&s, "stampa")->click();

    QCOMPARE(env.printers().documents().size(), 1);
    const auto &page = printedPage(env);
    // ended() shows the printing code closed the document rather than leaving it open.
    QVERIFY(page.ended());
    QCOMPARE(page.pageCount(), 1);
    QVERIFY(page.findText(QStringLiteral("Typed Name")));
    QVERIFY(!page.findText(QStringLiteral("Stored Name")));
    QCOMPARE(marksIn(page, QStringLiteral("F16")).size(), 2);
    // No command caption and no search label may reach the paper, compared text by text.
    for (const auto &t : page.texts())
        for (const QString &caption :
             {QStringLiteral("Stampa"), QStringLiteral("Salva"), QStringLiteral("Legenda"),
              QStringLiteral("TROVA"), QStringLiteral("Annulla"), QStringLiteral("<<")})
            QVERIFY2(t.text != caption, qPrintable(caption));
    // Field borders are not printed: the only lines and boxes are the check boxes'.
    int boxes = 0;
    // Only the check boxes draw Box items, so their count equals kBoxes and proves that field
    // borders were not printed.
    for (const auto &i : page.items())
        boxes += i.kind == printing::RecordingSurface::Item::Box;
    QCOMPARE(boxes, kBoxes.size());

    // After printing, the screen must be as before: commands visible, the form's border style,
    // Edit state, the typed text and a white field base.
    QVERIFY(button(&s, "stampa")->isVisible());
    QVERIFY(button(&s, "sav")->isVisible());
    QVERIFY(s.findChild<QWidget *>(QStringLiteral("modulo"))
                ->styleSheet()
                .contains(QStringLiteral("border: 1px")));
    QCOMPARE(s.state(), ui::RecordScreen::State::Edit);
    QCOMPARE(a->text(), QStringLiteral("Typed Name"));
    QCOMPARE(a->palette().color(QPalette::Base), QColor(Qt::white));
}

// The long paragraphs keep their place and width, line under line, words whole.
void TestConformita::paragraphsWrap()
{
    test::TestEnv env;
    ConformitaScreen s(env.ctx());
    show(s);
    button(&s, "stampa")->click();
    const auto &page = printedPage(env);
    // Only wrapping items are checked. For each one, the test gathers texts printed at its left
    // edge from its top down to ten line heights below, skipping any that are not part of its
    // text.
    for (const core::conformity::Item &item : core::conformity::form()) {
        if (!item.wraps())
            continue;
        QStringList words;
        double lastY = -1;
        int lines = 0;
        for (const auto &t : page.texts()) {
            if (qAbs(t.x - mm(item.left)) > 0.01 || t.y < mm(item.top) - 0.01 ||
                t.y > mm(item.top) + 10 * page.lineHeight())
                continue;
            if (!item.text.contains(t.text))
                continue;
            // Each line must sit strictly lower than the one before it, in print order.
            QVERIFY(t.y > lastY);
            lastY = t.y;
            QVERIFY2(page.rightOf(t) <= mm(item.left + item.width) + 0.01, qPrintable(t.text));
            words << t.text;
            ++lines;
        }
        // At least two lines, and the last one's bottom within the item's height, so the paragraph
        // both wraps and stays inside its box.
        QVERIFY2(lines > 1, qPrintable(item.text));
        QVERIFY2(lastY + page.lineHeight() <= mm(item.top + item.height) + 0.01,
                 qPrintable(item.text));
        // Joining the lines with single spaces must give the item text back, so every break fell
        // on a space and no word was split; "a b c" printed as "a b" and "c" joins back to "a b
        // c".
        QCOMPARE(words.join(QLatin1Char(' ')), item.text);
    }
}

void TestConformita::boxMarked_data()
{
    QTest::addColumn<QString>("column");
    // A sample of boxes spread across the form, first and last included.
    for (const char *c : {"F1", "F8", "F10", "F14", "F15", "F18"})
        QTest::newRow(c) << QString::fromLatin1(c);
}

// A stored mark crosses its own box and no other.
void TestConformita::boxMarked()
{
    QFETCH(QString, column);
    test::TestEnv env;
    // Storing 1 in the column must check the box on screen before anything is printed.
    addDeclaration(env, {{column, 1}});
    ConformitaScreen s(env.ctx());
    show(s);
    QVERIFY(s.findChild<QCheckBox *>(column)->isChecked());
    button(&s, "stampa")->click();
    const auto &page = printedPage(env);
    for (const QString &box : kBoxes)
        QCOMPARE(marksIn(page, box).size(), box == column ? 2 : 0);
}

// Typing stops at the column's length; on paper the text stops at the field's end.
void TestConformita::longFieldClipped()
{
    test::TestEnv env;
    ConformitaScreen s(env.ctx());
    show(s);
    // nw starts a new declaration, so field C is empty and editable.
    button(&s, "nw")->click();
    QLineEdit *c = field(&s, QStringLiteral("C"));
    c->setFocus();
    test::typeText(c, QString(70, QLatin1Char('x')));
    // Column C holds 60 characters: of the 70 typed, only the first 60 are kept.
    QCOMPARE(c->text().size(), 60);
    button(&s, "stampa")->click();
    const auto &page = printedPage(env);
    const auto *item = page.findText(QString(60, QLatin1Char('x')));
    QVERIFY(item);
    // The clip width equals the field's width of 1140 twips starting at 1575 twips. The right edge
    // must land no further than the field's end but within 2 mm of it, so the text fills the field
    // and stops at its edge.
    QVERIFY(qAbs(item->clipWidth - mm(1140)) < 0.01);
    QVERIFY(page.rightOf(*item) <= mm(1575 + 1140) + 0.01);
    QVERIFY(page.rightOf(*item) > mm(1575 + 1140) - 2);
}

void TestConformita::search_data()
{
    // Against the rows inserted by search(): "ros" matches the starts of Q and F but not Rosmini,
    // which is in T, outside A to S. "ossi" sits inside a word, so nothing matches. "r%" is taken
    // literally, and "forli" matches the accented town in R.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("commissioner or town, not the street")
        << QStringLiteral("ros") << QStringList{QStringLiteral("Uno"), QStringLiteral("Due")};
    QTest::newRow("capitals") << QStringLiteral("ROS")
                              << QStringList{QStringLiteral("Uno"), QStringLiteral("Due")};
    QTest::newRow("apostrophe") << QStringLiteral("d'a") << QStringList{QStringLiteral("D'Angelo")};
    QTest::newRow("beginning only") << QStringLiteral("ossi") << QStringList{};
    QTest::newRow("wildcards are plain") << QStringLiteral("r%") << QStringList{};
    QTest::newRow("accents ignored")
        << QStringLiteral("forli") << QStringList{QStringLiteral("D'Angelo")};
}

// The search looks at the beginning of A to S only, whatever the case.
void TestConformita::search()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, listed);
    test::TestEnv env;
    // Four rows, each with its searchable text in a different column.
    addDeclaration(env, {{QStringLiteral("A"), QStringLiteral("Uno")},
                         {QStringLiteral("Q"), QStringLiteral("Rossi Mario")}});
    addDeclaration(env, {{QStringLiteral("A"), QStringLiteral("Due")},
                         {QStringLiteral("F"), QStringLiteral("Roseto")}});
    addDeclaration(env, {{QStringLiteral("A"), QStringLiteral("Tre")},
                         {QStringLiteral("T"), QStringLiteral("Rosmini")}});
    addDeclaration(env, {{QStringLiteral("A"), QStringLiteral("D'Angelo")},
                         {QStringLiteral("R"), QStringLiteral("Forlì")}});
    ConformitaScreen s(env.ctx());
    show(s);
    // F3 pressed on the screen itself must move focus into TROVA, so the typing below lands there.
    QTest::keyClick(&s, Qt::Key_F3);
    QLineEdit *find = field(&s, QStringLiteral("TROVA"));
    QVERIFY(find->hasFocus());
    test::typeText(find, typed);
    // The search field keeps exactly what was typed, apostrophe and percent sign included.
    QCOMPARE(find->text(), typed);
    QCOMPARE(listedNames(s), listed);
    // Field A shows the first listed row. With nothing listed, value(0) gives an empty string, so
    // the field must be empty.
    QCOMPARE(field(&s, QStringLiteral("A"))->text(), listed.value(0));
    // agg is enabled only when the filtered list leaves a current row.
    QCOMPARE(button(&s, "agg")->isEnabled(), !listed.isEmpty());
}

// F3 shows the search and F4 hides it; emptied, it lists every declaration holding text.
void TestConformita::searchKeys()
{
    test::TestEnv env;
    addDeclaration(env, {{QStringLiteral("A"), QStringLiteral("Uno")}});
    // This row has text only in T, which is outside the searched columns, and the next row is
    // entirely empty.
    addDeclaration(env, {{QStringLiteral("T"), QStringLiteral("Solo via")}});
    addDeclaration(env, {});
    ConformitaScreen s(env.ctx());
    show(s);
    QLineEdit *find = field(&s, QStringLiteral("TROVA"));
    QVERIFY(find->isHidden());
    QVERIFY(s.findChild<QLabel *>(QStringLiteral("LTROVA"))->isHidden());
    QTest::keyClick(&s, Qt::Key_F3);
    QVERIFY(find->isVisible() && !find->isReadOnly());
    QVERIFY(s.findChild<QLabel *>(QStringLiteral("LTROVA"))->isVisible());
    test::typeText(find, QStringLiteral("x"));
    // "x" starts none of the values, so the cursor holds no records.
    QCOMPARE(s.MOTORE_DB().recordCount(), 0);
    QTest::keyClick(find, Qt::Key_Backspace);
    // With the search emptied, only the row with text in A to S is listed; the T-only row and the
    // empty row stay out.
    QCOMPARE(listedNames(s), QStringList{QStringLiteral("Uno")});
    QTest::keyClick(find, Qt::Key_F4);
    QVERIFY(find->isHidden());
    // F4 both hides the search and makes it read-only again.
    QVERIFY(find->isReadOnly());
}

// Nothing is required: an empty declaration is a row.
void TestConformita::emptyRowStored()
{
    test::TestEnv env;
    ConformitaScreen s(env.ctx());
    show(s);
    // With no rows there is nothing to edit, so agg starts disabled.
    QVERIFY(!button(&s, "agg")->isEnabled());
    button(&s, "nw")->click();
    QCOMPARE(QApplication::focusWidget(), field(&s, QStringLiteral("A")));
    button(&s, "sav")->click();
    // Saving an all-empty declaration raises no dialog, returns to Browse and writes exactly one
    // row.
    QCOMPARE(env.dialogs().shown().size(), 0);
    QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("DICHIARAZIONE")), 1);
}

// Typed fields and boxes are stored and shown again on browsing; in browse state a box
// cannot be changed.
void TestConformita::saveAndBrowse()
{
    test::TestEnv env;
    addDeclaration(env, {{QStringLiteral("A"), QStringLiteral("Primo")}});
    ConformitaScreen s(env.ctx());
    show(s);
    QCheckBox *f2 = s.findChild<QCheckBox *>(QStringLiteral("F2"));
    // In Browse a click on the box must leave it unchanged.
    QTest::mouseClick(f2, Qt::LeftButton, {}, f2->rect().center());
    QVERIFY(!f2->isChecked());

    button(&s, "nw")->click();
    test::typeText(field(&s, QStringLiteral("A")), QStringLiteral("Secondo d'Este"));
    QLineEdit *g = field(&s, QStringLiteral("G"));
    g->setFocus();
    test::typeText(g, QStringLiteral("BOL"));
    // Column G takes two characters: typing "BOL" leaves "BO".
    QCOMPARE(g->text(), QStringLiteral("BO"));
    QTest::mouseClick(f2, Qt::LeftButton, {}, f2->rect().center());
    QVERIFY(f2->isChecked());
    button(&s, "sav")->click();
    QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
    QSqlDatabase db = env.ctx().db();
    // Counts rows with bound values, so the apostrophe is matched as stored; exactly one row must
    // hold A, G and F2 = 1.
    QCOMPARE(test::count(db, QStringLiteral("DICHIARAZIONE"),
                         QStringLiteral("A = ? AND G = ? AND F2 = 1"),
                         {QStringLiteral("Secondo d'Este"), QStringLiteral("BO")}),
             1);

    // prim and ult reload each row, and the check box follows its row's stored value.
    button(&s, "prim")->click();
    QCOMPARE(field(&s, QStringLiteral("A"))->text(), QStringLiteral("Primo"));
    QVERIFY(!f2->isChecked());
    button(&s, "ult")->click();
    QCOMPARE(field(&s, QStringLiteral("A"))->text(), QStringLiteral("Secondo d'Este"));
    QVERIFY(f2->isChecked());
    // Once back in Browse, the fields are read-only.
    QVERIFY(field(&s, QStringLiteral("A"))->isReadOnly());
}

void TestConformita::noPrinter_data()
{
    // stampa prints the form and stl prints the notes; both need a printer.
    QTest::addColumn<QString>("command");
    QTest::newRow("Stampa") << QStringLiteral("stampa");
    QTest::newRow("Stampa Leg.") << QStringLiteral("stl");
}

void TestConformita::noPrinter()
{
    QFETCH(QString, command);
    test::TestEnv env;
    // An empty installed list means no printer at all.
    env.printers().setInstalled({});
    addDeclaration(env, {{QStringLiteral("A"), QStringLiteral("Uno")}});
    ConformitaScreen s(env.ctx());
    show(s);
    s.findChild<QPushButton *>(command)->click();
    // One error dialog with the fixed text, no document, and the commands still visible
    // afterwards.
    QCOMPARE(env.dialogs().shown().size(), 1);
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Nessuna stampante installata!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(env.printers().documents().isEmpty());
    QVERIFY(button(&s, "stampa")->isVisible());
}

void TestConformita::legendKeepsStateCommands_data()
{
    QTest::addColumn<QString>("start"); // the command that sets the state, or empty
    QTest::addColumn<QStringList>("enabledAfter");
    // In Browse, the navigation, new, edit, delete and print commands are enabled, but save and
    // cancel are not.
    const QStringList browse = {QStringLiteral("prim"),    QStringLiteral("indietro"),
                                QStringLiteral("avanti"),  QStringLiteral("ult"),
                                QStringLiteral("nw"),      QStringLiteral("agg"),
                                QStringLiteral("cancell"), QStringLiteral("stampa")};
    // In Edit or New, only save, cancel and print stay enabled.
    const QStringList editing = {QStringLiteral("sav"), QStringLiteral("anl"),
                                 QStringLiteral("stampa")};
    QTest::newRow("browse") << QString() << browse;
    QTest::newRow("edit") << QStringLiteral("agg") << editing;
    QTest::newRow("new") << QStringLiteral("nw") << editing;
}

// The notes cover the form and its commands; back on the form the commands are the
// state's own, so a move cannot drop a declaration being typed.
void TestConformita::legendKeepsStateCommands()
{
    QFETCH(QString, start);
    QFETCH(QStringList, enabledAfter);
    test::TestEnv env;
    addDeclaration(env, {{QStringLiteral("A"), QStringLiteral("Uno")}});
    addDeclaration(env, {{QStringLiteral("A"), QStringLiteral("Due")}});
    ConformitaScreen s(env.ctx());
    show(s);
    // An empty start leaves the screen in Browse.
    if (!start.isEmpty())
        s.findChild<QPushButton *>(start)->click();
    const QStringList all = {QStringLiteral("prim"),   QStringLiteral("indietro"),
                             QStringLiteral("avanti"), QStringLiteral("ult"),
                             QStringLiteral("nw"),     QStringLiteral("sav"),
                             QStringLiteral("agg"),    QStringLiteral("cancell"),
                             QStringLiteral("anl"),    QStringLiteral("stampa")};
    QPushButton *lg = button(&s, "lg");
    auto *legend = s.findChild<QScrollArea *>(QStringLiteral("legenda"));

    // The first click shows the notes, renames lg to "Dich." and disables every record command.
    // The scroll bar shows because the notes are taller than their area.
    lg->click();
    QVERIFY(legend->isVisible());
    QCOMPARE(lg->text(), QStringLiteral("Dich."));
    for (const char *name : {"prim", "indietro", "avanti", "ult", "nw", "agg", "cancell", "stampa"})
        QVERIFY2(!button(&s, name)->isEnabled(), name);
    QVERIFY(legend->verticalScrollBar()->isVisible());

    lg->click();
    QVERIFY(legend->isHidden());
    QCOMPARE(lg->text(), QStringLiteral("Legenda"));
    // The second click hides the notes; each of the ten commands must then be enabled exactly when
    // it is in enabledAfter, so the state's own set comes back.
    for (const QString &name : all)
        QVERIFY2(s.findChild<QPushButton *>(name)->isEnabled() == enabledAfter.contains(name),
                 qPrintable(name));

    // A third click shows the notes again, so lg keeps toggling between the two views.
    lg->click();
    QVERIFY(legend->isVisible());
}

// The notes on paper: all nine, in order, from the top-left corner.
void TestConformita::legendPrinted()
{
    test::TestEnv env;
    ConformitaScreen s(env.ctx());
    show(s);
    button(&s, "stl")->click();
    QCOMPARE(env.printers().documents().size(), 1);
    const auto &page = printedPage(env);
    QCOMPARE(page.pageCount(), 1);
    QStringList starts;
    for (const auto &t : page.texts()) {
        // Every line of notes must end within the form's width plus 20 mm.
        QVERIFY(page.rightOf(t) <= mm(core::conformity::FormWidth) + mm(20) + 0.01);
        // Keeps only three-character markers such as "(3)"; a two-digit "(10)" would not match,
        // because its third character is '0'.
        if (t.text.startsWith(QLatin1Char('(')) && t.text.size() > 3 &&
            t.text.at(2) == QLatin1Char(')'))
            starts << t.text.left(3);
    }
    QCOMPARE(starts,
             (QStringList{QStringLiteral("(1)"), QStringLiteral("(2)"), QStringLiteral("(3)"),
                          QStringLiteral("(4)"), QStringLiteral("(5)"), QStringLiteral("(6)"),
                          QStringLiteral("(7)"), QStringLiteral("(8)"), QStringLiteral("(9)")}));
    // The first printed text starts within 1 mm of the page corner.
    QVERIFY(page.texts().first().x < 1 && page.texts().first().y < 1);
}

int runConformitaTests(int argc, char **argv)
{
    // Returns qExec's failure count, which main adds to the other classes' counts.
    TestConformita t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_conformita.moc"
