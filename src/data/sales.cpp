/*
 * Builds the sales analysis from ID_FATTURA in one pass over the rows issued between two dates.
 * Each row becomes a Sale while the stored totals are summed, and the average is the sum divided
 * by the count.
 */
#include "sales.h"

#include "core/formats.h"
#include "database.h"

#include <QSqlQuery>

namespace corvane::data::sales {

Analysis analyse(QSqlDatabase db, const QDate &from, const QDate &to)
{
    Analysis out;
    // Dates are bound in their stored form, and BETWEEN includes both ends.
    const QVariantList range{core::dateToStorage(from), core::dateToStorage(to)};
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT cogn_cli, nome_cli, TOTALE_NUMERICO, RAG_SOC, "
                                        "TIPO_DOC, num_fat, num_rf, DATA_EMISSIONE FROM ID_FATTURA "
                                        "WHERE DATA_EMISSIONE BETWEEN ? AND ? AND stato_doc = "
                                        "'Emesso' ORDER BY ") +
                             dialect::rowId(),
                         range);
    // Summed over the stored ten-thousandths of the rows just read: exact, as the
    // amounts are, and no second pass over the table.
    core::Decimal sum;
    while (q.isActive() && q.next()) {
        const core::Decimal total = core::Decimal::fromStored(q.value(2).toLongLong());
        const QString kind = q.value(4).toString().trimmed();
        // A receipt (TIPO_DOC "RF" once trimmed) takes its number from num_rf; every other kind
        // takes it from num_fat.
        out.sales.append({q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString(), total,
                          q.value(3).toString().trimmed(), kind,
                          (kind == QLatin1String("RF") ? q.value(6) : q.value(5)).toInt(),
                          core::dateFromStorage(q.value(7).toString())});
        sum = sum + total;
    }
    // With no rows, sum and average stay unset and no division by zero can happen.
    if (out.sales.isEmpty())
        return out;
    out.sum = sum;
    out.average = sum / core::Decimal::fromInt(int(out.sales.size()));
    return out;
}

} // namespace corvane::data::sales
