-- The server's configuration tables of the administration client: the libraries each
-- staff user manages, the tables of each library's directories with their text and
-- version stamp, the locks staff users hold on them and how long a lock lasts. Only
-- adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS table_library(user TEXT NOT NULL, library TEXT NOT NULL, name TEXT NOT NULL,
  position INTEGER NOT NULL, PRIMARY KEY(user, library));
CREATE TABLE IF NOT EXISTS server_table(id INTEGER PRIMARY KEY, library TEXT NOT NULL, directory TEXT NOT NULL,
  name TEXT NOT NULL, description TEXT NOT NULL, stamp TEXT NOT NULL, text TEXT NOT NULL,
  UNIQUE(library, directory, name));
CREATE TABLE IF NOT EXISTS server_table_lock(table_id INTEGER PRIMARY KEY, user TEXT NOT NULL, until TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS server_table_history(library TEXT NOT NULL, directory TEXT NOT NULL,
  PRIMARY KEY(library, directory));
CREATE TABLE IF NOT EXISTS server_table_version(id INTEGER PRIMARY KEY, table_id INTEGER NOT NULL,
  user TEXT NOT NULL, stamp TEXT NOT NULL, text TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS server_table_log(id INTEGER PRIMARY KEY, table_id INTEGER NOT NULL, stamp TEXT NOT NULL,
  user TEXT NOT NULL, address TEXT NOT NULL);
INSERT OR IGNORE INTO setup(name, value) VALUES ('TABLE-LOCK-MINUTES', '60');
INSERT OR IGNORE INTO table_library(user, library, name, position) VALUES
  ('DEMO', 'DEMO', 'Vorla Demo Library', 1), ('CLERK', 'DEMO', 'Vorla Demo Library', 1);
INSERT OR IGNORE INTO server_table(id, library, directory, name, description, stamp, text) VALUES
  (1, 'DEMO', 'tab', 'tab_loan_policy', 'Loan periods by item status', '20240301090000',
   '! TABLE_KEY 1;
! HELP
!   Loan periods, renewals and fines by item status.
! END_HELP
! COL 1. 2; NUM {01=Regular loan,02=Short loan,03=Reference}; ;
!   Status;
!   Item status;
!   The item status whose loans
!   the line rules;
! COL 2. 3; NUM; ; Days; Loan days;
! COL 3. 3; NUM; ; Renewals; Renewals allowed;
! COL 4. 6; FLOAT_DOT; ; Fine; Fine per day;
! COL 5. 1; TEXT {L=Loan,S=Short loan}; ; Rule; Rule type;
! COL 6. 8; DATE; ; Changed; Last change;
! COL 7. 4; TIME; ; Closes; Closing time;
!- !-- !-- !----- ! !------- !---
01 028 003 000.50 L 20240101 1800
02 014 001 001.00 L 20240101 1800
03 007 000 002.00 S 20240215 1630
'),
  (2, 'DEMO', 'tab', 'tab_item_status', 'Item statuses', '20240301090000',
   '! Code, text
!-!!!!!!!!!!!!!!!!!!!!!!!!!!!!!
01 Regular loan
02 Short loan
03 Reference
'),
  (3, 'DEMO', 'tab', 'pc_tab_help.eng', 'Help texts of the tables', '20240302100000',
   'tab_loan_policy Loan periods, renewals and fines by item status.
tab_item_status The item statuses the desk shows.
'),
  (4, 'DEMO', 'error_eng', 'error_circ', 'Circulation error texts', '20240302100000',
   '0001 L Patron not found
0002 L Item not found
0003 L Item already on loan
'),
  (5, 'VORLA', 'error_eng', 'error_server', 'Server error texts', '20240302100000',
   '0001 E Record not found
0002 E Record locked by another user
');
-- The table directory "tab" keeps its history, with one earlier version of the item
-- statuses and its log.
INSERT OR IGNORE INTO server_table_history(library, directory) VALUES ('DEMO', 'tab');
INSERT OR IGNORE INTO server_table_version(id, table_id, user, stamp, text) VALUES
  (1, 2, 'DEMO', '20240301090000', '! Code, text
!-!!!!!!!!!!!!!!!!!!!!!!!!!!!!!
01 Regular loan
02 Short loan
03 Reference
'),
  (2, 2, 'CLERK', '20240220083000', '! Code, text
!-!!!!!!!!!!!!!!!!!!!!!!!!!!!!!
01 Regular loan
02 Short loan
');
INSERT OR IGNORE INTO server_table_log(id, table_id, stamp, user, address) VALUES
  (1, 2, '20240220080000', 'CLERK', '10.1.2.3'), (2, 2, '20240301085500', 'DEMO', '127.0.0.1');
