#pragma once

#include <QByteArray>
#include <QString>

namespace corvane::gen {

// A made-up Metel price list, as a wholesaler would send it: several makers, their
// discount families, cables priced per 100 metres, public-only prices, cancelled
// items, accented descriptions, all in ISO 8859-15 with CR LF. The same arguments
// always give the same bytes.
struct MetelListOptions
{
    int items = 1000;
    bool layout021 = false; // 233-character lines with Electrocod and a second barcode
    QString company = QStringLiteral("GRS"); // the wholesaler's three-letter code
};

QByteArray metelPriceList(const MetelListOptions &options);
// The discount families (FSC) of the same makers.
QByteArray metelDiscountFamilies(const MetelListOptions &options);

// Writes the list at `path` and its families beside it, named with the company code and
// "FSC.TXT" (the company taken from the list's file name when it starts with three
// letters, as wholesalers name them: GRSLSG.TXT).
bool writeMetelFiles(const QString &path, int items, bool layout021, QString *error,
                     QString *familiesPath = nullptr);

} // namespace corvane::gen
