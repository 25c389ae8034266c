/*
 * Draws a Monday-first grid of six weeks for one month and writes each day's jobs into its cell.
 * setJobs and showMonth each store their input and call refresh, which rebuilds the caption and
 * every cell from m_jobs and m_month. The ‹ and › buttons step m_month by one month through
 * showMonth. The constructor sets m_month to the current month but does not call refresh, so the
 * caption and cells stay empty until setJobs or showMonth is called.
 */
#include "monthjobsview.h"

#include "core/jobs.h"
#include "core/schedule.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::jobs {

namespace {

// Six rows are needed: a 31-day month that starts on a Sunday needs 6 leading cells plus 31 days,
// which is 37 cells and more than the 35 that five weeks give.
constexpr int kWeeks = 6;

// Builds the number followed by the customer, and uses the note when the customer is blank after
// simplifying; e.g. number " 12 ", customer "" and note "Caldaia" give "12 Caldaia".
QString lineOf(const data::jobs::Job &job)
{
    QString customer = job.customer.simplified();
    if (customer.isEmpty())
        customer = job.note.simplified();
    return job.number.trimmed() + QLatin1Char(' ') + customer;
}

} // namespace

MonthJobsView::MonthJobsView(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto *top = new QHBoxLayout;
    m_previous = new QPushButton(QStringLiteral("‹"));
    m_previous->setObjectName(QStringLiteral("mesePrecedente"));
    m_next = new QPushButton(QStringLiteral("›"));
    m_next->setObjectName(QStringLiteral("meseSuccessivo"));
    for (QPushButton *b : {m_previous, m_next})
        b->setFixedWidth(28);
    m_caption = new QLabel;
    m_caption->setObjectName(QStringLiteral("meseMostrato"));
    m_caption->setAlignment(Qt::AlignCenter);
    QFont bold = m_caption->font();
    bold.setBold(true);
    m_caption->setFont(bold);
    top->addWidget(m_previous);
    top->addWidget(m_caption, 1);
    top->addWidget(m_next);
    layout->addLayout(top);

    auto *grid = new QGridLayout;
    grid->setSpacing(1);
    static const char *const weekdays[] = {"Lun", "Mar", "Mer", "Gio", "Ven", "Sab", "Dom"};
    for (int d = 0; d < 7; ++d) {
        auto *heading = new QLabel(QString::fromLatin1(weekdays[d]));
        heading->setAlignment(Qt::AlignCenter);
        grid->addWidget(heading, 0, d);
    }
    QFont small = font();
    small.setPointSize(7);
    // Cells are kept in row-major order: index i sits at grid row 1 + i / 7, because row 0 holds
    // the weekday headings, and at column i % 7; e.g. i = 9 goes to row 2, column 2.
    for (int i = 0; i < kWeeks * 7; ++i) {
        auto *cell = new QLabel;
        cell->setFont(small);
        cell->setTextFormat(Qt::RichText);
        cell->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        cell->setMinimumSize(66, 48);
        // An ignored horizontal hint lets a long job line be cut off instead of widening its
        // column.
        cell->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        cell->setStyleSheet(QStringLiteral("border: 1px solid #bbb; background: white;"));
        grid->addWidget(cell, 1 + i / 7, i % 7);
        m_cells << cell;
    }
    layout->addLayout(grid);

    connect(m_previous, &QPushButton::clicked, this, [this] {
        const QDate p = m_month.addMonths(-1);
        showMonth(p.year(), p.month());
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        const QDate n = m_month.addMonths(1);
        showMonth(n.year(), n.month());
    });
    // First day of the current month; addMonths from a first day always lands on another first
    // day.
    m_month = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
}

void MonthJobsView::setJobs(const QList<data::jobs::Job> &jobs)
{
    m_jobs = jobs;
    refresh();
}

void MonthJobsView::showMonth(int year, int month)
{
    m_month = QDate(year, month, 1);
    refresh();
}

void MonthJobsView::refresh()
{
    m_caption->setText(core::schedule::monthName(m_month.month()) + QLatin1Char(' ') +
                       QString::number(m_month.year()));
    // Groups the lines of the shown month's jobs by day of the month, keeping the order of m_jobs;
    // a job with no valid delivery date, or one in another month, is left out.
    QMap<int, QStringList> byDay;
    for (const data::jobs::Job &j : m_jobs)
        if (j.delivery.isValid() && j.delivery.year() == m_month.year() &&
            j.delivery.month() == m_month.month())
            byDay[j.delivery.day()] << lineOf(j);
    // dayOfWeek runs from 1 (Monday) to 7 (Sunday), so offset is the number of blank leading
    // cells; a month starting on Wednesday has offset 2, and cell 2 shows day 1.
    const int offset = m_month.dayOfWeek() - 1; // Monday first
    for (int i = 0; i < m_cells.size(); ++i) {
        QLabel *cell = m_cells[i];
        const int day = i - offset + 1;
        // Cells before day 1 or after the last day are greyed and emptied, and lose their object
        // name, so only real days carry a "giornoN" name.
        if (day < 1 || day > m_month.daysInMonth()) {
            cell->clear();
            cell->setToolTip(QString());
            cell->setObjectName(QString());
            cell->setStyleSheet(QStringLiteral("border: 1px solid #ddd; background: #f2f2f2;"));
            continue;
        }
        cell->setObjectName(QStringLiteral("giorno%1").arg(day));
        // Reset to white, because this cell may have been greyed while another month was shown.
        cell->setStyleSheet(QStringLiteral("border: 1px solid #bbb; background: white;"));
        // Hands over all of the day's lines with the limit of LinesPerDay (3); the result's shown,
        // more and tip fields become the cell lines, the italic tail and the tooltip.
        const core::jobs::CalendarDay shown =
            core::jobs::calendarDay(byDay.value(day), LinesPerDay);
        QString html = QStringLiteral("<b>%1</b>").arg(day);
        // The cell is rich text, so each job line is HTML-escaped before it is appended after the
        // bold day number.
        for (const QString &line : shown.shown)
            html += QStringLiteral("<br>") + line.toHtmlEscaped();
        if (!shown.more.isEmpty())
            html += QStringLiteral("<br><i>") + shown.more + QStringLiteral("</i>");
        cell->setText(html);
        cell->setToolTip(shown.tip);
    }
}

} // namespace corvane::jobs
