// Indexes, items, positions and buffers from anywhere (a damaged record, a wrong count):
// every control answers "nothing there" and stays sound; no overflow, no read past.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

#include "platform/win/Controls.h"
#include "platform/win/ExtraControls.h"

namespace vorla::win {
namespace {

// The extremes catch arithmetic such as i + 1 or i - 1 that overflows before the range check, -1
// is the usual "no item" value, and 1 is the first index past the single item.
constexpr int kBad[] = {INT_MIN, -2, -1, 1, 5, INT_MAX};  // each control holds one item (index 0)

// The controls are locals of each test and so are destroyed before this parent window, which
// belongs to the fixture.
class BadIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(top.Create("generic", "", style::Overlapped, {0, 0, 300, 300}, nullptr, 0));
    }
    Window top;
};

TEST_F(BadIndexTest, ListsAndCombosAnswerNothingThere) {
    ComboBox combo;
    ASSERT_TRUE(combo.Create("combobox", "", style::Child | style::Visible | style::ComboDropDownList,
                             {0, 0, 100, 100}, &top, 1));
    ListBox list;
    ASSERT_TRUE(list.Create("listbox", "",
                            style::Child | style::Visible | style::ListOwnerDrawVariable | style::ListHasStrings |
                                style::ListMultipleSel,
                            {0, 100, 100, 200}, &top, 2));
    combo.AddString("only");
    list.AddString("only");
    for (int i : kBad) {
        SCOPED_TRACE(i);
        EXPECT_EQ(combo.GetLBText(i), "");
        EXPECT_EQ(combo.GetItemData(i), 0u);
        EXPECT_FALSE(combo.SetItemData(i, 1));
        EXPECT_EQ(combo.DeleteString(i), -1);
        EXPECT_EQ(list.GetText(i), "");
        EXPECT_EQ(list.GetItemData(i), 0u);
        EXPECT_FALSE(list.SetItemData(i, 1));
        // The height is as extreme as the index, yet the index alone must be enough to refuse the
        // call.
        EXPECT_FALSE(list.SetItemHeight(i, INT_MAX));
        EXPECT_FALSE(list.GetSel(i));
        EXPECT_EQ(list.DeleteString(i), -1);
        // These four have no result checked: they only have to return without harm. For the two
        // searches the index is where to start, so an odd one is not plainly an error.
        list.SetTopIndex(i);
        list.GetItemRect(i);
        combo.FindString(i, "o");
        list.FindStringExact(i, "only");
    }
    // Had any refused delete removed the item after all, the count would show it.
    EXPECT_EQ(combo.GetCount(), 1);
    EXPECT_EQ(list.GetCount(), 1);
}

TEST_F(BadIndexTest, ReportListTreeAndTabsAnswerNothingThere) {
    ReportList report;
    ASSERT_TRUE(report.Create("reportlist", "", style::Child | style::Visible | style::ReportView, {0, 0, 100, 100},
                              &top, 4));
    TreeView tree;
    ASSERT_TRUE(tree.Create("tree", "", style::Child | style::Visible, {100, 0, 200, 100}, &top, 5));
    TabStrip tabs;
    ASSERT_TRUE(tabs.Create("tabstrip", "", style::Child | style::Visible, {0, 100, 100, 200}, &top, 6));
    report.InsertColumn(0, "Title", 50);
    report.InsertItem(0, "one");
    // Selects the only row, so that the search for the next selected row below has something to
    // find.
    report.SetItemState(0, lvis::Selected, lvis::Selected);
    tabs.InsertItem(0, "tab");
    TreeItem node = tree.InsertItem("node");
    for (int i : kBad) {
        SCOPED_TRACE(i);
        EXPECT_EQ(report.GetItemText(i, 0), "");
        EXPECT_EQ(report.GetItemText(0, i), "");
        EXPECT_FALSE(report.SetItemText(i, 0, "x"));
        EXPECT_FALSE(report.DeleteItem(i));
        EXPECT_FALSE(report.DeleteColumn(i));
        EXPECT_EQ(report.GetItemState(i, lvis::Selected), 0u);
        // The search starts after the index given. A negative one starts at the top and finds row
        // 0; 1 and above find nothing, and INT_MAX must not wrap round to the top.
        EXPECT_EQ(report.GetNextSelected(i), i < 0 ? 0 : -1);
        EXPECT_EQ(tabs.GetItemText(i), "");
        EXPECT_FALSE(tabs.DeleteItem(i));
        // A made-up handle could happen to equal the real one, in which case the checks are
        // skipped, as the delete would rightly succeed.
        auto bogus = static_cast<TreeItem>(static_cast<std::intptr_t>(i));
        if (bogus != node) {
            EXPECT_EQ(tree.GetItemText(bogus), "");
            EXPECT_FALSE(tree.DeleteItem(bogus));
        }
    }
    EXPECT_EQ(report.GetItemCount(), 1);
    EXPECT_EQ(tabs.GetItemCount(), 1);
    EXPECT_EQ(tree.GetCount(), 1);
    EXPECT_TRUE(tree.DeleteItem(node));
    EXPECT_EQ(tree.GetItemText(node), "");  // a deleted item is no item
}

TEST_F(BadIndexTest, ProgressStepsStayInRangeWhateverTheStep) {
    struct Case {
        int lower, upper, pos, step;
        int expected;
    };
    // Passing the end carries the excess over: 95 + 10 is 105, 5 beyond 100, so the bar lands on
    // 5. With INT_MAX as the step the sum no longer fits an int, so it has to be formed without
    // overflow before it is held to the range.
    const Case cases[] = {
        {0, 100, 95, 10, 5},              // passes the end: starts over
        {-1000, 1000, 1000, INT_MAX, 1000},  // would pass the end again after starting over: held there
        {0, 10, 5, INT_MAX, 10},
        {0, 10, 5, INT_MIN, 0},            // far below the start: held at the start
        {0, 10, 5, 1, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ProgressBar bar;
        ASSERT_TRUE(bar.Create("progress", "", style::Child | style::Visible, {0, 0, 100, 10}, &top, 7));
        bar.SetRange(c.lower, c.upper);
        bar.SetPos(c.pos);
        bar.SetStep(c.step);
        // StepIt returns the position before the step; the new one is read separately.
        EXPECT_EQ(bar.StepIt(), c.pos);
        EXPECT_EQ(bar.GetPos(), c.expected);
    }
}

// The text message into a short buffer: whole characters, always terminated.
TEST_F(BadIndexTest, TextIntoAShortBufferKeepsWholeCharacters) {
    Edit edit;
    ASSERT_TRUE(edit.Create("edit", "", style::Child | style::Visible, {0, 0, 100, 20}, &top, 3));
    edit.SetText("h\xC3\xA9\xE2\x82\xAC!");  // h, e-acute (2 bytes), euro sign (3 bytes), !
    struct Case {
        std::size_t size;
        const char* expected;
    };
    // The size includes the terminator. At 6, five bytes are left: h and e-acute take three, and
    // the euro sign would need three more, so it is dropped whole. At 7 it fits exactly.
    const Case cases[] = {{1, ""}, {2, "h"}, {3, "h"}, {4, "h\xC3\xA9"}, {5, "h\xC3\xA9"}, {6, "h\xC3\xA9"},
                          {7, "h\xC3\xA9\xE2\x82\xAC"}, {8, "h\xC3\xA9\xE2\x82\xAC!"}, {64, "h\xC3\xA9\xE2\x82\xAC!"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        // Filled with '#' so that a missing terminator or a write past the size shows up.
        std::string buf(c.size + 1, '#');  // one guard byte past the size given
        LResult n = edit.Send(msg::GetText, c.size, reinterpret_cast<LParam>(buf.data()));
        // The count returned is in bytes and leaves out the terminator: 3 for "h" and e-acute.
        EXPECT_EQ(static_cast<std::size_t>(n), std::strlen(c.expected));
        EXPECT_STREQ(buf.c_str(), c.expected);
        EXPECT_EQ(buf[c.size], '#');
    }
}

}  // namespace
}  // namespace vorla::win
