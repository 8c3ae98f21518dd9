-- What the bulk lists filter by: each order's additional number, invoice and its
-- sub-library until its record is saved (the record keeps it then), and each bulk order
-- index entry's sub-library, order group and date. Only adds: CREATE TABLE IF NOT
-- EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS acq_order_filter(doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  sub_library TEXT NOT NULL, order_group TEXT NOT NULL, additional_number TEXT NOT NULL,
  invoice TEXT NOT NULL, PRIMARY KEY(doc, seq));
INSERT OR IGNORE INTO acq_order_filter(doc, seq, sub_library, order_group, additional_number, invoice) VALUES
  (1002, 1, 'DEMOA', 'GENERAL', 'HP-44120', 'INV-1001'),
  (1007, 1, 'DEMOA', 'GENERAL', 'NH-2026-7', '');
CREATE TABLE IF NOT EXISTS acq_bulk_entry_filter(index_code TEXT NOT NULL, entry TEXT NOT NULL,
  sub_library TEXT NOT NULL, order_group TEXT NOT NULL, entry_date INTEGER NOT NULL,
  PRIMARY KEY(index_code, entry));
INSERT OR IGNORE INTO acq_bulk_entry_filter(index_code, entry, sub_library, order_group, entry_date) VALUES
  ('OPAC-INDEX', 'ANDERSSON NORTHERN LIGHTS', 'MAIN', 'GENERAL', 20260105),
  ('OPAC-INDEX', 'BYRNE HARBOUR TALES', 'CHILD', 'CHILD', 20260120),
  ('OPAC-INDEX', 'CARTER SALT AND STONE', 'WEST', 'GENERAL', 20260210),
  ('OPAC-INDEX', 'DUVAL THE LONG WINTER', 'MAIN', 'GENERAL', 20260301);
