-- The hold desk of the demo library: what each hold request carries beyond its patron,
-- item, status and pickup place, the code lists of the hold forms and the recall set-up.
-- Dan's three seeded holds (P0004) get their dates and notes here.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS hold_request(id INTEGER PRIMARY KEY, request_date INTEGER, end_request_date INTEGER,
  hold_date INTEGER, end_hold_date INTEGER, author TEXT, title TEXT, pages TEXT, note1 TEXT, note2 TEXT,
  print_status TEXT, recall_type TEXT, rush TEXT, priority INTEGER, sublibrary TEXT, item_status TEXT,
  process_status TEXT, collection TEXT, copy INTEGER, year TEXT, volume TEXT, part TEXT, issue TEXT,
  requester_name TEXT, kind TEXT);
INSERT OR IGNORE INTO hold_request(id, request_date, end_request_date, hold_date, end_hold_date, author, title,
  pages, note1, note2, print_status, recall_type, rush, priority, sublibrary, item_status, process_status,
  collection, copy, year, volume, part, issue, requester_name, kind)
  SELECT id, 20240310, 20240910, 0, 0, 'Harbour, Ann', 'Small Boats', '', 'Needed for a course', '', 'N', '01', 'N',
    0, 'CHILD', '', '', '', 0, '', '', '', '', '', 'H' FROM hold WHERE patron = 'P0004' AND doc = 1006 AND seq = 10;
INSERT OR IGNORE INTO hold_request(id, request_date, end_request_date, hold_date, end_hold_date, author, title,
  pages, note1, note2, print_status, recall_type, rush, priority, sublibrary, item_status, process_status,
  collection, copy, year, volume, part, issue, requester_name, kind)
  SELECT id, 20240201, 20240801, 20240220, 20240305, 'Marl, Olav', 'A Grammar of Stone', '', '', '', 'P', '01', 'N',
    0, 'MAIN', '', '', '', 0, '', '', '', '', '', 'H' FROM hold WHERE patron = 'P0004' AND doc = 1003 AND seq = 10;
INSERT OR IGNORE INTO hold_request(id, request_date, end_request_date, hold_date, end_hold_date, author, title,
  pages, note1, note2, print_status, recall_type, rush, priority, sublibrary, item_status, process_status,
  collection, copy, year, volume, part, issue, requester_name, kind)
  SELECT id, 20240315, 20240915, 0, 0, 'Keel, Ida', 'Lighthouse Keepers', '', '', '', 'N', '01', 'Y', 10, 'MAIN',
    '', '', '', 0, '', '', '', '', '', 'H' FROM hold WHERE patron = 'P0004' AND doc = 1007 AND seq = 10;
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('HOLD-PICKUP-LOCATION', 'MAIN', 'Main Library'), ('HOLD-PICKUP-LOCATION', 'WEST', 'West Branch'),
  ('HOLD-PICKUP-LOCATION', 'CHILD', 'Children''s Library'),
  ('HOLD-STATUS', 'W', 'Waiting for the item'), ('HOLD-STATUS', 'S', 'On the hold shelf'),
  ('PRINT-STATUS', 'N', 'Not printed'), ('PRINT-STATUS', 'P', 'Printed'),
  ('RECALL-TYPE', '01', 'Recall'), ('RECALL-TYPE', '02', 'Rush recall'),
  ('HOLD-PRIORITY', '00', 'Normal'), ('HOLD-PRIORITY', '10', 'High'),
  ('SUB-LIBRARY', 'MAIN', 'Main Library'), ('SUB-LIBRARY', 'WEST', 'West Branch'),
  ('SUB-LIBRARY', 'CHILD', 'Children''s Library'),
  ('ITEM-PROCESS-STATUS', 'CT', 'Cataloguing'), ('ITEM-PROCESS-STATUS', 'BD', 'At the bindery'),
  ('ITEM-COLLECTION-BY-LIBRARY', 'GEN', 'General collection'), ('ITEM-COLLECTION-BY-LIBRARY', 'REF', 'Reference');
INSERT OR IGNORE INTO setup(name, value) VALUES ('TAB100-ONLINE-RECALL', 'Y');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('hold-not-found', 'Hold request not found'),
  ('hold-bad-status', 'A hold request''s status is W (waiting) or S (on the hold shelf)'),
  ('hold-bad-pickup', 'Not a pickup place of this library');
