// The warehouse screens over 200,000 items and stock records and 1,000,000 history rows,
// each opened as the menu opens it (built, shown, activated, its first rows painted),
// and "Ordina per Codice" on the inventory movements; beside them the plain queries of
// the rows first shown. The process's peak memory is printed at the end.

#include "core/orderlists.h"
#include "data/orders.h"
#include "printing/printers.h"
#include "ui/context.h"
#include "ui/services.h"
#include "warehouse/articoliscreen.h"
#include "warehouse/movintarioscreen.h"
#include "warehouse/ordiniscreen.h"
#include "warehouse/storicoscreen.h"
#include "benchdata.h"

#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QSqlQuery>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace corvane;

namespace {

// The context the screens get, with services that never open a window or a printer.
ui::AppContext &context()
{
    static ui::AppContext *ctx = bench::quietContext(bench::warehouseFolder());
    return *ctx;
}

// Built, shown and activated as the menu does, then painted once: the first rows are on
// screen. Closing (the widgets freed) is left out of the time.
template <typename S> void openScreen(benchmark::State &state)
{
    ui::AppContext &ctx = context();
    for (auto _ : state) {
        auto s = std::make_unique<S>(ctx);
        s->resize(1024, 740);
        s->show();
        s->activate();
        benchmark::DoNotOptimize(s->grab().width());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = bench::peakMemoryMB();
}

void BM_OpenArticoli(benchmark::State &state)
{
    openScreen<warehouse::ArticoliScreen>(state);
}
void BM_OpenOrdini(benchmark::State &state)
{
    openScreen<warehouse::OrdiniScreen>(state);
}
void BM_OpenStorico(benchmark::State &state)
{
    openScreen<warehouse::StoricoScreen>(state);
}
void BM_OpenMovintario(benchmark::State &state)
{
    openScreen<warehouse::MovintarioScreen>(state);
}

// "Ordina per Codice" on the open screen, its first rows painted again.
void BM_MovintarioSortByCode(benchmark::State &state)
{
    warehouse::MovintarioScreen s(context());
    s.resize(1024, 740);
    s.show();
    s.activate();
    int rows = 0;
    for (auto _ : state) {
        s.sortByCode();
        benchmark::DoNotOptimize(s.grid()->grab().width());
        rows = s.grid()->model()->rowCount();
    }
    state.counters["rows"] = rows;
    state.counters["peak_MB"] = bench::peakMemoryMB();
}

// The floors of the history lists: the rows first shown (a page), counted, by the plain
// query in the same order.
void BM_PlainHistoryFirstPage(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const QString order = state.range(0) == 0 ? QStringLiteral("rowid")
                                              : QStringLiteral("CODICE_K, DATA_ULTIMO_MOV, rowid");
    for (auto _ : state) {
        QSqlQuery count(db);
        count.exec(QStringLiteral("SELECT COUNT(*) FROM STORICO_MAG_EURO"));
        count.next();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT rowid, * FROM STORICO_MAG_EURO ORDER BY ") + order +
               QStringLiteral(" LIMIT 256"));
        qint64 n = count.value(0).toLongLong();
        while (q.next())
            n += q.value(1).toString().size();
        benchmark::DoNotOptimize(n);
    }
}

// "Trova Articolo" on the history screen: a code, a reason most rows begin with, and
// nothing; the rows found counted and the first ones painted.
const char *const kHistoryKeys[] = {"A0123456", "Scarico", "zzz"};

void BM_StoricoFind(benchmark::State &state)
{
    warehouse::StoricoScreen s(context());
    s.resize(1024, 740);
    s.show();
    s.activate();
    auto *find = s.findChild<QLineEdit *>(QStringLiteral("trova"));
    const QString typed = QString::fromLatin1(kHistoryKeys[state.range(0)]);
    int rows = 0;
    for (auto _ : state) {
        find->setText(typed);
        Q_EMIT find->textEdited(typed);
        benchmark::DoNotOptimize(s.grid()->grab().width());
        rows = s.grid()->model()->rowCount();
    }
    state.counters["rows"] = rows;
}

// The order screen's stock list, built alone: where its opening time goes.
void BM_PartOrdiniStockEntries(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    for (auto _ : state) {
        // The rows counted, and the first screenful made into entries, as the list shows them.
        const data::RowPages rows = data::orders::stockRows(db);
        QStringList entries;
        for (int i = 0; i < std::min(40, rows.count()); ++i) {
            const QVariantList v = rows.values(i);
            entries << core::stockEntry(v[0].toString(), v[1].toString(), v[2].toString());
        }
        benchmark::DoNotOptimize(entries.size());
    }
}

// The history list shows the plain query's rows in its order: checked once before any
// timing, at both ends, around page boundaries (read in turn and by a jump) and midway.
bool historyListRight(bool byCode)
{
    warehouse::MovintarioScreen s(context());
    if (byCode)
        s.sortByCode();
    QAbstractItemModel *m = s.grid()->model();
    QSqlDatabase db = context().db();
    const int count =
        data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM STORICO_MAG_EURO")).toInt();
    if (m->rowCount() != count)
        return false;
    const QString order =
        byCode ? QStringLiteral("CODICE_K, DATA_ULTIMO_MOV, rowid") : QStringLiteral("rowid");
    for (int row :
         {0, 1, 255, 256, 257, 511, 512, 513, count / 2, count - 257, count - 256, count - 1}) {
        if (row < 0 || row >= count)
            continue;
        const QVariant plain = data::scalar(
            db,
            QStringLiteral("SELECT CODICE || '|' || CAUSALE_MOV || '|' || QT_PRESENTE FROM "
                           "STORICO_MAG_EURO ORDER BY ") +
                order + QStringLiteral(" LIMIT 1 OFFSET ?"),
            {row});
        const QString shown = m->index(row, 0).data().toString() + QLatin1Char('|') +
                              m->index(row, 2).data().toString() + QLatin1Char('|') +
                              m->index(row, 15)
                                  .data()
                                  .toString()
                                  .remove(QLatin1Char('.'))
                                  .replace(QLatin1Char(','), QLatin1Char('.'));
        const QString expected = plain.toString();
        // Quantities show without ".0"; compare up to that.
        if (shown != expected && shown + QStringLiteral(".0") != expected) {
            std::fprintf(stderr, "row %d: %s / %s\n", row, qPrintable(shown), qPrintable(expected));
            return false;
        }
    }
    return true;
}

} // namespace

BENCHMARK(BM_OpenArticoli)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_OpenOrdini)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_OpenStorico)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_OpenMovintario)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_MovintarioSortByCode)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_StoricoFind)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PartOrdiniStockEntries)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainHistoryFirstPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    context(); // data generated before any timing
    if (!historyListRight(false) || !historyListRight(true))
        qFatal("the history list differs from the plain query");
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("Peak memory (VmHWM): %.1f MB (target < 200 MB)\n", bench::peakMemoryMB());
    return 0;
}
