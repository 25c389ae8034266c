#include "cashlist.h"

#include "lists.h"

#include <iterator>

namespace corvane::printing {

namespace {

constexpr double kColumnsMm[] = {0, 31, 63, 97, 129, 162, 193};
constexpr int kAmountColumn = int(std::size(kColumnsMm)) - 1;

void makeRoom(PrintSurface &s, const ListFrame &frame)
{
    if (s.y() + s.lineHeight() > frame.bottom)
        s.newPage();
}

} // namespace

void drawCashList(PrintSurface &s, const QString &periodLine, const QStringList &headings,
                  const QList<QStringList> &rows)
{
    const ListFrame frame = beginListFrame(s);
    s.setFont(QStringLiteral("Courier New"), 8, true);
    makeRoom(s, frame);
    s.setX(5);
    s.text(periodLine, true);

    QString heading;
    for (const QString &h : headings)
        heading += h.leftJustified(18) + QLatin1Char(' ');
    makeRoom(s, frame);
    s.text(heading, true);
    // Amounts end where their heading ends, measured in the heading's own font.
    QString amountHeading = headings.value(kAmountColumn).trimmed();
    if (amountHeading.isEmpty())
        amountHeading = QStringLiteral("Importo Movimento");
    const double amountRight = kColumnsMm[kAmountColumn] + s.textWidth(amountHeading);
    s.setBold(false);

    for (const QStringList &row : rows) {
        makeRoom(s, frame);
        const double top = s.y();
        for (int i = 0; i < kAmountColumn; ++i) {
            const QString value = row.value(i);
            if (value.isEmpty())
                continue;
            s.setY(top);
            s.textClipped(kColumnsMm[i], kColumnsMm[i + 1] - ColumnGapMm - kColumnsMm[i], value,
                          false);
        }
        const QString amount = row.value(kAmountColumn);
        if (!amount.isEmpty()) {
            s.setY(top);
            // Never cut: a figure missing its leading digits would read as another.
            s.textRight(amountRight, amount, false);
        }
        // The line ends even when its last values are empty.
        s.moveTo(0, top + s.lineHeight());
    }
}

} // namespace corvane::printing
