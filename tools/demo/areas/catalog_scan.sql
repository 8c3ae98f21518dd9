-- The index of the demo catalogue that the record editor scans: the authors,
-- subjects and titles of the seeded records, one heading each, with the tag
-- and indicators a heading gives a field; and the printouts of a record. Only
-- adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS catalog_heading(id INTEGER PRIMARY KEY, code TEXT NOT NULL, tag TEXT NOT NULL,
  text TEXT NOT NULL, UNIQUE(code, text));
INSERT OR IGNORE INTO catalog_heading(code, tag, text)
  SELECT 'AUT', '1001 ', author FROM bib WHERE author <> '' ORDER BY author;
INSERT OR IGNORE INTO catalog_heading(code, tag, text)
  SELECT 'SUB', '650 0', subject FROM bib WHERE subject <> '' ORDER BY subject;
INSERT OR IGNORE INTO catalog_heading(code, tag, text)
  SELECT 'TIT', '24510', title FROM bib WHERE title <> '' ORDER BY title;
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('CATALOG-PRINT', 'INTERNAL', 'The fields of the record as a table'),
  ('CATALOG-PRINT', 'CARD', 'Catalogue card');
