#!/usr/bin/env python3
"""The include check on small trees of its own: it must fail on a planted upward
include and pass what the layers allow."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402


def plant(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)


class CheckIncludesTest(unittest.TestCase):
    def run_on(self, files):
        with tempfile.TemporaryDirectory() as root:
            plant(root, files)
            return check_includes.check(root), check_includes.main(["--root", root])

    def test_a_planted_upward_include_fails(self):
        cases = [
            # the core reaching up into the shell, in both include spellings
            ("BaseUtil/Base/core/Clock.cpp", '#include "shell/AMDIMainFrame.h"\n'),
            ("BaseUtil/Base/core/Clock.cpp", '#include "BaseUtil/Base/shell/AMDIMainFrame.h"\n'),
            # the forms reaching into the printing library beside their temporary files
            ("BaseUtil/Base/forms/AListBox.cpp", '#include "print/PrintManager.h"\n'),
            # a lower library of a shared folder reaching into its neighbour
            ("BaseUtil/Base/forms/ColumnSets.cpp", '#include "forms/AListBox.h"\n'),
            # the shell reaching into one program
            ("BaseUtil/Base/shell/DeskTree.cpp", '#include "pelvo/desk/DeskTrees.h"\n'),
        ]
        for source, text in cases:
            with self.subTest(source=source, text=text):
                problems, status = self.run_on({
                    source: text,
                    "BaseUtil/Base/shell/AMDIMainFrame.h": "",
                    "BaseUtil/Base/print/PrintManager.h": "",
                    "BaseUtil/Base/forms/AListBox.h": "",
                    "pelvo/desk/DeskTrees.h": "",
                })
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(source + ":1: "), problems[0])
                self.assertEqual(status, 1)

    def test_what_the_layers_allow_passes(self):
        problems, status = self.run_on({
            # downward, also through what the linked libraries link
            "pelvo/desk/DeskTrees.cpp": '#include "shell/DeskTree.h"\n#include "core/TextTable.h"\n'
                                        '#include "platform/fs/Files.h"\n',
            "BaseUtil/Base/shell/DeskTree.h": "",
            "BaseUtil/Base/core/TextTable.h": "",
            "platform/fs/Files.h": "",
            # inside one library, toolkit headers and headers the tree does not hold
            "BaseUtil/Base/forms/AListBox.cpp": '#include "AListBox.h"\n#include <QWidget>\n'
                                                '#include "generated/Templates.h"\n',
            "BaseUtil/Base/forms/AListBox.h": "",
            # tests link what they test
            "tests/shell/DeskTreeTest.cpp": '#include "pelvo/desk/DeskTrees.h"\n',
            "pelvo/desk/DeskTrees.h": "",
        })
        self.assertEqual(problems, [])
        self.assertEqual(status, 0)

    def test_a_table_with_a_cycle_is_refused(self):
        layers = {"a": (["a"], ["b"]), "b": (["b"], ["a"])}
        with self.assertRaises(SystemExit):
            check_includes.closure(layers)


if __name__ == "__main__":
    unittest.main()
