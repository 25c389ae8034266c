#pragma once

#include "personscreen.h"

#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;

namespace corvane::masterdata {

// An entry of the "Elenco Operazioni" list: the operation left-aligned in 50
// characters, a blank, the cost left-aligned in 14.
QString operationEntry(const QString &operation, const QString &cost);

// Customers (CLIENTI): the person screen with the quote discount class, the
// maintenance calendar and the documents issued to the customer. A document
// screen may open it to add a customer: it then starts a new row at once and
// closes after the save or the cancel.
class ClientiScreen : public PersonScreen
{
    Q_OBJECT
public:
    explicit ClientiScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    QComboBox *operations() const { return m_operations; }
    // The description field that a chosen operation goes into (0 to 3, -1 for none).
    int destination() const { return m_destination; }
    // Hook for the "Documenti emessi" tab, placed between the other two.
    void addDocumentsTab(QWidget *page) { insertTab(page, QStringLiteral("Documenti emessi")); }

protected:
    void onActivated() override;
    void setExtrasEditable(bool on) override;
    void afterSaveOrCancel(bool saved) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillOperations();
    void showDiscountRates();
    void operationChosen(int index);
    void pickerChanged(int index);
    bool forDocument();

    QList<QCheckBox *> m_discounts;
    QList<QLabel *> m_rates;
    QList<QLineEdit *> m_jobs;
    QList<QLineEdit *> m_costs;
    QList<QLineEdit *> m_dates;
    QList<QDateEdit *> m_pickers;
    QCheckBox *m_splitPayment = nullptr;
    QComboBox *m_operations = nullptr;
    QLabel *m_hint = nullptr;
    int m_destination = -1;
};

} // namespace corvane::masterdata
