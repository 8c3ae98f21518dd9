-- The server's own refusals: a login refused after repeated failures, and a
-- request carrying a character no client field holds.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('login-refused', 'Too many failed logins: try again later'),
  ('bad-character', 'The request holds a character no field may hold (NUL)');
