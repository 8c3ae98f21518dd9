-- The interlibrary-loan desk: what a request carries besides its row (medium, items),
-- the lenders of borrowing requests, the local items of lending requests, and the
-- statuses and code lists of the request lists and their dialogs. Only adds.
CREATE TABLE IF NOT EXISTS ill_desk_request(number INTEGER NOT NULL, kind TEXT NOT NULL, medium TEXT NOT NULL,
  copyright TEXT NOT NULL DEFAULT '', barcode TEXT NOT NULL DEFAULT '', delivery TEXT NOT NULL DEFAULT '',
  items INTEGER NOT NULL DEFAULT 1, PRIMARY KEY(number, kind));
CREATE TABLE IF NOT EXISTS ill_supplier(request INTEGER NOT NULL, sequence INTEGER NOT NULL, partner TEXT NOT NULL,
  status TEXT NOT NULL, protocol TEXT NOT NULL, method TEXT NOT NULL, PRIMARY KEY(request, sequence));
CREATE TABLE IF NOT EXISTS ill_local_item(request INTEGER NOT NULL, doc INTEGER NOT NULL, sequence INTEGER NOT NULL,
  barcode TEXT NOT NULL, sublibrary TEXT NOT NULL, hold INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(request, doc, sequence));

INSERT OR IGNORE INTO ill_desk_request(number, kind, medium, copyright, barcode, delivery, items) VALUES
  (1001, 'BOR', 'LOAN', '', 'ILL-1001', 'ML', 1), (1002, 'BOR', 'LOAN', '', '', 'ML', 1),
  (1003, 'BOR', 'LOAN', '', '', 'ML', 1), (2001, 'LEND', 'LOAN', '', '', 'ML', 1),
  (2002, 'LEND', 'LOAN', '', 'DEMO-20021', 'ML', 1);
INSERT OR IGNORE INTO ill_supplier(request, sequence, partner, status, protocol, method) VALUES
  (1001, 1, 'NORDLIB', 'LON', 'SLNP', 'LT'), (1002, 1, 'WESTLIB', 'SV', 'ISO', 'EM');
INSERT OR IGNORE INTO ill_local_item(request, doc, sequence, barcode, sublibrary, hold) VALUES
  (2001, 1, 1, 'DEMO-00011', 'MAIN', 0), (2001, 1, 2, 'DEMO-00012', 'WEST', 0);
INSERT OR IGNORE INTO ill_status(kind, code, name, position) VALUES
  ('BOR', 'WAP', 'Waiting to be sent', 8), ('BOR', 'DEL', 'Deleted', 9),
  ('LEND', 'LOC', 'Located', 6), ('LEND', 'UNF', 'Answered unfilled', 7), ('LEND', 'REF', 'Referred', 8),
  ('LEND', 'DEL', 'Deleted', 9);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('ill-step-not-allowed', 'The request is not in a status that allows this'),
  ('ill-supplier-not-found', 'No such lender of the request'),
  ('ill-return-before-ship', 'The expected return date is before the ship date');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('BOR-SORT-TYPE', 'NUMBER', 'Request number'), ('BOR-SORT-TYPE', 'STATUS', 'Status'),
  ('LEND-SORT-TYPE', 'NUMBER', 'Request number'), ('LEND-SORT-TYPE', 'STATUS', 'Status'),
  ('LEND-ITEM-SORT-TYPE', 'BARCODE', 'Barcode'), ('LEND-ITEM-SORT-TYPE', 'SUBLIB', 'Sub-library'),
  ('FORMATS', 'BK', 'Book'), ('FORMATS', 'SE', 'Serial'),
  ('NORREL-REQUEST-MEDIA-L', 'LOAN', 'Loan'), ('NORREL-REQUEST-MEDIA-CE', 'COPY', 'Photocopy'),
  ('NORREL-REQUEST-MEDIA-CE', 'PDF', 'Electronic copy'), ('NORREL-REQUEST-MEDIA-C', 'COPY', 'Photocopy'),
  ('NORREL-REQUEST-MEDIA-E', 'PDF', 'Electronic copy'), ('NORREL-REQUEST-MEDIA-PREF', 'LOAN', 'Loan'),
  ('NORREL-REQUEST-MEDIA', 'LOAN', 'Loan'),
  ('NORREL-ITEM-STATUS', '01', 'Regular loan'), ('NORREL-ITEM-STATUS', '02', 'Reading room only'),
  ('PAGE-SIZE', 'A4', 'A4'), ('PAGE-SIZE', 'A3', 'A3');
