#pragma once

#include "ui/context.h"

#include <QWidget>

class QTableView;

namespace corvane::masterdata {

// The "Documenti emessi" tab of the customers screen: the invoices and transport
// documents of one customer in two grids, and the four document printouts.
class DocumentsTab : public QWidget
{
    Q_OBJECT
public:
    explicit DocumentsTab(ui::AppContext &ctx, QWidget *parent = nullptr);

    // Fills the grids (matched by surname and first name, as the documents store
    // them) and remembers the code the printouts select by.
    void showCustomer(const QString &code, const QString &surname, const QString &firstName);

    QTableView *invoices() const { return m_invoices; }
    QTableView *transportDocuments() const { return m_ddt; }

private:
    ui::AppContext &m_ctx;
    QTableView *m_invoices = nullptr;
    QTableView *m_ddt = nullptr;
    QString m_code;
};

} // namespace corvane::masterdata
