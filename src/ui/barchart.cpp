#include "ui/barchart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCursor>
#include <QFontMetricsF>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QToolTip>
#include <QVBoxLayout>
#include <QValueAxis>

#include <algorithm>

namespace corvane::ui {

BarChart::BarChart(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_view = new QChartView;
    m_view->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(m_view, 1);
    m_scroll = new QScrollBar(Qt::Horizontal);
    m_scroll->setObjectName(QStringLiteral("scorriGrafico"));
    layout->addWidget(m_scroll);
    connect(m_scroll, &QScrollBar::valueChanged, this, &BarChart::showFrom);
    setBars({});
}

void BarChart::setBars(QList<Bar> bars)
{
    m_bars = std::move(bars);
    m_low = 0;
    m_high = 0;
    for (const Bar &b : std::as_const(m_bars)) {
        m_low = std::min(m_low, b.value);
        m_high = std::max(m_high, b.value);
    }
    if (m_high == m_low)
        m_high = m_low + 1;
    m_first = -1; // forces the rebuild below
    m_scroll->blockSignals(true);
    m_scroll->setRange(0, std::max(0, int(m_bars.size()) - m_perPage));
    m_scroll->setPageStep(m_perPage);
    m_scroll->setSingleStep(1);
    m_scroll->setValue(0);
    m_scroll->blockSignals(false);
    m_scroll->setVisible(m_bars.size() > m_perPage);
    showFrom(0);
}

void BarChart::setBarsPerPage(int count)
{
    m_perPage = std::max(1, count);
    setBars(std::move(m_bars));
}

void BarChart::showFrom(int first)
{
    first = std::clamp(first, 0, std::max(0, int(m_bars.size()) - m_perPage));
    if (first == m_first)
        return;
    m_first = first;
    if (m_scroll->value() != first)
        m_scroll->setValue(first);
    rebuild();
}

void BarChart::rebuild()
{
    QList<qreal> values;
    QStringList labels;
    QSet<QString> used;
    const int end = std::min(int(m_bars.size()), m_first + m_perPage);
    for (int i = m_first; i < end; ++i) {
        values << m_bars[i].value;
        // The axis needs distinct labels: a repeated one gets a blank more. An empty
        // label is a blank, else the axis would number it.
        QString label = m_bars[i].label.isEmpty() ? QStringLiteral(" ") : m_bars[i].label;
        while (used.contains(label))
            label += QLatin1Char(' ');
        used.insert(label);
        labels << label;
    }
    // The chart is made once and its set, labels and range replaced: a new chart for
    // every page costs more than drawing it.
    if (!m_set) {
        m_set = new QBarSet(QString());
        auto *series = new QBarSeries;
        series->append(m_set);
        auto *chart = new QChart;
        chart->addSeries(series);
        m_categories = new QBarCategoryAxis;
        chart->addAxis(m_categories, Qt::AlignBottom);
        series->attachAxis(m_categories);
        m_values = new QValueAxis;
        chart->addAxis(m_values, Qt::AlignLeft);
        series->attachAxis(m_values);
        chart->legend()->setVisible(false);
        connect(m_set, &QBarSet::hovered, this, [this](bool on, int index) {
            if (on)
                QToolTip::showText(QCursor::pos(), tipOf(index), m_view);
            else
                QToolTip::hideText();
        });
        QChart *old = m_view->chart();
        m_view->setChart(chart);
        delete old;
    }
    m_set->remove(0, m_set->count());
    m_set->append(values);
    m_categories->clear();
    m_categories->append(labels);
    m_values->setRange(m_low, m_high);
    fitLabels();
}

QString BarChart::tipOf(int shownIndex) const
{
    const int i = m_first + shownIndex;
    if (shownIndex < 0 || i >= m_bars.size())
        return {};
    return m_bars[i].tip.isEmpty() ? m_bars[i].label : m_bars[i].tip;
}

bool BarChart::labelsShown() const
{
    const auto axes = m_view->chart()->axes(Qt::Horizontal);
    return !axes.isEmpty() && axes.first()->labelsVisible();
}

void BarChart::fitLabels()
{
    QChart *chart = m_view->chart();
    const auto axes = chart->axes(Qt::Horizontal);
    // Nothing to fit while new bars are being set: the page is chosen after.
    if (axes.isEmpty() || m_first < 0)
        return;
    const int end = std::min(int(m_bars.size()), m_first + m_perPage);
    const int count = std::max(1, end - m_first);
    // The plot is most of the view; the value axis takes its left part.
    const double room = std::max(1.0, (m_view->width() - 80.0) / count);
    const QFontMetricsF metrics(axes.first()->labelsFont());
    double widest = 0;
    for (int i = m_first; i < end; ++i)
        widest = std::max(widest, metrics.horizontalAdvance(m_bars[i].label));
    // Across when they fit; else upright, when a label's height fits its bar and the
    // longest leaves most of the height to the bars; else none.
    QAbstractAxis *x = axes.first();
    const bool across = widest <= room;
    const bool upright = !across && metrics.height() <= room && widest <= 0.35 * m_view->height();
    x->setLabelsAngle(upright ? -90 : 0);
    x->setLabelsVisible(across || upright);
}

void BarChart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitLabels();
}

void BarChart::render(QPainter &painter, const QRectF &target)
{
    m_view->render(&painter, target, QRect(), Qt::IgnoreAspectRatio);
}

} // namespace corvane::ui
