#!/usr/bin/env python3
"""Grows a demo library database into a large library, for measuring how the suite's
roads cost as the library grows: 100,000 bibliographic records, 200,000 items, 50,000
patrons, 500,000 loan-history rows, 20,000 orders and 1,000 serial subscriptions, all
made from one seed, so that the same seed makes the same rows (--scale 10: ten times each).

    large_library.py --server build/default/tools/demo/vorla-demo-server --db big.sqlite
    large_library.py --db an-existing-demo.sqlite          (grows a database in place)
    large_library.py --server ... --db sample.sqlite --sample  (the sample alone, made the same way)
    large_library.py --server ... --db huge.sqlite --scale 10  (1,000,000 records, 2,000,000 items, ...)

With --server and a --db that does not exist yet, the demo server makes the database
first (its schema, the sample library and every area script), so that the sample's
patrons, items and records stay as they are and every road that runs on the sample runs
on the large library too; with --server, the server is started once more at the end, to
file the grown catalogue into the index it keeps in the file. The large library's rows
take numbers of their own above the sample's (records from 200001, past the holdings'
900001 to 910000; patrons L000001, items LB0000001, orders L-2025-000001), so they never
meet a sample row. Grows a database once: a second run is refused. Takes some 10-20 s
(some 4-5 minutes with --scale 10); it is run by hand (or by the benchmarks that ask for
it), never by the normal test run.
"""
import argparse
import os
import random
import sqlite3
import subprocess
import sys
import tempfile
import time

# The large library's rows; --scale multiplies each (10 makes a library ten times larger).
SIZES = {"records": 100_000, "items": 200_000, "patrons": 50_000, "history": 500_000, "orders": 20_000,
         "subscriptions": 1_000}
FIRST_DOC = 200_001
# The sample's holdings records are numbered from 900001: a library that grows that far leaves
# those numbers (and some room above them) to them.
HOLDINGS_FIRST, HOLDINGS_ROOM = 900_001, 10_000
MARK = "large-library"

# The large library's words are made of syllables of its own, so that no word, name or
# place of the sample library finds one of its rows: a road that looks for a sample
# record by a word finds what it finds on the sample, among many more records.
SYLLABLES = "ka lo ven dri mus tor bel qua zin fe rok pa sil um gor ny tha vex".split()


def made_words(rng, n, syllables=3):
    return sorted({"".join(rng.choice(SYLLABLES) for _ in range(syllables)) for _ in range(n)})


_vocabulary = random.Random(7)
WORDS = made_words(_vocabulary, 400)
SURNAMES = [w.title() for w in made_words(_vocabulary, 200)]
GIVEN = [w.title() for w in made_words(_vocabulary, 60, 2)]
SUBJECTS = [w.title() for w in made_words(_vocabulary, 40)]
PLACES = [w.title() for w in made_words(_vocabulary, 30)]
PUBLISHERS = [w.title() + " Press" for w in made_words(_vocabulary, 20)]
SUBLIBRARIES = ("MAIN", "WEST", "CHILD")


def start_server_once(server, db, minutes=1):
    """The demo server started on the database (on a free loopback port) and stopped once it
    listens: it makes a database that does not exist, and files the catalogue into the index it
    keeps in the file, so that the roads' servers start on a current index. It must listen
    within `minutes` (filing a million records takes some)."""
    with tempfile.TemporaryDirectory() as tmp:
        out_path = os.path.join(tmp, "server.out")
        with open(out_path, "w") as out, open(os.path.join(tmp, "server.err"), "w") as err:
            proc = subprocess.Popen([server, "--db", db, "--port", "0", "--compression", "3",
                                     "--encryption", "0"], stdout=out, stderr=err)
        try:
            deadline = time.monotonic() + 60 * minutes
            while time.monotonic() < deadline:
                with open(out_path) as out:
                    if out.read().startswith("LISTENING "):
                        break
                if proc.poll() is not None:
                    with open(os.path.join(tmp, "server.err")) as err:
                        sys.exit("large_library: the demo server did not start: " + err.read())
                time.sleep(0.05)
            else:
                sys.exit("large_library: the demo server did not listen within %d minutes" % minutes)
        finally:
            proc.terminate()
            proc.wait(timeout=60 * minutes)


def doc_of(i):
    """The number of the large library's i-th record."""
    n = FIRST_DOC + i
    return n + HOLDINGS_ROOM if n >= HOLDINGS_FIRST else n


def words(rng, n):
    return " ".join(rng.choice(WORDS) for _ in range(n))


def grow(db, seed, scale):
    sizes = {name: max(1, round(count * scale)) for name, count in SIZES.items()}
    RECORDS, ITEMS, PATRONS, HISTORY, ORDERS, SUBSCRIPTIONS = (
        sizes[name] for name in ("records", "items", "patrons", "history", "orders", "subscriptions"))
    rng = random.Random(seed)
    con = sqlite3.connect(db)
    con.execute("PRAGMA synchronous = OFF")
    if con.execute("SELECT value FROM meta WHERE key = ?", (MARK,)).fetchone():
        sys.exit("large_library: " + db + " has been grown already")
    with con:
        con.executemany(
            "INSERT INTO bib(doc, kind, title, author, subject, year, publisher, place, language, script, isbn) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'eng', 'Latn', ?)",
            ((doc_of(i), "BOOK" if i % 50 else "SERIAL", words(rng, 2 + i % 4).title(),
              rng.choice(SURNAMES) + ", " + rng.choice(GIVEN), rng.choice(SUBJECTS),
              1950 + rng.randrange(75), rng.choice(PUBLISHERS), rng.choice(PLACES),
              "978%010d" % doc_of(i)) for i in range(RECORDS)))
        # Two items a record: the first on the shelf, the second in a branch.
        con.executemany(
            "INSERT INTO item(barcode, doc, seq, sublibrary, title, status, process_status, lost, claimed) "
            "VALUES (?, ?, ?, ?, ?, ?, '', 'N', 'N')",
            (("LB%07d" % (i + 1), doc_of(i // 2), 10 * (1 + i % 2), SUBLIBRARIES[i % 3],
              "", "01" if i % 5 else "02") for i in range(ITEMS)))
        con.execute("UPDATE item SET title = (SELECT title FROM bib WHERE bib.doc = item.doc) "
                    "WHERE barcode LIKE 'LB%'")
        con.executemany(
            "INSERT INTO patron(id, barcode, name, title, status, verification, email, balance, may_borrow, "
            "block_code, block_text) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'Y', '', '')",
            (("L%06d" % (i + 1), "LP%06d" % (i + 1), rng.choice(GIVEN) + " " + rng.choice(SURNAMES),
              rng.choice(("Ms", "Mr", "Dr")), "01" if i % 4 else "02", "v%d" % i,
              "l%06d@demo.example" % (i + 1), 0 if i % 7 else round(rng.random() * 20, 2))
             for i in range(PATRONS)))
        con.executemany(
            "INSERT INTO patron_address(patron, street, city, postcode, country, phone) VALUES (?, ?, ?, ?, 'NO', ?)",
            (("L%06d" % (i + 1), "%d %s Gata" % (1 + i % 200, rng.choice(WORDS).title()),
              rng.choice(PLACES), "%04d" % rng.randrange(10000), "+47 %08d" % i) for i in range(PATRONS)))

        def history():
            for _ in range(HISTORY):
                item = rng.randrange(ITEMS)
                day = 20150101 + rng.randrange(10) * 10000 + rng.randrange(12) * 100 + rng.randrange(28)
                yield ("L%06d" % (1 + rng.randrange(PATRONS)), doc_of(item // 2), 10 * (1 + item % 2),
                       day, day + 100, day + rng.randrange(90))

        con.executemany("INSERT INTO loan_history(patron, doc, seq, loan_date, due_date, return_date) "
                        "VALUES (?, ?, ?, ?, ?, ?)", history())
        vendors = [row[0] for row in con.execute("SELECT code FROM acq_vendor ORDER BY code")] or ["NORDIC"]
        con.executemany(
            "INSERT INTO acq_order(doc, seq, order_number, type, vendor, status, description) "
            "VALUES (?, 100, ?, ?, ?, ?, ?)",
            ((doc_of(i * (RECORDS // ORDERS)), "L-2025-%06d" % (i + 1), "M" if i % 20 else "S",
              vendors[i % len(vendors)], ("NEW", "SV", "ARR", "CLS")[i % 4], words(rng, 3).title())
             for i in range(ORDERS)))
        # A subscription is a serial record's copy: its order, sub-library and vendor.
        serials = [doc_of(i) for i in range(0, RECORDS, 50)][:SUBSCRIPTIONS]
        con.executemany(
            "INSERT INTO ser_copy(doc, seq, sub, order_number, sublibrary, vendor) VALUES (?, 1, 1, ?, ?, ?)",
            ((doc, "L-S-%06d" % (n + 1), SUBLIBRARIES[n % 3], vendors[n % len(vendors)])
             for n, doc in enumerate(serials)))
        con.executemany("INSERT OR IGNORE INTO acq_serial(doc, issn, description) VALUES (?, ?, ?)",
                        ((doc, "%04d-%04d" % (n // 10000, n % 10000), words(rng, 2).title())
                         for n, doc in enumerate(serials)))
        con.execute("INSERT INTO meta(key, value) VALUES (?, ?)", (MARK, "seed %d, scale %g" % (seed, scale)))
    con.execute("ANALYZE")
    con.close()


def analyze_new_indexes(db):
    """The planner's figures for the indexes the server's areas added after the library was
    grown (the growth's ANALYZE counted only the indexes there then)."""
    con = sqlite3.connect(db)
    try:
        if not con.execute("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'").fetchone():
            return
        missing = [row[0] for row in con.execute(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL "
            "AND name NOT IN (SELECT idx FROM sqlite_stat1 WHERE idx IS NOT NULL)")]
        for name in missing:
            con.execute('ANALYZE "%s"' % name.replace('"', '""'))
        con.commit()
    finally:
        con.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--db", required=True, help="the demo database to grow (made first with --server)")
    parser.add_argument("--server", help="the vorla-demo-server program, to make a new database")
    parser.add_argument("--seed", type=int, default=20260101)
    parser.add_argument("--scale", type=float, default=1.0,
                        help="how many times the large library's rows to make (default 1; 10 makes 1,000,000 records); "
                             "with --sample, how long the server may take to file the catalogue")
    parser.add_argument("--sample", action="store_true",
                        help="only make the sample library's database (what the large one is measured beside)")
    args = parser.parse_args()
    if not 0 < args.scale <= 20:
        parser.error("--scale must be above 0 and at most 20")
    if not os.path.exists(args.db):
        if not args.server:
            sys.exit("large_library: " + args.db + " does not exist; give --server to make it")
        start_server_once(args.server, args.db)
    if not args.sample:
        started = time.monotonic()
        grow(args.db, args.seed, args.scale)
        print("large_library: %s grown in %.1f s" % (args.db, time.monotonic() - started))
    if args.server:
        started = time.monotonic()
        start_server_once(args.server, args.db, minutes=max(1, round(2 * args.scale)))
        analyze_new_indexes(args.db)
        print("large_library: %s catalogue filed in %.1f s" % (args.db, time.monotonic() - started))


if __name__ == "__main__":
    main()
