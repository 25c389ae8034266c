#pragma once

#include "ui/context.h"

#include <QDialog>
#include <optional>

class QTableView;

namespace corvane::masterdata {

// What choosing a customer hands to the document screen that asked.
struct PickedCustomer
{
    QString CODICE;
    QString cli_nome;    // first 14 characters of NOME
    QString cli_cognome; // first 23 of COGNOME
    QString indir_cli;   // first 25 of INDIRIZZO
    // Empty when the customer has none. The caller always empties its VAT number and
    // tax code first and then takes piva and cf; cap, citta, prov and ragsoc replace
    // the caller's values only when not empty.
    QString cap, cf, citta, prov, piva, ragsoc;
    bool sc1 = false, sc2 = false, sc3 = false;
};

// The modal customer picker "Elenco Clienti".
class CliLista : public QDialog
{
    Q_OBJECT
public:
    explicit CliLista(ui::AppContext &ctx, QWidget *parent = nullptr);

    // Opens the picker; the customer clicked, or nothing when it was closed.
    static std::optional<PickedCustomer> choose(ui::AppContext &ctx, QWidget *parent = nullptr);

    QTableView *grid() const { return m_grid; }
    const std::optional<PickedCustomer> &picked() const { return m_picked; }
    // Re-sorts the list: "cognome", "nome", "rag_soc" or "citta".
    void sortBy(const QString &column);
    // Chooses the customer of a grid row (as a click does) and closes.
    void pickRow(int row);

private:
    ui::AppContext &m_ctx;
    QTableView *m_grid = nullptr;
    std::optional<PickedCustomer> m_picked;
};

// The quote discount of a picked customer: SCONTO1..3 of the parameters for each of
// sc1..sc3 that is true, the last true one winning; 0 when none.
int quoteDiscount(ui::AppContext &ctx, const PickedCustomer &customer);

// The question the quotes screen asks when a picked customer has a discount; No
// empties the quote's discount field again.
QString quoteDiscountQuestion(const QString &surname, const QString &firstName, int rate);

} // namespace corvane::masterdata
