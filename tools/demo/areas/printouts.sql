-- The printouts the server composes (order, cancellation and claim letters, order
-- information sheets, budget and transaction printouts, booking slips, invoices, arrival
-- slips, copy labels and catalogue records printed on the server): each numbered here,
-- its text kept in server_file's "print" folder under "<kind>-<number>.txt".
CREATE TABLE IF NOT EXISTS printout(id INTEGER PRIMARY KEY AUTOINCREMENT, kind TEXT NOT NULL,
  subject TEXT NOT NULL, made_date INTEGER NOT NULL, made_time INTEGER NOT NULL);
INSERT OR IGNORE INTO reply_text(key, text) VALUES ('no-edi-error', 'No such EDI error');
