#pragma once

#include "documentscreen.h"

class QRadioButton;

namespace corvane::documents {

// "Fatture": invoices and fiscal receipts composed for a customer, from a quote, from a
// job or a maintenance visit, stored, completed, deleted and handed to the print.
class FattureScreen : public DocumentScreen
{
    Q_OBJECT
public:
    explicit FattureScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

    // Opened from a job: the lines of its quote, ready to complete.
    void composeFromJob(const QString &quoteCode);
    // Opened from a maintenance visit: one line with the note and the amount.
    void composePeriodic(const QString &customerCode, const QString &amount, const QString &note);
    // Opens a stored invoice as a double click on its archive entry does (the payment
    // schedule opens its invoices this way).
    void openStoredDocument(const QString &code);
    // The payment schedule's double click: the invoice opened as from the archive; a
    // document being composed is given up only when the user says so.
    void openFromSchedule(const QString &code);

protected:
    void activation() override;
    void listClicked(ListKind kind, const QString &code) override;
    QString archiveCaption() const override;
    void extraCommand(const QString &name) override;
    void listDoubleClicked(ListKind kind, const QString &code) override;

private:
    void startState();
    void newDocument() override;
    void save() override;
    void complete() override;
    void cancel() override;
    void back() override;
    void print() override;
    void duplicate();
    void deleteDocument() override;
    void chooseType(bool invoice);
    void prepareFromElsewhere();
    QString typeLetter() const;
    data::documents::DocumentHeader shownHeader() const;

    QRadioButton *m_invoice = nullptr;
    QRadioButton *m_receipt = nullptr;
    QLabel *m_type = nullptr;
    QDateEdit *m_date = nullptr;
    QLineEdit *m_state = nullptr;
    QString m_openedCode; // the stored document last opened from the archive
};

} // namespace corvane::documents
