// The data import of 100,000 customers from a dBASE III table in code page 850 with
// seven fields paired, "Applica" up to the commit; beside it the bare read of the table
// and one prepared INSERT of the same values in one transaction, the floor of any copy.

#include "benchdata.h"
#include "data/database.h"
#include "data/datafolder.h"
#include "data/importing.h"
#include "ui/context.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtEndian>

#include <benchmark/benchmark.h>

using namespace corvane;
namespace imp = data::importing;

namespace {

constexpr int kCustomers = 100000;

struct DbfField
{
    const char *name;
    int length;
};

const DbfField kFields[] = {{"CODICE", 8}, {"COGNOME", 25}, {"NOME", 25}, {"INDIRIZZO", 50},
                            {"CAP", 5},    {"CITTA", 30},   {"PROV", 2}};

// A dBASE III table (version 0x03, driver byte 0x02 for code page 850) of made-up
// customers, with accented letters written in that code page.
QByteArray dbaseTable()
{
    const int fieldCount = int(std::size(kFields));
    int recordLength = 1;
    for (const DbfField &f : kFields)
        recordLength += f.length;
    const int headerLength = 32 + 32 * fieldCount + 1;
    QByteArray out(headerLength, '\0');
    out[0] = 0x03;
    out[1] = char(126);
    out[2] = 12;
    out[3] = 13;
    qToLittleEndian<quint32>(kCustomers, out.data() + 4);
    qToLittleEndian<quint16>(quint16(headerLength), out.data() + 8);
    qToLittleEndian<quint16>(quint16(recordLength), out.data() + 10);
    out[29] = 0x02;
    for (int i = 0; i < fieldCount; ++i) {
        char *d = out.data() + 32 + 32 * i;
        qstrncpy(d, kFields[i].name, 11);
        d[11] = 'C';
        d[16] = char(kFields[i].length);
    }
    out[headerLength - 1] = 0x0D;

    // "Bertè", "Città", "Forlì" in code page 850: è 0x8A, à 0x85, ì 0x8D.
    const QByteArray surnames[] = {"Rossi", "Bert\x8A", "Esposito", "D'Angelo", "Colombo"};
    const QByteArray names[] = {"Mario", "Lucia", "Giovanni", "Anna", "Nicol\x95"};
    const QByteArray towns[] = {"Bologna", "Forl\x8D", "Citt\x85 di Castello", "Bolzano", "Lecce"};
    const QByteArray provinces[] = {"BO", "FC", "PG", "BZ", "LE"};
    out.reserve(out.size() + qsizetype(kCustomers) * recordLength + 1);
    for (int n = 0; n < kCustomers; ++n) {
        const QByteArray values[] = {"C" + QByteArray::number(n).rightJustified(7, '0'),
                                     surnames[n % 5] + ' ' + QByteArray::number(n / 5),
                                     names[(n / 3) % 5],
                                     "Via Emilia " + QByteArray::number(n % 400 + 1),
                                     QByteArray::number(40100 + n % 900),
                                     towns[(n / 7) % 5],
                                     provinces[(n / 7) % 5]};
        out += ' ';
        for (int i = 0; i < fieldCount; ++i)
            out += values[i].leftJustified(kFields[i].length, ' ', true);
    }
    out += char(0x1A);
    return out;
}

struct Files
{
    QTemporaryDir dir;
    QString table; // the dBASE file
};

const Files &files()
{
    static Files f;
    static const bool made = [] {
        f.table = f.dir.filePath(QStringLiteral("clienti.dbf"));
        QFile out(f.table);
        if (!out.open(QIODevice::WriteOnly) || out.write(dbaseTable()) < 0)
            qFatal("cannot write the table");
        return true;
    }();
    Q_UNUSED(made);
    return f;
}

imp::Source source()
{
    QString error;
    const auto s =
        imp::readSource(imp::SourceKind::Dbase, files().table, QStringLiteral("clienti"), &error);
    if (!s)
        qFatal("cannot read the table: %s", qPrintable(error));
    return *s;
}

void BM_ReadTable(benchmark::State &state)
{
    qsizetype rows = 0;
    for (auto _ : state)
        rows = source().rows.size();
    state.counters["rows"] = double(rows);
}

// The floor: the seven values of each row through one prepared INSERT, one transaction.
void BM_PlainInsert(benchmark::State &state)
{
    QTemporaryDir dir;
    const imp::Source s = source();
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = bench::freshCopy(dir);
        state.ResumeTiming();
        {
            QSqlDatabase db = data::openDatabase(path, QStringLiteral("plain"));
            db.transaction();
            QSqlQuery q(db);
            q.prepare(QStringLiteral("INSERT INTO CLIENTI (CODICE, COGNOME, NOME, INDIRIZZO, CAP, "
                                     "CITTA, PROV) VALUES (?, ?, ?, ?, ?, ?, ?)"));
            for (const QStringList &row : s.rows) {
                for (const QString &v : row)
                    q.addBindValue(v);
                if (!q.exec())
                    qFatal("insert failed: %s", qPrintable(q.lastError().text()));
            }
            db.commit();
        }
        data::closeDatabase(QStringLiteral("plain"));
    }
}

// "Applica" and "Conferma transazione": the source read, every row copied through the
// pairings, the commit.
void BM_Apply(benchmark::State &state)
{
    QTemporaryDir dir;
    int added = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const QString path = bench::freshCopy(dir);
        QList<imp::Pairing> pairings;
        {
            QSqlDatabase db = data::openDatabase(path, QStringLiteral("fields"));
            const QList<imp::Field> fields =
                imp::destinationFields(db, imp::Destination::Customers);
            for (int i = 0; i < int(std::size(kFields)); ++i)
                for (const imp::Field &f : fields)
                    if (f.name == QLatin1String(kFields[i].name))
                        pairings.append({i, f});
        }
        data::closeDatabase(QStringLiteral("fields"));
        if (pairings.size() != int(std::size(kFields)))
            state.SkipWithError("a field is missing");
        state.ResumeTiming();

        const imp::Source s = source();
        imp::Copy copy(path, imp::Destination::Customers);
        QString error;
        bool ok = copy.begin(&error);
        for (const QStringList &row : s.rows)
            ok = ok && copy.addRow(row, pairings, &error);
        ok = ok && copy.commit(&error);
        if (!ok)
            state.SkipWithError(qPrintable(error));
        added = copy.rowsAdded();
    }
    state.counters["rows"] = added;
    state.counters["peak_MB"] = bench::peakMemoryMB();
}

} // namespace

BENCHMARK(BM_ReadTable)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainInsert)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Apply)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    files(); // the table and the empty database made before any timing
    bench::emptyDatabase();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
