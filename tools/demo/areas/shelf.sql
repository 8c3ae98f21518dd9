-- The desk's refusals and reports: the refusals the desk made (their notes kept), the
-- reading rooms with the items routed to them for a patron, and the code lists of the
-- reading-room reports. Ada (P0001) has B1002 in the main reading room and B1004 routed
-- there but still on the shelf.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS request_refusal(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, number INTEGER NOT NULL,
  doc INTEGER, seq INTEGER, patron TEXT, note TEXT, title_flag TEXT, refused_on INTEGER);
CREATE TABLE IF NOT EXISTS reading_room(doc INTEGER NOT NULL, seq INTEGER NOT NULL, patron TEXT NOT NULL,
  sublibrary TEXT NOT NULL, place TEXT NOT NULL DEFAULT 'S', PRIMARY KEY(doc, seq));
INSERT OR IGNORE INTO reading_room(doc, seq, patron, sublibrary, place) VALUES
  (1002, 10, 'P0001', 'RRMN', 'R'), (1004, 10, 'P0001', 'RRMN', 'S');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('SUB-LIBRARY-RR', 'RRMN', 'Main reading room'), ('SUB-LIBRARY-RR', 'RRWS', 'West reading room'),
  ('RR-SORT-FILTER', 'CALL', 'Call number'), ('RR-SORT-FILTER', 'TITLE', 'Title'),
  ('RR-SORT-FILTER', 'PATRON', 'Patron'),
  ('PHOTO-STATUS', 'R', 'Refused');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('refusal-not-found', 'No such request on this item'),
  ('refusal-closed', 'The photocopy request is closed'),
  ('rr-not-found', 'The item is not routed to a reading room for this patron'),
  ('rr-bad-sublibrary', 'Not a reading-room sub-library'),
  ('report-bad-span', 'The report ends before it starts'),
  ('report-no-sort', 'A report needs its sort order'),
  ('report-no-days', 'The shelf report needs the days not picked up');
