-- Subscription copies of a serial title (the copy record's fields as the copy form
-- sends them), their holdings links, routing lists with their members in routing order,
-- and serial claims. Only adds.
CREATE TABLE IF NOT EXISTS ser_copy(doc INTEGER NOT NULL, seq INTEGER NOT NULL, sub INTEGER NOT NULL,
  order_number TEXT NOT NULL DEFAULT '', sublibrary TEXT NOT NULL DEFAULT '', vendor TEXT NOT NULL DEFAULT '',
  hol_link INTEGER NOT NULL DEFAULT 0, body TEXT NOT NULL DEFAULT '', PRIMARY KEY(doc, seq, sub));
CREATE TABLE IF NOT EXISTS ser_holdings(doc INTEGER NOT NULL, library TEXT NOT NULL, hol_doc INTEGER NOT NULL,
  text TEXT NOT NULL, PRIMARY KEY(doc, hol_doc));
CREATE TABLE IF NOT EXISTS ser_rout(doc INTEGER NOT NULL, seq INTEGER NOT NULL, num INTEGER NOT NULL,
  position INTEGER NOT NULL DEFAULT 0, id TEXT NOT NULL DEFAULT '', budget TEXT NOT NULL DEFAULT '',
  status TEXT NOT NULL DEFAULT 'AC', loan_days INTEGER NOT NULL DEFAULT 0, loan_flag TEXT NOT NULL DEFAULT 'Y',
  note TEXT NOT NULL DEFAULT '', PRIMARY KEY(doc, seq, num));
CREATE TABLE IF NOT EXISTS ser_rout_member(doc INTEGER NOT NULL, seq INTEGER NOT NULL, num INTEGER NOT NULL,
  id TEXT NOT NULL, position INTEGER NOT NULL, grp INTEGER NOT NULL DEFAULT 0, PRIMARY KEY(doc, seq, num, id));
CREATE TABLE IF NOT EXISTS ser_claim(doc INTEGER NOT NULL, item INTEGER NOT NULL, claim INTEGER NOT NULL,
  claim_date INTEGER NOT NULL DEFAULT 0, claim_text TEXT NOT NULL DEFAULT '', reply_text TEXT NOT NULL DEFAULT '',
  reply_date INTEGER NOT NULL DEFAULT 0, eda INTEGER NOT NULL DEFAULT 0, format TEXT NOT NULL DEFAULT '',
  PRIMARY KEY(doc, item, claim));

INSERT OR IGNORE INTO ser_copy(doc, seq, sub, order_number, sublibrary, vendor) VALUES
  (1007, 1, 1, 'S-2026-0001', 'MAIN', 'NORDIC');
INSERT OR IGNORE INTO ser_holdings(doc, library, hol_doc, text) VALUES
  (1007, 'DEMO6', 5007, 'Main library, periodicals room'),
  (1007, 'DEMO6', 5008, 'West branch, reading room');
INSERT OR IGNORE INTO ser_rout(doc, seq, num, position, id, budget, status, loan_days, loan_flag, note) VALUES
  (1007, 1, 1, 1, 'P0001', '', 'AC', 7, 'Y', 'Research department');
INSERT OR IGNORE INTO ser_rout_member(doc, seq, num, id, position, grp) VALUES
  (1007, 1, 1, 'P0001', 1, 1),
  (1007, 1, 1, 'P0002', 2, 1);
INSERT OR IGNORE INTO ser_claim(doc, item, claim, claim_date, claim_text, format) VALUES
  (1007, 3, 1, 20260815, 'Vol. 12, no. 3 not received', '01');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('SUBSCR-SORT-TYPE', 'STANDARD', 'Copy number'),
  ('SUBSCR-SORT-TYPE', 'VENDOR', 'Vendor'),
  ('SERIAL-CLM-SORT-TYPE', 'SERIAL', 'Claim date'),
  ('SERIAL-CLM-SORT-TYPE', 'TEXT', 'Claim text'),
  ('SERIAL-CLAIM-FORMAT', '01', 'Claim letter'),
  ('SERIAL-CLAIM-FORMAT', '02', 'Claim by e-mail'),
  ('VENDOR-CLAIM-REPLY', 'SENT', 'The issue was sent again'),
  ('VENDOR-CLAIM-REPLY', 'LATE', 'The issue is late'),
  ('ROUT-GROUP-STATUS', 'AC', 'Active'),
  ('ROUT-GROUP-STATUS', 'SU', 'Suspended'),
  ('BIND-DISCARD-TYPE', 'KB', 'Keep and bind'),
  ('BIND-DISCARD-TYPE', 'DI', 'Discard'),
  ('Z82-CURRENCY-NAME', 'EUR', 'Euro'),
  ('Z82-CURRENCY-NAME', 'USD', 'US dollar');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-copy', 'No such subscription copy'),
  ('no-routing-list', 'No such routing list'),
  ('no-claim', 'No such claim'),
  ('no-member', 'No such member'),
  ('member-exists', 'The borrower is already on the routing list'),
  ('copy-has-routing', 'The copy has routing lists'),
  ('no-budget', 'No such budget'),
  ('field-required', 'This field must be filled in'),
  ('field-invalid', 'The value of this field is not valid');
