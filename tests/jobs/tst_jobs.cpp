/*
 * Tests the operation-entry screen over LAVORAZIONI_EURO by clicking its buttons, typing into its
 * fields and reading the table back. Each test builds its own TestEnv, so the table starts empty
 * unless addOperation fills it first. The usual flow is "nw" or "agg", then typing, then "sav",
 * with every dialog recorded in env.dialogs() for the checks instead of shown. Required fields are
 * reported one at a time in a fixed order. Codes are stored upper-cased and duplicates are caught
 * in that form. Costs go in as scaled integers and come back formatted with a comma.
 */
#include "data/database.h"
#include "jobs/inserimentoscreen.h"
#include "support/testenv.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace corvane;

namespace {

QPushButton *command(QWidget *s, const char *name)
{
    return s->findChild<QPushButton *>(QLatin1String(name));
}

QLineEdit *field(QWidget *s, const char *name)
{
    return s->findChild<QLineEdit *>(QLatin1String(name));
}

// Writes straight to the table with the cost already in stored units: 355000 here is what the
// screen itself stores for a typed 35.5.
void addOperation(test::TestEnv &env, const char *code, const char *name, qint64 cost)
{
    test::insertRow(env.ctx().db(), QStringLiteral("LAVORAZIONI_EURO"),
                    QStringList{QStringLiteral("CODICE"), QStringLiteral("OPERAZIONE"), QStringLiteral("COSTO")},
                    {QString::fromLatin1(code), QString::fromLatin1(name), cost});
}

} // namespace

class TestJobs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void requiredFieldsInOrder_data();
    void requiredFieldsInOrder();
    void newOperationSaved();
    void duplicateCodeOnNewRowOnly();
};

void TestJobs::requiredFieldsInOrder_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    // With both fields empty, only the operation's message appears and focus goes to OPERAZIONE,
    // because the first missing field in order is the one reported.
    QTest::newRow("both empty: the operation first") << "" << "" << "Il campo Opreazione è OBBLIGATORIO" << "OPERAZIONE";
    QTest::newRow("cost empty") << "Posa punto luce" << "" << "Il campo Costo è OBBLIGATORIO" << "COSTO";
}

void TestJobs::requiredFieldsInOrder()
{
    QFETCH(QString, operation);
    QFETCH(QString, cost);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    test::TestEnv env;
    jobs::InserimentoScreen s(env.ctx());
    s.show();
    QApplication::setActiveWindow(&s);
    s.activate();
    // QAbstractButton::click emits the click without synthesising mouse events, so no pointer
    // position or window activation is involved.
    command(&s, "nw")->click();
    QTest::keyClicks(field(&s, "CODICE"), QStringLiteral("op1"));
    QTest::keyClicks(field(&s, "OPERAZIONE"), operation);
    QTest::keyClicks(field(&s, "COSTO"), cost);
    command(&s, "sav")->click();
    QCOMPARE(env.dialogs().last().text, message);
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    QVERIFY(s.findChild<QLineEdit *>(focus)->hasFocus());
    QCOMPARE(s.state(), ui::RecordScreen::State::New);
    QSqlDatabase db = env.ctx().db();
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM LAVORAZIONI_EURO")).toInt(), 0);
}

void TestJobs::newOperationSaved()
{
    test::TestEnv env;
    jobs::InserimentoScreen s(env.ctx());
    s.show();
    s.activate();
    command(&s, "nw")->click();
    QTest::keyClicks(field(&s, "CODICE"), QStringLiteral("pl1"));
    QTest::keyClicks(field(&s, "OPERAZIONE"), QStringLiteral("Posa punto luce"));
    QTest::keyClicks(field(&s, "COSTO"), QStringLiteral("35.5")); // the point becomes a comma
    QTest::keyClicks(s.findChild<QPlainTextEdit *>(QStringLiteral("NOTE")), QStringLiteral("cavo \"escluso\""));
    command(&s, "sav")->click();
    QSqlDatabase db = env.ctx().db();
    QSqlQuery q = data::select(db, QStringLiteral("SELECT CODICE, OPERAZIONE, COSTO, NOTE FROM LAVORAZIONI_EURO"));
    QVERIFY(q.next());
    // The code was typed as "pl1" and is stored upper-cased.
    QCOMPARE(q.value(0).toString(), QStringLiteral("PL1"));
    QCOMPARE(q.value(1).toString(), QStringLiteral("Posa punto luce"));
    // 35.5 is stored as 355000, ten thousand times the typed cost, and the field then shows it
    // back as "35,50".
    QCOMPARE(q.value(2).toLongLong(), 355000LL);
    QCOMPARE(q.value(3).toString(), QStringLiteral("cavo \"escluso\""));
    QCOMPARE(field(&s, "COSTO")->text(), QStringLiteral("35,50"));
    QCOMPARE(s.state(), ui::RecordScreen::State::Browse);
}

void TestJobs::duplicateCodeOnNewRowOnly()
{
    test::TestEnv env;
    addOperation(env, "PL1", "Posa punto luce", 355000);
    jobs::InserimentoScreen s(env.ctx());
    s.show();
    QApplication::setActiveWindow(&s);
    s.activate();
    command(&s, "nw")->click();
    // The typed "pl1" clashes with the stored "PL1", so the duplicate check compares codes after
    // upper-casing.
    QTest::keyClicks(field(&s, "CODICE"), QStringLiteral("pl1"));
    QTest::keyClicks(field(&s, "OPERAZIONE"), QStringLiteral("Altra"));
    QTest::keyClicks(field(&s, "COSTO"), QStringLiteral("10"));
    command(&s, "sav")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Codice esistente: usarne un altro!"));
    QCOMPARE(s.state(), ui::RecordScreen::State::New);
    QVERIFY(field(&s, "CODICE")->hasFocus());
    // Cancels the refused new row, returning the screen to browse so that the existing operation
    // can be edited.
    command(&s, "anl")->click();
    // Editing the existing operation keeps its code without the check.
    env.dialogs().clear();
    // Editing the existing row keeps the same code; it is saved with no duplicate message and no
    // dialog at all, and the table still has a single row.
    command(&s, "agg")->click();
    field(&s, "OPERAZIONE")->setText(QStringLiteral("Posa punto luce interrotto"));
    command(&s, "sav")->click();
    QVERIFY(env.dialogs().shown().isEmpty());
    QSqlDatabase db = env.ctx().db();
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT OPERAZIONE FROM LAVORAZIONI_EURO")).toString(),
             QStringLiteral("Posa punto luce interrotto"));
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM LAVORAZIONI_EURO")).toInt(), 1);
}

int runInserimentoTests(int argc, char **argv)
{
    TestJobs t;
    return QTest::qExec(&t, argc, argv);
}
#include "tst_jobs.moc"
