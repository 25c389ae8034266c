-- Corvane main database, the file bancadati.MDB.
--
-- Declared types, and what the program keeps in them:
--   VARCHAR(n)  text of at most n characters (the most the screens let one type,
--               SQLite itself does not enforce it)
--   TEXT        free text without a limit (notes, letters, order bodies)
--   CURRENCY    money as an INTEGER count of ten-thousandths (12,50 is 125000), exact
--   DATE        ISO text yyyy-MM-dd
--   BOOLEAN     0 or 1
--   SMALLINT    16-bit integer, INTEGER 32-bit (colours as 0x00BBGGRR)
--   REAL        quantities (the program computes them in single precision)
--   BLOB        pictures
-- No custom collation anywhere, so any SQLite tool reads, counts and sorts every table.
-- A column the program looks up or sorts by without regard to case or accents (città =
-- CITTÀ, Niccolò = NICCOLO) has a sibling column named with _K holding its matching form
-- (case folded, accents dropped), kept by the program on every write and indexed plainly.
-- Rows are identified by SQLite's rowid. Fields added to older databases by the start-up
-- upgrade are already here, at the end of their tables.
-- The single rows of PASSWORD and NUMERI are inserted by the program, not here.

-- Invoices received from suppliers, with the amount paid on account and the due date.
CREATE TABLE ACQUISTI (
    CREDITORE     VARCHAR(100),  -- supplier surname and first name
    N_FATTURA     INTEGER,
    DATA_FATTURA  DATE,
    IMPORTO       CURRENCY,
    ACCONTO       CURRENCY,                        -- paid on account
    DATA_ACCONTO  DATE,
    IMPORTO_SCAD  CURRENCY,                        -- to pay at the due date
    DATA_SCAD     DATE,
    NOTE          TEXT
);
CREATE INDEX ix_ACQUISTI_DATA_SCAD ON ACQUISTI (DATA_SCAD);

-- Item catalogue. Five price levels, L1 without suffix and L2 to L5 with the suffixes 1 to 4,
-- each with a markup and a discount in percent, the taxable unit price, its VAT, the total,
-- the VAT-inclusive sale price and the rounded price the user wants.
CREATE TABLE ARTICOLI_EURO (
    CODICE            VARCHAR(19),  -- room for a price list's brand and product code
    DESCR_ESTESA      VARCHAR(48),  -- the text documents and stock lists show
    DESCRIZIONE       VARCHAR(48),
    MODELLO           VARCHAR(48),
    BARCODE           VARCHAR(14),
    CODICE_FORNITORE  VARCHAR(48),  -- CODICE of FORNITORI
    COSTO_ARTICOLO    CURRENCY,                       -- purchase cost per unit
    ALIQUOTA_IVA      SMALLINT,                       -- VAT rate in percent, for all five levels
    RICARICO          SMALLINT,                       -- price level L1
    SCONTO            SMALLINT,
    IMPONIBILE        CURRENCY,
    IMPORTO_IVA       CURRENCY,
    TOTALE_IVATO      CURRENCY,
    PREZZO_VENDITA    CURRENCY,
    ARROTONDAMENTO    CURRENCY,
    RICARICO1         SMALLINT,                       -- price level L2
    SCONTO1           SMALLINT,
    IMPONIBILE1       CURRENCY,
    IMPORTO_IVA1      CURRENCY,
    TOTALE_IVATO1     CURRENCY,
    PREZZO_VENDITA1   CURRENCY,
    ARROTONDAMENTO1   CURRENCY,
    RICARICO2         SMALLINT,                       -- price level L3
    SCONTO2           SMALLINT,
    IMPONIBILE2       CURRENCY,
    IMPORTO_IVA2      CURRENCY,
    TOTALE_IVATO2     CURRENCY,
    PREZZO_VENDITA2   CURRENCY,
    ARROTONDAMENTO2   CURRENCY,
    RICARICO3         SMALLINT,                       -- price level L4
    SCONTO3           SMALLINT,
    IMPONIBILE3       CURRENCY,
    IMPORTO_IVA3      CURRENCY,
    TOTALE_IVATO3     CURRENCY,
    PREZZO_VENDITA3   CURRENCY,
    ARROTONDAMENTO3   CURRENCY,
    RICARICO4         SMALLINT,                       -- price level L5
    SCONTO4           SMALLINT,
    IMPONIBILE4       CURRENCY,
    IMPORTO_IVA4      CURRENCY,
    TOTALE_IVATO4     CURRENCY,
    PREZZO_VENDITA4   CURRENCY,
    ARROTONDAMENTO4   CURRENCY,
    FOTO              BLOB,                           -- added by the schema upgrade
    CODICE_K            TEXT,           -- matching form (case and accents dropped) of the column without _K
    DESCRIZIONE_K       TEXT,
    DESCR_ESTESA_K      TEXT,
    CODICE_FORNITORE_K  TEXT,
    MODELLO_K           TEXT
);
CREATE INDEX ix_ARTICOLI_EURO_CODICE_K ON ARTICOLI_EURO (CODICE_K);
CREATE INDEX ix_ARTICOLI_EURO_DESCRIZIONE_K ON ARTICOLI_EURO (DESCRIZIONE_K);
-- "Trova" looks for a typed start in any of these, amounts by the text they show.
CREATE INDEX ix_ARTICOLI_EURO_DESCR_ESTESA_K ON ARTICOLI_EURO (DESCR_ESTESA_K);
CREATE INDEX ix_ARTICOLI_EURO_CODICE_FORNITORE_K ON ARTICOLI_EURO (CODICE_FORNITORE_K);
CREATE INDEX ix_ARTICOLI_EURO_MODELLO_K ON ARTICOLI_EURO (MODELLO_K);
CREATE INDEX ix_ARTICOLI_EURO_COSTO_ARTICOLO ON ARTICOLI_EURO (COSTO_ARTICOLO);
CREATE INDEX ix_ARTICOLI_EURO_PREZZO_VENDITA ON ARTICOLI_EURO (PREZZO_VENDITA);
CREATE INDEX ix_ARTICOLI_EURO_ARROTONDAMENTO ON ARTICOLI_EURO (ARROTONDAMENTO);

-- Accounting reasons of the cash book, each bound to a direction.
CREATE TABLE CAUSALI (
    CODICE          VARCHAR(10),
    DESCRIZIONE     VARCHAR(50),
    TIPO_MOVIMENTO  VARCHAR(10),  -- ENTRATA or USCITA
    CODICE_K  TEXT                      -- matching form (case and accents dropped) of the column without _K
);
CREATE INDEX ix_CAUSALI_CODICE_K ON CAUSALI (CODICE_K);

-- Customers, with their quote discount class and planned maintenance visits.
CREATE TABLE CLIENTI (
    CODICE           VARCHAR(10),
    COGNOME          VARCHAR(25),  -- surname, name and company name hold ten blanks when empty
    NOME             VARCHAR(25),
    RAG_SOC          VARCHAR(60),
    INDIRIZZO        VARCHAR(50),
    CAP              VARCHAR(5),
    CITTA            VARCHAR(40),
    PROV             VARCHAR(2),
    TELEFONI         VARCHAR(40),
    CELLULARE        VARCHAR(40),
    FAX              VARCHAR(40),
    EMAIL            VARCHAR(40),
    URL              VARCHAR(40),
    C_FISCALE        VARCHAR(16),
    P_IVA            VARCHAR(11),
    NOTE             TEXT,
    SC1              BOOLEAN DEFAULT 0,     -- quote discount SCONTO1 of the parameters
    SC2              BOOLEAN DEFAULT 0,
    SC3              BOOLEAN DEFAULT 0,
    NESSUNO          BOOLEAN DEFAULT 0,     -- no quote discount
    MANUT_1          VARCHAR(50),  -- planned maintenance visits
    MANUT_2          VARCHAR(50),
    MANUT_3          VARCHAR(50),
    MANUT_4          VARCHAR(50),
    COSTO1           VARCHAR(14),  -- cost text as taken from the operations list
    COSTO2           VARCHAR(14),
    COSTO3           VARCHAR(14),
    COSTO4           VARCHAR(14),
    DATA_1           DATE,
    DATA_2           DATE,
    DATA_3           DATE,
    DATA_4           DATE,
    MANUT_PERIODICA  VARCHAR(50),  -- monthly maintenance visit
    GIORNO           SMALLINT,                       -- its day of the month
    COSTO_PERIODICO  CURRENCY,
    CODICE_DEST      VARCHAR(7) DEFAULT '0000000',  -- e-invoice recipient code; 0000000 none, XXXXXXX abroad
    PEC              VARCHAR(256),                  -- certified e-mail the e-invoice goes to without a code
    NAZIONE          VARCHAR(2) DEFAULT 'IT',       -- country code of the customer's seat
    ID_ESTERO        VARCHAR(28),                   -- VAT identifier of a customer abroad
    SCISSIONE        BOOLEAN DEFAULT 0,     -- split payment: the customer pays the VAT to the State
    FOTO             BLOB,                           -- kept last: the import offers every field but the last
    CODICE_K   TEXT,                    -- matching form (case and accents dropped) of the column without _K
    COGNOME_K  TEXT,
    NOME_K     TEXT,
    RAG_SOC_K  TEXT,
    CITTA_K    TEXT
);
CREATE INDEX ix_CLIENTI_CODICE_K ON CLIENTI (CODICE_K);
CREATE INDEX ix_CLIENTI_COGNOME_NOME_K ON CLIENTI (COGNOME_K, NOME_K);

-- Collaborators: the firm's technicians, to whom jobs are assigned.
CREATE TABLE COLLABORATORI (
    CODICE     VARCHAR(10),
    COGNOME    VARCHAR(40),  -- surname, name and company name hold ten blanks when empty
    NOME       VARCHAR(40),
    RAG_SOC    VARCHAR(60),
    INDIRIZZO  VARCHAR(50),
    CAP        VARCHAR(5),
    CITTA      VARCHAR(40),
    PROV       VARCHAR(2),
    TELEFONI   VARCHAR(40),
    CELLULARE  VARCHAR(40),
    FAX        VARCHAR(48),
    EMAIL      VARCHAR(40),
    URL        VARCHAR(40),
    C_FISCALE  VARCHAR(16),
    P_IVA      VARCHAR(11),
    NOTE       TEXT,
    FOTO       BLOB,
    CODICE_K   TEXT,                    -- matching form (case and accents dropped) of the column without _K
    COGNOME_K  TEXT,
    NOME_K     TEXT,
    RAG_SOC_K  TEXT,
    CITTA_K    TEXT
);
CREATE INDEX ix_COLLABORATORI_CODICE_K ON COLLABORATORI (CODICE_K);
CREATE INDEX ix_COLLABORATORI_COGNOME_NOME_K ON COLLABORATORI (COGNOME_K, NOME_K);

-- Declarations of conformity of installations. Texts are named by the letters of the form, F1
-- to F18 are its check boxes (there is no F9).
CREATE TABLE DICHIARAZIONE (
    A    VARCHAR(100),
    B    VARCHAR(100),
    C    VARCHAR(60),
    D    VARCHAR(60),
    E    VARCHAR(10),
    F    VARCHAR(50),
    G    VARCHAR(2),
    H    VARCHAR(40),
    I    VARCHAR(16),
    L    VARCHAR(50),
    M    VARCHAR(20),
    N    VARCHAR(50),
    O    VARCHAR(20),
    P    VARCHAR(255),
    Q    VARCHAR(100),
    R    VARCHAR(50),
    S    VARCHAR(2),
    T    VARCHAR(60),
    U    VARCHAR(10),
    V    VARCHAR(10),
    Z    VARCHAR(10),
    W    VARCHAR(10),
    X    VARCHAR(100),
    F1   BOOLEAN DEFAULT 0,
    F2   BOOLEAN DEFAULT 0,
    F3   BOOLEAN DEFAULT 0,
    F4   BOOLEAN DEFAULT 0,
    F5   BOOLEAN DEFAULT 0,
    F6   BOOLEAN DEFAULT 0,
    F7   BOOLEAN DEFAULT 0,
    F8   BOOLEAN DEFAULT 0,
    F10  BOOLEAN DEFAULT 0,
    F11  BOOLEAN DEFAULT 0,
    F12  BOOLEAN DEFAULT 0,
    F13  BOOLEAN DEFAULT 0,
    F14  BOOLEAN DEFAULT 0,
    F15  BOOLEAN DEFAULT 0,
    F16  BOOLEAN DEFAULT 0,
    F17  BOOLEAN DEFAULT 0,
    F18  BOOLEAN DEFAULT 0
);

-- The firm's own data (one row) and the items of it that quotes print.
CREATE TABLE DITTA (
    DENOMINAZIONE  VARCHAR(30),
    INDIRIZZO      VARCHAR(30),
    LOCALITA       VARCHAR(25),
    STATO          VARCHAR(8),
    PROV           VARCHAR(2),
    CAP            VARCHAR(5),
    PARTITA_IVA    VARCHAR(11),
    COD_FISCALE    VARCHAR(16),
    TEL1           VARCHAR(14),
    TEL2           VARCHAR(14),
    FAX            VARCHAR(14),
    CIIAA          VARCHAR(28),
    N_ISCRIZIONE   VARCHAR(28),
    LOGO           BLOB,
    C_DEN          BOOLEAN DEFAULT 0,     -- print flags, added by the schema upgrade
    C_IND          BOOLEAN DEFAULT 0,
    C_LOCA         BOOLEAN DEFAULT 0,
    C_CAP          BOOLEAN DEFAULT 0,
    C_CF           BOOLEAN DEFAULT 0,
    C_T2           BOOLEAN DEFAULT 0,
    C_NUM          BOOLEAN DEFAULT 0,
    C_CCIA         BOOLEAN DEFAULT 0,
    C_FAX          BOOLEAN DEFAULT 0,
    C_T1           BOOLEAN DEFAULT 0,
    C_PIVA         BOOLEAN DEFAULT 0,
    C_PROV         BOOLEAN DEFAULT 0,
    C_STATO        BOOLEAN DEFAULT 0,
    REGIME_FISCALE VARCHAR(4) DEFAULT 'RF01',  -- tax regime of the e-invoices (RF19 flat-rate)
    IBAN           VARCHAR(34)                 -- account the e-invoices ask to be paid into
);

-- E-mail messages sent, one row per recipient.
CREATE TABLE EMAIL_INVIATE (
    DESTINATARIO  VARCHAR(100),
    DATA_INVIO    DATE
);

-- Lines of invoices, receipts and transport documents, each value the text of its grid cell.
-- Read back in rowid order.
CREATE TABLE FATTURE (
    ID            VARCHAR(20),   -- code of the owning document
    qt            VARCHAR(15),
    COD_ART       VARCHAR(40),   -- item, operation or labour code
    articolo      VARCHAR(255),  -- description
    unitario      VARCHAR(20),
    TOT_UNITARIO  VARCHAR(20),   -- taxable amount of the line
    IMPOSTA       VARCHAR(20),
    TOTALE        VARCHAR(20),
    PERCENT_IVA   VARCHAR(5),
    SCONTO_RIGA   VARCHAR(10),
    NATURA        VARCHAR(4),    -- why a 0% line bears no VAT (N2.2, N6.7...), from its rate's parameter
    ID_K  TEXT                          -- matching form (case and accents dropped) of the column without _K
);
CREATE INDEX ix_FATTURE_ID_K ON FATTURE (ID_K);

-- Suppliers, with a small calendar of due payments.
CREATE TABLE FORNITORI (
    CODICE           VARCHAR(10),
    COGNOME          VARCHAR(40),  -- surname, name and company name hold ten blanks when empty
    NOME             VARCHAR(40),
    RAG_SOC          VARCHAR(60),
    INDIRIZZO        VARCHAR(50),
    CAP              VARCHAR(5),
    CITTA            VARCHAR(40),
    PROV             VARCHAR(2),
    TELEFONI         VARCHAR(40),
    CELLULARE        VARCHAR(40),
    FAX              VARCHAR(48),
    EMAIL            VARCHAR(40),
    URL              VARCHAR(40),
    C_FISCALE        VARCHAR(16),
    P_IVA            VARCHAR(11),
    NOTE             TEXT,
    IMPORTO1         VARCHAR(50),  -- free-text payment notes, despite the name
    IMPORTO2         VARCHAR(50),
    IMPORTO3         VARCHAR(50),
    IMPORTO4         VARCHAR(50),
    GIORNO           SMALLINT,                       -- day of the month of the monthly payment
    CADENZA_MENSILE  VARCHAR(50),
    IMPORTO_MENSILE  CURRENCY,
    SALDO_INIZIALE   CURRENCY,                       -- shown by the purchases screen only
    FOTO             BLOB,
    CODICE_K   TEXT,                    -- matching form (case and accents dropped) of the column without _K
    COGNOME_K  TEXT,
    NOME_K     TEXT,
    RAG_SOC_K  TEXT,
    CITTA_K    TEXT
);
CREATE INDEX ix_FORNITORI_CODICE_K ON FORNITORI (CODICE_K);
CREATE INDEX ix_FORNITORI_COGNOME_NOME_K ON FORNITORI (COGNOME_K, NOME_K);

-- Transport document headers. The progressive number is printed, not kept.
CREATE TABLE ID_DDT (
    nome_cli         VARCHAR(25),
    cogn_cli         VARCHAR(25),
    note             TEXT,
    DATA_EMISSIONE   DATE,                           -- empty until an update or the print
    ID               VARCHAR(20),  -- document code
    ID_CLIENTE       VARCHAR(10),
    INDIRIZZO        VARCHAR(50),
    cf               VARCHAR(16),
    piva             VARCHAR(11),
    RAG_SOC          VARCHAR(60),
    stato_doc        VARCHAR(10),  -- Non emesso or Emesso
    TIPO_DOC         VARCHAR(10),  -- always Ddt
    TRASPORTO_MEZZO  VARCHAR(50),
    CAUSALE_TR       VARCHAR(50),
    PORTO            VARCHAR(30),
    ASPETTO_BENI     VARCHAR(50),
    VETTORE          VARCHAR(50),
    INDIR_VETTORE    VARCHAR(50),
    CITTA_VETTORE    VARCHAR(40),
    ORA_INI_TR       VARCHAR(10),  -- as typed
    PESO             VARCHAR(10),  -- kg, as typed
    DATA_INI_TR      DATE,
    COLLI            VARCHAR(10),  -- as typed
    Luogo            VARCHAR(50),  -- place of destination, added by the schema upgrade
    num_ddt          SMALLINT DEFAULT 0,             -- number given by the print, 0 until then
    ID_K          TEXT,                 -- matching form (case and accents dropped) of the column without _K
    ID_CLIENTE_K  TEXT,
    COGN_CLI_K    TEXT,
    NOME_CLI_K    TEXT
);
CREATE INDEX ix_ID_DDT_ID_K ON ID_DDT (ID_K);
CREATE INDEX ix_ID_DDT_ID_CLIENTE_K ON ID_DDT (ID_CLIENTE_K);

-- Headers of invoices, receipts and deferred invoices.
CREATE TABLE ID_FATTURA (
    nome_cli         VARCHAR(25),
    cogn_cli         VARCHAR(25),
    RAG_SOC          VARCHAR(60),
    DATA_EMISSIONE   DATE,
    ID               VARCHAR(20),  -- document code
    TARIFFA          VARCHAR(14),  -- hourly tariff as shown
    ID_CLIENTE       VARCHAR(10),
    TOTALE_LIRE      VARCHAR(20),  -- document total as shown, in euro despite the name
    TOTALE_EURO      VARCHAR(20),  -- the same, deferred invoices only
    INDIRIZZO        VARCHAR(50),
    cf               VARCHAR(16),
    piva             VARCHAR(11),
    stato_doc        VARCHAR(10),  -- Non emesso or Emesso
    TIPO_DOC         VARCHAR(10),  -- Fattura, RF or Fat.Diff.
    PAGAMENTO        VARCHAR(20),  -- payment method chosen at print
    note             TEXT,
    TOTALE_NUMERICO  CURRENCY,                       -- document total, for sums and averages
    RATA             VARCHAR(20),  -- one instalment as shown
    SCAD1            DATE,                           -- due dates of up to six instalments
    SCAD2            DATE,
    SCAD3            DATE,
    SCAD4            DATE,
    SCAD5            DATE,
    SCAD6            DATE,
    num_fat          SMALLINT DEFAULT 0,             -- invoice number, 0 until issued
    num_rf           SMALLINT DEFAULT 0,             -- receipt number, 0 until issued
    ID_DDT           VARCHAR(20),  -- deferred invoices: code of the transport document billed
    ID_K          TEXT,                 -- matching form (case and accents dropped) of the column without _K
    ID_CLIENTE_K  TEXT,
    COGN_CLI_K    TEXT,
    NOME_CLI_K    TEXT
);
CREATE INDEX ix_ID_FATTURA_ID_K ON ID_FATTURA (ID_K);
CREATE INDEX ix_ID_FATTURA_ID_CLIENTE_K ON ID_FATTURA (ID_CLIENTE_K);
CREATE INDEX ix_ID_FATTURA_DATA_EMISSIONE ON ID_FATTURA (DATA_EMISSIONE);

-- Quote headers. Quotes have no number and no state.
CREATE TABLE ID_PREV (
    ID             VARCHAR(20),  -- quote name
    ID_CLIENTE     VARCHAR(10),  -- empty for a quote without customer
    nome_cli       VARCHAR(25),
    cogn_cli       VARCHAR(25),
    INDIRIZZO      VARCHAR(50),
    note           TEXT,
    SCONTO_TOTALE  VARCHAR(10),  -- customer discount percent, as shown
    TARIFFA        VARCHAR(14),
    data_prev      DATE,
    data_consegna  DATE,
    TOTALE_LIRE    VARCHAR(20),  -- quote total as shown
    TOTALE_EURO    VARCHAR(20),  -- read by the e-mail listing
    ID_K          TEXT,                 -- matching form (case and accents dropped) of the column without _K
    ID_CLIENTE_K  TEXT
);
CREATE INDEX ix_ID_PREV_ID_K ON ID_PREV (ID_K);
CREATE INDEX ix_ID_PREV_ID_CLIENTE_K ON ID_PREV (ID_CLIENTE_K);

-- Jobs: appointments of collaborators at customers, from a quote or a periodic maintenance
-- visit.
CREATE TABLE IMPEGNI_EURO (
    NRO            VARCHAR(10),   -- job number, kept as text
    id_coll        VARCHAR(10),   -- CODICE of COLLABORATORI
    COLLABORATORE  VARCHAR(100),  -- surname, two blanks, name
    ID_CLIENTE     VARCHAR(10),
    CLIENTE        VARCHAR(60),   -- first name, a blank, surname
    DATA_CONSEGNA  DATE,
    NOTE           TEXT,
    IMPORTO        VARCHAR(20),   -- quote total or visit cost, as text
    STATO_LAVORI   VARCHAR(1),    -- S to start, I in progress, C closed
    ID_PREVENTIVO  VARCHAR(50),   -- quote code padded to 20, or § for a periodic visit
    NRO_K      TEXT,                    -- matching form (case and accents dropped) of the column without _K
    id_coll_K  TEXT
);
CREATE INDEX ix_IMPEGNI_EURO_NRO_K ON IMPEGNI_EURO (NRO_K);
CREATE INDEX ix_IMPEGNI_EURO_id_coll_K ON IMPEGNI_EURO (id_coll_K);

-- Labour operations sold by the piece.
CREATE TABLE LAVORAZIONI_EURO (
    CODICE      VARCHAR(5),
    OPERAZIONE  VARCHAR(40),
    COSTO       CURRENCY,
    NOTE        TEXT,
    CODICE_K  TEXT                      -- matching form (case and accents dropped) of the column without _K
);
CREATE INDEX ix_LAVORAZIONI_EURO_CODICE_K ON LAVORAZIONI_EURO (CODICE_K);

-- Stock records, one per stocked item.
CREATE TABLE MAGAZZINO_EURO (
    CODICE            VARCHAR(19),   -- item code
    DESCRIZIONE       VARCHAR(48),
    DESCR_ESTESA      VARCHAR(48),
    CODICE_FORNITORE  VARCHAR(48),
    TOTALE_IVATO      CURRENCY,                        -- unit COST of the item, despite the name
    PREZZO_VENDITA    CURRENCY,                        -- L1 VAT-inclusive sale price
    CAUSALE_MOV       VARCHAR(50),   -- reason of the last movement
    DATA_ULTIMO_MOV   DATE,
    UBICAZIONE        VARCHAR(10),
    QT_PRESENTE       REAL,
    TOT_QT_CARICATA   REAL,                            -- quantity of the last load
    TOT_QT_SCARICATA  REAL,                            -- quantity of the last unload
    VAL_QT_INIZIALE   CURRENCY,                        -- value of the present quantity at cost
    VAL_QT_CARICATO   CURRENCY,
    VAL_QT_SCARICATO  CURRENCY,
    COSTO_PRECEDENTE  CURRENCY,
    QT_MINIMA         INTEGER,
    QT_MAX            INTEGER,
    MINIMO_ORDINE     INTEGER,                         -- reorder limit
    AVVISO_MINIMA     BOOLEAN DEFAULT 0,      -- list among the low-stock items
    AVVISO_ORDINE     BOOLEAN DEFAULT 0,
    QT_INIZIALE       REAL,
    UNITA_MISURA      VARCHAR(100),  -- added by the schema upgrade
    CODICE_K            TEXT,           -- matching form (case and accents dropped) of the column without _K
    CODICE_FORNITORE_K  TEXT
);
CREATE INDEX ix_MAGAZZINO_EURO_CODICE_K ON MAGAZZINO_EURO (CODICE_K);
CREATE INDEX ix_MAGAZZINO_EURO_CODICE_FORNITORE_K ON MAGAZZINO_EURO (CODICE_FORNITORE_K);

-- Print layouts of invoices, receipts, transport documents and deferred invoices. Positions in
-- millimetres, 0 to 999.
CREATE TABLE MODULO_FATT (
    MODULO          VARCHAR(50),  -- layout name
    MODELLO         VARCHAR(20),  -- always FISCALE
    ID_MODULO       VARCHAR(50),  -- layout chosen last, the same in every row
    ESERC_TOP       SMALLINT,
    ESERC_LEFT      SMALLINT,
    RSOC_TOP        SMALLINT,
    RSOC_LEFT       SMALLINT,
    TEL_TOP         SMALLINT,
    TEL_LEFT        SMALLINT,
    LOCAZ_TOP       SMALLINT,
    LOCAZ_LEFT      SMALLINT,
    PIVA_TOP        SMALLINT,
    PIVA_LEFT       SMALLINT,
    RAGIONECLITOP   SMALLINT,
    RAGIONECLILEFT  SMALLINT,
    COGNCLI_TOP     SMALLINT,
    COGNCLI_LEFT    SMALLINT,
    NOMECLI_TOP     SMALLINT,
    NOMECLI_LEFT    SMALLINT,
    INDCLI_TOP      SMALLINT,
    INDCLI_LEFT     SMALLINT,
    CITTA_TOP       SMALLINT,
    CITTA_LEFT      SMALLINT,
    CFCLI_TOP       SMALLINT,
    CFCLI_LEFT      SMALLINT,
    PIVACLI_TOP     SMALLINT,
    PIVACLI_LEFT    SMALLINT,
    TIPODOC_TOP     SMALLINT,
    TIPODOC_LEFT    SMALLINT,
    DATA_TOP        SMALLINT,
    DATA_LEFT       SMALLINT,
    NRO_TOP         SMALLINT,
    NRO_LEFT        SMALLINT,
    QT_TOP          SMALLINT,
    QT_LEFT         SMALLINT,
    COD_LEFT        SMALLINT,
    DESCR_LEFT      SMALLINT,
    UNIT_LEFT       SMALLINT,
    TOT_LEFT        SMALLINT,
    IVA_LEFT        SMALLINT,
    TOTALIVA_TOP    SMALLINT,
    TOTALIVA_LEFT   SMALLINT,
    IMPONIB_TOP     SMALLINT,
    IMPONIB_LEFT    SMALLINT,
    IMPOSTA_TOP     SMALLINT,
    IMPOSTA_LEFT    SMALLINT,
    TOTALE_TOP      SMALLINT,
    TOTALE_LEFT     SMALLINT,
    MODULO_K  TEXT                      -- matching form (case and accents dropped) of the column without _K
);
CREATE INDEX ix_MODULO_FATT_MODULO_K ON MODULO_FATT (MODULO_K);

-- Print layouts of quotes. Positions in millimetres, 0 to 999.
CREATE TABLE MODULO_PREV (
    MODULO          VARCHAR(50),  -- layout name
    MODELLO         VARCHAR(20),  -- always PREVENTIVO
    ID_MODULO       VARCHAR(50),  -- layout chosen last, the same in every row
    ESERC_TOP       SMALLINT,
    ESERC_LEFT      SMALLINT,
    RSOC_TOP        SMALLINT,
    RSOC_LEFT       SMALLINT,
    TEL_TOP         SMALLINT,
    TEL_LEFT        SMALLINT,
    LOCAZ_TOP       SMALLINT,
    LOCAZ_LEFT      SMALLINT,
    PIVA_TOP        SMALLINT,
    PIVA_LEFT       SMALLINT,
    RAGIONECLITOP   SMALLINT,
    RAGIONECLILEFT  SMALLINT,
    NOMECLI_TOP     SMALLINT,
    NOMECLI_LEFT    SMALLINT,
    COGNCLI_TOP     SMALLINT,
    COGNCLI_LEFT    SMALLINT,
    INDCLI_TOP      SMALLINT,
    INDCLI_LEFT     SMALLINT,
    CITTA_TOP       SMALLINT,
    CITTA_LEFT      SMALLINT,
    TIPODOC_TOP     SMALLINT,
    TIPODOC_LEFT    SMALLINT,
    DATA_TOP        SMALLINT,
    DATA_LEFT       SMALLINT,
    QT_TOP          SMALLINT,
    COD_LEFT        SMALLINT,
    DESCR_LEFT      SMALLINT,
    UNIT_LEFT       SMALLINT,
    QT_LEFT         SMALLINT,
    TOT_LEFT        SMALLINT,
    IVA_LEFT        SMALLINT,
    TOTALE_TOP      SMALLINT,
    TOTALE_LEFT     SMALLINT,
    ESENTE_TOP      SMALLINT,
    ESENTE_LEFT     SMALLINT,
    MODULO_K  TEXT                      -- matching form (case and accents dropped) of the column without _K
);
CREATE INDEX ix_MODULO_PREV_MODULO_K ON MODULO_PREV (MODULO_K);

-- Last numbers given: FATT to invoices and deferred invoices, RF to receipts, DDT to transport
-- documents. One row.
CREATE TABLE NUMERI (
    FATT  SMALLINT DEFAULT 0,
    RF    SMALLINT DEFAULT 0,
    DDT   SMALLINT DEFAULT 0,
    PROG_SDI  INTEGER DEFAULT 0  -- last progressive of the e-invoice file names, never reused
);

-- Orders to suppliers, the goods being free text.
CREATE TABLE ORDINI (
    CODICE       VARCHAR(10),
    DATA_ORDINE  DATE,
    FORNITORE    VARCHAR(41),  -- supplier code and company name
    INDIRIZZO    VARCHAR(45),  -- supplier address, postcode and town
    ORDINE       TEXT,         -- the goods ordered, one line per item
    TIPO_PAG     VARCHAR(50),  -- added by the schema upgrade
    BANCA        VARCHAR(80),  -- added by the schema upgrade
    CODICE_K  TEXT                      -- matching form (case and accents dropped) of the column without _K
);
CREATE INDEX ix_ORDINI_CODICE_K ON ORDINI (CODICE_K);

-- Access password (one row), K904K meaning none. Compared exactly, through the hash: no key column.
CREATE TABLE PASSWORD (
    PASW  VARCHAR(120)  -- salted hash of the password, or K904K when none is set
);

-- Procedure parameters (one row): VAT rates, discounts, labour tariff, flags, theme colours.
CREATE TABLE PREFERENZE_EURO (
    ALIQUOTA_IVA       SMALLINT,                       -- VAT rate 1, percent
    IVA2               SMALLINT,
    IVA3               SMALLINT,
    IVA4               SMALLINT,
    SCONTO1            SMALLINT,                       -- customer discount rates, percent
    SCONTO2            SMALLINT,
    SCONTO3            SMALLINT,
    TARIFFA_ORARIA     CURRENCY,                       -- hourly labour tariff
    CODICE_MANODOPERA  VARCHAR(10),  -- code written on labour lines
    FLAG_ARTICOLI      BOOLEAN DEFAULT 0,     -- stock operations active on the items screen
    FLAG_SCARICO       BOOLEAN DEFAULT 0,     -- printing unloads stock without asking
    COLORE_CAMPO       INTEGER,                        -- theme colours 0x00BBGGRR, NULL reads as 0
    COLORE_TESTO       INTEGER,
    COLORE_LABEL       INTEGER,
    NATURA1            VARCHAR(4),   -- e-invoice Natura of rate 1..4 when that rate is 0%
    NATURA2            VARCHAR(4),
    NATURA3            VARCHAR(4),
    NATURA4            VARCHAR(4),
    MOD_DIFFERITO      VARCHAR(4) DEFAULT 'MP05'  -- e-invoice payment way of the 30/60/90 days terms
);

-- E-invoice files exported, one row per file: a file name is never used twice.
CREATE TABLE FATTURE_SDI (
    TIPO_DOC   VARCHAR(10),  -- Fattura or Fat.Diff.
    NUMERO     INTEGER,      -- num_fat of the document
    ANNO       SMALLINT,     -- year of its date
    ID_DOC     VARCHAR(20),  -- its code in ID_FATTURA
    FILE       VARCHAR(40),  -- IT<PARTITA_IVA>_<progressive>.xml
    DATA_ORA   VARCHAR(19)   -- when it was written, ISO date and time
);
CREATE INDEX ix_FATTURE_SDI_NUMERO ON FATTURE_SDI (ANNO, NUMERO);

-- Quote lines, laid out like FATTURE. Read back in rowid order.
CREATE TABLE PREVENTIVI (
    ID            VARCHAR(20),   -- code of the owning document
    qt            VARCHAR(15),
    COD_ART       VARCHAR(40),   -- item, operation or labour code
    articolo      VARCHAR(255),  -- description
    unitario      VARCHAR(20),
    TOT_UNITARIO  VARCHAR(20),   -- taxable amount of the line
    IMPOSTA       VARCHAR(20),
    TOTALE        VARCHAR(20),
    PERCENT_IVA   VARCHAR(5),
    SCONTO_RIGA   VARCHAR(10),
    ID_K  TEXT                          -- matching form (case and accents dropped) of the column without _K
);
CREATE INDEX ix_PREVENTIVI_ID_K ON PREVENTIVI (ID_K);

-- Cash book: money in (ENTRATA) or out (USCITA) by account and reason.
CREATE TABLE PRIMA_NOTA (
    DATA               DATE,
    CODICE_CONTO       VARCHAR(10),  -- padded to 10
    CONTO              VARCHAR(51),  -- account name from the list, leading blank included
    CODICE_CASUALE     VARCHAR(10),  -- reason code, spelled so
    CAUSALE            VARCHAR(50),
    TIPO_MOVIMENTO     VARCHAR(10),
    NRO_DOCUMENTO      INTEGER,
    DATA_DOCUMENTO     DATE,
    IMPORTO_MOVIMENTO  CURRENCY,                       -- always positive, the direction says the sign
    CODICE_CONTO_K  TEXT                -- matching form (case and accents dropped) of the column without _K
);
CREATE INDEX ix_PRIMA_NOTA_DATA ON PRIMA_NOTA (DATA);
CREATE INDEX ix_PRIMA_NOTA_CODICE_CONTO_K ON PRIMA_NOTA (CODICE_CONTO_K);

-- Installation drawings, each kept as a picture of the sheet.
CREATE TABLE PROGETTI (
    PROGETTO  BLOB,
    CODICE    VARCHAR(1)   -- X when started from a scanned picture
);

-- Payment schedule entries of older versions. No screen uses them, archive maintenance empties
-- the table.
CREATE TABLE SCADENZE (
    DATA_SCADENZA  DATE,
    DESCRIZIONE    VARCHAR(50),
    IMPORTO        CURRENCY
);

-- The firm's purchase discounts, per supplier, maker (Metel brand) and discount family:
-- up to three percentages taken one after the other (40+10). A row with no family is
-- the discount on every family of the brand that has no row of its own.
CREATE TABLE SCONTI_FORNITORI (
    CODICE_FORNITORE  VARCHAR(48),  -- CODICE of FORNITORI
    MARCA             VARCHAR(3),
    FAMIGLIA          VARCHAR(18),  -- empty for the whole brand
    DESCRIZIONE       VARCHAR(70),  -- the family's description in the maker's FSC file
    SCONTO1           CURRENCY,                       -- percent, exact as the money columns
    SCONTO2           CURRENCY,
    SCONTO3           CURRENCY,
    CODICE_FORNITORE_K  TEXT,                   -- matching form (case and accents dropped) of the column without _K
    MARCA_K             TEXT,
    FAMIGLIA_K          TEXT
);
CREATE INDEX ix_SCONTI_FORNITORI_CODICE_FORNITORE_K ON SCONTI_FORNITORI (CODICE_FORNITORE_K, MARCA_K, FAMIGLIA_K);

-- SMTP server settings (one row).
CREATE TABLE SERVER (
    NOME_DOMINIO    VARCHAR(100),
    SMTP_NOME       VARCHAR(100),
    SMTP_INDIRIZZO  VARCHAR(100),
    SMTP_PORTA      INTEGER
);

-- Electrical symbols stamped on the drawings, 100 x 100 pixel pictures.
CREATE TABLE SIMBOLI (
    CODICE       TEXT,
    DESCRIZIONE  TEXT,
    SIMBOLO      BLOB
);

-- Attached prints of older versions, only ever emptied.
CREATE TABLE STAMPE_ALLEGATE (
    DESCRIZIONE  VARCHAR(50),
    STAMPA       BLOB
);

-- Stock movement history: the stock record as it stood after each movement or item change.
CREATE TABLE STORICO_MAG_EURO (
    CODICE            VARCHAR(19),
    UBICAZIONE        VARCHAR(10),  -- a single blank when none
    CAUSALE_MOV       VARCHAR(50),
    DESCRIZIONE       VARCHAR(48),
    DESCR_ESTESA      VARCHAR(48),
    TOTALE_IVATO      CURRENCY,                       -- unit cost at the time
    PREZZO_VENDITA    CURRENCY,
    CODICE_FORNITORE  VARCHAR(48),
    COSTO_PRECEDENTE  CURRENCY,
    VAL_QT_CARICATO   CURRENCY,
    VAL_QT_SCARICATO  CURRENCY,
    COSTO_MEDIO       CURRENCY,                       -- never set by the program
    VAL_QT_INIZIALE   CURRENCY,
    MOLTIPLICO        INTEGER,                        -- quantity loaded, weight of the average cost
    DATA_ULTIMO_MOV   DATE,
    QT_PRESENTE       REAL,                           -- after the movement
    QT_INIZIALE       REAL,
    QT_MINIMA         INTEGER,
    TOT_QT_SCARICATA  REAL,
    TOT_QT_CARICATA   REAL,
    CODICE_K  TEXT                      -- matching form (case and accents dropped) of the column without _K
);
CREATE INDEX ix_STORICO_MAG_EURO_CODICE_K ON STORICO_MAG_EURO (CODICE_K);

-- Accounts of the cash book.
CREATE TABLE TABELLA_CONTI (
    CODICE         VARCHAR(10),
    DENOMINAZIONE  VARCHAR(50),
    CODICE_K  TEXT                      -- matching form (case and accents dropped) of the column without _K
);
CREATE INDEX ix_TABELLA_CONTI_CODICE_K ON TABELLA_CONTI (CODICE_K);

-- Letters of the mailing screen, and the addresses typed in the web view.
CREATE TABLE WRITE (
    TESTO        TEXT,
    BORDO_SUP    VARCHAR(10),   -- top margin in mm, as text
    BORDO_LEFT   VARCHAR(10),   -- left margin in mm, as text
    font_name    VARCHAR(64),
    font_size    VARCHAR(10),
    font_bold    VARCHAR(10),   -- yes/no as text
    font_italic  VARCHAR(10),
    HTTP         VARCHAR(100)   -- added by the schema upgrade
);

-- Legacy tables of the lire era, copies of the euro tables with the same fields.
-- Nothing reads or writes them, archive maintenance only empties them.

-- Legacy copy of ARTICOLI_EURO.
CREATE TABLE ARTICOLI (
    CODICE            VARCHAR(10),
    DESCR_ESTESA      VARCHAR(48),
    DESCRIZIONE       VARCHAR(48),
    MODELLO           VARCHAR(48),
    BARCODE           VARCHAR(14),
    CODICE_FORNITORE  VARCHAR(48),
    COSTO_ARTICOLO    CURRENCY,
    ALIQUOTA_IVA      SMALLINT,
    RICARICO          SMALLINT,
    SCONTO            SMALLINT,
    IMPONIBILE        CURRENCY,
    IMPORTO_IVA       CURRENCY,
    TOTALE_IVATO      CURRENCY,
    PREZZO_VENDITA    CURRENCY,
    ARROTONDAMENTO    CURRENCY,
    RICARICO1         SMALLINT,
    SCONTO1           SMALLINT,
    IMPONIBILE1       CURRENCY,
    IMPORTO_IVA1      CURRENCY,
    TOTALE_IVATO1     CURRENCY,
    PREZZO_VENDITA1   CURRENCY,
    ARROTONDAMENTO1   CURRENCY,
    RICARICO2         SMALLINT,
    SCONTO2           SMALLINT,
    IMPONIBILE2       CURRENCY,
    IMPORTO_IVA2      CURRENCY,
    TOTALE_IVATO2     CURRENCY,
    PREZZO_VENDITA2   CURRENCY,
    ARROTONDAMENTO2   CURRENCY,
    RICARICO3         SMALLINT,
    SCONTO3           SMALLINT,
    IMPONIBILE3       CURRENCY,
    IMPORTO_IVA3      CURRENCY,
    TOTALE_IVATO3     CURRENCY,
    PREZZO_VENDITA3   CURRENCY,
    ARROTONDAMENTO3   CURRENCY,
    RICARICO4         SMALLINT,
    SCONTO4           SMALLINT,
    IMPONIBILE4       CURRENCY,
    IMPORTO_IVA4      CURRENCY,
    TOTALE_IVATO4     CURRENCY,
    PREZZO_VENDITA4   CURRENCY,
    ARROTONDAMENTO4   CURRENCY,
    FOTO              BLOB
);

-- Legacy copy of MAGAZZINO_EURO.
CREATE TABLE MAGAZZINO (
    CODICE            VARCHAR(10),
    DESCRIZIONE       VARCHAR(48),
    DESCR_ESTESA      VARCHAR(48),
    CODICE_FORNITORE  VARCHAR(48),
    TOTALE_IVATO      CURRENCY,
    PREZZO_VENDITA    CURRENCY,
    CAUSALE_MOV       VARCHAR(50),
    DATA_ULTIMO_MOV   DATE,
    UBICAZIONE        VARCHAR(10),
    QT_PRESENTE       REAL,
    TOT_QT_CARICATA   REAL,
    TOT_QT_SCARICATA  REAL,
    VAL_QT_INIZIALE   CURRENCY,
    VAL_QT_CARICATO   CURRENCY,
    VAL_QT_SCARICATO  CURRENCY,
    COSTO_PRECEDENTE  CURRENCY,
    QT_MINIMA         INTEGER,
    QT_MAX            INTEGER,
    MINIMO_ORDINE     INTEGER,
    AVVISO_MINIMA     BOOLEAN DEFAULT 0,
    AVVISO_ORDINE     BOOLEAN DEFAULT 0,
    QT_INIZIALE       REAL,
    UNITA_MISURA      VARCHAR(100)
);

-- Legacy copy of STORICO_MAG_EURO.
CREATE TABLE STORICO_MAG (
    CODICE            VARCHAR(10),
    UBICAZIONE        VARCHAR(10),
    CAUSALE_MOV       VARCHAR(50),
    DESCRIZIONE       VARCHAR(48),
    DESCR_ESTESA      VARCHAR(48),
    TOTALE_IVATO      CURRENCY,
    PREZZO_VENDITA    CURRENCY,
    CODICE_FORNITORE  VARCHAR(48),
    COSTO_PRECEDENTE  CURRENCY,
    VAL_QT_CARICATO   CURRENCY,
    VAL_QT_SCARICATO  CURRENCY,
    COSTO_MEDIO       CURRENCY,
    VAL_QT_INIZIALE   CURRENCY,
    MOLTIPLICO        INTEGER,
    DATA_ULTIMO_MOV   DATE,
    QT_PRESENTE       REAL,
    QT_INIZIALE       REAL,
    QT_MINIMA         INTEGER,
    TOT_QT_SCARICATA  REAL,
    TOT_QT_CARICATA   REAL
);

-- Legacy copy of LAVORAZIONI_EURO.
CREATE TABLE LAVORAZIONI (
    CODICE      VARCHAR(5),
    OPERAZIONE  VARCHAR(40),
    COSTO       CURRENCY,
    NOTE        TEXT
);

-- Legacy copy of IMPEGNI_EURO.
CREATE TABLE IMPEGNI (
    NRO            VARCHAR(10),
    id_coll        VARCHAR(10),
    COLLABORATORE  VARCHAR(100),
    ID_CLIENTE     VARCHAR(10),
    CLIENTE        VARCHAR(60),
    DATA_CONSEGNA  DATE,
    NOTE           TEXT,
    IMPORTO        VARCHAR(20),
    STATO_LAVORI   VARCHAR(1),
    ID_PREVENTIVO  VARCHAR(50)
);

-- Legacy copy of PREFERENZE_EURO.
CREATE TABLE PREFERENZE (
    ALIQUOTA_IVA       SMALLINT,
    IVA2               SMALLINT,
    IVA3               SMALLINT,
    IVA4               SMALLINT,
    SCONTO1            SMALLINT,
    SCONTO2            SMALLINT,
    SCONTO3            SMALLINT,
    TARIFFA_ORARIA     CURRENCY,
    CODICE_MANODOPERA  VARCHAR(10),
    FLAG_ARTICOLI      BOOLEAN DEFAULT 0,
    FLAG_SCARICO       BOOLEAN DEFAULT 0,
    COLORE_CAMPO       INTEGER,
    COLORE_TESTO       INTEGER,
    COLORE_LABEL       INTEGER
);
