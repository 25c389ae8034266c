#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace corvane::core {

// The amounts whose text as shown ("1.234,50": thousands points, two decimals) begins
// with a typed text, as ranges of cents [from, to). "12" gives 12,00-12,99, 120,00-129,99,
// 12.000,00-12.999,99 and so on; "1.2" gives 1.200,00-1.299,99 and 1.200.000,00-...;
// "12,5" gives 12,50-12,59. Text that no amount shows (letters, a misplaced point, a
// minus sign) gives none. A search over amounts then runs on their stored numbers,
// which an index serves, instead of formatting every row.
QList<QPair<qint64, qint64>> moneyPrefixCents(const QString &typed);

} // namespace corvane::core
