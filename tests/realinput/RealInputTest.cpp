// The laid-out circulation client as a librarian uses it: loans and returns typed into
// the desk's bars with real keys, checked on the screen and in the demo database.
#include <csignal>
#include <optional>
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
        const Item item = strips[0].items[static_cast<std::size_t>(tab)];
        // A click the wait indicator took is made again while the tab is not selected.
        ASSERT_TRUE(ClickUntil([&]() -> std::optional<Node> {
            Click(item);
            return std::nullopt;
        }, [&] {
            const auto now = Find(Tree(), "PelvoMainTabCtrl");
            return !now.empty() && now[0].items.size() > static_cast<std::size_t>(tab) &&
                   now[0].items[static_cast<std::size_t>(tab)].selected;
        })) << Query("tree");
    }
    // The item of a list or tree on show whose text starts with `text` (null when none).
    static const Item* ItemStarting(const std::vector<Node>& tree, const std::string& text) {
        for (const Node& node : tree)
            for (const Item& item : node.items)
                if (node.visible && item.width > 0 && item.text.rfind(text, 0) == 0)
                    return &item;
        return nullptr;
    }
};

// The probe tells whether the program waits for the server, so that a test can wait
// for the answer instead of a pause: busy while the server holds back its answer,
// idle again once it has come.
TEST_F(RealInputTest, TheProbeTellsWhileTheDeskWaitsForTheServer) {
    StartClient();
    EXPECT_EQ(Query("busy"), "0\n");
    ASSERT_TRUE(FocusIn("UserBar")) << Query("tree");
    ASSERT_EQ(::kill(server_, SIGSTOP), 0);
    Type("P0004");
    Key("Return");
    const bool busy = WaitUntil([&] { return Query("busy") != "0\n"; });
    ASSERT_EQ(::kill(server_, SIGCONT), 0);
    EXPECT_TRUE(busy) << "the probe never told the wait";
    ASSERT_TRUE(WaitShows("ID P0004,")) << Query("tree");
    EXPECT_TRUE(WaitUntil([&] { return Query("busy") == "0\n"; })) << Query("busy");
}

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

TEST_F(RealInputTest, CoursesOnTheAdministrationTreeFollowTheArrowKeysAndShowTheirDocuments) {
    StartClient();
    ClickMainTab(4);
    // The administration tab's first page asks the server for its list as it opens.
    WaitUntil([&] { return ItemStarting(Tree(), "Course reading lists") != nullptr; });
    auto tree = Tree();
    const Item* courses = ItemStarting(tree, "Course reading lists");
    ASSERT_NE(courses, nullptr) << Query("tree");
    Click(*courses);
    // The list opens at its first course, which becomes current and shows below.
    // The list's own lines name every course's lecturer: the pane below is what follows.
    const auto belowList = [this] {
        auto nodes = Tree();
        for (Node& n : nodes)
            if (n.id == 6984) n.items.clear();
        return nodes;
    };
    const auto paneShows = [&](const std::string& part) {
        return WaitUntil([&] { return Shows(belowList(), part); });
    };
    ASSERT_TRUE(WaitShows("Rivers and Settlements")) << Query("tree");
    ASSERT_TRUE(paneShows("Lark, Ann")) << Query("tree");
    Shot("course-list");
    // Down in the list: the next course shows; Up: back to the first.
    const auto courseLine = [this](std::size_t line) -> std::optional<Item> {
        const auto lists = Find(Tree(), "AListBox", 6984);
        if (lists.empty() || lists[0].items.size() <= line)
            return std::nullopt;
        return lists[0].items[line];
    };
    ASSERT_TRUE(courseLine(1).has_value()) << Query("tree");
    Click(*courseLine(0));
    Key("Down");
    ASSERT_TRUE(WaitUntil([&] { return courseLine(1) && courseLine(1)->selected; })) << Query("tree");
    ASSERT_TRUE(paneShows("Vale, Tomas")) << Query("tree");
    Key("Up");
    ASSERT_TRUE(WaitUntil([&] { return courseLine(0) && courseLine(0)->selected; })) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return !Shows(belowList(), "Vale, Tomas"); })) << Query("tree");
    // The documents of the current course, on the page under its information.
    tree = Tree();
    const Item* docs = ItemStarting(tree, "Course documents");
    ASSERT_NE(docs, nullptr) << Query("tree");
    Click(*docs);
    ASSERT_TRUE(WaitShows("Documents of Rivers and Settlements")) << Query("tree");
    // Its first document by title, B1002's, shows below the list.
    ASSERT_TRUE(WaitShows("Rivers of the North")) << Query("tree");
    Shot("course-documents");
    EXPECT_EQ(BoxText(Tree()), "");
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
