#pragma once

#include "data/inventory.h"
#include "printing/recordingsurface.h"
#include "ui/screen.h"

#include <memory>

class QLineEdit;
class QScrollBar;

namespace corvane::ui {
class BarChart;
}

namespace corvane::warehouse {

class ReportArea;

// "Inventario": the stock records with their quantity, cost, sale price, weighted
// average and value, on a report area that grows with the report, on paper, and as
// a chart of the quantities.
class InventarioScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit InventarioScreen(ui::AppContext &ctx, QWidget *parent = nullptr);
    ~InventarioScreen() override;

    // "Aggiorna al Costo" / "Aggiorna a Vendita".
    void refresh(data::inventory::PriceKind kind);
    // The two "Stampa" commands.
    void print(data::inventory::PriceKind kind);
    // "Grafico" / "Nascondi Grafico".
    void showChart(bool show);

    // What the report area shows, and its size in millimetres.
    const printing::RecordingSurface &reportSurface() const;
    QSizeF reportSizeMm() const;
    QScrollBar *horizontalBar() const { return m_hBar; }
    QScrollBar *verticalBar() const { return m_vBar; }
    QLineEdit *totalField() const { return m_total; }
    // The chart of the quantities: description and quantity, in table order.
    ui::BarChart *chart() const { return m_chart; }

private:
    void scrollReport();

    ReportArea *m_area = nullptr;
    QWidget *m_view = nullptr;
    QScrollBar *m_hBar = nullptr;
    QScrollBar *m_vBar = nullptr;
    QLineEdit *m_total = nullptr;
    ui::BarChart *m_chart = nullptr;
};

} // namespace corvane::warehouse
