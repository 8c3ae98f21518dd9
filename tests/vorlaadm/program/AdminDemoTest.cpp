// The administration client's frame in this process, made as the program makes it,
// against the demo server: the server's clock, Print Configuration and Application
// Configuration opened from the menu, a value of each changed by keys and saved into the
// profile's files, the frame closed, no error box.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>

#include "clientstart/ClientStart.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/Dialog.h"
#include "platform/win/Keys.h"
#include "platform/win/ScriptedRunner.h"
#include "platform/win/TestInput.h"
#include "print/PrintManager.h"
#include "support/ClientSession.h"
#include "support/DemoFrameFixture.h"
#include "shell/MenuResources.h"
#include "support/FileBytes.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "vorlaadm/config/AdminApp.h"
#include "vorlaadm/config/AdminMainFrame.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/config/AppConfig.h"
#include "platform/fs/Files.h"
#include "platform/profile/IniFile.h"
#include "vorlaadm/tables/requests/TableServices.h"
#include "vorlaadm/config/MSFlexGrid.h"
#include "vorlaadm/config/PrintConfig.h"
#include "vorlaadm/config/LibSheet.h"
#include "vorlaadm/config/MailOptions.h"
#include "vorlaadm/config/ProfileConfig.h"
#include "core/ClientEnvironment.h"
#include "vorlaadm/languages/ConvLngDlg.h"
#include "vorlaadm/languages/DictionaryDlg.h"
#include "vorlaadm/languages/ErrorNavigator.h"
#include "platform/win/FormsSupport.h"
#include "vorlaadm/tables/controls/CGridEdit.h"
#include "vorlaadm/languages/LanguagePages.h"
#include "vorlaadm/languages/MainLngManagerDlg.h"
#include "core/TextTable.h"
#include "core/ServiceRouter.h"
#include "core/ServerConnection.h"
#include "requests/ExitCleanupList.h"
#include "forms/AGridListCtrl.h"
#include "platform/win/Frames.h"
#include "forms/FontTable.h"
#include "vorlaadm/tables/controls/CChildForTableWnd.h"
#include "vorlaadm/tables/controls/CEditCtrl.h"
#include "vorlaadm/tables/controls/CGridListCtrl.h"
#include "vorlaadm/tables/editor/CTable.h"
#include "support/ShippedPictures.h"
#include "vorlaadm/tables/navigator/NavigatorDlg.h"

namespace vorla::admin::test {
namespace {

namespace fs = std::filesystem;
namespace win = vorla::win;
namespace testing = vorla::win::testing;

class AdminDemoTest : public ::testing::Test {
  protected:
    void SetUp() override {
        win::EnsureApplication();
        root_ = dir_.path() / "root";
        // The copy overwrites files of the same name, so it has to come before the two ini files
        // written below. In the other order a shipped library.ini would replace the one that names
        // the demo server.
        for (const char* program : {"vorlacom", "vorlaadm", "pelvo"}) {
            fs::create_directories(root_ / program);
            fs::copy(fs::path(VORLA_TEST_RESOURCES_DIR) / program, root_ / program,
                     fs::copy_options::recursive | fs::copy_options::overwrite_existing);
            vorla::test::CopyShippedPictures(root_, program);
        }
        std::string whyNot;
        // A failed ASSERT here ends SetUp and gtest skips the test body but still runs TearDown,
        // so the pointers below may still be null there.
        ASSERT_TRUE(database_.Open((dir_.path() / "demo.sqlite").string(), "demo", whyNot)) << whyNot;
        // The number is the server's day. The tests expect it back as "20240315" in the first
        // eight characters of the server's clock.
        services_ = std::make_unique<demo::DemoServices>(database_, 20240315);
        server_ = std::make_unique<demo::DemoServer>(demo::DemoServerOptions{}, *services_);
        ASSERT_TRUE(server_->Start(whyNot)) << whyNot;
        // The port is asked of the server after Start and not assumed. The address reaches the
        // client only through the line written into library.ini.
        const std::string address = "127.0.0.1:" + std::to_string(server_->Port());
        Write(root_ / "vorlacom" / "tab" / "vorlacom.ini",
              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n");
        Write(root_ / "vorlacom" / "tab" / "library.ini",
              vorla::test::LibraryLine("Vorla Demo Library", "DEMO", address) + "\n");
        // From here on the settings are process-wide, not members of the fixture, so each test
        // would inherit what the one before left. Sockets go first, since an open one could still
        // belong to an earlier test's server.
        CloseAllSockets();
        SetProgramKind(kProgramAdministration);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory((dir_.path() / "profile").string()));
        SetProfileName("default");
        SetClientVersion("20.1");
        SetStaffLogin("DEMO", "demo");
        win::UseManualClock(true);
    }
    // Takes things down in the reverse of the order they were built: frame before application,
    // client sockets before the server, server before the services it was given. Resetting an
    // empty pointer does nothing, so this also works after a test that has already dropped its
    // frame or a SetUp that stopped early.
    void TearDown() override {
        frame_.reset();
        app_.reset();
        ClearAdminRegistrations();
        win::UseManualClock(false);
        CloseAllSockets();
        server_.reset();
        services_.reset();
        SetStaffLogin("", "");
        SetProfileDirectory("");
        SetInstallRoot("");
    }
    // Makes missing parent folders and replaces the whole file. Binary mode keeps "\n" as one byte
    // on every platform, and the temporary stream closes at the end of its statement, so the text
    // is on disk before the next line runs.
    static void Write(const fs::path& path, const std::string& text) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    // Members are destroyed in reverse order of declaration. With dir_ first, the folder outlives
    // database_, whose file lies in it, and database_ outlives the services built on it.
    vorla::test::TempDir dir_;
    fs::path root_;
    demo::DemoDatabase database_;
    std::unique_ptr<demo::DemoServices> services_;
    std::unique_ptr<demo::DemoServer> server_;
    std::unique_ptr<AdminApp> app_;
    std::unique_ptr<CMainFrame> frame_;
    win::ScopedModalScript script_;
};

// Every window of the administration client against the demo server: every enabled
// menu command (dialogs run their opening requests and are cancelled, child windows
// open). No request meets "not served".
TEST_F(AdminDemoTest, EveryCommandOfTheAdministrationClientIsServed) {
    vorla::test::DemoAskedLog asked;
    // The log is attached before anything of the client exists, so requests made while it starts
    // are recorded under "start". Each later Opening names the step that the following requests
    // belong to.
    vorla::test::WatchDemoRequests(*services_, asked);
    asked.Opening("start");
    // What the program registers before its frame, as its main does.
    RegisterCommonStart();
    app_ = std::make_unique<AdminApp>();
    RegisterAdminProgram();
    RegisterLanguageCommands();
    vorlaadm::tables::RegisterTableEditor();
    vorlaadm::tables::RegisterTablesNavigator();
    vorla::requests::RunExitCleanups();
    vorla::CreateServerConnection({});
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame());
    ASSERT_EQ(app_->LoadApplicationList(), 1);
    // The walk below passes over these ids and over the whole library range. They still count in
    // commands.size(), so the printed total is larger than chosen and not enabled together.
    const std::set<int> leaving = {shellcmd::Exit,       shellcmd::RunMurek,      shellcmd::RunVorlaadm,
                                   shellcmd::RunCatalog, shellcmd::RunPelvo,      shellcmd::RunNorrel,
                                   shellcmd::RunGlobalExit, shellcmd::Disconnect, shellcmd::VersionCheck};
    std::vector<int> commands;
    ASSERT_NE(frame_->GetMenu(), nullptr);
    // The ids are gathered once into a list of their own, so a command that changes the menu
    // during the walk does not disturb the loop.
    vorla::test::CollectMenuCommands(*frame_->GetMenu(), commands);
    // The demo library chosen from the library menu, as a person starts.
    asked.Opening("library DEMO");
    frame_->UpdateCommandStates();
    frame_->ChooseMenuCommand(shellcmd::FirstLibrary);
    int chosen = 0;
    std::string notChosen;
    for (int id : commands) {
        if (leaving.count(id) || (id >= shellcmd::FirstLibrary && id <= shellcmd::LastLibrary))
            continue;
        asked.Opening("menu command " + std::to_string(id));
        // An earlier command may have opened a window or changed what is allowed, so the states
        // are worked out anew before each choice. A refused command is only noted for the printout
        // and does not fail the test.
        frame_->UpdateCommandStates();
        if (frame_->ChooseMenuCommand(id))
            ++chosen;
        else
            notChosen += " " + std::to_string(id);
    }
    asked.Opening("server clock");
    GetServerTableTime("DEMO", frame_.get());
    std::cout << "commands: " << commands.size() << ", chosen " << chosen << ", dialogs " << script_->DialogsRun()
              << " (not enabled:" << notChosen << ")\nasked: " << asked.Asked() << "\n";
    // Guards the next check: a walk that opened nothing would also have an empty list of refused
    // requests.
    EXPECT_GT(script_->DialogsRun(), 5);
    EXPECT_TRUE(asked.notServed.empty()) << asked.notServed.size() << " not served:" << asked.Refused();
    // The tables editor's clock of the server (the navigators ask once logged in).
    EXPECT_TRUE(asked.statuses.count("C1402 SYNCH")) << asked.Asked();
    // The frame is dropped here and not left to TearDown, so that its windows end while the server
    // connection still exists. The cleanups run in between, also before the connection goes.
    frame_.reset();
    vorla::requests::RunExitCleanups();
    vorla::DestroyServerConnection();
    // The log is a local variable while services_ lives on in the fixture, so the observer must be
    // detached before this function returns.
    services_->SetObserver(nullptr);
}

TEST_F(AdminDemoTest, PrintAndApplicationConfigurationSaveTheirChanges) {
    // What the program registers, then its frame and lists, in the application's order.
    RegisterCommonStart();
    app_ = std::make_unique<AdminApp>();
    RegisterAdminProgram();
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame());
    ASSERT_EQ(app_->LoadApplicationList(), 1);
    app_->RemoveMissingApplications();
    ASSERT_EQ(app_->LoadLanguageList(), 1);
    EXPECT_EQ(app_->LanguageCodes.front(), "ENG");
    EXPECT_NE(frame_->Text().find("Administration 20"), std::string::npos);

    // The demo server's clock: its day, at its time of day to the second.
    const long long offset = GetServerTableTime("DEMO", frame_.get());
    // The call above leaves the server's answer in the one shared request object, so the stamp can
    // be read only after it. The length is asserted first because the substr calls below rely on
    // fourteen digits.
    const std::string stamp = vorla::requests::C1402Request::Instance().ServerClock();
    ASSERT_EQ(stamp.size(), 14u);
    EXPECT_EQ(stamp.substr(0, 8), "20240315");
    // The stamp is year, month, day, hour, minute and second without separators. The tm structure
    // counts years from 1900 and months from zero, so 20240315 gives tm_year 124, tm_mon 2 and
    // tm_mday 15.
    std::tm parts{};
    parts.tm_year = std::stoi(stamp.substr(0, 4)) - 1900;
    parts.tm_mon = std::stoi(stamp.substr(4, 2)) - 1;
    parts.tm_mday = std::stoi(stamp.substr(6, 2));
    parts.tm_hour = std::stoi(stamp.substr(8, 2));
    parts.tm_min = std::stoi(stamp.substr(10, 2));
    parts.tm_sec = std::stoi(stamp.substr(12, 2));
    // Lets mktime decide whether daylight saving time applies. The zero left by the initializer
    // would claim standard time and could move the result by an hour.
    parts.tm_isdst = -1;
    // The offset is this machine's time less the server's, in seconds. Two seconds are allowed
    // because the clock runs on between the request and this line.
    EXPECT_NEAR(static_cast<double>(offset), static_cast<double>(std::time(nullptr) - std::mktime(&parts)), 2.0);

    // Only queued here; it runs inside ChooseMenuCommand below. Capturing by reference is sound
    // because that call ends before the test's variables do.
    script_->OnDialog([&](win::Dialog& d) {
        // The cast to a reference throws if another dialog opened, so the wrong window cannot be
        // worked on unnoticed.
        auto& dialog = dynamic_cast<PrintConfig&>(d);
        EXPECT_EQ(dialog.ApplicationNames(), (std::vector<std::string>{"vorlaadm", "vorlacom"}));
        CMSFlexGrid& grid = *dialog.CurrentGrid();
        // Item 0 is the first data row, without the heading. The double click goes to the middle
        // of the cell, and the keys that follow go to the editor it opens.
        const win::Rect cell = grid.GetSubItemRect(0, 6);
        testing::DoubleClickAt(grid, win::Point{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        testing::PressKey(win::vk::End);
        for (int i = 0; i < 10; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText("PRN9");
        testing::PressKey(win::vk::Return);
        // Save writes the change and leaves the dialog open, so Cancel has to follow to end it and
        // let the menu command return.
        testing::Click(*dialog.Item(PrintConfig::kSave));
        testing::Click(*dialog.Item(win::cmd::Cancel));
    });
    ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::PrintConfiguration));
    EXPECT_EQ(script_->DialogsRun(), 1);

    // Application Configuration: a value of pelvo.ini changed by keys and saved into the
    // profile's copy.
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<AppConfig&>(d);
        CMSFlexGrid& grid = *dialog.Grid();
        // Text rows count the heading as row 0, so the search starts at 1, while GetSubItemRect
        // counts data rows only. A match at row 3 is therefore item 2, hence row - 1 below. The -1
        // means not found and is stopped by the assertion.
        int row = -1;
        for (int r = 1; r < grid.GetRows() && row < 0; ++r)
            if (grid.GetTextMatrix(r, 1) == "LogSize=400")
                row = r;
        ASSERT_GT(row, 0);
        const win::Rect cell = grid.GetSubItemRect(row - 1, 1);
        testing::DoubleClickAt(grid, win::Point{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
        testing::PressKey(win::vk::End);
        // The cell shows "LogSize=400" but its editor holds only the value. On the whole text five
        // Backs and "900" would give "LogSiz900", whereas the file is expected to hold 900 under
        // the key LogSize.
        for (int i = 0; i < 5; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText("900");
        testing::PressKey(win::vk::Return);
        testing::Click(*dialog.Item(AppConfig::kSave));
        testing::Click(*dialog.Item(win::cmd::Cancel));
    });
    ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::ApplicationConfiguration));
    // The count runs on through the whole test: one for Print Configuration and one for this
    // dialog.
    EXPECT_EQ(script_->DialogsRun(), 2);
    // The default is empty, so a missing file or key yields "" and cannot pass for the saved
    // value.
    EXPECT_EQ(vorla::platform::ReadProfileString(
                  vorla::platform::ResolvePath((dir_.path() / "profile" / "pelvo" / "tab" / "pelvo.ini").string()),
                  "Loan", "LogSize", "", 100),
              "900");

    // The profile manager lists the profile the set-up wrote.
    ASSERT_TRUE(SaveProfileEntry("demo", (dir_.path() / "profile").string()));
    script_->OnDialog([&](win::Dialog& d) {
        // An ASSERT inside a handler returns from the lambda only, not from the test, which is why
        // the handlers return nothing.
        auto* list = dynamic_cast<win::ReportList*>(d.Item(ProfileConfig::kList));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->GetItemCount(), 1);
        EXPECT_EQ(list->GetItemText(0, 0), "demo");
        testing::Click(*d.Item(win::cmd::Cancel));
    });
    ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::ProfileManager));

    // Mail options: the server that a client started afterwards reads.
    script_->OnDialog([&](win::Dialog& d) {
        // Keys go to whatever has the focus, so the field must take it first. End and more Backs
        // than the text is long then empty it, whatever it held.
        d.Item(MailOptionsDlg::kServer)->SetFocus();
        testing::PressKey(win::vk::End);
        for (int i = 0; i < 40; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText("mail.demo.example");
        testing::Click(*d.Item(win::cmd::Ok));
    });
    ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::EmailSettings));
    {
        // The new PrintManager is given no server name, so the value must come from what the
        // dialog stored. The kind is process-wide and is put back at once, since the rest of the
        // test is the administration program again.
        SetProgramKind(kProgramCirculation);
        PrintManager reader(nullptr);
        EXPECT_EQ(reader.mailServer, "mail.demo.example");
        SetProgramKind(kProgramAdministration);
    }

    // The answer is queued before the close message because the question is asked while that
    // message is handled.
    script_->AnswerMessageBox(win::cmd::Yes);  // "ExitApp"
    frame_->Send(win::msg::Close, 0, 0);
    win::PumpWaitingMessages();
    EXPECT_FALSE(frame_->IsWindow());
    frame_.reset();

    PrintManager manager(nullptr);
    // Loading adds to the entries already there, so the old size is the index of the first one
    // loaded. With three entries beforehand, the edited row is entry 3. The assertion on the size
    // keeps that index in range.
    const std::size_t before = manager.SetupTable().size();
    ASSERT_TRUE(manager.LoadPrintSetupFile((dir_.path() / "profile" / "vorlaadm" / "tab" / "print.ini").string()));
    ASSERT_GT(manager.SetupTable().size(), before);
    EXPECT_EQ(manager.SetupTable()[before].targets[0], "PRN9");
    EXPECT_TRUE(script_->Unexpected().empty()) << (script_->Unexpected().empty() ? "" : script_->Unexpected()[0]);
    // Catches a queued handler or answer that no window asked for, which the other checks could
    // miss.
    EXPECT_TRUE(script_->AllUsed());
}

TEST_F(AdminDemoTest, TheLibrarySheetAddsALibraryTheClientsThenReach) {
    // The administrator works on the installation itself, so library.ini can be edited.
    ASSERT_TRUE(SetProfileDirectory(root_.string()));
    RegisterCommonStart();
    app_ = std::make_unique<AdminApp>();
    RegisterAdminProgram();
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame());
    const std::string address = "127.0.0.1:" + std::to_string(server_->Port());

    script_->OnDialog([&](win::Dialog& d) {
        auto& sheet = dynamic_cast<CLibSheet&>(d);
        EXPECT_EQ(sheet.GetPageCount(), 4);
        sheet.SetActivePage(1);
        CLibrariesPg& page = *sheet.FindPage<CLibrariesPg>();
        ASSERT_EQ(page.List()->GetItemCount(), 1);
        EXPECT_EQ(page.List()->GetItemText(0, 0), "DEMO");
        // New: the code typed into the new row's editor; its address is the last library's.
        ASSERT_TRUE(page.Bar()->PressButton(CListPage::kNew));
        // The new row's editor already has the focus, so the keys need no click. The three Backs
        // clear what it may hold before the code is typed.
        testing::PressKey(win::vk::End);
        for (int i = 0; i < 3; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText("DEMO2");
        testing::PressKey(win::vk::Return);
        // The new library takes the address of the one before it, so DEMO2 leads to the same demo
        // server. The call at the end of the test depends on this.
        EXPECT_EQ(page.List()->GetItemText(1, 1), address);
        page.Item(CLibrariesPg::kName)->SetFocus();
        testing::PressKey(win::vk::End);
        for (int i = 0; i < 5; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText("Second Demo Library");
        // Takes the focus away from the name field before OK, so a text that is taken over on loss
        // of focus is already in the row when the sheet saves.
        page.List()->SetFocus();
        testing::Click(*sheet.Item(win::cmd::Ok));
    });
    ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::LibrarySheet));
    EXPECT_EQ(script_->DialogsRun(), 1);

    // The clients' router reads the new line and a call to the new library reaches the server.
    vorla::ServiceRouter router;
    std::string server;
    // This router was built after the sheet saved, so finding DEMO2 shows that the code, address
    // and name are in the file and not only in the dialog.
    ASSERT_EQ(router.FindServer("DEMO2", server), 1);
    EXPECT_EQ(server, address);
    std::string name;
    router.FindLibraryName("DEMO2", name);
    EXPECT_EQ(name, "Second Demo Library");
    // The program's own router read library.ini at its start, as a client started now does.
    ASSERT_NE(GetServiceRouter(), nullptr);
    // The program's own router still holds the table from before DEMO2 was added. Without reading
    // it again, the call below would not know the new code.
    GetServiceRouter()->LoadLibraryTable();
    // The number of boxes is compared before and after, so a box shown earlier does not count
    // against this call.
    const std::size_t before = script_->MessageBoxes().size();
    GetServerTableTime("DEMO2", frame_.get());
    EXPECT_EQ(script_->MessageBoxes().size(), before);
    EXPECT_EQ(vorla::requests::C1402Request::Instance().ServerClock().substr(0, 8), "20240315");

    script_->AnswerMessageBox(win::cmd::Yes);  // "ExitApp"
    frame_->Send(win::msg::Close, 0, 0);
    win::PumpWaitingMessages();
    frame_.reset();
    EXPECT_TRUE(script_->Unexpected().empty()) << (script_->Unexpected().empty() ? "" : script_->Unexpected()[0]);
}

TEST_F(AdminDemoTest, LanguagesChangeAMenuTextOfPelvoAndAddALanguageWithItsDirectories) {
    RegisterCommonStart();
    app_ = std::make_unique<AdminApp>();
    RegisterAdminProgram();
    RegisterLanguageCommands();
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame());
    ASSERT_EQ(app_->LoadApplicationList(), 1);
    app_->RemoveMissingApplications();
    ASSERT_EQ(app_->LoadLanguageList(), 1);
    const auto pelvo = std::find(app_->ApplicationNames.begin(), app_->ApplicationNames.end(), "pelvo");
    ASSERT_NE(pelvo, app_->ApplicationNames.end());
    // The position in ApplicationNames serves below both as the row of the module list and as the
    // index of the kept sheet, so the three must stay in the same order.
    const int module = static_cast<int>(pelvo - app_->ApplicationNames.begin());

    // The language manager: pelvo's menu text of "DATE" in English, modified and saved.
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<MainLngManagerDlg&>(d);
        auto& modules = *dynamic_cast<win::ReportList*>(dialog.Item(MainLngManagerDlg::kModules));
        const win::Rect r = modules.GetSubItemRect(module, 0);
        testing::ClickAt(modules, win::Point{r.left + 5, (r.top + r.bottom) / 2});
        testing::Click(*dialog.Item(win::cmd::Ok));
        // The sheet is fetched from the dialog that keeps it and has no handler of its own. That
        // is why only two dialogs are counted after both commands of this test.
        CModulSheet* sheet = dialog.KeptSheet(module);
        ASSERT_NE(sheet, nullptr);
        const auto pages = sheet->ShownPages();
        // The Menu page is found by its kind and not by a fixed number, since the position depends
        // on which pages the module shows.
        for (int i = 0; i < static_cast<int>(pages.size()); ++i)
            if (pages[static_cast<std::size_t>(i)]->Spec().kind == TableKind::Menu)
                sheet->SetActivePage(i);
        CLanguagePage& menu = *sheet->Page(TableKind::Menu);
        auto& list = *dynamic_cast<win::ReportList*>(menu.Item(menu.ListId()));
        int line = -1;
        for (int i = 0; i < list.GetItemCount(); ++i)
            if (list.GetItemText(i, 0) == "DATE")
                line = i;
        ASSERT_GE(line, 0);
        // The old selection is cleared first, so that "DATE" is the only selected line when the
        // new text is typed for it.
        list.SetItemState(list.GetNextSelected(), 0, win::lvis::Selected);
        list.SetItemState(line, win::lvis::Selected, win::lvis::Selected);
        menu.Item(menu.NewFieldId(0))->SetFocus();
        testing::PressKey(win::vk::End);
        for (int i = 0; i < 10; ++i)
            testing::PressKey(win::vk::Back);
        testing::TypeText("&Calendar");
        testing::PressKey(win::vk::Return);
        testing::Click(*sheet->Item(CModulSheet::kSave));
        // Shows that Return took the typed text over and Save left nothing pending before the
        // dialog is ended.
        EXPECT_FALSE(sheet->HasUnsavedChanges());
        d.EndDialog(win::cmd::Cancel);
    });
    ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::LanguageManager));

    // Conversation languages: a two-letter language added; its directories appear.
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<CConvLngDlg&>(d);
        // The first press starts a new entry and the second, after both fields are filled, accepts
        // it. A PendingIndex of -1 then means that no unfinished entry is left.
        testing::Click(*dialog.Item(CConvLngDlg::kAdd));
        for (const auto& [id, text] : {std::pair<int, const char*>{CConvLngDlg::kCode, "FR"},
                                       std::pair<int, const char*>{CConvLngDlg::kName, "French"}}) {
            dialog.Item(id)->SetFocus();
            testing::TypeText(text);
        }
        testing::Click(*dialog.Item(CConvLngDlg::kAdd));
        EXPECT_EQ(dialog.PendingIndex(), -1);
        testing::Click(*dialog.Item(win::cmd::Cancel));
    });
    ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::ConvLng));
    EXPECT_EQ(script_->DialogsRun(), 2);
    // Each application in the list must have its own FR folder, not only the one whose table
    // records the language.
    for (const std::string& name : app_->ApplicationNames)
        EXPECT_TRUE(fs::exists(vorla::platform::ResolvePath((root_ / name / "tab" / "FR").string()))) << name;
    EXPECT_NE(vorla::test::ReadAll(vorla::platform::ResolvePath((root_ / "vorlacom" / "tab" / "conv_lng.dat").string()))
                  .find("FR  L French"),
              std::string::npos);

    script_->AnswerMessageBox(win::cmd::Yes);  // "ExitApp"
    frame_->Send(win::msg::Close, 0, 0);
    win::PumpWaitingMessages();
    frame_.reset();

    // pelvo, started afterwards, reads the new menu text.
    SetProgramKind(kProgramCirculation);
    // Made after the program kind was switched and from a new object, so the text comes from the
    // saved table and not from anything the closed frame held.
    vorla::TextTable pelvoTexts("eng");
    int status = 0;
    EXPECT_EQ(pelvoTexts.GetText("DATE", "menu.dat", &status, 0), "&Calendar");
    SetProgramKind(kProgramAdministration);
    EXPECT_TRUE(script_->Unexpected().empty()) << (script_->Unexpected().empty() ? "" : script_->Unexpected()[0]);
}

TEST_F(AdminDemoTest, TheTableEditorSavesFontIniAndATableOfTheTree) {
    RegisterCommonStart();
    app_ = std::make_unique<AdminApp>();
    RegisterAdminProgram();
    vorlaadm::tables::RegisterTableEditor();
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame());
    // Both commands depend on the table editor having been registered before the frame was made,
    // so this is checked before either is used.
    ASSERT_TRUE(frame_->CommandStateOf(admincmd::Tables).enabled);
    ASSERT_TRUE(frame_->CommandStateOf(admincmd::FontConfiguration).enabled);

    // Font configuration: Font.ini as text; one height changed and saved is what the
    // font table reads.
    ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::FontConfiguration));
    auto* fontWindow = dynamic_cast<vorlaadm::tables::CChildForTableWnd*>(win::Window::FromHandle(frame_->FontConfigurationWindow()));
    ASSERT_NE(fontWindow, nullptr);
    EXPECT_EQ(fontWindow->Text(), "Font Configuration");
    // The command stays disabled while its window is open, so there is one font window at a time.
    // Closing it sets the frame's handle back to 0, as checked below.
    EXPECT_FALSE(frame_->CommandStateOf(admincmd::FontConfiguration).enabled);
    auto* fonts = dynamic_cast<vorlaadm::tables::CTable*>(fontWindow->Editor());
    ASSERT_NE(fonts, nullptr);
    ASSERT_TRUE(fonts->IsSaved());
    std::string text = fonts->TextView().Text();
    // The blank after the key keeps a longer key with the same beginning from matching.
    const std::size_t line = text.find("WindowControls ");
    ASSERT_NE(line, std::string::npos);
    ASSERT_EQ(text.substr(line + 70, 2), "13");
    fonts->TextView().SetFocus();
    // The file has fixed columns: the height is at 70 and 71 from the start of the line, and the
    // end of the selection, 72, is not included. Replacing "13" by "15" keeps the width, so
    // nothing after it moves.
    fonts->TextView().SetSel(static_cast<int>(line + 70), static_cast<int>(line + 72));
    testing::TypeText("15");
    EXPECT_FALSE(fonts->IsSaved());
    testing::PressKey('S', win::mod::Control);
    EXPECT_TRUE(fonts->IsSaved());
    FontTable readBack(0);
    // Without this flag the test would pass when the key is missing, as the loop would then
    // compare nothing.
    bool found = false;
    for (int i = 0; i < readBack.Count(); ++i)
        if (readBack.EntryAt(i).key == "WindowControls") {
            EXPECT_EQ(readBack.EntryAt(i).height, 15);
            found = true;
        }
    EXPECT_TRUE(found);
    fontWindow->Send(win::msg::Close, 0, 0);
    EXPECT_EQ(frame_->FontConfigurationWindow(), 0u);

    // A new table window opens a table of the tree, a cell changed by keys is saved.
    win::MdiChild* child = frame_->OnTables();
    ASSERT_NE(child, nullptr);
    auto* editor = dynamic_cast<vorlaadm::tables::CTable*>(static_cast<vorlaadm::tables::CChildForTableWnd*>(child)->Editor());
    ASSERT_NE(editor, nullptr);
    const fs::path table = root_ / "vorlaadm" / "Files" / "loanperiods.tab";
    ASSERT_TRUE(fs::exists(table));
    // Queued before Ctrl+O, because the chooser asks for its answer while that key is handled.
    script_->AnswerFileChooser(table.string());
    editor->ListManager().SetFocus();
    testing::PressKey('O', win::mod::Control);
    ASSERT_TRUE(editor->IsLoaded());
    EXPECT_EQ(editor->Grid().GetItemCount(), 4);
    editor->Grid().SetFocus();
    editor->Grid().SelectCell(1, 1);
    editor->Grid().SelectCell(1, 1);
    testing::PressKey(win::vk::Back);
    testing::TypeText("10");
    testing::PressKey(win::vk::Return);
    testing::PressKey('S', win::mod::Control);
    EXPECT_TRUE(editor->IsSaved());
    // The typed 10 is stored as 010, filled with a zero to the column's width. The line ends on
    // both sides show that the record is a whole line and that the file has CR LF endings.
    EXPECT_NE(vorla::test::ReadAll(table).find("\r\nDVD  010 N 1200\r\n"), std::string::npos);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

}  // namespace
}  // namespace vorla::admin::test

// The language tools of the laid-out program: the common dictionary (34025) saves an edit
// into the tree's tables; the error navigator (34027) opens the demo's error dictionary,
// changes a text, and a new navigator finds it changed.
namespace vorla::admin::test {
namespace {

TEST_F(AdminDemoTest, TheCommonDictionaryAndTheErrorNavigatorWorkFromTheMenu) {
    // The server as the run command starts it: with the file service's folder.
    server_.reset();
    std::string whyNot;
    const std::string db = (dir_.path() / "demo.sqlite").string();
    // The folder is worked out from the database path both here and in the options below, so the
    // server serves the files prepared here. They must exist before it starts.
    ASSERT_TRUE(demo::PrepareServerFiles(database_, demo::FileFolderOf(db), whyNot)) << whyNot;
    demo::DemoServerOptions options;
    options.fileFolder = demo::FileFolderOf(db);
    server_ = std::make_unique<demo::DemoServer>(options, *services_);
    ASSERT_TRUE(server_->Start(whyNot)) << whyNot;
    // The server started anew may have another port, so library.ini is written again. This comes
    // before the application and frame are made, so they start with the new address. Both library
    // codes lead to this one server.
    const std::string address = "127.0.0.1:" + std::to_string(server_->Port());
    Write(root_ / "vorlacom" / "tab" / "library.ini",
          vorla::test::LibraryLine("Vorla Demo Library", "DEMO", address) + "\n" +
              vorla::test::LibraryLine("Vorla server tables", "VORLA", address) + "\n");
    RegisterCommonStart();
    app_ = std::make_unique<AdminApp>();
    RegisterAdminProgram();
    RegisterLanguageCommands();
    frame_ = std::make_unique<CMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame());
    ASSERT_EQ(app_->LoadApplicationList(), 1);
    app_->RemoveMissingApplications();
    ASSERT_EQ(app_->LoadLanguageList(), 1);

    // The dictionary: the first row edited and saved.
    std::string edited;
    script_->OnDialog([&](win::Dialog& d) {
        auto& dialog = dynamic_cast<CDictionaryDlg&>(d);
        // The dictionary fills after the dialog opens, so rows counted or searched before this
        // wait could be incomplete.
        dialog.WaitForLoad();
        ASSERT_GT(dialog.Dictionary().RowCount(), 10u);
        int row = -1;
        for (std::size_t r = 0; r < dialog.Dictionary().RowCount() && row < 0; ++r)
            if (dialog.Dictionary().EntryOfRow(r).text == "&Date")
                row = static_cast<int>(r);
        ASSERT_GE(row, 0);
        ASSERT_TRUE(dialog.BeginEdit(row, 0));
        dialog.InPlaceEdit()->SetText("&Date view");
        testing::PressKey(win::vk::Return);
        testing::Click(*dialog.Item(CDictionaryDlg::kSave));
        // An entry can occur in several tables; the first one's path is checked. It is copied to a
        // variable outside the handler because the dialog is gone when the file is read.
        edited = dialog.Dictionary().EntryOfRow(static_cast<std::size_t>(row)).occurrences.front().file;
        testing::Click(*dialog.Item(win::cmd::Cancel));
    });
    ASSERT_TRUE(frame_->ChooseMenuCommand(admincmd::CommonDictionary));
    // Stays empty if the handler stopped at one of its assertions, so the file check below never
    // runs without a path.
    ASSERT_FALSE(edited.empty());
    EXPECT_NE(vorla::test::ReadAll(vorla::platform::ResolvePath(edited)).find("&Date view"), std::string::npos) << edited;

    // The error navigator: one text changed on the server.
    for (int round = 0; round < 2; ++round) {
        win::MdiChild* child = frame_->OnErrorNavigator();
        ASSERT_NE(child, nullptr);
        auto* window = dynamic_cast<CChildForErrorNav*>(child);
        ASSERT_NE(window, nullptr);
        CErrorNavigator* nav = window->Navigator();
        ASSERT_NE(nav, nullptr);
        nav->WaitForLoad();
        ASSERT_EQ(nav->Texts().size(), 5u);
        if (round == 0) {
            EXPECT_EQ(nav->Texts()[2].Text, "The item is not on loan");
            // The window cannot be made smaller than 9 Cancel buttons by 5 of their heights
            // and 20 pixels each.
            const win::Rect cancel = nav->Item(win::cmd::Cancel)->WindowRect();
            EXPECT_EQ(win::MinimumTrackSize(*window).cx, 9 * cancel.Width());
            EXPECT_EQ(win::MinimumTrackSize(*window).cy, 5 * (cancel.Height() + 20));
            ASSERT_TRUE(nav->BeginEdit(2, 0));
            nav->InPlaceEdit()->SetText("The item is not lent");
            testing::PressKey(win::vk::Return);
            EXPECT_FALSE(frame_->CommandStateOf(admincmd::ErrorNavigator).enabled);  // one at a time
            // The navigator's Find on the frame's menu; Find next once a find text exists.
            EXPECT_TRUE(frame_->CommandStateOf(kCmdNavFind).enabled);
            EXPECT_FALSE(frame_->CommandStateOf(kCmdNavFindNext).enabled);
        } else {
            EXPECT_EQ(nav->Texts()[2].Text, "The item is not lent");
        }
        // The command allows one navigator at a time, so the window is destroyed and the waiting
        // messages are handled before the next round opens another.
        window->Destroy();
        win::PumpWaitingMessages();
    }
    script_->AnswerMessageBox(win::cmd::Yes);  // "ExitApp"
    frame_->Send(win::msg::Close, 0, 0);
    win::PumpWaitingMessages();
    EXPECT_TRUE(script_->Unexpected().empty()) << (script_->Unexpected().empty() ? "" : script_->Unexpected()[0]);
}

}  // namespace
}  // namespace vorla::admin::test
