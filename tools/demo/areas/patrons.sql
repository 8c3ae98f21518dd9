-- The demo library's patron records: the global records as staff saved them, one
-- local record per sub-library of each patron, the patrons' pictures and the letters
-- staff can print. Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
-- body: the record's fields after the header, as the client packed them.
CREATE TABLE IF NOT EXISTS patron_global(patron TEXT PRIMARY KEY, body TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS patron_local(patron TEXT NOT NULL, sublibrary TEXT NOT NULL, status TEXT NOT NULL,
  type TEXT NOT NULL, registered INTEGER NOT NULL, expiry INTEGER NOT NULL, body TEXT,
  PRIMARY KEY(patron, sublibrary));
CREATE TABLE IF NOT EXISTS patron_picture(patron TEXT PRIMARY KEY, file TEXT NOT NULL, type TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS picture_upload(id INTEGER PRIMARY KEY, file TEXT NOT NULL);
-- Every sample patron is registered at the main library; P0001 at the west branch too.
INSERT OR IGNORE INTO patron_local(patron, sublibrary, status, type, registered, expiry)
  SELECT id, 'MAIN', status, 'AD', 20240105, 20271231 FROM patron;
INSERT OR IGNORE INTO patron_local(patron, sublibrary, status, type, registered, expiry) VALUES
  ('P0001', 'WEST', '01', 'AD', 20250301, 20260301);
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('BOR-PRINT', 'EXPIRY', 'Registration expiry'), ('BOR-PRINT', 'REMIND', 'Reminder'),
  ('BOR-PRINT', 'WELCOME', 'Welcome letter'),
  ('BOR-STATUS', '01', 'Adult'), ('BOR-STATUS', '02', 'Student'), ('BOR-STATUS', '09', 'Barred'),
  ('BOR-TYPE', 'AD', 'Adult reader'), ('BOR-TYPE', 'CH', 'Child reader');
-- One name field; verifications stay masked.
INSERT OR IGNORE INTO setup(name, value) VALUES
  ('TAB100-PATRON-NAME-FORMAT', ''), ('TAB100-SHOW-USR-VERIFICATION', 'N');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('patron-needs-name', 'A patron needs a name'),
  ('patron-exists', 'A patron with this ID exists already'),
  ('no-local-record', 'The patron is not registered at this sub-library');
-- Proxy links (P0004 acts for P0001) and routing lists.
CREATE TABLE IF NOT EXISTS patron_proxy(patron TEXT NOT NULL, proxy TEXT NOT NULL, kind TEXT NOT NULL,
  PRIMARY KEY(patron, proxy));
INSERT OR IGNORE INTO patron_proxy(patron, proxy, kind) VALUES ('P0001', 'P0004', 'Family');
CREATE TABLE IF NOT EXISTS routing_list(id INTEGER PRIMARY KEY, patron TEXT NOT NULL, title TEXT NOT NULL,
  position INTEGER NOT NULL);
INSERT OR IGNORE INTO routing_list(id, patron, title, position) VALUES
  (1, 'P0001', 'Library News (quarterly)', 2);
-- Patron profiles: body as the client packed the record after the header.
CREATE TABLE IF NOT EXISTS patron_profile(id TEXT PRIMARY KEY, body TEXT NOT NULL, changeable TEXT NOT NULL);
INSERT OR IGNORE INTO patron_profile(id, body, changeable) VALUES ('ADULT', '', 'Y'), ('STAFF', '', 'N');
-- Additional identifiers (P0004 carries a library card); verifications stay here.
CREATE TABLE IF NOT EXISTS patron_identifier(key_type TEXT NOT NULL, key_data TEXT NOT NULL, patron TEXT NOT NULL,
  verification TEXT NOT NULL, verification_type TEXT NOT NULL, status TEXT NOT NULL, PRIMARY KEY(key_type, key_data));
INSERT OR IGNORE INTO patron_identifier(key_type, key_data, patron, verification, verification_type, status) VALUES
  ('02', 'CARD-0004', 'P0004', '', '01', 'AC');
