// Report list, tree, tab strip, spin button, progress bar, HTML view and picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>
#include <filesystem>
#include <fstream>

#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/DrawContext.h"
#include "platform/win/ExtraControls.h"
#include "platform/win/FormWindow.h"
#include "platform/win/Template.h"
#include "platform/win/TestInput.h"
#include "support/TempDir.h"

namespace vorla::win {
namespace {

// Records notify records and scroll messages; can refuse changes.
class NotifyHost : public Window {
public:
    std::vector<int> codes;
    std::vector<ListViewNotify> listNotices;
    std::vector<TreeViewNotify> treeNotices;
    // 0 stands for refusing nothing. Tests set it just before the action to be refused and put it
    // back afterwards.
    int refuse = 0;  // notify code to answer with 1
    // -1 until the first scroll message arrives, so that a missing message differs from a position
    // of 0.
    int lastScrollPos = -1;

    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(),
                                    {MapMessage(msg::Notify, &NotifyHost::OnNotifyMessage),
                                     MapMessage(msg::VScroll, &NotifyHost::OnScroll)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // The record belongs to the sender and is reached through the address in l. The two lists keep
    // copies, so tests can read them after the handler has returned. The casts rest on the code
    // alone: a control whose Click carries another record must not be placed under this host.
    LResult OnNotifyMessage(WParam, LParam l) {
        auto* h = reinterpret_cast<NotifyHeader*>(l);
        codes.push_back(h->code);
        if (h->code == notify::ListItemChanged || h->code == notify::Click) {
            listNotices.push_back(*static_cast<ListViewNotify*>(h));
        }
        if (h->code == notify::TreeSelChanged || h->code == notify::TreeItemExpanding) {
            treeNotices.push_back(*static_cast<TreeViewNotify*>(h));
        }
        // Answering 1 is how a parent refuses a change that the control asks about first, such as
        // TabSelChanging or TreeItemExpanding.
        return h->code == refuse ? 1 : 0;
    }
    // The new position travels in the upper half of w.
    LResult OnScroll(WParam w, LParam) {
        lastScrollPos = static_cast<int>(HighWord(w));
        return 0;
    }
};

class ExtraControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so tests can use host
        // without checking it. Controls are locals of the body and are gone before host is
        // destroyed.
        ASSERT_TRUE(host.Create("generic", "", style::Overlapped | style::Visible, {0, 0, 500, 400}, nullptr, 0));
    }
    NotifyHost host;
};

TEST_F(ExtraControlsTest, ReportListColumnsItemsAndSelectionNotices) {
    ReportList list;
    ASSERT_TRUE(list.Create("reportlist", "", style::Child | style::Visible | style::ReportView, {0, 0, 300, 200},
                            &host, 70));
    EXPECT_EQ(list.InsertColumn(0, "Barcode", 80), 0);
    EXPECT_EQ(list.InsertColumn(1, "Title", 150), 1);
    EXPECT_EQ(list.InsertItem(0, "B1"), 0);
    EXPECT_EQ(list.InsertItem(5, "B2"), 1);  // past the end: appended
    EXPECT_TRUE(list.SetItemText(1, 1, "Second title"));
    // There are two rows and two columns, so row 2 and column 7 do not exist. Writing there fails
    // without growing the list, and reading from a missing row gives an empty text.
    EXPECT_FALSE(list.SetItemText(2, 0, "x"));
    EXPECT_FALSE(list.SetItemText(0, 7, "x"));
    EXPECT_EQ(list.GetItemText(1, 1), "Second title");
    EXPECT_EQ(list.GetItemText(9, 0), "");
    // A column put in front renumbers the cells with it: the title at column 1 is now at column 2,
    // and deleting the new column brings it back to 1.
    EXPECT_EQ(list.InsertColumn(0, "No", 30), 0);  // cells move right
    EXPECT_EQ(list.GetItemText(1, 2), "Second title");
    EXPECT_TRUE(list.DeleteColumn(0));
    EXPECT_EQ(list.GetItemText(1, 1), "Second title");
    EXPECT_TRUE(host.codes.empty());  // code changes send nothing

    list.SetFocus();
    // No row is selected yet, so the first Down lands on row 0 and not on row 1. As the list has
    // sent nothing up to here, the codes found below come from the two keys.
    testing::PressKey(vk::Down);
    testing::PressKey(vk::Return);
    EXPECT_EQ(list.GetNextSelected(), 0);
    EXPECT_NE(std::find(host.codes.begin(), host.codes.end(), notify::ListKeyDown), host.codes.end());
    EXPECT_NE(std::find(host.codes.begin(), host.codes.end(), notify::Return), host.codes.end());
    ASSERT_FALSE(host.listNotices.empty());
    EXPECT_EQ(host.listNotices.back().item, 0);
    EXPECT_EQ(host.listNotices.back().newState & lvis::Selected, lvis::Selected);
    EXPECT_TRUE(list.SetItemData(1, 42));
    EXPECT_EQ(list.GetItemData(1), 42u);
    EXPECT_TRUE(list.DeleteItem(0));
    EXPECT_EQ(list.GetItemCount(), 1);
    EXPECT_FALSE(list.DeleteItem(3));
}

TEST_F(ExtraControlsTest, TreeItemsAndVetoedExpansion) {
    TreeView tree;
    ASSERT_TRUE(tree.Create("tree", "", style::Child | style::Visible, {0, 0, 200, 200}, &host, 71));
    TreeItem root = tree.InsertItem("Root");
    TreeItem a = tree.InsertItem("A", root);
    TreeItem c = tree.InsertItem("C", root);
    // The third argument names the sibling to follow, so B goes between A and C although C was
    // there first.
    TreeItem b = tree.InsertItem("B", root, a);
    EXPECT_EQ(tree.GetChildItem(root), a);
    EXPECT_EQ(tree.GetNextSibling(a), b);
    EXPECT_EQ(tree.GetNextSibling(b), c);
    EXPECT_EQ(tree.GetParentItem(c), root);
    // 0 is the handle for no item. An unknown parent adds nothing, so the count stays at four.
    EXPECT_EQ(tree.InsertItem("orphan", 9999), 0u);
    EXPECT_EQ(tree.GetCount(), 4);

    // Unlike the report list's methods above, selecting from code does notify the parent.
    EXPECT_TRUE(tree.SelectItem(b));
    ASSERT_FALSE(host.treeNotices.empty());
    EXPECT_EQ(host.treeNotices.back().newItem, b);

    // The root was opened to make B visible, so there is something to close. The refusal below
    // needs a closed root to start from.
    EXPECT_TRUE(tree.Expand(root, false));  // selecting B showed it
    host.refuse = notify::TreeItemExpanding;
    EXPECT_FALSE(tree.Expand(root, true));
    EXPECT_FALSE(tree.IsExpanded(root));
    EXPECT_EQ(host.treeNotices.back().action, 2u);
    host.refuse = 0;
    EXPECT_TRUE(tree.Expand(root, true));
    EXPECT_TRUE(tree.IsExpanded(root));

    // Children go with their parent, so one call takes the count from 4 to 0. Old handles stay
    // harmless to ask about: the text is empty and setting data fails.
    EXPECT_TRUE(tree.DeleteItem(root));
    EXPECT_EQ(tree.GetCount(), 0);
    EXPECT_EQ(tree.GetItemText(a), "");  // gone with its parent
    EXPECT_FALSE(tree.SetItemData(a, 1));
}

// The tree's styles are drawn: lines beside the items with TreeHasLines (and at the root
// with TreeLinesAtRoot), and with TreeTrackSelect the item under the pointer looks hot.
TEST_F(ExtraControlsTest, TreeStylesDrawLinesAndTheHotItem) {
    const auto fill = [](TreeView& tree) {
        TreeItem root = tree.InsertItem("Root");
        TreeItem first = tree.InsertItem("First child", root);
        tree.InsertItem("Second child", root);
        tree.InsertItem("Grandchild", first);
        tree.InsertItem("Second root");
        tree.Expand(root, true);
        tree.Expand(first, true);
        return root;
    };
    // Both trees have buttons, so these cancel out when the pixels are compared.
    const std::uint32_t base = style::Child | style::Visible | style::TreeHasButtons;
    TreeView plain, lined;
    ASSERT_TRUE(plain.Create("tree", "", base, {0, 0, 200, 150}, &host, 72));
    ASSERT_TRUE(lined.Create("tree", "", base | style::TreeHasLines | style::TreeLinesAtRoot | style::TreeTrackSelect,
                             {210, 0, 410, 150}, &host, 73));
    fill(plain);
    const TreeItem root = fill(lined);
    // Left of every item's text the two trees differ only by the lines.
    int differing = 0;
    // Points are counted from each tree's own corner, so the same x and y match although the trees
    // stand side by side. At least 4 columns are compared, even if the text starts at the left
    // edge.
    const Rect text = lined.GetItemTextRect(root);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < std::max(4, text.left); ++x)
            if (WindowPixel(plain, {x, y}) != WindowPixel(lined, {x, y}))
                ++differing;
    EXPECT_GT(differing, 20);

    // The hot item: its text is drawn otherwise while the pointer rests on it.
    const Rect item = lined.GetItemTextRect(root);
    const auto row = [&] {
        std::vector<std::uint32_t> pixels;
        for (int x = item.left; x < item.right; ++x)
            for (int y = item.top; y < item.bottom; ++y) pixels.push_back(WindowPixel(lined, {x, y}));
        return pixels;
    };
    // The pointer is first sent to the far corner, away from the items, so that the first picture
    // shows the root in its ordinary look wherever the pointer was before.
    testing::MoveMouse(lined, {lined.ClientRect().right - 2, lined.ClientRect().bottom - 2});
    const auto before = row();
    testing::MoveMouse(lined, {item.left + 3, (item.top + item.bottom) / 2});
    EXPECT_NE(row(), before);
}

TEST_F(ExtraControlsTest, TabStripAsksBeforeChanging) {
    TabStrip tabs;
    ASSERT_TRUE(tabs.Create("tabstrip", "", style::Child | style::Visible, {0, 0, 300, 30}, &host, 72));
    tabs.InsertItem(0, "General");
    tabs.InsertItem(1, "Items");
    tabs.InsertItem(2, "Loans");
    // The first tab is selected without being asked for. SetCurSel returns the tab selected
    // before, hence 0 on the next line, and it tells the parent nothing.
    EXPECT_EQ(tabs.GetCurSel(), 0);
    EXPECT_EQ(tabs.SetCurSel(2), 0);
    EXPECT_TRUE(host.codes.empty());
    // The key makes the strip ask first. While the host refuses, tab 2 stays selected; once it
    // agrees, the same key moves to tab 1 and TabSelChange follows.
    host.refuse = notify::TabSelChanging;
    tabs.SetFocus();
    testing::PressKey(vk::Left);
    EXPECT_EQ(tabs.GetCurSel(), 2);
    host.refuse = 0;
    testing::PressKey(vk::Left);
    EXPECT_EQ(tabs.GetCurSel(), 1);
    EXPECT_EQ(host.codes.back(), notify::TabSelChange);
    EXPECT_EQ(tabs.SetCurSel(9), -1);
}

// A least tab width widens the short tabs only, and a width of 0 gives them their own
// width again; the strip is pictured with the least width for a look.
TEST_F(ExtraControlsTest, TabStripKeepsTheLeastTabWidth) {
    TabStrip tabs;
    ASSERT_TRUE(tabs.Create("tabstrip", "", style::Child | style::Visible, {0, 0, 480, 30}, &host, 73));
    tabs.InsertItem(0, "A");
    tabs.InsertItem(1, "");
    tabs.InsertItem(2, "A title longer than the least width");
    const int ownShort = tabs.GetItemRect(0).Width();
    const int ownLong = tabs.GetItemRect(2).Width();
    const int least = ownShort + 40;
    // The test needs a least width between the two natural ones, or the long tab would be widened
    // as well and its check would fail for the wrong reason.
    ASSERT_LT(least, ownLong);
    tabs.SetMinTabWidth(least);
    EXPECT_EQ(tabs.GetItemRect(0).Width(), least);
    EXPECT_EQ(tabs.GetItemRect(1).Width(), least);
    EXPECT_EQ(tabs.GetItemRect(2).Width(), ownLong);
    test::TempDir dir;
    // With the variable set the picture goes into that folder, otherwise into the temporary one.
    const char* folder = std::getenv("VORLA_PLATFORM_SNAPSHOTS");
    EXPECT_TRUE(SaveWindowImage(
        host, ((folder != nullptr ? std::filesystem::path(folder) : dir.path()) / "tab-strip-least-width.png")
                  .string()));
    tabs.SetMinTabWidth(0);
    EXPECT_EQ(tabs.GetItemRect(0).Width(), ownShort);
    EXPECT_EQ(tabs.GetItemRect(2).Width(), ownLong);
}

// A strip too narrow for every whole title: the chosen tab keeps its whole title, the
// others shorten theirs, and every tab stays inside the strip, whichever tab is chosen,
// plain tabs and tabs with a picture and the first characters of their titles alike.
TEST_F(ExtraControlsTest, TabStripKeepsTheChosenTabsWholeTitle) {
    const std::vector<std::string> titles{"Loans", "Returns", "Patrons", "Items", "Administration", "Search"};
    struct Case {
        const char* name;
        int pictureWidth;  // 0: plain tabs
        int leastTitle;
    } cases[] = {{"plain", 0, 0}, {"pictured", 24, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Their whole widths, in a strip with room for all.
        TabStrip wide;
        ASSERT_TRUE(wide.Create("tabstrip", "", style::Child | style::Visible, {0, 0, 1200, 30}, &host, 74));
        wide.SetFaceImageWidth(c.pictureWidth);
        wide.SetLeastTitleLength(c.leastTitle);
        for (const std::string& t : titles) wide.InsertItem(wide.GetItemCount(), t);
        std::vector<int> whole;
        int all = 0;
        for (int i = 0; i < wide.GetItemCount(); ++i) {
            whole.push_back(wide.GetItemRect(i).Width());
            all += whole.back();
        }
        // Three quarters of the sum, for example 300 pixels for tabs that need 400, cannot hold
        // the whole titles side by side, so some must shrink. The strip starts at x 0, so room is
        // also its width.
        const int room = all * 3 / 4;
        TabStrip tabs;
        ASSERT_TRUE(tabs.Create("tabstrip", "", style::Child | style::Visible, {0, 40, room, 70}, &host, 75));
        // Picture width and least title length are set to the same values as on the wide strip, or
        // its widths would be no measure for this one.
        tabs.SetFaceImageWidth(c.pictureWidth);
        tabs.SetLeastTitleLength(c.leastTitle);
        for (const std::string& t : titles) tabs.InsertItem(tabs.GetItemCount(), t);
        for (int chosen = 0; chosen < tabs.GetItemCount(); ++chosen) {
            SCOPED_TRACE(titles[static_cast<std::size_t>(chosen)]);
            tabs.SetCurSel(chosen);
            EXPECT_EQ(tabs.GetItemRect(chosen).Width(), whole[static_cast<std::size_t>(chosen)]);
            int shortened = 0;
            for (int i = 0; i < tabs.GetItemCount(); ++i) {
                const Rect r = tabs.GetItemRect(i);
                EXPECT_GT(r.Width(), 0) << i;
                EXPECT_LE(r.right, room) << i << " lies past the strip's end";
                shortened += r.Width() < whole[static_cast<std::size_t>(i)] ? 1 : 0;
            }
            // Without this check the loop would also pass on a strip that had room for everything.
            EXPECT_GT(shortened, 0);
        }
    }
}

// A strip as tall as its form (as the forms lay it out) leaves the form below its tabs in
// the form's own colour: nothing of the window grey under the selected tab, whichever tab
// is selected.
TEST_F(ExtraControlsTest, TabStripLeavesTheFormBelowItsTabsInTheFormColour) {
    static const bool added = Templates().AddSource("tab-page",
                                                    "dialog 9200 TabPage 0 0 240 150 child\n"
                                                    "  tabstrip 201 \"\" 2 2 236 146\n"
                                                    "end\n");
    ASSERT_TRUE(added);
    for (int selected : {0, 1}) {
        SCOPED_TRACE(selected);
        FormWindow form(9200);
        ASSERT_TRUE(form.CreateForm(host, 80, {0, 0, 480, 300}));
        auto* tabs = dynamic_cast<TabStrip*>(form.Item(201));
        ASSERT_NE(tabs, nullptr);
        tabs->InsertItem(0, "Borrowing requests");
        tabs->InsertItem(1, "Lending requests");
        tabs->SetCurSel(selected);
        // The strip's rectangle is in the form's coordinates and the tab's is in the strip's, so
        // the strip's corner is added to reach a pixel of the form.
        const Rect strip = tabs->WindowRect();
        const Rect r = tabs->GetItemRect(selected);
        ASSERT_GT(r.Width(), 0);
        // The colour to compare with is taken 20 pixels above the strip's bottom. The strip must
        // be much taller than its tabs for that point to lie well clear of the area being tested.
        ASSERT_GT(strip.Height(), 3 * r.Height());
        const std::uint32_t formColour = WindowPixel(form, {strip.left + r.left + 2, strip.bottom - 20});
        const int x = strip.left + (r.left + r.right) / 2;
        // These depths cover one tab height below the selected tab. With tabs 24 pixels high they
        // are 4, 12 and 22.
        for (int below : {4, r.Height() / 2, r.Height() - 2})
            EXPECT_EQ(WindowPixel(form, {x, strip.top + r.bottom + below}), formColour)
                << below << " below the tab";
        test::TempDir dir;
        const char* folder = std::getenv("VORLA_PLATFORM_SNAPSHOTS");
        EXPECT_TRUE(SaveWindowImage(form, ((folder != nullptr ? std::filesystem::path(folder) : dir.path()) /
                                           ("tab-strip-form-" + std::to_string(selected) + ".png"))
                                              .string()));
    }
}

// A child that places a sibling above itself whenever it moves, as a list places its
// header.
class Leader : public Window {
public:
    Window* follower = nullptr;
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(), {MapMessage(msg::Move, &Leader::OnMoved)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    // Both windows are children of the same parent, so the rectangle can be used for the follower
    // unchanged. It lands directly above with the same width and a height of 20. A follower that
    // is unset or already destroyed is left alone.
    LResult OnMoved(WParam, LParam) {
        if (follower != nullptr && follower->IsWindow()) {
            const Rect r = WindowRect();
            follower->Move({r.left, r.top - 20, r.right, r.top}, true);
        }
        return 0;
    }
};

// Scrolled either way, every child of a form moves with the content once: a sibling that
// the one before it placed on its own move (a list's header, made after the list) keeps to it.
TEST_F(ExtraControlsTest, AFormScrolledMovesEveryChildOnce) {
    static const bool added = Templates().AddSource("wide-form", "dialog 9201 WideForm 0 0 600 400 child\nend\n");
    ASSERT_TRUE(added);
    FormWindow form(9201);
    ASSERT_TRUE(form.CreateForm(host, 81, {0, 0, 300, 200}));
    Leader list;
    ASSERT_TRUE(list.Create("generic", "", style::Child | style::Visible, {400, 100, 600, 200}, &form, 301));
    Window header;
    // The header is made after the list and so comes later among the form's children. A form that
    // moved its children one by one would meet it after the list has already placed it.
    ASSERT_TRUE(header.Create("generic", "", style::Child | style::Visible, {0, 0, 10, 10}, &form, 302));
    list.follower = &header;
    // The list is sent to where it already stands, just to have the header placed. This relies on
    // Move sending msg::Move even when the rectangle does not change.
    list.Move({400, 100, 600, 200}, true);
    ASSERT_EQ(header.WindowRect(), (Rect{400, 80, 600, 100}));
    // Each case scrolls on from the one before: right, down, left, up. The expected place is the
    // first one less the scroll position, so at 250,60 the list is at 400 - 250 = 150 and 100 - 60
    // = 40. A header moved twice would be off by a further 250 or 60.
    struct Case {
        Point to;
        Rect list;
    };
    const Case cases[] = {
        {{250, 0}, {150, 100, 350, 200}},
        {{250, 60}, {150, 40, 350, 140}},
        {{0, 60}, {400, 40, 600, 140}},
        {{0, 0}, {400, 100, 600, 200}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.x) + "," + std::to_string(c.to.y));
        form.ScrollToPosition(c.to);
        ASSERT_EQ(form.ScrollPosition(), c.to);
        EXPECT_EQ(list.WindowRect(), c.list);
        EXPECT_EQ(header.WindowRect(), (Rect{c.list.left, c.list.top - 20, c.list.right, c.list.top}));
    }
}

TEST_F(ExtraControlsTest, SpinStepsWithinItsRangeAndFillsItsBuddy) {
    Edit buddy;
    SpinButton spin;
    ASSERT_TRUE(buddy.Create("edit", "", style::Child | style::Visible, {0, 0, 50, 20}, &host, 73));
    ASSERT_TRUE(spin.Create("spin", "", style::Child | style::Visible | style::SpinSetBuddyInt, {50, 0, 16, 20},
                            &host, 74));
    spin.SetRange(0, 3);
    spin.SetBuddy(&buddy);
    spin.SetPos(2);
    EXPECT_EQ(buddy.Text(), "2");
    // From 2 the first step reaches 3, the top of the range, and the second has nowhere to go.
    spin.Step(1);
    spin.Step(1);  // stays at the top
    EXPECT_EQ(spin.GetPos(), 3);
    EXPECT_EQ(host.lastScrollPos, 3);
    // The parent is asked before the position changes, so a refused step leaves it at 3.
    host.refuse = notify::SpinDeltaPos;
    spin.Step(-1);
    EXPECT_EQ(spin.GetPos(), 3);
    host.refuse = 0;
    spin.Step(-1);
    EXPECT_EQ(buddy.Text(), "2");
    // Nothing is removed from the style and wrapping is added, so a step below 0 now comes out at
    // 3 instead of staying.
    spin.ModifyStyle(0, style::SpinWrap);
    spin.SetPos(0);
    spin.Step(-1);
    EXPECT_EQ(spin.GetPos(), 3);
}

TEST_F(ExtraControlsTest, ProgressHtmlAndPicture) {
    ProgressBar bar;
    ASSERT_TRUE(bar.Create("progress", "", style::Child | style::Visible, {0, 0, 100, 10}, &host, 75));
    bar.SetRange(0, 50);
    bar.SetStep(20);
    bar.StepIt();
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 40);
    // The position is 40 with a range up to 50. Another 20 makes 60, which is 10 past the end, and
    // counting goes on from the start at 10. SetPos does not wrap: it returns the old 10 and stops
    // at 50.
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 10);  // wraps to the start
    EXPECT_EQ(bar.SetPos(999), 10);
    EXPECT_EQ(bar.GetPos(), 50);

    test::TempDir dir;
    HtmlView html;
    ASSERT_TRUE(html.Create("html", "", style::Child | style::Visible, {0, 0, 200, 100}, &host, 76));
    html.SetHtml("<p>Hello <a href=\"next.html\">next</a></p>");
    EXPECT_NE(html.PlainText().find("Hello"), std::string::npos);
    // Names ending in .invalid are reserved and never resolve, so the result does not depend on a
    // network.
    EXPECT_FALSE(html.Navigate("http://example.invalid/page.html"));
    EXPECT_FALSE(html.Navigate((dir.path() / "missing.html").string()));
    auto page = dir.path() / "page.html";
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before Navigate reads it.
    std::ofstream(page) << "<b>Local</b>";
    EXPECT_TRUE(html.Navigate(page.string()));
    EXPECT_NE(html.PlainText().find("Local"), std::string::npos);

    Picture pic;
    ASSERT_TRUE(pic.Create("picture", "", style::Child | style::Visible, {0, 0, 50, 50}, &host, 77));
    // An image made by drawing on a window's back buffer and saving the window.
    auto png = dir.path() / "p.png";
    Window canvas;
    ASSERT_TRUE(canvas.Create("generic", "", style::Child | style::Visible, {0, 0, 8, 4}, &host, 78));
    {
        // The braces end the painting before the window is saved below.
        PaintContext dc(canvas);
        dc->FillRect({0, 0, 8, 4}, Rgb(255, 0, 0));
        Size one = dc->MeasureText("abc");
        Size two = dc->MeasureText("abcabc");
        EXPECT_GT(one.cx, 0);
        // Twice the text should be about twice as wide; the 2 pixels leave room for rounding.
        EXPECT_NEAR(two.cx, 2 * one.cx, 2);
        EXPECT_GE(dc->LineHeight(), one.cy - 1);
    }
    ASSERT_TRUE(SaveWindowImage(canvas, png.string()));
    EXPECT_FALSE(pic.LoadFile((dir.path() / "nope.png").string()));
    EXPECT_FALSE(pic.HasImage());
    EXPECT_TRUE(pic.LoadFile(png.string()));
    EXPECT_EQ(pic.ImageSize(), (Size{8, 4}));
    auto junk = dir.path() / "junk.png";
    std::ofstream(junk) << "not an image";
    EXPECT_FALSE(pic.LoadFile(junk.string()));
    EXPECT_TRUE(pic.HasImage());  // the old image stays
}

}  // namespace
}  // namespace vorla::win

namespace vorla::win {
namespace {

// A parent that rewrites the spin's step, or destroys the spin when its buddy changes.
class SpinParent : public Window {
public:
    // The new step is written into the sender's own record, which is how the spin gets to see it.
    int stepTo = 0;  // 0: leave the step alone
    SpinButton* destroyOnBuddyChange = nullptr;
    int scrolls = 0;
    static const MessageMap& ClassMessageMap() {
        static const MessageMap map{&Window::ClassMessageMap(),
                                    {MapMessage(msg::Notify, &SpinParent::OnNotifyMessage),
                                     MapMessage(msg::VScroll, &SpinParent::OnScroll),
                                     MapControl(notify::EditChange, 75, &SpinParent::OnBuddyChange)}};
        return map;
    }
    const MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    LResult OnNotifyMessage(WParam, LParam l) {
        auto* h = reinterpret_cast<NotifyHeader*>(l);
        if (h->code == notify::SpinDeltaPos && stepTo != 0) {
            static_cast<SpinNotify*>(h)->delta = stepTo;
        }
        return 0;
    }
    LResult OnScroll(WParam, LParam) {
        ++scrolls;
        return 0;
    }
    void OnBuddyChange() {
        // This runs while the spin is still inside Step, because setting the buddy's text reports
        // the change at once. The map ties it to the id 75, which the buddy in the test must have.
        if (destroyOnBuddyChange != nullptr) {
            destroyOnBuddyChange->Destroy();
        }
    }
};

TEST(SpinEdges, StepsRewrittenByTheParentAndSpinsDestroyedByTheirBuddy) {
    struct Case {
        const char* name;
        int lower, upper, start, stepTo;
        bool wrap;
        int expected;
    };
    // Step(1) is called in each case and the parent replaces the 1, so 50 becomes 57 and not 51.
    // The huge steps would overflow an int if simply added to the position. In the reversed range
    // a negative step leads towards the lower end, which is 10. The smallest int is written as a
    // subtraction because 2147483648 does not fit an int.
    const Case cases[] = {
        {"huge step up stops at the top", -5, 5, 4, 2147483647, false, 5},
        {"huge step down stops at the bottom", -5, 5, -4, -2147483647 - 1, false, -5},
        {"huge step up wraps to the bottom", -5, 5, 4, 2147483647, true, -5},
        {"reversed range, huge step", 10, 0, 5, -2147483647 - 1, false, 10},
        {"ordinary step", 0, 100, 50, 7, false, 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpinParent parent;
        ASSERT_TRUE(parent.Create("generic", "", style::Overlapped, {0, 0, 100, 40}, nullptr, 0));
        SpinButton spin;
        ASSERT_TRUE(spin.Create("spin", "", style::Child | style::Visible | (c.wrap ? style::SpinWrap : 0u),
                                {50, 0, 16, 20}, &parent, 74));
        spin.SetRange(c.lower, c.upper);
        spin.SetPos(c.start);
        parent.stepTo = c.stepTo;
        spin.Step(1);
        EXPECT_EQ(spin.GetPos(), c.expected);
    }

    SpinParent parent;
    ASSERT_TRUE(parent.Create("generic", "", style::Overlapped, {0, 0, 100, 40}, nullptr, 0));
    Edit buddy;
    ASSERT_TRUE(buddy.Create("edit", "", style::Child | style::Visible, {0, 0, 50, 20}, &parent, 75));
    SpinButton spin;
    ASSERT_TRUE(spin.Create("spin", "", style::Child | style::Visible | style::SpinSetBuddyInt, {50, 0, 16, 20},
                            &parent, 74));
    spin.SetRange(0, 10);
    spin.SetBuddy(&buddy);
    // Set after SetRange and SetBuddy, so that a change of the buddy's text during the set-up
    // cannot destroy the spin too early.
    parent.destroyOnBuddyChange = &spin;
    spin.Step(1);
    EXPECT_FALSE(spin.IsWindow());
    EXPECT_EQ(buddy.Text(), "1");
    EXPECT_EQ(parent.scrolls, 0);  // a destroyed spin reports nothing more
}

}  // namespace
}  // namespace vorla::win
