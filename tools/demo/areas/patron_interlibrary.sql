-- A patron's interlibrary requests at the circulation desk: the item that arrived for a
-- request, and Dan's (P0004) new request and the one on loan.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS ill_request_item(number INTEGER PRIMARY KEY, doc INTEGER NOT NULL, seq INTEGER NOT NULL);
INSERT OR IGNORE INTO ill_request(number, kind, library, unit, status, protocol, partner, patron_id, title,
  author, need_by, due_date, note, status_date) VALUES
  (1101, 'BOR', 'DEMO', 'DEMO-ILL', 'NEW', 'SLNP', '', 'P0004', 'Tides of the Fjords', 'Strand, Eva',
   CAST(strftime('%Y%m%d', 'now', '+30 days') AS INTEGER), 0, '', CAST(strftime('%Y%m%d', 'now') AS INTEGER)),
  (1102, 'BOR', 'DEMO', 'DEMO-ILL', 'LON', 'SLNP', 'NORDLIB', 'P0004', 'Winter Harbours', 'Keel, Ida',
   CAST(strftime('%Y%m%d', 'now', '+30 days') AS INTEGER), CAST(strftime('%Y%m%d', 'now', '+14 days') AS INTEGER),
   '', CAST(strftime('%Y%m%d', 'now', '-5 days') AS INTEGER));
INSERT OR IGNORE INTO ill_request_item(number, doc, seq) VALUES (1102, 1003, 10);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('renew-date-invalid', 'The new due date is not a date');
