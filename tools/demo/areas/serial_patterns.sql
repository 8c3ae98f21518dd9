-- Serial prediction patterns: caption entries (853-855) and level entries (863-865) kept
-- with a title's administrative record, the templates new entries start from and the code
-- lists of the pattern forms. Captions, units, continuity and values are joined by the
-- unit separator, a caption template's fields by the record separator. Only adds.
CREATE TABLE IF NOT EXISTS ser_caption(library TEXT NOT NULL, doc INTEGER NOT NULL, tag TEXT NOT NULL,
  link INTEGER NOT NULL, frequency TEXT NOT NULL DEFAULT '', calendar TEXT NOT NULL DEFAULT '',
  captions TEXT NOT NULL DEFAULT '', units TEXT NOT NULL DEFAULT '', continuity TEXT NOT NULL DEFAULT '',
  reg_mode TEXT NOT NULL DEFAULT '', reg_type TEXT NOT NULL DEFAULT '', regularity TEXT NOT NULL DEFAULT '',
  PRIMARY KEY(library, doc, tag, link));
CREATE TABLE IF NOT EXISTS ser_level(library TEXT NOT NULL, doc INTEGER NOT NULL, type TEXT NOT NULL,
  link INTEGER NOT NULL, copy INTEGER NOT NULL, level_tag TEXT NOT NULL DEFAULT '',
  caption_tag TEXT NOT NULL DEFAULT '', vals TEXT NOT NULL DEFAULT '', start_date INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(library, doc, type, link, copy));
CREATE TABLE IF NOT EXISTS ser_pattern_template(kind TEXT NOT NULL, code TEXT NOT NULL, name TEXT NOT NULL,
  body TEXT NOT NULL, PRIMARY KEY(kind, code));

-- The demo title's quarterly pattern: volumes of four numbers, a new volume each January.
INSERT OR IGNORE INTO ser_caption(library, doc, tag, link, frequency, calendar, captions, units, continuity) VALUES
  ('DEMOA', 1007, '853', 1, 'q', '01', 'v.no.(year)(month)', '4', 'r');
INSERT OR IGNORE INTO ser_level(library, doc, type, link, copy, level_tag, caption_tag, vals, start_date) VALUES
  ('DEMOA', 1007, '3', 1, 0, '863', '853', '121', 20260115);

INSERT OR IGNORE INTO ser_pattern_template(kind, code, name, body) VALUES
  ('CAPT', '853M1', 'Monthly, twelve numbers a volume', 'm01v.no.(year)(month)12r'),
  ('CAPT', '853Q1', 'Quarterly, four numbers a volume', 'q01v.no.(year)(month)4r'),
  ('CAPT', '853MS', 'Monthly without July and August', '1001v.no.(year)(month)10rom07,08'),
  ('LVLX', '863V1', 'Volume 1, number 1', '11');

INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('SERIAL-PATTERN-FREQ', 'd', 'Daily'),
  ('SERIAL-PATTERN-FREQ', 'w', 'Weekly'),
  ('SERIAL-PATTERN-FREQ', 'e', 'Every two weeks'),
  ('SERIAL-PATTERN-FREQ', 's', 'Twice a month'),
  ('SERIAL-PATTERN-FREQ', 'm', 'Monthly'),
  ('SERIAL-PATTERN-FREQ', 'b', 'Every two months'),
  ('SERIAL-PATTERN-FREQ', 'q', 'Quarterly'),
  ('SERIAL-PATTERN-FREQ', 't', 'Three times a year'),
  ('SERIAL-PATTERN-FREQ', 'f', 'Twice a year'),
  ('SERIAL-PATTERN-FREQ', 'a', 'Yearly'),
  ('SERIAL-PATTERN-FREQ', 'g', 'Every two years'),
  ('SERIAL-PATTERN-CONT', 'r', 'Restarts'),
  ('SERIAL-PATTERN-CONT', 'c', 'Continues'),
  ('SERIAL-PTRN-REG-MODE', 'r', 'Regular'),
  ('SERIAL-PTRN-REG-MODE', 'i', 'Irregular'),
  ('SERIAL-PTRN-REG-TYPE', 'o', 'Omitted'),
  ('SERIAL-PTRN-REG-TYPE', 'c', 'Combined'),
  ('SERIAL-PATTERN-TYPE', '3', 'Basic unit'),
  ('SERIAL-PATTERN-TYPE', '4', 'Supplement'),
  ('SERIAL-PATTERN-TYPE', '5', 'Index'),
  ('SERIAL-PATTERN-LINK', '1', 'Link 1'),
  ('SERIAL-PATTERN-LINK', '2', 'Link 2'),
  ('SERIAL-PATTERN-LINK', '3', 'Link 3'),
  ('SERIAL-PATTERN-COPY', '0', 'Every copy'),
  ('SERIAL-PATTERN-COPY', '1', 'Copy 1'),
  ('SERIAL-PATTERN-COPY', '2', 'Copy 2');
