// The laid-out acquisitions client as a real process against the demo server,
// with the settings the run command's set-up program writes: it starts logged
// in, selects the acquisitions library, opens the orders other programs ask for,
// refuses what it does not serve, meets no error and closes the ordinary way.
#include <gtest/gtest.h>

#include <string>

#include "core/ProgramKinds.h"
#include "platform/ipc/ProgramChannel.h"
#include "support/DemoProgramRun.h"
#include "support/FileBytes.h"

namespace {

namespace ipc = vorla::platform::ipc;
using vorla::test::ReadAll;

// The acquisitions client beside the common programs and the circulation client.
class MurekProcessTest : public vorla::test::DemoProgramRun {
  protected:
    MurekProcessTest() : DemoProgramRun("murek", "Acquisition740.22.0", {"vorlacom", "pelvo"}) {}
};

TEST_F(MurekProcessTest, StartsLoggedInOpensRequestedOrdersAndClosesCleanly) {
    StartClient();
    auto ready = Send(vorla::kRequestReady, nullptr);
    ASSERT_EQ(ready.status, ipc::SendStatus::Answered);
    EXPECT_NE(ready.result, vorla::kClientBusy);

    // An order of its library opens; another library's is refused, an unknown request too.
    std::string order = "DEMOA,000001002,000001";
    auto opened = Send(51, &order);
    ASSERT_EQ(opened.status, ipc::SendStatus::Answered);
    EXPECT_EQ(opened.result, 0);
    std::string other = "DEMO ,000001002,000001";
    EXPECT_EQ(Send(51, &other).result, -5);
    std::string bib = "DEMO ,000001007";
    EXPECT_EQ(Send(62, &bib).result, 0);
    EXPECT_EQ(Send(53, &order).result, -3);

    auto close = SendClose();
    EXPECT_TRUE(close.status == ipc::SendStatus::Answered || close.status == ipc::SendStatus::ClosedWithoutAnswer);
    EXPECT_EQ(ClientExitCode(), 0);

    const std::string log = ProfileFile("server_trans.log");
    EXPECT_NE(log.find("C0101"), std::string::npos) << log;
    EXPECT_NE(log.find("DEMOA"), std::string::npos) << log;
    // (When the accepted requests are carried out beside the close is the frame's own
    // queue's matter; the frame tests follow them.)
    EXPECT_EQ(vorla::test::ServerTroubles(ReadAll(serverErr_)), "");
    // Headless, a message box the client would have shown is reported on its error output.
    EXPECT_EQ(ReadAll(clientErr_).find("message box"), std::string::npos) << ReadAll(clientErr_);
}

}  // namespace
