#pragma once

#include "documentscreen.h"

#include <QDate>

class QCalendarWidget;

namespace corvane::documents {

// "Preventivo": quotes for a customer (or for nobody) with a delivery date, a customer
// discount that every line takes, notes and totals per rate; stored under a name,
// opened again, changed, deleted and handed to the print.
class PreventiviScreen : public DocumentScreen
{
    Q_OBJECT
public:
    explicit PreventiviScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

protected:
    void activation() override;
    void listClicked(ListKind kind, const QString &code) override;
    void listDoubleClicked(ListKind kind, const QString &code) override;
    QString customerDiscountText() const override;
    void pickCustomer() override;
    bool composing() override;
    void setComposingFlag(bool on) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startState();
    void showCompositionView();
    void fitPanel();
    void showDateAndCustomerChoice();
    void newForCustomer();
    void dateChosen(const QDate &date);
    void chooseCustomer(const QString &code);
    void offerCustomerDiscount(const QString &surname, const QString &firstName, int discount);
    void newWithoutCustomer();
    void openArchive();
    void openQuote(const QString &code);
    void newQuote();
    void save();
    void modify();
    void cancel();
    void back();
    void notesCommand();
    void deleteQuote();
    void print();
    void discountEntered();
    void tariffTyped();
    void setQuoteDate(const QDate &date);
    void forgetStoredQuote();
    data::documents::DocumentHeader shownHeader() const;

    QWidget *m_customerBlock = nullptr;
    QLabel *m_guide = nullptr;
    QLabel *m_quoteDateLabel = nullptr;
    QDateEdit *m_delivery = nullptr;
    QWidget *m_calendarBox = nullptr;
    QCalendarWidget *m_calendar = nullptr;
    QLineEdit *m_discount = nullptr;
    QDate m_quoteDate;
    QString m_acceptedDiscount; // the discount in force: a refused one gives way to it
    int m_backSteps = 0;
};

} // namespace corvane::documents
