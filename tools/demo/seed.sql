-- The demo library: one library (DEMO) with three sub-libraries, staff, patrons,
-- items, loans and holds that reach the desk's common paths. Staff passwords are
-- not here: the server sets each one's salted hash from its demo-password setting.
INSERT INTO library(code, name, kind) VALUES ('DEMO', 'Vorla Demo Library', 'BIB');
INSERT INTO sublibrary(code, name) VALUES
  ('MAIN', 'Main Library'), ('WEST', 'West Branch'), ('CHILD', 'Children''s Library');
INSERT INTO setup(name, value) VALUES
  ('TAB100-ITEM-BARCODE-OR-CALL-NO', 'B'),
  ('TAB100-UNION-LIBRARY', 'N'),
  ('TAB100-CREATE-SCAN-JOB', 'Y');
INSERT INTO staff(user, name, privileges) VALUES
  ('DEMO', 'Demo Librarian', 'ALL'),
  ('CLERK', 'Desk Clerk', 'LOAN RETURN');
-- status: patron status code; may_borrow N: the patron may not borrow at all;
-- block_code/block_text: a block staff may override.
INSERT INTO patron(id, barcode, name, title, status, verification, email, balance, may_borrow, block_code, block_text) VALUES
  ('P0001', 'PB0001', 'Ada Reader', 'Ms', '01', 'ada', 'ada@demo.example', 0, 'Y', '', ''),
  ('P0002', 'PB0002', 'Ben Blocked', 'Mr', '01', 'ben', 'ben@demo.example', 12.50, 'Y', '02', 'Unpaid fines over the limit'),
  ('P0003', 'PB0003', 'Cora Barred', 'Ms', '09', 'cora', 'cora@demo.example', 0, 'N', 'EXP', 'Registration expired'),
  ('P0004', 'PB0004', 'Dan Holder', 'Mr', '02', 'dan', 'dan@demo.example', 0, 'Y', '', '');
-- item status: loan rule key; process status: blank when on the shelf.
INSERT INTO item(barcode, doc, seq, sublibrary, title, status, process_status, lost, claimed) VALUES
  ('B1001', 1001, 10, 'MAIN', 'The Quiet Shelf', '01', '', 'N', 'N'),
  ('B1002', 1002, 10, 'MAIN', 'Rivers of the North', '01', '', 'N', 'N'),
  ('B1003', 1003, 10, 'MAIN', 'A Grammar of Stone', '01', '', 'N', 'N'),
  ('B1004', 1004, 10, 'WEST', 'Night Trains', '01', '', 'Y', 'N'),
  ('B1005', 1005, 10, 'WEST', 'The Long Loan', '01', '', 'N', 'N'),
  ('B1006', 1006, 10, 'CHILD', 'Small Boats', '02', '', 'N', 'N'),
  ('B1007', 1007, 10, 'MAIN', 'Lighthouse Keepers', '01', '', 'N', 'N'),
  ('B1008', 1008, 10, 'WEST', 'Claims and Counterclaims', '01', '', 'N', 'Y');
-- B1005 is overdue with Ada; B1006 is on loan to Ada with a hold for Dan;
-- B1003 waits on the hold shelf for Dan; B1007 is requested by Dan; B1008 is
-- claimed returned by a patron.
INSERT INTO loan(patron, doc, seq, loan_date, due_date, due_hour, note) VALUES
  ('P0001', 1005, 10, 20240101, 20240201, 2359, ''),
  ('P0001', 1006, 10, 20240301, 20991231, 2359, '');
INSERT INTO hold(patron, doc, seq, status, pickup) VALUES
  ('P0004', 1006, 10, 'W', 'MAIN'),
  ('P0004', 1003, 10, 'S', 'MAIN'),
  ('P0004', 1007, 10, 'W', 'MAIN');
INSERT INTO loan_rule(item_status, patron_status, days) VALUES
  ('01', '01', 28), ('01', '02', 21), ('02', '01', 14), ('02', '02', 14);
INSERT INTO code_table(name, code, text) VALUES
  ('PATRON-STATUS', '01', 'Adult'), ('PATRON-STATUS', '02', 'Student'), ('PATRON-STATUS', '09', 'Barred'),
  ('ITEM-STATUS', '01', 'Regular loan'), ('ITEM-STATUS', '02', 'Short loan'),
  ('SEARCH-PRINT-FORMATS', '001', 'Full record'), ('SEARCH-PRINT-FORMATS', '002', 'Brief citation'),
  ('SEARCH-PRINT-FORMATS', '004', 'Union catalogue exchange'),
  ('SEARCH-SORT-CODES', 'AUTH', 'Author'), ('SEARCH-SORT-CODES', 'TITL', 'Title'),
  ('SEARCH-SORT-CODES', 'YEAR', 'Year'),
  ('OBJECT-TYPE', 'BOOK', 'Book'), ('OBJECT-TYPE', 'MAP', 'Map'),
  ('OBJECT-RESOLUTION', '300', '300 dpi'), ('OBJECT-RESOLUTION', '600', '600 dpi'),
  ('OBJECT-COLOUR', 'C', 'Colour'), ('OBJECT-COLOUR', 'G', 'Greyscale'),
  ('PELVO_LOGGER_TYPE', 'LO', 'Loan'), ('PELVO_LOGGER_TYPE', 'RE', 'Return'),
  ('PELVO_LOGGER_TYPE', 'MN', 'Note by staff'), ('PELVO_LOGGER_TYPE_MANUAL', 'MN', 'Note by staff'),
  ('TRIGGER-DEPARTMENT', 'ACQ', 'Acquisitions'), ('TRIGGER-DEPARTMENT', 'CIRC', 'Circulation'),
  ('TRIGGER-ITEM-SORT-TYPE', 'DATE', 'By date'), ('TRIGGER-ITEM-SORT-TYPE', 'DEPT', 'By department');
INSERT INTO reply_text(key, text) VALUES
  ('bad-login', 'Staff user or password is not valid'),
  ('no-privilege', 'Staff user has no permission for this function'),
  ('not-served', 'The demo server does not serve this request'),
  ('bad-length', 'Request record is not of its service''s length'),
  ('patron-not-found', 'Patron not found'),
  ('item-not-found', 'Item barcode not found'),
  ('not-on-loan', 'Item is not on loan'),
  ('blocked', 'The patron has blocks'),
  ('loan-denied', 'Patron may not borrow'),
  ('loaned', 'Item lent'),
  ('returned', 'Item returned'),
  ('password-changed', 'Password changed'),
  ('password-empty', 'The new password may not be empty'),
  ('variable-unknown', 'Set-up variable not defined');
INSERT INTO panel(key, html) VALUES
  ('return', '<html><body><h3>Returned</h3><p>%TITLE%</p><p>Patron: %PATRON%</p><p>Due: %DUE%, returned: %RETURNED%</p>%HOLD%</body></html>'),
  ('hold', '<p><b>Hold for %HOLDPATRON%: put the item on the hold shelf of %PICKUP%.</b></p>');
