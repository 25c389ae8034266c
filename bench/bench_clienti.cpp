// The customers screen with 20,000 customers and the items' prefix search over 200,000
// rows, each beside the plain SQLite query that returns the same rows (its floor):
// - the screen opened (list and tree built, first customer shown) / the tree's rows;
// - a click on a customer in the tree / that one customer's row;
// - a prefix search on DESCRIZIONE (case and accents ignored) / the indexed range.
#include "core/textkey.h"
#include "data/cursor.h"
#include "data/database.h"
#include "data/datafolder.h"
#include "data/people.h"
#include "generator.h"
#include "benchdata.h"
#include "masterdata/clientiscreen.h"
#include "printing/printers.h"
#include "ui/context.h"
#include "ui/services.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

constexpr int kCustomers = 20000;
constexpr int kItems = 200000;

const QString &folder()
{
    static const QString path = bench::benchFolder(QStringLiteral("CLIENTI"), gen::GeneratorSizes{kCustomers, kItems, 0, 0});
    return path;
}

// The context the screens get, with services that never open a window or a printer.
ui::AppContext &context()
{
    static ui::AppContext *ctx = bench::quietContext(folder());
    return *ctx;
}

// The floor's connection: the program's own file, opened the same way.
QSqlDatabase plain()
{
    return context().db();
}

QStringList someCodes(int n)
{
    QStringList codes;
    QSqlDatabase db = plain();
    QSqlQuery q = data::select(db, QStringLiteral("SELECT CODICE FROM CLIENTI ORDER BY rowid"));
    const int total = data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM CLIENTI")).toInt();
    const int step = std::max(1, total / n);
    for (int i = 0; q.next(); ++i)
        if (i % step == 0)
            codes << q.value(0).toString();
    return codes;
}

// ------------------------------------------------------------------ screen open

// Opening only: closing the screen (20,000 tree items freed) is left out of the time.
void BM_ClientiScreenOpen(benchmark::State &state)
{
    ui::AppContext &ctx = context();
    for (auto _ : state) {
        auto s = std::make_unique<masterdata::ClientiScreen>(ctx);
        benchmark::DoNotOptimize(s->MOTORE_DB().text(QStringLiteral("COGNOME")));
        state.PauseTiming();
        const bool shown = s->MOTORE_DB().hasCurrent() && s->tree()->topLevelItemCount() >= 26;
        s.reset();
        state.ResumeTiming();
        if (!shown) {
            state.SkipWithError("the screen shows no customer");
            break;
        }
    }
}

// Opened as the menu opens it: built, shown and activated.
void BM_ClientiScreenOpenShown(benchmark::State &state)
{
    ui::AppContext &ctx = context();
    for (auto _ : state) {
        auto s = std::make_unique<masterdata::ClientiScreen>(ctx);
        s->show();
        s->activate();
        benchmark::DoNotOptimize(s->MOTORE_DB().text(QStringLiteral("COGNOME")));
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}

void BM_PlainCustomerList(benchmark::State &state)
{
    QSqlDatabase db = plain();
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(
            QStringLiteral("SELECT COGNOME, NOME, CODICE FROM CLIENTI ORDER BY COGNOME_K, NOME_K"));
        qint64 n = 0;
        while (q.next())
            n += q.value(0).toString().size() + q.value(1).toString().size() +
                 q.value(2).toString().size();
        benchmark::DoNotOptimize(n);
    }
}

// The data the screen reads on opening, without the widgets: where the time goes.
void BM_PartCustomerCursor(benchmark::State &state)
{
    QSqlDatabase db = plain();
    for (auto _ : state) {
        data::Cursor c = data::people::all(db, QStringLiteral("CLIENTI"));
        benchmark::DoNotOptimize(c.text(QStringLiteral("COGNOME")));
    }
}

void BM_PartTreeEntries(benchmark::State &state)
{
    QSqlDatabase db = plain();
    for (auto _ : state)
        benchmark::DoNotOptimize(data::people::treeEntries(db, QStringLiteral("CLIENTI")).size());
}

// ------------------------------------------------------------------ tree click

void BM_ClientiTreeClick(benchmark::State &state)
{
    masterdata::ClientiScreen s(context());
    QList<QTreeWidgetItem *> people;
    for (int l = 0; l < s.tree()->topLevelItemCount(); ++l) {
        QTreeWidgetItem *letter = s.tree()->topLevelItem(l);
        for (int i = 0; i < letter->childCount(); i += 97)
            people << letter->child(i);
    }
    if (people.isEmpty()) {
        state.SkipWithError("empty tree");
        return;
    }
    qsizetype i = 0;
    for (auto _ : state) {
        QTreeWidgetItem *item = people.at(i++ % people.size());
        Q_EMIT s.tree()->itemClicked(item, 0);
        benchmark::DoNotOptimize(s.MOTORE_DB().text(QStringLiteral("CODICE")));
    }
}

void BM_PlainOneCustomer(benchmark::State &state)
{
    const QStringList codes = someCodes(200);
    QSqlDatabase db = plain();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT * FROM CLIENTI WHERE CODICE_K = ?"));
    qsizetype i = 0;
    for (auto _ : state) {
        q.addBindValue(codes.at(i++ % codes.size()).toLower());
        q.exec();
        q.next();
        benchmark::DoNotOptimize(q.value(1).toString());
        q.finish();
    }
}

// ------------------------------------------------------------------ prefix search

const char *const kTyped[] = {"RELÈ", "presa schuko 34"};

// The program's search: a cursor on the key column's range, its first row read.
void BM_PrefixSearch(benchmark::State &state)
{
    QSqlDatabase db = plain();
    const QString typed = QString::fromUtf8(kTyped[state.range(0)]);
    int found = 0;
    for (auto _ : state) {
        const data::Condition c = data::dialect::beginsWith(QStringLiteral("DESCRIZIONE_K"), typed);
        data::Cursor cur(db, QStringLiteral("ARTICOLI_EURO"), c.sql, c.values,
                         QStringLiteral("DESCRIZIONE_K"));
        found = cur.recordCount();
        benchmark::DoNotOptimize(cur.text(QStringLiteral("DESCRIZIONE")));
    }
    state.counters["rows"] = found;
}

// The floor: the same rows from the same index, the first one read whole.
void BM_PlainPrefixSearch(benchmark::State &state)
{
    QSqlDatabase db = plain();
    const QString typed = core::textKey(QString::fromUtf8(kTyped[state.range(0)]));
    int found = 0;
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT rowid FROM ARTICOLI_EURO WHERE DESCRIZIONE_K >= ? AND DESCRIZIONE_K < ? "
            "ORDER BY DESCRIZIONE_K, rowid"));
        q.addBindValue(typed);
        q.addBindValue(typed + QString::fromUcs4(U"\U0010FFFF"));
        q.exec();
        QList<qint64> rows;
        while (q.next())
            rows << q.value(0).toLongLong();
        found = int(rows.size());
        QSqlQuery first(db);
        first.prepare(QStringLiteral("SELECT * FROM ARTICOLI_EURO WHERE rowid = ?"));
        first.addBindValue(rows.value(0));
        first.exec();
        first.next();
        benchmark::DoNotOptimize(first.value(2).toString());
    }
    state.counters["rows"] = found;
}

} // namespace

BENCHMARK(BM_ClientiScreenOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientiScreenOpenShown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCustomerList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartCustomerCursor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PartTreeEntries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientiTreeClick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainOneCustomer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrefixSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPrefixSearch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    folder(); // data generated before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
