#pragma once

#include "decimal.h"

#include <QDate>
#include <QString>

namespace corvane::core {

// Reads a number typed with the Italian regional rules: decimal comma, thousands
// points (ignored wherever they stand), optional sign; an empty text is 0.
// Returns false (and 0) for text that is not a number.
bool readRegional(const QString &text, Decimal *out);
Decimal readRegional(const QString &text);
double readRegionalDouble(const QString &text);

// The pattern "###,###.00" in the Italian format: two decimals (halves away from
// zero), thousands grouped, no leading zero below 1 (0.5 gives ",50", 0 gives ",00").
QString formatPattern(Decimal value);
// Same with a "0" in front of a result that begins with the decimal comma.
QString formatPatternLeadingZero(Decimal value);
// The pattern "###,###": whole number, thousands grouped (0 gives "").
QString formatWholeGrouped(Decimal value);
// The regional currency format with its symbol and the following blank removed:
// 1234.5 gives "1.234,50", 0.5 gives "0,50", -3 gives "-3,00".
QString formatMoney(Decimal value);
// A plain number with a decimal comma and as many decimals as it needs (12.5 -> "12,5").
QString formatRegional(Decimal value);

// Dates: stored as ISO text, shown as dd/MM/yyyy.
QString dateToStorage(const QDate &date);
QDate dateFromStorage(const QString &text);
QString dateToDisplay(const QDate &date);
QDate dateFromDisplay(const QString &text);

} // namespace corvane::core
