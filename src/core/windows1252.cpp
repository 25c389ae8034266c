/*
 * Converts between Unicode and Windows-1252 codes. The Latin-1 ranges map to themselves, and the
 * 0x80–0x9F block goes through the kHigh table.
 */
#include "windows1252.h"

namespace corvane::core {

namespace {
// 0x80..0x9F differ from Latin-1; 0 marks the unassigned codes.
constexpr char32_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
} // namespace

int toWindows1252(char32_t u)
{
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return static_cast<int>(u);
    // The table search skips zero slots: U+20AC gives 0x80. Code points U+0080 to U+009F are not
    // in the table, so they return -1.
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] != 0 && kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

char32_t fromWindows1252(int code)
{
    if (code < 0 || code > 0xFF)
        return 0;
    if (code >= 0x80 && code < 0xA0)
        return kHigh[code - 0x80];
    return static_cast<char32_t>(code);
}

} // namespace corvane::core
