#pragma once

#include "documentscreen.h"

namespace corvane::documents {

// "DdT": transport documents, the goods delivered to a consignee with the transport
// data, composed like invoices but without prices.
class DdtScreen : public DocumentScreen
{
    Q_OBJECT
public:
    explicit DdtScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

protected:
    void activation() override;
    void listClicked(ListKind kind, const QString &code) override;
    QString archiveCaption() const override;
    void listDoubleClicked(ListKind kind, const QString &code) override;

private:
    void startState();
    void chooseCustomer(const QString &code);
    void newDocument() override;
    void save() override;
    void complete() override;
    void cancel() override;
    void back() override;
    void print() override;
    void deleteDocument() override;
    void openStored(const QString &code);
    void fromQuote(const QString &code);
    QLineEdit *transportField(const QString &name) const;
    data::documents::DocumentHeader shownHeader() const;

    QHash<QString, QLineEdit *> m_fields; // transport, carrier and state fields by stored name
    QDateEdit *m_date = nullptr;
    QDateEdit *m_start = nullptr;
    QWidget *m_panels = nullptr;
};

} // namespace corvane::documents
