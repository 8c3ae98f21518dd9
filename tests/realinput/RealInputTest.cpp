// The laid-out circulation client as a librarian uses it: loans and returns typed into
// the desk's bars with real keys, checked on the screen and in the demo database.
#include <string>

#include "realinput/RealInputSession.h"

namespace {

class RealInputTest : public vorla::test::RealInputSession {
  protected:
    RealInputTest() : RealInputSession("pelvo", "Circulation") {}

    // The patron in, the focus moves to the item bar.
    void EnterPatron(const std::string& id) {
        ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
        Type(id);
        Key("Return");
        ASSERT_TRUE(FocusIn("ItemBar")) << Query("tree");
        // The entry's last step: the patron panel shows the patron.
        ASSERT_TRUE(WaitShows("ID " + id + ",")) << Query("tree");
    }
    // The main tab strip's tab (0 loans, 1 returns ...).
    void ClickMainTab(int tab) {
        const auto tree = Tree();
        const auto strips = Find(tree, "PelvoMainTabCtrl");
        ASSERT_EQ(strips.size(), 1u);
        ASSERT_GT(strips[0].items.size(), static_cast<std::size_t>(tab));
        Click(strips[0].items[static_cast<std::size_t>(tab)]);
        ASSERT_TRUE(WaitUntil([&] {
            const auto now = Find(Tree(), "PelvoMainTabCtrl");
            return !now.empty() && now[0].items.size() > static_cast<std::size_t>(tab) &&
                   now[0].items[static_cast<std::size_t>(tab)].selected;
        })) << Query("tree");
    }
};

TEST_F(RealInputTest, ALoanByTypingThePatronAndTheItemEachWithEnter) {
    StartClient();
    // The desk at start: the loan tab's session page, the focus in the patron bar.
    ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    ASSERT_TRUE(WaitShows("Session (0)"));
    Shot("desk-at-start");
    EnterPatron("P0004");
    ASSERT_TRUE(WaitShows("Dan Holder"));
    Type("B1001");
    Key("Return");
    ASSERT_TRUE(WaitShows("Session (1)")) << Query("tree");
    EXPECT_TRUE(Shows(Tree(), "The Quiet Shelf"));
    Shot("loan");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron='P0004' AND doc=1001"), 1);
    ExpectQuietLog();
}

TEST_F(RealInputTest, AScannerBurstLendsEveryCodeOnce) {
    StartClient();
    EnterPatron("P0004");
    // Code, Enter, code, Enter: 20 ms apart, as a scanner sends them.
    Type("B1001\nB1002\n");
    ASSERT_TRUE(WaitShows("Session (2)")) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron='P0004' AND doc IN (1001, 1002)"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron='P0004'"), 2);
}

TEST_F(RealInputTest, ATabSwitchAndBackKeepsTheLoanSession) {
    StartClient();
    EnterPatron("P0004");
    Type("B1001\n");
    ASSERT_TRUE(WaitShows("Session (1)"));
    // The loan's last step: the patron panel shows the new count.
    ASSERT_TRUE(WaitShows("Loans: 1,")) << Query("tree");
    ClickMainTab(1);
    ASSERT_TRUE(FocusIn("ItemBar")) << Focused() << ClientLog();
    ClickMainTab(0);
    ASSERT_TRUE(WaitShows("Session (1)")) << Query("tree");
    EXPECT_TRUE(Shows(Tree(), "Dan Holder"));
    // The next item joins the same session.
    ASSERT_TRUE(FocusIn("ItemBar"));
    Type("B1002\n");
    ASSERT_TRUE(WaitShows("Session (2)")) << Query("tree");
}

TEST_F(RealInputTest, ReturnsShowTheHoldAndTheLateReturn) {
    StartClient();
    ClickMainTab(1);
    ASSERT_TRUE(FocusIn("ItemBar"));
    // B1005 was due long ago: the desk's display says it came back late and what it cost.
    Type("B1005\n");
    ASSERT_TRUE(WaitShows("days late; fine")) << Query("tree");
    Shot("late-return");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE doc=1005"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM patron WHERE id='P0001' AND balance > 0"), 1);
    // B1006 is held for P0004.
    ASSERT_TRUE(FocusIn("ItemBar"));
    Type("B1006\n");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        return !BoxText(tree).empty() || !Find(tree, "RetHoldListDlg").empty();
    })) << Query("tree");
    Shot("return-hold");
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] {
        const auto tree = Tree();
        return BoxText(tree).empty() && Find(tree, "RetHoldListDlg").empty();
    }));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE doc=1006"), 0);
    ExpectQuietLog();
}

TEST_F(RealInputTest, ALostServerIsShownAndTheNextEntryConnectsAgain) {
    StartClient();
    EnterPatron("P0004");
    StopServer();
    Type("B1001\n");
    const std::string box = WaitBox();
    EXPECT_FALSE(box.empty()) << Query("tree");
    Shot("lost-server");
    CloseBox("ItemBar");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron='P0004'"), 0);
    // The server back on its port: the next entry goes through.
    StartServer(port_);
    ASSERT_TRUE(FocusIn("ItemBar")) << Query("tree");
    Type("B1001\n");
    ASSERT_TRUE(WaitShows("Session (1)")) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM loan WHERE patron='P0004' AND doc=1001"), 1);
}

}  // namespace
