/*
 * Qt Test suite for the core library. Each private slot checks one area: date and number
 * conversion, decimal rounding and VAT, regional formatting, keystroke validation, INI and
 * settings files, backgrounds and colours, tax-code building, cash totals and money-prefix search.
 * Data-driven checks come in pairs: the _data slot fills a table with QTest::newRow, and the slot
 * of the same name reads each row with QFETCH, so QtTest runs it once per row. Slots that touch
 * files create a QTemporaryDir, so each one starts with no file. Two helpers build inputs: dec
 * parses plain decimal text, and cp turns one character into its Windows-1252 code.
 */
#include "core/alphatree.h"
#include "core/cashbalance.h"
#include "core/codicefiscale.h"
#include "core/decimal.h"
#include "core/fieldvalues.h"
#include "core/fieldrules.h"
#include "core/formats.h"
#include "core/inifile.h"
#include "core/keyvalidator.h"
#include "core/moneyprefix.h"
#include "core/settingsfiles.h"
#include "core/theme.h"
#include "core/windows1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace corvane::core;

namespace {
// Parses a dot-decimal literal such as "12.35" into a Decimal. A malformed literal ends the whole
// run through qFatal rather than failing one check, because the error is in the test data itself.
Decimal dec(const char *plain)
{
    Decimal d;
    if (!Decimal::parsePlain(QString::fromLatin1(plain), &d))
        qFatal("bad decimal literal %s", plain);
    return d;
}
// Takes the first code point of UTF-8 text and returns its Windows-1252 code, which is the form
// the key validator receives. Empty text gives code point 0 through value(0), and a character
// outside the code page gives -1, as keyValidatorSets shows.
int cp(const char *utf8)
{
    return toWindows1252(QString::fromUtf8(utf8).toUcs4().value(0));
}
} // namespace

// QtTest runs the private slots in declaration order. A slot ending in _data is not run as a test;
// it supplies rows to the slot with the same name minus the suffix.
class TestCore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dateFromStorage_data();
    void dateFromStorage();
    void storedFromText_data();
    void storedFromText();
    void alphabetNode_data();
    void alphabetNode();
    void moneyPrefix_data();
    void moneyPrefix();
    void rounding_data();
    void rounding();
    void vat_data();
    void vat();
    void decimalArithmetic();
    void readRegional_data();
    void readRegional();
    void pattern_data();
    void pattern();
    void money_data();
    void money();
    void keyValidator_data();
    void keyValidator();
    void keyValidatorSets();
    void iniRoundTrip();
    void iniValueCutTo79();
    void columnWidthsOnlyCountedColumns();
    void printerFont_data();
    void printerFont();
    void printerFontRoundTrip();
    void markerFile();
    void backgrounds_data();
    void backgrounds();
    void colours();
    void fieldRules();
    void decimalsOfAField_data();
    void decimalsOfAField();
    void taxCodeNames_data();
    void taxCodeNames();
    void taxCodeBuilder();
    void taxCodePieces();
    void plainTotal_data();
    void plainTotal();
    void cashTotals();
};

// Each case: stored text, then the date read (invalid when it is none).
void TestCore::dateFromStorage_data()
{
    // Storage text is yyyy-MM-dd. A trailing time is accepted and dropped. A single-digit month or
    // day, letters, an impossible day such as 29 February 2023, and the dd/MM/yyyy display form
    // all give an invalid QDate.
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QDate>("date");
    QTest::newRow("plain") << "2024-03-05" << QDate(2024, 3, 5);
    QTest::newRow("with a time of day") << "2024-03-05T10:30:00" << QDate(2024, 3, 5);
    QTest::newRow("leap day") << "2028-02-29" << QDate(2028, 2, 29);
    QTest::newRow("no such day") << "2023-02-29" << QDate();
    QTest::newRow("month 13") << "2024-13-01" << QDate();
    QTest::newRow("short") << "2024-3-5" << QDate();
    QTest::newRow("letters") << "2024-0a-05" << QDate();
    QTest::newRow("display form") << "05/03/2024" << QDate();
    QTest::newRow("empty") << "" << QDate();
    QTest::newRow("year 1") << "0001-01-01" << QDate(1, 1, 1);
    QTest::newRow("31 December") << "2026-12-31" << QDate(2026, 12, 31);
}

void TestCore::dateFromStorage()
{
    QFETCH(QString, stored);
    QFETCH(QDate, date);
    QCOMPARE(corvane::core::dateFromStorage(stored), date);
    // Shown and stored again, a date comes back the same.
    if (date.isValid()) {
        QCOMPARE(corvane::core::dateFromDisplay(corvane::core::dateToDisplay(date)), date);
        // The check compares against the first ten characters because writing back never adds the
        // time part, so "2024-03-05T10:30:00" stores as "2024-03-05".
        QCOMPARE(corvane::core::dateToStorage(date), stored.left(10));
    }
}

void TestCore::rounding_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("even");
    QTest::addColumn<double>("away");
    // 2.675 and 1.005 are below their decimal value as doubles: a naive
    // floor(x*100+0.5) gets them wrong.
    QTest::newRow("2.675") << 2.675 << 2 << 2.68 << 2.68;
    // roundTo must treat 1.005 as an exact half: half-even keeps the even cent digit, giving 1.00,
    // while half-away gives 1.01. For 2.675 the even neighbour is 2.68, so both modes agree.
    QTest::newRow("1.005") << 1.005 << 2 << 1.00 << 1.01;
    QTest::newRow("0.125") << 0.125 << 2 << 0.12 << 0.13;
    QTest::newRow("-0.125") << -0.125 << 2 << -0.12 << -0.13;
    QTest::newRow("1.235 to 3") << 1.235 << 3 << 1.235 << 1.235;
    // With zero decimals the two modes split: 2.5 goes to 2 under half-even but to 3 away from
    // zero, while 3.5 goes to 4 under both.
    QTest::newRow("2.5 to 0") << 2.5 << 0 << 2.0 << 3.0;
    QTest::newRow("3.5 to 0") << 3.5 << 0 << 4.0 << 4.0;
    // 0.0005 to three decimals is a half in the last place: half-even gives 0.000 and half-away
    // gives 0.001.
    QTest::newRow("0.0005 to 3") << 0.0005 << 3 << 0.0 << 0.001;
}

void TestCore::rounding()
{
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(double, even);
    QFETCH(double, away);
    QCOMPARE(roundTo(value, decimals, Rounding::HalfEven), even);
    QCOMPARE(roundTo(value, decimals, Rounding::HalfAwayFromZero), away);
}

void TestCore::vat_data()
{
    QTest::addColumn<QString>("taxable");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("vat");
    // VAT is taxable times rate over 100, rounded to cents half away from zero. For example, 12.35
    // × 10 / 100 = 1.235, which becomes 1.24, and 1.25 × 10 / 100 = 0.125, which becomes 0.13.
    QTest::newRow("12.35 at 10") << "12.35" << 10 << "1.24";
    QTest::newRow("100.10 at 20") << "100.10" << 20 << "20.02";
    QTest::newRow("0.05 at 10") << "0.05" << 10 << "0.01";
    // 0.33 × 21 / 100 = 0.0693, whose third decimal 9 lifts it to 0.07. 1.01 × 4 / 100 = 0.0404,
    // which stays 0.04.
    QTest::newRow("third decimal 9 rounds up") << "0.33" << 21 << "0.07";
    QTest::newRow("third decimal 4 stays") << "1.01" << 4 << "0.04";
    QTest::newRow("1.25 at 10") << "1.25" << 10 << "0.13";
    QTest::newRow("100 at 22") << "100" << 22 << "22.00";
    QTest::newRow("zero") << "0" << 22 << "0.00";
    // A negative taxable gives the mirror of the positive result, -1.235 → -1.24, because halves
    // move away from zero rather than upward.
    QTest::newRow("negative mirrors") << "-12.35" << 10 << "-1.24";
}

void TestCore::vat()
{
    QFETCH(QString, taxable);
    QFETCH(int, rate);
    QFETCH(QString, vat);
    Decimal t;
    QVERIFY(Decimal::parsePlain(taxable, &t));
    QCOMPARE(vatAmount(t, Decimal::fromInt(rate)).toPlainString(2), vat);
}

void TestCore::decimalArithmetic()
{
    // The quotient keeps its third decimal, 1.235, so multiplying and dividing Decimals does not
    // round to cents by itself.
    QCOMPARE((dec("12.35") * Decimal::fromInt(10) / Decimal::fromInt(100)).toPlainString(3), QStringLiteral("1.235"));
    QCOMPARE(Decimal::fromDouble(0.1 + 0.2).toPlainString(6), QStringLiteral("0.300000"));
    // The stored form is an integer count of ten-thousandths: 1234.5 × 10000 = 12345000, and
    // fromStored reverses it.
    QCOMPARE(dec("1234.5").toStored(), 12345000LL);
    QCOMPARE(Decimal::fromStored(12345000).toPlainString(2), QStringLiteral("1234.50"));
    QCOMPARE(dec("0.00005").toStored(), 1LL); // halves away from zero at four decimals
    // Dividing by zero yields a Decimal of 0 units instead of failing.
    QCOMPARE((Decimal::fromInt(1) / Decimal::fromInt(0)).units(), 0LL);
    // parsePlain refuses a second point and a lone minus sign, and these calls pass nullptr as the
    // output when only validity is checked.
    QVERIFY(!Decimal::parsePlain(QStringLiteral("1.2.3"), nullptr));
    QVERIFY(!Decimal::parsePlain(QStringLiteral("-"), nullptr));
}

void TestCore::readRegional_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("plain");
    QTest::newRow("empty is zero") << "" << true << "0.00";
    QTest::newRow("blank is zero") << "  " << true << "0.00";
    QTest::newRow("comma") << "12,5" << true << "12.50";
    // Regional text uses a point for thousands and a comma for decimals. Empty or blank text reads
    // as zero with success. "1.234.567,891" prints to two places as 1234567.89.
    QTest::newRow("thousands") << "1.234,50" << true << "1234.50";
    QTest::newRow("millions") << "1.234.567,891" << true << "1234567.89";
    QTest::newRow("negative") << "-3,25" << true << "-3.25";
    QTest::newRow("whole") << "125" << true << "125.00";
    QTest::newRow("letters") << "12a" << false << "0.00";
    QTest::newRow("two commas") << "1,2,3" << false << "0.00";
}

void TestCore::readRegional()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, plain);
    // The target starts at 99 so the table can show that a failed read resets it to 0 rather than
    // leaving it unchanged.
    Decimal d = Decimal::fromInt(99);
    QCOMPARE(corvane::core::readRegional(text, &d), ok);
    QCOMPARE(d.toPlainString(2), plain);
}

void TestCore::pattern_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("leadingZero");
    QTest::addColumn<QString>("whole");
    // formatPattern groups thousands with points and omits a zero whole part (0.5 → ",50"). The
    // LeadingZero variant writes that zero (0,50). formatWholeGrouped rounds half away to a whole
    // number, so 1234.5 → 1.235, and it shows a zero result as empty text.
    QTest::newRow("thousands") << "1234.5" << "1.234,50" << "1.234,50" << "1.235";
    QTest::newRow("below one") << "0.5" << ",50" << "0,50" << "1";
    QTest::newRow("zero") << "0" << ",00" << "0,00" << "";
    // 0.005 is half a cent and rounds away to ",01". As a whole number it rounds to 0 and so
    // prints nothing.
    QTest::newRow("half cent away") << "0.005" << ",01" << "0,01" << "";
    QTest::newRow("millions") << "1234567.891" << "1.234.567,89" << "1.234.567,89" << "1.234.568";
    // -0.5 keeps its sign without a leading zero, giving -,50, and rounds away to -1 as a whole
    // number.
    QTest::newRow("negative below one") << "-0.5" << "-,50" << "-0,50" << "-1";
    QTest::newRow("exact thousand") << "1000" << "1.000,00" << "1.000,00" << "1.000";
}

void TestCore::pattern()
{
    QFETCH(QString, value);
    QFETCH(QString, pattern);
    QFETCH(QString, leadingZero);
    QFETCH(QString, whole);
    Decimal d;
    QVERIFY(Decimal::parsePlain(value, &d));
    QCOMPARE(formatPattern(d), pattern);
    QCOMPARE(formatPatternLeadingZero(d), leadingZero);
    QCOMPARE(formatWholeGrouped(d), whole);
}

void TestCore::money_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("example") << "1234.5" << "1.234,50";
    QTest::newRow("below one") << "0.5" << "0,50";
    QTest::newRow("zero") << "0" << "0,00";
    QTest::newRow("negative") << "-3" << "-3,00";
    QTest::newRow("rounds half away") << "2.675" << "2,68";
    QTest::newRow("big") << "12345678.9" << "12.345.678,90";
}

void TestCore::money()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    Decimal d;
    QVERIFY(Decimal::parsePlain(value, &d));
    QCOMPARE(formatMoney(d), shown);
    // Reading the shown text back gives the value rounded half away to cents, so formatMoney and
    // readRegional round-trip at two decimals. For example, 2.675 shows as 2,68 and reads back as
    // 2.68.
    QCOMPARE(corvane::core::readRegional(shown).toPlainString(2), d.roundedHalfAway(2).toPlainString(2));
}

void TestCore::keyValidator_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("result");
    // Columns are field kind, key code, current text, clipboard text and expected return. A return
    // of 0 means the key is refused. Any other value is the code let through, possibly changed.
    // The clipboard is null except in paste rows.
    const QString none;
    QTest::newRow("currency point on empty") << "Currency" << int('.') << "" << none << 0;
    // In a Currency field, a point typed after digits becomes the decimal comma. A point or comma
    // on empty text is refused, as is a second comma.
    QTest::newRow("currency point after digits") << "Currency" << int('.') << "12" << none << int(',');
    QTest::newRow("currency second comma") << "Currency" << int(',') << "12,5" << none << 0;
    QTest::newRow("currency comma on empty") << "Currency" << int(',') << "" << none << 0;
    QTest::newRow("currency digit") << "Currency" << int('7') << "12,5" << none << int('7');
    QTest::newRow("currency letter") << "Currency" << int('a') << "12" << none << 0;
    QTest::newRow("serial lower to upper") << "Serial" << int('a') << "" << none << int('A');
    QTest::newRow("serial accented dropped") << "Serial" << cp("à") << "" << none << 0;
    QTest::newRow("serial dash") << "Serial" << int('-') << "" << none << int('-');
    // In the Ana kind an apostrophe becomes the degree sign 0xB0, the character that the tax-code
    // name rules later skip in "D°AMICO".
    QTest::newRow("ana apostrophe to degree") << "Ana" << int('\'') << "D" << none << 0xB0;
    QTest::newRow("ana accented") << "Ana" << cp("è") << "" << none << cp("è");
    // Locked refuses every key, including backspace (8) and enter (13), as the row names call
    // them.
    QTest::newRow("locked backspace") << "Locked" << 8 << "x" << none << 0;
    QTest::newRow("locked enter") << "Locked" << 13 << "x" << none << 0;
    QTest::newRow("locked letter") << "Locked" << int('a') << "" << none << 0;
    // For a paste (22 in these rows), the whole clipboard text is checked against the kind. One
    // character outside the set refuses the paste; otherwise 22 comes back unchanged, as with the
    // apostrophe in "D'Amico" for Ana.
    QTest::newRow("integer paste with letter") << "Integer" << 22 << "" << "12a" << 0;
    QTest::newRow("integer paste digits") << "Integer" << 22 << "" << "123" << 22;
    QTest::newRow("ucase paste lower fails") << "UCase" << 22 << "" << "abc" << 0;
    QTest::newRow("ana paste keeps apostrophe") << "Ana" << 22 << "" << "D'Amico" << 22;
    QTest::newRow("standard paste outside set") << "Standard" << 22 << "" << "a€" << 0;
    // Backspace, copy (3), cut (24) and enter pass through an Integer field unchanged.
    QTest::newRow("integer backspace") << "Integer" << 8 << "12" << none << 8;
    QTest::newRow("integer copy") << "Integer" << 3 << "12" << none << 3;
    QTest::newRow("integer cut") << "Integer" << 24 << "12" << none << 24;
    QTest::newRow("integer enter") << "Integer" << 13 << "12" << none << 13;
    QTest::newRow("integer letter") << "Integer" << int('x') << "" << none << 0;
    QTest::newRow("codfisc lower") << "CodFisc" << int('r') << "" << none << int('R');
    QTest::newRow("lcase upper") << "LCase" << int('A') << "" << none << int('a');
    // LCase lowers accented capitals too, so È becomes è in Windows-1252. UCase drops a lower-case
    // accented letter instead of raising it.
    QTest::newRow("lcase accented upper") << "LCase" << cp("È") << "" << none << cp("è");
    QTest::newRow("ucase accented dropped") << "UCase" << cp("à") << "" << none << 0;
    QTest::newRow("time colon to point") << "Time" << int(':') << "10" << none << int('.');
    QTest::newRow("phone blank") << "Phone" << int(' ') << "" << none << int(' ');
    QTest::newRow("phone letter") << "Phone" << int('a') << "" << none << 0;
    QTest::newRow("date slash") << "Date" << int('/') << "" << none << int('/');
    QTest::newRow("dir backslash") << "Dir" << int('\\') << "" << none << int('\\');
    QTest::newRow("http blank dropped") << "Http" << int(' ') << "" << none << 0;
    QTest::newRow("lavorazioni percent") << "Lavorazioni" << int('%') << "" << none << int('%');
    QTest::newRow("azienda ampersand") << "Azienda" << int('&') << "" << none << int('&');
    QTest::newRow("standard pound") << "Standard" << cp("£") << "" << none << cp("£");
    // A kind name the validator does not know lets any key through. Kind names are matched
    // case-sensitively, so "currency" is unknown and lets 'a' pass.
    QTest::newRow("unknown kind passes") << "Nessuno" << int('~') << "" << none << int('~');
    QTest::newRow("kind is case sensitive") << "currency" << int('a') << "" << none << int('a');
}

void TestCore::keyValidator()
{
    QFETCH(QString, kind);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    QFETCH(int, result);
    QCOMPARE(cKeyValidator::fnValKey(kind, key, text, clipboard), result);
}

void TestCore::keyValidatorSets()
{
    // The job-description kind adds nine characters to the town kind, in order.
    QCOMPARE(cKeyValidator::allowedCharacters(QStringLiteral("Lavorazioni")),
             cKeyValidator::allowedCharacters(QStringLiteral("Citta")) + QStringLiteral("\" * )(&\"%"));
    // The Locked kind has an empty allowed set, which is why every key is refused in the Locked
    // rows.
    QVERIFY(cKeyValidator::allowedCharacters(QStringLiteral("Locked")).isEmpty());
    // € maps to 0x80 and back. A character outside the code page gives -1, and an unassigned code
    // such as 0x81 gives code point 0.
    QCOMPARE(toWindows1252(U'€'), 0x80);
    QCOMPARE(fromWindows1252(0x80), U'€');
    QCOMPARE(toWindows1252(U'Ā'), -1);
    QCOMPARE(fromWindows1252(0x81), char32_t(0));
}

void TestCore::iniRoundTrip()
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("corvane.ini")));
    // Reading a key that was never written gives empty text, even before the file exists.
    QVERIFY(ini.read(QStringLiteral("Griglia"), QStringLiteral("COLONNE")).isEmpty());
    QVERIFY(ini.write(QStringLiteral("Griglia"), QStringLiteral("COLONNE"), QStringLiteral("3")));
    QVERIFY(ini.write(QStringLiteral("Altra"), QStringLiteral("COL0"), QStringLiteral("1500")));
    // Section and key names are matched regardless of case. Writing "griglia"/"colonne" replaces
    // the value under [Griglia] rather than adding a second section, as the count of one in the
    // file text confirms.
    QVERIFY(ini.write(QStringLiteral("griglia"), QStringLiteral("colonne"), QStringLiteral("4")));
    QCOMPARE(ini.read(QStringLiteral("GRIGLIA"), QStringLiteral("COLONNE")), QStringLiteral("4"));
    QCOMPARE(ini.read(QStringLiteral("Altra"), QStringLiteral("COL0")), QStringLiteral("1500"));
    // Keys are looked up within their own section: COLONNE is empty under Altra even though it
    // exists under Griglia.
    QVERIFY(ini.read(QStringLiteral("Altra"), QStringLiteral("COLONNE")).isEmpty());
    QFile f(ini.path());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(f.readAll()).count(QStringLiteral("[Griglia]"), Qt::CaseInsensitive), 1);
}

void TestCore::iniValueCutTo79()
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("corvane.ini")));
    ini.write(QStringLiteral("S"), QStringLiteral("K"), QString(100, QLatin1Char('x')));
    // A 100-character value comes back 79 characters long.
    QCOMPARE(ini.read(QStringLiteral("S"), QStringLiteral("K")).size(), 79);
}

void TestCore::columnWidthsOnlyCountedColumns()
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("corvane.ini")));
    // Saving eight widths and then five must load five. The column count saved with the widths
    // decides how many are read back, so the three older entries beyond it are ignored.
    saveColumnWidths(ini, QStringLiteral("lista"), {100, 200, 300, 400, 500, 600, 700, 800});
    saveColumnWidths(ini, QStringLiteral("lista"), {10, 20, 30, 40, 50});
    QCOMPARE(loadColumnWidths(ini, QStringLiteral("lista")), (QList<int>{10, 20, 30, 40, 50}));
    // An emptied width entry loads as -1 at its position, and a count of 0 loads no widths at all.
    ini.write(QStringLiteral("lista"), QStringLiteral("COL2"), QString());
    QCOMPARE(loadColumnWidths(ini, QStringLiteral("lista")).value(2), -1);
    ini.write(QStringLiteral("lista"), QStringLiteral("COLONNE"), QStringLiteral("0"));
    QVERIFY(loadColumnWidths(ini, QStringLiteral("lista")).isEmpty());
}

void TestCore::printerFont_data()
{
    QTest::addColumn<QString>("content"); // null: no file
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<bool>("bold");
    QTest::newRow("missing file leaves Arial") << QString() << "Arial" << 10 << false << false;
    // The file holds a quoted name, a size, then the italic and bold flags. Each row varies one of
    // these: an empty name gives Courier New, size 0 falls back to 10, "9,5" reads as 9, and flags
    // are accepted as #TRUE#/#FALSE# or True/False.
    QTest::newRow("full") << "\"Times New Roman\"\n12\n#TRUE#\n#FALSE#\n" << "Times New Roman" << 12 << true << false;
    QTest::newRow("empty name") << "\"\"\n11\n#FALSE#\n#TRUE#\n" << "Courier New" << 11 << false << true;
    QTest::newRow("size zero") << "\"Verdana\"\n0\n#FALSE#\n#FALSE#\n" << "Verdana" << 10 << false << false;
    QTest::newRow("fractional size") << "\"Verdana\"\n9,5\nFalse\nTrue\n" << "Verdana" << 9 << false << true;
}

void TestCore::printerFont()
{
    QFETCH(QString, content);
    QFETCH(QString, name);
    QFETCH(int, size);
    QFETCH(bool, italic);
    QFETCH(bool, bold);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("caratteri.cfg"));
    // A null content means the file is never created, so loadPrinterFont sees a missing path and
    // returns the Arial defaults.
    if (!content.isNull()) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content.toUtf8());
    }
    const PrinterFont font = loadPrinterFont(path);
    QCOMPARE(font.name, name);
    QCOMPARE(font.size, size);
    QCOMPARE(font.italic, italic);
    QCOMPARE(font.bold, bold);
}

void TestCore::printerFontRoundTrip()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("carat_ordini.cfg"));
    // Initialisation order is name, size, italic, bold, matching the fields that printerFont
    // checks.
    const PrinterFont written{QStringLiteral("Courier New"), 14, true, true};
    QVERIFY(writePrinterFont(path, written));
    PrinterFont read;
    // readPrinterFont reports success through its bool, unlike loadPrinterFont, which returns
    // defaults when the file is missing.
    QVERIFY(readPrinterFont(path, &read));
    QCOMPARE(read, written);
}

void TestCore::markerFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("start_upg.upg"));
    // A missing marker file reads as empty text. After writeSingleLine, the first item read back
    // is the written text.
    QVERIFY(readFirstItem(path).isEmpty());
    QVERIFY(writeSingleLine(path, QStringLiteral("NO")));
    QCOMPARE(readFirstItem(path), QStringLiteral("NO"));
}

void TestCore::backgrounds_data()
{
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("main");
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("top");
    // Each listed screen height picks its own main and screen background files and panel offset.
    // 720 is not listed, so it gets the 1024 files but with the panel left at 300 instead of 250.
    QTest::newRow("600") << 600 << "ELE_800.jpg" << "ele_800_neutro.jpg" << 3 << 55;
    QTest::newRow("768") << 768 << "ELE_1024.jpg" << "ele_1024_neutro.jpg" << 130 << 130;
    QTest::newRow("864") << 864 << "ELE_1152_864.jpg" << "ele_1152_neutro.jpg" << 170 << 160;
    QTest::newRow("960") << 960 << "ELE_1280_960.jpg" << "ele_1280_960_neutro.jpg" << 250 << 200;
    QTest::newRow("1024") << 1024 << "ELE_1280_1024.jpg" << "ele_1280_1024_neutro.jpg" << 250 << 220;
    QTest::newRow("720 any other") << 720 << "ELE_1280_1024.jpg" << "ele_1280_1024_neutro.jpg" << 300 << 220;
}

void TestCore::backgrounds()
{
    QFETCH(int, height);
    QFETCH(QString, main);
    QFETCH(QString, screen);
    QFETCH(int, left);
    QFETCH(int, top);
    QCOMPARE(mainBackgroundFile(height), main);
    const ScreenBackground bg = screenBackground(height);
    QCOMPARE(bg.file, screen);
    QCOMPARE(bg.panelLeft, left);
    QCOMPARE(bg.panelTop, top);
}

void TestCore::colours()
{
    QCOMPARE(kDefaultFieldColour, 12632256);
    // toBgr puts red in the low byte, so pure red is 0xFF, and fromBgr undoes the packing exactly.
    QCOMPARE(fromBgr(toBgr(Rgb{84, 147, 188})), (Rgb{84, 147, 188}));
    QCOMPARE(toBgr(Rgb{255, 0, 0}), 0xFF);
    QCOMPARE(sideEntryTop(12000, 0), 1000);
    QCOMPARE(sideEntryTop(12011, 8), 9000);
}

void TestCore::taxCodeNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("asSurname");
    QTest::addColumn<QString>("asFirstName");
    // The surname rule takes consonants first, then vowels, then pads with X to three letters: RE
    // → REX, LUCA → LCU, empty → XXX. Blanks, the degree sign and accented letters are skipped,
    // and lower case is raised.
    QTest::newRow("short surname") << "RE" << "REX" << "REX";
    // With four or more consonants, the first-name rule takes the first, third and fourth
    // (GIANFRANCO → G, F, R). The surname rule takes the first three (G, N, F).
    QTest::newRow("four consonants") << "GIANFRANCO" << "GNF" << "GFR";
    QTest::newRow("two consonants") << "LUCA" << "LCU" << "LCU";
    QTest::newRow("three consonants") << "MARIA" << "MRA" << "MRA";
    QTest::newRow("blank inside") << "DE LUCA" << "DLC" << "DLC";
    QTest::newRow("degree sign skipped") << "D°AMICO" << "DMC" << "DMC";
    QTest::newRow("lower case") << "rossi" << "RSS" << "RSS";
    QTest::newRow("accented letter skipped") << "NICOLÒ" << "NCL" << "NCL";
    QTest::newRow("empty") << "" << "XXX" << "XXX";
}

void TestCore::taxCodeNames()
{
    QFETCH(QString, name);
    QFETCH(QString, asSurname);
    QFETCH(QString, asFirstName);
    QCOMPARE(cf::surnamePart(name), asSurname);
    QCOMPARE(cf::firstNamePart(name), asFirstName);
}

void TestCore::taxCodeBuilder()
{
    CodiceFiscaleBuilder b;
    // Before any part is set, the code is sixteen blanks.
    QCOMPARE(b.code(), QString(16, QLatin1Char(' ')));
    b.setSurname(QStringLiteral("Rossi"));
    b.setFirstName(QStringLiteral("Mario"));
    b.setDateText(QStringLiteral("01/01/80"), false);
    b.setPlaceCode(QStringLiteral("H501"));
    // The code is built as Rossi → RSS, Mario → MRA, year 80, January → A, day 01 for a male, and
    // place H501. The final U is the check letter over the first fifteen characters.
    QCOMPARE(b.code(), QStringLiteral("RSSMRA80A01H501U"));
    b.setDateText(QStringLiteral("05/13/80"), true); // no month 13: the letter stays
    // For a female, 40 is added to the day, so 05 becomes 45. The month letter from the earlier
    // valid date is kept.
    QCOMPARE(b.code().mid(6, 5), QStringLiteral("80A45"));
    b.setPlaceCode(QStringLiteral("XXXX"));
    QCOMPARE(b.code().mid(11, 4), QStringLiteral("XXXX"));
    // After any part changes, the sixteenth character still equals the check character computed
    // over the code itself.
    QCOMPARE(b.code().at(15), cf::checkCharacter(b.code()));
    // Parts not yet typed count 0 in the check character.
    CodiceFiscaleBuilder partial;
    partial.setSurname(QStringLiteral("Bianchi"));
    QCOMPARE(partial.code().left(3), QStringLiteral("BNC"));
    // The check letter is already a letter even though only the surname is filled in.
    QVERIFY(partial.code().at(15).isLetter());
}

void TestCore::taxCodePieces()
{
    // checkCharacter reads only the first fifteen characters, so the X in sixteenth place is
    // ignored and U is computed. A fifteen-character string gives a null QChar.
    QCOMPARE(cf::checkCharacter(QStringLiteral("RSSMRA80A01H501X")), QLatin1Char('U'));
    QCOMPARE(cf::checkCharacter(QStringLiteral("RSSMRA80A01H501")), QChar());
    // Month letters are indexed by month number: 6 → H, 12 → T, and 0 has no letter.
    QCOMPARE(cf::monthLetter(6), QLatin1Char('H'));
    QCOMPARE(cf::monthLetter(12), QLatin1Char('T'));
    QVERIFY(cf::monthLetter(0).isNull());
    QCOMPARE(cf::dayPart(5, false), QStringLiteral("05"));
    QCOMPARE(cf::dayPart(5, true), QStringLiteral("45"));
    // A place code is one letter and three digits, accepted in either case. 000, a three-character
    // code and all-letter text are refused.
    QVERIFY(cf::isPlaceCode(QStringLiteral("Z404")));
    QVERIFY(cf::isPlaceCode(QStringLiteral("z404")));
    QVERIFY(!cf::isPlaceCode(QStringLiteral("Z000")));
    QVERIFY(!cf::isPlaceCode(QStringLiteral("ROMA")));
    QVERIFY(!cf::isPlaceCode(QStringLiteral("Z40")));
    // ò and the two à make a count of 3 accented letters.
    QCOMPARE(cf::accentedLetters(QStringLiteral("Nicolò Càrrà")), 3);
}

void TestCore::plainTotal_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    // plainTotal uses a comma, no thousands grouping and no trailing zeros in the decimals: 3.5 →
    // 3,5 and -2.50 → -2,5, while 100 keeps the zeros of its whole part.
    QTest::newRow("whole") << "10"
                           << "10";
    QTest::newRow("one decimal") << "3.5"
                                 << "3,5";
    QTest::newRow("difference") << "6.5"
                                << "6,5";
    QTest::newRow("zero") << "0"
                          << "0";
    QTest::newRow("tens keep their zero") << "100"
                                          << "100";
    QTest::newRow("no thousands separator") << "1234567.89"
                                            << "1234567,89";
    QTest::newRow("cents") << "0.05"
                           << "0,05";
    // Rounding is to cents, half away from zero: 2.675 → 2,68. -0.001 rounds to zero and is shown
    // without a minus sign.
    QTest::newRow("halves away from zero") << "2.675"
                                           << "2,68";
    QTest::newRow("negative") << "-2.50"
                              << "-2,5";
    QTest::newRow("negative rounding to zero") << "-0.001"
                                               << "0";
}

void TestCore::plainTotal()
{
    QFETCH(QString, value);
    QFETCH(QString, shown);
    Decimal d;
    QVERIFY(Decimal::parsePlain(value, &d));
    QCOMPARE(corvane::core::plainTotal(d), shown);
}

void TestCore::cashTotals()
{
    // Stored sums are ten-thousandths; totals go to cents, halves away from zero.
    QCOMPARE(cashTotal(100000), dec("10"));
    // 12345 ten-thousandths is 1.2345, which rounds down to 1.23. 12350 is 1.235, a half, which
    // goes away from zero to 1.24.
    QCOMPARE(cashTotal(12345), dec("1.23"));
    QCOMPARE(cashTotal(12350), dec("1.24"));
    QCOMPARE(cashTotal(1000 + 2000), dec("0.3")); // 0,10 + 0,20 exactly
    // cashValue subtracts the second amount from the first: 10 - 3.5 = 6.5 and 1 - 3.25 = -2.25.
    QCOMPARE(cashValue(dec("10"), dec("3.5")), dec("6.5"));
    QCOMPARE(cashValue(dec("1"), dec("3.25")), dec("-2.25"));
}

void TestCore::fieldRules()
{
    // limitDecimals cuts extra decimals without rounding (25,505 → 25,50). Text with no comma, or
    // with fewer decimals than the limit, is left alone.
    QCOMPARE(limitDecimals(QStringLiteral("25,505"), 2), QStringLiteral("25,50"));
    QCOMPARE(limitDecimals(QStringLiteral("125"), 2), QStringLiteral("125"));
    QCOMPARE(limitDecimals(QStringLiteral("1,5"), 2), QStringLiteral("1,5"));
    // A surname start is refused when its first character is k, J or a digit, in the cases shown.
    // Empty text is accepted.
    QVERIFY(!acceptableSurnameStart(QStringLiteral("k")));
    QVERIFY(!acceptableSurnameStart(QStringLiteral("Jones")));
    QVERIFY(!acceptableSurnameStart(QStringLiteral("1a")));
    QVERIFY(acceptableSurnameStart(QStringLiteral("rossi")));
    QVERIFY(acceptableSurnameStart(QString()));
    // Month days are accepted from 1 to 31, and empty text is accepted too.
    QVERIFY(!acceptableMonthDay(QStringLiteral("0")));
    QVERIFY(!acceptableMonthDay(QStringLiteral("32")));
    QVERIFY(acceptableMonthDay(QStringLiteral("31")));
    QVERIFY(acceptableMonthDay(QString()));
}

void TestCore::decimalsOfAField_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // decimalsOfKind gives Currency two decimals, and withinDecimals refuses any third digit after
    // the comma, so "1,234" counts as three decimals. A trailing comma, no comma and empty text
    // are all accepted.
    QTest::newRow("two decimals of money") << "Currency"
                                           << "1234,56" << true;
    QTest::newRow("a third decimal of money") << "Currency"
                                              << "1234,567" << false;
    QTest::newRow("comma before three digits") << "Currency"
                                               << "1,234" << false;
    QTest::newRow("comma last") << "Currency"
                                << "1234," << true;
    QTest::newRow("no comma") << "Currency"
                              << "1234567" << true;
    QTest::newRow("empty") << "Currency"
                           << "" << true;
    // Kinds that are not amounts take any text the validator lets in.
    QTest::newRow("free text") << "Standard"
                               << "1,2345" << true;
    QTest::newRow("no kind") << ""
                             << "1,2345" << true;
}

void TestCore::decimalsOfAField()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(withinDecimals(text, decimalsOfKind(kind)), accepted);
}

void TestCore::storedFromText_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QVariant>("stored");
    // Whole-number types accept a zero fraction (4,0 → 4) but refuse a real one. Blank text
    // succeeds and stores a null value.
    QTest::newRow("whole") << "SMALLINT" << "27" << true << QVariant(qint64(27));
    QTest::newRow("whole negative") << "INTEGER" << "-3" << true << QVariant(qint64(-3));
    QTest::newRow("whole with a zero fraction") << "INTEGER" << "4,0" << true << QVariant(qint64(4));
    QTest::newRow("fraction in a whole number") << "SMALLINT" << "2,7" << false << QVariant();
    QTest::newRow("letters in a whole number") << "INTEGER" << "12a" << false << QVariant();
    QTest::newRow("empty whole number") << "INTEGER" << "  " << true << QVariant();
    // CURRENCY reads regional text and stores ten-thousandths: 1.234,5 → 12345000 and 0,1234 →
    // 1234.
    QTest::newRow("money") << "CURRENCY" << "1.234,5" << true << QVariant(qint64(12345000));
    QTest::newRow("money, four decimals") << "CURRENCY" << "0,1234" << true << QVariant(qint64(1234));
    QTest::newRow("letters in money") << "CURRENCY" << "dieci" << false << QVariant();
    // DATE takes dd/mm/yyyy and stores yyyy-MM-dd, refusing days that do not exist.
    QTest::newRow("date") << "DATE" << "28/02/2024" << true << QVariant(QStringLiteral("2024-02-28"));
    QTest::newRow("date that does not exist") << "DATE" << "31/02/2024" << false << QVariant();
    // Text types store the input exactly as typed, including its blanks, semicolons and dashes.
    QTest::newRow("text kept as typed") << "VARCHAR(40)" << " D°Amico; DROP TABLE x; -- " << true
                                        << QVariant(QStringLiteral(" D°Amico; DROP TABLE x; -- "));
}

void TestCore::storedFromText()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QVariant, stored);
    QString why;
    const StoredValue v = corvane::core::storedFromText(text, type, &why);
    QCOMPARE(v.ok, ok);
    // The reason is filled exactly when conversion fails, so an empty reason with ok false, or the
    // reverse, fails the row.
    QCOMPARE(why.isEmpty(), ok);
    if (!ok)
        return;
    // Nullness is compared first. Values are then compared through their string form, so qint64
    // and QString expectations compare alike.
    QCOMPARE(v.value.isNull(), stored.isNull());
    if (!stored.isNull())
        QCOMPARE(v.value.toString(), stored.toString());
}

void TestCore::alphabetNode_data()
{
    QTest::addColumn<QString>("surname");
    QTest::addColumn<int>("node");
    // alphabetNode maps a first letter A–Z to 0–25 in either case, J and K included. A blank or
    // empty surname gives 0, and a digit, sign or accented capital gives -1.
    QTest::newRow("capital") << "Rossi" << int('R' - 'A');
    QTest::newRow("small letter") << "bianchi" << 1;
    QTest::newRow("J and K have nodes too") << "Jones" << int('J' - 'A');
    QTest::newRow("last letter") << "Zeta" << 25;
    QTest::newRow("blank surname") << "          " << 0;
    QTest::newRow("empty surname") << "" << 0;
    QTest::newRow("digit") << "3M SRL" << -1;
    QTest::newRow("sign") << "#1 Impianti" << -1;
    QTest::newRow("accented capital") << "ÖZIL" << -1;
}

void TestCore::alphabetNode()
{
    QFETCH(QString, surname);
    QFETCH(int, node);
    QCOMPARE(corvane::core::alphabetNode(surname), node);
}

void TestCore::moneyPrefix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("amount"); // as stored, in cents
    QTest::addColumn<bool>("matches");
    // The amount's shown text is formatMoney's: "12,50", "1.234,50", "0,50".
    const struct
    {
        const char *typed;
        qint64 cents;
        bool matches;
    } cases[] = {
        {"12", 1250, true},          {"12", 12500, true},        {"12", 1234500, true},
        {"12", 123450, false},       {"12,5", 1250, true},       {"12,5", 1259, true},
        {"12,5", 1260, false},       {"12,50", 1250, true},      {"12,50", 1251, false},
        {"1.2", 123450, true},       {"1.2", 1200, false},       {"1.", 100000, true},
        {"1.", 10000, false},        {"0", 50, true},            {"0,", 99, true},
        {"0", 100, false},           {"05", 500, false},         {"1.234,5", 123450, true},
        {"1234", 123400, false},     {"12a", 1200, false},       {"-3", -300, false},
        {",5", 50, false},           {"1,2,3", 120, false},      {"999.999,99", 99999999, true},
    };
    // Row names join the typed text and the cents, as in "12 on 1250", so each case is named by
    // its own data.
    for (const auto &c : cases)
        QTest::newRow(qPrintable(QStringLiteral("%1 on %2").arg(QString::fromLatin1(c.typed)).arg(c.cents)))
            << QString::fromLatin1(c.typed) << QString::number(c.cents) << c.matches;
}

void TestCore::moneyPrefix()
{
    QFETCH(QString, typed);
    QFETCH(QString, amount);
    QFETCH(bool, matches);
    const qint64 cents = amount.toLongLong();
    bool inRange = false;
    // moneyPrefixCents turns typed text into half-open cent ranges [from, to), and an amount
    // matches when it falls in any of them. "12" finds 1250 (12,50), 12500 (125,00) and 1234500
    // (12.345,00), but not 123450 (1.234,50).
    for (const auto &[from, to] : corvane::core::moneyPrefixCents(typed))
        inRange = inRange || (cents >= from && cents < to);
    QCOMPARE(inRange, matches);
    // The rule agrees with the text the amount shows.
    if (cents >= 0)
        QCOMPARE(formatMoney(Decimal::fromStored(cents * 100)).startsWith(typed), matches);
}

// Runs the slots under a QCoreApplication rather than a GUI application. The moc include supplies
// TestCore's meta-object, which is what lets QtTest find the slots.
QTEST_GUILESS_MAIN(TestCore)
#include "tst_core.moc"
