// The activity log of a check-in command: the lines as the server sent them, under the
// header its first line gives, shown through the check-in's runner.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "../orders/AcquisitionsFrameFixture.h"
#include "forms/AListBox.h"
#include "forms/ListBoxHeader.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/SerialArriveLog.h"
#include "platform/win/Dialog.h"
#include "platform/win/Window.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

// A one-column list line holding `text` whole.
std::string Cell(const std::string& text) {
    // The length is the text plus 13 fixed characters, written with four digits: "What was done"
    // has 13 characters and gives 0026.
    char length[8];
    std::snprintf(length, sizeof length, "%04d", static_cast<int>(13 + text.size()));
    return std::string("001L") + length + "100L01C01" + text;
}

class ArriveLogTest : public AcquisitionsFrameFixture {
  protected:
    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        // The table of dialog runners is shared, so it is emptied before registering. A runner
        // found later then comes from RegisterSerialViews and not from a previous test.
        SerialDialogs() = {};
        RegisterSerialViews();
    }
    void SetUp() override {
        AcquisitionsFrameFixture::SetUp();
        ASSERT_TRUE(StartFrame());
    }
    void TearDown() override {
        // One test puts its own runner into the table; clearing it here keeps that from reaching
        // the next test.
        SerialDialogs() = {};
        AcquisitionsFrameFixture::TearDown();
    }

    // Shows `lines` through the check-in's runner; the list's lines and header as seen.
    void Show(std::vector<std::string> lines, bool switchOn = true) {
        shown_.clear();
        header_.clear();
        opened_ = false;
        // Has to be set before the call below, since it acts while the dialog is open: it copies
        // what the list shows and then ends the dialog so that the call can return.
        script_->OnDialog([this](win::Dialog& d) {
            auto* log = dynamic_cast<SerialArriveLogDialog*>(&d);
            ASSERT_NE(log, nullptr);
            opened_ = true;
            AListBox& list = log->List();
            for (int i = 0; i < list.GetCount(); ++i) shown_.push_back(list.LineAt(i));
            if (list.Header() != nullptr && list.Header()->GetItemCount() > 0)
                header_ = list.Header()->GetItemText(0);
            d.EndDialog(win::cmd::Cancel);
        });
        ShowSerialActivityLog(frame_.get(), switchOn, lines);
        // The runner empties the array it is given, even when the switch is off and nothing opens,
        // so one command's lines cannot show up again with the next. Show takes its lines by value
        // to spare the caller's array.
        EXPECT_TRUE(lines.empty());
    }

    bool opened_ = false;
    std::vector<std::string> shown_;
    std::string header_;
};

TEST_F(ArriveLogTest, TheRunnerIsTheDialogOnceTheSerialViewsAreRegistered) {
    EXPECT_TRUE(static_cast<bool>(SerialDialogs().activityLog));
}

TEST_F(ArriveLogTest, OneLineGivesAnEmptyListUnderItsHeader) {
    // The first line is always used as the header, so a single line leaves no entries; the dialog
    // opens all the same.
    Show({Cell("What was done")});
    EXPECT_TRUE(opened_);
    EXPECT_TRUE(shown_.empty());
    EXPECT_EQ(header_, "What was done");
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(ArriveLogTest, LinesOfSeveralCallsShowInTheOrderSent) {
    // Two server calls of one command appended to one array.
    std::vector<std::string> lines{Cell("What was done"), Cell("Arrived: issue 1")};
    for (const char* more : {"Arrived: issue 2", "Arrival cancelled: issue 1"}) lines.push_back(Cell(more));
    Show(lines);
    // Four lines go in and three are shown, the first having become the header.
    ASSERT_EQ(shown_.size(), 3u);
    EXPECT_NE(shown_[0].find("issue 1"), std::string::npos);
    EXPECT_NE(shown_[1].find("issue 2"), std::string::npos);
    EXPECT_NE(shown_[2].find("cancelled"), std::string::npos);
}

TEST_F(ArriveLogTest, NothingOpensWithTheSwitchOffOrWithoutLines) {
    struct Case {
        bool switchOn;
        // Lines with the switch off, and the switch on without lines: either condition alone is
        // enough to keep the dialog shut, and neither brings up a message.
        std::vector<std::string> lines;
    } cases[] = {{false, {Cell("header"), Cell("Arrived")}}, {true, {}}};
    for (const Case& c : cases) {
        Show(c.lines, c.switchOn);
        EXPECT_FALSE(opened_);
    }
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(ArriveLogTest, ARunnerThatCannotShowSaysSo) {
    // Returning false stands for a dialog that could not be shown. The user then gets exactly one
    // message instead of silence.
    SerialDialogs().activityLog = [](win::Window*, const std::vector<std::string>&) { return false; };
    std::vector<std::string> lines{Cell("header")};
    script_->AnswerMessageBox(win::cmd::Ok);
    ShowSerialActivityLog(frame_.get(), true, lines);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(ArriveLogTest, TheDialogInBothDirections) {
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    // Images go to the folder named by the environment variable, or to the test's own directory
    // when it is not set.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    const std::vector<std::string> lines{Cell("What was done"), Cell("Arrived: Vol. 3 no. 1 (000001007/000001)"),
                                         Cell("Arrived: Vol. 3 no. 2 (000001007/000002)")};
    for (const char* direction : {"ltr", "rtl"}) {
        // The frame starts left to right, so only the second pass switches it. Nothing switches it
        // back, which is why rtl comes last.
        if (std::string(direction) == "rtl") {
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        script_->OnDialog([&](win::Dialog& d) {
            EXPECT_TRUE(win::SaveWindowImage(d, (out / (std::string("murek-arrivelog-") + direction + ".png")).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        // Called directly, past the switch and the emptying of the array, so the same lines serve
        // both passes.
        EXPECT_TRUE(RunSerialArriveLog(frame_.get(), lines));
    }
}

}  // namespace
