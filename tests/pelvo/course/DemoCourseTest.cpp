// Course reserve in this process against the demo server: a course created and another
// duplicated with its documents, B1002's document moved to the common pool and back, and
// a document found by a word and put on a course's reserve, each read back from the
// server's database as a restarted server finds it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/DemoPatronPagesFixture.h"
#include "forms/AExpand_Combo.h"
#include "forms/AListBox.h"
#include "forms/DocumentDialogs.h"
#include "pelvo/course/CourseDialogs.h"
#include "picklists/CommonFindDlg.h"
#include "pelvo/course/Course.h"
#include "pelvo/course/CourseDoc.h"
#include "pelvo/desk/CirculationContext.h"
#include "pelvo/desk/DeskPageSets.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "platform/win/Controls.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;
namespace cmd = vorla::win::cmd;

// Fixture that drives the real pages of the main frame: a test sends them the messages their
// controls would send, then compares the page's key, its list and the database rows. Answers to
// message boxes and dialogs are queued on script_ before the click that raises them, because the
// click runs its handler to the end before the test continues.
class DemoCourseTest : public DemoPatronPagesFixture {
  protected:
    void SetUp() override {
        DemoPatronPagesFixture::SetUp();
        // A fatal assertion in the base SetUp leaves just that function, so without this check the
        // registration below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        RegisterCourse();
    }
    Course& CoursePage() {
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 7);
        auto* view = frame_->AdminPages().ViewAs<Course>("Course");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    CourseExpand& Detail() { return *frame_->AdminPages().ViewAs<CourseExpand>("CourseExpand"); }
    CourseDoc& DocPage(const char* number, long seq) {
        // The tab call carries no course, so the circulation context has to name it first; set
        // afterwards, the page would open on whichever course was there before.
        GetCirculationContext()->SetCourse(number, seq, "", "", "");
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 9);
        auto* view = frame_->AdminPages().ViewAs<CourseDoc>("CourseDoc");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    // Packs the control id in the low word and the clicked notification in the high word, as a
    // button reports to its parent. The handler has finished on return, so callers can read the
    // database at once.
    static void Click(win::Window& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    // Selects the document line of a catalogue document; false when the list lacks it.
    static bool SelectDocument(CourseDoc& page, long catalogueDocument) {
        AListBox& list = page.List();
        for (int i = 0; i < list.LineCount(); ++i) {
            // Clears the whole selection (-1) first, so one line at a time is selected and Key()
            // can mean nothing else. Selecting from code raises no notification, hence the message
            // sent by hand. On a match the line stays selected, which the later Move click depends
            // on.
            list.SetSel(-1, false);
            list.SetSel(i, true);
            page.Send(win::msg::Command, win::MakeWParam(CourseDoc::kList, win::notify::ListSelChange), 0);
            if (page.Key().catalogueDocument == catalogueDocument)
                return true;
        }
        return false;
    }
    // Gathers what the script recorded for a failure message: unexpected events in square
    // brackets, message box texts in braces, and an empty string when there were none.
    std::string Said() {
        std::string out;
        for (const auto& u : script_->Unexpected()) out += "[" + u + "] ";
        for (const auto& b : script_->MessageBoxes()) out += "{" + b.text + "} ";
        return out;
    }
};

TEST_F(DemoCourseTest, ACourseCreatedAndAnotherDuplicatedWithItsDocuments) {
    Course& page = CoursePage();
    ASSERT_EQ(page.List().LineCount(), 3) << Said();
    // No line has been clicked yet: the page must select a course by itself on opening, and the
    // context and detail form must follow that selection.
    EXPECT_EQ(page.Key().number, "HIST101") << page.List().GetFirstSelected() << page.List().IsEmptyLine(0)
                                            << page.IsFormEnabled();
    EXPECT_EQ(GetCirculationContext()->courseKey, "HIST101");
    EXPECT_NE(Detail().ShownText().find("Rivers and Settlements"), std::string::npos);

    Click(page, Course::kNew);
    CourseExpand& detail = Detail();
    detail.Child(CourseExpand::kNumber)->SetText("GEO1");
    detail.Child(CourseExpand::kName)->SetText("Maps & Coasts");
    detail.Child(CourseExpand::kInstructor)->SetText("Berg, Ola");
    Click(detail, CourseExpand::kOk);
    // A number not used before starts at sequence 1; the ampersand must reach the database as
    // typed.
    EXPECT_EQ(Stored("SELECT name FROM course WHERE number = 'GEO1' AND seq = 1", {}), "Maps & Coasts") << Said();
    EXPECT_EQ(page.Key().number, "GEO1");
    EXPECT_TRUE(page.IsFormEnabled());

    // HIST101 copied, its documents with it.
    page.List().SetCurSel(1);
    page.Send(win::msg::Command, win::MakeWParam(Course::kList, win::notify::ListSelChange), 0);
    ASSERT_EQ(page.Key().number, "HIST101");
    Click(page, Course::kDup);
    EXPECT_EQ(detail.Child(CourseExpand::kName)->Text(), "Rivers and Settlements");
    // Queued before OK, since the question comes up while that click is being handled.
    script_->AnswerMessageBox(cmd::Yes);
    Click(detail, CourseExpand::kOk);
    // The copy keeps its number, so sequence tells the two apart: HIST101 already has 1 and the
    // duplicate becomes 2.
    EXPECT_EQ(Stored("SELECT name FROM course WHERE number = 'HIST101' AND seq = 2", {}), "Rivers and Settlements")
        << Said();
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM course_doc WHERE number = 'HIST101' AND seq = 2", {}), "2");
    EXPECT_EQ(page.Key().sequence, 2);
}

TEST_F(DemoCourseTest, BTenOhTwosDocumentMovesToThePoolAndBack) {
    CourseDoc& page = DocPage("HIST101", 1);
    ASSERT_EQ(page.List().LineCount(), 2) << Said();
    ASSERT_TRUE(SelectDocument(page, 1002));
    auto& detail = *frame_->AdminPages().ViewAs<CourseDocExpand>("CourseDocExpand");
    EXPECT_NE(detail.ShownText().find("Rivers of the North"), std::string::npos);
    EXPECT_EQ(detail.ItemList().LineCount(), 1);
    script_->AnswerMessageBox(cmd::Yes);
    Click(page, CourseDoc::kMove);
    // The query filters by document alone, so it shows where the document now is, whichever course
    // that may be. Number and sequence are joined to check both at once; the pool is sequence 0.
    EXPECT_EQ(Stored("SELECT number || ':' || seq FROM course_doc WHERE cat_doc = 1002", {}), "POOL:0") << Said();
    EXPECT_EQ(page.List().LineCount(), 1);

    CourseDoc& pool = DocPage("POOL", 0);
    // One document already in the pool plus the one just moved makes 2; moving it back leaves 1.
    ASSERT_EQ(pool.List().LineCount(), 2) << Said();
    ASSERT_TRUE(SelectDocument(pool, 1002));
    script_->AnswerMessageBox(cmd::Yes);
    Click(pool, CourseDoc::kMove);
    // Nothing in the test names the destination of the way back: with the pool as current course,
    // the move itself must find HIST101 sequence 1 again.
    EXPECT_EQ(Stored("SELECT number || ':' || seq FROM course_doc WHERE cat_doc = 1002", {}), "HIST101:1")
        << Said();
    EXPECT_EQ(pool.List().LineCount(), 1);
}


// The road of a course reserve: the find dialog offers the library's find codes by their
// names, a word typed where it puts the cursor enables OK, the one hit is picked, the
// notes asked, and the document joins the course; the course's documents sort by the
// orders the library offers.
TEST_F(DemoCourseTest, AFoundDocumentGoesOnTheCoursesReserve) {
    CourseDoc& page = DocPage("HIST101", 1);
    ASSERT_EQ(page.List().LineCount(), 2) << Said();
    auto* sort = dynamic_cast<AExpand_Combo*>(page.Child(CourseDoc::kSort));
    ASSERT_NE(sort, nullptr);
    std::vector<std::string> sorts;
    for (const auto& row : sort->Source().Rows()) sorts.push_back(row[2]);
    EXPECT_EQ(sorts, (std::vector<std::string>{"TITLE", "DOCUMENT", "ADDED"}));
    // Selects the top line and returns its catalogue document, thus telling which one the current
    // order puts first. It must be called again after a change of order.
    const auto first = [&] {
        page.List().SetSel(-1, false);
        page.List().SetSel(0, true);
        page.Send(win::msg::Command, win::MakeWParam(CourseDoc::kList, win::notify::ListSelChange), 0);
        return page.Key().catalogueDocument;
    };
    // The leading article counts in this order: without "The", Quiet would come before Rivers and
    // 1001 would be first.
    EXPECT_EQ(first(), 1002);  // by title: Rivers of the North before The Quiet Shelf
    sort->SelectCode("DOCUMENT");
    page.Send(win::msg::Command, win::MakeWParam(CourseDoc::kSort, win::notify::ComboSelChange), 0);
    EXPECT_EQ(first(), 1001);

    std::vector<std::string> labels;
    bool okAfterTyping = false;
    // The three handlers are queued in the order the dialogs open during the search click: find,
    // found document, notes. This one fills labels and okAfterTyping by reference for the checks
    // after the click.
    script_->OnDialog([&](win::Dialog& d) {
        for (const auto& ids : kCommonFindRowIds)
            if (win::Window* label = d.Item(ids.label); label != nullptr && label->IsVisible())
                labels.push_back(label->Text());
        // Takes the focus as the dialog left it instead of picking a field, so the typing also
        // tests where the cursor starts.
        win::Window* typed = win::Window::Focus();
        ASSERT_NE(typed, nullptr);
        // Sent character by character, as from a keyboard, so that OK is enabled by the dialog's
        // own reaction to typing.
        for (char ch : std::string("lighthouse")) typed->Send(win::msg::Char, static_cast<unsigned char>(ch), 0);
        okAfterTyping = d.Item(cmd::Ok)->IsEnabled();
        // If OK stayed disabled, cancelling still ends the modal dialog, and the failure is
        // reported by the check on okAfterTyping.
        if (okAfterTyping)
            d.SendCommand(cmd::Ok, 0, d.Item(cmd::Ok));
        else
            d.EndDialog(cmd::Cancel);
    });
    script_->OnDialog([](win::Dialog& d) { d.SendCommand(ShowDocFull::kSelect, 0, d.Item(ShowDocFull::kSelect)); });
    script_->OnDialog([](win::Dialog& d) {
        d.SetItemText(CourseDocNotes::kEdits[0], "Week 3");
        d.Send(win::msg::Command, win::MakeWParam(cmd::Ok, win::notify::Clicked), 0);
    });
    Click(page, CourseDoc::kSearch);
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front(), "Words anywhere");
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "Main Library"), labels.end());
    EXPECT_TRUE(okAfterTyping) << Said();
    EXPECT_EQ(Stored("SELECT note1 FROM course_doc WHERE number = 'HIST101' AND seq = 1 AND cat_doc = 1007", {}),
              "Week 3")
        << Said();
    // The two documents from the start plus the found one; the new line must also be the selected
    // one.
    EXPECT_EQ(page.List().LineCount(), 3);
    EXPECT_EQ(page.Key().catalogueDocument, 1007);
    // Elsewhere unexpected events are just printed beside a failure; here one is a failure in
    // itself.
    EXPECT_TRUE(script_->Unexpected().empty()) << Said();
}

}  // namespace
}  // namespace vorla::demo::test
