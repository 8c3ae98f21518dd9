-- The server's error dictionaries of the administration client's error navigator: each
-- dictionary, the server error files it gathers (their lock and whether they belong to
-- the Vorla or the Vorlae tables) and the texts of each file by error number. Only
-- adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS error_dictionary(name TEXT PRIMARY KEY, kind TEXT NOT NULL, stamp TEXT NOT NULL,
  number INTEGER NOT NULL, position INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS error_file(id INTEGER PRIMARY KEY, dictionary TEXT NOT NULL, name TEXT NOT NULL,
  lock_state TEXT NOT NULL, lock_holder TEXT NOT NULL, location TEXT NOT NULL, UNIQUE(dictionary, name));
CREATE TABLE IF NOT EXISTS error_text(file_id INTEGER NOT NULL, code TEXT NOT NULL, flag TEXT NOT NULL,
  text TEXT NOT NULL, PRIMARY KEY(file_id, code));
INSERT OR IGNORE INTO error_dictionary(name, kind, stamp, number, position) VALUES
  ('CIRCULATION', 'ERRORS', '202401', 3, 1);
INSERT OR IGNORE INTO error_file(id, dictionary, name, lock_state, lock_holder, location) VALUES
  (1, 'CIRCULATION', 'loan_errors', 'N', '', 'E'),
  (2, 'CIRCULATION', 'patron_errors', 'N', '', 'E'),
  (3, 'CIRCULATION', 'fine_errors', 'O', 'SMITH', 'A');
INSERT OR IGNORE INTO error_text(file_id, code, flag, text) VALUES
  (1, '0001', ' ', 'The item is not on loan'),
  (1, '0002', ' ', 'The loan period has ended'),
  (1, '0003', ' ', 'Patron not found'),
  (2, '0101', ' ', 'Patron not found'),
  (2, '0102', ' ', 'The patron card has expired'),
  (3, '0201', ' ', 'Fines are over the limit'),
  (3, '0202', ' ', 'The patron card has expired');
