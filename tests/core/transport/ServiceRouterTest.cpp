// The router: library.ini and per_lib.ini tables, the reply cache, and the
// transaction log, with calls going to the stand-in server over loopback.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/ClientSettings.h"
#include "core/ServerConnection.h"
#include "core/ServiceRouter.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "linelog/LineLog.h"
#include "support/FileBytes.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

using namespace vorla;
using vorla::test::ScriptedReply;
using vorla::test::LibraryLine;
using vorla::test::ServerFault;
using vorla::test::StandInOptions;
using vorla::test::StandInServer;
using vorla::test::WriteAll;

namespace {

std::string Request(const std::string& code, const std::string& sub = "", const std::string& body = "") {
    std::string image(2300, ' ');
    image.replace(0, code.size(), code);
    image.replace(10, sub.size(), sub);
    image.replace(48, 6, "000000");
    image.replace(2255, body.size(), body);
    return image;
}

std::string LogLine(const ServiceRouter& router, int index) {
    const LineLog& log = router.TransactionLog();
    const char* line = log.GetLine(index);
    return line ? std::string(line, static_cast<std::size_t>(log.GetLineLength(index))) : std::string();
}

class RouterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vorla::test::StartClientSession(dir.path()));
        ASSERT_TRUE(vorla::test::UsePlainTransport());
        ASSERT_TRUE(server.Start());
        WriteLibraries(LibraryLine("Main Library", "MAIN1", server.ServerText()) + "\n" +
                       LibraryLine("Branch", "BR001", "no-such-host.invalid:4000") + "\n");
        CreateServerConnection({});
    }
    void TearDown() override {
        DestroyServerConnection();
        vorla::test::EndClientSession();
    }
    std::filesystem::path Root() const { return dir.path() / "root"; }
    void WriteLibraries(const std::string& text) { WriteAll(Root() / "vorlacom" / "tab" / "library.ini", text); }

    int Call(ServiceRouter& router, const std::string& library, std::string& buffer, int cacheFlag = 0) {
        int length = static_cast<int>(buffer.size());
        int status = 0;
        router.CallService(library, length, buffer, status, cacheFlag);
        EXPECT_EQ(length, static_cast<int>(buffer.size()));
        return status;
    }

    vorla::test::TempDir dir;
    StandInServer server{StandInOptions{"7.4", 0, 0, {}, {}}};
};

}  // namespace

TEST_F(RouterTest, LibraryTableFromLibraryIni) {
    std::string exactly37(37, 'x');
    exactly37.replace(31, 5, "SHORT");
    WriteLibraries("! comment line that is long enough to count otherwise........\n" + exactly37 + "\n" +
                   LibraryLine("One char host", "ONE01", "h") + "\n" +
                   LibraryLine("No port", "NOPRT", "lib.example.org  \t") + "\r\n" +
                   LibraryLine("Empty port", "EMPTY", "lib.example.org:") + "\n" +
                   LibraryLine("With port", "PORT1", "10.0.0.7:6505") + "\n" +
                   LibraryLine("Too long host", "LONG1", std::string(101, 'h') + ":80") + "\n" +
                   LibraryLine("Short", "ab", "host:1") + "\n");
    ServiceRouter router;

    struct Case {
        const char* code;
        int found;
        const char* server;
        const char* name;
    };
    const Case cases[] = {
        {"SHORT", 0, "", ""},
        {"ONE01", 1, "h:0", "One char host"},
        {"NOPRT", 1, "lib.example.org:0", "No port"},
        {"EMPTY", 1, "lib.example.org:0", "Empty port"},
        {"PORT1", 1, "10.0.0.7:6505", "With port"},
        {"LONG1", 0, "", ""},
        {"ab", 1, "host:1", "Short"},
        {"port1", 0, "", ""},
        {"PORT", 0, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        std::string server = "junk";
        std::string name = "junk";
        EXPECT_EQ(router.FindServer(c.code, server), c.found);
        EXPECT_EQ(server, c.server);
        EXPECT_EQ(router.FindLibraryName(c.code, name), c.found);
        EXPECT_EQ(name, c.name);
    }
    int index = 99;
    EXPECT_EQ(router.FindLibraryIndex("PORT1", index), 1);
    EXPECT_EQ(index, 3);
    EXPECT_EQ(router.FindLibraryIndex("none", index), 0);
    EXPECT_EQ(index, -1);
}

TEST_F(RouterTest, DamagedLibraryLinesNeverBreakTheTable) {
    struct Case {
        const char* what;
        std::string line;
        const char* code;  // looked up afterwards; null when the line must not count
        const char* server;
    };
    const Case cases[] = {
        {"NUL inside the name", LibraryLine(std::string("ab\0cd", 5), "NUL01", "h1:1"), "NUL01", "h1:1"},
        {"bytes of no code page", LibraryLine("\xff\xfe\x80\xc3", "BIN01", "h2:2"), "BIN01", "h2:2"},
        {"blanks only", std::string(60, ' '), nullptr, nullptr},
        {"server part only a colon", LibraryLine("Colon", "COL01", ":"), "COL01", ":0"},
        {"line far over its limit", LibraryLine("Long", "LNG01", "h3:" + std::string(400, '9')), "LNG01", "h3:999999"},
        {"port with blanks inside", LibraryLine("Blank port", "BLP01", "h4: 12 345"), "BLP01", "h4: 12 34"},
    };
    std::string text;
    for (const auto& c : cases) text += c.line + "\n";
    text += LibraryLine("Last", "LAST1", "h9:9");  // no line end at all
    WriteLibraries(text);
    ServiceRouter router;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.code == nullptr) continue;
        std::string server;
        EXPECT_EQ(router.FindServer(c.code, server), 1);
        EXPECT_EQ(server, c.server);
        std::string name;
        EXPECT_EQ(router.FindLibraryName(c.code, name), 1);
        EXPECT_LE(name.size(), 30u);
    }
    std::string server;
    EXPECT_EQ(router.FindServer("LAST1", server), 1);
    EXPECT_EQ(server, "h9:9");
    EXPECT_EQ(router.Libraries().size(), 6u);
}

TEST_F(RouterTest, PerLibraryListAndMissingFiles) {
    WriteAll(Root() / "pelvo" / "tab" / "per_lib.ini", "MAIN1 first\n!BR001\n\nBR001\t \nX\n");
    {
        ServiceRouter router;
        EXPECT_EQ(router.PerLibraryCodes(), (std::vector<std::string>{"MAIN1", "BR001", "X"}));
    }
    std::filesystem::remove(Root() / "vorlacom" / "tab" / "library.ini");
    std::filesystem::remove(Root() / "pelvo" / "tab" / "per_lib.ini");
    ServiceRouter router;
    EXPECT_TRUE(router.Libraries().empty());
    EXPECT_TRUE(router.PerLibraryCodes().empty());
    std::string buffer = Request("C0104");
    EXPECT_EQ(Call(router, "MAIN1", buffer), kLibraryNotFound);
}

TEST_F(RouterTest, CallGoesToTheServerAndIsLogged) {
    ScriptedReply reply = ScriptedReply::Echo();
    reply.statusText1 = "STATUS-ONE";
    reply.statusText2 = "the second status text";
    server.SetReply("C0401", "", reply);
    ServiceRouter router;
    std::string buffer = Request("C0401", "GET");
    ASSERT_EQ(Call(router, "MAIN1", buffer), kTransportOk);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(GetLastRequest(), "C0401     GET");

    ASSERT_EQ(router.TransactionLog().GetCount(), 1);
    std::string line = LogLine(router, 0);
    ASSERT_EQ(line.size(), 114u);
    EXPECT_EQ(line.substr(0, 5), "MAIN1");
    EXPECT_EQ(line.substr(5, 8).find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(line.substr(13, 9).find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(line.substr(22, 9).find_first_not_of("0123456789"), std::string::npos);
    EXPECT_LE(line.substr(13, 9), line.substr(22, 9));
    EXPECT_EQ(line.substr(31, 10), "C0401     ");
    EXPECT_EQ(line.substr(41, 3), " 01");
    EXPECT_EQ(line.substr(44, 20), "STATUS-ONE          ");
    EXPECT_EQ(line.substr(64), "the second status text" + std::string(28, ' '));
}

TEST_F(RouterTest, FailuresAreLoggedWithTheirStatusAndKeepTheRequest) {
    server.SetDefaultReply(ScriptedReply::Fault(ServerFault::CloseBeforeReply));
    ServiceRouter router;
    struct Case {
        const char* library;
        int status;
        const char* logged;
    };
    const Case cases[] = {
        {"NOLIB", kLibraryNotFound, "-11"},
        {"BR001", kHostNotFound, "-04"},
        {"MAIN1", kReceiveFailed, "-07"},
    };
    int line = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        std::string request = Request("C0104", "LIST");
        std::string buffer = request;
        EXPECT_EQ(Call(router, c.library, buffer, 1), c.status);
        EXPECT_EQ(buffer, request);
        std::string logged = LogLine(router, line++);
        EXPECT_EQ(logged.substr(41, 3), c.logged);
        EXPECT_EQ(logged.substr(44), std::string(70, ' '));
    }
    // A request the cache may answer only reads: left unanswered, it went out once more.
    EXPECT_EQ(server.RequestCount(), 2u);
    // Nothing was cached: the same request goes to the server again.
    server.SetDefaultReply(ScriptedReply::Echo());
    std::string buffer = Request("C0104", "LIST");
    EXPECT_EQ(Call(router, "MAIN1", buffer, 1), kTransportOk);
    EXPECT_EQ(server.RequestCount(), 3u);
}

TEST_F(RouterTest, UnansweredRequestGoesOutOnceMoreOnlyWhenItReads) {
    struct Case {
        const char* name;
        int cacheFlag;
        RequestEffect effect;
        int status;
        std::size_t received;
    };
    const Case cases[] = {
        {"a changing request", 0, RequestEffect::MayChange, kReceiveFailed, 1},
        {"a read", 0, RequestEffect::OnlyReads, kTransportOk, 2},
        {"a request the cache may answer", 1, RequestEffect::MayChange, kTransportOk, 2},
    };
    ServiceRouter router;
    std::size_t before = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.QueueReply("C0104", "", ScriptedReply::Fault(ServerFault::CloseBeforeReply));
        std::string request = Request("C0104", "LIST", c.name);
        std::string buffer = request;
        int length = static_cast<int>(buffer.size());
        int status = 0;
        router.CallService("MAIN1", length, buffer, status, c.cacheFlag, c.effect);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(server.RequestCount() - before, c.received);
        before = server.RequestCount();
        server.ClearReplies();
    }
}

TEST_F(RouterTest, StatusColumn) {
    const std::pair<int, const char*> cases[] = {{1, " 01"},  {-22, "-22"}, {-100, "-10"}, {-5, "-05"},
                                                 {20, " 20"}, {0, " 00"},   {-33, "-33"},  {123, " 12"}};
    for (const auto& [status, text] : cases) EXPECT_EQ(TransactionStatusText(status), text) << status;
}

TEST_F(RouterTest, CachedReplyAnswersWithoutServerOrLogLine) {
    server.SetReply("C0104", "", ScriptedReply::FromRecord(Request("C0104", "REPLY", "codes")));
    ServiceRouter router;
    std::string first = Request("C0104", "LIST", "table A");
    ASSERT_EQ(Call(router, "MAIN1", first, 1), kTransportOk);
    std::string second = Request("C0104", "LIST", "table A");
    ASSERT_EQ(Call(router, "MAIN1", second, 1), kTransportOk);
    EXPECT_EQ(second, first);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(router.TransactionLog().GetCount(), 1);

    // The key is the whole image and the library: any difference asks the server.
    std::string other = Request("C0104", "LIST", "table B");
    ASSERT_EQ(Call(router, "MAIN1", other, 1), kTransportOk);
    EXPECT_EQ(server.RequestCount(), 2u);

    // Without the flag the server is asked every time, and every call is logged.
    for (int i = 0; i < 2; ++i) {
        std::string again = Request("C0104", "LIST", "table A");
        ASSERT_EQ(Call(router, "MAIN1", again, 0), kTransportOk);
    }
    EXPECT_EQ(server.RequestCount(), 4u);
    EXPECT_EQ(router.TransactionLog().GetCount(), 4);
}

// The cache keeps what a request and its reply say, not their blank padding, and gives
// the reply back byte for byte; the request's length and its last bytes still count.
TEST_F(RouterTest, CachedImagesKeepNoPaddingAndStayByteExact) {
    std::string reply = Request("C0104", "REPLY", "codes");
    reply.append(50000, ' ');
    reply.replace(3000, 4, std::string("\t \0x", 4));  // bytes amid the padding other than blanks
    server.SetReply("C0104", "", ScriptedReply::FromRecord(reply));
    ServiceRouter router;
    std::string first = Request("C0104", "LIST", "table A") + std::string(50000, ' ');
    ASSERT_EQ(Call(router, "MAIN1", first, 1), kTransportOk);
    EXPECT_EQ(first, reply);
    EXPECT_EQ(router.CachedImageBytes(), 2262u + 3004u);  // of 2 x 52,300

    struct Case {
        const char* name;
        std::string request;
        std::size_t asked;  // requests the server has seen after the call
    } cases[] = {
        {"the same image", Request("C0104", "LIST", "table A") + std::string(50000, ' '), 1},
        {"one blank shorter", Request("C0104", "LIST", "table A") + std::string(49999, ' '), 2},
        {"one blank longer", Request("C0104", "LIST", "table A") + std::string(50001, ' '), 3},
        {"a last byte not blank", Request("C0104", "LIST", "table A") + std::string(49999, ' ') + "x", 4},
        {"no padding at all", Request("C0104", "LIST", "table A").substr(0, 2262), 5},
    };
    for (auto& c : cases) {
        ASSERT_EQ(Call(router, "MAIN1", c.request, 1), kTransportOk) << c.name;
        EXPECT_EQ(c.request, reply) << c.name;
        EXPECT_EQ(server.RequestCount(), c.asked) << c.name;
    }
    // Each of them is answered from the cache now.
    std::string shorter = Request("C0104", "LIST", "table A") + std::string(49999, ' ');
    ASSERT_EQ(Call(router, "MAIN1", shorter, 1), kTransportOk);
    EXPECT_EQ(shorter, reply);
    EXPECT_EQ(server.RequestCount(), 5u);
}

TEST_F(RouterTest, CacheReplacesRoundRobin) {
    ServiceRouter router;
    for (int i = 0; i <= kReplyCacheSize; ++i) {
        std::string buffer = Request("C0104", "LIST", "entry " + std::to_string(i));
        ASSERT_EQ(Call(router, "MAIN1", buffer, 1), kTransportOk);
    }
    ASSERT_EQ(server.RequestCount(), 101u);
    std::string second = Request("C0104", "LIST", "entry 1");
    ASSERT_EQ(Call(router, "MAIN1", second, 1), kTransportOk);
    EXPECT_EQ(server.RequestCount(), 101u);
    std::string first = Request("C0104", "LIST", "entry 0");
    ASSERT_EQ(Call(router, "MAIN1", first, 1), kTransportOk);
    EXPECT_EQ(server.RequestCount(), 102u);
}

TEST_F(RouterTest, TransactionLogSurvivesARestartAndKeepsTheNewest500) {
    std::vector<std::string> lines;
    {
        ServiceRouter router;
        EXPECT_EQ(GetServiceRouter(), &router);
        for (int i = 0; i < 3; ++i) {
            std::string buffer = Request("C0100");
            ASSERT_EQ(Call(router, "MAIN1", buffer), kTransportOk);
        }
        for (int i = 0; i < 3; ++i) lines.push_back(LogLine(router, i));
    }
    EXPECT_EQ(GetServiceRouter(), nullptr);
    EXPECT_TRUE(std::filesystem::exists(TransactionLogPath()));
    {
        ServiceRouter router;
        ASSERT_EQ(router.TransactionLog().GetCount(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(LogLine(router, i), lines[i]);
        for (int i = 0; i < kTransactionLogLines; ++i) {
            std::string buffer = Request("C0100");
            ASSERT_EQ(Call(router, "NOLIB", buffer), kLibraryNotFound);
        }
        EXPECT_EQ(router.TransactionLog().GetCount(), kTransactionLogLines);
        EXPECT_EQ(LogLine(router, 0).substr(0, 5), "NOLIB");
    }
    ServiceRouter router;
    EXPECT_EQ(router.TransactionLog().GetCount(), kTransactionLogLines);
}

TEST_F(RouterTest, CallFromTheWaitPumpIsLoggedAndCachedOnItsOwn) {
    ServiceRouter router;
    server.SetReply("C0104", "", ScriptedReply::FromRecord(Request("C0104", "INNER", "codes")));
    server.SetReply("C0100", "", ScriptedReply::Fault(ServerFault::Stall));
    // While the outer call waits for its stalled reply, a timer of the frame calls the server.
    std::string inner;
    int innerStatus = 0;
    bool ran = false;
    DestroyServerConnection();
    CreateServerConnection([&] {
        if (ran || server.RequestCount() == 0) return;
        ran = true;
        inner = Request("C0104", "LIST", "table A");
        int length = static_cast<int>(inner.size());
        router.CallService("MAIN1", length, inner, innerStatus, 1);
        server.ReleaseStall();
    });
    std::string outerRequest = Request("C0100", "OUTER");
    std::string outer = outerRequest;
    EXPECT_EQ(Call(router, "MAIN1", outer), kReceiveFailed);  // the released stall ends without a reply
    ASSERT_TRUE(ran);
    EXPECT_EQ(innerStatus, kTransportOk);
    EXPECT_EQ(inner.substr(10, 5), "INNER");
    EXPECT_EQ(outer, outerRequest);
    EXPECT_EQ(GetLastRequest(), "C0104     LIST");  // the most recent request started

    // Two lines, the inner call's first, each with its own request and status.
    ASSERT_EQ(router.TransactionLog().GetCount(), 2);
    std::string innerLine = LogLine(router, 0);
    std::string outerLine = LogLine(router, 1);
    EXPECT_EQ(innerLine.substr(31, 13), "C0104      01");
    EXPECT_EQ(outerLine.substr(31, 13), "C0100     -07");

    // The inner call's reply was cached: asking again reaches nobody.
    std::string again = Request("C0104", "LIST", "table A");
    ASSERT_EQ(Call(router, "MAIN1", again, 1), kTransportOk);
    EXPECT_EQ(again, inner);
    EXPECT_EQ(server.RequestCount(), 2u);
}

TEST_F(RouterTest, ListenerHearsWhenTheServerIsLostAndWhenItAnswersAgain) {
    std::vector<bool> heard;
    SetServerReachabilityListener([&heard](bool reachable) { heard.push_back(reachable); });
    ServiceRouter router;
    std::string buffer = Request("C0401", "GET");
    ASSERT_EQ(Call(router, "MAIN1", buffer), kTransportOk);
    EXPECT_TRUE(heard.empty()) << "an answering server is no change";

    server.Stop();
    for (int i = 0; i < 2; ++i) {
        buffer = Request("C0401", "GET");
        EXPECT_LT(Call(router, "MAIN1", buffer), 0);
    }
    EXPECT_EQ(heard, std::vector<bool>{false}) << "told once, not per failed call";

    // A call for a library that library.ini does not know says nothing about the server.
    buffer = Request("C0401", "GET");
    EXPECT_EQ(Call(router, "NOLIB", buffer), kLibraryNotFound);
    EXPECT_EQ(heard, std::vector<bool>{false});

    // The server started again (the stand-in does not restart: a fresh one takes its place).
    StandInServer again{StandInOptions{"7.4", 0, 0, {}, {}}};
    ASSERT_TRUE(again.Start());
    WriteLibraries(LibraryLine("Main Library", "MAIN1", again.ServerText()) + "\n");
    router.LoadLibraryTable();
    buffer = Request("C0401", "GET");
    ASSERT_EQ(Call(router, "MAIN1", buffer), kTransportOk);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    SetServerReachabilityListener({});
}
