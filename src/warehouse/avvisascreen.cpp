/*
 * Supplies the low-stock warning rows to the shared stock list screen, which shows whatever
 * readRows returns.
 */
#include "avvisascreen.h"

namespace corvane::warehouse {

AvvisaScreen::AvvisaScreen(ui::AppContext &ctx, QWidget *parent)
    : StockListScreen(ctx, QStringLiteral("AVVISA"), QStringLiteral("Articoli fine scorta"), parent)
{
}

data::warehouse::ListRows AvvisaScreen::readRows()
{
    return data::warehouse::lowStock(context().db());
}

} // namespace corvane::warehouse
