-- The cataloguer changes the items of the records she catalogues (the item forms of the
-- cataloguing client: new items, their changes and bindings), which the server's
-- ITEM-EDIT function covers; deleting items stays with the library administrator. The
-- staff function list names both item functions. A permission already set stays.
INSERT OR IGNORE INTO staff_function(user, function, allowed) VALUES ('CATALOG', 'ITEM-EDIT', 'Y');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('STAFF-FUNCTION', 'ITEM-EDIT', 'Change item records'), ('STAFF-FUNCTION', 'ITEM-DELETE', 'Delete items');
