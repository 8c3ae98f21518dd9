#pragma once
// A main frame headless: an installation tree with the shipped English tables, the
// circulation client's folder with per_lib.ini, library LIB01 served by the stand-in
// server (and BIB02 by the same server), a stored staff login, a scripted modal runner
// and the test clock. The frame is the test client's.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "TestClientFrame.h"
#include "core/ClientUtilities.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/ShellServices.h"
#include "shell/ShellSeams.h"
#include "support/ClientSession.h"
#include "tools/wire/StandInFiles.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"
#include "support/ShippedPictures.h"

// Seams that record what the frame asked of them.
struct SeamLog {
    int transactionLogs = 0;
    int loginDialogs = 0;
    int versionDialogs = 0;
    int versionCancelDialogs = 0;
    std::vector<std::string> importedFolders;
};

class RecordingLater : public LaterServices {
  public:
    explicit RecordingLater(SeamLog& log) : log_(log) {}
    void RunTransactionLog(AMDIMainFrame&) override { ++log_.transactionLogs; }

  private:
    SeamLog& log_;
};

class RecordingCustomize : public CustomizeServices {
  public:
    explicit RecordingCustomize(SeamLog& log) : log_(log) {}
    int ImportPackage(AMDIMainFrame&, const std::string&, const std::string&, const std::string&,
                      const std::string& localDirectory, const std::string&) override {
        log_.importedFolders.push_back(localDirectory);
        return 1;
    }

  private:
    SeamLog& log_;
};

class RecordingSession : public SessionDialogs {
  public:
    explicit RecordingSession(SeamLog& log) : log_(log) {}
    int RunLoginDialog(AMDIMainFrame&) override {
        ++log_.loginDialogs;
        return 2;
    }
    int RunVersionCheckDialog(AMDIMainFrame&, int) override {
        ++log_.versionDialogs;
        return 0;
    }
    void RunVersionCheckCancelDialog(AMDIMainFrame&) override { ++log_.versionCancelDialogs; }

  private:
    SeamLog& log_;
};

// The test client's frame with its busy hold open to tests.
class ProbeFrame : public TestClientFrame {
  public:
    struct Hold {
        explicit Hold(ProbeFrame& f) : scope(f) {}
        BusyScope scope;
    };
    std::unique_ptr<Hold> HoldBusy() { return std::make_unique<Hold>(*this); }
};

class FrameFixture : public ::testing::Test {
  protected:
    static constexpr const char* kVersion = "20.1";

    void SetUp() override {
        vorla::win::EnsureApplication();
        root_ = dir_.path() / "root";
        std::filesystem::create_directories(root_ / "vorlacom" / "tab");
        std::filesystem::create_directories(root_ / "pelvo" / "tab");
        std::filesystem::copy(
            std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / "vorlacom", root_ / "vorlacom",
            std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        vorla::test::CopyShippedPictures(root_, "vorlacom");
        vorla::test::StandInOptions options;
        options.version = kVersion;
        server_ = std::make_unique<vorla::test::StandInServer>(options);
        server_->SetRawHandler(files_.Handler());
        ASSERT_TRUE(server_->Start());
        WriteCommon("vorlacom.ini",
                    std::string("[Main]\nVersion=") + kVersion + "\nCompression=0\nEncryption=0\n");
        WriteCommon("conv_lng.dat", "ENG L English\nARA R Arabic\n");
        WriteCommon("library.ini",
                    vorla::test::LibraryLine("Main Library", "LIB01", server_->ServerText()) + "\n" +
                        vorla::test::LibraryLine("Branch Library", "BIB02", server_->ServerText()) + "\n" +
                        vorla::test::LibraryLine("Versions", "PCVER", server_->ServerText()) + "\n");
        WriteProgram("per_lib.ini", "LIB01\nBIB02\n");
        for (const char* language : {"eng", "ara"}) {
            std::filesystem::create_directories(root_ / "pelvo" / "tab" / language);
            std::ofstream(root_ / "pelvo" / "tab" / language / "toolbar.dat", std::ios::binary)
                << Line("BUTTON_COUNT", "1") << Line("EXIT", "0");
        }

        vorla::CloseAllSockets();
        SetProgramKind(kProgramCirculation);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(root_.string()));
        SetProfileName("default");
        SetClientVersion(kVersion);
        SetStaffLogin("CLERK", "SECRET");
        vorla::SetMainToolBarsMode(0);
        vorla::win::UseManualClock(true);
        SetLaterServices(std::make_unique<RecordingLater>(log_));
        SetCustomizeServices(std::make_unique<RecordingCustomize>(log_));
        SetSessionDialogs(std::make_unique<RecordingSession>(log_));
        ReplyMenuFile("");
    }

    void TearDown() override {
        frame_.reset();
        SetLaterServices(nullptr);
        SetCustomizeServices(nullptr);
        SetSessionDialogs(nullptr);
        vorla::win::UseManualClock(false);
        vorla::CloseAllSockets();
        server_->Stop();
        SetProfileDirectory("");
        SetInstallRoot("");
    }

    // Creates the frame through its whole start-up road.
    bool StartFrame() {
        frame_ = std::make_unique<ProbeFrame>();
        return frame_->LoadFrame();
    }

    static std::string Line(std::string key, const std::string& text) {
        key.resize(41, ' ');
        return key + text + "\n";
    }
    void WriteCommon(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "vorlacom" / "tab" / name, std::ios::binary | std::ios::trunc) << text;
    }
    void WriteProgram(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "pelvo" / "tab" / name, std::ios::binary | std::ios::trunc) << text;
    }

    template <class R>
    void Reply(const std::string& sub, std::function<void(R&)> fill) {
        R r;
        r.Clear();
        fill(r);
        r.Pack();
        server_->SetReply(std::string(R::kServiceCode), sub,
                          vorla::test::ScriptedReply::FromRecord(r.Image()));
    }
    // C0171 answers with a menu file of this text (empty: no menu file at all).
    void ReplyMenuFile(const std::string& text) {
        Reply<vorla::requests::C0171Record>("", [&](vorla::requests::C0171Record& r) {
            r.definitionPath = text.empty() ? "" : "/srv/menu/pelvo.txt";
        });
        if (!text.empty())
            files_.ServeFile("/srv/menu/pelvo.txt", text);
    }
    std::vector<std::string> ServiceCodes() const {
        std::vector<std::string> codes;
        for (const auto& r : server_->Requests()) codes.push_back(r.serviceCode + " " + r.subFunction);
        return codes;
    }

    vorla::test::TempDir dir_;
    std::filesystem::path root_;
    std::unique_ptr<vorla::test::StandInServer> server_;
    vorla::wire::StandInFiles files_;
    SeamLog log_;
    vorla::win::ScopedModalScript script_;
    std::unique_ptr<ProbeFrame> frame_;
};
