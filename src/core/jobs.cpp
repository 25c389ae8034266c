#include "jobs.h"

namespace corvane::core::jobs {

State stateFromLetter(const QString &letter)
{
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
    return {160, 160, 160};
}

QString weekdayName(const QDate &date)
{
    if (!date.isValid())
        return QString();
    static const char *const names[] = {"Lun", "Mart", "Merc", "Giov", "Ven", "Sab", "Dom"};
    return QString::fromLatin1(names[date.dayOfWeek() - 1]);
}

bool isPeriodic(const QString &quoteField)
{
    return quoteField.trimmed() == QStringLiteral("§");
}

QString quoteCode(const QString &quoteField)
{
    return isPeriodic(quoteField) ? QString() : quoteField.trimmed();
}

namespace {

// One line of text: a note typed over several lines would break the row.
QString oneLine(QString text)
{
    for (QChar &c : text)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return text;
}

} // namespace

QString rowText(const RowValues &job)
{
    QString note = oneLine(job.note).left(50).trimmed();
    note = note.isEmpty() ? QString(50, QLatin1Char('*')) : note.leftJustified(50);
    const QString date = job.delivery.isValid()
                             ? job.delivery.toString(QStringLiteral("dd/MM/yyyy"))
                             : QString(10, QLatin1Char(' '));
    return QLatin1Char(' ') + job.number.trimmed().leftJustified(3) + QLatin1Char(' ') +
           weekdayName(job.delivery).leftJustified(5) + date + QStringLiteral("  ") +
           oneLine(job.customer).leftJustified(20, QLatin1Char(' '), true) + QLatin1Char(' ') +
           note + QStringLiteral(" °") + job.quote.leftJustified(20, QLatin1Char(' '), true) +
           QLatin1Char(' ') + job.customerCode + QLatin1Char(' ') + job.amount;
}

QString collaboratorEntry(const QString &code, const QString &surname, const QString &name,
                          const QString &address)
{
    return code.trimmed().leftJustified(11, QLatin1Char(' '), true) +
           surname.trimmed().leftJustified(25, QLatin1Char(' '), true) + QStringLiteral("  ") +
           name.leftJustified(25, QLatin1Char(' '), true) + QLatin1Char(' ') + address.trimmed();
}

qint64 nextNumber(const QStringList &numbers)
{
    qint64 largest = 0;
    for (const QString &n : numbers) {
        bool ok = false;
        const qint64 v = n.trimmed().toLongLong(&ok);
        if (ok && v > largest)
            largest = v;
    }
    return largest + 1;
}

} // namespace corvane::core::jobs
