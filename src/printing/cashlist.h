#pragma once

#include "printsurface.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace corvane::printing {

// The incoming or outgoing cash-book rows on a landscape page, in Courier New 8:
// the period line at 5 mm and the headings (each padded to 18 characters and a
// blank) in bold, then one line a row with its seven values (date, account,
// reason, direction, document number, document date, amount) at 0, 31, 63, 97,
// 129, 162 and 193 mm. Each value is cut before the next column; the amount is
// right-aligned to end under the end of its heading. A new page begins when the
// next line would pass the bottom of the list's frame.
void drawCashList(PrintSurface &s, const QString &periodLine, const QStringList &headings,
                  const QList<QStringList> &rows);

} // namespace corvane::printing
