/*
 * Reads and writes small line-based settings files. Reading goes through readItems, which keeps
 * every line, and unquote. Writing goes through writeLines, which uses QSaveFile so a failed write
 * leaves the old file in place. The printer font takes four lines, and loadPrinterFont lays its
 * defaults over what readPrinterFont returns.
 */
#include "settingsfiles.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

namespace corvane::core {

namespace {

QString unquote(QString item)
{
    item = item.trimmed();
    // Only one surrounding pair of quotes is removed, after trimming; a lone quote stays.
    if (item.size() >= 2 && item.startsWith(QLatin1Char('"')) && item.endsWith(QLatin1Char('"')))
        item = item.mid(1, item.size() - 2);
    return item;
}

bool readBool(const QString &item)
{
    const QString t = unquote(item).toUpper();
    // The match ignores case after unquoting. Any other text, "#FALSE#" and empty included, reads
    // as false.
    return t == QLatin1String("#TRUE#") || t == QLatin1String("TRUE") || t == QLatin1String("1") ||
           t == QLatin1String("-1") || t == QLatin1String("VERO");
}

QStringList readItems(const QString &path, bool *ok)
{
    QFile f(path);
    *ok = f.open(QIODevice::ReadOnly | QIODevice::Text);
    QStringList items;
    if (!*ok)
        return items;
    QTextStream in(&f);
    while (!in.atEnd())
        items << in.readLine();
    return items;
}

bool writeLines(const QString &path, const QStringList &lines)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    for (const QString &l : lines)
        out << l << '\n';
    out.flush();
    // The target file is replaced only when commit succeeds.
    return f.commit();
}

} // namespace

bool writePrinterFont(const QString &path, const PrinterFont &font)
{
    QString name = font.name;
    // Quotes are dropped from the name so that unquote reads the same name back.
    name.remove(QLatin1Char('"'));
    return writeLines(path, {QLatin1Char('"') + name + QLatin1Char('"'), QString::number(font.size),
                             font.italic ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#"),
                             font.bold ? QStringLiteral("#TRUE#") : QStringLiteral("#FALSE#")});
}

bool readPrinterFont(const QString &path, PrinterFont *font)
{
    bool ok = false;
    const QStringList items = readItems(path, &ok);
    if (!ok)
        return false;
    PrinterFont f;
    // A missing first line gives a null name, which loadPrinterFont treats as empty and turns into
    // "Courier New".
    f.name = items.value(0).isNull() ? QString() : unquote(items.value(0));
    // A decimal comma is accepted and the fraction is truncated: "10,5" gives 10. An unreadable or
    // missing size gives 0.
    f.size = static_cast<int>(unquote(items.value(1)).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
    f.italic = readBool(items.value(2));
    f.bold = readBool(items.value(3));
    *font = f;
    return true;
}

PrinterFont loadPrinterFont(const QString &path)
{
    PrinterFont f;
    // Only an unreadable file falls back to the struct defaults; the later substitutions apply to
    // a file that was read.
    if (!readPrinterFont(path, &f))
        return PrinterFont{};
    if (f.name.isEmpty())
        f.name = QStringLiteral("Courier New");
    if (f.size == 0)
        f.size = 10;
    return f;
}

QString readFirstItem(const QString &path)
{
    bool ok = false;
    const QStringList items = readItems(path, &ok);
    return ok ? unquote(items.value(0)) : QString();
}

bool writeSingleLine(const QString &path, const QString &text)
{
    return writeLines(path, {text});
}

} // namespace corvane::core
