/*
 * Checks a date field that edits one grid cell after another. StartEdit loads the cell's text,
 * keys change it, and leaving the field makes the host record an end that holds either the new
 * date or a cancelled edit with no text. The value is eight digits in the order year, month, day,
 * and "00000000" stands for no date. As one field serves many cells, some cases edit another cell
 * first to catch a date carried over.
 */
#include <algorithm>
#include <memory>

#include "../config/AdminFixture.h"
#include "TableHostFixture.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "forms/ABaseFormDlg.h"
#include "vorlaadm/tables/controls/CFloatDate.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace t = vorla::win::testing;
using vorlaadm::tables::CFloatDate;
using vorlaadm::tables::testing::RecordingHost;

class CFloatDateTest : public AdminFixture {
  protected:
    void SetUp() override {
        AdminFixture::SetUp();
        ASSERT_TRUE(host_.Create("generic", "", win::style::Overlapped | win::style::Visible, {0, 0, 400, 200}, nullptr, 0));
        ASSERT_TRUE(grid_.Create("generic", "", win::style::Child | win::style::Visible, {0, 0, 400, 200}, &host_, 2301));
        date_ = std::make_unique<CFloatDate>(&grid_, 2320);
        // The class has to be registered before Create can ask for it by name.
        RegisterCustomWindowClass();
        ASSERT_TRUE(date_->Create("Custom", "", win::style::Child | win::style::Visible | win::style::TabStop,
                                  {10, 10, 130, 32}, &grid_, 2320));
        date_->SetupControl(grid_);
    }
    void TearDown() override {
        date_.reset();
        if (host_.IsWindow())
            host_.Destroy();
        AdminFixture::TearDown();
    }
    RecordingHost host_;
    win::Window grid_;
    std::unique_ptr<CFloatDate> date_;
};

TEST_F(CFloatDateTest, EndsWithTheDateOrNothing) {
    struct Case {
        const char* name;
        const char* previous;  // the cell edited before this one
        const char* start;
        std::vector<unsigned> keys;
        unsigned end;
        bool cancelled;
        const char* text;
    };
    // Return counts as cancelled when the value is what the edit began with, so an untouched cell
    // is not rewritten. In the last case month 13 and day 45 make no date; F12 then sets today and
    // F12 again clears it, which is back at the start.
    const Case cases[] = {
        {"left as it was", nullptr, "20240315", {}, win::vk::Return, true, ""},
        {"cleared with F12", nullptr, "20240315", {win::vk::F12}, win::vk::Return, false, "00000000"},
        {"escape", nullptr, "20240315", {win::vk::F12}, win::vk::Escape, true, ""},
        // A blank cell opened and left reports nothing, not "00000000".
        {"blank cell left", nullptr, "", {}, win::vk::Return, true, ""},
        // A text longer than a date shows no date, never the last cell's.
        {"too long after a date", "20240315", "2024031512", {}, win::vk::Return, true, ""},
        {"not a date", "20240315", "20241345", {win::vk::F12, win::vk::F12}, win::vk::Return, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.previous != nullptr) {
            date_->StartEdit(0, 1, c.previous);
            // Leaving by the focus ends the first edit; its record is cleared below so that just
            // the second one counts.
            grid_.SetFocus();
        }
        host_.ends.clear();
        date_->StartEdit(2, 3, c.start);
        // The cases with an earlier cell start from a text that is no date, so zeros here prove
        // that 20240315 did not stay.
        if (c.previous != nullptr) {
            EXPECT_EQ(date_->Value(), "00000000");
        }
        for (unsigned key : c.keys)
            t::PressKey(key);
        t::PressKey(c.end);
        ASSERT_EQ(host_.ends.size(), 1u);
        EXPECT_EQ(host_.ends[0].item, 2);
        EXPECT_EQ(host_.ends[0].subItem, 3);
        EXPECT_EQ(host_.ends[0].cancelled, c.cancelled);
        EXPECT_EQ(host_.ends[0].text, c.text);
        EXPECT_TRUE(grid_.HasFocus());
    }
}

// No date shows zeros in the date's pattern, with and without the focus; a date its digits.
TEST_F(CFloatDateTest, NoDateShowsItsZeros) {
    // Eight zeros and no other digit; separators are ignored, so the order and punctuation of the
    // pattern do not matter.
    const auto zeros = [](const std::string& text) {
        return std::count(text.begin(), text.end(), '0') == 8 &&
               text.find_first_of("123456789") == std::string::npos;
    };
    for (const char* start : {"", "20241345"}) {
        SCOPED_TRACE(start);
        date_->StartEdit(0, 1, start);
        EXPECT_TRUE(zeros(date_->DrawnTextUtf8())) << date_->DrawnTextUtf8();
        grid_.SetFocus();
        EXPECT_TRUE(zeros(date_->DrawnTextUtf8())) << date_->DrawnTextUtf8();
    }
    date_->StartEdit(0, 1, "20240315");
    EXPECT_NE(date_->DrawnTextUtf8().find("2024"), std::string::npos);
}

TEST_F(CFloatDateTest, F12TogglesBetweenNoDateAndToday) {
    date_->StartEdit(1, 1, "");
    EXPECT_EQ(date_->Value(), "00000000");
    t::PressKey(win::vk::F12);
    // Taken from the field and not from the clock, so the test needs no date of its own.
    const std::string today = date_->Value();
    EXPECT_NE(today, "00000000");
    EXPECT_EQ(today.size(), 8u);
    t::PressKey(win::vk::F12);
    EXPECT_EQ(date_->Value(), "00000000");
    t::PressKey(win::vk::F12);
    t::PressKey(win::vk::Return);
    // The toggling reports nothing by itself. The cell began blank and ends with a date, so Return
    // gives one end that carries it.
    ASSERT_EQ(host_.ends.size(), 1u);
    EXPECT_EQ(host_.ends[0].text, today);
}

}  // namespace
}  // namespace vorla::admin::test
