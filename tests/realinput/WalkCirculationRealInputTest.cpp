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
    // In a pane narrower than their design the job manager's forms move the controls that
    // follow the right edge onto the others.
    KnownDefect("Administration > Batch log", "the batch log's Refresh button lies over its From date");
    KnownDefect("Administration > FTP", "the workstation half's Browse button stands outside its group");
    if (RightToLeft()) {
        // The global information form, mirrored in a pane narrower than the form: its
        // buttons and list buttons leave the pane on the left and lie over others.
        KnownDefect("Global information", "mirrored, buttons of the patron's global information lie over others, outside the pane");
        KnownDefect("Registration", "mirrored, buttons of the patron's global information lie over others, outside the pane");
        KnownProblem(vorla::test::kMirroredFullTextButton, vorla::test::kMirroredFullTextDefect);
    }
    StartClient();
    // A patron on the loan desk: the pages that show a patron have one.
    ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    Type("P0001\n");
    ASSERT_TRUE(WaitShows("ID P0001,")) << Query("tree");
    WalkTabsAndPages("PelvoMainTabCtrl", {"Tree"});
    WalkMenus(vorla::test::SharedNotWalked());
    WalkToolBar(vorla::test::SharedNotWalked());
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkCirculationRealInputTest, ::testing::Values("ltr", "rtl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
