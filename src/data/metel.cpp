/*
 * Parses Metel price-list and discount-family files from raw bytes into items, families and
 * per-line refusals or remarks. Bytes become characters one-to-one, so a character's index in a
 * decoded line is its byte column. nextLine splits lines, and fields are cut out by fixed 1-based
 * columns. PriceListReader checks the header in its constructor and then hands out items one at a
 * time through next(), which calls readItem. That state carries over from line to line: the line
 * count, the duplicate map, the shared strings and a layout deduced from the first lines.
 * readPriceList drains a reader into one PriceList; readDiscountFamilies does the same for family
 * files in a single pass.
 */
#include "metel.h"

#include "core/barcode.h"
#include "core/listprices.h"
#include "core/windows1252.h"

#include <utility>

namespace corvane::data::metel {

namespace {

using core::Decimal;

// Shortest item line that still holds every required field (through the multiplier):
// files trim trailing blanks, so a shorter line has lost data, not just padding.
constexpr int kShortestItem = 125;

// Maps one byte to a code point; a byte that cannot be mapped comes back as the replacement
// character U+FFFD.
char32_t decodeByte(unsigned char b, Encoding encoding)
{
    if (b < 0x80)
        return b;
    // In ISO 8859-15 mode, 0x80..0x9F are controls, so they are read as Windows-1252. From 0xA0
    // up, ISO mode keeps the byte value except for the switch below.
    if (encoding == Encoding::Windows1252 || b < 0xA0) {
        const char32_t c = core::fromWindows1252(b);
        return c != 0 ? c : char32_t(0xFFFD);
    }
    // The eight places where ISO 8859-15 differs from Latin-1.
    switch (b) {
    case 0xA4:
        return 0x20AC;
    case 0xA6:
        return 0x0160;
    case 0xA8:
        return 0x0161;
    case 0xB4:
        return 0x017D;
    case 0xB8:
        return 0x017E;
    case 0xBC:
        return 0x0152;
    case 0xBD:
        return 0x0153;
    case 0xBE:
        return 0x0178;
    default:
        return b;
    }
}

// Makes one QChar per byte, so the result's length equals the byte count and fixed columns line
// up. Every value decodeByte returns fits in one UTF-16 unit.
QString decode(const char *data, qsizetype length, Encoding encoding)
{
    QString out(length, Qt::Uninitialized);
    QChar *dst = out.data();
    for (qsizetype i = 0; i < length; ++i)
        dst[i] = QChar(char16_t(decodeByte(static_cast<unsigned char>(data[i]), encoding)));
    return out;
}

// Only spaces count as padding; a trailing tab or other character keeps the length.
int trimmedLength(const QString &text)
{
    int n = int(text.size());
    while (n > 0 && text.at(n - 1) == QLatin1Char(' '))
        --n;
    return n;
}

// A field by its 1-based position and width, from a line already padded to length.
QStringView field(const QString &line, int from, int width)
{
    return QStringView(line).mid(from - 1, width);
}

QString text(const QString &line, int from, int width)
{
    return field(line, from, width).trimmed().toString();
}

bool isBlank(QStringView v)
{
    return v.trimmed().isEmpty();
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A zero-padded whole number; blanks alone are 0. False for anything else.
bool readNumber(QStringView v, qint64 *out)
{
    // Digits only after trimming: a sign, an inner blank or a decimal point fails. An empty or
    // all-blank field reads as 0. Fields are at most 11 digits wide, so the value cannot overflow
    // a qint64.
    const QStringView t = v.trimmed();
    qint64 value = 0;
    for (QChar c : t) {
        if (!isDigit(c))
            return false;
        value = value * 10 + (c.unicode() - '0');
    }
    *out = value;
    return true;
}

bool isLetters(QStringView v)
{
    for (QChar c : v.trimmed())
        if (!(c >= QLatin1Char('A') && c <= QLatin1Char('Z')) &&
            !(c >= QLatin1Char('a') && c <= QLatin1Char('z')))
            return false;
    return true;
}

// YYYYMMDD; blanks or zeros mean no date. False for a date that does not exist.
bool readDate(QStringView v, QDate *out)
{
    *out = QDate();
    const QStringView t = v.trimmed();
    qint64 n = 0;
    // Accepts an empty field or any run of zeros as "no date", leaving *out invalid.
    if (t.isEmpty() || (readNumber(t, &n) && n == 0))
        return true;
    if (t.size() != 8 || !readNumber(t, &n))
        return false;
    // The eight digits are split as year n/10000, month n/100%100 and day n%100; QDate rejects an
    // impossible day or month.
    const QDate d(int(n / 10000), int(n / 100 % 100), int(n % 100));
    if (!d.isValid())
        return false;
    *out = d;
    return true;
}

QString quoted(QStringView v)
{
    return QStringLiteral("\"") + v.trimmed().toString() + QStringLiteral("\"");
}

// The EAN check digit over 13 digits; shorter numbers (EAN-8, UPC) are zero-padded on
// the left, which leaves their check digit where it was.
bool eanCheckDigitRight(const QString &ean)
{
    // Anything other than 1 to 13 ASCII digits fails; an empty string is padded to thirteen zeros
    // before the check.
    if (ean.size() > 13)
        return false;
    for (QChar c : ean)
        if (!isDigit(c))
            return false;
    // For example, an 8-digit code gains five leading zeros; the check digit stays the last
    // character.
    return core::isEan13(QString(13 - ean.size(), QLatin1Char('0')) + ean);
}

// Lines of the file: CR LF as the format has it, LF or a bare CR as some programs
// write; a trailing end-of-file mark (Ctrl-Z) dropped.
bool nextLine(const QByteArray &bytes, qint64 *pos, QByteArray *line)
{
    const qint64 size = bytes.size();
    if (*pos >= size)
        return false;
    const char *data = bytes.constData();
    qint64 end = *pos;
    // Stops at the first CR or LF, or at the end of the data when the last line has no terminator.
    while (end < size && data[end] != '\n' && data[end] != '\r')
        ++end;
    qint64 next = end;
    if (next < size && data[next] == '\r')
        ++next;
    // Swallows an LF only when it follows the CR just consumed, or when it is itself the
    // terminator. So "\r\n" is one break, while "\n\r" ends the line at the LF and then yields an
    // empty line ended by the CR.
    if (next < size && data[next] == '\n' && (next == end || data[end] == '\r'))
        ++next;
    qint64 stop = end;
    // Ctrl-Z marks are stripped from the end of every line, not just the last, and the stripped
    // bytes never reach the decoder.
    while (stop > *pos && data[stop - 1] == '\x1a')
        --stop;
    *line = bytes.mid(*pos, stop - *pos);
    *pos = next;
    return true;
}

QString padded(const QString &line, int length)
{
    // Pads with spaces to the full record length so that every fixed column can be cut without a
    // bounds check; longer lines come back unchanged.
    return line.size() >= length ? line : line + QString(length - line.size(), QLatin1Char(' '));
}

} // namespace

Decimal Item::unitResellerPrice() const
{
    return core::perUnit(resellerPrice, multiplier);
}

Decimal Item::unitPublicPrice() const
{
    return core::perUnit(publicPrice, multiplier);
}

Decimal Item::unitBasePrice() const
{
    return core::perUnit(core::basePrice(resellerPrice, publicPrice), multiplier);
}

PriceListReader::PriceListReader(QByteArray bytes, Encoding encoding)
    : m_bytes(std::move(bytes)), m_encoding(encoding)
{
    QByteArray raw;
    if (!nextLine(m_bytes, &m_pos, &raw)) {
        m_refused.append({1, QStringLiteral("Il file è vuoto")});
        return;
    }
    m_line = 1;
    // The header is padded to the 020 length; its furthest field (column 129, eight wide) lies
    // well inside that.
    const QString line = padded(decode(raw.constData(), raw.size(), m_encoding), kLength020);
    if (text(line, 1, 20) != QLatin1String("LISTINO METEL")) {
        m_refused.append({1, QStringLiteral("Non è un listino Metel: la prima riga non inizia con "
                                            "\"LISTINO METEL\"")});
        // Moving to the end of the data means next() reads nothing from a file that is not a price
        // list.
        m_pos = m_bytes.size();
        return;
    }
    m_isPriceList = true;
    Header &h = m_header;
    h.company = text(line, 21, 3);
    h.vatNumber = text(line, 24, 11);
    h.listNumber = text(line, 35, 6);
    h.description = text(line, 57, 30);
    h.version = text(line, 126, 3);
    const std::pair<int, QDate *> dates[] = {
        {41, &h.validFrom}, {49, &h.lastChange}, {129, &h.resellerValidFrom}};
    // A bad header date only adds a remark and leaves that date invalid; reading goes on.
    for (const auto &[from, date] : dates)
        if (!readDate(field(line, from, 8), date))
            m_remarks.append({1, QStringLiteral("Data inesistente nell'intestazione: ") +
                                     quoted(field(line, from, 8))});
    // Only "020" and "021" fix the layout. With any other version, readItem deduces the layout per
    // line and m_versionKnown stays false.
    if (h.version == QLatin1String("020") || h.version == QLatin1String("021")) {
        m_versionKnown = true;
        h.layout = h.version == QLatin1String("021") ? Layout::V021 : Layout::V020;
    } else {
        m_remarks.append(
            {1, QStringLiteral("Versione del tracciato non indicata o sconosciuta (") +
                    quoted(QStringView(h.version)) +
                    QStringLiteral("): il tracciato si deduce dalla lunghezza delle righe")});
    }
}

bool PriceListReader::next(Item *item)
{
    QByteArray raw;
    while (nextLine(m_bytes, &m_pos, &raw)) {
        ++m_line;
        const QString line = decode(raw.constData(), raw.size(), m_encoding);
        // Blank lines are skipped silently but still counted, so line numbers match the file.
        if (trimmedLength(line) == 0)
            continue;
        // readItem returns false for a refused line after recording why, so the loop moves on to
        // the next line.
        if (readItem(line, m_line, int(raw.size()), item))
            return true;
    }
    return false;
}

QString PriceListReader::shared(const QString &value)
{
    const auto it = m_strings.constFind(value);
    if (it != m_strings.constEnd())
        return *it;
    // Interning stops at 4096 distinct texts; further new values are returned without being
    // stored, which bounds memory on unusual files.
    if (m_strings.size() < 4096)
        m_strings.insert(value, value);
    return value;
}

bool PriceListReader::readItem(const QString &raw, int lineNumber, int rawLength, Item *out)
{
    auto refuse = [&](const QString &reason) {
        m_refused.append({lineNumber, reason});
        return false;
    };
    const int length = trimmedLength(raw);
    // A code longer than its field pushes everything after it along: the EAN then
    // begins with a character of the code that no EAN has.
    if (length >= 20 && raw.at(18) != QLatin1Char(' ') && raw.at(19) != QLatin1Char(' ') &&
        !isDigit(raw.at(19)))
        return refuse(QStringLiteral("Codice prodotto più lungo di 16 caratteri: ") +
                      quoted(QStringView(raw).mid(3).left(17)));
    // Anything past 233 trimmed characters is refused under either layout. The message names 177
    // only when the header declared 020.
    if (length > kLength021)
        return refuse(
            QStringLiteral("Riga troppo lunga: %1 caratteri invece di %2")
                .arg(length)
                .arg(m_header.layout == Layout::V021 || !m_versionKnown ? kLength021 : kLength020));
    // The layout: the header's, unless a line has exactly the other one's length.
    Layout layout = m_header.layout;
    // With a declared 020 layout, a longer line is taken as 021 only when its untrimmed length is
    // exactly 233; otherwise it is refused.
    if (m_versionKnown && layout == Layout::V020 && length > kLength020) {
        if (rawLength != kLength021)
            return refuse(QStringLiteral("Riga troppo lunga: %1 caratteri invece di %2")
                              .arg(length)
                              .arg(kLength020));
        layout = Layout::V021;
    } else if (!m_versionKnown) {
        // Unknown version: 021 when the line is exactly 233 bytes or trimmed beyond 177, else 020.
        layout = rawLength == kLength021 || length > kLength020 ? Layout::V021 : Layout::V020;
        // m_seen stays empty until the first item is accepted, so the header's layout settles on
        // that first accepted line's layout.
        if (m_seen.isEmpty())
            m_header.layout = layout;
    }
    const int full = layout == Layout::V021 ? kLength021 : kLength020;
    // The minimum is the same for both layouts. A line trimmed to, say, 120 characters is refused,
    // while 150 is padded out to 177 or 233.
    if (length < kShortestItem)
        return refuse(
            QStringLiteral("Riga troncata: %1 caratteri invece di %2").arg(length).arg(full));
    const QString line = padded(raw, full);

    Item item;
    item.line = lineNumber;
    if (isBlank(field(line, 1, 3)))
        return refuse(QStringLiteral("Marca mancante"));
    if (isBlank(field(line, 4, 16)))
        return refuse(QStringLiteral("Codice prodotto mancante"));

    qint64 reseller = 0, publicPrice = 0, multiplier = 0;
    if (!readNumber(field(line, 98, 11), &reseller))
        return refuse(QStringLiteral("Prezzo al rivenditore non numerico: ") +
                      quoted(field(line, 98, 11)));
    if (!readNumber(field(line, 109, 11), &publicPrice))
        return refuse(QStringLiteral("Prezzo al pubblico non numerico: ") +
                      quoted(field(line, 109, 11)));
    if (!readNumber(field(line, 120, 6), &multiplier))
        return refuse(QStringLiteral("Moltiplicatore del prezzo non numerico: ") +
                      quoted(field(line, 120, 6)));
    // A blank multiplier read as 0 above; here it becomes 1, whereas a written zero is refused
    // because the per-unit price would divide by it.
    if (isBlank(field(line, 120, 6)))
        multiplier = 1; // not given: the prices are for one unit
    else if (multiplier == 0)
        return refuse(
            QStringLiteral("Moltiplicatore del prezzo 0: il prezzo unitario non si può calcolare"));

    struct Quantity
    {
        int from, width;
        int *into;
        const char *name;
    };
    const Quantity quantities[] = {{76, 5, &item.cartonQuantity, "per confezione"},
                                   {81, 5, &item.orderMultiple, "multipla d'ordine"},
                                   {86, 5, &item.minimumOrder, "minima d'ordine"},
                                   {91, 6, &item.maximumQuantity, "massima"}};
    // Each quantity must be digits or blank, with blank meaning 0; the first bad one refuses the
    // whole line.
    for (const Quantity &q : quantities) {
        qint64 n = 0;
        if (!readNumber(field(line, q.from, q.width), &n))
            return refuse(QStringLiteral("Quantità %1 non numerica: ").arg(QLatin1String(q.name)) +
                          quoted(field(line, q.from, q.width)));
        *q.into = int(n);
    }
    // The currency and unit must be ASCII letters or blank; blank passes and is stored as an empty
    // string.
    if (!isLetters(field(line, 126, 3)))
        return refuse(QStringLiteral("Valuta non valida: ") + quoted(field(line, 126, 3)));
    if (!isLetters(field(line, 129, 3)))
        return refuse(QStringLiteral("Unità di misura non valida: ") + quoted(field(line, 129, 3)));
    qint64 state = 0;
    if (!readNumber(field(line, 133, 1), &state))
        return refuse(QStringLiteral("Stato dell'articolo non valido: ") +
                      quoted(field(line, 133, 1)));
    if (!readDate(field(line, 134, 8), &item.lastChange))
        return refuse(QStringLiteral("Data di ultima variazione inesistente: ") +
                      quoted(field(line, 134, 8)));

    item.brand = shared(text(line, 1, 3));
    item.code = text(line, 4, 16);
    // The 0x1F separator keeps brand/code splits such as "AB"+"C" and "A"+"BC" apart. Keys compare
    // case-sensitively, and only lines that passed every check above reach the map.
    const QString key = item.brand + QChar(0x1F) + item.code;
    if (const auto seen = m_seen.constFind(key); seen != m_seen.constEnd())
        return refuse(QStringLiteral("Codice duplicato: %1 %2, già alla riga %3")
                          .arg(item.brand, item.code)
                          .arg(*seen));

    const QString ean = text(line, 20, 13);
    // An empty EAN field also passes as all zeros, so both blank and zero leave item.ean empty
    // with eanValid true.
    bool zeros = true;
    for (QChar c : ean)
        zeros = zeros && c == QLatin1Char('0');
    if (!zeros) {
        item.ean = ean;
        item.eanValid = eanCheckDigitRight(ean);
        if (!item.eanValid)
            m_remarks.append({lineNumber, QStringLiteral("EAN ") + quoted(QStringView(ean)) +
                                              QStringLiteral(" con cifra di controllo errata: "
                                                             "tenuto come testo")});
    }
    item.description = text(line, 33, 43);
    item.leadTime = shared(text(line, 97, 1));
    // The price fields hold hundredths. For example, the digits 12345 become 12345 × One/100, that
    // is 123.45.
    item.resellerPrice = Decimal::fromUnits(reseller * (Decimal::One / 100));
    item.publicPrice = Decimal::fromUnits(publicPrice * (Decimal::One / 100));
    item.multiplier = int(multiplier);
    item.currency = shared(text(line, 126, 3));
    item.unit = shared(text(line, 129, 3));
    // Column 132 marks a kit when it holds 1, S or Y in either case; anything else, blank
    // included, means no kit.
    const QChar kit = line.at(131).toUpper();
    item.kit = kit == QLatin1Char('1') || kit == QLatin1Char('S') || kit == QLatin1Char('Y');
    item.state = int(state);
    item.discountFamily = shared(text(line, 142, 18));
    item.statisticalFamily = shared(text(line, 160, 18));
    // Fields past column 177 are read only for 021 lines; 020 lines leave them empty.
    if (layout == Layout::V021) {
        item.electrocod = text(line, 178, 20);
        item.otherBarcode = text(line, 198, 35);
        item.barcodeType = shared(text(line, 233, 1));
    }
    // A cancelled item is still returned, with a remark.
    if (item.cancelled())
        m_remarks.append({lineNumber, QStringLiteral("Articolo annullato (stato 9): ") +
                                          item.brand + QLatin1Char(' ') + item.code});
    // The key is recorded only once the item is accepted, so a later duplicate is refused and
    // points back to this line.
    m_seen.insert(key, lineNumber);
    *out = std::move(item);
    return true;
}

int PriceList::cancelledCount() const
{
    int n = 0;
    for (const Item &i : items)
        n += i.cancelled() ? 1 : 0;
    return n;
}

PriceList readPriceList(const QByteArray &bytes, Encoding encoding)
{
    PriceListReader reader(bytes, encoding);
    PriceList list;
    Item item;
    // The same Item object is reused: each accepted item is moved into the list and the next call
    // overwrites it.
    while (reader.next(&item))
        list.items.append(std::move(item));
    list.isPriceList = reader.isPriceList();
    list.header = reader.header();
    list.refused = reader.refused();
    list.remarks = reader.remarks();
    return list;
}

FamilyList readDiscountFamilies(const QByteArray &bytes, Encoding encoding)
{
    FamilyList list;
    qint64 pos = 0;
    QByteArray raw;
    if (!nextLine(bytes, &pos, &raw)) {
        list.refused.append({1, QStringLiteral("Il file è vuoto")});
        return list;
    }
    // Unlike the price-list reader, a wrong or empty header returns at once with no families and
    // isFamilyList false.
    const QString header = padded(decode(raw.constData(), raw.size(), encoding), kFamilyLength);
    if (text(header, 1, 20) != QLatin1String("FAMIGLIE DI SCONTO")) {
        list.refused.append(
            {1, QStringLiteral("Non è un file di famiglie di sconto Metel: la prima "
                               "riga non inizia con \"FAMIGLIE DI SCONTO\"")});
        return list;
    }
    list.isFamilyList = true;
    list.version = text(header, 21, 3);
    QHash<QString, int> seen;
    int lineNumber = 1;
    while (nextLine(bytes, &pos, &raw)) {
        ++lineNumber;
        const QString decoded = decode(raw.constData(), raw.size(), encoding);
        const int length = trimmedLength(decoded);
        if (length == 0)
            continue;
        auto refuse = [&](const QString &reason) { list.refused.append({lineNumber, reason}); };
        // Over-long family lines are refused rather than truncated; blank lines before this check
        // are skipped and still counted.
        if (length > kFamilyLength) {
            refuse(QStringLiteral("Riga troppo lunga: %1 caratteri invece di %2")
                       .arg(length)
                       .arg(kFamilyLength));
            continue;
        }
        const QString line = padded(decoded, kFamilyLength);
        Family f;
        f.line = lineNumber;
        f.company = text(line, 1, 3);
        f.brand = text(line, 4, 3);
        f.code = text(line, 7, 18);
        f.description = text(line, 25, 70);
        // The brand and code are required, the company is not. A duplicate brand+code pair is
        // refused, pointing back to the first line that carried it.
        if (f.brand.isEmpty()) {
            refuse(QStringLiteral("Marca mancante"));
            continue;
        }
        if (f.code.isEmpty()) {
            refuse(QStringLiteral("Codice della famiglia mancante"));
            continue;
        }
        const QString key = f.brand + QChar(0x1F) + f.code;
        if (const auto it = seen.constFind(key); it != seen.constEnd()) {
            refuse(QStringLiteral("Famiglia duplicata: %1 %2, già alla riga %3")
                       .arg(f.brand, f.code)
                       .arg(*it));
            continue;
        }
        seen.insert(key, lineNumber);
        list.families.append(f);
    }
    return list;
}

} // namespace corvane::data::metel
