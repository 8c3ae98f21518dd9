-- General invoices, their lines and the claims of orders. Only adds: CREATE TABLE IF NOT
-- EXISTS, INSERT OR IGNORE. Amounts in hundredths; a record's image is its wire record.

-- The general invoice's record (an invoice without one shows its defaults) and its lines.
CREATE TABLE IF NOT EXISTS acq_invoice_record(vendor TEXT NOT NULL, number TEXT NOT NULL, image TEXT NOT NULL,
  PRIMARY KEY(vendor, number));
CREATE TABLE IF NOT EXISTS acq_invoice_line(vendor TEXT NOT NULL, number TEXT NOT NULL, line INTEGER NOT NULL,
  doc INTEGER NOT NULL, seq INTEGER NOT NULL, sign TEXT NOT NULL, net INTEGER NOT NULL, total INTEGER NOT NULL,
  units INTEGER NOT NULL, image TEXT NOT NULL, PRIMARY KEY(vendor, number, line));
-- The claims of an order.
CREATE TABLE IF NOT EXISTS acq_claim(doc INTEGER NOT NULL, seq INTEGER NOT NULL, claim INTEGER NOT NULL,
  claim_date INTEGER NOT NULL, claim_text TEXT NOT NULL, reply_date INTEGER NOT NULL, reply_text TEXT NOT NULL,
  expected INTEGER NOT NULL, format TEXT NOT NULL, PRIMARY KEY(doc, seq, claim));
INSERT OR IGNORE INTO acq_claim(doc, seq, claim, claim_date, claim_text, reply_date, reply_text, expected, format)
  VALUES (1007, 1, 1, 20260301, 'The March issue has not arrived', 0, '', 0, '01');

INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-invoice', 'No such invoice'),
  ('no-invoice-line', 'No such invoice line'),
  ('invoice-exists', 'The vendor already has this invoice'),
  ('invoice-number-empty', 'The new invoice number is empty'),
  ('invoice-ratio', 'The ratio cannot be below 0'),
  ('invoice-line-amount', 'The net amount cannot be below 0'),
  ('invoice-line-again', 'The order is already invoiced on'),
  ('no-claim', 'No such claim'),
  ('claim-date', 'A claim needs its date'),
  ('claim-format', 'A claim needs a letter format');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('MUREK_INVOICE_TYPE', 'R', 'Regular'), ('MUREK_INVOICE_TYPE', 'P', 'Prepayment'),
  ('MUREK_INVOICE_STATUS', 'O', 'Open'), ('MUREK_INVOICE_STATUS', 'A', 'Approved'),
  ('MUREK_INVOICE_STATUS', 'C', 'Closed'),
  ('MUREK_PAYMENT_STATUS', 'N', 'Not paid'), ('MUREK_PAYMENT_STATUS', 'P', 'Paid'),
  ('MUREK_APPROVAL_DEPARTMENT', 'ACQ', 'Acquisitions'), ('MUREK_APPROVAL_DEPARTMENT', 'FIN', 'Finance'),
  ('VAT-CODE', 'STD', 'Standard rate'), ('VAT-CODE', 'RED', 'Reduced rate'), ('VAT-CODE', 'NIL', 'No VAT'),
  ('VAT-RECEIVER', 'TAX OFFICE', 'The tax office'),
  ('VENDOR-CURRENCY-NAME', 'EUR', 'Euro'), ('VENDOR-CURRENCY-NAME', 'SEK', 'Swedish krona'),
  ('INV-SORT-TYPE', 'INV-1-D', 'Newest invoice first'), ('INV-SORT-TYPE', 'INV-1-A', 'Oldest invoice first'),
  ('MUREK-CLAIM-FORMAT', '01', 'First claim'), ('MUREK-CLAIM-FORMAT', '02', 'Second claim'),
  ('MUREK-CLAIM-FORMAT', '03', 'Final claim'),
  ('VENDOR-CLAIM-REPLY', 'SHIPPED', 'Shipped'), ('VENDOR-CLAIM-REPLY', 'DELAYED', 'Delayed by the publisher');
