-- Serial issue schedules: one per title, the issues a schedule predicts computed by the
-- server; the time units the schedule form picks from. Only adds.
CREATE TABLE IF NOT EXISTS ser_schedule(doc INTEGER PRIMARY KEY, text TEXT NOT NULL DEFAULT '',
  note TEXT NOT NULL DEFAULT '', chronology TEXT NOT NULL DEFAULT '', enum_a TEXT NOT NULL DEFAULT '',
  enum_c TEXT NOT NULL DEFAULT '', enum_b INTEGER NOT NULL DEFAULT 0, issue_date INTEGER NOT NULL DEFAULT 0,
  volume_period INTEGER NOT NULL DEFAULT 0, volume_unit TEXT NOT NULL DEFAULT '',
  per_volume INTEGER NOT NULL DEFAULT 0, over_volume INTEGER NOT NULL DEFAULT 0,
  interval_count INTEGER NOT NULL DEFAULT 0, interval_unit TEXT NOT NULL DEFAULT '',
  -- the 24 issue labels, separated by the unit separator
  labels TEXT NOT NULL DEFAULT '');

INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('TIME-TYPE', 'D', 'Day'),
  ('TIME-TYPE', 'W', 'Week'),
  ('TIME-TYPE', 'M', 'Month'),
  ('TIME-TYPE', 'Y', 'Year');
