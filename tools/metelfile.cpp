/*
 * Builds a made-up Metel price list and its discount-family file as byte strings, then writes both
 * to disk. latin9 turns text into one byte per UTF-16 unit. Record places those bytes at fixed
 * 1-based positions in a line of spaces ending in CR LF. metelPriceList and metelDiscountFamilies
 * fill records from the brand, product and size tables. The list takes the next brand for each
 * item and the next product every six items; sizes, code suffixes, prices and dates come from a
 * generator seeded with the item count, so equal options give equal bytes. writeMetelFiles takes
 * the company code from the file name, builds both files and saves each through QSaveFile.
 */
#include "metelfile.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace corvane::gen {

namespace {

// Record lengths of the 020 and 021 list layouts and of a discount-family line, not counting the
// CR LF that Record::line appends.
constexpr int kLength020 = 177;
constexpr int kLength021 = 233;
constexpr int kFamilyLength = 94;

// ISO 8859-15: Latin-1 but for the euro sign and seven letters; anything else becomes "?".
QByteArray latin9(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char b = '?';
        switch (u) {
        case 0x20AC:
            b = char(0xA4);
            break;
        case 0x0160:
            b = char(0xA6);
            break;
        case 0x0161:
            b = char(0xA8);
            break;
        case 0x017D:
            b = char(0xB4);
            break;
        case 0x017E:
            b = char(0xB8);
            break;
        case 0x0152:
            b = char(0xBC);
            break;
        case 0x0153:
            b = char(0xBD);
            break;
        case 0x0178:
            b = char(0xBE);
            break;
        case 0xA4:
        case 0xA6:
        case 0xA8:
        case 0xB4:
        case 0xB8:
        case 0xBC:
        case 0xBD:
        case 0xBE:
            // These Latin-1 symbols lose their byte to the letters above, so they fall to "?":
            // U+00A4 becomes "?", while the euro sign U+20AC takes 0xA4.
            break; // the places ISO 8859-15 gave to other letters
        default:
            // Every other code point below 256 keeps its Latin-1 byte, for example "à" (U+00E0)
            // becomes 0xE0.
            if (u < 0x100)
                b = char(u);
        }
        out += b;
    }
    return out;
}

// A fixed-length record built field by field (positions 1-based, as the format gives them).
class Record
{
public:
    // The line starts as spaces, so any field never written stays blank.
    explicit Record(int length) : m_bytes(length, ' ') {}
    void text(int from, int width, const QString &value)
    {
        // The value is cut to the field width and overwrites exactly that many bytes, so the
        // record length never changes; text(1, 20, "LISTINO METEL") fills 13 bytes and leaves 7
        // spaces.
        const QByteArray b = latin9(value).left(width);
        m_bytes.replace(from - 1, b.size(), b);
    }
    void number(int from, int width, qint64 value)
    {
        // Zero-padded to the width, as in number(81, 5, 1) giving "00001"; a value with more
        // digits than the width keeps its leading digits after text() truncates it.
        text(from, width, QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0')));
    }
    void date(int from, const QDate &d) { text(from, 8, d.toString(QStringLiteral("yyyyMMdd"))); }
    QByteArray line() const { return m_bytes + "\r\n"; }

private:
    QByteArray m_bytes;
};

struct Brand
{
    const char *code;
    const char *ean; // the maker's EAN prefix, nine digits
};

// Maker codes with the nine-digit prefixes eanFor builds barcodes from; the list cycles through
// them one item at a time.
const Brand kBrands[] = {{"ARX", "800123456"}, {"ELV", "800765432"}, {"FRL", "401234567"},
                         {"KSN", "800555123"}, {"OMT", "300987654"}, {"TRZ", "800246810"}};

struct Product
{
    const char *family; // discount family, after the brand code
    const char *familyName;
    const char *description; // %1 is a size or a variant
    const char *unit;
    int multiplier;         // the prices are for this many units
    int minCents, maxCents; // public price range, as printed
};

// Two products can share a family code (INT, PRS, CAV, ILL and AUT appear twice), which
// metelDiscountFamilies collapses to one line per brand.
const Product kProducts[] = {
    {"INT", "Interruttori e deviatori", "Interruttore unipolare %1 serie più", "PCE", 1, 250, 1800},
    {"INT", "Interruttori e deviatori", "Deviatore %1 - tasto 1 modulo", "PCE", 1, 300, 2200},
    {"PRS", "Prese e spine", "Presa schuko %1 2P+T bianco", "PCE", 1, 400, 2600},
    {"PRS", "Prese e spine", "Spina 16A \"salvaspazio\" %1", "BLI", 10, 1500, 9000},
    {"CAV", "Cavi unipolari e multipolari", "Cavo FS17 1x%1mm² nero", "LM", 100, 3000, 90000},
    {"CAV", "Cavi unipolari e multipolari", "Cavo FG16OR16 3G%1 - 0,6/1kV", "LM", 100, 9000,
     400000},
    {"TUB", "Tubi e canali", "Tubo corrugato Ø%1 grigio (matassa)", "LM", 100, 2500, 15000},
    {"QUA", "Quadri e centralini", "Centralino da parete %1 moduli IP40", "PCE", 1, 1500, 25000},
    {"ILL", "Illuminazione e lampade", "Lampada LED %1W luce calda 3000K", "PCE", 1, 300, 3500},
    {"ILL", "Illuminazione e lampade", "Plafoniera d'emergenza %1 SE 1h", "PCE", 1, 3500, 19000},
    {"AUT", "Automazione e relè", "Relè passo-passo %1 230V", "PCE", 1, 1200, 9000},
    {"AUT", "Automazione e relè", "Termostato ambiente %1 - €/pz al 100%", "PCE", 1, 2500, 14000},
    {"PRT", "Protezione (magnetotermici)", "Magnetotermico 1P+N %1 4,5kA", "PCE", 1, 1000, 6000},
    {"MOR", "Morsetti e connessioni", "Morsetto a leva %1 poli - conf.", "BRD", 10, 800, 5000},
};

// Picked at random into each description; the last entry checks that accented letters survive
// latin9.
const char *const kSizes[] = {"10A", "16A", "1,5", "2,5", "4",      "6",    "20",     "25",    "32",
                              "9",   "12",  "18",  "24",  "bianco", "nero", "avorio", "àèéìòù"};

// Takes the nine-digit prefix and the serial's last three digits, then adds the EAN-13 check
// digit, weighting digits 1 and 3 in turn. For prefix "800123456" and serial 7 the body is
// "800123456007", the weighted sum is 68, and the check digit (10 - 8) % 10 = 2 gives
// "8001234560072".
QString eanFor(const char *prefix, int serial)
{
    QString digits = QString::fromLatin1(prefix) +
                     QStringLiteral("%1").arg(serial % 1000, 3, 10, QLatin1Char('0'));
    int sum = 0;
    for (int i = 0; i < 12; ++i)
        sum += (digits.at(i).unicode() - '0') * (i % 2 == 0 ? 1 : 3);
    return digits + QChar(u'0' + (10 - sum % 10) % 10);
}

// The discount family as brand plus family, for example "ARX" and "INT" give "ARXINT"; the same
// join is used in the list and in the family file so the two match.
QString familyCode(const char *brand, const char *family)
{
    return QString::fromLatin1(brand) + QString::fromLatin1(family);
}

} // namespace

QByteArray metelPriceList(const MetelListOptions &options)
{
    const int length = options.layout021 ? kLength021 : kLength020;
    const QDate validFrom(2026, 1, 1);
    QByteArray out;
    // One header plus one line per item, each of the layout length plus CR LF, so the buffer never
    // grows.
    out.reserve(qsizetype(options.items + 1) * (length + 2));

    Record header(length);
    header.text(1, 20, QStringLiteral("LISTINO METEL"));
    header.text(21, 3, options.company);
    header.text(24, 11, QStringLiteral("01234567897"));
    header.text(35, 6, QStringLiteral("000042"));
    header.date(41, validFrom);
    header.date(49, QDate(2025, 12, 15));
    header.text(57, 30, QStringLiteral("Listino generale grossista"));
    header.text(126, 3, options.layout021 ? QStringLiteral("021") : QStringLiteral("020"));
    header.date(129, validFrom);
    out += header.line();

    // Seeded with the item count alone, so the layout and company leave the random draws
    // unchanged.
    QRandomGenerator random(20260101u + quint32(options.items));
    constexpr int brands = int(sizeof kBrands / sizeof kBrands[0]);
    constexpr int products = int(sizeof kProducts / sizeof kProducts[0]);
    constexpr int sizes = int(sizeof kSizes / sizeof kSizes[0]);
    for (int i = 0; i < options.items; ++i) {
        // The brand changes with every item, the product every six: item 13 gets brand 13 % 6 = 1
        // ("ELV") and product (13 / 6) % 14 = 2 (the schuko socket).
        const Brand &brand = kBrands[i % brands];
        const Product &p = kProducts[(i / brands) % products];
        const QString size = QString::fromUtf8(kSizes[random.bounded(sizes)]);
        Record r(length);
        r.text(1, 3, QString::fromLatin1(brand.code));
        // Codes as makers write them: letters, digits, points, dashes, slashes.
        const QString code = QStringLiteral("%1%2-%3/%4")
                                 .arg(QString::fromLatin1(p.family).left(2))
                                 .arg(i, 7, 10, QLatin1Char('0'))
                                 .arg(random.bounded(100), 2, 10, QLatin1Char('0'))
                                 .arg(QChar(u'A' + random.bounded(26)));
        // For item 13 the code reads "PR0000013-" followed by two random digits, "/" and a random
        // letter: 14 characters within the 16-byte field while the item number stays below seven
        // digits.
        r.text(4, 16, code);
        // Most items carry an EAN; some lists leave zeros.
        if (i % 11 == 5)
            r.number(20, 13, 0);
        else
            r.text(20, 13, eanFor(brand.ean, i));
        // The description is cut to 43 bytes after the size is put in, so long variants may lose
        // their tail.
        r.text(33, 43, QString::fromUtf8(p.description).arg(size));
        // Single-unit products write 10 here, multi-unit ones 1.
        r.number(76, 5, p.multiplier == 1 ? 10 : 1);
        r.number(81, 5, 1);
        r.number(86, 5, 1);
        r.number(91, 6, 0);
        r.text(97, 1, QStringLiteral("A"));
        // bounded(n) returns 0 to n - 1, hence the + 1 to reach maxCents; a socket lands between
        // 400 and 2600.
        const qint64 publicCents = p.minCents + random.bounded(p.maxCents - p.minCents + 1);
        // Public lists leave the reseller price at 0; the others give about 60 % of it.
        const qint64 resellerCents = i % 7 == 3 ? 0 : publicCents * 60 / 100;
        r.number(98, 11, resellerCents);
        r.number(109, 11, publicCents);
        r.number(120, 6, p.multiplier);
        r.text(126, 3, QStringLiteral("EUR"));
        r.text(129, 3, QString::fromLatin1(p.unit));
        r.text(132, 1, QStringLiteral("0"));
        // Items 17, 40, 63 and so on get 9; every other item gets 1, 2 or 3 at random.
        r.number(133, 1, i % 23 == 17 ? 9 : 1 + random.bounded(3));
        // A date between 2025-01-01 and 339 days later.
        r.date(134, QDate(2025, 1, 1).addDays(random.bounded(340)));
        r.text(142, 18, familyCode(brand.code, p.family));
        r.text(160, 18, QStringLiteral("ST") + QString::fromLatin1(p.family));
        // The 021 fields beyond position 177: a code built from the product index, e.g. product 2
        // gives "EC002002".
        if (options.layout021) {
            r.text(178, 20,
                   QStringLiteral("EC%1").arg(2000 + (i / brands) % products, 6, 10,
                                              QLatin1Char('0')));
            // Only items 0, 4, 8 and so on carry the second barcode and its type letter in the
            // last column.
            if (i % 4 == 0) {
                r.text(198, 35, QStringLiteral("%1%2").arg(QString::fromLatin1(brand.code), code));
                r.text(233, 1, QStringLiteral("C")); // Code 128
            }
        }
        out += r.line();
    }
    return out;
}

QByteArray metelDiscountFamilies(const MetelListOptions &options)
{
    QByteArray out;
    // The family file always declares layout 020, whatever the list layout.
    Record header(kFamilyLength);
    header.text(1, 20, QStringLiteral("FAMIGLIE DI SCONTO"));
    header.text(21, 3, QStringLiteral("020"));
    out += header.line();
    for (const Brand &brand : kBrands) {
        // Reset for each brand, so each brand lists each family once: nine distinct families per
        // brand, 54 lines for the six brands, the name taken from the first product of the family.
        QStringList seen;
        for (const Product &p : kProducts) {
            const QString family = familyCode(brand.code, p.family);
            if (seen.contains(family))
                continue;
            seen << family;
            Record r(kFamilyLength);
            r.text(1, 3, options.company);
            r.text(4, 3, QString::fromLatin1(brand.code));
            r.text(7, 18, family);
            r.text(25, 70, QString::fromUtf8(p.familyName));
            out += r.line();
        }
    }
    return out;
}

bool writeMetelFiles(const QString &path, int items, bool layout021, QString *error,
                     QString *familiesPath)
{
    MetelListOptions options;
    options.items = items;
    options.layout021 = layout021;
    const QString name = QFileInfo(path).fileName().toUpper();
    // The name is upper-cased first, so "grslsg.txt" yields "GRS"; a name whose first three
    // characters are not all ASCII letters keeps the default company.
    if (name.size() >= 3 && name.at(0).isLetter() && name.at(1).isLetter() &&
        name.at(2).isLetter() && name.at(0).unicode() < 0x80 && name.at(1).unicode() < 0x80 &&
        name.at(2).unicode() < 0x80)
        options.company = name.left(3);
    // The family file goes in the list's folder, e.g. GRSLSG.TXT gives GRSFSC.TXT beside it.
    const QString families =
        QFileInfo(path).dir().filePath(options.company + QStringLiteral("FSC.TXT"));
    // Both files are built before anything is written; the list is written first.
    const std::pair<QString, QByteArray> files[] = {{path, metelPriceList(options)},
                                                    {families, metelDiscountFamilies(options)}};
    for (const auto &[file, bytes] : files) {
        QSaveFile out(file);
        // QSaveFile writes to a temporary file and only replaces the target on commit, so a failed
        // write leaves the earlier file in place; if the family file fails, the list is already
        // committed.
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
            if (error)
                *error = file + QStringLiteral(": ") + out.errorString();
            return false;
        }
    }
    // The family path is handed back only when both files were written.
    if (familiesPath)
        *familiesPath = families;
    return true;
}

} // namespace corvane::gen
