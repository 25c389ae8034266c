/*
 * Builds a case- and accent-insensitive key. Plain ASCII text is only lowercased. Other text is
 * case folded, decomposed with NFD, stripped of non-spacing marks, then recomposed with NFC.
 */
#include "textkey.h"

namespace corvane::core {

QString textKey(const QString &text)
{
    bool ascii = true;
    for (const QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return text.toLower();
    const QString d = text.toCaseFolded().normalized(QString::NormalizationForm_D);
    QString out;
    out.reserve(d.size());
    for (const QChar c : d)
        if (c.category() != QChar::Mark_NonSpacing)
            out += c;
    return out.normalized(QString::NormalizationForm_C);
}

} // namespace corvane::core
