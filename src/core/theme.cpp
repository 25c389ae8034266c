/*
 * Maps colours and screen heights to style-sheet text, background file names and panel positions,
 * and places the side entries in twips.
 */
#include "theme.h"

namespace corvane::core {

QString cssRgb(int bgr)
{
    // The low byte is red: 0x0000FF gives "rgb(255,0,0)".
    const Rgb c = fromBgr(bgr);
    return QStringLiteral("rgb(%1,%2,%3)").arg(c.r).arg(c.g).arg(c.b);
}

QString mainBackgroundFile(int h)
{
    // Any height without a case, 1024 included, gets the largest picture.
    switch (h) {
    case 600:
        return QStringLiteral("ELE_800.jpg");
    case 768:
        return QStringLiteral("ELE_1024.jpg");
    case 864:
        return QStringLiteral("ELE_1152_864.jpg");
    case 960:
        return QStringLiteral("ELE_1280_960.jpg");
    default:
        return QStringLiteral("ELE_1280_1024.jpg");
    }
}

ScreenBackground screenBackground(int h)
{
    switch (h) {
    case 600:
        return {QStringLiteral("ele_800_neutro.jpg"), 3, 55};
    case 768:
        return {QStringLiteral("ele_1024_neutro.jpg"), 130, 130};
    case 864:
        return {QStringLiteral("ele_1152_neutro.jpg"), 170, 160};
    case 960:
        return {QStringLiteral("ele_1280_960_neutro.jpg"), 250, 200};
    case 1024:
        return {QStringLiteral("ele_1280_1024_neutro.jpg"), 250, 220};
    default:
        return {QStringLiteral("ele_1280_1024_neutro.jpg"), 300, 220};
    }
}

int sideEntryTop(int windowHeightTwips, int entry)
{
    // Each entry takes a twelfth of the height, with integer division: 7200 gives 600, so entry 0
    // sits at 600 and entry 8 at 5400.
    const int h = windowHeightTwips / 12;
    return h * (entry + 1);
}

} // namespace corvane::core
