// The currencies page against the stand-in: the ratio buttons by the selected line, a new
// currency, a ratio of a past date, the ratios and units that cannot travel, and short
// lines.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "AcquisitionsFrameFixture.h"
#include "forms/ADateEdit.h"
#include "forms/AFloatNumberEdit.h"
#include "forms/AListBox.h"
#include "forms/AScreenTabCtrl.h"
#include "murek/orders/Currencies.h"
#include "murek/requests/CurrencyRequests.h"
#include "platform/win/Application.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

// Composes a currency key of fixed widths: 3 for the code, 8 for the date, 6 for the units, 50 for
// the name and 12 for the ratio in millionths, 79 characters in all. The precisions cut a long
// code or name so that the later fields keep their places.
std::string Key(const std::string& code, long date, long units, const std::string& name, long long millionths) {
    char text[128];
    std::snprintf(text, sizeof text, "%-3.3s%08ld%06ld%-50.50s%012lld", code.c_str(), date, units, name.c_str(),
                  millionths);
    return text;
}

// Shows the key's first three characters, the currency code, and carries the whole key behind
// them. The count is therefore 3 + 13, written "0016"; the heading "Currencies" goes through the
// same way and shows "Cur".
std::string Line(const std::string& key) {
    const std::string shown = key.substr(0, 3);
    char length[8];
    std::snprintf(length, sizeof length, "%04zu", shown.size() + 13);
    return std::string("001L") + length + "100L01C01" + shown + key;
}

class CurrenciesTest : public AcquisitionsFrameFixture {
  protected:
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        // Set before the frame starts, so that whichever step first asks for the currencies
        // already finds this list. The euro has a ratio of 1, that is 1000000 millionths; XYZ has
        // date 0 and ratio 0, the currency without a ratio.
        Reply<C0118Record>("", [](C0118Record& r) {
            r.date = 20260301;
            const std::vector<std::string> lines{Line("Currencies"), Line(Key("EUR", 20260101, 1, "Euro", 1000000)),
                                                 Line(Key("XYZ", 0, 1, "No ratio yet", 0))};
            r.entryCount = static_cast<long>(lines.size());
            r.entries = vorla::test::Entries(lines);
        });
        ASSERT_TRUE(StartFrame());
        frame_->ShowMainTab(2, 3);
        list_ = frame_->AdminPages().ViewAs<Currency>("CurrencyList");
        form_ = frame_->AdminPages().ViewAs<CurrencyExpand>("CurrencyExpand");
        // The tests use both views without checking them, so a page that was not found must stop
        // here.
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
    }
    void Select(int index) {
        // Setting the row and then calling TakeSelection makes the page act on it, as the tests of
        // the buttons and the form need. Row 0 is the euro and row 1 is XYZ.
        list_->Lines().SetCurSel(index);
        list_->TakeSelection();
    }

    // Both views are looked up in the frame's pages and belong to it; they are usable only while
    // the frame lives.
    Currency* list_ = nullptr;
    CurrencyExpand* form_ = nullptr;
};

TEST(CurrencyLineTest, AShortLineReadsAsTheAbsentLine) {
    const CurrencyEntry full = ParseCurrencyEntry(Key("SEK", 20260101, 100, "Swedish krona", 8650000));
    EXPECT_EQ(full.code, "SEK");
    EXPECT_EQ(full.date, 20260101);
    EXPECT_EQ(full.units, 100);
    EXPECT_EQ(full.name, "Swedish krona");
    EXPECT_EQ(full.ratio.Millionths(), 8650000);
    // Nothing is read from a line shorter than 79 characters, and the last of these is just one
    // short. The absent line has one unit, not zero, beside its empty code and zero ratio.
    for (const std::string& line : {std::string(), std::string("SEK2026"), Key("SEK", 1, 1, "x", 1).substr(0, 78)}) {
        const CurrencyEntry absent = ParseCurrencyEntry(line);
        EXPECT_EQ(absent.code, "") << line;
        EXPECT_EQ(absent.units, 1) << line;
        EXPECT_EQ(absent.ratio.Millionths(), 0) << line;
    }
    std::string letters = Key("SEK", 20260101, 100, "Swedish krona", 0);
    // The ratio starts at 3 + 8 + 6 + 50 = 67. The letter in its third place makes the whole ratio
    // 0, not the 12 that the leading digits would give.
    letters.replace(67, 12, "12x456789012");
    EXPECT_EQ(ParseCurrencyEntry(letters).ratio.Millionths(), 0) << "no digits, no ratio";
}

TEST_F(CurrenciesTest, ACurrencyWithoutRatioCanGetOneButNotLoseOne) {
    ASSERT_EQ(list_->Lines().LineCount(), 2);
    Select(1);
    EXPECT_TRUE(list_->IsEnabledControl(Currency::kAddRatio));
    EXPECT_FALSE(list_->IsEnabledControl(Currency::kDeleteRatio));
    Select(0);
    EXPECT_TRUE(list_->IsEnabledControl(Currency::kDeleteRatio));
    EXPECT_EQ(list_->Child(Currency::kTitle)->Text().find("Ratios valid on"), 0u);
}

TEST_F(CurrenciesTest, ANewCurrencyStartsWithOneUnit) {
    list_->OnAddCurrency();
    EXPECT_TRUE(form_->NewCurrencyMode());
    // The list is disabled while a new currency is being entered and enabled again once it has
    // been sent, so the selection cannot change under the form.
    EXPECT_FALSE(list_->IsFormEnabled());
    EXPECT_EQ(form_->Child(CurrencyExpand::kUnitsC)->Text(), "1");
    form_->Child(CurrencyExpand::kCodeC)->SetText("NOK");
    form_->Child(CurrencyExpand::kNameC)->SetText("Norwegian krone");
    form_->OnModifyC();
    auto sent = SentLast<C0119Record>("C0119");
    EXPECT_EQ(sent->header.subFunction, "ADD-C");
    EXPECT_EQ(sent->currencyCode, "NOK");
    EXPECT_EQ(sent->units, 1);
    EXPECT_TRUE(list_->IsFormEnabled());
}

TEST_F(CurrenciesTest, ARatioOfAPastDateMovesTheListDate) {
    Select(0);
    list_->OnAddRatio();
    ASSERT_TRUE(form_->NewRatioMode());
    dynamic_cast<ADateEdit*>(form_->Child(CurrencyExpand::kDateR))->SetDateField(20250615);
    dynamic_cast<AFloatNumberEdit*>(form_->Child(CurrencyExpand::kRatio))->FormatValue(1.25);
    form_->OnModifyR();
    auto sent = SentLast<C0119Record>("C0119");
    EXPECT_EQ(sent->header.subFunction, "ADD-R");
    EXPECT_EQ(sent->rateDate, 20250615);
    EXPECT_EQ(sent->rate.Millionths(), 1250000);
    // Adding the ratio moves the list to the ratio's date and asks for the currencies again with
    // it, so the new ratio is in view. The date holds although the scripted reply names 20260301.
    EXPECT_EQ(list_->ListDate(), 20250615);
    EXPECT_EQ(SentLast<C0118Record>("C0118")->date, 20250615);
}

// Each road that empties the ratio shows it empty at once: the window text the screen
// and the walks read was the ratio typed before.
TEST_F(CurrenciesTest, AnEmptiedRatioShowsEmpty) {
    const struct {
        const char* road;
        std::function<void()> empty;
    } cases[] = {
        {"a new ratio", [&] { list_->OnAddRatio(); }},
        {"a new currency", [&] { list_->OnAddCurrency(); }},
        {"the form cleared", [&] { form_->Clear(); }},
    };
    for (const auto& c : cases) {
        // Selecting again puts the euro's ratio back, so each road starts from a filled field;
        // otherwise the second would pass on what the first had emptied.
        Select(0);  // the euro, its ratio 1.000000 on show
        auto* ratio = dynamic_cast<AFloatNumberEdit*>(form_->Child(CurrencyExpand::kRatio));
        ASSERT_NE(ratio, nullptr);
        ASSERT_EQ(ratio->Text().rfind("1.0", 0), 0u) << c.road << ": " << ratio->Text();
        c.empty();
        EXPECT_EQ(ratio->Text(), ratio->ShownText()) << c.road;
        EXPECT_EQ(ratio->Text().rfind("0.", 0), 0u) << c.road << ": " << ratio->Text();
        // Leaves the new-ratio or new-currency mode, so that the next round can select from the
        // list.
        form_->OnCancel();
    }
}

TEST_F(CurrenciesTest, WhatCannotTravelIsRefusedAtItsField) {
    Select(0);
    list_->OnAddRatio();
    // A million is 1000000000000 in millionths, 13 digits, where the ratio of a currency line has
    // 12. The form must refuse it before anything is sent.
    dynamic_cast<AFloatNumberEdit*>(form_->Child(CurrencyExpand::kRatio))->FormatValue(1000000.0);
    form_->OnModifyR();
    EXPECT_EQ(CountSent("C0119"), 0) << "a ratio of a million";
    form_->OnCancel();
    list_->OnAddCurrency();
    form_->Child(CurrencyExpand::kCodeC)->SetText("DKK");
    // The middle character is the letter O, so this is not a number, though it begins with the
    // digit 1.
    form_->Child(CurrencyExpand::kUnitsC)->SetText("1O0");
    form_->OnModifyC();
    EXPECT_EQ(CountSent("C0119"), 0) << "units that are not digits";
    // The form stays on the tab with the refused field, and the refusal shows no message box.
    EXPECT_EQ(form_->ScreenTabs()->GetCurSel(), 1);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

// Enter lists the currencies for the typed date wherever the focus is in the form, as Go
// does.
TEST_F(CurrenciesTest, EnterAnywhereListsForTheTypedDate) {
    for (const int focus : {Currency::kList, Currency::kDate}) {
        // Each focus has its own date, so the second round cannot pass on the request left by the
        // first.
        const long typed = focus == Currency::kList ? 20250101 : 20240601;
        dynamic_cast<ADateEdit*>(list_->Child(Currency::kDate))->SetDateField(typed);
        const int before = CountSent("C0118");
        list_->Child(focus)->SetFocus();
        // The key takes the toolkit's own path for keyboard input instead of a direct call to the
        // page, and the messages it leaves are handled before the count is read.
        win::testing::PressKeyThroughToolkit(win::vk::Return);
        win::PumpWaitingMessages();
        EXPECT_EQ(CountSent("C0118"), before + 1) << focus;
        EXPECT_EQ(SentLast<C0118Record>("C0118")->date, typed) << focus;
        EXPECT_EQ(list_->ListDate(), typed) << focus;
    }
}

TEST_F(CurrenciesTest, ThePageInBothDirections) {
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        // The page and the row are set again after the change of direction, so that both images
        // show the same state.
        frame_->ShowMainTab(2, 3);
        Select(0);
        EXPECT_TRUE(win::SaveWindowImage(*frame_, (out / (std::string("murek-currencies-") + direction + ".png")).string()));
    }
}

}  // namespace
