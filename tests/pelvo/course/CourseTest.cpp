// Course reserve in the frame, headless, through the real router to the stand-in server:
// the course list and its form, the information page, the documents with their button
// table and their actions over several lines, and the course dialogs.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PelvoFrameFixture.h"
#include "circulation/HoldRecords.h"
#include "core/ClientSettings.h"
#include "forms/AExpandEdit.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/AUnicodeEdit.h"
#include "forms/DocumentDialogs.h"
#include "forms/PromptDialogs.h"
#include "pelvo/course/Course.h"
#include "pelvo/course/CourseDialogs.h"
#include "pelvo/course/CourseDoc.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskOutputs.h"
#include "pelvo/desk/PelvoMenu.h"
#include "pelvo/patrons/CatalogDocDlg.h"
#include "pelvo/patrons/PatronRecords.h"
#include "pelvo/requests/ItemRecords.h"
#include "picklists/CommonFindDlg.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "requests/CourseDocServices.h"
#include "requests/CourseServices.h"
#include "requests/DocumentServices.h"
#include "requests/PatronLookupServices.h"
#include "requests/RecordFindServices.h"
#include "requests/SessionServices.h"
#include "support/StandInServiceFixture.h"
#include "support/CodeListCache.h"

namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;
namespace req = vorla::requests;
using vorla::test::ScriptedReply;

// The head counts the shown text plus 13 and leaves the key out, so the key that follows can have
// any length. "Heading" has 7 characters and gives 0020.
std::string Line(const std::string& shown, const std::string& key) {
    char head[16];
    std::snprintf(head, sizeof head, "%04zu070L00000", shown.size() + 13);
    return "001L" + std::string(head) + shown + key;
}
// Cuts as well as fills: a text longer than its column would push the columns after it out of
// place, and the key readers go by position.
std::string Padded(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, width);
    out.resize(width, ' ');
    return out;
}
// Columns: number at 0, sequence at 20, name at 24, second text at 124, note at 224, 424
// characters in all. The sequence takes four digits, so 3 becomes 0003. The test of the course
// button cuts this key at 224 to drop the note.
std::string CourseKeyText(const std::string& number, long seq, const std::string& name = "A course",
                          const std::string& second = "Lark", const std::string& note = "") {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%04ld", seq);
    return Padded(number, 20) + digits + Padded(name, 100) + Padded(second, 100) + Padded(note, 200);
}
// 27 characters: two numbers of nine digits, the base in five columns, four flags. DocKeyText(7,
// 1001) starts 000000007000001001LIB01. A catalogue number of 0 makes a line that can be selected
// but whose detail stays empty.
std::string DocKeyText(long courseDoc, long catDoc, const char* flags = "NNNN", const std::string& base = "LIB01") {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%09ld%09ld", courseDoc, catDoc);
    return digits + Padded(base, 5) + flags;
}
// Nine digits of document, six of sequence, five of base: (1001, 10) gives 000001001000010LIB01.
std::string ItemKeyText(long doc, long seq) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%09ld%06ld", doc, seq);
    return digits + Padded("LIB01", 5);
}

// A whole list as one page, from position 1.
template <class R>
void FillPage(R& r, const std::vector<std::string>& keys, long selected = 1) {
    // The heading is an entry of the page but not a line of the list, so two keys make three
    // entries with count and total 2. An empty list selects 0, because positions start at 1.
    std::vector<std::string> lines{Line("Heading", "")};
    for (const std::string& key : keys) lines.push_back(Line("a line", key));
    r.page = vorla::test::Entries(lines);
    r.firstPosition = 1;
    r.count = static_cast<long>(keys.size());
    r.total = static_cast<long>(keys.size());
    r.selectedPosition = keys.empty() ? 0 : selected;
}

TEST(CourseDocButtons, TheTableOverNoneOneAndSeveralInACourseAndInThePool) {
    CourseDocKey free, held, withRights;
    free.courseDocument = held.courseDocument = withRights.courseDocument = 1;
    held.flag2 = true;
    withRights.copyright = true;
    struct Case {
        const char* what;
        std::vector<CourseDocKey> lines;
        bool pool;
        DocButtons expected;
    } cases[] = {
        {"none", {}, false, {}},
        {"none in the pool", {}, true, {}},
        {"one", {free}, false, {true, true, true, true, true, false}},
        {"one with copyright", {withRights}, false, {true, true, true, true, true, true}},
        {"one held", {held}, false, {true, false, false, false, false, false}},
        {"one held in the pool", {held}, true, {true, true, true, true, true, false}},
        {"several", {free, withRights}, false, {false, true, false, true, false, false}},
        {"several, one held", {free, held}, false, {}},
        {"several, one held, in the pool", {free, held}, true, {false, true, false, true, false, false}},
    };
    for (const Case& c : cases) EXPECT_EQ(DocButtonsFor(c.lines, c.pool), c.expected) << c.what;
}

TEST(CourseLines, KeysAreReadAtTheirColumnsAndShortLinesReadAsBlanks) {
    // A round trip: the texts come back without the blanks that filled their columns, and 0003
    // reads as 3.
    const CourseKey course = ReadCourseKey(CourseKeyText("HIST101", 3, "Rivers", "Lark", "bring a map"));
    EXPECT_EQ(course, (CourseKey{"HIST101", 3, "Rivers", "Lark", "bring a map"}));
    // Four characters do not even fill the number column; the reader must take what is there and
    // treat the rest as blank, with 0 for a missing sequence.
    EXPECT_EQ(ReadCourseKey("HIST").number, "HIST");
    EXPECT_EQ(ReadCourseKey("").sequence, 0);
    const CourseDocKey doc = ReadCourseDocKey(DocKeyText(7, 1001, "YNYN"));
    EXPECT_EQ(doc.courseDocument, 7);
    EXPECT_EQ(doc.catalogueDocument, 1001);
    EXPECT_EQ(doc.base, "LIB01");
    EXPECT_TRUE(doc.suppressed);
    EXPECT_TRUE(doc.copyright);
    EXPECT_FALSE(doc.flag2);
    EXPECT_EQ(ReadCourseDocKey("00000").courseDocument, 0);
}

// The loop of the actions over several targets, with a scripted server answer per target.
class MultiActionTest : public PelvoFrameFixture {
  protected:
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterPelvoProgram();
        ASSERT_TRUE(StartFrame());
    }
};

TEST_F(MultiActionTest, TheOverrideAnswerHoldsForTheRestAndFailuresAreCountedByTheRule) {
    // The initialisers of rule are, in order, the name of the override question, the statuses that
    // count as handled, the name of the general error and, where given, the status that ends the
    // run. answers must have as many entries as boxes, or a box would open unanswered.
    struct Case {
        const char* what;
        std::vector<long> statuses;  // the server's first answer per target
        std::vector<int> answers;    // message boxes in order
        MultiActionRule rule;
        std::vector<std::string> modes;  // the modes sent, resends included
        int succeeded, failed, boxes;
    } cases[] = {
        {"declined: the rest go with N, asked once", {25, 25, 0}, {cmd::No},
         {"ChkOverrideLoad", {11, 18, 25}, "GeneralErrorLoad"}, {"E", "N", "N"}, 1, 0, 1},
        {"confirmed: resent with Y, the rest with Y", {25, 0, 0}, {cmd::Yes}, {"ChkOverrideMove", {25}, "GeneralErrorMove"},
         {"E", "Y", "Y", "Y"}, 3, 0, 1},
        {"two failures among three: one general message", {30, 0, 31}, {cmd::Ok}, {"", {}, "GeneralErrorRemove"},
         {"E", "E", "E"}, 1, 2, 1},
        {"one target: its failure shown at once", {30}, {cmd::Ok}, {"", {}, "GeneralErrorHold"}, {"E"}, 0, 1, 1},
        {"the ending status on the first target", {23, 0}, {cmd::Ok}, {"ChkOverrideMove", {25}, "GeneralErrorMove", 23},
         {"E"}, 0, 1, 1},
        {"handled statuses show nothing", {11, 18}, {}, {"ChkOverrideLoad", {11, 18, 25}, "GeneralErrorLoad"},
         {"E", "E"}, 0, 0, 0},
    };
    // Two traces. Declined: E meets 25, the box gets No, and the mode stays N; the second target's
    // 25 is then a handled status, the third succeeds, so the tally is 1 and 0. Confirmed: E meets
    // 25, the same target goes again with Y and succeeds, and the other two start with Y, four
    // sends for three targets.
    for (const Case& c : cases) {
        const std::size_t before = script_->MessageBoxes().size();
        for (int answer : c.answers) script_->AnswerMessageBox(answer);
        std::vector<std::string> modes;
        MultiActionStep step;
        // again marks the resend of a target after a confirmed question, which this server
        // accepts; without it a target gets its status from the table. The mode is copied into a
        // string because the view need not outlive the call.
        step.send = [&](std::size_t i, std::string_view mode, bool again) {
            modes.emplace_back(mode);
            req::RequestResult r;
            r.status = again ? 0 : c.statuses[i];
            if (r.status != 0)
                r.errorText = "refused";
            return r;
        };
        step.mayOverride = [](const req::RequestResult& r) { return r.status == 25; };
        const MultiActionTally tally = RunMultiAction(frame_.get(), c.statuses.size(), c.rule, step);
        EXPECT_EQ(modes, c.modes) << c.what;
        EXPECT_EQ(tally.succeeded, c.succeeded) << c.what;
        EXPECT_EQ(tally.failed, c.failed) << c.what;
        EXPECT_EQ(static_cast<int>(script_->MessageBoxes().size() - before), c.boxes) << c.what;
    }
}

class CourseTest : public PelvoFrameFixture {
  protected:
    // The replies set here are defaults for the tests. The GET reply names HIST101 whichever
    // course was asked for, so tests that care about the asked course read it from the request
    // sent, and a test that needs other fields replaces the reply.
    void SetUp() override {
        PelvoFrameFixture::SetUp();
        RegisterPelvoProgram();
        RegisterPatronRecords();
        RegisterCourse();
        ASSERT_TRUE(StartFrame());
        // The page asks the server for courses only with a library set; the first test clears this
        // again to show the other case.
        GetCirculationContext()->libraryCode = "LIB01";
        Reply<req::C1702Record>("", [](req::C1702Record& r) { r.information = "<p>About the course</p>"; });
        Reply<req::C1703Record>("GET", [](req::C1703Record& r) {
            r.courseNumber = "HIST101";
            r.courseSequence = 1;
            r.courseName = "Rivers";
        });
        hooks_.loadPrintout = [](std::string_view) {};
        // The hooks stay owned by the fixture and are handed over by address, with an empty
        // printout function so no printout is loaded. TearDown takes the address back before the
        // fixture and hooks_ go away.
        SetDeskOutputHooks(&hooks_);
    }
    void TearDown() override {
        SetDeskOutputHooks(nullptr);
        PelvoFrameFixture::TearDown();
    }

    // Captured by value, so the reply does not depend on the caller's temporary list. The whole
    // list comes back as one page, whatever position or start text the request asks for. selected
    // counts from 1, the lines of the list from 0.
    void Courses(const std::vector<std::string>& keys, long selected = 1) {
        Reply<req::C1701Record>("", [keys, selected](req::C1701Record& r) { FillPage(r, keys, selected); });
    }
    void Docs(const std::vector<std::string>& keys) {
        Reply<req::C1704Record>("", [keys](req::C1704Record& r) { FillPage(r, keys); });
    }
    // Both the tab and RefreshForm can read the list, so tests take their counts after this call,
    // or compare with a count taken before the step they check. Replies and box answers the
    // opening needs must be set beforehand.
    Course& CoursePage() {
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 7);
        auto* view = frame_->AdminPages().ViewAs<Course>("Course");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    CourseExpand& Detail() { return *frame_->AdminPages().ViewAs<CourseExpand>("CourseExpand"); }
    // The course goes into the context before the tab is shown, because the page takes its course
    // from there. POOL with sequence 0 puts the page in the pool; the texts are the same for any
    // course.
    CourseDoc& DocPage(const std::string& number = "HIST101", long seq = 1) {
        GetCirculationContext()->SetCourse(number.c_str(), seq, "Rivers", "Lark", "");
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 9);
        auto* view = frame_->AdminPages().ViewAs<CourseDoc>("CourseDoc");
        EXPECT_NE(view, nullptr);
        view->RefreshForm();
        return *view;
    }
    CourseDocExpand& DocDetail() { return *frame_->AdminPages().ViewAs<CourseDocExpand>("CourseDocExpand"); }
    // A sub-function of * takes all of them, while an empty one takes just the requests sent with
    // none. The result is a copy, so counts and indexes taken from it stay put when more requests
    // arrive.
    std::vector<vorla::test::ReceivedRequest> Sent(const std::string& code, const std::string& sub = "*") const {
        std::vector<vorla::test::ReceivedRequest> out;
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code && (sub == "*" || request.subFunction == sub))
                out.push_back(request);
        return out;
    }
    template <class R>
    static std::unique_ptr<R> Unpacked(const vorla::test::ReceivedRequest& request) {
        auto r = std::make_unique<R>();
        r->SetImage(request.request);
        r->Unpack();
        return r;
    }
    // Sends the button's notice to the form and leaves the button alone. A check box therefore
    // needs SetOn before the click, as in the test of the instructors.
    static void Click(win::Window& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    // A list with multiple selection adds lines to those already chosen, so it is cleared first
    // with -1; a list with single selection takes the first line given, or none for an empty
    // vector. The notice is sent by hand, since in Windows a selection set from code raises none.
    static void SelectLines(win::Window& form, AListBox& list, int id, const std::vector<int>& lines) {
        if (list.IsMultipleSelection()) {
            list.SetSel(-1, false);
            for (int line : lines) list.SetSel(line, true);
        } else {
            list.SetCurSel(lines.empty() ? -1 : lines.front());
        }
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::ListSelChange), 0);
    }
    // What the script did not expect stands in square brackets, texts of message boxes in braces.
    // Tests print it when they fail and also search it for words of a message.
    std::string Said() {
        std::string out;
        for (const auto& u : script_->Unexpected()) out += "[" + u + "] ";
        for (const auto& b : script_->MessageBoxes()) out += "{" + b.text + "} ";
        return out;
    }
    static std::filesystem::path GuiSysFile() {
        std::string path;
        ::MakeProfileProgramPath(path, {"tab", "GuiSys.ini"});
        return path;
    }

    DeskOutputHooks hooks_;
};

TEST_F(CourseTest, WithoutALibraryTheListAndTheFormAreEmptyAndDisabled) {
    GetCirculationContext()->libraryCode.clear();
    Course& page = CoursePage();
    EXPECT_EQ(page.List().LineCount(), 0);
    EXPECT_FALSE(page.IsFormEnabled());
    EXPECT_FALSE(Detail().IsFormEnabled());
    EXPECT_EQ(CountSent("C1701"), 0);
}

TEST_F(CourseTest, TheListOpensAtTheServersLineAndItsCourseBecomesCurrentAndShowsBelow) {
    Courses({CourseKeyText("ART1", 1), CourseKeyText("HIST101", 1, "Rivers", "Lark", "a note")}, 2);
    Course& page = CoursePage();
    ASSERT_EQ(page.List().LineCount(), 2);
    EXPECT_EQ(page.List().GetFirstSelected(), 1);
    const CirculationContext& c = *GetCirculationContext();
    EXPECT_EQ(c.courseKey, "HIST101");
    EXPECT_EQ(c.courseNumber, 1);
    auto sent = Unpacked<req::C1701Record>(Sent("C1701").front());
    EXPECT_EQ(sent->sortType, "NUMBER");
    // The last GET is checked by its key, because the canned reply would show HIST101 even if
    // another course had been asked for.
    EXPECT_EQ(Unpacked<req::C1703Record>(Sent("C1703", "GET").back())->keyCourseNumber, "HIST101");
    EXPECT_EQ(Detail().Mode(), CourseExpand::kExisting);
    EXPECT_EQ(Detail().ShownText(), "<p>About the course</p>");
    EXPECT_TRUE(page.IsEnabledControl(Course::kDup));
    EXPECT_TRUE(page.StartPointUpperCase());
    // Another sort: lower case allowed, the start text emptied, the list read again.
    page.Child(Course::kStartPoint)->SetText("riv");
    Click(page, Course::kName);
    // Course numbers are typed in upper case, names as they are, so the switch of the sort has to
    // change the field both ways. The text riv is dropped since it belonged to the old order.
    EXPECT_FALSE(page.StartPointUpperCase());
    EXPECT_EQ(page.Child(Course::kStartPoint)->Text(), "");
    EXPECT_EQ(Unpacked<req::C1701Record>(Sent("C1701").back())->sortType, "NAME");
    Click(page, Course::kNumber);
    EXPECT_TRUE(page.StartPointUpperCase());
    // Enter in the start field asks from the typed text, without a selected course.
    page.Child(Course::kStartPoint)->SetText("HI");
    page.Send(win::msg::Command, win::MakeWParam(Course::kStartPoint, 1135), 0);
    sent = Unpacked<req::C1701Record>(Sent("C1701").back());
    EXPECT_EQ(sent->startPoint, "HI");
    // An empty course number makes the start text decide where the list opens; with a course sent
    // along the request would name two places.
    EXPECT_EQ(sent->courseNumber, "");
}

TEST_F(CourseTest, AFailedListIsEmptiedAndDisabled) {
    Status("C1701", "", 30);
    script_->AnswerMessageBox(cmd::Ok);
    Course& page = CoursePage();
    EXPECT_EQ(page.List().LineCount(), 0);
    EXPECT_FALSE(page.IsFormEnabled());
    EXPECT_FALSE(Detail().IsFormEnabled());
}

TEST_F(CourseTest, DeleteAsksOnlyAfterTheCheckAndOnlyYesDeletes) {
    Courses({CourseKeyText("HIST101", 1)});
    Course& page = CoursePage();
    // Refused at the check: the server's error, no question.
    Status("C1703", "CHK-DEL", 30);
    script_->AnswerMessageBox(cmd::Ok);
    Click(page, Course::kDelete);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_TRUE(Sent("C1703", "DEL-COURSE").empty());
    Reply<req::C1703Record>("CHK-DEL", [](req::C1703Record&) {});
    Reply<req::C1703Record>("DEL-COURSE", [](req::C1703Record&) {});
    // Cancel must count as No: closing the question may not delete.
    for (int answer : {int(cmd::No), int(cmd::Cancel)}) {
        script_->AnswerMessageBox(answer);
        Click(page, Course::kDelete);
    }
    EXPECT_TRUE(Sent("C1703", "DEL-COURSE").empty());
    // Taken before the deletion so the last check can tell that the list was read again after it.
    const std::size_t lists = Sent("C1701").size();
    script_->AnswerMessageBox(cmd::Yes);
    Click(page, Course::kDelete);
    ASSERT_EQ(Sent("C1703", "DEL-COURSE").size(), 1u);
    EXPECT_EQ(Unpacked<req::C1703Record>(Sent("C1703", "DEL-COURSE").back())->keyCourseNumber, "HIST101");
    EXPECT_GT(Sent("C1701").size(), lists);
}

TEST_F(CourseTest, NewTakesTheSavedDefaultsAndDisablesTheListUntilCancel) {
    Courses({CourseKeyText("HIST101", 1)});
    Course& page = CoursePage();
    // Saved defaults: a course with every field.
    Reply<req::C1703Record>("GET", [](req::C1703Record& r) {
        r.courseNumber = "HIST101";
        r.courseSequence = 1;
        r.courseName = "Rivers";
        r.instructor = "Lark, Ann";
        r.department = "HISTORY";
        r.unit = "MAIN";
        r.period = "SPRING";
        r.weeklyHours = "4";
        r.note = "old note";
        r.students = 24;
        r.fromDate = 20270111;
    });
    // The page already holds the short default course; this notice makes it read the selected
    // course again and so take the full reply just set.
    page.Send(win::msg::Command, win::MakeWParam(Course::kList, win::notify::ListSelChange), 0);
    CourseExpand& detail = Detail();
    script_->AnswerMessageBox(cmd::Yes);
    detail.ScreenTabs()->SelectTab(1);
    detail.OnLinkState(1);
    Click(detail, CourseExpand::kDefault);
    const auto path = CourseExpand::DefaultsPath();
    ASSERT_TRUE(std::filesystem::exists(path)) << Said();
    // The image has a fixed length, and that length is what the reader goes by: the last part of
    // this test offers 40938 bytes and gets empty fields.
    EXPECT_EQ(std::filesystem::file_size(path), 2948u);
    EXPECT_EQ(std::filesystem::status(path).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    std::ifstream in(path, std::ios::binary);
    const std::string image((std::istreambuf_iterator<char>(in)), {});
    EXPECT_NE(image.find("**********"), std::string::npos);

    Click(page, Course::kNew);
    EXPECT_EQ(detail.Mode(), CourseExpand::kNew);
    EXPECT_FALSE(page.IsFormEnabled());
    // Instructor, unit and hours come from the saved course. Number, name, note and student count
    // are emptied, since they belong to one course: HIST101, Rivers, old note and 24 must not
    // reappear.
    EXPECT_EQ(detail.Child(CourseExpand::kInstructor)->Text(), "Lark, Ann");
    EXPECT_EQ(detail.Child(CourseExpand::kUnit)->Text(), "MAIN");
    EXPECT_EQ(detail.Child(CourseExpand::kWeeklyHours)->Text(), "4");
    EXPECT_EQ(detail.Child(CourseExpand::kNumber)->Text(), "");
    EXPECT_EQ(detail.Child(CourseExpand::kName)->Text(), "");
    EXPECT_EQ(detail.Child(CourseExpand::kNote)->Text(), "");
    EXPECT_EQ(detail.Child(CourseExpand::kStudents)->Text(), "");
    Click(detail, CourseExpand::kCancel);
    EXPECT_TRUE(page.IsFormEnabled());
    EXPECT_EQ(detail.Mode(), CourseExpand::kExisting);

    // A file of another length is not used, and stays.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(40938, 'x');
    Click(page, Course::kNew);
    EXPECT_EQ(detail.Child(CourseExpand::kInstructor)->Text(), "");
    Click(detail, CourseExpand::kCancel);
}

TEST_F(CourseTest, SavingDefaultsCarriesAnOlderDocumentsFileOverAndAFailedWriteKeepsTheOldFile) {
    Courses({CourseKeyText("HIST101", 1)});
    Course& page = CoursePage();
    (void)page;
    CourseExpand& detail = Detail();
    const auto path = CourseExpand::DefaultsPath();
    std::filesystem::create_directories(path.parent_path());
    // The other kind of file, 40938 bytes, lies under the name the course defaults use. Saving has
    // to move it to crsdocdef.dmp with its length unchanged before writing its own 2948 bytes, or
    // the document defaults would be lost.
    std::ofstream(path, std::ios::binary) << std::string(40938, 'd');
    script_->AnswerMessageBox(cmd::Yes);
    detail.ScreenTabs()->SelectTab(1);
    detail.OnLinkState(1);
    Click(detail, CourseExpand::kDefault);
    EXPECT_EQ(std::filesystem::file_size(path), 2948u);
    const auto documents = path.parent_path() / "crsdocdef.dmp";
    ASSERT_TRUE(std::filesystem::exists(documents));
    EXPECT_EQ(std::filesystem::file_size(documents), 40938u);
    // The folder cannot take the new file: the old one stands.
    std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
    // Removing write permission does not stop root. If the probe can be created, the folder is
    // restored, the probe removed and the test ends early, because the save would succeed.
    if (std::ofstream(path.parent_path() / "probe")) {
        // The folder stays writable for this user (root): nothing to refuse here.
        std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all);
        std::filesystem::remove(path.parent_path() / "probe");
        return;
    }
    script_->AnswerMessageBox(cmd::Yes);
    script_->AnswerMessageBox(cmd::Ok);
    Click(detail, CourseExpand::kDefault);
    std::filesystem::permissions(path.parent_path(), std::filesystem::perms::owner_all);
    // An existing file could still be truncated in a folder closed to new names, so the length
    // shows that the old content was not cut short before the failure.
    EXPECT_EQ(std::filesystem::file_size(path), 2948u);
    EXPECT_NE(Said().find(path.string()), std::string::npos) << Said();
}

TEST_F(CourseTest, TheDetailsDepartmentAndUnitListsAreAnsweredFromTheCache) {
    Courses({CourseKeyText("HIST101", 1)});
    (void)CoursePage();
    CourseExpand& detail = Detail();
    vorla::test::ExpectCodeListsReadOnce([&] { return CountSent("C0104"); }, detail, {CourseExpand::kDepartment, CourseExpand::kUnit});
}

TEST_F(CourseTest, TheDetailsScreensFollowThePaneWidthAndItsButtonsTheRightEdge) {
    Courses({CourseKeyText("HIST101", 1)});
    (void)CoursePage();
    CourseExpand& detail = Detail();
    const auto anchorOf = [&](int id) {
        const ResizerEntry* e = detail.Resizer().FindEntry(*detail.Child(id));
        // -1 equals no combination of anchors used below, so a control without an entry fails with
        // its id.
        return e != nullptr ? e->anchor : -1;
    };
    // Left with Right stretches a control with the pane, Right without Left moves it along with
    // the edge, Left without Right keeps it in place. A button anchored to the left would fall
    // outside a narrowed pane.
    for (int id : {CourseExpand::kTabs, CourseExpand::kBrowser})
        EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Right | anchor::Top) << id;
    for (int id : {CourseExpand::kOk, CourseExpand::kDefault, CourseExpand::kCancel})
        EXPECT_EQ(anchorOf(id), anchor::Right | anchor::Top) << id;
    for (int id : {CourseExpand::kDepartment, CourseExpand::kUnit})
        EXPECT_EQ(anchorOf(id), anchor::Left | anchor::Top) << id;
}

TEST_F(CourseTest, DefaultsThatCannotBeCreatedSayTheFileCannotBeOpened) {
    Courses({CourseKeyText("HIST101", 1)});
    (void)CoursePage();
    CourseExpand& detail = Detail();
    // A plain file where the folder of the defaults should be (the folder is kept aside).
    const std::filesystem::path folder = CourseExpand::DefaultsPath().parent_path();
    const std::filesystem::path aside = folder.string() + ".kept";
    // The folder may not exist yet in a fresh profile, so it is moved aside and back just when
    // there is one.
    const bool had = std::filesystem::exists(folder);
    if (had)
        std::filesystem::rename(folder, aside);
    std::ofstream(folder, std::ios::binary) << "not a folder";
    detail.ScreenTabs()->SelectTab(1);
    detail.OnLinkState(1);
    const std::size_t before = script_->MessageBoxes().size();
    script_->AnswerMessageBox(cmd::Yes);
    script_->AnswerMessageBox(cmd::Ok);
    Click(detail, CourseExpand::kDefault);
    // The folder is put back before the checks: a failed ASSERT leaves the test at once and would
    // skip it.
    std::filesystem::remove(folder);
    if (had)
        std::filesystem::rename(aside, folder);
    ASSERT_EQ(script_->MessageBoxes().size(), before + 2) << Said();
    EXPECT_NE(script_->MessageBoxes().back().text.find("Can not open the file"), std::string::npos) << Said();
}

TEST_F(CourseTest, DuplicateReadsTheCourseAgainAfterAFailedReadAndAsksAboutTheDocuments) {
    Courses({CourseKeyText("HIST101", 1), CourseKeyText("LIT200", 1)});
    Course& page = CoursePage();
    CourseExpand& detail = Detail();
    // The second course fails to read: the record holds nothing of it.
    Status("C1703", "GET", 30);
    script_->AnswerMessageBox(cmd::Ok);
    SelectLines(page, page.List(), Course::kList, {1});
    EXPECT_FALSE(detail.IsFormEnabled());
    Reply<req::C1703Record>("GET", [](req::C1703Record& r) {
        r.courseNumber = "LIT200";
        r.courseSequence = 1;
        r.courseName = "Poetry";
    });
    // The record was not filled by the failed read, so Dup must fetch it before it can copy
    // anything. Exactly one more GET is allowed.
    const std::size_t reads = Sent("C1703", "GET").size();
    Click(page, Course::kDup);
    EXPECT_EQ(Sent("C1703", "GET").size(), reads + 1);
    EXPECT_EQ(detail.Mode(), CourseExpand::kDuplicate);
    EXPECT_EQ(detail.Child(CourseExpand::kName)->Text(), "Poetry");
    // The new course gets sequence 2 beside the old one's 1. The Y in documentsCanBeDuplicated,
    // together with the Yes queued below, leads to the DUP-DOCS request.
    Reply<req::C1703Record>("DUP-COURSE", [](req::C1703Record& r) {
        r.courseNumber = "LIT200";
        r.courseSequence = 2;
        r.courseName = "Poetry";
        r.documentsCanBeDuplicated = "Y";
    });
    Reply<req::C1703Record>("DUP-DOCS", [](req::C1703Record&) {});
    script_->AnswerMessageBox(cmd::Yes);
    Click(detail, CourseExpand::kOk);
    ASSERT_EQ(Sent("C1703", "DUP-DOCS").size(), 1u) << Said();
    auto docs = Unpacked<req::C1703Record>(Sent("C1703", "DUP-DOCS").back());
    EXPECT_EQ(docs->keyCourseNumber, "LIT200");
    // The request names both courses: the key fields hold the source, LIT200 with 1, and the plain
    // field the sequence of the copy, 2. Swapped, documents would be copied the wrong way.
    EXPECT_EQ(docs->keyCourseSequence, 1);
    EXPECT_EQ(docs->courseSequence, 2);
    // The list opens at the copy, so its sequence has to come from the reply and not from the line
    // that was selected.
    auto list = Unpacked<req::C1701Record>(Sent("C1701").back());
    EXPECT_EQ(list->courseNumber, "LIT200");
    EXPECT_EQ(list->courseSequence, 2);
    EXPECT_TRUE(page.IsFormEnabled());
}

TEST_F(CourseTest, AllInstructorsEmptiesAndDisablesItsFieldsAndStatusTwentyGoesToTheField) {
    Courses({CourseKeyText("HIST101", 1)});
    Course& page = CoursePage();
    CourseExpand& detail = Detail();
    Click(page, Course::kNew);
    detail.Child(CourseExpand::kNumber)->SetText("NEW1");
    detail.Child(CourseExpand::kName)->SetText("New course");
    detail.Child(CourseExpand::kInstructor)->SetText("Someone");
    // The state is set first because Click does not toggle the box; the handler reads it to decide
    // whether the fields close.
    detail.SetOn(CourseExpand::kAllInstructors, true);
    Click(detail, CourseExpand::kAllInstructors);
    EXPECT_EQ(detail.Child(CourseExpand::kInstructor)->Text(), "");
    EXPECT_FALSE(detail.IsEnabledControl(CourseExpand::kInstructor));
    EXPECT_FALSE(detail.IsEnabledControl(CourseExpand::kPeriod));
    vorla::test::ReturnFields refused;
    // No box answer is queued here. Status 20 is a fault in one input, and the form has to stay in
    // kNew with the list disabled so the typed course can be corrected and sent again.
    refused.status = 20;
    refused.errorNumber = 1;
    refused.errorText = "name taken";
    server_->SetReply("C1703", "NEW-COURSE", ScriptedReply::WithReturn(refused));
    Click(detail, CourseExpand::kOk);
    auto sent = Unpacked<req::C1703Record>(Sent("C1703", "NEW-COURSE").back());
    EXPECT_EQ(sent->allInstructors, "Y");
    EXPECT_EQ(sent->instructor, "");
    EXPECT_EQ(sent->courseNumber, "NEW1");
    EXPECT_EQ(detail.Mode(), CourseExpand::kNew);
    EXPECT_FALSE(page.IsFormEnabled());
}

TEST_F(CourseTest, ShowCourseFromDocPositionsTheListWhenPageSevenIsNextShown) {
    Courses({CourseKeyText("HIST101", 1)});
    CoursePage();
    const std::size_t before = Sent("C1701").size();
    EXPECT_EQ(frame_->AdminPages().SendToCourseForm("LIT200", 1, "Poetry", "Vale"), 1);
    const CirculationContext& c = *GetCirculationContext();
    EXPECT_EQ(c.courseKey, "LIT200");
    ASSERT_EQ(Sent("C1701").size(), before + 1);
    auto sent = Unpacked<req::C1701Record>(Sent("C1701").back());
    EXPECT_EQ(sent->courseNumber, "LIT200");
    EXPECT_EQ(sent->startPoint, "");
    // Page 7 shown again opens the list at that course.
    frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 7);
    ASSERT_GT(Sent("C1701").size(), before + 1);
    // Requests are numbered from 0: those before the call end at before - 1, the call's own is at
    // before, so the first one from showing page 7 is at before + 1. Taking the last instead would
    // miss a wrong first position corrected later.
    sent = Unpacked<req::C1701Record>(Sent("C1701")[before + 1]);
    EXPECT_EQ(sent->courseNumber, "LIT200");
}

TEST_F(CourseTest, TheInformationPageWithAndWithoutACurrentCourse) {
    frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 8);
    auto* info = frame_->AdminPages().ViewAs<CourseInfo>("CourseInfo");
    ASSERT_NE(info, nullptr);
    GetCirculationContext()->ClearCourse();
    info->RefreshForm();
    EXPECT_FALSE(info->IsFormEnabled());
    EXPECT_EQ(CountSent("C1702"), 0);
    // The course note holds 200 bytes.
    const std::string note(150, 'n');
    GetCirculationContext()->SetCourse("HIST101", 1, "Rivers", "", note.c_str());
    EXPECT_EQ(GetCirculationContext()->courseTexts[2], note);
    info->RefreshForm();
    EXPECT_TRUE(info->IsFormEnabled());
    EXPECT_EQ(info->ShownText(), "<p>About the course</p>");
}

// --- documents --------------------------------------------------------------------------------

TEST_F(CourseTest, InThePoolMoveReadsMoveFromSendsOffCommonAndHoldStaysOff) {
    Docs({DocKeyText(3, 1003)});
    Reply<req::C1705Record>("", [](req::C1705Record& r) { FillPage(r, {ItemKeyText(1003, 10)}); });
    Reply<req::C1708Record>("", [](req::C1708Record& r) { FillPage(r, {}); });
    // The replies for items and courses are set first, since opening the page also loads the
    // detail of its selected document.
    CourseDoc& page = DocPage("POOL", 0);
    EXPECT_TRUE(page.InPool());
    ASSERT_EQ(DocDetail().ItemList().LineCount(), 1) << Said();
    DocDetail().ShowScreen(1);
    SelectLines(DocDetail(), DocDetail().ItemList(), CourseDocExpand::kItems, {0});
    EXPECT_EQ(page.Child(CourseDoc::kMove)->Text(), "From pool");
    // Off although an item is selected. The next check proves that: kChangeItem needs the item too
    // and is on, so the pool and not a missing selection keeps the hold off.
    EXPECT_FALSE(DocDetail().IsEnabledControl(CourseDocExpand::kHoldRequest));
    EXPECT_TRUE(DocDetail().IsEnabledControl(CourseDocExpand::kChangeItem))
        << DocDetail().ItemList().IsEmptyLine(0) << DocDetail().ItemList().GetSelItems().size()
        << DocDetail().IsFormEnabled() << DocDetail().ItemKey().documentNumber;
    Reply<req::C1706Record>("OFF-COMMON", [](req::C1706Record&) {});
    script_->AnswerMessageBox(cmd::Yes);
    Click(page, CourseDoc::kMove);
    ASSERT_EQ(Sent("C1706", "OFF-COMMON").size(), 1u) << Said();
    auto sent = Unpacked<req::C1706Record>(Sent("C1706", "OFF-COMMON").back());
    EXPECT_EQ(sent->documentNumber, 3);
    EXPECT_EQ(sent->sourceDocumentNumber, 1003);
    EXPECT_EQ(sent->override, "E");
}

TEST_F(CourseTest, MoveAsksOnceAClosedBoxSendsNothingAndSeveralFailuresGiveOneMessage) {
    Docs({DocKeyText(1, 1001), DocKeyText(2, 1002), DocKeyText(4, 1004)});
    CourseDoc& page = DocPage();
    SelectLines(page, page.List(), CourseDoc::kList, {0, 1, 2});
    // The row for several lines in the button table: move stays, the actions on a single document
    // go off.
    EXPECT_TRUE(page.IsEnabledControl(CourseDoc::kMove));
    EXPECT_FALSE(page.IsEnabledControl(CourseDoc::kPushCat));
    EXPECT_FALSE(page.IsEnabledControl(CourseDoc::kEditNotes));
    script_->AnswerMessageBox(cmd::Cancel);
    Click(page, CourseDoc::kMove);
    EXPECT_TRUE(Sent("C1706").empty());
    // All three refused: one general message at the end.
    Status("C1706", "TO-COMMON", 30);
    script_->AnswerMessageBox(cmd::Yes);
    script_->AnswerMessageBox(cmd::Ok);
    SelectLines(page, page.List(), CourseDoc::kList, {0, 1, 2});
    Click(page, CourseDoc::kMove);
    EXPECT_EQ(Sent("C1706", "TO-COMMON").size(), 3u);
    // The cancelled question, the confirmed question and one general error: three boxes, where an
    // error for each refused document would make five.
    ASSERT_EQ(script_->MessageBoxes().size(), 3u) << Said();
    EXPECT_NE(script_->MessageBoxes().back().text.find("could not be moved"), std::string::npos) << Said();
    // Status 23 on the first document ends the move.
    Status("C1706", "TO-COMMON", 23);
    script_->AnswerMessageBox(cmd::Yes);
    script_->AnswerMessageBox(cmd::Ok);
    SelectLines(page, page.List(), CourseDoc::kList, {0, 1, 2});
    Click(page, CourseDoc::kMove);
    // Three from the round before and one now: with 23 the second and third document are not sent.
    EXPECT_EQ(Sent("C1706", "TO-COMMON").size(), 4u);
}

TEST_F(CourseTest, AWarningOnTheFirstMoveAsksOnceAndItsAnswerHoldsForTheRest) {
    Docs({DocKeyText(1, 1001), DocKeyText(2, 1002)});
    CourseDoc& page = DocPage();
    SelectLines(page, page.List(), CourseDoc::kList, {0, 1});
    // The reply is the same for both documents, so the second meets 25 too. Having been sent with
    // N it must pass without a question.
    Reply<req::C1706Record>("TO-COMMON", [](req::C1706Record& r) {
        r.header.returnStatus = 25;
        r.overrideAllowed = "Y";
    });
    script_->AnswerMessageBox(cmd::Yes);  // MoveDoc
    script_->AnswerMessageBox(cmd::No);   // ChkOverrideMove
    Click(page, CourseDoc::kMove);
    const auto sent = Sent("C1706", "TO-COMMON");
    // Two requests, not three: No leaves the first document alone instead of sending it again with
    // Y.
    ASSERT_EQ(sent.size(), 2u) << Said();
    EXPECT_EQ(Unpacked<req::C1706Record>(sent[0])->override, "E");
    EXPECT_EQ(Unpacked<req::C1706Record>(sent[1])->override, "N");
    EXPECT_EQ(script_->MessageBoxes().size(), 2u) << Said();
}

TEST_F(CourseTest, ActionsFetchUnfetchedSelectedLinesFirstAndRefuseMoreThanAThousand) {
    // A total beyond the page: the later lines stay placeholders until asked for.
    Reply<req::C1704Record>("", [](req::C1704Record& r) {
        // Two keys on the page and a total of 1001 leave 999 lines the list knows just by
        // position.
        FillPage(r, {DocKeyText(1, 1001), DocKeyText(2, 1002)});
        r.total = 1001;
    });
    CourseDoc& page = DocPage();
    AListBox& list = page.List();
    ASSERT_EQ(list.LineCount(), 1001);
    list.SetSel(-1, false);
    // 1001 lines is the first number over the limit of 1000; the refusal has to come before any
    // C1706 is sent.
    for (int i = 0; i < 1001; ++i) list.SetSel(i, true);
    page.Send(win::msg::Command, win::MakeWParam(CourseDoc::kList, win::notify::ListSelChange), 0);
    script_->AnswerMessageBox(cmd::Ok);
    page.OnDeleteDoc();
    EXPECT_TRUE(Sent("C1706").empty());
    EXPECT_NE(Said().find("1000"), std::string::npos) << Said();
    // A failed page stops the action with nothing sent.
    list.SetSel(-1, false);
    list.SetSel(0, true);
    list.SetSel(500, true);
    Status("C1704", "", 30);
    script_->AnswerMessageBox(cmd::Ok);
    page.OnDeleteDoc();
    EXPECT_TRUE(Sent("C1706").empty());
}

TEST_F(CourseTest, ADocumentWithCatalogueNumberZeroLeavesTheDetailEmptyAndDisabled) {
    Docs({DocKeyText(5, 0)});
    CourseDoc& page = DocPage();
    EXPECT_EQ(page.List().LineCount(), 1) << CountSent("C1704") << Said();
    EXPECT_EQ(page.List().GetSelItems().size(), 1u);
    // The line itself is complete and current; with catalogue number 0 there is no record whose
    // items could be asked for, so the detail is emptied and C1705 is not sent.
    EXPECT_EQ(page.Key().courseDocument, 5);
    EXPECT_FALSE(DocDetail().IsFormEnabled());
    EXPECT_EQ(CountSent("C1705"), 0);
}

TEST_F(CourseTest, CourseOnTheDocumentPositionsTheCourseListAndShowsThatCoursesDocument) {
    Courses({CourseKeyText("HIST101", 1)});
    CoursePage();
    Docs({DocKeyText(1, 1001)});
    Reply<req::C1705Record>("", [](req::C1705Record& r) { FillPage(r, {ItemKeyText(1001, 10)}); });
    Reply<req::C1708Record>("", [](req::C1708Record& r) {
        // A line of this list is a course key without its note, 20 + 4 + 100 + 100 = 224
        // characters, and then nine digits with the document's number in that course, here 42.
        FillPage(r, {CourseKeyText("LIT200", 1, "Poetry", "Vale").substr(0, 224) + "000000042"});
    });
    DocPage();
    CourseDocExpand& detail = DocDetail();
    detail.ScreenTabs()->SelectTab(2);
    ASSERT_TRUE(detail.IsEnabledControl(CourseDocExpand::kCourse)) << Said();
    const std::size_t lists = Sent("C1701").size();
    Click(detail, CourseDocExpand::kCourse);
    ASSERT_GT(Sent("C1701").size(), lists) << Said();
    // lists is the number of requests before the click, so it is also the index of the first one
    // after it.
    EXPECT_EQ(Unpacked<req::C1701Record>(Sent("C1701")[lists])->courseNumber, "LIT200");
    EXPECT_EQ(GetCirculationContext()->courseKey, "LIT200");
    auto docs = Unpacked<req::C1704Record>(Sent("C1704").back());
    EXPECT_EQ(docs->courseNumber, "LIT200");
    // 42 is the number taken from the chosen line. The document has number 1 in HIST101, so
    // sending that on would select the wrong line in LIT200.
    EXPECT_EQ(docs->selectedDocument, 42);
}

TEST_F(CourseTest, HoldRequestSendsTheCourseFieldsAndAnUnresolvedIdKeepsTheDialogOpen) {
    Docs({DocKeyText(1, 1001)});
    Reply<req::C1705Record>("", [](req::C1705Record& r) { FillPage(r, {ItemKeyText(1001, 10)}); });
    Reply<req::C1708Record>("", [](req::C1708Record& r) { FillPage(r, {}); });
    DocPage();
    CourseDocExpand& detail = DocDetail();
    detail.ShowScreen(1);
    ASSERT_TRUE(detail.IsEnabledControl(CourseDocExpand::kHoldRequest));
    Status("C0106", "ID", 30);
    bool stayed = false;
    // Runs while the dialog is open, inside the Click further down, so the replies and answers
    // have to be queued before that click. The first OK meets status 30 and the dialog stays; the
    // reply is then replaced and the second OK goes through.
    script_->OnDialog([&](win::Dialog& d) {
        d.SetItemText(CourseHoldReqDlg::kId, "p 0001");
        if (auto* b = dynamic_cast<win::Button*>(d.Item(CourseHoldReqDlg::kMarkPrinted)))
            b->SetCheck(1);
        if (auto* b = dynamic_cast<win::Button*>(d.Item(CourseHoldReqDlg::kExactCopy)))
            b->SetCheck(0);
        d.Send(win::msg::Command, win::MakeWParam(cmd::Ok, win::notify::Clicked), 0);
        // Read between the two OKs, the one moment when it tells an open dialog from one that
        // ended on the error.
        stayed = !d.IsEnded();
        Reply<req::C0106Record>("ID", [](req::C0106Record& r) { r.patronId = "P0001"; });
        d.Send(win::msg::Command, win::MakeWParam(cmd::Ok, win::notify::Clicked), 0);
    });
    script_->AnswerMessageBox(cmd::Ok);
    Reply<C0419Record>("PUT-CRS", [](C0419Record&) {});
    Click(detail, CourseDocExpand::kHoldRequest);
    EXPECT_TRUE(stayed) << Said() << CountSent("C0106");
    ASSERT_EQ(Sent("C0419", "PUT-CRS").size(), 1u) << Said();
    auto sent = Unpacked<C0419Record>(Sent("C0419", "PUT-CRS").back());
    // P0001 is the server's answer, not the typed text. The two boxes follow as N for the
    // unchecked exact copy and P for the checked mark.
    EXPECT_EQ(sent->patronId, "P0001");
    EXPECT_EQ(sent->documentNumber, 1001);
    EXPECT_EQ(sent->itemSequence, 10);
    EXPECT_EQ(sent->exactRequest, "N");
    EXPECT_EQ(sent->printStatus, "P");
    EXPECT_EQ(sent->courseNumber, "HIST101");
    EXPECT_EQ(sent->courseSequence, 1);
    // The blank is taken out for the request, while the saved setting below keeps the text as
    // typed.
    EXPECT_EQ(Unpacked<req::C0106Record>(Sent("C0106").back())->identifier, "p0001");
    // The choices and the typed ID are kept, in a file its owner alone reads.
    std::string value;
    ::ReadProgramGuiSysSetting("CourseHoldReqDlg", "Patron", "", value, 256, 1, 0);
    EXPECT_EQ(value, "p 0001");
    const auto ini = GuiSysFile();
    ASSERT_TRUE(std::filesystem::exists(ini));
    EXPECT_EQ(std::filesystem::status(ini).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(CourseTest, CancellingTheHoldDialogStillSavesItsChoices) {
    std::string patron, marked, exact;
    script_->OnDialog([](win::Dialog& d) {
        d.SetItemText(CourseHoldReqDlg::kId, "P0009");
        if (auto* b = dynamic_cast<win::Button*>(d.Item(CourseHoldReqDlg::kExactCopy)))
            b->SetCheck(0);
        d.Send(win::msg::Command, win::MakeWParam(cmd::Cancel, win::notify::Clicked), 0);
    });
    CourseHoldReqDlg dialog(frame_.get(), "LIB01", patron, marked, exact);
    EXPECT_EQ(dialog.DoModal(), cmd::Cancel);
    std::ifstream gui(GuiSysFile());
    const std::string text((std::istreambuf_iterator<char>(gui)), {});
    EXPECT_NE(text.find("P0009"), std::string::npos) << text;
    // Cancel hands no patron back, yet the two choices are returned: exact is N after the box was
    // cleared, marked is Y without having been touched.
    EXPECT_EQ(patron, "");
    EXPECT_EQ(marked, "Y");
    EXPECT_EQ(exact, "N");
    // The default passed in is Y, so N can only have come from the file.
    std::string value;
    ::ReadProgramGuiSysSetting("CourseHoldReqDlg", "ExactCopy", "Y", value, 4, 1, 0);
    EXPECT_EQ(value, "N");
    ::ReadProgramGuiSysSetting("CourseHoldReqDlg", "Patron", "", value, 256, 1, 0);
    EXPECT_EQ(value, "P0009");
}

TEST_F(CourseTest, CopyrightShowsACodeTheListLacksAndStatusTwentyKeepsItOpenAtTheField) {
    // Z is not among the codes of the list. The combo must still hold it, or pressing OK would
    // replace the stored value with another.
    Reply<req::C1706Record>("GET-RIGHTS", [](req::C1706Record& r) {
        r.copyright = "Z";
        r.provider = "Press";
        r.url = "http://example.org/a";
    });
    vorla::test::ReturnFields refused;
    refused.status = 20;
    refused.errorNumber = 4;
    refused.errorText = "provider unknown";
    server_->SetReply("C1706", "PUT-RIGHTS", ScriptedReply::WithReturn(refused));
    bool open = false;
    std::string focused;
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.ItemText(CopyrightValuesDlg::kUrl), "http://example.org/a");
        EXPECT_EQ(d.ItemText(CopyrightValuesDlg::kProvider), "Press");
        char code[8] = {};
        if (auto* combo = dynamic_cast<AExpand_Combo*>(d.Item(CopyrightValuesDlg::kCopyright)))
            combo->GetSelectedCode(code, static_cast<int>(sizeof code));
        EXPECT_EQ(std::string(code), "Z");
        // OK is refused with status 20 and error number 4, which leads to the provider field. Open
        // state and focus are read before EndDialog, as both are lost once the dialog ends.
        d.Send(win::msg::Command, win::MakeWParam(cmd::Ok, win::notify::Clicked), 0);
        open = !d.IsEnded();
        win::Window* focus = win::Window::Focus();
        focused = focus != nullptr ? std::to_string(focus->Id()) : "";
        d.EndDialog(cmd::Cancel);
    });
    CopyrightValuesDlg dialog(frame_.get(), "LIB01", "HIST101", 1, "LIB01", 1001);
    EXPECT_EQ(dialog.DoModal(), cmd::Cancel);
    EXPECT_TRUE(open);
    EXPECT_EQ(focused, std::to_string(CopyrightValuesDlg::kProvider));
    // A failed read closes at once.
    Status("C1706", "GET-RIGHTS", 30);
    script_->AnswerMessageBox(cmd::Ok);
    CopyrightValuesDlg failed(frame_.get(), "LIB01", "HIST101", 1, "LIB01", 1001);
    // No handler is scripted for this dialog: it has to return Cancel by itself after the box with
    // the error.
    EXPECT_EQ(failed.DoModal(), cmd::Cancel);
}

// --- adding documents ---------------------------------------------------------------------------

// A C1706 reply: its status, whether the server allows an override, the documents it names.
struct DocReply {
    // The defaults keep the tables short: {} accepts and names nothing, {30} is a bare refusal,
    // {0, "", 9} accepts and names document 9.
    long status = 0;
    const char* overrideAllowed = "";
    long courseDocument = 0;
    long sourceDocument = 0;
};
ScriptedReply C1706Reply(const DocReply& d) {
    req::C1706Record r;
    r.Clear();
    r.header.returnStatus = d.status;
    // 25 is a warning and gets no error text. 11 and 18 do get one, so the tests that expect no
    // box for them also show that the text is not put up.
    if (d.status != 0 && d.status != 25)
        r.header.errorText = "refused by the server";
    r.overrideAllowed = d.overrideAllowed;
    r.documentNumber = d.courseDocument;
    r.sourceDocumentNumber = d.sourceDocument;
    r.sourceLibrary = d.sourceDocument != 0 ? "LIB01" : "";
    r.Pack();
    return ScriptedReply::FromRecord(r.Image());
}

class CourseAddTest : public CourseTest {
  protected:
    void SetUp() override {
        CourseTest::SetUp();
        Docs({DocKeyText(1, 1001)});
    }
    // Answers the notes dialog with `note` in the first field (OK), or cancels it.
    void AnswerNotes(const std::string& note, bool ok = true) {
        script_->OnDialog([note, ok](win::Dialog& d) {
            if (ok)
                d.SetItemText(CourseDocNotes::kEdits[0], note);
            d.Send(win::msg::Command, win::MakeWParam(ok ? cmd::Ok : cmd::Cancel, win::notify::Clicked), 0);
        });
    }
    std::vector<std::unique_ptr<req::C1706Record>> SentDocs(const std::string& sub) const {
        std::vector<std::unique_ptr<req::C1706Record>> out;
        for (const auto& request : Sent("C1706", sub)) out.push_back(Unpacked<req::C1706Record>(request));
        return out;
    }
    // Reads the last document list request, so there must have been one. A case that expects no
    // reload compares counts instead, because the last request would be an older one.
    long LastSelected() const { return Unpacked<req::C1704Record>(Sent("C1704").back())->selectedDocument; }
};

// The find codes come from the library definitions; the find dialog offers one row per code.
TEST_F(CourseAddTest, SearchAddsTheFoundDocumentAsTheServersCheckAllows) {
    // Two codes, so the find dialog must show its rows 0 and 1 and hide row 2, which the handler
    // below checks.
    Reply<req::C0101Record>("", [](req::C0101Record& r) {
        r.subLibraryCount = 1;
        r.subLibraries[0] = "MAIN";
        r.listA.count = 2;
        r.listA.entries[0] = {"WRD", "Words"};
        r.listA.entries[1] = {"BAR", "Barcode"};
    });
    req::RequestResult defined;
    req::C0101Request::Instance().Execute(defined, "LIB01", "BIB");
    ASSERT_EQ(defined.status, 0);
    Reply<req::C0140Record>("", [](req::C0140Record& r) {
        r.count = 1;
        r.documentNumbers[0] = 1005;
    });
    Reply<req::C0141Record>("", [](req::C0141Record&) {});
    struct Case {
        const char* what;
        DocReply check;
        std::vector<int> answers;  // ChkOverrideSearch, error boxes
        bool notesShown;
        DocReply add;
        // Whether an ADD is sent, not whether it succeeds: the last case has true here with an add
        // refused by 30.
        bool added;
        long selected;  // the document the reload selects; 0: no reload
        int boxes;
    } cases[] = {
        {"accepted: the notes asked, the document added and selected", {0, "", 0, 1005}, {}, true, {0, "", 9}, true, 9,
         0},
        {"a warning declined: nothing added, the selection kept", {25, "Y", 0, 1005}, {cmd::No}, false, {}, false, 0, 1},
        {"a warning confirmed: added", {25, "Y", 0, 1005}, {cmd::Yes}, true, {0, "", 10}, true, 10, 1},
        {"a warning the server allows no override for: added unasked", {25, "N", 0, 1005}, {}, true, {0, "", 11},
         true, 11, 0},
        {"already in the course (11): nothing shown, that document selected", {11, "", 7}, {}, false, {}, false, 7, 0},
        {"status 18: nothing shown", {18, "", 0}, {}, false, {}, false, 0, 0},
        {"refused: shown, the named document selected", {30, "", 8}, {cmd::Ok}, false, {}, false, 8, 1},
        {"the add refused: shown, no reload", {0, "", 0, 1005}, {cmd::Ok}, true, {30}, true, 0, 1},
    };
    // The reload selects the document the last reply names. Code 11 names 7 in the check and
    // nothing is added; a refusal naming 8 is shown and selects 8; 18 names none, so there is no
    // reload. With 25 the question opens when overrideAllowed is Y; under N the document goes on
    // to the notes unasked.
    for (const Case& c : cases) {
        CourseDoc& page = DocPage();
        // Each pass has to start at document 1, or a selection left from the case before could
        // pass for the kept one.
        ASSERT_EQ(page.Key().courseDocument, 1) << c.what;
        server_->SetReply("C1706", "CHK-ADD", C1706Reply(c.check));
        server_->SetReply("C1706", "ADD", C1706Reply(c.add));
        const std::size_t adds = Sent("C1706", "ADD").size(), lists = Sent("C1704").size(),
                          boxes = script_->MessageBoxes().size();
        bool offered = false;
        script_->OnDialog([&](win::Dialog& d) {
            auto& find = dynamic_cast<ABaseDialog&>(d);
            offered = d.Item(kCommonFindRowIds[1].label)->IsVisible() && !d.Item(kCommonFindRowIds[2].label)->IsVisible();
            auto* words = dynamic_cast<AUnicodeEdit*>(find.GetControl(kCommonFindRowIds[0].unicode, BDLG_UNICODE_EDIT));
            ASSERT_NE(words, nullptr);
            words->SetText("rivers");
            // Putting the text in does not tell the dialog about it, so the change is reported as
            // typing would.
            d.SendCommand(kCommonFindRowIds[0].unicode, win::notify::EditChange, words);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
        // The one hit is shown to be picked.
        script_->OnDialog([](win::Dialog& d) { d.SendCommand(ShowDocFull::kSelect, 0, d.Item(ShowDocFull::kSelect)); });
        bool notesShown = false;
        for (int answer : c.answers) script_->AnswerMessageBox(answer);
        // The notes dialog is scripted last, after the find and the pick, because handlers are
        // used in the order in which they were given. Where none is expected none is queued: a
        // leftover would be taken by the next case's find.
        if (c.notesShown)
            script_->OnDialog([&](win::Dialog& d) {
                notesShown = true;
                d.SetItemText(CourseDocNotes::kEdits[0], "Week 1");
                d.Send(win::msg::Command, win::MakeWParam(cmd::Ok, win::notify::Clicked), 0);
            });
        Click(page, CourseDoc::kSearch);
        EXPECT_TRUE(offered) << c.what;
        const auto checks = SentDocs("CHK-ADD");
        ASSERT_FALSE(checks.empty()) << c.what << Said();
        EXPECT_EQ(checks.back()->sourceDocumentNumber, 1005) << c.what;
        EXPECT_EQ(checks.back()->courseNumber, "HIST101") << c.what;
        EXPECT_EQ(notesShown, c.notesShown) << c.what << Said();
        const auto added = SentDocs("ADD");
        ASSERT_EQ(added.size() - adds, c.added ? 1u : 0u) << c.what << Said();
        if (c.added) {
            EXPECT_EQ(added.back()->sourceDocumentNumber, 1005) << c.what;
            EXPECT_EQ(added.back()->sourceLibrary, "LIB01") << c.what;
            EXPECT_EQ(added.back()->notes[0], "Week 1") << c.what;
        }
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, static_cast<std::size_t>(c.boxes)) << c.what << Said();
        if (c.selected != 0) {
            ASSERT_GT(Sent("C1704").size(), lists) << c.what;
            EXPECT_EQ(LastSelected(), c.selected) << c.what;
        } else {
            EXPECT_EQ(Sent("C1704").size(), lists) << c.what;
            EXPECT_EQ(page.Key().courseDocument, 1) << c.what;
        }
    }
    // The setting turns the notes off: the add goes with empty notes.
    WriteProgram("pelvo.ini", "[CourseReading]\nDisplayNotesDialog=N\n");
    CourseDoc& page = DocPage();
    server_->SetReply("C1706", "CHK-ADD", C1706Reply({0, "", 0, 1005}));
    server_->SetReply("C1706", "ADD", C1706Reply({0, "", 12}));
    script_->OnDialog([](win::Dialog& d) {
        auto* words = dynamic_cast<AUnicodeEdit*>(
            dynamic_cast<ABaseDialog&>(d).GetControl(kCommonFindRowIds[0].unicode, BDLG_UNICODE_EDIT));
        words->SetText("rivers");
        d.SendCommand(kCommonFindRowIds[0].unicode, win::notify::EditChange, words);
        d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
    });
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(ShowDocFull::kSelect, 0, d.Item(ShowDocFull::kSelect)); });
    // Two handlers are queued for this search. A notes dialog would be a third and turn up in
    // Unexpected.
    Click(page, CourseDoc::kSearch);
    ASSERT_FALSE(SentDocs("ADD").empty());
    EXPECT_EQ(SentDocs("ADD").back()->notes[0], "") << Said();
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

TEST_F(CourseAddTest, ACancelledFindSendsNothing) {
    CourseDoc& page = DocPage();
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    Click(page, CourseDoc::kSearch);
    EXPECT_TRUE(Sent("C1706").empty());
}

TEST_F(CourseAddTest, CatNewAddsTheNewDocumentWithItsNotes) {
    // The reply is built from the request itself, so the fields the dialog wrote come back
    // unchanged and just the new number 900 is added.
    server_->SetReplyMaker("C0402", "WRITE-CRS", [](const std::string& request) {
        C0402Record r;
        r.SetImage(request);
        r.Unpack();
        r.firstNumber = 900;
        r.Pack();
        return ScriptedReply::FromRecord(r.Image());
    });
    Reply<C0402Record>("GET-CRS", [](C0402Record& r) { r.subLibrary = "MAIN"; });
    struct Case {
        const char* what;
        bool created;
        DocReply add;
        long selected;  // 0: no reload
        int boxes;
    } cases[] = {
        {"created: added with an empty base and its notes, then selected", true, {0, "", 31}, 31, 0},
        {"the add refused: shown, no reload", true, {30}, 0, 1},
        {"the dialog cancelled: nothing sent", false, {}, 0, 0},
    };
    for (const Case& c : cases) {
        CourseDoc& page = DocPage();
        server_->SetReply("C1706", "ADD", C1706Reply(c.add));
        const std::size_t adds = Sent("C1706", "ADD").size(), lists = Sent("C1704").size(),
                          boxes = script_->MessageBoxes().size();
        script_->OnDialog([&](win::Dialog& d) {
            if (!c.created) {
                d.SendCommand(cmd::Cancel, 0, d.Item(cmd::Cancel));
                return;
            }
            d.Item(CatalogDocDlg::kNotes[0])->SetText("Week 3");
            d.Item(CatalogDocDlg::kNotes[3])->SetText("Shelf B");
            // OK opens a confirmation inside the handling of the command, so its handler is queued
            // before the command is sent.
            script_->OnDialog([](win::Dialog& confirm) { confirm.EndDialog(cmd::Ok); });
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
        if (c.boxes > 0)
            script_->AnswerMessageBox(cmd::Ok);
        Click(page, CourseDoc::kCatNew);
        const auto added = SentDocs("ADD");
        ASSERT_EQ(added.size() - adds, c.created ? 1u : 0u) << c.what << Said();
        if (c.created) {
            // The base stays empty here, unlike the search, which sends LIB01 with the document it
            // found.
            EXPECT_EQ(added.back()->sourceLibrary, "") << c.what;
            EXPECT_EQ(added.back()->sourceDocumentNumber, 900) << c.what;
            EXPECT_EQ(added.back()->notes[0], "Week 3") << c.what;
            EXPECT_EQ(added.back()->notes[3], "Shelf B") << c.what;
            EXPECT_EQ(added.back()->courseNumber, "HIST101") << c.what;
        }
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, static_cast<std::size_t>(c.boxes)) << c.what << Said();
        if (c.selected != 0) {
            ASSERT_GT(Sent("C1704").size(), lists) << c.what;
            EXPECT_EQ(LastSelected(), c.selected) << c.what;
        } else {
            EXPECT_EQ(Sent("C1704").size(), lists) << c.what;
        }
    }
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

// A file of records on the server: each line's key is the document number, its base and its text.
std::string FileRecordKey(long document, const std::string& text) {
    // Nine digits, five columns of base and a hundred of text; the text goes back out as the first
    // note when the record is added.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%09ld", document);
    return digits + Padded("LIB01", 5) + Padded(text, 100);
}

TEST_F(CourseAddTest, LoadFileSendsEachChosenRecordWithTheOverrideAnswerHeldForTheRest) {
    struct Case {
        const char* what;
        std::vector<DocReply> replies;  // ADD-FILE, one per chosen record in order
        std::vector<int> answers;
        std::vector<std::string> modes;
        int resent;     // ADD sent after a confirmed override
        long selected;  // the document the reload selects
        std::string said;  // a text of the last box, when there is one
    } cases[] = {
        {"the first needs confirmation, declined: the rest go with N, asked once",
         {{25, "Y", 0, 2001}, {0, "", 12}, {0, "", 13}}, {cmd::No}, {"E", "N", "N"}, 0, 12, ""},
        {"the first needs confirmation, confirmed: added at once, the rest with Y",
         {{25, "Y", 0, 2001}, {0, "", 13}, {0, "", 14}}, {cmd::Yes}, {"E", "Y", "Y"}, 1, 113, ""},
        {"11 and 18 count as handled and show nothing", {{11, "", 5}, {18}, {0, "", 15}}, {}, {"E", "E", "E"}, 0, 5,
         ""},
        {"two failures among three: one general message", {{30}, {0, "", 16}, {31}}, {cmd::Ok}, {"E", "E", "E"}, 0,
         16, "could not be added"},
    };
    const std::vector<std::string> records = {FileRecordKey(2001, "Chapter 1"), FileRecordKey(2002, "Chapter 2"),
                                              FileRecordKey(2003, "Chapter 3")};
    Reply<req::C1707Record>("", [records](req::C1707Record& r) { FillPage(r, records); });
    Reply<req::C1707Record>("CHK-FILE", [](req::C1707Record&) {});
    // The page selects the document named by the first reply that names one. Declined: the first
    // reply names no course document, so it is 12 and not 13. Confirmed: the ADD for record 2001
    // answers 13 + 100 = 113 before the second record answers 13, so 113 wins. In the third case
    // 11 already names 5.
    for (const Case& c : cases) {
        CourseDoc& page = DocPage();
        // The ADD after a confirmation names a document of its own (100 above the second's);
        // as the first reply naming one, it becomes the selection.
        server_->SetReply("C1706", "ADD", C1706Reply({0, "", c.replies[1].courseDocument + 100}));
        // One reply per record, taken in turn, so the order of the table is the order of sending.
        // The confirmed record goes again as ADD and not as ADD-FILE, so it uses up none of these.
        for (const DocReply& reply : c.replies) server_->QueueReply("C1706", "ADD-FILE", C1706Reply(reply));
        const std::size_t files = Sent("C1706", "ADD-FILE").size(), adds = Sent("C1706", "ADD").size(),
                          boxes = script_->MessageBoxes().size();
        std::string fileName;
        script_->OnDialog([](win::Dialog& d) {
            d.SetItemText(kPromptEdit, "week1.lst");
            d.Send(win::msg::Command, win::MakeWParam(cmd::Ok, win::notify::Clicked), 0);
        });
        script_->OnDialog([](win::Dialog& d) {
            auto& brief = dynamic_cast<ShowDocShort&>(d);
            brief.List().SetSel(-1, false);
            for (int i = 0; i < 3; ++i) brief.List().SetSel(i, true);
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        });
        for (int answer : c.answers) script_->AnswerMessageBox(answer);
        Click(page, CourseDoc::kLoadFile);
        EXPECT_EQ(Unpacked<req::C1707Record>(Sent("C1707", "CHK-FILE").back())->fileName, "week1.lst") << c.what;
        const auto sent = SentDocs("ADD-FILE");
        ASSERT_EQ(sent.size() - files, 3u) << c.what << Said();
        std::vector<std::string> modes;
        // The vector still holds the requests of earlier cases; starting at files, the first
        // record is 2001 with Chapter 1 and the third 2003 with Chapter 3.
        for (std::size_t i = files; i < sent.size(); ++i) {
            modes.push_back(sent[i]->override);
            EXPECT_EQ(sent[i]->sourceDocumentNumber, 2001 + static_cast<long>(i - files)) << c.what;
            EXPECT_EQ(sent[i]->sourceLibrary, "LIB01") << c.what;
            EXPECT_EQ(sent[i]->notes[0], "Chapter " + std::to_string(1 + i - files)) << c.what;
        }
        EXPECT_EQ(modes, c.modes) << c.what;
        const auto added = SentDocs("ADD");
        ASSERT_EQ(static_cast<int>(added.size() - adds), c.resent) << c.what;
        if (c.resent > 0) {
            EXPECT_EQ(added.back()->sourceDocumentNumber, 2001) << c.what;
            EXPECT_EQ(added.back()->notes[0], "Chapter 1") << c.what;
        }
        // As many boxes as answers: a question asked a second time would have no answer waiting.
        EXPECT_EQ(script_->MessageBoxes().size() - boxes, c.answers.size()) << c.what << Said();
        if (!c.said.empty()) {
            EXPECT_NE(script_->MessageBoxes().back().text.find(c.said), std::string::npos) << c.what << Said();
        }
        EXPECT_EQ(LastSelected(), c.selected) << c.what;
    }
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

TEST_F(CourseAddTest, LoadFileStopsAtACancelledPromptAnUnknownFileOrOneRefusedRecord) {
    CourseDoc& page = DocPage();
    // The prompt cancelled: nothing asked of the server.
    script_->OnDialog([](win::Dialog& d) { d.EndDialog(cmd::Cancel); });
    Click(page, CourseDoc::kLoadFile);
    EXPECT_TRUE(Sent("C1707").empty());
    // The server knows no such file: its error, and no list.
    Status("C1707", "CHK-FILE", 30);
    script_->OnDialog([](win::Dialog& d) {
        d.SetItemText(kPromptEdit, "nofile.lst");
        d.Send(win::msg::Command, win::MakeWParam(cmd::Ok, win::notify::Clicked), 0);
    });
    script_->AnswerMessageBox(cmd::Ok);
    Click(page, CourseDoc::kLoadFile);
    EXPECT_EQ(Sent("C1707").size(), 1u);
    EXPECT_EQ(script_->MessageBoxes().size(), 1u) << Said();
    EXPECT_TRUE(Sent("C1706").empty());
    // One record chosen and refused: the server's own error at once, not the general message.
    Reply<req::C1707Record>("CHK-FILE", [](req::C1707Record&) {});
    Reply<req::C1707Record>("", [](req::C1707Record& r) { FillPage(r, {FileRecordKey(2001, "Chapter 1")}); });
    server_->SetReply("C1706", "ADD-FILE", C1706Reply({30}));
    script_->OnDialog([](win::Dialog& d) {
        d.SetItemText(kPromptEdit, "week1.lst");
        d.Send(win::msg::Command, win::MakeWParam(cmd::Ok, win::notify::Clicked), 0);
    });
    // OK without choosing: the single record is already selected when the list opens.
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok)); });
    script_->AnswerMessageBox(cmd::Ok);
    Click(page, CourseDoc::kLoadFile);
    EXPECT_EQ(Sent("C1706", "ADD-FILE").size(), 1u) << Said();
    ASSERT_EQ(script_->MessageBoxes().size(), 2u) << Said();
    // With one record chosen its own text is shown, the one C1706Reply sets for 30; the general
    // message is for several.
    EXPECT_NE(script_->MessageBoxes().back().text.find("refused by the server"), std::string::npos) << Said();
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

}  // namespace

// --- screenshots ------------------------------------------------------------------------------

namespace {

class CourseSnapshots : public CourseTest {
  protected:
    std::filesystem::path Out() const {
        const char* dir = std::getenv("VORLA_COURSE_SNAPSHOTS");
        return dir != nullptr ? std::filesystem::path(dir) : dir_.path();
    }
    // The ara folders are filled from eng, and skip_existing keeps the files already there. They
    // must be in place before the frame is told of the new language.
    void RightToLeft() {
        for (const char* program : {"vorlacom", "pelvo"}) {
            const auto tab = root_ / program / "tab";
            std::filesystem::copy(tab / "eng", tab / "ara",
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::skip_existing);
        }
        ASSERT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    }
};

TEST_F(CourseSnapshots, EveryCourseWindowInBothDirections) {
    Courses({CourseKeyText("ART1", 1, "Drawing"), CourseKeyText("HIST101", 1, "Rivers", "Lark", "a note")}, 2);
    Docs({DocKeyText(1, 1001, "NNYN"), DocKeyText(2, 1002)});
    Reply<req::C1705Record>("", [](req::C1705Record& r) { FillPage(r, {ItemKeyText(1001, 10)}); });
    Reply<req::C1708Record>("", [](req::C1708Record& r) { FillPage(r, {CourseKeyText("HIST101", 1) + "000000001"}); });
    Reply<req::C1706Record>("GET-RIGHTS", [](req::C1706Record& r) {
        r.copyright = "Y";
        r.provider = "Vorla Press";
        r.url = "http://example.org/doc";
        r.cost = "0.00";
    });
    // ltr has to come first: RightToLeft switches the frame and nothing here switches it back.
    for (const char* direction : {"ltr", "rtl"}) {
        if (std::string(direction) == "rtl")
            RightToLeft();
        // Names end in the direction, such as Course-ltr.png and Course-rtl.png, so the second
        // pass does not write over the first.
        auto shot = [&](win::Window& w, const std::string& name) {
            EXPECT_TRUE(win::SaveSettledWindowImage(w, (Out() / (name + "-" + direction + ".png")).string()));
        };
        Course& page = CoursePage();
        shot(page, "Course");
        shot(Detail(), "CourseExpandInfo");
        Detail().ScreenTabs()->SelectTab(1);
        // Selecting the tab alone does not show kDefault; the tests that save defaults also call
        // OnLinkState(1) before they use it.
        EXPECT_FALSE(Detail().Child(CourseExpand::kDefault)->IsVisible()) << Detail().LinkState() << Detail().ScreenTabs()->GetCurSel();
        shot(Detail(), "CourseExpand");
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 8);
        shot(*frame_->AdminPages().ViewAs<CourseInfo>("CourseInfo"), "CourseInfo");
        CourseDoc& docs = DocPage();
        shot(docs, "CourseDoc");
        DocDetail().ScreenTabs()->SelectTab(1);
        DocDetail().ShowScreen(1);
        shot(DocDetail(), "CourseDocExpand");
        auto shoot = [&](const std::string& name) {
            // shot lives for the whole pass and can be held by reference; name is a parameter of
            // shoot and is gone when the dialog opens, so it is copied.
            return [&shot, name](win::Dialog& d) {
                shot(d, name);
                d.EndDialog(cmd::Cancel);
            };
        };
        std::array<std::string, 4> notes = {"Chapters 1 and 2", "", "", ""};
        script_->OnDialog(shoot("CourseDocNotes"));
        RunCourseDocNotes(frame_.get(), notes);
        script_->OnDialog(shoot("CopyrightValuesDlg"));
        CopyrightValuesDlg rights(frame_.get(), "LIB01", "HIST101", 1, "LIB01", 1001);
        rights.DoModal();
        std::string patron, marked, exact;
        script_->OnDialog(shoot("CourseHoldReqDlg"));
        CourseHoldReqDlg hold(frame_.get(), "LIB01", patron, marked, exact);
        hold.DoModal();
    }
}

}  // namespace
