/*
 * Builds the record editor for the print layouts of one table, fiscal or quote. It shows a grid of
 * y, x position fields laid out from the table's position rows, the layout name field and the
 * standard record commands bound to the table. The base RecordScreen drives new, edit, cancel,
 * delete and save. The overrides keep the defaults command enabled only while a row is entered or
 * edited, protect the default layouts from deletion and renaming, refuse a duplicate name, and
 * write the model and the trimmed name into each saved row. m_nameBeforeEdit carries the name from
 * onEdit to checkRow.
 */
#include "layoutscreen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::printing::ui {

using corvane::ui::Icon;
using data::layouts::Table;
namespace layouts = data::layouts;

namespace {

// Object name of the defaults command, used both to create the command and to enable it.
const QString kApply = QStringLiteral("predefiniti");

QLineEdit *positionField(QLineEdit *e)
{
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(44);
    return e;
}

} // namespace

QString LayoutScreen::screenName(Table table)
{
    return table == Table::Fiscal ? QStringLiteral("moduli_fiscali")
                                  : QStringLiteral("stampe_prev");
}

LayoutScreen::LayoutScreen(corvane::ui::AppContext &ctx, Table table, QWidget *parent)
    : RecordScreen(ctx, screenName(table), Variant::Navigable, parent), m_table(table)
{
    const bool fiscal = table == Table::Fiscal;
    setWindowTitle(fiscal ? QStringLiteral("Moduli di Stampa")
                          : QStringLiteral("Moduli di stampa"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(fiscal ? QStringLiteral("Modulo doc. Fiscali")
                                       : QStringLiteral("Modulo preventivi")));

    // The positions in two columns of labels, each with its y and x fields.
    const QList<layouts::PositionRow> &rows = layouts::positionRows(table);
    // Half the rows, rounded up: 7 rows give 4 in the first column and 3 in the second; no rows
    // give 0 and the loop never runs.
    const int perColumn = int((rows.size() + 1) / 2);
    auto *columns = new QHBoxLayout;
    QGridLayout *grid = nullptr;
    for (int i = 0; i < rows.size(); ++i) {
        // A new grid starts at each multiple of perColumn, and its header takes row 0, so the
        // positions use rows 1 onward.
        if (i % perColumn == 0) {
            grid = new QGridLayout;
            grid->setVerticalSpacing(2);
            grid->setHorizontalSpacing(8);
            grid->addWidget(new QLabel(QStringLiteral("Coordinate y, x")), 0, 1, 1, 2,
                            Qt::AlignLeft);
            columns->addLayout(grid);
            // The gap goes only between the first and second column.
            if (i == 0)
                columns->addSpacing(24);
        }
        const layouts::PositionRow &r = rows[i];
        const int at = i % perColumn + 1;
        grid->addWidget(new QLabel(r.label), at, 0);
        // A row may have only one coordinate; the missing field is not created, so m_positions
        // holds only the fields that exist.
        if (!r.top.isEmpty()) {
            // The column name given here is what findChild below and applyDefaults look the field
            // up by.
            m_positions << positionField(makeField(r.top, QStringLiteral("Integer"), 3));
            grid->addWidget(m_positions.last(), at, 1);
        }
        if (!r.left.isEmpty()) {
            m_positions << positionField(makeField(r.left, QStringLiteral("Integer"), 3));
            grid->addWidget(m_positions.last(), at, 2);
        }
    }
    columns->addStretch();
    layout->addLayout(columns);

    auto *nameRow = new QHBoxLayout;
    m_name = makeField(QStringLiteral("MODULO"), QStringLiteral("Standard"), 50);
    m_name->setMinimumWidth(300);
    nameRow->addWidget(new QLabel(QStringLiteral("Salva con nome")));
    nameRow->addWidget(m_name);
    QPushButton *apply = makeCommand(kApply, QStringLiteral("Applica valori predefiniti"));
    connect(apply, &QPushButton::clicked, this, &LayoutScreen::applyDefaults);
    nameRow->addWidget(apply);
    nameRow->addStretch();
    layout->addSpacing(6);
    layout->addLayout(nameRow);

    auto *commandsRow = new QHBoxLayout;
    for (QPushButton *b : makeStandardCommands())
        commandsRow->addWidget(b);
    commandsRow->addStretch();
    layout->addLayout(commandsRow);
    layout->addStretch();
    panel()->setFixedSize(640, fiscal ? 440 : 400);

    // The name field takes the focus of "Nuovo"; it is no code: nothing is looked up.
    setCodeField(m_name, CodeCheck::Never);
    requireField(m_name, QStringLiteral("Il campo Salva con nome non puo' essere vuoto!"),
                 Icon::Error);
    // A position left empty would print its item at the edge of the sheet.
    for (const layouts::PositionRow &r : rows) {
        const QList<QPair<QString, QString>> pairs = {{r.top, QStringLiteral("y")},
                                                      {r.left, QStringLiteral("x")}};
        for (const auto &[column, axis] : pairs) {
            if (column.isEmpty())
                continue;
            QLineEdit *f = findChild<QLineEdit *>(column);
            requireField(f,
                         QStringLiteral("Manca la coordinata ") + axis + QStringLiteral(" di \"") +
                             r.label.trimmed() +
                             QStringLiteral("\": indicare un valore da 0 a 999!"),
                         Icon::Error);
        }
    }
    // Off until a new row or an edit begins.
    enableDefaults(false);
    bindTable(layouts::tableName(table));
}

void LayoutScreen::enableDefaults(bool enabled)
{
    setEnabledCommands({kApply}, enabled);
}

void LayoutScreen::applyDefaults()
{
    // Defaults only fill fields while a row is being entered or edited.
    if (state() == State::Browse)
        return;
    const QHash<QString, int> &defaults = layouts::defaultPositions(m_table);
    for (QLineEdit *f : std::as_const(m_positions))
        f->setText(QString::number(defaults.value(f->objectName())));
}

void LayoutScreen::onNew()
{
    // A new row has no earlier name, so the rename guard in checkRow cannot trip.
    m_nameBeforeEdit.clear();
    RecordScreen::onNew();
    enableDefaults(true);
}

void LayoutScreen::onEdit()
{
    m_nameBeforeEdit = m_name->text();
    RecordScreen::onEdit();
    // If the base edit leaves the screen in Browse, the command stays off.
    enableDefaults(state() != State::Browse);
}

void LayoutScreen::onCancel()
{
    enableDefaults(false);
    RecordScreen::onCancel();
}

void LayoutScreen::onDelete()
{
    // Refused only when a row is current; the protection check uses the name shown in the field.
    if (MOTORE_DB().hasCurrent() && layouts::isProtected(m_table, m_name->text())) {
        context().dialogs().message(
            QStringLiteral("E' sconsigliabile cancellare le impostazioni predefinite!"),
            Icon::Error);
        return;
    }
    RecordScreen::onDelete();
}

bool LayoutScreen::checkRow()
{
    const QString name = m_name->text().trimmed();
    // A rename is refused only in edit and only for a row that began with a protected name; the
    // comparison ignores case and surrounding blanks, so changing only those is accepted.
    if (state() == State::Edit && layouts::isProtected(m_table, m_nameBeforeEdit) &&
        name.compare(m_nameBeforeEdit.trimmed(), Qt::CaseInsensitive) != 0) {
        context().dialogs().message(
            QStringLiteral("Il nome delle impostazioni predefinite non può essere cambiato!"),
            Icon::Error);
        m_name->setFocus();
        return false;
    }
    // The print look-up takes the first row of a name: a second one would never be used.
    const qint64 self = state() == State::Edit ? MOTORE_DB().currentRowid() : -1;
    if (layouts::nameTaken(context().db(), m_table, name, self)) {
        context().dialogs().message(QStringLiteral("Esiste già un modulo con il nome \"") + name +
                                        QStringLiteral("\": sceglierne un altro!"),
                                    Icon::Error);
        m_name->setFocus();
        return false;
    }
    return true;
}

void LayoutScreen::completeRow(data::Cursor &row)
{
    // MODELLO comes from the table, not from any field.
    row.setValue(QStringLiteral("MODELLO"), layouts::modelName(m_table));
    // Stored without surrounding blanks, as the print screen looks names up.
    row.setValue(QStringLiteral("MODULO"), m_name->text().trimmed());
}

void LayoutScreen::afterSave()
{
    // After a save the command is off again, and the remembered name is dropped so the next edit
    // starts fresh.
    enableDefaults(false);
    m_nameBeforeEdit.clear();
}

void LayoutScreen::onActivated()
{
    RecordScreen::onActivated();
    // On return in browse mode the command is turned off in case it was left on.
    if (state() == State::Browse)
        enableDefaults(false);
}

} // namespace corvane::printing::ui
