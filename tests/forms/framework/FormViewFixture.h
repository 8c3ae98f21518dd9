#pragma once
// The sample form opened in a test frame (a top-level window standing in for a pane),
// with its window.dat texts, a recording main frame and helpers to drive it by the
// layer's messages.
#include <memory>

#include "FormsFixture.h"
#include "SampleForm.h"
#include "platform/win/Window.h"
#include "support/FrameServicesRecorder.h"

class FormViewFixture : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        for (auto [id, text] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"SampleForm.Tab.Screen0", "Record"},
                 {"SampleForm.Tab.Screen1", "Notes"},
                 {"SampleForm.Static.Title", "Title:"},
                 {"SampleForm.Static.Author", "Author:"},
                 {"SampleForm.Static.Notes", "Notes:"},
                 {"SampleForm.Btn.Update", "Update"},
                 {"SampleForm.Btn.Add", "Add"},
                 {"SampleForm.Btn.Save", "Save"},
                 {"SampleForm.Btn.Cancel", "Cancel"},
                 {"SampleListForm.Static.Records", "Records:"},
                 {"SampleListForm.Btn.Open", "Open"},
                 {"SampleFormDlg.Title", "Records"},
             }) {
            AddWindowText(id, text);
        }
        ASSERT_TRUE(frame_.Create("generic", "Frame", vorla::win::style::Popup | vorla::win::style::Visible,
                                  {0, 0, 620, 420}, nullptr, 0));
    }
    void TearDown() override {
        form_.reset();
        frame_.Destroy();
        FormsFixture::TearDown();
    }

    // Creates the sample form filling the frame (or in `rect`).
    SampleForm& Open(vorla::win::Rect rect = {0, 0, 620, 420}) {
        form_ = std::make_unique<SampleForm>();
        EXPECT_TRUE(form_->CreateView(frame_, 1, rect));
        return *form_;
    }
    int CurrentScreen() const { return form_->ScreenTabs()->GetCurSel(); }
    bool Shown(int id) const { return (form_->Child(id)->Style() & vorla::win::style::Visible) != 0; }

    vorla::test::FrameServicesRecorder frameServices_;
    vorla::win::Window frame_;
    std::unique_ptr<SampleForm> form_;
};
