-- The demo library's catalog tables and samples. Only adds: CREATE TABLE IF NOT
-- EXISTS, INSERT OR IGNORE.
-- Documents as the cataloguing client sends them: lines, each a four-digit
-- length (of the line alone) and the line (tag, script character, text).
CREATE TABLE IF NOT EXISTS catalog_document(doc INTEGER PRIMARY KEY, block TEXT NOT NULL,
  locked TEXT NOT NULL DEFAULT 'N');
INSERT OR IGNORE INTO catalog_document(doc, block)
  SELECT doc,
    '0008FMT  LBK'
    || printf('%04d', length(CAST('245  L$$a' || title AS BLOB))) || '245  L$$a' || title
    || printf('%04d', length(CAST('100  L$$a' || COALESCE(author, '') AS BLOB))) || '100  L$$a' || COALESCE(author, '')
  FROM bib;
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('document-not-found', 'Document not found'),
  ('document-damaged', 'The document''s lines are damaged');
