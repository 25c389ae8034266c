// The sales analysis over ten years of invoices (30,000): "Aggiorna" over one year and
// over ten, beside the plain SQLite query of the same rows; the chart given its bars in
// one call and drawn, beside bare QPainter drawing the same bars.

#include "benchdata.h"

#include "accounting/venditescreen.h"
#include "data/sales.h"
#include "ui/barchart.h"

#include <QApplication>
#include <QDateEdit>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

// Created on the first call and kept for the whole process, so every benchmark reads the same
// planning folder.
ui::AppContext &context()
{
    static ui::AppContext *ctx = bench::quietContext(bench::planningFolder());
    return *ctx;
}

// First day of a window of `years` years ending on 12 December 2026: 1 gives 13 December 2025, 10
// gives 13 December 2016.
QDate fromOf(int years)
{
    return QDate(2026, 12, 12).addYears(-years).addDays(1);
}

// The start date is set once before the loop, so each round times only the refresh click plus
// grabbing the widget into a pixmap, which forces it to paint.
void BM_Aggiorna(benchmark::State &state)
{
    accounting::VenditeScreen s(context());
    s.resize(1000, 700);
    s.show();
    s.activate();
    s.findChild<QDateEdit *>(QStringLiteral("da"))->setDate(fromOf(int(state.range(0))));
    auto *refresh = s.findChild<QPushButton *>(QStringLiteral("agg"));
    for (auto _ : state) {
        refresh->click();
        benchmark::DoNotOptimize(s.grab().width());
    }
}

// The data-layer analysis alone, without the screen, over the same window; the size of the sales
// list is kept so the call cannot be dropped.
void BM_Analyse(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const QDate from = fromOf(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(data::sales::analyse(db, from, QDate(2026, 12, 12)).sales.size());
}

// The floor for BM_Analyse: one prepared query per round over issued invoices, bounded by ISO date
// strings. Summing column 2 and converting column 0 makes every row actually fetched and read.
void BM_PlainAnalyse(benchmark::State &state)
{
    QSqlDatabase db = context().db();
    const QString from = fromOf(int(state.range(0))).toString(Qt::ISODate);
    for (auto _ : state) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT cogn_cli, nome_cli, TOTALE_NUMERICO, RAG_SOC, TIPO_DOC, "
                                 "num_fat, num_rf, DATA_EMISSIONE FROM ID_FATTURA "
                                 "WHERE DATA_EMISSIONE BETWEEN ? AND ? AND stato_doc = 'Emesso' "
                                 "ORDER BY rowid"));
        q.addBindValue(from);
        q.addBindValue(QStringLiteral("2026-12-12"));
        q.exec();
        qint64 sum = 0;
        int n = 0;
        while (q.next()) {
            sum += q.value(2).toLongLong();
            benchmark::DoNotOptimize(q.value(0).toString());
            ++n;
        }
        benchmark::DoNotOptimize(sum + n);
    }
}

// One bar per sale of the last year, labelled by customer and valued by its total as a double;
// built before timing starts.
QList<ui::BarChart::Bar> yearOfBars()
{
    const data::sales::Analysis a =
        data::sales::analyse(context().db(), fromOf(1), QDate(2026, 12, 12));
    QList<ui::BarChart::Bar> bars;
    for (const data::sales::Sale &s : a.sales)
        bars.append({s.customer, s.total.toDouble()});
    return bars;
}

// A year's bars handed over in one call and the page drawn.
void BM_ChartSetAndDraw(benchmark::State &state)
{
    const QList<ui::BarChart::Bar> bars = yearOfBars();
    ui::BarChart chart;
    chart.resize(760, 450);
    chart.show();
    QImage target(760, 450, QImage::Format_RGB32);
    // Each round hands over the bars and renders into the same image, so both setBars and painting
    // are timed; the image is not cleared between rounds.
    for (auto _ : state) {
        chart.setBars(bars);
        QPainter p(&target);
        chart.render(p, QRectF(0, 0, 760, 450));
    }
    state.counters["barre"] = double(bars.size());
}

// The floor: the same page of bars filled by bare QPainter.
void BM_PlainBars(benchmark::State &state)
{
    const QList<ui::BarChart::Bar> bars = yearOfBars();
    // Used only for barsPerPage, so the floor draws as many bars as one chart page shows.
    ui::BarChart sizing;
    const int shown = std::min<int>(int(bars.size()), sizing.barsPerPage());
    // Starting at 1 keeps the divisor positive even when every value is zero or negative.
    double high = 1;
    for (const ui::BarChart::Bar &b : bars)
        high = std::max(high, b.value);
    QImage target(760, 450, QImage::Format_RGB32);
    for (auto _ : state) {
        target.fill(Qt::white);
        QPainter p(&target);
        // Example: 50 bars shown give w = 14 px, so each bar is 11.2 px wide with a gap, rises
        // from y = 420, and is labelled with 6 characters at y = 440.
        const double w = 700.0 / std::max(1, shown);
        for (int i = 0; i < shown; ++i) {
            const double h = 400 * bars[i].value / high;
            p.fillRect(QRectF(40 + i * w, 420 - h, w * 0.8, h), Qt::blue);
            p.drawText(QPointF(40 + i * w, 440), bars[i].label.left(6));
        }
    }
}

} // namespace

// Each Arg runs the benchmark once with a one-year window and once with a ten-year window.
BENCHMARK(BM_Aggiorna)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Analyse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainAnalyse)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ChartSetAndDraw)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainBars)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // The offscreen platform is used unless the environment chose one, so the widgets show and
    // paint without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    context(); // data generated before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
