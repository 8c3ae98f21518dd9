-- Course reserve: two courses of the Main Library (one holding the documents of B1001
-- and B1002), and the library's common pool (course sequence 0) holding B1003's.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS course(library TEXT NOT NULL, number TEXT NOT NULL, seq INTEGER NOT NULL,
  name TEXT NOT NULL, instructor TEXT NOT NULL DEFAULT '', department TEXT NOT NULL DEFAULT '',
  unit TEXT NOT NULL DEFAULT '', from_date INTEGER NOT NULL DEFAULT 0, to_date INTEGER NOT NULL DEFAULT 0,
  period TEXT NOT NULL DEFAULT '', students INTEGER NOT NULL DEFAULT 0, weekly_hours TEXT NOT NULL DEFAULT '',
  note TEXT NOT NULL DEFAULT '', all_instructors TEXT NOT NULL DEFAULT 'N', PRIMARY KEY(library, number, seq));
CREATE TABLE IF NOT EXISTS course_doc(id INTEGER PRIMARY KEY, library TEXT NOT NULL, number TEXT NOT NULL,
  seq INTEGER NOT NULL, cat_doc INTEGER NOT NULL, base TEXT NOT NULL DEFAULT 'DEMO',
  suppressed TEXT NOT NULL DEFAULT 'N', note1 TEXT NOT NULL DEFAULT '', note2 TEXT NOT NULL DEFAULT '',
  note3 TEXT NOT NULL DEFAULT '', note4 TEXT NOT NULL DEFAULT '', url TEXT NOT NULL DEFAULT '',
  copyright TEXT NOT NULL DEFAULT '', provider TEXT NOT NULL DEFAULT '', fee_type TEXT NOT NULL DEFAULT '',
  cost TEXT NOT NULL DEFAULT '', home_number TEXT NOT NULL DEFAULT '', home_seq INTEGER NOT NULL DEFAULT 0);
INSERT OR IGNORE INTO course(library, number, seq, name, instructor, department, unit, from_date, to_date,
  period, students, weekly_hours, note) VALUES
  ('DEMO', 'HIST101', 1, 'Rivers and Settlements', 'Lark, Ann', 'HISTORY', 'MAIN', 20270111, 20270611,
   'SPRING', 24, '4', 'Read the first two chapters before week two.'),
  ('DEMO', 'LIT200', 1, 'Northern Poetry', 'Vale, Tomas', 'LITERATURE', 'MAIN', 20270111, 20270611,
   'SPRING', 18, '2', ''),
  ('DEMO', 'POOL', 0, 'Common pool', '', '', 'MAIN', 0, 0, '', 0, '', '');
INSERT OR IGNORE INTO course_doc(id, library, number, seq, cat_doc, note1, copyright, provider, fee_type, cost)
  VALUES (1, 'DEMO', 'HIST101', 1, 1001, 'Chapters 1 and 2', 'Y', 'Vorla Press', 'FREE', '0.00'),
  (2, 'DEMO', 'HIST101', 1, 1002, '', 'N', '', '', ''),
  (3, 'DEMO', 'POOL', 0, 1003, '', 'N', '', '', '');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('course-not-found', 'No such course'),
  ('course-exists', 'A course with this number exists already'),
  ('course-field', 'The course needs a number and a name'),
  ('course-pool', 'The common pool cannot be deleted'),
  ('course-doc-not-found', 'No such document in the course'),
  ('course-doc-exists', 'The document is in the course already'),
  ('course-no-home', 'The document came into the pool from no course'),
  ('course-no-file', 'No course file of this name');
