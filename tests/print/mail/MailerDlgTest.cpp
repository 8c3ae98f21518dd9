// The mail addressing dialog, driven headless through the modal runner.
#include <gtest/gtest.h>

#include <cstdlib>

#include "forms/AMailerEdit.h"
#include "platform/win/Controls.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Keys.h"
#include "platform/win/Styles.h"
#include "platform/win/TestInput.h"
#include "print/PrintFixture.h"
#include "print/mail/MailerDlg.h"
#include "support/ShippedPictures.h"
#include "support/SmtpPeer.h"

namespace fs = std::filesystem;
namespace win = vorla::win;
using win::Dialog;

namespace {

// Drives the mail dialog with no user present: a test queues a callback with script_->OnDialog,
// builds a dialog and runs it, and the callback types, clicks and checks while the dialog is open.
// Settings go in first, through SetUp and UsePeer, and MakeManager follows them. Tests that send
// point the settings at a loopback SmtpPeer and read its record once the dialog has returned. A
// callback ends with EndDialog or with a click on Send, so that the modal call can come back.
class MailerDlgTest : public PrintFixture {
  protected:
    void SetUp() override {
        PrintFixture::SetUp();
        // The From edit is filled from this setting, which the first test checks.
        SetProfileSetting("Mail", "FromAddress", "desk@library.example");
    }
    void UsePeer(const vorla::test::SmtpPeer& peer) {
        // The tests call this after peer.Start(), since the port written here is the one the peer
        // listens on.
        SetProfileSetting("Mail", "MailServer", "127.0.0.1:" + std::to_string(peer.Port()));
        SetProfileSetting("Mail", "MailerName", "Front Desk");
        // This address joins the envelope recipients of the letter but stays out of its text.
        SetProfileSetting("Mail", "BccAddress", "archive@library.example");
    }
    // The print manager every program holds, made after the settings.
    void MakeManager() { SetPrintManager(&Manager()); }
    // Focus moves before the text is set, so the edit used before has lost the focus by the time
    // the new text arrives.
    static void Type(Dialog& d, int id, const std::string& text) {
        d.Item(id)->SetFocus();
        d.Item(id)->SetText(text);
    }
    // With the environment variable set, the images outlive the test in that directory; otherwise
    // they go to the fixture's own directory.
    fs::path Out() {
        const char* dir = std::getenv("VORLA_PRINT_SNAPSHOTS");
        return dir != nullptr ? fs::path(dir) : dir_.path();
    }
};

TEST_F(MailerDlgTest, SendFollowsToAndEnterStaysInTheEdits) {
    MakeManager();
    // The expectations sit inside the callback, so a dialog that never opened would check nothing;
    // this flag proves that the callback ran to its end.
    bool checked = false;
    script_->OnDialog([&](Dialog& d) {
        win::Window* send = d.Item(MailerDlg::kSendButton);
        EXPECT_FALSE(send->IsEnabled());
        EXPECT_EQ(d.ItemText(MailerDlg::kFromEdit), "desk@library.example");
        Type(d, MailerDlg::kToEdit, "reader@home.example");
        EXPECT_TRUE(send->IsEnabled());
        // Clearing the address must disable Send again, so the button follows the text in both
        // directions and not just the first change.
        Type(d, MailerDlg::kToEdit, "");
        EXPECT_FALSE(send->IsEnabled());
        Type(d, MailerDlg::kToEdit, "reader@home.example");
        // Enter in a line edit neither sends nor closes.
        d.Item(MailerDlg::kSubjectEdit)->SetFocus();
        win::testing::PressKey(win::vk::Return);
        EXPECT_FALSE(d.IsEnded());
        // Enter in the body starts a new line.
        d.Item(MailerDlg::kBodyEdit)->SetFocus();
        win::testing::TypeText("one");
        win::testing::PressKey(win::vk::Return);
        win::testing::TypeText("two");
        EXPECT_FALSE(d.IsEnded());
        EXPECT_NE(d.ItemText(MailerDlg::kBodyEdit).find("two"), std::string::npos);
        EXPECT_NE(d.ItemText(MailerDlg::kBodyEdit).find('\n'), std::string::npos);
        checked = true;
        d.EndDialog(win::cmd::Cancel);
    });
    // The second argument fills the To edit; left empty here, it makes Send start out disabled.
    MailerDlg dialog(nullptr, "");
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    for (const auto& u : script_->Unexpected()) ADD_FAILURE() << u;
    for (const auto& b : script_->MessageBoxes()) ADD_FAILURE() << b.text;
    EXPECT_TRUE(checked);
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(MailerDlgTest, TheCaptionShowsTheSubject) {
    // The pictures must be in place before the dialog opens, because the icon check below expects
    // 408.png to be found.
    vorla::test::CopyShippedPictures(root_);
    MakeManager();
    script_->OnDialog([&](Dialog& d) {
        EXPECT_EQ(d.Text(), "Mail");
        Type(d, MailerDlg::kSubjectEdit, "Your loans  ");
        // Moving the focus away from the subject brings the caption up to date. The two trailing
        // blanks are dropped: "Your loans  " shows as "Mail: Your loans".
        d.Item(MailerDlg::kCcEdit)->SetFocus();
        EXPECT_EQ(d.Text(), "Mail: Your loans");
        Type(d, MailerDlg::kSubjectEdit, "");
        d.Item(MailerDlg::kCcEdit)->SetFocus();
        EXPECT_EQ(d.Text(), "Mail");
        // The limit of 76 equals the length to which MimeMessage cuts a subject, so a typed ASCII
        // subject is not shortened later.
        EXPECT_EQ(static_cast<win::Edit*>(d.Item(MailerDlg::kSubjectEdit))->GetLimitText(), 76);
        EXPECT_EQ(static_cast<win::Edit*>(d.Item(MailerDlg::kToEdit))->GetLimitText(), 1000);
        // The dialog carries its own large icon.
        EXPECT_EQ(fs::path(win::WindowIconFile(d)).filename(), "408.png");
        d.EndDialog(win::cmd::Cancel);
    });
    MailerDlg dialog(nullptr, "reader@home.example");
    EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
}

TEST_F(MailerDlgTest, NothingToSayClosesWithoutAMailAndAFailureKeepsItOpen) {
    vorla::test::SmtpPeer peer(vorla::test::SmtpPeerScript{});
    ASSERT_TRUE(peer.Start());
    UsePeer(peer);
    MakeManager();
    // Subject and body are left empty, so the click itself has to close the dialog; no EndDialog
    // follows.
    script_->OnDialog([](Dialog& d) { static_cast<win::Button*>(d.Item(MailerDlg::kSendButton))->Click(); });
    {
        MailerDlg dialog(nullptr, "reader@home.example");
        dialog.DoModal();
        EXPECT_TRUE(dialog.IsEnded());
    }
    // No connection at all, so the dialog gave up before it reached for the server.
    EXPECT_EQ(peer.Record().connections, 0);

    // A refused address: the failure is shown and the texts stay.
    script_->AnswerMessageBox(win::cmd::Ok);
    // Text of any shape enables Send, so the bad address is refused after the click. The answer
    // queued above dismisses the message box, and the dialog must then be ended by hand because a
    // failure leaves it open.
    script_->OnDialog([](Dialog& d) {
        Type(d, MailerDlg::kToEdit, "not an address");
        Type(d, MailerDlg::kSubjectEdit, "Loans");
        static_cast<win::Button*>(d.Item(MailerDlg::kSendButton))->Click();
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(d.ItemText(MailerDlg::kSubjectEdit), "Loans");
        d.EndDialog(win::cmd::Cancel);
    });
    MailerDlg failing(nullptr, "");
    failing.DoModal();
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
}

TEST_F(MailerDlgTest, ALetterReachesTheServerWithCopiesAndTheArchiveBcc) {
    vorla::test::SmtpPeer peer(vorla::test::SmtpPeerScript{});
    ASSERT_TRUE(peer.Start());
    UsePeer(peer);
    MakeManager();
    script_->OnDialog([](Dialog& d) {
        Type(d, MailerDlg::kCcEdit, "copy@home.example");
        Type(d, MailerDlg::kSubjectEdit, "Your hold");
        // A line holding a single dot ends the data in SMTP, so the client has to double it on the
        // way out. The recorded text is expected to hold one dot again, with the line after it
        // intact.
        Type(d, MailerDlg::kBodyEdit, "It has arrived.\r\n.\r\nFront desk");
        static_cast<win::Button*>(d.Item(MailerDlg::kSendButton))->Click();
    });
    MailerDlg dialog(nullptr, "reader@home.example");
    dialog.DoModal();
    auto rec = peer.Record();
    ASSERT_EQ(rec.messages.size(), 1u);
    // The envelope lists To, then Cc, then the Bcc from the settings, in that order.
    EXPECT_EQ(
        rec.messages[0].recipients,
        (std::vector<std::string>{"reader@home.example", "copy@home.example", "archive@library.example"}));
    EXPECT_NE(rec.messages[0].data.find("From: Front Desk <desk@library.example>"), std::string::npos);
    EXPECT_NE(rec.messages[0].data.find("\r\nIt has arrived.\r\n.\r\nFront desk\r\n"), std::string::npos);
    // The other readers would see the hidden address if it stood anywhere in the text.
    EXPECT_EQ(rec.messages[0].data.find("archive@"), std::string::npos);
}

TEST_F(MailerDlgTest, TheMailEditOpensTheDialogAndItsLetterArrives) {
    vorla::test::SmtpPeer peer(vorla::test::SmtpPeerScript{});
    ASSERT_TRUE(peer.Start());
    UsePeer(peer);
    MakeManager();
    RegisterMailerDialog();
    win::Window parent;
    ASSERT_TRUE(parent.Create("generic", "", win::style::Popup, {0, 0, 300, 100}, nullptr, 0));
    AMailerEdit edit;
    ASSERT_TRUE(edit.Create("edit", "reader@home.example", win::style::Child | win::style::Visible,
                            {0, 0, 200, 20}, &parent, 100));
    std::string to;
    // The To text is copied out here because the dialog is gone once OpenMailDialog returns.
    script_->OnDialog([&](Dialog& d) {
        to = d.ItemText(MailerDlg::kToEdit);
        Type(d, MailerDlg::kBodyEdit, "Your card expires soon.");
        static_cast<win::Button*>(d.Item(MailerDlg::kSendButton))->Click();
    });
    edit.OpenMailDialog();
    // The runner is set for the whole program, so it is cleared before the next test.
    SetMailDialogRunner(nullptr);
    EXPECT_EQ(to, "reader@home.example");
    auto rec = peer.Record();
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_NE(rec.messages[0].data.find("Your card expires soon."), std::string::npos);
}

TEST_F(MailerDlgTest, Snapshots) {
    MakeManager();
    // Left-to-right has to come first, since UseRightToLeft is not undone inside the loop.
    for (const char* suffix : {"ltr", "rtl"}) {
        if (std::string(suffix) == "rtl")
            UseRightToLeft();
        script_->OnDialog([&](Dialog& d) {
            Type(d, MailerDlg::kToEdit, "reader@home.example");
            Type(d, MailerDlg::kSubjectEdit, "Your hold has arrived");
            Type(d, MailerDlg::kBodyEdit,
                 "Dear reader,\r\nthe book you asked for is waiting at the front desk.");
            d.Item(MailerDlg::kCcEdit)->SetFocus();
            EXPECT_TRUE(
                win::SaveWindowImage(d, (Out() / (std::string("mailer-") + suffix + ".png")).string()));
            d.EndDialog(win::cmd::Cancel);
        });
        MailerDlg dialog(nullptr, "");
        EXPECT_EQ(dialog.DoModal(), win::cmd::Cancel);
    }
}

}  // namespace
