-- The course record's refusals, each naming its field. Only adds: INSERT OR IGNORE.
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('course-number', 'The course needs a number'),
  ('course-name', 'The course needs a name');
