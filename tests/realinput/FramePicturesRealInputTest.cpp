// Every client's frame as a new user first sees it, in both reading directions: the
// main tabs side by side inside their strip, each wide enough for its icon and the first
// letters of its title, the status bar's first pane and the tool bar's first button at
// the edge the frame reads from, and the frame's screenshots (<program>-frame-ltr/-rtl.png).
#include <filesystem>
#include <fstream>
#include <string>

#include "realinput/RealInputSession.h"
#include "realinput/WalkSession.h"

namespace {

struct Program {
    const char* program;
    const char* title;     // how its main window's title starts
    const char* firstTab;  // the title of its first main tab (none: no main tabs)
    int tabs;
    bool viewMenu;  // Alt+V opens its View menu from where the focus starts
};

class FramePicturesRealInputTest : public vorla::test::RealInputSession,
                                   public ::testing::WithParamInterface<Program> {
  protected:
    FramePicturesRealInputTest() : RealInputSession(GetParam().program, GetParam().title) {}

    // A second interface language, right to left, that reads the English tables: the
    // probe's "direction R" switches to it, "direction L" back.
    void AddRightToLeftLanguage() {
        namespace fs = std::filesystem;
        std::ofstream(root_ / "vorlacom" / "tab" / "conv_lng.dat") << "ENG L English\nARA R Arabic\n";
        for (const std::string program : {std::string("vorlacom"), std::string(GetParam().program)})
            if (fs::exists(root_ / program / "tab" / "eng"))
                fs::copy(root_ / program / "tab" / "eng", root_ / program / "tab" / "ara",
                         fs::copy_options::recursive | fs::copy_options::skip_existing);
    }

    // The main tab strip: of the strips whose first tab is the program's first main tab
    // (a view may have a page of that name), the one with the most tabs.
    static const Node* MainTabs(const std::vector<Node>& tree) {
        const Node* best = nullptr;
        for (const Node& n : tree)
            if (n.visible && !n.items.empty() && n.items[0].text == GetParam().firstTab &&
                (best == nullptr || n.items.size() > best->items.size()))
                best = &n;
        return best;
    }

    void ExpectReadableTabs(char direction) {
        SCOPED_TRACE(direction);
        const auto tree = Tree();
        const Node* strip = MainTabs(tree);
        if (GetParam().tabs == 0)
            return;
        ASSERT_NE(strip, nullptr) << Query("tree");
        ASSERT_EQ(static_cast<int>(strip->items.size()), GetParam().tabs) << Query("tree");
        // An icon (16), the first three letters and an ellipsis (at least 20 pixels).
        constexpr int kLeast = 16 + 20;
        for (std::size_t i = 0; i < strip->items.size(); ++i) {
            const Item& tab = strip->items[i];
            SCOPED_TRACE(tab.text);
            EXPECT_GE(tab.width, kLeast);
            // The tabs' shapes overlap the strip's edges by a pixel.
            EXPECT_GE(tab.x, strip->x - 1) << "a tab runs past its strip";
            EXPECT_LE(tab.x + tab.width, strip->x + strip->width + 1) << "a tab runs past its strip";
            for (std::size_t j = i + 1; j < strip->items.size(); ++j) {
                const Item& other = strip->items[j];
                EXPECT_TRUE(tab.x + tab.width <= other.x || other.x + other.width <= tab.x)
                    << "overlaps " << other.text;
            }
        }
    }

    // The status bar reads as the frame does: its first pane (the connection's icon) at
    // the left edge left to right, at the right edge right to left.
    void ExpectStatusBarReads(char direction) {
        SCOPED_TRACE(direction);
        const auto tree = Tree();
        const Node* bar = nullptr;
        for (const Node& n : tree)
            if (n.visible && n.type.ends_with("MainStatusBar"))
                bar = &n;
        ASSERT_NE(bar, nullptr) << Query("tree");
        const Node* first = nullptr;
        for (const Node& n : tree)
            if (n.visible && n.parent == bar->handle && n.id == 2205)
                first = &n;
        ASSERT_NE(first, nullptr) << Query("tree");
        const int middle = bar->x + bar->width / 2;
        if (direction == 'R')
            EXPECT_GT(first->x, middle) << "the status bar is not mirrored right to left";
        else
            EXPECT_LT(first->x + first->width, middle) << "the status bar is mirrored left to right";
    }

    // The tool bar reads as the frame does: of its first two buttons on one row, the first
    // stands left left to right and right right to left.
    void ExpectToolBarReads(char direction) {
        SCOPED_TRACE(direction);
        const auto tools = vorla::test::ParseMenus(Query("menus")).tools;
        ASSERT_GE(tools.size(), 2u) << Query("menus");
        ASSERT_EQ(tools[0].y, tools[1].y) << Query("menus");
        if (direction == 'R')
            EXPECT_GT(tools[0].x, tools[1].x) << "the tool bar is not mirrored right to left\n" << Query("menus");
        else
            EXPECT_LT(tools[0].x, tools[1].x) << "the tool bar is mirrored left to right\n" << Query("menus");
    }

    // The menu bar each language change puts in place: its View menu shows the pane
    // layout's image beside the full-size item (<program>-view-menu-ltr/-rtl.png).
    void ShowViewMenu(const std::string& direction) {
        if (!GetParam().viewMenu)
            return;
        const auto menuShown = [&] {
            for (const Node& menu : Find(Tree(), "QMenu"))
                for (const Item& item : menu.items)
                    if (item.text.find("Full-size view") != std::string::npos)
                        return true;
            return false;
        };
        Key("alt+v");
        ASSERT_TRUE(WaitUntil(menuShown)) << Query("tree");
        Shot(std::string(GetParam().program) + "-view-menu-" + direction);
        Key("Escape");
        ASSERT_TRUE(WaitUntil([&] { return Find(Tree(), "QMenu").empty(); }));
    }
};

TEST_P(FramePicturesRealInputTest, TheFrameAtStartInBothReadingDirections) {
    AddRightToLeftLanguage();
    StartClient();

    ExpectReadableTabs('L');
    ExpectStatusBarReads('L');
    ExpectToolBarReads('L');
    Shot(std::string(GetParam().program) + "-frame-ltr");
    ASSERT_EQ(Query("direction R"), "ok\n");
    ExpectReadableTabs('R');
    ASSERT_TRUE(WaitSettled());
    ExpectStatusBarReads('R');
    ExpectToolBarReads('R');
    Shot(std::string(GetParam().program) + "-frame-rtl");
    ASSERT_NO_FATAL_FAILURE(ShowViewMenu("rtl"));
    ASSERT_EQ(Query("direction L"), "ok\n");
    ASSERT_TRUE(WaitSettled());
    ExpectStatusBarReads('L');
    ASSERT_NO_FATAL_FAILURE(ShowViewMenu("ltr"));
}

INSTANTIATE_TEST_SUITE_P(Programs, FramePicturesRealInputTest,
                         ::testing::Values(Program{"pelvo", "Circulation", "Loans", 6, false},
                                           Program{"catalog", "Cataloguing", "Record", 4, false},
                                           Program{"murek", "Acquisitions", "Orders", 6, true},
                                           Program{"norrel", "Interlibrary Loan", "Borrowing", 4, true},
                                           Program{"vorlaadm", "Administration", "", 0, false}),
                         [](const ::testing::TestParamInfo<Program>& info) { return std::string(info.param.program); });

}  // namespace
