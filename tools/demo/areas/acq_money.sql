-- The refusals of an order's prices as the server completes them.
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('order-price', 'A price is an amount such as 12.50'),
  ('order-terms', 'The terms take more than the listed price'),
  ('no-currency-ratio', 'The currency has no ratio at the open date');
