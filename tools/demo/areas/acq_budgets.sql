-- How orders and invoice lines are spread over budgets: one row per budget line, the
-- order's encumbrances with an empty vendor, an invoice line's budget lines with its
-- vendor, invoice number and line. Sums in hundredths.
CREATE TABLE IF NOT EXISTS acq_encumbrance(entry_key TEXT PRIMARY KEY, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  vendor TEXT NOT NULL, invoice TEXT NOT NULL, line INTEGER NOT NULL, budget TEXT NOT NULL,
  hundredths INTEGER NOT NULL);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-encumbrance', 'No such budget line'),
  ('encumbrance-sum', 'A budget line needs a sum above 0'),
  ('no-order-encumbrance', 'The order has no budget lines to take over');

-- A budget's transactions (amounts in hundredths, signed) and the order units that may
-- use it.
CREATE TABLE IF NOT EXISTS acq_budget_transaction(id INTEGER PRIMARY KEY, budget TEXT NOT NULL,
  action_date INTEGER NOT NULL, kind TEXT NOT NULL, text TEXT NOT NULL, hundredths INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS acq_budget_order_unit(budget TEXT NOT NULL, code TEXT NOT NULL,
  PRIMARY KEY(budget, code));
INSERT OR IGNORE INTO acq_budget_transaction(id, budget, action_date, kind, text, hundredths) VALUES
  (1, 'BOOKS-2026', 20260101, 'AL', 'Allocation for 2026', 2500000),
  (2, 'SERIALS-2026', 20260101, 'AL', 'Allocation for 2026', 1200000);
INSERT OR IGNORE INTO acq_budget_order_unit(budget, code) VALUES
  ('BOOKS-2026', 'DEMOA'), ('SERIALS-2026', 'DEMOA');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('BUDGET-TYPE', 'REG', 'Regular'), ('BUDGET-TYPE', 'GIFT', 'Gift fund'),
  ('BUDGET-STATUS', 'AC', 'Active'), ('BUDGET-STATUS', 'CL', 'Closed'),
  ('DEPARTMENT-NAME', 'ACQ', 'Acquisitions'), ('DEPARTMENT-NAME', 'SER', 'Serials'),
  ('BUDGET-GROUP-1', 'MONO', 'Monographs'), ('BUDGET-GROUP-1', 'SER', 'Serials'),
  ('BUDGET-GROUP-2', 'HUM', 'Humanities'), ('BUDGET-GROUP-2', 'SCI', 'Sciences'),
  ('BUDGET-GROUP-3', 'PRINT', 'Print'), ('BUDGET-GROUP-3', 'ELEC', 'Electronic'),
  ('BUDGET-GROUP-4', 'LOCAL', 'Local'), ('BUDGET-GROUP-5', 'GRANT', 'Grant'),
  ('OBJECT-CODE', 'BOOK', 'Books'), ('OBJECT-CODE', 'JOUR', 'Journals'), ('OBJECT-CODE', 'MEDIA', 'Media'),
  ('BUDGET-TRANSACTION', 'AL', 'Allocation'), ('BUDGET-TRANSACTION', 'TR', 'Transfer'),
  ('BUDGET-TRANSACTION', 'EN', 'Encumbrance'), ('BUDGET-TRANSACTION', 'EX', 'Expenditure'),
  ('ORDER-UNIT', 'DEMOA', 'Demo acquisitions'), ('ORDER-UNIT', 'WEST', 'West Branch'),
  ('MUREK-BUDGET-SEARCH-MODE', '1', 'Budget code'), ('MUREK-BUDGET-SEARCH-MODE', '2', 'Keywords'),
  ('MUREK-BUDGET-SEARCH-MODE', '3', 'One budget'), ('MUREK-BUDGET-SEARCH-MODE', '4', 'Wildcard'),
  ('MUREK-BUDGET-SEARCH-MODE', '5', 'Budget group');
