#!/usr/bin/env python3
"""Builds CharTables.cpp, the constant tables of the character-class library,
from the Unicode Character Database of version 3.0.

Inputs:
  * the npm package @unicode/unicode-3.0.0 (general categories, bidirectional
    classes, simple case mappings, names), read through dump_ucd30.mjs with node;
  * Python's unicodedata.ucd_3_2_0 (decompositions and combining classes of the
    characters the 3.0 file lists), with the decompositions corrected after
    3.0 taken back to their 3.0 values through NormalizationCorrections.txt.

Records are shared by every code point with the same stored fields; code
points inside the ranges that the database gives by their ends only get the
all-zero record of unlisted code points.

  make_tables.py [--npm-package DIR] [--corrections FILE] [--output FILE | --check FILE]

With --check the tables are built and compared with FILE: exit 0 when equal,
1 when they differ, 77 when an input is missing.
"""

import argparse
import os
import shutil
import subprocess
import sys
import unicodedata

EXIT_DIFFERS = 1
EXIT_INPUTS_MISSING = 77

HERE = os.path.dirname(os.path.abspath(__file__))
NPM_PACKAGE = '@unicode/unicode-3.0.0'

CATEGORY_NUMBERS = {
    'Uppercase_Letter': 1, 'Lowercase_Letter': 2, 'Titlecase_Letter': 3,
    'Nonspacing_Mark': 4, 'Spacing_Mark': 5, 'Enclosing_Mark': 6,
    'Decimal_Number': 7, 'Letter_Number': 8, 'Other_Number': 9,
    'Space_Separator': 10, 'Line_Separator': 11, 'Paragraph_Separator': 12,
    'Control': 13, 'Format': 14, 'Surrogate': 15, 'Private_Use': 16,
    'Modifier_Letter': 18, 'Other_Letter': 19,
    'Connector_Punctuation': 20, 'Dash_Punctuation': 21, 'Open_Punctuation': 22,
    'Close_Punctuation': 23, 'Initial_Punctuation': 24, 'Final_Punctuation': 25,
    'Other_Punctuation': 26, 'Math_Symbol': 27, 'Currency_Symbol': 28,
    'Modifier_Symbol': 29, 'Other_Symbol': 30,
}

BIDI_NUMBERS = {
    'Left_To_Right': 1, 'Left_To_Right_Embedding': 2, 'Left_To_Right_Override': 3,
    'Right_To_Left': 4, 'Arabic_Letter': 5, 'Right_To_Left_Embedding': 6,
    'Right_To_Left_Override': 7, 'Pop_Directional_Format': 8, 'European_Number': 9,
    'European_Separator': 10, 'European_Terminator': 11, 'Arabic_Number': 12,
    'Common_Separator': 13, 'Nonspacing_Mark': 14, 'Boundary_Neutral': 15,
    'Paragraph_Separator': 16, 'Segment_Separator': 17, 'White_Space': 18,
    'Other_Neutral': 19,
}

LONG_DECOMPOSITION = 0xFFFF
LIST_END = 0xFFFF
FLAG_PARTNER_ABOVE = 2
WHOLE_BLOCK = 0x8000


class InputsMissing(Exception):
    pass


def find_npm_package(explicit):
    candidates = []
    if explicit:
        candidates.append(explicit)
    if os.environ.get('VORLA_UCD30_PACKAGE'):
        candidates.append(os.environ['VORLA_UCD30_PACKAGE'])
    npm = shutil.which('npm')
    if npm:
        try:
            root = subprocess.run([npm, 'root', '-g'], capture_output=True, text=True,
                                  timeout=60, check=True).stdout.strip()
            candidates.append(os.path.join(root, NPM_PACKAGE))
        except (subprocess.SubprocessError, OSError):
            pass
    for c in candidates:
        if os.path.isfile(os.path.join(c, 'General_Category', 'index.mjs')):
            return c
    raise InputsMissing('npm package %s not found (pass --npm-package or set '
                        'VORLA_UCD30_PACKAGE)' % NPM_PACKAGE)


def read_listed(package):
    """Code point -> (category, bidi, upper, lower, name) for every listed BMP code point."""
    node = shutil.which('node')
    if not node:
        raise InputsMissing('node not found')
    out = subprocess.run([node, os.path.join(HERE, 'dump_ucd30.mjs'), package],
                         capture_output=True, text=True, timeout=300)
    if out.returncode != 0:
        raise InputsMissing('reading %s failed: %s' % (package, out.stderr.strip()))
    listed = {}
    for line in out.stdout.splitlines():
        code, gc, bc, up, low, name = line.split(';', 5)
        listed[int(code, 16)] = (gc, bc, int(up, 16) if up else None,
                                 int(low, 16) if low else None, name)
    return listed


def range_interiors(listed):
    """Code points that the database file gives only through a range's first and last entry.

    Individually listed characters have names of their own (controls share
    "<control>"); a run of consecutive code points sharing one other name is a range."""
    interior = set()
    codes = sorted(listed)
    i = 0
    while i < len(codes):
        j = i
        name = listed[codes[i]][4]
        while (j + 1 < len(codes) and codes[j + 1] == codes[j] + 1
               and listed[codes[j + 1]][4] == name):
            j += 1
        if j > i and name != '<control>':
            interior.update(codes[i + 1:j])
        i = j + 1
    return interior


def read_corrections(path):
    """Decompositions corrected after 3.0: code point -> the 3.0 mapping."""
    if not os.path.isfile(path):
        raise InputsMissing('%s not found' % path)
    original = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            code, old, _new, version = [p.strip() for p in line.split(';')]
            major, minor = (int(v) for v in version.split('.')[:2])
            if (major, minor) > (3, 0):
                original[int(code, 16)] = [int(old, 16)]
    return original


def decomposition(ucd, code, corrections):
    if code in corrections:
        return corrections[code]
    text = ucd.decomposition(chr(code))
    units = [p for p in text.split() if not p.startswith('<')]
    return [int(u, 16) for u in units]


def case_delta(gc, code, upper, lower):
    partner = None
    if gc == 'Uppercase_Letter':
        partner = lower
    elif gc == 'Lowercase_Letter':
        partner = upper
    if partner is None or partner == code:
        return 0, 0
    if partner > code:
        return partner - code, FLAG_PARTNER_ABOVE
    return code - partner, 0


def build(listed, corrections):
    if not hasattr(unicodedata, 'ucd_3_2_0'):
        raise InputsMissing('unicodedata.ucd_3_2_0 not available')
    ucd = unicodedata.ucd_3_2_0
    interior = range_interiors(listed)

    zero = (0, 0, 0, 0, 0, 0, 0)
    records = [zero]
    record_numbers = {zero: 0}
    lists = []
    record_of = [0] * 0x10000
    for code in range(0x10000):
        if code not in listed or code in interior:
            continue
        gc, bc, up, low, _name = listed[code]
        decomp = decomposition(ucd, code, corrections)
        if any(u > 0xFFFF for u in decomp):
            raise ValueError('U+%04X decomposes outside the BMP' % code)
        if len(decomp) >= 3:
            d1, d2 = LONG_DECOMPOSITION, len(lists)
            lists.extend(decomp + [LIST_END])
        elif len(decomp) == 2:
            d1, d2 = decomp
        elif len(decomp) == 1:
            d1, d2 = decomp[0], 0
        else:
            d1, d2 = 0, 0
        delta, flags = case_delta(gc, code, up, low)
        rec = (CATEGORY_NUMBERS[gc], ucd.combining(chr(code)), BIDI_NUMBERS[bc],
               d1, d2, delta, flags)
        if rec not in record_numbers:
            record_numbers[rec] = len(records)
            records.append(rec)
        record_of[code] = record_numbers[rec]

    first_level = []
    second_level = []
    for block in range(0x1000):
        numbers = record_of[block * 16:block * 16 + 16]
        if all(n == numbers[0] for n in numbers):
            first_level.append(WHOLE_BLOCK | numbers[0])
        else:
            first_level.append(0x1000 + len(second_level))
            second_level.extend(numbers)
    index = first_level + second_level
    if len(records) >= WHOLE_BLOCK or len(index) > 0xFFFF:
        raise ValueError('tables outgrow their 16-bit numbering')
    long_count = lists.count(LIST_END)
    return records, index, lists, long_count


def row(values, per_line, width):
    out = []
    for i in range(0, len(values), per_line):
        out.append('    ' + ', '.join('0x%0*X' % (width, v) for v in values[i:i + per_line]) + ',')
    return '\n'.join(out)


def render(records, index, lists, long_count):
    lines = [
        '// Generated by gen/make_tables.py from the Unicode Character Database 3.0.',
        '// Do not edit; run the generator instead.',
        '',
        '#include "bidi/glyphett/CharTables.h"',
        '',
        '#include <iterator>',
        '',
        'namespace vorla::glyphett {',
        '',
        '// category, combining class, bidi class, decomposition 1, decomposition 2, case delta, flags',
        'const CharRecord CharRecordTable[] = {',
    ]
    for r in records:
        lines.append('    {%d, %d, %d, 0x%04X, 0x%04X, %d, %d},' % r)
    lines += ['};', '',
              'const std::uint16_t CharIndex[] = {',
              row(index, 12, 4), '};', '',
              '// Decompositions of three units or more, each ended by 0xFFFF.',
              'const std::uint16_t DecompositionLists[] = {',
              row(lists, 12, 4), '};', '',
              'const std::size_t CharRecordCount = std::size(CharRecordTable);',
              'const std::size_t CharIndexSize = std::size(CharIndex);',
              'const std::size_t DecompositionUnits = std::size(DecompositionLists);',
              'const std::size_t DecompositionCount = %d;' % long_count,
              '',
              '}  // namespace vorla::glyphett', '']
    return '\n'.join(lines)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split('\n')[0])
    ap.add_argument('--npm-package', help='folder of the %s package' % NPM_PACKAGE)
    ap.add_argument('--corrections', default='/usr/share/unicode/NormalizationCorrections.txt')
    mode = ap.add_mutually_exclusive_group(required=True)
    mode.add_argument('--output', help='write the tables to this file')
    mode.add_argument('--check', help='compare the tables with this file')
    args = ap.parse_args()
    try:
        package = find_npm_package(args.npm_package)
        listed = read_listed(package)
        corrections = read_corrections(args.corrections)
        records, index, lists, long_count = build(listed, corrections)
    except InputsMissing as e:
        print('inputs missing: %s' % e, file=sys.stderr)
        return EXIT_INPUTS_MISSING
    text = render(records, index, lists, long_count)
    blocks = sum(1 for e in index[:0x1000] if e & WHOLE_BLOCK)
    print('records %d, index entries %d (%d whole blocks), long decompositions %d (%d units)'
          % (len(records), len(index), blocks, long_count, len(lists)), file=sys.stderr)
    if args.output:
        with open(args.output, 'w', encoding='utf-8', newline='\n') as f:
            f.write(text)
        return 0
    try:
        with open(args.check, encoding='utf-8') as f:
            current = f.read()
    except OSError as e:
        print('cannot read %s: %s' % (args.check, e), file=sys.stderr)
        return EXIT_DIFFERS
    if current != text:
        print('%s differs from the generated tables' % args.check, file=sys.stderr)
        return EXIT_DIFFERS
    return 0


if __name__ == '__main__':
    sys.exit(main())
