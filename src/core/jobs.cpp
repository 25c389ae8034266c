/*
 * Turns stored job, collaborator, quote and visit records into the fixed-pitch text lines the
 * screens list. It also holds the small rules around them: state letters and colours, the periodic
 * marker, which planned visits fall due, the next job number and how a calendar day cuts its
 * lines. Every function is free and stateless. The entry builders share appendFitted, which writes
 * each field straight into one growing string, so large lists need no temporary per value. Visits
 * come from a CustomerPlan through visitOf, and visitEntry turns each into one line.
 */
#include "jobs.h"

#include "formats.h"

#include <algorithm>

namespace corvane::core::jobs {

State stateFromLetter(const QString &letter)
{
    // Blanks and case are ignored, so " i " and "I" both give InProgress; an empty letter falls
    // through to Unknown.
    const QString l = letter.trimmed().toUpper();
    if (l == QLatin1String("S"))
        return State::ToStart;
    if (l == QLatin1String("I"))
        return State::InProgress;
    if (l == QLatin1String("C"))
        return State::Closed;
    return State::Unknown;
}

QString stateLetter(State state)
{
    switch (state) {
    case State::ToStart:
        return QStringLiteral("S");
    case State::InProgress:
        return QStringLiteral("I");
    case State::Closed:
        return QStringLiteral("C");
    case State::Unknown:
        break;
    }
    // Unknown has no letter: it maps to an empty string, and stateFromLetter of that gives Unknown
    // again.
    return QString();
}

Rgb stateColour(State state)
{
    switch (state) {
    case State::ToStart:
        return {255, 255, 0};
    case State::InProgress:
        return {255, 0, 0};
    case State::Closed:
        return {0, 192, 0};
    case State::Unknown:
        break;
    }
    // Reached only for Unknown: the grey shared by every unrecognised letter.
    return {160, 160, 160};
}

QString weekdayName(const QDate &date)
{
    if (!date.isValid())
        return QString();
    static const char *const names[] = {"Lun", "Mart", "Merc", "Giov", "Ven", "Sab", "Dom"};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so the table starts at Monday: a Sunday
    // gives names[6], "Dom".
    return QString::fromLatin1(names[date.dayOfWeek() - 1]);
}

bool isPeriodic(const QString &quoteField)
{
    return quoteField.trimmed() == QStringLiteral("§");
}

QString quoteCode(const QString &quoteField)
{
    // A periodic visit has no quote code; any other field is returned without its padding.
    return isPeriodic(quoteField) ? QString() : quoteField.trimmed();
}

namespace {

// One line of text: a note typed over several lines would break the row.
QString oneLine(QString text)
{
    // Tabs and line breaks become blanks one for one, so the text keeps its length.
    for (QChar &c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return text;
}

} // namespace

QString rowText(const RowValues &job)
{
    // Flattened before it is cut to 50 and trimmed, so a note of only blanks and breaks counts as
    // empty and becomes the asterisks.
    QString note = oneLine(job.note).left(50).trimmed();
    note = note.isEmpty() ? QString(50, QLatin1Char('*')) : note.leftJustified(50);
    // An invalid delivery keeps the 10 places of a dd/MM/yyyy date as blanks so later columns stay
    // aligned; weekdayName is empty then too and is padded to 5.
    const QString date =
        job.delivery.isValid() ? dateToDisplay(job.delivery) : QString(10, QLatin1Char(' '));
    // Number and weekday are only padded and may widen the row; customer and quote are cut at 20;
    // customer code and amount are appended as given.
    return QLatin1Char(' ') + job.number.trimmed().leftJustified(3) + QLatin1Char(' ') +
           weekdayName(job.delivery).leftJustified(5) + date + QStringLiteral("  ") +
           oneLine(job.customer).leftJustified(20, QLatin1Char(' '), true) + QLatin1Char(' ') +
           note + QStringLiteral(" °") + job.quote.leftJustified(20, QLatin1Char(' '), true) +
           QLatin1Char(' ') + job.customerCode + QLatin1Char(' ') + job.amount;
}

namespace {

// Appends a value to a fixed-pitch entry in `width` places: trimmed, on one line, padded
// with blanks or cut. Lists of thousands of entries are built this way without a copy
// per value.
void appendFitted(QString &out, QStringView value, int width)
{
    // Trimmed before cutting, so leading blanks don't use up the width.
    value = value.trimmed();
    const qsizetype start = out.size();
    out.append(value.left(width));
    // Only the characters appended by this call are scanned, from start on; earlier fields are
    // left as they are.
    for (qsizetype i = start; i < out.size(); ++i)
        if (out[i] == QLatin1Char('\n') || out[i] == QLatin1Char('\r') ||
            out[i] == QLatin1Char('\t'))
            out[i] = QLatin1Char(' ');
    // Pads the field with blanks to exactly width places: "a\tb" in 5 becomes "a b  ".
    out.resize(start + width, QLatin1Char(' '));
}

// The rest of an entry, at full length.
void appendWhole(QString &out, QStringView value)
{
    // The width is the trimmed length, so the value is neither padded nor cut.
    appendFitted(out, value, int(value.trimmed().size()));
}

} // namespace

QString collaboratorEntry(const QString &code, const QString &surname, const QString &name,
                          const QString &address, int nameWidth)
{
    QString out;
    // 11 for the code plus 2 and 1 for the separators, then both names and the address, so the
    // appends below need no reallocation.
    out.reserve(14 + 2 * nameWidth + address.size());
    appendFitted(out, code, 11);
    appendFitted(out, surname, nameWidth);
    out.append(QLatin1String("  "));
    appendFitted(out, name, nameWidth);
    out.append(QLatin1Char(' '));
    appendWhole(out, address);
    return out;
}

QString fitted(const QString &value, int width)
{
    QString out;
    appendFitted(out, value, width);
    return out;
}

QString quoteEntry(const QString &code, const QString &surname, const QString &name,
                   const QString &address)
{
    QString out;
    // 20 + 1 + 15 + 15 fixed places, plus the address.
    out.reserve(51 + address.size());
    appendFitted(out, code, 20);
    out.append(QLatin1Char(' '));
    appendFitted(out, surname, 15);
    appendFitted(out, name, 15);
    appendWhole(out, address);
    return out;
}

QString visitEntry(const Visit &visit)
{
    QString out;
    // The fixed width of a visit line: 10+1+15+2+15+1+50+1+10+4+10 = 119.
    out.reserve(119);
    appendFitted(out, visit.customerCode, 10);
    out.append(QLatin1Char(' '));
    appendFitted(out, visit.surname, 15);
    out.append(QLatin1String("  "));
    appendFitted(out, visit.name, 15);
    out.append(QLatin1Char(' '));
    appendFitted(out, visit.description, 50);
    out.append(QLatin1Char(' '));
    if (visit.date.isValid())
        out.append(dateToDisplay(visit.date));
    else
        out.append(QString(10, QLatin1Char(' ')));
    out.append(QLatin1String("    "));
    appendFitted(out, visit.cost, 10);
    return out;
}

namespace {

Visit visitOf(const CustomerPlan &plan, const QString &description, const QDate &date,
              const QString &cost)
{
    // A record with neither surname nor name shows its company name in the surname column.
    const bool nameless = plan.surname.trimmed().isEmpty() && plan.name.trimmed().isEmpty();
    return {plan.code.trimmed(),
            nameless ? plan.company.trimmed() : plan.surname.trimmed(),
            plan.name.trimmed(),
            description.trimmed(),
            date,
            cost.trimmed()};
}

} // namespace

QList<Visit> datedVisits(const CustomerPlan &plan)
{
    QList<Visit> out;
    // Slots with a blank description are skipped even when they hold a date; a kept slot's date
    // may be invalid.
    for (int k = 0; k < 4; ++k)
        if (!plan.description[k].trimmed().isEmpty())
            out << visitOf(plan, plan.description[k], plan.date[k], plan.cost[k]);
    return out;
}

bool hasVisitOn(const CustomerPlan &plan, const QDate &day)
{
    // Invalid dates are skipped, so an invalid day never matches.
    for (const QDate &d : plan.date)
        if (d.isValid() && d == day)
            return true;
    return false;
}

QDate monthlyVisitDay(int monthDay, const QDate &today)
{
    // Day 0 (none set) or anything outside 1..31 never falls due.
    if (!today.isValid() || monthDay < 1 || monthDay > 31)
        return {};
    // A visit set for the 15th is due on 15 March, and on no other day of March.
    if (monthDay == today.day())
        return today;
    // On a month's last day every later day is due too: on 30 April a visit set for 31, on 28
    // February of a common year those set for 29, 30 and 31.
    if (today.day() == today.daysInMonth() && monthDay > today.day())
        return today;
    return {};
}

std::optional<Visit> monthlyVisit(const CustomerPlan &plan, const QDate &today)
{
    // A blank monthly description means no monthly visit, whatever day is set.
    if (plan.monthly.trimmed().isEmpty())
        return std::nullopt;
    const QDate day = monthlyVisitDay(plan.monthlyDay, today);
    if (!day.isValid())
        return std::nullopt;
    return visitOf(plan, plan.monthly, day, plan.monthlyCost);
}

qint64 nextNumber(const QStringList &numbers)
{
    // Starting at 0 ignores negative numbers and makes an empty list give 1; {"7", " 12 ", "A3"}
    // gives 13.
    qint64 largest = 0;
    for (const QString &n : numbers) {
        bool ok = false;
        const qint64 v = n.trimmed().toLongLong(&ok);
        if (ok && v > largest)
            largest = v;
    }
    return largest + 1;
}

CalendarDay calendarDay(const QStringList &lines, int room)
{
    CalendarDay day;
    // A "+1" would take the room of the line it stands for.
    const qsizetype shown = lines.size() <= room ? lines.size() : std::max(0, room - 1);
    // With 5 lines and room 3 it shows 2 lines and "+3"; with 3 lines and room 3 all, and no "+n";
    // with room 0 none, and "+5".
    day.shown = lines.mid(0, shown);
    if (shown < lines.size())
        day.more = QStringLiteral("+%1").arg(lines.size() - shown);
    // The tip holds every line, the shown ones included.
    day.tip = lines.join(QLatin1Char('\n'));
    return day;
}

} // namespace corvane::core::jobs
