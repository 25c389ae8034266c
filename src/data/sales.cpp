#include "sales.h"

#include "core/formats.h"
#include "database.h"

#include <QSqlQuery>

namespace corvane::data::sales {

Analysis analyse(QSqlDatabase db, const QDate &from, const QDate &to)
{
    Analysis out;
    const QVariantList range{core::dateToStorage(from), core::dateToStorage(to)};
    const QString issued = QStringLiteral(" FROM ID_FATTURA WHERE DATA_EMISSIONE BETWEEN ? AND ? "
                                          "AND stato_doc = 'Emesso'");
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT cogn_cli, nome_cli, TOTALE_NUMERICO") + issued +
                             QStringLiteral(" ORDER BY ") + dialect::rowId(),
                         range);
    while (q.isActive() && q.next())
        out.sales.append({q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(),
                          core::Decimal::fromStored(q.value(2).toLongLong())});
    if (out.sales.isEmpty())
        return out;
    // Summed by the engine over the stored ten-thousandths: exact, as the amounts are.
    QSqlQuery totals =
        select(db, QStringLiteral("SELECT SUM(TOTALE_NUMERICO), COUNT(*)") + issued, range);
    if (totals.isActive() && totals.next()) {
        const core::Decimal sum = core::Decimal::fromStored(totals.value(0).toLongLong());
        out.sum = sum;
        out.average = sum / core::Decimal::fromInt(totals.value(1).toInt());
    }
    return out;
}

} // namespace corvane::data::sales
