#pragma once

#include <QString>

namespace corvane::core {

// Colours are kept as 0x00BBGGRR integers.
struct Rgb
{
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb &) const = default;
};
constexpr int toBgr(Rgb c) { return (c.b << 16) | (c.g << 8) | c.r; }
constexpr Rgb fromBgr(int v) { return Rgb{v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF}; }

// A colour for a style sheet: "rgb(r,g,b)".
QString cssRgb(int bgr);

// The default theme that "Colori predefiniti" gives.
inline constexpr int kDefaultTextColour = 0;
inline constexpr int kDefaultFieldColour = toBgr(Rgb{192, 192, 192}); // 12632256
inline constexpr int kDefaultLabelColour = 0;

// The main window's background picture for a screen height in pixels.
QString mainBackgroundFile(int screenHeight);

// A record screen's background picture and the place of its panel.
struct ScreenBackground
{
    QString file;
    int panelLeft = 0;
    int panelTop = 0;
};
ScreenBackground screenBackground(int screenHeight);

// Top of side entry i (0..8) in twips, for a window height in twips.
int sideEntryTop(int windowHeightTwips, int entry);

} // namespace corvane::core
