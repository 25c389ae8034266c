-- Corvane place-code database, the file citta.mdb.
-- Same conventions as bancadati.sql: VARCHAR(n) is text of at most n characters, and
-- IT_NOCASE is the collation the program registers: case is ignored, accented letters
-- included (Forlì = FORLÌ), while an accent still counts (citta is not città).
-- The rows are data shipped with the program, loaded apart from this file. The program
-- only reads them.

-- Towns and foreign countries with the four-character place code of the tax code,
-- looked up by exact name.
CREATE TABLE codicefiscale (
    "Città"        VARCHAR(50) COLLATE IT_NOCASE,  -- town or foreign country
    CodiceFiscale  VARCHAR(4) COLLATE IT_NOCASE    -- a letter and three digits, e.g. H501
);
CREATE INDEX "ix_codicefiscale_Città" ON codicefiscale ("Città");
