// The payment schedule over ten years of an office: 30,000 invoices with their
// instalments and 10,000 supplier invoices. The screen opened (the year's marks worked
// out and painted) and a day clicked, beside their floor: the plain SQLite query of the
// same rows.

#include "benchdata.h"

#include "accounting/scadenzescreen.h"

#include <QApplication>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

ui::AppContext &context()
{
    static ui::AppContext *ctx = bench::quietContext(bench::planningFolder());
    return *ctx;
}

void BM_OpenScadenze(benchmark::State &state)
{
    ui::AppContext &ctx = context();
    for (auto _ : state) {
        auto s = std::make_unique<accounting::ScadenzeScreen>(ctx);
        s->show();
        s->activate();
        benchmark::DoNotOptimize(s->grab().width());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

int drain(QSqlQuery &q)
{
    int rows = 0;
    while (q.next()) {
        benchmark::DoNotOptimize(q.value(0));
        ++rows;
    }
    return rows;
}

// "SCAD1 BETWEEN ? AND ? OR ..." with the bounds bound six times.
int instalmentRows(const QString &columns, const QString &first, const QString &last)
{
    QSqlDatabase db = context().db();
    QString where;
    for (int i = 1; i <= 6; ++i)
        where += QStringLiteral("%1SCAD%2 BETWEEN ? AND ?")
                     .arg(i == 1 ? QString() : QStringLiteral(" OR "))
                     .arg(i);
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ID_FATTURA WHERE ") +
              where + QStringLiteral(" ORDER BY rowid"));
    for (int i = 0; i < 6; ++i) {
        q.addBindValue(first);
        q.addBindValue(last);
    }
    q.exec();
    return drain(q);
}

int supplierRows(const QString &columns, const QString &first, const QString &last)
{
    QSqlDatabase db = context().db();
    QSqlQuery q(db);
    q.prepare(QStringLiteral("SELECT ") + columns +
              QStringLiteral(" FROM ACQUISTI WHERE DATA_SCAD BETWEEN ? AND ? ORDER BY rowid"));
    q.addBindValue(first);
    q.addBindValue(last);
    q.exec();
    return drain(q);
}

// What opening reads: this year's instalments and supplier due dates for the marks,
// then the lists of 1 January, chosen at activation.
void BM_PlainOpening(benchmark::State &state)
{
    for (auto _ : state) {
        int rows = supplierRows(QStringLiteral("DATA_SCAD, IMPORTO_SCAD"),
                                QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31~"));
        rows += instalmentRows(
            QStringLiteral("SCAD1, SCAD2, SCAD3, SCAD4, SCAD5, SCAD6, RATA, TOTALE_NUMERICO"),
            QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31~"));
        rows += instalmentRows(QStringLiteral("nome_cli, cogn_cli, INDIRIZZO, DATA_EMISSIONE, "
                                              "TOTALE_LIRE, TOTALE_EURO, ID"),
                               QStringLiteral("2026-01-01"), QStringLiteral("2026-01-01~"));
        rows += supplierRows(QStringLiteral("CREDITORE, N_FATTURA, DATA_FATTURA, IMPORTO_SCAD, "
                                            "DATA_SCAD"),
                             QStringLiteral("2026-01-01"), QStringLiteral("2026-01-01~"));
        benchmark::DoNotOptimize(rows);
    }
}

// What a day click reads: that day's two lists.
void BM_PlainDay(benchmark::State &state)
{
    for (auto _ : state) {
        int rows = instalmentRows(QStringLiteral("nome_cli, cogn_cli, INDIRIZZO, DATA_EMISSIONE, "
                                                 "TOTALE_LIRE, TOTALE_EURO, ID"),
                                  QStringLiteral("2026-03-31"), QStringLiteral("2026-03-31~"));
        rows += supplierRows(QStringLiteral("CREDITORE, N_FATTURA, DATA_FATTURA, IMPORTO_SCAD, "
                                            "DATA_SCAD"),
                             QStringLiteral("2026-03-31"), QStringLiteral("2026-03-31~"));
        benchmark::DoNotOptimize(rows);
    }
}

// A day with instalments and supplier payments clicked: both lists filled and shown.
void BM_DayClick(benchmark::State &state)
{
    ui::AppContext &ctx = context();
    accounting::ScadenzeScreen s(ctx);
    s.show();
    s.activate();
    const QDate busy(2026, 3, 31);
    for (auto _ : state) {
        s.chooseDay(busy);
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_OpenScadenze)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_PlainOpening)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DayClick)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainDay)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    context(); // data generated before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
