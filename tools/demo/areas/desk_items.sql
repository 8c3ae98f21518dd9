-- The item desk of the demo library: the sort orders of the item list, a second copy
-- of B1001's title, the replacement costs of lost items and the bills made for them.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('ITEM-SORT-TYPE', 'ITEM', 'By item sequence'), ('ITEM-SORT-TYPE', 'BARC', 'By barcode'),
  ('LOAN-SORT-TYPE', 'LOAN-1', 'By due date'), ('LOAN-SORT-TYPE', 'LOAN', 'By item sequence');
INSERT OR IGNORE INTO item(barcode, doc, seq, sublibrary, title, status, process_status, lost, claimed) VALUES
  ('B1001-2', 1001, 20, 'WEST', 'The Quiet Shelf', '01', '', 'N', 'N');
-- cost in hundredths; doc 0, seq 0 is the price of any other item.
CREATE TABLE IF NOT EXISTS item_cost(doc INTEGER NOT NULL, seq INTEGER NOT NULL, cost INTEGER NOT NULL,
  PRIMARY KEY(doc, seq));
INSERT OR IGNORE INTO item_cost(doc, seq, cost) VALUES (0, 0, 2500), (1005, 10, 3990);
CREATE TABLE IF NOT EXISTS item_bill(id INTEGER PRIMARY KEY, patron TEXT NOT NULL, doc INTEGER NOT NULL,
  seq INTEGER NOT NULL, amount INTEGER NOT NULL, billed INTEGER NOT NULL);
-- Items made at the desk with their brief document (the form's Cancel may take back only these).
CREATE TABLE IF NOT EXISTS item_created(doc INTEGER NOT NULL, seq INTEGER NOT NULL, course TEXT NOT NULL,
  PRIMARY KEY(doc, seq));
-- Items changed for a while keep the values they had, until restored.
CREATE TABLE IF NOT EXISTS item_change(doc INTEGER NOT NULL, seq INTEGER NOT NULL, sublibrary TEXT NOT NULL,
  status TEXT NOT NULL, process_status TEXT NOT NULL, changed INTEGER NOT NULL, PRIMARY KEY(doc, seq));
CREATE TABLE IF NOT EXISTS item_restored(id INTEGER PRIMARY KEY, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  restored INTEGER NOT NULL);
-- Maintenance: a document's profile and an item's trips to a service provider (cost in hundredths).
CREATE TABLE IF NOT EXISTS maintenance_profile(doc INTEGER PRIMARY KEY, unit_type TEXT NOT NULL,
  units INTEGER NOT NULL, maintenance INTEGER NOT NULL, max_delay INTEGER NOT NULL, provider TEXT NOT NULL,
  note TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS maintenance(doc INTEGER NOT NULL, seq INTEGER NOT NULL, mseq INTEGER NOT NULL,
  sent INTEGER NOT NULL, due_back INTEGER NOT NULL, returned INTEGER NOT NULL, provider TEXT NOT NULL,
  reason TEXT NOT NULL, note TEXT NOT NULL, cost INTEGER NOT NULL, PRIMARY KEY(doc, seq, mseq));
INSERT OR IGNORE INTO maintenance_profile(doc, unit_type, units, maintenance, max_delay, provider, note) VALUES
  (1002, 'L', 0, 40, 30, 'BINDERY', 'Rebind after forty loans.');
INSERT OR IGNORE INTO maintenance(doc, seq, mseq, sent, due_back, returned, provider, reason, note, cost) VALUES
  (1002, 10, 1, 20240301, 20240329, 0, 'BINDERY', 'Loose spine', '', 1250);
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('SERVICE-PROVIDER', 'BINDERY', 'City Bindery'), ('SERVICE-PROVIDER', 'REPAIR', 'Book Repair Ltd'),
  ('PROFILE-UNIT-TYPE', 'L', 'Loans'), ('PROFILE-UNIT-TYPE', 'M', 'Months'),
  ('ITEM-MATERIAL', 'BOOK', 'Book'), ('ITEM-MATERIAL', 'AV', 'Audio-visual'),
  ('ITEM-COLLECTION', 'GEN', 'General'), ('ITEM-COLLECTION', 'REF', 'Reference'),
  ('ITEM-LOCATION-TYPE', '0', 'Shelf mark'), ('ITEM-LOCATION-TYPE', '1', 'Call number'),
  ('ITEM-PROCESS_STATUS', 'BD', 'At the bindery'), ('ITEM-PROCESS_STATUS', 'RP', 'In repair'),
  ('COURSE-COPYRIGHT', 'Y', 'Cleared'), ('COURSE-COPYRIGHT', 'N', 'Not cleared'),
  ('COURSE-FEE', 'NONE', 'No fee'), ('COURSE-FEE', 'COPY', 'Copy fee');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('title-required', 'The document needs a title'),
  ('barcode-required', 'The item needs a barcode'),
  ('barcode-in-use', 'The barcode belongs to another item'),
  ('sublibrary-unknown', 'No such sub-library'),
  ('item-status-unknown', 'No such item status'),
  ('not-changed', 'The item was not changed for a while: there is nothing to restore'),
  ('unit-type-unknown', 'No such unit type'),
  ('provider-unknown', 'No such service provider'),
  ('cost-negative', 'The cost cannot be below zero'),
  ('maintenance-not-found', 'No such maintenance record'),
  ('maintenance-sent', 'The item is on its way to the service provider.');
