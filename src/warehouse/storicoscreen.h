#pragma once

#include "data/movements.h"
#include "ui/screen.h"

class QLineEdit;
class QTableView;

namespace corvane::ui {
class RowPagesModel;
}

namespace corvane::warehouse {


// "Movimenti per articolo": the movement history as a grid, its find box and the
// delete of a single history row.
class StoricoScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit StoricoScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    int currentRow() const;
    // "Elimina": the history row on show, after the confirmation.
    void deleteCurrent();

protected:
    void onActivated() override;

private:
    void fill();
    void move(int row);
    void moveBy(int step);

    QTableView *m_grid = nullptr;
    QLineEdit *m_find = nullptr;
    ui::RowPagesModel *m_model = nullptr;
};

} // namespace corvane::warehouse
