#pragma once

#include "data/warehouse.h"
#include "ui/screen.h"

class QHBoxLayout;
class QTableView;

namespace corvane::warehouse {

// A browse-only list of stock records: a grid read afresh at every activation and the
// four moves, which beep at either end.
class StockListScreen : public ui::Screen
{
    Q_OBJECT
public:
    StockListScreen(ui::AppContext &ctx, const QString &name, const QString &title, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    int currentRow() const;

protected:
    // The rows the grid shows.
    virtual data::warehouse::ListRows readRows() = 0;
    // Where a screen puts commands of its own, after the moves.
    void addCommand(QPushButton *command);
    void onActivated() override;

private:
    void move(int row);
    void moveBy(int step);

    QTableView *m_grid = nullptr;
    QHBoxLayout *m_commands = nullptr;
};

// The text a stock value shows in a list: money in the regional format, quantities as
// plain numbers.
QString shownStockValue(const QString &column, const QVariant &value);

} // namespace corvane::warehouse
