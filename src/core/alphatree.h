#pragma once

#include <QString>

namespace corvane::core {

// The letter node of the people tree a surname is filed under: 0 for "A" to 25 for "Z"
// (any case), a blank surname under "A"; -1 for any other initial (a digit, a sign, an
// accented capital), which the tree files under one node "#" after "Z".
int alphabetNode(const QString &surname);

} // namespace corvane::core
