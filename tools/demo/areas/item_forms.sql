-- The item forms of the acquisitions and cataloguing clients: each item with its
-- record body (empty for the desk's sample items until they are first stored), the
-- order or subscription copy it belongs to, the sort lists of the items list and
-- the barcode rule. Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS item_form(doc INTEGER NOT NULL, seq INTEGER NOT NULL, barcode TEXT NOT NULL,
  sublibrary TEXT NOT NULL, status TEXT NOT NULL, order_number TEXT NOT NULL, copy_seq INTEGER NOT NULL,
  body TEXT NOT NULL, PRIMARY KEY(doc, seq));
INSERT OR IGNORE INTO item_form(doc, seq, barcode, sublibrary, status, order_number, copy_seq, body)
  SELECT doc, seq, barcode, sublibrary, status, '', 0, '' FROM item;
-- The monograph order's copy on the way and the serial's issues of copy 1.
UPDATE item_form SET order_number = 'M-2026-0001' WHERE doc = 1002 AND seq = 10 AND order_number = '';
INSERT OR IGNORE INTO item_form(doc, seq, barcode, sublibrary, status, order_number, copy_seq, body) VALUES
  (1002, 20, 'B1002-2', 'MAIN', '01', 'M-2026-0001', 0, ''),
  (1007, 20, 'S1007-1', 'MAIN', '02', 'S-2026-0001', 1, ''),
  (1007, 30, 'S1007-2', 'MAIN', '02', 'S-2026-0001', 1, '');
-- Holdings records items can be linked to, and each staff user's item set.
CREATE TABLE IF NOT EXISTS item_holdings(record INTEGER PRIMARY KEY, library TEXT NOT NULL, doc INTEGER NOT NULL,
  text TEXT NOT NULL);
INSERT OR IGNORE INTO item_holdings(record, library, doc, text) VALUES
  (5001, 'DEMO', 1002, 'Main Library, reference shelves');
CREATE TABLE IF NOT EXISTS item_set(user TEXT NOT NULL, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  PRIMARY KEY(user, doc, seq));
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('SERIAL-SORT-TYPE', 'SERIAL', 'Newest issue first'),
  ('SERIAL-SORT-TYPE', 'ITEM', 'Item sequence');
INSERT OR IGNORE INTO setup(name, value) VALUES ('TAB100-UPDATE-BARCODE', 'Y');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('item-needs-sublibrary', 'An item needs a sub-library'),
  ('item-barcode-taken', 'Another item has this barcode');
