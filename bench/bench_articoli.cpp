// The items screen's "Trova" over 200,000 items: the program's search (a cursor over
// the rows in which any of eight fields begins with the typed text, in table order,
// its first row read) beside the plain SQLite query that returns the same rows.

#include "core/textkey.h"
#include "data/cursor.h"
#include "data/database.h"
#include "data/datafolder.h"
#include "data/items.h"
#include "generator.h"
#include "benchdata.h"
#include "ui/context.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

constexpr int kItems = 200000;

const QString &folder()
{
    static const QString path = bench::benchFolder(QStringLiteral("ARTICOLI_EURO"), gen::GeneratorSizes{0, kItems, 0, 0});
    return path;
}

QSqlDatabase db()
{
    static const QString name = [] {
        data::openDatabase(data::dataFile(folder(), QStringLiteral("bancadati.MDB")), QStringLiteral("bench"));
        return QStringLiteral("bench");
    }();
    return QSqlDatabase::database(name);
}

// Broad keys, a narrow one, one matching nothing; and an amount (no floor: the plain
// query would have to format every row).
const char *const kTyped[] = {"c", "ca", "presa schuko 34", "zzz", "12,5"};

void BM_ItemsFind(benchmark::State &state)
{
    QSqlDatabase d = db();
    const QString typed = QString::fromUtf8(kTyped[state.range(0)]);
    // What a key costs the user: the search and its first row on the screen. A broad
    // key's rows are read as the moves reach them, so they are counted outside the loop.
    for (auto _ : state) {
        data::Cursor c = data::items::find(d, typed);
        benchmark::DoNotOptimize(c.text(QStringLiteral("DESCRIZIONE")));
    }
    state.counters["rows"] = data::items::find(d, typed).recordCount();
}

// The floor: the same rows, in table order, the first one read whole.
void BM_PlainItemsFind(benchmark::State &state)
{
    QSqlDatabase d = db();
    const QString typed = QString::fromUtf8(kTyped[state.range(0)]);
    // The same condition the search builds, run as one plain query.
    const QString key = core::textKey(typed);
    const QString upper = key + QString::fromUcs4(U"\U0010FFFF");
    QString where;
    QVariantList values;
    for (const char *column : {"CODICE_K", "DESCR_ESTESA_K", "CODICE_FORNITORE_K", "MODELLO_K", "DESCRIZIONE_K"}) {
        where += (where.isEmpty() ? QString() : QStringLiteral(" OR ")) +
                 QStringLiteral("(%1 >= ? AND %1 < ?)").arg(QLatin1String(column));
        values << key << upper;
    }
    int found = 0;
    for (auto _ : state) {
        QSqlQuery q(d);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral("SELECT rowid FROM ARTICOLI_EURO WHERE ") + where + QStringLiteral(" ORDER BY +rowid"));
        for (const QVariant &v : values)
            q.addBindValue(v);
        q.exec();
        QList<qint64> rows;
        while (q.next())
            rows << q.value(0).toLongLong();
        found = int(rows.size());
        QSqlQuery first(d);
        first.prepare(QStringLiteral("SELECT * FROM ARTICOLI_EURO WHERE rowid = ?"));
        first.addBindValue(rows.value(0));
        first.exec();
        if (first.next())
            benchmark::DoNotOptimize(first.value(2).toString());
    }
    state.counters["rows"] = found;
}

} // namespace

BENCHMARK(BM_ItemsFind)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainItemsFind)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemsFind)->Arg(4)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    folder(); // data generated before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
