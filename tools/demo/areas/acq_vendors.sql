-- The vendors page's records and the readers' requests of the public catalogue. Only
-- adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.

-- A vendor's records: its own (sub_library '') and those of the order units it keeps
-- apart; body is the record as the client sends it (empty: made from acq_vendor).
CREATE TABLE IF NOT EXISTS acq_vendor_record(code TEXT NOT NULL, sub_library TEXT NOT NULL, body TEXT NOT NULL,
  PRIMARY KEY(code, sub_library));
CREATE TABLE IF NOT EXISTS acq_vendor_detail(code TEXT PRIMARY KEY, status TEXT NOT NULL, currency TEXT NOT NULL,
  language TEXT NOT NULL, country TEXT NOT NULL, keywords TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS acq_vendor_order_unit(code TEXT NOT NULL, position INTEGER NOT NULL, unit TEXT NOT NULL,
  PRIMARY KEY(code, position));
CREATE TABLE IF NOT EXISTS acq_vendor_address(code TEXT PRIMARY KEY, body TEXT NOT NULL);
-- Whether the library's vendors keep order-unit records and what such a record may
-- change (six flags, "Y" open).
CREATE TABLE IF NOT EXISTS acq_vendor_rules(library TEXT PRIMARY KEY, order_units TEXT NOT NULL, flags TEXT NOT NULL);

INSERT OR IGNORE INTO acq_vendor(code, name, note) VALUES
  ('PORTOLAN', 'Portolan Maps & Co', 'Maps and atlases <large formats>'),
  ('QUARRY', 'Quarry Books Wholesale', '');
INSERT OR IGNORE INTO acq_vendor_detail(code, status, currency, language, country, keywords) VALUES
  ('HARBOUR', 'AC', 'EUR', 'ENG', 'GB', 'HARBOUR PRESS DISTRIBUTION BOOKS'),
  ('NORDIC', 'AC', 'SEK', 'ENG', 'NO', 'NORDIC HOUSE SUBSCRIPTIONS SERIALS'),
  ('PORTOLAN', 'AC', 'EUR', 'POR', 'PT', 'PORTOLAN MAPS ATLASES'),
  ('QUARRY', 'CL', 'EUR', 'ITA', 'IT', 'QUARRY BOOKS WHOLESALE');
INSERT OR IGNORE INTO acq_vendor_record(code, sub_library, body) VALUES
  ('HARBOUR', 'WEST', '');
INSERT OR IGNORE INTO acq_vendor_order_unit(code, position, unit) VALUES
  ('HARBOUR', 1, 'DEMOA'), ('HARBOUR', 2, 'WEST'), ('NORDIC', 1, 'DEMOA');
INSERT OR IGNORE INTO acq_vendor_rules(library, order_units, flags) VALUES ('DEMOA', 'Y', 'YYNYNY');

INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('MUREK-VENDOR-SEARCH-MODE', '1', 'By code'),
  ('MUREK-VENDOR-SEARCH-MODE', '2', 'By name'),
  ('MUREK-VENDOR-SEARCH-MODE', '3', 'By keywords'),
  ('MUREK-VENDOR-SEARCH-MODE', '4', 'One vendor'),
  ('VENDOR_STATUS', 'AC', 'Active'),
  ('VENDOR_STATUS', 'CL', 'Closed'),
  ('VENDOR-STATUS', 'AC', 'Active'),
  ('VENDOR-STATUS', 'CL', 'Closed'),
  ('VENDOR-EDI-CODE', '31B', 'Library supplier number'),
  ('VENDOR-EDI-CODE', '91', 'Assigned by the library'),
  ('VENDOR-DELIVERY-TYPE', 'LE', 'Letter'),
  ('VENDOR-DELIVERY-TYPE', 'ED', 'EDI'),
  ('LANG', 'ENG', 'English'),
  ('LANG', 'POR', 'Portuguese'),
  ('LANG', 'ITA', 'Italian'),
  ('Z82-CURRENCY-NAME', 'EUR', 'Euro'),
  ('Z82-CURRENCY-NAME', 'SEK', 'Swedish krona'),
  ('Z82-CURRENCY-NAME', 'GBP', 'Pound sterling'),
  ('MUREK_ORDER_DELIVERY', 'LE', 'Letter'),
  ('MUREK_ORDER_DELIVERY', 'ED', 'EDI'),
  ('MUREK_LETTER_TYPE', '00', 'Plain'),
  ('MUREK_LETTER_TYPE', '01', 'With prices'),
  ('MUREK_SEND_METHOD', 'MAIL', 'Post'),
  ('MUREK_SEND_METHOD', 'EMAIL', 'E-mail'),
  ('PLAIN-HTML', 'P', 'Plain text'),
  ('PLAIN-HTML', 'H', 'HTML'),
  ('MUREK_OPAC_LIST', 'TARGT', 'Readers'' requests'),
  ('MUREK_ORDER_GROUP', 'GENERAL', 'General'),
  ('MUREK_ORDER_GROUP', 'CHILD', 'Children'),
  ('MUREK_REJECT_OPAC_NOTE', 'DUP', 'The library already holds this title.'),
  ('MUREK_REJECT_OPAC_NOTE', 'OOP', 'The title is out of print.'),
  ('MUREK_REJECT_OPAC_NOTE', 'SCOPE', 'The title is outside what the library collects.'),
  ('ORDER-UNIT', 'EAST', 'East Branch');

-- Readers' requests: each names the order made for it; status N new, A approved,
-- C cancelled (with the note the reader is sent).
INSERT OR IGNORE INTO acq_order(doc, seq, order_number, type, vendor, status, description) VALUES
  (1005, 7, 'R-2026-0001', 'M', 'QUARRY', 'REQ', 'Marlowe, The Long Loan (R-2026-0001, reader''s request)'),
  (1008, 7, 'R-2026-0002', 'M', 'HARBOUR', 'REQ', 'Weiss, Claims and Counterclaims (R-2026-0002, reader''s request)'),
  (1009, 7, 'R-2026-0003', 'M', 'PORTOLAN', 'REQ', 'Eklund, Rivers and Their Towns (R-2026-0003, reader''s request)');
CREATE TABLE IF NOT EXISTS acq_opac_request(id INTEGER PRIMARY KEY, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  index_code TEXT NOT NULL, sort_text TEXT NOT NULL, sub_library TEXT NOT NULL, order_group TEXT NOT NULL,
  order_date INTEGER NOT NULL, reader TEXT NOT NULL, status TEXT NOT NULL, note TEXT NOT NULL);
INSERT OR IGNORE INTO acq_opac_request(id, doc, seq, index_code, sort_text, sub_library, order_group, order_date,
  reader, status, note) VALUES
  (1, 1005, 7, 'TARGT', 'LONG LOAN', 'MAIN', 'GENERAL', 20261201, 'Ana Ruiz', 'N', ''),
  (2, 1008, 7, 'TARGT', 'CLAIMS AND COUNTERCLAIMS', 'CHILD', 'CHILD', 20261205, 'Tom Berg', 'N',
   'Asked twice <b>already</b> — élan'),
  (3, 1009, 7, 'TARGT', 'RIVERS AND THEIR TOWNS', 'WEST', 'GENERAL', 20261210, 'Mia Holt', 'N', '');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('vendor-exists', 'A vendor with this code exists already'),
  ('vendor-has-orders', 'The vendor has orders and cannot be deleted'),
  ('no-vendor-record', 'The vendor keeps no record for this order unit'),
  ('no-request', 'No such reader''s request'),
  ('no-requests', 'No reader''s requests in this index');
