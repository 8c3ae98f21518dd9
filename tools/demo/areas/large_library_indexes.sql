-- Indexes (and a tally) for the look-ups of a large library's day that the first ones left
-- reading a whole table (tools/demo/large_library.py grows one). Only adds: CREATE ... IF NOT EXISTS.
--
-- The patron list in name order: a patron's place (the surname, then the given names, in
-- capitals), the expression the service pages by (DemoPatronServices.cpp), then the
-- identifier.
CREATE INDEX IF NOT EXISTS patron_by_name_order ON patron(
  CASE WHEN rtrim(trim(replace(replace(replace(replace(replace(replace(replace(replace(replace(upper(name), ',', ' '), char(9), ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' ')), replace(trim(replace(replace(replace(replace(replace(replace(replace(replace(replace(upper(name), ',', ' '), char(9), ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' ')), ' ', '')) = '' THEN trim(replace(replace(replace(replace(replace(replace(replace(replace(replace(upper(name), ',', ' '), char(9), ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' ')) ELSE substr(trim(replace(replace(replace(replace(replace(replace(replace(replace(replace(upper(name), ',', ' '), char(9), ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' ')), length(rtrim(trim(replace(replace(replace(replace(replace(replace(replace(replace(replace(upper(name), ',', ' '), char(9), ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' ')), replace(trim(replace(replace(replace(replace(replace(replace(replace(replace(replace(upper(name), ',', ' '), char(9), ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' ')), ' ', ''))) + 1) || ' ' || rtrim(rtrim(trim(replace(replace(replace(replace(replace(replace(replace(replace(replace(upper(name), ',', ' '), char(9), ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' ')), replace(trim(replace(replace(replace(replace(replace(replace(replace(replace(replace(upper(name), ',', ' '), char(9), ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' '), '  ', ' ')), ' ', '')), ' ') END,
  id);
-- The catalogue's index keys that hold a question mark (the common find's words may begin
-- behind one), few in any catalogue.
CREATE INDEX IF NOT EXISTS catalog_key_with_mark ON catalog_key(list) WHERE instr(key, '?') > 0;
-- How many keys each list of the catalogue's index holds under each beginning (a key's
-- first five letters): a heading's place is counted from these and the keys of its own
-- beginning. The server keeps it with the keys, and counts it once for a file filed
-- before it was kept.
CREATE TABLE IF NOT EXISTS catalog_key_tally(list TEXT NOT NULL, start TEXT NOT NULL, keys INTEGER NOT NULL,
                                             PRIMARY KEY(list, start));
