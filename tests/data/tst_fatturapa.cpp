// The e-invoice of issued invoices and deferred invoices: the value built from the stored
// rows, the XML every shape of document gives (valid for libxml2 and for xmllint), the
// faults refused all at once with their exchange-system codes, and the new fields.
#include "core/documentlines.h"
#include "core/fatturapa.h"
#include "core/fatturapawriter.h"
#include "data/database.h"
#include "data/documents.h"
#include "data/fatturapa.h"
#include "data/issuing.h"
#include "data/xmlschema.h"
#include "support/testenv.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

using namespace corvane;
using namespace corvane::core::fatturapa;
using corvane::core::Decimal;
using corvane::core::vatAmount;
namespace fpa = corvane::data::fatturapa;
namespace docs = corvane::core::documents;

namespace {

// The firm's number goes into DITTA as both PARTITA_IVA and COD_FISCALE, so it has to pass both
// the VAT check and the tax-code check. The export's file names begin with IT followed by this
// number.
const QString kFirmVat = QStringLiteral("01234567897");
// Every date check in these tests measures against this one fixed day from TestEnv. That keeps the
// "after today", "more than 12 days" and "after the 15th" cases stable from run to run.
const QDate kToday = test::TestEnv::fixedNow().date(); // 12/12/2026

// Builds the QString from UTF-8 bytes, so literals holding accented letters, typographic quotes,
// dashes and the euro sign come through whole.
QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// The firm, the parameters (22, 10, 4 and 0% with N6.7) and five customers: a company with
// its code, a private person, a company reached by PEC, a public body with split payment,
// a German company.
void baseFixture(QSqlDatabase db)
{
    // One DITTA row. Across the shapes below, the IBAN shows in the file only with the
    // bank-transfer mode (MP05) and never with cash, POS or no payment. CIIAA becomes the Ufficio
    // element.
    test::insertRow(db, s("DITTA"),
                    {{s("DENOMINAZIONE"), s("Rossi Impianti Srl")},
                     {s("INDIRIZZO"), s("Via Roma 1")},
                     {s("CAP"), s("20100")},
                     {s("LOCALITA"), s("Milano")},
                     {s("PROV"), s("MI")},
                     {s("PARTITA_IVA"), kFirmVat},
                     {s("COD_FISCALE"), kFirmVat},
                     {s("CIIAA"), s("MI")},
                     {s("N_ISCRIZIONE"), s("1234567")},
                     {s("IBAN"), s("IT60X0542811101000000123456")}});
    // Four rate slots, in the same order as rates() below. Only the fourth slot, at 0%, has a
    // Natura, and every 0% line takes it. Several cases change NATURA4 to reach the flat-rate,
    // missing-Natura and generic-Natura paths.
    test::insertRow(db, s("PREFERENZE_EURO"),
                    {{s("ALIQUOTA_IVA"), 22},
                     {s("IVA2"), 10},
                     {s("IVA3"), 4},
                     {s("IVA4"), 0},
                     {s("NATURA4"), s("N6.7")}});
    // Each address field falls back to its Torino default only when the caller left it out,
    // because values.value(key, default) keeps a given value. The foreign customer relies on this
    // to override CITTA and CAP and to store a null PROV.
    const auto customer = [&](const char *code, QVariantMap values) {
        values.insert(s("CODICE"), s(code));
        values.insert(s("INDIRIZZO"), values.value(s("INDIRIZZO"), s("Via Dante 5")));
        values.insert(s("CITTA"), values.value(s("CITTA"), s("Torino")));
        values.insert(s("CAP"), values.value(s("CAP"), s("10100")));
        values.insert(s("PROV"), values.value(s("PROV"), s("TO")));
        test::insertRow(db, s("CLIENTI"), values);
    };
    // The destination code is stored in lower case; the first shape expects it in upper case in
    // the file.
    customer("AZ", {{s("RAG_SOC"), s("Bianchi Spa")},
                    {s("P_IVA"), s("12345678903")},
                    {s("CODICE_DEST"), s("abc1234")}});
    // RAG_SOC holds only blanks, so the buyer is written from COGNOME and NOME, as the private
    // shape expects. With only a tax code this customer gets the seven-zero destination code.
    customer("PR", {{s("RAG_SOC"), s("          ")},
                    {s("COGNOME"), s("Rossi")},
                    {s("NOME"), s("Mario")},
                    {s("C_FISCALE"), s("RSSMRA80A01H501U")}});
    customer("PEC", {{s("RAG_SOC"), s("Verdi Snc")},
                     {s("P_IVA"), s("09876543217")},
                     {s("PEC"), s("verdi@pec.it")}});
    // SCISSIONE 1 turns on split payment, which shows in the file as EsigibilitaIVA S and leaves
    // the VAT out of the amount due.
    customer("SP", {{s("RAG_SOC"), s("Comune di Torino")},
                    {s("P_IVA"), s("11111111115")},
                    {s("CODICE_DEST"), s("UFABCD1")},
                    {s("SCISSIONE"), 1}});
    // A customer with NAZIONE DE and an ID_ESTERO. It receives the XXXXXXX destination code and
    // the CAP 00000, and its null PROV keeps any Provincia out of the file.
    customer("EST", {{s("RAG_SOC"), s("Müller GmbH")},
                     {s("NAZIONE"), s("DE")},
                     {s("ID_ESTERO"), s("123456789")},
                     {s("CITTA"), s("Berlin")},
                     {s("CAP"), s("10115")},
                     {s("PROV"), QString()}});
}

// The labels must match the PREFERENZE_EURO slots index for index. computeLine and computeTotals
// look a line's rate up here, and a rate outside the four, such as 5, is refused at export.
docs::RateSlots rates()
{
    docs::RateSlots r;
    r.labels = {s("22"), s("10"), s("4"), s("0")};
    return r;
}

// A line as the screen's cells hold it: text with comma decimals. natura is stored exactly as
// given, without being computed.
struct LineRow
{
    QString qt, code, text, price, rate, discount, natura;
};

// Every item has the article code CAV, which the file repeats as CodiceValore. It has no Natura,
// and its discount is empty unless one is given.
LineRow item(const QString &qt, const QString &price, const QString &rate,
             const QString &discount = {}, const QString &text = s("Cavo FG7 3x2,5"))
{
    return {qt, s("CAV"), text, price, rate, discount, {}};
}

// Lines stored as the invoice screen leaves them: the cells computed by the grid.
void storeLines(QSqlDatabase db, const QString &code, const QList<LineRow> &lines)
{
    // All the lines go in one transaction. A QVERIFY in a void helper returns from the helper
    // only, so a failure here is still reported as a failure of the calling test.
    QVERIFY(db.transaction());
    for (const LineRow &given : lines) {
        docs::DocumentLine l;
        l.qt = given.qt;
        l.codArt = given.code;
        l.articolo = given.text;
        l.unitario = given.price;
        l.percentIva = given.rate;
        l.scontoRiga = given.discount;
        // computeLine fills totUnitario, imposta and totale from quantity, price, rate and
        // discount as the grid would. For example, 2 × 10,00 at 22 gives a taxable 20,00 and VAT
        // 4,40. The export later checks the stored taxable against price × quantity, so these
        // cells have to agree with it.
        docs::computeLine(docs::DocumentKind::Invoice, l, rates());
        // NATURA is written from the given row and not from the computed line. That is how a test
        // can store a Natura on a taxed line.
        test::insertRow(db, s("FATTURE"),
                        {{s("ID"), code},
                         {s("qt"), l.qt},
                         {s("COD_ART"), l.codArt},
                         {s("articolo"), l.articolo},
                         {s("unitario"), l.unitario},
                         {s("TOT_UNITARIO"), l.totUnitario},
                         {s("IMPOSTA"), l.imposta},
                         {s("TOTALE"), l.totale},
                         {s("PERCENT_IVA"), l.percentIva},
                         {s("SCONTO_RIGA"), l.scontoRiga},
                         {s("NATURA"), given.natura}});
    }
    QVERIFY(db.commit());
}

// The default header is issued invoice F1 for customer AZ, number 57, dated two days before
// kToday. Each shape changes only what it needs.
struct HeaderRow
{
    QString code = s("F1");
    QString customer = s("AZ");
    QString kind = s("Fattura");
    int number = 57;
    QDate date = QDate(2026, 12, 10);
    QString payment;
    QList<QDate> due;
    QString note;
    QString ddt;
};

qint64 storeHeader(QSqlDatabase db, const HeaderRow &h)
{
    // stato_doc is Emesso, so the number is already assigned. The date is stored as ISO text.
    QVariantMap v = {
        {s("ID"), h.code},           {s("ID_CLIENTE"), h.customer},
        {s("TIPO_DOC"), h.kind},     {s("stato_doc"), s("Emesso")},
        {s("num_fat"), h.number},    {s("DATA_EMISSIONE"), h.date.toString(Qt::ISODate)},
        {s("PAGAMENTO"), h.payment}, {s("note"), h.note},
        {s("ID_DDT"), h.ddt}};
    // Due dates fill SCAD1, SCAD2 and so on, one column per date in order. Headers without due
    // dates leave these columns unset.
    for (int i = 0; i < h.due.size(); ++i)
        v.insert(QStringLiteral("SCAD%1").arg(i + 1), h.due[i].toString(Qt::ISODate));
    // The id returned by insertRow is the row that buildExport and exportToFolder take. The
    // callers require it to be above zero.
    return test::insertRow(db, s("ID_FATTURA"), v);
}

// A failed statement fails the test with the SQL text as its message. Parameters bind in order to
// the ? marks.
void update(QSqlDatabase db, const QString &sql, const QVariantList &values = {})
{
    QVERIFY2(data::exec(db, sql, values), qPrintable(sql));
}

// One shape: what it changes in the base fixture and stores.
using Setup = std::function<qint64(QSqlDatabase)>;

// The lines go in before the header, and the header row's id is what the shape returns.
qint64 plainInvoice(QSqlDatabase db, HeaderRow h, const QList<LineRow> &lines)
{
    storeLines(db, h.code, lines);
    return storeHeader(db, h);
}

// Empty when no xmllint is found on the search path.
QString xmllint()
{
    return QStandardPaths::findExecutable(s("xmllint"));
}

// xmllint on its own, without network, against copies of the program's schema files.
void checkWithXmllint(const QByteArray &xml)
{
    // Without xmllint the second check is skipped; the in-program libxml2 validation still runs in
    // every caller.
    if (xmllint().isEmpty())
        return;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Every schema file is copied into one folder under its own file name, so the signature import
    // resolves locally. --nonet keeps xmllint from fetching anything.
    for (const QString &res : data::XmlSchema::fatturaPAFiles())
        QVERIFY(QFile::copy(res, dir.filePath(QFileInfo(res).fileName())));
    QFile f(dir.filePath(s("fattura.xml")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(xml);
    f.close();
    QProcess p;
    // The schema passed is the copy of the main resource. --noout keeps the document itself off
    // the output.
    p.start(xmllint(), {s("--nonet"), s("--noout"), s("--schema"),
                        dir.filePath(QFileInfo(data::XmlSchema::fatturaPAResource()).fileName()),
                        f.fileName()});
    // xmllint exits with 0 only when the file validates. Otherwise its stderr, which names the
    // failing element, becomes the failure text. The wait is limited to 60 seconds.
    QVERIFY(p.waitForFinished(60000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
}

// Only the messages are kept, so a case can look for its expected text as one whole entry with
// contains.
QStringList messages(const QList<Fault> &faults)
{
    QStringList out;
    for (const Fault &f : faults)
        out << f.message;
    return out;
}

} // namespace

class TestFatturaPA : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void newFieldsHaveTheirDefaults();
    void schemaIsLoaded();
    void numberTexts();
    void shapes_data();
    void shapes();
    void twelveLinesOfFiveCents();
    void faults_data();
    void faults();
    void summaryFaults_data();
    void summaryFaults();
    void tooManyLines();
    void warnings_data();
    void warnings();
    void reExportOfTheSameDocument();
    void invalidFileIsRefusedBySchema();
    void exportWritesTheFileAndLogsIt();
    void refusedExportWritesNothing_data();
    void refusedExportWritesNothing();
    void legalReferencesFitTheFile();
    void checkDigits_data();
    void checkDigits();
    void lineSaveKeepsTheNatura_data();
    void lineSaveKeepsTheNatura();
    void checkBeforeIssueWritesNothing_data();
    void checkBeforeIssueWritesNothing();
    void deferredInvoiceStoredWithItsLines();
    void rowsExportedEachOnItsOwn();
};

// Each validate call below needs the schema loaded. A load failure stops the run here with the
// loader's own error text.
void TestFatturaPA::initTestCase()
{
    QVERIFY2(data::XmlSchema::fatturaPA().isLoaded(),
             qPrintable(data::XmlSchema::fatturaPA().loadError()));
}

void TestFatturaPA::newFieldsHaveTheirDefaults()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    // Rows written without the new fields take their defaults.
    update(db, s("INSERT INTO CLIENTI (CODICE) VALUES ('C1')"));
    update(db, s("INSERT INTO DITTA (DENOMINAZIONE) VALUES ('D')"));
    update(db, s("INSERT INTO PREFERENZE_EURO (ALIQUOTA_IVA) VALUES (22)"));
    update(db, s("INSERT INTO ID_DDT (ID) VALUES ('T1')"));
    QSqlQuery c =
        data::select(db, s("SELECT CODICE_DEST, NAZIONE, SCISSIONE, PEC, ID_ESTERO FROM CLIENTI"));
    QVERIFY(c.next());
    // The seven-zero destination code, nation IT and no split payment are what a new customer
    // gets.
    QCOMPARE(c.value(0).toString(), s("0000000"));
    QCOMPARE(c.value(1).toString(), s("IT"));
    QCOMPARE(c.value(2).toInt(), 0);
    QCOMPARE(data::scalar(db, s("SELECT REGIME_FISCALE FROM DITTA")).toString(), s("RF01"));
    QCOMPARE(data::scalar(db, s("SELECT MOD_DIFFERITO FROM PREFERENZE_EURO")).toString(),
             s("MP05"));
    QCOMPARE(data::scalar(db, s("SELECT num_ddt FROM ID_DDT")).toInt(), 0);
    // The transmission progressive starts from 0, so the first export writes 00001.
    QCOMPARE(data::scalar(db, s("SELECT PROG_SDI FROM NUMERI")).toInt(), 0);
    // FATTURE_SDI logs every written file: kind, number, year, document code, file name and time.
    for (const char *col : {"TIPO_DOC", "NUMERO", "ANNO", "ID_DOC", "FILE", "DATA_ORA"})
        QVERIFY2(data::columnExists(db, s("FATTURE_SDI"), s(col)), col);
    QVERIFY(data::columnExists(db, s("FATTURE"), s("NATURA")));
    QVERIFY(data::columnExists(db, s("ID_FATTURA"), s("ID_DDT")));
}

void TestFatturaPA::schemaIsLoaded()
{
    // The schema comes from the resources with its signature import, and parsing it
    // needs no network: a file that uses the signature namespace still validates.
    const QStringList files = data::XmlSchema::fatturaPAFiles();
    // Exactly two files: the main schema and the signature schema it imports.
    QCOMPARE(files.size(), 2);
    for (const QString &f : files)
        QVERIFY2(QFile::exists(f), qPrintable(f));
}

void TestFatturaPA::numberTexts()
{
    // Decimal counts in millionths: 660000 units are 0.66. Amounts are written with exactly two
    // decimals, so -3 becomes -3.00.
    QCOMPARE(amountText(Decimal::fromUnits(660'000)), s("0.66"));
    QCOMPARE(amountText(Decimal::fromInt(-3)), s("-3.00"));
    // Prices show at least two and at most six decimals: 50000 units give 0.05, and 1123456 units
    // keep all six as 1.123456.
    QCOMPARE(priceText(Decimal::fromInt(10)), s("10.00"));
    QCOMPARE(priceText(Decimal::fromUnits(50'000)), s("0.05"));
    QCOMPARE(priceText(Decimal::fromUnits(1'123'456)), s("1.123456"));
    QCOMPARE(priceText(Decimal::fromUnits(-1'500'000)), s("-1.50"));
    QCOMPARE(rateText(Decimal::fromInt(22)), s("22.00"));
    // Five characters in base 36, with digits 0–9 followed by A–Z. So 35 is 0000Z, 36 rolls over
    // to 00010, and 36^5 − 1 is ZZZZZ, the largest value.
    QCOMPARE(fpa::progressiveText(1), s("00001"));
    QCOMPARE(fpa::progressiveText(35), s("0000Z"));
    QCOMPARE(fpa::progressiveText(36), s("00010"));
    QCOMPARE(fpa::progressiveText(36LL * 36 * 36 * 36 * 36 - 1), s("ZZZZZ"));
}

void TestFatturaPA::shapes_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // The first line is 2 × 10,00 at 22: taxable 20,00, VAT 4,40. The second is 5,00 at 10: VAT
    // 0,50. Together they give 29,90, the total the first shape expects.
    const QList<LineRow> two = {item(s("2"), s("10,00"), s("22")),
                                item(s("1"), s("5,00"), s("10"))};

    // CONTANTI maps to MP01, and a single payment holds the whole 29.90. There is no PEC, no
    // Natura, no stamp and no IBAN.
    QTest::newRow("company with code")
        << Setup([two](QSqlDatabase db) {
               HeaderRow h;
               h.payment = s("CONTANTI");
               return plainInvoice(db, h, two);
           })
        << QStringList{s("<p:FatturaElettronica"),
                       s("versione=\"FPR12\""),
                       s("<CodiceDestinatario>ABC1234</CodiceDestinatario>"),
                       s("<TipoDocumento>TD01</TipoDocumento>"),
                       s("<Numero>57</Numero>"),
                       s("<Data>2026-12-10</Data>"),
                       s("<Denominazione>Bianchi Spa</Denominazione>"),
                       s("<IdCodice>12345678903</IdCodice>"),
                       s("<Ufficio>MI</Ufficio>"),
                       s("<ImponibileImporto>20.00</ImponibileImporto>"),
                       s("<Imposta>4.40</Imposta>"),
                       s("<Imposta>0.50</Imposta>"),
                       s("<ImportoTotaleDocumento>29.90</ImportoTotaleDocumento>"),
                       s("<ModalitaPagamento>MP01</ModalitaPagamento>"),
                       s("<ImportoPagamento>29.90</ImportoPagamento>"),
                       s("<CodiceValore>CAV</CodiceValore>")}
        << QStringList{s("<PECDestinatario>"), s("<DatiBollo>"), s("<Natura>"), s("<IBAN>")};

    // With no payment given, DatiPagamento is left out. The buyer is identified by the tax code
    // alone, with no VAT IdCodice.
    QTest::newRow("private with tax code only")
        << Setup([two](QSqlDatabase db) {
               HeaderRow h;
               h.customer = s("PR");
               return plainInvoice(db, h, two);
           })
        << QStringList{s("<CodiceFiscale>RSSMRA80A01H501U</CodiceFiscale>"),
                       s("<Nome>Mario</Nome>"), s("<Cognome>Rossi</Cognome>"),
                       s("<CodiceDestinatario>0000000</CodiceDestinatario>")}
        << QStringList{s("<DatiPagamento>"), s("<IdCodice>12345678903")};

    // With a PEC, the code stays at seven zeros and the address goes into PECDestinatario. POS
    // maps to MP08, and the single due date becomes the payment's due date.
    QTest::newRow("PEC")
        << Setup([two](QSqlDatabase db) {
               HeaderRow h;
               h.customer = s("PEC");
               h.payment = s("POS");
               h.due = {QDate(2026, 12, 10)};
               return plainInvoice(db, h, two);
           })
        << QStringList{s("<CodiceDestinatario>0000000</CodiceDestinatario>"),
                       s("<PECDestinatario>verdi@pec.it</PECDestinatario>"),
                       s("<ModalitaPagamento>MP08</ModalitaPagamento>"),
                       s("<DataScadenzaPagamento>2026-12-10</DataScadenzaPagamento>")}
        << QStringList{s("<IBAN>")};

    // RATE 3 gives three instalments (TP01) of a 12,20 total, so the cents cannot split evenly:
    // the file must hold both 4.07 and 4.06, as in 4.07 + 4.07 + 4.06. The payment mode is MP05,
    // which brings in the IBAN.
    QTest::newRow("three instalments")
        << Setup([](QSqlDatabase db) {
               HeaderRow h;
               h.payment = s("RATE 3");
               h.due = {QDate(2027, 1, 10), QDate(2027, 2, 10), QDate(2027, 3, 10)};
               return plainInvoice(db, h, {item(s("1"), s("10,00"), s("22"))});
           })
        << QStringList{s("<CondizioniPagamento>TP01</CondizioniPagamento>"),
                       s("<ImportoPagamento>4.07</ImportoPagamento>"),
                       s("<ImportoPagamento>4.06</ImportoPagamento>"),
                       s("<DataScadenzaPagamento>2027-03-10</DataScadenzaPagamento>"),
                       s("<ModalitaPagamento>MP05</ModalitaPagamento>"),
                       s("<IBAN>IT60X0542811101000000123456</IBAN>")}
        << QStringList{s("TP02")};

    // A 0% line takes the slot's Natura N6.7, which adds its legal reference. The total is then
    // the taxable alone.
    QTest::newRow("reverse charge N6.7")
        << Setup([](QSqlDatabase db) {
               HeaderRow h;
               return plainInvoice(db, h, {item(s("1"), s("1.000,00"), s("0"))});
           })
        << QStringList{s("<AliquotaIVA>0.00</AliquotaIVA>"), s("<Natura>N6.7</Natura>"),
                       s("<RiferimentoNormativo>Inversione contabile"),
                       s("<ImportoTotaleDocumento>1000.00</ImportoTotaleDocumento>")}
        << QStringList{s("<DatiBollo>")};

    // Sets the flat-rate scheme RF19 and makes the 0% slot N2.2, then bills a private customer one
    // 0% line at the given price.
    const auto flatRate = [](const QString &price) {
        return Setup([price](QSqlDatabase db) {
            update(db, s("UPDATE DITTA SET REGIME_FISCALE = 'RF19'"));
            update(db, s("UPDATE PREFERENZE_EURO SET NATURA4 = 'N2.2'"));
            HeaderRow h;
            h.customer = s("PR");
            return plainInvoice(db, h, {item(s("1"), price, s("0"))});
        });
    };
    // Just over the 77,47 threshold: the virtual stamp of 2.00 appears, while the document total
    // stays at the line's 77.48.
    QTest::newRow("flat rate above 77,47")
        << flatRate(s("77,48"))
        << QStringList{s("<RegimeFiscale>RF19</RegimeFiscale>"), s("<Natura>N2.2</Natura>"),
                       s("<BolloVirtuale>SI</BolloVirtuale>"),
                       s("<ImportoBollo>2.00</ImportoBollo>"),
                       s("<ImportoTotaleDocumento>77.48</ImportoTotaleDocumento>")}
        << QStringList{};
    // At exactly 77,47 there is no stamp, so the threshold is strict.
    QTest::newRow("flat rate at 77,47")
        << flatRate(s("77,47")) << QStringList{s("<Natura>N2.2</Natura>")}
        << QStringList{s("<DatiBollo>")};

    // Split payment: the document total is 122.00, but the amount due is only the 100.00 taxable,
    // because the public body pays the VAT itself.
    QTest::newRow("split payment")
        << Setup([](QSqlDatabase db) {
               HeaderRow h;
               h.customer = s("SP");
               h.payment = s("30 gg da f");
               h.due = {QDate(2027, 1, 10)};
               return plainInvoice(db, h, {item(s("1"), s("100,00"), s("22"))});
           })
        << QStringList{s("<EsigibilitaIVA>S</EsigibilitaIVA>"),
                       s("<ImportoTotaleDocumento>122.00</ImportoTotaleDocumento>"),
                       s("<ImportoPagamento>100.00</ImportoPagamento>"),
                       s("<CodiceDestinatario>UFABCD1</CodiceDestinatario>"),
                       s("<DataScadenzaPagamento>2027-01-10</DataScadenzaPagamento>")}
        << QStringList{s("<EsigibilitaIVA>I")};

    // The first line is 2,5 × 10,00 = 25,00, less 10 % = 22,50. The return line is −1 × 3,00. It
    // must reach the file as quantity 1.00 with price −3.00, never as a negative quantity. The
    // taxable is 22,50 − 3,00 = 19,50.
    QTest::newRow("discount, decimal and negative quantity")
        << Setup([](QSqlDatabase db) {
               HeaderRow h;
               return plainInvoice(db, h,
                                   {item(s("2,5"), s("10,00"), s("22"), s("10")),
                                    item(s("-1"), s("3,00"), s("22"), {}, s("Reso presa"))});
           })
        << QStringList{s("<Quantita>2.50</Quantita>"),
                       s("<Percentuale>10.00</Percentuale>"),
                       s("<Tipo>SC</Tipo>"),
                       s("<PrezzoTotale>22.50</PrezzoTotale>"),
                       s("<Quantita>1.00</Quantita>"),
                       s("<PrezzoUnitario>-3.00</PrezzoUnitario>"),
                       s("<PrezzoTotale>-3.00</PrezzoTotale>"),
                       s("<ImponibileImporto>19.50</ImponibileImporto>")}
        << QStringList{s("<Quantita>-")};

    // A foreign buyer gets XXXXXXX, its country as IdPaese, ID_ESTERO as IdCodice and CAP 00000.
    // Non-ASCII Latin-1 letters in the name pass as they are.
    QTest::newRow("customer abroad")
        << Setup([two](QSqlDatabase db) {
               HeaderRow h;
               h.customer = s("EST");
               return plainInvoice(db, h, two);
           })
        << QStringList{s("<CodiceDestinatario>XXXXXXX</CodiceDestinatario>"),
                       s("<IdPaese>DE</IdPaese>"),
                       s("<IdCodice>123456789</IdCodice>"),
                       s("<CAP>00000</CAP>"),
                       s("<Nazione>DE</Nazione>"),
                       s("Müller GmbH")}
        << QStringList{s("<Provincia>TO")};

    // The deferred kind becomes TD24. The transport document's number and date come from the
    // ID_DDT row that the header links through ID_DDT.
    QTest::newRow("deferred invoice with its transport document")
        << Setup([two](QSqlDatabase db) {
               test::insertRow(db, s("ID_DDT"),
                               {{s("ID"), s("T1")},
                                {s("num_ddt"), 7},
                                {s("stato_doc"), s("Emesso")},
                                {s("DATA_EMISSIONE"), s("2026-12-05")}});
               HeaderRow h;
               h.code = s("FD202658");
               h.kind = s("Fat.Diff.");
               h.number = 58;
               h.ddt = s("T1");
               return plainInvoice(db, h, two);
           })
        << QStringList{s("<TipoDocumento>TD24</TipoDocumento>"), s("<NumeroDDT>7</NumeroDDT>"),
                       s("<DataDDT>2026-12-05</DataDDT>"), s("<Numero>58</Numero>")}
        << QStringList{};

    // Text outside Latin-1 is replaced: typographic quotes, dashes and apostrophes become ASCII,
    // the euro sign becomes EUR, and the degree sign before Italia becomes an apostrophe. Accented
    // letters and × stay. The XML markup characters are escaped. The absent list requires that no
    // U+2019 and no euro sign are left anywhere. The note runs over 300 characters.
    QTest::newRow("ampersand and accents in every text")
        << Setup([](QSqlDatabase db) {
               update(db, s("UPDATE DITTA SET DENOMINAZIONE = ?, INDIRIZZO = ?, LOCALITA = ?"),
                      {s("Rossi & Figli d°Italia"), s("Via dell’Università 3"), s("Forlì")});
               update(db,
                      s("UPDATE CLIENTI SET RAG_SOC = ?, INDIRIZZO = ?, CITTA = ? WHERE CODICE = "
                        "'AZ'"),
                      {s("Caffè <Già> & C."), s("Piazza “Duomo” – 1"), s("Cantù")});
               HeaderRow h;
               h.note =
                   s("Lavori all’università & dintorni – € 100 ") + QString(300, QLatin1Char('x'));
               QList<LineRow> l = {
                   item(s("1"), s("10,00"), s("22"), {}, s("Cavo “FG7” – 3×2,5 € & <più>"))};
               l[0].code = s("A&B<1>");
               return plainInvoice(db, h, l);
           })
        << QStringList{s("Rossi &amp; Figli d'Italia"),
                       s("Via dell'Università 3"),
                       s("Forlì"),
                       s("Caffè &lt;Già&gt; &amp; C."),
                       s("Piazza &quot;Duomo&quot; - 1"),
                       s("Cavo &quot;FG7&quot; - 3×2,5 EUR &amp; &lt;più&gt;"),
                       s("A&amp;B&lt;1&gt;"),
                       s("<Causale>Lavori all'università &amp; dintorni - EUR 100 x")}
        << QStringList{QString(QChar(0x2019)), QString(QChar(0x20AC))};

    QTest::newRow("1,000 lines") << Setup([](QSqlDatabase db) {
        QList<LineRow> lines;
        for (int i = 0; i < 1000; ++i)
            lines << item(
                s("1"),
                QStringLiteral("%1,%2").arg(i % 90 + 1).arg(i % 100, 2, 10, QLatin1Char('0')),
                i % 2 ? s("22") : s("10"));
        HeaderRow h;
        return plainInvoice(db, h, lines);
    }) << QStringList{s("<NumeroLinea>1000</NumeroLinea>")}
                                 << QStringList{};
}

void TestFatturaPA::shapes()
{
    QFETCH(Setup, setup);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    baseFixture(db);
    // Each shape changes the base fixture and stores one invoice, returning its header row.
    const qint64 row = setup(db);
    QVERIFY(row > 0);

    // The progressive and today's date are passed in, so nothing is numbered or logged here, and
    // the result is the same on every run.
    const fpa::ExportResult r = fpa::buildExport(db, row, s("00001"), kToday);
    QVERIFY2(r.ok(), qPrintable(faultText(r.faults) + QLatin1Char('\n') +
                                r.schemaErrors.join(QLatin1Char('\n'))));
    // ok() alone is not enough: the shapes may carry warnings but never a refusal.
    QVERIFY2(!hasRefusal(r.faults), qPrintable(faultText(r.faults)));
    QStringList errors;
    // The output is validated twice, by the program's loaded schema and then separately by
    // xmllint.
    QVERIFY2(data::XmlSchema::fatturaPA().validate(r.xml, &errors),
             qPrintable(errors.join(QLatin1Char('\n'))));
    checkWithXmllint(r.xml);

    const QString xml = QString::fromUtf8(r.xml);
    for (const QString &p : present)
        QVERIFY2(xml.contains(p), qPrintable(p));
    for (const QString &a : absent)
        QVERIFY2(!xml.contains(a), qPrintable(a));
    // The file's total is the paper's: each rate's VAT worked out on its taxable sum.
    QList<docs::DocumentLine> lines;
    // The stored lines are read back as text and the totals are worked out the way the printed
    // document does it. The file's total must equal the paper's to the cent.
    QSqlQuery q = data::select(db, s("SELECT qt, unitario, PERCENT_IVA, SCONTO_RIGA, TOT_UNITARIO "
                                     "FROM FATTURE ORDER BY rowid"));
    while (q.next()) {
        docs::DocumentLine l;
        l.qt = q.value(0).toString();
        l.unitario = q.value(1).toString();
        l.percentIva = q.value(2).toString();
        l.scontoRiga = q.value(3).toString();
        l.totUnitario = q.value(4).toString();
        lines << l;
    }
    const docs::DocumentTotals paper =
        docs::computeTotals(docs::DocumentKind::Invoice, lines, rates());
    QCOMPARE(r.invoice.importoTotale, paper.total);
}

void TestFatturaPA::twelveLinesOfFiveCents()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    baseFixture(db);
    QList<LineRow> lines;
    // Twelve lines of "01" × 0,05 at 10 %. The leading zero in the quantity still counts as 1.
    for (int i = 0; i < 12; ++i)
        lines << item(s("01"), s("0,05"), s("10"));
    HeaderRow h;
    const qint64 row = plainInvoice(db, h, lines);

    // On paper: each line's VAT 0,01, the rate's VAT 0,06, the total 0,66.
    QCOMPARE(data::scalar(db, s("SELECT COUNT(*) FROM FATTURE WHERE IMPOSTA = ',01'")).toInt(), 12);
    QList<docs::DocumentLine> paperLines(12);
    for (docs::DocumentLine &l : paperLines) {
        l.qt = s("01");
        l.unitario = s("0,05");
        l.percentIva = s("10");
    }
    const docs::DocumentTotals paper =
        docs::computeDocument(docs::DocumentKind::Invoice, paperLines, rates());
    // rates[1] is the 10 % slot. Worked on the rate's taxable, 0,60 × 10 % gives 0,06 VAT, so the
    // total is 0,66, not 0,72.
    QCOMPARE(paper.rates[1].vatText, s("0,06"));
    QCOMPARE(paper.totalText, s("0,66"));

    const fpa::ExportResult r = fpa::buildExport(db, row, s("00001"), kToday);
    QVERIFY2(r.ok(), qPrintable(faultText(r.faults)));
    const QString xml = QString::fromUtf8(r.xml);
    // The file must follow the paper, with VAT worked out per rate summary and not summed from the
    // lines.
    QCOMPARE(xml.count(s("<PrezzoTotale>0.05</PrezzoTotale>")), 12);
    QVERIFY(xml.contains(s("<ImponibileImporto>0.60</ImponibileImporto>")));
    QVERIFY(xml.contains(s("<Imposta>0.06</Imposta>")));
    QVERIFY(xml.contains(s("<ImportoTotaleDocumento>0.66</ImportoTotaleDocumento>")));
    checkWithXmllint(r.xml);
}

void TestFatturaPA::faults_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");

    const QList<LineRow> one = {item(s("1"), s("10,00"), s("22"))};
    // The optional SQL runs before anything is stored, so it can break the customer, the firm or
    // the parameters. The invoice is then the default header with one 10,00 line at 22.
    const auto forCustomer = [one](const QString &customer, const QString &sql = {}) {
        return Setup([=](QSqlDatabase db) {
            if (!sql.isEmpty())
                update(db, sql);
            HeaderRow h;
            h.customer = customer;
            return plainInvoice(db, h, one);
        });
    };
    // The same as forCustomer, but for customer AZ with the given lines, so each case can break
    // one line.
    const auto withLines = [](const QList<LineRow> &lines, const QString &sql = {}) {
        return Setup([=](QSqlDatabase db) {
            if (!sql.isEmpty())
                update(db, sql);
            HeaderRow h;
            return plainInvoice(db, h, lines);
        });
    };

    QTest::newRow("no VAT number nor tax code")
        << forCustomer(s("PR"), s("UPDATE CLIENTI SET C_FISCALE = '' WHERE CODICE = 'PR'"))
        << s("Cliente senza Partita IVA né Codice Fiscale (SdI 00417)");
    QTest::newRow("abroad without foreign id")
        << forCustomer(s("EST"), s("UPDATE CLIENTI SET ID_ESTERO = NULL WHERE CODICE = 'EST'"))
        << s("Cliente estero senza identificativo fiscale (ID_ESTERO)");
    // The placeholder text the screen leaves in a new line counts as no description.
    QTest::newRow("placeholder description")
        << withLines({item(s("1"), s("10,00"), s("22"), {}, s("Inserire la descrizione !"))})
        << s("Riga 1: descrizione mancante");
    QTest::newRow("empty description")
        << withLines(
               {item(s("1"), s("10,00"), s("22")), item(s("1"), s("10,00"), s("22"), {}, s("  "))})
        << s("Riga 2: descrizione mancante");
    QTest::newRow("no lines") << withLines({}) << s("Documento senza righe");
    // Seven decimals is one more than the six that prices may have.
    QTest::newRow("price with too many decimals")
        << withLines({item(s("1"), s("1,1234567"), s("22"))})
        << s("Riga 1: Prezzo unitario \"1,1234567\" con più di 6 decimali");
    // The message lists the characters outside Latin-1, without spaces.
    QTest::newRow("text outside Latin-1")
        << withLines({item(s("1"), s("10,00"), s("22"), {}, s("Interruttore ✓ Ω"))})
        << s("Riga 1: Descrizione contiene caratteri non ammessi (✓Ω)");
    QTest::newRow("0% rate without Natura")
        << withLines({item(s("1"), s("10,00"), s("0"))},
                     s("UPDATE PREFERENZE_EURO SET NATURA4 = NULL"))
        << s("Riga 1: aliquota IVA 0% senza Natura (indicarla nei parametri) (SdI 00400)");
    // A Natura on a line taxed at 22 %, stored through LineRow::natura.
    QTest::newRow("Natura on a taxed line") << Setup([](QSqlDatabase db) {
        QList<LineRow> l = {item(s("1"), s("10,00"), s("22"))};
        l[0].natura = s("N4");
        return plainInvoice(db, HeaderRow(), l);
    }) << s("Riga 1: Natura N4 con aliquota IVA 22% (SdI 00401)");
    // The bare N6 is refused; only its subcodes are accepted.
    QTest::newRow("generic Natura")
        << withLines({item(s("1"), s("10,00"), s("0"))},
                     s("UPDATE PREFERENZE_EURO SET NATURA4 = 'N6'"))
        << s("Riga 1: Natura N6 generica non più ammessa, indicare il sottocodice (SdI 00445)");
    QTest::newRow("rate none of the four")
        << withLines({item(s("1"), s("10,00"), s("22")), item(s("1"), s("10,00"), s("5"))})
        << s("Riga 2: aliquota IVA 5% non presente nei parametri");
    // The taxable is changed after computeLine: 10,02 against 1 × 10,00.
    QTest::newRow("stored taxable not price by quantity")
        << Setup([one](QSqlDatabase db) {
               const qint64 row = plainInvoice(db, HeaderRow(), one);
               update(db, s("UPDATE FATTURE SET TOT_UNITARIO = '10,02'"));
               return row;
           })
        << s("Riga 1: PrezzoTotale 10,02 diverso da prezzo scontato per quantità (10,00) (SdI "
             "00423)");
    // One day after kToday is refused as a future date.
    QTest::newRow("date after today") << Setup([one](QSqlDatabase db) {
        HeaderRow h;
        h.date = kToday.addDays(1);
        return plainInvoice(db, h, one);
    }) << s("Data del documento 13/12/2026 successiva a oggi (SdI 00403)");
    // A log row for number 57 of the same year, belonging to another document code, makes the
    // number taken.
    QTest::newRow("number exported for another document") << Setup([one](QSqlDatabase db) {
        test::insertRow(db, s("FATTURE_SDI"),
                        {{s("TIPO_DOC"), s("Fattura")},
                         {s("NUMERO"), 57},
                         {s("ANNO"), 2026},
                         {s("ID_DOC"), s("ALTRA")},
                         {s("FILE"), s("IT01234567897_00001.xml")}});
        return plainInvoice(db, HeaderRow(), one);
    }) << s("Numero 57 già esportato nell'anno 2026 per un altro documento (SdI 00404)");
    QTest::newRow("recipient code of 5 characters")
        << forCustomer(s("AZ"), s("UPDATE CLIENTI SET CODICE_DEST = 'ABC12' WHERE CODICE = 'AZ'"))
        << s("Codice destinatario \"ABC12\" non di 7 caratteri (SdI 00427)");
    QTest::newRow("PEC that is no address")
        << forCustomer(s("PEC"), s("UPDATE CLIENTI SET PEC = 'verdi.pec.it' WHERE CODICE = 'PEC'"))
        << s("Cliente: PEC \"verdi.pec.it\" non valida");
    QTest::newRow("XXXXXXX for an Italian customer")
        << forCustomer(s("AZ"), s("UPDATE CLIENTI SET CODICE_DEST = 'XXXXXXX' WHERE CODICE = 'AZ'"))
        << s("Codice destinatario XXXXXXX per un cliente non estero (SdI 00313)");
    // The same digits as a valid number with the last digit changed, so only the check digit
    // fails.
    QTest::newRow("customer VAT check digit")
        << forCustomer(s("AZ"), s("UPDATE CLIENTI SET P_IVA = '12345678901' WHERE CODICE = 'AZ'"))
        << s("Partita IVA del cliente 12345678901 non valida (SdI 00305)");
    QTest::newRow("customer tax code check character")
        << forCustomer(s("PR"),
                       s("UPDATE CLIENTI SET C_FISCALE = 'RSSMRA80A01H501X' WHERE CODICE = 'PR'"))
        << s("Codice Fiscale del cliente RSSMRA80A01H501X non valido (SdI 00306)");
    QTest::newRow("firm VAT check digit")
        << forCustomer(s("AZ"), s("UPDATE DITTA SET PARTITA_IVA = '01234567890'"))
        << s("Partita IVA della ditta 01234567890 non valida (SdI 00301)");
    QTest::newRow("firm tax code check character")
        << forCustomer(s("AZ"), s("UPDATE DITTA SET COD_FISCALE = 'RSSMRA80A01H501A'"))
        << s("Codice Fiscale della ditta RSSMRA80A01H501A non valido (SdI 00302)");
    QTest::newRow("customer with the firm's VAT number")
        << forCustomer(s("AZ"), s("UPDATE CLIENTI SET P_IVA = '01234567897' WHERE CODICE = 'AZ'"))
        << s("Cliente con la stessa Partita IVA della ditta (SdI 00471)");
    // Reverse charge and split payment together, found on the summary and not on a line.
    QTest::newRow("reverse charge with split payment") << Setup([](QSqlDatabase db) {
        HeaderRow h;
        h.customer = s("SP");
        return plainInvoice(db, h, {item(s("1"), s("10,00"), s("0"))});
    }) << s("Riepilogo IVA 0% N6.7: inversione contabile con scissione dei pagamenti (SdI 00420)");
    QTest::newRow("reverse charge to a private customer") << Setup([](QSqlDatabase db) {
        HeaderRow h;
        h.customer = s("PR");
        return plainInvoice(db, h, {item(s("1"), s("10,00"), s("0"))});
    }) << s("Riga 1: inversione contabile (N6.7) verso un cliente senza Partita IVA");
    QTest::newRow("flat rate with a taxed line")
        << withLines({item(s("1"), s("10,00"), s("22"))},
                     s("UPDATE DITTA SET REGIME_FISCALE = 'RF19'"))
        << s("Riga 1: aliquota IVA 22% in regime forfettario (RF19)");
    // A deferred invoice whose header names no transport document.
    QTest::newRow("deferred invoice without its transport document")
        << Setup([one](QSqlDatabase db) {
               HeaderRow h;
               h.kind = s("Fat.Diff.");
               return plainInvoice(db, h, one);
           })
        << s("Fattura differita senza il DdT che fattura");
    // The invoice is set back to not issued, with number 0.
    QTest::newRow("not issued") << Setup([one](QSqlDatabase db) {
        const qint64 row = plainInvoice(db, HeaderRow(), one);
        update(db, s("UPDATE ID_FATTURA SET stato_doc = 'Non emesso', num_fat = 0"));
        return row;
    }) << s("Documento non ancora emesso: manca il numero");
}

void TestFatturaPA::faults()
{
    QFETCH(Setup, setup);
    QFETCH(QString, message);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    baseFixture(db);
    const qint64 row = setup(db);
    QVERIFY(row > 0);
    // Snapshot of the log and the counters, so the test can show that a refusal changes neither.
    const QString before = test::dump(db, s("FATTURE_SDI")) + test::dump(db, s("NUMERI"));

    const fpa::ExportResult r = fpa::buildExport(db, row, s("00001"), kToday);
    QVERIFY(!r.ok());
    // A refused document yields no XML at all.
    QVERIFY(r.xml.isEmpty());
    QVERIFY(hasRefusal(r.faults));
    QVERIFY2(messages(r.faults).contains(message), qPrintable(faultText(r.faults)));
    // Refused before anything is numbered or logged.
    QCOMPARE(test::dump(db, s("FATTURE_SDI")) + test::dump(db, s("NUMERI")), before);
}

namespace {

// A sound value without a database: two rates and a 0% line with its Natura.
Invoice soundInvoice()
{
    // Three lines, one per rate: 10,00 at 22, 5,50 at 10, and 20,00 at 0 with N6.7. The summaries
    // and the total come from the program's own functions, so they are sound to begin with: 10,00
    // + 2,20 + 5,50 + 0,55 + 20,00 = 38,25.
    Invoice inv;
    inv.trasmittenteCodice = kFirmVat;
    inv.progressivoInvio = s("00001");
    inv.codiceDestinatario = s("ABC1234");
    inv.seller.idCodice = kFirmVat;
    inv.seller.denominazione = s("Rossi Impianti Srl");
    inv.seller.sede = {s("Via Roma 1"), s("20100"), s("Milano"), s("MI"), s("IT")};
    inv.buyer.idCodice = s("12345678903");
    inv.buyer.denominazione = s("Bianchi Spa");
    inv.buyer.sede = {s("Via Dante 5"), s("10100"), s("Torino"), s("TO"), s("IT")};
    inv.data = QDate(2026, 12, 10);
    inv.numero = s("57");
    const auto line = [](int n, qint64 cents, int rate, const QString &natura) {
        Line l;
        l.numero = n;
        l.descrizione = s("Posa");
        l.quantita = Decimal::fromInt(1);
        // Cents to Decimal units: one cent is 10000 millionths, so 550 cents are 5,50.
        l.prezzoUnitario = Decimal::fromUnits(cents * 10'000);
        l.prezzoTotale = l.prezzoUnitario;
        l.aliquota = rate;
        l.natura = natura;
        return l;
    };
    inv.lines = {line(1, 1000, 22, {}), line(2, 550, 10, {}), line(3, 2000, 0, s("N6.7"))};
    inv.summaries = summariesOf(inv.lines, false);
    inv.importoTotale = documentTotal(inv.summaries);
    return inv;
}

} // namespace

void TestFatturaPA::summaryFaults_data()
{
    using Change = std::function<void(Invoice &)>;
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("message");

    // Adding 20000 units puts 0,02 on the 22 % VAT: 2,22 against 22 % of 10,00, which is 2,20.
    QTest::newRow("VAT not the rate of the taxable")
        << Change([](Invoice &inv) { inv.summaries[0].imposta += Decimal::fromUnits(20'000); })
        << s("Riepilogo IVA 22%: Imposta 2,22 diversa dal 22% di 10,00 (SdI 00421)");
    QTest::newRow("taxable not the sum of its lines")
        << Change([](Invoice &inv) {
               // The taxable grows by 1,01, to 6,51. The VAT is then recomputed on it, so that
               // only the mismatch against the lines' 5,50 is reported.
               inv.summaries[1].imponibile += Decimal::fromUnits(1'010'000);
               inv.summaries[1].imposta =
                   vatAmount(inv.summaries[1].imponibile, Decimal::fromInt(10));
           })
        << s("Riepilogo IVA 10%: ImponibileImporto 6,51 diverso dalla somma delle righe 5,50 (SdI "
             "00422)");
    QTest::newRow("0% summary without Natura")
        << Change([](Invoice &inv) { inv.summaries[2].natura.clear(); })
        << s("Riepilogo IVA 0%: aliquota 0% senza Natura (SdI 00429)");
    QTest::newRow("Natura on a taxed summary")
        << Change([](Invoice &inv) { inv.summaries[0].natura = s("N4"); })
        << s("Riepilogo IVA 22% N4: Natura con aliquota diversa da 0 (SdI 00430)");
    QTest::newRow("rate without summary")
        << Change([](Invoice &inv) { inv.summaries.removeAt(1); })
        << s("Riga 2: manca il riepilogo dell'aliquota IVA 10% (SdI 00419)");
    QTest::newRow("Natura without summary")
        << Change([](Invoice &inv) { inv.summaries[2].natura = s("N6.3"); })
        << s("Riga 3: aliquota 0% e Natura N6.7 senza riepilogo (SdI 00443)");
    // A 4 % summary that no line uses.
    QTest::newRow("summary left over") << Change([](Invoice &inv) {
        Summary extra;
        extra.aliquota = 4;
        inv.summaries << extra;
    }) << s("Riepilogo IVA 4%: nessuna riga con questa aliquota e Natura (SdI 00444)");
}

void TestFatturaPA::summaryFaults()
{
    using Change = std::function<void(Invoice &)>;
    QFETCH(Change, change);
    QFETCH(QString, message);
    Invoice inv = soundInvoice();
    // The sound value must raise no refusal, so any fault found after the change comes from the
    // change.
    const QList<Fault> sound = checkInvoice(inv, {kToday, false});
    QVERIFY2(!hasRefusal(sound), qPrintable(faultText(sound)));
    change(inv);
    const QList<Fault> found = checkInvoice(inv, {kToday, false});
    QVERIFY2(messages(found).contains(message), qPrintable(faultText(found)));
}

void TestFatturaPA::tooManyLines()
{
    Invoice inv = soundInvoice();
    const Line first = inv.lines.first();
    inv.lines.clear();
    // One line more than kMaximumLines. The message gives 10000 lines against a limit of 9999.
    for (int i = 1; i <= kMaximumLines + 1; ++i) {
        Line l = first;
        l.numero = i;
        inv.lines << l;
    }
    // The summaries are rebuilt from the copied lines, so the line count is the only thing at
    // fault. After one line is removed, no refusal is left.
    inv.summaries = summariesOf(inv.lines, false);
    const QList<Fault> found = checkInvoice(inv, {kToday, false});
    QVERIFY2(
        messages(found).contains(s("Documento con 10000 righe: il file ne ammette al più 9999")),
        qPrintable(faultText(found)));
    inv.lines.removeLast();
    inv.summaries = summariesOf(inv.lines, false);
    QVERIFY(!hasRefusal(checkInvoice(inv, {kToday, false})));
}

void TestFatturaPA::warnings_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");
    const QList<LineRow> one = {item(s("1"), s("10,00"), s("22"))};

    QTest::newRow("invoice sent after 12 days") << Setup([one](QSqlDatabase db) {
        HeaderRow h;
        // Thirteen days before kToday is one day past the 12-day limit.
        h.date = kToday.addDays(-13);
        return plainInvoice(db, h, one);
    }) << s("Avviso: Fattura del 29/11/2026 trasmessa oltre 12 giorni dalla sua data");
    QTest::newRow("deferred invoice after the 15th of the next month")
        << Setup([one](QSqlDatabase db) {
               // The transport document is dated two months before kToday's month. The deadline is
               // the 15th of the month after it, and that day has passed.
               test::insertRow(
                   db, s("ID_DDT"),
                   {{s("ID"), s("T1")}, {s("num_ddt"), 3}, {s("DATA_EMISSIONE"), s("2026-10-30")}});
               HeaderRow h;
               h.kind = s("Fat.Diff.");
               h.ddt = s("T1");
               return plainInvoice(db, h, one);
           })
        << s("Avviso: Fattura differita del DdT n. 3 del 30/10/2026 trasmessa dopo il 15/11/2026");
    QTest::newRow("VAT customer without code nor PEC")
        << Setup([one](QSqlDatabase db) {
               // With no destination code and no PEC, the invoice still goes out, with only a
               // warning.
               update(db, s("UPDATE CLIENTI SET CODICE_DEST = NULL WHERE CODICE = 'AZ'"));
               return plainInvoice(db, HeaderRow(), one);
           })
        << s("Avviso: Cliente con Partita IVA senza codice destinatario né PEC: la fattura sarà "
             "nella sua "
             "area riservata");
}

void TestFatturaPA::warnings()
{
    QFETCH(Setup, setup);
    QFETCH(QString, message);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    baseFixture(db);
    const qint64 row = setup(db);
    // The setup's row is not checked here; an export that is not ok fails the test anyway.
    const fpa::ExportResult r = fpa::buildExport(db, row, s("00001"), kToday);
    // Warned only: the file is still made.
    QVERIFY2(r.ok(), qPrintable(faultText(r.faults)));
    // The warning must be one whole line of faultText. ok() stays true, so the file is still
    // written and validated.
    QVERIFY2(faultText(r.faults).split(QLatin1Char('\n')).contains(message),
             qPrintable(faultText(r.faults)));
    checkWithXmllint(r.xml);
}

void TestFatturaPA::reExportOfTheSameDocument()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    baseFixture(db);
    const qint64 row = plainInvoice(db, HeaderRow(), {item(s("1"), s("10,00"), s("22"))});
    // The first file was rejected by the exchange system: the same document goes out
    // again under a new progressive with its number and date unchanged.
    test::insertRow(db, s("FATTURE_SDI"),
                    {{s("TIPO_DOC"), s("Fattura")},
                     {s("NUMERO"), 57},
                     {s("ANNO"), 2026},
                     {s("ID_DOC"), s("f1 ")},
                     {s("FILE"), s("IT01234567897_00001.xml")}});
    const fpa::ExportResult r = fpa::buildExport(db, row, fpa::progressiveText(2), kToday);
    QVERIFY2(r.ok(), qPrintable(faultText(r.faults)));
    const QString xml = QString::fromUtf8(r.xml);
    QVERIFY(xml.contains(s("<ProgressivoInvio>00002</ProgressivoInvio>")));
    QVERIFY(xml.contains(s("<Numero>57</Numero>")));
    QVERIFY(xml.contains(s("<Data>2026-12-10</Data>")));
    // The same number a year later is another invoice, not a duplicate.
    QVERIFY(!fpa::numberTaken(db, s("Fattura"), s("F9"), 57, 2027));
    // With no document code given, the logged 57 counts as taken even when asked for the deferred
    // kind.
    QVERIFY(fpa::numberTaken(db, s("Fat.Diff."), QString(), 57, 2026));
}

void TestFatturaPA::invalidFileIsRefusedBySchema()
{
    Invoice inv = soundInvoice();
    QStringList errors;
    // writeInvoiceXml is validated directly, with no database involved.
    QVERIFY2(data::XmlSchema::fatturaPA().validate(writeInvoiceXml(inv), &errors),
             qPrintable(errors.join(QLatin1Char('\n'))));
    inv.buyer.sede.cap = s("1010"); // four digits: the schema takes five
    QVERIFY(!data::XmlSchema::fatturaPA().validate(writeInvoiceXml(inv), &errors));
    QVERIFY(!errors.isEmpty());
    QVERIFY2(errors.join(QLatin1Char(' ')).contains(s("CAP")),
             qPrintable(errors.join(QLatin1Char('\n'))));
    // A truncated document must also be refused, with errors reported.
    QVERIFY(!data::XmlSchema::fatturaPA().validate(QByteArrayLiteral("<p:Fattura"), &errors));
    QVERIFY(!errors.isEmpty());
}

void TestFatturaPA::exportWritesTheFileAndLogsIt()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    baseFixture(db);
    const qint64 row = plainInvoice(db, HeaderRow(), {item(s("1"), s("10,00"), s("22"))});
    const QDateTime now = test::TestEnv::fixedNow();

    // The export reads the progressive from NUMERI, writes the file under FatturePA in the data
    // folder, raises PROG_SDI to 1 and logs one row, stamped with the given time.
    const fpa::FileOutcome first = fpa::exportToFolder(db, env.folder(), row, now);
    QVERIFY2(first.status == fpa::FileOutcome::Written,
             qPrintable(first.message + faultText(first.faults)));
    QCOMPARE(first.fileName, s("IT01234567897_00001.xml"));
    QCOMPARE(first.path, QDir(env.folder()).filePath(s("FatturePA/IT01234567897_00001.xml")));
    QFile f(first.path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray xml = f.readAll();
    QVERIFY(xml.contains("<ProgressivoInvio>00001</ProgressivoInvio>"));
    checkWithXmllint(xml);
    QCOMPARE(data::scalar(db, s("SELECT PROG_SDI FROM NUMERI")).toInt(), 1);
    // The log row in column order: kind, number, year, document code, file name, time.
    QCOMPARE(test::dump(db, s("FATTURE_SDI")).trimmed(),
             s("Fattura|57|2026|F1|IT01234567897_00001.xml|2026-12-12T10:30:00"));

    // After a rejection: a new name, the same number and date.
    const fpa::FileOutcome second = fpa::exportToFolder(db, env.folder(), row, now);
    QVERIFY2(second.status == fpa::FileOutcome::Written,
             qPrintable(second.message + faultText(second.faults)));
    QCOMPARE(second.fileName, s("IT01234567897_00002.xml"));
    QVERIFY(QFile::exists(first.path));
    // The document code is matched without regard to case, and the latest file logged for it is
    // returned. Another code finds nothing.
    QCOMPARE(fpa::lastFile(db, s("Fattura"), s("f1"), 57, 2026), s("IT01234567897_00002.xml"));
    QVERIFY(fpa::lastFile(db, s("Fattura"), s("F2"), 57, 2026).isEmpty());

    // Past 35 the progressive goes on in base 36.
    update(db, s("UPDATE NUMERI SET PROG_SDI = 35"));
    QCOMPARE(fpa::exportToFolder(db, env.folder(), row, now).fileName,
             s("IT01234567897_00010.xml"));
}

void TestFatturaPA::refusedExportWritesNothing_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");
    const QList<LineRow> one = {item(s("1"), s("10,00"), s("22"))};
    QTest::newRow("another invoice with the number already exported")
        << Setup([one](QSqlDatabase db) {
               // F1 is exported elsewhere and the counter is reset to 0. F2 then reuses number 57
               // in the same year and must be refused before anything is written. The −1 makes the
               // row > 0 check fail if the first export does not write.
               const qint64 first = plainInvoice(db, HeaderRow(), one);
               QTemporaryDir elsewhere;
               if (fpa::exportToFolder(db, elsewhere.path(), first, test::TestEnv::fixedNow())
                       .status != fpa::FileOutcome::Written)
                   return qint64(-1);
               update(db, s("UPDATE NUMERI SET PROG_SDI = 0"));
               HeaderRow h;
               h.code = s("F2");
               return plainInvoice(db, h, one);
           })
        << s("Numero 57 già esportato nell'anno 2026 per un altro documento (SdI 00404)");
    QTest::newRow("refused document")
        << Setup([](QSqlDatabase db) { return plainInvoice(db, HeaderRow(), {}); })
        << s("Documento senza righe");
    // The invoice is sound; only the folder cannot be made.
    QTest::newRow("folder that cannot be made")
        << Setup([one](QSqlDatabase db) { return plainInvoice(db, HeaderRow(), one); })
        << s("Impossibile creare la cartella");
}

void TestFatturaPA::refusedExportWritesNothing()
{
    QFETCH(Setup, setup);
    QFETCH(QString, message);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    baseFixture(db);
    const qint64 row = setup(db);
    QVERIFY(row > 0);
    // Chosen by the data tag: a plain file put where the export folder goes blocks it.
    const bool blocked = QByteArray(QTest::currentDataTag()).startsWith("folder");
    if (blocked) {
        // A plain file where the folder should be.
        QFile in(fpa::exportFolder(env.folder()));
        QVERIFY(in.open(QIODevice::WriteOnly));
    }
    // Taken after the setup, so the log row from the first case's earlier export is part of the
    // snapshot.
    const QString before = test::dump(db, s("FATTURE_SDI")) + test::dump(db, s("NUMERI"));

    const fpa::FileOutcome r =
        fpa::exportToFolder(db, env.folder(), row, test::TestEnv::fixedNow());
    QVERIFY(r.status != fpa::FileOutcome::Written);
    // The expected text may come from a fault or from the outcome's own message.
    QVERIFY2((messages(r.faults) << r.message).join(QLatin1Char('\n')).contains(message),
             qPrintable(r.message + faultText(r.faults)));
    QCOMPARE(test::dump(db, s("FATTURE_SDI")) + test::dump(db, s("NUMERI")), before);
    // When the folder could be made, nothing may be left in it.
    if (!blocked)
        QVERIFY(QDir(fpa::exportFolder(env.folder())).isEmpty());
}

void TestFatturaPA::legalReferencesFitTheFile()
{
    // RiferimentoNormativo takes at most 100 Latin-1 characters; every specific Natura has one.
    for (const char *n :
         {"N1",   "N2.1", "N2.2", "N3.1", "N3.2", "N3.3", "N3.4", "N3.5", "N3.6", "N4", "N5",
          "N6.1", "N6.2", "N6.3", "N6.4", "N6.5", "N6.6", "N6.7", "N6.8", "N6.9", "N7"}) {
        const QString ref = legalReference(s(n));
        // Each subcode's reference must be non-empty, at most 100 characters and all Latin-1. The
        // generic N6 has none.
        QVERIFY2(!ref.isEmpty() && ref.size() <= 100 && isLatin1Text(ref), n);
    }
    QVERIFY(legalReference(s("N6")).isEmpty());
}

void TestFatturaPA::checkDigits_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("vat");
    QTest::addColumn<bool>("taxCode");
    // Eleven digits pass as a VAT number and also as a tax code.
    QTest::newRow("VAT number") << s("01234567897") << true << true;
    QTest::newRow("VAT number, wrong digit") << s("01234567890") << false << false;
    QTest::newRow("VAT number, letter") << s("0123456789A") << false << false;
    QTest::newRow("VAT number, short") << s("0123456789") << false << false;
    // A sixteen-character personal code passes only as a tax code. Lower case fails.
    QTest::newRow("person") << s("RSSMRA80A01H501U") << false << true;
    QTest::newRow("person, wrong character") << s("RSSMRA80A01H501V") << false << false;
    QTest::newRow("person, lower case") << s("rssmra80a01h501u") << false << false;
}

void TestFatturaPA::checkDigits()
{
    QFETCH(QString, code);
    QFETCH(bool, vat);
    QFETCH(bool, taxCode);
    QCOMPARE(isValidVatNumber(code), vat);
    QCOMPARE(isValidTaxCode(code), taxCode);
}

void TestFatturaPA::lineSaveKeepsTheNatura_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("natura");
    // Only a line at the 0% slot takes a Natura. Taxed lines, lines with no rate and lines whose
    // rate is in no slot save none.
    QTest::newRow("0% slot with its Natura") << s("0") << s("N6.7");
    QTest::newRow("taxed line") << s("22") << QString();
    QTest::newRow("no rate") << QString() << QString();
    QTest::newRow("rate of no slot") << s("5") << QString();
}

// The invoice screens save through saveNew and saveUpdate: each line takes the Natura of
// its rate's slot as the parameters hold it then.
void TestFatturaPA::lineSaveKeepsTheNatura()
{
    QFETCH(QString, rate);
    QFETCH(QString, natura);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    baseFixture(db);
    namespace store = data::documents;
    store::DocumentHeader h;
    h.ID = s("F9");
    h.ID_CLIENTE = s("AZ");
    h.TIPO_DOC = s("Fattura");
    docs::DocumentLine l;
    l.qt = s("1");
    l.articolo = s("Posa");
    l.unitario = s("10,00");
    l.percentIva = rate;
    // saveNew must write the Natura at once, read from the parameters as they stand.
    QVERIFY(store::saveNew(db, store::Kind::Invoice, h, {l}).ok());
    const auto stored = [&] {
        return data::scalar(db, s("SELECT NATURA FROM FATTURE WHERE ID = 'F9'")).toString();
    };
    QCOMPARE(stored(), natura);
    // A change of the parameters reaches the line at its next save.
    update(db, s("UPDATE PREFERENZE_EURO SET NATURA4 = 'n2.2'"));
    QCOMPARE(stored(), natura);
    QVERIFY(store::saveUpdate(db, store::Kind::Invoice, h, {l}).ok());
    QCOMPARE(stored(), natura.isEmpty() ? QString() : s("N2.2"));
    // Transport documents keep no Natura.
    h.ID = s("T9");
    // Even at 0%, a transport document's line is saved without a Natura.
    QVERIFY(store::saveNew(db, store::Kind::Transport, h, {l}).ok());
    QVERIFY(data::scalar(db, s("SELECT NATURA FROM FATTURE WHERE ID = 'T9'")).toString().isEmpty());
}

void TestFatturaPA::checkBeforeIssueWritesNothing_data()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    QTest::newRow("accepted") << s("AZ") << QString();
    // A customer with neither a VAT number nor a tax code.
    QTest::newRow("customer without codes") << s("NONE") << s("(SdI 00417)");
    // A customer code that is not in CLIENTI.
    QTest::newRow("unknown customer") << s("ZZ") << s("non presente in anagrafica");
}

// The checks of a print see the document numbered and dated as the issue will leave it,
// and leave every table as it was.
void TestFatturaPA::checkBeforeIssueWritesNothing()
{
    QFETCH(QString, customer);
    QFETCH(QString, refusal);
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    baseFixture(db);
    test::insertRow(db, s("CLIENTI"),
                    {{s("CODICE"), s("NONE")},
                     {s("RAG_SOC"), s("Senza codici")},
                     {s("INDIRIZZO"), s("Via Po 1")},
                     {s("CITTA"), s("Asti")},
                     {s("CAP"), s("14100")},
                     {s("PROV"), s("AT")}});
    storeLines(db, s("F2"), {item(s("2"), s("10,00"), s("22"))});
    // The header is not issued and has no number yet.
    test::insertRow(db, s("ID_FATTURA"),
                    {{s("ID"), s("F2")},
                     {s("ID_CLIENTE"), customer},
                     {s("TIPO_DOC"), s("Fattura")},
                     {s("stato_doc"), s("Non emesso")}});
    // Sets the first counter to 41. The number check further down, with 42, shows that the print
    // would take 42.
    QVERIFY(data::documents::writeCounters(db, {41, 0, 0}).ok());
    namespace store = data::documents;
    store::IssueRequest r;
    r.kind = store::IssueKind::Invoice;
    r.code = s("F2");
    r.date = kToday;
    r.PAGAMENTO = s("CONTANTI");
    // The four tables the issue would touch are dumped before and after. The check must leave them
    // identical and no transaction open.
    const auto tables = {s("ID_FATTURA"), s("FATTURE"), s("NUMERI"), s("FATTURE_SDI")};
    QString before;
    for (const QString &t : tables)
        before += test::dump(db, t);
    const QList<Fault> faults = fpa::checkBeforeIssue(db, r, kToday);
    QString after;
    for (const QString &t : tables)
        after += test::dump(db, t);
    QCOMPARE(after, before);
    QVERIFY(!data::dialect::inTransaction(db));
    if (refusal.isEmpty()) {
        QVERIFY2(!hasRefusal(faults), qPrintable(faultText(faults)));
    } else {
        QVERIFY(hasRefusal(faults));
        QVERIFY2(faultText(faults).contains(refusal), qPrintable(faultText(faults)));
    }
    // The number the print would give is checked: taken by another exported document of
    // the year, it is refused.
    if (refusal.isEmpty()) {
        // An exported document of the year already holds 42, so the number the print would give is
        // refused.
        update(db, s("INSERT INTO FATTURE_SDI (TIPO_DOC, NUMERO, ANNO, ID_DOC, FILE, DATA_ORA) "
                     "VALUES ('Fattura', 42, 2026, 'OLD', 'x.xml', '2026-01-01T00:00:00')"));
        QVERIFY(faultText(fpa::checkBeforeIssue(db, r, kToday)).contains(s("(SdI 00404)")));
    }
    // Receipts make no e-invoice.
    r.kind = store::IssueKind::Receipt;
    // For a receipt the check returns no faults at all.
    QVERIFY(fpa::checkBeforeIssue(db, r, kToday).isEmpty());
}

void TestFatturaPA::deferredInvoiceStoredWithItsLines()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    baseFixture(db);
    test::insertRow(db, s("ID_DDT"),
                    {{s("ID"), s("T1")},
                     {s("ID_CLIENTE"), s("AZ")},
                     {s("stato_doc"), s("Emesso")},
                     {s("num_ddt"), 7},
                     {s("DATA_EMISSIONE"), s("2026-12-01")}});
    namespace store = data::documents;
    store::DeferredInvoice d;
    d.num_fat = 57;
    d.DATA_EMISSIONE = kToday;
    d.ID_CLIENTE = s("AZ");
    d.PAGAMENTO = s("CONTANTI");
    d.ID_DDT = s("T1");
    docs::DocumentLine l;
    l.qt = s("2");
    l.articolo = s("Cavo");
    l.unitario = s("10,00");
    // A 0% line. writeDeferredInvoice must store it with the slot's N6.7.
    l.percentIva = s("0");
    docs::computeLine(docs::DocumentKind::Invoice, l, rates());
    d.lines = {l};
    // The code is FD, then the year of the date, then the number.
    QCOMPARE(store::deferredCode(kToday, 57), s("FD202657"));
    QVERIFY(store::writeDeferredInvoice(db, d).ok());
    QCOMPARE(data::scalar(db, s("SELECT NATURA FROM FATTURE WHERE ID = 'FD202657'")).toString(),
             s("N6.7"));
    // The stored invoice is found again by kind, number and year. A negative rowId comes with a
    // message.
    const auto at = fpa::locate(db, s("Fat.Diff."), 57, 2026);
    QVERIFY2(at.rowId >= 0, qPrintable(at.message));
    const fpa::ExportResult r = fpa::buildExport(db, at.rowId, s("00001"), kToday);
    QVERIFY2(r.ok(), qPrintable(faultText(r.faults) + r.schemaErrors.join(s("\n"))));
    QVERIFY(r.xml.contains("<NumeroDDT>7</NumeroDDT>"));
    QVERIFY(r.xml.contains("<DataDDT>2026-12-01</DataDDT>"));
    checkWithXmllint(r.xml);
    // The same number again (a counter set back by hand): refused, the first row kept whole.
    const QString before = test::dump(db, s("ID_FATTURA")) + test::dump(db, s("FATTURE"));
    const store::Result again = store::writeDeferredInvoice(db, d);
    QVERIFY(!again.ok());
    QVERIFY(again.message.contains(s("FD202657")));
    QCOMPARE(test::dump(db, s("ID_FATTURA")) + test::dump(db, s("FATTURE")), before);
}

// The export of selected rows: one row whose log cannot be written takes back its own
// progressive and file, the rows around it keep theirs, and the names stay consecutive.
void TestFatturaPA::rowsExportedEachOnItsOwn()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    baseFixture(db);
    QList<qint64> rows;
    for (int n = 1; n <= 3; ++n) {
        HeaderRow h;
        h.code = QStringLiteral("F%1").arg(n);
        // Three invoices, F1, F2 and F3, numbered 57, 58 and 59.
        h.number = 56 + n;
        rows << plainInvoice(db, h, {item(s("1"), s("10,00"), s("22"))});
    }
    // The trigger aborts only F2's log insert, so F2's export fails after its file and progressive
    // are prepared.
    update(db, s("CREATE TRIGGER fail_f2 BEFORE INSERT ON FATTURE_SDI WHEN NEW.ID_DOC = 'F2' "
                 "BEGIN SELECT RAISE(ABORT, 'disco pieno'); END"));
    const QList<fpa::RowExport> out =
        fpa::exportRows(db, env.folder(), rows, test::TestEnv::fixedNow());
    QCOMPARE(out.size(), 3);
    QCOMPARE(out[0].outcome.fileName, s("IT01234567897_00001.xml"));
    QCOMPARE(out[1].outcome.status, fpa::FileOutcome::Failed);
    QVERIFY2(out[1].outcome.message.contains(s("disco pieno")), qPrintable(out[1].outcome.message));
    // F2 hands its progressive back, so F3 takes 00002. The counter ends at 2, with two log rows
    // and two files.
    QCOMPARE(out[2].outcome.fileName, s("IT01234567897_00002.xml"));
    QVERIFY(fpa::anyNotWritten(out));
    QCOMPARE(data::scalar(db, s("SELECT PROG_SDI FROM NUMERI")).toInt(), 2);
    QCOMPARE(test::count(db, s("FATTURE_SDI")), 2);
    QCOMPARE(QDir(fpa::exportFolder(env.folder())).entryList(QDir::Files),
             (QStringList{s("IT01234567897_00001.xml"), s("IT01234567897_00002.xml")}));
    QVERIFY(!data::dialect::inTransaction(db));
    // The report has a line for each row: the failed one is not exported, with the reason, and the
    // others name their files.
    const QString report = fpa::exportReport(out);
    QVERIFY2(report.contains(s("Fattura n. 58 del 10/12/2026: non esportato, ")),
             qPrintable(report));
    QVERIFY(report.contains(s("Fattura n. 59 del 10/12/2026: scritto IT01234567897_00002.xml")));
}

QTEST_MAIN(TestFatturaPA)
#include "tst_fatturapa.moc"
