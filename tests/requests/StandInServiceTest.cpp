// Shared services over real loopback sockets to the stand-in library server:
// the bytes it receives and what the caller gets back.
#include <gtest/gtest.h>

#include <memory>

#include <filesystem>
#include <fstream>

#include "FakeContext.h"
#include "core/ClientSettings.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "requests/SessionServices.h"
#include "requests/ShellServices.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace vorla::requests {
namespace {

using test::At;
using test::ListText;
using test::Padded;
using vorla::test::LibraryLine;
using vorla::test::ReturnFields;
using vorla::test::ScriptedReply;
using vorla::test::StandInOptions;
using vorla::test::StandInServer;

// The program's own request context (session values, language list, the
// service router) with library LIB01 served by the stand-in.
class StandInServiceTest : public ::testing::Test {
protected:
    // Session, plain transport and login are set up first, then the server is started and named in
    // the library table, and only then are the connection and the router created. TearDown undoes
    // this from the router back to the session.
    void SetUp() override {
        ASSERT_TRUE(vorla::test::StartClientSession(dir.path()));
        ASSERT_TRUE(vorla::test::UsePlainTransport());
        ASSERT_TRUE(SetStaffLogin("CLERK", "SECRET"));
        ASSERT_TRUE(server.Start());
        const auto ini = dir.path() / "root" / "vorlacom" / "tab" / "library.ini";
        std::filesystem::create_directories(ini.parent_path());
        std::ofstream(ini, std::ios::binary) << LibraryLine("Main Library", "LIB01", server.ServerText()) << "\n"
                                             << LibraryLine("Versions", "PCVER", server.ServerText()) << "\n";
        CreateServerConnection({});
        router = std::make_unique<ServiceRouter>();
    }
    void TearDown() override {
        router.reset();
        DestroyServerConnection();
        vorla::test::EndClientSession();
    }
    // Builds a reply from a typed record: Clear gives every field a known start, fill sets what
    // the test cares about, and Pack must run before Image is read so that the bytes match the
    // fields.
    template <class R>
    void Reply(const std::string& sub, std::function<void(R&)> fill) {
        R r;
        r.Clear();
        fill(r);
        r.Pack();
        server.SetReply(std::string(R::kServiceCode), sub, ScriptedReply::FromRecord(r.Image()));
    }
    std::string Received(std::size_t i = 0) {
        auto all = server.Requests();
        // An index beyond the requests received gives an empty string, so a request that never
        // arrived fails a comparison instead of reading out of bounds.
        return i < all.size() ? all[i].request : std::string();
    }
    static StandInOptions Options() {
        StandInOptions options;
        options.version = "7.4";
        return options;
    }

    vorla::test::TempDir dir;
    StandInServer server{Options()};
    // Members are destroyed in reverse order, so even without TearDown the router would go before
    // the server and the directory.
    std::unique_ptr<ServiceRouter> router;
    RequestResult out;
};

TEST_F(StandInServiceTest, SetupVariableGoesOutByteExactAndComesBack) {
    Reply<C0151Record>("", [](C0151Record& r) { r.value = "Y"; });
    C0151Request request;
    request.Execute(out, "LIB01", "TAB100-ONLINE-RECALL");

    const std::string sent = Received();
    // The size is the 2255-byte common part plus a body of 129 bytes: 30 for the variable name and
    // 99 more that go out blank.
    ASSERT_EQ(sent.size(), 2384u);
    // These 48 bytes are 20 for service code and blank sub-function, 5 for the library, 3 for the
    // language and 10 each for user and password. The last three come from the session, not from
    // Execute.
    EXPECT_EQ(At(sent, 0, 48),
              Padded("C0151", 20) + "LIB01" + "ENG" + Padded("CLERK", 10) + Padded("SECRET", 10));
    EXPECT_EQ(At(sent, 48, 6), "000000");
    EXPECT_EQ(At(sent, 2255, 30), Padded("TAB100-ONLINE-RECALL", 30));
    EXPECT_EQ(At(sent, 2285, 99), std::string(99, ' '));
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.Value(), "Y");
}

TEST_F(StandInServiceTest, ServerStatusAndTextsReachTheCaller) {
    ReturnFields fields;
    // A positive status is the server's own answer and reaches the caller unchanged along with its
    // texts, unlike the negative values that the client side produces in the tests below.
    fields.status = 12;
    fields.errorNumber = 77;
    fields.flag = 'W';
    fields.errorText = "Wrong password";
    fields.extraText = "Ask the administrator";
    server.SetReply("C0185", "", ScriptedReply::WithReturn(fields));
    C0185Request request;
    request.Execute(out, "LIB01", "LIB01");
    // This request has no body, so it is exactly the common part.
    EXPECT_EQ(Received().size(), 2255u);
    EXPECT_EQ(out.status, 12);
    EXPECT_EQ(out.errorNumber, 77);
    EXPECT_EQ(out.flag, "W");
    EXPECT_EQ(out.errorText, "Wrong password");
    EXPECT_EQ(out.extraText, "Ask the administrator");
}

TEST_F(StandInServiceTest, WidestRecordTravelsWhole) {
    Reply<C0112Record>("", [](C0112Record& r) {
        r.fileCount = 400;
        // All 400 slots are filled, and the last gets its own path, so a reply cut anywhere before
        // the end would show up in entry 399.
        for (auto& f : r.files) f = {"202601011200", "1 Jan 2026", 1, "/version/pelvo/bin/x"};
        r.files[399].serverPath = "/version/last";
    });
    C0112Request request;
    request.Execute(out, "LIB01", "PELVO");
    EXPECT_EQ(Received().size(), 98669u);
    EXPECT_EQ(At(Received(), 2255, 10), Padded("PELVO", 10));
    EXPECT_EQ(out.status, 0);
    EXPECT_EQ(request.GetRecord().ListedFiles(), 400);
    EXPECT_EQ(request.GetRecord().files[399].serverPath, "/version/last");
}

TEST_F(StandInServiceTest, ShelfReportPagesOfZeroOneAndFiftyItems) {
    for (int n : {0, 1, 50}) {
        Reply<C0175Record>("LIST", [n](C0175Record& r) {
            std::vector<std::string> items{"KEY  NAME"};
            // Counting starts at 1 because the heading is already entry 0: a count of 50 means the
            // heading and REPORT-1 to REPORT-49.
            for (int i = 1; i < n; ++i) items.push_back("REPORT-" + std::to_string(i));
            r.itemCount = n;
            // The vector holds the heading even when n is 0, so the empty page needs an empty text
            // of its own.
            r.items = n ? ListText(items) : std::string();
            r.more = "N";
        });
        C0175Request request;
        request.List(out, "LIB01", "START");
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(request.ItemCount(), n);
        if (n == 50) {
            EXPECT_EQ(request.Items().back(), "REPORT-49");
        }
    }
    // The requests of all three rounds are still held, so this checks that each page size asked in
    // the same way.
    for (const auto& r : server.Requests()) {
        EXPECT_EQ(r.subFunction, "LIST");
        EXPECT_EQ(At(r.request, 2255, 20), Padded("START", 20));
    }
}

TEST_F(StandInServiceTest, UnknownLibraryGivesMinus11AndKeepsTheRequest) {
    C0151Request request;
    // NOLIB is not in the library table written by SetUp, so the call ends with -11 before any
    // connection is made and the server sees no request.
    request.Execute(out, "NOLIB", "TAB100-ONLINE-RECALL");
    EXPECT_EQ(out.status, -11);
    EXPECT_EQ(out.errorNumber, 0);
    EXPECT_TRUE(out.errorText.empty());
    EXPECT_TRUE(out.extraText.empty());
    EXPECT_EQ(request.GetRecord().variableName, "TAB100-ONLINE-RECALL");
    EXPECT_EQ(server.RequestCount(), 0u);
}

TEST_F(StandInServiceTest, CodeTableListsMayBeAnsweredFromTheReplyCache) {
    Reply<C0104Record>("", [](C0104Record& r) {
        r.entryCount = 2;
        r.entryData = ListText({"Monday", "Tuesday"});
        r.tableKind = "S";
    });
    C0104Request request;
    // The last argument decides about the cache: with 1 the second call is answered without the
    // server, with 0 the third call goes out although the same list is held.
    request.ExecuteAll(out, "LIB01", "WEEKDAY", "", 1);
    request.ExecuteAll(out, "LIB01", "WEEKDAY", "", 1);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(request.Items(), (std::vector<std::string>{"Monday", "Tuesday"}));
    request.ExecuteAll(out, "LIB01", "WEEKDAY", "", 0);
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(StandInServiceTest, RefusedConnectionGivesATransportStatusAndKeepsTheRequest) {
    server.RefuseConnections();
    C0188Request request;
    request.Execute(out, "PCVER");
    EXPECT_LT(out.status, 0);
    EXPECT_TRUE(out.errorText.empty());
    // The record still shows what was asked, the library PCVER with a blank sub-function, so a
    // failed call does not wipe the request.
    EXPECT_EQ(request.GetRecord().header.subFunction, "");
    EXPECT_EQ(request.GetRecord().header.libraryCode, "PCVER");
}

}  // namespace
}  // namespace vorla::requests
