-- A note of each catalogue record added, changed or removed, however it was written
-- (a service, a script, another connection), so that the server's word index re-reads
-- those records alone. One note a record: a later change takes a new number.
CREATE TABLE IF NOT EXISTS bib_change(id INTEGER PRIMARY KEY AUTOINCREMENT, doc INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS bib_change_by_doc ON bib_change(doc);
CREATE TRIGGER IF NOT EXISTS bib_change_insert AFTER INSERT ON bib BEGIN
  DELETE FROM bib_change WHERE doc = NEW.doc;
  INSERT INTO bib_change(doc) VALUES (NEW.doc);
END;
CREATE TRIGGER IF NOT EXISTS bib_change_update AFTER UPDATE ON bib BEGIN
  DELETE FROM bib_change WHERE doc IN (OLD.doc, NEW.doc);
  INSERT INTO bib_change(doc) VALUES (OLD.doc);
  INSERT INTO bib_change(doc) SELECT NEW.doc WHERE NEW.doc <> OLD.doc;
END;
CREATE TRIGGER IF NOT EXISTS bib_change_delete AFTER DELETE ON bib BEGIN
  DELETE FROM bib_change WHERE doc = OLD.doc;
  INSERT INTO bib_change(doc) VALUES (OLD.doc);
END;
