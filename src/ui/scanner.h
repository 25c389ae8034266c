#pragma once

#include <QString>
#include <QStringList>

namespace corvane::ui {

// Picture acquisition from a scanner, through SANE.
class Scanner
{
public:
    virtual ~Scanner() = default;
    // The scanners SANE finds (device names), local ones only.
    virtual QStringList sources() = 0;
    // Scans one page from the source into a picture file (its format from the file
    // name); false with the reason when anything fails.
    virtual bool acquireToFile(const QString &source, const QString &path, QString *error) = 0;
};

class SaneScanner : public Scanner
{
public:
    QStringList sources() override;
    bool acquireToFile(const QString &source, const QString &path, QString *error) override;
};

} // namespace corvane::ui
