-- A patron keeps several addresses, each under its number (1-99): its lines (street, city,
-- country and a fifth line), postal code, four telephones, the dates it is valid between,
-- its type (1 home, 2 term-time or work) and an SMS number. The one address each patron had
-- before (patron_address, which nothing reads any more) comes over as number 1, with every
-- change made to it; P0004 gains a work address.
CREATE TABLE IF NOT EXISTS patron_addresses(patron TEXT NOT NULL, number INTEGER NOT NULL,
  street TEXT NOT NULL, city TEXT NOT NULL, country TEXT NOT NULL, extra TEXT NOT NULL DEFAULT '',
  postcode TEXT NOT NULL, phone1 TEXT NOT NULL DEFAULT '', phone2 TEXT NOT NULL DEFAULT '',
  phone3 TEXT NOT NULL DEFAULT '', phone4 TEXT NOT NULL DEFAULT '', valid_from INTEGER NOT NULL DEFAULT 0,
  valid_to INTEGER NOT NULL DEFAULT 0, type INTEGER NOT NULL DEFAULT 1, sms TEXT NOT NULL DEFAULT '',
  PRIMARY KEY(patron, number));
INSERT OR IGNORE INTO patron_addresses(patron, number, street, city, country, postcode, phone1)
  SELECT patron, 1, street, city, country, postcode, phone FROM patron_address;
INSERT OR IGNORE INTO patron_addresses(patron, number, street, city, country, postcode, phone1, type) VALUES
  ('P0004', 2, 'Northfield Works, Unit 3', 'Northfield', 'United Kingdom', 'NF4 7RS', '+44 20 7946 0024', 2);
INSERT OR IGNORE INTO reply_text(key, text) VALUES
  ('address-not-found', 'The patron has no address of that number'),
  ('address-street-needed', 'An address needs its street'),
  ('addresses-full', 'The patron has 99 addresses already');
