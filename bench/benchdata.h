#pragma once

// The data folders of the benchmarks; the warehouse one holds 200,000 items, stock
// records for most of them and 1,000,000 history rows, the documents one adds
// customers, invoices and transport documents to it.

#include "data/database.h"
#include "data/datafolder.h"
#include "generator.h"
#include "printing/printers.h"
#include "ui/context.h"
#include "ui/services.h"

#include <QFile>
#include <QTemporaryDir>

namespace corvane::bench {

inline constexpr int kWarehouseItems = 200000;
inline constexpr int kHistoryPerItem = 5;

// A benchmark's data folder: CORVANE_HOME when set, else a temporary folder; prepared,
// and generated with `sizes` when `probeTable` has no rows (so a folder generated once,
// for instance into /tmp, serves every run).
inline QString benchFolder(const QString &probeTable, const gen::GeneratorSizes &sizes)
{
    static QTemporaryDir temp;
    QString f = qEnvironmentVariable("CORVANE_HOME");
    if (f.isEmpty())
        f = temp.path();
    QString error;
    bool empty = true;
    const QString file = data::dataFile(f, QStringLiteral("bancadati.MDB"));
    if (QFile::exists(file)) { // opening would create an empty file
        {
            QSqlDatabase db = data::openDatabase(file, QStringLiteral("probe"));
            empty = data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM ") + probeTable).toInt() == 0;
        }
        data::closeDatabase(QStringLiteral("probe"));
    }
    if (!ui::prepareDataFolder(f, &error) || (empty && !gen::generate(f, sizes, &error)))
        qFatal("cannot prepare the data: %s", qPrintable(error));
    return f;
}

// A context for screens on a folder, with services that never open a window or a
// printer. Kept for the whole run: its connections must outlive no application object.
inline ui::AppContext *quietContext(const QString &folder)
{
    ui::AppContext::Services s;
    s.dialogs = std::make_unique<ui::ScriptedDialogs>();
    s.clock = std::make_unique<ui::FixedClock>(QDateTime(QDate(2026, 12, 12), QTime(9, 0)));
    s.printers = std::make_unique<printing::RecordingPrinters>();
    s.desktop = std::make_unique<ui::RecordingDesktop>();
    return new ui::AppContext(folder, std::move(s));
}

inline const QString &warehouseFolder()
{
    static const QString path = benchFolder(QStringLiteral("STORICO_MAG_EURO"),
                                            gen::GeneratorSizes{0, kWarehouseItems, kHistoryPerItem, 0});
    return path;
}

inline constexpr int kBenchCustomers = 2000;
inline constexpr int kBenchInvoices = 20000;
inline constexpr int kBenchTransportDocuments = 10000;

// The warehouse folder with customers, 20,000 invoices and receipts and 10,000 transport
// documents (five lines each) added once: the documents' lines take its items.
inline const QString &documentsFolder()
{
    static const QString path = [] {
        warehouseFolder();
        gen::GeneratorSizes sizes{kBenchCustomers, 0, 0, kBenchInvoices};
        sizes.ddt = kBenchTransportDocuments;
        return benchFolder(QStringLiteral("ID_DDT"), sizes);
    }();
    return path;
}

// The database of an empty data folder, prepared once; runs that write work on a copy.
inline const QString &emptyDatabase()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        QString error;
        if (!ui::prepareDataFolder(dir.path(), &error))
            qFatal("cannot prepare the data: %s", qPrintable(error));
        return data::dataFile(dir.path(), QStringLiteral("bancadati.MDB"));
    }();
    return path;
}

// A fresh copy of the empty database in `dir`, replacing the one a run before left.
inline QString freshCopy(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("bancadati.MDB"));
    QFile::remove(path);
    if (!QFile::copy(emptyDatabase(), path))
        qFatal("cannot copy the database");
    return path;
}

// The process's peak resident memory in MB (VmHWM), 0 where the system does not say.
inline double peakMemoryMB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// An office that has used the program for ten years: 5,000 customers (some with planned
// maintenance visits), 30,000 invoices, receipts and deferred invoices of ten lines, 5,000
// quotes, 10,000 supplier invoices, 8 technicians and 5,000 jobs, the documents' lines
// taken from 2,000 items. Its own folder: the warehouse folder is not needed.
inline constexpr int kPlanningCustomers = 5000;
inline constexpr int kPlanningInvoices = 30000;
inline constexpr int kPlanningJobs = 5000;

inline const QString &planningFolder()
{
    static const QString path = [] {
        gen::GeneratorSizes sizes{kPlanningCustomers, 2000, 0, kPlanningInvoices};
        sizes.righe = 10;
        sizes.preventivi = 5000;
        sizes.acquisti = 10000;
        sizes.collaboratori = 8;
        sizes.impegni = kPlanningJobs;
        return benchFolder(QStringLiteral("IMPEGNI_EURO"), sizes);
    }();
    return path;
}

// The drawing library: 1,000 symbols and 50 installation drawings, drawn by the drawing
// core. Its own folder: no other table is needed.
inline constexpr int kDrawingSymbols = 1000;
inline constexpr int kDrawingPlans = 50;

inline const QString &drawingFolder()
{
    static const QString path = [] {
        gen::GeneratorSizes sizes;
        sizes.simboli = kDrawingSymbols;
        sizes.progetti = kDrawingPlans;
        return benchFolder(QStringLiteral("SIMBOLI"), sizes);
    }();
    return path;
}

} // namespace corvane::bench
