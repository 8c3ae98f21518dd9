// The tabbed browser form: labelled texts become pages, an empty text empties the pane,
// and the pane follows the form's size.
#include <gtest/gtest.h>

#include <memory>

#include "FormsFixture.h"
#include "platform/win/Window.h"
#include "search/TabBrowserForm.h"
#include "support/FrameServicesRecorder.h"

namespace {

// Places the tabbed browser form in a bare frame window, gives it texts with and without labels,
// and resizes it to see that the pane keeps up. The form is a child of the frame, so the frame is
// created first and destroyed last.
class TabBrowserFormTest : public FormsFixture {
  protected:
    void SetUp() override {
        FormsFixture::SetUp();
        ASSERT_TRUE(frame_.Create("generic", "Frame", vorla::win::style::Popup | vorla::win::style::Visible,
                                  {0, 0, 620, 420}, nullptr, 0));
        form_ = std::make_unique<TabBrowserForm>();
        ASSERT_TRUE(form_->CreateView(frame_, 1, {0, 0, 620, 420}));
    }
    void TearDown() override {
        form_.reset();
        frame_.Destroy();
        FormsFixture::TearDown();
    }
    vorla::test::FrameServicesRecorder frameServices_;
    vorla::win::Window frame_;
    std::unique_ptr<TabBrowserForm> form_;
};

TEST_F(TabBrowserFormTest, LabelledTextsBecomePagesAndAnEmptyTextEmptiesThePane) {
    ATabBrowser& pane = form_->Browser();
    EXPECT_EQ(pane.TabFocus(), 1);
    // "##LABEL name##" starts a page that runs to the next label, so this text gives two pages,
    // numbered from 0.
    form_->ShowText("##LABEL Holdings##<p>Main library</p>##LABEL Notes##<p>Gift</p>");
    ASSERT_EQ(pane.PageCount(), 2);
    EXPECT_EQ(pane.PageLabel(1), "Notes");
    // The first page is in front after loading, and its tags are not part of the plain text.
    EXPECT_EQ(pane.PlainText(), "Main library");
    form_->ShowText("");
    EXPECT_EQ(pane.PageCount(), 0);
    EXPECT_EQ(pane.PlainText(), "");

    // Both controls follow the form's size.
    const vorla::win::Rect before = form_->Child(TabBrowserForm::kBrowser)->WindowRect();
    // Grows the form from 620 by 420 to 720 by 520, so the pane has to gain 100 both ways.
    form_->Move({0, 0, 720, 520});
    const vorla::win::Rect after = form_->Child(TabBrowserForm::kBrowser)->WindowRect();
    EXPECT_EQ(after.Width() - before.Width(), 100);
    EXPECT_EQ(after.Height() - before.Height(), 100);
}

}  // namespace
