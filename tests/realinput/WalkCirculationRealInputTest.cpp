// The walk of the circulation client: with a patron on the desk, every main tab and
// every page of its tree with their screen tabs, every menu command and tool-bar
// button, in both reading directions.
#include "realinput/WalkCommon.h"
#include "realinput/WalkSession.h"

namespace {

using vorla::test::WalkSession;

class WalkCirculationRealInputTest : public WalkSession {
  protected:
    WalkCirculationRealInputTest() : WalkSession("pelvo", "Circulation") {}
};

TEST_P(WalkCirculationRealInputTest, EveryScreen) {
    StartClient();
    // A patron on the loan desk: the pages that show a patron have one.
    ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    Type("P0001\n");
    ASSERT_TRUE(WaitShows("ID P0001,")) << Query("tree");
    // The end of the session is pressed with a patron at the loan desk, and the patron goes.
    GiveFirst(
        "End session",
        [&] {
            ASSERT_NO_FATAL_FAILURE(ShowTab("PelvoMainTabCtrl", 0));
            ASSERT_NO_FATAL_FAILURE(TypeIntoBar("UserBar", "ToolBarExpandEdit", "P0001\n"));
            ASSERT_TRUE(WaitShows("ID P0001,")) << Query("tree");
        },
        [&] { EXPECT_FALSE(Shows(Tree(), "ID P0001,")) << "the patron stayed at the desk"; });
    // A refused try at Log in again, then Cancel: the desk still finds its patrons.
    if (!MemoryRun())
        LogInAgainRefusedAndCancelled([&] {
            TypeIntoBar("UserBar", "ToolBarExpandEdit", "P0004\n");
            const bool found = WaitShows("ID P0004,");
            // The walk goes on with its patron at the desk.
            TypeIntoBar("UserBar", "ToolBarExpandEdit", "P0001\n");
            return found && WaitShows("ID P0001,");
        });
    Passes([&] {
        // A book on the shelf handed in at the return desk, and a barcode the library does
        // not have: each says what it found.
        ASSERT_NO_FATAL_FAILURE(ShowTab("PelvoMainTabCtrl", 1));
        Entered("tab Returns > a book on the shelf returned", "ItemBar", "ToolBarExpandEdit", "B1010", true);
        Entered("tab Returns > an unknown barcode returned", "ItemBar", "ToolBarExpandEdit", "X9999", true);
        // The letter of a hold waiting on the hold shelf printed from its prompt: the status
        // line says what became of it.
        EnteredIn("Utilities > Hold requests > a hold letter printed",
                  {"Utilities", "Hold requests", "Print hold letters..."}, "ReturnPromptDlg", 6037, "B1003",
                  {"HoldFilledList", 7005});
        WalkTabsAndPages("PelvoMainTabCtrl", {"Tree"});
        WalkMenus(vorla::test::SharedNotWalked());
        WalkToolBar(vorla::test::SharedNotWalked());
    });
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkCirculationRealInputTest, ::testing::Values("ltr", "rtl", "memory"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
