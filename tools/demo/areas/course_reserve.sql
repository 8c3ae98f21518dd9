-- Putting a document on a course's reserve: the find codes of the common find dialog
-- (the library definitions' list A, in this order) and the sort orders of a course's
-- document list. Only adds: INSERT OR IGNORE.
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('COMMON-FIND-CODES', 'WRD', 'Words anywhere'), ('COMMON-FIND-CODES', 'WTI', 'Words in the title'),
  ('COMMON-FIND-CODES', 'WAU', 'Words in the author'), ('COMMON-FIND-CODES', 'WSU', 'Words in the subject'),
  ('COMMON-FIND-CODES', 'ISBN', 'ISBN'), ('COMMON-FIND-CODES', 'BAR', 'Item barcode'),
  ('COMMON-FIND-CODES', 'ADM', 'Document number'),
  ('COURSE-DOC-SORT-TYPE', 'TITLE', 'By title'), ('COURSE-DOC-SORT-TYPE', 'DOCUMENT', 'By document number'),
  ('COURSE-DOC-SORT-TYPE', 'ADDED', 'Newest first');
