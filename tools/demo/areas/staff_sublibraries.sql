-- Permissions by sub-library: for a staff user's function, the sub-libraries where it is
-- allowed ("Y") or denied ("N"), in the order the privileges dialog lists them. Without
-- an entry for a sub-library the library-wide permission holds there. The desk clerk
-- may not lend in the children's library.
CREATE TABLE IF NOT EXISTS staff_function_sublib(user TEXT NOT NULL, function TEXT NOT NULL,
  sublibrary TEXT NOT NULL, allowed TEXT NOT NULL, position INTEGER NOT NULL,
  PRIMARY KEY(user, function, sublibrary));
INSERT OR IGNORE INTO staff_function_sublib(user, function, sublibrary, allowed, position) VALUES
  ('CLERK', 'LOAN', 'CHILD', 'N', 1);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-privilege-sublibrary', 'No permission in this sub-library'),
  ('sublibrary-unknown', 'No such sub-library'),
  ('sublibrary-flag', 'A sub-library is allowed (Y) or denied (N)'),
  ('sublibrary-twice', 'A sub-library is listed twice');
