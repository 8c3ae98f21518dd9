// The laid-out administration client as a real process against the demo server, with
// the settings the run command's set-up program writes: it starts logged in with the
// stored demo login, shows its titled frame and no message box, and closes the ordinary
// way. What it shows is read through the window layer's test probe.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "core/ProgramKinds.h"
#include "platform/ipc/ProgramChannel.h"
#include "support/DemoProgramRun.h"
#include "support/ProbeQuery.h"
#include "support/FileBytes.h"

namespace {

namespace ipc = vorla::platform::ipc;
using vorla::test::ReadAll;

class AdminProcessTest : public vorla::test::DemoProgramRun {
  protected:
    AdminProcessTest() : DemoProgramRun("vorlaadm", "Vorlaadm740.22.0", {"vorlacom"}) {}
    void SetUp() override {
        DemoProgramRun::SetUp();
        probe_ = runtime_ / "probe";
    }
    void StartClient() { DemoProgramRun::StartClient({"VORLA_TEST_PROBE=" + probe_.string()}); }
    std::string Probe(const std::string& request) const { return vorla::test::AskProbe(probe_.string(), request); }

    std::filesystem::path probe_;
};

TEST_F(AdminProcessTest, StartsLoggedInTitledWithoutABoxAndClosesCleanly) {
    StartClient();
    auto ready = Send(vorla::kRequestReady, nullptr);
    ASSERT_EQ(ready.status, ipc::SendStatus::Answered);
    EXPECT_NE(ready.result, vorla::kClientBusy);

    std::string login;
    auto given = Send(vorla::kRequestGiveLogin, &login);
    ASSERT_EQ(given.status, ipc::SendStatus::Answered);
    EXPECT_EQ(login, "DEMO/DEMO/demo");

    const std::string tree = Probe("tree");
    EXPECT_NE(tree.find("|Administration 20"), std::string::npos) << tree;
    EXPECT_EQ(tree.find("toolkit"), std::string::npos) << tree;  // no message box on show

    auto close = SendClose();
    EXPECT_TRUE(close.status == ipc::SendStatus::Answered || close.status == ipc::SendStatus::ClosedWithoutAnswer);
    EXPECT_EQ(ClientExitCode(), 0);
    EXPECT_EQ(vorla::test::ServerTroubles(ReadAll(serverErr_)), "");
    EXPECT_EQ(ReadAll(clientErr_).find("message box"), std::string::npos) << ReadAll(clientErr_);
}

}  // namespace
