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
  ('SUB', 'Rivers -- Films', 'Rivers -- Scandinavia', 'See also'),
  ('TIT', 'Rivers of the North', 'Rivers of the North (film)', 'The film of the book'),
  ('TIT', 'Rivers of the North (film)', 'Rivers of the North', 'The book of the film');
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
-- The job manager's uploads: the temporary file each was given in the work folder.
CREATE TABLE IF NOT EXISTS upload_slot(id INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT NOT NULL,
  path TEXT NOT NULL DEFAULT '', made_date INTEGER NOT NULL);
-- Inventory marking: each staff user's marking parameters, and the items marked under
-- a shelf report with the faults found.
CREATE TABLE IF NOT EXISTS inventory_session(user TEXT PRIMARY KEY, library TEXT NOT NULL,
  shelf_report TEXT NOT NULL, statuses TEXT NOT NULL, popup TEXT NOT NULL, not_in_db TEXT NOT NULL,
  on_loan TEXT NOT NULL, lost TEXT NOT NULL, not_in_place TEXT NOT NULL, started_date INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS inventory_mark(user TEXT NOT NULL, shelf_report TEXT NOT NULL, barcode TEXT NOT NULL,
  mark_date INTEGER NOT NULL, in_database TEXT NOT NULL, fault TEXT NOT NULL,
  PRIMARY KEY(user, shelf_report, barcode));
-- The texts of the check codes a record's deletion or move answers.
CREATE TABLE IF NOT EXISTS check_message(code INTEGER PRIMARY KEY, text TEXT NOT NULL);
INSERT OR IGNORE INTO check_message(code, text) VALUES
  (1501, 'The record has items: delete them first'),
  (1502, 'The record has orders: delete them first'),
  (1503, 'The record is a serial with subscriptions: delete them first'),
  (1504, 'The record''s holdings records are deleted with it'),
  (1505, 'The record is a course document: take it off the course first'),
  (1506, 'The record is in the union catalogue: delete it there first'),
  (1507, 'The record has bookings: delete them first'),
  (1508, 'The record has photocopy requests: delete them first'),
  (1509, 'The record has interlibrary requests: delete them first'),
  (1521, 'The record''s digital objects are deleted with it'),
  (1522, 'The record''s scan jobs are deleted with it'),
  (1523, 'The record''s local owners are deleted with it'),
  (1524, 'The record''s triggers are deleted with it'),
  (1525, 'The record''s history is deleted with it'),
  (1531, 'An item stays with the record it was made for: make a new item under the other record');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('move-refused', 'The record cannot be moved there'),
  ('shelf-report-missing', 'Give the shelf report''s number'),
  ('marking-not-started', 'Set the marking''s parameters first'),
  ('upload-refused', 'That is no upload the server gave out to you'),
  ('upload-target', 'A file goes up into the work folder under a plain name'),
  ('check-unknown', 'No such check'),
  ('record-has-dependents', 'The record still has items, orders or requests: delete them first'),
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
