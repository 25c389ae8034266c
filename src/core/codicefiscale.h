#pragma once

#include <QDate>
#include <QString>

namespace corvane::core {

// The pieces of the Italian tax code (codice fiscale), as the tax administration
// defines them for the sixteen-character code of a person.
namespace cf {

// Three letters from a surname: consonants, then vowels, then "X".
QString surnamePart(const QString &surname);
// Three letters from a first name: with four or more consonants the 1st, 3rd and 4th.
QString firstNamePart(const QString &firstName);
// The month letter (A B C D E H L M P R S T), or a null QChar outside 1..12.
QChar monthLetter(int month);
// The day, plus 40 for women, on two digits.
QString dayPart(int day, bool female);
// The check character of a sixteen-character code (only its first fifteen count);
// a null QChar for a code of another length.
QChar checkCharacter(const QString &code16);
// True for a typed place that is itself a place code: a letter A-Z and three digits
// whose value is above 0 (how a foreign country's code is typed).
bool isPlaceCode(const QString &text);
// The accented letters whose presence makes the screen warn: è à ì ò ù, any case.
int accentedLetters(const QString &text);
// How many accented letters a change brought in (a letter replaced by another counts).
int accentedLettersAdded(const QString &before, const QString &after);

} // namespace cf

// The working code the screen edits: sixteen characters, each field writing its
// own positions and the check character recomputed after every change.
class CodiceFiscaleBuilder
{
public:
    CodiceFiscaleBuilder() : m_code(16, QLatin1Char(' ')) {}

    void setSurname(const QString &surname);
    void setFirstName(const QString &firstName);
    // The date as written dd/mm/yy; year, month and day positions as the text gives
    // them. Text of any other shape blanks the five positions.
    void setDateText(const QString &ddmmyy, bool female);
    void setPlaceCode(const QString &code4);
    const QString &code() const { return m_code; }

private:
    void put(int position, const QString &text); // 1-based
    void recheck();

    QString m_code;
};

} // namespace corvane::core
