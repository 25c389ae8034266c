#pragma once

#include "documentscreen.h"

namespace corvane::documents {

// "Fatt.Differite": a stored transport document priced from the items into a deferred
// invoice, adjusted and handed to the print, which alone stores it.
class DifferiteScreen : public DocumentScreen
{
    Q_OBJECT
public:
    explicit DifferiteScreen(ui::AppContext &ctx, QWidget *parent = nullptr);

protected:
    void activation() override;
    void listClicked(ListKind kind, const QString &code) override;
    void listDoubleClicked(ListKind kind, const QString &code) override;
    void rateAssigned() override;

private:
    void startState();
    void openList();
    void load(const QString &code);
    // Every line priced at its item's level 1 price again, then the document computed;
    // right after loading every line also takes the first rate.
    void fullComputation(bool resetRates);
    void complete();
    void back();
    void print();
    void deleteTransport();
    data::documents::DocumentHeader shownHeader() const;

    QWidget *m_panels = nullptr;
    QLineEdit *m_state = nullptr;
    QDateEdit *m_date = nullptr;
    QString m_loaded; // the transport document on screen
};

} // namespace corvane::documents
