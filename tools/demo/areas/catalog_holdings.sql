-- The holdings items of the catalogue's Items tab: two items of record 1001
-- and the sort types of their list. Only adds.
CREATE TABLE IF NOT EXISTS hol_item(doc INTEGER NOT NULL, seq INTEGER NOT NULL, sub_library TEXT NOT NULL,
  barcode TEXT NOT NULL, collection TEXT NOT NULL DEFAULT '', description TEXT NOT NULL DEFAULT '',
  location_type TEXT NOT NULL DEFAULT '', location TEXT NOT NULL DEFAULT '',
  second_location_type TEXT NOT NULL DEFAULT '', second_location TEXT NOT NULL DEFAULT '',
  order_number TEXT NOT NULL DEFAULT '', inventory_number TEXT NOT NULL DEFAULT '',
  inventory_date INTEGER NOT NULL DEFAULT 0, item_status TEXT NOT NULL DEFAULT '',
  material TEXT NOT NULL DEFAULT '', open_date INTEGER NOT NULL DEFAULT 0, opac_note TEXT NOT NULL DEFAULT '',
  circulation_note TEXT NOT NULL DEFAULT '', internal_note TEXT NOT NULL DEFAULT '',
  update_date INTEGER NOT NULL DEFAULT 0, enumeration TEXT NOT NULL DEFAULT '',
  enumeration_sort TEXT NOT NULL DEFAULT '', PRIMARY KEY(doc, seq));
INSERT OR IGNORE INTO hol_item(doc, seq, sub_library, barcode, collection, description, location_type, location,
  item_status, material, open_date, update_date) VALUES
  (1001, 1, 'MAIN', 'H1001-1', 'GEN', 'Reading copy', '0', 'QA 76.9 Q5', '01', 'BOOK', 20240110, 20240110),
  (1001, 2, 'WEST', 'H1001-2', 'REF', 'Reference copy', '0', 'QA 76.9 Q5 c.2', '02', 'BOOK', 20240112, 20240201);
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('HOL-ITEM-SORT-TYPE', 'ITEM', 'By sequence'),
  ('HOL-ITEM-SORT-TYPE', 'BARCODE', 'By barcode');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('holdings-item-not-found', 'No such holdings item'),
  ('holdings-barcode-taken', 'The barcode belongs to another item');
