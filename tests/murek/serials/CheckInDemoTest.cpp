// Serial check-in in this process against the demo server: the demo serial's issues
// listed on the check-in page, one arrived, one added, both there after a restart.
#include <gtest/gtest.h>

#include <memory>

#include "forms/AListBox.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/serials/CheckIn.h"
#include "murek/serials/GroupCheckIn.h"
#include "murek/serials/SerialArriveLog.h"
#include "murek/serials/PatternForms.h"
#include "murek/serials/ScheduleForms.h"
#include "forms/AExpand_Combo.h"
#include "forms/AScreenTabCtrl.h"
#include "forms/ADateEdit.h"
#include "forms/ListBoxHeader.h"
#include "platform/win/ScriptedRunner.h"
#include "search/ServerListRoad.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"

namespace {

using namespace vorla::murek;
namespace win = vorla::win;

// Runs the serial pages against a demo server started in SetUp and checks that what one frame did
// is still there when the next frame opens the same title. Open builds a frame on title 1007 and
// keeps raw pointers to its views, so they hold until frame_ is reset and have to be fetched again
// after that. Dialogs and message boxes are answered through script_, which must be set up before
// the call that raises them. The numbers expected, such as six issues at the start, come from the
// server's demo data.
class CheckInDemoTest : public vorla::test::DemoFrameFixture {
  protected:
    void SetUp() override {
        // A fatal failure ends SetUp here, because the later steps build on the earlier ones: the
        // server has to run before its address can be written to library.ini, and the session is
        // entered after the tables are in place.
        ASSERT_NO_FATAL_FAILURE(LayOutPrograms({"vorlacom", "murek"}));
        ASSERT_NO_FATAL_FAILURE(StartDemoServer(20260315, false));
        WriteCommonSettings();
        // Both library lines point at the same server; per_lib.ini then names the second of them,
        // DEMOA.
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", ServerAddress()) + "\n" +
                  vorla::test::LibraryLine("Vorla Demo Administration", "DEMOA", ServerAddress()) + "\n");
        Write(root_ / "murek" / "tab" / "per_lib.ini", "DEMOA\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kProgramAcquisitions));
        RegisterMurekProgram();
        RegisterSerialViews();
    }
    void TearDown() override {
        // The frame goes before the session it was opened in.
        frame_.reset();
        LeaveSession();
    }
    // The ASSERT macros leave just this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    // Without that a test would go on with null views.
    void Open() {
        // The new frame is built before the assignment destroys an old one. A test that restarts
        // resets frame_ first, so that the two do not exist side by side.
        frame_ = std::make_unique<AcquisitionsMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1100, 700});
        frame_->OpenSerial(1007, 0);
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 2);
        list_ = frame_->SerialPages().ViewAs<CheckInList>("CheckInList");
        form_ = frame_->SerialPages().ViewAs<CheckInListExpand>("CheckInListExpand");
        ASSERT_NE(list_, nullptr);
        ASSERT_NE(form_, nullptr);
    }
    // The keys of every line, fetched.
    std::vector<IssueKey> Keys() {
        AListBox& list = list_->CurrentList();
        std::vector<int> all;
        for (int i = 0; i < list.LineCount(); ++i) all.push_back(i);
        // Lines not yet fetched are placeholders without a key, so the pages of all indexes are
        // loaded before any key is parsed.
        EXPECT_TRUE(vorla::search::LoadPlaceholderPages(list_, list, all));
        std::vector<IssueKey> keys;
        for (int i : all) keys.push_back(ParseIssueKey(vorla::search::LineKeyText(list, i)));
        return keys;
    }
    // Gives the index of the line or -1, which the caller has to rule out before selecting: SetSel
    // takes -1 to mean the whole list. The keys are read anew on each call, so the answer fits the
    // list as it stands.
    int LineOf(long item) {
        const auto keys = Keys();
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i].item == item)
                return static_cast<int>(i);
        return -1;
    }

    std::unique_ptr<AcquisitionsMainFrame> frame_;
    win::ScopedModalScript script_;
    CheckInList* list_ = nullptr;
    CheckInListExpand* form_ = nullptr;
    GroupList* groups_ = nullptr;

    // The next activity log opened: its header and lines, closed.
    void ExpectLog() {
        // Cleared here and not in the handler, so that a log that does not open leaves both empty
        // and the checks after it fail.
        logLines_.clear();
        logHeader_.clear();
        script_->OnDialog([this](win::Dialog& d) {
            auto* log = dynamic_cast<SerialArriveLogDialog*>(&d);
            ASSERT_NE(log, nullptr);
            AListBox& list = log->List();
            // The lines are copied out while the dialog still exists; its list is not used once it
            // has ended.
            for (int i = 0; i < list.GetCount(); ++i) logLines_.push_back(list.LineAt(i));
            // The heading is the first column title of the list. A list without a header leaves
            // logHeader_ empty.
            if (list.Header() != nullptr && list.Header()->GetItemCount() > 0)
                logHeader_ = list.Header()->GetItemText(0);
            d.EndDialog(win::cmd::Cancel);
        });
    }
    std::vector<std::string> logLines_;
    std::string logHeader_;
};

// Arrives item 3 and adds an issue, which the server numbers 7 after the six it has. The restart
// is one of the frame: the demo server keeps running, and the second frame reads the list from it
// again.
TEST_F(CheckInDemoTest, AnIssueArrivedAndOneAddedAreThereAfterARestart) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(list_->CurrentList().LineCount(), 6);
    EXPECT_EQ(form_->Mode(), CheckInListExpand::kUpdate);
    const int line = LineOf(3);
    ASSERT_GE(line, 0);
    AListBox& list = list_->CurrentList();
    // Index -1 stands for every line, so this clears the selection and leaves the next call to
    // pick a single one. The handler is then called by hand, and Key() follows the new line.
    list.SetSel(-1, false);
    list.SetSel(line, true);
    list_->OnIssueListSelChange();
    ASSERT_FALSE(list_->Key().arrived);
    // Has to come before OnArrive, which shows the log as a modal dialog and returns after that
    // has been closed.
    ExpectLog();
    list_->OnArrive();
    // The activity log shows what the server did under its heading.
    EXPECT_NE(logHeader_.find("Check-in of 000001007"), std::string::npos) << logHeader_;
    ASSERT_EQ(logLines_.size(), 1u);
    EXPECT_NE(logLines_[0].find("Arrived: "), std::string::npos) << logLines_[0];

    list_->OnAdd();
    ASSERT_EQ(form_->Mode(), CheckInListExpand::kNew);
    form_->Child(CheckInListExpand::kSubLibrary)->SetText("WEST");
    form_->Child(CheckInListExpand::kDescription)->SetText("Vol. 13, no. 1 (2027 winter)");
    form_->Child(CheckInListExpand::kEnumeration[0])->SetText("13");
    // A successful save puts the form back in update mode and brings the new line into the list, 6
    // + 1 = 7, without a refresh from the test.
    form_->OnUpdate();
    EXPECT_EQ(form_->Mode(), CheckInListExpand::kUpdate);
    EXPECT_EQ(list_->CurrentList().LineCount(), 7);

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(Open());
    ASSERT_EQ(list_->CurrentList().LineCount(), 7);
    const auto keys = Keys();
    // Gathered over all keys, so the order of the lines after the restart does not matter.
    bool arrived = false, added = false;
    for (const IssueKey& k : keys) {
        arrived = arrived || (k.item == 3 && k.arrived);
        added = added || (k.item == 7 && !k.arrived);
    }
    EXPECT_TRUE(arrived);
    EXPECT_TRUE(added);
    // The expected issues: those not arrived.
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 2);
    list_->OnPageSelected(1);
    // Four of the seven lines. The added item 7 is still expected and item 3 no longer is, which
    // leaves two others that had arrived in the demo data.
    EXPECT_EQ(list_->CurrentList().LineCount(), 4);
    // No message box is scripted in this test, so one that came up fails it and its text is
    // printed.
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// A group holds the copies of one issue: arrived at once, and so after a restart.
TEST_F(CheckInDemoTest, AGroupArrivedIsThereAfterARestart) {
    // Takes the path of Open but stops at page 3 of the serial tab, and sets groups_ in place of
    // list_ and form_, which stay null in this test.
    auto openGroups = [this] {
        frame_ = std::make_unique<AcquisitionsMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1100, 700});
        frame_->OpenSerial(1007, 0);
        frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 3);
        groups_ = frame_->SerialPages().ViewAs<GroupList>("GroupList");
        ASSERT_NE(groups_, nullptr);
    };
    // Uses EXPECT_TRUE because the lambda returns a value, which the ASSERT macros do not allow. A
    // group that is not listed gives -1.
    auto lineOf = [this](long group) {
        AListBox& list = groups_->CurrentList();
        std::vector<int> all;
        for (int i = 0; i < list.LineCount(); ++i) all.push_back(i);
        EXPECT_TRUE(vorla::search::LoadPlaceholderPages(groups_, list, all));
        for (int i : all)
            if (ParseGroup(vorla::search::LineKeyText(list, i)).number9 == group)
                return i;
        return -1;
    };
    ASSERT_NO_FATAL_FAILURE(openGroups());
    ASSERT_EQ(groups_->CurrentList().LineCount(), 4);
    const int line = lineOf(4);
    ASSERT_GE(line, 0);
    AListBox& list = groups_->CurrentList();
    list.SetSel(-1, false);
    list.SetSel(line, true);
    groups_->OnGroupSelChange();
    // number35 agrees with the two copies the form lists below. number44 is 0 before the arrival
    // and 2 after it, which is what the second frame has to show.
    EXPECT_EQ(groups_->Current().number35, 2);
    EXPECT_EQ(groups_->Current().number44, 0);
    auto* form = frame_->SerialPages().ViewAs<GroupListExpand>("GroupListExpand");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Items().size(), 2u);
    ExpectLog();
    groups_->OnArrive();
    EXPECT_NE(logHeader_.find("Check-in of 000001007"), std::string::npos) << logHeader_;
    // One arrival of the group writes one log line for each of its two copies.
    EXPECT_EQ(logLines_.size(), 2u);

    frame_.reset();
    ASSERT_NO_FATAL_FAILURE(openGroups());
    // The second frame has a list of its own, so the line is looked up again and the index from
    // before is not reused.
    const int again = lineOf(4);
    ASSERT_GE(again, 0);
    EXPECT_EQ(ParseGroup(vorla::search::LineKeyText(groups_->CurrentList(), again)).number44, 2);
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

// A schedule added on the demo server lists its predicted issues; Open makes them
// expected issues of the title, on the check-in page.
TEST_F(CheckInDemoTest, AScheduleAddedPredictsAndOpensIssues) {
    ASSERT_NO_FATAL_FAILURE(Open());
    list_->OnPageSelected(1);
    // Read before the schedule is added, so that the last check counts what was gained and does
    // not depend on how many issues the demo title expects.
    const int expected = list_->CurrentList().LineCount();
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 5);
    auto* schedule = frame_->SerialPages().ViewAs<Schedule>("Schedule");
    auto* preview = frame_->SerialPages().ViewAs<ScheduleExpand>("ScheduleExpand");
    ASSERT_NE(schedule, nullptr);
    ASSERT_NE(preview, nullptr);
    schedule->RefreshForm();
    // The caption tells whether a schedule is stored: Add before the save, Update after it.
    EXPECT_EQ(schedule->Child(Schedule::kUpdate)->Text(), "Add");
    // Volume 13, number 1, from 15 January 2027, one issue every 3 months and 4 to a volume. 12 /
    // 3 gives the four lines looked for in the preview.
    schedule->Child(Schedule::kEnumerationA)->SetText("13");
    schedule->Child(Schedule::kEnumerationB)->SetText("1");
    schedule->Child(Schedule::kIntervalCount)->SetText("3");
    schedule->Child(Schedule::kIntervalUnit)->SetText("M");
    schedule->Child(Schedule::kIssuesPerVolume)->SetText("4");
    dynamic_cast<ADateEdit*>(schedule->Child(Schedule::kIssueDate))->SetDateField(20270115);
    // The values were set from code and not typed, so the buttons are enabled by hand before
    // OnUpdate.
    schedule->SetButtonLinksEnabled(1);
    // The demo title has a prediction pattern too: the schedule is added all the same.
    script_->AnswerMessageBox(win::cmd::Yes);
    schedule->OnUpdate();
    EXPECT_EQ(schedule->Child(Schedule::kUpdate)->Text(), "Update");
    ASSERT_EQ(preview->List().GetCount(), 4);  // a year of quarterly issues
    preview->OnOpen();
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 2);
    list_->OnPageSelected(1);
    EXPECT_EQ(list_->CurrentList().LineCount(), expected + 4);
    // The question answered above is the one box of the whole test, so opening the issues asked
    // nothing.
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("prediction pattern"), std::string::npos);
}

// Goes through the pattern page in the order the data needs. The caption gives labels and
// frequency and gets link 2, the level names that link and gives the starting values and date, and
// Open turns the predicted issues into expected ones.
TEST_F(CheckInDemoTest, APatternEntryAddedPredictsAndOpensIssues) {
    ASSERT_NO_FATAL_FAILURE(Open());
    list_->OnPageSelected(1);
    const int expected = list_->CurrentList().LineCount();
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 4);
    auto* patterns = frame_->SerialPages().ViewAs<PatternList>("PatternList");
    auto* form = frame_->SerialPages().ViewAs<PatternListExpand>("PatternListExpand");
    ASSERT_NE(patterns, nullptr);
    ASSERT_NE(form, nullptr);
    patterns->RefreshForm();
    ASSERT_EQ(patterns->CaptionList().GetCount(), 1);  // the demo title's quarterly caption
    ASSERT_EQ(form->CurrentMode(), PatternListExpand::kUpdateCaption);
    const PatternFormIds& ids = form->Ids();
    // Shows the screen that carries the button and enables it. The caller then runs the handler
    // itself, as nothing is clicked here.
    auto pressUpdate = [form](int screen, int button) {
        form->ScreenTabs()->SelectTab(screen);
        form->SetButtonLinksEnabled(1);
        form->Child(button)->Enable(true);
    };

    // A monthly caption under a link of its own.
    patterns->OnAddCaption();
    ASSERT_EQ(form->CurrentMode(), PatternListExpand::kNewCaption);
    // Tag 853 is the MARC holdings field for captions and pattern. The frequency m is monthly, and
    // the 12 belongs to the second caption, so a volume has twelve numbers.
    form->Child(ids.tag)->SetText("853");
    form->Child(ids.captions[0])->SetText("v.");
    form->Child(ids.captions[1])->SetText("no.");
    form->Child(ids.frequency)->SetText("m");
    form->Child(ids.calendar)->SetText("01");
    form->Child(ids.units[1])->SetText("12");
    pressUpdate(2, ids.captionUpdate);
    form->OnUpdateCaption();
    ASSERT_EQ(patterns->CaptionList().GetCount(), 2);
    // The link is given by the save, not typed in. The level below refers to the caption by this
    // number.
    EXPECT_EQ(patterns->CurrentCaption().link, 2);

    // Its level, from January 2027: a year of monthly issues below it.
    if (AScreenTabCtrl* tabs = patterns->ScreenTabs())
        tabs->SelectTab(1);
    patterns->OnPageSelected(1);
    ASSERT_EQ(patterns->LevelList().GetCount(), 1);
    EXPECT_EQ(form->SharedList().GetCount(), 4);  // the seeded quarterly level
    patterns->OnAddLevelX();  // the title's pattern is with its record: no question
    ASSERT_EQ(form->CurrentMode(), PatternListExpand::kNewLevel);
    dynamic_cast<AExpand_Combo*>(form->Child(ids.type))->SelectCode("3");
    // Selecting a code in the combo is followed by its handler, called by hand, before the fields
    // below are filled.
    form->OnTypeChange();
    dynamic_cast<AExpand_Combo*>(form->Child(ids.levelLink))->SelectCode("2");
    dynamic_cast<AExpand_Combo*>(form->Child(ids.copy))->SelectCode("0");
    form->Child(ids.values[0])->SetText("1");
    form->Child(ids.values[1])->SetText("1");
    dynamic_cast<ADateEdit*>(form->Child(ids.startDate))->SetDateField(20270110);
    pressUpdate(3, ids.levelUpdate);
    form->OnUpdateLevelX();
    ASSERT_EQ(patterns->LevelList().GetCount(), 2);
    ASSERT_EQ(form->CurrentMode(), PatternListExpand::kUpdateLevel);
    EXPECT_EQ(form->CurrentLevel().link, 2);
    // One issue a month from 10 January 2027 makes twelve, where the list showed the four of the
    // other level before.
    EXPECT_EQ(form->SharedList().GetCount(), 12);

    // Open puts them on the check-in page.
    form->ScreenTabs()->SelectTab(4);
    form->OnOpen();
    frame_->ShowMainTab(AcquisitionsMainFrame::kSerialTab, 2);
    list_->OnPageSelected(1);
    EXPECT_EQ(list_->CurrentList().LineCount(), expected + 12);
    for (const auto& box : script_->MessageBoxes()) ADD_FAILURE() << box.caption << ": " << box.text;
}

}  // namespace
