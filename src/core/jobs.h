#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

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

// An entry of the collaborators list: code in 11, surname in 25, two blanks, name in
// 25, a blank and the address.
QString collaboratorEntry(const QString &code, const QString &surname, const QString &name,
                          const QString &address);

// The number of the next job: the largest numeric job number plus 1 (1 for none).
// Text that is not a whole number is passed over, so an imported oddity never
// blocks numbering.
qint64 nextNumber(const QStringList &numbers);

} // namespace corvane::core::jobs
