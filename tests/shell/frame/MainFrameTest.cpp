// The main frame headless: its start-up road against the stand-in server, menus and
// keys from the text tables, title and status panes, the library menu, the language
// change, requests from other programs, the stop file and the version check.
#include <filesystem>
#include <fstream>

#include "FrameFixture.h"
#include "core/LanguageList.h"
#include "core/SocketTable.h"
#include "core/TextTable.h"
#include "forms/MainStatusBar.h"
#include "platform/win/TestInput.h"
#include "core/ProgramKinds.h"
#include "shell/AccelTable.h"
#include "shell/CommandDefs.h"
#include "shell/MenuResources.h"

namespace win = vorla::win;

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

[[maybe_unused]] const win::Menu::Item* FindText(const win::Menu& menu, const std::string& text) {
    for (int i = 0; i < menu.Count(); ++i) {
        const win::Menu::Item* item = menu.At(i);
        if (item && item->text == text)
            return item;
        if (item && item->popup)
            if (const win::Menu::Item* inner = FindText(*item->popup, text))
                return inner;
    }
    return nullptr;
}

// A child window that keeps what the language messages told it.
class LanguageProbe : public win::Window {
public:
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{&win::Window::ClassMessageMap(),
                                         {win::MapMessage(win::msg::LanguageChanged, &LanguageProbe::OnLanguage)}};
        return map;
    }
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    win::LResult OnLanguage(win::WParam, win::LParam lParam) {
        directions += static_cast<char>(lParam);
        return 0;
    }
    std::string directions;
};

using MainFrameTest = FrameFixture;

TEST_F(MainFrameTest, StartUpSelectsTheFirstLibraryThenLoadsServicesAndTemplates) {
    ASSERT_TRUE(StartFrame());
    const auto codes = ServiceCodes();
    ASSERT_GE(codes.size(), 3u);
    EXPECT_EQ(codes[0].substr(0, 5), "C0101");
    EXPECT_NE(server_->Requests()[0].request.find("BIB"), std::string::npos);
    EXPECT_EQ(codes[1].substr(0, 5), "C0171");
    EXPECT_EQ(codes[2].substr(0, 5), "C0180");
    EXPECT_EQ(frame_->GetCurrentLibrary(), "LIB01");
    EXPECT_EQ(win::MainWindow(), frame_.get());
}

TEST_F(MainFrameTest, MenusComeFromMenuDatAndAnAccelKeyRunsItsCommand) {
    ASSERT_TRUE(StartFrame());
    win::Menu* menu = frame_->GetMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(menu->At(0), nullptr);
    EXPECT_EQ(menu->At(0)->text, "&File");
    ASSERT_NE(menu->FindCommand(shellcmd::Exit), nullptr);
    EXPECT_EQ(menu->FindCommand(shellcmd::Exit)->text, "E&xit\tALT+F4");
    EXPECT_EQ(menu->FindCommand(shellcmd::TransLog)->text, "&Transaction log...\tCTRL+SHIFT+L");
    // accel.dat: TRANS_LOG is CTRL+SHIFT+[L].
    frame_->SetFocus();
    win::testing::PressKey(win::vk::LetterA + ('L' - 'A'), win::mod::Control | win::mod::Shift);
    EXPECT_EQ(log_.transactionLogs, 1);
}

TEST_F(MainFrameTest, TitleAndStatusPanesFollowTheConnection) {
    ASSERT_TRUE(StartFrame());
    const std::string title = frame_->Text();
    EXPECT_EQ(title.rfind("Circulation 20  Main Library (LIB01)  Server " + server_->ServerText(), 0), 0u) << title;
    EXPECT_NE(title.find("User CLERK"), std::string::npos) << title;
    MainStatusBar* bar = frame_->StatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->PaneCount(), 14);
    EXPECT_EQ(bar->CommandToIndex(MainStatusBar::kMessagePane), 2);
    EXPECT_EQ(bar->CommandToIndex(33905), 13);
    EXPECT_TRUE(bar->IsConnected());
    EXPECT_EQ(bar->PaneIcon(MainStatusBar::kConnectionPane), 204);
    EXPECT_EQ(bar->ToolTipText(MainStatusBar::kLibraryPane), "Main Library (LIB01)");
    EXPECT_EQ(bar->ToolTipText(MainStatusBar::kUserPane), "Profile default, user CLERK");
    EXPECT_EQ(bar->ToolTipText(33903), "C&irculation");
    EXPECT_EQ(bar->ToolTipText(MainStatusBar::kLanguagePane), "English");

    frame_->DisconnectLibrary();
    EXPECT_FALSE(bar->IsConnected());
    EXPECT_EQ(bar->PaneIcon(MainStatusBar::kConnectionPane), 205);
    EXPECT_EQ(frame_->Text(), "Circulation 20  Not connected to a library");
}

TEST_F(MainFrameTest, LibraryMenuLeavesAGapForALibraryThatLibraryIniLacks) {
    WriteProgram("per_lib.ini", "LIB01\nGONE1\nBIB02\n");
    ASSERT_TRUE(StartFrame());
    const win::Menu::Item* file = frame_->GetMenu()->At(0);
    ASSERT_TRUE(file && file->popup);
    const win::Menu::Item* connect = file->popup->At(0);
    ASSERT_TRUE(connect && connect->popup);
    ASSERT_EQ(connect->popup->Count(), 2);
    EXPECT_EQ(connect->popup->At(0)->id, 33400);
    EXPECT_EQ(connect->popup->At(1)->id, 33402);
    EXPECT_EQ(connect->popup->At(1)->text, "Branch Library");

    // Choosing a library switches to it and checks it.
    ASSERT_TRUE(frame_->ChooseMenuCommand(33402));
    EXPECT_EQ(frame_->GetCurrentLibrary(), "BIB02");
    win::CommandState state;
    state.id = 33402;
    frame_->UpdateCommand(state);
    EXPECT_TRUE(state.checked);
}

TEST_F(MainFrameTest, RightToLeftLanguageSendsRToEveryDescendant) {
    ASSERT_TRUE(StartFrame());
    LanguageProbe probe;
    ASSERT_TRUE(probe.Create("generic", "", win::style::Child, {0, 0, 10, 10}, frame_.get(), 4711));
    EXPECT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    EXPECT_EQ(probe.directions, "R");
    EXPECT_EQ(GetLanguageList()->GetCurrentDirection(), 'R');
    EXPECT_EQ(frame_->StatusBar()->Direction(), 'R');
    // Back to English; an index beyond the list changes nothing.
    EXPECT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
    EXPECT_EQ(frame_->Send(win::msg::LanguageChanged, 5, 'L'), 0);
    EXPECT_EQ(probe.directions, "RL");
    EXPECT_FALSE(frame_->IsBusy());
}

TEST_F(MainFrameTest, AFailedLanguageRebuildKeepsTheOldLanguageAndTables) {
    ASSERT_TRUE(StartFrame());
    vorla::TextTable* texts = vorla::GetTextTable();
    CommandDefs* defs = GetCommandDefs();
    RegisterMenuResource(103, [] { return std::unique_ptr<win::Menu>(); });
    const int rc = frame_->OnLanguageChanged(1);
    RegisterMenuResource(103, [] {
        auto menu = std::make_unique<win::Menu>();
        menu->AppendItem(shellcmd::UserItem, "USER");
        menu->AppendItem(shellcmd::Password, "PASSWORD");
        menu->AppendItem(shellcmd::ChangePassword, "CHANGE_PASSWORD");
        menu->AppendItem(shellcmd::OverridePassword, "OVERRIDE_PASSWORD");
        menu->AppendItem(shellcmd::PasswordPrivileges, "PASSWORD_PRIVILEGES");
        menu->AppendItem(shellcmd::SetStationId, "SET_STATIONID");
        return menu;
    });
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(GetLanguageList()->GetCurrentIndex(), 0);
    EXPECT_EQ(vorla::GetTextTable(), texts);
    EXPECT_EQ(GetCommandDefs(), defs);
    EXPECT_FALSE(frame_->IsBusy());
}

TEST_F(MainFrameTest, RequestsFromOtherPrograms) {
    ASSERT_TRUE(StartFrame());
    std::string text;
    EXPECT_EQ(frame_->OnClientRequest(2, nullptr), 0);
    EXPECT_EQ(frame_->OnClientRequest(5, &text), 0);
    EXPECT_EQ(text, "default/CLERK/SECRET");
    {
        auto hold = frame_->HoldBusy();
        EXPECT_EQ(frame_->OnClientRequest(7, nullptr), vorla::kClientBusy);
        EXPECT_EQ(frame_->OnClientRequest(2, nullptr), vorla::kClientBusy);
        text.clear();
        EXPECT_EQ(frame_->OnClientRequest(5, &text), 0);
        EXPECT_EQ(text, "default/CLERK/SECRET");
        std::string login = "BOSS/NEWPW";
        EXPECT_EQ(frame_->OnClientRequest(4, &login), 0);
    }
    EXPECT_EQ(GetStaffUser(), "BOSS");
    EXPECT_EQ(GetStaffPassword(), "NEWPW");

    struct Case {
        std::string text;
        int expect;
    } refused[] = {
        {"NOSLASH", vorla::kClientChannelError},
        {"ELEVENCHARS/pw", vorla::kClientChannelError},
        {"user/ELEVENCHARS", vorla::kClientChannelError},
    };
    for (auto& c : refused) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(frame_->OnClientRequest(4, &c.text), c.expect);
        EXPECT_EQ(GetStaffUser(), "BOSS");
        EXPECT_EQ(GetStaffPassword(), "NEWPW");
    }
    // A session without a login hands nothing on.
    SetStaffLogin("NONE", "NONE");
    text.clear();
    EXPECT_NE(frame_->OnClientRequest(5, &text), 0);
    EXPECT_EQ(text, "");
}

TEST_F(MainFrameTest, TouchingTheStopFileClosesTheFrameOnTheTestClock) {
    const auto stop = root_ / "pelvo" / "tab" / "stopapp.dat";
    std::ofstream(stop) << "old\n";
    ASSERT_TRUE(StartFrame());
    win::AdvanceClock(5000);
    ASSERT_TRUE(frame_->IsWindow()) << "a stop file that was there at start-up closes nothing";
    std::filesystem::last_write_time(stop, std::filesystem::last_write_time(stop) + std::chrono::seconds(5));
    win::AdvanceClock(5000);
    EXPECT_FALSE(frame_->IsWindow());
    EXPECT_TRUE(script_->MessageBoxes().empty()) << "the stop file asks nothing";
}

TEST_F(MainFrameTest, ExitAsksAndACloseRefusedKeepsTheFrame) {
    ASSERT_TRUE(StartFrame());
    script_->AnswerMessageBox(win::cmd::No);
    frame_->ChooseMenuCommand(shellcmd::Exit);
    EXPECT_TRUE(frame_->IsWindow());
    script_->AnswerMessageBox(win::cmd::Yes);
    frame_->ChooseMenuCommand(shellcmd::Exit);
    EXPECT_FALSE(frame_->IsWindow());
}

TEST_F(MainFrameTest, ADeclinedVersionCheckWritesRolvNeed) {
    WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                    "\nCompression=0\nEncryption=0\n[VersionControl]\nRunAtStartup=Y\nLibrary=LIB01\n");
    std::ofstream(root_ / "outside.txt") << "sentinel\n";
    Reply<vorla::requests::C0112Record>("", [](vorla::requests::C0112Record& r) {
        const char* paths[] = {"/srv/version/pelvo/bin/new.dll", "/srv/version/../outside.txt", "/srv/version//x",
                               "/srv/version/a/../../outside.txt", "/srv/elsewhere/pelvo/x.dll",
                               "/srv/version/pelvo/tab/old.dat"};
        r.fileCount = 6;
        for (int i = 0; i < 6; ++i) {
            r.files[static_cast<std::size_t>(i)].versionStamp = "209912312359";
            r.files[static_cast<std::size_t>(i)].serverPath = paths[i];
        }
    });
    script_->AnswerMessageBox(win::cmd::No);
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(log_.versionCancelDialogs, 1);
    const std::string needs = ReadAll(root_ / "vorlacom" / "files" / "RolvNeed.txt");
    EXPECT_EQ(needs, (root_ / "pelvo/bin/new.dll").string() + "\n" + (root_ / "pelvo/tab/old.dat").string() + "\n");
    EXPECT_EQ(ReadAll(root_ / "outside.txt"), "sentinel\n");
}

TEST_F(MainFrameTest, VersionPathsThatLeaveTheInstallationAreRefused) {
    struct Case {
        const char* path;
        const char* type;
        const char* expect;
    } cases[] = {
        {"/srv/version/pelvo/bin/a.dll", "", "pelvo/bin/a.dll"},
        {"/srv/PCVER/pelvo/a.dll", "PCVER", "pelvo/a.dll"},
        {"/srv/version/../a", "", ""},
        {"/srv/version//etc/passwd", "", ""},
        {"/srv/version/a//b", "", ""},
        {"/srv/version/a\\..\\b", "", ""},
        {"/srv/other/a", "", ""},
        {"/srv/version/", "", ""},
        {"/srv/version/a/", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(LocalVersionPart(c.path, c.type), c.expect);
    }
}

TEST_F(MainFrameTest, CommandsThatNeedALibraryAreDisabledWithoutOne) {
    ASSERT_TRUE(StartFrame());
    win::CommandState state;
    state.id = shellcmd::ReportingCenter;
    frame_->UpdateCommand(state);
    EXPECT_TRUE(state.enabled);
    frame_->DisconnectLibrary();
    for (int id : {shellcmd::ReportingCenter, shellcmd::PrintHistory}) {
        win::CommandState off;
        off.id = id;
        frame_->UpdateCommand(off);
        EXPECT_FALSE(off.enabled) << id;
    }
    win::CommandState self;
    self.id = shellcmd::RunPelvo;
    frame_->UpdateCommand(self);
    EXPECT_FALSE(self.enabled) << "the circulation client does not start itself";
}

}  // namespace
