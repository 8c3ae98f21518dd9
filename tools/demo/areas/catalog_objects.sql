-- The digital objects of the catalogue's Items tab: each object of
-- catalog_object (editor_panes) may have its full description here, and the
-- code lists of the object form. Only adds.
CREATE TABLE IF NOT EXISTS catalog_object_body(doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  thumbnail TEXT NOT NULL DEFAULT 'N', idx TEXT NOT NULL DEFAULT 'N', stored_file TEXT NOT NULL DEFAULT '',
  body TEXT NOT NULL, PRIMARY KEY(doc, seq));
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('OBJECT-STORAGE-PATH', 'objects', 'Objects of the library'),
  ('OBJECT-STORAGE-PATH', 'images', 'Pictures'),
  ('OBJECT-EXTENSION', 'pdf', 'PDF document'),
  ('OBJECT-EXTENSION', 'jpg', 'JPEG picture'),
  ('OBJECT-EXTENSION', 'png', 'PNG picture'),
  ('OBJECT-EXTENSION', 'txt', 'Text'),
  ('OBJECT-EXTENSION', 'htm', 'Web page'),
  ('OBJECT-USAGE-TYPE', 'VIEW', 'Viewing'),
  ('OBJECT-USAGE-TYPE', 'THUMBNAIL', 'Thumbnail'),
  ('OBJECT-USAGE-TYPE', 'TOC', 'Table of contents'),
  ('OBJECT-CHAR-SET', 'UTF-8', 'Unicode (UTF-8)'),
  ('OBJECT-CHAR-SET', 'ISO-8859-1', 'Latin 1'),
  ('OBJECT-RESOLUTION', '72', '72 dpi'),
  ('OBJECT-RESOLUTION', '300', '300 dpi'),
  ('OBJECT-COPYRIGHT-OWNER', 'LIBRARY', 'The library'),
  ('OBJECT-COPYRIGHT-OWNER', 'PUBLISHER', 'The publisher'),
  ('OBJECT-COPYRIGHT-TYPE', 'FREE', 'Free to use'),
  ('OBJECT-COPYRIGHT-TYPE', 'LICENSED', 'Licensed'),
  ('OBJECT-COPY-NOTICE-TYPE', 'SCREEN', 'On the screen'),
  ('OBJECT-COPY-NOTICE-TYPE', 'PRINT', 'On printouts');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('object-not-found', 'No such digital object'),
  ('object-title-missing', 'The object needs a title'),
  ('object-needs-content', 'The object needs a stored file or a URL'),
  ('object-file-not-uploaded', 'The file was not uploaded'),
  ('object-file-not-stored', 'No such file in the storage area'),
  ('object-file-saved', 'The file belongs to a saved object'),
  ('object-storage-path', 'The storage path is not a plain folder name');
