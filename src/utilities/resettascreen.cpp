#include "resettascreen.h"

#include "data/database.h"
#include "data/datafolder.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QVBoxLayout>

namespace corvane::utilities {

namespace {

struct Step
{
    const char *table;
    const char *sql; // %1 is the quoted table name
};

struct Group
{
    const char *caption;
    QList<Step> steps;
};

const char *const kDeleteAll = "DELETE FROM %1";

// Boxes 1 to 20 in the order their statements run.
const QList<Group> &groups()
{
    static const QList<Group> list = {
        {"Clienti", {{"CLIENTI", kDeleteAll}}},
        {"Fornitori", {{"FORNITORI", kDeleteAll}}},
        {"Anagrafica Ditta", {{"DITTA", kDeleteAll}}},
        {"Collaboratori", {{"COLLABORATORI", kDeleteAll}}},
        {"Fatture", {{"FATTURE", kDeleteAll}, {"ID_FATTURA", kDeleteAll}, {"ID_DDT", kDeleteAll}}},
        {"Lavorazioni",
         {{"LAVORAZIONI", kDeleteAll},
          {"LAVORAZIONI_EURO", kDeleteAll},
          {"IMPEGNI", kDeleteAll},
          {"IMPEGNI_EURO", kDeleteAll}}},
        {"Configurazione E-mailing", {{"SERVER", kDeleteAll}}},
        {"Magazzino/Articoli",
         {{"MAGAZZINO", kDeleteAll},
          {"MAGAZZINO_EURO", kDeleteAll},
          {"STORICO_MAG", kDeleteAll},
          {"STORICO_MAG_EURO", kDeleteAll},
          {"ARTICOLI", kDeleteAll},
          {"ARTICOLI_EURO", kDeleteAll}}},
        {"Numeri progressivi",
         {{"NUMERI", "UPDATE %1 SET FATT = 0"},
          {"NUMERI", "UPDATE %1 SET RF = 0"},
          {"NUMERI", "UPDATE %1 SET DDT = 0"}}},
        {"Parametri", {{"PREFERENZE", kDeleteAll}, {"PREFERENZE_EURO", kDeleteAll}}},
        {"Preventivi", {{"PREVENTIVI", kDeleteAll}, {"ID_PREV", kDeleteAll}}},
        {"Atri archivi", {{"STAMPE_ALLEGATE", kDeleteAll}}},
        {"Documenti del Mailing", {{"WRITE", kDeleteAll}}},
        {"Scadenze", {{"SCADENZE", kDeleteAll}}},
        {"Progetti (impianti)", {{"PROGETTI", kDeleteAll}}},
        {"Simboli ", {{"SIMBOLI", kDeleteAll}}},
        {"Acquisti", {{"ACQUISTI", kDeleteAll}}},
        {"Prima Nota",
         {{"TABELLA_CONTI", kDeleteAll}, {"CAUSALI", kDeleteAll}, {"PRIMA_NOTA", kDeleteAll}}},
        {"Ordini", {{"ORDINI", kDeleteAll}}},
        {"Dichiarazioni di conformità", {{"DICHIARAZIONE", kDeleteAll}}},
    };
    return list;
}

constexpr int kSymbolsBox = 16;
const char *const kCopyFile = "copia.MDB";

} // namespace

ResettaScreen::ResettaScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("resetta"), parent)
{
    setWindowTitle(QStringLiteral("Manutenzione archivi"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Manutenzione archivi")));

    for (int i = 0; i < groups().size(); ++i) {
        const int number = i + 1;
        auto *b = new QCheckBox(QString::fromUtf8(groups().at(i).caption));
        b->setObjectName(QStringLiteral("Check%1").arg(number));
        connect(b, &QCheckBox::toggled, this,
                [this, number](bool ticked) { boxToggled(number, ticked); });
        m_boxes << b;
    }
    box(kSymbolsBox)->setToolTip(
        QStringLiteral("ATTENZIONE! Vivamente sconsigliata la cancellazione dei SIMBOLI."));

    auto *columns = new QGridLayout;
    for (int row = 0; row < 13; ++row)
        columns->addWidget(box(row + 1), row, 0);
    const int right[] = {20, 19, 18, 17, 14, 15, 16};
    for (int row = 0; row < 7; ++row)
        columns->addWidget(box(right[row]), row, 1);
    layout->addLayout(columns);

    m_delete = makeCommand(QStringLiteral("cancella"), QStringLiteral("Cancellazione archivi"));
    m_delete->setEnabled(false);
    auto *repairCmd = makeCommand(QStringLiteral("ripara"), QStringLiteral("Ripara Archivi"));
    auto *copyCmd = makeCommand(QStringLiteral("copia"), QStringLiteral("Copia di sicurezza"));
    auto *allCmd = makeCommand(QStringLiteral("tutto"), QStringLiteral("Seleziona tutto"));
    connect(m_delete, &QPushButton::clicked, this, &ResettaScreen::deleteSelected);
    connect(repairCmd, &QPushButton::clicked, this, &ResettaScreen::repair);
    connect(copyCmd, &QPushButton::clicked, this, &ResettaScreen::requestCopy);
    connect(allCmd, &QPushButton::clicked, this, &ResettaScreen::selectAll);

    auto *cmds = new QHBoxLayout;
    for (QPushButton *b : {m_delete, repairCmd, copyCmd, allCmd})
        cmds->addWidget(b);
    layout->addLayout(cmds);
    layout->addStretch(1);
}

void ResettaScreen::boxToggled(int number, bool ticked)
{
    if (ticked)
        m_delete->setEnabled(true);
    // Only the first eleven boxes look back at the left column; kept as users know it.
    if (number > 11)
        return;
    for (int n = 1; n <= 13; ++n)
        if (box(n)->isChecked())
            return;
    m_delete->setEnabled(false);
}

void ResettaScreen::selectAll()
{
    for (int n = 1; n <= m_boxes.size(); ++n)
        if (n != kSymbolsBox)
            box(n)->setChecked(true);
}

void ResettaScreen::deleteSelected()
{
    ui::Dialogs &dlg = context().dialogs();
    if (!dlg.question(QStringLiteral("Confermi la cancellazione degli archivi selezionati?")))
        return;
    const bool symbols =
        box(kSymbolsBox)->isChecked() &&
        dlg.question(QStringLiteral("ATTENZIONE: Cancellazione dei simboli (si consiglia "
                                    "vivamente di non cancellare), confermi la cancellazione?"));

    // All or nothing: a half-emptied archive (invoices without their lines) is worse
    // than none emptied.
    QSqlDatabase db = context().db();
    bool ok = db.transaction();
    for (int i = 0; ok && i < groups().size(); ++i) {
        if (!m_boxes.at(i)->isChecked() || (i + 1 == kSymbolsBox && !symbols))
            continue;
        for (const Step &step : groups().at(i).steps) {
            const QString table = QString::fromLatin1(step.table);
            // Legacy tables an old file may lack are simply passed over.
            if (!data::tableExists(db, table))
                continue;
            const QString sql =
                QString::fromLatin1(step.sql).arg(data::dialect::quoteName(table));
            if (!data::exec(db, sql)) {
                ok = false;
                break;
            }
        }
    }
    if (ok)
        ok = db.commit();
    if (!ok) {
        db.rollback();
        dlg.message(QStringLiteral("Cancellazione archivi non riuscita: nessun archivio è "
                                   "stato modificato."),
                    ui::Icon::Error);
        return;
    }
    dlg.message(QStringLiteral("Cancellazione archivi (selezionati) avvenuta con successo!"),
                ui::Icon::Warning);
    closeScreen();
}

void ResettaScreen::repair()
{
    ui::Dialogs &dlg = context().dialogs();
    dlg.message(QStringLiteral("Suggerimento: per la corretta compattazione degli archivi è "
                               "necessario chiudere e riavviare l'applicazione, quindi eseguire "
                               "il comando Ripara Archivi"),
                ui::Icon::Information);
    QDir::setCurrent(context().dataFolder());
    QCoreApplication::processEvents();
    context().closeDatabase();

    QString error;
    const bool ok = rebuildDatabase(&error);
    context().reconnectDatabase();
    closeScreen();
    if (ok) {
        dlg.message(QStringLiteral("Gli archivi sono stati riparati e compattati"),
                    ui::Icon::Information);
    } else {
        qCWarning(lcData) << "archive repair failed:" << error;
        dlg.message(QStringLiteral("Riparazione degli archivi non riuscita: gli archivi non "
                                   "sono stati modificati."),
                    ui::Icon::Error);
    }
}

bool ResettaScreen::rebuildDatabase(QString *error)
{
    const QString file = context().path(QString::fromLatin1(data::files::Database));
    const QString copy = context().path(QString::fromLatin1(kCopyFile));
    if (!QFile::exists(file)) {
        *error = QStringLiteral("database file missing");
        return false;
    }
    // Left over by an interrupted run; VACUUM INTO needs a fresh target.
    if (QFile::exists(copy) && !QFile::remove(copy)) {
        *error = QStringLiteral("cannot remove the old ") + copy;
        return false;
    }

    const QString conn = QStringLiteral("corvane-repair");
    auto checked = [&](const QString &path, bool compact) {
        bool good = false;
        {
            QSqlDatabase db = data::openDatabase(path, conn);
            const QString check =
                db.isOpen() ? data::scalar(db, QStringLiteral("PRAGMA integrity_check")).toString()
                            : QString();
            if (check != QLatin1String("ok"))
                *error = QStringLiteral("integrity check of %1: %2").arg(path, check);
            else if (compact && !data::exec(db, QStringLiteral("VACUUM INTO ?"), {copy}))
                *error = QStringLiteral("cannot compact into ") + copy;
            else
                good = true;
        }
        data::closeDatabase(conn);
        return good;
    };
    // The copy replaces the file only when it was written whole and reads back sound.
    if (!checked(file, true) || !checked(copy, false)) {
        QFile::remove(copy);
        return false;
    }

    // Set the original aside rather than delete it, so it can go back if the copy
    // cannot take its place.
    QString aside = file + QStringLiteral(".old");
    for (int n = 1; QFile::exists(aside); ++n)
        aside = file + QStringLiteral(".old%1").arg(n);
    if (!QFile::rename(file, aside)) {
        *error = QStringLiteral("cannot set aside ") + file;
        QFile::remove(copy);
        return false;
    }
    if (!QFile::rename(copy, file)) {
        *error = QStringLiteral("cannot rename the copy to ") + file;
        QFile::rename(aside, file);
        QFile::remove(copy);
        return false;
    }
    if (!QFile::remove(aside))
        qCWarning(lcData) << "cannot remove" << aside;
    return true;
}

void ResettaScreen::requestCopy()
{
    if (!context().dialogs().question(QStringLiteral("E'necessario chiudere l'applicazione "
                                                     "prima di eseguire la copia degli archivi, "
                                                     "Continuo?")))
        return;
    context().values.COPIA_ARCHIVI = true;
    Q_EMIT closeProgramRequested();
}

} // namespace corvane::utilities
