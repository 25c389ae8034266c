#pragma once

#include "core/fatturapa.h"
#include "issuing.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// The e-invoice of an issued invoice ("Fattura", TD01) or deferred invoice ("Fat.Diff.",
// TD24), built from the stored rows: the header in ID_FATTURA, its lines in FATTURE, the
// customer of CLIENTI by its code (the header keeps names cut to the document's width),
// the firm of DITTA, the rates and their Natura of PREFERENZE_EURO. Receipts are not
// invoices for the exchange system and are left out.
namespace corvane::data::fatturapa {

using core::fatturapa::Fault;
using core::fatturapa::Invoice;

// The stored header of an issued document: its rowid, or nothing (with the reason).
struct Located
{
    qint64 rowId = -1;
    QString message; // why nothing was found
};
// The issued "Fattura" or "Fat.Diff." with this number dated in this year.
Located locate(QSqlDatabase db, const QString &tipoDoc, int number, int year);

// The value of the header row, with what the stored rows hold wrong in sourceFaults.
// `progressive` is the file's ProgressivoInvio. Nothing when the row cannot be read.
std::optional<Invoice> einvoiceFor(QSqlDatabase db, qint64 headerRowId, const QString &progressive,
                                   QString *error = nullptr);
std::optional<Invoice> einvoiceFor(QSqlDatabase db, const QString &tipoDoc, int number, int year,
                                   const QString &progressive, QString *error = nullptr);

// A transport document printed before its number was kept: issued, dated, with no
// number. A deferred invoice billing it needs the number the paper shows.
bool transportNumberMissing(QSqlDatabase db, const QString &ddtCode);
// Keeps the number printed on such a transport document; false with the reason.
bool setTransportNumber(QSqlDatabase db, const QString &ddtCode, int number, QString *error);

// Another document of the same year already went out with this number (the counters can
// be set by hand and are reset by the archive maintenance). A document is known by its
// kind and code.
bool numberTaken(QSqlDatabase db, const QString &tipoDoc, const QString &code, int number,
                 int year);

// The five characters 0-9A-Z of a file's progressive, in base 36 ("00001", "0000A").
QString progressiveText(qint64 progressive);

// The file of one document: every fault at once (refusals and warnings), and the XML
// only when nothing was refused and the schema accepted it.
struct ExportResult
{
    Invoice invoice;
    QList<Fault> faults;
    QByteArray xml;
    QStringList schemaErrors; // libxml2's words when the schema refused the file
    bool ok() const { return !xml.isEmpty(); }
};
ExportResult buildExport(QSqlDatabase db, qint64 headerRowId, const QString &progressive,
                         const QDate &today);

// --- Files -----------------------------------------------------------------------------

// The folder of the data folder the files go into.
QString exportFolder(const QString &dataFolder);
// IT<PARTITA_IVA>_<progressive>.xml
QString fileName(const QString &firmVatNumber, const QString &progressive);
// The last progressive five base-36 characters can hold.
inline constexpr qint64 kLastProgressive = 36LL * 36 * 36 * 36 * 36 - 1;

// Exports one issued document: the next PROG_SDI gives the file its name (a name is never
// used twice, the exchange system refuses one already sent), the file is written whole
// into exportFolder() and logged in FATTURE_SDI, all or nothing. A refused document (see
// faults) or a failed write leaves the counter, the log and the folder as they were.
struct FileOutcome
{
    enum Status { Written, Refused, Failed };
    Status status = Failed;
    QList<Fault> faults; // refusals and warnings, also when written
    QString message;     // Failed: what went wrong
    QString fileName;    // Written: the file's name
    QString path;        // Written: where it is
};
FileOutcome exportToFolder(QSqlDatabase db, const QString &dataFolder, qint64 headerRowId,
                           const QDateTime &now);

// --- Issue -----------------------------------------------------------------------------

// The header row stored under a document code (ID_FATTURA), -1 when none.
qint64 headerRowOf(QSqlDatabase db, const QString &code);

// Whether printing this document makes an e-invoice: invoices and deferred invoices.
bool makesEInvoice(const documents::IssueRequest &request);

// The checks of the e-invoice a print would make, run before the document is numbered:
// the issue's writes are made with the next number in a transaction rolled back at the
// end, so the checks see the document as the issue will leave it and nothing stays
// written. Receipts and transport documents have no faults. Any refusal means the
// document must not be issued.
QList<Fault> checkBeforeIssue(QSqlDatabase db, const documents::IssueRequest &request,
                              const QDate &today);

// The file of a document the print has just issued (the code the issue stored it under:
// the invoice's own, or deferredCode() for a deferred invoice).
FileOutcome exportIssued(QSqlDatabase db, const QString &dataFolder, const QString &code,
                         const QDateTime &now);

// The message of a document issued whose file could not be written.
QString notExportedMessage(const FileOutcome &outcome);

// --- Export of issued rows ---------------------------------------------------------------

// One issued row exported from the list of issued documents.
struct RowExport
{
    QString document; // "Fattura n. 57 del 10/12/2026"
    FileOutcome outcome;
};
// Exports each header row in turn, each on its own (a refused one stops none of the
// others). Rows of another kind (receipts) are refused with the reason.
QList<RowExport> exportRows(QSqlDatabase db, const QString &dataFolder,
                            const QList<qint64> &headerRowIds, const QDateTime &now);
// The outcome of all the rows as one message, one document after the other.
QString exportReport(const QList<RowExport> &rows);
// Whether any row was refused or failed (the report is then an error).
bool anyNotWritten(const QList<RowExport> &rows);

// The name of the last file of the document of a header row, empty when none.
QString lastFileOfRow(QSqlDatabase db, qint64 headerRowId);

// The name of the last file exported for a document, empty when none.
QString lastFile(QSqlDatabase db, const QString &tipoDoc, const QString &code, int number,
                 int year);

} // namespace corvane::data::fatturapa
