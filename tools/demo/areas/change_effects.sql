-- What some changing requests do to the library, beyond the tables of their own areas:
-- the check that keeps a record with holdings from being deleted, the cancelled state of
-- a borrowing request and the texts of the refusals. Only adds.
INSERT OR IGNORE INTO check_message(code, text) VALUES
  (1510, 'The record has holdings records: delete them first');
INSERT OR IGNORE INTO ill_status(kind, code, name, position) VALUES
  ('BOR', 'CA', 'Cancelled', 10);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('holdings-deleted-elsewhere', 'A holdings record is deleted from the holdings list of its record'),
  ('letter-unknown', 'The library has no such patron letter');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-arrived-issue', 'No arrived issue to print a label for');
-- The orders a multi-order made, for its item creation and its order information sheet.
CREATE TABLE IF NOT EXISTS acq_multi_made(set_text TEXT NOT NULL, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  PRIMARY KEY(set_text, doc, seq));
