/*
 * Drives the company-data (AziendaScreen), procedure-parameters (ParametriScreen) and tax-code
 * (CFiscaleScreen) screens through their widgets as a user would. It then checks the dialogs
 * shown, the state of the widgets and the rows stored in DITTA and PREFERENZE_EURO. Each test
 * builds its own test::TestEnv, which gives the context, the database, a queue of scripted dialog
 * answers and a record of the dialogs shown. openScreen opens screens with show and activate in
 * the same order as the main window. The helpers find widgets by object name, read values by SQL
 * and retype fields key by key so the validators run. Shared context flags such as
 * OPERAZIONE_IN_CORSO, PARAMETRI_MANCANTI and CHIAMANTE_CF are set or checked directly between
 * steps.
 */
#include "core/theme.h"
#include "data/database.h"
#include "masterdata/aziendascreen.h"
#include "masterdata/cfiscalescreen.h"
#include "masterdata/parametriscreen.h"
#include "support/testenv.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace corvane;
using corvane::masterdata::CFiscaleScreen;
using masterdata::AziendaScreen;
using masterdata::ParametriScreen;

namespace {

// The text columns of DITTA, in the order aziendaSaveStoresBlankInEmptyFields checks them. Each
// one must hold a single blank when nothing was typed into it.
const QStringList kDittaText = {"DENOMINAZIONE", "INDIRIZZO",   "LOCALITA",    "STATO", "PROV",
                                "CAP",           "PARTITA_IVA", "COD_FISCALE", "TEL1",  "TEL2",
                                "FAX",           "CIIAA",       "N_ISCRIZIONE"};
// The flag columns of DITTA, which are also the object names of the matching QCheckBox widgets.
// aziendaFlagsChangeOnlyDuringEdit finds the boxes by these names and reads the same columns back.
const QStringList kDittaFlags = {"C_DEN", "C_IND", "C_LOCA", "C_STATO", "C_PROV", "C_CAP", "C_PIVA",
                                 "C_CF",  "C_T1",  "C_T2",   "C_FAX",   "C_CCIA", "C_NUM"};
// The close question is compared word for word with what the screen shows, so any change to its
// wording must be made here too.
const QString kCloseQuestion = QStringLiteral("Si tenta di chiudere una finestra nella quale "
                                              "risulta attiva un'operazione sui dati: Continuo?");

// Opens a screen as the main window does: shown, then activated.
template <class S> std::unique_ptr<S> openScreen(test::TestEnv &env)
{
    // The screen takes the environment's context, so it shares the database and the flag values
    // that the tests read afterwards.
    auto s = std::make_unique<S>(env.ctx());
    s->resize(1100, 800);
    s->show();
    // The screen is made the active window before activate, because the focus checks
    // (QApplication::focusWidget, focus leaving a field) depend on the window being active.
    QApplication::setActiveWindow(s.get());
    s->activate();
    return s;
}

// Runs a single-value query on the context's database through data::scalar and returns its
// QVariant unchanged. The LOGO check relies on a NULL column coming back as a null variant.
QVariant value(test::TestEnv &env, const QString &sql)
{
    QSqlDatabase db = env.ctx().db();
    return data::scalar(db, sql);
}

int rows(test::TestEnv &env, const QString &table)
{
    // The table name is joined into the SQL as it is, so it must be a real table name. For
    // example, rows(env, "DITTA") is 1 after the first save.
    return value(env, QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
}

void run(test::TestEnv &env, const QString &sql, const QVariantList &values = {})
{
    QSqlDatabase db = env.ctx().db();
    // QVERIFY used inside this helper returns from the helper only. The test itself goes on after
    // a failed setup statement, although the failure is still recorded.
    QVERIFY(data::exec(db, sql, values));
}

QLineEdit *field(QWidget *s, const char *name)
{
    // For data fields the object name is the database column name, for example DENOMINAZIONE.
    // Q_ASSERT stops a debug run at once when a name matches no child.
    auto *e = s->findChild<QLineEdit *>(QLatin1String(name));
    Q_ASSERT(e);
    return e;
}

QPushButton *command(QWidget *s, const char *name)
{
    // Command buttons are found by their object names, such as "edita", "sav", "anl" and
    // "cancell".
    auto *b = s->findChild<QPushButton *>(QLatin1String(name));
    Q_ASSERT(b);
    return b;
}

// Replaces a field's text by typing, so that the key validator runs.
void retype(QLineEdit *e, const QString &text)
{
    // The field gets focus first so the keystrokes reach it and a later focus move runs the
    // screen's checks on leaving. Select-all then Backspace clears the text through the keyboard,
    // unlike setText, which would skip the validator.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
}

QString writePicture(const QString &folder, const QString &name, QColor colour)
{
    // Saves a 40x30 image filled with one colour. QImage::save picks the format from the file
    // suffix, so "logo.jpg" gives a JPEG and "logo.bmp" a bitmap. An empty string comes back when
    // saving fails.
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(colour);
    const QString path = QDir(folder).filePath(name);
    return img.save(path) ? path : QString();
}

// A parameters row as the first "Applica" leaves it, with colours of its own.
void insertParameters(test::TestEnv &env, int text, int fieldColour, int label)
{
    // The tariff 12345000 is in ten-thousandths, that is 1234,5, which the screen shows as
    // "1.234,50". The row also has VAT rates 22, 10, 4 and 0, labour code 'MAN' and FLAG_SCARICO
    // set. The three colours fill the placeholders in order: text, field, label.
    run(env,
        QStringLiteral(
            "INSERT INTO PREFERENZE_EURO (ALIQUOTA_IVA, IVA2, IVA3, IVA4, TARIFFA_ORARIA,"
            " CODICE_MANODOPERA, FLAG_SCARICO, COLORE_TESTO, COLORE_CAMPO, COLORE_LABEL)"
            " VALUES (22, 10, 4, 0, 12345000, 'MAN', 1, ?, ?, ?)"),
        {text, fieldColour, label});
}

// Fills the three fields that "Applica" requires. After saving, "25,50" is stored as 255000 and
// "man" as "MAN".
void fillRequired(ParametriScreen *s)
{
    retype(field(s, "TARIFFA_ORARIA"), QStringLiteral("25,50"));
    retype(field(s, "ALIQUOTA_IVA"), QStringLiteral("22"));
    retype(field(s, "CODICE_MANODOPERA"), QStringLiteral("man"));
}

} // namespace

// Each private slot is one test, run by QTest in the order declared here. A slot with a _data
// companion runs once for every row that companion adds.
class TestMasterdata : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Company data
    void aziendaCommandsAtActivation_data();
    void aziendaCommandsAtActivation();
    void aziendaSaveStoresBlankInEmptyFields();
    void aziendaFlagsChangeOnlyDuringEdit();
    void aziendaCloseDuringEdit_data();
    void aziendaCloseDuringEdit();
    void aziendaLogo();
    void aziendaDelete();
    void aziendaFailedSaveSaysSo();

    // Procedure parameters
    void parametriRequiredFields_data();
    void parametriRequiredFields();
    void parametriFirstStartCreatesRow();
    void parametriKeepsStoredColours();
    void parametriColourChoices_data();
    void parametriColourChoices();
    void parametriTariffTyping_data();
    void parametriTariffTyping();
    void parametriCloseWithoutApply();
    void parametriFailedApplySaysSo();
    void taxCodeBuiltWhileTyping();
    void taxCodePlaces_data();
    void taxCodePlaces();
    void taxCodeDateMessages();
    void taxCodeAccentWarning();
    void taxCodeGoesToTheCaller();
};

// A failure injected with failWrites must leave the screen in edit, with the typed text kept and
// the stored row unchanged. Once allowWrites lifts the failure, the same "sav" click succeeds
// without entering edit again.
void TestMasterdata::aziendaFailedSaveSaysSo()
{
    test::TestEnv env;
    run(env, QStringLiteral("INSERT INTO DITTA (DENOMINAZIONE) VALUES ('Elettro Rossi')"));
    auto s = openScreen<AziendaScreen>(env);
    QSqlDatabase db = env.ctx().db();
    // From here on, every UPDATE on DITTA fails with "disco pieno", and the screen puts that text
    // at the end of its error message.
    test::failWrites(db, QStringLiteral("DITTA"), QStringLiteral("UPDATE"), QStringLiteral("disco pieno"));
    command(s.get(), "edita")->click();
    field(s.get(), "DENOMINAZIONE")->clear();
    test::typeText(field(s.get(), "DENOMINAZIONE"), QStringLiteral("Elettro Bianchi"));
    command(s.get(), "sav")->click();
    // texts() holds every dialog shown, so comparing it with a one-item list also proves that no
    // other message appeared.
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Impossibile registrare i dati: disco pieno")});
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    // Still editing, with what was typed; nothing claimed saved.
    QCOMPARE(s->state(), ui::RecordScreen::State::Edit);
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
    QCOMPARE(field(s.get(), "DENOMINAZIONE")->text(), QStringLiteral("Elettro Bianchi"));
    QVERIFY(command(s.get(), "sav")->isEnabled());
    QVERIFY(!command(s.get(), "edita")->isEnabled());
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT DENOMINAZIONE FROM DITTA")).toString(),
             QStringLiteral("Elettro Rossi"));

    // Only UPDATE failures were injected, so lifting them brings back normal saving on the same
    // connection.
    test::allowWrites(db, QStringLiteral("DITTA"), QStringLiteral("UPDATE"));
    command(s.get(), "sav")->click();
    // The successful save returns the screen to Browse and enables "edita" again.
    QCOMPARE(s->state(), ui::RecordScreen::State::Browse);
    QVERIFY(command(s.get(), "edita")->isEnabled());
    QCOMPARE(data::scalar(db, QStringLiteral("SELECT DENOMINAZIONE FROM DITTA")).toString(),
             QStringLiteral("Elettro Bianchi"));
}

// Activation runs once with an empty table and once with a stored row, because whether "cancell"
// is enabled depends on a row being loaded.
void TestMasterdata::aziendaCommandsAtActivation_data()
{
    QTest::addColumn<bool>("withRow");
    QTest::newRow("no row") << false;
    QTest::newRow("row") << true;
}

void TestMasterdata::aziendaCommandsAtActivation()
{
    QFETCH(bool, withRow);
    test::TestEnv env;
    if (withRow)
        run(env, QStringLiteral("INSERT INTO DITTA (DENOMINAZIONE) VALUES ('Elettro Rossi')"));
    auto s = openScreen<AziendaScreen>(env);

    QVERIFY(command(s.get(), "edita")->isEnabled());
    // "cancell" is enabled only when a row was loaded. "edita" is enabled either way, so an edit
    // can create the first row.
    QCOMPARE(command(s.get(), "cancell")->isEnabled(), withRow);
    // Every edit-only command, including the logo buttons ("immagine", "LEVA") and the flag
    // buttons ("att", "tut"), is disabled while browsing. QVERIFY2 prints the name of the button
    // that failed.
    for (const char *off : {"sav", "anl", "immagine", "LEVA", "att", "tut"})
        QVERIFY2(!command(s.get(), off)->isEnabled(), off);
    QCOMPARE(field(s.get(), "DENOMINAZIONE")->text(),
             withRow ? QStringLiteral("Elettro Rossi") : QString());
    QVERIFY(field(s.get(), "DENOMINAZIONE")->isReadOnly());

    // Entering edit sets the shared OPERAZIONE_IN_CORSO flag, swaps which commands are enabled,
    // unlocks the fields and puts focus on DENOMINAZIONE.
    command(s.get(), "edita")->click();
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
    QVERIFY(!command(s.get(), "edita")->isEnabled());
    QVERIFY(!command(s.get(), "cancell")->isEnabled());
    for (const char *on : {"sav", "anl", "immagine", "LEVA", "att", "tut"})
        QVERIFY2(command(s.get(), on)->isEnabled(), on);
    QVERIFY(!field(s.get(), "DENOMINAZIONE")->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), field(s.get(), "DENOMINAZIONE"));

    // Coming back to the front during the edit leaves the edit's commands alone.
    s->activate();
    QVERIFY(command(s.get(), "sav")->isEnabled());
    QVERIFY(!command(s.get(), "edita")->isEnabled());
}

// Text columns left empty must be saved as one blank, not as empty text or NULL. Typed text passes
// through the field validators before it is stored.
void TestMasterdata::aziendaSaveStoresBlankInEmptyFields()
{
    test::TestEnv env;
    auto s = openScreen<AziendaScreen>(env);
    command(s.get(), "edita")->click();
    QTest::keyClicks(field(s.get(), "DENOMINAZIONE"), QStringLiteral("Elettro Rossi & C."));
    // The validators reshape the input: "mi1" becomes "MI" (uppercased, digit dropped), "20a100"
    // loses its letter to give "20100", and the tax code is uppercased.
    QTest::keyClicks(field(s.get(), "PROV"), QStringLiteral("mi1"));
    QTest::keyClicks(field(s.get(), "CAP"), QStringLiteral("20a100"));
    QTest::keyClicks(field(s.get(), "COD_FISCALE"), QStringLiteral("rssmra80a01f205x"));
    // A new record starts with every box unchecked, so these two clicks leave only C_DEN and C_CAP
    // true.
    s->findChild<QCheckBox *>(QStringLiteral("C_DEN"))->click();
    s->findChild<QCheckBox *>(QStringLiteral("C_CAP"))->click();
    command(s.get(), "sav")->click();

    QCOMPARE(rows(env, QStringLiteral("DITTA")), 1);
    QSqlDatabase db = env.ctx().db();
    QSqlQuery q = data::select(db, QStringLiteral("SELECT * FROM DITTA"));
    QVERIFY(q.next());
    const QMap<QString, QString> typed = {{"DENOMINAZIONE", "Elettro Rossi & C."},
                                          {"PROV", "MI"},
                                          {"CAP", "20100"},
                                          {"COD_FISCALE", "RSSMRA80A01F205X"}};
    // typed.value falls back to a single space, so every column that was not typed into must hold
    // " ".
    for (const QString &column : kDittaText)
        QCOMPARE(q.value(column).toString(), typed.value(column, QStringLiteral(" ")));
    for (const QString &flag : kDittaFlags)
        QCOMPARE(q.value(flag).toBool(),
                 flag == QLatin1String("C_DEN") || flag == QLatin1String("C_CAP"));
    // No picture was chosen, so LOGO stays NULL.
    QVERIFY(q.value(QStringLiteral("LOGO")).isNull());

    // After the save the screen is back in browse: the flag is cleared, the fields are read-only,
    // and "cancell" is now enabled because a row exists.
    QVERIFY(!env.ctx().values.OPERAZIONE_IN_CORSO);
    QVERIFY(field(s.get(), "INDIRIZZO")->isReadOnly());
    QVERIFY(command(s.get(), "edita")->isEnabled());
    QVERIFY(command(s.get(), "cancell")->isEnabled());
    QVERIFY(!command(s.get(), "sav")->isEnabled());

    // A second edit changes the same row.
    command(s.get(), "edita")->click();
    retype(field(s.get(), "INDIRIZZO"), QStringLiteral("Via Roma 1"));
    command(s.get(), "sav")->click();
    // The row count stays at 1, so the second save updated the row instead of inserting one, and
    // the untouched DENOMINAZIONE keeps its value.
    QCOMPARE(rows(env, QStringLiteral("DITTA")), 1);
    QCOMPARE(value(env, QStringLiteral("SELECT INDIRIZZO FROM DITTA")).toString(),
             QStringLiteral("Via Roma 1"));
    QCOMPARE(value(env, QStringLiteral("SELECT DENOMINAZIONE FROM DITTA")).toString(),
             QStringLiteral("Elettro Rossi & C."));
}

// The checkboxes show the stored flags and are disabled outside edit. "att" checks them all, "tut"
// clears them all, and "anl" cancels the edit and reloads the stored values.
void TestMasterdata::aziendaFlagsChangeOnlyDuringEdit()
{
    test::TestEnv env;
    run(env,
        QStringLiteral("INSERT INTO DITTA (DENOMINAZIONE, C_FAX) VALUES ('Elettro Rossi', 1)"));
    auto s = openScreen<AziendaScreen>(env);
    // The boxes are collected once, in kDittaFlags order, so flags.first() is C_DEN.
    const QList<QCheckBox *> flags = [&] {
        QList<QCheckBox *> out;
        for (const QString &f : kDittaFlags)
            out << s->findChild<QCheckBox *>(f);
        return out;
    }();
    for (QCheckBox *f : flags) {
        QVERIFY(!f->isEnabled());
        QCOMPARE(f->isChecked(), f->objectName() == QLatin1String("C_FAX"));
    }

    command(s.get(), "edita")->click();
    for (QCheckBox *f : flags)
        QVERIFY(f->isEnabled());
    // "att" sets every flag, so after saving each column in kDittaFlags reads true. Each column is
    // read separately so QVERIFY2 can name the one that failed.
    command(s.get(), "att")->click();
    command(s.get(), "sav")->click();
    for (const QString &f : kDittaFlags)
        QVERIFY2(value(env, QStringLiteral("SELECT %1 FROM DITTA").arg(f)).toBool(), qPrintable(f));
    for (QCheckBox *f : flags)
        QVERIFY(!f->isEnabled());

    // Clearing them all and then cancelling keeps what is stored.
    command(s.get(), "edita")->click();
    command(s.get(), "tut")->click();
    QVERIFY(!flags.first()->isChecked());
    // "anl" cancels the edit: the boxes show the stored values again (all checked) and are locked.
    command(s.get(), "anl")->click();
    for (QCheckBox *f : flags) {
        QVERIFY(f->isChecked());
        QVERIFY(!f->isEnabled());
    }
    QCOMPARE(value(env, QStringLiteral("SELECT C_DEN FROM DITTA")).toBool(), true);
}

// The four cases close an edit on an existing row or on a new one, answering No or Yes to the
// close question.
void TestMasterdata::aziendaCloseDuringEdit_data()
{
    QTest::addColumn<bool>("withRow");
    QTest::addColumn<bool>("answer");
    QTest::newRow("row, No") << true << false;
    QTest::newRow("row, Yes") << true << true;
    QTest::newRow("new row, No") << false << false;
    QTest::newRow("new row, Yes") << false << true;
}

void TestMasterdata::aziendaCloseDuringEdit()
{
    QFETCH(bool, withRow);
    QFETCH(bool, answer);
    test::TestEnv env;
    if (withRow)
        run(env, QStringLiteral("INSERT INTO DITTA (DENOMINAZIONE) VALUES ('Vecchia')"));
    auto s = openScreen<AziendaScreen>(env);
    // The spy counts emissions of ui::Screen::closed: the Yes branch expects one, the No branch
    // none.
    QSignalSpy closed(s.get(), &ui::Screen::closed);
    command(s.get(), "edita")->click();
    QTest::keyClicks(field(s.get(), "DENOMINAZIONE"), QStringLiteral("Nuova"));
    // The field's text is read back rather than assumed, because the validator may change what was
    // typed.
    const QString typed = field(s.get(), "DENOMINAZIONE")->text();

    // The queued answer goes to the next question dialog, and close() returns that same answer:
    // Yes closes the window, No keeps it open.
    env.dialogs().queue(answer);
    QCOMPARE(s->close(), answer);
    QCOMPARE(env.dialogs().last().text, kCloseQuestion);
    QVERIFY(env.dialogs().last().isQuestion);

    // Yes drops the edit: the flag is cleared and the field shows the stored name again, or
    // nothing when there was no row.
    if (answer) {
        QCOMPARE(closed.count(), 1);
        QVERIFY(!env.ctx().values.OPERAZIONE_IN_CORSO);
        QCOMPARE(field(s.get(), "DENOMINAZIONE")->text(),
                 withRow ? QStringLiteral("Vecchia") : QString());
    } else {
        QVERIFY(s->isVisible());
        QCOMPARE(closed.count(), 0);
        QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
        // Refusing to close also leaves SALTA_CLIC set in the context.
        QVERIFY(env.ctx().values.SALTA_CLIC);
        QCOMPARE(field(s.get(), "DENOMINAZIONE")->text(), typed);
        QVERIFY(command(s.get(), "sav")->isEnabled());
    }
    // Nothing is written either way.
    QCOMPARE(rows(env, QStringLiteral("DITTA")), withRow ? 1 : 0);
    if (withRow)
        QCOMPARE(value(env, QStringLiteral("SELECT DENOMINAZIONE FROM DITTA")).toString(),
                 QStringLiteral("Vecchia"));

    if (!answer) {
        // The kept edit still saves.
        command(s.get(), "sav")->click();
        // After a No the edit is intact, so "sav" writes the typed name, including in the case
        // with no stored row.
        QCOMPARE(value(env, QStringLiteral("SELECT DENOMINAZIONE FROM DITTA")).toString(), typed);
    }
}

// "immagine" takes a file path from the dialog queue. A missing file gives a warning, and an
// unreadable file gives an error while keeping the current logo. Saving stores the image in
// DITTA.LOGO, and "LEVA" removes the logo after the user confirms.
void TestMasterdata::aziendaLogo()
{
    test::TestEnv env;
    // QTemporaryDir deletes the picture files when the test ends.
    QTemporaryDir pictures;
    const QString jpg = writePicture(pictures.path(), QStringLiteral("logo.jpg"), Qt::red);
    const QString bmp = writePicture(pictures.path(), QStringLiteral("logo.bmp"), Qt::blue);
    // This file has a picture suffix but text content, to reach the "not an image" error.
    const QString notPicture = QDir(pictures.path()).filePath(QStringLiteral("testo.jpg"));
    {
        QFile f(notPicture);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    // writePicture returns an empty string on failure, so the test stops here if either image
    // could not be written.
    QVERIFY(!jpg.isEmpty() && !bmp.isEmpty());

    auto s = openScreen<AziendaScreen>(env);
    command(s.get(), "edita")->click();

    // A file that does not exist.
    env.dialogs().queue(QDir(pictures.path()).filePath(QStringLiteral("manca.jpg")));
    command(s.get(), "immagine")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Il file non esiste!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    QVERIFY(s->logo().isNull());
    // Choosing a file must not change the working directory. It must still be the environment's
    // folder, compared in canonical form.
    QCOMPARE(QDir::currentPath(), QDir(env.folder()).canonicalPath());

    // A real picture, then one that cannot be read: the first stays.
    env.dialogs().queue(jpg);
    command(s.get(), "immagine")->click();
    QCOMPARE(s->logo().size(), QSize(40, 30));
    // The dialog record is cleared first so that last() below can only be the new error.
    env.dialogs().clear();
    env.dialogs().queue(notPicture);
    command(s.get(), "immagine")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Errore, questo non è un file immagine"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(s->logo().size(), QSize(40, 30));

    command(s.get(), "sav")->click();
    // The stored bytes are decoded back into an image. The red check uses thresholds because JPEG
    // compression shifts the colours slightly.
    const QImage stored =
        QImage::fromData(value(env, QStringLiteral("SELECT LOGO FROM DITTA")).toByteArray());
    QCOMPARE(stored.size(), QSize(40, 30));
    QVERIFY(qRed(stored.pixel(5, 5)) > 200 && qBlue(stored.pixel(5, 5)) < 60);

    // Replacing it with a bitmap; "Elimina" answered No keeps it, Yes clears it.
    command(s.get(), "edita")->click();
    env.dialogs().queue(bmp);
    command(s.get(), "immagine")->click();
    QVERIFY(qBlue(s->logo().pixel(5, 5)) > 200);
    // false answers the deletion question with No.
    env.dialogs().queue(false);
    command(s.get(), "LEVA")->click();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Confermi la cancellazione dell'immagine?"));
    QVERIFY(!s->logo().isNull());
    command(s.get(), "sav")->click();
    QVERIFY(
        qBlue(QImage::fromData(value(env, QStringLiteral("SELECT LOGO FROM DITTA")).toByteArray())
                  .pixel(5, 5)) > 200);

    command(s.get(), "edita")->click();
    env.dialogs().queue(true);
    command(s.get(), "LEVA")->click();
    QVERIFY(s->logo().isNull());
    // With no logo shown there is nothing to ask.
    env.dialogs().clear();
    command(s.get(), "LEVA")->click();
    // An empty shown() list proves that no question was asked.
    QVERIFY(env.dialogs().shown().isEmpty());
    command(s.get(), "sav")->click();
    // Saving with no logo stores NULL, not an empty blob.
    QVERIFY(value(env, QStringLiteral("SELECT LOGO FROM DITTA")).isNull());
}

// Deleting asks for confirmation first. No keeps the row. Yes removes it, clears the fields and
// flags and leaves "edita" usable, so the next save inserts a new row.
void TestMasterdata::aziendaDelete()
{
    test::TestEnv env;
    run(env,
        QStringLiteral("INSERT INTO DITTA (DENOMINAZIONE, C_DEN) VALUES ('Elettro Rossi', 1)"));
    auto s = openScreen<AziendaScreen>(env);

    env.dialogs().queue(false);
    command(s.get(), "cancell")->click();
    // The expected text ends with a space and is compared exactly.
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Confermi cancellazione "));
    QCOMPARE(rows(env, QStringLiteral("DITTA")), 1);

    env.dialogs().queue(true);
    command(s.get(), "cancell")->click();
    QCOMPARE(rows(env, QStringLiteral("DITTA")), 0);
    QVERIFY(field(s.get(), "DENOMINAZIONE")->text().isEmpty());
    QVERIFY(!s->findChild<QCheckBox *>(QStringLiteral("C_DEN"))->isChecked());
    QVERIFY(!command(s.get(), "cancell")->isEnabled());
    QVERIFY(command(s.get(), "edita")->isEnabled());

    // The next edit starts a new row.
    command(s.get(), "edita")->click();
    QTest::keyClicks(field(s.get(), "DENOMINAZIONE"), QStringLiteral("Nuova"));
    command(s.get(), "sav")->click();
    QCOMPARE(rows(env, QStringLiteral("DITTA")), 1);
    QCOMPARE(value(env, QStringLiteral("SELECT DENOMINAZIONE FROM DITTA")).toString(),
             QStringLiteral("Nuova"));
}

// Each row leaves one or more required fields empty. The message must name the first missing field
// in the check order (tariff, VAT 1, labour code), and focus must land on that field.
void TestMasterdata::parametriRequiredFields_data()
{
    QTest::addColumn<QString>("tariff");
    QTest::addColumn<QString>("vat1");
    QTest::addColumn<QString>("labourCode");
    QTest::addColumn<QString>("emptyField");
    QTest::addColumn<QString>("message");
    QTest::newRow("tariff") << ""
                            << "22"
                            << "MAN"
                            << "TARIFFA_ORARIA"
                            << "Il dato relativo alla Tariffa oraria è obbligatorio";
    QTest::newRow("vat 1") << "25"
                           << ""
                           << "MAN"
                           << "ALIQUOTA_IVA"
                           << "Il dato relativo all'aliquota Iva 1 è obbligatorio";
    QTest::newRow("labour code") << "25"
                                 << "22"
                                 << ""
                                 << "CODICE_MANODOPERA"
                                 << "Indicare obbligatoriamente il Codice Manodopera";
    // The tariff is checked first.
    QTest::newRow("all") << ""
                         << ""
                         << ""
                         << "TARIFFA_ORARIA"
                         << "Il dato relativo alla Tariffa oraria è obbligatorio";
}

void TestMasterdata::parametriRequiredFields()
{
    QFETCH(QString, tariff);
    QFETCH(QString, vat1);
    QFETCH(QString, labourCode);
    QFETCH(QString, emptyField);
    QFETCH(QString, message);
    test::TestEnv env;
    // PARAMETRI_MANCANTI is set as on a start with no parameters row. It must stay set until an
    // "Applica" succeeds.
    env.ctx().values.PARAMETRI_MANCANTI = true;
    auto s = openScreen<ParametriScreen>(env);
    QSignalSpy closed(s.get(), &ui::Screen::closed);
    QTest::keyClicks(field(s.get(), "TARIFFA_ORARIA"), tariff);
    QTest::keyClicks(field(s.get(), "ALIQUOTA_IVA"), vat1);
    QTest::keyClicks(field(s.get(), "CODICE_MANODOPERA"), labourCode);

    command(s.get(), "sav")->click();
    // Exactly one message appears, so each click reports only the first missing field.
    QCOMPARE(env.dialogs().shown().size(), 1);
    QCOMPARE(env.dialogs().last().text, message);
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QCOMPARE(rows(env, QStringLiteral("PREFERENZE_EURO")), 0);
    QVERIFY(s->isVisible());
    QCOMPARE(closed.count(), 0);
    QVERIFY(command(s.get(), "sav")->isEnabled());
    QVERIFY(env.ctx().values.PARAMETRI_MANCANTI);
    QLineEdit *missing = s->findChild<QLineEdit *>(emptyField);
    QVERIFY(!missing->isReadOnly());
    QCOMPARE(QApplication::focusWidget(), missing);

    // Filling it in lets the next "Applica" through.
    retype(missing, emptyField == QLatin1String("CODICE_MANODOPERA") ? QStringLiteral("MAN")
                                                                     : QStringLiteral("22"));
    // In the "all" row, retyping the tariff alone is not enough, so the other two fields are
    // filled as well before the second "Applica".
    if (emptyField == QLatin1String("TARIFFA_ORARIA") && vat1.isEmpty()) {
        retype(field(s.get(), "ALIQUOTA_IVA"), QStringLiteral("22"));
        retype(field(s.get(), "CODICE_MANODOPERA"), QStringLiteral("MAN"));
    }
    // A successful "Applica" inserts the row and closes the screen.
    command(s.get(), "sav")->click();
    QCOMPARE(rows(env, QStringLiteral("PREFERENZE_EURO")), 1);
    QCOMPARE(closed.count(), 1);
}

// A failed INSERT reports the database error, keeps the screen open and leaves PARAMETRI_MANCANTI
// set. A second click succeeds once writes are allowed again.
void TestMasterdata::parametriFailedApplySaysSo()
{
    test::TestEnv env;
    env.ctx().values.PARAMETRI_MANCANTI = true;
    auto s = openScreen<ParametriScreen>(env);
    QSignalSpy closed(s.get(), &ui::Screen::closed);
    QSqlDatabase db = env.ctx().db();
    test::failWrites(db, QStringLiteral("PREFERENZE_EURO"), QStringLiteral("INSERT"), QStringLiteral("disco pieno"));
    fillRequired(s.get());
    command(s.get(), "sav")->click();
    QCOMPARE(env.dialogs().texts(), QStringList{QStringLiteral("Impossibile registrare i dati: disco pieno")});
    QCOMPARE(rows(env, QStringLiteral("PREFERENZE_EURO")), 0);
    QVERIFY(env.ctx().values.PARAMETRI_MANCANTI);
    QCOMPARE(closed.count(), 0);
    QVERIFY(command(s.get(), "sav")->isEnabled());

    test::allowWrites(db, QStringLiteral("PREFERENZE_EURO"), QStringLiteral("INSERT"));
    command(s.get(), "sav")->click();
    QCOMPARE(rows(env, QStringLiteral("PREFERENZE_EURO")), 1);
    QVERIFY(!env.ctx().values.PARAMETRI_MANCANTI);
}

// On a first start, "Applica" inserts one row from the required fields, the checkbox and the
// default colours, then clears PARAMETRI_MANCANTI and closes the screen.
void TestMasterdata::parametriFirstStartCreatesRow()
{
    test::TestEnv env;
    env.ctx().values.PARAMETRI_MANCANTI = true;
    auto s = openScreen<ParametriScreen>(env);
    QSignalSpy closed(s.get(), &ui::Screen::closed);

    // The defaults are what will be stored, so that is what the samples show,
    // and the fields are readable although the theme found no colours.
    QCOMPARE(s->shownColour(ParametriScreen::Text), core::kDefaultTextColour);
    QCOMPARE(s->shownColour(ParametriScreen::Field), core::kDefaultFieldColour);
    QCOMPARE(s->shownColour(ParametriScreen::Label), core::kDefaultLabelColour);
    auto *sample = s->findChild<QLabel *>(QStringLiteral("textSample"));
    // The sample's background shows the default field colour, which is the grey 192,192,192.
    QCOMPARE(sample->grab().toImage().pixelColor(2, 2), QColor(192, 192, 192));
    QLineEdit *tariff = field(s.get(), "TARIFFA_ORARIA");
    QCOMPARE(tariff->grab().toImage().pixelColor(2, 2), QColor(192, 192, 192));
    QVERIFY(!tariff->isReadOnly());

    fillRequired(s.get());
    // The checkbox starts unchecked on a first start, so one click stores FLAG_SCARICO as 1.
    s->findChild<QCheckBox *>(QStringLiteral("FLAG_SCARICO"))->click();
    command(s.get(), "sav")->click();

    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(rows(env, QStringLiteral("PREFERENZE_EURO")), 1);
    QSqlDatabase db = env.ctx().db();
    QSqlQuery q = data::select(db, QStringLiteral("SELECT * FROM PREFERENZE_EURO"));
    QVERIFY(q.next());
    QCOMPARE(q.value("ALIQUOTA_IVA").toInt(), 22);
    // The empty VAT fields 2–4 are stored as 0, not as NULL.
    for (const char *vat : {"IVA2", "IVA3", "IVA4"}) {
        QVERIFY2(!q.value(vat).isNull(), vat);
        QCOMPARE(q.value(vat).toInt(), 0);
    }
    // "25,50" in ten-thousandths: 25.50 × 10000 = 255000.
    QCOMPARE(q.value("TARIFFA_ORARIA").toLongLong(), 255000LL);
    QCOMPARE(q.value("CODICE_MANODOPERA").toString(), QStringLiteral("MAN"));
    QCOMPARE(q.value("FLAG_SCARICO").toInt(), 1);
    // The default colours are stored as 0 for text, 12632256 for field and 0 for label, the same
    // numbers the "defaults" row of parametriColourChoices expects.
    QCOMPARE(q.value("COLORE_TESTO").toInt(), 0);
    QCOMPARE(q.value("COLORE_CAMPO").toInt(), 12632256);
    QCOMPARE(q.value("COLORE_LABEL").toInt(), 0);

    QVERIFY(!env.ctx().values.PARAMETRI_MANCANTI);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!s->isVisible());
}

// Opening over an existing row loads its values and colours. Saving after changing only IVA2
// rewrites the row with every other column and colour unchanged.
void TestMasterdata::parametriKeepsStoredColours()
{
    test::TestEnv env;
    // Colours are stored as the integers core::toBgr returns. Using the same helper here keeps the
    // expected values in step with the screen's storage form.
    const int text = core::toBgr({0, 0, 128});
    const int fieldColour = core::toBgr({255, 255, 224});
    const int label = core::toBgr({0, 128, 0});
    insertParameters(env, text, fieldColour, label);
    auto s = openScreen<ParametriScreen>(env);

    // 12345000 ten-thousandths is 1234.5, shown with a dot between thousands and two decimals
    // after the comma.
    QCOMPARE(field(s.get(), "TARIFFA_ORARIA")->text(), QStringLiteral("1.234,50"));
    QVERIFY(s->findChild<QCheckBox *>(QStringLiteral("FLAG_SCARICO"))->isChecked());
    QVERIFY(!s->workingColour(ParametriScreen::Field));
    // The sample label's background shows the stored field colour (255,255,224), not the default.
    QCOMPARE(
        s->findChild<QLabel *>(QStringLiteral("textSample"))->grab().toImage().pixelColor(2, 2),
        QColor(255, 255, 224));

    retype(field(s.get(), "IVA2"), QStringLiteral("5"));
    command(s.get(), "sav")->click();

    QVERIFY(env.dialogs().shown().isEmpty());
    QCOMPARE(rows(env, QStringLiteral("PREFERENZE_EURO")), 1);
    QSqlDatabase db = env.ctx().db();
    QSqlQuery q = data::select(db, QStringLiteral("SELECT * FROM PREFERENZE_EURO"));
    QVERIFY(q.next());
    QCOMPARE(q.value("IVA2").toInt(), 5);
    QCOMPARE(q.value("IVA3").toInt(), 4);
    QCOMPARE(q.value("TARIFFA_ORARIA").toLongLong(), 12345000LL);
    QCOMPARE(q.value("FLAG_SCARICO").toInt(), 1);
    QCOMPARE(q.value("COLORE_TESTO").toInt(), text);
    QCOMPARE(q.value("COLORE_CAMPO").toInt(), fieldColour);
    QCOMPARE(q.value("COLORE_LABEL").toInt(), label);
}

// Each row names one action and the three colour integers expected after it. A colour the action
// does not touch keeps the stored value that the test inserted.
void TestMasterdata::parametriColourChoices_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("text");
    QTest::addColumn<int>("fieldColour");
    QTest::addColumn<int>("label");
    const int storedText = core::toBgr({0, 0, 128});
    const int storedField = core::toBgr({255, 255, 224});
    const int storedLabel = core::toBgr({0, 128, 0});
    // "defaults" resets all three colours to the default numbers.
    QTest::newRow("Colori predefiniti") << "defaults" << 0 << 12632256 << 0;
    // Swatch object names count from 0, so "textSwatch1" is the second text swatch, as the row
    // name says.
    QTest::newRow("text swatch 2")
        << "textSwatch1" << core::toBgr({255, 255, 0}) << storedField << storedLabel;
    QTest::newRow("field swatch 3")
        << "fieldSwatch2" << storedText << core::toBgr({109, 154, 203}) << storedLabel;
    // The seventh label swatch ("labelSwatch6") is expected to give 0.
    QTest::newRow("label swatch 7") << "labelSwatch6" << storedText << storedField << 0;
    // The custom rows queue the colour (10,20,30) as the colour dialog's answer.
    QTest::newRow("custom text") << "textCustom" << core::toBgr({10, 20, 30}) << storedField
                                 << storedLabel;
    QTest::newRow("custom field") << "fieldCustom" << storedText << core::toBgr({10, 20, 30})
                                  << storedLabel;
    QTest::newRow("custom label") << "labelCustom" << storedText << storedField
                                  << core::toBgr({10, 20, 30});
    // A cancelled dialog, answered with a null QVariant, leaves all three stored colours
    // unchanged.
    QTest::newRow("custom cancelled")
        << "cancelledCustom" << storedText << storedField << storedLabel;
}

void TestMasterdata::parametriColourChoices()
{
    QFETCH(QString, action);
    QFETCH(int, text);
    QFETCH(int, fieldColour);
    QFETCH(int, label);
    test::TestEnv env;
    insertParameters(env, core::toBgr({0, 0, 128}), core::toBgr({255, 255, 224}),
                     core::toBgr({0, 128, 0}));
    auto s = openScreen<ParametriScreen>(env);

    if (action == QLatin1String("defaults")) {
        command(s.get(), "defaultColours")->click();
        // Shown at once on the fields too.
        QCOMPARE(field(s.get(), "IVA2")->grab().toImage().pixelColor(2, 2), QColor(192, 192, 192));
    } else if (action.endsWith(QLatin1String("Custom"))) {
        // The cancelled row clicks "textCustom" but queues a null answer instead of a colour.
        const bool cancelled = action.startsWith(QLatin1String("cancelled"));
        env.dialogs().queue(cancelled ? QVariant() : QVariant(QColor(10, 20, 30)));
        command(s.get(), qPrintable(cancelled ? QStringLiteral("textCustom") : action))->click();
        // pendingAnswers() of 0 proves the button really opened the dialog and used up the queued
        // answer.
        QCOMPARE(env.dialogs().pendingAnswers(), 0);
    } else {
        auto *swatch = s->findChild<QToolButton *>(action);
        QVERIFY(swatch);
        QTest::mouseClick(swatch, Qt::LeftButton);
    }
    QCOMPARE(s->shownColour(ParametriScreen::Text), text);
    QCOMPARE(s->shownColour(ParametriScreen::Field), fieldColour);
    QCOMPARE(s->shownColour(ParametriScreen::Label), label);
    // fromBgr turns the expected integer back into RGB so it can be compared with the sample's
    // background pixel.
    const core::Rgb bg = core::fromBgr(fieldColour);
    QCOMPARE(
        s->findChild<QLabel *>(QStringLiteral("textSample"))->grab().toImage().pixelColor(2, 2),
        QColor(bg.r, bg.g, bg.b));

    // Saving writes whatever colours the screen shows at that moment, checked column by column.
    command(s.get(), "sav")->click();
    QCOMPARE(value(env, QStringLiteral("SELECT COLORE_TESTO FROM PREFERENZE_EURO")).toInt(), text);
    QCOMPARE(value(env, QStringLiteral("SELECT COLORE_CAMPO FROM PREFERENZE_EURO")).toInt(),
             fieldColour);
    QCOMPARE(value(env, QStringLiteral("SELECT COLORE_LABEL FROM PREFERENZE_EURO")).toInt(), label);
}

void TestMasterdata::parametriTariffTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<qlonglong>("stored"); // ten-thousandths
    // "25,505": the third decimal is refused, leaving 25,50, which is stored as 255000.
    QTest::newRow("three decimals") << "25,505"
                                    << "25,50" << 255000LL;
    QTest::newRow("whole") << "125"
                           << "125" << 1250000LL;
    // A typed point becomes a comma: 25,5 is stored as 255000.
    QTest::newRow("point becomes comma") << "25.5"
                                         << "25,5" << 255000LL;
    // "7,1,999": the second comma is dropped and digits stop after two decimals, giving 7,19,
    // stored as 71900.
    QTest::newRow("many decimals, second comma dropped") << "7,1,999"
                                                         << "7,19" << 71900LL;
    // The letter is ignored, leaving "30", stored as 300000.
    QTest::newRow("letters dropped") << "3a0"
                                     << "30" << 300000LL;
}

void TestMasterdata::parametriTariffTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(qlonglong, stored);
    test::TestEnv env;
    env.ctx().values.PARAMETRI_MANCANTI = true;
    auto s = openScreen<ParametriScreen>(env);
    retype(field(s.get(), "ALIQUOTA_IVA"), QStringLiteral("22"));
    retype(field(s.get(), "CODICE_MANODOPERA"), QStringLiteral("MAN"));
    QLineEdit *tariff = field(s.get(), "TARIFFA_ORARIA");
    tariff->setFocus();
    // The text is typed key by key so the tariff validator handles each character.
    QTest::keyClicks(tariff, typed);
    QCOMPARE(tariff->text(), shown);
    // The cursor must stay at the end after the validator rewrites the text.
    QCOMPARE(tariff->cursorPosition(), int(shown.size()));

    command(s.get(), "sav")->click();
    QCOMPARE(value(env, QStringLiteral("SELECT TARIFFA_ORARIA FROM PREFERENZE_EURO")).toLongLong(),
             stored);
}

// Closing without "Applica" asks nothing and writes nothing. It also leaves another screen's
// OPERAZIONE_IN_CORSO set as it was.
void TestMasterdata::parametriCloseWithoutApply()
{
    test::TestEnv env;
    insertParameters(env, 0, 12632256, 0);
    auto s = openScreen<ParametriScreen>(env);
    QSignalSpy closed(s.get(), &ui::Screen::closed);
    retype(field(s.get(), "ALIQUOTA_IVA"), QStringLiteral("4"));
    s->findChild<QCheckBox *>(QStringLiteral("FLAG_SCARICO"))->click();
    command(s.get(), "defaultColours")->click();
    // Another screen's edit in progress is no concern of this one.
    env.ctx().values.OPERAZIONE_IN_CORSO = true;

    QVERIFY(s->close());
    QCOMPARE(closed.count(), 1);
    QVERIFY(env.dialogs().shown().isEmpty());
    QVERIFY(env.ctx().values.OPERAZIONE_IN_CORSO);
    // ALIQUOTA_IVA is still 22 and FLAG_SCARICO still 1, the values written by insertParameters.
    QCOMPARE(value(env, QStringLiteral("SELECT ALIQUOTA_IVA FROM PREFERENZE_EURO")).toInt(), 22);
    QCOMPARE(value(env, QStringLiteral("SELECT FLAG_SCARICO FROM PREFERENZE_EURO")).toInt(), 1);
    QCOMPARE(rows(env, QStringLiteral("PREFERENZE_EURO")), 1);
}

// The code is rebuilt after every change of surname, name, date, place or sex. "command2" emits
// assigned with the current code.
void TestMasterdata::taxCodeBuiltWhileTyping()
{
    test::TestEnv env;
    CFiscaleScreen s(env.ctx());
    s.show();
    s.activate();
    s.setPerson(QStringLiteral("Rossi"), QStringLiteral("Mario"));
    QCOMPARE(s.code().left(6), QStringLiteral("RSSMRA"));
    auto *date = s.findChild<QLineEdit *>(QStringLiteral("DATAN"));
    auto *place = s.findChild<QLineEdit *>(QStringLiteral("luogo"));
    QTest::keyClicks(date, QStringLiteral("01a0180")); // the Integer kind keeps only digits
    QTest::keyClick(date, Qt::Key_Return);
    // Return completes the date: the digits 010180 are shown as "01/01/80".
    QCOMPARE(date->text(), QStringLiteral("01/01/80"));
    QTest::keyClicks(place, QStringLiteral("roma"));
    QCOMPARE(s.code(), QStringLiteral("RSSMRA80A01H501U"));
    s.findChild<QRadioButton *>(QStringLiteral("femmina"))->setChecked(true);
    // Characters 9–10 hold the day of birth. Under the tax-code standard a woman's day is the day
    // plus 40, so 01 becomes 41.
    QCOMPARE(s.code().mid(9, 2), QStringLiteral("41"));
    // Changing the sex changes the code, so the check character at position 15 must match what
    // core::cf::checkCharacter computes from the new code.
    QCOMPARE(s.code().at(15), core::cf::checkCharacter(s.code()));
    QSignalSpy assigned(&s, &CFiscaleScreen::assigned);
    s.findChild<QPushButton *>(QStringLiteral("command2"))->click();
    QCOMPARE(assigned.count(), 1);
    QCOMPARE(assigned.first().first().toString(), s.code());
    QVERIFY(env.dialogs().shown().isEmpty());
}

// Each row types a place name and expects the four-character place code at positions 11–14. An
// unknown name gives XXXX.
void TestMasterdata::taxCodePlaces_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("code");
    QTest::newRow("town") << "Milano" << "F205";
    QTest::newRow("accented town") << "forlì" << "D704";
    QTest::newRow("country by name") << "francia" << "Z110";
    QTest::newRow("country code typed") << "z404" << "Z404";
    QTest::newRow("unknown town") << "Atlantide" << "XXXX";
    QTest::newRow("apostrophe in the name") << "Reggio nell'Emilia" << "H223";
}

void TestMasterdata::taxCodePlaces()
{
    QFETCH(QString, typed);
    QFETCH(QString, code);
    test::TestEnv env;
    CFiscaleScreen s(env.ctx());
    s.show();
    // typeText types the whole name. Accents, apostrophes, letter case and a typed country code
    // must all lead to the right code.
    test::typeText(s.findChild<QLineEdit *>(QStringLiteral("luogo")), typed);
    QCOMPARE(s.code().mid(11, 4), code);
}

// Too many digits show a format hint and empty the date. An impossible date is emptied on Return
// and removed from the code. Leaving the field with a partial date gives an error and keeps focus
// there, except when focus goes to "Command1".
void TestMasterdata::taxCodeDateMessages()
{
    test::TestEnv env;
    CFiscaleScreen s(env.ctx());
    s.show();
    auto *date = s.findChild<QLineEdit *>(QStringLiteral("DATAN"));
    // Seven digits is one more than the six-digit form that the message gives as its example.
    QTest::keyClicks(date, QStringLiteral("1903712"));
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Il formato della data deve essere es: 190371"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Information);
    QVERIFY(date->text().isEmpty());
    QTest::keyClicks(date, QStringLiteral("310299")); // no 31 February
    QTest::keyClick(date, Qt::Key_Return);
    QVERIFY(date->text().isEmpty()); // still not a date: emptied
    // Positions 6–10 of the code hold the date. With no valid date they are five blanks.
    QCOMPARE(s.code().mid(6, 5), QStringLiteral("     ")); // and gone from the code

    // Leaving the field for another one of the screen checks the date.
    QApplication::setActiveWindow(&s);
    date->setFocus();
    QTest::keyClicks(date, QStringLiteral("3102"));
    s.findChild<QLineEdit *>(QStringLiteral("luogo"))->setFocus();
    QCOMPARE(env.dialogs().last().text, QStringLiteral("Formato della data errato!"));
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Error);
    QVERIFY(date->text().isEmpty());
    // The check on leaving the field empties it and pulls focus back to the date field.
    QVERIFY(date->hasFocus());
    // Leaving for "Annulla" is always possible.
    env.dialogs().clear();
    s.findChild<QPushButton *>(QStringLiteral("Command1"))->setFocus();
    QVERIFY(env.dialogs().shown().isEmpty());
}

// A warning is shown once for each new accented letter in the name, not at every key. The name
// part of the code is still built from the letters typed.
void TestMasterdata::taxCodeAccentWarning()
{
    test::TestEnv env;
    CFiscaleScreen s(env.ctx());
    s.show();
    auto *name = s.findChild<QLineEdit *>(QStringLiteral("nome"));
    test::typeText(name, QStringLiteral("Nicolò"));
    QCOMPARE(env.dialogs().shown().size(), 1);
    QCOMPARE(env.dialogs().last().icon, ui::Icon::Warning);
    test::typeText(name, QStringLiteral(" Pià"));
    QCOMPARE(env.dialogs().shown().size(), 2); // once per accented letter, not at every key
    name->setText(QStringLiteral("Nicolà Pià")); // ò replaced by à: a new accented letter
    QCOMPARE(env.dialogs().shown().size(), 3);
    QCOMPARE(s.code().mid(3, 3), QStringLiteral("NLP")); // N C L P: the 1st, 3rd and 4th
}

// CHIAMANTE_CF selects which open screen receives the code. "c" finds the screen created with the
// name "Clienti": its COGNOME and NOME fill the code, and its C_FISCALE receives the code on
// "command2". With "F" no matching screen is open here, so caller() is null.
void TestMasterdata::taxCodeGoesToTheCaller()
{
    test::TestEnv env;
    // A stand-in for the customers screen, beside the tax-code screen in one window.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *customers = new ui::Screen(env.ctx(), QStringLiteral("Clienti"));
    for (const char *n : {"COGNOME", "NOME", "C_FISCALE", "P_IVA"}) {
        // The fields are made children of the screen's panel, with column names as object names,
        // so the tax-code screen can find them by name.
        auto *e = new QLineEdit(customers->panel());
        e->setObjectName(QString::fromLatin1(n));
    }
    // The trailing space in "Verdi " does not reach the code, which starts with VRD.
    customers->findChild<QLineEdit *>(QStringLiteral("COGNOME"))->setText(QStringLiteral("Verdi "));
    customers->findChild<QLineEdit *>(QStringLiteral("NOME"))->setText(QStringLiteral("Anna"));
    auto *cf = new CFiscaleScreen(env.ctx());
    layout->addWidget(customers);
    layout->addWidget(cf);
    // Both screens are in one shown window, so the tax-code screen can find its caller among the
    // open widgets.
    window.show();
    env.ctx().values.CHIAMANTE_CF = QStringLiteral("c");
    // activate reads CHIAMANTE_CF, picks the caller and fills the code from the caller's names.
    cf->activate();
    QCOMPARE(cf->caller(), customers);
    QCOMPARE(cf->code().left(6), QStringLiteral("VRDNNA"));
    const QString code = cf->code();
    cf->findChild<QPushButton *>(QStringLiteral("command2"))->click();
    QCOMPARE(customers->findChild<QLineEdit *>(QStringLiteral("C_FISCALE"))->text(), code);
    env.ctx().values.CHIAMANTE_CF = QStringLiteral("F"); // no suppliers screen open
    // Changing CHIAMANTE_CF alone changes what caller() returns, without another activate.
    QVERIFY(!cf->caller());
}

// Runs every test slot of TestMasterdata with the given command line and returns QTest::qExec's
// result, which is 0 when all tests pass.
int runMasterdataTests(int argc, char **argv)
{
    TestMasterdata t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_masterdata.moc"
