/*
 * Filters a key by a fixed table that gives each field tag a case or separator conversion, a
 * special rule and the characters it allows. fnValKey looks the tag up, converts the key, applies
 * the special rule and lets the control keys through. It then checks the result against the
 * allowed set, or for a paste every clipboard character. Keys are compared as Unicode after
 * fromWindows1252; toWindows1252 maps back after a case change.
 */
#include "keyvalidator.h"

#include "windows1252.h"

#include <QList>

#include <array>

namespace corvane::core {

namespace {

enum class Conversion { None, Upper, Lower, DotToComma, TimeUpper };
enum class Special { None, Currency, Locked, Apostrophe };

// allowed is a zero-terminated UTF-16 list scanned character by character; an empty one allows
// nothing.
struct Kind
{
    const char *name;
    Conversion conversion;
    Special special;
    const char16_t *allowed;
};

// The letters include the accented lower-case vowels but not their upper-case forms.
#define LETTERS u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzàèéìòù"
// CITTA extends LETTERS by string-literal concatenation; both macros are undefined after the
// table.
#define CITTA LETTERS u"0123456789 '/"

// Checked in this order; the first exact match wins.
const std::array<Kind, 19> kKinds = {{
    {"CodFisc", Conversion::Upper, Special::None, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"},
    {"Currency", Conversion::DotToComma, Special::Currency, u"0123456789,"},
    {"Date", Conversion::None, Special::None, u"0123456789/"},
    {"Dir", Conversion::None, Special::None, LETTERS u"0123456789@_-+%/=^#\\ .:,;!?'"},
    {"Http", Conversion::None, Special::None, LETTERS u"0123456789@_-+%/=^#.:,;!?'"},
    {"Integer", Conversion::None, Special::None, u"0123456789"},
    {"LCase", Conversion::Lower, Special::None, u"abcdefghijklmnopqrstuvwxyzàèéìòù"},
    {"Locked", Conversion::None, Special::Locked, u""},
    {"Phone", Conversion::None, Special::None, u"0123456789+ "},
    {"Ana", Conversion::None, Special::Apostrophe, LETTERS u"0123456789 '°"},
    {"Citta", Conversion::None, Special::None, CITTA},
    {"Lavorazioni", Conversion::None, Special::None, CITTA u"\" * )(&\"%"},
    {"Azienda", Conversion::None, Special::None, LETTERS u"0123456789&. '°/\\-+_*=<>()"},
    {"PivaCfisc", Conversion::None, Special::None, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -"},
    {"Serial", Conversion::Upper, Special::None, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"},
    // Item codes: those typed by hand, and makers' codes brought in from price lists.
    {"ItemCode", Conversion::Upper, Special::None, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 -./+_"},
    {"Standard", Conversion::None, Special::None,
     LETTERS u"0123456789@_-+%/=^# .:,;!?'!£$%&/()=?'^[]@#§.,;:+-*/_<>"},
    {"Time", Conversion::TimeUpper, Special::None, u"0123456789:."},
    {"UCase", Conversion::Upper, Special::None, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
}};

#undef CITTA
#undef LETTERS

// Exact, case-sensitive comparison of the tag with each name; an unknown tag gives nullptr.
const Kind *findKind(const QString &name)
{
    for (const Kind &k : kKinds)
        if (name == QLatin1String(k.name))
            return &k;
    return nullptr;
}

// Case conversion within the Windows-1252 set: a result outside it keeps the key.
int convertCase(int key, bool upper)
{
    const char32_t u = fromWindows1252(key);
    // A key that fromWindows1252 maps to 0 is returned as it came.
    if (u == 0)
        return key;
    const char32_t c = upper ? QChar::toUpper(u) : QChar::toLower(u);
    const int back = toWindows1252(c);
    return back < 0 ? key : back;
}

bool inSet(const Kind &kind, char32_t c)
{
    // 0 is what fromWindows1252 gives for a key it cannot map, so such a key is in no set.
    if (c == 0)
        return false;
    for (const char16_t *p = kind.allowed; *p; ++p)
        if (char32_t(*p) == c)
            return true;
    return false;
}

} // namespace

int cKeyValidator::fnValKey(const QString &kindName, int key, const QString &fieldText,
                            const QString &clipboard)
{
    const Kind *kind = findKind(kindName);
    // An untagged or unknown kind filters nothing.
    if (!kind)
        return key;
    // Locked drops every key, the control keys included, so even copy does nothing.
    if (kind->special == Special::Locked)
        return 0;

    switch (kind->conversion) {
    case Conversion::Upper:
        key = convertCase(key, true);
        break;
    case Conversion::Lower:
        key = convertCase(key, false);
        break;
    case Conversion::DotToComma:
        if (key == '.')
            key = ',';
        break;
    case Conversion::TimeUpper:
        // Both separators end as '.', then letters are upper-cased.
        if (key == ':')
            key = '.';
        key = convertCase(key, true);
        break;
    case Conversion::None:
        break;
    }
    // After conversion an apostrophe becomes the degree sign, which the Ana set lists, so it is
    // delivered as °.
    if (kind->special == Special::Apostrophe && key == '\'')
        key = 0xB0; // degree sign
    // A comma is dropped in an empty field or one that has one: "12" then '.' gives "12,", but a
    // later '.' is refused.
    if (kind->special == Special::Currency && key == ',' &&
        (fieldText.isEmpty() || fieldText.contains(QLatin1Char(','))))
        return 0;

    // Control keys pass whatever the kind's set.
    switch (key) {
    case Copy:
    case Backspace:
    case Enter:
    case Cut:
        return key;
    case Paste: {
        // The clipboard is tested as it stands, without conversion.
        const auto chars = clipboard.toUcs4();
        // Each character must exist in Windows-1252 and belong to the set; one misfit refuses the
        // whole paste, and an empty clipboard passes. With UCase, "abc" is refused because a paste
        // is not upper-cased.
        for (char32_t c : chars)
            if (toWindows1252(c) < 0 || !inSet(*kind, c))
                return 0;
        return key;
    }
    default:
        // An ordinary key passes only if its converted form is in the set.
        return inSet(*kind, fromWindows1252(key)) ? key : 0;
    }
}

bool cKeyValidator::isKnownKind(const QString &kind)
{
    return findKind(kind) != nullptr;
}

QString cKeyValidator::allowedCharacters(const QString &kind)
{
    const Kind *k = findKind(kind);
    // For Locked this is the empty string, as for an unknown kind.
    return k ? QString::fromUtf16(k->allowed) : QString();
}

} // namespace corvane::core
