#!/usr/bin/env python3
"""Makes the suite's pictures from an installed freedesktop icon theme.

    make_icons.py --table IconTable.txt --theme /usr/share/icons/Tango --out DIR

Reads the picture table (see its head for the form) and writes below DIR/vorlacom:
  TBarBmp/<file>            the tool-bar buttons' bitmaps (16 px, 24-bit, light grey
                            192,192,192 where the picture is transparent)
  tab/TBarBmp.dat           the buttons of every named tool bar, in table order
  Bmp/ToolBar/<B + n>.png   the definition bar's families: 16, 24 and 32 px, each with
                            its hot form (B, B+100, B+200, B+300, B+400, B+500)
  Bmp/<file>                tab, list and status-bar pictures at their sizes
  Bmp/Images/<id>.png       the tree and list pictures the code knows by number, the
                            controls' button bitmaps in their four states (id to id + 3)
                            and the wait indicator's gauge (id to id + 4)

Only the theme's PNG sizes are read (no SVG renderer needed); a size the theme lacks
is scaled down from the next larger one. A picture "a+b" is icon a with icon b as a
small emblem in its lower right corner, for commands the theme has no icon of its own.
Standard library only, so the build needs nothing but a Python 3.
"""
import argparse
import os
import struct
import sys
import zlib

THEME_SIZES = (16, 22, 24, 32, 48)
GREY = (192, 192, 192)


class TableError(Exception):
    pass


# --- PNG in and out -----------------------------------------------------------------------------

def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def read_png(path):
    """(width, height, rows of RGBA tuples) of an 8-bit, non-interlaced PNG."""
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        raise TableError(f'{path}: not a PNG file')
    pos, idat, palette, trns = 8, [], None, None
    width = height = depth = ctype = interlace = None
    while pos + 8 <= len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            width, height, depth, ctype, _, _, interlace = struct.unpack('>IIBBBBB', body)
        elif kind == b'PLTE':
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body) - 2, 3)]
        elif kind == b'tRNS':
            trns = body
        elif kind == b'IDAT':
            idat.append(body)
        elif kind == b'IEND':
            break
    if width is None or depth != 8 or interlace != 0 or ctype not in (0, 2, 3, 4, 6):
        raise TableError(f'{path}: only 8-bit non-interlaced PNG files are read')
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(b''.join(idat))
    stride = width * channels
    prev = bytearray(stride)
    rows, at = [], 0
    for _ in range(height):
        filt = raw[at]
        line = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif filt == 4:
                line[i] = (line[i] + _paeth(a, b, c)) & 255
        prev = line
        row = []
        for x in range(width):
            px = line[x * channels:(x + 1) * channels]
            if ctype == 6:
                row.append(tuple(px))
            elif ctype == 2:
                row.append((px[0], px[1], px[2], 255))
            elif ctype == 0:
                row.append((px[0], px[0], px[0], 255))
            elif ctype == 4:
                row.append((px[0], px[0], px[0], px[1]))
            else:
                index = px[0]
                r, g, b = palette[index] if palette and index < len(palette) else (0, 0, 0)
                alpha = trns[index] if trns is not None and index < len(trns) else 255
                row.append((r, g, b, alpha))
        rows.append(row)
    return width, height, rows


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for px in row:
            raw.extend(px)

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)

    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n')
        f.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b'IDAT', zlib.compress(bytes(raw), 9)))
        f.write(chunk(b'IEND', b''))


def write_bmp(path, rows):
    """24-bit Windows bitmap, the picture laid on light grey (the bars' transparent colour)."""
    height, width = len(rows), len(rows[0])
    pad = (4 - (width * 3) % 4) % 4
    pixels = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            # A pixel that is not fully covered must not come out as the transparent grey.
            if a == 0:
                pixels.extend((GREY[2], GREY[1], GREY[0]))
                continue
            mix = [(c * a + k * (255 - a)) // 255 for c, k in zip((r, g, b), GREY)]
            if tuple(mix) == GREY:
                mix[2] += 1
            pixels.extend((mix[2], mix[1], mix[0]))
        pixels.extend(b'\0' * pad)
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, 'wb') as f:
        f.write(header + info + pixels)


# --- pictures -----------------------------------------------------------------------------------

def scale(rows, size_w, size_h):
    """Area average (down) or nearest pixel (up), premultiplied so edges stay clean."""
    h, w = len(rows), len(rows[0])
    if (w, h) == (size_w, size_h):
        return rows
    out = []
    for y in range(size_h):
        y0, y1 = y * h / size_h, (y + 1) * h / size_h
        line = []
        for x in range(size_w):
            x0, x1 = x * w / size_w, (x + 1) * w / size_w
            acc = [0.0, 0.0, 0.0, 0.0]
            area = 0.0
            sy = int(y0)
            while sy < y1 and sy < h:
                wy = min(y1, sy + 1) - max(y0, sy)
                sx = int(x0)
                while sx < x1 and sx < w:
                    wx = min(x1, sx + 1) - max(x0, sx)
                    r, g, b, a = rows[sy][sx]
                    k = wx * wy
                    acc[0] += r * a * k
                    acc[1] += g * a * k
                    acc[2] += b * a * k
                    acc[3] += a * k
                    area += k
                    sx += 1
                sy += 1
            alpha = acc[3] / area if area else 0
            if acc[3] > 0:
                line.append((round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(alpha)))
            else:
                line.append((0, 0, 0, 0))
        out.append(line)
    return out


def over(base, top, left, upper):
    """`top` laid over `base` at (left, upper), alpha blended."""
    out = [list(row) for row in base]
    for y, row in enumerate(top):
        for x, (r, g, b, a) in enumerate(row):
            if a == 0:
                continue
            br, bg, bb, ba = out[upper + y][left + x]
            oa = a + ba * (255 - a) // 255
            if oa == 0:
                continue

            def mix(c, d):
                return (c * a + d * ba * (255 - a) // 255) // oa

            out[upper + y][left + x] = (mix(r, br), mix(g, bg), mix(b, bb), oa)
    return out


def hot(rows):
    """The hover form: a quarter lighter, as the pointer lights the button up."""
    return [[(r + (255 - r) // 4, g + (255 - g) // 4, b + (255 - b) // 4, a) for r, g, b, a in row] for row in rows]


def pressed(rows):
    """The pressed form: the picture one pixel further down and towards the end."""
    h, w = len(rows), len(rows[0])
    return [[rows[y - 1][x - 1] if x > 0 and y > 0 else (0, 0, 0, 0) for x in range(w)] for y in range(h)]


# The wait gauge's colours: the face, its frame, the lit cell and the others.
GAUGE_FACE = (212, 208, 200, 255)
GAUGE_FRAME = (128, 128, 128, 255)
GAUGE_LIT = (0, 84, 166, 255)
GAUGE_DIM = (170, 190, 215, 255)


def gauge(width, height, lit):
    """The wait indicator's picture: a framed face with four cells, cell `lit` (1 to 4)
    dark; 0 is the idle picture, the face and frame alone."""
    rows = [[GAUGE_FACE] * width for _ in range(height)]
    for x in range(width):
        rows[0][x] = rows[height - 1][x] = GAUGE_FRAME
    for y in range(height):
        rows[y][0] = rows[y][width - 1] = GAUGE_FRAME
    if lit:
        cell = max(1, (width - 6) // 4)
        for i in range(4):
            colour = GAUGE_LIT if i + 1 == lit else GAUGE_DIM
            for y in range(3, height - 3):
                for x in range(3 + i * cell, 3 + (i + 1) * cell - 2):
                    rows[y][x] = colour
    return rows


def disabled(rows):
    """The disabled form: grey, at half strength."""
    return [[((r * 30 + g * 59 + b * 11) // 100,) * 3 + (a // 2,) for r, g, b, a in row] for row in rows]


class Theme:
    def __init__(self, root):
        self.root = root
        self.cache = {}
        self.index = {}
        for size in THEME_SIZES:
            folder = os.path.join(root, f'{size}x{size}')
            if not os.path.isdir(folder):
                continue
            for context in sorted(os.listdir(folder)):
                sub = os.path.join(folder, context)
                if not os.path.isdir(sub):
                    continue
                for name in os.listdir(sub):
                    if name.endswith('.png'):
                        self.index.setdefault((name[:-4], size), os.path.join(sub, name))

    def icon(self, name, size):
        """The theme's icon at that size: its own, else the next larger one scaled down."""
        key = (name, size)
        if key in self.cache:
            return self.cache[key]
        path = self.index.get(key)
        if path is None:
            larger = [s for s in THEME_SIZES if s > size and (name, s) in self.index]
            if not larger:
                raise TableError(f'the theme has no icon "{name}" at {size} px or larger')
            path = self.index[(name, larger[0])]
        _, _, rows = read_png(path)
        rows = scale(rows, size, size)
        self.cache[key] = rows
        return rows

    def picture(self, spec, size):
        """A table picture: "icon" or "icon+emblem"."""
        if spec == 'none':
            return [[(0, 0, 0, 0)] * size for _ in range(size)]
        parts = spec.split('+')
        rows = self.icon(parts[0], size)
        for emblem in parts[1:]:
            small = max(8, size * 5 // 8)
            rows = over(rows, self.icon_scaled(emblem, small), size - small, size - small)
        return rows

    def icon_scaled(self, name, size):
        fitting = [s for s in THEME_SIZES if s >= size and (name, s) in self.index]
        if not fitting:
            raise TableError(f'the theme has no icon "{name}"')
        if fitting[0] == size:
            return self.icon(name, size)
        return scale(self.icon(name, fitting[0]), size, size)


def fit(rows, width, height):
    """The picture scaled into a width x height box, centred."""
    side = min(width, height)
    small = scale(rows, side, side)
    out = [[(0, 0, 0, 0)] * width for _ in range(height)]
    return over(out, small, (width - side) // 2, (height - side) // 2)


# --- the table ----------------------------------------------------------------------------------

def read_table(path):
    entries = []
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            text = line.strip()
            if not text or text.startswith('!'):
                continue
            words = text.split()
            kind = words[0]
            if kind == 'button' and len(words) >= 4:
                entries.append(('button', words[1], words[2], words[3], words[4].split(',') if len(words) > 4 else []))
            elif kind == 'field' and len(words) == 3:
                entries.append(('field', words[1], words[1], words[2], []))
            elif kind == 'family' and len(words) == 4 and words[2].isdigit():
                entries.append(('family', words[1], int(words[2]), words[3], []))
            elif kind == 'states' and len(words) == 4 and words[1].isdigit() and 'x' in words[2]:
                w, h = words[2].split('x')
                entries.append(('states', int(words[1]), (int(w), int(h)), words[3], []))
            elif kind == 'gauge' and len(words) == 3 and words[1].isdigit() and 'x' in words[2]:
                w, h = words[2].split('x')
                entries.append(('gauge', int(words[1]), (int(w), int(h)), None, []))
            elif kind == 'image' and len(words) == 4 and 'x' in words[2]:
                w, h = words[2].split('x')
                entries.append(('image', words[1], (int(w), int(h)), words[3], []))
            else:
                raise TableError(f'{path}:{number}: cannot read "{text}"')
    return entries


def tbarbmp_line(bar, command, bitmap):
    if len(bar) > 30 or len(command) > 40 or len(bitmap) > 20:
        raise TableError(f'{bar} {command} {bitmap}: longer than its TBarBmp.dat column')
    return f'{bar:<30} {command:<40} {bitmap}'.rstrip()


def make(table, theme_root, out):
    theme = Theme(theme_root)
    if not theme.index:
        raise TableError(f'no icon theme at {theme_root} (scripts/install-deps.sh installs it)')
    common = os.path.join(out, 'vorlacom')
    for folder in ('TBarBmp', 'tab', os.path.join('Bmp', 'ToolBar')):
        os.makedirs(os.path.join(common, folder), exist_ok=True)
    bars = {}
    written = 0
    for kind, key, target, spec, where in read_table(table):
        if kind in ('button', 'field'):
            write_bmp(os.path.join(common, 'TBarBmp', target), theme.picture(spec, 16))
            for bar in where:
                bars.setdefault(bar, []).append(tbarbmp_line(bar, key, target))
        elif kind == 'family':
            for offset, size in ((0, 16), (200, 24), (400, 32)):
                rows = theme.picture(spec, size)
                write_png(os.path.join(common, 'Bmp', 'ToolBar', f'{target + offset}.png'), rows)
                write_png(os.path.join(common, 'Bmp', 'ToolBar', f'{target + offset + 100}.png'), hot(rows))
                written += 1
        elif kind == 'states':
            w, h = target
            up = fit(theme.picture(spec, 16), w, h)
            folder = os.path.join(common, 'Bmp', 'Images')
            os.makedirs(folder, exist_ok=True)
            for offset, rows in enumerate((up, pressed(up), hot(up), disabled(up))):
                write_png(os.path.join(folder, f'{key + offset}.png'), rows)
        elif kind == 'gauge':
            w, h = target
            if w < 10 or h < 8:
                raise TableError(f'gauge {key}: {w}x{h} is too small for its four cells')
            folder = os.path.join(common, 'Bmp', 'Images')
            os.makedirs(folder, exist_ok=True)
            for lit in range(5):
                write_png(os.path.join(folder, f'{key + lit}.png'), gauge(w, h, lit))
        else:
            w, h = target
            rows = theme.picture(spec, max(w, h) if w == h else 16)
            path = os.path.join(common, 'Bmp', key)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            write_png(path, fit(rows, w, h))
        written += 1
    lines = ['! Tool-bar buttons: columns 1-30 the bar, 32-71 the command, 73-92 the bitmap in TBarBmp',
             '! Made at build time from the picture table (tools/icons/IconTable.txt); change that one.']
    for bar, rows in bars.items():
        lines.extend(rows)
    dat = os.path.join(common, 'tab', 'TBarBmp.dat')
    text = '\n'.join(lines) + '\n'
    # Rewritten only when it changes, so that a build with nothing new copies nothing.
    if not os.path.exists(dat) or open(dat, encoding='latin-1').read() != text:
        with open(dat, 'w', encoding='latin-1', newline='\n') as f:
            f.write(text)
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    parser.add_argument('--table', required=True)
    parser.add_argument('--theme', required=True)
    parser.add_argument('--out', required=True)
    parser.add_argument('--stamp')
    args = parser.parse_args()
    try:
        count = make(args.table, args.theme, args.out)
    except (TableError, OSError, zlib.error) as e:
        print(f'make_icons: {e}', file=sys.stderr)
        return 1
    if args.stamp:
        with open(args.stamp, 'w') as f:
            f.write(f'{count}\n')
    return 0


if __name__ == '__main__':
    sys.exit(main())
