// The laid-out interlibrary-loan client as an interlibrary-loan librarian uses it: a
// borrowing request found by its number typed into the borrowing bar with Enter, and a
// new borrowing request made from the menu by its access keys, typed into its dialog and
// kept in the demo database.
#include <optional>
#include <string>

#include "realinput/RealInputSession.h"

namespace {

class InterlibraryRealInputTest : public vorla::test::RealInputSession {
  protected:
    InterlibraryRealInputTest() : RealInputSession("norrel", "Interlibrary Loan") {}

    void TypeInto(const std::string& window, int id, const std::string& text) {
        ClickInto(window, id);
        if (HasFatalFailure())
            return;
        Type(text);
    }
};

constexpr int kTitle = 6436;
constexpr int kAuthor = 6434;

TEST_F(InterlibraryRealInputTest, ARequestFoundByItsNumberAndANewOneKept) {
    StartClient();
    const auto frame = Find(Tree(), "InterlibraryMainFrame");
    ASSERT_EQ(frame.size(), 1u) << Query("tree");
    EXPECT_NE(frame[0].text.find("(DEMO)"), std::string::npos) << frame[0].text;

    {
        const auto tree = Tree();
        const Node* number = BarEdit(tree, "BorrowingBar", "VorlaEdit");
        ASSERT_NE(number, nullptr) << Query("tree");
        Click(*number);
    }
    ASSERT_TRUE(FocusIn("BorrowingBar", "VorlaEdit")) << Focused();
    Type("1001\n");
    ASSERT_TRUE(WaitShows("Requests (1)")) << BoxText(Tree()) << Query("tree");
    EXPECT_EQ(BoxText(Tree()), "");
    Shot("norrel-request");

    // Requests > New borrowing request: book, by the menu's access keys.
    Key("alt+r");
    Key("r");
    ASSERT_TRUE(WaitUntil([&] { return !Find(Tree(), "NewRequestDlg").empty(); }))
        << BoxText(Tree()) << Query("tree");
    GiveKeyboard(Find(Tree(), "NewRequestDlg")[0].text);
    TypeInto("NewRequestDlg", kTitle, "Maps of the Sea");
    TypeInto("NewRequestDlg", kAuthor, "Chart, Carl");
    Shot("norrel-new-request");
    Key("Return");
    ASSERT_TRUE(WaitUntil([&] {
        return Count("SELECT COUNT(*) FROM ill_request WHERE title='Maps of the Sea' AND author='Chart, Carl'") == 1;
    })) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "NewRequestDlg").empty(); })) << Query("tree");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM ill_request WHERE kind='BOR' AND title='Maps of the Sea'"), 1);
    ExpectQuietLog();
}

// The borrowing desk by real clicks: request 1003 found by its number, located (the
// preview confirmed with Enter) and sent, each step moving the status the server keeps.
TEST_F(InterlibraryRealInputTest, ABorrowingRequestLocatedAndSentByItsButtons) {
    constexpr int kLocate = 6711, kSend = 6212;
    StartClient();
    {
        const auto tree = Tree();
        const Node* number = BarEdit(tree, "BorrowingBar", "VorlaEdit");
        ASSERT_NE(number, nullptr) << Query("tree");
        Click(*number);
    }
    ASSERT_TRUE(FocusIn("BorrowingBar", "VorlaEdit")) << Focused();
    Type("1003\n");
    auto enabledButton = [&](int id) {
        for (const Node& n : Find(Tree(), "", id))
            if (n.enabled)
                return std::optional<Node>(n);
        return std::optional<Node>();
    };
    ASSERT_TRUE(WaitUntil([&] { return enabledButton(kLocate).has_value(); })) << BoxText(Tree()) << Query("tree");
    Shot("norrel-borrowing-list");
    // A click waits for the request's detail below the list: while the server is asked,
    // the wait indicator takes the clicks.
    const auto detailShows = [&](const std::string& title) {
        for (const Node& n : Tree())
            if (n.id == 6478 && n.text == title)
                return true;
        return false;
    };
    ASSERT_TRUE(WaitUntil([&] { return detailShows("Rare Letters"); })) << Query("tree");
    // A click the wait indicator took is made again while the server's record shows it
    // had no effect.
    const auto clickUntil = [&](int button, const std::function<bool()>& done) {
        return ClickUntil([&] { return enabledButton(button); }, done);
    };
    // The preview of the locations, when the list asks for it, is confirmed with Enter.
    const auto located = [&] {
        return Text("SELECT status FROM ill_request WHERE number=1003 AND kind='BOR'") == "WAP";
    };
    ASSERT_TRUE(clickUntil(kLocate, [&] { return located() || !Find(Tree(), "LocatePreviewDlg").empty(); }))
        << BoxText(Tree()) << Query("tree");
    if (!located()) {
        GiveKeyboard(Find(Tree(), "LocatePreviewDlg")[0].text);
        Key("Return");
    }
    ASSERT_TRUE(WaitUntil([&] {
        return Text("SELECT status FROM ill_request WHERE number=1003 AND kind='BOR'") == "WAP";
    })) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(WaitUntil([&] { return enabledButton(kSend).has_value(); })) << BoxText(Tree()) << Query("tree");
    ASSERT_TRUE(clickUntil(kSend, [&] {
        return Text("SELECT status FROM ill_request WHERE number=1003 AND kind='BOR'") == "SV";
    })) << BoxText(Tree()) << Query("tree");
}


// The Customize sheet's Main Tabs page through real input, in both reading directions:
// opened from the File menu while the lending tab is on show, it imitates the main tabs
// with that tab selected and its sample tree on show.
class CustomizeMainTabsRealInputTest : public vorla::test::RealInputSession,
                                       public ::testing::WithParamInterface<char> {
  protected:
    CustomizeMainTabsRealInputTest() : RealInputSession("norrel", "Interlibrary Loan") {}
    void SetUp() override {
        RealInputSession::SetUp();
        if (IsSkipped() || HasFatalFailure() || GetParam() != 'R')
            return;
        ArabicOnEnglishTables("ARA R Arabic\nENG L English\n");
    }
    // Clicks the item of an open menu with this caption.
    void ClickMenuItem(const std::string& caption) {
        std::optional<Item> item;
        ASSERT_TRUE(WaitUntil([&] {
            for (const Node& menu : Find(Tree(), "QMenu"))
                for (const Item& i : menu.items)
                    if (i.text == caption)
                        item = i;
            return item.has_value();
        })) << caption << "\n" << Query("tree");
        Click(*item);
    }
};

TEST_P(CustomizeMainTabsRealInputTest, TheMainTabsPageShowsTheTabOnShow) {
    constexpr int kSheetTabs = 12320, kFirstSample = 1000;
    constexpr int kMainStrip = 2001, kSampleStrip = 6056;
    StartClient();
    const auto selectedTab = [&](int strip) {
        for (const Node& n : Find(Tree(), "", strip))
            for (const Item& i : n.items)
                if (i.selected)
                    return i.index;
        return -1;
    };
    {
        const auto main = Find(Tree(), "", kMainStrip);
        ASSERT_EQ(main.size(), 1u) << Query("tree");
        ASSERT_GT(main[0].items.size(), 1u);
        Click(main[0].items[1]);
        ASSERT_TRUE(WaitUntil([&] { return selectedTab(kMainStrip) == 1; })) << Query("tree");
    }
    Key("alt+f");
    ClickMenuItem("Options");
    ClickMenuItem("Customize...");
    if (HasFatalFailure())
        return;
    std::optional<Item> page;
    ASSERT_TRUE(WaitUntil([&] {
        for (const Node& n : Find(Tree(), "", kSheetTabs))
            for (const Item& i : n.items)
                if (i.text == "Main Tabs")
                    page = i;
        return page.has_value();
    })) << Query("tree");
    Click(*page);
    const auto sampleOnShow = [&](int index) {
        for (const Node& n : Find(Tree(), "TabPreviewTree"))
            if (n.visible && n.width > 0)
                return n.id == kFirstSample + index;
        return false;
    };
    ASSERT_TRUE(WaitUntil([&] { return sampleOnShow(1); })) << Query("tree");
    EXPECT_EQ(selectedTab(kSampleStrip), 1) << "the sample strip on the lending tab too";
    EXPECT_EQ(Find(Tree(), "", kSampleStrip).at(0).items.size(), Find(Tree(), "", kMainStrip).at(0).items.size());
    Shot(std::string("norrel-customize-main-tabs-") + (GetParam() == 'R' ? "rtl" : "ltr"));
    Key("Escape");
    ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "TabPreviewTree").empty(); })) << Query("tree");
    ExpectQuietLog();
}

INSTANTIATE_TEST_SUITE_P(Directions, CustomizeMainTabsRealInputTest, ::testing::Values('L', 'R'),
                         [](const auto& info) { return std::string(info.param == 'R' ? "rtl" : "ltr"); });

}  // namespace
