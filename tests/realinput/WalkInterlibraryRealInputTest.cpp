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
    // In a pane narrower than their design the job manager's forms move the controls that
    // follow the right or bottom edge onto the others.
    KnownDefect("Administration > Job manager", "the file list lies over its sort");
    KnownDefect("Administration > Print files", "the file list lies over its sort");
    KnownDefect("Administration > File transfer", "the file transfer's folder fields lie under another control");
    if (RightToLeft()) {
        KnownDefect("> 2. Communication", "mirrored, a field's list button lies over the field beside it");
    }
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
    WalkTabsAndPages("InterlibraryTabCtrl", {"Tree"});
    WalkMenus(vorla::test::SharedNotWalked());
    WalkToolBar(vorla::test::SharedNotWalked());
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkInterlibraryRealInputTest, ::testing::Values("ltr", "rtl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
