#pragma once
// A client's frame headless: an installation tree with the shipped English tables of
// vorlacom and the program, libraries LIB01 and BIB02 served by the stand-in server, a
// stored staff login, a scripted modal runner and C0101 answering with two related
// libraries. The test target defines VORLA_TEST_RESOURCES_DIR.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"
#include "support/ShippedPictures.h"

namespace vorla::test {

template <class Frame>
class ClientFrameFixture : public ::testing::Test {
  protected:
    static constexpr const char* kVersion = "20.1";

    // `program`'s tables beside vorlacom's, the session of `programKind`, and C0101
    // listing `subLibrary1` and `subLibrary2`.
    ClientFrameFixture(std::string program, int programKind, std::string subLibrary1, std::string subLibrary2)
        : program_(std::move(program)),
          programKind_(programKind),
          subLibraries_{std::move(subLibrary1), std::move(subLibrary2)} {}

    // The program's own set-up, after the login is stored and before the clock is manual.
    virtual void SetUpProgram() {}

    void SetUp() override {
        vorla::win::EnsureApplication();
        root_ = dir_.path() / "root";
        std::filesystem::create_directories(root_ / "vorlacom");
        std::filesystem::create_directories(root_ / program_);
        for (const std::string& program : {std::string("vorlacom"), program_}) {
            std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / program, root_ / program,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
            vorla::test::CopyShippedPictures(root_, program);
        }
        StandInOptions options;
        options.version = kVersion;
        options.compression = compression_;
        server_ = std::make_unique<StandInServer>(options);
        ASSERT_TRUE(server_->Start());
        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                        "\nCompression=" + std::to_string(compression_) +
                                        "\nEncryption=0\nActivateSplashWindow=N\n");
        WriteCommon("library.ini", LibraryLine("Main Library", "LIB01", server_->ServerText()) + "\n" +
                                       LibraryLine("Branch Library", "BIB02", server_->ServerText()) + "\n");
        WriteProgram("per_lib.ini", "LIB01\nBIB02\n");
        WriteCommon("conv_lng.dat", "ENG L English\nARA R Arabic\n");
        vorla::CloseAllSockets();
        SetProgramKind(programKind_);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(root_.string()));
        SetProfileName("default");
        SetClientVersion(kVersion);
        SetStaffLogin("CLERK", "SECRET");
        SetUpProgram();
        vorla::win::UseManualClock(true);
        Reply<vorla::requests::C0101Record>("", [this](vorla::requests::C0101Record& r) {
            r.header.subFunction = "ABCD";
            r.subLibraryCount = 2;
            r.subLibraries[0] = subLibraries_[0];
            r.subLibraries[1] = subLibraries_[1];
        });
    }

    void TearDown() override {
        frame_.reset();
        vorla::win::UseManualClock(false);
        vorla::CloseAllSockets();
        server_->Stop();
        SetProfileDirectory("");
        SetInstallRoot("");
        vorla::SetMainToolBarsMode(0);
    }

    bool StartFrame() {
        frame_ = std::make_unique<Frame>();
        if (!frame_->LoadFrame())
            return false;
        frame_->Move({0, 0, 1000, 640});
        return true;
    }

    void WriteCommon(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "vorlacom" / "tab" / name, std::ios::binary | std::ios::trunc) << text;
    }
    void WriteProgram(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(root_ / program_ / "tab");
        std::ofstream(root_ / program_ / "tab" / name, std::ios::binary | std::ios::trunc) << text;
    }
    template <class R>
    void Reply(const std::string& sub, std::function<void(R&)> fill) {
        R r;
        r.Clear();
        fill(r);
        r.Pack();
        server_->SetReply(std::string(R::kServiceCode), sub, ScriptedReply::FromRecord(r.Image()));
    }
    void Status(const std::string& code, const std::string& sub, int status) {
        ReturnFields fields;
        fields.status = status;
        fields.errorText = "refused";
        server_->SetReply(code, sub, ScriptedReply::WithReturn(fields));
    }
    template <class R>
    std::unique_ptr<R> SentLast(const std::string& code) const {
        auto r = std::make_unique<R>();
        for (const auto& request : server_->Requests())
            if (request.serviceCode == code) {
                r->SetImage(request.request);
                r->Unpack();
            }
        return r;
    }
    int CountSent(const std::string& code) const {
        int n = 0;
        for (const auto& request : server_->Requests()) n += request.serviceCode == code ? 1 : 0;
        return n;
    }

    TempDir dir_;
    std::filesystem::path root_;
    std::unique_ptr<StandInServer> server_;
    // The transport's compression mode on both sides; set before SetUp. Off unless a
    // test or benchmark asks for the installed default (3) or another mode.
    int compression_ = 0;
    vorla::win::ScopedModalScript script_;
    std::unique_ptr<Frame> frame_;

  private:
    std::string program_;
    int programKind_;
    std::string subLibraries_[2];
};

}  // namespace vorla::test
