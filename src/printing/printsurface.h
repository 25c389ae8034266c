#pragma once

#include <QImage>
#include <QRectF>
#include <QString>

namespace corvane::printing {

enum class Orientation { Portrait, Landscape };

// The page operations every document is drawn with, in millimetres from the
// top-left of the printable area. Text is placed with its top at the current y,
// as on the old printer object: text that keeps the line moves x past it; text
// that ends the line moves y down by the font's line height and x back to 0.
class PrintSurface
{
public:
    virtual ~PrintSurface() = default;

    void setFont(const QString &name, double sizePt, bool bold = false, bool italic = false);
    void setBold(bool bold);
    void setItalic(bool italic);
    const QString &fontName() const { return m_fontName; }
    double fontSize() const { return m_fontSize; }
    bool bold() const { return m_bold; }
    bool italic() const { return m_italic; }

    double x() const { return m_x; }
    double y() const { return m_y; }
    void setX(double mm) { m_x = mm; }
    void setY(double mm) { m_y = mm; }
    void moveTo(double xMm, double yMm)
    {
        m_x = xMm;
        m_y = yMm;
    }

    // Prints at the current position; endLine as described above.
    void text(const QString &text, bool endLine = true);
    void textAt(double xMm, double yMm, const QString &text, bool endLine = false)
    {
        moveTo(xMm, yMm);
        this->text(text, endLine);
    }

    virtual double textWidth(const QString &text) const = 0; // mm
    virtual double lineHeight() const = 0;                   // mm, of the current font
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void box(double x1, double y1, double x2, double y2) = 0;
    virtual void picture(const QImage &image, const QRectF &rectMm) = 0;
    virtual void newPage() = 0;
    virtual void endDocument() = 0;
    virtual int pageCount() const = 0;

protected:
    virtual void fontChanged() {}
    virtual void drawText(double xMm, double yMm, const QString &text) = 0;

private:
    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_bold = false;
    bool m_italic = false;
    double m_x = 0;
    double m_y = 0;
};

} // namespace corvane::printing
