-- The desk clerk stores catalogue records (the server's CATALOG-EDIT function), so that
-- the cataloguing tables' restricted example (the clerk edits the title alone) can be
-- tried to the end: his changed title is sent and kept. A permission already set for
-- him stays as it is.
INSERT OR IGNORE INTO staff_function(user, function, allowed) VALUES ('CLERK', 'CATALOG-EDIT', 'Y');
