// Course reserve in this process against the demo server: a course created and another
// duplicated with its documents, and B1002's document moved to the common pool and back,
// each read back from the server's database as a restarted server finds it.
#include <gtest/gtest.h>

#include "demo/DemoPatronPagesFixture.h"
#include "forms/AListBox.h"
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

class DemoCourseTest : public DemoPatronPagesFixture {
  protected:
    void SetUp() override {
        DemoPatronPagesFixture::SetUp();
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
        GetCirculationContext()->SetCourse(number, seq, "", "", "");
        frame_->ShowMainTab(PelvoMainFrame::kAdminTab, 9);
        auto* view = frame_->AdminPages().ViewAs<CourseDoc>("CourseDoc");
        EXPECT_NE(view, nullptr);
        return *view;
    }
    static void Click(win::Window& form, int id) {
        form.Send(win::msg::Command, win::MakeWParam(id, win::notify::Clicked), 0);
    }
    // Selects the document line of a catalogue document; false when the list lacks it.
    static bool SelectDocument(CourseDoc& page, long catalogueDocument) {
        AListBox& list = page.List();
        for (int i = 0; i < list.LineCount(); ++i) {
            list.SetSel(-1, false);
            list.SetSel(i, true);
            page.Send(win::msg::Command, win::MakeWParam(CourseDoc::kList, win::notify::ListSelChange), 0);
            if (page.Key().catalogueDocument == catalogueDocument)
                return true;
        }
        return false;
    }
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
    EXPECT_EQ(Stored("SELECT name FROM course WHERE number = 'GEO1' AND seq = 1", {}), "Maps & Coasts") << Said();
    EXPECT_EQ(page.Key().number, "GEO1");
    EXPECT_TRUE(page.IsFormEnabled());

    // HIST101 copied, its documents with it.
    page.List().SetCurSel(1);
    page.Send(win::msg::Command, win::MakeWParam(Course::kList, win::notify::ListSelChange), 0);
    ASSERT_EQ(page.Key().number, "HIST101");
    Click(page, Course::kDup);
    EXPECT_EQ(detail.Child(CourseExpand::kName)->Text(), "Rivers and Settlements");
    script_->AnswerMessageBox(cmd::Yes);
    Click(detail, CourseExpand::kOk);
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
    EXPECT_EQ(Stored("SELECT number || ':' || seq FROM course_doc WHERE cat_doc = 1002", {}), "POOL:0") << Said();
    EXPECT_EQ(page.List().LineCount(), 1);

    CourseDoc& pool = DocPage("POOL", 0);
    ASSERT_EQ(pool.List().LineCount(), 2) << Said();
    ASSERT_TRUE(SelectDocument(pool, 1002));
    script_->AnswerMessageBox(cmd::Yes);
    Click(pool, CourseDoc::kMove);
    EXPECT_EQ(Stored("SELECT number || ':' || seq FROM course_doc WHERE cat_doc = 1002", {}), "HIST101:1")
        << Said();
    EXPECT_EQ(pool.List().LineCount(), 1);
}

}  // namespace
}  // namespace vorla::demo::test
