-- The desk's utilities: the renewal of one loan and the due-date change of many.
-- Only adds: INSERT OR IGNORE.
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('renew-date-past', 'The new due date is before today'),
  ('renew-held', 'The item has a hold request of another patron'),
  ('due-sublibrary-needed', 'The due dates are changed for one sub-library');
