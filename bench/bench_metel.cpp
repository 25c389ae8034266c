// A wholesaler's Metel list of 200,000 items brought into an empty catalogue (read,
// priced, written with its history rows, in one transaction), and the next list with a
// tenth of the prices changed brought into the catalogue the first one made; beside
// them the bare read of the list and a bare prepared INSERT of the same rows, the floor
// of any import.

#include "benchdata.h"
#include "data/database.h"
#include "data/datafolder.h"
#include "data/discounts.h"
#include "data/metel.h"
#include "data/metelimport.h"
#include "metelfile.h"
#include "ui/context.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace corvane;

namespace {

constexpr int kItems = 200000;

const QByteArray &list()
{
    static const QByteArray bytes = [] {
        gen::MetelListOptions o;
        o.items = kItems;
        return gen::metelPriceList(o);
    }();
    return bytes;
}

// The same list a month later: every tenth item's reseller price up by one cent.
const QByteArray &changedList()
{
    static const QByteArray bytes = [] {
        QList<QByteArray> lines = list().split('\n');
        int item = 0;
        for (int i = 1; i < lines.size(); ++i) {
            QByteArray &l = lines[i];
            if (l.size() < 119 || ++item % 10 != 0)
                continue;
            const qint64 price = l.mid(97, 11).toLongLong() + 1;
            l.replace(97, 11, QByteArray::number(price).rightJustified(11, '0'));
        }
        return lines.join('\n');
    }();
    return bytes;
}

data::metelimport::Settings settings()
{
    data::metelimport::Settings s;
    s.supplier = QStringLiteral("GROS");
    s.today = QDate(2026, 12, 12);
    s.rule.vatRate = 22;
    s.rule.markups = {30, 25, 20, 15, 10};
    s.rule.discounts = {0, 0, 5, 5, 10};
    return s;
}

data::discounts::DiscountLookup discounts()
{
    // 40+10 on the families of the list's first items, as a wholesaler gives them.
    QList<data::discounts::SupplierDiscount> rates;
    data::metel::PriceListReader reader(list());
    data::metel::Item item;
    for (int n = 0; n < 50 && reader.next(&item); ++n) {
        data::discounts::SupplierDiscount d;
        d.supplier = QStringLiteral("GROS");
        d.brand = item.brand;
        d.family = item.discountFamily;
        d.rates.first = core::Decimal::fromInt(40);
        d.rates.second = core::Decimal::fromInt(10);
        rates << d;
    }
    return data::discounts::DiscountLookup(rates);
}

void BM_ReadList(benchmark::State &state)
{
    int items = 0;
    for (auto _ : state) {
        data::metel::PriceListReader reader(list());
        data::metel::Item item;
        items = 0;
        while (reader.next(&item))
            ++items;
    }
    state.counters["items"] = items;
}

// The floor: the list's codes, descriptions and prices into the items table through one
// prepared statement, in one transaction.
void BM_PlainInsert(benchmark::State &state)
{
    QTemporaryDir dir;
    const data::metel::PriceList parsed = data::metel::readPriceList(list());
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = bench::freshCopy(dir);
        state.ResumeTiming();
        {
            QSqlDatabase db = data::openDatabase(path, QStringLiteral("plain"));
            db.transaction();
            QSqlQuery q(db);
            q.prepare(QStringLiteral(
                "INSERT INTO ARTICOLI_EURO (CODICE, CODICE_K, DESCRIZIONE, DESCR_ESTESA, "
                "MODELLO, BARCODE, COSTO_ARTICOLO) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (const data::metel::Item &i : parsed.items) {
                const QString code = i.brand + i.code;
                q.addBindValue(code);
                q.addBindValue(code.toLower());
                q.addBindValue(i.description);
                q.addBindValue(i.description);
                q.addBindValue(i.code);
                q.addBindValue(i.ean);
                q.addBindValue(i.unitBasePrice().toStored());
                if (!q.exec())
                    state.SkipWithError("insert failed");
            }
            db.commit();
        }
        data::closeDatabase(QStringLiteral("plain"));
    }
    state.counters["items"] = int(parsed.items.size());
}

void runImport(benchmark::State &state, bool again)
{
    QTemporaryDir dir;
    const auto lookup = discounts();
    data::metelimport::Summary sum;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = bench::freshCopy(dir);
        QSqlDatabase db = data::openDatabase(path, QStringLiteral("import"));
        if (again)
            data::metelimport::importList(db, list(), lookup, settings());
        state.ResumeTiming();
        sum = data::metelimport::importList(db, again ? changedList() : list(), lookup, settings());
        state.PauseTiming();
        db = QSqlDatabase();
        data::closeDatabase(QStringLiteral("import"));
        state.ResumeTiming();
    }
    if (!sum.error.isEmpty())
        state.SkipWithError(qPrintable(sum.error));
    state.counters["added"] = sum.added;
    state.counters["updated"] = sum.updated;
    state.counters["unchanged"] = sum.unchanged;
    state.counters["peak_MB"] = bench::peakMemoryMB();
}

void BM_Import(benchmark::State &state)
{
    runImport(state, false);
}

void BM_ReimportTenthChanged(benchmark::State &state)
{
    runImport(state, true);
}

} // namespace

BENCHMARK(BM_ReadList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainInsert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_ReimportTenthChanged)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    list(); // the lists made before any timing
    changedList();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
