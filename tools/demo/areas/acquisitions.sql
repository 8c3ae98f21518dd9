-- The demo library's acquisitions tables and samples. Only adds: CREATE TABLE IF NOT
-- EXISTS, INSERT OR IGNORE.

-- The acquisitions library: the administrative library (also the catalogue's) whose
-- related bibliographic library is the demo catalogue (DEMO); its C0101 answer lists the related libraries
-- of library_relation in place of the sub-libraries.
INSERT OR IGNORE INTO library(code, name, kind) VALUES ('DEMOA', 'Vorla Demo Administration', 'ADM');
CREATE TABLE IF NOT EXISTS library_relation(library TEXT NOT NULL, position INTEGER NOT NULL, related TEXT NOT NULL,
  PRIMARY KEY(library, position));
INSERT OR IGNORE INTO library_relation(library, position, related) VALUES ('DEMOA', 1, 'DEMO');

-- The acquisitions client's start-up: orders of two titles of the catalogue ("M" a
-- monograph, "S" a subscription with its serial), a vendor and an invoice. The
-- administrative record of a title carries the title's own number.
CREATE TABLE IF NOT EXISTS acq_order(doc INTEGER NOT NULL, seq INTEGER NOT NULL, order_number TEXT NOT NULL UNIQUE,
  type TEXT NOT NULL, vendor TEXT NOT NULL, status TEXT NOT NULL, description TEXT NOT NULL, PRIMARY KEY(doc, seq));
CREATE TABLE IF NOT EXISTS acq_vendor(code TEXT PRIMARY KEY, name TEXT NOT NULL, note TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS acq_invoice(vendor TEXT NOT NULL, number TEXT NOT NULL, status TEXT NOT NULL,
  approval_department TEXT NOT NULL, created_by TEXT NOT NULL, PRIMARY KEY(vendor, number));
CREATE TABLE IF NOT EXISTS acq_serial(doc INTEGER PRIMARY KEY, issn TEXT NOT NULL, description TEXT NOT NULL);

INSERT OR IGNORE INTO acq_vendor(code, name, note) VALUES
  ('HARBOUR', 'Harbour Press Distribution', ''),
  ('NORDIC', 'Nordic House Subscriptions', '');
INSERT OR IGNORE INTO acq_order(doc, seq, order_number, type, vendor, status, description) VALUES
  (1002, 1, 'M-2026-0001', 'M', 'HARBOUR', 'SV', 'Eklund, Rivers of the North (M-2026-0001, 2 copies)'),
  (1007, 1, 'S-2026-0001', 'S', 'NORDIC', 'SV', 'Byrne, Lighthouse Keepers (S-2026-0001, yearly)');
INSERT OR IGNORE INTO acq_serial(doc, issn, description) VALUES
  (1007, '1234-5679', 'Lighthouse Keepers: quarterly supplement (ISSN 1234-5679)');
INSERT OR IGNORE INTO acq_invoice(vendor, number, status, approval_department, created_by) VALUES
  ('HARBOUR', 'INV-1001', 'O', '', 'DEMO');

-- The bars' index lists.
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('ORDER_SEARCH', 'ON', 'Order number'),
  ('ORDER_SEARCH', 'ADM-SYS', 'Administrative record number'),
  ('ORDER_SEARCH', 'BIB-SYS', 'Bibliographic record number'),
  ('ORDER_SEARCH', 'BIB-WTI', 'Title words'),
  ('ORDER_SEARCH', 'BIB-WAU', 'Author words'),
  ('SERIAL-SEARCH', 'ON', 'ISSN'),
  ('SERIAL-SEARCH', 'ORD-NUM', 'Order number'),
  ('SERIAL-SEARCH', 'ADM-SYS', 'Administrative record number'),
  ('SERIAL-SEARCH', 'BIB-SYS', 'Bibliographic record number'),
  ('SERIAL-SEARCH', 'BIB-WTI', 'Title words');

INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-order', 'No such order'),
  ('title-without-orders', 'This title has no orders yet'),
  ('no-serial', 'No such serial'),
  ('no-vendor', 'No such vendor'),
  ('no-adm-record', 'No administrative record is linked to this record');

-- The order road: the record of a saved order (its body as the client sends it), the
-- vendors' order terms and the budgets of the budget pick list.
CREATE TABLE IF NOT EXISTS acq_order_record(doc INTEGER NOT NULL, seq INTEGER NOT NULL, body TEXT NOT NULL,
  PRIMARY KEY(doc, seq));
CREATE TABLE IF NOT EXISTS acq_vendor_terms(code TEXT PRIMARY KEY, delivery TEXT NOT NULL,
  material_delivery TEXT NOT NULL, currency TEXT NOT NULL, sign TEXT NOT NULL, percent INTEGER NOT NULL,
  letter INTEGER NOT NULL, send_method TEXT NOT NULL, contact TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS acq_budget(code TEXT PRIMARY KEY, sub_library TEXT NOT NULL, name TEXT NOT NULL);

INSERT OR IGNORE INTO acq_vendor_terms(code, delivery, material_delivery, currency, sign, percent, letter,
  send_method, contact) VALUES
  ('HARBOUR', 'LE', 'PO', 'EUR', '-', 1000, 1, 'MAIL', 'Orders desk, Harbour Press'),
  ('NORDIC', 'ED', 'PO', 'SEK', '+', 250, 0, '', 'Subscriptions, Nordic House');
INSERT OR IGNORE INTO acq_budget(code, sub_library, name) VALUES
  ('BOOKS-2026', 'DEMOA', 'Books 2026'),
  ('SERIALS-2026', 'DEMOA', 'Serials 2026');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('MUREK_TARGET_FLAG', 'N', 'No notice'),
  ('MUREK_TARGET_FLAG', 'Y', 'Notify on arrival');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('order-number-needed', 'An order needs an order number'),
  ('order-number-taken', 'Another order has this order number');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('MUREK_INDEX_TYPE', 'ON', 'Order number');

-- Currencies and their dated ratios (millionths of the local currency per units).
CREATE TABLE IF NOT EXISTS acq_currency(code TEXT PRIMARY KEY, name TEXT NOT NULL, units INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS acq_currency_ratio(code TEXT NOT NULL, valid_from INTEGER NOT NULL,
  millionths INTEGER NOT NULL, PRIMARY KEY(code, valid_from));
INSERT OR IGNORE INTO acq_currency(code, name, units) VALUES
  ('EUR', 'Euro', 1), ('SEK', 'Swedish krona', 100), ('GBP', 'Pound sterling', 1), ('NOK', 'Norwegian krone', 100);
INSERT OR IGNORE INTO acq_currency_ratio(code, valid_from, millionths) VALUES
  ('EUR', 20260101, 1000000), ('SEK', 20260101, 8650000), ('GBP', 20260101, 1172500);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-currency', 'No such currency'),
  ('currency-code', 'A currency code has three letters'),
  ('currency-exists', 'The currency exists already'),
  ('currency-units', 'The units must be 1 or more'),
  ('ratio-date', 'A ratio needs the date it is valid from'),
  ('ratio-zero', 'A ratio must be above 0');

-- The action log of orders, subscriptions ("C") and invoices ("I").
CREATE TABLE IF NOT EXISTS acq_log(letter TEXT NOT NULL, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  entry_key TEXT PRIMARY KEY, action_date INTEGER NOT NULL, type TEXT NOT NULL, system_note TEXT NOT NULL,
  user_note TEXT NOT NULL, vendor TEXT NOT NULL, invoice TEXT NOT NULL);
INSERT OR IGNORE INTO acq_log(letter, doc, seq, entry_key, action_date, type, system_note, user_note, vendor, invoice)
  VALUES
  ('O', 1002, 1, '000000000000001', 20260110, 'OR', 'Order sent to the vendor', '', '', ''),
  ('O', 1002, 1, '000000000000002', 0, 'NT', 'Note', 'Ask for the hardcover', '', ''),
  ('I', 0, 0, '000000000000003', 20260120, 'IN', 'Invoice entered', '', 'HARBOUR', 'INV-1001');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('MUREK_LOGGER_TYPE', 'OR', 'Ordered'),
  ('MUREK_LOGGER_TYPE', 'NT', 'Note'),
  ('MUREK_LOGGER_TYPE_MANUAL', 'NT', 'Note'),
  ('MUREK_LOGGER_TYPE_MANUAL', 'CL', 'Call to the vendor');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-log-entry', 'No such log entry'),
  ('log-type', 'A log entry needs a type');
CREATE TABLE IF NOT EXISTS acq_budget_record(code TEXT PRIMARY KEY, body TEXT NOT NULL);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-budget', 'No such budget'),
  ('budget-code-needed', 'A budget needs a code'),
  ('budget-code-taken', 'Another budget has this code');
CREATE TABLE IF NOT EXISTS acq_budget_amount(code TEXT PRIMARY KEY, balance INTEGER NOT NULL);
INSERT OR IGNORE INTO acq_budget_amount(code, balance) VALUES
  ('BOOKS-2026', 2500000),
  ('SERIALS-2026', 1200000);

-- The short cataloguing form of the acquisitions client (C0161): its rows by form key,
-- each with the code its value is stored under.
CREATE TABLE IF NOT EXISTS acq_fast_form(form_key TEXT NOT NULL, position INTEGER NOT NULL, code TEXT NOT NULL,
  display TEXT NOT NULL, short_text TEXT NOT NULL, marker TEXT NOT NULL, label TEXT NOT NULL, value TEXT NOT NULL,
  PRIMARY KEY(form_key, position));
INSERT OR IGNORE INTO acq_fast_form(form_key, position, code, display, short_text, marker, label, value) VALUES
  ('MUREK', 1, '245', 'S', 'TITLE', '*', 'Title', ''),
  ('MUREK', 2, '100', 'S', 'AUTH', '', 'Author', ''),
  ('MUREK', 3, '260B', 'S', 'PUBL', '', 'Publisher', ''),
  ('MUREK', 4, '260C', 'S', 'YEAR', '', 'Year', ''),
  ('MUREK', 5, '020', 'S', 'ISBN', '', 'ISBN', ''),
  ('MUREK', 6, 'FMT', 'H', 'FMT', '', 'Format BK', 'BK');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-fast-form', 'No short cataloguing form of this name'),
  ('fast-title-needed', 'A new title needs its title');
