// The override login, the station id, the splash and the foreground grant.
#include <filesystem>

#include "PostedAction.h"
#include "SessionFixture.h"
#include "core/ClientEnvironment.h"
#include "core/ProgramKinds.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/FormsSupport.h"
#include "shell/OverrideDialog.h"
#include "shell/SplashWindow.h"

namespace win = vorla::win;

namespace {

constexpr int kUser = 6065, kPassword = 6063, kNewStation = 6000;

class OverrideTest : public SessionFixture {
  protected:
    // The desk on LIB01 with CLERK/SECRET as its login; wrap in ASSERT_NO_FATAL_FAILURE.
    void StartAsClerk() {
        StartWithShellDialogs();
        ASSERT_EQ(frame_->SelectLibrary("LIB01"), 1);
        SetStaffLogin("CLERK", "SECRET");
    }
    // The override dialog the menu command opens, with a pair typed in; null when none opened.
    OverrideDialog* OpenOverride(const std::string& user, const std::string& password) {
        frame_->ChooseMenuCommand(33851);
        auto* dialog = dynamic_cast<OverrideDialog*>(frame_->OverrideDialogWindow());
        if (dialog != nullptr) {
            dialog->SetItemText(kUser, user);
            dialog->SetItemText(kPassword, password);
        }
        return dialog;
    }
};

std::string HeaderUser(const vorla::test::ReceivedRequest& r) {
    std::string user = r.request.substr(28, 10);
    while (!user.empty() && user.back() == ' ') user.pop_back();
    return user;
}
std::string HeaderPassword(const vorla::test::ReceivedRequest& r) {
    std::string password = r.request.substr(38, 10);
    while (!password.empty() && password.back() == ' ') password.pop_back();
    return password;
}
bool HeaderOverride(const vorla::test::ReceivedRequest& r) {
    return r.clientHeader.find(";Y;") != std::string::npos;
}

TEST_F(OverrideTest, AnAcceptedOverrideCarriesThePairUntilCancel) {
    ASSERT_NO_FATAL_FAILURE(StartAsClerk());
    auto* dialog = OpenOverride("BO SS", "TOP");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(std::filesystem::path(win::WindowIconFile(*dialog)).filename(), "215.png");
    Press(*dialog, win::cmd::Ok);
    auto requests = server_->Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().serviceCode, "C0185");
    EXPECT_EQ(HeaderUser(requests.back()), "BOSS") << "blanks are removed";
    EXPECT_EQ(GetStaffUser(), "BOSS");
    EXPECT_TRUE(GetOverrideFlag());
    EXPECT_EQ(dialog->ItemText(kPassword), "");

    ASSERT_EQ(frame_->SelectLibrary("LIB01"), 1);
    requests = server_->Requests();
    EXPECT_EQ(HeaderUser(requests.back()), "BOSS");
    EXPECT_EQ(HeaderPassword(requests.back()), "TOP");
    EXPECT_TRUE(HeaderOverride(requests.back()));

    Press(*dialog, win::cmd::Cancel);
    EXPECT_EQ(GetStaffUser(), "CLERK");
    EXPECT_EQ(GetStaffPassword(), "SECRET");
    EXPECT_FALSE(GetOverrideFlag());
    while (win::PumpWaitingMessages()) {
    }
    EXPECT_EQ(frame_->OverrideDialogWindow(), nullptr) << "the frame deleted the dialog";
}

// Another program passes on a new login while the override runs: the override pair
// takes it at once, and the desk keeps it when the override ends.
TEST_F(OverrideTest, ALoginPassedOnDuringAnOverrideOutlivesIt) {
    ASSERT_NO_FATAL_FAILURE(StartAsClerk());
    auto* dialog = OpenOverride("BOSS", "TOP");
    ASSERT_NE(dialog, nullptr);
    Press(*dialog, win::cmd::Ok);
    ASSERT_TRUE(GetOverrideFlag());
    std::string login = "NEWBIE/fresh";
    EXPECT_EQ(frame_->OnClientRequest(vorla::kRequestTakeLogin, &login), vorla::kClientOk);
    EXPECT_EQ(GetOverrideUser(), "NEWBIE");
    EXPECT_TRUE(GetOverrideFlag());

    Press(*dialog, win::cmd::Cancel);
    EXPECT_FALSE(GetOverrideFlag());
    EXPECT_EQ(GetStaffUser(), "NEWBIE");
    EXPECT_EQ(GetStaffPassword(), "fresh");
    EXPECT_FALSE(HasLoginAfterOverride());
    while (win::PumpWaitingMessages()) {
    }
    // A later override ends on the login it found.
    frame_->ChooseMenuCommand(33851);
    dialog = dynamic_cast<OverrideDialog*>(frame_->OverrideDialogWindow());
    ASSERT_NE(dialog, nullptr);
    Press(*dialog, win::cmd::Cancel);
    EXPECT_EQ(GetStaffUser(), "NEWBIE");
    while (win::PumpWaitingMessages()) {
    }
}

TEST_F(OverrideTest, ARefusedOverrideNeverBecomesTheLogin) {
    ASSERT_NO_FATAL_FAILURE(StartAsClerk());
    server_->SetReply("C0185", "", Refusal(12, "Not allowed"));
    script_->AnswerMessageBox(win::cmd::Ok);
    auto* dialog = OpenOverride("BOSS", "TOP");
    ASSERT_NE(dialog, nullptr);
    Press(*dialog, win::cmd::Ok);
    const auto requests = server_->Requests();
    EXPECT_EQ(HeaderUser(requests.back()), "BOSS") << "the check itself carries the typed pair";
    EXPECT_EQ(GetStaffUser(), "CLERK");
    EXPECT_FALSE(GetOverrideFlag());
    std::string text;
    EXPECT_EQ(frame_->OnClientRequest(vorla::kRequestGiveLogin, &text), vorla::kClientOk);
    EXPECT_EQ(text, "default/CLERK/SECRET") << "another program gets the desk's pair";
    Press(*dialog, win::cmd::Cancel);
    while (win::PumpWaitingMessages()) {
    }
    EXPECT_EQ(frame_->OverrideDialogWindow(), nullptr);
}

using vorla::test::PostedAction;

TEST_F(OverrideTest, OtherProgramsSeeTheDesksLoginWhileTheCheckWaits) {
    ASSERT_NO_FATAL_FAILURE(StartAsClerk());
    server_->QueueReply("C0185", "", vorla::test::ScriptedReply::Fault(vorla::test::ServerFault::Stall));
    PostedAction during;
    ASSERT_TRUE(during.Create("generic", "", 0, {0, 0, 1, 1}, nullptr, 0));
    std::string given;
    during.action = [&] {
        frame_->OnClientRequest(vorla::kRequestGiveLogin, &given);
        server_->ReleaseStall();
    };
    script_->AnswerMessageBox(win::cmd::Ok);  // the failed check
    auto* dialog = OpenOverride("BOSS", "TOP");
    ASSERT_NE(dialog, nullptr);
    during.Post(PostedAction::kRun);
    Press(*dialog, win::cmd::Ok);
    EXPECT_EQ(given, "default/CLERK/SECRET");
    EXPECT_EQ(GetStaffUser(), "CLERK");
    EXPECT_FALSE(GetOverrideFlag());
    Press(*dialog, win::cmd::Cancel);
    while (win::PumpWaitingMessages()) {
    }
}

using StationIdTest = SessionFixture;

TEST_F(StationIdTest, ARefusedPermissionOpensNothing) {
    StartWithShellDialogs();
    server_->SetReply("C0111", "", LoginState(14, "", "No permission"));
    script_->AnswerMessageBox(win::cmd::Ok);
    EXPECT_EQ(RunStationIdDialog(frame_.get(), "LIB01"), 2);
    EXPECT_EQ(script_->DialogsRun(), 0);
    const auto requests = server_->Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_NE(requests.back().request.find("MANAGEMENT-PELVO"), std::string::npos);
    EXPECT_NE(requests.back().request.find("STATION-ID"), std::string::npos);
}

TEST_F(StationIdTest, SetClearAndRefuseASemicolon) {
    StartWithShellDialogs();
    SetStationId("");
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_FALSE(IsEnabled(d, win::cmd::Ok)) << "nothing to store and nothing to clear";
        Type(d, kNewStation, "DESK7");
        Press(d, win::cmd::Ok);
    });
    EXPECT_EQ(RunStationIdDialog(frame_.get(), "LIB01"), 1);
    EXPECT_EQ(GetStationId(), "DESK7");
    EXPECT_TRUE(std::filesystem::exists(vorla::StationIdPath()));

    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([&](win::Dialog& d) {
        EXPECT_EQ(d.ItemText(6106), "DESK7");
        Type(d, kNewStation, "A;B");
        Press(d, win::cmd::Ok);
        EXPECT_FALSE(d.IsEnded());
        Type(d, kNewStation, "");
        Press(d, win::cmd::Ok);
    });
    EXPECT_EQ(RunStationIdDialog(frame_.get(), "LIB01"), 1);
    EXPECT_EQ(GetStationId(), "");
    EXPECT_FALSE(std::filesystem::exists(vorla::StationIdPath()));
    EXPECT_EQ(Messages().size(), 1u);
}

// A station id that cannot be written is not taken: the box says so, the dialog stays, and
// the id in force is the one before.
TEST_F(StationIdTest, AnIdThatCannotBeSavedIsNotTaken) {
    StartWithShellDialogs();
    SetStationId("DESK1");
    // A folder where the file should be: the id cannot be written there.
    std::filesystem::remove(vorla::StationIdPath());
    std::filesystem::create_directories(std::filesystem::path(vorla::StationIdPath()) / "in-the-way");
    script_->AnswerMessageBox(win::cmd::Ok);
    script_->OnDialog([&](win::Dialog& d) {
        Type(d, kNewStation, "DESK9");
        Press(d, win::cmd::Ok);
        EXPECT_FALSE(d.IsEnded());
        Press(d, win::cmd::Cancel);
    });
    EXPECT_EQ(RunStationIdDialog(frame_.get(), "LIB01"), 2);
    EXPECT_EQ(GetStationId(), "DESK1");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("could not be saved"), std::string::npos) << Messages()[0];
    std::filesystem::remove_all(vorla::StationIdPath());
}

TEST(StationIdRuleTest, SeparatorsAndControlCharactersAreRefused) {
    for (const char* good : {"", "DESK 1", "A-B_C", "12345678901234567890"})
        EXPECT_TRUE(IsValidStationId(good)) << good;
    for (const char* bad : {"A;B", "A\tB", "A\nB", "123456789012345678901"})
        EXPECT_FALSE(IsValidStationId(bad)) << bad;
}

// Counts 0x466 at its parent.
class SplashHost : public win::Window {
  public:
    int closed = 0;

  protected:
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{nullptr,
                                         {win::MapMessage(kSplashClosedMessage, &SplashHost::OnClosed)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }

  private:
    win::LResult OnClosed(win::WParam, win::LParam) {
        ++closed;
        return 0;
    }
};

using SplashTest = SessionFixture;

TEST_F(SplashTest, PostsOnceAndNeedsItsPicture) {
    SplashHost host;
    ASSERT_TRUE(host.Create("generic", "", win::style::Visible, {0, 0, 600, 400}, nullptr, 0));
    std::filesystem::remove(root_ / "vorlacom" / "Bmp" / "501.png");
    ShowSplashWindow(&host);
    EXPECT_EQ(CurrentSplashWindow(), nullptr) << "no picture, no splash";

    std::filesystem::create_directories(root_ / "vorlacom" / "Bmp");
    std::filesystem::copy_file(root_ / "vorlacom" / "Bmp" / "20100.png",
                               root_ / "vorlacom" / "Bmp" / "501.png",
                               std::filesystem::copy_options::overwrite_existing);
    ShowSplashWindow(&host);
    ASSERT_NE(CurrentSplashWindow(), nullptr);
    win::AdvanceClock(3990);
    while (win::PumpWaitingMessages()) {
    }
    EXPECT_EQ(host.closed, 0);
    win::AdvanceClock(20);
    win::AdvanceClock(5000);
    while (win::PumpWaitingMessages()) {
    }
    EXPECT_EQ(host.closed, 1);
    EXPECT_EQ(CurrentSplashWindow(), nullptr);
}

TEST(ForegroundTest, AGoneTargetGetsNothing) {
    EXPECT_EQ(AllowTargetForeground(""), 0);
    EXPECT_EQ(AllowTargetForeground("NoSuchClientWindowClass"), 0);
}

}  // namespace
