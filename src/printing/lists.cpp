#include "lists.h"

#include <QDate>

#include <iterator>

namespace corvane::printing {

namespace {

constexpr double kPersonColumnsMm[] = {5, 56, 107, 157, 208, 259};
constexpr int kPersonValueWidth = 28;
constexpr double kCaptionMm = 5;
constexpr double kValueMm = 50;

// Starts a new page when the next line would not fit on this one.
void makeRoom(PrintSurface &surface, double pageHeightMm)
{
    if (surface.y() + surface.lineHeight() > pageHeightMm)
        surface.newPage();
}

void emptyLine(PrintSurface &surface, double pageHeightMm)
{
    makeRoom(surface, pageHeightMm);
    surface.moveTo(0, surface.y() + surface.lineHeight());
}

void lineAt(PrintSurface &surface, double xMm, const QString &text, double pageHeightMm)
{
    makeRoom(surface, pageHeightMm);
    surface.setX(xMm);
    surface.text(text, true);
}

QString caption(const QString &column)
{
    if (column.compare(QLatin1String("Totale_lire"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Totale Euro");
    if (column.compare(QLatin1String("Luogo"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Luogo destinazione");
    return column;
}

QString valueText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString();
}

} // namespace

void drawPersonList(PrintSurface &surface, const QString &title, const QStringList &columns,
                    const QList<QStringList> &rows, double pageHeightMm)
{
    lineAt(surface, surface.x(), title, pageHeightMm);
    emptyLine(surface, pageHeightMm);
    emptyLine(surface, pageHeightMm);

    QString heading;
    for (const QString &c : columns)
        heading += c.leftJustified(20) + QString(10, QLatin1Char(' '));
    lineAt(surface, kPersonColumnsMm[0], heading, pageHeightMm);

    const int count = int(std::size(kPersonColumnsMm));
    for (const QStringList &row : rows) {
        makeRoom(surface, pageHeightMm);
        for (int i = 0; i < count; ++i) {
            surface.setX(kPersonColumnsMm[i]);
            surface.text(row.value(i).left(kPersonValueWidth), i == count - 1);
        }
    }
}

void drawDocumentList(PrintSurface &surface, const QString &titleLine, const QStringList &columns,
                      const QList<QVariantList> &rows, double pageHeightMm)
{
    lineAt(surface, surface.x(), titleLine, pageHeightMm);
    emptyLine(surface, pageHeightMm);

    const QString rule(57, QLatin1Char('_'));
    for (const QVariantList &row : rows) {
        for (int i = 0; i < columns.size(); ++i) {
            makeRoom(surface, pageHeightMm);
            surface.setX(kCaptionMm);
            surface.text(caption(columns[i]).leftJustified(20) + QStringLiteral("    "), false);
            surface.setX(kValueMm);
            surface.text(valueText(row.value(i)), true);
        }
        lineAt(surface, kCaptionMm, rule, pageHeightMm);
    }
}

} // namespace corvane::printing
