-- Corvane towns database, the file COMUNI.MDB.
-- Same conventions as bancadati.sql: VARCHAR(n) is text of at most n characters, and
-- a column with _K holds the matching form of the column without it (case and accents
-- dropped: Forlì, FORLÌ and Forli all match), filled by the program.
-- The rows are data shipped with the program, loaded apart from this file.

-- Italian towns with postcode and province, looked up by name through the key column.
-- The customer, supplier and collaborator screens add the towns they do not find.
CREATE TABLE COMUNI (
    citta  VARCHAR(40),  -- town name
    cap    VARCHAR(5),   -- postcode, five digits kept as text
    prov   VARCHAR(2),   -- province, two capital letters
    citta_K  TEXT                       -- matching form (case and accents dropped) of the column without _K
);
CREATE INDEX ix_COMUNI_citta_K ON COMUNI (citta_K);
