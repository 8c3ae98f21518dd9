// The walk of the administration client: every menu command and tool-bar button, in
// both reading directions (the program has no main tabs).
#include "realinput/WalkCommon.h"
#include "realinput/WalkSession.h"

namespace {

using vorla::test::WalkSession;

class WalkAdministrationRealInputTest : public WalkSession {
  protected:
    WalkAdministrationRealInputTest() : WalkSession("vorlaadm", "Administration") {}
};

TEST_P(WalkAdministrationRealInputTest, EveryScreen) {
    StartClient();
    Passes([&] {
        WalkMenus(vorla::test::SharedNotWalked());
        WalkToolBar(vorla::test::SharedNotWalked());
    });
}

INSTANTIATE_TEST_SUITE_P(Directions, WalkAdministrationRealInputTest,
                         ::testing::Values("ltr", "rtl", "memory"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
