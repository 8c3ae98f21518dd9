// The main frame headless: its start-up road against the stand-in server, menus and
// keys from the text tables, title and status panes, the library menu, the language
// change, requests from other programs, the stop file and the version check.
#include <ctime>
#include <functional>
#include <filesystem>
#include <fstream>

#include "FrameFixture.h"
#include "core/BusyIndicator.h"
#include "core/ClientSettings.h"
#include "core/LanguageList.h"
#include "core/ProgramKinds.h"
#include "core/SocketTable.h"
#include "core/TextTable.h"
#include "forms/ABaseDialog.h"
#include "forms/ABaseFormView.h"
#include "forms/BidiText.h"
#include "forms/FrameServices.h"
#include "forms/MainStatusBar.h"
#include "platform/win/DrawContext.h"
#include "platform/win/FormsSupport.h"
#include "platform/win/Frames.h"
#include "platform/win/Template.h"
#include "platform/win/WindowShapes.h"
#include "platform/win/TestInput.h"
#include "commands/AccelTable.h"
#include "commands/CommandDefs.h"
#include "shell/MenuResources.h"

namespace win = vorla::win;

namespace {

// Reads in binary mode so that line ends reach the caller exactly as stored. A file that cannot be
// opened gives an empty string rather than an exception, so a missing file shows up as a failed
// comparison in the test that asked for it.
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
    // The map is a function-local static, built at the first call and shared by every probe
    // afterwards. It names win::Window's map as its parent and adds a single entry, which ties
    // LanguageChanged to OnLanguage.
    static const win::MessageMap& ClassMessageMap() {
        static const win::MessageMap map{
            &win::Window::ClassMessageMap(),
            {win::MapMessage(win::msg::LanguageChanged, &LanguageProbe::OnLanguage)}};
        return map;
    }
    // The virtual leads from an instance to the map of its own class. Without it the toolkit would
    // get the base class's map, and OnLanguage would not be in it.
    const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    win::LResult OnLanguage(win::WParam, win::LParam lParam) {
        // lParam carries the reading direction as a character code, 'L' or 'R'. Appending keeps
        // both order and number: a change to R and back to L leaves "RL", while a message
        // delivered twice would leave "RR".
        directions += static_cast<char>(lParam);
        return 0;
    }
    std::string directions;
};

using MainFrameTest = FrameFixture;

// The order of the first three requests is the point here: the library is selected first, and the
// two loads that follow come after it. Later requests are left open.
TEST_F(MainFrameTest, StartUpSelectsTheFirstLibraryThenLoadsServicesAndTemplates) {
    ASSERT_TRUE(StartFrame());
    const auto codes = ServiceCodes();
    // An ASSERT, because the lines below index the first three entries; a shorter list has to end
    // the test here.
    ASSERT_GE(codes.size(), 3u);
    // The first five characters are compared, so whatever follows the service code in the entry is
    // left open.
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
    // The part after the tab is the key label, so this checks that the text and the accelerator of
    // a command meet in one menu item.
    EXPECT_EQ(menu->FindCommand(shellcmd::Exit)->text, "E&xit\tALT+F4");
    EXPECT_EQ(menu->FindCommand(shellcmd::TransLog)->text, "&Transaction log...\tCTRL+SHIFT+L");
    // accel.dat: TRANS_LOG is CTRL+SHIFT+[L].
    frame_->SetFocus();
    // 'L' - 'A' is 11, so the key pressed is the eleventh after LetterA. The modifiers have to
    // match the table entry as well.
    win::testing::PressKey(win::vk::LetterA + ('L' - 'A'), win::mod::Control | win::mod::Shift);
    // Exactly one is expected: a key that reached the command by two ways would count 2 and fail.
    EXPECT_EQ(log_.transactionLogs, 1);
}

TEST_F(MainFrameTest, TitleAndStatusPanesFollowTheConnection) {
    ASSERT_TRUE(StartFrame());
    const std::string title = frame_->Text();
    // rfind with start position 0 can match at the very beginning or not at all, so this is a
    // "starts with" test. The rest of the title is checked separately below.
    EXPECT_EQ(title.rfind("Circulation 20  Main Library (LIB01)  Server " + server_->ServerText(), 0), 0u)
        << title;
    EXPECT_NE(title.find("User CLERK"), std::string::npos) << title;
    MainStatusBar* bar = frame_->StatusBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->PaneCount(), 14);
    EXPECT_EQ(bar->CommandToIndex(MainStatusBar::kMessagePane), 2);
    // Indexes count from 0, so 13 is the last of the 14 panes checked above.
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
    // The whole title is compared this time, so library, server and user must all have gone from
    // it.
    EXPECT_EQ(frame_->Text(), "Circulation 20  Not connected to a library");
}

// A CONNECTED entry made for the server alone is formatted with the server and kept
// whole; the three-text form is cut before its "(".
TEST_F(MainFrameTest, AConnectionTextWithTheWrongSignatureFallsBackToTheServerAlone) {
    // The table is altered in the test's own tree before StartFrame, because the frame reads its
    // texts while it starts.
    const auto table = root_ / "vorlacom" / "tab" / "eng" / "statusbr.dat";
    std::string text = ReadAll(table);
    const std::string wanted = Line("CONNECTED", "Server %s %s%s");
    const auto at = text.find(wanted);
    // Without this stop a missing line would hand npos to replace, which throws std::out_of_range
    // instead of giving a readable failure.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, wanted.size(), Line("CONNECTED", "Server %s (alone)"));
    // The stream is a temporary and closes at the end of the statement, so the new table is
    // complete on disk before the frame starts.
    std::ofstream(table, std::ios::binary | std::ios::trunc) << text;
    ASSERT_TRUE(StartFrame());
    const std::string title = frame_->Text();
    // The two spaces on either side are the title's separators. Finding them around the text
    // proves that "(alone)" was neither cut at its bracket nor run into the user part.
    EXPECT_NE(title.find("  Server " + server_->ServerText() + " (alone)  User CLERK"), std::string::npos) << title;
}

TEST_F(MainFrameTest, LibraryMenuLeavesAGapForALibraryThatLibraryIniLacks) {
    // The middle name is the one that library.ini lacks; a gap can be told from a shortened list
    // because a known library follows it.
    WriteProgram("per_lib.ini", "LIB01\nGONE1\nBIB02\n");
    ASSERT_TRUE(StartFrame());
    const win::Menu::Item* file = frame_->GetMenu()->At(0);
    ASSERT_TRUE(file && file->popup);
    const win::Menu::Item* connect = file->popup->At(0);
    ASSERT_TRUE(connect && connect->popup);
    ASSERT_EQ(connect->popup->Count(), 2);
    // A command id is 33400 plus the library's place in per_lib.ini, counted from 0: LIB01 gives
    // 33400, GONE1 would be 33401 and is left out, BIB02 stays at 33402. Ids therefore do not
    // follow the position in the menu.
    EXPECT_EQ(connect->popup->At(0)->id, 33400);
    EXPECT_EQ(connect->popup->At(1)->id, 33402);
    EXPECT_EQ(connect->popup->At(1)->text, "Branch Library");
    // The library connected to is marked with the status bar's connected picture.
    ASSERT_NE(frame_->StatusBar(), nullptr);
    const std::string picture = frame_->StatusBar()->ConnectionImagePath();
    // Checked first because the comparison in the loop would also hold if the path and the items'
    // pictures were both empty.
    EXPECT_FALSE(picture.empty()) << "the tree has the connected picture";
    for (int i = 0; i < connect->popup->Count(); ++i)
        EXPECT_EQ(connect->popup->At(i)->checkImagePath, picture) << i;

    // Choosing a library switches to it and checks it.
    ASSERT_TRUE(frame_->ChooseMenuCommand(33402));
    EXPECT_EQ(frame_->GetCurrentLibrary(), "BIB02");
    // UpdateCommand answers through the state it is given: the caller sets the id and reads the
    // flags back afterwards.
    win::CommandState state;
    state.id = 33402;
    frame_->UpdateCommand(state);
    EXPECT_TRUE(state.checked);
}

// The frame lays its pop-ups out afresh when the screen's metrics change: a column break
// left from an earlier layout goes when the pop-up fits the screen.
TEST_F(MainFrameTest, AMetricsChangeLaysThePopupsOutAfresh) {
    ASSERT_TRUE(StartFrame());
    win::Menu::Item* file = frame_->GetMenu()->At(0);
    ASSERT_TRUE(file && file->popup);
    // Holds the positions of the real commands. Separators are passed over, so the break below is
    // set on a command.
    std::vector<int> items;
    for (int i = 0; i < file->popup->Count(); ++i) {
        if ((file->popup->At(i)->flags & win::menuflag::Separator) == 0)
            items.push_back(i);
    }
    ASSERT_GE(items.size(), 2u);
    // The second command gets the break by hand, standing for one left by an earlier layout. The
    // frame itself has not seen this change, so its disappearance can only come from the new
    // layout.
    file->popup->At(items[1])->flags |= kMenuColumnBreak;
    frame_->Send(win::msg::SettingChange, 42, 0);
    // Every command is looked at, not just the one marked, so a break that merely moved to another
    // item is caught too.
    for (int i : items) {
        EXPECT_EQ(file->popup->At(i)->flags & kMenuColumnBreak, 0u) << i;
    }
}

// A frame menu whose first pop-up is the program switch (no library list) keeps its
// commands: the library list goes nowhere rather than over them.
TEST_F(MainFrameTest, AFirstPopupOfOtherCommandsIsNoLibraryList) {
    // Two libraries are configured on purpose: a list written into the wrong pop-up would replace
    // the two program commands with library entries, and the ids checked at the end would differ.
    WriteProgram("per_lib.ini", "LIB01\nBIB02\n");
    // Menu resource 100 is replaced before StartFrame so that the frame builds its menu from this
    // one. The registration outlives the test, which is why it is put back further down.
    RegisterMenuResource(100, [] {
        auto menu = std::make_unique<win::Menu>();
        win::Menu& file = menu->AppendPopup("FILE");
        win::Menu& programs = file.AppendPopup("SWITCH_APP");
        programs.AppendItem(shellcmd::RunMurek, "RUN_MUREK");
        programs.AppendItem(shellcmd::RunPelvo, "RUN_PELVO");
        file.AppendItem(shellcmd::Exit, "EXIT");
        return menu;
    });
    // The result is kept instead of asserted at once: a failing ASSERT leaves the function, and
    // the shared menu would then not be registered again for the tests that follow.
    const bool started = StartFrame();
    if (started) {
        frame_->Send(win::msg::LanguageChanged, 0, 'L');  // the menu rebuilt with its library list
    }
    // Puts the shared frame menu back before the first ASSERT can end the test.
    RegisterMenuResource(100, [] {
        auto menu = std::make_unique<win::Menu>();
        AppendSharedFrameMenu(*menu);
        return menu;
    });
    ASSERT_TRUE(started);
    const win::Menu::Item* file = frame_->GetMenu()->At(0);
    ASSERT_TRUE(file && file->popup);
    const win::Menu::Item* programs = file->popup->At(0);
    ASSERT_TRUE(programs && programs->popup);
    // The two commands are still alone in the pop-up, in their order; added library entries would
    // raise the count.
    ASSERT_EQ(programs->popup->Count(), 2);
    EXPECT_EQ(programs->popup->At(0)->id, shellcmd::RunMurek);
    EXPECT_EQ(programs->popup->At(1)->id, shellcmd::RunPelvo);
}

TEST_F(MainFrameTest, RightToLeftLanguageSendsRToEveryDescendant) {
    ASSERT_TRUE(StartFrame());
    LanguageProbe probe;
    // The probe is a child of the frame, since the change is passed on to the frame's descendants.
    // It has to exist before the message is sent.
    ASSERT_TRUE(probe.Create("generic", "", win::style::Child, {0, 0, 10, 10}, frame_.get(), 4711));
    // wParam is the index in the language list and lParam the direction. The frame answers 1 when
    // the change was made.
    EXPECT_EQ(frame_->Send(win::msg::LanguageChanged, 1, 'R'), 1);
    EXPECT_EQ(probe.directions, "R");
    EXPECT_EQ(GetLanguageList()->GetCurrentDirection(), 'R');
    EXPECT_EQ(frame_->StatusBar()->Direction(), 'R');
    // Back to English; an index beyond the list changes nothing.
    EXPECT_EQ(frame_->Send(win::msg::LanguageChanged, 0, 'L'), 1);
    // The refused index gives 0, and the probe's record stays at "RL" below, so a refusal is not
    // passed on to the windows either.
    EXPECT_EQ(frame_->Send(win::msg::LanguageChanged, 5, 'L'), 0);
    EXPECT_EQ(probe.directions, "RL");
    EXPECT_FALSE(frame_->IsBusy());
}

TEST_F(MainFrameTest, AFailedLanguageRebuildKeepsTheOldLanguageAndTables) {
    ASSERT_TRUE(StartFrame());
    // The addresses of the tables in use are remembered. Comparing them afterwards shows that the
    // very same objects are still in force, not just equal copies.
    vorla::TextTable* texts = vorla::GetTextTable();
    CommandDefs* defs = GetCommandDefs();
    // A factory that returns null makes the menu rebuild fail in the middle of the language
    // change, which is the case under test.
    RegisterMenuResource(103, [] { return std::unique_ptr<win::Menu>(); });
    const int rc = frame_->OnLanguageChanged(1);
    // The pop-up is registered again directly after the call, ahead of the checks, because
    // resources are shared by the tests of this program.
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
    // Three answers are told apart in these tests: 1 for a change made, 0 for an index outside the
    // list, and -1 for a rebuild that failed.
    EXPECT_EQ(rc, -1);
    EXPECT_EQ(GetLanguageList()->GetCurrentIndex(), 0);
    EXPECT_EQ(vorla::GetTextTable(), texts);
    EXPECT_EQ(GetCommandDefs(), defs);
    // The busy state must be given up on the failing path as well, or the frame would go on
    // refusing requests.
    EXPECT_FALSE(frame_->IsBusy());
}

TEST_F(MainFrameTest, RequestsFromOtherPrograms) {
    ASSERT_TRUE(StartFrame());
    std::string text;
    EXPECT_EQ(frame_->OnClientRequest(2, nullptr), 0);
    EXPECT_EQ(frame_->OnClientRequest(5, &text), 0);
    // Request 5 hands over profile, user and password, joined by slashes.
    EXPECT_EQ(text, "default/CLERK/SECRET");
    {
        // The returned object keeps the frame busy as long as it lives, so the closing brace of
        // this block ends the busy state.
        auto hold = frame_->HoldBusy();
        EXPECT_EQ(frame_->OnClientRequest(7, nullptr), vorla::kClientBusy);
        EXPECT_EQ(frame_->OnClientRequest(2, nullptr), vorla::kClientBusy);
        // Emptied so that the answer of the earlier call cannot pass for a new one.
        text.clear();
        EXPECT_EQ(frame_->OnClientRequest(5, &text), 0);
        EXPECT_EQ(text, "default/CLERK/SECRET");
        std::string login = "BOSS/NEWPW";
        // Requests 4 and 5 are served while the frame is busy, unlike 2 and 7 just above: they
        // deal with the login alone. The new login must be in force once the block is left.
        EXPECT_EQ(frame_->OnClientRequest(4, &login), 0);
    }
    EXPECT_EQ(GetStaffUser(), "BOSS");
    EXPECT_EQ(GetStaffPassword(), "NEWPW");

    // Request 4 needs a slash with a user before it and a password after it. ELEVENCHARS is 11
    // characters long and is refused on either side, whereas BOSS/NEWPW was accepted above.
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
        // The login is compared after each refusal. With "user/ELEVENCHARS" the user part alone
        // would be acceptable, so this catches a login taken over by half.
        EXPECT_EQ(GetStaffUser(), "BOSS");
        EXPECT_EQ(GetStaffPassword(), "NEWPW");
    }
    // A session without a login hands nothing on.
    SetStaffLogin("NONE", "NONE");
    // Cleared first, so that the empty text expected below shows that the failed request wrote
    // nothing.
    text.clear();
    EXPECT_NE(frame_->OnClientRequest(5, &text), 0);
    EXPECT_EQ(text, "");

    // Brought to the front from a minimised or a smaller window, it comes maximised.
    win::Minimize(*frame_, true);
    EXPECT_EQ(frame_->OnClientRequest(0, nullptr), 0);
    EXPECT_FALSE(win::IsMinimized(*frame_));
    EXPECT_TRUE(win::IsMaximized(*frame_));
    EXPECT_TRUE(frame_->IsVisible());
}

TEST_F(MainFrameTest, TouchingTheStopFileClosesTheFrameOnTheTestClock) {
    const auto stop = root_ / "pelvo" / "tab" / "stopapp.dat";
    // The file exists before the frame starts, so the frame meets its present time stamp as the
    // starting point.
    std::ofstream(stop) << "old\n";
    ASSERT_TRUE(StartFrame());
    // Time is moved on by the test clock, so the frame's timers run without any real waiting.
    win::AdvanceClock(5000);
    ASSERT_TRUE(frame_->IsWindow()) << "a stop file that was there at start-up closes nothing";
    // The time stamp is set forward explicitly. Writing the file again so soon could leave the
    // same stamp on a file system with coarse times, and the change would go unnoticed.
    std::filesystem::last_write_time(stop, std::filesystem::last_write_time(stop) + std::chrono::seconds(5));
    win::AdvanceClock(5000);
    EXPECT_FALSE(frame_->IsWindow());
    EXPECT_TRUE(script_->MessageBoxes().empty()) << "the stop file asks nothing";
}

TEST_F(MainFrameTest, ExitAsksAndACloseRefusedKeepsTheFrame) {
    ASSERT_TRUE(StartFrame());
    // The answer is queued before the command, because the question is asked and answered inside
    // ChooseMenuCommand.
    script_->AnswerMessageBox(win::cmd::No);
    frame_->ChooseMenuCommand(shellcmd::Exit);
    EXPECT_TRUE(frame_->IsWindow());
    script_->AnswerMessageBox(win::cmd::Yes);
    frame_->ChooseMenuCommand(shellcmd::Exit);
    EXPECT_FALSE(frame_->IsWindow());
}

TEST_F(MainFrameTest, ADeclinedVersionCheckWritesRolvNeed) {
    // The check at start-up is switched on here and bound to LIB01, the library the frame connects
    // to first. The file must be written before StartFrame.
    WriteCommon("vorlacom.ini",
                std::string("[Main]\nVersion=") + kVersion +
                    "\nCompression=0\nEncryption=0\n[VersionControl]\nRunAtStartup=Y\nLibrary=LIB01\n");
    // Lies directly in the installation root, where the second path would lead if its ".." were
    // followed. Its content is compared at the end.
    std::ofstream(root_ / "outside.txt") << "sentinel\n";
    // The list holds two proper paths, the first and the last, around four that must be dropped.
    // Having a good one at the end shows that a bad path is skipped and does not stop the list.
    Reply<vorla::requests::C0112Record>("", [](vorla::requests::C0112Record& r) {
        const char* paths[] = {"/srv/version/pelvo/bin/new.dll",
                               "/srv/version/../outside.txt",
                               "/srv/version//x",
                               "/srv/version/a/../../outside.txt",
                               "/srv/elsewhere/pelvo/x.dll",
                               "/srv/version/pelvo/tab/old.dat"};
        // The count and the loop below must agree with the number of paths.
        r.fileCount = 6;
        for (int i = 0; i < 6; ++i) {
            // Each file gets the same stamp, so the path alone decides which of them are listed.
            r.files[static_cast<std::size_t>(i)].versionStamp = "209912312359";
            r.files[static_cast<std::size_t>(i)].serverPath = paths[i];
        }
    });
    script_->AnswerMessageBox(win::cmd::No);
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(log_.versionCancelDialogs, 1);
    const std::string needs = ReadAll(root_ / "vorlacom" / "files" / "RolvNeed.txt");
    // The part after /srv/version/ is placed under the installation root, so
    // /srv/version/pelvo/bin/new.dll becomes pelvo/bin/new.dll below root_. The two good files
    // appear in the server's order, one to a line.
    EXPECT_EQ(needs,
              (root_ / "pelvo/bin/new.dll").string() + "\n" + (root_ / "pelvo/tab/old.dat").string() + "\n");
    EXPECT_EQ(ReadAll(root_ / "outside.txt"), "sentinel\n");
}

TEST_F(MainFrameTest, VersionPathsThatLeaveTheInstallationAreRefused) {
    // An empty type means the folder "version", any other type names the folder itself: with
    // PCVER, /srv/PCVER/pelvo/a.dll gives pelvo/a.dll. An empty result means refused. That covers
    // "..", empty parts, backslashes, another folder, and a path that ends in a slash and so names
    // no file.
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
    // Checked while connected, so that the disabled state found later is known to come from the
    // lost library.
    EXPECT_TRUE(state.enabled);
    frame_->DisconnectLibrary();
    for (int id : {shellcmd::ReportingCenter, shellcmd::PrintHistory}) {
        // A new state for each command, so that nothing carries over from the one before.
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

TEST_F(MainFrameTest, StaffPrivilegesNeedACurrentLibrary) {
    ASSERT_TRUE(StartFrame());
    win::CommandState on;
    on.id = shellcmd::PasswordPrivileges;
    frame_->UpdateCommand(on);
    EXPECT_TRUE(on.enabled);
    frame_->DisconnectLibrary();
    // A second state object, so that the answer given while connected cannot be read again.
    win::CommandState off;
    off.id = shellcmd::PasswordPrivileges;
    frame_->UpdateCommand(off);
    EXPECT_FALSE(off.enabled);
}

}  // namespace

namespace {

// A form view that may refuse to close (unsaved changes).
class GuardedForm : public ABaseFormView {
  public:
    // The same number stands in the template text in Register, and the two must be kept equal or
    // the form will not find its dialog.
    static constexpr int kTemplate = 9951;
    // The comma expression registers the template before the base constructor receives its number.
    // Register is static and can therefore run while no part of the object exists yet.
    GuardedForm() : ABaseFormView("GuardedForm", (Register(), kTemplate)) {}
    // Zero refuses to close, anything else allows it; the test sets the field directly.
    int CanClose() override { return canClose; }
    int canClose = 1;

  private:
    static void Register() {
        // Templates outlive the form, so a second form must not add the same source again.
        if (win::Templates().Find(kTemplate) == nullptr)
            win::Templates().AddSource("frame tests", "dialog 9951 GuardedForm 0 0 120 60 child\nend\n");
    }
};

TEST_F(MainFrameTest, RequestThreeAsksTheOpenFormViewsFirst) {
    // This mode is global and is set before the frame starts. The last line of the test puts it
    // back for the tests that follow.
    vorla::SetMainToolBarsMode(1);
    ASSERT_TRUE(StartFrame());
    GuardedForm form;
    ASSERT_TRUE(form.CreateView(*frame_, 4712, {0, 0, 200, 100}));
    form.canClose = 0;
    // The refusal has its own code, distinct from kClientBusy, and the frame must stay open after
    // it.
    EXPECT_EQ(frame_->OnClientRequest(3, nullptr), vorla::kClientMayNotClose);
    EXPECT_TRUE(frame_->IsWindow());
    form.canClose = 1;
    EXPECT_EQ(frame_->OnClientRequest(3, nullptr), 0);
    EXPECT_FALSE(frame_->IsWindow());
    EXPECT_TRUE(script_->MessageBoxes().empty()) << "request 3 asks no question";
    vorla::SetMainToolBarsMode(0);
}

}  // namespace

namespace {

// Needs no frame and no fixture, because the conversion is a static function that works on the
// text alone.
TEST(MainFrameSettingsTest, ApplicationBackgroundColours) {
    // The text must be exactly 11 characters, three digits for each colour with commas between:
    // "255,000,000" is red. "192,192,19" has 10 and "192,192,1922" has 12, so both fall back to
    // white, as do letters, an empty text and a part above 255 such as 300.
    struct Case {
        const char* text;
        std::uint32_t expect;
    } cases[] = {
        {"192,192,192", win::Rgb(192, 192, 192)},
        {"255,000,000", win::Rgb(255, 0, 0)},
        {"192,192,19", win::Rgb(255, 255, 255)},
        {"192,192,1922", win::Rgb(255, 255, 255)},
        {"abc,192,192", win::Rgb(255, 255, 255)},
        {"300,000,000", win::Rgb(255, 255, 255)},
        {"", win::Rgb(255, 255, 255)},
    };
    for (const auto& c : cases) EXPECT_EQ(AMDIClientWnd::ColorFromSetting(c.text), c.expect) << c.text;
}

TEST_F(MainFrameTest, SettingsReadAtConstructionAndSessionStart) {
    // A length of "0" or one that is no number gives the default of 100, while "250" is taken as
    // it stands. The setting for the maximised frame counts as a capital "Y" alone: "y" leaves the
    // frame unlocked.
    struct Case {
        const char* expand;
        int length;
        const char* maximized;
        bool locked;
    } cases[] = {{"0", 100, "y", false}, {"abc", 100, "Y", true}, {"250", 250, "N", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expand);
        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                        "\nCompression=0\nEncryption=0\nAlwaysMaximized=" + c.maximized +
                                        "\n[Edit]\nExpandTextLength=" + c.expand + "\n");
        // The frame of the round before has to go first, since the settings are read when a frame
        // is constructed.
        frame_.reset();
        ASSERT_TRUE(StartFrame());
        EXPECT_EQ(frame_->ExpandTextLength(), c.length);
        EXPECT_EQ(FrameExpandTextLength(), c.length) << "forms reach it through the frame services";
        EXPECT_EQ(frame_->AlwaysMaximized(), c.locked);
    }
}

// The work area's colour: the installation's setting counts when the profile has none.
TEST_F(MainFrameTest, TheWorkAreaColourComesFromEitherSideOfTheSettings) {
    const auto profile = dir_.path() / "profile";
    std::filesystem::create_directories(profile / "vorlacom" / "tab");
    // From here on the settings have two sides, the installation's file and the one in this
    // profile folder.
    ASSERT_TRUE(SetProfileDirectory(profile.string()));
    // A profile entry wins over the installation's, but an empty one counts as missing: with
    // "192,192,192" installed and "" in the profile the result is grey. A null writes no entry at
    // all, which is a different case from an empty one.
    struct Case {
        const char* install;  // null: no entry
        const char* profile;
        std::uint32_t colour;
    } cases[] = {
        {nullptr, nullptr, win::Rgb(255, 255, 255)},
        {"192,192,192", nullptr, win::Rgb(192, 192, 192)},
        {"192,192,192", "000,000,128", win::Rgb(0, 0, 128)},
        {"192,192,192", "", win::Rgb(192, 192, 192)},
        {"192,192,19", nullptr, win::Rgb(255, 255, 255)},
        {"192,192,1920", nullptr, win::Rgb(192, 192, 192)},  // read to 11 characters
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        // Each case its own file names on both sides, so that nothing read before counts.
        std::string base = std::string("[Main]\nVersion=") + kVersion + "\n";
        // With a null the line is left out altogether; the rest of the file stays valid, so the
        // version entry is there in every round.
        WriteCommon("vorlacom.ini", base + (c.install ? std::string("ApplicationBgColor=") + c.install + "\n" : ""));
        std::ofstream(profile / "vorlacom" / "tab" / "vorlacom.ini", std::ios::binary | std::ios::trunc)
            << (c.profile ? std::string("[Main]\nApplicationBgColor=") + c.profile + "\n" : std::string());
        // Constructed anew in each round, after both files are written, because the colour is read
        // by the new object. No frame is needed for it.
        AMDIClientWnd client;
        EXPECT_EQ(client.Color(), c.colour);
    }
}

TEST_F(MainFrameTest, TheFrameStaysBusyForTheWholeLanguageChange) {
    ASSERT_TRUE(StartFrame());
    // A class local to a function cannot reach the fixture's members, so the frame is passed in
    // and kept as a reference. Inside the class, frame_ means that reference.
    class BusyProbe : public win::Window {
      public:
        explicit BusyProbe(AMDIMainFrame& frame) : frame_(frame) {}
        static const win::MessageMap& ClassMessageMap() {
            static const win::MessageMap map{
                &win::Window::ClassMessageMap(),
                {win::MapMessage(win::msg::LanguageChanged, &BusyProbe::OnLanguage)}};
            return map;
        }
        const win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
        win::LResult OnLanguage(win::WParam, win::LParam) {
            // The state is noted at the moment the message arrives. After OnLanguageChanged has
            // returned it would be too late, as the frame is free again by then.
            busyWhenTold = frame_.IsBusy();
            return 0;
        }
        bool busyWhenTold = false;

      private:
        AMDIMainFrame& frame_;
    } probe(*frame_);
    ASSERT_TRUE(probe.Create("generic", "", win::style::Child, {0, 0, 10, 10}, frame_.get(), 4713));
    // The print templates are imported in the middle of the change; the frame stays busy.
    EXPECT_EQ(frame_->OnLanguageChanged(1), 1);
    EXPECT_TRUE(probe.busyWhenTold);
    EXPECT_FALSE(frame_->IsBusy());
}

}  // namespace

namespace {

TEST_F(MainFrameTest, AHighlightedMenuItemShowsItsHintUntilTheMenuCloses) {
    ASSERT_TRUE(StartFrame());
    MainStatusBar* bar = frame_->StatusBar();
    // The frame may have timers of its own running, so the checks below compare with this number
    // instead of with fixed counts.
    const int timers = win::ActiveTimerCount();
    frame_->Send(win::msg::MenuSelect, win::MakeWParam(shellcmd::Exit, 0), 0);
    // Index 2 is the place of the message pane. The hint and the help topic both come from the
    // highlighted command.
    EXPECT_EQ(bar->PaneText(2), "Close the program");
    EXPECT_EQ(bar->HelpTopic(), "EXIT");
    EXPECT_EQ(win::ActiveTimerCount(), timers + 1) << "the F1 watch runs";
    // Flags of 0xFFFF together with no menu handle are the way Windows reports that the menu was
    // closed. The hint has to go and the timer with it.
    frame_->Send(win::msg::MenuSelect, win::MakeWParam(0, 0xFFFF), 0);
    EXPECT_EQ(bar->PaneText(2), "");
    EXPECT_EQ(win::ActiveTimerCount(), timers) << "a closed menu stops the F1 watch";
}

}  // namespace

namespace {

TEST_F(MainFrameTest, ADeclinedUpgradeIsAskedAgainOnlyForNewFiles) {
    WriteCommon("vorlacom.ini",
                std::string("[Main]\nVersion=") + kVersion +
                    "\nCompression=0\nEncryption=0\n[VersionControl]\nRunAtStartup=Y\nLibrary=LIB01\n");
    // The last check is put three days back, 3 * 86400 seconds before now, so that the next one is
    // due at this start.
    WriteCommon("GuiSys.ini",
                "[VersionControl]\nLastUpdate=" + std::to_string(std::time(nullptr) - 3 * 86400) + "\n");
    std::filesystem::create_directories(root_ / "vorlacom" / "files");
    // One file is noted as declined before the start. It matches the first path the server will
    // offer, once that path is placed under the installation root.
    std::ofstream(root_ / "vorlacom" / "files" / "RolvNeed.txt")
        << (root_ / "pelvo/bin/new.dll").string() << "\n";
    // Sets the server's answer to the first one or two files. The inner function copies the count,
    // because it may be called after this one has returned.
    auto versions = [&](int files) {
        Reply<vorla::requests::C0112Record>("", [files](vorla::requests::C0112Record& r) {
            const char* paths[] = {"/srv/version/pelvo/bin/new.dll", "/srv/version/pelvo/bin/newer.dll"};
            r.fileCount = files;
            for (int i = 0; i < files; ++i) {
                r.files[static_cast<std::size_t>(i)].versionStamp = "209912312359";
                r.files[static_cast<std::size_t>(i)].serverPath = paths[i];
            }
        });
    };
    versions(1);
    ASSERT_TRUE(StartFrame());
    // No answer was queued either: the start has to go through without asking.
    EXPECT_TRUE(script_->MessageBoxes().empty()) << "only files already declined are due";

    // The next day a new file is due: the question comes again.
    frame_.reset();
    // Written again before the second start, two days back this time, so that the check is due
    // once more.
    WriteCommon("GuiSys.ini",
                "[VersionControl]\nLastUpdate=" + std::to_string(std::time(nullptr) - 86400 * 2) + "\n");
    // new.dll is still on the declined list and newer.dll is not; that single new file is enough
    // to bring the question back.
    versions(2);
    script_->AnswerMessageBox(win::cmd::No);
    ASSERT_TRUE(StartFrame());
    EXPECT_EQ(script_->MessageBoxes().size(), 1u);
}

}  // namespace

namespace {

TEST_F(MainFrameTest, StoredDefaultsAndThePrintOutputMode) {
    ASSERT_TRUE(StartFrame());
    const auto tab = root_ / "pelvo" / "tab";
    // Asks the frame afresh at each call with a new state, so a file that has come or gone in the
    // meantime is taken into account.
    auto enabled = [&](int id) {
        win::CommandState state;
        state.id = id;
        frame_->UpdateCommand(state);
        return state.enabled;
    };
    // Neither file exists yet, so the command is off. Once itemdef.dmp is written the same
    // question is answered with yes, without a restart.
    EXPECT_FALSE(enabled(shellcmd::DelItemDefaults));
    std::ofstream(tab / "itemdef.dmp") << "x";
    std::ofstream(tab / "orderdef.dmp") << "x";
    std::ofstream(tab / "GuiSys.ini") << "[OrderDefaults]\nBudgetCode=B1\nItemCollection=C\nOrderStatus=S\n";
    EXPECT_TRUE(enabled(shellcmd::DelItemDefaults));
    ASSERT_TRUE(frame_->ChooseMenuCommand(shellcmd::DelItemDefaults));
    EXPECT_FALSE(std::filesystem::exists(tab / "itemdef.dmp"));
    ASSERT_TRUE(frame_->ChooseMenuCommand(shellcmd::DelOrderDefaults));
    EXPECT_FALSE(std::filesystem::exists(tab / "orderdef.dmp"));
    const std::string gui = [&] {
        std::ifstream in(tab / "GuiSys.ini");
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    // Deleting the order defaults has to clear the keys in GuiSys.ini as well as remove the file.
    // The budget code written above serves as the mark to look for.
    EXPECT_EQ(gui.find("B1"), std::string::npos) << gui;
    EXPECT_TRUE(script_->MessageBoxes().empty());

    ASSERT_TRUE(frame_->ChooseMenuCommand(shellcmd::PrintConfBrowseHtml));
    // The command chosen from the menu stores position 4, and the print pane's own menu must show
    // the same choice checked: both read one setting.
    EXPECT_EQ(GetLaterServices().GetPrintPosition(), 4);
    auto menu = frame_->StatusBar()->BuildPaneMenu(MainStatusBar::kPrintPane);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->FindCommand(shellcmd::PrintConfBrowseHtml)->flags & win::menuflag::Checked);
}

// An order-defaults file that cannot go: the three keys are cleared all the same, the
// file stays (and the command with it) and the message names it.
TEST_F(MainFrameTest, UndeletableOrderDefaultsStillClearTheKeys) {
    ASSERT_TRUE(StartFrame());
    const auto tab = root_ / "pelvo" / "tab";
    // A folder takes the place of the file, so the command finds something of that name to delete
    // and cannot remove it.
    std::filesystem::create_directories(tab / "orderdef.dmp");
    std::ofstream(tab / "orderdef.dmp" / "held") << "x";  // a folder with a file in it cannot be removed
    std::ofstream(tab / "GuiSys.ini") << "[OrderDefaults]\nBudgetCode=B1\nItemCollection=C1\nOrderStatus=S1\n";
    ASSERT_TRUE(frame_->ChooseMenuCommand(shellcmd::DelOrderDefaults));
    for (const char* key : {"BudgetCode", "ItemCollection", "OrderStatus"}) {
        std::string value;
        // The value must come back empty and not as the "none" handed in here, nor as the values
        // written above.
        ReadProgramGuiSysSetting("OrderDefaults", key, "none", value, 40, 0, 0);
        EXPECT_EQ(value, "") << key;
    }
    EXPECT_TRUE(std::filesystem::exists(tab / "orderdef.dmp"));
    // Exactly one message, asserted because the next line reads the first entry.
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("orderdef.dmp"), std::string::npos)
        << script_->MessageBoxes()[0].text;
    win::CommandState state;
    state.id = shellcmd::DelOrderDefaults;
    frame_->UpdateCommand(state);
    // The command's state follows what is on disk: the name still exists, so the command can be
    // tried again.
    EXPECT_TRUE(state.enabled);
}

// The version check on demand belongs to the profile "default" alone, in any case.
TEST_F(MainFrameTest, TheVersionCheckCommandNeedsTheDefaultProfile) {
    ASSERT_TRUE(StartFrame());
    // The profile name is global and is put back at the end of the test.
    const std::string before = GetProfileName();
    // "defaults" is there to show that the whole name is compared and not just its beginning; the
    // other spellings show that case does not matter.
    for (auto [profile, enabled] : {std::pair{"default", true}, {"DEFAULT", true}, {"Default", true},
                                    {"desk1", false}, {"defaults", false}}) {
        ASSERT_TRUE(SetProfileName(profile));
        win::CommandState state;
        state.id = shellcmd::VersionCheck;
        frame_->UpdateCommand(state);
        EXPECT_EQ(state.enabled, enabled) << profile;
    }
    SetProfileName(before);
}

}  // namespace

namespace {

// The window parts every client's frame shares: the icon of its program kind, the
// maximised frame that the user can neither restore nor minimise by its caption, the
// focus kept over a minimise and the minimised child frames lined up at the bottom.
TEST_F(MainFrameTest, IconOfTheProgramKind) {
    ASSERT_TRUE(StartFrame());
    const std::string icon = win::WindowIconFile(*frame_);
    // The name of the picture is compared without its folder, which depends on where the test tree
    // lies.
    EXPECT_EQ(std::filesystem::path(icon).filename(), "207.png");
}

TEST_F(MainFrameTest, AlwaysMaximizedKeepsTheFrameMaximized) {
    // Again "Y" is the only one of the three settings that locks the frame. The lower-case "y"
    // behaves just like "N": the minimise box is there and the caption can restore.
    struct Case {
        const char* setting;
        bool minimizeBox;
        bool restores;
    } cases[] = {{"Y", false, false}, {"N", true, true}, {"y", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        // Written before StartFrame in each round, as the frame takes up the setting at its start.
        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                        "\nCompression=0\nEncryption=0\nAlwaysMaximized=" + c.setting + "\n");
        ASSERT_TRUE(StartFrame());
        EXPECT_EQ(frame_->AlwaysMaximized(), !c.restores);
        EXPECT_EQ(win::HasMinimizeBox(*frame_), c.minimizeBox);
        win::Maximize(*frame_, true);
        ASSERT_TRUE(win::IsMaximized(*frame_));
        // The caption's restore button.
        win::testing::WindowManagerState(*frame_, 0);
        // A locked frame is maximised again at once; an ordinary one is now at its normal size.
        EXPECT_EQ(win::IsMaximized(*frame_), !c.restores);
        // Move and size commands that still arrive do nothing.
        win::Maximize(*frame_, true);
        const win::Rect before = frame_->WindowRect();
        frame_->Send(win::msg::SysCommand, win::sc::Move, 0);
        frame_->Send(win::msg::SysCommand, win::sc::Size, 0);
        // The rectangle is compared in all three rounds, as a maximised frame cannot be moved or
        // sized whatever the setting.
        EXPECT_EQ(frame_->WindowRect(), before);
        // A minimise from the task bar still minimises, and the frame comes back maximised.
        win::testing::WindowManagerState(*frame_, 1);
        EXPECT_TRUE(win::IsMinimized(*frame_));
        win::testing::WindowManagerState(*frame_, 0);
        EXPECT_FALSE(win::IsMinimized(*frame_));
        // True with either setting: the frame was maximised before it was minimised, and it goes
        // back to that state.
        EXPECT_TRUE(win::IsMaximized(*frame_));
        // Lets the next round build a new frame with its own setting.
        frame_.reset();
    }
}

TEST_F(MainFrameTest, TheFocusOfAMinimisedFrameComesBackWithIt) {
    ASSERT_TRUE(StartFrame());
    win::Edit first;
    win::Edit second;
    ASSERT_TRUE(first.Create("edit", "", win::style::Child | win::style::Visible, {10, 60, 200, 80}, frame_.get(), 901));
    ASSERT_TRUE(second.Create("edit", "", win::style::Child | win::style::Visible, {10, 90, 200, 110}, frame_.get(), 902));
    first.SetFocus();
    ASSERT_EQ(win::Window::Focus(), &first);
    win::testing::WindowManagerState(*frame_, 1);
    EXPECT_EQ(frame_->SavedFocus(), &first);
    // The focus is moved away on purpose. Finding it on the first field after the activation then
    // proves that it was put back, not that it had stayed there.
    second.SetFocus();
    // The low word tells how the window was activated; a high word of 0 means that it is not
    // minimised.
    frame_->Send(win::msg::Activate, win::MakeWParam(win::wa::Active, 0), 0);
    EXPECT_EQ(win::Window::Focus(), &first);
    // The saved window is used once and then forgotten, so a later activation does not pull the
    // focus back again.
    EXPECT_EQ(frame_->SavedFocus(), nullptr);

    // Deactivated: the focus is kept; a window gone in the meantime takes nothing.
    second.SetFocus();
    frame_->Send(win::msg::Activate, win::MakeWParam(win::wa::Inactive, 0), 0);
    EXPECT_EQ(frame_->SavedFocus(), &second);
    // The saved window is destroyed while the frame is inactive. The activation below must notice
    // this and leave the focus where it is.
    second.Destroy();
    first.SetFocus();
    frame_->Send(win::msg::Activate, win::MakeWParam(win::wa::ClickActive, 0), 0);
    EXPECT_EQ(win::Window::Focus(), &first);
}

TEST_F(MainFrameTest, ActivationShowsTheServerWaitAgain) {
    ASSERT_TRUE(StartFrame());
    vorla::BusyIndicator* busy = vorla::GetBusyIndicator();
    ASSERT_NE(busy, nullptr);
    // No wait under way: nothing starts.
    frame_->Send(win::msg::Activate, win::MakeWParam(win::wa::Active, 0), 0);
    EXPECT_FALSE(busy->IsBusy());
    vorla::BeginServerWait();
    // Takes the mouse capture away from the indicator while the wait goes on, so that the
    // activation has something to restore.
    win::Window::ReleaseCapture();
    frame_->Send(win::msg::Activate, win::MakeWParam(win::wa::Active, 0), 0);
    EXPECT_TRUE(busy->IsBusy());
    EXPECT_EQ(win::Window::Capture(), busy);
    // Ends the wait begun above; the two calls belong together, and the indicator must be idle
    // again afterwards.
    vorla::EndServerWait();
    EXPECT_FALSE(busy->IsBusy());
}

TEST_F(MainFrameTest, MinimisedChildFramesLineUpAtTheBottom) {
    ASSERT_TRUE(StartFrame());
    frame_->Move({0, 0, 800, 600});
    win::MdiChild a;
    win::MdiChild b;
    ASSERT_TRUE(frame_->CreateChild(a, "A", {10, 10, 300, 200}));
    ASSERT_TRUE(frame_->CreateChild(b, "B", {40, 40, 330, 230}));
    win::Minimize(a, true);
    win::Minimize(b, true);
    // The size changes after both children are minimised, so their places have to be worked out
    // again for the smaller work area.
    frame_->Move({0, 0, 700, 500});
    const win::Rect client = frame_->MdiClient()->ClientRect();
    const win::Rect ra = a.WindowRect();
    const win::Rect rb = b.WindowRect();
    EXPECT_EQ(ra.bottom, client.bottom);
    EXPECT_EQ(rb.bottom, client.bottom);
    EXPECT_EQ(ra.left, 0);
    // The second starts exactly where the first ends: no gap, no overlap, beginning at the left
    // edge.
    EXPECT_EQ(rb.left, ra.right);
}

TEST_F(MainFrameTest, TheBarsAndTheWorkAreaTakeTheFramesSizeAtEveryResize) {
    ASSERT_TRUE(StartFrame());
    // Larger, smaller and larger again, as a maximise, a restore and a drag of its edge do.
    for (const win::Rect size : {win::Rect{0, 0, 1000, 700}, win::Rect{0, 0, 1600, 980}, win::Rect{0, 0, 900, 600},
                                 win::Rect{0, 0, 1280, 880}}) {
        frame_->Move(size);
        const int width = frame_->ClientRect().Width(), height = frame_->ClientRect().Height();
        ASSERT_NE(frame_->MdiClient(), nullptr);
        EXPECT_EQ(frame_->MdiClient()->WindowRect().Width(), width) << size.Width();
        // Takes the bar through the toolkit's own accessor, and the checks on it apply when there
        // is one.
        if (win::StatusBar* bar = frame_->GetStatusBar()) {
            EXPECT_EQ(bar->WindowRect().Width(), width) << size.Width();
            // The bar's lower right corner is converted to the frame's client coordinates before
            // it is compared with the height; two pixels of difference are allowed.
            EXPECT_NEAR(frame_->ScreenToClient({bar->WindowRect().right, bar->WindowRect().bottom}).y, height, 2)
                << size.Width();
        }
    }
}

// The tool bar's buttons follow their commands' rules while the program runs, not only
// when a menu opens: after each key, click or move of the pointer the frame passes on,
// and after a library change.
TEST_F(MainFrameTest, TheToolBarsButtonsFollowTheirCommandsRulesWhileTheProgramRuns) {
    ASSERT_TRUE(StartFrame());
    win::ToolBar* bar = frame_->DefinitionBar();
    ASSERT_NE(bar, nullptr);
    // Adds a button for a command that needs a library, so that connecting and disconnecting shows
    // directly in its state.
    bar->AddButton(shellcmd::ReportingCenter, "Reporting centre");
    // Buttons are brought up to date while waiting messages are handled, which is why each check
    // in this test comes after a pump.
    win::PumpWaitingMessages();
    ASSERT_TRUE(bar->IsButtonEnabled(shellcmd::ReportingCenter));
    // Pairs the name used in a failure message with the action that gives the input, so that one
    // loop can run all three.
    struct Case {
        const char* input;
        std::function<void()> give;
    };
    const Case cases[] = {
        {"a key", [] { win::testing::PressKeyThroughToolkit(win::vk::Shift); }},
        {"a click", [this] { win::testing::ClickAt(*frame_->MdiClient(), {5, 5}); }},
        {"the pointer moved", [this] { win::testing::MoveMouse(*frame_->MdiClient(), {9, 9}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // The library goes without any input (as when the server drops it).
        frame_->DisconnectLibrary();
        frame_->SetFocus();
        // The input itself has nothing to do with the command. It serves as the occasion on which
        // the frame looks at the button's rule again.
        c.give();
        win::PumpWaitingMessages();
        EXPECT_FALSE(bar->IsButtonEnabled(shellcmd::ReportingCenter));
        // A library chosen again: the button comes back without another key.
        frame_->Send(win::msg::SelectLibrary, 0, reinterpret_cast<win::LParam>("LIB01"));
        win::PumpWaitingMessages();
        EXPECT_TRUE(bar->IsButtonEnabled(shellcmd::ReportingCenter));
    }
}

TEST_F(MainFrameTest, InfoListStyleOnlyInToolBarsMode) {
    ASSERT_TRUE(StartFrame());
    // The tool bars mode is not switched on in this test, unlike in the one for request 3, so the
    // style must be off.
    EXPECT_FALSE(IsInfoListStyle());
}

}  // namespace
