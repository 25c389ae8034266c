#pragma once

#include "printsurface.h"

#include <QList>

namespace corvane::printing {

// Keeps every operation as a plain item, for tests of page routines. Widths use a
// fixed model (half the font size per character, 1.2 times it per line) so that
// positions are the same on every machine.
class RecordingSurface : public PrintSurface
{
public:
    struct Item
    {
        enum Kind { Text, Line, Box, Picture, NewPage, End } kind;
        int page = 0;
        double x = 0, y = 0, x2 = 0, y2 = 0;
        QString text;
        QString font;
        double size = 0;
        bool bold = false;
        bool italic = false;
    };

    double textWidth(const QString &text) const override;
    double lineHeight() const override;
    void line(double x1, double y1, double x2, double y2) override;
    void box(double x1, double y1, double x2, double y2) override;
    void picture(const QImage &image, const QRectF &rectMm) override;
    void newPage() override;
    void endDocument() override;
    int pageCount() const override { return m_page + 1; }

    const QList<Item> &items() const { return m_items; }
    QList<Item> texts() const;
    // The first text item whose text equals t (or nullptr).
    const Item *findText(const QString &t) const;
    bool ended() const { return m_ended; }

protected:
    void drawText(double xMm, double yMm, const QString &text) override;

private:
    QList<Item> m_items;
    int m_page = 0;
    bool m_ended = false;
};

} // namespace corvane::printing
