#!/usr/bin/env python3
"""Fails when the run command (scripts/run.sh, which builds the target "tree")
would compile a test suite, a benchmark or the tests' support library, or would
leave out a program or the demo server it starts.

Reads the build folder's Ninja files (`ninja -t commands tree`); builds nothing.

    python3 scripts/check_run_build.py --build DIR [--source DIR]
"""
import argparse
import os
import re
import subprocess
import sys

# The sources a compile command of the run may not name: the suites, the
# benchmarks and what only they link.
FOREIGN = re.compile(r"(^|/)(tests|benchmarks|fuzz)/")
# What the run command starts, as laid out in the tree.
NEEDED = ["pelvo/bin/pelvo", "catalog/bin/catalog", "murek/bin/murek", "norrel/bin/norrel",
          "vorlaadm/bin/vorlaadm", "demo/bin/vorla-demo-server", "demo/bin/vorla-demo-setup"]


def compiled_sources(commands, source):
    """The source files the compile commands among `commands` compile."""
    found = []
    for line in commands:
        m = re.search(r"\s-c\s+(\S+)", line)
        if m:
            path = m.group(1)
            if source and os.path.isabs(path):
                path = os.path.relpath(path, source)
            found.append(path)
    return found


def problems_of(commands, source):
    problems = []
    sources = compiled_sources(commands, source)
    if not sources:
        problems.append("no compile command found: the build folder's commands were not read")
    for path in sources:
        if FOREIGN.search(path):
            problems.append(f"the run command compiles {path}")
    text = "\n".join(commands)
    for place in NEEDED:
        if place not in text:
            problems.append(f"the run command lays out no {place}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", default=os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser.add_argument("--commands", help="read the commands from this file instead of ninja (for tests)")
    args = parser.parse_args()
    if args.commands:
        with open(args.commands, encoding="utf-8") as f:
            commands = f.read().splitlines()
    else:
        done = subprocess.run(["ninja", "-C", args.build, "-t", "commands", "tree"],
                              capture_output=True, text=True)
        if done.returncode != 0:
            print(done.stderr, file=sys.stderr)
            return 1
        commands = done.stdout.splitlines()
    problems = problems_of(commands, os.path.abspath(args.source))
    for p in problems:
        print(p, file=sys.stderr)
    if not problems:
        print(f"the run command builds {len(commands)} steps, none of them a test's")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
