#pragma once

#include "core/purchases.h"
#include "ui/recordscreen.h"

class QDateEdit;
class QPlainTextEdit;
class QTableView;

namespace corvane::warehouse {

// "Carico Fatture Fornitori": the invoices received from suppliers, with the amount
// paid on account, what is left to pay and its due date.
class AcquistiScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    explicit AcquistiScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    QTableView *supplierGrid() const { return m_grid; }

protected:
    void showRow() override;
    void onActivated() override;
    void onNew() override;
    void onEdit() override;
    bool checkRow() override;
    void completeRow(data::Cursor &cursor) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillSuppliers();
    void supplierChosen(const QModelIndex &index);
    core::PurchaseForm form() const;
    // Shows what a rule asks and puts the focus on its field once the current focus
    // change is over.
    void follow(const core::PurchaseOutcome &outcome);
    QWidget *fieldOf(core::PurchaseField field) const;
    void showOutstanding();
    void paidLeft();
    void paymentDateEntered();
    void dueAmountEntered();
    void dueDateLeft();
    void amountLeft();

    QTableView *m_grid = nullptr;
    QList<QVariantList> m_suppliers;
    QLineEdit *m_creditor = nullptr;
    QLineEdit *m_number = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_paid = nullptr;
    QLineEdit *m_dueAmount = nullptr;
    QLineEdit *m_outstanding = nullptr;
    QPlainTextEdit *m_notes = nullptr;
    QDateEdit *m_invoiceDate = nullptr;
    QDateEdit *m_paymentDate = nullptr;
    QDateEdit *m_dueDate = nullptr;
};

} // namespace corvane::warehouse
