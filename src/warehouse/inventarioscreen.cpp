/*
 * Builds the inventory screen. A refresh reads the stock lines at cost or at sale price, gives
 * their quantities to the bar chart, turns them into a report and records the report's drawing on
 * a surface. A private area widget paints that surface at millimetre positions. The area sits
 * inside a plain window, and two scroll bars move it by whole millimetres, so scrolling shifts the
 * widget rather than repainting a viewport. Printing reads the stock lines again and draws the
 * same report on paper in landscape. A print command is enabled only after its matching refresh
 * has run, and while the chart is shown it takes the place of the window and both bars.
 */
#include "inventarioscreen.h"

#include "printing/inventory.h"
#include "ui/barchart.h"
#include "ui/printjob.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include <cmath>

namespace corvane::warehouse {

namespace {

// The size of the report area in millimetres. The height is a minimum, and a longer report extends
// it.
constexpr double AreaWidthMm = 500;
constexpr double AreaHeightMm = 295;
// Scroll ranges in millimetres. The horizontal bar moves the area at most 150 mm to the left.
// Refresh extends the vertical range for a report longer than the area.
constexpr int HorizontalRange = 150;
constexpr int VerticalRange = 200;

// Sets the busy cursor for as long as the object lives, so the cursor is restored on every way out
// of the scope.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

// The white report area: the recorded report painted at its millimetre positions.
class ReportArea : public QWidget
{
public:
    explicit ReportArea(QWidget *parent) : QWidget(parent)
    {
        setObjectName(QStringLiteral("Inventario_Area"));
        setAutoFillBackground(false);
        resizeToMm(AreaHeightMm);
    }

    // Converts millimetres to pixels using the logical DPI: at 96 dpi, 96 / 25.4 gives about 3.78
    // px per millimetre.
    double pxPerMm() const { return logicalDpiX() / 25.4; }

    // Takes ownership of the recorded report. heightMm is the lowest point drawn, in millimetres.
    void show(std::unique_ptr<printing::RecordingSurface> surface, double heightMm)
    {
        m_surface = std::move(surface);
        // The area grows with the report, so nothing below 295 mm is lost.
        m_heightMm = std::max(AreaHeightMm, heightMm + 5);
        // A report ending at 320 mm gives a 325 mm area, about 1228 px at 96 dpi. A report ending
        // at 200 mm keeps the 295 mm minimum.
        resizeToMm(m_heightMm);
        update();
    }
    // Resets the area to an empty surface at the starting size, so the previous report disappears
    // while the new one is being read.
    void clear()
    {
        m_surface = std::make_unique<printing::RecordingSurface>(QSizeF(AreaWidthMm, AreaHeightMm));
        m_heightMm = AreaHeightMm;
        resizeToMm(m_heightMm);
        update();
    }
    const printing::RecordingSurface &surface() const { return *m_surface; }
    double heightMm() const { return m_heightMm; }

protected:
    // Paints only recorded text items, skipping any that lie wholly above or below the exposed
    // rectangle. Other item kinds and empty texts are not drawn.
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), Qt::white);
        p.setPen(Qt::black);
        const double k = pxPerMm();
        const QRectF exposed = event->rect();
        for (const auto &item : m_surface->items()) {
            if (item.kind != printing::RecordingSurface::Item::Text || item.text.isEmpty())
                continue;
            QFont f(item.font);
            f.setPointSizeF(item.size);
            f.setBold(item.bold);
            f.setItalic(item.italic);
            const QFontMetricsF m(f, this);
            // Item positions are millimetres from the area's top left. The visibility test uses
            // the font height, so a line that is only partly exposed is still drawn.
            const double top = item.y * k;
            if (top > exposed.bottom() || top + m.height() < exposed.top())
                continue;
            p.setFont(f);
            // The columns are laid out for Courier New, 0,6 em a character: a wider
            // stand-in font is narrowed to that width, so no column runs into the next.
            const double wanted = item.text.size() * item.size * 0.6 / 72.0 * 25.4 * k;
            const double width = m.horizontalAdvance(item.text);
            // Example: a 10-character text at 10 pt wants 10 * 10 * 0.6 / 72 * 25.4, about 21.2
            // mm, which is 80 px at 96 dpi. The scale only ever narrows; a text already within
            // that width, or of zero width, is drawn at 1.0.
            const double sx = width > wanted && width > 0 ? wanted / width : 1.0;
            // For a right-aligned item, x is the right edge, so the scaled width is subtracted to
            // find the left.
            const double left =
                (item.align == printing::Align::Right ? item.x * k - width * sx : item.x * k);
            p.save();
            // Translating to top plus ascent and drawing at the baseline puts the text's top at
            // the recorded y. The scale comes after the translation, so the text narrows toward
            // its left edge.
            p.translate(left, top + m.ascent());
            p.scale(sx, 1.0);
            p.drawText(QPointF(0, 0), item.text);
            p.restore();
        }
    }

private:
    // Rounds the millimetre size to whole pixels: 500 mm becomes 1890 px at 96 dpi.
    void resizeToMm(double heightMm)
    {
        resize(int(AreaWidthMm * pxPerMm() + 0.5), int(heightMm * pxPerMm() + 0.5));
    }

    // Starts with an empty surface at the minimum size, so surface() has something to return
    // before any refresh.
    std::unique_ptr<printing::RecordingSurface> m_surface =
        std::make_unique<printing::RecordingSurface>(QSizeF(AreaWidthMm, AreaHeightMm));
    double m_heightMm = AreaHeightMm;
};

// Lays out the commands, the total field, the report window with its two bars and the hidden
// chart, then connects each command.
InventarioScreen::InventarioScreen(ui::AppContext &ctx, QWidget *parent)
    : Screen(ctx, QStringLiteral("inventario"), parent)
{
    setWindowTitle(QStringLiteral("Inventario"));
    auto *layout = new QVBoxLayout(panel());
    layout->addWidget(makeTitle(QStringLiteral("Inventario")));

    auto *commands = new QHBoxLayout;
    QPushButton *byCost =
        makeCommand(QStringLiteral("aggiorna_costo"), QStringLiteral("Aggiorna al Costo"));
    QPushButton *printCost = makeCommand(QStringLiteral("stampa_costo"), QStringLiteral("Stampa"));
    QPushButton *bySale =
        makeCommand(QStringLiteral("aggiorna_vendita"), QStringLiteral("Aggiorna a Vendita"));
    QPushButton *printSale =
        makeCommand(QStringLiteral("stampa_vendita"), QStringLiteral("Stampa"));
    QPushButton *chart = makeCommand(QStringLiteral("grafico"), QStringLiteral("Grafico"));
    QPushButton *hide =
        makeCommand(QStringLiteral("nascondi_grafico"), QStringLiteral("Nascondi Grafico"));
    // Each print command stays disabled until the refresh for the same price kind has run.
    printCost->setEnabled(false);
    printSale->setEnabled(false);
    // Only one of the two chart commands is visible at a time; showChart swaps them.
    hide->setVisible(false);
    for (QPushButton *b : {byCost, printCost, bySale, printSale, chart, hide})
        commands->addWidget(b);
    commands->addStretch();
    auto *totalLabel = new QLabel(QStringLiteral("Importo Totale"));
    m_total = new QLineEdit;
    m_total->setObjectName(QStringLiteral("Importo_Totale"));
    m_total->setReadOnly(true);
    m_total->setAlignment(Qt::AlignRight);
    m_total->setFixedWidth(160);
    totalLabel->setBuddy(m_total);
    commands->addWidget(totalLabel);
    commands->addWidget(m_total);
    layout->addLayout(commands);

    // The report area moves inside its window by the millimetres of the two bars.
    auto *grid = new QGridLayout;
    // The window clips the area, which is its child and is moved to negative offsets by
    // scrollReport.
    m_view = new QWidget;
    m_view->setObjectName(QStringLiteral("Inventario_Finestra"));
    m_view->setMinimumSize(640, 380);
    m_area = new ReportArea(m_view);
    m_hBar = new QScrollBar(Qt::Horizontal);
    m_hBar->setObjectName(QStringLiteral("HScroll1"));
    m_hBar->setRange(0, HorizontalRange);
    // Page steps are in millimetres too: a click in the track moves 2 mm across or 4 mm down.
    m_hBar->setPageStep(2);
    m_vBar = new QScrollBar(Qt::Vertical);
    m_vBar->setObjectName(QStringLiteral("VScroll1"));
    m_vBar->setRange(0, VerticalRange);
    m_vBar->setPageStep(4);
    grid->addWidget(m_view, 0, 0);
    grid->addWidget(m_vBar, 0, 1);
    grid->addWidget(m_hBar, 1, 0);
    m_chart = new ui::BarChart;
    m_chart->setObjectName(QStringLiteral("Grafico_Magazzino"));
    m_chart->setMinimumSize(640, 380);
    m_chart->setVisible(false);
    // The chart spans the same cells as the window and both bars, so it can replace them without
    // any layout change.
    grid->addWidget(m_chart, 0, 0, 2, 2);
    layout->addLayout(grid, 1);
    // The report is a landscape page: its window takes what a 1280 x 1024 screen leaves.
    panel()->setFixedSize(1120, 720);

    // A move of either bar repositions the area using the values of both bars.
    connect(m_hBar, &QScrollBar::valueChanged, this, &InventarioScreen::scrollReport);
    connect(m_vBar, &QScrollBar::valueChanged, this, &InventarioScreen::scrollReport);
    connect(byCost, &QPushButton::clicked, this,
            [this] { refresh(data::inventory::PriceKind::Cost); });
    connect(bySale, &QPushButton::clicked, this,
            [this] { refresh(data::inventory::PriceKind::Sale); });
    connect(printCost, &QPushButton::clicked, this,
            [this] { print(data::inventory::PriceKind::Cost); });
    connect(printSale, &QPushButton::clicked, this,
            [this] { print(data::inventory::PriceKind::Sale); });
    connect(chart, &QPushButton::clicked, this, [this] { showChart(true); });
    connect(hide, &QPushButton::clicked, this, [this] { showChart(false); });
}

InventarioScreen::~InventarioScreen() = default;

const printing::RecordingSurface &InventarioScreen::reportSurface() const
{
    return m_area->surface();
}

QSizeF InventarioScreen::reportSizeMm() const
{
    return {AreaWidthMm, m_area->heightMm()};
}

// Clears the area and enables the matching print command first. It then reads the stock lines once
// and uses them for both the chart and the report.
void InventarioScreen::refresh(data::inventory::PriceKind kind)
{
    WaitCursor wait;
    m_area->clear();
    command(kind == data::inventory::PriceKind::Cost ? QStringLiteral("stampa_costo")
                                                     : QStringLiteral("stampa_vendita"))
        ->setEnabled(true);
    const QList<data::inventory::StockLine> stock =
        data::inventory::stockLines(context().db(), kind);
    QList<ui::BarChart::Bar> bars;
    bars.reserve(stock.size());
    // Each bar pairs an item's description with its quantity, in the order of the stock lines.
    for (const data::inventory::StockLine &s : stock)
        bars.append({s.description, s.present.toDouble()});
    m_chart->setBars(std::move(bars));

    const printing::InventoryReport report =
        printing::inventoryReport(stock, context().clock().today());
    // The total field shows the report's sale total for either price kind.
    m_total->setText(report.saleTotal);
    auto surface = std::make_unique<printing::RecordingSurface>(QSizeF(AreaWidthMm, AreaHeightMm));
    // drawInventory returns the lowest point it drew, in millimetres, and that value sizes the
    // area.
    const double bottom =
        printing::drawInventory(*surface, report, printing::InventoryTarget::Screen);
    m_area->show(std::move(surface), bottom);
    // The vertical bar reaches the end of a report longer than the area.
    m_vBar->setMaximum(VerticalRange + int(std::ceil(m_area->heightMm() - AreaHeightMm)));
    // Applies the current bar values to the new area, because setMaximum emits no change while the
    // old value still fits in the range.
    scrollReport();
}

// Moves the area up and left by the bar values in millimetres, rounded to pixels. A vertical value
// of 40 at 96 dpi puts the area's top at -151 px.
void InventarioScreen::scrollReport()
{
    const double k = m_area->pxPerMm();
    m_area->move(-int(m_hBar->value() * k + 0.5), -int(m_vBar->value() * k + 0.5));
}

// Returns without printing when no printer is ready. Otherwise it reads the stock lines afresh, so
// the paper can differ from the area if the records changed after the last refresh.
void InventarioScreen::print(data::inventory::PriceKind kind)
{
    ui::AppContext &ctx = context();
    if (!ui::printerReady(ctx))
        return;
    WaitCursor wait;
    const printing::InventoryReport report =
        printing::inventoryReport(data::inventory::stockLines(ctx.db(), kind), ctx.clock().today());
    ui::printDocument(ctx, QStringLiteral("Inventario"), printing::Orientation::Landscape,
                      [&](printing::PrintSurface &surface) {
                          printing::drawInventory(surface, report,
                                                  printing::InventoryTarget::Paper);
                          return true;
                      });
}

// Swaps the report window and its bars for the chart, and back. The report and the bar values are
// kept, so hiding the chart returns to the same position.
void InventarioScreen::showChart(bool show)
{
    m_view->setVisible(!show);
    m_hBar->setVisible(!show);
    m_vBar->setVisible(!show);
    command(QStringLiteral("grafico"))->setVisible(!show);
    m_chart->setVisible(show);
    command(QStringLiteral("nascondi_grafico"))->setVisible(show);
}

} // namespace corvane::warehouse
