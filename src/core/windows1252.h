#pragma once

#include <QChar>

namespace corvane::core {

// Code (0..255) of a character in the Windows-1252 set, or -1 when the set lacks it.
int toWindows1252(char32_t unicode);
// The character of a Windows-1252 code, or 0 for the five unassigned codes.
char32_t fromWindows1252(int code);

} // namespace corvane::core
