-- The interlibrary partners' records for their administration page: one row a
-- partner, the fields the list shows and searches, and the whole record as the
-- partner form last stored it. The two lenders of the desk's samples, a unit
-- partner, and the code lists of the partner form. Only adds.
CREATE TABLE IF NOT EXISTS ill_partner(code TEXT PRIMARY KEY, name TEXT NOT NULL, unit_flag TEXT NOT NULL,
  owner TEXT NOT NULL DEFAULT '', status TEXT NOT NULL DEFAULT 'AC', access TEXT NOT NULL DEFAULT 'Y',
  protocol TEXT NOT NULL DEFAULT '', keywords TEXT NOT NULL DEFAULT '', image TEXT NOT NULL DEFAULT '');

INSERT OR IGNORE INTO ill_partner(code, name, unit_flag, owner, status, access, protocol, keywords) VALUES
  ('NORDLIB', 'Nordic Library', 'N', '', 'AC', 'Y', 'SLNP', 'NORDIC NATIONAL'),
  ('WESTLIB', 'West Library', 'N', '', 'AC', 'Y', 'ISO', 'WEST UNIVERSITY'),
  ('DEMO-ILL', 'Interlibrary loan unit', 'Y', 'DEMO', 'AC', 'U', 'VORLA', 'UNIT');

INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('NORREL-PARTNER-SEARCH', '1', 'Code'), ('NORREL-PARTNER-SEARCH', '2', 'Name'),
  ('NORREL-PARTNER-SEARCH', '3', 'Keywords'), ('NORREL-PARTNER-SEARCH', '4', 'One partner'),
  ('NORREL-PARTNER-STATUS', 'AC', 'Active'), ('NORREL-PARTNER-STATUS', 'IN', 'Inactive'),
  ('NORREL-PARTNER-STATUS', 'SU', 'Suspended'),
  ('NORREL-PROTOCOL-TYPE', 'SLNP', 'SLNP'), ('NORREL-PROTOCOL-TYPE', 'ISO', 'ISO ILL'),
  ('NORREL-PROTOCOL-TYPE', 'EMAIL', 'E-mail'), ('NORREL-PROTOCOL-TYPE', 'VORLA', 'Unit of the system'),
  ('NORREL-CATALOG-TYPE', 'Z3950', 'Z39.50 catalogue'), ('NORREL-CATALOG-TYPE', 'WEB', 'Web catalogue'),
  ('CHECK-LOCAL-OWN', 'N', 'No check'), ('CHECK-LOCAL-OWN', 'Y', 'Check own items'),
  ('NORREL-FAIL-LOCATE', 'LOC', 'Located'), ('NORREL-FAIL-LOCATE', 'NLC', 'Not located'),
  ('NORREL-FAIL-LOCATE', 'UNF', 'Unfilled'),
  ('NORREL-PARTNER-PICKUP-SUBLIB', 'MAIN', 'Main library'), ('NORREL-PARTNER-PICKUP-SUBLIB', 'NORTH', 'North branch'),
  ('NORREL-PELVO-SUBLIB', 'MAIN', 'Main library'), ('NORREL-PELVO-SUBLIB', 'NORTH', 'North branch'),
  ('LOCATE-TYPE', 'UNIT', 'Unit of the system'), ('LOCATE-TYPE', 'EXTERNAL', 'External catalogue'),
  ('LOCATE-TYPE', 'NONE', 'No locating'),
  ('NORREL-SEND-METHOD', 'LT', 'Letter'), ('NORREL-SEND-METHOD', 'EM', 'E-mail'),
  ('PLAIN-HTML', 'P', 'Plain text'), ('PLAIN-HTML', 'H', 'HTML'),
  ('NORREL-CURRENCY-NAME', 'EUR', 'Euro'), ('NORREL-CURRENCY-NAME', 'USD', 'US dollar');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('ill-partner-exists', 'An interlibrary partner of this code exists already'),
  ('ill-partner-code', 'A partner needs a code');

-- The customer accounts the unit holds at partners. The password a partner gave is
-- kept for the server's own calls to that partner and is never sent back.
CREATE TABLE IF NOT EXISTS ill_customer_id(unit TEXT NOT NULL, partner TEXT NOT NULL, customer_id TEXT NOT NULL,
  name TEXT NOT NULL DEFAULT '', email TEXT NOT NULL DEFAULT '', phone TEXT NOT NULL DEFAULT '',
  user_code TEXT NOT NULL DEFAULT '', password TEXT NOT NULL DEFAULT '',
  PRIMARY KEY(unit, partner, customer_id));
INSERT OR IGNORE INTO ill_customer_id(unit, partner, customer_id, name, email, user_code) VALUES
  ('DEMO-ILL', 'NORDLIB', 'DEMO-4711', 'Demo library interlibrary loan', 'ill@demo.example', 'DEMOILL');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('ill-customer-exists', 'The unit holds this customer id at the partner already'),
  ('ill-customer-not-found', 'No such customer id');

-- The logger types of a request's log: those the server writes and those staff add.
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('NORREL_LOGGER_TYPE', 'ST', 'Status change'), ('NORREL_LOGGER_TYPE', 'SU', 'Lenders'),
  ('NORREL_LOGGER_TYPE', 'CR', 'Copyright'), ('NORREL_LOGGER_TYPE', 'MN', 'Staff note'),
  ('NORREL_LOGGER_TYPE', 'RM', 'Reminder'),
  ('NORREL_LOGGER_TYPE_MANUAL', 'MN', 'Staff note'), ('NORREL_LOGGER_TYPE_MANUAL', 'RM', 'Reminder');

-- The rosters of potential partners: per unit and requested medium, the partners in
-- levels and places; level 99 is fixed.
CREATE TABLE IF NOT EXISTS ill_roster(unit TEXT NOT NULL, medium TEXT NOT NULL, level INTEGER NOT NULL,
  sequence INTEGER NOT NULL, random TEXT NOT NULL DEFAULT 'N', partner TEXT NOT NULL, base TEXT NOT NULL DEFAULT '',
  supply_days INTEGER NOT NULL DEFAULT 0, expiry_days INTEGER NOT NULL DEFAULT 0, delivery_delay INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(unit, medium, level, sequence));
INSERT OR IGNORE INTO ill_roster(unit, medium, level, sequence, random, partner, base, supply_days, expiry_days,
  delivery_delay) VALUES
  ('DEMO-ILL', 'BOOK', 1, 1, 'N', 'NORDLIB', 'NORDCAT', 14, 30, 2),
  ('DEMO-ILL', 'BOOK', 1, 2, 'N', 'WESTLIB', 'WESTCAT', 10, 21, 3),
  ('DEMO-ILL', 'BOOK', 99, 1, 'N', 'DEMO-ILL', '', 7, 14, 1);
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('NORREL-ROSTER-LEVEL', '01', 'Level 1'), ('NORREL-ROSTER-LEVEL', '02', 'Level 2'),
  ('NORREL-ROSTER-LEVEL', '03', 'Level 3'), ('NORREL-ROSTER-LEVEL', '99', 'Fixed level'),
  ('NORREL-LOCATE-BASE', 'NORDCAT', 'Nordic catalogue'), ('NORREL-LOCATE-BASE', 'WESTCAT', 'West catalogue');

-- The protocol units partners sent that the server set aside, with their texts as sent.
CREATE TABLE IF NOT EXISTS ill_apdu(number INTEGER PRIMARY KEY, unit TEXT NOT NULL, status TEXT NOT NULL,
  responder TEXT NOT NULL DEFAULT '', requester TEXT NOT NULL DEFAULT '', received INTEGER NOT NULL,
  text TEXT NOT NULL DEFAULT '');
INSERT OR IGNORE INTO ill_apdu(number, unit, status, responder, requester, received, text) VALUES
  (1, 'DEMO-ILL', 'NEW', 'WESTLIB', 'DEMO-ILL', 20260310,
   'ILL-Request 1004 from WESTLIB: the transaction id is unknown.'),
  (2, 'DEMO-ILL', 'NEW', 'NORDLIB', 'DEMO-ILL', 20260312,
   '<?xml version="1.0"?><apdu><script>alert(1)</script><note>Shipped &amp; billed</note></apdu>');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('APDU-SORT-TYPE', 'DATE', 'Date received'), ('APDU-SORT-TYPE', 'PARTNER', 'Responder'),
  ('APDU-STATUS', 'NEW', 'New'), ('APDU-STATUS', 'SEE', 'Seen'), ('APDU-STATUS', 'DON', 'Dealt with');
