// The inventory report over 1,000,000 history rows: the program's read (every stock
// record with the weighted sums of its loads, as the inventory screen and its print
// take it) beside its floor, the plain SQLite GROUP BY query that returns the same rows
// in the same order. Both reports: the average weighs the cost, or the sale price.

#include "data/database.h"
#include "data/inventory.h"
#include "printing/inventory.h"
#include "benchdata.h"

#include <QCoreApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

QSqlDatabase db()
{
    static const QString name = [] {
        data::openDatabase(
            data::dataFile(bench::warehouseFolder(), QStringLiteral("bancadati.MDB")),
            QStringLiteral("bench"));
        return QStringLiteral("bench");
    }();
    return QSqlDatabase::database(name);
}

data::inventory::PriceKind kindOf(const benchmark::State &state)
{
    return state.range(0) == 0 ? data::inventory::PriceKind::Cost
                               : data::inventory::PriceKind::Sale;
}

// The report as the screen computes it: the records with their sums, then each line's
// average, value and texts and the totals (drawing left out).
void BM_InventoryReport(benchmark::State &state)
{
    QSqlDatabase d = db();
    qsizetype lines = 0;
    for (auto _ : state) {
        bool ok = false;
        const printing::InventoryReport report = printing::inventoryReport(
            data::inventory::stockLines(d, kindOf(state), &ok), QDate(2026, 12, 12));
        lines = report.lines.size();
        if (!ok) {
            state.SkipWithError("the database did not answer");
            break;
        }
        benchmark::DoNotOptimize(report.total);
    }
    state.counters["rows"] = double(lines);
}

// The read alone: the data layer's one statement and its rows.
void BM_InventoryLines(benchmark::State &state)
{
    QSqlDatabase d = db();
    qsizetype lines = 0;
    for (auto _ : state) {
        const QList<data::inventory::StockLine> stock =
            data::inventory::stockLines(d, kindOf(state));
        lines = stock.size();
        benchmark::DoNotOptimize(stock.constData());
    }
    state.counters["rows"] = double(lines);
}

QString floorSql(int kind)
{
    return QStringLiteral("SELECT m.CODICE, m.DESCRIZIONE, m.DESCR_ESTESA, m.QT_PRESENTE, "
                          "m.TOTALE_IVATO, m.PREZZO_VENDITA, h.S, h.Q FROM MAGAZZINO_EURO m "
                          "LEFT JOIN (SELECT CODICE_K AS K, SUM(%1 * MOLTIPLICO) AS S, "
                          "SUM(MOLTIPLICO) AS Q FROM STORICO_MAG_EURO GROUP BY CODICE_K) h "
                          "ON h.K = m.CODICE_K ORDER BY m.rowid")
        .arg(kind == 0 ? QStringLiteral("TOTALE_IVATO") : QStringLiteral("PREZZO_VENDITA"));
}

// The floor: the history grouped by code in one plain GROUP BY, joined to the stock
// records in table order; the same rows and columns, read as they come.
void BM_PlainInventoryGroupBy(benchmark::State &state)
{
    QSqlDatabase d = db();
    const QString sql = floorSql(state.range(0));
    qint64 lines = 0;
    for (auto _ : state) {
        QSqlQuery q(d);
        q.setForwardOnly(true);
        q.exec(sql);
        lines = 0;
        double sum = 0;
        while (q.next()) {
            ++lines;
            benchmark::DoNotOptimize(q.value(0).toString());
            benchmark::DoNotOptimize(q.value(1).toString());
            benchmark::DoNotOptimize(q.value(2).toString());
            sum += q.value(3).toDouble() + q.value(4).toDouble() + q.value(5).toDouble() +
                   q.value(6).toDouble() + q.value(7).toDouble();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["rows"] = double(lines);
}

// The floor must return what the program reads: the same records in the same order
// with the same sums. Checked once before any timing.
bool sameRowsAsFloor(data::inventory::PriceKind kind)
{
    QSqlDatabase d = db();
    const QList<data::inventory::StockLine> lines = data::inventory::stockLines(d, kind);
    QSqlQuery q(d);
    q.setForwardOnly(true);
    q.exec(floorSql(kind == data::inventory::PriceKind::Cost ? 0 : 1));
    qsizetype i = 0;
    for (; q.next(); ++i) {
        if (i >= lines.size())
            return false;
        const data::inventory::StockLine &l = lines[i];
        const QVariant s = q.value(6), n = q.value(7);
        const core::Decimal sum = s.isNull() ? core::Decimal()
                                  : s.typeId() == QMetaType::LongLong
                                      ? core::Decimal::fromStored(s.toLongLong())
                                      : core::Decimal::fromDouble(s.toDouble() / 10000.0);
        if (l.code != q.value(0).toString() || l.weightedSum != sum ||
            l.loaded != core::Decimal::fromDouble(n.toDouble()))
            return false;
    }
    return i == lines.size();
}

} // namespace

BENCHMARK(BM_InventoryReport)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_InventoryLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PlainInventoryGroupBy)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    db(); // data generated before any timing
    for (auto kind : {data::inventory::PriceKind::Cost, data::inventory::PriceKind::Sale})
        if (!sameRowsAsFloor(kind))
            qFatal("the program's report and its floor differ");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
