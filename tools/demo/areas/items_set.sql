-- The cataloguing client's items set: the demo librarian's set holds the items of
-- the demo library's first records. Only adds.
INSERT OR IGNORE INTO item_set(user, doc, seq) SELECT 'DEMO', doc, seq FROM item_form WHERE doc IN (1001, 1002, 1003);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('items-set-empty', 'The items set is empty'),
  ('items-set-file', 'The uploaded items file cannot be read');
