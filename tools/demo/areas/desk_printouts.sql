-- The day each item was routed to its reading room (its shelf report counts the days an
-- item waits there unclaimed), and the texts of the desk's and the item forms'
-- printouts. Only adds.
ALTER TABLE reading_room ADD COLUMN routed_date INTEGER NOT NULL DEFAULT 0;
UPDATE reading_room SET routed_date = CAST(strftime('%Y%m%d', 'now', '-2 days') AS INTEGER)
  WHERE doc = 1002 AND seq = 10 AND routed_date = 0;
UPDATE reading_room SET routed_date = CAST(strftime('%Y%m%d', 'now', '-10 days') AS INTEGER)
  WHERE doc = 1004 AND seq = 10 AND routed_date = 0;
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('copy-not-found', 'No such subscription copy'),
  ('issue-not-found', 'The title has no issues');
-- What stops a fast loan, and what a fast return found, as the fast desk lists them.
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('fast-CLAIMED', 'The item is claimed returned'),
  ('fast-LOST', 'The item is lost'),
  ('fast-ON-HOLD', 'The item waits on the hold shelf for another patron'),
  ('fast-REQUESTED', 'The item is requested by another patron'),
  ('fast-NOT-ON-LOAN', 'The item was not on loan');
-- Short loans: the second copy of The Quiet Shelf is lent for two-hour slots (short-loan
-- number 1), and the slots patrons booked.
CREATE TABLE IF NOT EXISTS short_loan_item(number INTEGER PRIMARY KEY, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  hours INTEGER NOT NULL, slots TEXT NOT NULL, UNIQUE(doc, seq));
CREATE TABLE IF NOT EXISTS short_loan(id INTEGER PRIMARY KEY, number INTEGER NOT NULL, patron TEXT NOT NULL,
  slot_date INTEGER NOT NULL, slot_hour INTEGER NOT NULL, created INTEGER NOT NULL,
  UNIQUE(number, slot_date, slot_hour));
INSERT OR IGNORE INTO short_loan_item(number, doc, seq, hours, slots) VALUES (1, 1001, 20, 2, '0900,1100,1300,1500');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('short-loan-not-found', 'The item is not lent for short loans'),
  ('short-loan-bad-slot', 'No such short-loan slot'),
  ('short-loan-taken', 'The short-loan slot is already booked');
INSERT OR IGNORE INTO reply_text(key, text) VALUES ('document-not-found', 'No such record in the catalogue');
INSERT OR IGNORE INTO reply_text(key, text) VALUES ('version-not-found', 'No such version of the item');
INSERT OR IGNORE INTO reply_text(key, text) VALUES ('holdings-not-found', 'No such holdings record');
