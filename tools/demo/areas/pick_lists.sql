-- The refusals of the shared pick lists' keyword search and record finds.
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('keyword-table-unknown', 'No keyword search in this table'),
  ('library-not-found', 'No such library');
