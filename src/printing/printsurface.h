#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace corvane::printing {

enum class Orientation { Portrait, Landscape };

// How a text stands at its x: from it (left) or ending at it (right).
enum class Align { Left, Right };

// The page operations every document is drawn with, in millimetres. (0, 0) is the
// top-left corner of the sheet of paper on every device, moved by setOrigin() when a
// routine wants its own frame. Text is placed with its top at the current y, as on
// the old printer object: text that keeps the line moves x past it; text that ends
// the line moves y down by the font's line height and x back to 0.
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

    // Where (0, 0) of every position lies, in mm from the paper's corner. It holds
    // for the rest of the document, new pages included.
    void setOrigin(const QPointF &paperMm) { m_origin = paperMm; }
    QPointF origin() const { return m_origin; }

    // The sheet of paper in mm, orientation applied.
    virtual QSizeF pageSize() const = 0;
    // The part of the sheet the device can mark, in mm from the paper's corner.
    virtual QRectF printableArea() const { return QRectF(QPointF(0, 0), pageSize()); }
    // The lowest y, in the current frame, a line may reach on this device.
    double printableHeight() const { return printableArea().bottom() - m_origin.y(); }

    // Prints at the current position; endLine as described above.
    void text(const QString &text, bool endLine = true);
    void textAt(double xMm, double yMm, const QString &text, bool endLine = false)
    {
        moveTo(xMm, yMm);
        this->text(text, endLine);
    }
    // Prints at the current y with the text's right end at xRight. Kept, the line
    // goes on from xRight.
    void textRight(double xRightMm, const QString &text, bool endLine = false);
    // Prints at (xMm, current y) only what fits in widthMm: the characters that
    // would pass it are left out, nothing is drawn beyond x + width. Kept, the line
    // goes on after what was printed.
    void textClipped(double xMm, double widthMm, const QString &text, bool endLine = false);

    virtual double textWidth(const QString &text) const = 0; // mm
    virtual double lineHeight() const = 0;                   // mm, of the current font
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void box(double x1, double y1, double x2, double y2) = 0;
    virtual void picture(const QImage &image, const QRectF &rectMm) = 0;
    virtual void newPage() = 0;
    // Hands the document to the device; false when the device did not take it (the
    // reason is in failure()).
    virtual bool endDocument() = 0;
    // Drops the document: nothing reaches the printer and no file is left.
    virtual void abort() = 0;
    virtual int pageCount() const = 0;

    // A device error, or a page routine that cannot go on, marks the document as
    // failed; the print helper then aborts it and says why.
    void fail(const QString &reason)
    {
        if (m_failure.isEmpty())
            m_failure = reason.isEmpty() ? QStringLiteral("errore di stampa") : reason;
    }
    bool failed() const { return !m_failure.isEmpty(); }
    const QString &failure() const { return m_failure; }

protected:
    virtual void fontChanged() {}
    // xMm is the left edge, or the right end for Align::Right; a clip width above 0
    // cuts the text there. Positions are in the current frame.
    virtual void drawText(double xMm, double yMm, const QString &text, Align align,
                          double clipWidthMm) = 0;
    // What is left of text once cut to widthMm, by whole characters.
    QString fitting(const QString &text, double widthMm) const;

private:
    void advance(double xAfter, bool endLine);

    QString m_fontName = QStringLiteral("Arial");
    double m_fontSize = 10;
    bool m_bold = false;
    bool m_italic = false;
    double m_x = 0;
    double m_y = 0;
    QPointF m_origin;
    QString m_failure;
};

} // namespace corvane::printing
