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

}  // namespace
