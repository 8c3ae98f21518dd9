// Auto input method 2 against the stand-in server: the typed text goes to C0168 through
// the router, the server's value is what the form reads, failures are shown through
// the modal runner.
#include <filesystem>
#include <optional>

#include "ControlsDialog.h"
#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "forms/FontTable.h"
#include "forms/VorlaEdit.h"
#include "platform/win/Application.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "requests/DocumentServices.h"
#include "support/FrameServicesRecorder.h"
#include "support/StandInServiceFixture.h"
#include "support/TextTablesSession.h"

using namespace vorla::win;
using vorla::requests::C0168Record;
namespace t = vorla::win::testing;

namespace {

class AutoInputServerTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        StandInServiceFixture::SetUp();
        EnsureApplication();
        std::filesystem::copy(
            std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom" / "tab",
            dir.path() / "root" / "vorlacom" / "tab",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "vorlacom.ini",
                      std::ios::binary | std::ios::app)
            << "\n[Scanned]\nAutoInputMethod=2\n";
        textTables_.emplace();
        frame_.currentLibrary = "LIB01";
        dlg_ = std::make_unique<ControlsDialog>();
        ASSERT_TRUE(dlg_->CreateModeless());
        edit_ = dynamic_cast<VorlaReturnEdit*>(dlg_->GetControl(kReturnEdit, 0));
        ASSERT_NE(edit_, nullptr);
        edit_->SetAutoInput("Scanned", nullptr, 2);
        ASSERT_EQ(edit_->AutoInputMethod(), kAutoInputServer);
    }
    void TearDown() override {
        if (dlg_ && dlg_->IsWindow())
            dlg_->Destroy();
        dlg_.reset();
        textTables_.reset();
        vorla::requests::C0168Request::DestroyInstance();
        StandInServiceFixture::TearDown();
    }
    void Scan(const char* text) {
        edit_->SetFocus();
        t::TypeText(text);
        t::PressKey(vk::Return);
    }

    vorla::test::FrameServicesRecorder frame_;
    std::optional<vorla::test::TextTablesSession> textTables_;
    std::unique_ptr<ControlsDialog> dlg_;
    VorlaReturnEdit* edit_ = nullptr;
    ScopedModalScript script_;
};

TEST_F(AutoInputServerTest, TheServersValueIsReadInsteadOfTheTypedText) {
    Answer<C0168Record>("", [](const C0168Record& asked, C0168Record& r) {
        r.value = asked.enteredText == "4711" ? "000004711" : "";
    });
    Scan("4711");
    auto sent = Sent<C0168Record>(0);
    EXPECT_EQ(sent->header.libraryCode, "LIB01");  // the frame's current library
    EXPECT_EQ(sent->enteredText, "4711");
    EXPECT_EQ(edit_->Text(), "4711");  // shown as typed
    EXPECT_EQ(edit_->GetTextAnsi(), "000004711");
    EXPECT_EQ(edit_->GetAutoInputState(), 1);
    EXPECT_EQ(edit_->GetAutoInputState(), 0);
    EXPECT_EQ(edit_->GetTextAnsi(), "4711");
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(AutoInputServerTest, TheEditsOwnLibraryGoesFirst) {
    frame_.currentLibrary = "LIB99";  // a library no server has
    Reply<C0168Record>("", [](C0168Record& r) { r.value = "X"; });
    edit_->SetAutoInputText("LIB01");
    edit_->SetAutoInputText("");  // ignored
    Scan("1");
    EXPECT_EQ(Sent<C0168Record>(0)->header.libraryCode, "LIB01");
    EXPECT_EQ(edit_->GetTextAnsi(), "X");
}

TEST_F(AutoInputServerTest, FailuresAreShownAndLeaveTheTypedText) {
    Status("C0168", "", 14, "No such barcode");
    Scan("77");
    EXPECT_EQ(edit_->GetTextAnsi(), "77");  // a server status is not shown here
    EXPECT_EQ(edit_->GetAutoInputState(), 0);
    server.Stop();
    script_->AnswerMessageBox(cmd::Ok);
    Scan("8");
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_EQ(edit_->GetTextAnsi(), "778");
    EXPECT_EQ(edit_->GetAutoInputState(), 0);
}

}  // namespace
