/*
 * Maps a surname's initial to a tree-node index by upper-casing its first character.
 */
#include "alphatree.h"

namespace corvane::core {

int alphabetNode(const QString &surname)
{
    if (surname.isEmpty() || surname.at(0) == QLatin1Char(' '))
        return 0;
    const char16_t c = surname.at(0).toUpper().unicode();
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    return -1;
}

} // namespace corvane::core
