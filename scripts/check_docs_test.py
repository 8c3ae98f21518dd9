#!/usr/bin/env python3
"""The documentation check fails on a broken link, a missing picture, a missing
heading and an oversized README, and passes a tree where all of them hold."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
import check_docs  # noqa: E402


class CheckDocsTest(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp()
        self.addCleanup(lambda: __import__("shutil").rmtree(root))
        for name, text in files.items():
            path = os.path.join(root, name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        return root

    def test_cases(self):
        good_page = "# Cataloguing (`catalog`)\n\n## Open a record\n"
        cases = [
            ("all links hold", {"README.md": "[c](docs/catalog.md#open-a-record) ![x](docs/images/a.png)"
                                " [w](https://example.org/)\n\n    [not](a/link.md)\n",
                                "docs/catalog.md": good_page + "[back](../README.md)\n",
                                "docs/images/a.png": "png"}, 0),
            ("missing page", {"README.md": "[c](docs/nothing.md)\n"}, 1),
            ("missing picture", {"README.md": "![x](docs/images/gone.png)\n"}, 1),
            ("missing heading", {"README.md": "[c](docs/catalog.md#send-a-record)\n",
                                 "docs/catalog.md": good_page}, 1),
            ("heading with code and parentheses", {"README.md": "[c](docs/catalog.md#cataloguing-catalog)\n",
                                                   "docs/catalog.md": good_page}, 0),
            ("broken link in a docs page", {"README.md": "ok\n", "docs/a.md": "[b](b.md)\n"}, 1),
            ("link in inline code is not checked", {"README.md": "`[a](b.md)`\n"}, 0),
            ("README too long", {"README.md": "x" * 13000}, 1),
            ("limits cite names the sources have",
             {"README.md": "ok\n", "docs/limits.md": "`HoldShelf`, `[Print] DefaultPrintConfig`, `pelvo/desk.h`,"
              " `<root>/vorlacom/tab`, `bash scripts/run.sh` and `--today`\n",
              "pelvo/desk.h": "class HoldShelf; // [Print] DefaultPrintConfig\n",
              "tools/Tree.cmake": "set(place vorlacom/tab)\n"}, 0),
            ("limits cite a class that is gone",
             {"README.md": "ok\n", "docs/limits.md": "The `HoldShelf` list\n", "pelvo/desk.h": "class Shelf;\n"}, 1),
            ("limits cite a setting that is gone",
             {"README.md": "ok\n", "docs/limits.md": "`[Print] DefaultPrintConfig`\n",
              "pelvo/desk.cpp": "Read(\"Print\", \"Other\");\n"}, 1),
            ("limits cite a file that is gone",
             {"README.md": "ok\n", "docs/limits.md": "`pelvo/gone.cpp`\n", "pelvo/desk.cpp": "\n"}, 1),
            ("a name in another page is not held against the code",
             {"README.md": "`Gone`\n", "docs/pelvo.md": "`AlsoGone`\n"}, 0),
        ]
        for name, files, want in cases:
            with self.subTest(name):
                problems = check_docs.check(self.tree(files), 12 * 1024)
                self.assertEqual(len(problems), want, problems)


if __name__ == "__main__":
    unittest.main()
