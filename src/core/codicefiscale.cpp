#include "codicefiscale.h"

#include <algorithm>

namespace corvane::core {

namespace cf {

namespace {

bool isVowel(QChar c)
{
    return c == QLatin1Char('A') || c == QLatin1Char('E') || c == QLatin1Char('I') ||
           c == QLatin1Char('O') || c == QLatin1Char('U');
}

// Only the plain letters A-Z count; blanks, apostrophes, degree signs, digits and
// accented letters are skipped.
void split(const QString &text, QString *consonants, QString *vowels)
{
    // One character in, one out: "ß" must not become "SS".
    for (const QChar ch : text) {
        const QChar c = ch.toUpper();
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            continue;
        (isVowel(c) ? vowels : consonants)->append(c);
    }
}

QString fill(QString part, const QString &vowels)
{
    part += vowels;
    while (part.size() < 3)
        part += QLatin1Char('X');
    return part.left(3);
}

int oddValue(QChar c)
{
    // A/0 B/1 ... J/9 share their values; the other letters have their own.
    static const int letters[26] = {1,  0,  5,  7,  9,  13, 15, 17, 19, 21, 2,  4,  18,
                                    20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return letters[c.unicode() - '0'];
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        return letters[c.unicode() - 'A'];
    return 0;
}

int evenValue(QChar c)
{
    if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
        return c.unicode() - '0';
    if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
        return c.unicode() - 'A';
    return 0;
}

} // namespace

QString surnamePart(const QString &surname)
{
    QString consonants, vowels;
    split(surname, &consonants, &vowels);
    return fill(consonants, vowels);
}

QString firstNamePart(const QString &firstName)
{
    QString consonants, vowels;
    split(firstName, &consonants, &vowels);
    if (consonants.size() >= 4)
        return QString(consonants[0]) + consonants[2] + consonants[3];
    return fill(consonants, vowels);
}

QChar monthLetter(int month)
{
    static const char letters[] = "ABCDEHLMPRST";
    return month >= 1 && month <= 12 ? QLatin1Char(letters[month - 1]) : QChar();
}

QString dayPart(int day, bool female)
{
    return QString::number(female ? day + 40 : day).rightJustified(2, QLatin1Char('0'));
}

QChar checkCharacter(const QString &code16)
{
    if (code16.size() != 16)
        return QChar();
    int sum = 0;
    for (int i = 0; i < 15; ++i) {
        const QChar c = code16[i].toUpper();
        sum += (i % 2 == 0) ? oddValue(c) : evenValue(c); // position i+1: odd when i is even
    }
    return QLatin1Char(char('A' + sum % 26));
}

bool isPlaceCode(const QString &text)
{
    if (text.size() != 4)
        return false;
    const QChar first = text[0].toUpper();
    if (first < QLatin1Char('A') || first > QLatin1Char('Z'))
        return false;
    bool ok = false;
    const int n = text.mid(1).toInt(&ok);
    return ok && n > 0 && text[1].isDigit() && text[2].isDigit() && text[3].isDigit();
}

namespace {
const char16_t kAccented[] = {0xE8, 0xE0, 0xEC, 0xF2, 0xF9}; // è à ì ò ù

int countOf(const QString &text, char16_t accented)
{
    int n = 0;
    for (const QChar c : text)
        if (c.toLower() == QChar(accented))
            ++n;
    return n;
}
} // namespace

int accentedLetters(const QString &text)
{
    int n = 0;
    for (const char16_t a : kAccented)
        n += countOf(text, a);
    return n;
}

int accentedLettersAdded(const QString &before, const QString &after)
{
    int n = 0;
    for (const char16_t a : kAccented)
        n += std::max(0, countOf(after, a) - countOf(before, a));
    return n;
}

} // namespace cf

void CodiceFiscaleBuilder::put(int position, const QString &text)
{
    for (int i = 0; i < text.size() && position - 1 + i < 15; ++i)
        m_code[position - 1 + i] = text[i];
    recheck();
}

void CodiceFiscaleBuilder::recheck()
{
    const QChar check = cf::checkCharacter(m_code);
    if (!check.isNull())
        m_code[15] = check;
}

void CodiceFiscaleBuilder::setSurname(const QString &surname)
{
    put(1, cf::surnamePart(surname));
}

void CodiceFiscaleBuilder::setFirstName(const QString &firstName)
{
    put(4, cf::firstNamePart(firstName));
}

void CodiceFiscaleBuilder::setDateText(const QString &text, bool female)
{
    // dd/mm/yy: the year from characters 7-8, the month letter from 4-5, the day from 1-2.
    // Any other text (an emptied or half-typed field) leaves the positions blank, so
    // the code never carries a date the field no longer shows.
    if (text.size() != 8 || text[2] != QLatin1Char('/') || text[5] != QLatin1Char('/')) {
        put(7, QStringLiteral("     "));
        return;
    }
    put(7, text.mid(6, 2));
    bool ok = false;
    const QChar month = cf::monthLetter(text.mid(3, 2).toInt(&ok));
    if (ok && !month.isNull())
        put(9, QString(month));
    const int day = text.left(2).toInt(&ok);
    if (ok)
        put(10, cf::dayPart(day, female));
}

void CodiceFiscaleBuilder::setPlaceCode(const QString &code4)
{
    put(12, code4.left(4).leftJustified(4, QLatin1Char(' ')).toUpper());
}

} // namespace corvane::core
