// Renders the sample form, left to right with English texts and right to left with Arabic
// ones, and the form-hosting dialog with the list above the form, so that their look can
// be checked by eye: the images go to the folder named by VORLA_FORMS_SNAPSHOTS when it is
// set, else to the test's own temporary folder.
#include <cstdlib>
#include <filesystem>

#include "FormsFixture.h"
#include "SampleForm.h"
#include "forms/AWebBrowser2.h"
#include "TestImages.h"
#include "forms/BidiText.h"
#include "forms/fields/TextConversions.h"
#include "platform/text/CodePages.h"
#include "support/FileBytes.h"
#include "platform/win/Application.h"
#include "platform/win/Controls.h"
#include "platform/win/TestInput.h"
#include "platform/win/Window.h"
#include "support/FrameServicesRecorder.h"

namespace {

class FormSnapshotTest : public FormsFixture {
protected:
    void SetUp() override {
        FormsFixture::SetUp();
        for (const char* name : {"font.ini", "spacer.ini"}) {
            std::filesystem::copy_file(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab" / name,
                                       root_ / "vorlacom" / "tab" / name);
        }
        fonts_ = std::make_unique<FontTable>(0);
        SetFontTable(fonts_.get());
        ASSERT_TRUE(LoadBidiLibrary({VORLA_TEST_BIDORRA_DIR}));
        const char* dir = std::getenv("VORLA_FORMS_SNAPSHOTS");
        out_ = dir != nullptr ? std::filesystem::path(dir) : dir_.path();
        std::filesystem::create_directories(root_ / "vorlacom" / "bmp");
        vorla::test::WriteAll(root_ / "vorlacom" / "bmp" / "nophoto.bmp", SilhouetteBitmap(66, 80));
        ASSERT_TRUE(frame_.Create("generic", "", vorla::win::style::Popup | vorla::win::style::Visible,
                                  {0, 0, 560, 380}, nullptr, 0));
    }
    void TearDown() override {
        UnloadBidiLibrary();
        frame_.Destroy();
        FormsFixture::TearDown();
    }
    // The tables are in the workstation's code page: Arabic texts in 1256.
    void Texts(std::initializer_list<std::pair<const char*, const char*>> texts) {
        for (auto [id, text] : texts) {
            auto bytes = vorla::platform::WideToCodePage(vorla::platform::GetAnsiCodePage(), CStringFromUtf8(text));
            AddWindowText(id, bytes ? *bytes : std::string(text));
        }
    }
    void Fill(SampleForm& form, const char* title, const char* author, const char* notes) {
        form.Child(SampleForm::kTitle)->SetText(title);
        form.Child(SampleForm::kAuthor)->SetText(author);
        form.Child(SampleForm::kNotes)->SetText(notes);
    }
    void Save(vorla::win::Window& w, const std::string& name) {
        vorla::win::PumpWaitingMessages();
        std::filesystem::path file = out_ / name;
        EXPECT_TRUE(vorla::win::SaveWindowImage(w, file.string()));
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    std::filesystem::path out_;
    vorla::win::Window frame_;
    vorla::test::FrameServicesRecorder frameServices_;
};

TEST_F(FormSnapshotTest, SampleFormLeftToRight) {
    Texts({{"SampleForm.Tab.Screen0", "Record"},
           {"SampleForm.Tab.Screen1", "Notes"},
           {"SampleForm.Static.Title", "Title:"},
           {"SampleForm.Static.Author", "Author:"},
           {"SampleForm.Static.Notes", "Notes:"},
           {"SampleForm.Btn.Update", "Update"},
           {"SampleForm.Btn.Save", "Save"}});
    SampleForm form;
    ASSERT_TRUE(form.CreateView(frame_, 1, frame_.ClientRect()));
    Fill(form, "The Name of the Rose", "Umberto Eco", "Signed copy, first edition.");
    form.Photo().ShowDefaultPicture();
    Save(form, "sample-form-ltr-screen1.png");
    form.ScreenTabs()->SelectTab(1);
    form.Display().SetHtmlText("##LABEL Brief##<h3>The Name of the Rose</h3><p>Eco, Umberto. 1980.</p>"
                               "##LABEL Full##<table><tr><td>100</td><td>Eco, Umberto</td></tr></table>");
    Save(form, "sample-form-ltr-screen2.png");
}

TEST_F(FormSnapshotTest, SampleFormRightToLeft) {
    const int codePage = vorla::platform::GetAnsiCodePage();
    vorla::platform::SetAnsiCodePage(1256);
    Texts({{"SampleForm.Tab.Screen0", "\xD8\xA7\xD9\x84\xD8\xB3\xD8\xAC\xD9\x84"},
           {"SampleForm.Tab.Screen1", "\xD9\x85\xD9\x84\xD8\xA7\xD8\xAD\xD8\xB8\xD8\xA7\xD8\xAA"},
           {"SampleForm.Static.Title", "\xD8\xA7\xD9\x84\xD8\xB9\xD9\x86\xD9\x88\xD8\xA7\xD9\x86:"},
           {"SampleForm.Static.Author", "\xD8\xA7\xD9\x84\xD9\x85\xD8\xA4\xD9\x84\xD9\x81:"},
           {"SampleForm.Static.Notes", "\xD9\x85\xD9\x84\xD8\xA7\xD8\xAD\xD8\xB8\xD8\xA7\xD8\xAA:"},
           {"SampleForm.Btn.Update", "\xD8\xAA\xD8\xAD\xD8\xAF\xD9\x8A\xD8\xAB"},
           {"SampleForm.Btn.Save", "\xD8\xAD\xD9\x81\xD8\xB8"}});
    UseRightToLeft();
    SampleForm form;
    ASSERT_TRUE(form.CreateView(frame_, 1, frame_.ClientRect()));
    form.Send(vorla::win::msg::LanguageChanged);
    EXPECT_EQ(form.LanguageDirection(), 'R');
    Fill(form, "\xD8\xA3\xD9\x84\xD9\x81 \xD9\x84\xD9\x8A\xD9\x84\xD8\xA9 \xD9\x88\xD9\x84\xD9\x8A\xD9\x84\xD8\xA9",
         "\xD9\x85\xD8\xAC\xD9\x87\xD9\x88\xD9\x84", "\xD9\x86\xD8\xB3\xD8\xAE\xD8\xA9 2");
    form.Photo().ShowDefaultPicture();
    Save(form, "sample-form-rtl-screen1.png");
    form.ScreenTabs()->SelectTab(1);
    form.Display().SetHtmlText("##LABEL \xD9\x85\xD9\x88\xD8\xAC\xD8\xB2##<p dir=\"rtl\">\xD8\xA3\xD9\x84\xD9\x81 "
                               "\xD9\x84\xD9\x8A\xD9\x84\xD8\xA9</p>##LABEL \xD9\x83\xD8\xA7\xD9\x85\xD9\x84##<p>2</p>");
    Save(form, "sample-form-rtl-screen2.png");
    vorla::platform::SetAnsiCodePage(codePage);
}

TEST_F(FormSnapshotTest, FormHostingDialog) {
    Texts({{"SampleForm.Tab.Screen0", "Record"},
           {"SampleForm.Tab.Screen1", "Notes"},
           {"SampleForm.Static.Title", "Title:"},
           {"SampleForm.Static.Author", "Author:"},
           {"SampleForm.Btn.Update", "Update"},
           {"SampleForm.Btn.Cancel", "Cancel"},
           {"SampleListForm.Static.Records", "Records:"},
           {"SampleListForm.Btn.Open", "Open"},
           {"SampleFormDlg.Title", "Records"}});
    vorla::win::SetMainWindow(&frame_);
    SampleFormDialog d(&frame_);
    script_->OnDialog([this](vorla::win::Dialog& dlg) {
        auto& h = static_cast<SampleFormDialog&>(dlg);
        static_cast<vorla::win::ListBox&>(*h.list.Child(202)).AddString("Eco, Umberto: The Name of the Rose");
        static_cast<vorla::win::ListBox&>(*h.list.Child(202)).AddString("Mahfouz, Naguib: Palace Walk");
        vorla::win::AdvanceClock(2000);
        // The lower pane holds the focus: its border is highlighted.
        vorla::win::testing::Click(*h.form.Child(SampleForm::kTitle));
        Save(dlg, "form-hosting-dialog.png");
        dlg.EndDialog(1);
    });
    d.DoModal();
    vorla::win::SetMainWindow(nullptr);
}

// The page set-up and the print preview of a browser pane, and the hosting dialog, in
// both reading directions (English texts, the layout mirrored for the right-to-left run).
TEST_F(FormSnapshotTest, PrintDialogsAndHostingDialogBothDirections) {
    Texts({{"SampleForm.Tab.Screen0", "Record"},
           {"SampleForm.Tab.Screen1", "Notes"},
           {"SampleForm.Static.Title", "Title:"},
           {"SampleForm.Static.Author", "Author:"},
           {"SampleForm.Btn.Update", "Update"},
           {"SampleForm.Btn.Cancel", "Cancel"},
           {"SampleListForm.Static.Records", "Records:"},
           {"SampleListForm.Btn.Open", "Open"},
           {"SampleFormDlg.Title", "Records"}});
    vorla::win::SetMainWindow(&frame_);
    for (bool rtl : {false, true}) {
        if (rtl) {
            UseRightToLeft();
        }
        const std::string suffix = rtl ? "-rtl.png" : "-ltr.png";
        AWebBrowser2 pane;
        ASSERT_TRUE(pane.Create(&frame_, 7, {0, 0, 300, 200}));
        pane.ShowText("<h2>Loan receipt</h2><p>The Name of the Rose</p><p>Due 12 March</p>");
        script_->OnDialog([&](vorla::win::Dialog& d) {
            Save(d, "page-setup" + suffix);
            d.EndDialog(2);
        });
        pane.ExecWB(AWebBrowser2::kCommandPageSetup, AWebBrowser2::kPromptUser);
        script_->OnDialog([&](vorla::win::Dialog& d) {
            Save(d, "print-preview" + suffix);
            d.EndDialog(2);
        });
        pane.ExecWB(AWebBrowser2::kCommandPrintPreview, AWebBrowser2::kPromptUser);
        if (rtl) {
            SampleFormDialog d(&frame_);
            script_->OnDialog([this](vorla::win::Dialog& dlg) {
                vorla::win::AdvanceClock(2000);
                Save(dlg, "form-hosting-dialog-rtl.png");
                dlg.EndDialog(1);
            });
            d.DoModal();
        }
    }
    vorla::win::SetMainWindow(nullptr);
}

}  // namespace
