#pragma once

#include "core/payments.h"
#include "core/settingsfiles.h"
#include "data/layouts.h"
#include "ui/screen.h"

#include <array>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QWidget;

namespace corvane::printing {
struct DocumentPage;
}

namespace corvane::printing::ui {

// "Stampa documenti": the layout chosen for the document a screen handed over, the logo
// switch, the printer font, the payment terms of invoices, receipts and deferred
// invoices, and "Stampa", which numbers and issues the fiscal documents, or prints a
// quote.
class ReportsScreen : public corvane::ui::Screen
{
    Q_OBJECT
public:
    // `duplicates`: the screen "duplicazione", which prints issued invoices and receipts
    // again, one copy with their number, writing nothing.
    explicit ReportsScreen(corvane::ui::AppContext &ctx, bool duplicates = false,
                           QWidget *parent = nullptr);

    // The payment terms as the panel holds them.
    const core::payments::PaymentChoice &payment() const { return m_payment; }

protected:
    void onActivated() override;

private:
    bool fiscal() const;
    data::layouts::Table table() const;
    void fillList();
    void chooseLayout(const QString &name);
    void chooseOption(core::payments::Option option);
    void countTyped();
    void showPayment();
    void print();
    void printFiscal();
    void printQuote();
    void printDuplicate();
    // The page of a print as it will come out: the number the print will give, the
    // panel's payment lines, the logo box; marked as a preview while not issued.
    std::optional<DocumentPage> previewPage();
    void preview();
    void chooseFont();
    void saveFont();
    void back(bool allRequests);
    std::optional<int> askCopies();
    // The page of one copy with the number given.
    DocumentPage pageWith(int number, const data::layouts::Layout &layout);

    QListWidget *m_list = nullptr;
    QLabel *m_logo = nullptr;
    QCheckBox *m_withLogo = nullptr;
    QWidget *m_panel = nullptr;
    std::array<QRadioButton *, 6> m_options{};
    QDateEdit *m_posDate = nullptr;
    QDateEdit *m_cardDate = nullptr;
    QDateEdit *m_startDate = nullptr;
    std::array<QLineEdit *, 3> m_dueDates{};
    QLineEdit *m_total = nullptr;
    QLineEdit *m_count = nullptr;
    QLineEdit *m_amount = nullptr;
    std::array<QLineEdit *, 6> m_instalments{};
    core::payments::PaymentChoice m_payment;
    std::optional<core::PrinterFont> m_chosenFont;
    bool m_firstChoiceArmed = true;
    bool m_quoteLayouts = false;
    bool m_duplicates = false;
};

} // namespace corvane::printing::ui
