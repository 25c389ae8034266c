#pragma once

#include "data/sales.h"
#include "ui/screen.h"

class QDateEdit;
class QLineEdit;

namespace corvane::ui {
class BarChart;
}

namespace corvane::accounting {

// "Analisi Vendite": the issued invoices, receipts and deferred invoices of a period,
// one bar each, with their total and average; printed with the chart.
class VenditeScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit VenditeScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    // "Aggiorna": the analysis of the period the pickers show.
    void analyse();
    // "Stampa": the chart as shown and the figures.
    void print();

    ui::BarChart *chart() const { return m_chart; }

private:
    QDateEdit *m_from = nullptr;
    QDateEdit *m_to = nullptr;
    QLineEdit *m_days = nullptr;
    QLineEdit *m_total = nullptr;
    QLineEdit *m_average = nullptr;
    QLineEdit *m_count = nullptr;
    ui::BarChart *m_chart = nullptr;
    int m_analysedDays = 0;
};

} // namespace corvane::accounting
