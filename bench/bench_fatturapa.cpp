// The electronic invoices of 1,000 issued ten-line invoices: exported one by one as the
// list of issued documents does (read, checked, written, validated, saved and logged);
// the XML generation alone beside a bare QXmlStreamWriter writing the same elements from
// texts made beforehand, the floor of any writer; and libxml2's validation of one file.

#include "benchdata.h"
#include "core/fatturapa.h"
#include "core/fatturapawriter.h"
#include "data/database.h"
#include "data/datafolder.h"
#include "data/fatturapa.h"
#include "data/textkeys.h"
#include "data/xmlschema.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

using namespace corvane;
namespace fpa = corvane::data::fatturapa;
using core::fatturapa::Invoice;

namespace {

constexpr int kInvoices = 1000;
constexpr int kLines = 10;
// One fixed moment handed to every export, so each run passes the same time whatever the clock
// says.
const QDateTime kNow(QDate(2026, 12, 12), QTime(9, 0));

// A prepared data folder with the firm, the parameters, 50 customers with their VAT
// numbers and 1,000 issued invoices of ten lines each, made once.
const QString &folder()
{
    // Kept static so the folder lives until the program ends. The lambda below fills it once, on
    // the first call.
    static QTemporaryDir dir;
    static const QString path = [] {
        QString error;
        // Any failure to prepare the folder stops the program, since no benchmark can run without
        // it.
        if (!ui::prepareDataFolder(dir.path(), &error))
            qFatal("cannot prepare the data: %s", qPrintable(error));
        const QString file = data::dataFile(dir.path(), QStringLiteral("bancadati.MDB"));
        {
            // A connection of its own, named "fill", closed before the path is returned.
            // database() calls folder() first, so this one is gone before the "bench" connection
            // opens on the same file.
            QSqlDatabase db = data::openDatabase(file, QStringLiteral("fill"));
            // All the rows below go in one transaction, committed after the last invoice line.
            db.transaction();
            // Written as the screens write, key columns filled.
            const auto row = [&db](const char *table, const QVariantMap &values) {
                // A negative result from insertRow counts as failure and aborts, naming the table.
                if (data::insertRow(db, QString::fromLatin1(table), values) < 0)
                    qFatal("cannot fill %s", table);
            };
            const auto s = [](const char *text) { return QString::fromUtf8(text); };
            row("DITTA", {{s("DENOMINAZIONE"), s("Rossi Impianti Srl")},
                          {s("INDIRIZZO"), s("Via Roma 1")},
                          {s("CAP"), s("20100")},
                          {s("LOCALITA"), s("Milano")},
                          {s("PROV"), s("MI")},
                          {s("PARTITA_IVA"), s("01234567897")},
                          {s("COD_FISCALE"), s("01234567897")},
                          {s("CIIAA"), s("MI")},
                          {s("N_ISCRIZIONE"), s("1234567")},
                          {s("IBAN"), s("IT60X0542811101000000123456")}});
            // The four parameter rates, 22, 10, 4 and 0. Only the fourth is given a NATURA4 value.
            row("PREFERENZE_EURO", {{s("ALIQUOTA_IVA"), 22},
                                    {s("IVA2"), 10},
                                    {s("IVA3"), 4},
                                    {s("IVA4"), 0},
                                    {s("NATURA4"), s("N6.7")}});
            // Valid VAT numbers: ten digits, then the check digit worked out.
            for (int c = 0; c < 50; ++c) {
                // Seven digits ("1" and c padded to six) plus "000" give ten characters; c = 7
                // gives "1000007000". Each digit from 0 to 9 is then tried, and the first one that
                // isValidVatNumber accepts is appended. If none were accepted, the ten-character
                // text would be stored as it is.
                QString vat = QStringLiteral("1%1").arg(c, 6, 10, QLatin1Char('0')) + s("000");
                for (int d = 0; d <= 9; ++d)
                    if (core::fatturapa::isValidVatNumber(vat + QString::number(d))) {
                        vat += QString::number(d);
                        break;
                    }
                // Customers C0 to C49, each with the same address and recipient code.
                row("CLIENTI", {{s("CODICE"), QStringLiteral("C%1").arg(c)},
                                {s("RAG_SOC"), QStringLiteral("Cliente %1 Srl").arg(c)},
                                {s("P_IVA"), vat},
                                {s("INDIRIZZO"), s("Via Dante 5")},
                                {s("CITTA"), s("Torino")},
                                {s("CAP"), s("10100")},
                                {s("PROV"), s("TO")},
                                {s("CODICE_DEST"), s("ABC1234")}});
            }
            // Invoices F1 to F1000. Invoice i goes to customer C(i % 50), so F50 and F100 both go
            // to C0.
            for (int i = 1; i <= kInvoices; ++i) {
                const QString code = QStringLiteral("F%1").arg(i);
                row("ID_FATTURA", {{s("ID"), code},
                                   {s("ID_CLIENTE"), QStringLiteral("C%1").arg(i % 50)},
                                   {s("TIPO_DOC"), s("Fattura")},
                                   {s("stato_doc"), s("Emesso")},
                                   {s("num_fat"), i},
                                   {s("DATA_EMISSIONE"), s("2026-12-10")},
                                   {s("PAGAMENTO"), s("CONTANTI")}});
                // Line l has quantity l, unit price 12,50 and a total of l × 1250 cents written
                // with a comma. For l = 3: 3750 / 100 = 37 and 3750 % 100 = 50, giving "37,50".
                // For l = 2 the cents pad to "25,00".
                for (int l = 1; l <= kLines; ++l)
                    row("FATTURE",
                        {{s("ID"), code},
                         {s("qt"), QString::number(l)},
                         {s("COD_ART"), QStringLiteral("ART%1").arg(l)},
                         {s("articolo"),
                          QStringLiteral("Cavo FG7 3x2,5 & morsetti, lotto %1").arg(l)},
                         {s("unitario"), s("12,50")},
                         {s("TOT_UNITARIO"), QStringLiteral("%1,%2")
                                                 .arg(l * 1250 / 100)
                                                 .arg(l * 1250 % 100, 2, 10, QLatin1Char('0'))},
                         {s("PERCENT_IVA"), s("22")}});
            }
            db.commit();
        }
        data::closeDatabase(QStringLiteral("fill"));
        return dir.path();
    }();
    return path;
}

// The connection every benchmark uses, opened once, after folder() has built and closed the fill
// connection.
QSqlDatabase &database()
{
    static QSqlDatabase db = data::openDatabase(
        data::dataFile(folder(), QStringLiteral("bancadati.MDB")), QStringLiteral("bench"));
    return db;
}

// The invoice headers' rowids in rowid order, queried again on each call.
QList<qint64> headerRows()
{
    QList<qint64> rows;
    QSqlQuery q = data::select(database(), QStringLiteral("SELECT rowid FROM ID_FATTURA ORDER BY "
                                                          "rowid"));
    while (q.next())
        rows << q.value(0).toLongLong();
    return rows;
}

// The invoices as values, read once.
const QList<Invoice> &invoices()
{
    // Each invoice is built with progressive ++n, so the first gets progressiveText(1). A missing
    // invoice, a missing payment, no summaries or any source fault stops the program and prints
    // the faults.
    static const QList<Invoice> all = [] {
        QList<Invoice> out;
        int n = 0;
        for (qint64 row : headerRows()) {
            QString error;
            const auto inv = fpa::einvoiceFor(database(), row, fpa::progressiveText(++n), &error);
            if (!inv || !inv->payment || inv->summaries.isEmpty() || !inv->sourceFaults.isEmpty())
                qFatal("invoice %d not made: %s %s", n, qPrintable(error),
                       inv ? qPrintable(core::fatturapa::faultText(inv->sourceFaults)) : "");
            out << *inv;
        }
        // Guards the count, so every later benchmark works on exactly 1,000 invoices.
        if (out.size() != kInvoices)
            qFatal("%d invoices instead of %d", int(out.size()), kInvoices);
        return out;
    }();
    return all;
}

// The texts of one invoice's elements, made beforehand.
struct ReadyLine
{
    // The texts of one DettaglioLinee element, already formatted as the writer would format them.
    QString numero, codice, descrizione, quantita, prezzo, totale, aliquota;
};
struct ReadyInvoice
{
    // Every text bareXml writes for one invoice: transmission, seller (s), buyer (b), document,
    // lines, one summary (r) and one payment detail (p).
    QString trasmittente, progressivo, destinatario;
    QString sVat, sFiscal, sName, sRegime, sAddress, sCap, sTown, sProvince, sRea, sReaNumber;
    QString bVat, bName, bAddress, bCap, bTown, bProvince;
    QString data, numero, totale;
    QList<ReadyLine> lines;
    QString rAliquota, rImponibile, rImposta;
    QString pModalita, pImporto;
};

const QList<ReadyInvoice> &readyInvoices()
{
    using namespace core::fatturapa;
    // Built from invoices() once, before timing, so the bare writer only pays for writing.
    static const QList<ReadyInvoice> all = [] {
        QList<ReadyInvoice> out;
        for (const Invoice &inv : invoices()) {
            ReadyInvoice r;
            r.trasmittente = inv.trasmittenteCodice;
            r.progressivo = inv.progressivoInvio;
            r.destinatario = inv.codiceDestinatario;
            r.sVat = inv.seller.idCodice;
            r.sFiscal = inv.seller.codiceFiscale;
            r.sName = inv.seller.denominazione;
            r.sRegime = inv.seller.regimeFiscale;
            r.sAddress = inv.seller.sede.indirizzo;
            r.sCap = inv.seller.sede.cap;
            r.sTown = inv.seller.sede.comune;
            r.sProvince = inv.seller.sede.provincia;
            r.sRea = inv.seller.reaUfficio;
            r.sReaNumber = inv.seller.reaNumero;
            r.bVat = inv.buyer.idCodice;
            r.bName = inv.buyer.denominazione;
            r.bAddress = inv.buyer.sede.indirizzo;
            r.bCap = inv.buyer.sede.cap;
            r.bTown = inv.buyer.sede.comune;
            r.bProvince = inv.buyer.sede.provincia;
            // The document date in ISO form, as the Data element takes it.
            r.data = inv.data.toString(Qt::ISODate);
            r.numero = inv.numero;
            r.totale = amountText(inv.importoTotale);
            for (const Line &l : inv.lines)
                r.lines << ReadyLine{QString::number(l.numero),
                                     l.codiceArticolo,
                                     l.descrizione,
                                     priceText(*l.quantita),
                                     priceText(l.prezzoUnitario),
                                     priceText(l.prezzoTotale),
                                     rateText(core::Decimal::fromInt(l.aliquota))};
            // Only the first summary and the first payment detail are taken. Every stored line
            // here carries 22 percent.
            const Summary &s = inv.summaries.first();
            r.rAliquota = rateText(core::Decimal::fromInt(s.aliquota));
            r.rImponibile = amountText(s.imponibile);
            r.rImposta = amountText(s.imposta);
            r.pModalita = inv.payment->dettagli.first().modalita;
            r.pImporto = amountText(inv.payment->dettagli.first().importo);
            out << r;
        }
        return out;
    }();
    return all;
}

// The same elements as the program's writer gives for these invoices, from ready texts.
QByteArray bareXml(const ReadyInvoice &r)
{
    // Room for the header plus 600 bytes per line: 4,096 + 6,000 = 10,096 for ten lines.
    QByteArray out;
    out.reserve(4096 + 600 * r.lines.size());
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter x(&buffer);
    // The formatting and one-space indent must be those of the program's writer, because main
    // compares the two outputs byte by byte.
    x.setAutoFormatting(true);
    x.setAutoFormattingIndent(1);
    const auto t = [&x](const char *name, const QString &value) {
        x.writeTextElement(QLatin1String(name), value);
    };
    const auto open = [&x](const char *name) { x.writeStartElement(QLatin1String(name)); };
    x.writeStartDocument();
    // Both namespaces are declared before the root element so that they appear on it. The order of
    // every call below fixes the bytes written.
    x.writeNamespace(QStringLiteral("http://www.w3.org/2000/09/xmldsig#"), QStringLiteral("ds"));
    const QString ns =
        QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2");
    x.writeNamespace(ns, QStringLiteral("p"));
    x.writeStartElement(ns, QStringLiteral("FatturaElettronica"));
    x.writeAttribute(QStringLiteral("versione"), QStringLiteral("FPR12"));
    // Values that do not vary across these invoices (IT, FPR12, TD01, EUR, TP02, I) are written as
    // literals, not read from the invoice.
    open("FatturaElettronicaHeader");
    open("DatiTrasmissione");
    open("IdTrasmittente");
    t("IdPaese", QStringLiteral("IT"));
    t("IdCodice", r.trasmittente);
    x.writeEndElement();
    t("ProgressivoInvio", r.progressivo);
    t("FormatoTrasmissione", QStringLiteral("FPR12"));
    t("CodiceDestinatario", r.destinatario);
    x.writeEndElement();
    open("CedentePrestatore");
    open("DatiAnagrafici");
    open("IdFiscaleIVA");
    t("IdPaese", QStringLiteral("IT"));
    t("IdCodice", r.sVat);
    x.writeEndElement();
    t("CodiceFiscale", r.sFiscal);
    open("Anagrafica");
    t("Denominazione", r.sName);
    x.writeEndElement();
    t("RegimeFiscale", r.sRegime);
    x.writeEndElement();
    open("Sede");
    t("Indirizzo", r.sAddress);
    t("CAP", r.sCap);
    t("Comune", r.sTown);
    t("Provincia", r.sProvince);
    t("Nazione", QStringLiteral("IT"));
    x.writeEndElement();
    open("IscrizioneREA");
    t("Ufficio", r.sRea);
    t("NumeroREA", r.sReaNumber);
    t("StatoLiquidazione", QStringLiteral("LN"));
    x.writeEndElement();
    x.writeEndElement();
    open("CessionarioCommittente");
    open("DatiAnagrafici");
    open("IdFiscaleIVA");
    t("IdPaese", QStringLiteral("IT"));
    t("IdCodice", r.bVat);
    x.writeEndElement();
    open("Anagrafica");
    t("Denominazione", r.bName);
    x.writeEndElement();
    x.writeEndElement();
    open("Sede");
    t("Indirizzo", r.bAddress);
    t("CAP", r.bCap);
    t("Comune", r.bTown);
    t("Provincia", r.bProvince);
    t("Nazione", QStringLiteral("IT"));
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    open("FatturaElettronicaBody");
    open("DatiGenerali");
    open("DatiGeneraliDocumento");
    t("TipoDocumento", QStringLiteral("TD01"));
    t("Divisa", QStringLiteral("EUR"));
    t("Data", r.data);
    t("Numero", r.numero);
    t("ImportoTotaleDocumento", r.totale);
    x.writeEndElement();
    x.writeEndElement();
    open("DatiBeniServizi");
    // One DettaglioLinee for each line, in the invoice's order.
    for (const ReadyLine &l : r.lines) {
        open("DettaglioLinee");
        t("NumeroLinea", l.numero);
        open("CodiceArticolo");
        t("CodiceTipo", QStringLiteral("INTERNO"));
        t("CodiceValore", l.codice);
        x.writeEndElement();
        t("Descrizione", l.descrizione);
        t("Quantita", l.quantita);
        t("PrezzoUnitario", l.prezzo);
        t("PrezzoTotale", l.totale);
        t("AliquotaIVA", l.aliquota);
        x.writeEndElement();
    }
    // DatiRiepilogo is still inside DatiBeniServizi. The writeEndElement after it closes that
    // element.
    open("DatiRiepilogo");
    t("AliquotaIVA", r.rAliquota);
    t("ImponibileImporto", r.rImponibile);
    t("Imposta", r.rImposta);
    t("EsigibilitaIVA", QStringLiteral("I"));
    x.writeEndElement();
    x.writeEndElement();
    open("DatiPagamento");
    t("CondizioniPagamento", QStringLiteral("TP02"));
    open("DettaglioPagamento");
    t("ModalitaPagamento", r.pModalita);
    t("ImportoPagamento", r.pImporto);
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndElement();
    x.writeEndDocument();
    return out;
}

// Back to no file exported: the log, the counter and the folder emptied.
void clearExports()
{
    // Empties the export log, resets the PROG_SDI counter to zero and deletes the export folder,
    // so each iteration exports as if for the first time.
    QSqlDatabase db = database();
    data::exec(db, QStringLiteral("DELETE FROM FATTURE_SDI"));
    data::exec(db, QStringLiteral("UPDATE NUMERI SET PROG_SDI = 0"));
    QDir(fpa::exportFolder(folder())).removeRecursively();
}

// "Esporta FatturaPA" on 1,000 selected rows of the issued documents.
void BM_ExportThousand(benchmark::State &state)
{
    // The rowids are read outside the loop, so only the export is timed.
    const QList<qint64> rows = headerRows();
    int written = 0;
    QString why;
    for (auto _ : state) {
        // The clearing runs with the clock paused, so it is not counted.
        state.PauseTiming();
        clearExports();
        state.ResumeTiming();
        written = 0;
        // Counts the rows whose outcome is Written. The first failure's message and faults are
        // kept in why and reported once.
        for (const fpa::RowExport &r : fpa::exportRows(database(), folder(), rows, kNow)) {
            if (r.outcome.status == fpa::FileOutcome::Written)
                ++written;
            else if (why.isEmpty())
                why = r.outcome.message + core::fatturapa::faultText(r.outcome.faults);
        }
    }
    // Checks only the last iteration's count, after the loop.
    if (written != kInvoices)
        state.SkipWithError(qPrintable(QStringLiteral("not every invoice was written: ") + why));
    state.counters["files"] = written;
}

// The same documents each exported on its own, as the print does after every issue.
void BM_ExportOneByOne(benchmark::State &state)
{
    // The first 100 invoices only, each exported by its own call.
    const QList<qint64> rows = headerRows().mid(0, 100);
    for (auto _ : state) {
        state.PauseTiming();
        clearExports();
        state.ResumeTiming();
        // Each failed file marks the benchmark as skipped, but the loop goes on through the
        // remaining rows.
        for (const qint64 row : rows)
            if (fpa::exportToFolder(database(), folder(), row, kNow).status !=
                fpa::FileOutcome::Written)
                state.SkipWithError("an invoice was not written");
    }
    state.counters["files"] = double(rows.size());
}

// Only the program's XML generation from the prepared Invoice values: no reading, checking or file
// writing.
void BM_GenerateThousand(benchmark::State &state)
{
    const QList<Invoice> &all = invoices();
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const Invoice &inv : all)
            bytes += core::fatturapa::writeInvoiceXml(inv).size();
    }
    state.counters["bytes"] = double(bytes);
}

// The floor for BM_GenerateThousand: the same bytes, written from texts made beforehand.
void BM_BareWriterThousand(benchmark::State &state)
{
    const QList<ReadyInvoice> &all = readyInvoices();
    qint64 bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const ReadyInvoice &r : all)
            bytes += bareXml(r).size();
    }
    state.counters["bytes"] = double(bytes);
}

void BM_ValidateOne(benchmark::State &state)
{
    // Only the first invoice's XML, made once and validated again on each iteration.
    const QByteArray xml = core::fatturapa::writeInvoiceXml(invoices().first());
    const data::XmlSchema &schema = data::XmlSchema::fatturaPA();
    for (auto _ : state)
        if (!schema.validate(xml))
            state.SkipWithError("the file is not valid");
}

} // namespace

// Three fixed iterations, because each one writes 1,000 files after clearing the folder.
BENCHMARK(BM_ExportThousand)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ExportOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_GenerateThousand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareWriterThousand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ValidateOne)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char **argv)
{
    // No screen is opened, so QCoreApplication is enough here.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Data, values, texts and the schema made before any timing.
    readyInvoices();
    // Stops the program unless the floor writes exactly the program's bytes, so the two timings
    // compare the same output.
    if (bareXml(readyInvoices().first()) != core::fatturapa::writeInvoiceXml(invoices().first()))
        qFatal("the bare writer does not write the program's elements");
    // Loads the schema before timing, so BM_ValidateOne measures validation only.
    data::XmlSchema::fatturaPA();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
