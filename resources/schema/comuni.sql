-- Corvane towns database, the file COMUNI.MDB.
-- Same conventions as bancadati.sql: VARCHAR(n) is text of at most n characters, and
-- IT_NOCASE is the collation the program registers: case is ignored, accented letters
-- included (Forlì = FORLÌ), while an accent still counts (citta is not città).
-- The rows are data shipped with the program, loaded apart from this file.

-- Italian towns with postcode and province, looked up by exact name. The customer, supplier
-- and collaborator screens add the towns they do not find.
CREATE TABLE COMUNI (
    citta  VARCHAR(40) COLLATE IT_NOCASE,  -- town name
    cap    VARCHAR(5) COLLATE IT_NOCASE,   -- postcode, five digits kept as text
    prov   VARCHAR(2) COLLATE IT_NOCASE    -- province, two capital letters
);
CREATE INDEX ix_COMUNI_citta ON COMUNI (citta);
