-- The day each booking was made, for the booking list's opening-date filter; the
-- bookings made before this area came count as made the day before. Only adds:
-- CREATE TABLE IF NOT EXISTS, INSERT OR IGNORE.
CREATE TABLE IF NOT EXISTS booking_opened(booking INTEGER PRIMARY KEY, open_date INTEGER NOT NULL);
INSERT OR IGNORE INTO booking_opened(booking, open_date)
  SELECT id, CAST(strftime('%Y%m%d', 'now', '-1 days') AS INTEGER) FROM booking;
