-- What the RFID tag of each item would hold after the tag operations the desks asked
-- for (the demo drives no reader): secured ('Y') after a return, not after a loan, and
-- the day its data were last written. The printout-form editor's field labels per
-- interface language. Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS item_tag(doc INTEGER NOT NULL, seq INTEGER NOT NULL, secured TEXT NOT NULL,
  written_date INTEGER NOT NULL, reader TEXT NOT NULL, PRIMARY KEY(doc, seq));
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('rfid-no-reader', 'No RFID reader address was given'),
  ('field-list-not-found', 'There is no field list for this interface language');
-- Each line: the element name in 32 characters, a separator, the label.
INSERT OR IGNORE INTO server_file(folder, name, type, file_date, file_time, print_id, text) VALUES
  ('scratch', 'xsl_creator.eng', 'F', 20240301, 900, 0,
   '! Printout elements and their labels' || char(10) ||
   'sub-library-address              Sub-library address' || char(10) ||
   'z302-address                     Patron address' || char(10) ||
   'z72-vendor-address               Vendor address' || char(10) ||
   'transfer-library-address         Transfer library address' || char(10) ||
   'z30-barcode                      Item barcode' || char(10) ||
   'z13-title                        Title' || char(10) ||
   'z13-author                       Author' || char(10) ||
   'z36-due-date                     Due date' || char(10)),
  ('scratch', 'xsl_creator.ara', 'F', 20240301, 900, 0,
   '! عناصر المطبوعات وتسمياتها' || char(10) ||
   'sub-library-address              عنوان المكتبة الفرعية' || char(10) ||
   'z302-address                     عنوان المستفيد' || char(10) ||
   'z72-vendor-address               عنوان المورد' || char(10) ||
   'transfer-library-address         عنوان مكتبة النقل' || char(10) ||
   'z30-barcode                      رمز النسخة' || char(10) ||
   'z13-title                        العنوان' || char(10) ||
   'z13-author                       المؤلف' || char(10) ||
   'z36-due-date                     تاريخ الإرجاع' || char(10));
