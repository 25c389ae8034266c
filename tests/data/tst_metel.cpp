// Metel price lists read from their bytes, the net purchase price after the firm's
// discounts, the discount table, and the generator's lists read back.
#include "core/listprices.h"
#include "data/database.h"
#include "data/discounts.h"
#include "data/metel.h"
#include "data/schema.h"
#include "metelfile.h"
#include "support/testenv.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane;
using core::CascadeDiscount;
using core::Decimal;
using data::metel::Encoding;
using data::metel::Layout;

namespace {

// Parses a plain decimal literal. A mistyped one stops the run through qFatal instead of becoming
// zero.
Decimal dec(const char *plain)
{
    Decimal d;
    if (!Decimal::parsePlain(QString::fromLatin1(plain), &d))
        qFatal("not a number: %s", plain);
    return d;
}

// Twelve digits and their EAN check digit.
QByteArray ean(const QByteArray &twelve)
{
    // Worked for 800123456001: digits at even indexes weigh 1 and odd ones 3, summing to
    // 8+3+2+9+4+15+6+3 = 50, so the check digit is (10 - 0) % 10 = 0; the outer modulo turns 10
    // into 0.
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (twelve.at(i) - '0') * (i % 2 == 0 ? 1 : 3);
    return twelve + char('0' + (10 - sum % 10) % 10);
}

// Writes a field at its 1-based position, over what was there.
void put(QByteArray &line, int from, const QByteArray &value)
{
    // Pads with blanks when the line ends before the field does: put(b, 233, "C") on a 100-byte
    // line first appends 133 blanks.
    if (line.size() < from - 1 + value.size())
        line.append(QByteArray(from - 1 + value.size() - line.size(), ' '));
    // Position 4 is index 3. Exactly value.size() bytes are replaced, so the length changes only
    // when padding was needed.
    line.replace(from - 1, value.size(), value);
}

// A sound item line, padded to its layout; the cases overwrite the field they test.
QByteArray item(const QByteArray &code = "IN0000012-34/A", Layout layout = Layout::V020)
{
    // 177 bytes for 020 and 233 for 021. The fields, as the reader is tested on them: brand 1-3,
    // code 4-19, EAN 20-32, description 33-75, quantities from 76, prices at 98 and 109 with two
    // implied decimals, multiplier 120, currency 126, unit 129, kit 132, state 133, date 134,
    // discount family 142, statistical family 160-177.
    QByteArray b(layout == Layout::V021 ? 233 : 177, ' ');
    put(b, 1, "ARX");
    put(b, 4, code);
    put(b, 20, ean("800123456001"));
    put(b, 33, "Interruttore unipolare 16A");
    put(b, 76, "00010");
    put(b, 81, "00002");
    put(b, 86, "00004");
    put(b, 91, "000500");
    put(b, 97, "A");
    put(b, 98, "00000000600");
    put(b, 109, "00000001000");
    put(b, 120, "000001");
    put(b, 126, "EUR");
    put(b, 129, "PCE");
    put(b, 132, "0");
    put(b, 133, "1");
    put(b, 134, "20250310");
    put(b, 142, "ARXINT");
    put(b, 160, "STINT");
    // Only the longer layout has the electrocod at 178, another barcode at 198 and that barcode's
    // type in its last byte, 233.
    if (layout == Layout::V021) {
        put(b, 178, "EC000123");
        put(b, 198, "ARXIN0000012");
        put(b, 233, "C");
    }
    return b;
}

// Takes the line by value so one sound item can be varied case by case.
QByteArray withField(QByteArray line, int from, const QByteArray &value)
{
    put(line, from, value);
    return line;
}

QByteArray header(const QByteArray &version = "020")
{
    // A 136-byte header with the layout version at 126-128; header("   ") leaves it blank.
    QByteArray b(136, ' ');
    put(b, 1, "LISTINO METEL");
    put(b, 21, "GRS");
    put(b, 24, "01234567897");
    put(b, 35, "000042");
    put(b, 41, "20260101");
    put(b, 49, "20251215");
    put(b, 57, "Listino generale");
    put(b, 126, version);
    put(b, 129, "20260201");
    return b;
}

// CR LF ends every line, the last one included.
QByteArray file(const QByteArray &head, const QList<QByteArray> &lines)
{
    QByteArray out = head + "\r\n";
    for (const QByteArray &l : lines)
        out += l + "\r\n";
    return out;
}

// Drops trailing blanks, as real files do.
QByteArray rtrim(QByteArray b)
{
    while (b.endsWith(' '))
        b.chop(1);
    return b;
}

// Joins line numbers and reasons into one text for a failing check's message.
QString reasons(const QList<data::metel::LineProblem> &problems)
{
    QStringList out;
    for (const auto &p : problems)
        out << QString::number(p.line) + QStringLiteral(": ") + p.reason;
    return out.join(QStringLiteral("; "));
}

} // namespace

class TestMetel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void readsEveryFieldOfBothLayouts_data();
    void readsEveryFieldOfBothLayouts();
    void lineEndings_data();
    void lineEndings();
    void unitPrices_data();
    void unitPrices();
    void refusesBadLinesAndReadsTheRest_data();
    void refusesBadLinesAndReadsTheRest();
    void refusesWhatIsNoPriceList_data();
    void refusesWhatIsNoPriceList();
    void eanKeptAndChecked_data();
    void eanKeptAndChecked();
    void cancelledItemsAreReported();
    void textArrivesAsWritten_data();
    void textArrivesAsWritten();
    void readsDiscountFamilies();

    void netPrice_data();
    void netPrice();
    void discountText_data();
    void discountText();

    void discountTableSavedAndReadBack();
    void discountTableRefusesBadRowsWritingNone();
    void upgradeAddsTheDiscountTable();
    void netUnitCostOfListItems();
    void familiesOfferedBesideSavedDiscounts();

    void generatedListsReadBack_data();
    void generatedListsReadBack();
};

// ---- Reader ---------------------------------------------------------------------

void TestMetel::readsEveryFieldOfBothLayouts_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("with021");

    QTest::newRow("020") << QByteArray("020") << item() << false;
    QTest::newRow("021") << QByteArray("021") << item("IN0000012-34/A", Layout::V021) << true;
    // Real files trim trailing blanks: the families and the 021 fields still come out.
    QTest::newRow("020 trimmed") << QByteArray("020")
                                 << rtrim(withField(item(), 160, QByteArray(18, ' '))) << false;
    // The trimmed line ends where the other barcode's text ends, so its barcode type is expected
    // empty.
    QTest::newRow("021 trimmed") << QByteArray("021")
                                 << rtrim(withField(item("IN0000012-34/A", Layout::V021), 233, " "))
                                 << true;
    // A 021 line under a 020 header: its length tells.
    QTest::newRow("021 line, 020 header")
        << QByteArray("020") << item("IN0000012-34/A", Layout::V021) << true;
    // No version in the header: the line length decides.
    QTest::newRow("no version, 021 length")
        << QByteArray("   ") << item("IN0000012-34/A", Layout::V021) << true;
}

void TestMetel::readsEveryFieldOfBothLayouts()
{
    QFETCH(QByteArray, version);
    QFETCH(QByteArray, line);
    QFETCH(bool, with021);

    const auto list = data::metel::readPriceList(file(header(version), {line}));
    QVERIFY(list.isPriceList);
    QVERIFY2(list.refused.isEmpty(), qPrintable(reasons(list.refused)));
    QCOMPARE(list.items.size(), 1);
    const auto &h = list.header;
    QCOMPARE(h.company, QStringLiteral("GRS"));
    QCOMPARE(h.vatNumber, QStringLiteral("01234567897"));
    QCOMPARE(h.listNumber, QStringLiteral("000042"));
    QCOMPARE(h.validFrom, QDate(2026, 1, 1));
    QCOMPARE(h.lastChange, QDate(2025, 12, 15));
    QCOMPARE(h.description, QStringLiteral("Listino generale"));
    QCOMPARE(h.resellerValidFrom, QDate(2026, 2, 1));

    const auto &i = list.items.first();
    QCOMPARE(i.line, 2);
    QCOMPARE(i.brand, QStringLiteral("ARX"));
    QCOMPARE(i.code, QStringLiteral("IN0000012-34/A"));
    QCOMPARE(i.ean, QString::fromLatin1(ean("800123456001")));
    QVERIFY(i.eanValid);
    QCOMPARE(i.description, QStringLiteral("Interruttore unipolare 16A"));
    QCOMPARE(i.cartonQuantity, 10);
    QCOMPARE(i.orderMultiple, 2);
    QCOMPARE(i.minimumOrder, 4);
    QCOMPARE(i.maximumQuantity, 500);
    QCOMPARE(i.leadTime, QStringLiteral("A"));
    // "00000000600" with two implied decimals is 6, and "00000001000" is 10.
    QCOMPARE(i.resellerPrice, dec("6"));
    QCOMPARE(i.publicPrice, dec("10"));
    QCOMPARE(i.multiplier, 1);
    QCOMPARE(i.currency, QStringLiteral("EUR"));
    QCOMPARE(i.unit, QStringLiteral("PCE"));
    // Kit "0" reads as false, and state "1" as 1.
    QVERIFY(!i.kit);
    QCOMPARE(i.state, 1);
    QCOMPARE(i.lastChange, QDate(2025, 3, 10));
    QCOMPARE(i.discountFamily, QStringLiteral("ARXINT"));
    // Empty only for the trimmed 020 row, whose statistical family was blanked; every other row
    // keeps STINT.
    QCOMPARE(i.statisticalFamily,
             QString(version == "020" && !with021 && line.size() < 177 ? "" : "STINT"));
    QCOMPARE(i.electrocod, with021 ? QStringLiteral("EC000123") : QString());
    QCOMPARE(i.otherBarcode, with021 ? QStringLiteral("ARXIN0000012") : QString());
    // The barcode type comes out only when the line reaches byte 233.
    QCOMPARE(i.barcodeType, QString(with021 && line.size() == 233 ? "C" : ""));
}

void TestMetel::lineEndings_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // a is trimmed and b is full length, so each line ending follows both a short line and a full
    // one.
    const QByteArray h = header(), a = rtrim(item("A1")), b = item("B2");
    QTest::newRow("CR LF") << h + "\r\n" + a + "\r\n" + b + "\r\n";
    QTest::newRow("LF") << h + "\n" + a + "\n" + b + "\n";
    QTest::newRow("CR") << h + "\r" + a + "\r" + b + "\r";
    QTest::newRow("no last end") << h + "\r\n" + a + "\r\n" + b;
    // The 0x1A after the last line end must end the data, not become a third line.
    QTest::newRow("end-of-file mark") << h + "\r\n" + a + "\r\n" + b + "\r\n\x1a";
}

void TestMetel::lineEndings()
{
    QFETCH(QByteArray, bytes);
    const auto list = data::metel::readPriceList(bytes);
    QVERIFY2(list.refused.isEmpty(), qPrintable(reasons(list.refused)));
    QCOMPARE(list.items.size(), 2);
    QCOMPARE(list.items.at(0).line, 2);
    QCOMPARE(list.items.at(0).code, QStringLiteral("A1"));
    QCOMPARE(list.items.at(1).line, 3);
    // The last item's last field must read STINT in every row, so no line-end byte or end mark is
    // taken into it.
    QCOMPARE(list.items.at(1).statisticalFamily, QStringLiteral("STINT"));
}

void TestMetel::unitPrices_data()
{
    QTest::addColumn<QByteArray>("reseller");
    QTest::addColumn<QByteArray>("publicPrice");
    QTest::addColumn<QByteArray>("multiplier");
    QTest::addColumn<Decimal>("unitReseller");
    QTest::addColumn<Decimal>("unitPublic");
    QTest::addColumn<Decimal>("base");

    // A price divided by the multiplier gives the unit price: "00000001250" is 12.50 for one unit.
    // The base is the reseller unit price unless that is zero.
    QTest::newRow("one unit") << QByteArray("00000001250") << QByteArray("00000002000")
                              << QByteArray("000001") << dec("12.5") << dec("20") << dec("12.5");
    // Cables priced per 100 metres: 123,45 printed is 1,2345 a metre, kept exact.
    QTest::newRow("per 100") << QByteArray("00000012345") << QByteArray("00000020000")
                             << QByteArray("000100") << dec("1.2345") << dec("2") << dec("1.2345");
    // 9.99 for ten units is 0.999 each.
    QTest::newRow("per 10") << QByteArray("00000000999") << QByteArray("00000001500")
                            << QByteArray("000010") << dec("0.999") << dec("1.5") << dec("0.999");
    // 0.01 for a thousand units is 0.00001 each, which no rounding may lose.
    QTest::newRow("per 1000, tiny")
        << QByteArray("00000000001") << QByteArray("00000000003") << QByteArray("001000")
        << dec("0.00001") << dec("0.00003") << dec("0.00001");
    // Public lists: no reseller price, the public price is the base.
    QTest::newRow("reseller 0") << QByteArray("00000000000") << QByteArray("00000012345")
                                << QByteArray("000100") << dec("0") << dec("1.2345")
                                << dec("1.2345");
    // Blanks read as 0, so the base falls back to the public 8.
    QTest::newRow("reseller blank") << QByteArray("           ") << QByteArray("00000000800")
                                    << QByteArray("000001") << dec("0") << dec("8") << dec("8");
    // A blank multiplier counts as one, not as the refused 0.
    QTest::newRow("multiplier blank is one")
        << QByteArray("00000000700") << QByteArray("00000000900") << QByteArray("      ")
        << dec("7") << dec("9") << dec("7");
}

void TestMetel::unitPrices()
{
    QFETCH(QByteArray, reseller);
    QFETCH(QByteArray, publicPrice);
    QFETCH(QByteArray, multiplier);
    // Only the three price fields of the sound item are changed.
    QByteArray line = item();
    put(line, 98, reseller);
    put(line, 109, publicPrice);
    put(line, 120, multiplier);
    const auto list = data::metel::readPriceList(file(header(), {line}));
    QVERIFY2(list.refused.isEmpty(), qPrintable(reasons(list.refused)));
    QCOMPARE(list.items.size(), 1);
    const auto &i = list.items.first();
    QTEST(i.unitResellerPrice(), "unitReseller");
    QTEST(i.unitPublicPrice(), "unitPublic");
    QTEST(i.unitBasePrice(), "base");
}

void TestMetel::refusesBadLinesAndReadsTheRest_data()
{
    QTest::addColumn<QByteArray>("bad");
    QTest::addColumn<QString>("reason");

    QTest::newRow("truncated") << item().left(100)
                               << QStringLiteral("Riga troncata: 100 caratteri");
    // A letter inside the reseller price.
    QTest::newRow("letters in reseller price")
        << withField(item("X1"), 98, "000000012A0")
        << QStringLiteral("Prezzo al rivenditore non numerico");
    // A letter O stands where a zero belongs, here and in the quantity, date and multiplier cases.
    QTest::newRow("letters in public price") << withField(item("X1"), 109, "0000000O100")
                                             << QStringLiteral("Prezzo al pubblico non numerico");
    // 31 February is eight digits but no date.
    QTest::newRow("date that does not exist")
        << withField(item("X1"), 134, "20250231")
        << QStringLiteral("Data di ultima variazione inesistente");
    QTest::newRow("date with letters") << withField(item("X1"), 134, "2025O301")
                                       << QStringLiteral("Data di ultima variazione inesistente");
    // The prices are divided by the multiplier, so 0 is refused.
    QTest::newRow("multiplier 0") << withField(item("X1"), 120, "000000")
                                  << QStringLiteral("Moltiplicatore del prezzo 0");
    QTest::newRow("multiplier with letters")
        << withField(item("X1"), 120, "0001O0")
        << QStringLiteral("Moltiplicatore del prezzo non numerico");
    // Seventeen characters push the rest of the line one place along.
    QTest::newRow("code longer than the field")
        << item("ABCDEFGHIJKLMNOP").insert(19, 'Q')
        << QStringLiteral("Codice prodotto più lungo di 16 caratteri");
    // With the families blanked and trimmed, the line is 141 bytes, plus Q makes 142, so it is not
    // over length and the refusal comes from the code itself.
    QTest::newRow("code longer, trimmed line")
        << rtrim(withField(item("ABCDEFGHIJKLMNOP"), 142, QByteArray(36, ' ')).insert(19, 'Q'))
        << QStringLiteral("Codice prodotto più lungo di 16 caratteri");
    // item() repeats the brand and code of the first line.
    QTest::newRow("duplicate code")
        << item() << QStringLiteral("Codice duplicato: ARX IN0000012-34/A, già alla riga 2");
    // 177 bytes plus the 5 of EXTRA gives the 182 reported.
    QTest::newRow("line too long")
        << item("X1") + "EXTRA" << QStringLiteral("Riga troppo lunga: 182 caratteri invece di 177");
    QTest::newRow("no brand") << withField(item("X1"), 1, "   ")
                              << QStringLiteral("Marca mancante");
    QTest::newRow("no code") << withField(item("X1"), 4, QByteArray(16, ' '))
                             << QStringLiteral("Codice prodotto mancante");
    QTest::newRow("quantity with letters")
        << withField(item("X1"), 76, "0001O")
        << QStringLiteral("Quantità per confezione non numerica");
    // A digit pushed into the currency field makes the currency invalid.
    QTest::newRow("shifted currency")
        << withField(item("X1"), 126, "1EU") << QStringLiteral("Valuta non valida");
    QTest::newRow("state not a digit")
        << withField(item("X1"), 133, "X") << QStringLiteral("Stato dell'articolo non valido");
}

void TestMetel::refusesBadLinesAndReadsTheRest()
{
    QFETCH(QByteArray, bad);
    QFETCH(QString, reason);
    const auto list =
        data::metel::readPriceList(file(header(), {item(), bad, item("IN0000099-01/B")}));
    QVERIFY(list.isPriceList);
    QCOMPARE(list.refused.size(), 1);
    QCOMPARE(list.refused.first().line, 3);
    QVERIFY2(list.refused.first().reason.startsWith(reason),
             qPrintable(list.refused.first().reason));
    // Nothing of the bad line is taken, the lines around it are.
    QCOMPARE(list.items.size(), 2);
    QCOMPARE(list.items.at(0).line, 2);
    QCOMPARE(list.items.at(1).line, 4);
    QCOMPARE(list.items.at(1).code, QStringLiteral("IN0000099-01/B"));
}

void TestMetel::refusesWhatIsNoPriceList_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    const QString notMetel = QStringLiteral("Non è un listino Metel");
    // An empty file is refused with a reason of its own; every other row gets the same reason.
    QTest::newRow("empty") << QByteArray() << QStringLiteral("Il file è vuoto");
    QTest::newRow("csv") << QByteArray("codice;descrizione;prezzo\r\nA1;Presa;1,20\r\n")
                         << notMetel;
    QTest::newRow("families file")
        << QByteArray("FAMIGLIE DI SCONTO  020\r\nGRSARXARXINT\r\n") << notMetel;
    // The explicit size of 16 keeps the NUL bytes in the array.
    QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) << notMetel;
    // A blank first line comes before a valid header, so the header must be the very first line.
    QTest::newRow("header late") << QByteArray("\r\n") + header() + "\r\n" + item() << notMetel;
}

void TestMetel::refusesWhatIsNoPriceList()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const auto list = data::metel::readPriceList(bytes);
    QVERIFY(!list.isPriceList);
    QVERIFY(list.items.isEmpty());
    QCOMPARE(list.refused.size(), 1);
    QCOMPARE(list.refused.first().line, 1);
    QVERIFY2(list.refused.first().reason.startsWith(reason),
             qPrintable(list.refused.first().reason));
}

void TestMetel::eanKeptAndChecked_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QString>("ean");
    QTest::addColumn<bool>("valid");

    const QByteArray good = ean("800123456001");
    QByteArray wrong = good;
    // Adds one to the last digit, modulo 10, so only the check digit is wrong.
    wrong[12] = char('0' + (good.at(12) - '0' + 1) % 10);
    QTest::newRow("valid") << good << QString::fromLatin1(good) << true;
    QTest::newRow("wrong check digit") << wrong << QString::fromLatin1(wrong) << false;
    // All zeros and all blanks both mean no EAN: it is kept empty and not counted as wrong.
    QTest::newRow("zeros") << QByteArray("0000000000000") << QString() << true;
    QTest::newRow("blanks") << QByteArray(13, ' ') << QString() << true;
    // EAN-8 codes pass both zero padded and left aligned, with trailing blanks dropped.
    QTest::newRow("EAN-8 zero padded")
        << QByteArray("0000096385074") << QStringLiteral("0000096385074") << true;
    QTest::newRow("EAN-8 left aligned")
        << QByteArray("96385074     ") << QStringLiteral("96385074") << true;
    // A field that is not all digits is kept as written and marked invalid.
    QTest::newRow("not digits") << QByteArray("12345-6789   ") << QStringLiteral("12345-6789")
                                << false;
}

void TestMetel::eanKeptAndChecked()
{
    QFETCH(QByteArray, field);
    QFETCH(QString, ean);
    QFETCH(bool, valid);
    const auto list = data::metel::readPriceList(file(header(), {withField(item(), 20, field)}));
    QVERIFY2(list.refused.isEmpty(), qPrintable(reasons(list.refused)));
    QCOMPARE(list.items.size(), 1);
    QCOMPARE(list.items.first().ean, ean);
    QCOMPARE(list.items.first().eanValid, valid);
    // A wrong one is taken, with a remark naming its line.
    QCOMPARE(list.remarks.size(), valid ? 0 : 1);
    if (!valid) {
        QCOMPARE(list.remarks.first().line, 2);
        // The remark names the EAN itself.
        QVERIFY(list.remarks.first().reason.contains(ean));
    }
}

void TestMetel::cancelledItemsAreReported()
{
    // State 9 in A2 marks it cancelled.
    const auto list = data::metel::readPriceList(
        file(header(), {item("A1"), withField(item("A2"), 133, "9"), item("A3")}));
    // Cancelled items stay in the list, are counted apart and are reported as a remark on their
    // line.
    QCOMPARE(list.items.size(), 3);
    QCOMPARE(list.cancelledCount(), 1);
    QVERIFY(list.items.at(1).cancelled());
    QCOMPARE(list.items.at(1).state, 9);
    QCOMPARE(list.items.at(1).unitBasePrice(), dec("6")); // still priced
    QCOMPARE(list.remarks.size(), 1);
    QCOMPARE(list.remarks.first().line, 3);
    QCOMPARE(list.remarks.first().reason, QStringLiteral("Articolo annullato (stato 9): ARX A2"));
}

void TestMetel::textArrivesAsWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("text");

    // The encodings travel through the table as int and are cast back in the test.
    const int iso = int(Encoding::Iso885915);
    const int win = int(Encoding::Windows1252);
    QTest::newRow("apostrophe, percent, quote")
        << QByteArray("Plafoniera d'emergenza 100% \"SE\"") << iso
        << QStringLiteral("Plafoniera d'emergenza 100% \"SE\"");
    // Quotes and SQL words in a description come through unchanged.
    QTest::newRow("SQL-looking") << QByteArray("x'); DROP TABLE ARTICOLI_EURO; --") << iso
                                 << QStringLiteral("x'); DROP TABLE ARTICOLI_EURO; --");
    QTest::newRow("accented letters") << QByteArray("Rel\xe8 pi\xf9 citt\xe0 \xd8 20 1,5mm\xb2")
                                      << iso << QStringLiteral("Relè più città Ø 20 1,5mm²");
    QTest::newRow("euro sign ISO 8859-15")
        << QByteArray("Prezzo \xa4/pz \xbd \xbe") << iso << QStringLiteral("Prezzo €/pz œ Ÿ");
    // Bytes that are controls in ISO 8859-15 are Windows-1252's quotes and euro.
    QTest::newRow("Windows-1252 quotes in ISO")
        << QByteArray("\x80 \x93LED\x94 d\x92uso") << iso << QStringLiteral("€ “LED” d’uso");
    // With Windows-1252 chosen, the byte read as € under ISO 8859-15 gives ¤ instead.
    QTest::newRow("Windows-1252 chosen")
        << QByteArray("\x80 \xa4 \xe8") << win << QStringLiteral("€ ¤ è");
}

void TestMetel::textArrivesAsWritten()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, encoding);
    QFETCH(QString, text);
    // Blanks the 43-byte description field first, so a shorter text is followed by blanks, which
    // the expected value shows trimmed.
    QByteArray line = withField(item(), 33, QByteArray(43, ' '));
    put(line, 33, bytes);
    // The encoding argument picks how bytes above 0x7F are decoded.
    const auto list = data::metel::readPriceList(file(header(), {line}), Encoding(encoding));
    QVERIFY2(list.refused.isEmpty(), qPrintable(reasons(list.refused)));
    QCOMPARE(list.items.size(), 1);
    QCOMPARE(list.items.first().description, text);
}

void TestMetel::readsDiscountFamilies()
{
    auto row = [](const QByteArray &brand, const QByteArray &code, const QByteArray &description) {
        // A 94-byte family row: company 1-3, brand 4-6, code 7-24, description from 25.
        QByteArray b(94, ' ');
        put(b, 1, "GRS");
        put(b, 4, brand);
        put(b, 7, code);
        put(b, 25, description);
        return b;
    };
    // Line by line: header 1, ARXINT 2, trimmed ARXPRS 3, duplicate ARXINT 4, no brand 5, three
    // extra bytes 6, empty 7, and ELVQUA with no description, trimmed, 8.
    const QByteArray bytes =
        file(QByteArray("FAMIGLIE DI SCONTO  020"),
             {row("ARX", "ARXINT", "Interruttori e deviatori"),
              rtrim(row("ARX", "ARXPRS", "Prese e spine \"schuko\" pi\xf9 l'adattatore")),
              row("ARX", "ARXINT", "Doppione"), row("   ", "ARXCAV", "Cavi"),
              row("ELV", "ELVCAV", "Cavi") + "XYZ", QByteArray(), rtrim(row("ELV", "ELVQUA", ""))});
    const auto list = data::metel::readDiscountFamilies(bytes);
    QVERIFY(list.isFamilyList);
    QCOMPARE(list.version, QStringLiteral("020"));
    QCOMPARE(list.families.size(), 3);
    QCOMPARE(list.families.at(0).company, QStringLiteral("GRS"));
    QCOMPARE(list.families.at(0).brand, QStringLiteral("ARX"));
    QCOMPARE(list.families.at(0).code, QStringLiteral("ARXINT"));
    QCOMPARE(list.families.at(0).description, QStringLiteral("Interruttori e deviatori"));
    QCOMPARE(list.families.at(1).description,
             QStringLiteral("Prese e spine \"schuko\" più l'adattatore"));
    // Keeps its own line number, 8, counted past the empty line.
    QCOMPARE(list.families.at(2).code, QStringLiteral("ELVQUA"));
    QCOMPARE(list.families.at(2).line, 8);
    QCOMPARE(list.refused.size(), 3);
    QCOMPARE(list.refused.at(0).line, 4);
    QVERIFY(list.refused.at(0).reason.startsWith(
        QStringLiteral("Famiglia duplicata: ARX ARXINT, già alla riga 2")));
    QCOMPARE(list.refused.at(1).line, 5);
    QCOMPARE(list.refused.at(1).reason, QStringLiteral("Marca mancante"));
    QCOMPARE(list.refused.at(2).line, 6);
    QVERIFY(list.refused.at(2).reason.startsWith(QStringLiteral("Riga troppo lunga")));

    // A price list given to the family reader is not a family list and gets one refusal.
    const auto notFamilies = data::metel::readDiscountFamilies(file(header(), {item()}));
    QVERIFY(!notFamilies.isFamilyList);
    QVERIFY(notFamilies.families.isEmpty());
    QCOMPARE(notFamilies.refused.size(), 1);
}

// ---- Net price --------------------------------------------------------------------

void TestMetel::netPrice_data()
{
    QTest::addColumn<Decimal>("base");
    QTest::addColumn<QString>("discounts");
    QTest::addColumn<Decimal>("net");

    // 100 less 40% is 60, and less 10% is 54: the discounts apply one after another, not summed to
    // 50.
    QTest::newRow("40+10") << dec("100") << QStringLiteral("40+10") << dec("54");
    // 1.2345 × 0.6 × 0.9 = 0.66663, exact at five decimals.
    QTest::newRow("40+10 per metre") << dec("1.2345") << QStringLiteral("40+10") << dec("0.66663");
    // 54 less 5% is 51.3.
    QTest::newRow("40+10+5") << dec("100") << QStringLiteral("40+10+5") << dec("51.3");
    QTest::newRow("none") << dec("12.34") << QString() << dec("12.34");
    QTest::newRow("decimal comma") << dec("200") << QStringLiteral("37,5") << dec("125");
    // Both separators in one text: 200 × 0.625 × 0.975 = 121.875.
    QTest::newRow("decimal point") << dec("200") << QStringLiteral("37.5+2,5") << dec("121.875");
    // Rounded once to six decimals, halves to even: 0.0000125 -> 0.000012.
    QTest::newRow("rounded once") << dec("0.000025") << QStringLiteral("50") << dec("0.000012");
    // 10 × 0.666667 = 6.66667, compared as 6.666670.
    QTest::newRow("one third") << dec("10") << QStringLiteral("33,3333") << dec("6.666670");
    // A 100% discount leaves zero.
    QTest::newRow("all of it") << dec("99.99") << QStringLiteral("100") << dec("0");
    // 999999999.99 × 0.54 = 539999999.9946, kept to the last digit.
    QTest::newRow("large price") << dec("999999999.99") << QStringLiteral("40+10")
                                 << dec("539999999.9946");
}

void TestMetel::netPrice()
{
    QFETCH(Decimal, base);
    QFETCH(QString, discounts);
    CascadeDiscount d;
    QString why;
    // The text must parse before its discounts can be applied.
    QVERIFY2(core::readDiscountText(discounts, &d, &why), qPrintable(why));
    QTEST(core::netPrice(base, d), "net");
}

void TestMetel::discountText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shown"); // or the start of the reason

    // Blanks are dropped and the parts joined with +.
    QTest::newRow("three") << QStringLiteral("40 + 10 + 5") << true << QStringLiteral("40+10+5");
    QTest::newRow("one") << QStringLiteral("40") << true << QStringLiteral("40");
    QTest::newRow("middle zero") << QStringLiteral("40+0+5") << true << QStringLiteral("40+0+5");
    QTest::newRow("decimals") << QStringLiteral("37,5+2") << true << QStringLiteral("37,5+2");
    // An empty text reads as no discount and is shown as 0.
    QTest::newRow("empty") << QString() << true << QStringLiteral("0");
    QTest::newRow("four") << QStringLiteral("40+10+5+2") << false
                          << QStringLiteral("Al massimo tre");
    QTest::newRow("letters") << QStringLiteral("40+dieci") << false
                             << QStringLiteral("Sconto non valido");
    QTest::newRow("empty part") << QStringLiteral("40++5") << false
                                << QStringLiteral("Sconto non valido");
    QTest::newRow("over 100") << QStringLiteral("120") << false
                              << QStringLiteral("Lo sconto deve essere tra 0 e 100");
    // -5 reads as a number and fails the range check, not the syntax check.
    QTest::newRow("negative") << QStringLiteral("40+-5") << false
                              << QStringLiteral("Lo sconto deve essere tra 0 e 100");
}

void TestMetel::discountText()
{
    QFETCH(QString, typed);
    QFETCH(bool, ok);
    QFETCH(QString, shown);
    CascadeDiscount d;
    QString why;
    // ok must match; then either the normalised text or the start of the reason is compared.
    QCOMPARE(core::readDiscountText(typed, &d, &why), ok);
    if (ok)
        QCOMPARE(core::discountText(d), shown);
    else
        QVERIFY2(why.startsWith(shown), qPrintable(why));
}

// ---- Discount table -----------------------------------------------------------------

void TestMetel::discountTableSavedAndReadBack()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    using data::discounts::SupplierDiscount;
    const SupplierDiscount family{QStringLiteral("F001"),
                                  QStringLiteral("ARX"),
                                  QStringLiteral("ARXINT"),
                                  QStringLiteral("Interruttori d'uso \"civile\""),
                                  {dec("40"), dec("10"), dec("0")}};
    // A row with no family applies to the whole brand; {} leaves a discount slot empty.
    const SupplierDiscount brand{
        QStringLiteral("F001"), QStringLiteral("ARX"), QString(), QString(), {dec("30"), {}, {}}};
    const SupplierDiscount other{QStringLiteral("F002"),
                                 QStringLiteral("ARX"),
                                 QStringLiteral("ARXINT"),
                                 QString(),
                                 {dec("12.5"), {}, {}}};
    QString error;
    QVERIFY2(data::discounts::saveDiscounts(db, {family, brand, other}, &error), qPrintable(error));
    // The brand row comes before the family row, and the other supplier's row stays out.
    QCOMPARE(data::discounts::discountsOf(db, QStringLiteral("F001")),
             (QList<SupplierDiscount>{brand, family}));
    // The supplier is matched past case and trailing blanks.
    QCOMPARE(data::discounts::discountsOf(db, QStringLiteral("f001 ")),
             (QList<SupplierDiscount>{brand, family}));

    // The family's discount, else the brand's, else none.
    auto discountFor = [&](const char *supplier, const char *b, const char *f) {
        return data::discounts::discountFor(db, QString::fromLatin1(supplier),
                                            QString::fromLatin1(b), QString::fromLatin1(f));
    };
    // Family first, then brand, then nothing: ARXCAV has no family row and takes the brand's 30,
    // F002 has no brand row, and ELV has no row at all.
    QCOMPARE(discountFor("F001", "ARX", "ARXINT"), std::optional(family.rates));
    // Brand and family are matched past case as well.
    QCOMPARE(discountFor("f001", "arx", "arxint"), std::optional(family.rates));
    QCOMPARE(discountFor("F001", "ARX", "ARXCAV"), std::optional(brand.rates));
    QCOMPARE(discountFor("F002", "ARX", "ARXINT"), std::optional(other.rates));
    QCOMPARE(discountFor("F002", "ARX", "ARXCAV"), std::optional<CascadeDiscount>());
    QCOMPARE(discountFor("F001", "ELV", "ELVINT"), std::optional<CascadeDiscount>());
    const auto rates = discountFor("F001", "ARX", "ARXINT");
    // 40+10+0 on 100 gives 54.
    QCOMPARE(core::netPrice(dec("100"), *rates), dec("54"));

    // Saving the same supplier, brand and family again replaces its row.
    SupplierDiscount changed = family;
    changed.rates = {dec("45"), dec("5"), dec("2.25")};
    QVERIFY2(data::discounts::saveDiscount(db, changed, &error), qPrintable(error));
    // Still 3 rows: the save replaced the family row.
    QCOMPARE(test::count(db, QStringLiteral("SCONTI_FORNITORI")), 3);
    QCOMPARE(discountFor("F001", "ARX", "ARXINT"), std::optional(changed.rates));

    // The whole lookup read once gives the same answers.
    const data::discounts::DiscountLookup lookup(
        data::discounts::discountsOf(db, QStringLiteral("F001")));
    QCOMPARE(lookup.find(QStringLiteral("ARX"), QStringLiteral("ARXINT")),
             std::optional(changed.rates));
    QCOMPARE(lookup.find(QStringLiteral("ARX"), QStringLiteral("ARXQUA")),
             std::optional(brand.rates));
    // A family is found only under its own brand.
    QCOMPARE(lookup.find(QStringLiteral("ELV"), QStringLiteral("ARXINT")),
             std::optional<CascadeDiscount>());

    // An empty family deletes the brand row, not the family rows under it.
    QVERIFY(data::discounts::deleteDiscount(db, QStringLiteral("F001"), QStringLiteral("ARX"),
                                            QString(), &error));
    QCOMPARE(discountFor("F001", "ARX", "ARXCAV"), std::optional<CascadeDiscount>());
    // Only the brand row went.
    QCOMPARE(test::count(db, QStringLiteral("SCONTI_FORNITORI")), 2);
}

void TestMetel::discountTableRefusesBadRowsWritingNone()
{
    test::TestEnv env;
    QSqlDatabase db = env.ctx().db();
    using data::discounts::SupplierDiscount;
    const SupplierDiscount good{QStringLiteral("F001"),
                                QStringLiteral("ARX"),
                                QStringLiteral("ARXINT"),
                                QString(),
                                {dec("40"), {}, {}}};
    struct Case
    {
        SupplierDiscount bad;
        QString reason;
    };
    // Each bad row follows a good one; the save must refuse and write neither row.
    const QList<Case> cases = {
        {{QString(), QStringLiteral("ARX"), QString(), QString(), {}},
         QStringLiteral("Indicare il fornitore")},
        {{QStringLiteral("F001"), QStringLiteral(" "), QString(), QString(), {}},
         QStringLiteral("Indicare la marca")},
        {{QStringLiteral("F001"),
          QStringLiteral("ARX"),
          QString(),
          QString(),
          {dec("40"), dec("120"), {}}},
         QStringLiteral("Lo sconto deve essere tra 0 e 100")},
        {{QStringLiteral("F001"), QStringLiteral("ARX"), QString(), QString(), {{}, {}, dec("-1")}},
         QStringLiteral("Lo sconto deve essere tra 0 e 100")},
    };
    for (const Case &c : cases) {
        QString error;
        QVERIFY(!data::discounts::saveDiscounts(db, {good, c.bad}, &error));
        QVERIFY2(error.startsWith(c.reason), qPrintable(error));
        // The good row was not written either.
        QCOMPARE(test::count(db, QStringLiteral("SCONTI_FORNITORI")), 0);
    }
    // A write that fails half-way leaves nothing either.
    test::failWrites(db, QStringLiteral("SCONTI_FORNITORI"), QStringLiteral("INSERT"),
                     QStringLiteral("disco pieno"));
    // Two valid rows whose inserts fail: the first must not remain.
    SupplierDiscount second = good;
    second.family = QStringLiteral("ARXPRS");
    QString error;
    QVERIFY(!data::discounts::saveDiscounts(db, {good, second}, &error));
    QVERIFY2(error.contains(QStringLiteral("disco pieno")), qPrintable(error));
    test::allowWrites(db, QStringLiteral("SCONTI_FORNITORI"), QStringLiteral("INSERT"));
    QCOMPARE(test::count(db, QStringLiteral("SCONTI_FORNITORI")), 0);
}

void TestMetel::upgradeAddsTheDiscountTable()
{
    test::TestEnv env;
    const QString path = env.ctx().path(QStringLiteral("bancadati.MDB"));
    {
        // This copy of the connection goes out of scope before the reconnect.
        QSqlDatabase db = env.ctx().db();
        // Leaves a database as it was before the table existed.
        QVERIFY(data::exec(db, QStringLiteral("DROP TABLE SCONTI_FORNITORI")));
    }
    env.ctx().reconnectDatabase();
    // upgradeSchema reports the tables it adds.
    QVERIFY(data::upgradeSchema(path).contains(QStringLiteral("SCONTI_FORNITORI")));
    env.ctx().reconnectDatabase();
    QSqlDatabase db = env.ctx().db();
    QVERIFY(data::tableExists(db, QStringLiteral("SCONTI_FORNITORI")));
    // The index on the supplier key must be created as well.
    QVERIFY(data::scalar(db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND "
                                            "name = 'ix_SCONTI_FORNITORI_CODICE_FORNITORE_K'"))
                .isValid());
    QString error;
    QVERIFY2(data::discounts::saveDiscount(db,
                                           {QStringLiteral("F1"),
                                            QStringLiteral("ARX"),
                                            QString(),
                                            QString(),
                                            {dec("10"), {}, {}}},
                                           &error),
             qPrintable(error));
    env.ctx().reconnectDatabase();
    // A second upgrade finds the table, reports nothing for it and keeps its row.
    QVERIFY(!data::upgradeSchema(path).contains(QStringLiteral("SCONTI_FORNITORI")));
    QCOMPARE(test::count(env.ctx().db(), QStringLiteral("SCONTI_FORNITORI")), 1);
}

void TestMetel::netUnitCostOfListItems()
{
    using data::discounts::SupplierDiscount;
    // A family row for ARXCAV at 40+10 and a brand row for ARX at 30.
    const data::discounts::DiscountLookup lookup(
        {{QStringLiteral("F1"),
          QStringLiteral("ARX"),
          QStringLiteral("ARXCAV"),
          QString(),
          {dec("40"), dec("10"), {}}},
         {QStringLiteral("F1"), QStringLiteral("ARX"), QString(), QString(), {dec("30"), {}, {}}}});
    // Cable per 100 metres from a public list: 123,45 printed, 1,2345 a metre, 40+10 off.
    QByteArray cable = withField(item("CV1"), 98, "00000000000");
    // The public price for 100 metres, 123.45, with no reseller price.
    put(cable, 109, "00000012345");
    put(cable, 120, "000100");
    put(cable, 142, "ARXCAV            ");
    const QByteArray other = withField(item("IN1"), 142, "ARXPRS            "); // the brand's 30
    const QByteArray cancelled =
        withField(withField(item("IN2"), 133, "9"), 1, "ELV"); // no discount
    const auto list = data::metel::readPriceList(file(header(), {cable, other, cancelled}));
    QVERIFY2(list.refused.isEmpty(), qPrintable(reasons(list.refused)));
    QCOMPARE(list.items.size(), 3);
    // The ARXCAV row applies: 1.2345 less 40+10 is 0.66663.
    QCOMPARE(data::discounts::netUnitCost(list.items.at(0), lookup), dec("0.66663"));
    // No ARXPRS row, so the brand's 30 applies to the reseller 6: 4.2.
    QCOMPARE(data::discounts::netUnitCost(list.items.at(1), lookup), dec("4.2"));
    // ELV has no row, so the reseller 6 is kept, even though the item is cancelled.
    QCOMPARE(data::discounts::netUnitCost(list.items.at(2), lookup), dec("6"));
}

void TestMetel::familiesOfferedBesideSavedDiscounts()
{
    using data::discounts::SupplierDiscount;
    const QString f1 = QStringLiteral("F1");
    const QList<SupplierDiscount> saved = {
        {f1,
         QStringLiteral("ARX"),
         QStringLiteral("ARXINT"),
         QString(),
         {dec("40"), dec("10"), {}}},
        {f1,
         QStringLiteral("ARX"),
         QString(),
         QStringLiteral("Tutta la marca"),
         {dec("30"), {}, {}}},
        {f1,
         QStringLiteral("ARX"),
         QStringLiteral("ARXOLD"),
         QStringLiteral("Fuori listino"),
         {dec("5"), {}, {}}},
    };
    QList<data::metel::Family> families;
    // The listed families include a lower-case form of the saved ARX/ARXINT.
    for (const auto &[brand, code, description] :
         {std::tuple{"ELV", "ELVCAV", "Cavi"}, std::tuple{"ARX", "ARXPRS", "Prese e spine"},
          std::tuple{"arx", "arxint", "Interruttori"}}) {
        data::metel::Family f;
        f.brand = QString::fromLatin1(brand);
        f.code = QString::fromLatin1(code);
        f.description = QString::fromLatin1(description);
        families.append(f);
    }
    // The brand row comes first, then the families by brand and code. ARXINT merges with the
    // lower-case listing and takes its description. ARXOLD stays though the list lacks it. ARXPRS
    // and ELVCAV are added with no rates.
    const QList<SupplierDiscount> expected = {
        {f1,
         QStringLiteral("ARX"),
         QString(),
         QStringLiteral("Tutta la marca"),
         {dec("30"), {}, {}}},
        {f1,
         QStringLiteral("ARX"),
         QStringLiteral("ARXINT"),
         QStringLiteral("Interruttori"),
         {dec("40"), dec("10"), {}}},
        {f1,
         QStringLiteral("ARX"),
         QStringLiteral("ARXOLD"),
         QStringLiteral("Fuori listino"),
         {dec("5"), {}, {}}},
        {f1, QStringLiteral("ARX"), QStringLiteral("ARXPRS"), QStringLiteral("Prese e spine"), {}},
        {f1, QStringLiteral("ELV"), QStringLiteral("ELVCAV"), QStringLiteral("Cavi"), {}},
    };
    // The saved brand row keeps its own description.
    QCOMPARE(data::discounts::withFamilies(saved, families, f1), expected);
}

// ---- Generator --------------------------------------------------------------------

void TestMetel::generatedListsReadBack_data()
{
    QTest::addColumn<bool>("layout021");
    QTest::newRow("020") << false;
    QTest::newRow("021") << true;
}

void TestMetel::generatedListsReadBack()
{
    QFETCH(bool, layout021);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("GRSLSG.TXT"));
    QString error, familiesPath;
    // Writes a 700-item list, then sets familiesPath to the families file it wrote beside it.
    QVERIFY2(gen::writeMetelFiles(path, 700, layout021, &error, &familiesPath), qPrintable(error));
    // The families file is named with FSC where the list has LSG.
    QCOMPARE(familiesPath, dir.filePath(QStringLiteral("GRSFSC.TXT")));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The generator ends its lines with CR LF.
    QVERIFY(bytes.contains("\r\n"));
    const auto list = data::metel::readPriceList(bytes);
    QVERIFY(list.isPriceList);
    QCOMPARE(list.header.company, QStringLiteral("GRS"));
    QCOMPARE(list.header.layout, layout021 ? Layout::V021 : Layout::V020);
    QVERIFY2(list.refused.isEmpty(), qPrintable(reasons(list.refused)));
    QCOMPARE(list.items.size(), 700);
    // The remarks equal the cancellations, so no generated EAN is wrong.
    QCOMPARE(list.remarks.size(), list.cancelledCount()); // no EAN is wrong

    QFile ff(familiesPath);
    QVERIFY(ff.open(QIODevice::ReadOnly));
    const auto families = data::metel::readDiscountFamilies(ff.readAll());
    QVERIFY(families.refused.isEmpty());
    // Keys of brand and family code, for checking each item's family below.
    QSet<QString> known;
    for (const auto &fam : families.families)
        known.insert(fam.brand + QLatin1Char('/') + fam.code);

    QSet<QString> brands;
    int per100 = 0, per10 = 0, publicOnly = 0, noEan = 0, accented = 0, otherBarcode = 0;
    for (const auto &i : list.items) {
        brands.insert(i.brand);
        // Every item's discount family is in the families file.
        QVERIFY2(known.contains(i.brand + QLatin1Char('/') + i.discountFamily),
                 qPrintable(i.discountFamily));
        per100 += i.multiplier == 100 ? 1 : 0;
        per10 += i.multiplier == 10 ? 1 : 0;
        publicOnly += i.resellerPrice.isZero() ? 1 : 0;
        noEan += i.ean.isEmpty() ? 1 : 0;
        accented +=
            i.description.contains(QRegularExpression(QStringLiteral("[àèéìòù²Ø€]"))) ? 1 : 0;
        otherBarcode += i.otherBarcode.isEmpty() ? 0 : 1;
        // Each item has a positive base price.
        QVERIFY(i.unitBasePrice() > Decimal());
        // Codes and descriptions fit their 16- and 43-character fields.
        QVERIFY(i.code.size() <= 16 && i.description.size() <= 43);
    }
    QVERIFY(brands.size() >= 5);
    // The generated list covers per-100 and per-10 prices, public-only prices, missing EANs and
    // accented descriptions.
    QVERIFY(per100 > 0 && per10 > 0 && publicOnly > 0 && noEan > 0 && accented > 0);
    QVERIFY(list.cancelledCount() > 0);
    // Other barcodes appear only in the 021 layout.
    QCOMPARE(otherBarcode > 0, layout021);
    // The same size gives the same bytes.
    gen::MetelListOptions options;
    options.items = 700;
    options.layout021 = layout021;
    // The same options give the same bytes, so generation repeats exactly.
    QCOMPARE(gen::metelPriceList(options), bytes);
}

QTEST_MAIN(TestMetel)
#include "tst_metel.moc"
