#pragma once
// The ground the in-process client tests stand on: an installation root made from
// the shipped resources, a demo server on a temporary database, the client's
// settings pointing at it and the session values a logged-in client holds. The
// fixtures above it choose the server's options, the settings files they add and
// what the program registers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "pelvo/desk/DeskSettings.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "support/ClientSession.h"
#include "support/TempDir.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"
#include "support/ShippedPictures.h"

namespace vorla::demo::test {

class DemoClientFixture : public ::testing::Test {
  protected:
    // The installation root and the demo database with its services; wrap in
    // ASSERT_NO_FATAL_FAILURE.
    void OpenInstallation(long today) {
        win::EnsureApplication();
        root_ = dir_.path() / "root";
        for (const char* program : {"vorlacom", "pelvo"}) {
            std::filesystem::create_directories(root_ / program);
            std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / program, root_ / program,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        }
        vorla::test::CopyShippedPictures(root_);
        std::string whyNot;
        database_ = std::make_unique<DemoDatabase>();
        ASSERT_TRUE(database_->Open(DatabasePath(), "demo", whyNot)) << whyNot;
        services_ = std::make_unique<DemoServices>(*database_, today);
    }

    // The server on a free port, and the client's settings for it: vorlacom.ini,
    // library.ini (the library DEMO and, as the demo set-up writes it, the version
    // server PCVER on the same port when `versionServer`) and the program's library
    // list. Wrap in ASSERT_NO_FATAL_FAILURE.
    void StartServer(const DemoServerOptions& options, const char* version, bool versionServer = false) {
        std::string whyNot;
        server_ = std::make_unique<DemoServer>(options, *services_);
        ASSERT_TRUE(server_->Start(whyNot)) << whyNot;
        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + version +
                                        "\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n"
                                        // The reporting centre's page opens in a browser that shows nothing.
                                        "Browser=true\n");
        std::string libraries = vorla::test::LibraryLine("Vorla Demo Library", "DEMO", ServerAddress()) + "\n";
        if (versionServer)
            libraries += vorla::test::LibraryLine("Versions", "PCVER", ServerAddress()) + "\n";
        WriteCommon("library.ini", libraries);
        std::filesystem::create_directories(root_ / "pelvo" / "tab");
        std::ofstream(root_ / "pelvo" / "tab" / "per_lib.ini", std::ios::binary) << "DEMO\n";
    }

    // The session values of the circulation client logged in as DEMO, on the manual
    // clock, with sounds recorded rather than played. Wrap in ASSERT_NO_FATAL_FAILURE.
    void EnterSession(const char* version) {
        CloseAllSockets();
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(root_.string()));
        SetProfileName("default");
        SetClientVersion(version);
        SetStaffLogin("DEMO", "demo");
        win::UseManualClock(true);
        pelvo::DeskSettings::SetSoundPlayer([](const pelvo::SoundSlot&) { return 1; });
    }

    void TearDown() override {
        frame_.reset();
        pelvo::DeskSettings::SetSoundPlayer(nullptr);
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

    std::string DatabasePath() const { return (dir_.path() / "demo.sqlite").string(); }
    std::string ServerAddress() const { return "127.0.0.1:" + std::to_string(server_->Port()); }

    vorla::test::TempDir dir_;
    std::filesystem::path root_;
    std::unique_ptr<DemoDatabase> database_;
    std::unique_ptr<DemoServices> services_;
    std::unique_ptr<DemoServer> server_;
    std::unique_ptr<pelvo::PelvoMainFrame> frame_;
};

}  // namespace vorla::demo::test
