#!/usr/bin/env python3
"""Fails when README.md or a page under docs/ links to a file, picture or heading
that does not exist, when the README grows past the size a newcomer reads in
one sitting, or when docs/limits.md cites a name the code no longer has.

Checked: every Markdown link and image whose target is a path in the clone
(web addresses are not followed), and the heading a link names after '#', by the
anchor GitHub-style renderers give it; and every name in inline code on the
limits page (a class, function, file or folder, a setting as "[Section] Key"):
a path must exist in the clone or be named by its sources, any other name must
stand in the sources (code, scripts, build files, resources; not the docs).

    python3 scripts/check_docs.py [--root DIR] [--readme-limit BYTES]
"""
import argparse
import os
import re
import sys

LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
FENCE = re.compile(r"^(```|~~~)")


def anchors(path):
    """The anchors of a Markdown file's headings, as renderers make them."""
    found = set()
    seen = {}
    in_fence = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            if FENCE.match(line):
                in_fence = not in_fence
                continue
            if in_fence or not line.startswith("#"):
                continue
            title = line.lstrip("#").strip()
            slug = re.sub(r"[^\w\- ]", "", title.lower()).replace(" ", "-")
            n = seen.get(slug, 0)
            seen[slug] = n + 1
            found.add(slug if n == 0 else f"{slug}-{n}")
    return found


def links(path):
    in_fence = False
    in_block = False  # an indented code block: four spaces after a blank line
    previous_blank = True
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            blank = not line.strip()
            in_block = not blank and line.startswith("    ") and (previous_blank or in_block)
            previous_blank = blank
            if FENCE.match(line):
                in_fence = not in_fence
                continue
            if in_fence or in_block:
                continue
            # Inline code is not a link.
            text = re.sub(r"`[^`]*`", "", line)
            for m in LINK.finditer(text):
                yield number, m.group(1)


# The pages whose cited names are held against the code.
NAMED_PAGES = ["docs/limits.md"]
SOURCE_SUFFIXES = (".h", ".cpp", ".c", ".py", ".sh", ".cmake", ".txt", ".tpl", ".dat", ".ini", ".sql",
                   ".hdr", ".json", ".gsoap", ".in", ".xsl", ".tsv")
SKIPPED_DIRS = {".git", "build", "docs", "__pycache__"}
CITED = re.compile(r"`([^`\n]+)`")
SETTING = re.compile(r"\[(\w+)\]\s+(\w+)")


def source_text(root):
    """Every source file of the clone, as one text to look names up in."""
    parts = []
    for dirpath, dirs, files in os.walk(root):
        dirs[:] = [d for d in dirs if d not in SKIPPED_DIRS and not d.startswith(".")]
        for n in files:
            if n.endswith(SOURCE_SUFFIXES) or n == "CMakeLists.txt" or n.startswith(".clang"):
                try:
                    with open(os.path.join(dirpath, n), encoding="utf-8", errors="replace") as f:
                        parts.append(f.read())
                except OSError:
                    continue
    return "\n".join(parts)


def cited_names(path):
    """The names a page cites in inline code, with their line numbers."""
    in_fence = False
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            if FENCE.match(line):
                in_fence = not in_fence
                continue
            if in_fence:
                continue
            for m in CITED.finditer(line):
                yield number, m.group(1).strip()


def name_problems(root, page, text):
    problems = []
    for number, name in cited_names(os.path.join(root, page)):
        setting = SETTING.fullmatch(name)
        if setting:
            wanted = [setting.group(1), setting.group(2)]
        elif re.search(r"\s", name) or not name or name.startswith("-"):
            continue  # a command line, an option or a phrase: not names of the code
        else:
            wanted = [name]
        for w in wanted:
            if "/" in w:
                # A path of the clone, or one the sources build (a tree path, a
                # file below a placeholder such as <root>/).
                bare = re.sub(r"^(<[^>]*>/)+", "", w).rstrip("/")
                if os.path.exists(os.path.join(root, bare)) or bare in text:
                    continue
            elif w in text:
                continue
            problems.append(f"{page}:{number}: `{name}`: not in the sources")
    return problems


def check(root, readme_limit):
    pages = [os.path.join(root, "README.md")]
    docs = os.path.join(root, "docs")
    if os.path.isdir(docs):
        for dirpath, _, files in os.walk(docs):
            pages += [os.path.join(dirpath, n) for n in sorted(files) if n.endswith(".md")]
    problems = []
    cache = {}
    for page in pages:
        if not os.path.exists(page):
            problems.append(f"{os.path.relpath(page, root)}: missing")
            continue
        for number, target in links(page):
            if re.match(r"^[a-z][a-z0-9+.-]*:", target):
                continue  # a web or mail address
            file_part, _, anchor = target.partition("#")
            where = os.path.normpath(os.path.join(os.path.dirname(page), file_part)) if file_part else page
            name = f"{os.path.relpath(page, root)}:{number}"
            if not os.path.exists(where):
                problems.append(f"{name}: {target}: no such file")
                continue
            if not os.path.realpath(where).startswith(os.path.realpath(root) + os.sep):
                problems.append(f"{name}: {target}: outside the clone")
                continue
            if anchor and where.endswith(".md"):
                if where not in cache:
                    cache[where] = anchors(where)
                if anchor not in cache[where]:
                    problems.append(f"{name}: {target}: no heading with that anchor")
    named = [p for p in NAMED_PAGES if os.path.exists(os.path.join(root, p))]
    if named:
        text = source_text(root)
        for page in named:
            problems += name_problems(root, page, text)
    size = os.path.getsize(pages[0]) if os.path.exists(pages[0]) else 0
    if size > readme_limit:
        problems.append(f"README.md: {size} bytes, more than {readme_limit}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--readme-limit", type=int, default=12 * 1024)
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    problems = check(root, args.readme_limit)
    for p in problems:
        print(p, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
