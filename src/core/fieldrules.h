#pragma once

#include <QString>

namespace corvane::core {

// Rules that fields apply while the user types.

// An amount cut to at most `decimals` digits after its decimal comma ("25,505" -> "25,50").
QString limitDecimals(const QString &text, int decimals);

// How many digits after the decimal comma a field of this kind takes: as many as it
// shows (two for money), or -1 when the kind sets no limit.
int decimalsOfKind(const QString &kind);

// True when an amount text has at most `decimals` digits after its decimal comma
// (always true for a negative `decimals`).
bool withinDecimals(const QString &text, int decimals);

// A surname may begin only with one of the 24 letters A..Z without J and K (any case).
bool acceptableSurnameStart(const QString &text);

// A day of the month for a monthly job: 1 to 31 (an empty text is left alone).
bool acceptableMonthDay(const QString &text);

} // namespace corvane::core
