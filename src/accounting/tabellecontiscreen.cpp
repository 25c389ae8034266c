/*
 * Builds the screen that lists and edits the rows of TABELLA_CONTI, each a CODICE and a
 * DENOMINAZIONE. The constructor lays out the row list, the two fields and the standard commands,
 * then declares the code field and the save rule before binding the screen to the table. The list
 * is reloaded at construction and again on every activation.
 */
#include "tabellecontiscreen.h"


#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::accounting {

TabelleContiScreen::TabelleContiScreen(ui::AppContext &ctx, QWidget *parent)
    : RecordScreen(ctx, QStringLiteral("tabelle_conti"), Variant::Navigable, parent)
{
    setWindowTitle(QStringLiteral("Tabella Conti"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Tabella Conti")));

    // The list reads TABELLA_CONTI on its own and shows only the CODICE and DENOMINAZIONE columns;
    // stretch factor 1 gives it all the spare height of the fixed-size panel.
    m_list = new ui::RowList(this, QStringLiteral("TABELLA_CONTI"),
                         {QStringLiteral("CODICE"), QStringLiteral("DENOMINAZIONE")});
    layout->addWidget(m_list, 1);

    auto *grid = new QGridLayout;
    QLineEdit *code = makeField(QStringLiteral("CODICE"), QStringLiteral("Serial"), 10);
    code->setFixedWidth(110);
    QLineEdit *name = makeField(QStringLiteral("DENOMINAZIONE"), QStringLiteral("Standard"), 50);
    grid->addWidget(new QLabel(QStringLiteral("Codice")), 0, 0);
    grid->addWidget(code, 0, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Denominazione")), 1, 0);
    grid->addWidget(name, 1, 1);
    layout->addLayout(grid);

    auto *commandsRow = new QHBoxLayout;
    for (QPushButton *b : makeStandardCommands())
        commandsRow->addWidget(b);
    commandsRow->addStretch();
    layout->addLayout(commandsRow);
    panel()->setFixedSize(620, 420);

    // The code field is registered with the EverySave check, so the check is tied to saving and
    // not only to a new row.
    setCodeField(code, CodeCheck::EverySave);
    // A save is refused while either field is blank; the message is shown with the Information
    // icon and no extra target.
    requireThat([code, name] { return !isBlank(code) && !isBlank(name); },
                QStringLiteral("Avvertenza: il salvataggio dei dati è possibile solo dopo il "
                               "completamento di tutti i campi!"),
                ui::Icon::Information, nullptr);
    // Binding comes after the field and the rule are set up, so the first row loaded already goes
    // through them.
    bindTable(QStringLiteral("TABELLA_CONTI"));
    m_list->refresh();
}

void TabelleContiScreen::onActivated()
{
    // The list is reloaded before the base activation runs, so rows changed while the screen was
    // hidden show up.
    m_list->refresh();
    RecordScreen::onActivated();
}

} // namespace corvane::accounting
