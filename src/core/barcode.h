#pragma once

#include <QString>

namespace corvane::core {

// The symbology a barcode text is drawn in: a valid EAN-13 (thirteen digits, the last
// one the check digit of the others) is drawn as the EAN a scanner at the wholesaler's
// counter expects; any other text as Code 128, which takes every character a code holds.
enum class Symbology { Ean13, Code128 };

bool isEan13(const QString &text);
Symbology symbologyFor(const QString &text);

} // namespace corvane::core
