-- Who made each printout, its file's name and whether it may name a patron: such a
-- printout is read by its maker and by staff over patrons' records. The texts of the
-- bounds on the files the server keeps.
ALTER TABLE printout ADD COLUMN name TEXT NOT NULL DEFAULT '';
ALTER TABLE printout ADD COLUMN made_by TEXT NOT NULL DEFAULT '';
ALTER TABLE printout ADD COLUMN names_patron TEXT NOT NULL DEFAULT 'Y';
CREATE INDEX IF NOT EXISTS printout_by_name ON printout(name);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('printouts-too-fast', 'Printouts are asked for faster than a desk can print them: wait a moment and try again'),
  ('files-full', 'The server''s work and print folders are full: printouts and uploads wait until old ones are removed');
