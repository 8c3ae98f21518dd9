// The issue schedule page against the stand-in through the real router: the schedule
// added and replaced, the pattern question, field errors, the preview and Open.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../orders/AcquisitionsFrameFixture.h"
#include "forms/ADateEdit.h"
#include "forms/AListBox.h"
#include "murek/requests/IssueScheduleRequests.h"
#include "murek/requests/PredictionPatternRequests.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/ScheduleForms.h"
#include "platform/win/Dialog.h"
#include "platform/win/Window.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;
namespace test = vorla::test;

// Replies go in before the page is shown, because showing it already sends requests. schedule_ and
// preview_ are plain pointers into the frame's serial pages: null until Open has run, and not
// deleted here.
class ScheduleTest : public AcquisitionsFrameFixture {
  protected:
    static constexpr long kDoc = 1007;

    void SetUpProgram() override {
        AcquisitionsFrameFixture::SetUpProgram();
        RegisterSerialViews();
    }
    // SerialDialogs() refers to state that outlives the fixture. It is emptied here so that hooks
    // set for one test are not found by the next.
    void TearDown() override {
        SerialDialogs() = {};
        AcquisitionsFrameFixture::TearDown();
    }

    // The stored schedule, as GET answers it; `exists` false: none.
    void Stored(bool exists, long interval = 1) {
        // Changes what later GETs answer; the page keeps what it has loaded until it asks again.
        // That is how a test moves from no schedule to a stored one in the middle.
        Reply<C0325Record>("GET", [&](C0325Record& r) {
            r.documentNumber = kDoc;
            r.hasScheduleFlag = exists ? "Y" : "N";
            if (exists) {
                r.firstEnumeration = "12";
                r.secondEnumeration = 1;
                r.issueDate = 20240131;
                r.intervalCount = interval;
                r.intervalUnit = "M";
                r.issuesPerVolume = 12;
            }
        });
    }
    // The kind sits under the empty sub-function. Its code decides whether an add asks a question
    // first.
    void Kind(const char* code) { Reply<C0322Record>("", [&](C0322Record& r) { r.code = code; }); }
    void Preview(int lines) {
        Reply<C0315Record>("PREVIEW", [&](C0315Record& r) {
            // Total and count are the same number, so one reply holds the whole preview.
            r.total = lines;
            r.count = lines;
            r.firstPosition = 1;
            r.selectedPosition = 1;
            // The first entry is the column head. It is not a list line: Preview(3) sends four
            // entries and the list counts 3.
            std::vector<std::string> entries{"001L0018100L01C01Issue"};
            for (int i = 0; i < lines; ++i)
                entries.push_back("001L0029100L01C01v.12 no." + std::to_string(i + 1) + " 2024");
            r.page = test::Entries(entries);
        });
    }

    // The order matters: replies first, then the frame, then the serial, then the tab, and the
    // views are looked up last, once the page has been shown. A failed ASSERT leaves this helper
    // but not the test that called it, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    void Open(bool exists = false) {
        Stored(exists);
        Preview(3);
        Kind("");
        ASSERT_TRUE(StartFrame());
        SerialReply(kDoc, "Lighthouse Keepers");
        frame_->OpenSerial(kDoc, 0);
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 5);
        schedule_ = frame_->SerialPages().ViewAs<Schedule>("Schedule");
        preview_ = frame_->SerialPages().ViewAs<ScheduleExpand>("ScheduleExpand");
        ASSERT_NE(schedule_, nullptr);
        ASSERT_NE(preview_, nullptr);
        // Loads the page again after it was shown, so more than one GET may be logged by now.
        // Tests that need exact numbers take a count first and compare the difference.
        schedule_->RefreshForm();
    }
    // Update as after an edit: the button links keep it off until then.
    void Update() {
        schedule_->SetButtonLinksEnabled(1);
        schedule_->OnUpdate();
    }
    std::string Text(int id) { return schedule_->Child(id)->Text(); }
    void Type(int id, const std::string& text) { schedule_->Child(id)->SetText(text); }
    // Counts over the server's whole log, what Open sent included.
    int Sent(const std::string& sub) {
        int n = 0;
        for (const auto& request : server_->Requests())
            n += request.serviceCode == "C0325" && request.subFunction == sub ? 1 : 0;
        return n;
    }
    // The last C0325 of sub-function `sub`.
    std::unique_ptr<C0325Record> SentAs(const std::string& sub) {
        // Each match overwrites the one before, so the last stays. With no match the record comes
        // back blank, not null; check Sent first where that matters.
        auto r = std::make_unique<C0325Record>();
        for (const auto& request : server_->Requests())
            if (request.serviceCode == "C0325" && request.subFunction == sub) {
                // SetImage takes the raw request and Unpack fills the fields from it; both are
                // needed before a field is read.
                r->SetImage(request.request);
                r->Unpack();
            }
        return r;
    }
    int SentC0315(const std::string& sub) {
        int n = 0;
        for (const auto& request : server_->Requests())
            n += request.serviceCode == "C0315" && request.subFunction == sub ? 1 : 0;
        return n;
    }

    Schedule* schedule_ = nullptr;
    ScheduleExpand* preview_ = nullptr;
};

TEST_F(ScheduleTest, AddedThenUpdated) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    EXPECT_EQ(Text(Schedule::kUpdate), "Add");
    EXPECT_FALSE(schedule_->Child(Schedule::kDelete)->IsEnabled());
    EXPECT_EQ(SentC0315("PREVIEW"), 0);  // no schedule, no preview
    EXPECT_EQ(preview_->List().GetCount(), 0);
    Type(Schedule::kEnumerationA, "12");
    Type(Schedule::kEnumerationB, "3");
    Type(Schedule::kIntervalCount, "1");
    Type(Schedule::kIntervalUnit, "M");
    // The page's issue controls and the record's issues share their index: what is typed in
    // kIssues[18] is expected in issues[18].
    Type(Schedule::kIssues[18], "Spring");
    // 29 February 2024 exists, 2024 being a leap year, so this date must go out unchanged.
    dynamic_cast<ADateEdit*>(schedule_->Child(Schedule::kIssueDate))->SetDateField(20240229);
    // Set before Update, because the page reads the schedule again after the add. With the old
    // reply it would find none and stay on "Add". The stored number is 1 and the typed one 3, so
    // the record sent is checked, not the reloaded form.
    Stored(true);
    Update();
    ASSERT_EQ(Sent("NEW"), 1);
    auto sent = SentAs("NEW");
    EXPECT_EQ(sent->firstEnumeration, "12");
    EXPECT_EQ(sent->secondEnumeration, 3);
    EXPECT_EQ(sent->intervalCount, 1);
    EXPECT_EQ(sent->issueDate, 20240229);
    EXPECT_EQ(sent->issues[18], "Spring");
    EXPECT_EQ(Text(Schedule::kUpdate), "Update");
    EXPECT_TRUE(schedule_->Child(Schedule::kDelete)->IsEnabled());
    EXPECT_GE(SentC0315("PREVIEW"), 1);
    EXPECT_EQ(preview_->List().GetCount(), 3);
    // A replace never asks for the pattern kind.
    const int kinds = CountSent("C0322");
    // "HOL" raises the question on an add, so a replace that did ask would show up as a message
    // box as well.
    Kind("HOL");
    Update();
    EXPECT_EQ(Sent("REPLACE"), 1);
    EXPECT_EQ(CountSent("C0322"), kinds);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(ScheduleTest, ThePatternKindDecidesTheQuestion) {
    // `asked` is whether a box is expected, `answer` the button pressed in it, `adds` the NEW
    // requests that follow. "HOL" with No gives one box and no add, "ADM" with Yes one box and one
    // add; "Z12" and an empty kind add without a box.
    struct Case {
        const char* kind;
        bool asked;
        int answer;
        int adds;
    } cases[] = {{"HOL", true, win::cmd::No, 0}, {"ADM", true, win::cmd::Yes, 1}, {"Z12", false, 0, 1}, {"", false, 0, 1}};
    ASSERT_NO_FATAL_FAILURE(Open(false));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // Each case has to start as an add. On a stored schedule Update would send REPLACE and
        // never reach the question.
        Stored(false);
        schedule_->RefreshForm();
        Kind(c.kind);
        // Boxes and requests pile up over the loop, so both are compared as differences.
        const std::size_t boxes = script_->MessageBoxes().size();
        const int adds = Sent("NEW");
        // The answer has to be waiting before Update, which does not return until the box is
        // closed.
        if (c.asked)
            script_->AnswerMessageBox(c.answer);
        Update();
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.asked ? 1u : 0u);
        EXPECT_EQ(Sent("NEW") - adds, c.adds);
    }
}

TEST_F(ScheduleTest, AFailedKindRequestEndsTheAdd) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    Kind("HOL");  // what an earlier title left would otherwise be compared
    Status("C0322", "", 1);
    script_->AnswerMessageBox(win::cmd::Ok);
    Update();
    EXPECT_EQ(Sent("NEW"), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(ScheduleTest, AClearedFormShowsZeros) {
    ASSERT_NO_FATAL_FAILURE(Open(false));
    schedule_->ClearForm();
    // The numeric fields fall back to "0" and not to an empty text.
    for (int id : {Schedule::kEnumerationB, Schedule::kVolumePeriod, Schedule::kIssuesPerVolume,
                   Schedule::kIssuesOverVolume, Schedule::kIntervalCount})
        EXPECT_EQ(Text(id), "0") << id;
    EXPECT_FALSE(schedule_->IsEnabledControl(Schedule::kUpdate));
}

TEST_F(ScheduleTest, AFieldErrorFocusesTheNamedField) {
    // Positions are the server's field numbers. The issue fields follow each other from 13, so
    // issue 18 is 13 + 18 = 31. Each case names another control, so the focus left by the case
    // before cannot pass for the new one.
    struct Case {
        int position;
        int control;
    } cases[] = {{9, Schedule::kIntervalCount}, {31, Schedule::kIssues[18]}, {13, Schedule::kIssues[0]}};
    ASSERT_NO_FATAL_FAILURE(Open(true));
    for (const Case& c : cases) {
        Reply<C0325Record>("REPLACE", [&](C0325Record& r) {
            // Status 20 with an error number is the field error; the statuses 1 and 3 used
            // elsewhere in these tests end in a message box.
            r.header.returnStatus = 20;
            r.header.errorNumber = c.position;
            r.header.errorText = "check this";
        });
        Update();
        EXPECT_EQ(win::Window::Focus(), schedule_->Child(c.control)) << c.position;
    }
}

TEST_F(ScheduleTest, ADayTheCalendarLacksIsNeverSent) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    auto* date = dynamic_cast<ADateEdit*>(schedule_->Child(Schedule::kIssueDate));
    // 2023 is no leap year, so 29 February is missing. The edit takes the number as it is; the
    // date is refused at Update, with one box and no request.
    date->SetDateField(20230229);
    script_->AnswerMessageBox(win::cmd::Ok);
    Update();
    EXPECT_EQ(Sent("REPLACE"), 0);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(ScheduleTest, AFailedPreviewIsShownOnceAndOpenReloadsBoth) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    EXPECT_EQ(preview_->List().GetCount(), 3);
    Status("C0315", "PREVIEW", 3);
    script_->AnswerMessageBox(win::cmd::Ok);
    // Taken after Open, which has already sent both requests.
    const int previews = SentC0315("PREVIEW"), gets0 = Sent("GET");
    schedule_->RefreshForm();
    EXPECT_EQ(SentC0315("PREVIEW") - previews, 1);
    EXPECT_EQ(Sent("GET") - gets0, 1);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);  // said once
    // The three lines of the earlier preview are gone: a failed load empties the list and leaves
    // no stale lines.
    EXPECT_EQ(preview_->List().GetCount(), 0);
    // Five lines, unlike the three shown first and the none after the failure, so the final count
    // can come from nothing but the reload after OPEN.
    Preview(5);
    Reply<C0315Record>("OPEN", [](C0315Record&) {});
    const int gets = Sent("GET");
    preview_->OnOpen();
    EXPECT_EQ(SentC0315("OPEN"), 1);
    EXPECT_EQ(Sent("GET"), gets + 1);
    EXPECT_EQ(preview_->List().GetCount(), 5);
}

TEST_F(ScheduleTest, ThePageInBothDirections) {
    ASSERT_NO_FATAL_FAILURE(Open(true));
    const char* dir = std::getenv("VORLA_MUREK_SNAPSHOTS");
    // Without the variable the images go to the fixture's own directory. They are not compared
    // with anything; the test asks that each can be drawn and saved.
    const std::filesystem::path out = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl") {
            // The switch lasts for the rest of the test, so "ltr" has to come first in the loop.
            ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
        }
        // Both screens in both directions make four images, from murek-schedule-0-ltr.png to
        // murek-schedule-1-rtl.png.
        for (int screen : {0, 1}) {
            schedule_->ShowScreen(screen);
            EXPECT_TRUE(win::SaveWindowImage(
                *frame_, (out / ("murek-schedule-" + std::to_string(screen) + "-" + direction + ".png")).string()));
        }
    }
}

}  // namespace
