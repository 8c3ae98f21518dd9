-- The interlibrary-loan client's search bars find requests by the title and author words
-- of their records too ("BIB-" indexes, searched through the record search). Only adds:
-- INSERT OR IGNORE.
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('BORROWING_SEARCH', 'BIB-WTI', 'Title words'), ('BORROWING_SEARCH', 'BIB-WAU', 'Author words'),
  ('LENDING_SEARCH', 'BIB-WTI', 'Title words'), ('LENDING_SEARCH', 'BIB-WAU', 'Author words');
