// The walk of the interlibrary-loan client: with borrowing request 1001 found by its
// number, every main tab and every page of its tree with their screen tabs, every menu
// command and tool-bar button, in both reading directions.
#include "realinput/WalkCommon.h"
#include "realinput/WalkSession.h"

namespace {

using vorla::test::WalkSession;

class WalkInterlibraryRealInputTest : public WalkSession {
  protected:
    WalkInterlibraryRealInputTest() : WalkSession("norrel", "Interlibrary Loan") {}
};

TEST_P(WalkInterlibraryRealInputTest, EveryScreen) {
    StartClient();
    {
        const auto tree = Tree();
        const Node* number = BarEdit(tree, "BorrowingBar", "VorlaEdit");
        ASSERT_NE(number, nullptr) << Query("tree");
        Click(*number);
    }
    ASSERT_TRUE(FocusIn("BorrowingBar", "VorlaEdit")) << Focused();
    Type("1001\n");
    ASSERT_TRUE(WaitShows("Requests (1)")) << BoxText(Tree()) << Query("tree");
    // The selection is ended on the borrowing tab with a request found there, and the list
    // empties.
    GiveFirst(
        "End the selection",
        [&] {
            ASSERT_NO_FATAL_FAILURE(ShowTab("InterlibraryTabCtrl", 0));
            ASSERT_NO_FATAL_FAILURE(TypeIntoBar("BorrowingBar", "VorlaEdit", "1001\n"));
            ASSERT_TRUE(WaitShows("Requests (1)")) << BoxText(Tree()) << Query("tree");
        },
        [&] { EXPECT_FALSE(Shows(Tree(), "Requests (1)")) << "the selection stayed"; });
    // The administration tree fills from the server once its tab shows: its pages are
    // walked when they are there.
    Passes([&] {
        WalkTabsAndPages("InterlibraryTabCtrl", {"Tree"}, [&](int) {
            WaitUntil(
                [&] {
                    const auto trees = Find(Tree(), "Tree");
                    return !trees.empty() && !trees[0].items.empty();
                },
                std::chrono::seconds(5));
        });
        WalkMenus(vorla::test::SharedNotWalked());
        WalkToolBar(vorla::test::SharedNotWalked());
    });
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkInterlibraryRealInputTest, ::testing::Values("ltr", "rtl", "memory"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
