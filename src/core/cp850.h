#pragma once

#include <QChar>

namespace corvane::core {

// The character of a code (0..255) of the DOS Latin-1 set, code page 850, in which
// older dBASE tables keep their text.
char32_t fromCp850(int code);

} // namespace corvane::core
