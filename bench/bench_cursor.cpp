// The recordset that every record screen walks, against the plain SQLite query
// that returns the same rows: open, walk with value reads, prefix search on a key
// column, code check.
#include "data/cursor.h"
#include "data/database.h"
#include "data/datafolder.h"
#include "data/records.h"
#include "generator.h"
#include "benchdata.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

// Both the generator's customer count and the modulus of the codes looked up below: with ++i
// starting at 0, the codes run C000001 to C019999, then C000000, then around again.
constexpr int kCustomers = 20000;

const QString &folder()
{
    // The data folder is built on the first call only. main() does not call it first, but every
    // benchmark calls program() before its timed loop, so building it never lands in a timing.
    static const QString path = bench::benchFolder(QStringLiteral("CLIENTI"), gen::GeneratorSizes{kCustomers, 2000, 5, 500});
    return path;
}

QSqlDatabase program()
{
    // Every benchmark after the first reuses the connection already registered under "program"
    // instead of opening the file again.
    if (QSqlDatabase::contains(QStringLiteral("program")))
        return QSqlDatabase::database(QStringLiteral("program"));
    return data::openDatabase(data::dataFile(folder(), QStringLiteral("bancadati.MDB")), QStringLiteral("program"));
}

// The floor: the same connection, one prepared query, no cursor around it.
QSqlDatabase plain()
{
    // The very same connection, so the two sides differ only by the cursor layer around the query.
    return program();
}

void BM_CursorWalk(benchmark::State &state)
{
    QSqlDatabase db = program();
    for (auto _ : state) {
        // Built inside the loop, so each time includes opening the cursor as well as walking it.
        data::Cursor c(db, QStringLiteral("CLIENTI"));
        qint64 n = 0;
        // Summing the text lengths makes every read count, so the loop cannot be dropped as
        // unused.
        for (c.moveFirst(); !c.eof(); c.moveNext())
            n += c.text(QStringLiteral("CODICE")).size();
        benchmark::DoNotOptimize(n);
    }
}

void BM_PlainWalk(benchmark::State &state)
{
    QSqlDatabase db = plain();
    for (auto _ : state) {
        QSqlQuery q(db);
        q.setForwardOnly(true);
        // Forward-only in rowid order: each row is fetched once and one value is read from it, as
        // the cursor walk reads one field per row.
        q.exec(QStringLiteral("SELECT * FROM CLIENTI ORDER BY rowid"));
        qint64 n = 0;
        while (q.next())
            n += q.value(0).toString().size();
        benchmark::DoNotOptimize(n);
    }
}

// Opening a screen shows its first row: the cost is the key set, not the rows.
void BM_CursorOpenFirstRow(benchmark::State &state)
{
    QSqlDatabase db = program();
    for (auto _ : state) {
        data::Cursor c(db, QStringLiteral("CLIENTI"));
        benchmark::DoNotOptimize(c.text(QStringLiteral("COGNOME")));
    }
}

void BM_PlainFirstRow(benchmark::State &state)
{
    QSqlDatabase db = plain();
    for (auto _ : state) {
        QSqlQuery q(db);
        // LIMIT 1 fetches a single row, against a cursor that must first build its key set.
        q.exec(QStringLiteral("SELECT * FROM CLIENTI ORDER BY rowid LIMIT 1"));
        q.next();
        benchmark::DoNotOptimize(q.value(1).toString());
    }
}

// A prefix search on a key column: a range on its index.
void BM_CursorPrefixSearch(benchmark::State &state)
{
    QSqlDatabase db = program();
    for (auto _ : state) {
        const data::Condition c =
            data::dialect::beginsWith(QStringLiteral("COGNOME_K"), QStringLiteral("RO"));
        data::Cursor cur(db, QStringLiteral("CLIENTI"), c.sql, c.values,
                         QStringLiteral("COGNOME_K, NOME_K"));
        // Only the row count is taken: the cost of building the range's key set, with no row read.
        benchmark::DoNotOptimize(cur.recordCount());
    }
}

void BM_PlainPrefixSearch(benchmark::State &state)
{
    QSqlDatabase db = plain();
    for (auto _ : state) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("SELECT rowid FROM CLIENTI WHERE COGNOME_K >= ? AND COGNOME_K < ? "
                                 "ORDER BY COGNOME_K, NOME_K"));
        // Bound already in lowercase, the form this file also uses for CODICE_K lookups below.
        q.addBindValue(QStringLiteral("ro"));
        // A half-open range on the index. For example "rossi" is >= "ro" and < "ro" + U+10FFFF, so
        // it is in, while "rp" is past the upper bound.
        q.addBindValue(QStringLiteral("ro") + QString::fromUcs4(U"\U0010FFFF"));
        q.exec();
        int n = 0;
        // Rows are counted, not read, to match the cursor side's recordCount().
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void BM_CodeExists(benchmark::State &state)
{
    QSqlDatabase db = program();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            data::codeExists(db, QStringLiteral("CLIENTI"),
                             QStringLiteral("C%1").arg(++i % kCustomers, 6, 10, QLatin1Char('0'))));
}

void BM_PlainCodeLookup(benchmark::State &state)
{
    QSqlDatabase db = plain();
    int i = 0;
    QSqlQuery q(db);
    // Prepared once outside the loop, so each iteration times only binding, running and stepping.
    q.prepare(QStringLiteral("SELECT CODICE FROM CLIENTI WHERE CODICE_K = ?"));
    for (auto _ : state) {
        q.addBindValue(QStringLiteral("c%1").arg(++i % kCustomers, 6, 10, QLatin1Char('0')));
        q.exec();
        // next() is true only when the code exists, the same answer codeExists gives.
        benchmark::DoNotOptimize(q.next());
    }
}

} // namespace

BENCHMARK(BM_CursorWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CursorOpenFirstRow)->Unit(benchmark::kMillisecond);
// A single indexed row takes far less than a millisecond, so these times are shown in
// microseconds.
BENCHMARK(BM_PlainFirstRow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CursorPrefixSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPrefixSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodeExists)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainCodeLookup)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Qt SQL needs a QCoreApplication to exist before any database connection is opened.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
