-- The item desk of the demo library: the sort orders of the item list, a second copy
-- of B1001's title, the replacement costs of lost items and the bills made for them.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('ITEM-SORT-TYPE', 'ITEM', 'By item sequence'), ('ITEM-SORT-TYPE', 'BARC', 'By barcode'),
  ('LOAN-SORT-TYPE', 'LOAN', 'By item sequence');
INSERT OR IGNORE INTO item(barcode, doc, seq, sublibrary, title, status, process_status, lost, claimed) VALUES
  ('B1001-2', 1001, 20, 'WEST', 'The Quiet Shelf', '01', '', 'N', 'N');
-- cost in hundredths; doc 0, seq 0 is the price of any other item.
CREATE TABLE IF NOT EXISTS item_cost(doc INTEGER NOT NULL, seq INTEGER NOT NULL, cost INTEGER NOT NULL,
  PRIMARY KEY(doc, seq));
INSERT OR IGNORE INTO item_cost(doc, seq, cost) VALUES (0, 0, 2500), (1005, 10, 3990);
CREATE TABLE IF NOT EXISTS item_bill(id INTEGER PRIMARY KEY, patron TEXT NOT NULL, doc INTEGER NOT NULL,
  seq INTEGER NOT NULL, amount INTEGER NOT NULL, billed INTEGER NOT NULL);
