#include "inventory.h"

#include "database.h"

#include <QSqlQuery>

namespace corvane::data::inventory {

namespace {

// A SUM of money by quantity is an exact integer of ten-thousandths while every
// quantity is whole; a fractional load (2,5 m) makes it a real.
core::Decimal storedSum(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return core::Decimal::fromStored(v.toLongLong());
    return core::Decimal::fromDouble(v.toDouble() / 10000.0);
}

core::Decimal quantity(const QVariant &v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return core::Decimal::fromInt(v.toLongLong());
    return core::Decimal::fromDouble(v.toDouble());
}

} // namespace

QList<StockLine> stockLines(QSqlDatabase db, PriceKind kind, bool *ok)
{
    const QString price =
        kind == PriceKind::Cost ? QStringLiteral("TOTALE_IVATO") : QStringLiteral("PREZZO_VENDITA");
    // One pass over the history, grouped by the matching form of the code, then one
    // look-up per record: no statement per item. The history is grouped first as its
    // index orders the codes (no sort of a million rows); only the groups are then
    // merged by the trimmed code, as older data may carry blanks around it.
    const QString sql =
        QStringLiteral(
            "SELECT m.CODICE, m.DESCRIZIONE, m.DESCR_ESTESA, m.QT_PRESENTE, m.TOTALE_IVATO, "
            "m.PREZZO_VENDITA, h.S, h.Q FROM MAGAZZINO_EURO m LEFT JOIN "
            "(SELECT RTRIM(LTRIM(G)) AS K, SUM(GS) AS S, SUM(GQ) AS Q FROM "
            "(SELECT CODICE_K AS G, SUM(%1 * MOLTIPLICO) AS GS, SUM(MOLTIPLICO) AS GQ "
            "FROM STORICO_MAG_EURO GROUP BY CODICE_K) GROUP BY RTRIM(LTRIM(G))) h "
            "ON h.K = RTRIM(LTRIM(m.CODICE_K)) ORDER BY m.%2")
            .arg(price, dialect::rowId());
    QSqlQuery q = select(db, sql);
    if (ok)
        *ok = q.isActive();
    QList<StockLine> out;
    while (q.isActive() && q.next()) {
        StockLine l;
        l.code = q.value(0).toString();
        l.description = q.value(1).toString();
        l.extendedDescription = q.value(2).toString();
        l.presentEmpty = q.value(3).isNull();
        l.present = quantity(q.value(3));
        l.cost = core::Decimal::fromStored(q.value(4).toLongLong());
        l.salePrice = core::Decimal::fromStored(q.value(5).toLongLong());
        l.weightedSum = storedSum(q.value(6));
        l.loaded = quantity(q.value(7));
        out << l;
    }
    return out;
}

QStringList historyColumns()
{
    return {QStringLiteral("CODICE"),           QStringLiteral("UBICAZIONE"),
            QStringLiteral("CAUSALE_MOV"),      QStringLiteral("DESCRIZIONE"),
            QStringLiteral("DESCR_ESTESA"),     QStringLiteral("TOTALE_IVATO"),
            QStringLiteral("PREZZO_VENDITA"),   QStringLiteral("CODICE_FORNITORE"),
            QStringLiteral("COSTO_PRECEDENTE"), QStringLiteral("VAL_QT_CARICATO"),
            QStringLiteral("VAL_QT_SCARICATO"), QStringLiteral("COSTO_MEDIO"),
            QStringLiteral("VAL_QT_INIZIALE"),  QStringLiteral("MOLTIPLICO"),
            QStringLiteral("DATA_ULTIMO_MOV"),  QStringLiteral("QT_PRESENTE"),
            QStringLiteral("QT_INIZIALE"),      QStringLiteral("QT_MINIMA"),
            QStringLiteral("TOT_QT_SCARICATA"), QStringLiteral("TOT_QT_CARICATA")};
}

namespace {

QString historyOrder(bool byCode)
{
    return byCode ? QStringLiteral("CODICE_K, DATA_ULTIMO_MOV, ") + dialect::rowId()
                  : dialect::rowId();
}


} // namespace

RowPages historyPages(QSqlDatabase db, bool byCode)
{
    return RowPages(std::move(db), QStringLiteral("STORICO_MAG_EURO"), historyColumns(), {}, {},
                    historyOrder(byCode));
}

} // namespace corvane::data::inventory
