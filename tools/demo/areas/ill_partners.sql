-- The interlibrary partners' administration: the copyright state of borrowing
-- requests, the supplier terms partners offer by default, and their code lists. Only adds.
CREATE TABLE IF NOT EXISTS ill_copyright(number INTEGER PRIMARY KEY, flag TEXT NOT NULL, status INTEGER NOT NULL,
  payment TEXT NOT NULL DEFAULT '', approval TEXT NOT NULL DEFAULT '', note TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS ill_partner_terms(partner TEXT PRIMARY KEY, protocol TEXT NOT NULL,
  supply_days INTEGER NOT NULL, expiry INTEGER NOT NULL, delivery_delay INTEGER NOT NULL,
  letter_format INTEGER NOT NULL, customer_id TEXT NOT NULL DEFAULT '', keywords TEXT NOT NULL DEFAULT '',
  copyright_agreement TEXT NOT NULL DEFAULT 'N', local_price INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS ill_supplier_terms(request INTEGER NOT NULL, sequence INTEGER NOT NULL,
  supply_days INTEGER NOT NULL, expiry INTEGER NOT NULL, delivery_delay INTEGER NOT NULL,
  letter_format INTEGER NOT NULL, customer_id TEXT NOT NULL, keywords1 TEXT NOT NULL, keywords2 TEXT NOT NULL,
  copyright_agreement TEXT NOT NULL, copyright_block TEXT NOT NULL, local_price INTEGER NOT NULL,
  shelving TEXT NOT NULL, reference TEXT NOT NULL, note TEXT NOT NULL, circulation_note TEXT NOT NULL,
  PRIMARY KEY(request, sequence));

INSERT OR IGNORE INTO ill_copyright(number, flag, status, payment, approval, note) VALUES
  (1002, 'E', 0, '', '', ''), (1003, 'E', 5, 'N', '', '');
INSERT OR IGNORE INTO ill_partner_terms(partner, protocol, supply_days, expiry, delivery_delay, letter_format,
  customer_id, keywords, copyright_agreement, local_price) VALUES
  ('NORDLIB', 'SLNP', 14, 30, 2, 1, '', '', 'Y', 1250),
  ('WESTLIB', 'ISO', 10, 21, 3, 7, '', '', 'N', 800),
  ('BRITLIB', 'BL', 7, 14, 2, 7, '', 'LOAN COPY', 'Y', 1500);
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('COPYRIGHT-STATUS', '00', 'Not checked'), ('COPYRIGHT-STATUS', '5', 'Within the fair-use limit'),
  ('COPYRIGHT-STATUS', '10', 'Fee to be paid'), ('COPYRIGHT-STATUS', '20', 'Fee paid'),
  ('COPYRIGHT-PAY-STATUS', 'N', 'Not paid'), ('COPYRIGHT-PAY-STATUS', 'P', 'Paid'),
  ('NORREL-LETTER-TYPE', '01', 'Letter'), ('NORREL-LETTER-TYPE', '07', 'E-mail'),
  ('BL-KEYWORDS', 'LOAN', 'Loan of the item'), ('BL-KEYWORDS', 'COPY', 'Photocopy'),
  ('BL-KEYWORDS', 'URGENT', 'Urgent request'), ('BL-KEYWORDS', 'COLOUR', 'Colour copy');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('NORREL-PARTNER', 'NORDLIB', 'Nordic Library'), ('NORREL-PARTNER', 'WESTLIB', 'West Library'),
  ('NORREL-P-PARTNER', 'NORDLIB', 'Nordic Library'), ('NORREL-P-PARTNER', 'WESTLIB', 'West Library'),
  ('NORREL-PARTNER', 'BRITLIB', 'British lending service'),
  ('NORREL-P-PARTNER', 'BRITLIB', 'British lending service');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('ill-partner-not-found', 'No such interlibrary partner');
