#!/usr/bin/env python3
"""Fails when a file includes a header from a folder whose library its own library
does not link: the folders show the layers, and this keeps them honest.

Each row of LAYERS is one library (or program) by its folders, and the rows it
links directly; what those link, it may include too. A file belongs to the row
whose folder is the longest prefix of its path; a few rows name single files,
where a folder holds a small library below its neighbours. Includes inside one
row, and includes that name no file of the tree (toolkit and generated headers),
are not checked. Tests and fuzz targets link what they need and are not checked.

The programs stand side by side: no file of one program's folder (or of its tests'
folder, tests/<program>/) includes a file of another program's folder or its tests,
and no CMake file there names another program's target or folder. What two programs
need lives in the common library. This holds whether or not a folder has a row.

    python3 scripts/check_includes.py [--root DIR]
"""
import argparse
import os
import re
import sys

B = "BaseUtil/Base/"

# name: (folders or files, rows it links directly)
LAYERS = {
    "platform_fs": (["platform/fs"], []),
    "platform_text": (["platform/text"], []),
    "platform_profile": (["platform/profile"], ["platform_fs"]),
    "platform_net": (["platform/net"], []),
    "platform_win": (["platform/win"], ["platform_fs", "platform_text"]),
    "platform_ipc": (["platform/ipc"], ["platform_fs"]),
    "platform_process": (["platform/process"], []),
    "platform_dl": (["platform/dl"], []),
    "platform_xml": (["platform/xml"], []),
    "platform_serial": (["platform/serial"], []),
    "glyphett": (["bidi/glyphett"], []),
    "bidorra": (["bidi/bidorra"], ["glyphett"]),
    "base_fields": ([B + "forms/fields"], ["platform_fs", "platform_text"]),
    "base_linelog": ([B + "linelog"], ["base_fields", "platform_fs"]),
    "base_core": ([B + "core"], ["base_fields", "base_linelog", "platform_fs", "platform_profile", "platform_text",
                                 "platform_net", "platform_win", "platform_ipc", "platform_process", "platform_dl"]),
    "base_columns": ([B + "forms/ColumnSets.h", B + "forms/ColumnSets.cpp"],
                     ["base_core", "base_fields", "platform_fs"]),
    "base_drawing": ([B + "forms/FontTable.h", B + "forms/FontTable.cpp", B + "forms/BidiText.h",
                      B + "forms/BidiText.cpp"],
                     ["base_core", "base_fields", "platform_dl", "platform_fs", "platform_win"]),
    "base_commands": ([B + "commands"], ["base_columns", "base_core", "base_fields", "platform_fs", "platform_text",
                                         "platform_win"]),
    "base_print_temp": ([B + "printtemp"], ["base_core", "platform_fs"]),
    "base_requests": ([B + "requests"], ["base_core", "platform_fs", "platform_text"]),
    "base_forms": ([B + "forms"], ["base_drawing", "base_columns", "base_commands", "base_core", "base_fields",
                                   "base_requests", "base_print_temp", "platform_win", "platform_fs"]),
    "base_print_xslcreator": ([B + "print/xslcreator"], ["base_forms", "base_requests", "base_core", "platform_win"]),
    "base_print": ([B + "print", B + "print/xslcreator/XslCreator.h", B + "print/xslcreator/XslCreator.cpp"],
                   ["base_print_xslcreator", "base_print_temp", "base_forms", "base_core", "base_requests",
                    "platform_win", "platform_fs", "platform_process", "platform_xml", "platform_text",
                    "platform_net", "platform_dl"]),
    "htmlprint": ([B + "print/htmlprint"], ["platform_win", "platform_fs"]),
    "AddToQueue": ([B + "print/labels"], ["platform_win", "platform_xml", "platform_fs"]),
    "base_picklists": ([B + "picklists"], ["base_print_xslcreator", "base_forms", "base_requests", "base_core",
                                           "base_fields", "platform_win"]),
    "base_sbn": ([B + "sbn"], ["base_search", "base_forms", "base_core", "base_fields", "base_requests",
                               "platform_win"]),
    "base_shell": ([B + "shell"], ["base_commands", "base_forms", "base_drawing", "base_core", "base_fields",
                                   "platform_dl", "platform_win", "base_picklists", "base_print", "base_requests",
                                   "platform_ipc", "platform_process", "platform_fs", "platform_xml"]),
    "base_search": ([B + "search"], ["base_shell", "base_print", "base_forms", "base_requests", "base_core",
                                     "base_fields", "platform_fs", "platform_text", "platform_win", "platform_xml",
                                     "platform_process"]),
    "base_services": ([B + "services/dialog"], ["base_shell", "base_print", "base_picklists", "base_forms",
                                                "base_core", "platform_xml", "platform_text", "platform_win"]),
    "base_jobmgr": ([B + "services/jobmgr"], ["base_services", "base_search", "base_shell", "base_print",
                                              "base_forms", "base_requests", "base_core", "base_fields",
                                              "platform_win", "platform_fs"]),
    "base_devices": ([B + "devices"], ["base_requests", "base_core", "platform_dl", "platform_serial"]),
    "base_keyboard": ([B + "keyboard"], ["base_forms", "base_core", "base_fields", "platform_profile",
                                         "platform_win", "platform_text"]),
    "base_config_merge": ([B + "configmerge"], ["base_columns", "platform_fs"]),
    "base_clientstart": ([B + "clientstart"], ["base_jobmgr", "base_services", "base_search", "base_sbn",
                                               "base_picklists", "base_print_xslcreator", "base_shell",
                                               "base_forms", "base_core", "platform_win"]),
    "base_circulation": ([B + "circulation"], ["base_requests", "base_core"]),
    "base_acquisition_requests": ([B + "acquisitions/requests"], ["base_requests", "base_core"]),
    "base_acquisitions": ([B + "acquisitions"], ["base_acquisition_requests", "base_search", "base_print", "base_forms",
                                                 "base_requests", "base_core", "platform_win"]),
    "base_items": ([B + "items"], ["base_acquisitions", "base_acquisition_requests", "base_devices", "base_search",
                                   "base_picklists", "base_print", "base_shell", "base_forms", "base_requests", "base_core",
                                   "platform_win"]),
    "pelvo_requests": (["pelvo/requests"], ["base_circulation", "base_requests", "base_core"]),
    "pelvo_desk": (["pelvo/desk"], ["pelvo_requests", "base_jobmgr", "base_search", "base_sbn",
                                    "base_picklists", "base_devices", "base_print", "base_shell", "base_forms",
                                    "base_requests", "base_core", "platform_win"]),
    "pelvo": (["pelvo"], ["pelvo_desk", "base_clientstart"]),
    "harvo_daemon": (["harvo/daemon"], ["base_shell", "base_print", "base_forms", "base_requests", "base_core",
                                        "platform_win"]),
    "harvo": (["harvo"], ["harvo_daemon"]),
    "vorlakey_window": (["vorlakey/keyboard"], ["base_keyboard", "base_forms", "base_core", "base_fields",
                                                "platform_profile", "platform_win", "platform_text"]),
    "vorlakey": (["vorlakey"], ["vorlakey_window"]),
    "install_merge": (["install/merge"], ["base_config_merge", "base_columns", "platform_fs"]),
    "install_upgrade": (["install/rolv"], ["install_merge", "base_columns", "platform_profile", "platform_fs",
                                           "platform_win"]),
    "install_cobrin": (["install/cobrin"], ["install_merge", "base_columns", "platform_fs", "platform_ipc",
                                            "platform_process", "platform_win"]),
    "install_fenwyk": (["install/fenwyk"], ["install_upgrade", "install_merge", "base_shell", "base_forms",
                                            "platform_fs", "platform_process", "platform_win"]),
    "install_morvent": (["install/morvent"], ["install_upgrade"]),
    "vorla_layout": (["tools/layout"], []),
    "vorla_server_wire": (["tools/wire"], ["base_core", "platform_net"]),
    "vorla_demo": (["tools/demo"], ["vorla_server_wire", "base_requests", "base_acquisition_requests", "pelvo_requests",
                                    "platform_net", "base_core", "platform_xml"]),
}

# The program folders, side by side on the common library.
PROGRAMS = ("pelvo", "catalog", "murek", "norrel", "vorlaadm", "harvo", "vorlakey", "install")

# Not checked against the table: they link whatever they test.
SKIPPED = ("tests/", "fuzz/", "build/", ".git/")
# Never walked.
UNWALKED = ("build/", ".git/")
CMAKE_FILE = re.compile(r"(^|/)CMakeLists\.txt$|\.cmake$")
# The targets a CMake file makes.
CMAKE_TARGET = re.compile(r"\b(?:add_vorla_library|add_vorla_program|add_vorla_test|add_vorla_benchmark|add_library"
                          r"|add_executable)\(\s*([A-Za-z0-9_.+-]+)")
CMAKE_WORD = re.compile(r"[A-Za-z0-9_]+")
SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc", ".inl")
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
# The include roots of every target, after the including file's own folder.
INCLUDE_ROOTS = ("", "BaseUtil/Base")


def closure(layers):
    """Every row a row may include: itself and what it links, transitively."""
    reach = {}

    def visit(name, trail):
        if name in reach:
            return reach[name]
        if name in trail:
            raise SystemExit(f"check_includes: the table has a cycle through {name}")
        if name not in layers:
            raise SystemExit(f"check_includes: the table names an unknown row {name}")
        seen = {name}
        for dep in layers[name][1]:
            seen |= visit(dep, trail | {name})
        reach[name] = seen
        return seen

    for name in layers:
        visit(name, frozenset())
    return reach


def owner_table(layers):
    owners = []
    for name, (paths, _) in layers.items():
        for path in paths:
            owners.append((path.rstrip("/"), name))
    owners.sort(key=lambda entry: len(entry[0]), reverse=True)
    return owners


def owner_of(path, owners):
    for prefix, name in owners:
        if path == prefix or path.startswith(prefix + "/"):
            return name
    return None


def tree_files(root, skipped, endings=SOURCE_ENDINGS):
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        rel_folder = "" if rel_folder == "." else rel_folder.replace(os.sep, "/")
        dirs[:] = [d for d in dirs if not (f"{rel_folder}/{d}/" if rel_folder else f"{d}/").startswith(skipped)]
        for name in files:
            path = f"{rel_folder}/{name}" if rel_folder else name
            if endings is None or name.endswith(endings):
                yield path


def source_files(root):
    return tree_files(root, SKIPPED)


def program_of(path):
    """The program whose folder (or whose tests' folder) holds `path`, else None."""
    parts = path.split("/")
    if len(parts) > 2 and parts[0] == "tests":
        parts = parts[1:]
    if len(parts) > 1 and parts[0] in PROGRAMS:
        return parts[0]
    return None


def includes_of(root, path, files):
    """(line number, include text, the tree's file it names) for each include of `path`."""
    with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
        for number, line in enumerate(text, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            for base in (os.path.dirname(path),) + INCLUDE_ROOTS:
                candidate = os.path.normpath(os.path.join(base, match.group(1))).replace(os.sep, "/")
                if candidate in files:
                    yield number, match.group(1), candidate
                    break


def check_layers(root, layers):
    owners = owner_table(layers)
    reach = closure(layers)
    files = set(source_files(root))
    problems = []
    for path in sorted(files):
        own = owner_of(path, owners)
        if own is None:
            continue
        for number, spelled, target in includes_of(root, path, files):
            theirs = owner_of(target, owners)
            if theirs is None or theirs in reach[own]:
                continue
            problems.append(f"{path}:{number}: includes {spelled} of {theirs}, which {own} does not link")
    return problems


def check_programs(root):
    """Includes and links from one program's folder into another's."""
    files = set(tree_files(root, UNWALKED, None))
    problems = []
    for path in sorted(f for f in files if f.endswith(SOURCE_ENDINGS)):
        own = program_of(path)
        if own is None:
            continue
        for number, spelled, target in includes_of(root, path, files):
            theirs = program_of(target)
            if theirs is not None and theirs != own:
                problems.append(f"{path}:{number}: includes {spelled} of the program {theirs}; "
                                f"what two programs need lives in BaseUtil/Base")
    cmake_files = sorted(f for f in files if CMAKE_FILE.search(f) and program_of(f))
    texts = {}
    targets = {}
    for path in cmake_files:
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            # Comments name what they like.
            texts[path] = [line.split("#", 1)[0] for line in text]
        for line in texts[path]:
            for name in CMAKE_TARGET.findall(line):
                targets[name] = program_of(path)
    for path in cmake_files:
        own = program_of(path)
        for number, line in enumerate(texts[path], 1):
            for match in CMAKE_WORD.finditer(line):
                word = match.group(0)
                # A program's name reaches into it as a target or as a folder of a path.
                folder = word in PROGRAMS and (line[match.end():match.end() + 1] == "/"
                                               or line[match.start() - 1:match.start()] == "/")
                theirs = targets.get(word, word if folder else None)
                if theirs is not None and theirs != own:
                    problems.append(f"{path}:{number}: names {word} of the program {theirs}; "
                                    f"what two programs need lives in BaseUtil/Base")
    return problems


def check(root, layers=LAYERS):
    """The upward includes of the tree below `root` and the reaches from one program into
    another, as readable lines."""
    return check_layers(root, layers) + check_programs(root)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args(argv)
    problems = check(os.path.abspath(args.root))
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_includes: {len(problems)} upward or cross-program include(s) or link(s); link the library "
              f"or move the code down")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
