/*
 * Shows the last numbers given to invoices (Fatt.), receipts (R.F.) and transport documents (DdT),
 * and lets them be changed by hand. The constructor builds two side-by-side columns: the old
 * numbers as labels and the new numbers as fields. It then calls readCounters, which fills both
 * columns from the database. closeEvent calls writeCounters before the base close. writeCounters
 * acts at most once, and only when the counters were read. It starts from the values read, so a
 * field that cannot be taken leaves its counter as it was.
 */
#include "cambionumscreen.h"

#include "data/issued.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace corvane::documents {

namespace {

// Enough for any typed number; values above the counters' range are refused at closing.
constexpr int kFieldLength = 7;

// Builds one of the three editable counter fields. It is right-aligned and limited to kFieldLength
// characters, and it carries the "tag" property "Integer" like the other integer fields in the
// program.
QLineEdit *makeNumberField(const QString &name)
{
    auto *field = new QLineEdit;
    field->setObjectName(name);
    field->setProperty("tag", QStringLiteral("Integer"));
    field->setMaxLength(kFieldLength);
    field->setAlignment(Qt::AlignRight);
    field->setFixedWidth(90);
    return field;
}

// Builds a label for an old counter. It has the same fixed width and right alignment as the
// fields, so the two columns line up row by row.
QLabel *makeOldLabel(const QString &name)
{
    auto *label = new QLabel;
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFixedWidth(90);
    return label;
}

// Lays out one column as three caption/widget rows in the fixed order Fatt., R.F., DdT (rows 0, 1,
// 2). Both columns are built through this function, so a counter's old label and new field sit on
// the same row.
QGroupBox *makeColumn(const QString &title, QWidget *fatt, QWidget *rf, QWidget *ddt)
{
    auto *box = new QGroupBox(title);
    auto *grid = new QGridLayout(box);
    int row = 0;
    for (const auto &[caption, widget] :
         {std::pair{QStringLiteral("Fatt."), fatt}, std::pair{QStringLiteral("R.F."), rf},
          std::pair{QStringLiteral("DdT"), ddt}}) {
        grid->addWidget(new QLabel(caption), row, 0);
        grid->addWidget(widget, row, 1);
        ++row;
    }
    return box;
}

} // namespace

CambioNumScreen::CambioNumScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("cambionum"), parent)
{
    setWindowTitle(QStringLiteral("Cambio numeri progressivi"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Numeri Progressivi")));

    m_oldFatt = makeOldLabel(QStringLiteral("vecchioFatt"));
    m_oldRf = makeOldLabel(QStringLiteral("vecchioRF"));
    m_oldDdt = makeOldLabel(QStringLiteral("vecchioDDT"));
    m_fatt = makeNumberField(QStringLiteral("FATT"));
    m_rf = makeNumberField(QStringLiteral("RF"));
    m_ddt = makeNumberField(QStringLiteral("DDT"));

    auto *columns = new QHBoxLayout;
    columns->addWidget(makeColumn(QStringLiteral("Vecchi Numeri"), m_oldFatt, m_oldRf, m_oldDdt));
    columns->addWidget(makeColumn(QStringLiteral("Nuovi Numeri"), m_fatt, m_rf, m_ddt));
    columns->addStretch(1);
    layout->addLayout(columns);
    layout->addStretch(1);
    panel()->setFixedSize(420, 220);

    // Runs last, because it writes into the labels and fields created above.
    readCounters();
}

void CambioNumScreen::readCounters()
{
    m_old = data::documents::readCounters(context().db());
    // When the store gives nothing, the labels and fields stay empty and m_old stays empty.
    // writeCounters then returns without writing.
    if (!m_old)
        return;
    const auto show = [](QLabel *label, QLineEdit *field, int value) {
        label->setText(QString::number(value));
        field->setText(QString::number(value));
    };
    show(m_oldFatt, m_fatt, m_old->FATT);
    show(m_oldRf, m_rf, m_old->RF);
    show(m_oldDdt, m_ddt, m_old->DDT);
}

void CambioNumScreen::writeCounters()
{
    // The m_written guard means a later close writes nothing again. An empty m_old means the
    // counters were never read, so nothing is written back.
    if (m_written || !m_old)
        return;
    m_written = true;
    // Starts from the values read at opening, so a refused field leaves that counter unchanged in
    // the record that is written.
    data::documents::Counters counters = *m_old;
    // A field that holds no number within the counters' range keeps its counter (and
    // says so); the other fields are written all the same.
    const auto take = [this](QLineEdit *field, int &counter) {
        if (const std::optional<int> typed = data::issued::counterFromText(field->text()))
            counter = *typed;
        else
            context().dialogs().message(data::issued::counterRefusedMessage(counter),
                                        ui::Icon::Warning);
    };
    // The fields are taken in the order R.F., Fatt., DdT, and any warnings appear in that order.
    // Each warning is built from the counter value that is kept.
    take(m_rf, counters.RF);
    take(m_fatt, counters.FATT);
    take(m_ddt, counters.DDT);
    // All three counters go in one call, even when one or two fields were refused.
    const data::documents::Result r = data::documents::writeCounters(context().db(), counters);
    // On failure the store's own message is added on a new line, but only when it is not empty.
    if (!r.ok())
        context().dialogs().message(
            QStringLiteral("Errore: i numeri progressivi non sono stati salvati.") +
                (r.message.isEmpty() ? QString() : QLatin1Char('\n') + r.message),
            ui::Icon::Error);
}

void CambioNumScreen::closeEvent(QCloseEvent *event)
{
    // Writes first, so the counters are stored before the base class handles the close.
    writeCounters();
    Screen::closeEvent(event);
}

} // namespace corvane::documents
