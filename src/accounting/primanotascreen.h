#pragma once

#include "ui/recordscreen.h"
#include "ui/rowlist.h"

class QComboBox;
class QDateEdit;

namespace corvane::accounting {

// The entries of the accounts and reasons lists, and what choosing one fills in.
// The codes are padded with blanks (or cut) to 10 characters so the entries line
// up in a fixed-pitch font and the code is always the first 10 characters.
QString accountEntry(const QString &code, const QString &name);
QString reasonEntry(const QString &code, const QString &description, const QString &direction);

struct AccountChoice
{
    QString code; // the first 10 characters, padding included
    QString name; // from the eleventh character on: starts with the blank after the code
};
AccountChoice chooseAccount(const QString &entry);

struct ReasonChoice
{
    QString code;      // the first 10 characters, padding included
    QString text;      // 50 characters from the eleventh
    QString direction; // "ENTRATA", "USCITA", or empty when the entry names neither
};
ReasonChoice chooseReason(const QString &entry);

// "Prima Nota": the cash book, one amount in or out per row.
class PrimaNotaScreen : public ui::RecordScreen
{
    Q_OBJECT
public:
    explicit PrimaNotaScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

protected:
    void showRow() override;
    void onNew() override;
    void onEdit() override;
    void afterSave() override;
    void onCancel() override;
    void onActivated() override;

private:
    void fillChoiceLists();
    void lockChoiceLists(bool locked);
    void onAccountChosen(int index);
    void onReasonChosen(int index);
    // The two lists show the entries of the codes in the fields, or nothing.
    void showChoicesOfFields();

    ui::RowList *m_list = nullptr;
    QDateEdit *m_datePicker = nullptr;
    QDateEdit *m_documentDatePicker = nullptr;
    QComboBox *m_accounts = nullptr;
    QComboBox *m_reasons = nullptr;
    QComboBox *m_direction = nullptr;
    QLineEdit *m_date = nullptr;
    QLineEdit *m_documentDate = nullptr;
};

} // namespace corvane::accounting
