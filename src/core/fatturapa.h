#pragma once

#include "decimal.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The electronic invoice (FatturaPA, ordinary format FPR12) of an issued invoice or
// deferred invoice, as plain values: the data layer fills it from the stored rows, the
// checks below refuse what the exchange system would reject, and the writer turns it
// into the XML file. Texts are kept as the file will carry them (already cleaned).
namespace corvane::core::fatturapa {

struct Fault
{
    QString code;    // the exchange system's error code, empty when it has none
    QString message; // Italian, naming field and line, ending with "(SdI nnnnn)"
    bool warning = false;
};

enum class DocumentType { TD01, TD24 };
QString documentTypeCode(DocumentType type);

struct Address
{
    QString indirizzo;
    QString cap;
    QString comune;
    QString provincia; // empty abroad
    QString nazione = QStringLiteral("IT");
};

struct Party
{
    // IdFiscaleIVA: country and VAT identifier; no element when the code is empty.
    QString idPaese = QStringLiteral("IT");
    QString idCodice;
    QString codiceFiscale;
    // Denominazione, or Nome and Cognome when there is no company name.
    QString denominazione;
    QString nome;
    QString cognome;
    Address sede;
};

struct Seller : Party
{
    QString regimeFiscale = QStringLiteral("RF01");
    // IscrizioneREA, written only when both are given.
    QString reaUfficio;
    QString reaNumero;
};

struct Buyer : Party
{
    bool abroad = false;       // NAZIONE other than IT
    bool splitPayment = false; // SCISSIONE: VAT paid by the customer to the State
    QString foreignId;         // ID_ESTERO as stored, for the checks
};

struct Line
{
    int numero = 0; // 1-based, in stored order
    QString codiceArticolo;
    QString descrizione;
    std::optional<Decimal> quantita;
    Decimal prezzoUnitario;
    Decimal sconto; // percent; 0 for none
    Decimal prezzoTotale;
    int aliquota = 0;
    QString natura;
    // From the stored row, for the checks: whether the rate is one of the four of the
    // parameters, and the stored texts the figures came from.
    bool rateConfigured = true;
    QString storedQuantity, storedPrice, storedDiscount, storedTaxable;
};

struct Summary
{
    int aliquota = 0;
    QString natura;
    Decimal imponibile;
    Decimal imposta;
    QString esigibilita = QStringLiteral("I");
    QString riferimentoNormativo;
};

struct PaymentDetail
{
    QString modalita; // MP01, MP05, MP08...
    QDate scadenza;   // none when invalid
    Decimal importo;
    QString iban;
};

struct Payment
{
    QString condizioni; // TP01 instalments, TP02 one payment
    QList<PaymentDetail> dettagli;
};

struct TransportDocument
{
    QString numero;
    QDate data;
};

struct Invoice
{
    // DatiTrasmissione.
    QString trasmittenteCodice; // the firm's VAT number
    QString progressivoInvio;
    QString codiceDestinatario = QStringLiteral("0000000");
    QString pecDestinatario;

    Seller seller;
    Buyer buyer;

    // DatiGeneraliDocumento.
    DocumentType tipo = DocumentType::TD01;
    QDate data;
    QString numero;
    bool bollo = false;
    Decimal importoBollo;
    Decimal importoTotale;
    QStringList causale; // pieces of at most 200 characters
    QList<TransportDocument> ddt;

    QList<Line> lines;
    QList<Summary> summaries;
    std::optional<Payment> payment;

    // What the mapping found wrong in the stored rows (a missing placeholder text, a
    // rate outside the parameters...), reported with the checks.
    QList<Fault> sourceFaults;
};

// --- Rules shared by the mapping and the checks ---------------------------------------

// Texts of the file: ’ “ ” – € become ' " " - EUR, blanks are collapsed, and in names
// the "°" older versions stored for an apostrophe is an apostrophe again.
QString cleanText(const QString &text);
QString cleanName(const QString &text);
// True when every character fits the file's Latin texts (Basic Latin and Latin-1).
bool isLatin1Text(const QString &text);
// The note cut into pieces the file takes (200 characters each).
QStringList causalePieces(const QString &note);
// Decimals written after the point (or comma) of a stored number text.
int decimalsOf(const QString &text);

// The check digit of an Italian VAT number (11 digits) and of a tax code (16 characters,
// or 11 digits for companies).
bool isValidVatNumber(const QString &code);
bool isValidTaxCode(const QString &code);

// RiferimentoNormativo of a Natura (empty when the Natura needs none).
QString legalReference(const QString &natura);
// N6.x: reverse charge.
bool isReverseCharge(const QString &natura);
// Stamp duty is due when the lines not subject to VAT (except exports and intra-EU
// supplies, N3.1 and N3.2, and reverse charge) add up to more than 77,47.
bool stampDutyDue(const QList<Line> &lines);
Decimal stampDutyThreshold();
Decimal stampDutyAmount();

// The summaries of the lines, one per rate and Natura in order of first appearance:
// taxable = the sum of the lines' PrezzoTotale, VAT by the program's VAT rule on it.
QList<Summary> summariesOf(const QList<Line> &lines, bool splitPayment);
// Taxable plus VAT of the summaries.
Decimal documentTotal(const QList<Summary> &summaries);

// --- Checks ---------------------------------------------------------------------------

struct CheckContext
{
    QDate today;
    // Another document of the same year was already exported with this number.
    bool numberTaken = false;
};

// Every fault of the invoice at once, refusals and warnings. Nothing may be numbered or
// written while hasRefusal() holds.
QList<Fault> checkInvoice(const Invoice &invoice, const CheckContext &context);
bool hasRefusal(const QList<Fault> &faults);
// The faults as one message, one per line.
QString faultText(const QList<Fault> &faults);

inline constexpr int kMaximumLines = 9999;
inline constexpr int kCausaleLength = 200;

} // namespace corvane::core::fatturapa
