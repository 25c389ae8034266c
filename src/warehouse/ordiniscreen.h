#pragma once

#include "core/settingsfiles.h"
#include "printing/order.h"
#include "ui/recordscreen.h"

#include <optional>

class QDateEdit;
class QLabel;
class QListView;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QAbstractItemModel;
class QTableView;

namespace corvane::warehouse {

// "Ordini": supplier orders composed from the suppliers, the stock
// records, the supplier's records to reorder and an item search; printed on one
// page routine with the font of carat_ordini.cfg.
class OrdiniScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    explicit OrdiniScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    // "Stampa ordine": the order shown.
    void printOrder();
    void previewOrder();
    // The order shown, as the page routine draws it.
    printing::OrderPage shownOrder();
    // "Caratteri di stampa" and "Salva Caratteri di stampa".
    void chooseFont();
    void saveFont();

    // Clicks of the pick lists (also for tests).
    void chooseSupplier(int row);
    void pickStock(int row);
    void pickReorder(int row);
    void pickItem(int row);

protected:
    void onNew() override;
    void onEdit() override;
    void onCancel() override;
    void afterSave() override;
    void completeRow(data::Cursor &cursor) override;
    void onActivated() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillSupplierList();
    void fillStockList();
    void searchItems(const QString &typed);
    void find(const QString &typed);
    void appendLine(const QString &line);
    void showDate();
    void enableBrowseOnly(bool enabled);

    QListWidget *m_suppliers = nullptr;
    QLabel *m_supplierHint = nullptr;
    QLineEdit *m_code = nullptr;
    QDateEdit *m_date = nullptr;
    QLineEdit *m_supplier = nullptr;
    QLineEdit *m_address = nullptr;
    QLineEdit *m_payment = nullptr;
    QLineEdit *m_bank = nullptr;
    QListView *m_stock = nullptr;
    QAbstractItemModel *m_stockModel = nullptr;
    QListWidget *m_reorder = nullptr;
    QLineEdit *m_itemSearch = nullptr;
    QTableView *m_items = nullptr;
    QAbstractItemModel *m_itemModel = nullptr;
    QPlainTextEdit *m_order = nullptr;
    QLineEdit *m_find = nullptr;
    // The font last chosen in the dialog; none until a choice is confirmed.
    std::optional<core::PrinterFont> m_chosenFont;
};

} // namespace corvane::warehouse
