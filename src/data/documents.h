#pragma once

#include "core/decimal.h"
#include "core/documentlines.h"
#include "database.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The store of the sales documents: headers in ID_FATTURA, ID_DDT and ID_PREV, lines in
// FATTURE and PREVENTIVI under the header's code, and the progressive counters of
// NUMERI. Every write is one transaction: a failure leaves the stored document as it
// was and hands back the engine's reason.
namespace corvane::data::documents {

using core::Decimal;
using core::documents::DocumentLine;

// Invoice covers the fiscal receipt: same tables, told apart by TIPO_DOC.
enum class Kind { Invoice, Transport, Quote };

// What sets the kinds apart, in one place.
struct KindInfo
{
    Kind kind;
    QString headerTable;    // ID_FATTURA, ID_DDT, ID_PREV
    QString lineTable;      // FATTURE, PREVENTIVI
    QString prompt;         // caption of the code prompt
    QString duplicate;      // the message for a code already taken
    QStringList codeTables; // the header tables a new code must be free in
    core::documents::DocumentKind lineKind;
    QStringList firstSaveFields; // header fields written by the first save
    QStringList updateFields;    // header fields rewritten by an update
};
const KindInfo &kindInfo(Kind kind);

// Codes are at most this long; longer input is cut.
inline constexpr int kCodeLength = 20;

// The header of a document as the screens fill it. Each kind writes its own fields
// (KindInfo); the others are ignored. Member names are the stored fields.
struct DocumentHeader
{
    QString ID;
    QString ID_CLIENTE;
    QString nome_cli, cogn_cli, RAG_SOC, INDIRIZZO, piva, cf;
    QString note;
    QString stato_doc; // read back only: saves and updates write "Non emesso"
    QString TIPO_DOC;  // invoices: "Fattura" or "RF"; transport documents always "Ddt"
    QDate DATA_EMISSIONE;
    QString TARIFFA;
    QString TOTALE_LIRE;         // the total as displayed
    Decimal TOTALE_NUMERICO;     // the same total as a number
    int num_fat = 0, num_rf = 0; // read back only
    // Transport documents.
    QString Luogo, TRASPORTO_MEZZO, CAUSALE_TR, PORTO, ASPETTO_BENI;
    QString VETTORE, INDIR_VETTORE, CITTA_VETTORE;
    QString ORA_INI_TR, COLLI, PESO;
    QDate DATA_INI_TR;
    // Quotes.
    QString SCONTO_TOTALE;
    QDate data_prev, data_consegna;
};

struct StoredDocument
{
    DocumentHeader header;
    QList<DocumentLine> lines; // in stored order
};

struct Result
{
    enum Status { Done, Refused, Failed };
    Status status = Done;
    QString message; // Refused: the message to show; Failed: the engine's reason
    bool ok() const { return status == Done; }
};

// "Errore: il documento non è stato salvato.", the screens' word for a Failed result;
// with a reason, the reason follows on its own line.
QString notSavedMessage();
QString notSavedMessage(const QString &reason);

// The rows of a header or line table stored under a code (trimmed, case ignored).
Condition sameCode(const QString &code);

// The code prompt's answer as it is kept: blanks around it dropped, at most 20 characters.
QString keptCode(const QString &typed);

// The check after each answer to the code prompt. Empty: the prompt ends and nothing is
// stored. Taken: show `message` and ask again. Free: `code` is the one to save under.
// Invoice and transport codes are checked over both header tables, since both keep
// their lines in FATTURE.
struct CodeCheck
{
    enum Status { Empty, Taken, Free, Failed };
    Status status = Empty;
    QString code;
    QString message;
};
CodeCheck checkCode(QSqlDatabase db, Kind kind, const QString &typed);
// The whole prompt: asks with the kind's caption until a free code is given, telling the
// duplicate message after each taken one. Nothing when the user cancels or answers with
// blanks, or when the check fails (then `tell` gets notSavedMessage with the reason).
std::optional<QString>
promptForCode(QSqlDatabase db, Kind kind,
              const std::function<std::optional<QString>(const QString &prompt)> &ask,
              const std::function<void(const QString &message)> &tell);

// Stores a document for the first time under header.ID (kept as keptCode gives it):
// header and lines in one transaction. A code taken meanwhile is Refused.
Result saveNew(QSqlDatabase db, Kind kind, const DocumentHeader &header,
               const QList<DocumentLine> &lines);
// Rewrites the stored document header.ID: the update fields of its header and all its
// lines, in one transaction. The code does not change; a code no longer stored fails.
Result saveUpdate(QSqlDatabase db, Kind kind, const DocumentHeader &header,
                  const QList<DocumentLine> &lines);
// Deletes the header and its lines in one transaction. Lines that another kind's header
// still claims under the same code (older archives shared them) are left to it.
Result removeDocument(QSqlDatabase db, Kind kind, const QString &code);
// The header and lines stored under a code; nothing when no header has it.
std::optional<StoredDocument> openDocument(QSqlDatabase db, Kind kind, const QString &code);

// The delete question: "Elimino > " + code + two blanks + surname + one blank + name + " ?".
QString deleteQuestion(const DocumentHeader &header);

// Archive list entry: code padded to 22, surname and name to 25, then the address.
QString documentListEntry(const QString &code, const QString &surname, const QString &name,
                          const QString &address);
// The code of a chosen archive entry.
QString codeOfDocumentEntry(const QString &entry);
// Customer list entry: code padded to 11, surname to 25, two blanks, name to 25, one
// blank, address to 50.
QString customerListEntry(const QString &code, const QString &surname, const QString &name,
                          const QString &address);
// The customer code of a chosen customer entry.
QString codeOfCustomerEntry(const QString &entry);

struct ListEntry
{
    QString code;
    QString text;
};
// The archive of a kind, in stored order; invoices leave the deferred invoices out.
QList<ListEntry> archiveList(QSqlDatabase db, Kind kind);
// Every customer, in stored order, for the new-document lists.
QList<ListEntry> customerList(QSqlDatabase db);

// Progressive numbers: each counter of NUMERI is the last number given, 0..32767.
enum class Counter { FATT, RF, DDT };
inline constexpr int kCounterMaximum = 32767;
struct Counters
{
    int FATT = 0;
    int RF = 0;
    int DDT = 0;
    int value(Counter c) const;
};
// The counter a print of this kind numbers from ("RF" for receipts, deferred invoices FATT).
Counter counterFor(Kind kind, const QString &tipoDoc);
// The NUMERI row (all 0 when the row is missing); nothing when it cannot be read.
std::optional<Counters> readCounters(QSqlDatabase db);
// Writes the three counters (the row is made when missing); a value outside 0..32767 is
// refused and nothing written.
Result writeCounters(QSqlDatabase db, const Counters &counters);
// PROSSIMO_NUMERO: the counter plus one, not written back; nothing at 32767 (the number
// would not fit) or when NUMERI cannot be read.
std::optional<int> nextNumber(QSqlDatabase db, Counter counter);
// AVANZA_NUMERO: reads the counter again, adds one and writes it back, joining the
// caller's transaction when one is open. At 32767 it is Refused rather than wrapping.
Result advanceNumber(QSqlDatabase db, Counter counter);
QString counterFullMessage();

// The header row that printing a deferred invoice creates, with the next FATT number.
// It joins the caller's transaction (the print's), so the row, the stock unload and the
// counter stand or fall together. num_rf, TOTALE_LIRE, TARIFFA and note stay empty.
struct DeferredInvoice
{
    int num_fat = 0;
    QDate DATA_EMISSIONE;
    QString PAGAMENTO;
    QString ID_CLIENTE;
    QString nome_cli, cogn_cli, INDIRIZZO, RAG_SOC, piva, cf;
    QString TOTALE_EURO; // the total as displayed
    Decimal TOTALE_NUMERICO;
    QDate SCAD[6]; // SCAD1..SCAD6, invalid when unused
    QString RATA;
    // The transport document it bills (kept in ID_DDT) and the lines as priced on screen,
    // stored in FATTURE under deferredCode(): the e-invoice is built from them.
    QString ID_DDT;
    QList<DocumentLine> lines;
};
// The code a deferred invoice's row and lines are stored under: "FD", the year of its
// date and its number ("FD202657"). A code already held by another document is refused.
QString deferredCode(const QDate &date, int number);
Result writeDeferredInvoice(QSqlDatabase db, const DeferredInvoice &invoice);

// What a document screen hands to the print screen: the document as it shows it (for a
// deferred invoice nothing is stored before the print), with the totals worked out.
struct DocumentToPrint
{
    Kind kind = Kind::Invoice;
    QString TIPO_DOCUMENTO; // "F", "R", "T", "D", "P"
    DocumentHeader header;
    QList<DocumentLine> lines;
    core::documents::DocumentTotals totals;
    core::documents::RateSlots rates;
};

} // namespace corvane::data::documents
