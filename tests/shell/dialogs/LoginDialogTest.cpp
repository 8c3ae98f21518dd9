// The login dialog and the password change against two stand-in servers: the progress
// lines, the acceptance rules, the forced change, the Save box and the Kerberos road.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "PostedAction.h"
#include "SessionFixture.h"
#include "core/ClientEnvironment.h"
#include "core/Kerberos.h"
#include "core/ProgramKinds.h"
#include "platform/ipc/ProgramChannel.h"
#include "shell/LoginDialog.h"
#include "support/KdcFixture.h"

namespace win = vorla::win;

namespace {

constexpr int kUser = 6066, kPassword = 6020, kSave = 6058;
constexpr int kOld = 6068, kNew = 6067, kAgain = 6064, kChangeSave = 6059;

using LoginDialogTest = SessionFixture;

TEST_F(LoginDialogTest, OneCheckPerServerAndARefusalIsShownOnItsLine) {
    StartWithShellDialogs();
    UseTwoServers();
    server_->SetReply("C0111", "", LoginState(12, "", "Password wrong"));
    second_->SetReply("C0111", "", LoginState(0, ""));
    std::vector<std::string> lines;
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_FALSE(IsEnabled(d, win::cmd::Ok)) << "both fields are empty";
        Type(d, kUser, "ANNA");
        Type(d, kPassword, "  ");
        EXPECT_FALSE(IsEnabled(d, win::cmd::Ok)) << "a blank password is no password";
        Type(d, kPassword, "SECRET2");
        Press(d, kSave);  // unticked
        Press(d, win::cmd::Ok);
        lines = static_cast<LoginDialog&>(d).ProgressLines();
        EXPECT_EQ(d.ItemText(kPassword), "") << "the typed password does not stay in the dialog";
    });
    std::filesystem::create_directories(std::filesystem::path(vorla::StoredLoginPath()).parent_path());
    std::ofstream(vorla::StoredLoginPath()) << "old";
    EXPECT_EQ(RunLoginDialog(frame_.get()), 1);
    ASSERT_EQ(lines.size(), 2u) << "LIB01 and BIB02 share a server";
    EXPECT_EQ(lines[0], "Main, Central - Password wrong") << "a name holding a comma keeps its line";
    EXPECT_EQ(lines[1], "Second Server");
    EXPECT_EQ(GetStaffUser(), "ANNA");
    EXPECT_EQ(GetStaffPassword(), "SECRET2");
    EXPECT_FALSE(std::filesystem::exists(vorla::StoredLoginPath())) << "Save unticked leaves no password.dat";
    EXPECT_TRUE(script_->Unexpected().empty());
}

TEST_F(LoginDialogTest, APasswordStateYFromAnyServerForcesTheChange) {
    StartWithShellDialogs();
    UseTwoServers();
    server_->SetReply("C0111", "", LoginState(12, "Y", "Expired"));
    second_->SetReply("C0111", "", LoginState(0, ""));
    script_->OnDialog([&](win::Dialog& d) {
        Type(d, kUser, "ANNA");
        Type(d, kPassword, "OLD");
        Press(d, win::cmd::Ok);
    });
    script_->AnswerMessageBox(win::cmd::Ok);  // MustChangePW
    bool forced = false;
    script_->OnDialog([&](win::Dialog& d) {
        forced = d.TemplateId() == ChangePasswordDialog::kTemplate;
        d.EndDialog(win::cmd::Cancel);
        Press(d, win::cmd::Cancel);
    });
    EXPECT_EQ(RunLoginDialog(frame_.get()), 2);
    EXPECT_TRUE(forced);
    ASSERT_FALSE(script_->MessageBoxes().empty());
    EXPECT_NE(script_->MessageBoxes().back().text.find("expired"), std::string::npos);
    EXPECT_EQ(GetStaffUser(), "NONE") << "cancelling the forced change leaves no login";
}

TEST_F(LoginDialogTest, WhenAllRefuseTheLoginIsNoneAndNothingIsPushed) {
    StartWithShellDialogs();
    UseTwoServers();
    server_->SetReply("C0111", "", LoginState(12, "", "No"));
    second_->SetReply("C0111", "", LoginState(12, "", "No"));
    std::string userAfter;
    bool stillOpen = false;
    script_->AnswerMessageBox(win::cmd::Ok);  // PasswordError
    script_->OnDialog([&](win::Dialog& d) {
        Type(d, kUser, "ANNA");
        Type(d, kPassword, "WRONG");
        Press(d, win::cmd::Ok);
        userAfter = GetStaffUser();
        stillOpen = !d.IsEnded();
        d.EndDialog(win::cmd::Cancel);
    });
    EXPECT_EQ(RunLoginDialog(frame_.get()), 2);
    EXPECT_EQ(userAfter, "NONE");
    EXPECT_TRUE(stillOpen) << "the dialog stays open for another try";
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("refused"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(vorla::StoredLoginPath()));
}

// Another client of the suite, in a child process: it reports "R" once it listens, then
// every request 4 with its text, and ends on request 60.
class PeerClient {
  public:
    PeerClient() {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const int out = fds[1];
            bool done = false;
            auto created = vorla::platform::ipc::RequestListener::Create(
                vorla::GetClientWindowClass(kProgramAcquisitions), [&](int code, std::string* text) {
                    if (code == 60)
                        done = true;
                    if (code == vorla::kRequestTakeLogin) {
                        const std::string line = "4 " + (text ? *text : std::string()) + "\n";
                        (void)!::write(out, line.data(), line.size());
                    }
                    return 0;
                });
            if (created.status == vorla::platform::ipc::RequestListener::Status::Listening)
                (void)!::write(out, "R\n", 2);
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
            while (created.listener && !done && std::chrono::steady_clock::now() < end)
                created.listener->ServePending(100);
            ::_exit(0);
        }
        ::close(fds[1]);
        in_ = fds[0];
    }
    // Blocks until the peer listens.
    bool Ready() { return ReadLine() == "R"; }
    // Ends the peer and returns what it was told.
    std::vector<std::string> Finish() {
        vorla::platform::ipc::SendRequest(vorla::GetClientWindowClass(kProgramAcquisitions), 60, nullptr,
                                          5000);
        std::vector<std::string> lines;
        for (std::string line = ReadLine(); !line.empty(); line = ReadLine()) lines.push_back(line);
        ::close(in_);
        ::waitpid(pid_, nullptr, 0);
        return lines;
    }

  private:
    std::string ReadLine() {
        std::string line;
        char c = 0;
        while (::read(in_, &c, 1) == 1 && c != '\n') line.push_back(c);
        return line;
    }
    pid_t pid_ = -1;
    int in_ = -1;
};

TEST_F(LoginDialogTest, OnlyAnAcceptedLoginReachesTheOtherClients) {
    StartWithShellDialogs();
    PeerClient peer;
    ASSERT_TRUE(peer.Ready());
    server_->QueueReply("C0111", "", LoginState(12, "", "No"));
    script_->AnswerMessageBox(win::cmd::Ok);  // PasswordError
    script_->OnDialog([&](win::Dialog& d) {
        Type(d, kUser, "ANNA");
        Type(d, kPassword, "WRONG");
        Press(d, win::cmd::Ok);
        EXPECT_FALSE(d.IsEnded());
        Type(d, kPassword, "RIGHT");
        Press(d, win::cmd::Ok);
    });
    EXPECT_EQ(RunLoginDialog(frame_.get()), 1);
    const auto told = peer.Finish();
    ASSERT_EQ(told.size(), 1u) << "the refused try was never pushed";
    EXPECT_EQ(told[0], "4 ANNA/RIGHT");
}

TEST_F(LoginDialogTest, AFrameWithoutAStoredLoginOpensTheLoginDialog) {
    SetSessionDialogs(nullptr);
    SetStaffLogin("", "");
    std::filesystem::remove(vorla::StoredLoginPath());
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.TemplateId(), LoginDialog::kTemplate);
        Type(d, kUser, "ANNA");
        Type(d, kPassword, "PW");
        Press(d, win::cmd::Ok);
    });
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(GetStaffUser(), "ANNA");
    EXPECT_TRUE(std::filesystem::exists(vorla::StoredLoginPath())) << "Save is ticked by default";
    EXPECT_TRUE(script_->Unexpected().empty());
}

using vorla::test::PostedAction;

TEST_F(LoginDialogTest, EnterInTheProgressWindowCancelsTheCheck) {
    StartWithShellDialogs();
    SetStaffLogin("CLERK", "SECRET");
    server_->QueueReply("C0111", "", vorla::test::ScriptedReply::Fault(vorla::test::ServerFault::Stall));
    PostedAction during;
    ASSERT_TRUE(during.Create("generic", "", 0, {0, 0, 1, 1}, nullptr, 0));
    bool progressSeen = false;
    during.action = [&] {
        for (win::Window* window : win::TopLevelWindows()) {
            if (auto* progress = dynamic_cast<PasswordCheckDialog*>(window)) {
                progressSeen = true;
                progress->Send(win::msg::Command, win::cmd::Ok, 0);  // Enter: the default button
            }
        }
    };
    bool stillOpen = false;
    script_->AnswerMessageBox(win::cmd::Ok);  // the cancelled request
    script_->OnDialog([&](win::Dialog& d) {
        Type(d, kUser, "ANNA");
        Type(d, kPassword, "PW");
        during.Post(PostedAction::kRun);
        Press(d, win::cmd::Ok);
        stillOpen = !d.IsEnded();
        d.EndDialog(win::cmd::Cancel);
    });
    EXPECT_EQ(RunLoginDialog(frame_.get()), 2);
    server_->ReleaseStall();
    EXPECT_TRUE(progressSeen);
    EXPECT_TRUE(stillOpen) << "a cancelled check leaves the dialog open";
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].find("refused"), std::string::npos) << "a cancel is no refusal";
}

TEST_F(LoginDialogTest, SaveFollowsTheSettingAndTheEncryptionMode) {
    StartWithShellDialogs();
    struct Case {
        const char* setting;
        int encryption;
        int checked;
        bool enabled;
    } cases[] = {{"Y", 0, 1, true}, {"N", 0, 0, true}, {"X", 0, 0, false}, {"Y", 3, 0, false}};
    for (const auto& c : cases) {
        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                        "\nCompression=0\nEncryption=" + std::to_string(c.encryption) +
                                        "\nSavePassword=" + c.setting + "\n");
        ReloadTransport();
        int checked = -1;
        bool enabled = true;
        script_->OnDialog([&](win::Dialog& d) {
            checked = Checked(d, kSave);
            enabled = IsEnabled(d, kSave);
            d.EndDialog(win::cmd::Cancel);
        });
        EXPECT_EQ(RunLoginDialog(frame_.get()), 2);
        EXPECT_EQ(checked, c.checked) << c.setting << " " << c.encryption;
        EXPECT_EQ(enabled, c.enabled) << c.setting << " " << c.encryption;
    }
}

TEST_F(LoginDialogTest, PasswordChangeCountsWhenAnyServerAcceptsAndMismatchesAskNothing) {
    StartWithShellDialogs();
    WriteCommon("library.ini",
                vorla::test::LibraryLine("Main Library", "LIB01", server_->ServerText()) + "\n" +
                    vorla::test::LibraryLine("Second Server", "SRV02", second_->ServerText()) + "\n");
    vorla::test::StandInOptions options;
    options.version = kVersion;
    vorla::test::StandInServer third(options);
    ASSERT_TRUE(third.Start());
    std::ofstream(root_ / "vorlacom" / "tab" / "library.ini", std::ios::app)
        << vorla::test::LibraryLine("Third Server", "SRV03", third.ServerText()) << "\n";
    vorla::GetServiceRouter()->LoadLibraryTable();
    second_->SetReply("C0150", "", Refusal(12, "Too short"));
    SetStaffLogin("CLERK", "SECRET");

    // Old password wrong, then the new ones differ: refused before any call.
    script_->AnswerMessageBox(win::cmd::Ok).AnswerMessageBox(win::cmd::Ok);
    std::vector<std::string> lines;
    std::size_t before = 0;
    script_->OnDialog([&](win::Dialog& d) {
        Type(d, kOld, "secret");
        Type(d, kNew, "NEWPW1");
        Type(d, kAgain, "NEWPW1");
        Press(d, win::cmd::Ok);
        EXPECT_EQ(d.ItemText(kOld), "") << "an old password that differs in case is refused";
        Type(d, kOld, "SECRET");
        Type(d, kAgain, "NEWPW2");
        Press(d, win::cmd::Ok);
        EXPECT_EQ(d.ItemText(kNew), "");
        EXPECT_EQ(server_->RequestCount() + second_->RequestCount() + third.RequestCount(), before);
        Type(d, kNew, "NEWPW1");
        Type(d, kAgain, "NEWPW1");
        if (Checked(d, kChangeSave) == 1)
            Press(d, kChangeSave);
        Press(d, win::cmd::Ok);
        lines = static_cast<ChangePasswordDialog&>(d).ProgressLines();
    });
    before = server_->RequestCount() + second_->RequestCount() + third.RequestCount();
    EXPECT_EQ(RunChangePasswordDialog(frame_.get(), 0), 1);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Main Library");
    EXPECT_EQ(lines[1], "Second Server - Too short");
    EXPECT_EQ(lines[2], "Third Server");
    EXPECT_EQ(GetStaffPassword(), "NEWPW1");
    EXPECT_EQ(Count(*server_, "C0150") + Count(*second_, "C0150") + Count(third, "C0150"), 3u);
    third.Stop();
}

TEST_F(LoginDialogTest, CancelAfterARefusedTryKeepsTheLoginInForce) {
    StartWithShellDialogs();
    UseTwoServers();
    server_->SetReply("C0111", "", LoginState(12, "", "No"));
    second_->SetReply("C0111", "", LoginState(12, "", "No"));
    SetStaffLogin("CLERK", "SECRET");
    std::filesystem::create_directories(std::filesystem::path(vorla::StoredLoginPath()).parent_path());
    vorla::SaveStoredLogin();
    script_->AnswerMessageBox(win::cmd::Ok);  // PasswordError
    std::string userAfterTry;
    script_->OnDialog([&](win::Dialog& d) {
        Type(d, kUser, "ANNA");
        Type(d, kPassword, "WRONG");
        Press(d, win::cmd::Ok);
        userAfterTry = GetStaffUser();
        Press(d, win::cmd::Cancel);
    });
    EXPECT_EQ(RunLoginDialog(frame_.get()), 2);
    EXPECT_EQ(userAfterTry, "NONE");
    EXPECT_EQ(GetStaffUser(), "CLERK") << "Cancel leaves the program logged in as it was";
    EXPECT_EQ(GetStaffPassword(), "SECRET");
    vorla::LoadStoredLogin();
    EXPECT_EQ(GetStaffUser(), "CLERK") << "the stored login the try removed is back";
}

TEST_F(LoginDialogTest, CancellingAChangeFromTheMenuKeepsTheLogin) {
    StartWithShellDialogs();
    SetStaffLogin("CLERK", "SECRET");
    script_->OnDialog([&](win::Dialog& d) { Press(d, win::cmd::Cancel); });
    EXPECT_EQ(RunChangePasswordDialog(frame_.get(), 0), 2);
    EXPECT_EQ(GetStaffUser(), "CLERK");
}

TEST_F(LoginDialogTest, KerberosLoginAgainstTheTestRealm) {
    if (!vorla::test::KdcFixture::BinariesPresent())
        GTEST_SKIP() << vorla::test::KdcFixture::kMissingBinaries;
    vorla::test::KdcFixture kdc;
    std::string why;
    ASSERT_TRUE(kdc.Start(why)) << why;
    StartWithShellDialogs();
    WriteCommon("vorlacom.ini",
                std::string("[Main]\nVersion=") + kVersion + "\nCompression=0\nEncryption=3\n");
    ReloadTransport();
    ASSERT_EQ(vorla::GetEncryptionMode(), 3);
    vorla::ProcessKerberos().KerberosInit();

    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([&](win::Dialog& d) {
        Type(d, kUser, kdc.UserName());
        Type(d, kPassword, "not-the-password");
        Press(d, win::cmd::Ok);
        EXPECT_FALSE(d.IsEnded());
        Type(d, kPassword, kdc.Password());
        Press(d, win::cmd::Ok);
    });
    EXPECT_EQ(RunLoginDialog(frame_.get()), 1);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Kerberos login failed"), std::string::npos);
    EXPECT_GT(Messages()[0].size(), std::string("The Kerberos login failed: ").size())
        << "with the realm's text";
    EXPECT_EQ(GetStaffUser(), kdc.UserName());
    EXPECT_EQ(GetStaffPassword(), kdc.UserName()) << "the Kerberos password never enters a header";
}

}  // namespace
