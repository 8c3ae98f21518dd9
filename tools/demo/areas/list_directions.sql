-- The reading direction of each interface language the clients may use, for the list
-- lines the server composes ('R' right to left; a language not listed reads left to right).
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS interface_language(code TEXT PRIMARY KEY, direction TEXT NOT NULL);
INSERT OR IGNORE INTO interface_language(code, direction) VALUES
  ('ENG', 'L'), ('ARA', 'R'), ('HEB', 'R');
