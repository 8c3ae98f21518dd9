-- The errors that vendors' EDI messages raised and the messages of order triggers.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.

CREATE TABLE IF NOT EXISTS acq_edi_error(number INTEGER PRIMARY KEY, second INTEGER NOT NULL, type TEXT NOT NULL,
  doc INTEGER NOT NULL, seq INTEGER NOT NULL, vendor TEXT NOT NULL, invoice TEXT NOT NULL, third INTEGER NOT NULL,
  message_date INTEGER NOT NULL, text TEXT NOT NULL);
INSERT OR IGNORE INTO acq_edi_error(number, second, type, doc, seq, vendor, invoice, third, message_date, text) VALUES
  (101, 1, 'O', 1002, 1, 'HARBOUR', '', 0, 20260112, 'Order response: title out of print'),
  (102, 1, 'I', 0, 0, 'HARBOUR', 'INV-1001', 1, 20260114, 'Invoice line names no known order'),
  (103, 2, 'O', 1007, 1, 'NORDIC', '', 0, 20260115, 'Order response: price changed to 31.00'),
  (104, 1, 'D', 0, 0, 'NORDIC', '', 0, 20260116, 'Despatch advice <unknown> line & no order');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('MUREK-EDI-TYPE', 'O', 'Order responses'),
  ('MUREK-EDI-TYPE', 'I', 'Invoices'),
  ('MUREK-EDI-TYPE', 'D', 'Despatch advices');

CREATE TABLE IF NOT EXISTS acq_trigger_message(id INTEGER PRIMARY KEY, kind TEXT NOT NULL, doc INTEGER NOT NULL,
  seq INTEGER NOT NULL, text TEXT NOT NULL, trigger_date INTEGER NOT NULL, active TEXT NOT NULL);
INSERT OR IGNORE INTO acq_trigger_message(id, kind, doc, seq, text, trigger_date, active) VALUES
  (1, 'O', 1002, 1, 'CLAIM VENDOR', 20260120, 'Y'),
  (2, 'O', 1007, 1, 'RENEW SUBSCR.', 20260201, 'Y'),
  (3, 'S', 1007, 0, 'CHECK ISSUES', 20260205, 'Y');
