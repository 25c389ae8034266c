#pragma once

#include "core/decimal.h"
#include "ui/screen.h"

#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QTableView;

namespace corvane::accounting {

// "Bilancio": money in, money out and their difference over a period, for all
// accounts or for one; the incoming and outgoing cash-book rows side by side,
// each printable.
class BilancioScreen : public ui::Screen
{
    Q_OBJECT
public:
    explicit BilancioScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

protected:
    void onActivated() override;

private:
    void fillGrid(QTableView *grid, const QString &direction);
    void fillAccounts();
    // Totals of the pickers' period, of one account or (without a code) of all.
    void showTotals(const std::optional<QString> &accountCode);
    core::Decimal periodSum(const QString &direction, const std::optional<QString> &accountCode);
    void onAccountChosen(int index);
    void print(QTableView *grid, const QString &amountHeading);

    QDateEdit *m_start = nullptr;
    QDateEdit *m_end = nullptr;
    QLineEdit *m_in = nullptr;
    QLineEdit *m_out = nullptr;
    QLineEdit *m_cash = nullptr;
    QComboBox *m_accounts = nullptr;
    QTableView *m_inGrid = nullptr;
    QTableView *m_outGrid = nullptr;
};

} // namespace corvane::accounting
