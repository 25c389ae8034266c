#pragma once

#include "printsurface.h"

#include <QFont>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace corvane::printing {

// A letter as stored: its text, margins and font, all as typed.
struct Letter
{
    QString text;
    QString top, left; // margins in mm
    QString fontName, fontSize, bold, italic;
};

// The letter's font over `base`: each stored value that can be read replaces the base's.
QFont letterFont(const Letter &letter, QFont base);

// The margins refused before printing on `paper` (mm): less than kLeastRoomMm of the
// sheet left across or down. Nothing when they leave room.
inline constexpr double kLeastRoomMm = 20;
std::optional<QString> marginProblem(const Letter &letter, QSizeF paper);

// The pieces a line of text is printed in: words kept whole where they fit in `width`,
// a word wider than a line broken between characters.
QStringList wrappedLines(const QString &line, double width,
                         const std::function<double(const QString &)> &widthOf);

// The letter: the font (Arial, then the stored one; a value that cannot be read leaves
// the one before), every line at the left margin, the first at the top margin, long
// lines wrapped and further pages as the text needs.
void drawLetter(PrintSurface &surface, const Letter &letter);

// The yes/no text of a stored flag, and the flag of one ("Sì"/"True"/"1"/... read as yes).
QString yesNoText(bool value);
bool isYes(const QString &text);

} // namespace corvane::printing
