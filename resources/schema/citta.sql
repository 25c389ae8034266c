-- Corvane place-code database, the file citta.mdb.
-- Same conventions as bancadati.sql: VARCHAR(n) is text of at most n characters, and
-- a column with _K holds the matching form of the column without it (case and accents
-- dropped: Forlì, FORLÌ and Forli all match), filled by the program.
-- The rows are data shipped with the program, loaded apart from this file. The program
-- only reads them.

-- Towns and foreign countries with the four-character place code of the tax code,
-- looked up by name through the key column.
CREATE TABLE codicefiscale (
    "Città"        VARCHAR(50),  -- town or foreign country
    CodiceFiscale  VARCHAR(4),   -- a letter and three digits, e.g. H501
    "Città_K"  TEXT                     -- matching form (case and accents dropped) of the column without _K
);
CREATE INDEX "ix_codicefiscale_Città_K" ON codicefiscale ("Città_K");
