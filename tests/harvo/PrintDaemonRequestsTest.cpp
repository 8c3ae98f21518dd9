// The print daemon's services against a scripted server.
#include "harvo/daemon/PrintDaemonRequests.h"

#include <gtest/gtest.h>

#include "FakeContext.h"

namespace vorla::harvo {
namespace {

using requests::test::Answer;
using requests::test::At;
using requests::test::Padded;

class PrintDaemonRequestsTest : public requests::test::ScriptedServerTest {};

TEST_F(PrintDaemonRequestsTest, RecordsHaveTheirWireLengths) {
    EXPECT_EQ(requests::MakeRecord<C1205Record>()->Image().size(), 28269u);
    EXPECT_EQ(requests::MakeRecord<C1204Record>()->Image().size(), 2355u);
}

TEST_F(PrintDaemonRequestsTest, C1205SendsTheTargetAndReadsTheListedPaths) {
    C1205Request request;
    server.handler = Answer<C1205Record>([](C1205Record& r) {
        r.fileCount = 2;
        r.files[0].remotePath = "/spool/LIB01/a.xml";
        r.files[1].remotePath = "b.xml";
    });
    request.ListPrintFiles(out, "LIB01", "Main Desk");
    ASSERT_EQ(out.status, 0);
    EXPECT_EQ(At(server.calls.at(0).image, 0, 5), "C1205");
    EXPECT_EQ(At(server.calls.at(0).image, 2255, 10), Padded("Main Desk", 10));
    EXPECT_EQ(server.calls.at(0).library, "LIB01");
    EXPECT_EQ(request.RemotePaths(), (std::vector<std::string>{"/spool/LIB01/a.xml", "b.xml"}));
}

TEST_F(PrintDaemonRequestsTest, C1205CountsAreHeldToTheRecord) {
    const struct {
        long count;
        std::size_t held;
    } cases[] = {{9999, 200}, {201, 200}, {200, 200}, {0, 0}};
    C1205Request request;
    for (const auto& c : cases) {
        server.handler = Answer<C1205Record>([&](C1205Record& r) { r.fileCount = c.count; });
        request.ListPrintFiles(out, "LIB01", "");
        EXPECT_EQ(request.RemotePaths().size(), c.held) << c.count;
    }
}

TEST_F(PrintDaemonRequestsTest, AFailedListLeavesNoPaths) {
    C1205Request request;
    server.handler = Answer<C1205Record>([](C1205Record& r) {
        r.header.returnStatus = 12;
        r.fileCount = 3;
    });
    request.ListPrintFiles(out, "LIB01", "T");
    EXPECT_EQ(out.status, 12);
    EXPECT_TRUE(request.RemotePaths().empty());
    server.handler = [](const std::string& req, int& status) {
        status = -5;
        return req;
    };
    request.ListPrintFiles(out, "LIB01", "T");
    EXPECT_LT(out.status, 0);
    EXPECT_TRUE(request.RemotePaths().empty());
}

TEST_F(PrintDaemonRequestsTest, C1204SendsTheFileName) {
    C1204Request request;
    request.ConfirmPrintFile(out, "LIB02", "a.xml");
    EXPECT_EQ(At(server.calls.at(0).image, 0, 5), "C1204");
    EXPECT_EQ(At(server.calls.at(0).image, 2255, 100), Padded("a.xml", 100));
}

TEST(RemoteFileOwnNameTest, TheNameAfterTheLastSlash) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {{"/spool/a.xml", "a.xml"}, {"a.xml", ""}, {"/spool/", ""}, {"", ""}, {"x/y/z", "z"}};
    for (const auto& c : cases) EXPECT_EQ(RemoteFileOwnName(c.path), c.name) << c.path;
}

}  // namespace
}  // namespace vorla::harvo
