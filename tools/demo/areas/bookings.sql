-- The bookings of the demo library: a copy booked for a patron over a span of wall-clock
-- time (dates yyyymmdd, times hhmm), widened by its head and tail times; the pickup
-- places of bookings; Ada's (P0001) booking of B1002 next week.
-- Only adds: CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS booking(id INTEGER PRIMARY KEY, doc INTEGER NOT NULL, seq INTEGER NOT NULL,
  booking_seq INTEGER NOT NULL, patron TEXT NOT NULL, start_date INTEGER NOT NULL, start_time INTEGER NOT NULL,
  end_date INTEGER NOT NULL, end_time INTEGER NOT NULL, head TEXT NOT NULL DEFAULT '0000',
  tail TEXT NOT NULL DEFAULT '0000', pickup TEXT, pickup_sub TEXT, return_loc TEXT, return_sub TEXT, note1 TEXT,
  note2 TEXT, delivery TEXT NOT NULL DEFAULT 'N', delivery_method TEXT, any_item TEXT NOT NULL DEFAULT 'N',
  status TEXT NOT NULL DEFAULT 'A', UNIQUE(doc, seq, booking_seq));
INSERT OR IGNORE INTO booking(id, doc, seq, booking_seq, patron, start_date, start_time, end_date, end_time, pickup,
  pickup_sub, return_loc, return_sub, note1, note2) VALUES
  (9001, 1002, 10, 1, 'P0001', CAST(strftime('%Y%m%d', 'now', '+7 days') AS INTEGER), 900,
   CAST(strftime('%Y%m%d', 'now', '+8 days') AS INTEGER), 1700, 'MAIN', 'Front desk', '', '', 'For the seminar', '');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('BOOKING-PICKUP-LOCATION', 'MAIN', 'Main Library'), ('BOOKING-PICKUP-LOCATION', 'WEST', 'West Branch'),
  ('DELIVERY-METHOD', 'P', 'By post'), ('DELIVERY-METHOD', 'C', 'By courier');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('booking-overlap', 'The copy is booked by another patron'),
  ('booking-overlap-line', 'Booked from %s to %s'),
  ('booking-no-start', 'A booking needs a start date'),
  ('booking-bad-span', 'The booking ends before it starts'),
  ('booking-bad-pickup', 'Not a pickup place for bookings'),
  ('booking-bad-time', 'Not a time of day (hhmm)'),
  ('booking-not-stored', 'The booking could not be stored');
INSERT OR IGNORE INTO reply_text(key, text) VALUES ('booking-not-found', 'No such booking');
INSERT OR IGNORE INTO code_table(name, code, text) VALUES
  ('ACTIVE-BOOKING', 'N', 'Waiting or delivered'), ('ACTIVE-BOOKING', 'Y', 'Lent'),
  ('PICKUP-LOCATION', 'MAIN', 'Main Library'), ('PICKUP-LOCATION', 'WEST', 'West Branch');
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('booking-not-begun', 'The booking begins only on'),
  ('booking-item-on-loan', 'The copy is on loan'),
  ('booking-lent', 'The booking is lent already'),
  ('booking-no-copy', 'No other copy of the title is free over the booking''s span');
