-- The photocopy desk of the demo library: every photocopy request with its texts and
-- state (closed requests make a patron's history), the code lists of the photocopy
-- forms, and Ada's (P0001) request on B1002. Dan's (P0004) title request is kept with
-- the holds (kind T).
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS photo_request(number INTEGER PRIMARY KEY, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  item_seq INTEGER NOT NULL, patron TEXT NOT NULL, author TEXT, title TEXT, pages TEXT, note1 TEXT, note2 TEXT,
  pickup TEXT, charge TEXT, status TEXT, print_status TEXT, addl_info TEXT, requester TEXT, created INTEGER,
  closed INTEGER NOT NULL DEFAULT 0, amount INTEGER NOT NULL DEFAULT 0, paper TEXT NOT NULL DEFAULT '',
  UNIQUE(doc, seq));
INSERT OR IGNORE INTO photo_request(number, doc, seq, item_seq, patron, author, title, pages, note1, note2, pickup,
  charge, status, print_status, addl_info, requester, created, closed) VALUES
  (5001, 1002, 1, 10, 'P0001', 'Fjell, Arne', 'Rivers of the North', 'pp. 12-30', 'Chapter 2', '', 'MAIN', 'A',
   'N', 'N', 'For a seminar paper', 'Ada Reader', CAST(strftime('%Y%m%d', 'now', '-2 days') AS INTEGER), 0),
  (5002, 1003, 1, 10, 'P0001', 'Marl, Olav', 'A Grammar of Stone', 'pp. 1-4', '', '', 'MAIN', 'F',
   'S', 'P', '', 'Ada Reader', CAST(strftime('%Y%m%d', 'now', '-40 days') AS INTEGER), 1);
INSERT OR IGNORE INTO hold(patron, doc, seq, status, pickup)
  SELECT 'P0004', 1009, 10, 'W', 'MAIN'
  WHERE NOT EXISTS (SELECT 1 FROM hold WHERE patron = 'P0004' AND doc = 1009 AND seq = 10);
INSERT OR IGNORE INTO hold_request(id, request_date, end_request_date, hold_date, end_hold_date, author, title,
  pages, note1, note2, print_status, recall_type, rush, priority, sublibrary, item_status, process_status,
  collection, copy, year, volume, part, issue, requester_name, kind)
  SELECT id, CAST(strftime('%Y%m%d', 'now', '-3 days') AS INTEGER), CAST(strftime('%Y%m%d', 'now', '+60 days') AS INTEGER),
    0, 0, '', 'Rivers and Their Towns', '', 'Any copy', '', 'N', '01', 'N', 0, 'MAIN', '', '', '', 0, '', '',
    '', '', 'Dan Holder', 'T' FROM hold WHERE patron = 'P0004' AND doc = 1009 AND seq = 10;
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('PHC-PICKUP-LOCATION', 'MAIN', 'Main Library'), ('PHC-PICKUP-LOCATION', 'WEST', 'West Branch'),
  ('PHC-PICKUP-LOCATION', 'MAIL', 'By post'),
  ('PHOTO-CHARGE', 'A', 'Standard charge'), ('PHOTO-CHARGE', 'F', 'Free of charge'),
  ('PHOTO-STATUS', 'N', 'New'), ('PHOTO-STATUS', 'C', 'Being copied'), ('PHOTO-STATUS', 'W', 'Waiting for pickup'),
  ('PHOTO-STATUS', 'S', 'Supplied'), ('PHOTO-STATUS', 'D', 'Shipped'),
  ('PHOTO-SORT-TYPE', 'DATE', 'By date'), ('PHOTO-SORT-TYPE', 'TITLE', 'By title'),
  ('PHOTO-PAPER-SIZE', 'A4', 'A4'), ('PHOTO-PAPER-SIZE', 'A3', 'A3'), ('PHOTO-PAPER-SIZE', 'LTR', 'Letter');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('photo-not-found', 'Photocopy request not found'),
  ('photo-bad-pickup', 'Not a pickup place for photocopies'),
  ('photo-bad-charge', 'Not a photocopy charge'),
  ('photo-bad-status', 'Not a photocopy status'),
  ('photo-no-title', 'A photocopy request needs a title'),
  ('photo-no-pages', 'The letter needs at least one page count'),
  ('photo-patron-blocked', 'The patron may not borrow'),
  ('title-request-not-found', 'Title request not found'),
  ('photo-not-stored', 'The change could not be stored');
