-- Arrivals of orders, the bulk arrival and bulk order lists and the orders made of
-- index entries. Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.

-- The units ordered of each order, and what arrived of it.
CREATE TABLE IF NOT EXISTS acq_order_units(doc INTEGER NOT NULL, seq INTEGER NOT NULL, ordered INTEGER NOT NULL,
  expected INTEGER NOT NULL DEFAULT 0, order_date INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(doc, seq));
CREATE TABLE IF NOT EXISTS acq_arrival(doc INTEGER NOT NULL, seq INTEGER NOT NULL, arrival INTEGER NOT NULL,
  units INTEGER NOT NULL, shipment_date INTEGER NOT NULL, arrival_date INTEGER NOT NULL, note TEXT NOT NULL,
  complete TEXT NOT NULL, PRIMARY KEY(doc, seq, arrival));
INSERT OR IGNORE INTO acq_order_units(doc, seq, ordered, expected, order_date) VALUES
  (1002, 1, 2, 0, 20260110),
  (1007, 1, 4, 20260401, 20260112);
INSERT OR IGNORE INTO acq_arrival(doc, seq, arrival, units, shipment_date, arrival_date, note, complete) VALUES
  (1007, 1, 1, 1, 20260105, 20260112, 'First issue', 'N');

-- The entries of the bulk order indexes and the orders made of them.
CREATE TABLE IF NOT EXISTS acq_bulk_entry(index_code TEXT NOT NULL, entry TEXT NOT NULL, doc INTEGER NOT NULL,
  title TEXT NOT NULL, ordered INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(index_code, entry));
CREATE TABLE IF NOT EXISTS acq_multi_order(set_text TEXT PRIMARY KEY, entries TEXT NOT NULL, step TEXT NOT NULL,
  total INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS acq_multi_item(set_text TEXT NOT NULL, sub_library TEXT NOT NULL, collection TEXT NOT NULL,
  units INTEGER NOT NULL, PRIMARY KEY(set_text, sub_library, collection));
INSERT OR IGNORE INTO acq_bulk_entry(index_code, entry, doc, title) VALUES
  ('OPAC-INDEX', 'ANDERSSON NORTHERN LIGHTS', 1003, 'Andersson, Northern lights'),
  ('OPAC-INDEX', 'BYRNE HARBOUR TALES', 1004, 'Byrne, Harbour tales'),
  ('OPAC-INDEX', 'CARTER SALT AND STONE', 1005, 'Carter, Salt and stone'),
  ('OPAC-INDEX', 'DUVAL THE LONG WINTER', 1006, 'Duval, The long winter');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('MUREK_BULK_ORDER', 'OPAC-INDEX', 'Titles of the catalogue'),
  ('MULTI_ORDER_STATUS', 'SV', 'Send to the vendor'),
  ('MULTI_ORDER_STATUS', 'RSV', 'Reserve, send later'),
  ('MUREK_PAYMENT_STATUS', 'P', 'Paid'),
  ('MUREK_PAYMENT_STATUS', 'N', 'Not paid');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-arrival', 'No such arrival'),
  ('arrival-date', 'An arrival needs its arrival date'),
  ('arrival-units', 'An arrival needs at least one unit'),
  ('arrival-full', 'This order has 999 arrivals; no more can be added'),
  ('no-multi-order', 'No such set of orders'),
  ('multi-order-vendor', 'No such vendor'),
  ('multi-order-items', 'The orders need at least one item each'),
  ('multi-order-budget', 'No such budget'),
  ('multi-order-step', 'This step is done already or comes too early'),
  ('multi-order-balance', 'The budget does not cover the total');
