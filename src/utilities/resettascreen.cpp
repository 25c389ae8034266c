/*
 * Offers maintenance over the database: emptying chosen groups of tables, rebuilding the database
 * file and asking for an archive copy at close. Twenty check boxes, numbered 1 to 20 after
 * kCaptions, match the groups that data::emptyArchiveGroups knows, and box(n) reads m_boxes at
 * n-1. Ticking any box enables the delete command, and boxToggled disables it again when an untick
 * leaves boxes 1 to 13 empty. deleteSelected gathers the ticked numbers, keeps the symbols group
 * only after a second confirmation, and closes the screen once the groups are emptied.
 */
#include "resettascreen.h"

#include "data/database.h"
#include "data/datafolder.h"
#include "data/maintenance.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlDatabase>
#include <QVBoxLayout>

#include <iterator>

namespace corvane::utilities {

namespace {

// Captions of boxes 1 to 20; data::emptyArchiveGroups knows the tables of each.
const char *const kCaptions[] = {"Clienti",
                                 "Fornitori",
                                 "Anagrafica Ditta",
                                 "Collaboratori",
                                 "Fatture",
                                 "Lavorazioni",
                                 "Configurazione E-mailing",
                                 "Magazzino/Articoli",
                                 "Numeri progressivi",
                                 "Parametri",
                                 "Preventivi",
                                 "Atri archivi",
                                 "Documenti del Mailing",
                                 "Scadenze",
                                 "Progetti (impianti)",
                                 "Simboli ",
                                 "Acquisti",
                                 "Prima Nota",
                                 "Ordini",
                                 "Dichiarazioni di conformità"};
// Ties the caption list to the group count, so a group without a caption, or a caption without a
// group, fails to compile.
static_assert(std::size(kCaptions) == data::kArchiveGroupCount);

// The symbols box: selectAll leaves it alone and deleteSelected asks a second time before emptying
// it.
constexpr int kSymbolsBox = data::kSymbolsGroup;
// File name passed to rebuildDatabaseFile as its second path, resolved in the data folder by
// context().path.
const char *const kCopyFile = "copia.MDB";

} // namespace

ResettaScreen::ResettaScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("resetta"), parent)
{
    setWindowTitle(QStringLiteral("Manutenzione archivi"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Manutenzione archivi")));

    for (int i = 0; i < data::kArchiveGroupCount; ++i) {
        // Boxes count from 1, so object names run from Check1 to Check20 and box(number) reads
        // index number-1.
        const int number = i + 1;
        auto *b = new QCheckBox(QString::fromUtf8(kCaptions[i]));
        b->setObjectName(QStringLiteral("Check%1").arg(number));
        // The number is captured by value, so each box reports its own number.
        connect(b, &QCheckBox::toggled, this,
                [this, number](bool ticked) { boxToggled(number, ticked); });
        m_boxes << b;
    }
    box(kSymbolsBox)->setToolTip(
        QStringLiteral("ATTENZIONE! Vivamente sconsigliata la cancellazione dei SIMBOLI."));

    auto *columns = new QGridLayout;
    for (int row = 0; row < 13; ++row)
        columns->addWidget(box(row + 1), row, 0);
    // The right column shows boxes 20, 19, 18, 17, then 14, 15, 16, in rows 0 to 6.
    const int right[] = {20, 19, 18, 17, 14, 15, 16};
    for (int row = 0; row < 7; ++row)
        columns->addWidget(box(right[row]), row, 1);
    layout->addLayout(columns);

    m_delete = makeCommand(QStringLiteral("cancella"), QStringLiteral("Cancellazione archivi"));
    // Stays disabled until a tick reaches boxToggled.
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
    // Any tick, on any box, enables the delete command.
    if (ticked)
        m_delete->setEnabled(true);
    // Only the first eleven boxes look back at the left column; kept as users know it.
    if (number > 11)
        return;
    // Only boxes 1 to 13 are looked at here; ticks among 14 to 20 do not keep the command enabled.
    for (int n = 1; n <= 13; ++n)
        if (box(n)->isChecked())
            return;
    m_delete->setEnabled(false);
}

void ResettaScreen::selectAll()
{
    // Ticks every box but the symbols one, which keeps its state; each tick goes through
    // boxToggled and so enables the delete command.
    for (int n = 1; n <= m_boxes.size(); ++n)
        if (n != kSymbolsBox)
            box(n)->setChecked(true);
}

void ResettaScreen::deleteSelected()
{
    ui::Dialogs &dlg = context().dialogs();
    if (!dlg.question(QStringLiteral("Confermi la cancellazione degli archivi selezionati?")))
        return;
    // Thanks to the short-circuit of &&, the second question is asked only when the symbols box is
    // ticked.
    const bool symbols =
        box(kSymbolsBox)->isChecked() &&
        dlg.question(QStringLiteral("ATTENZIONE: Cancellazione dei simboli (si consiglia "
                                    "vivamente di non cancellare), confermi la cancellazione?"));

    // Numbers are collected in ascending order; a refused symbols question drops only that group
    // and keeps the others.
    QList<int> chosen;
    for (int n = 1; n <= m_boxes.size(); ++n)
        if (box(n)->isChecked() && (n != kSymbolsBox || symbols))
            chosen << n;
    QSqlDatabase db = context().db();
    QString error;
    // On failure the error goes to the log, the user gets the message, and the screen stays open
    // with the boxes still ticked.
    if (!data::emptyArchiveGroups(db, chosen, &error)) {
        qCWarning(lcData) << "emptying the archives failed:" << error;
        dlg.message(QStringLiteral("Cancellazione archivi non riuscita: nessun archivio è "
                                   "stato modificato."),
                    ui::Icon::Error);
        return;
    }
    dlg.message(QStringLiteral("Cancellazione archivi (selezionati) avvenuta con successo!"),
                ui::Icon::Warning);
    // The screen closes only after the groups have been emptied.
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
    // The connection is closed while the file is rebuilt, then reopened whatever the outcome, so
    // the application is given its database back in either case.
    context().closeDatabase();

    QString error;
    const bool ok =
        data::rebuildDatabaseFile(context().path(QString::fromLatin1(data::files::Database)),
                                  context().path(QString::fromLatin1(kCopyFile)), &error);
    context().reconnectDatabase();
    closeScreen();
    // The result message comes after closeScreen, so it is shown once the screen has closed.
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

void ResettaScreen::requestCopy()
{
    if (!context().dialogs().question(QStringLiteral("E'necessario chiudere l'applicazione "
                                                     "prima di eseguire la copia degli archivi, "
                                                     "Continuo?")))
        return;
    // Only the flag is set here; the copy itself is left to the closing of the program that the
    // signal asks for.
    context().values.COPIA_ARCHIVI = true;
    Q_EMIT closeProgramRequested();
}

} // namespace corvane::utilities
