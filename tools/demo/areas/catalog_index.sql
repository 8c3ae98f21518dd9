-- The catalogue's word index and headings, kept in the file so that a server started
-- again finds them as it left them: each list's keys with their records ("F0" to "F6"
-- the words of each searched field, "TIT", "AUT", "SUB" and "WRD" the headings), the
-- records as they were filed (what a changed record is taken out from), and the last
-- note of bib_change applied. A file without a mark row has never been filed.
CREATE TABLE IF NOT EXISTS catalog_key(list TEXT NOT NULL, key TEXT NOT NULL, text TEXT NOT NULL,
                                       docs TEXT NOT NULL, PRIMARY KEY(list, key));
CREATE TABLE IF NOT EXISTS catalog_filed(doc INTEGER PRIMARY KEY, kind TEXT, title TEXT, author TEXT,
                                         subject TEXT, year INTEGER, publisher TEXT, place TEXT,
                                         language TEXT, isbn TEXT);
CREATE TABLE IF NOT EXISTS catalog_mark(id INTEGER PRIMARY KEY CHECK (id = 1), applied INTEGER NOT NULL);
