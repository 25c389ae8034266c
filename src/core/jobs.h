#pragma once

#include <QDate>
#include <QString>
#include <QList>
#include <QStringList>

#include <optional>

// Rules of the technicians' jobs: the text of a job's row, its state light, its kind
// and the number the next job takes.
namespace corvane::core::jobs {

enum class State { ToStart, InProgress, Closed, Unknown };

// "S", "I", "C" as stored in STATO_LAVORI; anything else (an old or imported row) is
// Unknown and gets no state of ours.
State stateFromLetter(const QString &letter);
QString stateLetter(State state);
struct Rgb
{
    int red = 0;
    int green = 0;
    int blue = 0;
};
// The light of a state: yellow, red, green (0, 192, 0); grey for an unknown letter.
Rgb stateColour(State state);

// "Dom", "Lun", "Mart", "Merc", "Giov", "Ven", "Sab"; empty for an invalid date.
QString weekdayName(const QDate &date);

// The stored kind: "§" marks a periodic maintenance visit, anything else is the code
// of a quote (stored padded to 20 characters, so it is compared trimmed).
bool isPeriodic(const QString &quoteField);
QString quoteCode(const QString &quoteField);

struct RowValues
{
    QString number;
    QDate delivery; // invalid when the stored text is no date
    QString customer;
    QString note;
    QString quote;
    QString customerCode;
    QString amount;
};

// The fixed-pitch text of a job's row: the whole job number (at least 3 wide), the
// weekday and the date (blank when the date is invalid), the customer in 20, the first
// 50 characters of the note or 50 asterisks, the degree sign and the quote in 20, the
// customer code and the amount.
QString rowText(const RowValues &job);

// An entry of the collaborators list: code in 11, surname in `nameWidth`, two blanks,
// name in `nameWidth`, a blank and the address. The jobs screen gives the names 25
// places, the scheduling screen 15.
QString collaboratorEntry(const QString &code, const QString &surname, const QString &name,
                          const QString &address, int nameWidth = 25);

// A value in a fixed-pitch list: trimmed, then padded with blanks or cut to `width`.
QString fitted(const QString &value, int width);

// An entry of the quotes list: code in 20, a blank, surname in 15, name in 15, then the
// address.
QString quoteEntry(const QString &code, const QString &surname, const QString &name,
                   const QString &address);

// A maintenance visit planned in a customer's record, as the scheduling screen lists it.
struct Visit
{
    QString customerCode;
    QString surname;
    QString name;
    QString description;
    QDate date; // invalid when the stored date is no date
    QString cost;
    bool operator==(const Visit &) const = default;
};

// Its entry: code in 10, a blank, surname in 15, two blanks, name in 15, a blank, the
// description in 50, a blank, the date dd/MM/yyyy (blanks when invalid), four blanks,
// the cost in 10.
QString visitEntry(const Visit &visit);

// What a customer's record plans: the four dated visits and the monthly one.
struct CustomerPlan
{
    QString code;
    QString surname;
    QString name;
    QString company; // stands for the surname when surname and name are both blank
    QString description[4];
    QString cost[4];
    QDate date[4];
    QString monthly;
    int monthlyDay = 0; // 0 when none is set
    QString monthlyCost;
};

// The dated visits with a description, in order 1 to 4.
QList<Visit> datedVisits(const CustomerPlan &plan);
// Whether any of the four dated visits falls on `day`.
bool hasVisitOn(const CustomerPlan &plan, const QDate &day);

// The day of `today`'s month a monthly visit on `monthDay` falls on, when that is today:
// the day itself, or, on the last day of a short month, a visit set for a day the month
// lacks (31 in April falls on 30 April). Invalid otherwise.
QDate monthlyVisitDay(int monthDay, const QDate &today);
// The monthly visit of a customer due today, when it has a description.
std::optional<Visit> monthlyVisit(const CustomerPlan &plan, const QDate &today);

// The number of the next job: the largest numeric job number plus 1 (1 for none).
// Text that is not a whole number is passed over, so an imported oddity never
// blocks numbering.
qint64 nextNumber(const QStringList &numbers);

// A day of a month calendar of jobs: the first `room` lines shown, "+n" for the rest,
// and every line in the tip, so a busy day stays readable.
struct CalendarDay
{
    QStringList shown;
    QString more; // "+n", empty when all are shown
    QString tip;  // every line, one per row
};
CalendarDay calendarDay(const QStringList &lines, int room);

} // namespace corvane::core::jobs
