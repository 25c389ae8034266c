#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The declaration of conformity of an installation (model of law 46/1990): its
// wording, fields and check boxes where the form puts them. The screen and the
// printed page are both laid out from this one table, so they cannot drift apart.
namespace corvane::core::conformity {

// Positions are in twips (1/1440 inch) from the top-left corner of the form.
inline constexpr int FormWidth = 10125;
inline constexpr int FormHeight = 7710;
inline constexpr int FieldHeight = 240;
inline constexpr int BoxWidth = 225;
inline constexpr int BoxHeight = 285;
inline constexpr double FontSize = 8.25;
// The height of one line of wording in the model's font.
inline constexpr int LineHeight = 195;
inline const char FontName[] = "Tahoma";

struct Item
{
    enum Kind { Wording, Field, Box };
    Kind kind = Wording;
    int left = 0;
    int top = 0;
    // Wording: the text. Field and Box: empty.
    QString text;
    // Field and Box: the column of DICHIARAZIONE.
    QString column;
    // Field: its width. Wording: the width it wraps in (0: one line as it is).
    int width = 0;
    // Wording that wraps: the height of its area.
    int height = 0;
    bool bold = false;
    // Field: the length of its column.
    int maxLength = 0;

    bool wraps() const { return kind == Wording && width > 0; }
};

// Every item of the form, top to bottom, left to right.
const QList<Item> &form();

// The fields a search looks in (A to S: the firm and the commissioning, not the
// installation's address nor its owner).
const QStringList &searchColumns();

// The notes (1) to (9) of the model, one text each, with its number in front.
const QStringList &legendNotes();

inline double twipsToMm(int twips)
{
    return twips * 25.4 / 1440.0;
}
// Screen pixels at 96 dots per inch.
inline int twipsToPixels(int twips)
{
    return (twips + 7) / 15;
}

// The smallest size wording is shrunk to when the font at hand is wider than the
// model's own.
inline constexpr double MinFontSize = 5.0;

// The width a one-line wording has: up to a little before the next item that starts
// to its right on the same line, or the form's right edge.
int roomOf(const Item &wording);

// The font size at which a text measuring `width` at `size` fits in `room`: `size`
// when it fits, else smaller in proportion, never under MinFontSize.
double sizeToFit(double size, double width, double room);

// Splits a text into lines no wider than `width` as `measure` reckons it, breaking
// between words; a word wider than the whole line stands on a line of its own.
// Words are joined by one blank.
QStringList wrapWords(const QString &text, double width,
                      const std::function<double(const QString &)> &measure);

} // namespace corvane::core::conformity
