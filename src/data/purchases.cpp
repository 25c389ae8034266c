/*
 * Reads the supplier grid of the supplier-invoice screen. A fixed column list is quoted into one
 * SELECT over FORNITORI in rowid order, and each row's values are kept by position beside those
 * names.
 */
#include "purchases.h"

#include "database.h"

namespace corvane::data::purchases {

const QStringList &supplierColumns()
{
    // Built once, on the first call, so the returned reference stays valid for the rest of the
    // run.
    static const QStringList columns = {
        QStringLiteral("CODICE"),   QStringLiteral("COGNOME"),   QStringLiteral("NOME"),
        QStringLiteral("CAP"),      QStringLiteral("CITTA"),     QStringLiteral("PROV"),
        QStringLiteral("TELEFONI"), QStringLiteral("FAX"),       QStringLiteral("C_FISCALE"),
        QStringLiteral("P_IVA"),    QStringLiteral("INDIRIZZO"), QStringLiteral("SALDO_INIZIALE")};
    return columns;
}

SupplierRows suppliers(QSqlDatabase db)
{
    const QStringList &columns = supplierColumns();
    QStringList quoted;
    for (const QString &c : columns)
        quoted << dialect::quoteName(c);
    QSqlQuery q = select(db, QStringLiteral("SELECT ") + quoted.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM FORNITORI ORDER BY ") + dialect::rowId());
    SupplierRows out;
    out.columns = columns;
    while (q.isActive() && q.next()) {
        QVariantList row;
        // Value i of each row belongs to columns[i].
        for (int i = 0; i < columns.size(); ++i)
            row << q.value(i);
        out.values << row;
    }
    return out;
}

} // namespace corvane::data::purchases
