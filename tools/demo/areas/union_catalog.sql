-- The demo's own union catalogue: the records the library added to it (their text as the
-- union catalogue keeps it, under a remote key) and their locations by kind (1 every
-- location, 2 the owning library's, 3 the managing library's).
CREATE TABLE IF NOT EXISTS union_catalog(code TEXT PRIMARY KEY, name TEXT NOT NULL);
INSERT OR IGNORE INTO union_catalog(code, name) VALUES ('DEMO-UNION', 'Demo union catalogue');
CREATE TABLE IF NOT EXISTS union_record(code TEXT NOT NULL, doc INTEGER NOT NULL, remote_key TEXT NOT NULL,
  text TEXT NOT NULL, changed INTEGER NOT NULL, PRIMARY KEY(code, doc));
CREATE TABLE IF NOT EXISTS union_location(code TEXT NOT NULL, doc INTEGER NOT NULL, kind TEXT NOT NULL,
  line TEXT NOT NULL, PRIMARY KEY(code, doc, kind, line));
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('union-unknown', 'No such union catalogue'),
  ('union-linked', 'The record is in the union catalogue already'),
  ('union-not-linked', 'The record is not in the union catalogue'),
  ('union-kind', 'The union catalogue does not take this request'),
  ('union-text-needed', 'The union catalogue needs the record text'),
  ('union-location', 'A location field begins EXTLC');
