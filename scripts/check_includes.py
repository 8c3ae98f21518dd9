#!/usr/bin/env python3
"""Fails when a file includes a header from a folder whose library its own library
does not link: the folders show the layers, and this keeps them honest.

Each row of LAYERS is one library (or program) by its folders, and the rows it
links directly; what those link, it may include too. A file belongs to the row
whose folder is the longest prefix of its path; a few rows name single files,
where a folder holds a small library below its neighbours. Includes inside one
row, and includes that name no file of the tree (toolkit and generated headers),
are not checked. Tests and fuzz targets link what they need and are not checked.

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
                                 "platform_net", "platform_win", "platform_ipc", "platform_process"]),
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
                    "platform_net"]),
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

# Not checked: they link whatever they test.
SKIPPED = ("tests/", "fuzz/", "build/", ".git/")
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


def source_files(root):
    for folder, dirs, files in os.walk(root):
        rel_folder = os.path.relpath(folder, root)
        rel_folder = "" if rel_folder == "." else rel_folder.replace(os.sep, "/")
        dirs[:] = [d for d in dirs if not (f"{rel_folder}/{d}/" if rel_folder else f"{d}/").startswith(SKIPPED)]
        for name in files:
            if name.endswith(SOURCE_ENDINGS):
                yield f"{rel_folder}/{name}" if rel_folder else name


def check(root, layers=LAYERS):
    """The upward includes of the tree below `root`, as readable lines."""
    owners = owner_table(layers)
    reach = closure(layers)
    files = set(source_files(root))
    problems = []
    for path in sorted(files):
        own = owner_of(path, owners)
        if own is None:
            continue
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as text:
            for number, line in enumerate(text, 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = None
                for base in (os.path.dirname(path),) + INCLUDE_ROOTS:
                    candidate = os.path.normpath(os.path.join(base, match.group(1))).replace(os.sep, "/")
                    if candidate in files:
                        target = candidate
                        break
                if target is None:
                    continue
                theirs = owner_of(target, owners)
                if theirs is None or theirs in reach[own]:
                    continue
                problems.append(f"{path}:{number}: includes {match.group(1)} of {theirs}, "
                                f"which {own} does not link")
    return problems


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    args = parser.parse_args(argv)
    problems = check(os.path.abspath(args.root))
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_includes: {len(problems)} upward include(s); link the library or move the code down")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
