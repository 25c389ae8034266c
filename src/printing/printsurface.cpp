#include "printsurface.h"

namespace corvane::printing {

void PrintSurface::setFont(const QString &name, double sizePt, bool bold, bool italic)
{
    m_fontName = name;
    m_fontSize = sizePt;
    m_bold = bold;
    m_italic = italic;
    fontChanged();
}

void PrintSurface::setBold(bool bold)
{
    m_bold = bold;
    fontChanged();
}

void PrintSurface::setItalic(bool italic)
{
    m_italic = italic;
    fontChanged();
}

void PrintSurface::advance(double xAfter, bool endLine)
{
    if (endLine) {
        m_x = 0;
        m_y += lineHeight();
    } else {
        m_x = xAfter;
    }
}

void PrintSurface::text(const QString &t, bool endLine)
{
    drawText(m_x, m_y, t, Align::Left, 0);
    advance(m_x + textWidth(t), endLine);
}

void PrintSurface::textRight(double xRightMm, const QString &t, bool endLine)
{
    drawText(xRightMm, m_y, t, Align::Right, 0);
    advance(xRightMm, endLine);
}

void PrintSurface::textClipped(double xMm, double widthMm, const QString &t, bool endLine)
{
    // No room at all draws nothing (a width of 0 would otherwise read as "no clip").
    if (widthMm <= 0) {
        advance(xMm, endLine);
        return;
    }
    drawText(xMm, m_y, t, Align::Left, widthMm);
    advance(xMm + textWidth(fitting(t, widthMm)), endLine);
}

QString PrintSurface::fitting(const QString &text, double widthMm) const
{
    if (textWidth(text) <= widthMm)
        return text;
    // Widths grow with the prefix: the longest prefix that fits, by halving.
    qsizetype lo = 0, hi = text.size();
    while (lo < hi) {
        const qsizetype mid = (lo + hi + 1) / 2;
        if (textWidth(text.left(mid)) <= widthMm)
            lo = mid;
        else
            hi = mid - 1;
    }
    if (lo > 0 && text.at(lo - 1).isHighSurrogate())
        --lo; // never half a character
    return text.left(lo);
}

} // namespace corvane::printing
