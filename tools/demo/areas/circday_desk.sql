-- A day at the circulation desk: what the desk's day needs beyond the other areas.
-- Only adds (an area runs once on a database).
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('patron-exists', 'A patron with this ID exists already'),
  ('patron-barcode-taken', 'Another patron has this barcode');
