// The laid-out circulation client as a real process against the demo server,
// with the settings the run command's set-up program writes: it starts logged
// in with the stored demo login, selects the demo library, meets no error and
// closes the ordinary way.
#include <gtest/gtest.h>

#include <string>

#include "core/ProgramKinds.h"
#include "platform/ipc/ProgramChannel.h"
#include "support/DemoProgramRun.h"
#include "support/FileBytes.h"

namespace {

namespace ipc = vorla::platform::ipc;
using vorla::test::ReadAll;

class DemoClientProcessTest : public vorla::test::DemoProgramRun {
  protected:
    DemoClientProcessTest() : DemoProgramRun("pelvo", "Circulation740.22.0", {"vorlacom"}) {}
};

TEST_F(DemoClientProcessTest, StartsLoggedInSelectsTheDemoLibraryAndClosesCleanly) {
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
    EXPECT_TRUE(close.status == ipc::SendStatus::Answered || close.status == ipc::SendStatus::ClosedWithoutAnswer);
    EXPECT_EQ(ClientExitCode(), 0);

    // Its calls went to the demo library and every one was answered.
    const std::string log = ProfileFile("server_trans.log");
    EXPECT_NE(log.find("C0111"), std::string::npos) << log;
    EXPECT_NE(log.find("C0101"), std::string::npos) << log;
    EXPECT_NE(log.find("DEMO"), std::string::npos) << log;
    EXPECT_EQ(vorla::test::ServerTroubles(ReadAll(serverErr_)), "");
    // Headless, a message box the client would have shown is reported on its error output.
    EXPECT_EQ(ReadAll(clientErr_).find("message box"), std::string::npos) << ReadAll(clientErr_);
}

}  // namespace
