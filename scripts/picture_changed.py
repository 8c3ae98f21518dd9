#!/usr/bin/env python3
"""Whether a new screenshot differs from the picture it would replace by more than its
title line: exit 0 when it should be written (no old picture, another size, or pixels
changed outside one band of title-bar height), 1 when only the title line (the demo
server's port in the frame's title) or nothing changed. PNG files as the probe writes
them (8-bit RGB or RGBA, not interlaced)."""
import struct
import sys
import zlib

TITLE_ROWS = 28  # the window manager's title bar and what it shows


def rows(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, bpp = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, color, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or color not in (2, 6) or interlace:
                raise ValueError("unsupported PNG")
            bpp = 3 if color == 2 else 4
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    raw = zlib.decompress(idat)
    stride = width * bpp
    out, prev = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        out.append(bytes(line))
        prev = line
    return width, out


def main():
    old_path, new_path = sys.argv[1], sys.argv[2]
    try:
        old_width, old = rows(old_path)
    except (OSError, ValueError, zlib.error):
        return 0
    new_width, new = rows(new_path)
    if old_width != new_width or len(old) != len(new):
        return 0
    changed = [y for y, (a, b) in enumerate(zip(old, new)) if a != b]
    if not changed:
        return 1
    return 0 if changed[-1] - changed[0] >= TITLE_ROWS else 1


if __name__ == "__main__":
    sys.exit(main())
