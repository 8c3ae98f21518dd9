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
