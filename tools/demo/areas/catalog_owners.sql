-- The local owners of a catalogue record (the cataloguing client's Local owners
-- dialog): the sub-libraries that hold record 1001's holdings items. Only adds.
CREATE TABLE IF NOT EXISTS local_owner(doc INTEGER NOT NULL, sub_library TEXT NOT NULL,
  PRIMARY KEY(doc, sub_library));
INSERT OR IGNORE INTO local_owner(doc, sub_library) VALUES (1001, 'MAIN'), (1001, 'WEST');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('owner-action-unknown', 'The action is neither ADD nor DEL');
