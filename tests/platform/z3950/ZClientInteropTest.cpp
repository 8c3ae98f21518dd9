// The Z39.50 client against YAZ's own test server (yaz-ztest) and against the
// scripted peer: every step with its reference id, result-set name and hit
// count; a step that times out followed by another step, which goes out on a
// new association; the sizes a server negotiates (a record larger than it
// takes refused before anything is sent); the character set it chooses.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include "platform/z3950/ScriptedZPeer.h"
#include "platform/z3950/YazTestServer.h"
#include "platform/z3950/ZClient.h"
#include "support/TempDir.h"

namespace vorla::platform {
namespace {

struct Heard {
    int connected = -1;
    long init = -1, search = -1, hits = -1, es = -1;
    std::string initText, searchText, esText;
    int updateStatus = -1;
    void Forget() { *this = Heard(); }
};

void Listen(ZClient& client, Heard& h) {
    client.SetEvents({[&h](int e) { h.connected = e; },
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
                      }});
}

// An exchange record (ISO 2709) of the given fields, each a tag and its data.
std::string MarcRecord(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string directory, data;
    for (const auto& [tag, text] : fields) {
        char entry[13];
        std::snprintf(entry, sizeof entry, "%3.3s%04zu%05zu", tag.c_str(), text.size() + 1, data.size());
        directory += entry;
        data += text + "\x1E";
    }
    const std::size_t base = 24 + directory.size() + 1;
    const std::size_t length = base + data.size() + 1;
    char leader[25];
    std::snprintf(leader, sizeof leader, "%05zunam  22%05zu   4500", length, base);
    return std::string(leader) + directory + "\x1E" + data + "\x1D";
}

void Open(ZClient& client, Heard& heard, int port) {
    Listen(client, heard);
    client.server = "127.0.0.1";
    client.port = port;
    client.checkTime = 1;
    client.Connect();
    ASSERT_EQ(heard.connected, 0);
    client.Initial("member", "TopSecret", "utf-8", 1);
    ASSERT_EQ(heard.init, 0) << heard.initText;
}

void Prepare(ZClient& client, const std::string& record) {
    client.recordSyntax = "1.2.840.10003.5.10";
    ASSERT_TRUE(client.PrepareUploadRecord(static_cast<long>(record.size())));
    for (std::size_t i = 0; i < record.size(); ++i)
        ASSERT_TRUE(client.PutRecordData(static_cast<long>(i), static_cast<signed char>(record[i])));
}

TEST(ZClientAgainstYazTest, EveryStep) {
    test::YazTestServer server(0, ::testing::TempDir() + "/ztest-every-step.apdu");
    ASSERT_NE(server.Port(), 0) << "yaz-ztest is missing";
    ZClient client;
    Heard heard;
    // Through the dispatch ids, as the upload dialog's wrapper calls them.
    Listen(client, heard);
    client.Invoke(ZClient::kServer, {std::string("127.0.0.1")}, true);
    client.Invoke(ZClient::kPort, {static_cast<long>(server.Port())}, true);
    EXPECT_TRUE(std::get<bool>(client.Invoke(ZClient::kConnect, {})));
    EXPECT_EQ(heard.connected, 0);
    EXPECT_TRUE(std::get<bool>(client.Invoke(
        ZClient::kInitial, {std::string("member"), std::string("TopSecret"), std::string("utf-8"), 1L})));
    ASSERT_EQ(heard.init, 0) << heard.initText;
    EXPECT_GT(client.MessageSize(), 0);
    EXPECT_LE(client.MessageSize(), ZClient::kProposedSize);
    // A term with leading digits makes the server find that many records; the
    // count reaches the caller.
    EXPECT_TRUE(std::get<bool>(client.Invoke(
        ZClient::kSearch, {std::string("ref-17"), std::string("titles"), std::string("Default"),
                           std::string("\"17 days\"/4////1")})));
    EXPECT_EQ(heard.search, 0) << heard.searchText;
    EXPECT_EQ(heard.hits, 17);
    const std::string record = MarcRecord({{"001", "rec-1"}, {"245", "10\x1F" "a17 days"}});
    Prepare(client, record);
    client.libraryCode = "BJ001";
    client.tmpDbName = "CALIS-TMP";
    EXPECT_TRUE(std::get<bool>(client.Invoke(ZClient::kUpload, {std::string("Default"), 1L, 0L, 0L,
                                                                std::string("X"), 0L})));
    EXPECT_EQ(heard.es, 0) << heard.esText;
    EXPECT_EQ(heard.updateStatus, 1) << heard.esText;
    // The search went out under its own reference id and result-set name.
    const std::string apdus = server.ApduText();
    EXPECT_NE(apdus.find("ref-17"), std::string::npos) << apdus.substr(0, 4000);
    EXPECT_NE(apdus.find("titles"), std::string::npos);
    // The calls this client does not carry fail with a text that names them.
    for (const auto& [id, name] : {std::pair{ZClient::kPresent, "Present"}, {ZClient::kFullPresent, "FullPresent"},
                                   {ZClient::kPrepareNextRecord, "PrepareNextRecord"}, {ZClient::kScan, "Scan"}}) {
        client.errorMsg.clear();
        EXPECT_FALSE(std::get<bool>(client.Invoke(id, {std::string("r"), std::string("titles"), 1L, 1L})));
        EXPECT_NE(client.errorMsg.find(name), std::string::npos) << client.errorMsg;
        EXPECT_NE(client.errorMsg.find("not carried"), std::string::npos) << client.errorMsg;
    }
}

// A step the peer does not answer in time reports the time-out, and the next
// step goes out on a new association and is answered.
TEST(ZClientAgainstYazTest, TimeoutThenNextStep) {
    test::YazTestServer server;
    ASSERT_NE(server.Port(), 0) << "yaz-ztest is missing";
    ZClient client;
    Heard heard;
    Open(client, heard, server.Port());
    client.Search("r1", "a", "Default?search-delay=3", "\"5 slow\"/4////1");
    EXPECT_EQ(heard.search, ZClient::kTimeoutError) << heard.searchText;
    EXPECT_EQ(heard.hits, 0);
    heard.Forget();
    client.Search("r2", "b", "Default", "\"4 fast\"/4////1");
    EXPECT_EQ(heard.search, 0) << heard.searchText;
    EXPECT_EQ(heard.hits, 4);
    heard.Forget();
    client.Search("r3", "c", "Default?search-delay=3", "\"5 slow\"/4////1");
    EXPECT_EQ(heard.search, ZClient::kTimeoutError);
    Prepare(client, MarcRecord({{"245", "10\x1F" "aAfter a time-out"}}));
    client.Upload("Default", 1, 0, 0, "X", 0);
    EXPECT_EQ(heard.es, 0) << heard.esText;
    EXPECT_EQ(heard.updateStatus, 1) << heard.esText;
}

// An upload the peer does not answer in time is reported as a time-out, not as
// a refusal: the peer may still store it. The next step is sent and answered.
TEST(ZClientScriptedPeer, UploadTimeoutThenNextStep) {
    const test::TempDir dir;  // its own: the other peers' tests run beside it
    const std::string folder = dir.path().string();
    std::remove((folder + "/search.txt").c_str());
    test::ZScript script;
    script.folder = folder;
    script.stallUpdate = true;
    test::ScriptedZPeer peer(script);
    ZClient client;
    Heard heard;
    Open(client, heard, peer.Port());
    Prepare(client, MarcRecord({{"245", "10\x1F" "aSlow to store"}}));
    client.Upload("Default", 1, 0, 0, "X", 0);
    EXPECT_EQ(heard.es, ZClient::kTimeoutError) << heard.esText;
    EXPECT_EQ(heard.updateStatus, 0);
    client.Search("r", "a", "Default", "\"Next\"/4////1");
    EXPECT_EQ(heard.search, 0) << heard.searchText;
    EXPECT_EQ(heard.hits, 1);
    EXPECT_EQ(peer.Received("search.txt"), "RPN @attrset Bib-1 @attr 6=1 @attr 1=4 Next");
}

// A server that negotiates 100 KB: a larger record is refused with a clear
// text before anything is sent, and the association stays for the next one.
TEST(ZClientAgainstYazTest, SmallerNegotiatedSize) {
    test::YazTestServer server(100);
    ASSERT_NE(server.Port(), 0) << "yaz-ztest is missing";
    ZClient client;
    Heard heard;
    Open(client, heard, server.Port());
    EXPECT_EQ(client.MessageSize(), 100 * 1024);
    EXPECT_EQ(client.RecordSize(), 100 * 1024);
    Prepare(client, MarcRecord({{"245", "10\x1F" "aLarge"}, {"520", std::string(200 * 1024, 'x')}}));
    EXPECT_FALSE(client.Upload("Default", 1, 0, 0, "X", 0));
    EXPECT_NE(client.errorMsg.find("larger than the server takes"), std::string::npos) << client.errorMsg;
    EXPECT_EQ(heard.es, -1);
    Prepare(client, MarcRecord({{"245", "10\x1F" "aSmall"}, {"520", std::string(50 * 1024, 'x')}}));
    EXPECT_TRUE(client.Upload("Default", 1, 0, 0, "X", 0));
    EXPECT_EQ(heard.es, 0) << heard.esText;
    EXPECT_EQ(heard.updateStatus, 1);
}

// A server that chooses ISO-8859-1: the search term and the record go in it (the
// record's lengths right for its new bytes); a term it cannot carry is refused.
TEST(ZClientScriptedPeer, NegotiatedCharacterSet) {
    const test::TempDir dir;  // its own: the other peers' tests run beside it
    const std::string folder = dir.path().string();
    for (const char* name : {"/search.txt", "/record.bin"})
        std::remove((folder + name).c_str());
    test::ZScript script;
    script.folder = folder;
    script.charset = "ISO-8859-1";
    test::ScriptedZPeer peer(script);
    ZClient client;
    Heard heard;
    Open(client, heard, peer.Port());
    EXPECT_EQ(client.Charset(), "ISO-8859-1");
    client.Search("r", "a", "Default", "\"Caf\xC3\xA9\"/4////1");
    EXPECT_EQ(heard.search, 0) << heard.searchText;
    EXPECT_EQ(peer.Received("search.txt"), "RPN @attrset Bib-1 @attr 6=1 @attr 1=4 Caf\xE9");
    Prepare(client, MarcRecord({{"245", "10\x1F" "aCaf\xC3\xA9 noir"}}));
    client.Upload("Default", 1, 0, 0, "X", 0);
    EXPECT_EQ(heard.updateStatus, 1) << heard.esText;
    const std::string sent = peer.Received("record.bin");
    EXPECT_NE(sent.find("Caf\xE9 noir"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("\xC3\xA9"), std::string::npos);
    ASSERT_GE(sent.size(), 5u);
    EXPECT_EQ(std::stoul(sent.substr(0, 5)), sent.size());
    heard.Forget();
    EXPECT_FALSE(client.Search("r", "a", "Default", "\"\xE4\xB8\xAD\xE6\x96\x87\"/4////1"));
    EXPECT_NE(client.errorMsg.find("ISO-8859-1"), std::string::npos) << client.errorMsg;
    EXPECT_EQ(heard.search, -1);
}

// A peer that speaks another protocol: whatever comes, it answers with an HTTP
// error and closes. The Init ends with a protocol error, at once.
TEST(ZClientOtherPeer, NotZ3950) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof a;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&a), &length);
    std::thread peer([listener] {
        for (int i = 0; i < 2; ++i) {  // the probe of Connect, then the Init
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0)
                return;
            char buffer[512];
            if (i == 1 && ::recv(fd, buffer, sizeof buffer, 0) > 0) {
                const char answer[] = "HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\n\r\n";
                (void)::send(fd, answer, sizeof answer - 1, MSG_NOSIGNAL);
            }
            ::close(fd);
        }
    });
    ZClient client;
    Heard heard;
    Listen(client, heard);
    client.server = "127.0.0.1";
    client.port = ntohs(a.sin_port);
    client.checkTime = 5;
    client.Connect();
    EXPECT_EQ(heard.connected, 0);
    client.Initial("member", "TopSecret", "utf-8", 1);
    peer.join();
    ::close(listener);
    EXPECT_EQ(heard.init, ZClient::kProtocolError) << heard.initText;
    EXPECT_NE(heard.initText.find("not a Z39.50"), std::string::npos) << heard.initText;
}

}  // namespace
}  // namespace vorla::platform
