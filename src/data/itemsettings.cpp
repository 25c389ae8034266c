/*
 * Reads and writes the parameters fields the items screen needs and lists the suppliers, each
 * function going straight to PREFERENZE_EURO or FORNITORI.
 */
#include "itemsettings.h"

#include "database.h"

namespace corvane::data::itemsettings {

std::optional<Settings> read(QSqlDatabase db)
{
    QSqlQuery q = select(db, QStringLiteral("SELECT ALIQUOTA_IVA, IVA2, IVA3, IVA4, FLAG_ARTICOLI "
                                            "FROM PREFERENZE_EURO"));
    if (!q.isActive() || !q.next())
        return std::nullopt;
    Settings s;
    for (int i = 0; i < 4; ++i)
        s.rates[size_t(i)] = q.value(i).isNull() ? QString() : QString::number(q.value(i).toInt());
    s.stockActive = q.value(4).toBool();
    return s;
}

bool setStockActive(QSqlDatabase db, bool active)
{
    if (!scalar(db, QStringLiteral("SELECT 1 FROM PREFERENZE_EURO")).isValid())
        return false;
    // There is no WHERE: the flag is written to every parameters row, and the check above requires
    // at least one to exist.
    return exec(db, QStringLiteral("UPDATE PREFERENZE_EURO SET FLAG_ARTICOLI = ?"), {active ? 1 : 0});
}

QList<Supplier> suppliers(QSqlDatabase db)
{
    QList<Supplier> out;
    QSqlQuery q = select(db, QStringLiteral("SELECT CODICE, RAG_SOC FROM FORNITORI ORDER BY ") + dialect::rowId());
    while (q.isActive() && q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

} // namespace corvane::data::itemsettings
