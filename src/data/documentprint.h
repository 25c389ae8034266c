#pragma once

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

#include <optional>

// What the printed pages of the sales documents read from the firm's data besides
// what the document screens already show.
namespace corvane::data::documents {

// The first DITTA row as the pages print it: every value trimmed, the logo as stored.
struct FirmForPrint
{
    QString DENOMINAZIONE, INDIRIZZO, LOCALITA, STATO, PROV, CAP, PARTITA_IVA, COD_FISCALE;
    QString TEL1, TEL2, FAX, CIIAA, N_ISCRIZIONE;
    QByteArray LOGO; // empty when none
    // The items the firm wants in the heading of its quotes.
    bool C_DEN = false, C_IND = false, C_LOCA = false, C_CAP = false, C_CF = false, C_T2 = false,
         C_NUM = false, C_CCIA = false, C_FAX = false, C_T1 = false, C_PIVA = false, C_PROV = false,
         C_STATO = false;
};
// Nothing when DITTA has no row (or cannot be read).
std::optional<FirmForPrint> firmForPrint(QSqlDatabase db);

} // namespace corvane::data::documents
