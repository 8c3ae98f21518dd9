-- Record conversion on the server: every conversion run the demo answered.
CREATE TABLE IF NOT EXISTS convert_run (
  id INTEGER PRIMARY KEY,
  file TEXT NOT NULL,
  procedure TEXT NOT NULL
);
