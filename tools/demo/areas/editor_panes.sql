-- The panes around the record editors: holdings records of a catalogue record,
-- its digital objects and the history of every stored change. Only adds.
CREATE TABLE IF NOT EXISTS catalog_holding(hol_doc INTEGER PRIMARY KEY, lib TEXT NOT NULL, doc INTEGER NOT NULL,
  own_text TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS catalog_object(doc INTEGER NOT NULL, seq INTEGER NOT NULL, title TEXT NOT NULL,
  default_flag TEXT NOT NULL DEFAULT '', address TEXT NOT NULL, PRIMARY KEY(doc, seq));
CREATE TABLE IF NOT EXISTS catalog_history(id INTEGER PRIMARY KEY, doc INTEGER NOT NULL, stamp TEXT NOT NULL,
  action TEXT NOT NULL, fields INTEGER NOT NULL);
-- Every record the cataloguing client stores leaves a line of its history.
CREATE TRIGGER IF NOT EXISTS catalog_record_added AFTER INSERT ON catalog_record BEGIN
  INSERT INTO catalog_history(doc, stamp, action, fields)
    VALUES (NEW.doc, strftime('%Y-%m-%d %H:%M:%S', 'now'), 'NEW', NEW.fields);
END;
CREATE TRIGGER IF NOT EXISTS catalog_record_changed AFTER UPDATE ON catalog_record BEGIN
  INSERT INTO catalog_history(doc, stamp, action, fields)
    VALUES (NEW.doc, strftime('%Y-%m-%d %H:%M:%S', 'now'), 'UPDATE', NEW.fields);
END;
INSERT OR IGNORE INTO catalog_history(id, doc, stamp, action, fields) VALUES
  (1, 1001, '2026-01-12 09:30:00', 'NEW', 6),
  (2, 1001, '2026-03-02 14:05:00', 'UPDATE', 7);
INSERT OR IGNORE INTO catalog_holding(hol_doc, lib, doc, own_text) VALUES
  (900001, 'DEMO', 1001, 'Main stacks'),
  (900002, 'DEMO', 1001, 'Reference room'),
  (900003, 'DEMOA', 1001, 'Branch library');
INSERT OR IGNORE INTO catalog_object(doc, seq, title, default_flag, address) VALUES
  (1001, 1, 'Cover', '', 'https://example.org/demo/1001/cover.jpg'),
  (1001, 2, 'Table of contents', 'X', 'https://example.org/demo/1001/contents.pdf');
-- The history's orders and a value list of the field forms.
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('REC-HISTORY-SORT', 'DATE-TIME', 'By date and time'),
  ('REC-HISTORY-SORT', 'ACTION', 'By action'),
  ('LANGUAGE', 'chi', 'Chinese'),
  ('LANGUAGE', 'eng', 'English'),
  ('LANGUAGE', 'fre', 'French'),
  ('LANGUAGE', 'ger', 'German'),
  ('LANGUAGE', 'ita', 'Italian'),
  ('LANGUAGE', 'spa', 'Spanish');
-- The demo library's table package, fetched by the cataloguing client when the
-- library is chosen: its version line, then each file after its marker: the
-- library's tables (those the demo set-up writes until this package comes, but
-- 008 edited only in its form), the screen files of 008 and 245 and a help
-- page. The permission table comes plain; the client stores it in its
-- protected form.
INSERT OR IGNORE INTO server_file(folder, name, type, file_date, file_time, print_id, text) VALUES
  ('scratch', 'cat_tab.pck', 'F', 20261218, 900, 0,
   '2026-12-18 demo tables' || char(10) ||
   'PKC_FILE_BEGIN codes.eng' || char(10) ||
   '! Tag codes of the demo catalogue' || char(10) ||
   'LDR   N N Y N Leader          L Leader of the record' || char(10) ||
   '008   N Y Y N Fixed data      L Fixed-length data elements' || char(10) ||
   '020   N N N N ISBN            L International Standard Book Number' || char(10) ||
   '100   N N N N Author          L Main entry, personal name' || char(10) ||
   '245   N N N N Title           L Title statement' || char(10) ||
   '260   N N N N Imprint         L Publication, distribution' || char(10) ||
   '500   N N N N Note            L General note' || char(10) ||
   '650   N N N N Subject         L Subject added entry, topical term' || char(10) ||
   'PKC_FILE_BEGIN scancode.dat' || char(10) ||
   '! Indexes of the demo catalogue' || char(10) ||
   'BASES                       DEMO' || char(10) ||
   '100### abcdq                AUT' || char(10) ||
   '700### abcdq                AUT' || char(10) ||
   '650### avxyz                SUB' || char(10) ||
   '245### abnp                 TIT' || char(10) ||
   'PKC_FILE_BEGIN tag_text.dat' || char(10) ||
   '! Texts of subfields' || char(10) ||
   '245 10 L c [by the author]' || char(10) ||
   '500    L a Includes index.//a general note' || char(10) ||
   '500    L a Includes bibliographical references.' || char(10) ||
   'PKC_FILE_BEGIN formats.eng' || char(10) ||
   '! Formats of a record' || char(10) ||
   'BK L Books' || char(10) ||
   'SE L Serials' || char(10) ||
   'VM L Visual materials' || char(10) ||
   'PKC_FILE_BEGIN fix_doc.eng' || char(10) ||
   '! Fix routines' || char(10) ||
   'FIXSP L N Remove double blanks' || char(10) ||
   'FIXNW L Y Fill a new record' || char(10) ||
   'PKC_FILE_BEGIN permission.dat' || char(10) ||
   'CLERK      245   Y' || char(10) ||
   'PKC_FILE_BEGIN 008_XX.eng' || char(10) ||
   '^1^^^^^^^^^ _6____   ^2^^^^^^^^^ _1' || char(10) ||
   '^3^^^^^^^^^ _4__     ^4^^^^^^^^^ _4__' || char(10) ||
   '^5^^^^^^^^^ _3_' || char(10) ||
   '^6^^^^^^^^^ _17______________' || char(10) ||
   '^7^^^^^^^^^ _3_' || char(10) ||
   '^8^^^^^^^^^ _1       ^9^^^^^^^^^ _1' || char(10) ||
   '###' || char(10) ||
   '! The fixed-length data elements of a book' || char(10) ||
   'D 261218s        xx            000 0 und d' || char(10) ||
   '^1=Entered' || char(10) ||
   '^2=Date type' || char(10) ||
   '^3=Date 1' || char(10) ||
   '^4=Date 2' || char(10) ||
   '^5=Place' || char(10) ||
   '^6=Coded data' || char(10) ||
   '^7=Language%%LANGUAGE' || char(10) ||
   '^8=Modified' || char(10) ||
   '^9=Source' || char(10) ||
   'PKC_FILE_BEGIN 245_XX.eng' || char(10) ||
   '    ^1^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^^ ^2^^^^^^^^^^^^^^^^^^^^^^^' || char(10) ||
   '$2_ _30_______________________________ _20____________________' || char(10) ||
   '    ^3^^^^^^^^^^^^^^^^^^^^^^^^^^^^^' || char(10) ||
   '    _40___________________________________' || char(10) ||
   '###' || char(10) || 'F abc' || char(10) || '^1=Title' || char(10) || '^2=Remainder of title' || char(10) ||
   '^3=Statement of responsibility' || char(10) ||
   'PKC_FILE_BEGIN 245_XX_eng.html' || char(10) ||
   '<html><body><h3>245 Title statement</h3><p>The title of the work as it appears on the item.</p></body></html>' || char(10));
