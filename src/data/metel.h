#pragma once

#include "core/decimal.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

// Wholesalers' and manufacturers' price lists in the Metel format: fixed-length
// records, one per line, in ISO 8859-15. Reading is a pure function of the file's
// bytes, so the import, its preview and the tests all see the same items and the
// same refused lines.
namespace corvane::data::metel {

// The two item layouts: 177 characters (020), 233 with the Electrocod and a second
// barcode (021).
enum class Layout { V020, V021 };
inline constexpr int kLength020 = 177;
inline constexpr int kLength021 = 233;
inline constexpr int kFamilyLength = 94;

// The lists are ISO 8859-15; some come out of Windows programs in Windows-1252. In the
// default both are read right where they can be told apart (0x80..0x9F are controls
// in ISO 8859-15, so there they are Windows-1252's quotes, dashes and euro sign).
enum class Encoding { Iso885915, Windows1252 };

struct LineProblem
{
    int line = 0; // 1-based, the header is line 1
    QString reason;

    bool operator==(const LineProblem &) const = default;
};

struct Header
{
    QString company;   // the maker's or wholesaler's three-letter code
    QString vatNumber; // its VAT number
    QString listNumber;
    QDate validFrom; // invalid when blank
    QDate lastChange;
    QString description;
    QString version; // "020", "021", or what the file says
    QDate resellerValidFrom;
    Layout layout = Layout::V020; // from the version, else from the first item line's length
};

struct Item
{
    int line = 0;
    QString brand;        // three letters, the maker
    QString code;         // the maker's product code, up to 16 characters
    QString ean;          // as written; empty when the list gives zeros or blanks
    bool eanValid = true; // false when an EAN is given but its check digit is wrong
    QString description;
    int cartonQuantity = 0;
    int orderMultiple = 0;
    int minimumOrder = 0;
    int maximumQuantity = 0;
    QString leadTime;            // one-character code
    core::Decimal resellerPrice; // as printed, for `multiplier` units; 0 in public lists
    core::Decimal publicPrice;   // as printed, for `multiplier` units
    int multiplier = 1;
    QString currency; // "EUR"
    QString unit;     // PCE, BLI, BRD, KGM, LE, LM, PL ...
    bool kit = false;
    int state = 0;    // 1 new ... 9 cancelled; 0 when blank
    QDate lastChange; // invalid when blank
    QString discountFamily;
    QString statisticalFamily;
    // Layout 021 only.
    QString electrocod;
    QString otherBarcode;
    QString barcodeType;

    bool cancelled() const { return state == 9; }
    // Prices of one unit: the printed price divided by the multiplier.
    core::Decimal unitResellerPrice() const;
    core::Decimal unitPublicPrice() const;
    // The price the firm's discounts apply to, per unit: the reseller price, or the
    // public price where the reseller price is 0.
    core::Decimal unitBasePrice() const;
};

// Reads a price list item by item, so an import of hundreds of thousands of lines
// need not hold them all at once. Lines it cannot take are collected with their
// number and reason; it never stops on a bad line.
class PriceListReader
{
public:
    explicit PriceListReader(QByteArray bytes, Encoding encoding = Encoding::Iso885915);

    // False when the first line is not a Metel list header (nothing else is read).
    bool isPriceList() const { return m_isPriceList; }
    const Header &header() const { return m_header; }

    // The next item taken; false at the end of the file.
    bool next(Item *item);

    // Lines refused so far, in file order.
    const QList<LineProblem> &refused() const { return m_refused; }
    // Items taken with a remark (an EAN with a wrong check digit, a cancelled item).
    const QList<LineProblem> &remarks() const { return m_remarks; }
    // For a progress bar: bytes read so far and in all.
    qint64 position() const { return m_pos; }
    qint64 size() const { return m_bytes.size(); }

private:
    bool readItem(const QString &text, int lineNumber, int rawLength, Item *item);
    QString shared(const QString &text);

    QByteArray m_bytes;
    Encoding m_encoding;
    qint64 m_pos = 0;
    int m_line = 0;
    bool m_isPriceList = false;
    Header m_header;
    bool m_versionKnown = false;
    QList<LineProblem> m_refused;
    QList<LineProblem> m_remarks;
    QHash<QString, int> m_seen;        // brand + code -> first line
    QHash<QString, QString> m_strings; // one copy of the texts every line repeats
};

struct PriceList
{
    bool isPriceList = false;
    Header header;
    QList<Item> items;
    QList<LineProblem> refused;
    QList<LineProblem> remarks;

    int cancelledCount() const;
};

// The whole list at once.
PriceList readPriceList(const QByteArray &bytes, Encoding encoding = Encoding::Iso885915);

// A row of a discount-family file (FSC): the families a maker's items belong to, with
// their descriptions. The file carries no percentages.
struct Family
{
    int line = 0;
    QString company;
    QString brand;
    QString code;
    QString description;
};

struct FamilyList
{
    bool isFamilyList = false; // false when the first line is not its header
    QString version;
    QList<Family> families;
    QList<LineProblem> refused;
};

FamilyList readDiscountFamilies(const QByteArray &bytes, Encoding encoding = Encoding::Iso885915);

} // namespace corvane::data::metel
