// The Z39.50 stand-in against yaz-ztest on loopback: connect, Init, a title
// search, a record added by an Extended Services update, the dispatch ids, a
// closed port (every step), a silent peer timing out, and the control's query form.
#include <gtest/gtest.h>

#include <cstdio>

#include "platform/z3950/ZClient.h"
#include "platform/z3950/ScriptedZPeer.h"
#include "platform/z3950/UnreachableSteps.h"
#include "platform/z3950/ZTestPeer.h"
#include "support/TempDir.h"

namespace vorla::platform {
namespace {

// Drives the client through its steps against peers on loopback and compares what its event
// handlers recorded with what the peer was set up to do. A test ties one record of answers to a
// client, then goes through Connect, Initial, Search, preparing a record byte by byte, and Upload.
// The numbers start at -1, so an event that never came can be told from an answer of 0. Results
// are read straight after each call, which holds because the handlers have run by the time the
// call returns, unless a poster takes the events over.
struct Heard {
    int connected = -1;
    long init = -1, search = -1, hits = -1, es = -1;
    std::string initText, searchText, esText;
    int updateStatus = -1;
};

// The handlers hold a reference to h, so they may run only while that object lives. Their order is
// fixed by the struct they fill: connect, Init, search, update.
ZClient::Events Listen(Heard& h) {
    return {[&h](int e) { h.connected = e; },
            [&h](long e, const std::string& m) {
                h.init = e;
                h.initText = m;
            },
            [&h](long e, const std::string& m, long n) {
                h.search = e;
                h.searchText = m;
                h.hits = n;
            },
            [&h](long e, const std::string& t, int s) {
                h.es = e;
                h.esText = t;
                h.updateStatus = s;
            }};
}

TEST(ZClient, AddsARecordAtTheTestServer) {
    test::ZTestPeer peer;
    ASSERT_TRUE(peer.Running()) << "yaz-ztest is missing";
    ZClient client;
    Heard heard;
    client.SetEvents(Listen(heard));
    // Through the dispatch ids, as the upload dialog's wrapper calls them.
    client.Invoke(ZClient::kServer, {std::string("127.0.0.1")}, true);
    client.Invoke(ZClient::kPort, {static_cast<long>(peer.Port())}, true);
    // With no arguments and no set flag, the same id reads the property back, as a long.
    EXPECT_EQ(std::get<long>(client.Invoke(ZClient::kPort, {})), peer.Port());
    EXPECT_TRUE(std::get<bool>(client.Invoke(ZClient::kConnect, {})));
    EXPECT_EQ(heard.connected, 0);
    EXPECT_TRUE(std::get<bool>(client.Invoke(
        ZClient::kInitial, {std::string("user"), std::string("secret"), std::string("utf-8"), 1L})));
    EXPECT_EQ(heard.init, 0) << heard.initText;
    // Unescaped, the query is "A \"quoted\" title"/4////1: the inner quotes must not end the term,
    // 4 is the use attribute, and the empty places leave the attributes between it and
    // completeness out.
    EXPECT_TRUE(std::get<bool>(client.Invoke(
        ZClient::kSearch, {std::string("r"), std::string("a"), std::string("Default"),
                           std::string("\"A \\\"quoted\\\" title\"/4////1")})));
    EXPECT_EQ(heard.search, 0);
    // The smallest record whose lengths agree: a leader of 24 bytes, a field terminator and a
    // record terminator make 26, and the data would start at 25.
    const std::string record = "00026nam  2200025   4500\x1E\x1D";
    client.Invoke(ZClient::kRecordSyntax, {std::string("1.2.840.10003.5.10")}, true);
    EXPECT_TRUE(std::get<bool>(client.Invoke(ZClient::kPrepareUploadRecord, {static_cast<long>(record.size())})));
    for (std::size_t i = 0; i < record.size(); ++i)
        EXPECT_TRUE(std::get<bool>(client.Invoke(ZClient::kRecordData,
                                                 {static_cast<long>(i), static_cast<long>(static_cast<signed char>(record[i]))},
                                                 true)));
    EXPECT_TRUE(std::get<bool>(client.Invoke(
        ZClient::kUpload, {std::string("Default"), 1L, 0L, 0L, std::string("X"), 0L})));
    EXPECT_EQ(heard.updateStatus, 1);
    EXPECT_EQ(heard.esText, "");
    // Methods the stand-in does not carry answer false.
    EXPECT_FALSE(std::get<bool>(client.Invoke(ZClient::kScan, {})));
    EXPECT_FALSE(std::get<bool>(client.Invoke(ZClient::kPresent, {})));
}

TEST(ZClient, ClosedPortAndSilentPeer) {
    ZClient client;
    Heard heard;
    client.SetEvents(Listen(heard));
    client.server = "127.0.0.1";
    // The port is held bound but nobody listens on it, so the connection is refused at once.
    client.port = test::ZTestPeer::FreePort();
    client.Connect();
    EXPECT_NE(heard.connected, 0);

    // The system completes the handshake for a listening socket even though nothing accepts, so
    // Connect succeeds and only Init runs into the time limit.
    test::SilentPeer silent;
    client.port = silent.Port();
    client.checkTime = 1;
    client.Connect();
    EXPECT_EQ(heard.connected, 0);
    client.Initial("user", "secret", "utf-8", 1);
    EXPECT_EQ(heard.init, ZClient::kTimeoutError) << heard.initText;
}

// A refused connection: what the client without its module answers too
// (ZClientWithoutModuleTest.cpp).
TEST(ZClient, EveryStepAgainstAClosedPort) {
    // The steps go on after the failed Connect: Search and Upload still return true, and the
    // failure arrives through their events as kConnectError.
    test::ExpectUnreachable(test::RunStepsAgainst(test::ZTestPeer::FreePort()));
}

TEST(ZClient, EventsGoThroughThePoster) {
    ZClient client;
    Heard heard;
    client.SetEvents(Listen(heard));
    std::vector<std::function<void()>> queued;
    // The poster only stores the event, so the handler runs when the test calls the stored
    // function.
    client.SetPoster([&](std::function<void()> e) { queued.push_back(std::move(e)); });
    client.server = "127.0.0.1";
    client.port = test::ZTestPeer::FreePort();
    client.Connect();
    // Still -1: Connect has returned, but the handler has not been called directly.
    EXPECT_EQ(heard.connected, -1);
    ASSERT_EQ(queued.size(), 1u);
    queued[0]();
    EXPECT_NE(heard.connected, -1);
}

TEST(ZClient, QueryForm) {
    // The places after the quoted term are attribute types 1 to 6 in order, and an empty place
    // adds nothing: /4////1 gives 1=4 and 6=1. A term without quotes, a missing closing quote or a
    // place that is not a number gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"\"Title\"/4////1", "@attr 1=4 @attr 6=1 \"Title\""},
        {"\"A \\\"b\\\"\"/4", "@attr 1=4 \"A \\\"b\\\"\""},
        {"\"x\"/4/3/1/1/100/1", "@attr 1=4 @attr 2=3 @attr 3=1 @attr 4=1 @attr 5=100 @attr 6=1 \"x\""},
        {"Title/4", ""},
        {"\"unterminated/4", ""},
        {"\"x\"/a", ""},
    };
    for (const auto& [query, prefix] : cases)
        EXPECT_EQ(ZClient::QueryToPrefix(query), prefix) << query;
}

}  // namespace
}  // namespace vorla::platform

namespace vorla::platform {
namespace {

// Fields not set here, such as stallUpdate and charset, keep the defaults of ZScript.
test::ZScript Script(int initError, int searchError, int updateError, bool stall, const std::string& folder) {
    test::ZScript script;
    script.initError = initError;
    script.searchError = searchError;
    script.updateError = updateError;
    script.stall = stall;
    script.folder = folder;
    return script;
}

// Against the scripted peer: what arrives, and each refusal as the client reports it.
TEST(ZClientScripted, WhatArrivesAndEachRefusal) {
    const test::TempDir dir;  // its own: the other peers' tests run beside it
    const std::string folder = dir.path().string();
    struct Case {
        const char* name;
        test::ZScript script;
        long init, search;
        int updateStatus;
    };
    // A row stops at its first refusal, and -1 marks steps it never reaches. With search error
    // 114, Init gives 0, Search reports 114 and no upload follows.
    const Case cases[] = {
        {"all answered", Script(0, 0, 0, false, folder), 0, 0, 1},
        {"init refused", Script(1, 0, 0, false, folder), 1, -1, -1},
        {"search diagnostic", Script(0, 114, 0, false, folder), 0, 114, -1},
        {"update refused", Script(0, 0, 224, false, folder), 0, 0, 0},
        {"stall", Script(0, 0, 0, true, folder), 0, ZClient::kTimeoutError, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share one folder, so a record left by an earlier row could otherwise pass for
        // this one's.
        std::remove((folder + "/record.bin").c_str());
        test::ScriptedZPeer peer(c.script);
        ZClient client;
        Heard heard;
        client.SetEvents(Listen(heard));
        client.server = "127.0.0.1";
        client.port = peer.Port();
        client.checkTime = 1;
        client.Connect();
        ASSERT_EQ(heard.connected, 0);
        client.Initial("member", "TopSecret", "utf-8", 1);
        // Any code other than 0 counts as a refusal here; the row does not fix which one the
        // client reports.
        EXPECT_EQ(heard.init == 0 ? 0 : 1, c.init) << heard.initText;
        if (heard.init != 0)
            continue;
        client.Search("r", "a", "Default", "\"A \\\"quoted\\\" title\"/4////1");
        EXPECT_EQ(heard.search, c.search);
        if (heard.search != 0)
            continue;
        // The title arrives whole, its quotes escaped, under use 4 and completeness 1.
        EXPECT_EQ(peer.Received("search.txt"), "RPN @attrset Bib-1 @attr 6=1 @attr 1=4 \"A \\\"quoted\\\" title\"");
        const std::string record = "00026nam  2200025   4500\x1E\xC3\xA9\x1D";
        client.recordSyntax = "1.2.840.10003.5.1";
        ASSERT_TRUE(client.PrepareUploadRecord(static_cast<long>(record.size())));
        // Bytes go in as signed values, so 0xC3 is passed as -61 and must still arrive as 0xC3.
        for (std::size_t i = 0; i < record.size(); ++i)
            client.PutRecordData(static_cast<long>(i), static_cast<signed char>(record[i]));
        client.libraryCode = "BJ001";
        client.tmpDbName = "CALIS-TMP";
        // The values 2, 3, "X" and 1 differ in place and are looked for below as bmLan, bmType,
        // bmClass and CheckFunc, so swapped arguments would show.
        client.Upload("Default", 1, 2, 3, "X", 1);
        EXPECT_EQ(heard.updateStatus, c.updateStatus) << heard.esText;
        // The record arrives byte for byte, whatever the answer, with the catalogue's
        // values beside it.
        EXPECT_EQ(peer.Received("record.bin"), record);
        EXPECT_EQ(peer.Received("otherinfo.txt"),
                  "LibraryCode=BJ001\nTmpDbName=CALIS-TMP\nbmLan=2\nbmType=3\nbmClass=X\nCheckFunc=1\n");
        if (c.updateStatus == 0) {
            EXPECT_NE(heard.esText.find("refused by script"), std::string::npos) << heard.esText;
        }
    }
}

}  // namespace
}  // namespace vorla::platform
