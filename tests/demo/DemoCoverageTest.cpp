// Every screen of the circulation client against the demo server: the frame is
// made in this process as the program makes it, every main tab, every tree page
// and every enabled menu command is opened (dialogs run their opening requests
// and are then cancelled), and every service code and sub-function the client
// sends is recorded at the server. No request may meet "not served".
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "clientstart/ClientStart.h"
#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "pelvo/desk/DeskHistoryViews.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/ItemInfoViews.h"
#include "pelvo/desk/LoanSession.h"
#include "pelvo/desk/LoanUtilityDialogs.h"
#include "pelvo/desk/ManualTransferDlg.h"
#include "pelvo/desk/PelvoCommands.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/desk/ReturnSession.h"
#include "pelvo/desk/UserLoan.h"
#include "pelvo/desk/UserReadRoom.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/Frames.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/ServiceRecord.h"
#include "search/CorrectHeadingDlg.h"
#include "services/dialog/AServiceDlg.h"
#include "services/dialog/SrvHistoryDlg.h"
#include "services/jobmgr/JobMgrViews.h"
#include "shell/MenuResources.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "tools/wire/ServerFrame.h"

namespace vorla::demo::test {
namespace {

using namespace vorla::pelvo;
namespace win = vorla::win;

constexpr long kToday = 20240315;
constexpr const char* kVersion = "20.1";

// What the client asked for and how the server answered, by "code sub".
struct Asked {
    std::mutex mutex;
    std::map<std::string, long> statuses;  // the worst status seen
    std::set<std::string> notServed;
    std::vector<std::string> where;        // what the test was opening when each was refused
    std::string opening;
};

class DemoCoverageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        win::EnsureApplication();
        root_ = dir_.path() / "root";
        for (const char* program : {"vorlacom", "pelvo"}) {
            std::filesystem::create_directories(root_ / program);
            std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / program, root_ / program,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        std::string whyNot;
        database_ = std::make_unique<DemoDatabase>();
        ASSERT_TRUE(database_->Open((dir_.path() / "demo.sqlite").string(), "demo", whyNot)) << whyNot;
        services_ = std::make_unique<DemoServices>(*database_, kToday);
        services_->SetObserver([this](const std::string& request, const ServiceAnswer& answer) {
            requests::ServiceRecordHeader header;
            if (answer.record.size() >= static_cast<std::size_t>(requests::kHeaderLength))
                requests::UnpackLayout(header, answer.record.data());
            const std::string key = wire::RecordServiceCode(request) + " " + wire::RecordSubFunction(request);
            std::lock_guard lock(asked_.mutex);
            long& worst = asked_.statuses.try_emplace(key, header.returnStatus).first->second;
            worst = std::max(worst, header.returnStatus);
            if (header.returnStatus == kStatusNotServed && asked_.notServed.insert(key).second)
                asked_.where.push_back(key + " (" + asked_.opening + "): " + header.errorText);
        });
        DemoServerOptions options;
        server_ = std::make_unique<DemoServer>(options, *services_);
        ASSERT_TRUE(server_->Start(whyNot)) << whyNot;
        const std::string where = "127.0.0.1:" + std::to_string(server_->Port());

        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                        "\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n");
        WriteCommon("library.ini", vorla::test::LibraryLine("Vorla Demo Library", "DEMO", where) + "\n");
        std::filesystem::create_directories(root_ / "pelvo" / "tab");
        std::ofstream(root_ / "pelvo" / "tab" / "per_lib.ini", std::ios::binary) << "DEMO\n";
        WriteCommon("conv_lng.dat", "ENG L English\n");

        CloseAllSockets();
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(root_.string()));
        SetProfileName("default");
        SetClientVersion(kVersion);
        SetStaffLogin("DEMO", "demo");
        win::UseManualClock(true);
        DeskSettings::SetSoundPlayer([](const SoundSlot&) { return 1; });

        // What the program registers before it makes its frame: the common start, then
        // its own registrations.
        RegisterCommonStart();
        InstallDeskPickLists();
        RegisterReadingRoomView();
        SetMainToolBarsMode(1);
        RegisterLoanDeskViews();
        RegisterUserLoanViews();
        RegisterReturnDeskViews();
        vorla::jobmgr::RegisterJobMgrViews();
        RegisterItemInfoViews();
        RegisterHistoryLogViews();
        RegisterDeskUtility(0, [](win::Window* parent) {
            RunChangeDueDates(parent);
            return 1;
        });
        RegisterDeskUtility(1, [](win::Window* parent) {
            RunUtilLoanRenew(parent);
            return 1;
        });
        RegisterDeskUtility(4, RunManualTransferDlg);
    }

    void TearDown() override {
        frame_.reset();
        DeskSettings::SetSoundPlayer(nullptr);
        win::UseManualClock(false);
        CloseAllSockets();
        server_.reset();
        services_.reset();
        database_.reset();
        SetProfileDirectory("");
        SetInstallRoot("");
        SetMainToolBarsMode(0);
    }

    void WriteCommon(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(root_ / "vorlacom" / "tab");
        std::ofstream(root_ / "vorlacom" / "tab" / name, std::ios::binary | std::ios::trunc) << text;
    }

    void Opening(const std::string& what) {
        std::lock_guard lock(asked_.mutex);
        asked_.opening = what;
    }

    // Every page of a tree, by id.
    void OpenEveryPage(const std::string& tab, ABaseSwitchTree* tree) {
        ASSERT_NE(tree, nullptr) << tab;
        for (int id = 0; id < 400; ++id) {
            Opening(tab + " page " + std::to_string(id));
            tree->SelectItemById(id);
        }
    }

    void CollectCommands(const win::Menu& menu, std::vector<int>& ids) {
        for (int i = 0; i < menu.Count(); ++i) {
            const win::Menu::Item* item = menu.At(i);
            if (item->popup)
                CollectCommands(*item->popup, ids);
            else if (item->id != 0)
                ids.push_back(item->id);
        }
    }

    vorla::test::TempDir dir_;
    std::filesystem::path root_;
    Asked asked_;
    std::unique_ptr<DemoDatabase> database_;
    std::unique_ptr<DemoServices> services_;
    std::unique_ptr<DemoServer> server_;
    win::ScopedModalScript script_;
    std::unique_ptr<PelvoMainFrame> frame_;
};

TEST_F(DemoCoverageTest, EveryScreenOfTheCirculationClientIsServed) {
    Opening("start");
    frame_ = std::make_unique<PelvoMainFrame>();
    ASSERT_TRUE(frame_->LoadFrame());
    frame_->Move({0, 0, 1000, 640});
    // A patron and an item on the desk, so that their pages have something to show.
    Opening("patron P0001");
    frame_->ShowMainTab(PelvoMainFrame::kLoanTab, 1);
    frame_->GetUserBar()->Edit()->SetText("P0001");
    frame_->OnPatronEntered();

    const struct {
        int tab;
        const char* name;
    } tabs[] = {{PelvoMainFrame::kLoanTab, "loan"},   {PelvoMainFrame::kReturnTab, "return"},
                {PelvoMainFrame::kUserTab, "patron"}, {PelvoMainFrame::kItemTab, "item"},
                {PelvoMainFrame::kAdminTab, "admin"}, {PelvoMainFrame::kSearchTab, "search"}};
    for (const auto& tab : tabs) {
        Opening(std::string(tab.name) + " tab");
        frame_->ShowMainTab(tab.tab, 1);
        if (tab.tab == PelvoMainFrame::kUserTab) {
            frame_->LoadPatronOnUserTab("P0001");
        } else if (tab.tab == PelvoMainFrame::kItemTab) {
            Opening("item B1005");
            frame_->LoadItemOnItemTab("B1005");
        }
        if (tab.tab == PelvoMainFrame::kSearchTab)
            OpenEveryPage(tab.name, frame_->GetSearchTree());
        else
            OpenEveryPage(tab.name, frame_->Tree(tab.tab));
    }

    // Every menu command that is enabled, on the patron tab, but those that leave the
    // program, start another one or drop the connection.
    const std::set<int> leaving = {shellcmd::Exit,       shellcmd::RunMurek,      shellcmd::RunVorlaadm,
                                   shellcmd::RunCatalog, shellcmd::RunPelvo,      shellcmd::RunNorrel,
                                   shellcmd::RunGlobalExit, shellcmd::Disconnect, shellcmd::VersionCheck};
    std::vector<int> commands;
    ASSERT_NE(frame_->GetMenu(), nullptr);
    CollectCommands(*frame_->GetMenu(), commands);
    frame_->ShowMainTab(PelvoMainFrame::kUserTab, 1);
    for (int id : commands) {
        if (leaving.count(id) || (id >= shellcmd::FirstLibrary && id <= shellcmd::LastLibrary))
            continue;
        Opening("menu command " + std::to_string(id));
        frame_->UpdateCommandStates();
        frame_->ChooseMenuCommand(id);
    }

    std::string asked;
    for (const auto& [key, status] : asked_.statuses)
        asked += key + "=" + std::to_string(status) + " ";
    std::cout << "asked: " << asked << "\n";
    std::string refused;
    for (const std::string& line : asked_.where)
        refused += "\n  " + line;
    EXPECT_TRUE(asked_.notServed.empty()) << asked_.notServed.size() << " not served:" << refused;
}

}  // namespace
}  // namespace vorla::demo::test
