-- Indexes for the look-ups of a large library's day that the first ones left reading a whole
-- table (tools/demo/large_library.py grows one). Only adds: CREATE INDEX IF NOT EXISTS.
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
-- Tables the large library script does not grow but a library's years do: the item forms by
-- barcode, the interlibrary requests by status and their messages and log by request, the
-- invoice lines by the order they price, the printouts by the day they were made (their
-- removal after a day), the bookings by patron.
-- One column each, so that the rows of one value still come in the table's own order.
CREATE INDEX IF NOT EXISTS item_form_by_barcode ON item_form(barcode);
CREATE INDEX IF NOT EXISTS ill_request_by_status ON ill_request(status);
CREATE INDEX IF NOT EXISTS ill_message_by_request ON ill_message(request);
CREATE INDEX IF NOT EXISTS ill_log_by_request ON ill_log(request);
CREATE INDEX IF NOT EXISTS acq_invoice_line_by_order ON acq_invoice_line(doc);
CREATE INDEX IF NOT EXISTS printout_by_date ON printout(made_date);
CREATE INDEX IF NOT EXISTS booking_by_patron ON booking(patron);
