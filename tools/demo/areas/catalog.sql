-- The demo library's catalog tables and samples. Only adds: CREATE TABLE IF NOT
-- EXISTS, INSERT OR IGNORE.
-- Records stored by the cataloguing client, as the document block it sent
-- (records of the bib table not stored here are composed from their row).
CREATE TABLE IF NOT EXISTS catalog_record(doc INTEGER PRIMARY KEY, fields INTEGER NOT NULL, block TEXT NOT NULL);
-- Each staff user's copy of a record as the server last gave or took it: a record
-- stored since by another is "changed on the server" for that copy.
CREATE TABLE IF NOT EXISTS catalog_record_seen(user TEXT NOT NULL, doc INTEGER NOT NULL, block TEXT NOT NULL,
                                               PRIMARY KEY(user, doc));
-- The messages of each check, by the check key its reply carried.
CREATE TABLE IF NOT EXISTS catalog_check(check_key TEXT PRIMARY KEY, messages TEXT NOT NULL);
-- The administrative library whose items the catalogue's records link to.
INSERT OR IGNORE INTO library(code, name, kind) VALUES ('DEMOA', 'Vorla Demo Administration', 'ADM');
INSERT OR IGNORE INTO setup(name, value) VALUES
  ('TAB100-MARC-TYPE', '1'),
  ('TAB100-GND-AUT', 'N');
-- A record in Chinese script.
INSERT OR IGNORE INTO bib(doc, kind, title, author, subject, year, publisher, place, language, script, isbn) VALUES
  (1041, 'BOOK', '红楼梦', '曹雪芹', '中国小说', 1982, '人民文学出版社', '北京', 'chi', 'C', '9787020002207');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('bad-record', 'The record sent is damaged'),
  ('record-too-big', 'The record is too big to be stored');
