-- Version 2 of the demo library: the catalogue with its headings, patron
-- addresses, the staff's function permissions, the due-date table, batch
-- services with their definitions and the job manager's files, log and queue.
-- Run once on a version 1 database (new or old): it only adds tables and rows
-- that are not there, so nothing a user changed is lost. The jobs and files of
-- the job manager are dated around the day the database grows, so that its
-- pages (which show the last month) show them.
CREATE TABLE IF NOT EXISTS bib(doc INTEGER PRIMARY KEY, kind TEXT NOT NULL, title TEXT NOT NULL,
  author TEXT NOT NULL, subject TEXT NOT NULL, year INTEGER NOT NULL, publisher TEXT NOT NULL,
  place TEXT NOT NULL, language TEXT NOT NULL, script TEXT NOT NULL, isbn TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS patron_address(patron TEXT PRIMARY KEY, street TEXT NOT NULL, city TEXT NOT NULL,
  postcode TEXT NOT NULL, country TEXT NOT NULL, phone TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS staff_function(user TEXT NOT NULL, function TEXT NOT NULL, allowed TEXT NOT NULL,
  PRIMARY KEY(user, function));
-- The staff users' own details, the function tree of each module (a group row has
-- an empty function, the module's own row an empty group too) and the budget permissions.
CREATE TABLE IF NOT EXISTS staff_detail(user TEXT PRIMARY KEY, department TEXT NOT NULL, email TEXT NOT NULL,
  telephone TEXT NOT NULL, note TEXT NOT NULL, function_proxy TEXT NOT NULL, expiry_date INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS staff_function_tree(module TEXT NOT NULL, group_key TEXT NOT NULL,
  function TEXT NOT NULL, label TEXT NOT NULL, PRIMARY KEY(module, group_key, function));
CREATE TABLE IF NOT EXISTS budget_permission(user TEXT NOT NULL, sequence INTEGER NOT NULL, budget TEXT NOT NULL,
  allocation TEXT NOT NULL, transfer TEXT NOT NULL, encumbrance TEXT NOT NULL, expenditure TEXT NOT NULL,
  PRIMARY KEY(user, sequence));
CREATE TABLE IF NOT EXISTS due_date(sublibrary TEXT NOT NULL, item_status TEXT NOT NULL,
  patron_status TEXT NOT NULL, due_date INTEGER NOT NULL, due_hour INTEGER NOT NULL,
  requested_due_date INTEGER NOT NULL, requested_due_hour INTEGER NOT NULL,
  PRIMARY KEY(sublibrary, item_status, patron_status));
CREATE TABLE IF NOT EXISTS batch_service(code TEXT PRIMARY KEY, name TEXT NOT NULL, definition TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS server_file(folder TEXT NOT NULL, name TEXT NOT NULL, type TEXT NOT NULL,
  file_date INTEGER NOT NULL, file_time INTEGER NOT NULL, print_id INTEGER NOT NULL, text TEXT NOT NULL,
  PRIMARY KEY(folder, name));
CREATE TABLE IF NOT EXISTS batch_log(process_id INTEGER PRIMARY KEY, library TEXT NOT NULL,
  service TEXT NOT NULL, type TEXT NOT NULL, status TEXT NOT NULL, user TEXT NOT NULL,
  run_date INTEGER NOT NULL, run_hour INTEGER NOT NULL, output_file TEXT NOT NULL,
  parameters TEXT NOT NULL, log_text TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS batch_queue(entry INTEGER PRIMARY KEY, service TEXT NOT NULL, text TEXT NOT NULL,
  run_date INTEGER NOT NULL, run_hour INTEGER NOT NULL);

INSERT OR IGNORE INTO bib(doc, kind, title, author, subject, year, publisher, place, language, script, isbn) VALUES
  (1001, 'BOOK', 'The Quiet Shelf', 'Marlowe, Ruth', 'Libraries -- Fiction', 1998, 'Harbour Press', 'London', 'eng', 'L', '9780001007007'),
  (1002, 'BOOK', 'Rivers of the North', 'Eklund, Sven', 'Rivers -- Scandinavia', 2004, 'Nordic House', 'Oslo', 'eng', 'L', '9780001007014'),
  (1003, 'BOOK', 'A Grammar of Stone', 'Ferrante, Lucia', 'Geology', 2011, 'Quarry Books', 'Milan', 'eng', 'L', '9780001007021'),
  (1004, 'BOOK', 'Night Trains', 'Okafor, Chidi', 'Railways -- History', 2015, 'Iron Road', 'Lagos', 'eng', 'L', '9780001007028'),
  (1005, 'BOOK', 'The Long Loan', 'Marlowe, Ruth', 'Libraries -- Fiction', 2002, 'Harbour Press', 'London', 'eng', 'L', '9780001007035'),
  (1006, 'BOOK', 'Small Boats', 'Tanaka, Aiko', 'Boats -- Juvenile literature', 2019, 'Little Wave', 'Kyoto', 'eng', 'L', '9780001007042'),
  (1007, 'BOOK', 'Lighthouse Keepers', 'Byrne, Liam', 'Lighthouses -- History', 2008, 'Coastline', 'Dublin', 'eng', 'L', '9780001007049'),
  (1008, 'BOOK', 'Claims and Counterclaims', 'Weiss, Hannah', 'Law -- Evidence', 2013, 'Bench Books', 'Vienna', 'eng', 'L', '9780001007056'),
  (1009, 'BOOK', 'Rivers and Their Towns', 'Eklund, Sven', 'Rivers -- Scandinavia', 2009, 'Nordic House', 'Oslo', 'eng', 'L', '9780001007063'),
  (1010, 'BOOK', 'The Cartographer''s Daughter', 'Silva, Marta', 'Maps -- Fiction', 2017, 'Atlas & Co', 'Lisbon', 'eng', 'L', '9780001007070'),
  (1011, 'BOOK', 'Bread and Salt', 'Novak, Petra', 'Cooking, Slavic', 2012, 'Hearth', 'Prague', 'eng', 'L', '9780001007077'),
  (1012, 'BOOK', 'Stars over the Desert', 'Haddad, Omar', 'Astronomy -- Popular works', 2016, 'Skyline', 'Amman', 'eng', 'L', '9780001007084'),
  (1013, 'BOOK', 'A History of Paper', 'Lindqvist, Karin', 'Paper -- History', 2005, 'Fibre Press', 'Stockholm', 'eng', 'L', '9780001007091'),
  (1014, 'BOOK', 'Gardens of the South', 'Moreau, Claire', 'Gardens -- France', 2010, 'Verdure', 'Lyon', 'eng', 'L', '9780001007098'),
  (1015, 'BOOK', 'The Clockmaker''s Apprentice', 'Brandt, Felix', 'Clocks and watches -- Fiction', 2014, 'Gear House', 'Basel', 'eng', 'L', '9780001007105'),
  (1016, 'BOOK', 'Migrating Birds', 'Oduya, Grace', 'Birds -- Migration', 2018, 'Flyway', 'Nairobi', 'eng', 'L', '9780001007112'),
  (1017, 'BOOK', 'Salt Roads', 'Haddad, Omar', 'Trade routes -- History', 2020, 'Skyline', 'Amman', 'eng', 'L', '9780001007119'),
  (1018, 'BOOK', 'Winter Letters', 'Petrov, Anya', 'Letters -- Fiction', 2001, 'Frost Books', 'Tallinn', 'eng', 'L', '9780001007126'),
  (1019, 'BOOK', 'The Bridge Builders', 'Kowalski, Jan', 'Bridges -- Design', 2007, 'Span', 'Krakow', 'eng', 'L', '9780001007133'),
  (1020, 'BOOK', 'Understanding Tides', 'Byrne, Liam', 'Tides', 2021, 'Coastline', 'Dublin', 'eng', 'L', '9780001007140'),
  (1021, 'BOOK', 'Songs of the Valley', 'Moreau, Claire', 'Folk songs -- France', 1995, 'Verdure', 'Lyon', 'eng', 'L', '9780001007147'),
  (1022, 'BOOK', 'Kitchen Chemistry', 'Novak, Petra', 'Food -- Chemistry', 2022, 'Hearth', 'Prague', 'eng', 'L', '9780001007154'),
  (1023, 'BOOK', 'The Map Room', 'Silva, Marta', 'Maps -- History', 2023, 'Atlas & Co', 'Lisbon', 'eng', 'L', '9780001007161'),
  (1024, 'BOOK', 'Learning to Read Rivers', 'Oduya, Grace', 'Rivers -- Juvenile literature', 2020, 'Flyway', 'Nairobi', 'eng', 'L', '9780001007168'),
  (1025, 'BOOK', 'Paper Boats and Other Stories', 'Tanaka, Aiko', 'Boats -- Juvenile literature', 2021, 'Little Wave', 'Kyoto', 'eng', 'L', '9780001007175'),
  (1026, 'BOOK', 'Old Roads of Europe', 'Kowalski, Jan', 'Roads -- Europe -- History', 2003, 'Span', 'Krakow', 'eng', 'L', '9780001007182'),
  (1027, 'BOOK', 'The Art of Binding', 'Lindqvist, Karin', 'Bookbinding', 2019, 'Fibre Press', 'Stockholm', 'eng', 'L', '9780001007189'),
  (1028, 'BOOK', 'Wind and Sail', 'Byrne, Liam', 'Sailing', 2012, 'Coastline', 'Dublin', 'eng', 'L', '9780001007196'),
  (1029, 'BOOK', 'הספרייה השקטה', 'כהן, נועה', 'ספריות -- סיפורת', 2010, 'הוצאת המדף', 'תל אביב', 'heb', 'H', '9780001007203'),
  (1030, 'BOOK', 'נהרות הצפון', 'לוי, דוד', 'נהרות', 2014, 'הוצאת המדף', 'ירושלים', 'heb', 'H', '9780001007210'),
  (1031, 'BOOK', 'דקדוק של אבן', 'כהן, נועה', 'גאולוגיה', 2018, 'אבן הוצאה', 'חיפה', 'heb', 'H', '9780001007217'),
  (1032, 'BOOK', 'מכתבי חורף', 'שפירא, מרים', 'מכתבים -- סיפורת', 2006, 'הוצאת המדף', 'תל אביב', 'heb', 'H', '9780001007224'),
  (1033, 'BOOK', 'المكتبة الهادئة', 'حداد، عمر', 'المكتبات -- قصص', 2011, 'دار الأفق', 'عمان', 'ara', 'A', '9780001007231'),
  (1034, 'BOOK', 'نجوم فوق الصحراء', 'حداد، عمر', 'علم الفلك', 2016, 'دار الأفق', 'عمان', 'ara', 'A', '9780001007238'),
  (1035, 'BOOK', 'طرق الملح', 'منصور، ليلى', 'طرق التجارة -- تاريخ', 2019, 'دار النخيل', 'بيروت', 'ara', 'A', '9780001007245'),
  (1036, 'BOOK', 'حدائق الأندلس', 'منصور، ليلى', 'الحدائق -- الأندلس', 2008, 'دار النخيل', 'بيروت', 'ara', 'A', '9780001007252'),
  (1037, 'SERIAL', 'Journal of Library Practice', 'Vorla Library Association', 'Libraries -- Periodicals', 1990, 'VLA', 'London', 'eng', 'L', ''),
  (1038, 'AV', 'Voices of the Archive (audio)', 'Marlowe, Ruth', 'Oral history -- Sound recordings', 2015, 'Harbour Audio', 'London', 'eng', 'L', ''),
  (1039, 'AV', 'Rivers of the North (film)', 'Eklund, Sven', 'Rivers -- Films', 2010, 'Nordic Film', 'Oslo', 'eng', 'L', ''),
  (1040, 'BOOK', 'The Patient Reader', 'Weiss, Hannah', 'Reading', 2024, 'Bench Books', 'Vienna', 'eng', 'L', '9780001007280');
INSERT OR IGNORE INTO item(barcode, doc, seq, sublibrary, title, status, process_status, lost, claimed) VALUES
  ('B1009', 1009, 10, 'CHILD', 'Rivers and Their Towns', '01', '', 'N', 'N'),
  ('B1010', 1010, 10, 'MAIN', 'The Cartographer''s Daughter', '01', '', 'N', 'N'),
  ('B1011', 1011, 10, 'WEST', 'Bread and Salt', '01', '', 'N', 'N'),
  ('B1012', 1012, 10, 'CHILD', 'Stars over the Desert', '01', '', 'N', 'N'),
  ('B1013', 1013, 10, 'MAIN', 'A History of Paper', '01', '', 'N', 'N'),
  ('B1014', 1014, 10, 'WEST', 'Gardens of the South', '01', '', 'N', 'N'),
  ('B1015', 1015, 10, 'CHILD', 'The Clockmaker''s Apprentice', '01', '', 'N', 'N'),
  ('B1016', 1016, 10, 'MAIN', 'Migrating Birds', '01', '', 'N', 'N'),
  ('B1017', 1017, 10, 'WEST', 'Salt Roads', '01', '', 'N', 'N'),
  ('B1018', 1018, 10, 'CHILD', 'Winter Letters', '01', '', 'N', 'N'),
  ('B1019', 1019, 10, 'MAIN', 'The Bridge Builders', '01', '', 'N', 'N'),
  ('B1020', 1020, 10, 'WEST', 'Understanding Tides', '01', '', 'N', 'N'),
  ('B1021', 1021, 10, 'CHILD', 'Songs of the Valley', '01', '', 'N', 'N'),
  ('B1022', 1022, 10, 'MAIN', 'Kitchen Chemistry', '01', '', 'N', 'N'),
  ('B1023', 1023, 10, 'WEST', 'The Map Room', '01', '', 'N', 'N'),
  ('B1024', 1024, 10, 'CHILD', 'Learning to Read Rivers', '01', '', 'N', 'N'),
  ('B1025', 1025, 10, 'MAIN', 'Paper Boats and Other Stories', '01', '', 'N', 'N'),
  ('B1026', 1026, 10, 'WEST', 'Old Roads of Europe', '01', '', 'N', 'N'),
  ('B1027', 1027, 10, 'CHILD', 'The Art of Binding', '01', '', 'N', 'N'),
  ('B1028', 1028, 10, 'MAIN', 'Wind and Sail', '01', '', 'N', 'N'),
  ('B1029', 1029, 10, 'WEST', 'הספרייה השקטה', '01', '', 'N', 'N'),
  ('B1030', 1030, 10, 'CHILD', 'נהרות הצפון', '01', '', 'N', 'N'),
  ('B1031', 1031, 10, 'MAIN', 'דקדוק של אבן', '01', '', 'N', 'N'),
  ('B1032', 1032, 10, 'WEST', 'מכתבי חורף', '01', '', 'N', 'N'),
  ('B1033', 1033, 10, 'CHILD', 'المكتبة الهادئة', '01', '', 'N', 'N'),
  ('B1034', 1034, 10, 'MAIN', 'نجوم فوق الصحراء', '01', '', 'N', 'N'),
  ('B1035', 1035, 10, 'WEST', 'طرق الملح', '01', '', 'N', 'N'),
  ('B1036', 1036, 10, 'CHILD', 'حدائق الأندلس', '01', '', 'N', 'N'),
  ('B1037', 1037, 10, 'MAIN', 'Journal of Library Practice', '01', '', 'N', 'N'),
  ('B1037-20', 1037, 20, 'CHILD', 'Journal of Library Practice', '01', '', 'N', 'N'),
  ('B1037-30', 1037, 30, 'MAIN', 'Journal of Library Practice', '01', '', 'N', 'N'),
  ('B1038', 1038, 10, 'WEST', 'Voices of the Archive (audio)', '02', '', 'N', 'N'),
  ('B1039', 1039, 10, 'CHILD', 'Rivers of the North (film)', '02', '', 'N', 'N'),
  ('B1040', 1040, 10, 'MAIN', 'The Patient Reader', '01', '', 'N', 'N');
INSERT OR IGNORE INTO patron_address(patron, street, city, postcode, country, phone) VALUES
  ('P0001', '12 Mill Lane', 'Eastbridge', 'EB1 4QT', 'United Kingdom', '+44 20 7946 0011'),
  ('P0002', '3 Harbour Row', 'Westhaven', 'WH2 8LP', 'United Kingdom', '+44 20 7946 0012'),
  ('P0003', '77 Orchard Street', 'Eastbridge', 'EB3 1AA', 'United Kingdom', '+44 20 7946 0013'),
  ('P0004', 'Flat 5, 20 Station Road', 'Northfield', 'NF1 2BC', 'United Kingdom', '+44 20 7946 0014');
INSERT OR IGNORE INTO staff(user, name, privileges) VALUES
  ('CATALOG', 'Cataloguing Librarian', 'SEARCH CATALOG');
INSERT OR IGNORE INTO staff_function(user, function, allowed) VALUES
  ('CLERK', 'LOAN', 'Y'), ('CLERK', 'RETURN', 'Y'), ('CLERK', 'RENEW', 'Y'), ('CLERK', 'PATRON-EDIT', 'N'),
  ('CLERK', 'CASH', 'N'), ('CATALOG', 'SEARCH', 'Y'), ('CATALOG', 'CATALOG-EDIT', 'Y'),
  ('CATALOG', 'LOAN', 'N');
INSERT OR IGNORE INTO staff_detail(user, department, email, telephone, note, function_proxy, expiry_date) VALUES
  ('DEMO', 'Administration', 'demo@demo.example', '+44 20 7946 0100', '', '', 20991231),
  ('CLERK', 'Circulation desk', 'clerk@demo.example', '+44 20 7946 0101', 'Evening shifts', '', 20991231),
  ('CATALOG', 'Cataloguing', 'catalog@demo.example', '+44 20 7946 0102', '', '', 20991231);
INSERT OR IGNORE INTO staff_function_tree(module, group_key, function, label) VALUES
  ('PELVO', '', '', 'Circulation'), ('CAT', '', '', 'Cataloguing'), ('ITEMS', '', '', 'Items'),
  ('PELVO', 'CIRC', '', 'Circulation desk'), ('PELVO', 'CIRC', 'LOAN', 'Lend items'),
  ('PELVO', 'CIRC', 'RETURN', 'Return items'), ('PELVO', 'CIRC', 'RENEW', 'Renew loans'),
  ('PELVO', 'PATRON', '', 'Patrons'), ('PELVO', 'PATRON', 'PATRON-EDIT', 'Change patron records'),
  ('PELVO', 'PATRON', 'CASH', 'Take payments'),
  ('CAT', 'CATALOG', '', 'Catalogue'), ('CAT', 'CATALOG', 'SEARCH', 'Search the catalogue'),
  ('CAT', 'CATALOG', 'CATALOG-EDIT', 'Change catalogue records'),
  ('ITEMS', 'ITEM', '', 'Items'), ('ITEMS', 'ITEM', 'ITEM-EDIT', 'Change item records'),
  ('ITEMS', 'ITEM', 'ITEM-DELETE', 'Delete items');
INSERT OR IGNORE INTO budget_permission(user, sequence, budget, allocation, transfer, encumbrance, expenditure) VALUES
  ('DEMO', 1, 'BOOKS-2024', 'Y', 'Y', 'Y', 'Y'), ('CATALOG', 1, 'SERIALS-2024', 'N', 'N', 'Y', 'Y');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('STAFF-FUNCTION', 'LOAN', 'Lend items'), ('STAFF-FUNCTION', 'RETURN', 'Return items'),
  ('STAFF-FUNCTION', 'RENEW', 'Renew loans'), ('STAFF-FUNCTION', 'PATRON-EDIT', 'Change patron records'),
  ('STAFF-FUNCTION', 'CASH', 'Take payments'), ('STAFF-FUNCTION', 'SEARCH', 'Search the catalogue'),
  ('STAFF-FUNCTION', 'CATALOG-EDIT', 'Change catalogue records'),
  ('SEARCH-FIND-CODES', 'WRD', 'Words anywhere'), ('SEARCH-FIND-CODES', 'WTI', 'Words in the title'),
  ('SEARCH-FIND-CODES', 'WAU', 'Words in the author'), ('SEARCH-FIND-CODES', 'WSU', 'Words in the subject'),
  ('SEARCH-FIND-CODES', 'WYR', 'Year'), ('SEARCH-FIND-CODES', 'ISBN', 'ISBN'),
  ('SEARCH-FIND-FIX-CODES', 'WTI', 'Title'), ('SEARCH-FIND-FIX-CODES', 'WAU', 'Author'),
  ('SEARCH-FIND-FIX-CODES', 'WYR', 'Year'),
  ('SEARCH-BROWSE-CODES', 'TIT', 'Titles'), ('SEARCH-BROWSE-CODES', 'AUT', 'Authors'),
  ('SEARCH-BROWSE-CODES', 'SUB', 'Subjects'),
  ('SEARCH-FORMAT-CODES', '001', 'Full record'), ('SEARCH-FORMAT-CODES', '002', 'Citation'),
  ('ADM-LIBRARY-BY-PASS', 'DEMO', 'Vorla Demo Library'),
  ('SUB-LIBRARY', 'MAIN', 'Main Library'), ('SUB-LIBRARY', 'WEST', 'West Branch'),
  ('SUB-LIBRARY', 'CHILD', 'Children''s Library');
INSERT OR IGNORE INTO batch_service(code, name, definition) VALUES
  ('cir-overdue', 'Overdue letters',
   '<?xml version="1.0"?>' || char(10) || '<service>' || char(10) || '<title>Overdue letters</title>' || char(10) ||
   '<proc>p-cir-overdue</proc>' || char(10) ||
   '<control>' || char(10) || '<edit>' || char(10) || '<label>Sub-library</label>' || char(10) ||
   '<argname>P1</argname>' || char(10) || '<default>MAIN</default>' || char(10) || '</edit>' || char(10) ||
   '</control>' || char(10) ||
   '<control>' || char(10) || '<edit>' || char(10) || '<label>Days overdue</label>' || char(10) ||
   '<argname>P2</argname>' || char(10) || '<default>7</default>' || char(10) || '</edit>' || char(10) ||
   '</control>' || char(10) || '</service>' || char(10)),
  ('cir-stats', 'Circulation statistics',
   '<?xml version="1.0"?>' || char(10) || '<service>' || char(10) || '<title>Circulation statistics</title>' ||
   char(10) || '<proc>p-cir-stats</proc>' || char(10) ||
   '<control>' || char(10) || '<edit>' || char(10) || '<label>From (yyyymmdd)</label>' || char(10) ||
   '<argname>P1</argname>' || char(10) || '<default>20240101</default>' || char(10) || '</edit>' || char(10) ||
   '</control>' || char(10) ||
   '<control>' || char(10) || '<edit>' || char(10) || '<label>To (yyyymmdd)</label>' || char(10) ||
   '<argname>P2</argname>' || char(10) || '<default>20241231</default>' || char(10) || '</edit>' || char(10) ||
   '</control>' || char(10) || '</service>' || char(10));
INSERT OR IGNORE INTO server_file(folder, name, type, file_date, file_time, print_id, text) VALUES
  ('print', 'overdue-letters-MAIN.txt', 'P', CAST(strftime('%Y%m%d', 'now', '-2 days') AS INTEGER), 915, 101,
   'Overdue letters, Main Library' || char(10) || 'Ada Reader: The Long Loan, due 01.02.2024' || char(10)),
  ('print', 'circulation-stats-2024.txt', 'P', CAST(strftime('%Y%m%d', 'now', '-1 days') AS INTEGER), 1730, 102,
   'Circulation statistics 2024' || char(10) || 'Loans: 2  Returns: 0' || char(10)),
  ('scratch', 'patron-export.txt', 'F', CAST(strftime('%Y%m%d', 'now', '-1 days') AS INTEGER), 1000, 0,
   'P0001 Ada Reader' || char(10) || 'P0002 Ben Blocked' || char(10));
INSERT OR IGNORE INTO batch_log(process_id, library, service, type, status, user, run_date, run_hour,
  output_file, parameters, log_text) VALUES
  (101, 'DEMO', 'p-cir-overdue', 'CIRC', 'OK', 'DEMO', CAST(strftime('%Y%m%d', 'now', '-2 days') AS INTEGER), 9, 'print/overdue-letters-MAIN.txt',
   'p-cir-overdue,MAIN,7', 'Started 09:15' || char(10) || '1 letter written' || char(10) || 'Ended 09:16'),
  (102, 'DEMO', 'p-cir-stats', 'CIRC', 'OK', 'DEMO', CAST(strftime('%Y%m%d', 'now', '-1 days') AS INTEGER), 17, 'print/circulation-stats-2024.txt',
   'p-cir-stats,20240101,20241231', 'Started 17:30' || char(10) || 'Ended 17:31');
INSERT OR IGNORE INTO batch_queue(entry, service, text, run_date, run_hour) VALUES
  (1, 'p-cir-overdue', 'Overdue letters, West Branch', CAST(strftime('%Y%m%d', 'now', '+1 days') AS INTEGER), 6);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-reporting-centre', 'The demo library has no reporting centre'),
  ('record-not-found', 'Record not found'),
  ('due-before-today', 'The due date is before today'),
  ('staff-exists', 'A staff user of that name exists already'),
  ('staff-is-proxy', 'Other staff users act through this user: change them first'),
  ('staff-administrator', 'The library administrator cannot be deleted'),
  ('function-unknown', 'No such function in this module'),
  ('budget-code-missing', 'Give the budget code'),
  ('file-not-found', 'No such file on the server'),
  ('service-unknown', 'No such batch service'),
  ('set-not-found', 'The result set no longer exists'),
  ('no-match', 'No records match');
