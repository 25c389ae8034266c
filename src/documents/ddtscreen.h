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
    void listDoubleClicked(ListKind kind, const QString &code) override;

private:
    void startState();
    void newComposition();
    void openArchive();
    void fromQuoteList();
    void chooseCustomer(const QString &code);
    void newDocument();
    void save();
    void complete();
    void cancel();
    void back();
    void print();
    void deleteDocument();
    void openStored(const QString &code);
    void fromQuote(const QString &code);
    QLineEdit *transportField(const QString &name) const;
    data::documents::DocumentHeader shownHeader() const;

    QHash<QString, QLineEdit *> m_fields; // transport, carrier and state fields by stored name
    QDateEdit *m_date = nullptr;
    QDateEdit *m_start = nullptr;
    QWidget *m_panels = nullptr;
    bool m_fromQuote = false;
};

} // namespace corvane::documents
