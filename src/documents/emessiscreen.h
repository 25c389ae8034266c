#pragma once

#include "data/issued.h"
#include "ui/screen.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace corvane::ui {
class RowPagesModel;
}

namespace corvane::documents {

// "Documenti": the issued invoices, receipts and deferred invoices and the issued
// transport documents in two read-only grids, a search over all documents and the
// printed lists of what the grids show.
class EmessiScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit EmessiScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

protected:
    void onActivated() override;

private:
    // The rows a grid shows now: the issued ones, or those of the last search.
    data::RowPages currentRows(data::issued::Table table);
    void showRows(data::issued::Table table, data::RowPages rows);
    void reload();
    void print(data::issued::Table table);
    // "Esporta FatturaPA": the file of each selected invoice row, all told in one message.
    void exportSelected();
    // The last file of the current invoice row.
    void showLastFile();

    QTableView *m_invoices = nullptr;
    QTableView *m_transport = nullptr;
    ui::RowPagesModel *m_invoiceRows = nullptr;
    ui::RowPagesModel *m_transportRows = nullptr;
    QLineEdit *m_find = nullptr;
    QPushButton *m_printInvoices = nullptr;
    QPushButton *m_printTransport = nullptr;
    QPushButton *m_export = nullptr;
    QLabel *m_lastFile = nullptr;
    // The text of the last search; nothing while the grids show the issued documents.
    std::optional<QString> m_search;
    bool m_opened = false;
};

} // namespace corvane::documents
