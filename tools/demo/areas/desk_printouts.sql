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
