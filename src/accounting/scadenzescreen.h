#pragma once

#include "core/schedule.h"
#include "data/schedule.h"
#include "ui/screen.h"

#include <QDate>
#include <QList>

class QLabel;
class QTableView;

namespace corvane::accounting {

class DayBox;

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
    QList<QList<DayBox *>> m_days; // [month - 1][day - 1]
    DayBox *m_outlined = nullptr;  // the chosen day's box
    QList<QWidget *> m_ownColours;
    QTableView *m_credits = nullptr;
    QTableView *m_debts = nullptr;
};

} // namespace corvane::accounting
