#pragma once

#include "core/jobs.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The technicians' jobs (IMPEGNI_EURO) and the collaborators they are given to.
namespace corvane::data::jobs {

struct Collaborator
{
    QString code;
    QString surname;
    QString name;
    QString address;
};

// Every collaborator, in stored order.
QList<Collaborator> collaborators(QSqlDatabase db);

struct Job
{
    qint64 rowid = -1; // the row itself: a job number may be repeated in old data
    QString number;    // NRO
    QString collaboratorCode;
    QString collaborator;
    QString customerCode;
    QString customer;
    QDate delivery; // invalid when the stored text is no date
    QString note;
    QString amount; // as stored
    QString quote;  // ID_PREVENTIVO as stored
    QString state;  // STATO_LAVORI as stored
};

// The jobs of one collaborator (code compared as text is, without regard to case), in
// stored order; at most `limit` of them when it is not negative.
QList<Job> jobsOf(QSqlDatabase db, const QString &collaboratorCode, int limit = -1);
// One job by its row, read afresh; nothing when it is gone.
std::optional<Job> job(QSqlDatabase db, qint64 rowid);

// Writes STATO_LAVORI of one job.
bool setState(QSqlDatabase db, qint64 rowid, const QString &letter, QString *error = nullptr);
// Deletes one job.
bool deleteJob(QSqlDatabase db, qint64 rowid, QString *error = nullptr);

// Every job, in stored order, as text in the given columns of IMPEGNI_EURO (names
// from the two lists below only); DATA_CONSEGNA shown dd/MM/yyyy, blank when no date.
QStringList allJobsColumns();       // COLLABORATORE, CLIENTE, IMPORTO, DATA_CONSEGNA, NOTE
QStringList scheduledJobsColumns(); // COLLABORATORE, DATA_CONSEGNA, CLIENTE, NOTE
QList<QStringList> allJobs(QSqlDatabase db, const QStringList &columns = allJobsColumns());

// The quotes jobs are made from.
struct QuoteEntry
{
    QString code;
    QString surname;
    QString name;
    QString address;
};
// Every quote, in stored order.
QList<QuoteEntry> quoteEntries(QSqlDatabase db);

struct Quote
{
    QString code;
    QString customerCode;
    QString name;
    QString surname;
    QString address;
    QString note;
    QDate issued;   // data_prev
    QDate delivery; // data_consegna
    QString total;  // TOTALE_LIRE as shown
};
// One quote by its code (blanks and case aside); nothing when it cannot be read.
std::optional<Quote> quote(QSqlDatabase db, const QString &code);

// The maintenance visits to plan on `today`: with `todayOnly`, every visit of the
// customers with a dated visit today, else every dated visit of every customer; then,
// either way, the monthly visits due today. Customers in stored order.
QList<core::jobs::Visit> plannedVisits(QSqlDatabase db, const QDate &today, bool todayOnly);

// A job to create; its number and its state ("S") are given when it is appended.
struct NewJob
{
    QString collaboratorCode;
    QString collaborator;
    QString customerCode;
    QString customer;
    QDate delivery;
    QString note;
    QString amount;
    QString quote; // the quote code, or "§" for a periodic visit
};

// The job of a quote given to a collaborator, and the job of a planned visit, with the
// fields as the jobs list keeps them (codes and notes padded to their stored widths).
NewJob quoteJob(const Collaborator &who, const Quote &quote);
NewJob visitJob(const Collaborator &who, const core::jobs::Visit &visit);

// Appends jobs in one transaction (or inside the caller's), each numbered the largest
// numeric job number stored plus 1, read inside that transaction. Gives the numbers
// in `numbers`; on failure nothing is written and `error` says why.
bool appendJobs(QSqlDatabase db, const QList<NewJob> &jobs, QStringList *numbers = nullptr,
                QString *error = nullptr);

} // namespace corvane::data::jobs
