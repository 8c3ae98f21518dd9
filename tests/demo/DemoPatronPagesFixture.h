#pragma once
// The circulation client's frame with its patron records in this process against the
// demo server, its files prepared, and what the server stored read back from its database.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "demo/DemoClientFixture.h"
#include "pelvo/desk/PelvoMainFrame.h"
#include "pelvo/patrons/PatronRecords.h"
#include "platform/win/ScriptedRunner.h"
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

    win::ScopedModalScript script_;
};

}  // namespace vorla::demo::test
