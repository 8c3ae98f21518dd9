/*
 * Drives the modal text and password dialogs from scripts. Each handler is given to OnDialog
 * before DoModal, acts while the dialog is open and ends it with Return or Escape; the test then
 * checks the result code and the caller's strings. The dialogs work on those strings directly: OK
 * writes the new text into them, Cancel leaves them as they were.
 */
#include <string>

#include "PanesFixture.h"
#include "core/ClientEnvironment.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "shell/ShellDialogs.h"

namespace win = vorla::win;
using win::testing::PressKey;
using win::testing::TypeText;

namespace {

class ShellDialogsTest : public PanesFixture {
  protected:
    win::ScopedModalScript script_;
};

}  // namespace

TEST_F(ShellDialogsTest, TextInputEditsTheTextOrLeavesIt) {
    std::string text = "jsmith";
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.ItemText(TextInputDialog::kEditId), "jsmith");
        EXPECT_EQ(d.ItemText(TextInputDialog::kPromptId), "Please enter your profile:");
        // Emptied so that the result is the typed text alone. No SetFocus is called, so the edit
        // must already have the focus when the dialog opens.
        d.Item(TextInputDialog::kEditId)->SetText("");
        TypeText("circ1");
        PressKey(win::vk::Return);
    });
    TextInputDialog ok(nullptr, "ProfileControl", "Please enter your profile:", text, 40);
    EXPECT_EQ(ok.DoModal(), win::cmd::Ok);
    EXPECT_EQ(text, "circ1");

    // The string holds "circ1" from the first dialog, so a leak of "xyz" through Escape would
    // show.
    script_->OnDialog([](win::Dialog&) {
        TypeText("xyz");
        PressKey(win::vk::Escape);
    });
    TextInputDialog cancel(nullptr, "ProfileControl", "Please enter your profile:", text, 40);
    EXPECT_EQ(cancel.DoModal(), win::cmd::Cancel);
    EXPECT_EQ(text, "circ1");
}

TEST_F(ShellDialogsTest, TextInputCutsOnAWholeCharacter) {
    std::string text;
    script_->OnDialog([](win::Dialog& d) {
        // Four bytes allowed; "ab" then a two-byte letter fits, the next one does not.
        d.Item(TextInputDialog::kEditId)->SetText("ab\xC3\xA9\xC3\xA9");
        PressKey(win::vk::Return);
    });
    // The size of 5 is one more than the bytes allowed. The input has six bytes (2 + 2 + 2); a cut
    // at five would keep a lone C3, half a letter.
    TextInputDialog dialog(nullptr, "Caption", "Prompt", text, 5);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_EQ(text, "ab\xC3\xA9");
}

TEST_F(ShellDialogsTest, TheCaptionIsTheCallers) {
    RegisterProfilePrompt();
    script_->OnDialog([](win::Dialog& d) {
        EXPECT_EQ(d.Text(), "ProfileControl");
        PressKey(win::vk::Return);
    });
    // The start-up reaches the prompt through the environment's hook.
    std::string name = "staff";
    TextInputDialog direct(nullptr, "ProfileControl", "Please enter your profile:", name, 40);
    EXPECT_EQ(direct.DoModal(), win::cmd::Ok);
    EXPECT_EQ(name, "staff");
    // The prompts are set for the whole process, so they are emptied for the tests that follow.
    vorla::SetEnvironmentPrompts({});
}

TEST_F(ShellDialogsTest, TemporaryPasswordNeedsBothTexts) {
    std::string user = "old";
    std::string password = "old";
    script_->OnDialog([](win::Dialog& d) {
        win::Window* ok = d.Item(win::cmd::Ok);
        EXPECT_FALSE(ok->IsEnabled());
        EXPECT_FALSE(d.Item(TmpPasswordDialog::kSaveId)->IsEnabled());
        d.Item(TmpPasswordDialog::kUserId)->SetFocus();
        // Blanks do not enable OK, yet they are not trimmed either: "clerk" is typed after them
        // and the caller receives "   clerk".
        TypeText("   ");  // blanks only
        d.Item(TmpPasswordDialog::kPasswordId)->SetFocus();
        TypeText("pw");
        EXPECT_FALSE(ok->IsEnabled());
        // Enter while OK is disabled does nothing.
        PressKey(win::vk::Return);
        EXPECT_FALSE(d.IsEnded());
        d.Item(TmpPasswordDialog::kUserId)->SetFocus();
        TypeText("clerk");
        EXPECT_TRUE(ok->IsEnabled());
        PressKey(win::vk::Return);
        EXPECT_TRUE(d.IsEnded());
        // The password does not stay in the dialog.
        EXPECT_EQ(d.ItemText(TmpPasswordDialog::kPasswordId), "");
    });
    TmpPasswordDialog dialog(nullptr, user, password);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Ok);
    EXPECT_EQ(user, "   clerk");
    EXPECT_EQ(password, "pw");
}

TEST_F(ShellDialogsTest, TemporaryPasswordCancelKeepsTheBuffers) {
    std::string user = "u";
    std::string password = "p";
    script_->OnDialog([](win::Dialog&) {
        TypeText("abc");
        PressKey(win::vk::Escape);
    });
    TmpPasswordDialog dialog(nullptr, user, password);
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    EXPECT_EQ(user, "u");
    EXPECT_EQ(password, "p");
}
