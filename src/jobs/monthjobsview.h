#pragma once

#include "data/jobs.h"

#include <QDate>
#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;

namespace corvane::jobs {

// A month of one collaborator's jobs: a few per day, "+n" for the rest and all of them
// in the day's tooltip, with ‹ › for the other months.
class MonthJobsView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int LinesPerDay = 3;

    explicit MonthJobsView(QWidget *parent = nullptr);

    void setJobs(const QList<data::jobs::Job> &jobs);
    void showMonth(int year, int month);
    QDate shownMonth() const { return m_month; }

private:
    void refresh();

    QLabel *m_caption = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QList<QLabel *> m_cells;
    QList<data::jobs::Job> m_jobs;
    QDate m_month; // its first day
};

} // namespace corvane::jobs
