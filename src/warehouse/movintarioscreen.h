#pragma once

#include "ui/rowpagesmodel.h"
#include "ui/screen.h"

class QTableView;

namespace corvane::warehouse {

// "Movimenti di inventario": every row of the movement history, in table order or,
// after "Ordina per Codice", by code and date.
class MovintarioScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit MovintarioScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    // "Ordina per Codice".
    void sortByCode();

protected:
    void onActivated() override;

private:
    void fill();

    QTableView *m_grid = nullptr;
    ui::RowPagesModel *m_model = nullptr;
    bool m_byCode = false;
};

// The caption of a history column; the field's own name where it has none.
QString historyCaption(const QString &field);

} // namespace corvane::warehouse
