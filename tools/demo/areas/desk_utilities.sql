-- The desk's utilities: the renewal of one loan, the due-date change of many and the
-- in-house use of items.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('renew-date-past', 'The new due date is before today'),
  ('renew-held', 'The item has a hold request of another patron'),
  ('due-sublibrary-needed', 'The due dates are changed for one sub-library');
-- Each in-house use of an item recorded at the desk (C0459), with its day and time.
CREATE TABLE IF NOT EXISTS in_house_use(id INTEGER PRIMARY KEY, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  used_on INTEGER NOT NULL, used_at INTEGER NOT NULL);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('in-house-on-loan', 'The item is on loan');
