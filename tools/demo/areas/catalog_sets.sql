-- The search tab's sets beyond finding them: the names users give them, the set
-- files saved on the server, the cross references of headings and the scan jobs of
-- items. Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS result_set(number INTEGER PRIMARY KEY AUTOINCREMENT,
  database TEXT NOT NULL, query TEXT NOT NULL, docs TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS result_set_name(number INTEGER PRIMARY KEY, name TEXT NOT NULL);
-- A set saved under a name: its documents as they were, loaded back as a new set.
CREATE TABLE IF NOT EXISTS set_file(name TEXT PRIMARY KEY, database TEXT NOT NULL, query TEXT NOT NULL,
  docs TEXT NOT NULL, saved_by TEXT NOT NULL, saved_date INTEGER NOT NULL);
-- A heading's cross references: `reference` is another heading of the same index.
CREATE TABLE IF NOT EXISTS heading_reference(code TEXT NOT NULL, heading TEXT NOT NULL,
  reference TEXT NOT NULL, note TEXT NOT NULL, PRIMARY KEY(code, heading, reference));
INSERT OR IGNORE INTO heading_reference(code, heading, reference, note) VALUES
  ('AUT', 'Haddad, Omar', 'حداد، عمر', 'Also written'),
  ('AUT', 'حداد، عمر', 'Haddad, Omar', 'Also written'),
  ('SUB', 'Rivers -- Scandinavia', 'Rivers -- Films', 'See also'),
  ('SUB', 'Rivers -- Films', 'Rivers -- Scandinavia', 'See also');
-- A request to digitise an item: the item it came from (the administrative record,
-- the item's sequence and library) and what the object should be.
CREATE TABLE IF NOT EXISTS scan_job(number INTEGER PRIMARY KEY AUTOINCREMENT, doc INTEGER NOT NULL,
  item_doc INTEGER NOT NULL, item_seq INTEGER NOT NULL, item_library TEXT NOT NULL,
  creator TEXT NOT NULL, mail TEXT NOT NULL, object_type TEXT NOT NULL, resolution TEXT NOT NULL,
  colour TEXT NOT NULL, note TEXT NOT NULL, created_by TEXT NOT NULL, created_date INTEGER NOT NULL);
INSERT OR IGNORE INTO scan_job(number, doc, item_doc, item_seq, item_library, creator, mail, object_type,
  resolution, colour, note, created_by, created_date) VALUES
  (1, 1013, 1013, 10, 'DEMO', 'Karin Lindqvist', 'digital@demo.example', 'BOOK', '600', 'C',
   'Plates in the middle section', 'DEMO', 20240301);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('query-unreadable', 'The search cannot be read'),
  ('set-file-exists', 'A set file of that name exists already'),
  ('set-file-name', 'A set file name is one to ten letters, digits, "-" or "_"'),
  ('no-set-link', 'The record has no such set link'),
  ('no-entry-found', 'No entry of the list begins with that text'),
  ('no-mail', 'The demo server sends no mail: print or save the records instead'),
  ('nothing-to-print', 'No records to print'),
  ('heading-not-found', 'No such heading'),
  ('heading-text-empty', 'Give the heading''s new text'),
  ('heading-text-taken', 'Another heading of the index has that text'),
  ('no-remote-items', 'The demo library has no remote libraries'),
  ('item-not-found', 'No such item'),
  ('scan-job-not-found', 'No such scan job'),
  ('scan-job-field', 'Give the creator''s name and the object''s type');
