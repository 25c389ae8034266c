#pragma once

#include <QString>

namespace corvane::core {

// The program-wide values that screens hand to each other. One instance lives in
// the application context for the whole run; the names are the program's own.
struct SharedValues
{
    // Record screens
    bool OPERAZIONE_IN_CORSO = false; // a screen is in new or edit state
    bool SALTA_CLIC = false;          // a screen refused to close: ignore the next side-entry click
    QString CODICE_CORRENTE;          // code used by the code check and the item delete
    bool CODICE_DOPPIO = false;       // set by the code check when the code exists

    // Main window
    bool COPIA_ARCHIVI = false;      // start the archive copy on exit
    bool PARAMETRI_MANCANTI = false; // the parameters row was missing at a group choice
    QString INDIRIZZO_WEB;           // address the web view opens

    // Documents and warehouse
    QString TIPO_DOCUMENTO;   // "P", "F", "R", "T", "D", "O", "L"
    QString CHIAMANTE_CF;     // "C", "F", "O": who asked for a tax code
    QString CAUSALE_CORRENTE; // reason of the next stock movement
    QString CODICE_CLIENTE;   // customer chosen in the picker or last shown
    // A document screen opened the customers screen to add a customer.
    bool NUOVO_CLIENTE_DA_PREVENTIVO = false;
    bool NUOVO_CLIENTE_DA_FATTURA = false;
    bool NUOVO_CLIENTE_DA_DDT = false;

    // Print requests and values
    bool RICHIESTA_FATTURA = false;
    bool RICHIESTA_DDT = false;
    bool RICHIESTA_DIFFERITA = false;
    bool RICHIESTA_PREVENTIVO = false;
    QString MODULO_SCELTO;
    bool CON_LOGO = false;
    bool CON_INTESTAZIONE = false;
    bool DOCUMENTO_STAMPATO = false;
    QString MODO_PAGAMENTO;
    int RATEIZZAZIONE = 0;
    long long PROSSIMO_NUMERO = 0;
    long long NUMERO_DOCUMENTO = 0;
    QString CLIENTE_CORRENTE;
    QString DOCUMENTO_CORRENTE;
    int RIGHE_DOCUMENTO = 0;
};

} // namespace corvane::core
