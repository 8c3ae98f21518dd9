-- The library's rules at the desk, decided by the records staff edit: a patron with a
-- local record whose status is one of PATRON-STATUS-BARRED is barred (and, until the record
-- is saved, has no loan or hold privilege); one who owes more than FINE-LIMIT (cents) is
-- blocked until staff override it or the debt is paid down. The texts of the blocks.
INSERT OR IGNORE INTO setup(name, value) VALUES ('PATRON-STATUS-BARRED', '09'), ('FINE-LIMIT', '1000');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('block-expired', 'Registration expired'),
  ('block-status', 'Patron status'),
  ('block-no-loans', 'Loans not permitted'),
  ('block-no-holds', 'The patron may not place holds'),
  ('block-fines', 'Unpaid fines over the limit'),
  ('block-delinquency', 'Delinquency'),
  ('loan-no-period', 'The loan policy table tab_loan_policy gives no loan period for the item status');
-- Cora Barred's block is her expired registration: her local record, never saved, said it
-- ran to 2027; it ended with 2023.
UPDATE patron_local SET expiry = 20231231
  WHERE patron = 'P0003' AND sublibrary = 'MAIN' AND expiry = 20271231 AND body IS NULL;
