#pragma once

#include "stocklistscreen.h"

namespace corvane::warehouse {

// "Articoli fine scorta": the records flagged for a minimum-stock warning whose
// quantity is below the minimum.
class AvvisaScreen : public StockListScreen
{
    Q_OBJECT
public:
    explicit AvvisaScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

protected:
    data::warehouse::ListRows readRows() override;
};

} // namespace corvane::warehouse
