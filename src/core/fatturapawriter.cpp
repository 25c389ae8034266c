/*
 * Turns an Invoice value into the FatturaPA XML through a QXmlStreamWriter, with no checks of its
 * own. writeInvoiceXml prepares an in-memory buffer and a writer, then hands over to writeInvoice.
 * writeInvoice writes the document start, both namespace declarations and the root, then header
 * for transmission, seller and buyer data, and body for general data, lines, summaries and
 * payment. Each helper opens an element, writes its children and closes it, so the element order
 * in the file is the order of the calls. All numbers pass through amountText, priceText or
 * rateText.
 */
#include "fatturapawriter.h"

#include <QBuffer>

namespace corvane::core::fatturapa {

// Rounds with roundedHalfEven to two decimals and always writes exactly two, so 1234.5 gives
// "1234.50".
QString amountText(Decimal value)
{
    return value.roundedHalfEven(2).toPlainString(2);
}

// Writes the value with the full Decimal::Scale, then drops trailing zeros while keeping at least
// two decimals.
QString priceText(Decimal value)
{
    QString t = value.toPlainString(Decimal::Scale);
    const qsizetype point = t.indexOf(QLatin1Char('.'));
    qsizetype end = t.size();
    // The bound point + 3 keeps the point and two digits: "2.50000000" stops at "2.50", not "2.5",
    // while "1.12345600" becomes "1.123456".
    while (end > point + 3 && t[end - 1] == QLatin1Char('0'))
        --end;
    t.truncate(end);
    return t;
}

// Used for AliquotaIVA and discount percentages: 22 gives "22.00".
QString rateText(Decimal percent)
{
    return percent.toPlainString(2);
}

namespace {

void text(QXmlStreamWriter &xml, const char *name, const QString &value)
{
    xml.writeTextElement(QLatin1String(name), value);
}

// Leaves out the whole element when the value is empty, for the elements the file may omit.
void optionalText(QXmlStreamWriter &xml, const char *name, const QString &value)
{
    if (!value.isEmpty())
        text(xml, name, value);
}

// Writes the date as yyyy-MM-dd.
void date(QXmlStreamWriter &xml, const char *name, const QDate &value)
{
    text(xml, name, value.toString(Qt::ISODate));
}

// Writes both children whatever their content; callers that may lack a code must skip the call
// themselves.
void idFiscale(QXmlStreamWriter &xml, const char *name, const QString &country, const QString &code)
{
    xml.writeStartElement(QLatin1String(name));
    text(xml, "IdPaese", country);
    text(xml, "IdCodice", code);
    xml.writeEndElement();
}

// Denominazione takes precedence. Without it, Nome and Cognome are both written, even when one of
// them is empty.
void anagrafica(QXmlStreamWriter &xml, const Party &p)
{
    xml.writeStartElement(QStringLiteral("Anagrafica"));
    if (!p.denominazione.isEmpty()) {
        text(xml, "Denominazione", p.denominazione);
    } else {
        text(xml, "Nome", p.nome);
        text(xml, "Cognome", p.cognome);
    }
    xml.writeEndElement();
}

// Provincia is optional because it is empty for addresses abroad.
void sede(QXmlStreamWriter &xml, const Address &a)
{
    xml.writeStartElement(QStringLiteral("Sede"));
    text(xml, "Indirizzo", a.indirizzo);
    text(xml, "CAP", a.cap);
    text(xml, "Comune", a.comune);
    optionalText(xml, "Provincia", a.provincia);
    text(xml, "Nazione", a.nazione);
    xml.writeEndElement();
}

// The transmitter is always written with country IT and the firm's code, whatever the seller's
// idPaese is.
void header(QXmlStreamWriter &xml, const Invoice &inv)
{
    xml.writeStartElement(QStringLiteral("FatturaElettronicaHeader"));

    xml.writeStartElement(QStringLiteral("DatiTrasmissione"));
    idFiscale(xml, "IdTrasmittente", QStringLiteral("IT"), inv.trasmittenteCodice);
    text(xml, "ProgressivoInvio", inv.progressivoInvio);
    text(xml, "FormatoTrasmissione", QLatin1String(kFormat));
    text(xml, "CodiceDestinatario", inv.codiceDestinatario);
    optionalText(xml, "PECDestinatario", inv.pecDestinatario);
    xml.writeEndElement();

    const Seller &s = inv.seller;
    xml.writeStartElement(QStringLiteral("CedentePrestatore"));
    xml.writeStartElement(QStringLiteral("DatiAnagrafici"));
    idFiscale(xml, "IdFiscaleIVA", s.idPaese, s.idCodice);
    optionalText(xml, "CodiceFiscale", s.codiceFiscale);
    anagrafica(xml, s);
    text(xml, "RegimeFiscale", s.regimeFiscale);
    xml.writeEndElement();
    sede(xml, s.sede);
    // StatoLiquidazione is fixed to LN and is written only together with the REA office and
    // number.
    if (!s.reaUfficio.isEmpty() && !s.reaNumero.isEmpty()) {
        xml.writeStartElement(QStringLiteral("IscrizioneREA"));
        text(xml, "Ufficio", s.reaUfficio);
        text(xml, "NumeroREA", s.reaNumero);
        text(xml, "StatoLiquidazione", QStringLiteral("LN"));
        xml.writeEndElement();
    }
    xml.writeEndElement();

    const Buyer &b = inv.buyer;
    xml.writeStartElement(QStringLiteral("CessionarioCommittente"));
    xml.writeStartElement(QStringLiteral("DatiAnagrafici"));
    // A buyer without a VAT code gets no IdFiscaleIVA at all, so only CodiceFiscale identifies
    // them.
    if (!b.idCodice.isEmpty())
        idFiscale(xml, "IdFiscaleIVA", b.idPaese, b.idCodice);
    optionalText(xml, "CodiceFiscale", b.codiceFiscale);
    anagrafica(xml, b);
    xml.writeEndElement();
    sede(xml, b.sede);
    xml.writeEndElement();

    xml.writeEndElement();
}

// Writes the optional children of DettaglioLinee only when they hold something: the article code,
// the quantity, the discount and Natura.
void line(QXmlStreamWriter &xml, const Line &l)
{
    xml.writeStartElement(QStringLiteral("DettaglioLinee"));
    text(xml, "NumeroLinea", QString::number(l.numero));
    if (!l.codiceArticolo.isEmpty()) {
        xml.writeStartElement(QStringLiteral("CodiceArticolo"));
        text(xml, "CodiceTipo", QStringLiteral("INTERNO"));
        text(xml, "CodiceValore", l.codiceArticolo);
        xml.writeEndElement();
    }
    text(xml, "Descrizione", l.descrizione);
    if (l.quantita)
        text(xml, "Quantita", priceText(*l.quantita));
    text(xml, "PrezzoUnitario", priceText(l.prezzoUnitario));
    // A non-zero discount is written as a percentage of type SC. For example, 10 gives Percentuale
    // "10.00".
    if (!l.sconto.isZero()) {
        xml.writeStartElement(QStringLiteral("ScontoMaggiorazione"));
        text(xml, "Tipo", QStringLiteral("SC"));
        text(xml, "Percentuale", rateText(l.sconto));
        xml.writeEndElement();
    }
    text(xml, "PrezzoTotale", priceText(l.prezzoTotale));
    // The whole-number rate becomes a Decimal so it is written with two decimals, like the
    // discount.
    text(xml, "AliquotaIVA", rateText(Decimal::fromInt(l.aliquota)));
    optionalText(xml, "Natura", l.natura);
    xml.writeEndElement();
}

void summary(QXmlStreamWriter &xml, const Summary &s)
{
    xml.writeStartElement(QStringLiteral("DatiRiepilogo"));
    text(xml, "AliquotaIVA", rateText(Decimal::fromInt(s.aliquota)));
    optionalText(xml, "Natura", s.natura);
    text(xml, "ImponibileImporto", amountText(s.imponibile));
    text(xml, "Imposta", amountText(s.imposta));
    text(xml, "EsigibilitaIVA", s.esigibilita);
    optionalText(xml, "RiferimentoNormativo", s.riferimentoNormativo);
    xml.writeEndElement();
}

void body(QXmlStreamWriter &xml, const Invoice &inv)
{
    xml.writeStartElement(QStringLiteral("FatturaElettronicaBody"));

    xml.writeStartElement(QStringLiteral("DatiGenerali"));
    xml.writeStartElement(QStringLiteral("DatiGeneraliDocumento"));
    text(xml, "TipoDocumento", documentTypeCode(inv.tipo));
    text(xml, "Divisa", QStringLiteral("EUR"));
    date(xml, "Data", inv.data);
    text(xml, "Numero", inv.numero);
    // DatiBollo depends only on the bollo flag. importoBollo is written as it stands.
    if (inv.bollo) {
        xml.writeStartElement(QStringLiteral("DatiBollo"));
        text(xml, "BolloVirtuale", QStringLiteral("SI"));
        text(xml, "ImportoBollo", amountText(inv.importoBollo));
        xml.writeEndElement();
    }
    text(xml, "ImportoTotaleDocumento", amountText(inv.importoTotale));
    // One Causale element for each piece, in order. The pieces arrive already cut to the allowed
    // length.
    for (const QString &piece : inv.causale)
        text(xml, "Causale", piece);
    xml.writeEndElement();
    // The transport documents go inside DatiGenerali, after DatiGeneraliDocumento has been closed.
    for (const TransportDocument &t : inv.ddt) {
        xml.writeStartElement(QStringLiteral("DatiDDT"));
        text(xml, "NumeroDDT", t.numero);
        date(xml, "DataDDT", t.data);
        xml.writeEndElement();
    }
    xml.writeEndElement();

    xml.writeStartElement(QStringLiteral("DatiBeniServizi"));
    // All lines come before all summaries inside DatiBeniServizi.
    for (const Line &l : inv.lines)
        line(xml, l);
    for (const Summary &s : inv.summaries)
        summary(xml, s);
    xml.writeEndElement();

    // The whole DatiPagamento block is left out when the invoice carries no payment.
    if (inv.payment) {
        xml.writeStartElement(QStringLiteral("DatiPagamento"));
        text(xml, "CondizioniPagamento", inv.payment->condizioni);
        for (const PaymentDetail &d : inv.payment->dettagli) {
            xml.writeStartElement(QStringLiteral("DettaglioPagamento"));
            text(xml, "ModalitaPagamento", d.modalita);
            // An invalid (default) date means no due date, and its element is left out.
            if (d.scadenza.isValid())
                date(xml, "DataScadenzaPagamento", d.scadenza);
            text(xml, "ImportoPagamento", amountText(d.importo));
            optionalText(xml, "IBAN", d.iban);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }

    xml.writeEndElement();
}

} // namespace

void writeInvoice(QXmlStreamWriter &xml, const Invoice &invoice)
{
    xml.writeStartDocument();
    // The namespaces are declared before the root opens, so the root carries the ds and p prefixes
    // and the root name is written with p.
    xml.writeNamespace(QLatin1String(kSignatureNamespace), QStringLiteral("ds"));
    xml.writeNamespace(QLatin1String(kNamespace), QStringLiteral("p"));
    xml.writeStartElement(QLatin1String(kNamespace), QStringLiteral("FatturaElettronica"));
    xml.writeAttribute(QStringLiteral("versione"), QLatin1String(kFormat));
    header(xml, invoice);
    body(xml, invoice);
    xml.writeEndElement();
    xml.writeEndDocument();
}

// Reserves about 4 KB plus 600 bytes per line, so the array rarely grows while the writer fills
// it.
QByteArray writeInvoiceXml(const Invoice &invoice)
{
    QByteArray out;
    out.reserve(4096 + 600 * invoice.lines.size());
    QBuffer buffer(&out);
    // The buffer must be open for writing before the writer uses it. The XML lands directly in
    // out.
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter xml(&buffer);
    // Indents nested elements by one space each.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    writeInvoice(xml, invoice);
    return out;
}

} // namespace corvane::core::fatturapa
