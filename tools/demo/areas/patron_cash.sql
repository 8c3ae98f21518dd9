-- The patrons' cash accounts: one row per transaction, amounts in whole hundredths,
-- negative when the patron owes. A patron's balance (patron.balance, positive while
-- the patron owes) is the sum of the open transactions' remainders; every change the
-- server makes keeps the two together in one SQLite transaction.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE; P0001's balance takes its
-- sample open fine (an area runs once on a database).
-- status: O open, T transferred, C closed (paid), W waived. settled: what payments
-- and waivers took off the amount (the remainder is amount + settled).
-- waivable: N for lines that cannot be waived (payments, credits made by staff).
-- reason: the waiver text staff gave.
CREATE TABLE IF NOT EXISTS cash_transaction(id INTEGER PRIMARY KEY, patron TEXT NOT NULL,
  created INTEGER NOT NULL, sublibrary TEXT NOT NULL, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  type INTEGER NOT NULL, status TEXT NOT NULL, amount INTEGER NOT NULL, settled INTEGER NOT NULL,
  waivable TEXT NOT NULL, description TEXT NOT NULL, key_text TEXT NOT NULL, target TEXT NOT NULL,
  payment_mode INTEGER NOT NULL, payment_id TEXT NOT NULL, note TEXT NOT NULL, closed INTEGER NOT NULL,
  reason TEXT NOT NULL DEFAULT '');
CREATE INDEX IF NOT EXISTS cash_transaction_patron ON cash_transaction(patron, status);
-- Every balance already owed becomes one open debit, so that the balance is the sum.
INSERT OR IGNORE INTO cash_transaction(patron, created, sublibrary, doc, seq, type, status, amount, settled,
  waivable, description, key_text, target, payment_mode, payment_id, note, closed)
  SELECT id, 20240110, 'MAIN', 0, 0, 2, 'O', -CAST(ROUND(balance * 100) AS INTEGER), 0, 'Y',
    'Unpaid fines brought forward', '', '', 0, '', '', 0
  FROM patron WHERE balance <> 0 AND id NOT IN (SELECT patron FROM cash_transaction);
-- P0001: a late fine already paid and a lost-card fee still open.
INSERT OR IGNORE INTO cash_transaction(id, patron, created, sublibrary, doc, seq, type, status, amount, settled,
  waivable, description, key_text, target, payment_mode, payment_id, note, closed) VALUES
  (900001, 'P0001', 20240205, 'MAIN', 1005, 10, 2, 'C', -180, 180, 'Y', 'Late return: The Long Loan', '', '',
    0, '', '', 20240210),
  (900002, 'P0001', 20240210, 'MAIN', 0, 0, 3, 'O', -200, 0, 'Y', 'Replacement card', '', '', 0, '', '', 0);
UPDATE patron SET balance = balance + 2.00 WHERE id = 'P0001';
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('CASH-SORT-TYPE', 'CASH-1', 'Newest first'), ('CASH-SORT-TYPE', 'CASH-2', 'Oldest first'),
  ('Z31-TYPE', '1', 'Lost item'), ('Z31-TYPE', '2', 'Late return'), ('Z31-TYPE', '3', 'Replacement card'),
  ('Z31-TYPE', '4', 'Photocopies'), ('Z31-TYPE', '9', 'Other'),
  ('PAYMENT-MODE', '00', 'Cash'), ('PAYMENT-MODE', '01', 'Card'), ('PAYMENT-MODE', '02', 'Cheque'),
  ('CASH-SUB-LIBRARY', 'MAIN', 'Main library'), ('CASH-SUB-LIBRARY', 'WEST', 'West branch'),
  ('CASH-SUB-LIBRARY', 'CHILD', 'Children''s library');
-- The default sum of a new transaction of each type, in hundredths.
CREATE TABLE IF NOT EXISTS cash_type(type INTEGER PRIMARY KEY, sum INTEGER NOT NULL, description TEXT NOT NULL);
INSERT OR IGNORE INTO cash_type(type, sum, description) VALUES
  (1, 2500, 'Lost item'), (2, 100, 'Late return'), (3, 200, 'Replacement card'), (4, 50, 'Photocopies'),
  (9, 0, 'Other');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('cash-not-found', 'No such transaction of this patron'),
  ('cash-not-payable', 'A transaction chosen is not open'),
  ('cash-amount-changed', 'The amount does not match the account any more; reload the list'),
  ('cash-sum-needed', 'A new transaction needs a sum above 0');
