-- The record locks of the record editor (C0110): one row per locked record key of a
-- library, with the staff user who holds it and when it was taken.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS editor_lock(library TEXT NOT NULL, lock_key TEXT NOT NULL, staff TEXT NOT NULL,
  locked_on INTEGER NOT NULL, locked_at INTEGER NOT NULL, PRIMARY KEY(library, lock_key));
