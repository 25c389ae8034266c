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

void PrintSurface::text(const QString &t, bool endLine)
{
    drawText(m_x, m_y, t);
    if (endLine) {
        m_x = 0;
        m_y += lineHeight();
    } else {
        m_x += textWidth(t);
    }
}

} // namespace corvane::printing
