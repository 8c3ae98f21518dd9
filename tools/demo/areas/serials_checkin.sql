-- Serial check-in: the expected and arrived issues of the quarterly 1007 (a group
-- holds the copies of one issue), the check-in sort types and the library's check-in set-up. Only adds.
CREATE TABLE IF NOT EXISTS ser_issue(doc INTEGER NOT NULL, item INTEGER NOT NULL,
  barcode TEXT NOT NULL DEFAULT '', sublibrary TEXT NOT NULL DEFAULT '', collection TEXT NOT NULL DEFAULT '',
  material TEXT NOT NULL DEFAULT 'ISSUE', item_status TEXT NOT NULL DEFAULT '01',
  process_status TEXT NOT NULL DEFAULT '', issue_date INTEGER NOT NULL DEFAULT 0,
  expected_date INTEGER NOT NULL DEFAULT 0, arrival_date INTEGER NOT NULL DEFAULT 0,
  location_type TEXT NOT NULL DEFAULT '', location TEXT NOT NULL DEFAULT '',
  location2_type TEXT NOT NULL DEFAULT '', location2 TEXT NOT NULL DEFAULT '',
  temp_location TEXT NOT NULL DEFAULT 'N', pages TEXT NOT NULL DEFAULT '', opac_note TEXT NOT NULL DEFAULT '',
  internal_note TEXT NOT NULL DEFAULT '', checkin_note TEXT NOT NULL DEFAULT '',
  description TEXT NOT NULL DEFAULT '',
  -- the enumeration levels A to H and chronology levels I to M, each ended by "|"
  levels TEXT NOT NULL DEFAULT '', supp_index TEXT NOT NULL DEFAULT '', gap TEXT NOT NULL DEFAULT '',
  hol_link INTEGER NOT NULL DEFAULT 0, link85x_type TEXT NOT NULL DEFAULT '', link85x INTEGER NOT NULL DEFAULT 0,
  vendor TEXT NOT NULL DEFAULT '', grp INTEGER NOT NULL DEFAULT 0,
  PRIMARY KEY(doc, item));
-- What an arrival or un-arrival did, in the words the activity log shows.
CREATE TABLE IF NOT EXISTS ser_activity(id INTEGER PRIMARY KEY, doc INTEGER NOT NULL, item INTEGER NOT NULL,
  text TEXT NOT NULL);

INSERT OR IGNORE INTO ser_issue(doc, item, barcode, sublibrary, collection, issue_date, expected_date, arrival_date,
  location, description, levels, vendor, grp) VALUES
  (1007, 1, 'SER-1007-01', 'MAIN', 'GEN', 20260115, 20260201, 20260203, 'PER LIG', 'Vol. 12, no. 1 (2026 winter)',
   '12|1||||||||2026|winter||||', 'NORDIC', 1),
  (1007, 2, 'SER-1007-02', 'MAIN', 'GEN', 20260415, 20260501, 20260506, 'PER LIG', 'Vol. 12, no. 2 (2026 spring)',
   '12|2||||||||2026|spring||||', 'NORDIC', 2),
  (1007, 3, '', 'MAIN', 'GEN', 20260715, 20260801, 0, 'PER LIG', 'Vol. 12, no. 3 (2026 summer)',
   '12|3||||||||2026|summer||||', 'NORDIC', 3),
  (1007, 4, '', 'MAIN', 'GEN', 20261015, 20261101, 0, 'PER LIG', 'Vol. 12, no. 4 (2026 autumn)',
   '12|4||||||||2026|autumn||||', 'NORDIC', 4),
  (1007, 5, '', 'WEST', 'GEN', 20260715, 20260801, 0, 'PER LIG', 'Vol. 12, no. 3 (2026 summer)',
   '12|3||||||||2026|summer||||', 'NORDIC', 3),
  (1007, 6, '', 'WEST', 'GEN', 20261015, 20261101, 0, 'PER LIG', 'Vol. 12, no. 4 (2026 autumn)',
   '12|4||||||||2026|autumn||||', 'NORDIC', 4);

INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('SERIAL-CHK-SORT-TYPE', 'SERIAL', 'Issue date, newest first'),
  ('SERIAL-CHK-SORT-TYPE', 'EXPECTED', 'Expected date'),
  ('SERIAL-CHK-SORT-TYPE', 'SUBLIB', 'Sub-library'),
  ('SERIAL-GRP-SORT-TYPE', 'SERIAL', 'Group order'),
  ('ITEM-MATERIAL', 'ISSUE', 'Issue'),
  ('ITEM-PROCESS_STATUS', 'BD', 'At the bindery'),
  ('ITEM-LOCATION-TYPE', '0', 'Library of Congress'),
  ('ITEM-LOCATION-TYPE', '8', 'Other scheme');
INSERT OR IGNORE INTO setup(name, value) VALUES
  ('TAB100-UPDATE-BARCODE', 'Y'),
  ('SERIAL-CHECK-IN-THROUGH-FORM', 'N');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('no-issue', 'No such issue'),
  ('issue-arrived', 'The issue has already arrived'),
  ('issue-not-arrived', 'The issue has not arrived'),
  ('barcode-taken', 'Another item has this barcode');
