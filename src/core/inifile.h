#pragma once

#include <QList>
#include <QString>

namespace corvane::core {

// A Windows-style settings file of sections and keys (corvane.ini). Section and
// key names match without regard to case; every write rewrites the file atomically.
class IniFile
{
public:
    explicit IniFile(QString path);

    // The value, cut to 79 characters as the program always read it back; empty when missing.
    QString read(const QString &section, const QString &key) const;
    bool write(const QString &section, const QString &key, const QString &value);

    const QString &path() const { return m_path; }

private:
    QString m_path;
};

// Column widths of one grid, stored in the section named as the grid:
// "COLONNE" = number of visible columns, "COL<i>" = width of column i in twips
// (a negative width is written empty and left alone when read back).
void saveColumnWidths(IniFile &ini, const QString &grid, const QList<int> &widthsTwips);
// Widths to restore, by column index; -1 where a key is missing or empty. Only the
// columns counted by "COLONNE" are read, whatever else the section holds.
QList<int> loadColumnWidths(const IniFile &ini, const QString &grid);

} // namespace corvane::core
