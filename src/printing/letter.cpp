#include "letter.h"

#include "core/formats.h"

namespace corvane::printing {

namespace {

std::optional<double> number(const QString &text)
{
    bool ok = false;
    const double v = QString(text).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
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
    return t == QLatin1String("vero") || t == QLatin1String("true") || t == QLatin1String("sì") ||
           t == QLatin1String("si") || t == QLatin1String("yes") || t == QLatin1String("-1") ||
           t == QLatin1String("1");
}

QFont letterFont(const Letter &letter, QFont base)
{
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

void drawLetter(PrintSurface &surface, const Letter &letter)
{
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(surface.fontSize());
    arial.setBold(surface.bold());
    arial.setItalic(surface.italic());
    const QFont f = letterFont(letter, arial);
    surface.setFont(f.family(), f.pointSizeF(), f.bold(), f.italic());
    surface.moveTo(number(letter.left).value_or(0), number(letter.top).value_or(0));
    // A line break goes back to the left edge: only the first line keeps the margin.
    QString text = letter.text;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &line : text.split(QLatin1Char('\n')))
        surface.text(line, true);
}

} // namespace corvane::printing
