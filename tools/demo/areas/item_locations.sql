-- Where each desk item stands beside its sub-library: its collection, its two locations
-- and its depository, as the desk's item change sets them; and the ones an item changed
-- for a while had, which its restore puts back. Only adds: an item of an earlier
-- database has none of them.
ALTER TABLE item ADD COLUMN collection TEXT NOT NULL DEFAULT '';
ALTER TABLE item ADD COLUMN location TEXT NOT NULL DEFAULT '';
ALTER TABLE item ADD COLUMN location2 TEXT NOT NULL DEFAULT '';
ALTER TABLE item ADD COLUMN depository TEXT NOT NULL DEFAULT '';
ALTER TABLE item_change ADD COLUMN collection TEXT NOT NULL DEFAULT '';
ALTER TABLE item_change ADD COLUMN location TEXT NOT NULL DEFAULT '';
ALTER TABLE item_change ADD COLUMN location2 TEXT NOT NULL DEFAULT '';
ALTER TABLE item_change ADD COLUMN depository TEXT NOT NULL DEFAULT '';
