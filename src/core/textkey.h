#pragma once

#include <QString>

namespace corvane::core {

// The form in which text is matched and ordered without regard to case or accents:
// case folded, accents dropped ("Niccolò" and "NICCOLO" both give "niccolo").
// Columns the program looks up or sorts by carry this form in a sibling column
// named with keyColumnSuffix(), indexed plainly, so any SQLite tool can read the file.
QString textKey(const QString &text);

inline QLatin1String keyColumnSuffix()
{
    return QLatin1String("_K");
}

} // namespace corvane::core
