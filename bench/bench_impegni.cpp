// The technicians' jobs of ten years (5,000 over 8 technicians, about 600 each) and the
// scheduling screen over 5,000 customers and 5,000 quotes: "Mostra tutto", one
// technician's rows, the scheduling screen answered No; beside each the plain SQLite
// query of the same rows.

#include "benchdata.h"

#include "jobs/lavorazioniscreen.h"
#include "jobs/programmazionescreen.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

ui::AppContext &context()
{
    static ui::AppContext *ctx = bench::quietContext(bench::planningFolder());
    return *ctx;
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

int plain(const QString &sql)
{
    QSqlDatabase db = context().db();
    QSqlQuery q(db);
    q.exec(sql);
    return drain(q);
}

void BM_ShowAllJobs(benchmark::State &state)
{
    jobs::LavorazioniScreen s(context());
    s.show();
    s.activate();
    auto *showAll = s.findChild<QPushButton *>(QStringLiteral("mostra"));
    for (auto _ : state) {
        showAll->click();
        QApplication::processEvents();
    }
}

void BM_PlainAllJobs(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(plain(QStringLiteral(
            "SELECT COLLABORATORE, CLIENTE, IMPORTO, DATA_CONSEGNA, NOTE FROM IMPEGNI_EURO "
            "ORDER BY rowid")));
}

// A technician clicked in the list: the rows of the first nineteen of its jobs.
void BM_CollaboratorRows(benchmark::State &state)
{
    jobs::LavorazioniScreen s(context());
    s.show();
    s.activate();
    auto *list = s.findChild<QListWidget *>(QStringLiteral("collaboratori"));
    int row = 0;
    for (auto _ : state) {
        list->setCurrentRow(row);
        row = (row + 1) % list->count();
        QApplication::processEvents();
    }
}

void BM_OpenProgrammazioneNo(benchmark::State &state)
{
    ui::AppContext &ctx = context();
    for (auto _ : state) {
        auto s = std::make_unique<jobs::ProgrammazioneScreen>(ctx);
        s->show();
        s->activate(); // no answer queued: No, every customer's visits
        benchmark::DoNotOptimize(s->grab().width());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

// What answering No reads: every job, quote, technician and customer plan.
void BM_PlainProgrammazioneNo(benchmark::State &state)
{
    for (auto _ : state) {
        int rows = plain(QStringLiteral("SELECT COLLABORATORE, DATA_CONSEGNA, CLIENTE, NOTE FROM "
                                        "IMPEGNI_EURO ORDER BY rowid"));
        rows += plain(QStringLiteral("SELECT ID, cogn_cli, nome_cli, INDIRIZZO FROM ID_PREV "
                                     "ORDER BY rowid"));
        rows += plain(QStringLiteral("SELECT CODICE, COGNOME, NOME, INDIRIZZO FROM COLLABORATORI "
                                     "ORDER BY rowid"));
        rows += plain(QStringLiteral(
            "SELECT CODICE, COGNOME, NOME, RAG_SOC, MANUT_1, MANUT_2, MANUT_3, MANUT_4, COSTO1, "
            "COSTO2, COSTO3, COSTO4, DATA_1, DATA_2, DATA_3, DATA_4, MANUT_PERIODICA, GIORNO, "
            "COSTO_PERIODICO FROM CLIENTI ORDER BY rowid"));
        benchmark::DoNotOptimize(rows);
    }
}

} // namespace

BENCHMARK(BM_ShowAllJobs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainAllJobs)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CollaboratorRows)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpenProgrammazioneNo)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_PlainProgrammazioneNo)->Unit(benchmark::kMillisecond)->UseRealTime();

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
