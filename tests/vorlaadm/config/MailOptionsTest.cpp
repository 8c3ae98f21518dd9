// Mail options on a laid-out tree: the settings the clients' mailer reads back, the login
// scrambled into a private file, refused values that write nothing, and the window in both
// reading directions.
#include <sys/stat.h>

#include <functional>

#include "AdminFixture.h"
#include "platform/profile/IniFile.h"
#include "platform/win/Controls.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/TestInput.h"
#include "print/PrintManager.h"
#include "print/mail/PrintoutMailer.h"
#include "support/SmtpPeer.h"
#include "vorlaadm/config/MailOptions.h"

namespace vorla::admin::test {
namespace {

namespace win = vorla::win;
namespace testing = vorla::win::testing;

// Drives the modal mail options dialog with simulated keys and clicks, then judges it by what it
// leaves behind: the ini text, the login file and the values a newly built PrintManager reads from
// them. The fixture lays down an ini with a server but no login and registers one manager as the
// running one, so a test can watch both memory and disk change. Steps handed to Run execute while
// the dialog is open and must close it themselves with OK or Cancel. The last test needs no dialog
// and checks the editing of ini text alone.
class MailOptionsTest : public AdminFixture {
  protected:
    // The ini has to be on disk before the manager is built, because the constructor reads the
    // mail settings from it.
    void SetUp() override {
        AdminFixture::SetUp();
        Write(Ini(), "[Main]\r\nVersion=20.1\r\n[Mail]\r\nFromAddress=desk@example.org\r\nMailServer=old.example.org\r\n");
        manager_ = std::make_unique<PrintManager>(nullptr);
        SetPrintManager(manager_.get());
    }
    // The registration is withdrawn before the manager is destroyed, so the registered pointer
    // never dangles.
    void TearDown() override {
        SetPrintManager(nullptr);
        manager_.reset();
        AdminFixture::TearDown();
    }
    fs::path Ini() const { return profile_ / "vorlacom" / "tab" / "vorlacom.ini"; }
    fs::path Login() const { return profile_ / "vorlacom" / "tab" / "EMailPwd.dat"; }
    // Replaces a field's text by keys: End puts the caret last and 40 Backspaces empty the field.
    // Text longer than 40 characters would keep its head in front of the new text, so the long
    // login is typed into fields that hold nothing yet.
    static void Type(win::Dialog& d, int id, const std::string& text) {
        d.Item(id)->SetFocus();
        testing::PressKey(win::vk::End);
        for (int i = 0; i < 40; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText(text);
    }
    // The selection change is sent by hand after SetCurSel, so that the dialog's own handler runs
    // and switches the login fields on or off.
    static void ChooseMethod(win::Dialog& d, int index) {
        auto* combo = dynamic_cast<win::ComboBox*>(d.Item(MailOptionsDlg::kMethod));
        combo->SetCurSel(index);
        d.Send(win::msg::Command, win::MakeWParam(MailOptionsDlg::kMethod, win::notify::ComboSelChange),
               static_cast<win::LParam>(combo->Handle()));
    }
    // The steps are registered first because RunMailOptions returns after the dialog has closed.
    // The result is 1 after an accepted OK and 0 after Cancel.
    int Run(const std::function<void(win::Dialog&)>& steps) {
        script_->OnDialog(steps);
        return RunMailOptions(nullptr);
    }
    std::unique_ptr<PrintManager> manager_;
};

TEST_F(MailOptionsTest, TheSettingsAndTheLoginAreWhatTheMailerReadsBack) {
    for (bool rtl : {false, true}) {
        if (rtl)
            UseRightToLeft();
        EXPECT_EQ(Run([&](win::Dialog& d) {
                      // These starting values hold for the first pass alone; the right-to-left
                      // pass opens on what the first one saved.
                      if (!rtl) {
                          EXPECT_EQ(d.ItemText(MailOptionsDlg::kServer), "old.example.org");
                          // The ini names no port, and the field then shows 25, the standard SMTP
                          // port.
                          EXPECT_EQ(d.ItemText(MailOptionsDlg::kPort), "25");
                          EXPECT_FALSE(d.Item(MailOptionsDlg::kUser)->IsEnabled());
                      }
                      Type(d, MailOptionsDlg::kServer, "smtp.example.org");
                      Type(d, MailOptionsDlg::kPort, "2525");
                      ChooseMethod(d, 1);  // LOGIN
                      EXPECT_TRUE(d.Item(MailOptionsDlg::kUser)->IsEnabled());
                      // Blanks around the user name are cut on saving while those around the
                      // password are kept: the reader below gets "clerk" but " se cret " with both
                      // outer blanks.
                      Type(d, MailOptionsDlg::kUser, "  clerk ");
                      Type(d, MailOptionsDlg::kPassword, " se cret ");
                      testing::Click(*d.Item(MailOptionsDlg::kTls));
                      EXPECT_TRUE(win::SaveWindowImage(
                          d, (SnapshotDir() / (rtl ? "mail-options-rtl.png" : "mail-options.png")).string()));
                      testing::Click(*d.Item(win::cmd::Ok));
                  }),
                  1);
    }
    const std::string ini = Read(Ini());
    // Server and port share one key, joined by a colon.
    EXPECT_NE(ini.find("MailServer=smtp.example.org:2525\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("FromAddress=desk@example.org\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("AuthMethod=LOGIN\r\nSecureConnection=TLS\r\n"), std::string::npos) << ini;
    struct stat st {};
    ASSERT_EQ(::stat(Login().c_str(), &st), 0);
    // The mask drops the file type bits of st_mode; 0600 lets the owner alone read and write the
    // login.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // "clerk" is five characters: a block of eight, its length written 008.
    EXPECT_EQ(Read(Login()).substr(0, 3), "008");
    // Saving also updates the registered manager, so the new settings apply without a restart.
    EXPECT_EQ(manager_->mailPort, "2525");
    EXPECT_EQ(manager_->mailUser, "clerk");

    // This manager shares nothing with the dialog, so its values can come only from the files.
    PrintManager reader(nullptr);
    EXPECT_EQ(reader.mailServer, "smtp.example.org");
    EXPECT_EQ(reader.mailPort, "2525");
    EXPECT_EQ(reader.authMethod, "LOGIN");
    EXPECT_EQ(reader.secureConnection, "TLS");
    EXPECT_EQ(reader.mailUser, "clerk");
    EXPECT_EQ(reader.mailPassword, " se cret ");
    EXPECT_TRUE(BoxTexts().empty());

    // Port 25 writes the server alone; no method deletes the login.
    Run([&](win::Dialog& d) {
        Type(d, MailOptionsDlg::kPort, "25");
        ChooseMethod(d, 0);
        EXPECT_FALSE(d.Item(MailOptionsDlg::kUser)->IsEnabled());
        testing::Click(*d.Item(win::cmd::Ok));
    });
    // The line break straight after the host proves that no ":25" was written.
    EXPECT_NE(Read(Ini()).find("MailServer=smtp.example.org\r\n"), std::string::npos);
    EXPECT_EQ(manager_->mailPort, "");
    EXPECT_FALSE(fs::exists(Login()));
}

// The login's fields take 100 characters, and so does the file that keeps them.
TEST_F(MailOptionsTest, ALoginAsLongAsItsFieldsIsKept) {
    // 70 letters and the 12 of the domain part make 82 characters.
    const std::string user = std::string(70, 'u') + "@example.org";
    const std::string password(100, 'p');
    EXPECT_EQ(Run([&](win::Dialog& d) {
                  ChooseMethod(d, 1);  // LOGIN
                  Type(d, MailOptionsDlg::kUser, user);
                  Type(d, MailOptionsDlg::kPassword, password);
                  testing::Click(*d.Item(win::cmd::Ok));
              }),
              1);
    EXPECT_TRUE(BoxTexts().empty());
    PrintManager reader(nullptr);
    EXPECT_EQ(reader.mailUser, user);
    EXPECT_EQ(reader.mailPassword, password);
}

TEST_F(MailOptionsTest, AMailSentWithTheSavedSettingsLogsInWithTheSavedUser) {
    vorla::test::SmtpPeerScript peerScript;
    peerScript.offerStartTls = false;
    peerScript.user = "clerk";
    peerScript.password = "se cret";
    vorla::test::SmtpPeer peer(peerScript);
    // The peer must be started before the dialog steps run, since they type the port it reports.
    ASSERT_TRUE(peer.Start());
    EXPECT_EQ(Run([&](win::Dialog& d) {
                  Type(d, MailOptionsDlg::kServer, "127.0.0.1");
                  Type(d, MailOptionsDlg::kPort, std::to_string(peer.Port()));
                  ChooseMethod(d, 1);  // LOGIN
                  Type(d, MailOptionsDlg::kUser, "clerk");
                  Type(d, MailOptionsDlg::kPassword, "se cret");
                  testing::Click(*d.Item(win::cmd::Ok));
              }),
              1);
    // A client started afterwards reads the settings and the login and sends with them.
    PrintManager reader(nullptr);
    const fs::path text = profile_ / "note.txt";
    Write(text, "Your reservation is waiting.\n");
    PrintJobDescriptor job;
    job.emailAddress = "reader@home.example";
    job.subject = "Reservation";
    job.sendMethod = 'P';
    ASSERT_TRUE(MailPrintout(reader, text.string(), text.string(), job));
    const auto record = peer.Record();
    EXPECT_TRUE(record.authenticated);
    EXPECT_EQ(record.authUser, "clerk");
    EXPECT_EQ(record.authPassword, "se cret");
    ASSERT_EQ(record.messages.size(), 1u);
    // The sender comes from the FromAddress that SetUp wrote and the dialog left alone.
    EXPECT_EQ(record.messages[0].mailFrom, "desk@example.org");
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(MailOptionsTest, ServersAndPortsTheMailerCannotUseWriteNothing) {
    const std::string before = Read(Ini());
    // A blank or a colon spoils the host, the colon because the ini uses it to split off the port.
    // Ports must lie in 1 to 65535, so 0, 70000 and 99999 fail.
    const std::pair<const char*, const char*> refused[] = {
        {"my host", "25"}, {"host:1", "25"}, {"host", "0"}, {"host", "70000"}, {"host", "99999"}};
    for (const auto& [server, port] : refused) {
        // One answer is queued for each refused pair, and AllUsed at the end proves that each of
        // the five boxes really appeared.
        script_->AnswerMessageBox(win::cmd::Ok);
        EXPECT_EQ(Run([&](win::Dialog& d) {
                      Type(d, MailOptionsDlg::kServer, server);
                      Type(d, MailOptionsDlg::kPort, port);
                      testing::Click(*d.Item(win::cmd::Ok));
                      EXPECT_FALSE(d.IsEnded()) << server;
                      testing::Click(*d.Item(win::cmd::Cancel));
                  }),
                  0);
        EXPECT_EQ(Read(Ini()), before) << server;
    }
    // An empty server leaves OK off.
    Run([&](win::Dialog& d) {
        // Blanks alone count as empty, so no message box is needed here.
        Type(d, MailOptionsDlg::kServer, "  ");
        EXPECT_FALSE(d.Item(win::cmd::Ok)->IsEnabled());
        testing::Click(*d.Item(win::cmd::Cancel));
    });
    EXPECT_EQ(Read(Ini()), before);
    EXPECT_TRUE(script_->AllUsed());
}

// Section and key names match without regard to case. A key already there is replaced on its own
// line with the caller's spelling, and a new one goes after the section's last key, before the
// blank line that closes it.
TEST(MailIniKeys, OneSectionSetTheRestKept) {
    EXPECT_EQ(SetIniKeys("[A]\r\nx=1\r\n[mail]\r\nauthmethod=PLAIN\r\nOther=2\r\n\r\n[B]\r\ny=3\r\n", "Mail",
                         {{"AuthMethod", "LOGIN"}, {"SecureConnection", "TLS"}}),
              "[A]\r\nx=1\r\n[mail]\r\nAuthMethod=LOGIN\r\nOther=2\r\nSecureConnection=TLS\r\n\r\n[B]\r\ny=3\r\n");
    // A missing section is appended with the text's own line ending, here a bare LF; empty text
    // has none to copy and gets CRLF.
    EXPECT_EQ(SetIniKeys("[A]\nx=1\n", "Mail", {{"MailServer", "h"}}), "[A]\nx=1\n[Mail]\nMailServer=h\n");
    EXPECT_EQ(SetIniKeys("", "Mail", {{"MailServer", "h"}}), "[Mail]\r\nMailServer=h\r\n");
}

}  // namespace
}  // namespace vorla::admin::test
