-- The local hold for a lending request: the lending request's local items as items of
-- the collection, and the requesting partner as a patron the hold can be placed for (it
-- borrows through interlibrary loan only, never at the desk).
-- Only adds.
INSERT OR IGNORE INTO item(barcode, doc, seq, sublibrary, title, status, process_status, lost, claimed) VALUES
  ('DEMO-00011', 1, 1, 'MAIN', 'A Short History', '01', '', 'N', 'N'),
  ('DEMO-00012', 1, 2, 'WEST', 'A Short History', '01', '', 'N', 'N');
INSERT OR IGNORE INTO patron(id, barcode, name, title, status, verification, email, balance, may_borrow, block_code,
  block_text) VALUES
  ('NORDLIB', 'PB-NORDLIB', 'Northern Library (partner)', '', '01', '', 'ill@nordlib.example', 0, 'N', '', '');
