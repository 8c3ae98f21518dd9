// The walk of the cataloguing client: with record 1001 typed into the record bar, every
// main tab and every page of its tree with their screen tabs, every menu command and
// tool-bar button, in both reading directions.
#include "realinput/WalkCommon.h"
#include "realinput/WalkSession.h"

namespace {

using vorla::test::WalkSession;

class WalkCatalogRealInputTest : public WalkSession {
  protected:
    WalkCatalogRealInputTest() : WalkSession("catalog", "Cataloguing") {}
};

TEST_P(WalkCatalogRealInputTest, EveryScreen) {
    if (RightToLeft())
        KnownProblem(vorla::test::kMirroredFullTextButton, vorla::test::kMirroredFullTextDefect);
    StartClient();
    WalkTabsAndPages("MainTabCtrl", {"Tree"});
    auto listed = vorla::test::SharedNotWalked();
    listed.push_back({"Delete the record from the server", "deletes the demo's record; the deletion road is the record tree's"});
    // Questions a command asks before it acts: the answer is the step's result.
    const std::set<std::string> asks = {"Delete new local records"};
    WalkMenus(listed, asks);
    WalkToolBar(listed, asks);
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkCatalogRealInputTest, ::testing::Values("ltr", "rtl"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
