// The server's clock through C1402 "SYNCH" on the stand-in server, through the real
// router: the error tables asked under "VORLA", the offset, and a failure shown as an
// error with 0.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "core/LanguageList.h"
#include "core/TextTable.h"
#include "platform/win/Application.h"
#include "platform/win/ScriptedRunner.h"
#include "support/StandInServiceFixture.h"
#include "vorlaadm/config/AdminOperations.h"
#include "vorlaadm/tables/requests/TableServices.h"

namespace vorla::admin::test {
namespace {

using vorla::requests::C1402Record;

class ServerTimeTest : public vorla::test::StandInServiceFixture {
  protected:
    void SetUp() override {
        vorla::test::StandInServiceFixture::SetUp();
        vorla::win::EnsureApplication();
        CopyTables(VORLA_TEST_RESOURCES_DIR);
        // Appended, so the copied tables keep their other libraries; copying after this step could
        // overwrite the line.
        std::ofstream(dir.path() / "root" / "vorlacom" / "tab" / "library.ini", std::ios::binary | std::ios::app)
            << vorla::test::LibraryLine("Server tables", "VORLA", server.ServerText()) << "\n";
        // Resetting first ends the old router before the new one is built; a plain assignment
        // would have both alive for a moment.
        router.reset();  // the router reads library.ini when it is made
        router = std::make_unique<ServiceRouter>();
        texts_ = std::make_unique<vorla::TextTable>("eng");
        vorla::SetTextTable(texts_.get());
    }
    void TearDown() override {
        // texts_ is destroyed only after TearDown, so the global pointer is cleared here and
        // cannot dangle.
        vorla::SetTextTable(nullptr);
        vorla::test::StandInServiceFixture::TearDown();
    }
    // A stamp of the local time `secondsAgo` seconds before now.
    static std::string StampBefore(long secondsAgo) {
        // Gives 14 digits in local time, the form the server sends: 3600 at 15:30:00 gives a stamp
        // ending in 143000.
        const std::time_t then = std::time(nullptr) - secondsAgo;
        std::tm parts{};
        localtime_r(&then, &parts);
        char text[32];
        std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &parts);
        return text;
    }

    std::unique_ptr<vorla::TextTable> texts_;
    vorla::win::ScopedModalScript script_;
};

TEST_F(ServerTimeTest, TheErrorTablesAreAskedUnderVorlaAndTheOffsetIsLocalMinusServer) {
    const std::string stamp = StampBefore(3600);
    Reply<C1402Record>("SYNCH", [&](C1402Record& r) { r.timeStamp = stamp; });
    const long long offset = GetServerTableTime("VORLA_ERRORS", nullptr);
    // A server one hour behind gives a positive 3600. The tolerance covers stamps cut to whole
    // seconds and a clock that ticks between making the stamp and the call.
    EXPECT_NEAR(static_cast<double>(offset), 3600.0, 2.0);
    const auto sent = Sent<C1402Record>(0);
    EXPECT_EQ(sent->header.libraryCode, "VORLA");
    EXPECT_EQ(sent->header.subFunction, "SYNCH");
    EXPECT_EQ(sent->library, "VORLA");
    EXPECT_EQ(vorla::requests::C1402Request::Instance().ServerClock(), stamp);
    EXPECT_TRUE(script_->MessageBoxes().empty());
}

TEST_F(ServerTimeTest, FailuresAndStampsThatAreNoTimeGiveZero) {
    // Right length, but the month is no number; like the empty stamp below, it gives 0 without a
    // message box.
    Reply<C1402Record>("SYNCH", [](C1402Record& r) { r.timeStamp = "2024XX15120000"; });
    EXPECT_EQ(GetServerTableTime("LIB01", nullptr), 0);
    Reply<C1402Record>("SYNCH", [](C1402Record& r) { r.timeStamp = ""; });
    EXPECT_EQ(GetServerTableTime("LIB01", nullptr), 0);
    EXPECT_TRUE(script_->MessageBoxes().empty());

    Status("C1402", "SYNCH", 20, "No such library");
    // The answer must be queued before the call, since the box opens inside it.
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_EQ(GetServerTableTime("LIB01", nullptr), 0);
    ASSERT_EQ(script_->MessageBoxes().size(), 1u);
    EXPECT_NE(script_->MessageBoxes()[0].text.find("No such library"), std::string::npos);
    // After a failed call the kept clock is empty.
    EXPECT_EQ(vorla::requests::C1402Request::Instance().ServerClock(), "");
}

}  // namespace
}  // namespace vorla::admin::test
