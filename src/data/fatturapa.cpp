/*
 * Builds FatturaPA e-invoices from stored invoice headers and writes them as numbered XML files.
 * einvoiceFor reads the ID_FATTURA row, then the parameters, firm, customer, FATTURE lines and,
 * for deferred invoices, the transport document, collecting problems in sourceFaults instead of
 * stopping at the first. buildExport adds checkInvoice and the schema check, and only an invoice
 * with no refusal gets its XML. exportToFolder takes the next PROG_SDI progressive, logs the file
 * in FATTURE_SDI and writes it inside one transaction. checkBeforeIssue runs the same build on a
 * trial issue that is rolled back, and exportRows exports a selection with a savepoint per row.
 */
#include "fatturapa.h"

#include "core/documentlines.h"
#include "core/fatturapawriter.h"
#include "core/formats.h"
#include "database.h"
#include "documents.h"
#include "transaction.h"
#include "xmlschema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlRecord>

namespace corvane::data::fatturapa {

using core::Decimal;
using namespace core::fatturapa;

namespace {

// The TIPO_DOC values that have an e-invoice, compared without regard to case.
const QString kInvoice = QStringLiteral("Fattura");
const QString kDeferred = QStringLiteral("Fat.Diff.");
// The description new lines are given on screen; a line still carrying it is sent with an empty
// description.
const QString kPlaceholder = QStringLiteral("Inserire la descrizione !");

QString field(const QSqlQuery &q, const QString &name)
{
    return q.value(name).toString().trimmed();
}

QString field(const QSqlQuery &q, const char *name)
{
    return field(q, QLatin1String(name));
}

// Fiscal codes are written in capitals and without inner blanks.
QString code(const QString &text)
{
    QString t = text.toUpper();
    t.remove(QLatin1Char(' '));
    return t;
}

void refuse(Invoice &inv, const QString &message)
{
    // A fault with warning false is a refusal: buildExport stops before writing XML when any is
    // present.
    inv.sourceFaults << Fault{QString(), message, false};
}

void warn(Invoice &inv, const QString &message)
{
    // A warning is reported but does not stop the export.
    inv.sourceFaults << Fault{QString(), message, true};
}

bool isTwoLetters(const QString &text)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z]{2}$"));
    return re.match(text).hasMatch();
}

struct Parameters
{
    core::documents::RateSlots slots;
    std::array<QString, 4> natura;
    QString deferredWay = QStringLiteral("MP05");
};

Parameters readParameters(QSqlDatabase db, Invoice &inv)
{
    Parameters p;
    QSqlQuery q = select(db, QStringLiteral("SELECT * FROM PREFERENZE_EURO"));
    // Without a parameters row the defaults stay, including MP05 as the deferred way, and the
    // invoice is refused.
    if (!q.next()) {
        refuse(inv, QStringLiteral("Parametri di procedura mancanti: aliquote IVA non impostate"));
        return p;
    }
    const char *rates[] = {"ALIQUOTA_IVA", "IVA2", "IVA3", "IVA4"};
    const char *naturas[] = {"NATURA1", "NATURA2", "NATURA3", "NATURA4"};
    for (int i = 0; i < 4; ++i) {
        const QVariant r = q.value(QLatin1String(rates[i]));
        p.slots.labels[size_t(i)] = r.isNull() ? QString() : r.toString().trimmed();
        p.natura[size_t(i)] = code(field(q, naturas[i]));
    }
    const QString way = code(field(q, "MOD_DIFFERITO"));
    if (!way.isEmpty())
        p.deferredWay = way;
    // The way, whether defaulted or read, must be MP01 to MP23; anything else refuses the invoice
    // but is still kept in the parameters.
    static const QRegularExpression mp(QStringLiteral("^MP(0[1-9]|1[0-9]|2[0-3])$"));
    if (!mp.match(p.deferredWay).hasMatch())
        refuse(inv, QStringLiteral("Parametri: modalità di pagamento \"%1\" non valida (MP01-MP23)")
                        .arg(p.deferredWay));
    return p;
}

QString firmIban(QSqlDatabase db, Invoice &inv)
{
    // Besides returning the IBAN, this fills the whole seller block and the transmitter code, so
    // it must run before anything that reads inv.seller.
    QSqlQuery q = select(db, QStringLiteral("SELECT * FROM DITTA"));
    if (!q.next()) {
        refuse(inv, QStringLiteral("Dati della ditta mancanti"));
        return {};
    }
    Seller &s = inv.seller;
    s.idCodice = code(field(q, "PARTITA_IVA"));
    s.codiceFiscale = code(field(q, "COD_FISCALE"));
    s.denominazione = cleanName(field(q, "DENOMINAZIONE"));
    s.sede.indirizzo = cleanText(field(q, "INDIRIZZO"));
    s.sede.cap = field(q, "CAP");
    s.sede.comune = cleanText(field(q, "LOCALITA"));
    s.sede.provincia = code(field(q, "PROV"));
    const QString regime = code(field(q, "REGIME_FISCALE"));
    if (!regime.isEmpty())
        s.regimeFiscale = regime;
    static const QRegularExpression rf(QStringLiteral("^RF(0[1-9]|1[0-9])$"));
    // Only RF01 to RF19 pass, with RF03 excluded by name.
    if (!rf.match(s.regimeFiscale).hasMatch() || s.regimeFiscale == QLatin1String("RF03"))
        refuse(inv, QStringLiteral("Ditta: regime fiscale \"%1\" non valido").arg(s.regimeFiscale));
    const QString office = code(field(q, "CIIAA"));
    const QString rea = cleanText(field(q, "N_ISCRIZIONE"));
    // REA data are written only when both office and number are present; an office that is not two
    // capital letters drops both with a warning instead of a refusal.
    if (!office.isEmpty() && !rea.isEmpty()) {
        if (isTwoLetters(office)) {
            s.reaUfficio = office;
            s.reaNumero = rea;
        } else {
            warn(inv,
                 QStringLiteral("Ditta: CCIAA \"%1\" non è la sigla di una provincia, iscrizione "
                                "REA non indicata")
                     .arg(office));
        }
    }
    // The transmitter is the seller's VAT number, which also names the exported file.
    inv.trasmittenteCodice = s.idCodice;
    const QString iban = code(field(q, "IBAN"));
    static const QRegularExpression ibanRe(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
    // A blank IBAN is accepted and simply left out; a malformed one refuses the invoice and is not
    // used in payments.
    if (!iban.isEmpty() && !ibanRe.match(iban).hasMatch()) {
        refuse(inv, QStringLiteral("Ditta: IBAN \"%1\" non valido").arg(iban));
        return {};
    }
    return iban;
}

void readCustomer(QSqlDatabase db, const QString &customerCode, Invoice &inv)
{
    const Condition c = dialect::equalsKey(QStringLiteral("CODICE_K"), customerCode);
    QSqlQuery q = select(db, QStringLiteral("SELECT * FROM CLIENTI WHERE ") + c.sql, c.values);
    // The query runs even for an empty code, but an empty code or a code with no customer refuses
    // the invoice and leaves the buyer empty.
    if (customerCode.isEmpty() || !q.next()) {
        refuse(inv, QStringLiteral("Cliente \"%1\" non presente in anagrafica").arg(customerCode));
        return;
    }
    Buyer &b = inv.buyer;
    QString country = code(field(q, "NAZIONE"));
    // A customer with no country counts as Italian.
    if (country.isEmpty())
        country = QStringLiteral("IT");
    b.abroad = country != QLatin1String("IT");
    b.idPaese = country;
    b.sede.nazione = country;
    b.foreignId = code(field(q, "ID_ESTERO"));
    // A buyer abroad is identified by ID_ESTERO and gets no codice fiscale; an Italian buyer by
    // P_IVA and C_FISCALE.
    b.idCodice = b.abroad ? b.foreignId : code(field(q, "P_IVA"));
    if (!b.abroad)
        b.codiceFiscale = code(field(q, "C_FISCALE"));
    b.splitPayment = q.value(QStringLiteral("SCISSIONE")).toInt() != 0;
    b.denominazione = cleanName(field(q, "RAG_SOC"));
    // Name and surname are read only when there is no company name, so a buyer is never both.
    if (b.denominazione.isEmpty()) {
        b.nome = cleanName(field(q, "NOME"));
        b.cognome = cleanName(field(q, "COGNOME"));
    }
    b.sede.indirizzo = cleanText(field(q, "INDIRIZZO"));
    b.sede.comune = cleanText(field(q, "CITTA"));
    if (b.abroad) {
        // Buyers abroad get CAP 00000 and no province; Italian buyers their stored CAP and
        // province.
        b.sede.cap = QStringLiteral("00000");
    } else {
        b.sede.cap = field(q, "CAP");
        b.sede.provincia = code(field(q, "PROV"));
    }

    QString recipient = code(field(q, "CODICE_DEST"));
    if (recipient.isEmpty())
        recipient = QStringLiteral("0000000");
    // Abroad always wins over any stored recipient code: the code becomes XXXXXXX.
    if (b.abroad)
        recipient = QStringLiteral("XXXXXXX");
    inv.codiceDestinatario = recipient;
    // The PEC is read only for recipient 0000000, whether stored or defaulted; any other code goes
    // without it.
    if (recipient == QLatin1String("0000000"))
        inv.pecDestinatario = field(q, "PEC");
}

// A stored number text read with the screens' rules; a text that is not a number is a
// fault of its line.
Decimal number(Invoice &inv, int row, const QString &what, const QString &text)
{
    Decimal d;
    // On a text that does not read as a number, the refusal is recorded and d is returned as
    // Decimal leaves it.
    if (!core::readRegional(text, &d))
        refuse(inv, QStringLiteral("Riga %1: %2 \"%3\" non è un numero").arg(row).arg(what, text));
    return d;
}

void readLines(QSqlDatabase db, const QString &docCode, const Parameters &params, Invoice &inv)
{
    // A header with no code has no lines to read, and no fault is raised here for that.
    if (docCode.isEmpty())
        return;
    const Condition c = documents::sameCode(docCode);
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT * FROM FATTURE WHERE ") + c.sql +
                             QStringLiteral(" ORDER BY ") + dialect::rowId(),
                         c.values);
    int row = 0;
    while (q.next()) {
        Line l;
        // Line numbers count the rows read from 1, in stored order.
        l.numero = ++row;
        l.storedQuantity = field(q, "qt");
        l.storedPrice = field(q, "unitario");
        l.storedDiscount = field(q, "SCONTO_RIGA");
        l.storedTaxable = field(q, "TOT_UNITARIO");
        // The item code is cut to 35 characters.
        l.codiceArticolo = cleanText(field(q, "COD_ART")).left(35);
        l.descrizione = cleanText(field(q, "articolo"));
        if (l.descrizione.compare(kPlaceholder, Qt::CaseInsensitive) == 0)
            l.descrizione.clear();

        Decimal quantity = number(inv, row, QStringLiteral("quantità"), l.storedQuantity);
        Decimal price = number(inv, row, QStringLiteral("prezzo unitario"), l.storedPrice);
        l.sconto = core::documents::readLeadingNumber(l.storedDiscount);
        // The file takes no negative quantity: a return is a negative price instead.
        if (quantity.isNegative()) {
            quantity = -quantity;
            price = -price;
        }
        // An empty quantity counts as 0, as on paper.
        l.quantita = quantity;
        l.prezzoUnitario = price;
        // A stored taxable amount is used as it is; otherwise it is worked out from price,
        // discount and quantity. Example: price 10, discount 10, quantity 3 gives 10 − 1 = 9,
        // times 3 = 27.00.
        if (!l.storedTaxable.isEmpty()) {
            l.prezzoTotale = number(inv, row, QStringLiteral("imponibile"), l.storedTaxable);
        } else {
            const Decimal discounted = price - price * l.sconto / Decimal::fromInt(100);
            // Rounding half to even at two decimals keeps the computed total at cents.
            l.prezzoTotale = (discounted * quantity).roundedHalfEven(2);
        }

        const QString rateText = field(q, "PERCENT_IVA");
        l.aliquota = core::documents::readRate(rateText);
        // An empty rate text has no slot, and neither does a rate not among the configured labels;
        // such lines are excluded from the summaries by einvoiceFor.
        const int slot = rateText.isEmpty() ? -1 : params.slots.slotOf(l.aliquota);
        l.rateConfigured = slot >= 0;
        l.natura = code(field(q, "NATURA"));
        // Lines saved before the Natura was kept take the one of their rate.
        if (l.natura.isEmpty() && slot >= 0 && l.aliquota == 0)
            l.natura = params.natura[size_t(slot)];
        inv.lines << l;
    }
}

void readTransportDocument(QSqlDatabase db, const QString &ddtCode, Invoice &inv)
{
    // A deferred invoice must name its transport document; without it the invoice is refused.
    if (ddtCode.isEmpty()) {
        refuse(inv, QStringLiteral("Fattura differita senza il DdT che fattura"));
        return;
    }
    const Condition c = documents::sameCode(ddtCode);
    QSqlQuery q = select(db, QStringLiteral("SELECT * FROM ID_DDT WHERE ") + c.sql, c.values);
    if (!q.next()) {
        refuse(inv, QStringLiteral("DdT \"%1\" della fattura differita non trovato").arg(ddtCode));
        return;
    }
    TransportDocument t;
    t.numero = QString::number(q.value(QStringLiteral("num_ddt")).toInt());
    t.data = core::dateFromStorage(field(q, "DATA_EMISSIONE"));
    // A transport document that was never numbered or dated cannot be cited, so the invoice is
    // refused and no reference is added.
    if (q.value(QStringLiteral("num_ddt")).toInt() <= 0 || !t.data.isValid()) {
        refuse(inv,
               QStringLiteral("DdT \"%1\" senza numero o data: va stampato prima di fatturarlo")
                   .arg(ddtCode));
        return;
    }
    inv.ddt << t;
}

Payment paymentFor(const QSqlQuery &header, const Invoice &inv, const Parameters &params,
                   const QString &iban)
{
    const QString method = field(header, "PAGAMENTO");
    // The six SCAD fields are read in order; an empty or unreadable one stays an invalid date.
    QDate due[6];
    for (int i = 0; i < 6; ++i)
        due[i] = core::dateFromStorage(field(header, QStringLiteral("SCAD%1").arg(i + 1)));
    Decimal amount = inv.importoTotale;
    // With split payment the customer pays the VAT to the State, not to the firm.
    if (inv.buyer.splitPayment)
        for (const Summary &s : inv.summaries)
            amount -= s.imposta;

    Payment p;
    // TP02 is the default condition; only the instalment branch sets TP01.
    p.condizioni = QStringLiteral("TP02");
    PaymentDetail d;
    d.importo = amount;
    d.modalita = params.deferredWay;
    const QString upper = method.toUpper();
    static const QRegularExpression instalments(QStringLiteral("^RATE\\s+([1-6])$"));
    const auto m = instalments.match(upper);
    // CONTANTI sets MP01; POS and CARTA CRED set MP08 with the first due date; RATE 1 to RATE 6
    // splits into instalments; any other method keeps the parameters' way.
    if (upper == QLatin1String("CONTANTI")) {
        d.modalita = QStringLiteral("MP01");
    } else if (upper == QLatin1String("POS") || upper == QLatin1String("CARTA CRED")) {
        d.modalita = QStringLiteral("MP08");
        d.scadenza = due[0];
    } else if (m.hasMatch()) {
        const int count = m.captured(1).toInt();
        p.condizioni = QStringLiteral("TP01");
        // The share is rounded per instalment and the remainder goes to the last. Example: 100.00
        // in RATE 3 gives 33.33, 33.33 and 33.34, since left drops to 66.67 and then 33.34.
        const Decimal share = (amount / Decimal::fromInt(count)).roundedHalfEven(2);
        Decimal left = amount;
        for (int i = 0; i < count; ++i) {
            PaymentDetail part = d;
            // The last instalment takes the cents the division left over.
            part.importo = i + 1 == count ? left : share;
            left -= share;
            // Instalment i takes SCAD i+1, which may be invalid when that field is empty.
            part.scadenza = due[i];
            part.iban = iban;
            p.dettagli << part;
        }
        // Instalments return here, so their IBAN is not cleared even when the way is MP01 or MP08.
        return p;
    } else {
        // Other methods take the first valid due date, skipping empty ones.
        for (const QDate &date : due)
            if (date.isValid()) {
                d.scadenza = date;
                break;
            }
        d.iban = iban;
    }
    // Both the cash and the card branch end here, so neither keeps an IBAN.
    if (d.modalita == QLatin1String("MP01") || d.modalita == QLatin1String("MP08"))
        d.iban.clear();
    p.dettagli << d;
    return p;
}

} // namespace

Located locate(QSqlDatabase db, const QString &tipoDoc, int number, int year)
{
    Located out;
    // The year is matched as a text range from January 1 to December 31, compared against
    // DATA_EMISSIONE as stored; only issued rows count.
    QSqlQuery q =
        select(db,
               QStringLiteral("SELECT ") + dialect::rowId() +
                   QStringLiteral(" FROM ID_FATTURA WHERE UPPER(TIPO_DOC) = ? AND num_fat = ? "
                                  "AND UPPER(stato_doc) = 'EMESSO' AND DATA_EMISSIONE >= ? "
                                  "AND DATA_EMISSIONE <= ? ORDER BY ") +
                   dialect::rowId(),
               {tipoDoc.toUpper(), number, QStringLiteral("%1-01-01").arg(year),
                QStringLiteral("%1-12-31").arg(year)});
    QList<qint64> rows;
    while (q.next())
        rows << q.value(0).toLongLong();
    // Zero or more than one match leaves rowId unset and explains why in message; only a single
    // match is located.
    if (rows.isEmpty())
        out.message = QStringLiteral("Nessun documento emesso \"%1\" n. %2 del %3")
                          .arg(tipoDoc)
                          .arg(number)
                          .arg(year);
    else if (rows.size() > 1)
        out.message = QStringLiteral("Più documenti \"%1\" n. %2 del %3: numerazione da correggere")
                          .arg(tipoDoc)
                          .arg(number)
                          .arg(year);
    else
        out.rowId = rows.first();
    return out;
}

std::optional<Invoice> einvoiceFor(QSqlDatabase db, qint64 headerRowId, const QString &progressive,
                                   QString *error)
{
    QSqlQuery h = select(db,
                         QStringLiteral("SELECT * FROM ID_FATTURA WHERE ") + dialect::rowId() +
                             QStringLiteral(" = ?"),
                         {headerRowId});
    // Only a missing row or a kind without an e-invoice returns nothing; every other problem
    // becomes a fault on the returned invoice.
    if (!h.next()) {
        if (error)
            *error = QStringLiteral("Documento non trovato");
        return std::nullopt;
    }
    Invoice inv;
    inv.progressivoInvio = progressive;
    const QString kind = field(h, "TIPO_DOC");
    if (kind.compare(kInvoice, Qt::CaseInsensitive) == 0) {
        inv.tipo = DocumentType::TD01;
    } else if (kind.compare(kDeferred, Qt::CaseInsensitive) == 0) {
        inv.tipo = DocumentType::TD24;
    } else {
        if (error)
            *error = QStringLiteral("Solo fatture e fatture differite hanno la FatturaPA");
        return std::nullopt;
    }
    // A document not issued or without a number is refused, yet reading goes on so all faults come
    // out together.
    if (field(h, "stato_doc").compare(QLatin1String("Emesso"), Qt::CaseInsensitive) != 0 ||
        h.value(QStringLiteral("num_fat")).toInt() <= 0)
        refuse(inv, QStringLiteral("Documento non ancora emesso: manca il numero"));
    inv.numero = QString::number(h.value(QStringLiteral("num_fat")).toInt());
    inv.data = core::dateFromStorage(field(h, "DATA_EMISSIONE"));
    if (!inv.data.isValid())
        refuse(inv, QStringLiteral("Documento senza data di emissione"));
    inv.causale = causalePieces(h.value(QStringLiteral("note")).toString());

    // Parameters are read before the lines because readLines needs the rate slots and Natura
    // codes.
    const Parameters params = readParameters(db, inv);
    const QString iban = firmIban(db, inv);
    readCustomer(db, field(h, "ID_CLIENTE"), inv);
    readLines(db, field(h, "ID"), params, inv);
    if (inv.tipo == DocumentType::TD24)
        readTransportDocument(db, field(h, "ID_DDT"), inv);

    // Only lines with a configured rate enter the summaries, the total and the stamp duty check.
    QList<Line> taxed;
    for (const Line &l : inv.lines)
        if (l.rateConfigured)
            taxed << l;
    inv.summaries = summariesOf(taxed, inv.buyer.splitPayment);
    inv.importoTotale = documentTotal(inv.summaries);
    if (stampDutyDue(taxed)) {
        inv.bollo = true;
        inv.importoBollo = stampDutyAmount();
    }
    // Without a PAGAMENTO the invoice carries no payment block at all.
    if (!field(h, "PAGAMENTO").isEmpty())
        inv.payment = paymentFor(h, inv, params, iban);
    return inv;
}

std::optional<Invoice> einvoiceFor(QSqlDatabase db, const QString &tipoDoc, int number, int year,
                                   const QString &progressive, QString *error)
{
    const Located at = locate(db, tipoDoc, number, year);
    // A negative rowId means locate found no single row; its message becomes the error.
    if (at.rowId < 0) {
        if (error)
            *error = at.message;
        return std::nullopt;
    }
    return einvoiceFor(db, at.rowId, progressive, error);
}

bool transportNumberMissing(QSqlDatabase db, const QString &ddtCode)
{
    const Condition c = documents::sameCode(ddtCode);
    QSqlQuery q = select(
        db, QStringLiteral("SELECT stato_doc, DATA_EMISSIONE, num_ddt FROM ID_DDT WHERE ") + c.sql,
        c.values);
    // A code with no transport document is not reported as missing a number.
    if (!q.next())
        return false;
    // True only for an issued and dated transport document whose num_ddt is not yet positive.
    return q.value(0).toString().trimmed() == QLatin1String("Emesso") &&
           core::dateFromStorage(q.value(1).toString()).isValid() && q.value(2).toInt() <= 0;
}

bool setTransportNumber(QSqlDatabase db, const QString &ddtCode, int number, QString *error)
{
    const Condition c = documents::sameCode(ddtCode);
    QSqlQuery q(db);
    // The number is bound first, then the condition's values, matching the placeholders' order in
    // the statement.
    q.prepare(QStringLiteral("UPDATE ID_DDT SET num_ddt = ? WHERE ") + c.sql);
    q.addBindValue(number);
    for (const QVariant &v : c.values)
        q.addBindValue(v);
    if (!q.exec()) {
        if (error)
            *error = errorText(q.lastError());
        return false;
    }
    return true;
}

bool numberTaken(QSqlDatabase db, const QString &tipoDoc, const QString &code, int number, int year)
{
    // Invoices and deferred invoices share one counter, so both kinds count.
    QSqlQuery q = select(
        db,
        QStringLiteral("SELECT TIPO_DOC, ID_DOC FROM FATTURE_SDI WHERE ANNO = ? AND NUMERO = ?"),
        {year, number});
    while (q.next()) {
        const bool sameKind =
            q.value(0).toString().trimmed().compare(tipoDoc.trimmed(), Qt::CaseInsensitive) == 0;
        const bool sameCode =
            q.value(1).toString().trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0;
        // Any row for this year and number that belongs to another kind or code means the number
        // is taken; rows of this very document, from earlier exports, do not.
        if (!sameKind || !sameCode)
            return true;
    }
    return false;
}

QString progressiveText(qint64 progressive)
{
    // The progressive in base 36, capitals, padded to five: 1 gives 00001 and 36 gives 00010.
    // Longer texts keep only the last five characters.
    return QString::number(progressive, 36).toUpper().rightJustified(5, QLatin1Char('0')).right(5);
}

ExportResult buildExport(QSqlDatabase db, qint64 headerRowId, const QString &progressive,
                         const QDate &today)
{
    ExportResult out;
    QString error;
    const std::optional<Invoice> inv = einvoiceFor(db, headerRowId, progressive, &error);
    if (!inv) {
        // When the invoice cannot be read at all, its error is the only fault and nothing else
        // runs.
        out.faults << Fault{QString(), error, false};
        return out;
    }
    out.invoice = *inv;
    QSqlQuery h = select(db,
                         QStringLiteral("SELECT TIPO_DOC, ID FROM ID_FATTURA WHERE ") +
                             dialect::rowId() + QStringLiteral(" = ?"),
                         {headerRowId});
    CheckContext context;
    context.today = today;
    // The number check needs the header's kind and code and a valid date to know the year;
    // otherwise it stays as CheckContext sets it.
    if (h.next() && inv->data.isValid())
        context.numberTaken = numberTaken(db, h.value(0).toString(), h.value(1).toString(),
                                          inv->numero.toInt(), inv->data.year());
    out.faults = checkInvoice(*inv, context);
    // Refusals stop the export before any XML is built; warnings alone let it go on.
    if (hasRefusal(out.faults))
        return out;
    QByteArray xml = writeInvoiceXml(*inv);
    // The XML is kept only when it passes the schema; the first schema error is quoted in the
    // fault.
    if (!XmlSchema::fatturaPA().validate(xml, &out.schemaErrors)) {
        out.faults << Fault{QString(),
                            QStringLiteral("Il file non rispetta lo schema FatturaPA: ") +
                                out.schemaErrors.value(0),
                            false};
        return out;
    }
    out.xml = xml;
    return out;
}

QString exportFolder(const QString &dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("FatturePA"));
}

QString fileName(const QString &firmVatNumber, const QString &progressive)
{
    return QStringLiteral("IT") + firmVatNumber + QLatin1Char('_') + progressive +
           QStringLiteral(".xml");
}

FileOutcome exportToFolder(QSqlDatabase db, const QString &dataFolder, qint64 headerRowId,
                           const QDateTime &now)
{
    FileOutcome out;
    Transaction transaction(db);
    if (!transaction.begun()) {
        out.message = errorText(db.lastError());
        return out;
    }
    // The progressive is read and advanced inside the transaction, so the same number is not
    // handed out twice.
    const qint64 next = scalar(db, QStringLiteral("SELECT PROG_SDI FROM NUMERI")).toLongLong() + 1;
    // Past the last progressive nothing can be named, so the export is refused before building.
    if (next > kLastProgressive) {
        out.status = FileOutcome::Refused;
        out.faults << Fault{QString(), QStringLiteral("Progressivi dei file FatturaPA esauriti"),
                            false};
        return out;
    }
    const QString progressive = progressiveText(next);
    const ExportResult r = buildExport(db, headerRowId, progressive, now.date());
    out.faults = r.faults;
    if (!r.ok()) {
        out.status = FileOutcome::Refused;
        return out;
    }

    // Kind, code and number are read again for the log row, since the Invoice does not carry the
    // header's code.
    QSqlQuery h = select(db,
                         QStringLiteral("SELECT TIPO_DOC, ID, num_fat FROM ID_FATTURA WHERE ") +
                             dialect::rowId() + QStringLiteral(" = ?"),
                         {headerRowId});
    if (!h.next()) {
        out.message = QStringLiteral("Documento non trovato");
        return out;
    }
    const QString name = fileName(r.invoice.trasmittenteCodice, progressive);
    const QString folder = exportFolder(dataFolder);
    const QString path = QDir(folder).filePath(name);
    if (!QDir().mkpath(folder)) {
        out.message = QStringLiteral("Impossibile creare la cartella %1").arg(folder);
        return out;
    }
    // A file of that name may have gone out already: it is never overwritten.
    if (QFile::exists(path)) {
        out.message = QStringLiteral("Il file %1 esiste già").arg(path);
        return out;
    }
    // The engine's reason is the statement's own, not the connection's.
    const auto run = [&db, &out](const QString &sql, const QVariantList &values) {
        QSqlQuery q(db);
        bool ok = q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        ok = ok && q.exec();
        if (!ok)
            out.message = errorText(q.lastError());
        return ok;
    };
    // The counter and the log are written before the file, so a failed file leaves them to be
    // rolled back with the transaction.
    const bool logged =
        run(QStringLiteral("UPDATE NUMERI SET PROG_SDI = ?"), {next}) &&
        run(QStringLiteral("INSERT INTO FATTURE_SDI (TIPO_DOC, NUMERO, ANNO, ID_DOC, FILE, "
                           "DATA_ORA) VALUES (?, ?, ?, ?, ?, ?)"),
            {h.value(0).toString().trimmed(), h.value(2).toInt(), r.invoice.data.year(),
             h.value(1).toString().trimmed(), name,
             now.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))});
    if (!logged)
        return out;
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
    // leaves no partial file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(r.xml) != r.xml.size() || !file.commit()) {
        out.message = file.errorString();
        return out;
    }
    QString error;
    // If the commit fails, the file is removed: it would name a progressive the database never
    // recorded.
    if (!transaction.finish(true, &error)) {
        QFile::remove(path);
        out.message = error;
        return out;
    }
    out.status = FileOutcome::Written;
    out.fileName = name;
    out.path = path;
    return out;
}

qint64 headerRowOf(QSqlDatabase db, const QString &code)
{
    // Blank codes give −1 without a query.
    if (code.trimmed().isEmpty())
        return -1;
    const Condition c = documents::sameCode(code);
    // Several headers with the same code resolve to the first in row order.
    const QVariant row = scalar(db,
                                QStringLiteral("SELECT ") + dialect::rowId() +
                                    QStringLiteral(" FROM ID_FATTURA WHERE ") + c.sql +
                                    QStringLiteral(" ORDER BY ") + dialect::rowId(),
                                c.values);
    return row.isValid() && !row.isNull() ? row.toLongLong() : -1;
}

bool makesEInvoice(const documents::IssueRequest &request)
{
    return request.kind == documents::IssueKind::Invoice ||
           request.kind == documents::IssueKind::Deferred;
}

QList<Fault> checkBeforeIssue(QSqlDatabase db, const documents::IssueRequest &request,
                              const QDate &today)
{
    // Kinds without an e-invoice have nothing to check.
    if (!makesEInvoice(request))
        return {};
    // The trial writes must be ours to roll back, never part of someone else's work.
    if (dialect::inTransaction(db))
        return {Fault{QString(),
                      QStringLiteral("Controllo FatturaPA non eseguibile: un'altra operazione "
                                     "è in corso sull'archivio"),
                      false}};
    // The trial uses the number the issue would receive, so the duplicate-number check sees the
    // real number.
    const std::optional<int> number = documents::nextNumber(db, documents::counterOf(request.kind));
    // A full counter is refused by the issue itself, with its own message.
    if (!number)
        return {};
    Transaction trial(db);
    if (!trial.begun())
        return {Fault{QString(), errorText(db.lastError()), false}};
    QList<Fault> faults;
    // The issue is written for real inside the trial, so the header can be read back exactly as it
    // will be issued.
    const documents::Result written = documents::writeIssue(db, request, *number);
    if (!written.ok()) {
        faults << Fault{QString(), written.message, false};
    } else {
        // A deferred invoice is stored under the code deferredCode builds from its date and
        // number; other kinds keep the request's code.
        const QString code = request.kind == documents::IssueKind::Deferred
                                 ? documents::deferredCode(request.date, *number)
                                 : request.code;
        const qint64 row = headerRowOf(db, code);
        if (row < 0)
            faults << Fault{QString(),
                            QStringLiteral("Il documento non è in archivio: salvarlo prima "
                                           "della stampa."),
                            false};
        else
            faults = buildExport(db, row, progressiveText(1), today).faults;
    }
    // Finishing with false undoes every trial write, whatever the outcome.
    trial.finish(false, nullptr);
    return faults;
}

FileOutcome exportIssued(QSqlDatabase db, const QString &dataFolder, const QString &code,
                         const QDateTime &now)
{
    const qint64 row = headerRowOf(db, code);
    if (row < 0) {
        FileOutcome out;
        out.message = QStringLiteral("Documento %1 non trovato").arg(code);
        return out;
    }
    return exportToFolder(db, dataFolder, row, now);
}

QString notExportedMessage(const FileOutcome &outcome)
{
    QString reason = outcome.message;
    // For a refusal only the refusals are listed, warnings left out; other outcomes give their
    // message.
    if (outcome.status == FileOutcome::Refused) {
        QList<Fault> refusals;
        for (const Fault &f : outcome.faults)
            if (!f.warning)
                refusals << f;
        reason = faultText(refusals);
    }
    return QStringLiteral("Il documento è stato emesso, ma il file FatturaPA non è stato "
                          "scritto:\n") +
           reason + QStringLiteral("\nEsportarlo da \"Documenti\" con \"Esporta FatturaPA\".");
}

namespace {

struct RowHeader
{
    bool found = false;
    QString kind, code;
    int number = 0;
    QDate date;
};

RowHeader rowHeader(QSqlDatabase db, qint64 headerRowId)
{
    RowHeader out;
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT TIPO_DOC, ID, num_fat, num_rf, DATA_EMISSIONE "
                                        "FROM ID_FATTURA WHERE ") +
                             dialect::rowId() + QStringLiteral(" = ?"),
                         {headerRowId});
    if (!q.next())
        return out;
    out.found = true;
    out.kind = q.value(0).toString().trimmed();
    out.code = q.value(1).toString().trimmed();
    out.number = q.value(2).toInt();
    // Receipts number from num_rf, all other kinds from num_fat.
    if (out.kind.compare(QLatin1String("RF"), Qt::CaseInsensitive) == 0)
        out.number = q.value(3).toInt();
    out.date = core::dateFromStorage(q.value(4).toString());
    return out;
}

bool exportable(const QString &kind)
{
    return kind.compare(kInvoice, Qt::CaseInsensitive) == 0 ||
           kind.compare(kDeferred, Qt::CaseInsensitive) == 0;
}

} // namespace

QList<RowExport> exportRows(QSqlDatabase db, const QString &dataFolder,
                            const QList<qint64> &headerRowIds, const QDateTime &now)
{
    QList<RowExport> out;
    // One transaction for the whole selection, each row in a savepoint of its own: a
    // refused or failed row takes back only its own counter and log, and the log is made
    // durable once rather than once a file.
    Transaction batch(db);
    if (!batch.begun()) {
        const QString reason = errorText(db.lastError());
        // When the batch cannot begin, every requested row gets the same reason and nothing is
        // exported.
        for (qsizetype i = 0; i < headerRowIds.size(); ++i) {
            RowExport row;
            row.document = QStringLiteral("Documento");
            row.outcome.message = reason;
            out << row;
        }
        return out;
    }
    const QString savepoint = QStringLiteral("fatturapa_row");
    for (const qint64 id : headerRowIds) {
        RowExport row;
        const RowHeader h = rowHeader(db, id);
        // Rows are labelled as kind, number and date, falling back to Documento when the header is
        // gone or has no kind.
        row.document = h.found ? QStringLiteral("%1 n. %2 del %3")
                                     .arg(h.kind.isEmpty() ? QStringLiteral("Documento") : h.kind)
                                     .arg(h.number)
                                     .arg(core::dateToDisplay(h.date))
                               : QStringLiteral("Documento");
        if (!h.found) {
            row.outcome.message = QStringLiteral("non più in archivio");
        } else if (!exportable(h.kind)) {
            row.outcome.status = FileOutcome::Refused;
            row.outcome.faults << Fault{QString(),
                                        QStringLiteral("solo fatture e fatture differite hanno la "
                                                       "FatturaPA (le ricevute fiscali no)"),
                                        false};
        } else if (!exec(db, QStringLiteral("SAVEPOINT ") + savepoint)) {
            row.outcome.message = errorText(db.lastError());
        } else {
            row.outcome = exportToFolder(db, dataFolder, id, now);
            // Only a written row keeps its counter and log; any other outcome is rolled back to
            // the savepoint before it is released.
            if (row.outcome.status != FileOutcome::Written)
                exec(db, QStringLiteral("ROLLBACK TO ") + savepoint);
            exec(db, QStringLiteral("RELEASE ") + savepoint);
        }
        out << row;
    }
    QString error;
    if (!batch.finish(true, &error)) {
        // The log is lost: the files it named must not stay behind, or their names would
        // be given again.
        for (RowExport &r : out)
            if (r.outcome.status == FileOutcome::Written) {
                QFile::remove(r.outcome.path);
                r.outcome.status = FileOutcome::Failed;
                r.outcome.message = error;
            }
    }
    return out;
}

bool anyNotWritten(const QList<RowExport> &rows)
{
    for (const RowExport &r : rows)
        if (r.outcome.status != FileOutcome::Written)
            return true;
    return false;
}

QString exportReport(const QList<RowExport> &rows)
{
    QStringList lines;
    for (const RowExport &r : rows) {
        switch (r.outcome.status) {
        case FileOutcome::Written:
            lines << r.document + QStringLiteral(": scritto ") + r.outcome.fileName;
            break;
        case FileOutcome::Refused:
            lines << r.document + QStringLiteral(": non esportato");
            break;
        case FileOutcome::Failed:
            lines << r.document + QStringLiteral(": non esportato, ") + r.outcome.message;
            break;
        }
        for (const Fault &f : r.outcome.faults)
            lines << QStringLiteral("    ") + (f.warning ? QStringLiteral("Avviso: ") : QString()) +
                         f.message;
    }
    return lines.join(QLatin1Char('\n'));
}

QString lastFileOfRow(QSqlDatabase db, qint64 headerRowId)
{
    const RowHeader h = rowHeader(db, headerRowId);
    // Only exportable, dated headers can have a logged file; anything else gives an empty name.
    if (!h.found || !exportable(h.kind) || !h.date.isValid())
        return {};
    return lastFile(db, h.kind, h.code, h.number, h.date.year());
}

QString lastFile(QSqlDatabase db, const QString &tipoDoc, const QString &code, int number, int year)
{
    // Newest log rows come first, so the latest file of a re-exported document is returned.
    QSqlQuery q = select(db,
                         QStringLiteral("SELECT TIPO_DOC, ID_DOC, FILE FROM FATTURE_SDI WHERE ANNO "
                                        "= ? AND NUMERO = ? ORDER BY ") +
                             dialect::rowId() + QStringLiteral(" DESC"),
                         {year, number});
    while (q.next())
        if (q.value(0).toString().trimmed().compare(tipoDoc.trimmed(), Qt::CaseInsensitive) == 0 &&
            q.value(1).toString().trimmed().compare(code.trimmed(), Qt::CaseInsensitive) == 0)
            return q.value(2).toString();
    return {};
}

} // namespace corvane::data::fatturapa
