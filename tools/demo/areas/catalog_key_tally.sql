-- How many keys each list of the catalogue's index holds under each beginning (a key's
-- first five letters): a heading's place is counted from these and the keys of its own
-- beginning. The server keeps it with the keys, and counts it once for a file filed
-- before it was kept.
CREATE TABLE IF NOT EXISTS catalog_key_tally(list TEXT NOT NULL, start TEXT NOT NULL, keys INTEGER NOT NULL,
                                             PRIMARY KEY(list, start));
