#pragma once

#include <QString>

namespace corvane::core {

// Filters one typed key by the kind of the field that has the focus. Keys are
// Windows-1252 codes; the control codes are 3 copy, 8 backspace, 13 Enter,
// 22 paste and 24 cut. The result is the key to deliver, possibly changed
// (case, decimal separator, apostrophe), or 0 to drop it.
class cKeyValidator
{
public:
    enum ControlKey { Copy = 3, Backspace = 8, Enter = 13, Paste = 22, Cut = 24 };

    // kind: the field's tag; fieldText: its current text; clipboard: the text a
    // paste would insert.
    static int fnValKey(const QString &kind, int key, const QString &fieldText,
                        const QString &clipboard);

    // True when kind names one of the filtering kinds.
    static bool isKnownKind(const QString &kind);
    // Allowed characters of a kind (empty for Locked and unknown kinds).
    static QString allowedCharacters(const QString &kind);
};

} // namespace corvane::core
