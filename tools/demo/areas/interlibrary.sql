-- The demo library's interlibrary tables and samples. Only adds: CREATE TABLE IF NOT
-- EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS ill_request(number INTEGER PRIMARY KEY, kind TEXT NOT NULL, library TEXT NOT NULL,
  unit TEXT NOT NULL, status TEXT NOT NULL, protocol TEXT NOT NULL, partner TEXT NOT NULL,
  patron_id TEXT NOT NULL, title TEXT NOT NULL, author TEXT NOT NULL, need_by INTEGER NOT NULL,
  due_date INTEGER NOT NULL, note TEXT NOT NULL, status_date INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS ill_status(kind TEXT NOT NULL, code TEXT NOT NULL, name TEXT NOT NULL,
  position INTEGER NOT NULL, PRIMARY KEY(kind, code));
CREATE TABLE IF NOT EXISTS ill_message(number INTEGER PRIMARY KEY, request INTEGER NOT NULL, kind TEXT NOT NULL,
  list_code TEXT NOT NULL, type TEXT NOT NULL, message_date INTEGER NOT NULL, text TEXT NOT NULL,
  active TEXT NOT NULL DEFAULT 'Y', direction TEXT NOT NULL DEFAULT 'IN');
CREATE TABLE IF NOT EXISTS ill_log(number INTEGER PRIMARY KEY AUTOINCREMENT, request INTEGER NOT NULL,
  kind TEXT NOT NULL, action_date INTEGER NOT NULL, entry_type TEXT NOT NULL, system_note TEXT NOT NULL,
  user_note TEXT NOT NULL);

INSERT OR IGNORE INTO ill_status(kind, code, name, position) VALUES
  ('BOR', 'NEW', 'New request', 1), ('BOR', 'SV', 'Sent to a lender', 2), ('BOR', 'LON', 'On loan', 3),
  ('BOR', 'RNA', 'Renewal answered', 4), ('BOR', 'RCL', 'Recalled', 5), ('BOR', 'RT', 'Returned', 6),
  ('BOR', 'CLS', 'Closed', 7),
  ('LEND', 'NEW', 'New request', 1), ('LEND', 'SL', 'Shipped', 2), ('LEND', 'RCV', 'Received back', 3),
  ('LEND', 'OVD', 'Overdue', 4), ('LEND', 'CLS', 'Closed', 5);
INSERT OR IGNORE INTO ill_request(number, kind, library, unit, status, protocol, partner, patron_id, title,
  author, need_by, due_date, note, status_date) VALUES
  (1001, 'BOR', 'DEMO', 'DEMO-ILL', 'LON', 'SLNP', 'NORDLIB', 'P0001', 'The Long Loan', 'Reader, Ada',
   CAST(strftime('%Y%m%d', 'now', '+30 days') AS INTEGER), CAST(strftime('%Y%m%d', 'now', '+14 days') AS INTEGER),
   'For a seminar', CAST(strftime('%Y%m%d', 'now', '-10 days') AS INTEGER)),
  (1002, 'BOR', 'DEMO', 'DEMO-ILL', 'SV', 'ISO', 'WESTLIB', 'P0004', 'Maps of the North', 'Atlas, Ole',
   CAST(strftime('%Y%m%d', 'now', '+20 days') AS INTEGER), 0, '', CAST(strftime('%Y%m%d', 'now', '-2 days') AS INTEGER)),
  (1003, 'BOR', 'DEMO', 'DEMO-ILL', 'NEW', 'SLNP', '', 'P0002', 'Rare Letters', 'Scribe, Ann',
   CAST(strftime('%Y%m%d', 'now', '+40 days') AS INTEGER), 0, '', CAST(strftime('%Y%m%d', 'now') AS INTEGER)),
  (2001, 'LEND', 'DEMO', 'DEMO-ILL', 'NEW', 'SLNP', 'NORDLIB', '', 'A Short History', 'Teller, Tom',
   CAST(strftime('%Y%m%d', 'now', '+25 days') AS INTEGER), 0, '', CAST(strftime('%Y%m%d', 'now', '-1 days') AS INTEGER)),
  (2002, 'LEND', 'DEMO', 'DEMO-ILL', 'SL', 'DANZG', 'WESTLIB', '', 'Birds at Sea', 'Gull, Ray',
   CAST(strftime('%Y%m%d', 'now', '+15 days') AS INTEGER), CAST(strftime('%Y%m%d', 'now', '+21 days') AS INTEGER),
   '', CAST(strftime('%Y%m%d', 'now', '-5 days') AS INTEGER));
INSERT OR IGNORE INTO ill_message(number, request, kind, list_code, type, message_date, text) VALUES
  (501, 1001, 'BOR', '20', '20', CAST(strftime('%Y%m%d', 'now', '-3 days') AS INTEGER),
   'Please return the item a week early.'),
  (502, 1002, 'BOR', 'RC', 'RC', CAST(strftime('%Y%m%d', 'now', '-1 days') AS INTEGER), 'The item is recalled.'),
  (503, 2002, 'LEND', '19', '19', CAST(strftime('%Y%m%d', 'now', '-2 days') AS INTEGER),
   'May we keep it until the end of the month?');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('ill-request-not-found', 'No such interlibrary-loan request'),
  ('ill-message-not-found', 'No such message of the request'),
  ('ill-status-not-allowed', 'The request cannot take this status');
INSERT OR IGNORE INTO setup(name, value) VALUES ('TAB100-NORREL-MODE', '1');
-- The code lists of the request views and dialogs.
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('BOR-STATUS-DISPLAY', 'ALL', 'All requests'), ('BOR-STATUS-DISPLAY', 'UNIT', 'Requests of the unit'),
  ('LEND-STATUS-DISPLAY', 'ALL', 'All requests'), ('LEND-STATUS-DISPLAY', 'UNIT', 'Requests of the unit'),
  ('NORREL-ANSWER-REASON', 'CO', 'Conditions apply'), ('NORREL-ANSWER-REASON', 'IU', 'In use'),
  ('NORREL-ANSWER-REASON', 'NC', 'Not circulating'), ('NORREL-ANSWER-REASON', 'NO', 'Not owned'),
  ('NORREL-BOR-PRINT', 'ARR', 'Arrival notice'), ('NORREL-BOR-PRINT', 'OVD', 'Overdue notice'),
  ('BOR-SUPPLIER-LETTER', 'REQ', 'Request letter'), ('BOR-SUPPLIER-LETTER', 'CLM', 'Claim letter'),
  ('MEDIUM-TYPE', 'BOOK', 'Book'), ('MEDIUM-TYPE', 'COPY', 'Photocopy'), ('MEDIUM-TYPE', 'PDF', 'Electronic copy');
-- The request sets the trees and searches select, kept per staff user.
CREATE TABLE IF NOT EXISTS ill_set(number INTEGER PRIMARY KEY AUTOINCREMENT, user TEXT NOT NULL,
  kind TEXT NOT NULL, text TEXT NOT NULL, numbers TEXT NOT NULL);
-- The interlibrary-loan client's search bars and new-request dialogs.
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('BORROWING_SEARCH', 'REQUEST-NO', 'Number'), ('BORROWING_SEARCH', 'REQUEST-PATRON', 'Patron'),
  ('BORROWING_SEARCH', 'REQUEST-TITLE', 'Title'), ('BORROWING_SEARCH', 'REQUEST-PARTNER', 'Lender'),
  ('BORROWING_SEARCH', 'REQUEST-REF', 'Reference'),
  ('LENDING_SEARCH', 'REQUEST-NO', 'Number'), ('LENDING_SEARCH', 'REQUEST-PARTNER', 'Requester'),
  ('LENDING_SEARCH', 'REQUEST-TITLE', 'Title'),
  ('LEVEL-OF-SERVICE', 'N', 'Normal'), ('LEVEL-OF-SERVICE', 'R', 'Rush'),
  ('NORREL-PICKUP-SUBLIB', 'MAIN', 'Main library'), ('NORREL-PICKUP-SUBLIB', 'WEST', 'West branch'),
  ('NORREL-REQUEST-MEDIA-PREF', 'BOOK', 'Printed book'), ('NORREL-REQUEST-MEDIA-PREF', 'COPY', 'Photocopy'),
  ('NORREL-REQUEST-MEDIA-PREF', 'PDF', 'Electronic copy'),
  ('NORREL-REQUEST-MEDIA', 'BOOK', 'Printed book'), ('NORREL-REQUEST-MEDIA', 'COPY', 'Photocopy'),
  ('NORREL-REQUEST-MEDIA', 'PDF', 'Electronic copy'),
  ('NORREL-DELIVERY-METHOD', 'ML', 'Mail'), ('NORREL-DELIVERY-METHOD', 'EM', 'E-mail'),
  ('NORREL-DELIVERY-METHOD', 'PU', 'Picked up'),
  ('MONTH-SEASON', '01', 'January'), ('MONTH-SEASON', '02', 'February'), ('MONTH-SEASON', '03', 'March'),
  ('MONTH-SEASON', '04', 'April'), ('MONTH-SEASON', '05', 'May'), ('MONTH-SEASON', '06', 'June'),
  ('MONTH-SEASON', '07', 'July'), ('MONTH-SEASON', '08', 'August'), ('MONTH-SEASON', '09', 'September'),
  ('MONTH-SEASON', '10', 'October'), ('MONTH-SEASON', '11', 'November'), ('MONTH-SEASON', '12', 'December'),
  ('MONTH-SEASON', '21', 'Spring'), ('MONTH-SEASON', '22', 'Summer'), ('MONTH-SEASON', '23', 'Autumn'),
  ('MONTH-SEASON', '24', 'Winter');
