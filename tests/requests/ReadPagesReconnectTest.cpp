// Reads of many pages against a server that ends its connection after every
// reply, as idle-closing servers do at the boundary: each later page goes out
// on a connection the server is closing, and must be asked again on a new one,
// in every compression and encryption pair. The server answers every page
// exactly once and in order.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/ClientSettings.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "requests/ExitCleanupList.h"
#include "requests/JobManagerServices.h"
#include "requests/SessionServices.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::requests {
namespace {

using test::ConnectionEnd;
using test::ScriptedReply;
using test::StandInOptions;
using test::StandInServer;

constexpr int kReads = 50;     // per mode pair; each read is three pages
constexpr int kTotal = 25;
constexpr int kPageSize = 10;

std::string Lengthed(const std::vector<std::string>& entries) {
    std::string out;
    char digits[8];
    for (const auto& e : entries) {
        std::snprintf(digits, sizeof digits, "%04zu", e.size() + 4);
        out += digits;
        out += e;
    }
    return out;
}

// A code table of kTotal entries named after the read's qualifier, in pages;
// a later page repeats the entry before its start position.
ScriptedReply TablePage(const std::string& request) {
    auto r = MakeRecord<C0104Record>();
    r->SetImage(request);
    r->Unpack();
    r->header.returnStatus = 0;
    const int start = static_cast<int>(r->startPosition);
    const int from = start <= 1 ? 1 : start - 1;
    std::vector<std::string> entries;
    for (int i = from; i <= kTotal && static_cast<int>(entries.size()) < kPageSize; ++i)
        entries.push_back(r->qualifier + "/" + std::to_string(i));
    r->entryCount = static_cast<long>(entries.size());
    r->entryData = Lengthed(entries);
    r->more = from + static_cast<int>(entries.size()) - 1 < kTotal ? "Y" : "N";
    r->tableKind = "S";
    r->Pack();
    return ScriptedReply::FromRecord(r->Image());
}

class ReadPagesFixture : public ::testing::Test {
  protected:
    // Compression and encryption of client and server.
    virtual std::tuple<int, int> Modes() const { return {0, 0}; }
    void SetUp() override {
        const auto [compression, encryption] = Modes();
        ASSERT_TRUE(test::StartClientSession(dir.path()));
        ASSERT_TRUE(WriteCommonSetting("Main", "Compression", std::to_string(compression)));
        ASSERT_TRUE(WriteCommonSetting("Main", "Encryption", std::to_string(encryption)));
        std::ofstream(dir.path() / "profile" / "vorlacom" / "tab" / "des_key.dat") << "k3y!\n";
        ASSERT_TRUE(SetStaffLogin("CLERK", "SECRET"));
        server = std::make_unique<StandInServer>(StandInOptions{"7.4", compression, encryption, "k3y!", {}});
        ASSERT_TRUE(server->Start());
        server->SetReplyMaker("C0104", "", TablePage);
        const auto ini = dir.path() / "root" / "vorlacom" / "tab" / "library.ini";
        std::filesystem::create_directories(ini.parent_path());
        std::ofstream(ini, std::ios::binary) << test::LibraryLine("Main Library", "LIB01", server->ServerText())
                                             << "\n";
        RunExitCleanups();
        CreateServerConnection({});
        ASSERT_EQ(GlobalServerConnection()->CompressionMode(), compression);
        ASSERT_EQ(GlobalServerConnection()->EncryptionMode(), encryption);
        router = std::make_unique<ServiceRouter>();
    }
    void TearDown() override {
        RunExitCleanups();
        router.reset();
        DestroyServerConnection();
        if (server)
            server->Stop();
        test::EndClientSession();
    }

    test::TempDir dir;
    std::unique_ptr<StandInServer> server;
    std::unique_ptr<ServiceRouter> router;
};

class ReadPagesReconnectTest : public ReadPagesFixture, public ::testing::WithParamInterface<std::tuple<int, int>> {
  protected:
    std::tuple<int, int> Modes() const override { return GetParam(); }
};

TEST_P(ReadPagesReconnectTest, EveryPageOfEveryReadIsAnsweredOnceAndInOrder) {
    server->SetConnectionEnd(ConnectionEnd::AfterEveryReply);
    // Without the router's cache, as the lists of the forms ask: no page can be
    // answered from memory, each one must reach the server.
    for (int read = 0; read < kReads; ++read) {
        C0104Request request;
        RequestResult out;
        const std::string name = "Q" + std::to_string(read);
        request.ExecuteAll(out, "LIB01", "SUB-LIBRARY", name, 0);
        ASSERT_EQ(out.status, 0) << "read " << read;
        ASSERT_EQ(request.Items().size(), static_cast<std::size_t>(kTotal)) << "read " << read;
        for (int i = 0; i < kTotal; ++i)
            ASSERT_EQ(request.Items()[static_cast<std::size_t>(i)], name + "/" + std::to_string(i + 1));
    }

    const auto received = server->Requests();
    ASSERT_EQ(received.size(), static_cast<std::size_t>(kReads * 3));
    const long starts[] = {1, 11, 20};
    for (std::size_t i = 0; i < received.size(); ++i) {
        auto r = MakeRecord<C0104Record>();
        r->SetImage(received[i].request);
        r->Unpack();
        ASSERT_EQ(r->qualifier, "Q" + std::to_string(i / 3)) << "request " << i;
        ASSERT_EQ(r->startPosition, starts[i % 3]) << "request " << i;
    }
}

// The print folder's list, page after page: its later pages only read too.
TEST_F(ReadPagesFixture, EveryPageOfAFolderListIsAnsweredOnceAndInOrder) {
    server->SetReplyMaker("C1201", "GET-LIST-G", [](const std::string& request) {
        auto r = MakeRecord<C1201Record>();
        r->SetImage(request);
        r->Unpack();
        r->header.returnStatus = 0;
        std::string items;
        for (long i = r->position; i < r->position + 4; ++i) {
            const std::string name = "f" + std::to_string(i) + ".txt";
            char digits[8];
            std::snprintf(digits, sizeof digits, "%04zu", name.size());
            items += digits + name;
        }
        r->items = items;
        r->itemCount = 4;
        r->more = r->position < 8 ? "Y" : "N";
        r->Pack();
        return ScriptedReply::FromRecord(r->Image());
    });
    server->SetConnectionEnd(ConnectionEnd::AfterEveryReply);
    for (int read = 0; read < 20; ++read) {
        RequestResult out;
        std::vector<std::string> files;
        C1201Request::Instance().ListAll(out, "LIB01", read, "", "GET-LIST-G", files);
        ASSERT_EQ(out.status, 0) << "read " << read;
        ASSERT_EQ(files.size(), 12u) << "read " << read;
        EXPECT_EQ(files.back(), "f11.txt");
    }
    const auto received = server->Requests();
    ASSERT_EQ(received.size(), 60u);
    for (std::size_t i = 0; i < received.size(); ++i) {
        auto r = MakeRecord<C1201Record>();
        r->SetImage(received[i].request);
        r->Unpack();
        ASSERT_EQ(r->printId, static_cast<long>(i / 3)) << "request " << i;
        ASSERT_EQ(r->position, static_cast<long>(i % 3 * 4)) << "request " << i;
    }
}

// A read's mark stays with its own call: a changing request made after a mark
// that no call took is never sent twice when its outcome is unknown.
TEST_F(ReadPagesFixture, ChangingRequestAfterAnUnusedReadMarkIsNotSentAgain) {
    server->QueueReply("C1201", "PUT-FILE", ScriptedReply::Fault(test::ServerFault::CloseBeforeReply));
    { ReadingCall unused; }
    RequestResult out;
    C1201Request::Instance().PutFile(out, "LIB01", "/tmp/a", "b");
    EXPECT_EQ(out.status, kReceiveFailed);
    EXPECT_EQ(server->RequestCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AllModes, ReadPagesReconnectTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3), ::testing::Values(0, 1, 2, 4, 5)),
                         [](const auto& info) {
                             return "Compression" + std::to_string(std::get<0>(info.param)) + "Encryption" +
                                    std::to_string(std::get<1>(info.param));
                         });

}  // namespace
}  // namespace vorla::requests
