#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QBarCategoryAxis;
class QBarSet;
class QChartView;
class QValueAxis;
class QPainter;
class QScrollBar;

namespace corvane::ui {

// A bar chart of labelled values. A catalogue may chart hundreds of thousands of
// bars: the chart draws one page of them at a time, with a scroll bar over the rest,
// so every label stays readable and memory does not grow with the data. The value
// axis spans all the bars, so pages compare.
class BarChart : public QWidget
{
    Q_OBJECT
public:
    struct Bar
    {
        Bar() = default;
        Bar(QString label, double value, QString tip = {})
            : label(std::move(label)), value(value), tip(std::move(tip))
        {
        }
        QString label;
        double value = 0;
        QString tip; // shown when the pointer rests on the bar; the label when empty
        bool operator==(const Bar &) const = default;
    };

    explicit BarChart(QWidget *parent = nullptr);

    void setBars(QList<Bar> bars);
    const QList<Bar> &bars() const { return m_bars; }

    // The page shown: bars [firstShown, firstShown + barsPerPage).
    void showFrom(int first);
    int firstShown() const { return m_first; }
    int barsPerPage() const { return m_perPage; }
    void setBarsPerPage(int count);

    QChartView *view() const { return m_view; }
    QScrollBar *scrollBar() const { return m_scroll; }

    // Draws the page shown into a rectangle of any device (screen picture, printer).
    void render(QPainter &painter, const QRectF &target);

    // The tip of a bar of the page shown (0 is its first), as the pointer shows it.
    QString tipOf(int shownIndex) const;
    // Whether the labels under the bars are drawn: only when each fits its bar's room,
    // else they would run into each other (the tips still give them).
    bool labelsShown() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void fitLabels();

    QList<Bar> m_bars;
    double m_low = 0;
    double m_high = 0;
    int m_first = 0;
    int m_perPage = 40;
    QChartView *m_view = nullptr;
    QBarSet *m_set = nullptr; // made with the chart, at the first page
    QBarCategoryAxis *m_categories = nullptr;
    QValueAxis *m_values = nullptr;
    QScrollBar *m_scroll = nullptr;
};

} // namespace corvane::ui
