-- The item forms' refusal of an item whose stored record is damaged (its stored body is
-- not a whole record): the item is not read, nor stored over. Only adds.
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('item-form-damaged', 'The stored record of this item is damaged and cannot be read');
