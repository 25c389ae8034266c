/*
 * Shows a year's calendar of due dates: twelve MonthBoxes widgets, each drawing up to 31 numbered
 * boxes coloured by a mark, above grids of credits and debts for the chosen day. showYear stores
 * the year. markDays reads that year's due dates once into m_due and turns them into per-day marks
 * and tips through core::schedule. chooseDay outlines the day and fills both grids, from m_due or
 * from a fresh read when the day lies in another year. Activation restyles the name of the current
 * month and returns to today's year. A double click on a credit emits invoiceRequested with its
 * ID.
 */
#include "scadenzescreen.h"

#include "data/schedule.h"
#include "ui/context.h"
#include "ui/grids.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

#include <functional>

namespace corvane::accounting {

namespace {

// These colours are shared by the box fills and the legend labels, so the two always match.
const QColor kDebtColour(255, 0, 0);
const QColor kCreditColour(0, 255, 0);

} // namespace

namespace {

constexpr int kBoxWidth = 24;
constexpr int kBoxHeight = 18;
constexpr int kGap = 1;

QColor colourOf(core::schedule::Mark mark)
{
    switch (mark) {
    case core::schedule::Mark::Credit:
        return kCreditColour;
    case core::schedule::Mark::Debt:
        return kDebtColour;
    case core::schedule::Mark::None:
        break;
    }
    // Mark::None, and any value not handled by the switch, gives a white box.
    return Qt::white;
}

} // namespace

MonthBoxes::MonthBoxes(QWidget *parent) : QWidget(parent)
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize MonthBoxes::sizeHint() const
{
    // Rows for 31 days at 7 per row, rounded up: (31 + 6) / 7 = 5. The hint is therefore 7 × 25 =
    // 175 by 5 × 19 = 95 pixels, whatever the month.
    const int rows = (31 + PerRow - 1) / PerRow;
    return {PerRow * (kBoxWidth + kGap), rows * (kBoxHeight + kGap)};
}

void MonthBoxes::setDayCount(int days)
{
    // The count is clamped to 0..31, the range of the mark arrays. Days beyond the count keep
    // their marks but are neither drawn nor clickable.
    m_days = std::clamp(days, 0, 31);
    update();
}

void MonthBoxes::setMark(int day, core::schedule::Mark mark, const QString &tip)
{
    if (day < 1 || day > 31)
        return;
    // Day 1 is at index 0, and only that day's box is repainted.
    m_marks[size_t(day - 1)] = mark;
    m_tips[size_t(day - 1)] = tip;
    update(dayRect(day));
}

void MonthBoxes::setChosen(int day)
{
    // Choosing 0 clears the outline: dayRect(0) is an empty rect, so updating it repaints nothing.
    if (day == m_chosen)
        return;
    const int before = m_chosen;
    m_chosen = day;
    update(dayRect(before));
    update(dayRect(day));
}

core::schedule::Mark MonthBoxes::mark(int day) const
{
    return day >= 1 && day <= 31 ? m_marks[size_t(day - 1)] : core::schedule::Mark::None;
}

QString MonthBoxes::tip(int day) const
{
    return day >= 1 && day <= 31 ? m_tips[size_t(day - 1)] : QString();
}

QRect MonthBoxes::dayRect(int day) const
{
    if (day < 1 || day > 31)
        return {};
    const int i = day - 1;
    // Boxes fill row by row, 7 across. Day 10 is index 9, which is column 2, row 1, drawn at x = 2
    // × 25 = 50 and y = 19.
    return {(i % PerRow) * (kBoxWidth + kGap), (i / PerRow) * (kBoxHeight + kGap), kBoxWidth,
            kBoxHeight};
}

int MonthBoxes::dayAt(const QPoint &at) const
{
    // Only shown days are searched. A point on a gap or on a hidden box returns 0, which callers
    // treat as no day.
    for (int d = 1; d <= m_days; ++d)
        if (dayRect(d).contains(at))
            return d;
    return 0;
}

void MonthBoxes::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    for (int d = 1; d <= m_days; ++d) {
        const QRect r = dayRect(d);
        p.fillRect(r, colourOf(mark(d)));
        // The chosen day is outlined: it shows which day the lists below belong to.
        const bool chosen = d == m_chosen;
        p.setPen(QPen(Qt::black, chosen ? 2 : 1));
        // The 2-pixel outline is drawn one pixel inside the box. The 1-pixel frame is shrunk by
        // one pixel on the right and bottom so it stays within the rect.
        p.drawRect(chosen ? r.adjusted(1, 1, -1, -1) : r.adjusted(0, 0, -1, -1));
        p.drawText(r, Qt::AlignCenter, QString::number(d));
    }
}

void MonthBoxes::mouseReleaseEvent(QMouseEvent *e)
{
    // Only a left-button release chooses a day, and the release position decides which one.
    if (e->button() != Qt::LeftButton)
        return;
    if (const int d = dayAt(e->position().toPoint()))
        Q_EMIT dayClicked(d);
}

bool MonthBoxes::event(QEvent *e)
{
    // Tooltips are answered per box: the tip of the day under the cursor, kept while the cursor
    // stays in that box. A gap, a hidden day or an empty tip hides the tooltip. Returning true
    // keeps the base handler from showing a tooltip of its own.
    if (e->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(e);
        const int d = dayAt(help->pos());
        if (d && !tip(d).isEmpty())
            QToolTip::showText(help->globalPos(), tip(d), this, dayRect(d));
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

ScadenzeScreen::ScadenzeScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("scadenze"), parent)
{
    setWindowTitle(QStringLiteral("Scadenze"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Scadenze")));

    // Instalments run into the next year: the arrows show the years around this one.
    auto *years = new QHBoxLayout;
    QPushButton *previous = makeCommand(QStringLiteral("annoPrecedente"), QStringLiteral("‹"));
    QPushButton *next = makeCommand(QStringLiteral("annoSuccessivo"), QStringLiteral("›"));
    m_yearLabel = new QLabel;
    m_yearLabel->setObjectName(QStringLiteral("anno"));
    m_yearLabel->setAlignment(Qt::AlignCenter);
    m_yearLabel->setMinimumWidth(60);
    years->addWidget(previous);
    years->addWidget(m_yearLabel);
    years->addWidget(next);
    years->addStretch();
    layout->addLayout(years);
    // The arrows move one year at a time, with no bound.
    connect(previous, &QPushButton::clicked, this, [this] { showYear(m_year - 1); });
    connect(next, &QPushButton::clicked, this, [this] { showYear(m_year + 1); });

    // Twelve month blocks of 31 boxes; the boxes a month lacks in the year shown are hidden.
    auto *calendar = new QGridLayout;
    calendar->setHorizontalSpacing(16);
    for (int m = 1; m <= 12; ++m) {
        auto *block = new QVBoxLayout;
        auto *name = new QLabel(core::schedule::monthName(m));
        name->setObjectName(QStringLiteral("mese%1").arg(m));
        m_months << name;
        // Month names are listed in m_ownColours so that themeSkips leaves their own style sheets
        // alone.
        m_ownColours << name;
        block->addWidget(name);
        auto *days = new MonthBoxes;
        days->setObjectName(QStringLiteral("giorni%1").arg(m));
        connect(days, &MonthBoxes::dayClicked, this,
                [this, m](int d) { chooseDay(QDate(m_year, m, d)); });
        m_days << days;
        block->addWidget(days);
        block->addStretch();
        // Four months per row: month 5 goes to row 1, column 0.
        calendar->addLayout(block, (m - 1) / 4, (m - 1) % 4);
    }
    layout->addLayout(calendar);

    auto *legend = new QHBoxLayout;
    for (const auto &[text, colour] : {std::pair{QStringLiteral("DEBITO"), kDebtColour},
                                       std::pair{QStringLiteral("CREDITO"), kCreditColour}}) {
        auto *label = new QLabel(text);
        label->setObjectName(text.toLower());
        label->setStyleSheet(
            QStringLiteral("background: %1; color: black; padding: 2px 8px;").arg(colour.name()));
        m_ownColours << label;
        legend->addWidget(label);
    }
    legend->addSpacing(20);
    auto *hint = new QLabel(QStringLiteral("Apri Fattura Cliente con Doppio Click"));
    hint->setObjectName(QStringLiteral("suggerimento"));
    legend->addWidget(hint);
    legend->addStretch();
    layout->addLayout(legend);

    m_credits = ui::makeReadOnlyGrid(QStringLiteral("crediti"));
    m_credits->setEnabled(false); // until a day is chosen
    m_debts = ui::makeReadOnlyGrid(QStringLiteral("debiti"));
    auto *lists = new QHBoxLayout;
    lists->addWidget(m_credits, 3);
    lists->addWidget(m_debts, 2);
    layout->addLayout(lists, 1);

    // Only the credits grid opens an invoice; the debts grid has no double-click action.
    connect(m_credits, &QTableView::doubleClicked, this,
            [this](const QModelIndex &index) { openCredit(index.row()); });
}

bool ScadenzeScreen::themeSkips(QWidget *w) const
{
    return m_ownColours.contains(w);
}

void ScadenzeScreen::onActivated()
{
    // Marks are worked out afresh each time: due dates are written by other screens.
    const QDate today = context().clock().today();
    // Yellow would hardly read on the light background: the name sits on the title's blue.
    // A style sheet is set only where it changes: each one restyles its label.
    for (int m = 1; m <= 12; ++m) {
        const QString style =
            m == today.month() ? QStringLiteral("color: rgb(255,255,0); font-weight: bold; "
                                                "background: rgb(63,137,192); padding: 0 4px;")
                               : QStringLiteral("font-weight: normal;");
        if (m_months[m - 1]->styleSheet() != style)
            m_months[m - 1]->setStyleSheet(style);
    }
    // showYear marks the year and chooses 1 January, so each activation leaves the chosen day
    // there.
    showYear(today.year());
}

void ScadenzeScreen::showYear(int year)
{
    // m_year is set first, because markDays and chooseDay both read it.
    m_year = year;
    m_yearLabel->setText(QString::number(year));
    markDays();
    chooseDay(QDate(m_year, 1, 1));
}

void ScadenzeScreen::markDays()
{
    // The whole year is read once, and the result is kept in m_due for chooseDay.
    m_due = data::schedule::dueDatesOfYear(context().db(), m_year);
    const core::schedule::YearMarks marks =
        core::schedule::markYear(m_year, m_due.debts, m_due.credits);
    for (int m = 1; m <= 12; ++m) {
        MonthBoxes *days = m_days[m - 1];
        days->setDayCount(core::schedule::dayBoxes(m_year, m));
        // All 31 marks are set in every month, including those of boxes the day count hides.
        for (int d = 1; d <= 31; ++d)
            days->setMark(d, marks.at(m, d), core::schedule::dayTip(marks.summary(m, d)));
    }
}

void ScadenzeScreen::chooseDay(const QDate &day)
{
    m_chosen = day;
    // Every month is updated: the chosen month outlines the day, and the other eleven get 0, which
    // drops any old outline. An invalid date, or a date in another year, outlines nothing.
    for (int m = 1; m <= 12; ++m)
        m_days[m - 1]->setChosen(
            day.isValid() && day.year() == m_year && day.month() == m ? day.day() : 0);

    // The year shown was read whole when it was marked; another year's day reads its own.
    const data::schedule::DueDates other =
        day.isValid() && day.year() != m_year
            ? data::schedule::dueDatesOfYear(context().db(), day.year())
            : data::schedule::DueDates();
    // The reference points at the local copy only in the other-year case, and that copy lives
    // until the function returns.
    const data::schedule::DueDates &due = day.isValid() && day.year() != m_year ? other : m_due;
    QList<QStringList> credits;
    for (const core::schedule::Credit &c : due.creditsOn(day))
        credits << core::schedule::creditEntry(c);
    ui::fillGrid(m_credits, core::schedule::creditFields(), credits, context());
    QList<QStringList> debts;
    for (const core::schedule::Debt &d : due.debtsOn(day))
        debts << core::schedule::debtEntry(d);
    ui::fillGrid(m_debts, core::schedule::debtFields(), debts, context());
    // Amounts read right-aligned, as in the other lists.
    const int amount = int(core::schedule::debtFields().indexOf(QStringLiteral("IMPORTO_SCAD")));
    QAbstractItemModel *model = m_debts->model();
    // The alignment is set on the rows that fillGrid has just written, so it has to follow every
    // fill.
    for (int r = 0; r < model->rowCount(); ++r)
        model->setData(model->index(r, amount), int(Qt::AlignRight | Qt::AlignVCenter),
                       Qt::TextAlignmentRole);
    // The credits grid becomes usable from the first chosen day on, so a double click can open a
    // credit.
    m_credits->setEnabled(true);
}

void ScadenzeScreen::openCredit(int row)
{
    // The ID column is found by name in creditFields, the same field list the grid was filled
    // with. A row with an empty ID emits nothing.
    const int idColumn = int(core::schedule::creditFields().indexOf(QStringLiteral("ID")));
    const QString id = m_credits->model()->index(row, idColumn).data().toString();
    if (!id.isEmpty())
        Q_EMIT invoiceRequested(id);
}

} // namespace corvane::accounting
