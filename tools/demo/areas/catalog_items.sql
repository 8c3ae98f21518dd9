-- The catalogue's Items tab and record triggers: the item bar's indexes, the
-- answer for a key without an item, and a trigger on record 1001. Only adds.
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('ITEM-SEARCH', 'ADM-SYS', 'Administrative record number'),
  ('ITEM-SEARCH', 'BARCODE', 'Item barcode'),
  ('ITEM-SEARCH', 'BIB-SYS', 'Bibliographic record number'),
  ('ITEM-SEARCH', 'CALLNO', 'Call number');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('item-not-found', 'No item was found for that key');
-- A trigger on record 1001 for the record's triggers.
CREATE TABLE IF NOT EXISTS doc_trigger(doc INTEGER NOT NULL, trigger_seq INTEGER NOT NULL,
  item_seq INTEGER NOT NULL, open_date INTEGER NOT NULL, trigger_date INTEGER NOT NULL,
  staff TEXT NOT NULL, department TEXT NOT NULL, text TEXT NOT NULL, PRIMARY KEY(doc, trigger_seq));
INSERT OR IGNORE INTO doc_trigger(doc, trigger_seq, item_seq, open_date, trigger_date, staff, department, text) VALUES
  (1001, 1, 0, 20240301, 20240410, 'DEMO', 'CAT', 'Check the subject headings');
