#!/usr/bin/env bash
# Writes cmake/StartupOrder.txt: the functions of the suite's code that the five
# programs run from their start to their main screen (and on closing), one mangled name
# a line. The programs (and the libraries) are linked with these functions first in their
# code, so that a program starting maps in a few pages of its code instead of nearly all
# of it. A stale list costs pages, never behaviour: run this after large changes to what
# the programs do at start. Needs valgrind and a built tree (bench_memory, tree).
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD="$PWD/build/default"
BENCH="$BUILD/tests/realinput/bench_memory"
command -v valgrind >/dev/null || { echo "startup-order: valgrind is missing (scripts/install-deps.sh)" >&2; exit 1; }
[ -x "$BENCH" ] || cmake --build --preset default --target bench_memory tree

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
# The benchmark starts each program through a link to the tree's stripped file: its
# symbols are put where valgrind looks for them (the debug folder and the file's own
# path, by the name its debug link gives).
cat > "$WORK/launch.sh" <<LAUNCH
#!/bin/sh
place="\$(echo "\$1" | awk -F/ '{ print \$(NF-2) "/" \$(NF-1) "/" \$NF }')"
real="\$(readlink -f "\$1")"
if [ -f "$BUILD/symbols/\$place.debug" ]; then
  mkdir -p "$WORK/debug\$(dirname "\$real")"
  ln -sf "$BUILD/symbols/\$place.debug" "$WORK/debug\$(dirname "\$real")/"
fi
LD_LIBRARY_PATH="$BUILD/lib" exec valgrind --tool=callgrind --demangle=no --extra-debuginfo-path="$WORK/debug" --callgrind-out-file="$WORK/\$(basename "\$1").callgrind" "\$@"
LAUNCH
chmod +x "$WORK/launch.sh"
QT_QPA_PLATFORM=offscreen VORLA_MEMORY_LAUNCHER="$WORK/launch.sh" "$BENCH" > "$WORK/bench.out" 2>&1 ||
  { cat "$WORK/bench.out" >&2; exit 1; }
python3 - "$BUILD/lib/" "$WORK"/*.callgrind > cmake/StartupOrder.txt <<'PY'
import re, sys
lib = sys.argv[1]
names = set()
# The programs carry the suite's code: any file that is not the system's is ours (the
# benchmark runs the programs from a copy of the tree).
def own(path):
    return path.startswith("/") and not path.startswith(("/usr/", "/lib", "/etc/"))
for path in sys.argv[2:]:
    objects, functions, current = {}, {}, None
    for line in open(path, errors="replace"):
        m = re.match(r"^(ob|fn|cob|cfn)=\((\d+)\)(?: (.*))?$", line.rstrip("\n"))
        if not m:
            continue
        kind, key, name = m.groups()
        table = objects if kind.endswith("ob") else functions
        if name:
            table[key] = name
        if kind == "ob":
            current = objects[key]
        elif kind == "fn" and current and (current.startswith(lib) or own(current)):
            function = re.sub(r"'\d+$", "", functions[key])
            if not function.startswith("0x"):
                names.add(function)
sys.stdout.write("".join(n + "\n" for n in sorted(names)))
PY
echo "startup-order: $(wc -l < cmake/StartupOrder.txt) functions in cmake/StartupOrder.txt"
