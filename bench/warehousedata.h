#pragma once

// The data folder of the warehouse benchmarks: 200,000 items, stock records for most of
// them and 1,000,000 history rows. CORVANE_HOME when set (generated when it holds no
// history), else a temporary folder generated at the first call.

#include "data/database.h"
#include "data/datafolder.h"
#include "generator.h"
#include "ui/context.h"

#include <QFile>
#include <QTemporaryDir>

namespace corvane::bench {

inline constexpr int kWarehouseItems = 200000;
inline constexpr int kHistoryPerItem = 5;

inline const QString &warehouseFolder()
{
    static QTemporaryDir temp;
    static const QString path = [] {
        QString f = qEnvironmentVariable("CORVANE_HOME");
        if (f.isEmpty())
            f = temp.path();
        QString error;
        bool empty = true;
        const QString file = data::dataFile(f, QStringLiteral("bancadati.MDB"));
        if (QFile::exists(file)) { // opening would create an empty file
            {
                QSqlDatabase db = data::openDatabase(file, QStringLiteral("probe"));
                empty = data::scalar(db, QStringLiteral("SELECT COUNT(*) FROM STORICO_MAG_EURO"))
                            .toInt() == 0;
            }
            data::closeDatabase(QStringLiteral("probe"));
        }
        if (!ui::prepareDataFolder(f, &error) ||
            (empty && !gen::generate(f, gen::GeneratorSizes{0, kWarehouseItems, kHistoryPerItem, 0}, &error)))
            qFatal("cannot prepare the data: %s", qPrintable(error));
        return f;
    }();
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

} // namespace corvane::bench
