/*
 * Analyses the sales of a date period chosen with two pickers, which default to 1 January of the
 * clock's current year and today. Aggiorna runs analyse(), which queries data::sales::analyse,
 * turns each sale into one chart bar with a tooltip and fills the four figure boxes. It also
 * reveals Stampa. print() relies on that earlier run: it renders the chart as shown into a 300 dpi
 * image, copies the figures from the boxes and from m_analysedDays into a SalesAnalysisPage and
 * hands it to the print job.
 */
#include "venditescreen.h"

#include "core/formats.h"
#include "printing/salesanalysis.h"
#include "ui/barchart.h"
#include "ui/context.h"
#include "ui/printjob.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::accounting {

namespace {

// A read-only, right-aligned box of fixed width for a computed figure; the name given becomes its
// object name.
QLineEdit *makeFigure(const QString &name)
{
    auto *box = new QLineEdit;
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    box->setFixedWidth(140);
    return box;
}

// The display format matters beyond the screen: print() copies the picker text as it is shown onto
// the page.
QDateEdit *makePicker(const QString &name, const QDate &date)
{
    auto *picker = new QDateEdit(date);
    picker->setObjectName(name);
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    return picker;
}

// Dots per inch of the printed chart: drawn for the paper, not enlarged from the screen.
constexpr int kChartDpi = 300;

} // namespace

VenditeScreen::VenditeScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("VENDITE"), parent)
{
    setWindowTitle(QStringLiteral("Analisi Vendite"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Analisi delle vendite")));

    const QDate today = context().clock().today();
    m_from = makePicker(QStringLiteral("da"), QDate(today.year(), 1, 1));
    m_to = makePicker(QStringLiteral("a"), today);
    auto *period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("Analizza da ")));
    period->addWidget(m_from);
    period->addWidget(new QLabel(QStringLiteral("a")));
    period->addWidget(m_to);
    QPushButton *refresh = makeCommand(QStringLiteral("agg"), QStringLiteral("Aggiorna"));
    QPushButton *printButton = makeCommand(QStringLiteral("stp"), QStringLiteral("Stampa"));
    printButton->hide(); // until the first analysis
    period->addWidget(refresh);
    period->addWidget(printButton);
    period->addStretch();
    layout->addLayout(period);

    m_chart = new ui::BarChart;
    m_chart->setObjectName(QStringLiteral("Grafico_Vendite"));
    m_chart->setMinimumSize(760, 400);
    // A single empty zero bar gives the chart something to draw before any analysis; analyse()
    // uses the same placeholder when a period has no sales.
    m_chart->setBars({{QString(), 0}});
    layout->addWidget(m_chart, 1);

    auto *figures = new QGridLayout;
    m_days = makeFigure(QStringLiteral("giorni"));
    m_total = makeFigure(QStringLiteral("totale"));
    m_average = makeFigure(QStringLiteral("medio"));
    m_count = makeFigure(QStringLiteral("vendite"));
    const QList<QPair<QString, QLineEdit *>> rows = {{QStringLiteral("Nro. Giorni analizzati"), m_days},
                                                     {QStringLiteral("Importo Totale"), m_total},
                                                     {QStringLiteral("Importo Medio"), m_average},
                                                     {QStringLiteral("Numero vendite"), m_count}};
    // Two label/box pairs go on each grid row: for i = 3 the row is 3 / 2 = 1, the label goes in
    // column 2 and the box in column 3.
    for (int i = 0; i < rows.size(); ++i) {
        figures->addWidget(new QLabel(rows[i].first), i / 2, (i % 2) * 2);
        figures->addWidget(rows[i].second, i / 2, (i % 2) * 2 + 1);
    }
    // Column 4 is left empty and given the stretch, which keeps the four used columns packed to
    // the left.
    figures->setColumnStretch(4, 1);
    layout->addLayout(figures);

    connect(refresh, &QPushButton::clicked, this, &VenditeScreen::analyse);
    connect(printButton, &QPushButton::clicked, this, &VenditeScreen::print);
}

void VenditeScreen::analyse()
{
    const QDate from = m_from->date();
    const QDate to = m_to->date();
    // A reversed period is refused before anything is cleared, so the figures and chart of the
    // previous analysis stay on screen.
    if (from > to) {
        context().dialogs().message(QStringLiteral("La data iniziale è successiva alla data finale!"),
                                    ui::Icon::Warning);
        return;
    }
    // Only these two boxes are cleared because they are filled only when the analysis returns a
    // value; days and count are always rewritten below.
    m_total->clear();
    m_average->clear();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor covers only the query; it is restored before the chart is rebuilt.
    const data::sales::Analysis a = data::sales::analyse(context().db(), from, to);
    QApplication::restoreOverrideCursor();
    QList<ui::BarChart::Bar> bars;
    for (const data::sales::Sale &s : a.sales) {
        // The tip names the document, who it was for and its amount.
        const QString who = s.customer.trimmed().isEmpty() ? s.company : s.customer.trimmed();
        const QString tip = s.kind + QStringLiteral(" n. ") + QString::number(s.number) +
                            QStringLiteral(" del ") + core::dateToDisplay(s.issued) +
                            QLatin1Char('\n') + who + QLatin1Char('\n') +
                            core::formatMoney(s.total);
        // The bar label is the untrimmed customer, and the height is the total converted to
        // double.
        bars.append({s.customer, s.total.toDouble(), tip});
    }
    if (bars.isEmpty())
        bars.append({QString(), 0}); // one empty bar
    m_chart->setBars(std::move(bars));
    if (a.sum)
        m_total->setText(core::formatMoney(*a.sum));
    // The average is rounded half away from zero to two decimals before display: 10.125 becomes
    // 10.13 and -10.125 becomes -10.13.
    if (a.average)
        m_average->setText(core::formatMoney(a.average->roundedHalfAway(2)));
    // daysTo gives the difference between the dates, not an inclusive count: equal dates give 0,
    // and two dates a week apart give 7.
    m_analysedDays = int(from.daysTo(to));
    m_days->setText(QString::number(m_analysedDays));
    m_count->setText(QString::number(a.sales.size()));
    // Stampa stays hidden until the first analysis completes; after that it stays visible,
    // including after a refused period.
    command(QStringLiteral("stp"))->show();
}

void VenditeScreen::print()
{
    ui::AppContext &ctx = context();
    // If the printer is not ready, nothing is hidden or drawn.
    if (!ui::printerReady(ctx))
        return;
    QPushButton *refresh = command(QStringLiteral("agg"));
    QPushButton *printButton = command(QStringLiteral("stp"));
    // Both buttons are hidden for the whole print job and shown again once printDocument returns.
    refresh->hide();
    printButton->hide();
    printing::SalesAnalysisPage page;
    // Converts the page size in millimetres to pixels at kChartDpi, so the chart is drawn at print
    // resolution: a 170 mm width would give 170 / 25.4 × 300 ≈ 2007.9, rounded to 2008 px.
    page.chart = QImage(qRound(printing::kSalesChartWidthMm / 25.4 * kChartDpi),
                        qRound(printing::kSalesChartHeightMm / 25.4 * kChartDpi), QImage::Format_RGB32);
    // The RGB32 image starts with unset pixels; the white fill is the background wherever the
    // chart paints nothing.
    page.chart.fill(Qt::white);
    {
        // The painter lives in its own block, so it is finished with the image before the image is
        // placed on the page.
        QPainter p(&page.chart);
        m_chart->render(p, QRectF(QPointF(0, 0), QSizeF(page.chart.size())));
    }
    // The dates come from the pickers as currently shown, while the day count is the one from the
    // last analysis.
    page.from = m_from->text();
    page.to = m_to->text();
    page.days = m_analysedDays;
    page.total = m_total->text();
    page.average = m_average->text();
    // The callback draws the single sales-analysis page and reports success; it uses page by
    // reference.
    ui::printDocument(ctx, QStringLiteral("Analisi vendite"), printing::Orientation::Portrait,
                      [&](printing::PrintSurface &surface) {
                          printing::drawSalesAnalysis(surface, page);
                          return true;
                      });
    refresh->show();
    printButton->show();
}

} // namespace corvane::accounting
