#pragma once

#include "core/schedule.h"
#include "data/schedule.h"
#include "ui/screen.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <array>

class QLabel;
class QTableView;

namespace corvane::accounting {

// One month of the calendar: 31 day boxes (those the month lacks hidden), each with its
// number on the colour of its mark; a click chooses a day, resting on it shows its tip.
// One widget draws the whole month: a calendar of 372 widgets is slow to make and show.
class MonthBoxes : public QWidget
{
    Q_OBJECT
public:
    static constexpr int PerRow = 7;

    explicit MonthBoxes(QWidget *parent = nullptr);

    void setDayCount(int days);
    void setMark(int day, core::schedule::Mark mark, const QString &tip);
    void setChosen(int day); // 0: none

    bool dayShown(int day) const { return day >= 1 && day <= m_days; }
    core::schedule::Mark mark(int day) const;
    QString tip(int day) const;
    int chosen() const { return m_chosen; }
    // Where a day's box is drawn.
    QRect dayRect(int day) const;
    QSize sizeHint() const override;

Q_SIGNALS:
    void dayClicked(int day);

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    bool event(QEvent *e) override;

private:
    int dayAt(const QPoint &at) const;

    int m_days = 31;
    int m_chosen = 0;
    std::array<core::schedule::Mark, 31> m_marks{};
    std::array<QString, 31> m_tips;
};

// "Scadenze": the year's calendar with the days on which customers' instalments
// (green) and supplier invoices (red) fall due; a day's click lists both.
class ScadenzeScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit ScadenzeScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    // The day whose invoices the lists show.
    QDate chosenDay() const { return m_chosen; }
    // Lists the invoices due on a day, as a click on its box does.
    void chooseDay(const QDate &day);
    // The calendar of another year, with its 1 January chosen.
    void showYear(int year);

Q_SIGNALS:
    // A double click on a customer invoice: the invoices screen should show it.
    void invoiceRequested(const QString &id);

protected:
    void onActivated() override;
    bool themeSkips(QWidget *w) const override;

private:
    void markDays();
    void openCredit(int row);

    int m_year = 0;
    data::schedule::DueDates m_due; // of the year shown, read at its marking
    QDate m_chosen;
    QLabel *m_yearLabel = nullptr;
    QList<QLabel *> m_months;
    QList<MonthBoxes *> m_days; // [month - 1]
    QList<QWidget *> m_ownColours;
    QTableView *m_credits = nullptr;
    QTableView *m_debts = nullptr;
};

} // namespace corvane::accounting
