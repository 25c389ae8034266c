#pragma once

#include "core/documentoperations.h"

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <optional>

// What the document screens read besides the documents themselves: the customer of
// the header, the firm, the rates and tariff of the parameters, the items, stock
// records and work operations that lines are made from. Every code is bound.
namespace corvane::data::documents {

// A customer as the document headers show it (CLIENTI), values trimmed.
struct Customer
{
    QString CODICE, NOME, COGNOME, RAG_SOC, INDIRIZZO, CAP, CITTA, PROV, C_FISCALE, P_IVA;
    bool SC1 = false, SC2 = false, SC3 = false;
};
// The customer with that code (trimmed, case ignored); nothing for an empty code or
// one no customer has.
std::optional<Customer> customer(QSqlDatabase db, const QString &code);

// The firm's block on the invoice screen (the first DITTA row).
struct Firm
{
    QString DENOMINAZIONE, INDIRIZZO, CAP, LOCALITA, PROV, PARTITA_IVA;
};
Firm firm(QSqlDatabase db);

// The parameters the documents use. Rates are the label texts ("22", or empty when not
// configured); the tariff is shown in the money format, empty when not set.
struct DocumentSettings
{
    core::documents::RateSlots rates;
    QString tariff;                 // TARIFFA_ORARIA
    QString labourCode;             // CODICE_MANODOPERA
    std::array<int, 3> discounts{}; // SCONTO1..SCONTO3
};
DocumentSettings documentSettings(QSqlDatabase db);

// The quote discount of a customer: SCONTO1..3 for each flag set, the last one winning.
int customerDiscount(const Customer &customer, const DocumentSettings &settings);

// An item of the catalogue by its code (case ignored, trailing blanks dropped).
std::optional<core::documents::ItemChoice> item(QSqlDatabase db, const QString &code);
// The stock record of a line's code, for the stock check; nothing when it has none.
std::optional<core::documents::StockInfo> stockOf(QSqlDatabase db, const QString &code);
// The work operations (LAVORAZIONI_EURO), in table order.
QList<core::documents::WorkOperation> workOperations(QSqlDatabase db);
// The list entry of a work operation: code padded to 6, the operation, the cost.
QString operationEntry(const core::documents::WorkOperation &operation);
// The level 1 price of each code that is an item (codes compared as the deferred
// invoice looks them up: exactly, blanks removed); codes that are no item are absent.
QHash<QString, std::optional<core::Decimal>> levelOnePrices(QSqlDatabase db,
                                                            const QStringList &codes);

} // namespace corvane::data::documents
