-- Indexes for the look-ups the services make by something other than a table's key, so
-- that a library of a hundred thousand records and years of loans answers as quickly as
-- the sample does (tools/demo/large_library.py grows one). Only adds: CREATE INDEX IF NOT
-- EXISTS.
CREATE INDEX IF NOT EXISTS loan_by_patron ON loan(patron, due_date);
CREATE INDEX IF NOT EXISTS loan_history_by_item ON loan_history(doc, seq, loan_date);
CREATE INDEX IF NOT EXISTS loan_history_by_patron ON loan_history(patron, loan_date);
CREATE INDEX IF NOT EXISTS hold_by_item ON hold(doc, seq, status);
CREATE INDEX IF NOT EXISTS hold_by_patron ON hold(patron);
CREATE INDEX IF NOT EXISTS bib_by_title ON bib(title);
CREATE INDEX IF NOT EXISTS bib_by_author ON bib(author);
CREATE INDEX IF NOT EXISTS bib_by_subject ON bib(subject);
CREATE INDEX IF NOT EXISTS acq_order_by_number ON acq_order(upper(order_number));
CREATE INDEX IF NOT EXISTS acq_order_by_vendor ON acq_order(vendor, status);
CREATE INDEX IF NOT EXISTS ser_copy_by_order ON ser_copy(order_number);
