/*
 * Exercises the due-dates screen, which paints a twelve-month calendar of day boxes for one year
 * from invoice instalments (credits) and supplier purchases (debts), and lists a clicked day's
 * invoices in two grids. Each test fills a fresh TestEnv database through addInvoice and
 * addPurchase and only then builds the screen, shows it and activates it. The tests treat
 * activation as the moment the screen reads the tables, picks the year and chooses 1 January. The
 * anonymous helpers reach the screen's widgets by object name (giorniN, meseN, anno, crediti,
 * debiti) and turn marks and grid cells into strings, so each check compares plain text.
 */
#include "accounting/scadenzescreen.h"
#include "core/formats.h"
#include "support/testenv.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

using namespace corvane;

namespace {

// Shows the screen, makes it the active window and then calls activate, which is what sets up the
// marks, the chosen day and the lists in these tests; a screen that is only constructed is never
// checked here.
void showScreen(ui::Screen &s)
{
    s.show();
    QApplication::setActiveWindow(&s);
    s.activate();
}

// Adds one emitted invoice row to ID_FATTURA with fixed customer fields. Instalments fill SCAD1,
// SCAD2 and so on in order, and an empty string is still written, so {"", "", date} leaves a
// single due date in SCAD3. The total goes in twice: as the regional text shown in the lists and,
// through readRegional, as the stored number the screen adds up in its tips.
void addInvoice(test::TestEnv &env, const QString &id, const QStringList &instalments,
                const QString &surname = QStringLiteral("Rossi"),
                const QString &total = QStringLiteral("1.220,00"))
{
    QVariantMap row{{QStringLiteral("ID"), id},
                    {QStringLiteral("nome_cli"), QStringLiteral("Mario")},
                    {QStringLiteral("cogn_cli"), surname},
                    {QStringLiteral("INDIRIZZO"), QStringLiteral("Via Roma 1")},
                    {QStringLiteral("DATA_EMISSIONE"), QStringLiteral("2026-01-05")},
                    {QStringLiteral("TOTALE_LIRE"), total},
                    {QStringLiteral("TOTALE_NUMERICO"), core::readRegional(total).toStored()},
                    {QStringLiteral("stato_doc"), QStringLiteral("Emesso")},
                    {QStringLiteral("TIPO_DOC"), QStringLiteral("Fattura")}};
    // Keys are numbered from 1, so the sixth entry of the list lands in SCAD6.
    for (int i = 0; i < instalments.size(); ++i)
        row.insert(QStringLiteral("SCAD%1").arg(i + 1), instalments[i]);
    test::insertRow(env.ctx().db(), QStringLiteral("ID_FATTURA"), row);
}

// Adds a purchase whose whole amount falls due on one date. The default 12'345'000 is listed as
// 1.234,50 in dayLists, so stored amounts here carry four decimal places.
void addPurchase(test::TestEnv &env, const QString &creditor, int number, const QString &due,
                 qint64 dueAmount = 12'345'000)
{
    test::insertRow(env.ctx().db(), QStringLiteral("ACQUISTI"),
                    {{QStringLiteral("CREDITORE"), creditor},
                     {QStringLiteral("N_FATTURA"), number},
                     {QStringLiteral("DATA_FATTURA"), QStringLiteral("2026-01-20")},
                     {QStringLiteral("IMPORTO"), dueAmount},
                     {QStringLiteral("IMPORTO_SCAD"), dueAmount},
                     {QStringLiteral("DATA_SCAD"), due}});
}

accounting::MonthBoxes *month(ui::Screen &s, int month)
{
    // Month boxes are found by object name, giorni1 for January through giorni12 for December.
    auto *w = s.findChild<accounting::MonthBoxes *>(QStringLiteral("giorni%1").arg(month));
    // qFatal ends the whole test process, not just the current test function, so a missing month
    // widget stops every later check as well.
    if (!w)
        qFatal("no boxes for month %d", month);
    return w;
}

bool shown(ui::Screen &s, int m, int day)
{
    // A day counts as shown only if its month widget is visible and that widget shows the day;
    // activation relies on this to check that 29 February of 2026 and 31 April are absent.
    return month(s, m)->isVisible() && month(s, m)->dayShown(day);
}

QString tip(ui::Screen &s, int m, int day)
{
    return month(s, m)->tip(day);
}

QString mark(ui::Screen &s, int m, int day)
{
    // Turns the box's mark into the text used in the data table, so an unmarked box compares equal
    // to an empty QString.
    switch (month(s, m)->mark(day)) {
    case core::schedule::Mark::Credit:
        return QStringLiteral("CREDITO");
    case core::schedule::Mark::Debt:
        return QStringLiteral("DEBITO");
    case core::schedule::Mark::None:
        break;
    }
    return QString();
}

void click(ui::Screen &s, int m, int day)
{
    accounting::MonthBoxes *b = month(s, m);
    // Clicks at the centre of the day's own rectangle, so the click goes through the widget's
    // mouse handling as a user's would.
    QTest::mouseClick(b, Qt::LeftButton, {}, b->dayRect(day).center());
}

QTableView *grid(ui::Screen &s, const char *name)
{
    // Returns null when no table view has that name; callers dereference the result directly.
    return s.findChild<QTableView *>(QLatin1String(name));
}

QList<QStringList> rows(QTableView *grid)
{
    QList<QStringList> out;
    const QAbstractItemModel *m = grid->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < m->columnCount(); ++c)
            row << m->index(r, c).data().toString();
        out << row;
    }
    return out;
}

// The ID column of the credits list, row by row.
QStringList creditIds(ui::Screen &s)
{
    QStringList out;
    // dayLists shows the invoice ID as the last of the seven credit columns, which is why the last
    // cell of each row is taken.
    for (const QStringList &row : rows(grid(s, "crediti")))
        out << row.last();
    return out;
}

} // namespace

class TestScadenze : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void marks_data();
    void marks();
    void dayLists();
    void activation();
    void otherYears();
    void openInvoice();
};

// Each case: instalments of one invoice, supplier due dates, today, then the box looked at.
void TestScadenze::marks_data()
{
    // The columns describe one invoice called A, any number of purchases, the clock's day, and the
    // box whose mark, click result and debt row count are checked.
    QTest::addColumn<QStringList>("instalments");
    QTest::addColumn<QStringList>("debts");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QStringList>("credits"); // the invoices its click lists
    QTest::addColumn<int>("debtRows");

    // Most cases use the fixed clock's day, which falls in December of 2026, so every 2026 date
    // lies in the year the screen opens on.
    const QDate today = test::TestEnv::fixedNow().date();
    const QStringList twoInstalments{QStringLiteral("2026-01-31"), QStringLiteral("2026-02-28")};
    const QStringList a{QStringLiteral("A")};
    // Two instalments: both days get CREDITO and each click lists invoice A alone.
    QTest::newRow("instalment on 31 January")
        << twoInstalments << QStringList() << today << QDate(2026, 1, 31)
        << QStringLiteral("CREDITO") << a << 0;
    QTest::newRow("instalment on 28 February")
        << twoInstalments << QStringList() << today << QDate(2026, 2, 28)
        << QStringLiteral("CREDITO") << a << 0;
    // An empty first instalment plus a purchase due on the same day: the box carries CREDITO
    // rather than DEBITO, while the debt list still holds the one purchase.
    QTest::newRow("instalment and supplier payment on one day")
        << QStringList{QString(), QStringLiteral("2026-06-10")}
        << QStringList{QStringLiteral("2026-06-10")} << today << QDate(2026, 6, 10)
        << QStringLiteral("CREDITO") << a << 1;
    QTest::newRow("supplier payment alone")
        << QStringList() << QStringList{QStringLiteral("2026-07-01")} << today << QDate(2026, 7, 1)
        << QStringLiteral("DEBITO") << QStringList() << 1;
    // Instalments two to five are empty, so only SCAD1 and SCAD6 are due; marks checks that
    // exactly those two boxes are painted.
    QTest::newRow("sixth instalment")
        << QStringList{QStringLiteral("2026-01-10"), QString(), QString(), QString(), QString(),
                       QStringLiteral("2026-09-30")}
        << QStringList() << today << QDate(2026, 9, 30) << QStringLiteral("CREDITO") << a << 0;
    // The clock moves to 2028 so that the year shown has a 29 February; with a 2026 clock that box
    // would not be shown at all.
    QTest::newRow("29 February of a leap year")
        << QStringList() << QStringList{QStringLiteral("2028-02-29")} << QDate(2028, 1, 10)
        << QDate(2028, 2, 29) << QStringLiteral("DEBITO") << QStringList() << 1;
    // Dates of the previous year must leave the same day of the current year unmarked and both its
    // lists empty.
    QTest::newRow("5 March of last year")
        << QStringList{QStringLiteral("2025-03-05")} << QStringList{QStringLiteral("2025-03-05")}
        << today << QDate(2026, 3, 5) << QString() << QStringList() << 0;
    // 2026-02-30 is not a real date and 31/12/2026 is not ISO, so neither may be painted; marks
    // expects a painted count of zero because QDate::fromString gives an invalid date whose year
    // never equals today's.
    QTest::newRow("unreadable date")
        << QStringList{QStringLiteral("2026-02-30")} << QStringList{QStringLiteral("31/12/2026")}
        << today << QDate(2026, 12, 31) << QString() << QStringList() << 0;
}

void TestScadenze::marks()
{
    QFETCH(QStringList, instalments);
    QFETCH(QStringList, debts);
    QFETCH(QDate, today);
    QFETCH(QDate, day);
    QFETCH(QString, mark);
    QFETCH(QStringList, credits);
    QFETCH(int, debtRows);

    test::TestEnv env;
    // The clock is set before the screen is built, since the screen takes its year from the clock
    // when it is activated.
    env.clock().set(QDateTime(today, QTime(9, 0)));
    // An empty instalment list adds no invoice at all, so the credit list stays empty on the
    // clicked day.
    if (!instalments.isEmpty())
        addInvoice(env, QStringLiteral("A"), instalments);
    for (const QString &d : debts)
        addPurchase(env, QStringLiteral("Elettroforniture Srl"), 118, d);
    accounting::ScadenzeScreen s(env.ctx());
    showScreen(s);

    // The leading colons pick the file's mark helper rather than the fetched QString of the same
    // name.
    QCOMPARE(::mark(s, day.month(), day.day()), mark);
    QVERIFY(shown(s, day.month(), day.day()));
    // Only the due days are painted.
    int painted = 0;
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            painted += ::mark(s, m, d).isEmpty() ? 0 : 1;
    // A set counts a date found in both lists once, matching its single box: in the same-day case
    // the set holds one entry and painted must be 1. Dates outside today's year, invalid ones
    // included, are left out.
    QSet<QString> due;
    for (const QString &d : instalments + debts)
        if (QDate::fromString(d, Qt::ISODate).year() == today.year())
            due.insert(d);
    QCOMPARE(painted, int(due.size()));

    // The click must make the box's day the chosen day and fill both grids for it.
    click(s, day.month(), day.day());
    QCOMPARE(s.chosenDay(), day);
    QCOMPARE(creditIds(s), credits);
    QCOMPARE(grid(s, "debiti")->model()->rowCount(), debtRows);
}

void TestScadenze::dayLists()
{
    // No clock is set, so the default fixed clock in December 2026 applies.
    test::TestEnv env;
    addInvoice(env, QStringLiteral("F-1"),
               {QStringLiteral("2026-01-31"), QStringLiteral("2026-02-28")},
               QStringLiteral("D'Amico"));
    // F-2 has only SCAD3 set and a total written as 99,5, which the list must show as 99,50.
    addInvoice(env, QStringLiteral("F-2"), {QString(), QString(), QStringLiteral("2026-02-28")},
               QStringLiteral("Bianchi"), QStringLiteral("99,5"));
    addInvoice(env, QStringLiteral("F-3"), {QStringLiteral("2026-03-01")});
    addInvoice(env, QStringLiteral("F-4"),
               {QStringLiteral("2026-03-01"), QStringLiteral("2026-03-01")});
    // This purchase is due on the clicked day; the second one is due on the same day a year
    // earlier.
    addPurchase(env, QStringLiteral("Elettroforniture Srl"), 118, QStringLiteral("2026-02-28"));
    addPurchase(env, QStringLiteral("Cavi Nord"), 7, QStringLiteral("2025-02-28"));
    accounting::ScadenzeScreen s(env.ctx());
    showScreen(s);

    // Every invoice with any instalment on the day, in stored order, with the query's
    // columns: dates dd/MM/yyyy, amounts in the money format.
    click(s, 2, 28);
    // Rows follow insertion order, F-1 then F-2, with the emission date turned into dd/MM/yyyy and
    // an empty sixth column.
    QCOMPARE(rows(grid(s, "crediti")),
             (QList<QStringList>{{QStringLiteral("Mario"), QStringLiteral("D'Amico"),
                                  QStringLiteral("Via Roma 1"), QStringLiteral("05/01/2026"),
                                  QStringLiteral("1.220,00"), QString(), QStringLiteral("F-1")},
                                 {QStringLiteral("Mario"), QStringLiteral("Bianchi"),
                                  QStringLiteral("Via Roma 1"), QStringLiteral("05/01/2026"),
                                  QStringLiteral("99,50"), QString(), QStringLiteral("F-2")}}));
    // Last year's invoice due on the same day is not this day's.
    QCOMPARE(rows(grid(s, "debiti")),
             (QList<QStringList>{{QStringLiteral("Elettroforniture Srl"), QStringLiteral("118"),
                                  QStringLiteral("20/01/2026"), QStringLiteral("1.234,50"),
                                  QStringLiteral("28/02/2026")}}));
    QVERIFY(grid(s, "crediti")->isEnabled());
    // The box tells what falls due without a click.
    QCOMPARE(tip(s, 2, 28), QStringLiteral("Crediti: 2 - 1.319,50\nDebiti: 1 - 1.234,50"));
    // An unmarked day has no tip at all rather than a zero summary.
    QCOMPARE(tip(s, 2, 27), QString());

    // A day without due invoices shows two empty lists, headings kept.
    click(s, 2, 27);
    // The column counts stay at 7 and 5 with no rows, which is how the headings are kept.
    QCOMPARE(grid(s, "crediti")->model()->rowCount(), 0);
    QCOMPARE(grid(s, "debiti")->model()->rowCount(), 0);
    QCOMPARE(grid(s, "debiti")->model()->columnCount(), 5);
    QCOMPARE(grid(s, "crediti")->model()->columnCount(), 7);

    // An invoice with two of its dates on one day is listed and counted once.
    click(s, 3, 1);
    // F-4 has SCAD1 and SCAD2 both on that day yet appears once; the tip's 2.440,00 is 1.220,00
    // for F-3 plus 1.220,00 for F-4, not three totals.
    QCOMPARE(creditIds(s), (QStringList{QStringLiteral("F-3"), QStringLiteral("F-4")}));
    QCOMPARE(tip(s, 3, 1), QStringLiteral("Crediti: 2 - 2.440,00"));
}

void TestScadenze::activation()
{
    test::TestEnv env; // today is in December
    addInvoice(env, QStringLiteral("Capodanno"), {QStringLiteral("2026-01-01")});
    accounting::ScadenzeScreen s(env.ctx());
    showScreen(s);

    // 1 January is chosen as by a click.
    QCOMPARE(s.chosenDay(), QDate(2026, 1, 1));
    QCOMPARE(creditIds(s), QStringList{QStringLiteral("Capodanno")});
    QVERIFY(grid(s, "crediti")->isEnabled());

    // The current month alone is yellow and bold.
    for (int m = 1; m <= 12; ++m) {
        auto *name = s.findChild<QLabel *>(QStringLiteral("mese%1").arg(m));
        QVERIFY(name);
        const bool current = m == 12;
        QCOMPARE(name->font().bold(), current);
        QCOMPARE(name->palette().color(QPalette::WindowText) == QColor(255, 255, 0), current);
    }
    QCOMPARE(s.findChild<QLabel *>(QStringLiteral("mese1"))->text(), QStringLiteral("Gennaio"));
    QCOMPARE(s.findChild<QLabel *>(QStringLiteral("mese12"))->text(), QStringLiteral("Dicembre"));
    // 2026 is not a leap year, so February ends at 28, and April has no 31st.
    QVERIFY(!shown(s, 2, 29));
    QVERIFY(shown(s, 2, 28));
    QVERIFY(!shown(s, 4, 31));

    // Due dates written since the last activation are marked at the next one, and
    // the lists go back to 1 January.
    click(s, 5, 20);
    // 20 May is unmarked when clicked, and stays so until the next activation.
    QVERIFY(::mark(s, 5, 20).isEmpty());
    // The purchase goes straight into the database behind the open screen; only activate reads it.
    addPurchase(env, QStringLiteral("Cavi Nord"), 7, QStringLiteral("2026-05-20"));
    // Re-activation repaints the marks from the tables and resets the chosen day, so the debt grid
    // afterwards describes 1 January and not 20 May.
    s.activate();
    QCOMPARE(::mark(s, 5, 20), QStringLiteral("DEBITO"));
    QCOMPARE(s.chosenDay(), QDate(2026, 1, 1));
    QCOMPARE(grid(s, "debiti")->model()->rowCount(), 0);
}

void TestScadenze::otherYears()
{
    test::TestEnv env;
    // One instalment in December of this year and one in January of the next, so each year's
    // calendar carries exactly one of them.
    addInvoice(env, QStringLiteral("Rate"),
               {QStringLiteral("2026-12-15"), QStringLiteral("2027-01-15")});
    addPurchase(env, QStringLiteral("Cavi Nord"), 7, QStringLiteral("2025-03-05"));
    accounting::ScadenzeScreen s(env.ctx());
    showScreen(s);
    // The year label is named anno; its text is the year whose marks are shown.
    auto year = [&s] { return s.findChild<QLabel *>(QStringLiteral("anno"))->text(); };
    QCOMPARE(year(), QStringLiteral("2026"));
    QVERIFY(::mark(s, 1, 15).isEmpty());
    QCOMPARE(::mark(s, 12, 15), QStringLiteral("CREDITO"));

    // Next year: its own marks, its 1 January chosen; a click lists next year's day.
    s.findChild<QPushButton *>(QStringLiteral("annoSuccessivo"))->click();
    QCOMPARE(year(), QStringLiteral("2027"));
    QCOMPARE(s.chosenDay(), QDate(2027, 1, 1));
    QCOMPARE(::mark(s, 1, 15), QStringLiteral("CREDITO"));
    QVERIFY(::mark(s, 12, 15).isEmpty());
    click(s, 1, 15);
    QCOMPARE(s.chosenDay(), QDate(2027, 1, 15));
    QCOMPARE(creditIds(s), QStringList{QStringLiteral("Rate")});

    // Two steps back from 2027 reach 2025, the year of the purchase.
    s.findChild<QPushButton *>(QStringLiteral("annoPrecedente"))->click();
    s.findChild<QPushButton *>(QStringLiteral("annoPrecedente"))->click();
    QCOMPARE(year(), QStringLiteral("2025"));
    QCOMPARE(::mark(s, 3, 5), QStringLiteral("DEBITO"));
    // A click in a year other than the clock's lists that year's due invoices, here the 2025
    // purchase.
    click(s, 3, 5);
    QCOMPARE(grid(s, "debiti")->model()->rowCount(), 1);

    // Each activation starts again from this year.
    s.activate();
    QCOMPARE(year(), QStringLiteral("2026"));
    QCOMPARE(s.chosenDay(), QDate(2026, 1, 1));
    // Back in 2026 the 2025 purchase no longer marks 5 March.
    QVERIFY(::mark(s, 3, 5).isEmpty());
}

void TestScadenze::openInvoice()
{
    test::TestEnv env;
    addInvoice(env, QStringLiteral("F-1"), {QStringLiteral("2026-04-30")});
    // F'2 contains an apostrophe, so the emitted ID must come through unchanged.
    addInvoice(env, QStringLiteral("F'2"), {QStringLiteral("2026-04-30")});
    accounting::ScadenzeScreen s(env.ctx());
    showScreen(s);
    click(s, 4, 30);
    // The spy starts after the day click, so only clicks on the credits grid can count.
    QSignalSpy asked(&s, &accounting::ScadenzeScreen::invoiceRequested);
    QTableView *credits = grid(s, "crediti");
    // Row 1 is F'2, the second invoice in stored order; an invalid rectangle would mean the row is
    // not laid out.
    const QRect second = credits->visualRect(credits->model()->index(1, 0));
    QVERIFY(second.isValid());
    // A double click is a press and release followed by a second press that doubles it.
    QTest::mouseClick(credits->viewport(), Qt::LeftButton, {}, second.center());
    QTest::mouseDClick(credits->viewport(), Qt::LeftButton, {}, second.center());
    // Exactly one request: the single click before the double click must not emit anything.
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().first().toString(), QStringLiteral("F'2"));
}

QTEST_MAIN(TestScadenze)
#include "tst_scadenze.moc"
