#pragma once
// The circulation client's frame in this process against a demo server on a
// temporary database, made as the program makes it (every view, dialog and
// pick list registered), with every request recorded at the server by service
// code and sub-function.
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
#include "search/SearchBrief.h"
#include "search/SearchBrowse.h"
#include "search/SearchFind.h"
#include "search/SearchFull.h"
#include "search/SearchTreePageSet.h"
#include "services/dialog/AServiceDlg.h"
#include "services/dialog/SrvHistoryDlg.h"
#include "services/jobmgr/JobMgrViews.h"
#include "shell/MenuResources.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"
#include "demo/DemoClientFixture.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "tools/wire/ServerFrame.h"

namespace vorla::demo::test {

using namespace vorla::pelvo;
namespace win = vorla::win;

inline constexpr long kFrameToday = 20240315;
inline constexpr const char* kFrameVersion = "20.1";

// What the client asked for and how the server answered, by "code sub".
struct Asked {
    std::mutex mutex;
    std::map<std::string, long> statuses;  // the worst status seen
    std::set<std::string> notServed;
    std::vector<std::string> where;        // what the test was opening when each was refused
    std::string opening;
};

class DemoFrameFixture : public DemoClientFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenInstallation(kFrameToday));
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
        std::string whyNot;
        DemoServerOptions options;
        options.fileFolder = FileFolderOf(DatabasePath());
        ASSERT_TRUE(PrepareServerFiles(*database_, options.fileFolder, whyNot)) << whyNot;
        ASSERT_NO_FATAL_FAILURE(StartServer(options, kFrameVersion));
        // The search forms' database list, as the set-up program writes it.
        std::ofstream(root_ / "pelvo" / "tab" / "SearBase.dat", std::ios::binary)
            << "Demo Library Catalogue     DEMO01               DEMO   \n";
        WriteCommon("conv_lng.dat", "ENG L English\nARA R Arabic\n");
        // The right-to-left language reads the English tables.
        for (const char* program : {"vorlacom", "pelvo"}) {
            const auto tab = root_ / program / "tab";
            if (std::filesystem::exists(tab / "eng"))
                std::filesystem::copy(tab / "eng", tab / "ara",
                                      std::filesystem::copy_options::recursive |
                                          std::filesystem::copy_options::skip_existing);
        }
        ASSERT_NO_FATAL_FAILURE(EnterSession(kFrameVersion));

        // What the program registers before it makes its frame: the common start, then
        // its own registrations.
        RegisterCommonStart();
        RegisterPelvoProgram();
    }

    void StartFrame() {
        Opening("start");
        frame_ = std::make_unique<PelvoMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1100, 700});
    }

    void Opening(const std::string& what) {
        std::lock_guard lock(asked_.mutex);
        asked_.opening = what;
    }

    // The search tab's find form with a search by one word run on the first
    // database; wrap the call in ASSERT_NO_FATAL_FAILURE.
    void RunWordSearch(const std::string& word, SearchTreePageSet*& search, SearchFind*& find) {
        search = dynamic_cast<SearchTreePageSet*>(frame_->SearchPages());
        ASSERT_NE(search, nullptr);
        frame_->ShowMainTab(PelvoMainFrame::kSearchTab, 1);
        search->ShowFind(SearchTreePageSet::kFindPage);
        find = search->FindForm();
        ASSERT_NE(find, nullptr);
        Opening("search find");
        find->SelectBase(SearchFind::kBase, 0);
        find->SwitchToScreen(find->Screens().simple);
        find->SetTextOf(SearchFind::kLineEdits[0], SearchFind::kLineUEdits[0], word);
        find->RunSearch();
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

    Asked asked_;
    win::ScopedModalScript script_;
};

}  // namespace vorla::demo::test
