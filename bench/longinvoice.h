#pragma once

// The long invoice of the document benches: 1,000 lines of items picked from the
// catalogue at their own rate, quantities typed, a discount here and there, a few free
// lines; stored once in the bench folder.

#include "core/documentoperations.h"
#include "data/database.h"
#include "data/documents.h"

#include <QSqlQuery>

namespace corvane::bench {

namespace docs = core::documents;
namespace store = data::documents;

inline const QString kLongInvoice = QStringLiteral("BENCH-1000");
inline constexpr int kLongLines = 1000;

// The four rates of the parameters, or those a new office types when there are none.
inline docs::RateSlots parameterRates(QSqlDatabase db)
{
    docs::RateSlots s;
    s.labels = {QStringLiteral("22"), QStringLiteral("10"), QStringLiteral("4"),
                QStringLiteral("0")};
    QSqlQuery q = data::select(
        db, QStringLiteral("SELECT ALIQUOTA_IVA, IVA2, IVA3, IVA4 FROM PREFERENZE_EURO"));
    if (q.next())
        for (int i = 0; i < docs::RateSlots::Count; ++i)
            s.labels[size_t(i)] =
                q.value(i).isNull() ? QString() : QString::number(q.value(i).toInt());
    return s;
}

// The long invoice, stored once in the folder: items picked from the list at their
// own rate, quantities typed, a discount here and there, a few free lines.
inline void ensureLongInvoice(QSqlDatabase db)
{
    const docs::RateSlots rateSlots = parameterRates(db);
    auto rates = [&rateSlots] { return rateSlots; };
    if (store::openDocument(db, store::Kind::Invoice, kLongInvoice))
        return;
    QSqlQuery q =
        data::select(db,
                     QStringLiteral("SELECT CODICE, DESCR_ESTESA, IMPONIBILE, ALIQUOTA_IVA FROM "
                                    "ARTICOLI_EURO WHERE rowid % 97 = 0 ORDER BY rowid LIMIT ?"),
                     {kLongLines});
    QList<docs::DocumentLine> lines;
    while (q.next()) {
        docs::ItemChoice item;
        item.code = q.value(0).toString();
        item.description = q.value(1).toString();
        if (!q.value(2).isNull())
            item.levels[0] = core::Decimal::fromStored(q.value(2).toLongLong());
        docs::RateSlots s = rates();
        const int slot = s.slotOf(q.value(3).toInt());
        s.selected = slot >= 0 ? slot : 0;
        docs::DocumentLine line = docs::itemLine(docs::DocumentKind::Invoice, item, s);
        const int n = int(lines.size());
        line.qt = QString::number(n % 12 + 1);
        if (n % 9 == 0)
            line.scontoRiga = QStringLiteral("10");
        lines << line;
    }
    while (lines.size() < kLongLines) {
        docs::DocumentLine line = docs::freeLine(docs::DocumentKind::Invoice, rates());
        line.articolo = QStringLiteral("Posa in opera");
        line.unitario = QStringLiteral("12,50");
        line.percentIva = rates().selectedRate();
        lines << line;
    }
    const docs::DocumentTotals t =
        docs::computeDocument(docs::DocumentKind::Invoice, lines, rates());
    store::DocumentHeader h;
    h.ID = kLongInvoice;
    h.TIPO_DOC = QStringLiteral("Fattura");
    h.DATA_EMISSIONE = QDate(2026, 12, 10);
    h.cogn_cli = QStringLiteral("Lambertini");
    h.nome_cli = QStringLiteral("Franco");
    h.RAG_SOC = QStringLiteral("LAMBERTINI COSTRUZIONI SRL");
    h.TARIFFA = QStringLiteral("35,00");
    h.TOTALE_LIRE = t.totalText;
    h.TOTALE_NUMERICO = t.total;
    const store::Result r = store::saveNew(db, store::Kind::Invoice, h, lines);
    if (!r.ok())
        qFatal("cannot store the long invoice: %s", qPrintable(r.message));
}

} // namespace corvane::bench
