// The client in a library folder without the module that speaks to peers: each
// step answers as against a peer that refuses the connection, and the log says
// why, once.
#include <gtest/gtest.h>

#include "platform/z3950/UnreachableSteps.h"
#include "platform/z3950/ZTestPeer.h"

namespace vorla::platform {
namespace {

TEST(ZClientWithoutModule, EveryStepAsAgainstAClosedPort) {
    testing::internal::CaptureStderr();
    const test::StepAnswers first = test::RunStepsAgainst(test::ZTestPeer::FreePort());
    const test::StepAnswers second = test::RunStepsAgainst(test::ZTestPeer::FreePort());
    const std::string log = testing::internal::GetCapturedStderr();
    test::ExpectUnreachable(first);
    test::ExpectUnreachable(second);
    const std::string line = "z3950: cannot load ";
    ASSERT_NE(log.find(line), std::string::npos) << log;
    EXPECT_NE(log.find("libplatform_z3950_yaz.so"), std::string::npos) << log;
    EXPECT_EQ(log.find(line, log.find(line) + 1), std::string::npos) << "said more than once: " << log;
}

}  // namespace
}  // namespace vorla::platform
