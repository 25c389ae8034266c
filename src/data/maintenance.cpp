#include "maintenance.h"

#include "database.h"

#include <QFile>
#include <QSqlError>

namespace corvane::data {

namespace {

struct Step
{
    const char *table;
    const char *sql; // %1 is the quoted table name
};

const char *const kDeleteAll = "DELETE FROM %1";

// Group 1 to 20, as the maintenance screen numbers its boxes.
const QList<QList<Step>> &groupSteps()
{
    static const QList<QList<Step>> list = {
        {{"CLIENTI", kDeleteAll}},
        {{"FORNITORI", kDeleteAll}},
        {{"DITTA", kDeleteAll}},
        {{"COLLABORATORI", kDeleteAll}},
        {{"FATTURE", kDeleteAll}, {"ID_FATTURA", kDeleteAll}, {"ID_DDT", kDeleteAll}},
        {{"LAVORAZIONI", kDeleteAll},
         {"LAVORAZIONI_EURO", kDeleteAll},
         {"IMPEGNI", kDeleteAll},
         {"IMPEGNI_EURO", kDeleteAll}},
        {{"SERVER", kDeleteAll}},
        {{"MAGAZZINO", kDeleteAll},
         {"MAGAZZINO_EURO", kDeleteAll},
         {"STORICO_MAG", kDeleteAll},
         {"STORICO_MAG_EURO", kDeleteAll},
         {"ARTICOLI", kDeleteAll},
         {"ARTICOLI_EURO", kDeleteAll}},
        {{"NUMERI", "UPDATE %1 SET FATT = 0"},
         {"NUMERI", "UPDATE %1 SET RF = 0"},
         {"NUMERI", "UPDATE %1 SET DDT = 0"}},
        {{"PREFERENZE", kDeleteAll}, {"PREFERENZE_EURO", kDeleteAll}},
        {{"PREVENTIVI", kDeleteAll}, {"ID_PREV", kDeleteAll}},
        {{"STAMPE_ALLEGATE", kDeleteAll}},
        {{"WRITE", kDeleteAll}},
        {{"SCADENZE", kDeleteAll}},
        {{"PROGETTI", kDeleteAll}},
        {{"SIMBOLI", kDeleteAll}},
        {{"ACQUISTI", kDeleteAll}},
        {{"TABELLA_CONTI", kDeleteAll}, {"CAUSALI", kDeleteAll}, {"PRIMA_NOTA", kDeleteAll}},
        {{"ORDINI", kDeleteAll}},
        {{"DICHIARAZIONE", kDeleteAll}},
    };
    return list;
}

} // namespace

bool emptyArchiveGroups(QSqlDatabase &db, const QList<int> &groups, QString *error)
{
    // All or nothing: a half-emptied archive (invoices without their lines) is worse
    // than none emptied.
    bool ok = db.transaction();
    if (!ok && error)
        *error = db.lastError().text();
    for (int g = 1; ok && g <= kArchiveGroupCount; ++g) {
        if (!groups.contains(g))
            continue;
        for (const Step &step : groupSteps().at(g - 1)) {
            const QString table = QString::fromLatin1(step.table);
            // Legacy tables an old file may lack are simply passed over.
            if (!tableExists(db, table))
                continue;
            QSqlQuery q(db);
            if (!q.exec(QString::fromLatin1(step.sql).arg(dialect::quoteName(table)))) {
                if (error)
                    *error = table + QStringLiteral(": ") + q.lastError().text();
                ok = false;
                break;
            }
        }
    }
    if (ok) {
        ok = db.commit();
        if (!ok && error)
            *error = db.lastError().text();
    }
    if (!ok)
        db.rollback();
    return ok;
}

bool rebuildDatabaseFile(const QString &file, const QString &copy, QString *error)
{
    QString why;
    if (!QFile::exists(file)) {
        why = QStringLiteral("database file missing");
    } else if (QFile::exists(copy) && !QFile::remove(copy)) {
        // Left over by an interrupted run; the compacted copy needs a fresh target.
        why = QStringLiteral("cannot remove the old ") + copy;
    }
    if (!why.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }

    const QString conn = QStringLiteral("corvane-repair");
    auto checked = [&](const QString &path, bool compact) {
        bool good = false;
        {
            QSqlDatabase db = openDatabase(path, conn);
            QString report;
            if (!db.isOpen() || !integrityCheck(db, &report))
                why = QStringLiteral("integrity check of %1: %2").arg(path, report);
            else if (compact && !compactInto(db, copy, &report))
                why = QStringLiteral("cannot compact into %1: %2").arg(copy, report);
            else
                good = true;
        }
        closeDatabase(conn);
        return good;
    };
    // The copy replaces the file only when it was written whole and reads back sound.
    bool ok = checked(file, true) && checked(copy, false);
    if (ok) {
        // Set the original aside rather than delete it, so it can go back if the copy
        // cannot take its place.
        QString aside = file + QStringLiteral(".old");
        for (int n = 1; QFile::exists(aside); ++n)
            aside = file + QStringLiteral(".old%1").arg(n);
        if (!QFile::rename(file, aside)) {
            why = QStringLiteral("cannot set aside ") + file;
            ok = false;
        } else if (!QFile::rename(copy, file)) {
            why = QStringLiteral("cannot rename the copy to ") + file;
            QFile::rename(aside, file);
            ok = false;
        } else if (!QFile::remove(aside)) {
            qCWarning(lcData) << "cannot remove" << aside;
        }
    }
    if (!ok) {
        QFile::remove(copy);
        if (error)
            *error = why;
    }
    return ok;
}

} // namespace corvane::data
