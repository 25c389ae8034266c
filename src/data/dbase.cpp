/*
 * Decodes dBASE III and IV tables held fully in memory. read parses the 32-byte header and walks
 * the field descriptors to learn the record layout. It then cuts each live record into one value
 * per field, converting dates, logicals and memo references by field type. Text goes through
 * decode, which maps each byte through the DOS or Windows code page chosen by the header's
 * language driver byte, and then through trimmedEnd. Memo fields hold a block number that memoText
 * resolves in the .dbt bytes; readFile only gathers the two files' bytes before calling read.
 */
#include "dbase.h"

#include "core/cp850.h"
#include "core/windows1252.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane::data::dbase {

namespace {

constexpr int kHeaderSize = 32;
constexpr int kDescriptorSize = 32;
constexpr int kMemoBlock = 512;

// Little-endian, as dBASE stores its header numbers; `at` plus the width must lie inside `b`.
quint32 le32(const QByteArray &b, qsizetype at)
{
    return quint32(quint8(b[at])) | quint32(quint8(b[at + 1])) << 8 |
           quint32(quint8(b[at + 2])) << 16 | quint32(quint8(b[at + 3])) << 24;
}

quint16 le16(const QByteArray &b, qsizetype at)
{
    return quint16(quint8(b[at]) | quint8(b[at + 1]) << 8);
}

// Returning nullopt lets a caller write `return refused(...)` from a function that returns
// std::optional<Table>.
std::nullopt_t refused(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

QString decode(const char *data, qsizetype length, bool windows1252)
{
    QString out;
    out.reserve(length);
    for (qsizetype i = 0; i < length; ++i) {
        const int code = static_cast<unsigned char>(data[i]);
        char32_t c = windows1252 ? core::fromWindows1252(code) : core::fromCp850(code);
        // A nonzero byte that the table maps to 0 has no character and becomes U+FFFD, so only a
        // real zero byte ends the text.
        if (c == 0 && code != 0)
            c = 0xFFFD;
        if (c == 0)
            break; // text fields of some writers end at a zero byte
        out.append(QChar(char16_t(c)));
    }
    return out;
}

// Only trailing whitespace is removed; leading blanks of a field are kept.
QString trimmedEnd(QString s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1].isSpace())
        --n;
    s.truncate(n);
    return s;
}

// The text of a memo block: dBASE IV blocks start with FF FF 08 00 and their length
// (header included); dBASE III text runs to a 1A byte.
QString memoText(const QByteArray &memo, quint32 block, bool windows1252)
{
    // Example: with the default 512, block 3 starts at byte 1536; a header declaring 1024 puts it
    // at 3072.
    int blockSize = kMemoBlock;
    if (memo.size() >= 22) {
        const int declared = le16(memo, 20);
        // Only dBASE IV files keep a block size there; a dBASE III header has zeros.
        if (declared >= 64 && declared % 64 == 0)
            blockSize = declared;
    }
    const qint64 at = qint64(block) * blockSize;
    // Block 0 is the memo file's header and never text; a block past the end also gives empty
    // text.
    if (block == 0 || at >= memo.size())
        return {};
    if (at + 8 <= memo.size() && quint8(memo[at]) == 0xFF && quint8(memo[at + 1]) == 0xFF &&
        quint8(memo[at + 2]) == 0x08 && quint8(memo[at + 3]) == 0x00) {
        // The stored length counts the 8 header bytes: 20 leaves 12 bytes of text from at + 8. A
        // length below 8 gives none, and one past the file's end is cut there.
        const qint64 length = qint64(le32(memo, at + 4)) - 8;
        const qint64 start = at + 8;
        const qint64 end = std::min<qint64>(memo.size(), start + std::max<qint64>(0, length));
        QByteArray text = memo.mid(start, end - start);
        // Some writers end the text with 1F 1F inside the declared length.
        const qsizetype stop = text.indexOf("\x1f\x1f");
        if (stop >= 0)
            text.truncate(stop);
        return trimmedEnd(decode(text.constData(), text.size(), windows1252));
    }
    // Without the dBASE IV marker, the text runs to the 1A byte, or to the end of the file when
    // there is none.
    qsizetype end = memo.indexOf('\x1a', at);
    if (end < 0)
        end = memo.size();
    return trimmedEnd(decode(memo.constData() + at, end - at, windows1252));
}

} // namespace

std::optional<Table> read(const QByteArray &dbf, const QByteArray &memo, QString *error)
{
    if (dbf.size() < kHeaderSize + 1)
        return refused(error, QStringLiteral("il file è troppo corto per una tabella dBASE"));
    Table t;
    t.version = quint8(dbf[0]);
    // The low three bits carry the format: 0x03, 0x83 and 0x8B all give 3. The higher bits are not
    // checked.
    const int family = t.version & 0x07;
    if (family != 0x03 && family != 0x04 && family != 0x05)
        return refused(error, QStringLiteral("il file non è una tabella dBASE III o IV"));
    // In the dBASE header, the record count sits at byte 4, the header length at 8, the record
    // length at 10 and the language driver at 29.
    const quint32 count = le32(dbf, 4);
    const int headerLength = le16(dbf, 8);
    const int recordLength = le16(dbf, 10);
    const int driver = quint8(dbf[29]);
    // 0x03 is the Windows code page; 0x02, and anything else, the DOS one.
    const bool windows1252 = driver == 0x03;
    t.codePage = windows1252 ? QStringLiteral("cp1252") : QStringLiteral("cp850");
    // headerLength within the file's size keeps the descriptor walk inside the bytes read.
    if (headerLength < kHeaderSize + 1 || headerLength > dbf.size() || recordLength < 1)
        return refused(error, QStringLiteral("intestazione dBASE non valida"));

    int offset = 1; // the deletion flag comes first
    // Descriptors are 32 bytes each, starting at byte 32, and end at a 0D byte or where the header
    // ends.
    for (qsizetype at = kHeaderSize; at + kDescriptorSize <= headerLength && dbf[at] != '\x0d';
         at += kDescriptorSize) {
        Field f;
        const QByteArray rawName = dbf.mid(at, 11);
        const qsizetype zero = rawName.indexOf('\0');
        // The name is the first 11 bytes up to a zero byte; the type letter is uppercased so that
        // 'c' reads as 'C'.
        f.name = QString::fromLatin1(zero >= 0 ? rawName.left(zero) : rawName).trimmed();
        f.type = QChar(QLatin1Char(dbf[at + 11])).toUpper();
        f.length = quint8(dbf[at + 16]);
        f.decimals = quint8(dbf[at + 17]);
        // Long text fields of some writers keep the high byte of the length in the
        // decimals.
        if (f.type == QLatin1Char('C') && f.decimals > 0) {
            // Example: length 16 with decimals 1 gives 272.
            f.length += 256 * f.decimals;
            f.decimals = 0;
        }
        // offset sums the field widths after the deletion byte. It must fit the record length
        // because fields are read one after another, with no stored position.
        offset += f.length;
        t.fields << f;
    }
    if (t.fields.isEmpty())
        return refused(error, QStringLiteral("la tabella dBASE non ha campi"));
    if (offset > recordLength)
        return refused(error, QStringLiteral("i campi non stanno nella lunghezza del record"));

    for (quint32 r = 0; r < count; ++r) {
        // Record r starts at headerLength + r × recordLength. A 1A byte in a record's first place
        // is the end-of-file mark.
        const qint64 at = qint64(headerLength) + qint64(r) * recordLength;
        if (at + recordLength > dbf.size() || dbf[at] == '\x1a')
            break; // a table cut short keeps the records it has
        // Deleted records are counted but give no row, so records holds only live ones.
        if (dbf[at] == '*') {
            ++t.deleted;
            continue;
        }
        QVariantList values;
        values.reserve(t.fields.size());
        qint64 pos = at + 1;
        for (const Field &f : std::as_const(t.fields)) {
            // Fields follow each other from the byte after the flag; any bytes between the last
            // field and recordLength are skipped.
            const char *raw = dbf.constData() + pos;
            pos += f.length;
            const QString text = trimmedEnd(decode(raw, f.length, windows1252));
            switch (f.type.unicode()) {
            case 'D': {
                const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyyMMdd"));
                // A blank or malformed date gives a null QDate variant, so the value keeps the
                // date type.
                values << (d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)));
                break;
            }
            case 'L': {
                const QChar c = text.trimmed().isEmpty() ? QChar() : text.trimmed()[0].toUpper();
                // T, Y and S read as true and F and N as false; anything else, blank included,
                // becomes a null bool.
                if (c == QLatin1Char('T') || c == QLatin1Char('Y') || c == QLatin1Char('S'))
                    values << true;
                else if (c == QLatin1Char('F') || c == QLatin1Char('N'))
                    values << false;
                else
                    values << QVariant(QMetaType(QMetaType::Bool));
                break;
            }
            case 'M': {
                bool ok = false;
                // The field holds the block number as text; a blank or non-numeric one gives empty
                // text without touching the memo bytes.
                const quint32 block = text.trimmed().toUInt(&ok);
                values << (ok ? memoText(memo, block, windows1252) : QString());
                break;
            }
            case 'N':
            case 'F':
                // Numbers stay text as written, trimmed on both sides; no numeric conversion
                // happens here.
                values << text.trimmed();
                break;
            default:
                values << text;
            }
        }
        t.records << values;
    }
    return t;
}

std::optional<Table> readFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(error, file.errorString());
    const QByteArray dbf = file.readAll();
    QByteArray memo;
    const QFileInfo info(path);
    // The memo is found by name ignoring case, so TABLE.DBF finds table.dbt. With none, or one
    // that will not open, memo stays empty and every memo field reads as empty text.
    const QString wanted = info.completeBaseName() + QStringLiteral(".dbt");
    for (const QString &name : info.dir().entryList(QDir::Files))
        if (name.compare(wanted, Qt::CaseInsensitive) == 0) {
            QFile m(info.dir().filePath(name));
            if (m.open(QIODevice::ReadOnly))
                memo = m.readAll();
            break;
        }
    return read(dbf, memo, error);
}

QString tableName(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    // Only a final .dbf, in any case, is cut: ANAG.DBF gives ANAG, while a name with another
    // extension comes back whole.
    return name.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive) ? name.chopped(4) : name;
}

} // namespace corvane::data::dbase
