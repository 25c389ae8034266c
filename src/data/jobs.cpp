/*
 * Reads and writes the jobs table and the tables jobs are made from: collaborators, quotes and the
 * customers' maintenance plans. Rows are read in row identity order, and single jobs are addressed
 * by row identity, which jobColumns puts first so jobFrom can read fixed positions. quoteJob and
 * visitJob shape a NewJob from a quote or a planned visit, and appendJobs numbers and inserts them
 * in one transaction.
 */
#include "jobs.h"

#include "core/fieldvalues.h"
#include "core/formats.h"
#include "core/jobs.h"
#include "database.h"
#include "documents.h"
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

// Copies the connection's last error into error when asked and returns false, so a call site can
// pass the result straight on as the transaction outcome.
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
    // The code is trimmed and matched against the key column id_coll_K, so blanks around the
    // argument do not matter.
    const Condition c = dialect::equalsKey(QStringLiteral("id_coll_K"), collaboratorCode.trimmed());
    QString sql = QStringLiteral("SELECT ") + jobColumns() + QStringLiteral(" WHERE ") + c.sql +
                  QStringLiteral(" ORDER BY ") + dialect::rowId();
    QVariantList values = c.values;
    // A negative limit reads every job; 0 adds LIMIT 0 and reads none.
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
    // A run that changes no row means the job was deleted meanwhile; that case gets its own
    // message instead of passing as success.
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
    // A rowid that matches nothing still returns true.
    return true;
}

QStringList allJobsColumns()
{
    return {QStringLiteral("COLLABORATORE"), QStringLiteral("CLIENTE"), QStringLiteral("IMPORTO"),
            QStringLiteral("DATA_CONSEGNA"), QStringLiteral("NOTE")};
}

QStringList scheduledJobsColumns()
{
    return {QStringLiteral("COLLABORATORE"), QStringLiteral("DATA_CONSEGNA"),
            QStringLiteral("CLIENTE"), QStringLiteral("NOTE")};
}

QList<QStringList> allJobs(QSqlDatabase db, const QStringList &columns)
{
    QList<QStringList> out;
    // Only the program's own column names ever reach the statement.
    QStringList known = allJobsColumns();
    // Column names are joined into the SQL text, so any name outside allJobsColumns makes the
    // whole result empty; the scheduled columns pass because each of them is in that list.
    for (const QString &c : columns)
        if (!known.contains(c))
            return out;
    // This is -1 when DATA_CONSEGNA is not asked for, so no column is read as a date.
    const qsizetype dateColumn = columns.indexOf(QStringLiteral("DATA_CONSEGNA"));
    QSqlQuery q = select(db, QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM IMPEGNI_EURO ORDER BY ") + dialect::rowId());
    while (q.isActive() && q.next()) {
        QStringList row;
        row.reserve(columns.size());
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (i == dateColumn) {
                const QDate date = core::dateFromStorage(q.value(int(i)).toString());
                // Stored text that does not parse as a date shows blank rather than raw.
                row << (date.isValid() ? core::dateToDisplay(date) : QString());
            } else {
                row << q.value(int(i)).toString();
            }
        }
        out.append(row);
    }
    return out;
}

QList<QuoteEntry> quoteEntries(QSqlDatabase db)
{
    QList<QuoteEntry> out;
    QSqlQuery q = select(db, QStringLiteral("SELECT ID, cogn_cli, nome_cli, INDIRIZZO FROM ID_PREV "
                                            "ORDER BY ") +
                                 dialect::rowId());
    while (q.isActive() && q.next())
        out.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                    q.value(3).toString()});
    return out;
}

std::optional<Quote> quote(QSqlDatabase db, const QString &code)
{
    // A blank code returns nothing without a query.
    if (code.trimmed().isEmpty())
        return std::nullopt;
    const Condition c = documents::sameCode(code);
    // When several quotes match the code, the first by row identity is read.
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT ID, ID_CLIENTE, nome_cli, cogn_cli, INDIRIZZO, "
                                        "note, data_prev, data_consegna, TOTALE_LIRE FROM ID_PREV "
                                        "WHERE ") +
                             c.sql + QStringLiteral(" ORDER BY ") + dialect::rowId() +
                             QStringLiteral(" LIMIT 1"),
                         c.values);
    if (!q.isActive() || !q.next())
        return std::nullopt;
    Quote out;
    // quoteJob pads this trimmed code back to 20 characters.
    out.code = q.value(0).toString().trimmed();
    out.customerCode = q.value(1).toString();
    out.name = q.value(2).toString();
    out.surname = q.value(3).toString();
    out.address = q.value(4).toString();
    out.note = q.value(5).toString();
    out.issued = core::dateFromStorage(q.value(6).toString());
    out.delivery = core::dateFromStorage(q.value(7).toString());
    out.total = q.value(8).toString();
    return out;
}

namespace {

// The planning columns of CLIENTI: never the picture, which would make reading
// thousands of customers slow.
const QString kPlanColumns = QStringLiteral(
    "SELECT CODICE, COGNOME, NOME, RAG_SOC, MANUT_1, MANUT_2, MANUT_3, MANUT_4, COSTO1, "
    "COSTO2, COSTO3, COSTO4, DATA_1, DATA_2, DATA_3, DATA_4, MANUT_PERIODICA, GIORNO, "
    "COSTO_PERIODICO FROM CLIENTI");

core::jobs::CustomerPlan planFrom(const QSqlQuery &q)
{
    core::jobs::CustomerPlan p;
    p.code = q.value(0).toString();
    p.surname = q.value(1).toString();
    p.name = q.value(2).toString();
    p.company = q.value(3).toString();
    // Four slots side by side: descriptions at 4..7, costs at 8..11, dates at 12..15, so slot k
    // reads columns 4+k, 8+k and 12+k.
    for (int k = 0; k < 4; ++k) {
        p.description[k] = q.value(4 + k).toString();
        p.cost[k] = q.value(8 + k).toString();
        p.date[k] = core::dateFromStorage(q.value(12 + k).toString());
    }
    p.monthly = q.value(16).toString();
    bool ok = false;
    // GIORNO is read as trimmed text: " 15" gives 15, a non-numeric value gives 0.
    const int day = q.value(17).toString().trimmed().toInt(&ok);
    p.monthlyDay = ok ? day : 0;
    // A NULL cost stays empty; any other value is formatted as a currency by core::fieldText.
    p.monthlyCost =
        q.value(18).isNull() ? QString() : core::fieldText(q.value(18), QStringLiteral("CURRENCY"));
    return p;
}

} // namespace

QList<core::jobs::Visit> plannedVisits(QSqlDatabase db, const QDate &today, bool todayOnly)
{
    // One pass over the customers: the dated visits first, then the monthly ones, each
    // in stored order. The dates are compared as dates, whatever form old rows keep
    // them in.
    QList<core::jobs::Visit> dated, monthly;
    QSqlQuery q = select(db, kPlanColumns + QStringLiteral(" ORDER BY ") + dialect::rowId());
    while (q.isActive() && q.next()) {
        const core::jobs::CustomerPlan plan = planFrom(q);
        // hasVisitOn filters per customer, not per visit: a customer who passes adds every one of
        // its dated visits, not only today's.
        if (!todayOnly || core::jobs::hasVisitOn(plan, today))
            dated << core::jobs::datedVisits(plan);
        if (const auto visit = core::jobs::monthlyVisit(plan, today))
            monthly << *visit;
    }
    return dated + monthly;
}

namespace {

// "Surname  Name", as the jobs list shows a collaborator.
QString collaboratorName(const Collaborator &c)
{
    return c.surname.trimmed() + QStringLiteral("  ") + c.name.trimmed();
}

} // namespace

NewJob quoteJob(const Collaborator &who, const Quote &quote)
{
    NewJob j;
    j.collaboratorCode = who.code.trimmed();
    j.collaborator = collaboratorName(who);
    // Padded to 10 without cutting, so a longer code stays whole; visitJob cuts to 10 instead.
    j.customerCode = quote.customerCode.trimmed().leftJustified(10);
    j.customer = quote.name.trimmed() + QLatin1Char(' ') + quote.surname.trimmed();
    j.delivery = quote.delivery;
    j.note = quote.note;
    j.amount = quote.total;
    // A quote code "P7" becomes "P7" followed by 18 blanks.
    j.quote = quote.code.leftJustified(20);
    return j;
}

NewJob visitJob(const Collaborator &who, const core::jobs::Visit &visit)
{
    NewJob j;
    j.collaboratorCode = who.code.trimmed();
    j.collaborator = collaboratorName(who);
    // The third argument truncates, so a code longer than 10 is cut to its first 10 characters.
    j.customerCode = visit.customerCode.leftJustified(10, QLatin1Char(' '), true);
    j.customer = visit.name + QLatin1Char(' ') + visit.surname;
    j.delivery = visit.date;
    // Note and amount are padded to 50 and 14 without truncation.
    j.note = visit.description.leftJustified(50);
    j.amount = visit.cost.leftJustified(14);
    j.quote = QStringLiteral("§");
    return j;
}

bool appendJobs(QSqlDatabase db, const QList<NewJob> &jobs, QStringList *numbers, QString *error)
{
    Transaction t(db);
    if (!t.begun())
        return failed(db, error);
    // Read inside the transaction, so nothing can take the number between the read
    // and the append.
    QStringList stored;
    // Every stored NRO is read so nextNumber can choose from them; a failed read finishes the
    // transaction as failed with the connection's error.
    QSqlQuery q = select(db, QStringLiteral("SELECT NRO FROM IMPEGNI_EURO"));
    if (!q.isActive())
        return t.finish(failed(db, error), error);
    while (q.next())
        stored << q.value(0).toString();
    // Releases the read statement before the inserts start.
    q.finish();
    // Numbers are handed out consecutively from here: if the largest stored number is 41, three
    // jobs get 42, 43 and 44.
    qint64 next = core::jobs::nextNumber(stored);
    QStringList given;
    bool ok = true;
    // An empty list still opens and finishes the transaction and returns true with no numbers.
    for (const NewJob &j : jobs) {
        const QString number = QString::number(next++);
        // STATO_LAVORI starts as the ToStart letter; DATA_CONSEGNA is NULL when the job has no
        // valid date.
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
            // The first failing insert stops the loop, and finish(false) below discards the
            // earlier ones.
            break;
        }
        given << number;
    }
    if (!t.finish(ok, error))
        return false;
    // numbers is filled only after a successful finish, so on failure the caller's list is left as
    // it was.
    if (numbers)
        *numbers = given;
    return true;
}

} // namespace corvane::data::jobs
