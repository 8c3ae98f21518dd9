#include <memory>

#include "../config/AdminFixture.h"
#include "vorlaadm/tables/controls/CViewDifferences.h"
#include "core/ClientSettings.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "vorlaadm/tables/controls/CHelpWnd.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace t = vorla::win::testing;
using namespace vorlaadm::tables;

TEST(HelpWindowSizing, TableAndColumnHelpStayOnTheWorkArea) {
    const win::Rect work{0, 0, 1000, 800};
    HelpWindowMetrics m;
    m.caption = 20;
    m.menu = 20;
    m.hScroll = 16;
    m.vScroll = 16;
    struct Case {
        const char* name;
        win::Rect window;
        int items, widest, listWidth;
        win::Rect table;
    };
    const Case cases[] = {
        // A few short lines: half the work area high, as wide as the widest line.
        {"short", {500, 100, 900, 200}, 60, 200, 300, {900 - 4 - 32 - 200, 100, 900, 500}},
        // Wider than the work area: from the work area's left edge, with the scroll bar's height.
        {"wide", {500, 100, 900, 200}, 500, 1200, 300, {0, 100, 900, 100 + 20 + 20 + 4 + 16 + 500}},
        // Higher than the work area: ends at its bottom.
        {"long", {500, 100, 900, 200}, 2000, 200, 300, {900 - 4 - 32 - 200, 100, 900, 800}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TableHelpRect(c.window, work, c.items, c.widest, c.listWidth, m), c.table);
    }
    // A column help beyond the right edge moves left and keeps its width; it stops at the bottom.
    EXPECT_EQ(ColumnHelpRect({900, 500, 1100, 600}, work, 600, 14, m), (win::Rect{800, 500, 1000, 800}));
    EXPECT_EQ(ColumnHelpRect({100, 10, 300, 60}, work, 40, 14, m), (win::Rect{100, 10, 300, 410}));
}

class CHelpWndTest : public AdminFixture {
  protected:
    std::unique_ptr<CHelpWnd> Open(const std::string& title, std::vector<std::string> lines) {
        auto w = std::make_unique<CHelpWnd>();
        EXPECT_TRUE(w->CreateHelp(title, {300, 100, 600, 300}, nullptr));
        w->lines = std::move(lines);
        w->SetPrinter([this](const std::string& t, const std::vector<std::string>& l) {
            printed.push_back(t + ":" + std::to_string(l.size()));
            return true;
        });
        return w;
    }
    std::vector<std::string> printed;
};

TEST_F(CHelpWndTest, ShortHelpIsFilledWithLineColouredBlanks) {
    auto w = Open("LOANRULES.TAB", {"Loan rules by material type", "Days: 0 to 365"});
    w->ShowTableHelp();
    ASSERT_GT(w->List().GetCount(), 2);
    EXPECT_EQ(w->List().GetText(0), "Loan rules by material type");
    EXPECT_EQ(w->List().GetText(2), " ");
    for (int i = 0; i < w->List().GetCount(); ++i)
        EXPECT_EQ(w->List().GetItemData(i), static_cast<std::uintptr_t>(CHelpWnd::kLineColor));
    EXPECT_GT(w->WidestLine(), 0);
    EXPECT_GE(w->WindowRect().Height(), win::WorkAreaRect().Height() / 2);
}

// The user cannot stretch a help window past its text (or half the work area for a short
// text); a help wider than its list scrolls across to its widest line.
TEST_F(CHelpWndTest, TheWindowGrowsNoHigherThanItsTextAndScrollsAcrossToItsWidestLine) {
    auto w = Open("LOANRULES.TAB", {"Loan rules by material type", "Days: 0 to 365"});
    w->ShowTableHelp();
    const int shown = w->WindowRect().Height();
    const int largest = win::MaximumTrackSize(*w).cy;
    EXPECT_GE(largest, shown);
    EXPECT_LT(largest, win::WorkAreaRect().Height());
    win::Rect taller = w->WindowRect();
    taller.bottom = taller.top + 3 * win::WorkAreaRect().Height();
    w->Move(taller);
    EXPECT_EQ(w->WindowRect().Height(), largest);
    EXPECT_EQ(win::ListHorizontalExtent(w->List()), w->WidestLine());
    EXPECT_FALSE(w->List().GetScrollInfo(false).shown);

    auto wide = Open("ITEMTYPES.TAB", {std::string(400, 'W'), "short"});
    wide->ShowColumnHelp();
    EXPECT_GT(wide->WidestLine(), wide->List().ClientRect().Width());
    EXPECT_EQ(win::ListHorizontalExtent(wide->List()), wide->WidestLine());
    EXPECT_TRUE(wide->List().GetScrollInfo(false).shown);
}

// [HelpWnd] FontSize is the administration program's own setting: the help window and the
// differences view read it alike, and vorlacom.ini's value of that key is not theirs.
TEST_F(CHelpWndTest, TheFontSizeIsTheProgramsOwnSettingForEveryReader) {
    struct Case {
        const char* common;
        const char* program;
        int height;
    } cases[] = {{"20", nullptr, 14}, {"20", "18", 18}, {nullptr, "30", 14}, {nullptr, "8", 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.common ? c.common : "-") + "/" + (c.program ? c.program : "-"));
        WriteCommonSetting("HelpWnd", "FontSize", c.common ? c.common : "");
        WriteProgramSetting("HelpWnd", "FontSize", c.program ? c.program : "");
        CHelpWnd help;
        vorlaadm::tables::CViewDifferences differences;
        EXPECT_EQ(help.List().FontHeight(), c.height);
        EXPECT_EQ(differences.LineHeight(), c.height);
    }
}

TEST_F(CHelpWndTest, StayingOnTopIsRemembered) {
    auto w = Open("LOANRULES.TAB", {"x"});
    w->ShowTableHelp();
    EXPECT_TRUE(w->OnTop());  // the default
    for (const char* expected : {"N", "Y"}) {
        w->SendCommand(kCmdHelpOnTop, 0, nullptr);
        std::string value;
        ReadProgramGuiSysSetting("Tables", "HelpWndOnTop", "", value, 2, 1, 0);
        EXPECT_EQ(value, expected);
        EXPECT_EQ(w->OnTop(), std::string(expected) == "Y");
    }
    w->SendCommand(kCmdHelpOnTop, 0, nullptr);
    auto next = Open("ITEMTYPES.TAB", {"y"});
    next->ShowTableHelp();
    EXPECT_FALSE(next->OnTop());
}

TEST_F(CHelpWndTest, AltPPrintsAndEscapeCloses) {
    auto w = Open("LOANRULES.TAB", {"a", "b", "c"});
    w->ShowColumnHelp();
    w->List().SetFocus();
    t::PressKey('P', win::mod::Alt);
    EXPECT_EQ(printed, std::vector<std::string>{"LOANRULES.TAB:3"});
    // Nothing to print prints nothing.
    auto empty = Open("", {});
    empty->ShowColumnHelp();
    empty->SendCommand(kCmdHelpPrint, 0, nullptr);
    EXPECT_EQ(printed.size(), 1u);
    // A print that fails is said, with the window's title; the window stays.
    w->SetPrinter([](const std::string&, const std::vector<std::string>&) { return false; });
    script_->AnswerMessageBox(win::cmd::Ok);
    w->SendCommand(kCmdHelpPrint, 0, nullptr);
    ASSERT_FALSE(BoxTexts().empty());
    EXPECT_NE(BoxTexts().back().find("LOANRULES.TAB"), std::string::npos) << BoxTexts().back();
    EXPECT_TRUE(w->IsWindow());
    w->List().SetFocus();
    t::PressKey(win::vk::Escape);
    EXPECT_FALSE(w->IsWindow());
}

TEST_F(CHelpWndTest, Snapshot) {
    for (bool rtl : {false, true}) {
        auto w = Open("LOANRULES.TAB", {"Loan rules by material type", "Column 2: loan days, 0 to 365",
                                        "Column 3: renewable, Y or N"});
        if (rtl) {
            w->ModifyStyleEx(0, win::style::ExRtlReading);
            w->List().ModifyStyleEx(0, win::style::ExRtlReading);
        }
        w->ShowColumnHelp();
        EXPECT_TRUE(win::SaveSettledWindowImage(*w, (SnapshotDir() / (rtl ? "help-window-rtl.png" : "help-window.png")).string()));
        w->Destroy();
    }
}

}  // namespace
}  // namespace vorla::admin::test
