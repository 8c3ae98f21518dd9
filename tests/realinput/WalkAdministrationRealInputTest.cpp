// The walk of the administration client: every menu command and tool-bar button, in
// both reading directions (the program has no main tabs).
#include <filesystem>
#include <fstream>

#include "realinput/WalkCommon.h"
#include "realinput/WalkSession.h"

namespace {

using vorla::test::WalkSession;

class WalkAdministrationRealInputTest : public WalkSession {
  protected:
    WalkAdministrationRealInputTest() : WalkSession("vorlaadm", "Administration") {}
};

TEST_P(WalkAdministrationRealInputTest, EveryScreen) {
    // A table of the workstation with its columns, which the table window shows in the grid
    // or as a key list with a form.
    const std::filesystem::path table = dir_.path() / "walk-tables" / "tab_loan_policy";
    std::filesystem::create_directories(table.parent_path());
    std::ofstream(table, std::ios::binary) << "Loan periods by item status\n"
                                              "! TABLE_KEY 1;\n"
                                              "! COL 1. 2; NUM; ; Status; Item status;\n"
                                              "! COL 2. 3; NUM; ; Days; Loan days;\n"
                                              "! COL 3. 3; NUM; ; Renewals; Renewals allowed;\n"
                                              "!- !-- !--\n"
                                              "01 028 003\n"
                                              "02 014 001\n";
    StartClient();
    // The grid view is chosen with that table open in a table window in the form view, and
    // the window turns to its grid; the window is closed again after it.
    const auto forms = [&] { return Find(Tree(), "vorlaadm::tables::CForm").size(); };
    GiveFirst(
        "Grid view",
        [&] {
            const auto windows = [&] { return Find(Tree(), "vorlaadm::tables::CTable").size(); };
            const std::size_t open = windows();
            ASSERT_NO_FATAL_FAILURE(ChooseByMouse({"File", "New table window"}));
            ASSERT_TRUE(WaitUntil([&] { return windows() > open; })) << Query("tree");
            // The file chooser opens on its file name.
            ASSERT_NO_FATAL_FAILURE(ChooseByMouse({"File", "Open table..."}));
            ASSERT_NE(WaitViewable("Open", /*exact=*/true), 0u) << Query("tree");
            Type(table.string() + "\n");
            ASSERT_TRUE(WaitUntil([&] { return ViewableWindows("Open", true).empty(); })) << Query("tree");
            ASSERT_TRUE(WaitShows(table.string())) << Query("tree");
            ASSERT_NO_FATAL_FAILURE(ChooseByMouse({"Edit", "View", "Form view"}));
            ASSERT_TRUE(WaitUntil([&] { return forms() > 0; })) << Query("tree");
        },
        [&] {
            EXPECT_EQ(forms(), 0u) << "the table window kept its form";
            ChooseByMouse({"File", "Close table"});
            WaitSettled();
        });
    Passes([&] {
        WalkMenus(vorla::test::SharedNotWalked());
        WalkToolBar(vorla::test::SharedNotWalked());
    });
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkAdministrationRealInputTest,
                         ::testing::Values("ltr", "rtl", "memory"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
