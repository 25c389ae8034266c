#pragma once

#include "decimal.h"

#include <QString>
#include <QtGlobal>

namespace corvane::core {

// A cash-book total from the stored sum (ten-thousandths), to cents, halves away from zero.
Decimal cashTotal(qint64 storedSum);

// Money in less money out, to cents.
Decimal cashValue(Decimal in, Decimal out);

// A total written as a plain number: decimal comma, no thousands separators, at
// most two decimals and no trailing zeros (10 -> "10", 3.5 -> "3,5").
QString plainTotal(Decimal value);

} // namespace corvane::core
