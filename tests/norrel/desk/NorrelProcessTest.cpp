// The laid-out interlibrary-loan client as a real process against the demo server,
// with the settings the run command's set-up program writes: it starts logged in,
// selects the demo library, opens the requests other programs ask for, refuses what
// it does not serve, meets no error and closes the ordinary way.
#include <gtest/gtest.h>

#include <string>

#include "core/ProgramKinds.h"
#include "platform/ipc/ProgramChannel.h"
#include "support/DemoProgramRun.h"
#include "support/FileBytes.h"

namespace {

namespace ipc = vorla::platform::ipc;
using vorla::test::ReadAll;

class NorrelProcessTest : public vorla::test::DemoProgramRun {
  protected:
    NorrelProcessTest() : DemoProgramRun("norrel", "Norrel740.22.0", {"vorlacom", "pelvo"}) {}
};

TEST_F(NorrelProcessTest, StartsLoggedInOpensRequestedRequestsAndClosesCleanly) {
    StartClient();
    auto ready = Send(vorla::kRequestReady, nullptr);
    ASSERT_EQ(ready.status, ipc::SendStatus::Answered);
    EXPECT_NE(ready.result, vorla::kClientBusy);

    // Two requests in a row are both taken; short, non-digit and other codes are refused.
    std::string first = "DEMO ,000001001";
    std::string second = "DEMO ,000001002";
    EXPECT_EQ(Send(81, &first).result, 0);
    EXPECT_EQ(Send(81, &second).result, 0);
    std::string shortText = "DEMO ,00001";
    EXPECT_EQ(Send(81, &shortText).result, -3);
    std::string letters = "DEMO ,00000100X";
    EXPECT_EQ(Send(81, &letters).result, -3);
    EXPECT_EQ(Send(82, &first).result, -3);
    // The queue is carried out before the next answer.
    EXPECT_NE(Send(vorla::kRequestReady, nullptr).result, vorla::kClientBusy);

    auto close = SendClose();
    EXPECT_TRUE(close.status == ipc::SendStatus::Answered || close.status == ipc::SendStatus::ClosedWithoutAnswer);
    EXPECT_EQ(ClientExitCode(), 0);

    const std::string log = ProfileFile("server_trans.log");
    EXPECT_NE(log.find("C0101"), std::string::npos) << log;
    EXPECT_NE(log.find("C0861"), std::string::npos) << log;
    EXPECT_NE(log.find("C0862"), std::string::npos) << log;
    EXPECT_EQ(vorla::test::ServerTroubles(ReadAll(serverErr_)), "");
    EXPECT_EQ(ReadAll(clientErr_).find("message box"), std::string::npos) << ReadAll(clientErr_);
}

}  // namespace
