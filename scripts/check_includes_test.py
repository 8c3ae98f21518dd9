#!/usr/bin/env python3
"""The include check on small trees of its own: it must fail on a planted upward
include and on a planted include or link from one program into another, and pass
what the layers allow."""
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

    def test_a_planted_include_from_one_program_into_another_fails(self):
        others = {
            "murek/items/ItemExpand.h": "",
            "pelvo/requests/HoldServices.h": "",
            "install/merge/ConfigMerge.h": "",
            "vorlakey/keys/KeyboardKeys.h": "",
            "tests/pelvo/desk/DeskFixture.h": "",
        }
        cases = [
            # a program without a row of its own, in both include spellings
            ("catalog/records/items/ItemPageViews.cpp", '#include "murek/items/ItemExpand.h"\n'),
            ("norrel/desk/RequestForms.cpp", '#include "pelvo/requests/HoldServices.h"\n'),
            ("vorlaadm/languages/LanguageFiles.cpp", '#include "install/merge/ConfigMerge.h"\n'),
            ("catalog/editor/VorlaKeyboard.h", '#include "BaseUtil/../vorlakey/keys/KeyboardKeys.h"\n'),
            # a program with a row that links nothing of the other
            ("harvo/daemon/PrintDaemonDlg.cpp", '#include "vorlakey/keys/KeyboardKeys.h"\n'),
            # a program's tests reaching into another program or its tests
            ("tests/norrel/desk/LocalHoldTest.cpp", '#include "pelvo/requests/HoldServices.h"\n'),
            ("tests/norrel/desk/LocalHoldTest.cpp", '#include "tests/pelvo/desk/DeskFixture.h"\n'),
        ]
        for source, text in cases:
            with self.subTest(source=source, text=text):
                problems, status = self.run_on({source: text, **others})
                program_problems = [p for p in problems if "of the program" in p]
                self.assertEqual(len(program_problems), 1, problems)
                self.assertTrue(program_problems[0].startswith(source + ":1: "), program_problems[0])
                self.assertEqual(status, 1)

    def test_a_planted_link_from_one_program_into_another_fails(self):
        murek = {"murek/items/CMakeLists.txt": "add_vorla_library(murek_items SOURCES ItemExpand.cpp)\n"}
        cases = [
            ("catalog/records/items/CMakeLists.txt",
             "add_vorla_library(catalog_records SOURCES ItemTree.cpp\n  DEPENDS murek_items base_forms)\n", 2),
            ("catalog/Program.cmake", "add_vorla_program(catalog SOURCES main.cpp DEPENDS murek_items)\n", 1),
            ("tests/catalog/items/CMakeLists.txt",
             'target_include_directories(test_x PRIVATE "${PROJECT_SOURCE_DIR}/murek/items")\n', 1),
        ]
        for source, text, line in cases:
            with self.subTest(source=source):
                problems, status = self.run_on({source: text, **murek})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(f"{source}:{line}: names "), problems[0])
                self.assertEqual(status, 1)

    def test_programs_on_the_common_library_pass(self):
        problems, status = self.run_on({
            # a program over the common library and its own folders
            "catalog/records/items/ItemPageViews.cpp": '#include "items/ItemExpand.h"\n'
                                                       '#include "catalog/editor/ItemsContext.h"\n',
            "catalog/editor/ItemsContext.h": "",
            "BaseUtil/Base/items/ItemExpand.h": "",
            "catalog/records/items/CMakeLists.txt": "# murek_items once lived in the acquisitions client\n"
                                                    "add_vorla_library(catalog_records SOURCES ItemPageViews.cpp\n"
                                                    "  DEPENDS catalog_editor base_items)\n",
            "murek/items/CMakeLists.txt": "add_vorla_library(murek_items SOURCES ItemViews.cpp DEPENDS base_items)\n"
                                          "install(TARGETS murek_items)\n",
            # a program's tests over their own program and the tests' support
            "tests/murek/items/ItemsPairTest.cpp": '#include "murek/items/ItemViews.h"\n'
                                                   '#include "tests/support/StandInServer.h"\n',
            "murek/items/ItemViews.h": "",
            "tests/support/StandInServer.h": "",
            # the demo server and the whole-program tests stand above the programs
            "tools/demo/DemoServices.cpp": '#include "pelvo/requests/HoldServices.h"\n',
            "pelvo/requests/HoldServices.h": "",
            "tests/realinput/CMakeLists.txt": "add_vorla_test(test_real_input DEPENDS pelvo murek_items)\n",
        })
        self.assertEqual(problems, [])
        self.assertEqual(status, 0)

    def test_a_table_with_a_cycle_is_refused(self):
        layers = {"a": (["a"], ["b"]), "b": (["b"], ["a"])}
        with self.assertRaises(SystemExit):
            check_includes.closure(layers)


if __name__ == "__main__":
    unittest.main()
