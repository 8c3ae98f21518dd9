#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets into fuzz/corpus/<target>/.

Run from the repository root after changing what a target reads from its input,
or the samples below:

    python3 fuzz/gen/seeds.py

A target splits its input with FuzzedDataProvider: texts from the front (a
backslash followed by another character ends a text, two backslashes are one),
numbers from the back, the rest as the file or reply under test. `Input` below
lays a seed out the same way, so a seed reaches the decoder with the values the
target's calls ask for, in their order. The samples are the installation's own
tables (resources/) and the shapes the tests use; each seed is small.
Files this script writes are named "seed-*"; hand-made seeds beside them stay.
"""
import pathlib
import re
import struct

ROOT = pathlib.Path(__file__).resolve().parents[2]
CORPUS = ROOT / "fuzz" / "corpus"
RES = ROOT / "resources"
MAX_SEED = 4096


class Input:
    """One input in FuzzedDataProvider's layout."""

    def __init__(self):
        self.front = bytearray()
        self.back = bytearray()  # in the order the target consumes it

    def text(self, value, max_length):
        value = value.encode("latin-1") if isinstance(value, str) else bytes(value)
        value = value[:max_length]
        self.front += value.replace(b"\\", b"\\\\")
        if len(value) < max_length:
            self.front += b"\\ "
        return self

    def number(self, value, low, high):
        span = high - low
        count = 0
        while count < 8 and (span >> (8 * count)) > 0:
            count += 1
        if count:
            self.back += (value - low).to_bytes(count, "big")
        return self

    def flag(self, value):
        return self.number(1 if value else 0, 0, 255)

    def raw_number(self, size, value=0):
        self.back += value.to_bytes(size, "big")
        return self

    def rest(self, value):
        self.front += value.encode("latin-1") if isinstance(value, str) else bytes(value)
        return self

    def bytes(self):
        return bytes(self.front) + bytes(reversed(self.back))


def read(path, limit=MAX_SEED):
    return (RES / path).read_bytes()[:limit]


def lines(path):
    return [l for l in (RES / path).read_bytes().split(b"\n") if l.strip()]


def windows(path, size=30, count=6):
    """Runs of whole lines of a table, spread over the file."""
    all_lines = (RES / path).read_bytes().split(b"\n")
    step = max(1, len(all_lines) // count)
    out = []
    for start in range(0, len(all_lines), step):
        chunk = b"\n".join(all_lines[start:start + size])[:MAX_SEED]
        if chunk.strip():
            out.append(chunk)
        if len(out) == count:
            break
    return out


def keys(path, count):
    found = []
    for line in lines(path):
        key = line[:30].strip()
        if key and not key.startswith(b"!") and key not in found:
            found.append(key)
    step = max(1, len(found) // count)
    return found[::step][:count]


def dates():
    months = [read("vorlacom/tab/eng/month.dat")] + [p.read_bytes()[:MAX_SEED] for p in RES.glob("*/tab/*/month.dat")]
    texts = [("20240315", "15/03/2024"), ("20241231", "31.12.2024"), ("1230", "12:30"), ("20240229123000", "290224"),
             ("19991231", "311299"), ("00000000", ""), ("20240315", "3/15/24"), ("235959", "23:59:59")]
    seeds = []
    for n, (text, other) in enumerate(texts):
        seeds.append(Input().number(n * 6 % 51 - 1, -1, 50).number(n % 9 - 1, -1, 40).number(30 * n, -1500, 1500)
                     .number(n, -3000, 3000).number(-n, -3000, 3000).raw_number(8, 20240315 + n)
                     .text(text, 30).text(other, 30).text("dmy" if n % 2 else "ymd", 8)
                     .rest(months[n % len(months)]).bytes())
    return seeds


def text_tables():
    seeds = []
    # Each table goes into the file of its kind (0 window.dat, 1 statusbr.dat,
    # 2 message.dat, 3 error.dat).
    tables = [(2, t) for t in windows("vorlacom/tab/eng/message.dat", 25, 4)] + \
        [(0, t) for t in windows("vorlacom/tab/eng/window.dat", 25, 3)] + \
        [(3, t) for t in windows("vorlacom/tab/eng/error.dat", 25, 2)] + \
        [(1, t) for t in windows("pelvo/tab/eng/statusbr.dat", 25, 2)]
    for n, (kind, table) in enumerate(tables):
        first = table.split(b"\n")[0][:30].strip() or b"IDS_NONE"
        args = Input().text(first, 45).text(["s", "d s", "d", ""][n % 4], 60).number(200 + n, 0, 5000)
        args.number(kind, 0, 3)
        args.number(2, 0, 6)
        args.number(5, 0, 5).text("ARG", 300)
        args.number(1, 0, 5).raw_number(4, 42 + n)
        seeds.append(args.text(["%s at %d", "%-10s|%5d", "%%", "%ld %s %c"][n % 4], 400).rest(table).bytes())
    return seeds


def ini_files():
    seeds = []
    files = ["vorlacom/tab/vorlacom.ini", "vorlacom/tab/print.ini", "catalog/tab/catalog.ini",
             "catalog/tab/Convert.ini", "vorlacom/tab/Keyboard.ini", "vorlacom/bin/htmlprint.ini"]
    for n, name in enumerate(files):
        body = read(name, 2500)
        sections = re.findall(rb"^\[([^\]\r\n]+)\]", body, re.M) or [b"General"]
        section = sections[n % len(sections)]
        after = body.split(b"[" + section + b"]", 1)[-1]
        found = re.findall(rb"^([^=\[\r\n;]+)=", after, re.M) or [b"Key"]
        seeds.append(Input().text(section, 40).text(found[0].strip(), 40).number(100, -1, 300)
                     .text("Value%d" % n, 200).rest(body).bytes())
    return seeds


def stored_logins():
    existing = CORPUS / "fuzz_stored_logins"
    seeds = []
    for n, text in enumerate([b"CLERK\nsecret\n", b"CLERK\r\n\r\n", b"STATION01\n", b"", b"A" * 40 + b"\n" + b"x" * 40,
                              b"clerk \t\nS3cr3t!\n\n"]):
        seeds.append(Input().flag(n % 2).rest(text).bytes())
    for path in sorted(existing.glob("*.dat")):
        seeds.append(Input().flag("station" in path.name).rest(path.read_bytes()).bytes())
    return seeds


DEMO_CODES = ["C0101", "C0111", "C0150", "C0112", "C0171", "C0180", "C0151", "C0463", "C0106", "C0407", "C0184",
              "C0441", "C0442", "C0412", "C0438", "C0404", "C0482", "C0460", "C0461", "C0423", "C0445", "C0443",
              "C0444", "C0436", "C0429", "C0999"]
DEMO_SUBS = ["", "ID_ONLY", "VERIFY", "LIST", "LINE", "RET-PELVO", "LOANPER", "PELVO", "RECHECK", "BOR", "ITEM", "CIC",
             "BY-BARCODE", "BY-RECKEY", "GET", "PUT", "EXTEND", "RETURN", "menu"]


def demo_server():
    seeds = []
    bodies = {"C0441": "B1002", "C0442": "B1005", "C0106": "B1001", "C0407": "P0001", "C0412": "B1002",
              "C0101": "LIB50", "C0150": "demo"}
    for n, code in enumerate(DEMO_CODES):
        sub = DEMO_SUBS[(n * 7) % len(DEMO_SUBS)]
        body = " " * 50 + bodies.get(code, "B100%d" % (n % 9)) + " " * 30
        seeds.append(Input().number(n, 0, len(DEMO_CODES) - 1).number(DEMO_SUBS.index(sub), 0, len(DEMO_SUBS) - 1)
                     .number(0 if n % 5 else 1, 0, 3).rest(body).bytes())
    return seeds


def column_sets():
    seeds = []
    for path in sorted(RES.glob("*/tab/*/tab_col.dat")):
        table = [l for l in path.read_bytes().split(b"\n") if l.strip() and not l.startswith(b"!")]
        seeds += table[:: max(1, len(table) // 12)][:12]
        seeds.append(b"\n".join(table[:40])[:MAX_SEED])
    seeds += [b"003 0010 0020 0030 trailer", b"002L0005R0010 text of the line", b"001 0000"]
    return seeds


def installation_files():
    fonts = read("vorlacom/tab/font.ini", 3000)
    spacers = read("vorlacom/tab/spacer.ini", 600)
    names = re.findall(rb"^([A-Za-z][^=\s]{2,20})", fonts, re.M)[:6] or [b"Arial"]
    seeds = []
    for n, name in enumerate(names):
        seeds.append(Input().text(name, 24).text(["", "B", "I", "BI"][n % 4], 8).raw_number(4, 10 + n)
                     .raw_number(4, 1 << 30).raw_number(4, 0x0600 + 40 * n).text(spacers, 600).rest(fonts).bytes())
    return seeds


def printouts():
    seeds = []
    existing = CORPUS / "fuzz_printouts"
    slip = (existing / "loan-slip.txt").read_bytes() if (existing / "loan-slip.txt").exists() else b"##HEADER\nline\n"
    xml = (existing / "form-data.xml").read_bytes() if (existing / "form-data.xml").exists() else b"<form/>"
    bmp = (existing / "red-green.bmp").read_bytes() if (existing / "red-green.bmp").exists() else b"BM"
    for n, (what, body) in enumerate([(0, slip), (0, slip[: len(slip) // 2]), (1, xml), (2, bmp), (0, b"")]):
        i = Input().number(what, 0, 2).number(50 + n, 0, 200).flag(n % 2).text("<", 12).text(">", 12)
        if what == 1:
            i.text("<p>{{name}}</p><table><tr><td>{{item}}</td></tr></table>", 2000)
        seeds.append(i.rest(body).bytes())
    return seeds


def shell_files():
    existing = CORPUS / "fuzz_shell_files"
    seeds = []
    samples = [p.read_bytes()[:MAX_SEED] for p in sorted(existing.glob("*.txt"))] or [b"menu"]
    for n, (program, name) in enumerate([("pelvo", "pelvo\\tab\\eng\\menu.dat"), ("catalog", "catalog/bin/catalog.exe"),
                                         ("murek", "V1.2.3"), ("vorlaadm", "..\\..\\x"), ("norrel", "norrel.ini")]):
        seeds.append(Input().text(program, 12).number(100 + n, 0, 300).text(name, 300).text(["D", "V", "T", ""][n % 4], 12)
                     .rest(samples[n % len(samples)]).bytes())
    return seeds


def file_transfer():
    existing = CORPUS / "fuzz_file_transfer"
    seeds = []
    for n, path in enumerate(sorted(existing.glob("*.gz"))):
        for key in ["LIB50 000012345 B1002", "PAT000001"]:
            seeds.append(Input().flag("binary" in path.name).text(key, 40).rest(path.read_bytes()[:MAX_SEED]).bytes())
    return seeds


def reply_images():
    """Reply images the request tests answer with (the committed record samples)."""
    out = []
    for path in sorted((CORPUS / "fuzz_records").glob("*.img")):
        out.append(path.read_bytes()[:MAX_SEED])
    return out or [b"C0175     " + b" " * 40 + b"00" + b" " * 100]


def with_replies(prefix, images, statuses=(0, 2, 3)):
    """Up to three calls answered: a reply kind, the body, each from the reply context."""
    seeds = []
    for n, image in enumerate(images):
        for status in statuses:
            i = Input()
            prefix(i, n)
            body = image[50:] if len(image) > 50 else image
            # A delivering reply: kind 2..7 (the request image with the body over it), status index.
            i.number(2 + n % 6, 0, 7).number(status, 0, 6).text(body[:3000], 20000)
            i.number(3, 0, 7).number(0, 0, 6).text(body[:200], 20000)
            seeds.append(i.bytes())
    return seeds


def requests():
    return with_replies(lambda i, n: i.number(n % 14, 0, 13), reply_images())


def list_requests():
    # The list side: a page of a list service at a position and size, then the reply.
    def prefix(i, n):
        i.flag(False).number((n * 5) % 38, 0, 37)
        i.number(1 + n, -2, 100000).number(20, -2, 60)
    return with_replies(prefix, reply_images())


def service_operations():
    return with_replies(lambda i, n: i.raw_number(2, n * 97), reply_images())


def records():
    seeds = []
    for image in reply_images():
        for pick in (0, 1, 7, 40):
            seeds.append(Input().raw_number(2, pick * 13).number(5, -2, 60).number(10, 0, 60).flag(True)
                         .flag(pick % 2).raw_number(2, pick).rest(image).bytes())
    return seeds


RECIPES = {
    "fuzz_dates": dates,
    "fuzz_text_tables": text_tables,
    "fuzz_ini_files": ini_files,
    "fuzz_stored_logins": stored_logins,
    "fuzz_demo_server": demo_server,
    "fuzz_column_sets": column_sets,
    "fuzz_installation_files": installation_files,
    "fuzz_printouts": printouts,
    "fuzz_shell_files": shell_files,
    "fuzz_file_transfer": file_transfer,
    "fuzz_requests": requests,
    "fuzz_list_requests": list_requests,
    "fuzz_service_operations": service_operations,
    "fuzz_records": records,
}


def main():
    for target, recipe in RECIPES.items():
        folder = CORPUS / target
        folder.mkdir(parents=True, exist_ok=True)
        for old in folder.glob("seed-*"):
            old.unlink()
        seeds = [s for s in recipe() if s]
        unique = list(dict.fromkeys(seeds))[:40]
        for n, seed in enumerate(unique):
            (folder / ("seed-%02d" % n)).write_bytes(seed)
        print("%s: %d seeds" % (target, len(unique)))


if __name__ == "__main__":
    main()
