/*
 * Reads and writes key=value entries in named sections of an INI file, rereading the whole file on
 * every call. Section and key names match without regard to case. Lines starting with ';' are
 * comments. Column widths of a grid are kept as a COLONNE count followed by COL0, COL1… entries.
 */
#include "inifile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

namespace corvane::core {

namespace {

// A missing or unreadable file gives an empty list. read then finds nothing, and write starts a
// new file.
QStringList readLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&f);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

bool isSection(const QString &line, QString *name)
{
    const QString t = line.trimmed();
    if (t.size() < 2 || !t.startsWith(QLatin1Char('[')) || !t.endsWith(QLatin1Char(']')))
        return false;
    *name = t.mid(1, t.size() - 2).trimmed();
    return true;
}

bool keyLine(const QString &line, QString *key, QString *value)
{
    const int eq = line.indexOf(QLatin1Char('='));
    // Refuses lines without '=', lines that begin with '=' and comment lines, even when a comment
    // contains '='.
    if (eq <= 0 || line.trimmed().startsWith(QLatin1Char(';')))
        return false;
    *key = line.left(eq).trimmed();
    *value = line.mid(eq + 1).trimmed();
    return true;
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

// The first matching key of a matching section wins, and the value is cut to 79 characters. A
// section name that appears again is entered again.
QString IniFile::read(const QString &section, const QString &key) const
{
    bool inSection = false;
    for (const QString &line : readLines(m_path)) {
        QString name, k, v;
        if (isSection(line, &name)) {
            inSection = name.compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inSection && keyLine(line, &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0)
            return v.left(79);
    }
    return QString();
}

bool IniFile::write(const QString &section, const QString &key, const QString &value)
{
    QStringList lines = readLines(m_path);
    const QString entry = key + QLatin1Char('=') + value;
    // The section ends at the next header or at the end of the file. Only the first section with
    // this name is edited.
    int sectionStart = -1;
    int sectionEnd = lines.size();
    for (int i = 0; i < lines.size(); ++i) {
        QString name;
        if (isSection(lines[i], &name)) {
            if (sectionStart >= 0) {
                sectionEnd = i;
                break;
            }
            if (name.compare(section, Qt::CaseInsensitive) == 0)
                sectionStart = i;
        }
    }
    // A new section is appended after a blank line, unless the file is empty or already ends with
    // one.
    if (sectionStart < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QString();
        lines << QLatin1Char('[') + section + QLatin1Char(']') << entry;
    } else {
        bool replaced = false;
        int lastKey = sectionStart;
        for (int i = sectionStart + 1; i < sectionEnd; ++i) {
            QString k, v;
            if (keyLine(lines[i], &k, &v)) {
                lastKey = i;
                if (k.compare(key, Qt::CaseInsensitive) == 0) {
                    lines[i] = entry;
                    replaced = true;
                    break;
                }
            }
        }
        // A new key goes right after the section's last key line, or right after the header when
        // there is none, so blank lines and comments at the end of the section stay after it.
        if (!replaced)
            lines.insert(lastKey + 1, entry);
    }
    // QSaveFile replaces the file only on commit. If opening or committing fails, the old file is
    // left as it was and false is returned.
    QSaveFile f(m_path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream out(&f);
    for (const QString &l : lines)
        out << l << '\n';
    out.flush();
    return f.commit();
}

// Each entry is a separate write that rewrites the file. A negative width is written as an empty
// value, which loads back as -1.
void saveColumnWidths(IniFile &ini, const QString &grid, const QList<int> &widthsTwips)
{
    ini.write(grid, QStringLiteral("COLONNE"), QString::number(widthsTwips.size()));
    for (int i = 0; i < widthsTwips.size(); ++i)
        ini.write(grid, QStringLiteral("COL") + QString::number(i),
                  widthsTwips[i] < 0 ? QString() : QString::number(widthsTwips[i]));
}

QList<int> loadColumnWidths(const IniFile &ini, const QString &grid)
{
    bool ok = false;
    const int count = ini.read(grid, QStringLiteral("COLONNE")).toInt(&ok);
    QList<int> widths;
    // A missing, non-numeric or non-positive count gives an empty list. COL entries beyond the
    // count are ignored.
    if (!ok || count <= 0)
        return widths;
    for (int i = 0; i < count; ++i) {
        bool okWidth = false;
        const int w = ini.read(grid, QStringLiteral("COL") + QString::number(i)).toInt(&okWidth);
        widths << (okWidth ? w : -1);
    }
    return widths;
}

} // namespace corvane::core
