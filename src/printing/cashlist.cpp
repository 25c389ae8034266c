#include "cashlist.h"

#include <iterator>

namespace corvane::printing {

namespace {

constexpr double kColumnsMm[] = {0, 31, 63, 97, 129, 162, 193};
constexpr double kPageBottomMm = 190;

void makeRoom(PrintSurface &s)
{
    if (s.y() + s.lineHeight() > kPageBottomMm)
        s.newPage();
}

} // namespace

void drawCashList(PrintSurface &s, const QString &periodLine, const QStringList &headings,
                  const QList<QStringList> &rows)
{
    s.setFont(QStringLiteral("Courier New"), 8, true);
    makeRoom(s);
    s.setX(5);
    s.text(periodLine, true);

    QString heading;
    for (const QString &h : headings)
        heading += h.leftJustified(18) + QLatin1Char(' ');
    makeRoom(s);
    s.text(heading, true);
    s.setBold(false);

    for (const QStringList &row : rows) {
        makeRoom(s);
        const double top = s.y();
        for (int i = 0; i < int(std::size(kColumnsMm)); ++i) {
            const QString value = row.value(i);
            if (!value.isEmpty())
                s.textAt(kColumnsMm[i], top, value, false);
        }
        // The line ends even when its last values are empty.
        s.moveTo(0, top + s.lineHeight());
    }
}

} // namespace corvane::printing
