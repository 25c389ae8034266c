/*
 * Builds the record screen for the LAVORAZIONI_EURO table. It shows a code, an operation, a cost
 * in euro and notes that cannot be edited here, in a panel of fixed size. The standard commands
 * are split between a row of move commands and a row for the rest.
 */
#include "inserimentoscreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::jobs {

InserimentoScreen::InserimentoScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("inserimento"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Inserimento Lavorazioni"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Inserimento Lavorazioni")));

    auto *grid = new QGridLayout;
    // The code is five characters wide at most and is checked only on new rows (see setCodeField
    // below).
    QLineEdit *code = makeField(QStringLiteral("CODICE"), QStringLiteral("Serial"), 5);
    code->setFixedWidth(90);
    QLineEdit *operation = makeField(QStringLiteral("OPERAZIONE"), QStringLiteral("Standard"), 40);
    QLineEdit *cost = makeField(QStringLiteral("COSTO"), QStringLiteral("Currency"), 12);
    cost->setFixedWidth(120);
    cost->setAlignment(Qt::AlignRight);
    auto *note = new QPlainTextEdit;
    note->setObjectName(QStringLiteral("NOTE"));
    // The notes are shown bound to the NOTE column but cannot be typed into on this screen.
    note->setReadOnly(true);
    note->setFixedHeight(90);
    bindWidget(note, QStringLiteral("NOTE")); // free text: no key kind
    grid->addWidget(new QLabel(QStringLiteral("Codice")), 0, 0);
    grid->addWidget(code, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Operazione")), 1, 0);
    grid->addWidget(operation, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Costo")), 2, 0);
    auto *costRow = new QHBoxLayout;
    costRow->addWidget(cost);
    costRow->addWidget(new QLabel(QStringLiteral("Euro")));
    costRow->addStretch();
    grid->addLayout(costRow, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Note")), 3, 0, Qt::AlignTop);
    grid->addWidget(note, 3, 1);
    layout->addLayout(grid);

    auto *moves = new QHBoxLayout;
    auto *commandsRow = new QHBoxLayout;
    const QList<QPushButton *> commands = makeStandardCommands();
    for (QPushButton *b : commands) {
        // The four move commands, recognised by their object names, go in the upper row. Every
        // other command goes in the lower one.
        const bool move = b->objectName() == QLatin1String("prim") ||
                          b->objectName() == QLatin1String("indietro") ||
                          b->objectName() == QLatin1String("avanti") ||
                          b->objectName() == QLatin1String("ult");
        (move ? moves : commandsRow)->addWidget(b);
    }
    moves->addStretch();
    layout->addLayout(moves);
    layout->addLayout(commandsRow);
    layout->addStretch();
    // The panel keeps this size whatever its content asks for.
    panel()->setFixedSize(560, 330);

    // The two required fields come before the code check, in this order.
    requireField(operation, QStringLiteral("Il campo Opreazione è OBBLIGATORIO"));
    requireField(cost, QStringLiteral("Il campo Costo è OBBLIGATORIO"));
    // Called after both requireField calls, as the comment above requires.
    setCodeField(code, CodeCheck::NewRowsOnly, false);
    bindTable(QStringLiteral("LAVORAZIONI_EURO"));
}

} // namespace corvane::jobs
