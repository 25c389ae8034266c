#include "jobs.h"

#include "core/formats.h"
#include "core/jobs.h"
#include "database.h"
#include "textkeys.h"
#include "transaction.h"

#include <QSqlQuery>
#include <QVariantMap>

namespace corvane::data::jobs {

namespace {

const QString kTable = QStringLiteral("IMPEGNI_EURO");

QString jobColumns()
{
    return dialect::rowId() +
           QStringLiteral(", NRO, id_coll, COLLABORATORE, ID_CLIENTE, CLIENTE, DATA_CONSEGNA, "
                          "NOTE, IMPORTO, ID_PREVENTIVO, STATO_LAVORI FROM IMPEGNI_EURO");
}

Job jobFrom(const QSqlQuery &q)
{
    Job j;
    j.rowid = q.value(0).toLongLong();
    j.number = q.value(1).toString();
    j.collaboratorCode = q.value(2).toString();
    j.collaborator = q.value(3).toString();
    j.customerCode = q.value(4).toString();
    j.customer = q.value(5).toString();
    j.delivery = core::dateFromStorage(q.value(6).toString());
    j.note = q.value(7).toString();
    j.amount = q.value(8).toString();
    j.quote = q.value(9).toString();
    j.state = q.value(10).toString();
    return j;
}

bool failed(QSqlDatabase &db, QString *error)
{
    if (error)
        *error = errorText(db.lastError());
    return false;
}

} // namespace

QList<Collaborator> collaborators(QSqlDatabase db)
{
    QList<Collaborator> out;
    QSqlQuery q =
        select(db, QStringLiteral("SELECT CODICE, COGNOME, NOME, INDIRIZZO FROM COLLABORATORI "
                                  "ORDER BY ") +
                       dialect::rowId());
    while (q.isActive() && q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).toString()});
    return out;
}

QList<Job> jobsOf(QSqlDatabase db, const QString &collaboratorCode, int limit)
{
    QList<Job> out;
    const Condition c = dialect::equalsKey(QStringLiteral("id_coll_K"), collaboratorCode.trimmed());
    QString sql = QStringLiteral("SELECT ") + jobColumns() + QStringLiteral(" WHERE ") + c.sql +
                  QStringLiteral(" ORDER BY ") + dialect::rowId();
    QVariantList values = c.values;
    if (limit >= 0) {
        sql += QStringLiteral(" LIMIT ?");
        values << limit;
    }
    QSqlQuery q = select(db, sql, values);
    while (q.isActive() && q.next())
        out.append(jobFrom(q));
    return out;
}

std::optional<Job> job(QSqlDatabase db, qint64 rowid)
{
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT ") + jobColumns() + QStringLiteral(" WHERE ") +
                             dialect::rowId() + QStringLiteral(" = ?"),
                         {rowid});
    if (q.isActive() && q.next())
        return jobFrom(q);
    return std::nullopt;
}

bool setState(QSqlDatabase db, qint64 rowid, const QString &letter, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("UPDATE IMPEGNI_EURO SET STATO_LAVORI = ? WHERE ") + dialect::rowId() +
              QStringLiteral(" = ?"));
    q.addBindValue(letter);
    q.addBindValue(rowid);
    if (!q.exec()) {
        if (error)
            *error = errorText(q.lastError());
        return false;
    }
    if (q.numRowsAffected() < 1) {
        if (error)
            *error = QStringLiteral("il lavoro non esiste più");
        return false;
    }
    return true;
}

bool deleteJob(QSqlDatabase db, qint64 rowid, QString *error)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("DELETE FROM IMPEGNI_EURO WHERE ") + dialect::rowId() +
              QStringLiteral(" = ?"));
    q.addBindValue(rowid);
    if (!q.exec()) {
        if (error)
            *error = errorText(q.lastError());
        return false;
    }
    return true;
}

QStringList allJobsColumns()
{
    return {QStringLiteral("COLLABORATORE"), QStringLiteral("CLIENTE"), QStringLiteral("IMPORTO"),
            QStringLiteral("DATA_CONSEGNA"), QStringLiteral("NOTE")};
}

QList<QStringList> allJobs(QSqlDatabase db)
{
    QList<QStringList> out;
    QSqlQuery q =
        select(db, QStringLiteral("SELECT COLLABORATORE, CLIENTE, IMPORTO, DATA_CONSEGNA, NOTE "
                                  "FROM IMPEGNI_EURO ORDER BY ") +
                       dialect::rowId());
    while (q.isActive() && q.next()) {
        const QString stored = q.value(3).toString();
        const QDate date = core::dateFromStorage(stored);
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                    date.isValid() ? core::dateToDisplay(date) : QString(), q.value(4).toString()});
    }
    return out;
}

bool appendJobs(QSqlDatabase db, const QList<NewJob> &jobs, QStringList *numbers, QString *error)
{
    Transaction t(db);
    if (!t.begun())
        return failed(db, error);
    // Read inside the transaction, so nothing can take the number between the read
    // and the append.
    QStringList stored;
    QSqlQuery q = select(db, QStringLiteral("SELECT NRO FROM IMPEGNI_EURO"));
    if (!q.isActive())
        return t.finish(failed(db, error), error);
    while (q.next())
        stored << q.value(0).toString();
    q.finish();
    qint64 next = core::jobs::nextNumber(stored);
    QStringList given;
    bool ok = true;
    for (const NewJob &j : jobs) {
        const QString number = QString::number(next++);
        QVariantMap row{
            {QStringLiteral("NRO"), number},
            {QStringLiteral("id_coll"), j.collaboratorCode},
            {QStringLiteral("COLLABORATORE"), j.collaborator},
            {QStringLiteral("ID_CLIENTE"), j.customerCode},
            {QStringLiteral("CLIENTE"), j.customer},
            {QStringLiteral("DATA_CONSEGNA"),
             j.delivery.isValid() ? QVariant(core::dateToStorage(j.delivery)) : QVariant()},
            {QStringLiteral("NOTE"), j.note},
            {QStringLiteral("IMPORTO"), j.amount},
            {QStringLiteral("ID_PREVENTIVO"), j.quote},
            {QStringLiteral("STATO_LAVORI"), core::jobs::stateLetter(core::jobs::State::ToStart)}};
        if (insertRow(db, kTable, row, error) < 0) {
            ok = false;
            break;
        }
        given << number;
    }
    if (!t.finish(ok, error))
        return false;
    if (numbers)
        *numbers = given;
    return true;
}

} // namespace corvane::data::jobs
