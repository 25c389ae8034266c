#pragma once

#include "printsurface.h"

#include <QHash>
#include <QString>

namespace corvane::printing {

// A declaration of conformity as it stands on the screen: the text of each field and
// the state of each box, by column. A column that is missing prints empty.
struct Declaration
{
    QHash<QString, QString> fields;
    QHash<QString, bool> boxes;
};

// The declaration on one page, laid out as the form: the wording at its places (the
// long paragraphs wrapped in their width), each field's text cut to the field's
// width, each box drawn and crossed when marked. Field borders and the screen's
// commands are not part of the page.
void drawDeclaration(PrintSurface &surface, const Declaration &declaration);

// The notes of the model, wrapped in the form's width, from the top-left corner.
void drawDeclarationLegend(PrintSurface &surface);

} // namespace corvane::printing
