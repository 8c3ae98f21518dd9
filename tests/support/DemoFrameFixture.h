#pragma once
// A client's main frame made in this process against a demo server started here: the
// steps the in-process demo frame tests share (lay out the programs' resources, start
// the server, write the common settings, enter the program's session and leave it
// again). Each step asserts; call them under ASSERT_NO_FATAL_FAILURE. The test target
// defines VORLA_TEST_RESOURCES_DIR and links the demo server and the client start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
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
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/Frames.h"
#include "requests/ServiceRecord.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "support/ShippedPictures.h"
#include "tools/wire/ServerFrame.h"

namespace vorla::test {

// What a client asked the demo server for and how it was answered, by "code sub": the
// worst status of each, and the requests the demo does not serve with what the test
// was opening when they came.
struct DemoAskedLog {
    std::mutex mutex;
    std::map<std::string, long> statuses;
    std::set<std::string> notServed;
    std::vector<std::string> where;
    std::string opening;

    void Opening(const std::string& what) {
        std::lock_guard lock(mutex);
        opening = what;
    }
    // The refused requests, one a line (empty when every request was served).
    std::string Refused() {
        std::lock_guard lock(mutex);
        std::string text;
        for (const std::string& line : where) text += "\n  " + line;
        return text;
    }
    std::string Asked() {
        std::lock_guard lock(mutex);
        std::string text;
        for (const auto& [key, status] : statuses) text += key + "=" + std::to_string(status) + " ";
        return text;
    }
};

// Every request `services` answers from now on goes into `log`.
inline void WatchDemoRequests(vorla::demo::DemoServices& services, DemoAskedLog& log) {
    services.SetObserver([&log](const std::string& request, const vorla::demo::ServiceAnswer& answer) {
        vorla::requests::ServiceRecordHeader header;
        if (answer.record.size() >= static_cast<std::size_t>(vorla::requests::kHeaderLength))
            vorla::requests::UnpackLayout(header, answer.record.data());
        const std::string key = vorla::wire::RecordServiceCode(request) + " " + vorla::wire::RecordSubFunction(request);
        std::lock_guard lock(log.mutex);
        long& worst = log.statuses.try_emplace(key, header.returnStatus).first->second;
        worst = std::max(worst, header.returnStatus);
        if (header.returnStatus == vorla::demo::kStatusNotServed && log.notServed.insert(key).second)
            log.where.push_back(key + " (" + log.opening + "): " + header.errorText);
    });
}

// The command ids of a menu and its pop-ups, in order.
inline void CollectMenuCommands(const vorla::win::Menu& menu, std::vector<int>& ids) {
    for (int i = 0; i < menu.Count(); ++i) {
        const vorla::win::Menu::Item* item = menu.At(i);
        if (item->popup)
            CollectMenuCommands(*item->popup, ids);
        else if (item->id != 0)
            ids.push_back(item->id);
    }
}

class DemoFrameFixture : public ::testing::Test {
  protected:
    // The programs' resource folders copied below root_.
    void LayOutPrograms(std::initializer_list<const char*> programs) {
        vorla::win::EnsureApplication();
        root_ = dir_.path() / "root";
        for (const char* program : programs) {
            std::filesystem::create_directories(root_ / program);
            std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / program, root_ / program,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
            vorla::test::CopyShippedPictures(root_, program);
        }
    }
    // A fresh demo database answered on a free port as of `today`; with `files` the
    // server also hands out the database's files.
    void StartDemoServer(long today, bool files) {
        std::string whyNot;
        database_ = std::make_unique<vorla::demo::DemoDatabase>();
        const std::string path = (dir_.path() / "demo.sqlite").string();
        ASSERT_TRUE(database_->Open(path, "demo", whyNot)) << whyNot;
        services_ = std::make_unique<vorla::demo::DemoServices>(*database_, today);
        vorla::demo::DemoServerOptions options;
        if (files) {
            options.fileFolder = vorla::demo::FileFolderOf(path);
            ASSERT_TRUE(vorla::demo::PrepareServerFiles(*database_, options.fileFolder, whyNot)) << whyNot;
        }
        server_ = std::make_unique<vorla::demo::DemoServer>(options, *services_);
        ASSERT_TRUE(server_->Start(whyNot)) << whyNot;
    }
    // Every request the server answers from now on goes into asked_.
    void WatchRequests() { WatchDemoRequests(*services_, asked_); }
    static void CollectCommands(const vorla::win::Menu& menu, std::vector<int>& ids) { CollectMenuCommands(menu, ids); }
    std::string ServerAddress() const { return "127.0.0.1:" + std::to_string(server_->Port()); }
    void WriteCommonSettings() {
        Write(root_ / "vorlacom" / "tab" / "vorlacom.ini",
              "[Main]\nVersion=20.1\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n"
              // The browser the reporting centre's page opens in: one that shows nothing.
              "Browser=true\n");
    }
    // The cataloguing client's profile against the demo server: its libraries (DEMO,
    // the administrative DEMOA and, with `versionServer`, the version server PCVER),
    // English and Arabic with the English tables copied for Arabic, DEMO as its own
    // library and `catalogIni` as its settings.
    void WriteCatalogDemoProfile(const std::string& catalogIni = "[OffLine]\nOffLine=N\n",
                                 bool versionServer = true) {
        const std::string where = ServerAddress();
        std::string libraries = LibraryLine("Vorla Demo Library", "DEMO", where) + "\n" +
                                LibraryLine("Vorla Demo Administration", "DEMOA", where) + "\n";
        if (versionServer)
            libraries += LibraryLine("Versions", "PCVER", where) + "\n";
        Write(root_ / "vorlacom" / "tab" / "library.ini", libraries);
        Write(root_ / "vorlacom" / "tab" / "conv_lng.dat", "ENG L English\nARA R Arabic\n");
        Write(root_ / "catalog" / "tab" / "per_lib.ini", "DEMO\n");
        Write(root_ / "catalog" / "tab" / "catalog.ini", catalogIni);
        for (const char* program : {"vorlacom", "catalog"})
            std::filesystem::copy(
                root_ / program / "tab" / "eng", root_ / program / "tab" / "ara",
                std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
    }
    // The program's session as the demo staff member, on the manual clock.
    void EnterSession(int programKind) {
        vorla::CloseAllSockets();
        SetProgramKind(programKind);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(root_.string()));
        SetProfileName("default");
        SetClientVersion("20.1");
        SetStaffLogin("DEMO", "demo");
        vorla::win::UseManualClock(true);
        RegisterCommonStart();
    }
    // Undoes EnterSession and StartDemoServer; the frame is gone by then.
    void LeaveSession() {
        vorla::win::UseManualClock(false);
        vorla::CloseAllSockets();
        server_.reset();
        services_.reset();
        database_.reset();
        SetProfileDirectory("");
        SetInstallRoot("");
        vorla::SetMainToolBarsMode(0);
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }

    vorla::test::TempDir dir_;
    std::filesystem::path root_;
    std::unique_ptr<vorla::demo::DemoDatabase> database_;
    std::unique_ptr<vorla::demo::DemoServices> services_;
    std::unique_ptr<vorla::demo::DemoServer> server_;
    DemoAskedLog asked_;
};

}  // namespace vorla::test
