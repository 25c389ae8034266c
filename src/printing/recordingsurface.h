#pragma once

#include "printsurface.h"

#include <QList>

namespace corvane::printing {

// Keeps every operation as a plain item, for tests of page routines. Widths use a
// fixed model (half the font size per character, 1.2 times it per line) so that
// positions are the same on every machine. The page is A4 unless told otherwise.
class RecordingSurface : public PrintSurface
{
public:
    struct Item
    {
        enum Kind { Text, Line, Box, Picture, NewPage, End, Abort };
        Kind kind = Text;
        int page = 0;
        // In the frame the routine drew in; for a text, x is its left edge or, when
        // align is Right, its right end.
        double x = 0, y = 0, x2 = 0, y2 = 0;
        QString text; // as the routine gave it, before any cut
        QString font;
        double size = 0;
        bool bold = false;
        bool italic = false;
        Align align = Align::Left;
        double clipWidth = 0; // 0: not cut
        QPointF origin;       // of the frame, on the paper
    };

    explicit RecordingSurface(Orientation orientation = Orientation::Portrait);
    explicit RecordingSurface(const QSizeF &pageMm) : m_page(pageMm) {}

    QSizeF pageSize() const override { return m_page; }
    double textWidth(const QString &text) const override;
    double lineHeight() const override;
    void line(double x1, double y1, double x2, double y2) override;
    void box(double x1, double y1, double x2, double y2) override;
    void picture(const QImage &image, const QRectF &rectMm) override;
    void newPage() override;
    bool endDocument() override;
    void abort() override;
    int pageCount() const override { return m_pageIndex + 1; }

    const QList<Item> &items() const { return m_items; }
    QList<Item> texts() const;
    // The first text item whose text equals t (or nullptr).
    const Item *findText(const QString &t) const;
    // The span a text item covers once placed and cut, in its frame.
    double leftOf(const Item &text) const;
    double rightOf(const Item &text) const;
    bool ended() const { return m_ended; }
    bool aborted() const { return m_aborted; }

    // For tests of failures: the device refuses the document at its end.
    void refuseEnd(const QString &reason) { m_refuseEnd = reason; }

protected:
    void drawText(double xMm, double yMm, const QString &text, Align align,
                  double clipWidthMm) override;

private:
    Item item(Item::Kind kind) const;

    QSizeF m_page;
    QList<Item> m_items;
    int m_pageIndex = 0;
    bool m_ended = false;
    bool m_aborted = false;
    QString m_refuseEnd;
};

} // namespace corvane::printing
