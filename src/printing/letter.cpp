/*
 * Turns a stored letter, whose margins and font are kept as typed text, into drawing on a print
 * surface. number reads those texts, and letterFont and marginProblem build on it. drawLetter sets
 * the font, places the first line at the top margin, splits the text at line ends and passes each
 * line through wrappedLines. It starts a new page whenever the next piece would pass the printable
 * height. wrappedLines measures only through the width function it is given, so it follows
 * whatever font the surface holds at that moment.
 */
#include "letter.h"

#include "core/formats.h"

namespace corvane::printing {

namespace {

std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double v =
        QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

} // namespace

QString yesNoText(bool value)
{
    return value ? QStringLiteral("Vero") : QStringLiteral("Falso");
}

bool isYes(const QString &text)
{
    const QString t = text.trimmed().toLower();
    // Compared after trimming and lowercasing; "-1" counts as yes beside "1", and anything else,
    // empty text included, is no.
    return t == QLatin1String("vero") || t == QLatin1String("true") || t == QLatin1String("sì") ||
           t == QLatin1String("si") || t == QLatin1String("yes") || t == QLatin1String("-1") ||
           t == QLatin1String("1");
}

QFont letterFont(const Letter &letter, QFont base)
{
    // A blank stored value keeps the base's setting, and so does a size that cannot be read or is
    // not above zero: fontSize "0" leaves the base size.
    if (!letter.fontName.trimmed().isEmpty())
        base.setFamily(letter.fontName.trimmed());
    if (const auto size = number(letter.fontSize); size && *size > 0)
        base.setPointSizeF(*size);
    if (!letter.bold.trimmed().isEmpty())
        base.setBold(isYes(letter.bold));
    if (!letter.italic.trimmed().isEmpty())
        base.setItalic(isYes(letter.italic));
    return base;
}

std::optional<QString> marginProblem(const Letter &letter, QSizeF paper)
{
    // An unreadable margin counts as 0. On A4 (210 mm across), left 195 leaves 15 mm, under
    // kLeastRoomMm, so it is refused; left 190 leaves exactly 20 and passes.
    const double left = number(letter.left).value_or(0);
    const double top = number(letter.top).value_or(0);
    if (left < 0 || top < 0 || paper.width() - left < kLeastRoomMm ||
        paper.height() - top < kLeastRoomMm)
        return QStringLiteral("Margini troppo ampi: sul foglio non resta spazio per il testo.");
    return std::nullopt;
}

QStringList wrappedLines(const QString &line, double width,
                         const std::function<double(const QString &)> &widthOf)
{
    QStringList out;
    QString current;
    // Breaks a word wider than the line between characters; at least one a line.
    auto placeLong = [&](QString word) {
        while (!word.isEmpty()) {
            int n = 1;
            while (n < word.size() && widthOf(word.left(n + 1)) <= width)
                ++n;
            if (n == word.size()) {
                current = word;
                return;
            }
            out << word.left(n);
            word = word.mid(n);
        }
    };
    // Splitting on single blanks keeps the empty words of blank runs; an empty line gives one
    // empty word, and so one empty piece, which keeps blank lines in the letter.
    const QStringList words = line.split(QLatin1Char(' '));
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        // The first word is tried alone because current is still empty then; joining would add a
        // leading blank.
        const QString joined = i == 0 ? word : current + QLatin1Char(' ') + word;
        if (widthOf(joined) <= width) {
            current = joined;
            continue;
        }
        // When the first word itself does not fit, current is empty and nothing is emitted before
        // the word is placed.
        if (i > 0)
            out << current;
        current.clear();
        if (widthOf(word) <= width)
            current = word;
        else
            placeLong(word);
    }
    // The last piece is always emitted, so the result is never empty.
    out << current;
    return out;
}

void drawLetter(PrintSurface &surface, const Letter &letter)
{
    // Starts from Arial at the surface's present size and style; letterFont overrides each
    // readable stored value, and the result goes back to the surface, which measures and draws
    // with its own font.
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(surface.fontSize());
    arial.setBold(surface.bold());
    arial.setItalic(surface.italic());
    const QFont f = letterFont(letter, arial);
    surface.setFont(f.family(), f.pointSizeF(), f.bold(), f.italic());
    // Negative or unreadable margins are drawn as 0.
    const double left = std::max(0.0, number(letter.left).value_or(0));
    const double top = std::max(0.0, number(letter.top).value_or(0));
    // Every line starts at the left margin; a line wider than the paper is wrapped, and
    // lines that pass the foot of the page go on the next one.
    const double width =
        std::max(1.0, surface.printableArea().right() - surface.origin().x() - left);
    const auto widthOf = [&surface](const QString &t) { return surface.textWidth(t); };
    QString text = letter.text;
    // CR LF becomes LF so no CR is carried into a piece; a lone CR is left as it is.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    surface.moveTo(left, top);
    bool first = true;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        for (const QString &piece : wrappedLines(line, width, widthOf)) {
            // The first piece never breaks the page, so it prints even with a top margin near the
            // foot; later pieces break when the next line would pass printableHeight, and the new
            // page resumes at the top margin.
            if (!first && surface.y() + surface.lineHeight() > surface.printableHeight()) {
                surface.newPage();
                surface.setY(top);
            }
            first = false;
            surface.setX(left);
            surface.text(piece, true);
        }
    }
}

} // namespace corvane::printing
