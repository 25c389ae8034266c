/*
 * Validates EAN-13 text and picks the barcode symbology from that result.
 */
#include "core/barcode.h"

namespace corvane::core {

bool isEan13(const QString &text)
{
    if (text.size() != 13)
        return false;
    int sum = 0;
    for (int i = 0; i < 13; ++i) {
        const QChar c = text.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        if (i < 12)
            sum += (c.unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    }
    // For 4006381333931 the first twelve digits, weighted 1,3,1,3..., sum to 89, so the check
    // digit is (10-9)%10 = 1.
    return (10 - sum % 10) % 10 == text.at(12).unicode() - '0';
}

Symbology symbologyFor(const QString &text)
{
    return isEan13(text) ? Symbology::Ean13 : Symbology::Code128;
}

} // namespace corvane::core
