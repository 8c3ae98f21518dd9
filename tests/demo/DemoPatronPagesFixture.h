#pragma once
// The circulation client's frame with its patron records in this process against the
// demo server, its files prepared, and what the server stored read back from its database.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "demo/DemoClientFixture.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/patrons/PatronRecords.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "print/PrintManager.h"
#include "print/jobs/PrintJobRunner.h"
#include "tools/demo/DemoDatabase.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServer.h"
#include "tools/demo/DemoServices.h"

namespace vorla::demo::test {

class DemoPatronPagesFixture : public DemoClientFixture {
  protected:
    static constexpr long kToday = 20240315;
    static constexpr const char* kVersion = "20.1";

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(OpenInstallation(kToday));
        // The printing program of a desk's installation, writing PDF files instead of
        // printing.
        std::filesystem::create_directories(root_ / "vorlacom" / "bin");
        std::filesystem::copy_file(VORLA_HTMLPRINT_PROGRAM, root_ / "vorlacom" / "bin" / "htmlprint",
                                   std::filesystem::copy_options::overwrite_existing);
        std::ofstream(root_ / "vorlacom" / "bin" / "htmlprint.ini")
            << "[Output]\nPdfFolder=" << Printed().string() << "\n";
        DemoServerOptions options;
        options.fileFolder = FileFolderOf(DatabasePath());
        std::string whyNot;
        ASSERT_TRUE(PrepareServerFiles(*database_, options.fileFolder, whyNot)) << whyNot;
        ASSERT_NO_FATAL_FAILURE(StartServer(options, kVersion));
        WriteCommon("conv_lng.dat", "ENG L English\n");
        ASSERT_NO_FATAL_FAILURE(EnterSession(kVersion));
        pelvo::RegisterPelvoProgram();
        pelvo::RegisterPatronRecords();
        frame_ = std::make_unique<pelvo::PelvoMainFrame>();
        ASSERT_TRUE(frame_->LoadFrame());
        frame_->Move({0, 0, 1000, 640});
    }

    // One value of the server's database, opened anew as a restarted server would;
    // "<none>" without a row.
    std::string Stored(const std::string& sql, const std::vector<SqlValue>& params) {
        DemoDatabase again;
        std::string whyNot;
        EXPECT_TRUE(again.Open(DatabasePath(), "demo", whyNot)) << whyNot;
        auto row = again.QueryOne(sql, params);
        return row ? (*row)[0].AsText() : std::string("<none>");
    }

    std::filesystem::path Printed() const { return dir_.path() / "printed"; }
    // The text of every page printed so far, once the print jobs queued are done.
    std::string PrintedText() {
        auto* runner =
            GetPrintManager() ? dynamic_cast<PrintJobRunner*>(GetPrintManager()->GetJobRunner()) : nullptr;
        EXPECT_NE(runner, nullptr);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (runner != nullptr && !runner->Idle() && std::chrono::steady_clock::now() < deadline) {
            win::PumpWaitingMessages();
            std::this_thread::yield();
        }
        EXPECT_TRUE(runner == nullptr || runner->Idle());
        while (win::PumpWaitingMessages()) {
        }
        std::string text;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(Printed(), ec)) {
            const std::string command = "pdftotext -q '" + entry.path().string() + "' -";
            if (FILE* pipe = ::popen(command.c_str(), "r")) {
                char buffer[4096];
                std::size_t n;
                while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, n);
                ::pclose(pipe);
            }
        }
        return text;
    }

    win::ScopedModalScript script_;
};

}  // namespace vorla::demo::test
