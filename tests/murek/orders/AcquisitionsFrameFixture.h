#pragma once
// The acquisitions client's frame headless: an installation tree with the shipped
// English tables of vorlacom and murek, libraries LIB01 and BIB02 served by the
// stand-in server, a stored staff login, a scripted modal runner and C0101 answering
// with the related libraries BIB01 and BIB02. For the later form tests as well.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <cstdio>

#include "core/ClientUtilities.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "murek/orders/AcquisitionsMainFrame.h"
#include "murek/requests/OrderLookupRequests.h"
#include "murek/requests/SerialFindRequests.h"
#include "requests/ItemLookupServices.h"
#include "platform/win/Application.h"
#include "platform/win/Clock.h"
#include "platform/win/ScriptedRunner.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/StandInServiceFixture.h"
#include "support/TempDir.h"

class AcquisitionsFrameFixture : public ::testing::Test {
  protected:
    static constexpr const char* kVersion = "20.1";

    void SetUp() override {
        vorla::win::EnsureApplication();
        root_ = dir_.path() / "root";
        std::filesystem::create_directories(root_ / "vorlacom");
        std::filesystem::create_directories(root_ / "murek");
        for (const char* program : {"vorlacom", "murek"})
            std::filesystem::copy(std::filesystem::path(VORLA_TEST_RESOURCES_DIR) / program, root_ / program,
                                  std::filesystem::copy_options::recursive |
                                      std::filesystem::copy_options::overwrite_existing);
        vorla::test::StandInOptions options;
        options.version = kVersion;
        server_ = std::make_unique<vorla::test::StandInServer>(options);
        ASSERT_TRUE(server_->Start());
        WriteCommon("vorlacom.ini", std::string("[Main]\nVersion=") + kVersion +
                                        "\nCompression=0\nEncryption=0\nActivateSplashWindow=N\n");
        WriteCommon("library.ini", vorla::test::LibraryLine("Main Library", "LIB01", server_->ServerText()) + "\n" +
                                       vorla::test::LibraryLine("Branch Library", "BIB02", server_->ServerText()) +
                                       "\n");
        WriteProgram("per_lib.ini", "LIB01\nBIB02\n");
        WriteCommon("conv_lng.dat", "ENG L English\nARA R Arabic\n");
        vorla::CloseAllSockets();
        SetProgramKind(kProgramAcquisitions);
        ASSERT_TRUE(SetInstallRoot(root_.string()));
        ASSERT_TRUE(SetProfileDirectory(root_.string()));
        SetProfileName("default");
        SetClientVersion(kVersion);
        SetStaffLogin("CLERK", "SECRET");
        vorla::murek::RegisterMurekProgram();
        vorla::win::UseManualClock(true);
        Reply<vorla::requests::C0101Record>("", [](vorla::requests::C0101Record& r) {
            r.header.subFunction = "ABCD";
            r.subLibraryCount = 2;
            r.subLibraries[0] = "BIB01";
            r.subLibraries[1] = "BIB02";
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
        frame_ = std::make_unique<vorla::murek::AcquisitionsMainFrame>();
        if (!frame_->LoadFrame())
            return false;
        frame_->Move({0, 0, 1000, 640});
        return true;
    }

    // The administrative record linked to a bibliographic one (C0102 "ADM").
    void AdmReply(long document) {
        char number[16];
        std::snprintf(number, sizeof number, "%09ld", document);
        Reply<vorla::requests::C0102Record>("ADM", [&](vorla::requests::C0102Record& r) {
            r.entryCount = 2;
            r.entries = vorla::test::Entries({"HEADING", std::string("000 ") + number});
        });
    }
    // The order C0506 returns (either sub-function).
    void OrderReply(long document, const char* type, const char* text) {
        for (const char* sub : {"ORDER", "DOC"})
            Reply<vorla::murek::C0506Record>(sub, [&](vorla::murek::C0506Record& r) {
                r.documentNumber = document;
                r.orderNumber = "ORD-" + std::to_string(document);
                r.orderType = type;
                r.description = text;
            });
    }
    void SerialReply(long document, const char* text) {
        for (const char* sub : {"DOC", "ITEM"})
            Reply<vorla::murek::C0339Record>(sub, [&](vorla::murek::C0339Record& r) {
                r.documentNumber = document;
                r.description = text;
            });
    }
    vorla::murek::AcquisitionsSession& Session() { return frame_->Session(); }

    void WriteCommon(const std::string& name, const std::string& text) {
        std::ofstream(root_ / "vorlacom" / "tab" / name, std::ios::binary | std::ios::trunc) << text;
    }
    void WriteProgram(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(root_ / "murek" / "tab");
        std::ofstream(root_ / "murek" / "tab" / name, std::ios::binary | std::ios::trunc) << text;
    }
    template <class R>
    void Reply(const std::string& sub, std::function<void(R&)> fill) {
        R r;
        r.Clear();
        fill(r);
        r.Pack();
        server_->SetReply(std::string(R::kServiceCode), sub, vorla::test::ScriptedReply::FromRecord(r.Image()));
    }
    void Status(const std::string& code, const std::string& sub, int status) {
        vorla::test::ReturnFields fields;
        fields.status = status;
        fields.errorText = "refused";
        server_->SetReply(code, sub, vorla::test::ScriptedReply::WithReturn(fields));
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

    vorla::test::TempDir dir_;
    std::filesystem::path root_;
    std::unique_ptr<vorla::test::StandInServer> server_;
    vorla::win::ScopedModalScript script_;
    std::unique_ptr<vorla::murek::AcquisitionsMainFrame> frame_;
};
