#pragma once

#include "printsurface.h"

#include <QFont>
#include <QString>

namespace corvane::printing {

// A letter as stored: its text, margins and font, all as typed.
struct Letter
{
    QString text;
    QString top, left;  // margins in mm
    QString fontName, fontSize, bold, italic;
};

// The letter's font over `base`: each stored value that can be read replaces the base's.
QFont letterFont(const Letter &letter, QFont base);

// One page: the font (Arial, then the stored one; a value that cannot be read leaves
// the one before), the first line at the margins, every following line at the left edge
// of the printable area.
void drawLetter(PrintSurface &surface, const Letter &letter);

// The yes/no text of a stored flag, and the flag of one ("Sì"/"True"/"1"/... read as yes).
QString yesNoText(bool value);
bool isYes(const QString &text);

} // namespace corvane::printing
