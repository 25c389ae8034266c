/*
 * Builds the editor for accounting reasons: a row list of the CAUSALI table above code,
 * description and direction fields. The direction is written only by the ENTRATA and USCITA
 * commands. The screen's flag m_directionChosen joins the base screen's requirement check, so a
 * save also needs a pressed direction. The overrides wrap the base new, edit, cancel and
 * activation steps. They turn the two direction commands on while a row is being written, and off
 * after a save, on cancel, and when the screen comes back in browse state.
 */
#include "causaliscreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::accounting {

namespace {
const QString kTable = QStringLiteral("CAUSALI");
const QString kEntrata = QStringLiteral("ENTRATA");
const QString kUscita = QStringLiteral("USCITA");
} // namespace

CausaliScreen::CausaliScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("causali"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Causali Contabili"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Causali Contabili")));

    m_list = new ui::RowList(this, kTable,
                         {QStringLiteral("CODICE"), QStringLiteral("DESCRIZIONE"),
                          QStringLiteral("TIPO_MOVIMENTO")});
    layout->addWidget(m_list, 1);

    auto *grid = new QGridLayout;
    QLineEdit *code = makeField(QStringLiteral("CODICE"), QStringLiteral("Serial"), 10);
    code->setFixedWidth(110);
    QLineEdit *description =
        makeField(QStringLiteral("DESCRIZIONE"), QStringLiteral("Standard"), 50);
    // Set only by the two commands below.
    m_direction = makeField(QStringLiteral("TIPO_MOVIMENTO"), QStringLiteral("Locked"), 10);
    m_direction->setFixedWidth(110);
    QPushButton *in = makeCommand(QStringLiteral("entrata"), kEntrata);
    QPushButton *out = makeCommand(QStringLiteral("uscita"), kUscita);
    // Both buttons go through chooseDirection, the only place the flag is set to true.
    connect(in, &QPushButton::clicked, this, [this] { chooseDirection(kEntrata); });
    connect(out, &QPushButton::clicked, this, [this] { chooseDirection(kUscita); });
    grid->addWidget(new QLabel(QStringLiteral("Codice")), 0, 0);
    grid->addWidget(code, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Descrizione")), 1, 0);
    grid->addWidget(description, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Tipo Movimento")), 2, 0);
    auto *directionRow = new QHBoxLayout;
    directionRow->addWidget(m_direction);
    directionRow->addWidget(in);
    directionRow->addWidget(out);
    directionRow->addStretch();
    grid->addLayout(directionRow, 2, 1);
    layout->addLayout(grid);

    auto *commandsRow = new QHBoxLayout;
    for (QPushButton *b : makeStandardCommands())
        commandsRow->addWidget(b);
    commandsRow->addStretch();
    layout->addLayout(commandsRow);
    panel()->setFixedSize(660, 440);

    // The direction commands stay off until onNew or onEdit turns them on.
    enableDirections(false);
    setCodeField(code, CodeCheck::EverySave);
    // The condition combines the blank checks on code and description with the flag, so text
    // already in the direction field never satisfies it alone.
    requireThat([this, code, description] { return !isBlank(code) && !isBlank(description) && m_directionChosen; },
                QStringLiteral("Avvertenza: il salvataggio dei dati è possibile solo dopo il "
                               "completamento di tutti i "
                               "campi e la selezione di ENTRATA O USCITA!"),
                ui::Icon::Information, nullptr);
    bindTable(kTable);
    m_list->refresh();
}

void CausaliScreen::enableDirections(bool enabled)
{
    setEnabledCommands({QStringLiteral("entrata"), QStringLiteral("uscita")}, enabled);
}

void CausaliScreen::chooseDirection(const QString &direction)
{
    m_direction->setText(direction);
    m_directionChosen = true;
}

void CausaliScreen::onNew()
{
    // The flag is cleared before the base new step, so a new reason always needs a press, even
    // after a cancelled row that had one.
    m_directionChosen = false;
    enableDirections(true);
    RecordScreen::onNew();
}

void CausaliScreen::onEdit()
{
    enableDirections(true);
    RecordScreen::onEdit();
}

void CausaliScreen::afterSave()
{
    // The commands and the flag go back to their starting values, so the next new row starts with
    // no direction chosen.
    enableDirections(false);
    m_directionChosen = false;
}

void CausaliScreen::onCancel()
{
    // Only the commands are turned off here; the flag is left as it is.
    enableDirections(false);
    RecordScreen::onCancel();
}

void CausaliScreen::onActivated()
{
    // The list is reread before the base activation step. The commands are turned off again only
    // in browse state, so a screen left in the middle of an edit keeps them usable.
    m_list->refresh();
    RecordScreen::onActivated();
    if (state() == State::Browse)
        enableDirections(false);
}

} // namespace corvane::accounting
