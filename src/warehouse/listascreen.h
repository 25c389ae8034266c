#pragma once

#include "stocklistscreen.h"

namespace corvane::warehouse {

// "Elenco articoli di magazzino": code, description and sale price of every stock
// record, and their printout.
class ListaScreen : public StockListScreen
{
    Q_OBJECT
public:
    explicit ListaScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    // "Stampa".
    void printList();
    // "Anteprima": the list as the preview draws it, on the preview screen.
    void previewList();

protected:
    data::warehouse::ListRows readRows() override;
};

} // namespace corvane::warehouse
