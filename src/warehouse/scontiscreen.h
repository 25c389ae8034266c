#pragma once

#include "data/metel.h"
#include "ui/screen.h"

class QTableWidget;

namespace corvane::warehouse {

// The firm's discounts of one supplier (SCONTI_FORNITORI), by brand and discount
// family: opened from the price-list import, with the families of the list's FSC file
// offered beside those already saved. A row without a family is the whole brand's.
class ScontiScreen : public ui::Screen
{
    Q_OBJECT
public:
    ScontiScreen(ui::AppContext &ctx, const QString &supplier,
                 const QList<data::metel::Family> &families, QWidget *parent = nullptr);

    QTableWidget *grid() const { return m_grid; }

Q_SIGNALS:
    // Discounts were written: prices worked out from them are out of date.
    void saved();

private:
    void fill();
    void addRow();
    void save();
    void removeRow();

    QString m_supplier;
    QList<data::metel::Family> m_families;
    QTableWidget *m_grid = nullptr;
};

} // namespace corvane::warehouse
