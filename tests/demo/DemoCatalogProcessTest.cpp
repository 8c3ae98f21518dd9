// The laid-out cataloguing client as a real process against the demo server,
// with the settings the run command's set-up program writes for it: it starts
// logged in with the stored demo login, selects the demo library with its
// administrative library, meets no error and closes the ordinary way.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/ProgramKinds.h"
#include "platform/ipc/ProgramChannel.h"
#include "support/DemoProgramRun.h"
#include "support/FileBytes.h"

namespace {

namespace fs = std::filesystem;
namespace ipc = vorla::platform::ipc;
using vorla::test::ReadAll;

// The cataloguing client beside the common programs and the circulation client.
class DemoCatalogProcessTest : public vorla::test::DemoProgramRun {
  protected:
    DemoCatalogProcessTest() : DemoProgramRun("catalog", "Catalog740.22.0", {"vorlacom", "pelvo"}) {}
};

TEST_F(DemoCatalogProcessTest, StartsLoggedInSelectsTheDemoLibraryAndClosesCleanly) {
    StartClient();
    auto ready = Send(vorla::kRequestReady, nullptr);
    ASSERT_EQ(ready.status, ipc::SendStatus::Answered);
    EXPECT_NE(ready.result, vorla::kClientBusy);

    // The login it hands to another client of the suite is the stored demo login.
    std::string login;
    auto given = Send(vorla::kRequestGiveLogin, &login);
    ASSERT_EQ(given.status, ipc::SendStatus::Answered);
    EXPECT_EQ(login, "DEMO/DEMO/demo");

    auto close = SendClose();
    EXPECT_TRUE(close.status == ipc::SendStatus::Answered ||
                close.status == ipc::SendStatus::ClosedWithoutAnswer);
    EXPECT_EQ(ClientExitCode(), 0);

    // Its calls went to the demo library and every one was answered.
    const std::string log = ProfileFile("server_trans.log");
    EXPECT_NE(log.find("C0111"), std::string::npos) << log;
    EXPECT_NE(log.find("C0101"), std::string::npos) << log;
    EXPECT_NE(log.find("DEMO"), std::string::npos) << log;
    // The administrative library the server listed was chosen and kept for the next start.
    std::string guiSys;
    for (const auto& entry : fs::recursive_directory_iterator(dir_.path() / "profile"))
        if (entry.path().filename() == "GuiSys.ini")
            guiSys += ReadAll(entry.path());
    EXPECT_NE(guiSys.find("DEMO=DEMOA"), std::string::npos) << guiSys;
    EXPECT_EQ(ReadAll(serverErr_), "");
    // Headless, a message box the client would have shown is reported on its error output.
    EXPECT_EQ(ReadAll(clientErr_).find("message box"), std::string::npos) << ReadAll(clientErr_);
}

}  // namespace
