// The stand-in server itself, driven over a real socket with hand-made frames,
// so that transport tests can trust what it records and answers.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/net/Socket.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

namespace net = vorla::platform::net;
using vorla::test::ReturnFields;
using vorla::test::ScriptedReply;
using vorla::test::ServerFault;
using vorla::test::StandInServer;

namespace {

std::string Request(const std::string& code, const std::string& sub, std::size_t size = 2300) {
    std::string image(size, ' ');
    image.replace(0, code.size(), code);
    image.replace(10, sub.size(), sub);
    image.replace(48, 6, "000000");
    return image;
}

std::string ClientHeader() {
    std::string header = "127000000001alice;ST1;default;uuid;PELVO;N;";
    header.resize(100, ' ');
    return header;
}

class RawClient {
public:
    explicit RawClient(std::uint16_t port) {
        socket_ = net::CreateTcpSocket();
        connected_ = net::ConnectTo(socket_, 0x7F000001, port);
    }
    ~RawClient() { net::Close(socket_); }
    bool connected() const { return connected_; }
    bool Send(const std::string& bytes) { return net::SendAll(socket_, bytes.data(), bytes.size()); }
    // Reads until the peer closes or count bytes came.
    std::string ReceiveUpTo(std::size_t count) {
        std::string got;
        char piece[4096];
        while (got.size() < count) {
            long n = net::ReceiveSome(socket_, piece, std::min(sizeof piece, count - got.size()));
            if (n <= 0) break;
            got.append(piece, static_cast<std::size_t>(n));
        }
        return got;
    }
    // One reply frame: tag, length and payload; empty when it did not arrive whole.
    std::string ReceiveFrame(std::string& tag) {
        std::string head = ReceiveUpTo(12);
        if (head.size() < 12) return {};
        tag = head.substr(0, 6);
        std::size_t length = std::stoul(head.substr(6, 6));
        return ReceiveUpTo(length);
    }

private:
    net::SocketHandle socket_;
    bool connected_ = false;
};

struct Started {
    Started() { EXPECT_TRUE(server.Start()); }
    StandInServer server;
};

}  // namespace

TEST(StandInServer, EchoesAndRecordsRequestWithClientHeader) {
    Started s;
    RawClient client(s.server.Port());
    ASSERT_TRUE(client.connected());
    std::string request = Request("C0104", "TEXT");
    ASSERT_TRUE(client.Send(StandInServer::Frame("7.4", ClientHeader() + request)));
    std::string tag;
    std::string payload = client.ReceiveFrame(tag);
    EXPECT_EQ(tag, "7.4   ");
    ASSERT_EQ(payload.size(), 100 + request.size());
    EXPECT_EQ(payload.substr(100), request);

    auto requests = s.server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].versionTag, "7.4");
    EXPECT_EQ(requests[0].clientHeader, ClientHeader());
    EXPECT_EQ(requests[0].request, request);
    EXPECT_EQ(requests[0].serviceCode, "C0104");
    EXPECT_EQ(requests[0].subFunction, "TEXT");
}

TEST(StandInServer, ScriptedRepliesBySubFunctionAndReturnFields) {
    Started s;
    ReturnFields fields;
    fields.status = 20;
    fields.errorNumber = 7;
    fields.flag = 'Y';
    fields.errorText = "Field wrong";
    fields.extraText = "Note";
    ScriptedReply byHeader = ScriptedReply::WithReturn(fields);
    byHeader.statusText1 = "first";
    byHeader.statusText2 = "second";
    s.server.SetReply("C0401", "GET", byHeader);
    s.server.SetReply("C0401", "", ScriptedReply::FromRecord("RECORD"));

    RawClient client(s.server.Port());
    std::string tag;
    ASSERT_TRUE(client.Send(StandInServer::Frame("7.4", ClientHeader() + Request("C0401", "GET"))));
    std::string reply = client.ReceiveFrame(tag);
    ASSERT_EQ(reply.size(), 100 + 2300u);
    EXPECT_EQ(reply.substr(30, 20), "first               ");
    EXPECT_EQ(reply.substr(50, 6), "second");
    EXPECT_EQ(reply.substr(100 + 48, 7), "200007Y");
    EXPECT_EQ(reply.substr(100 + 55, 11), "Field wrong");
    EXPECT_EQ(reply.substr(100 + 255, 4), "Note");

    // Same connection, other sub-function: the code-wide entry answers.
    ASSERT_TRUE(client.Send(StandInServer::Frame("7.4", ClientHeader() + Request("C0401", "DELETE"))));
    reply = client.ReceiveFrame(tag);
    EXPECT_EQ(reply.substr(100), "RECORD");
    EXPECT_EQ(s.server.ConnectionCount(), 1);
    EXPECT_EQ(s.server.Requests()[1].connection, 1);
}

// A connection answers from buffers it keeps: a long reply followed by shorter ones
// must leave nothing of itself behind in them. With a bound on the record, the
// oldest requests are dropped while the count goes on.
TEST(StandInServer, RepliesOfChangingSizeOnOneConnectionAndTheKeptRecord) {
    Started s;
    s.server.SetReplyMaker("C0414", "", [](const std::string& request) {
        const bool longReply = request.substr(10, 4) == "LONG";
        return ScriptedReply::FromRecord(std::string(longReply ? 60000 : 10, longReply ? 'L' : 'S'));
    });
    s.server.KeepLastRequests(2);
    RawClient client(s.server.Port());
    ASSERT_TRUE(client.connected());
    struct Step {
        std::string request;
        std::string reply;  // after the 100-byte reply header
    };
    const std::string echo = Request("C0104", "TEXT", 300);
    const Step steps[] = {
        {Request("C0414", "LONG", 70000), std::string(60000, 'L')},
        {Request("C0414", "SHORT"), std::string(10, 'S')},
        {echo, echo},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(client.Send(StandInServer::Frame("7.4", ClientHeader() + step.request)));
        std::string tag;
        std::string payload = client.ReceiveFrame(tag);
        ASSERT_EQ(payload.size(), 100 + step.reply.size()) << step.request.substr(0, 20);
        EXPECT_EQ(payload.substr(0, 30), std::string(30, ' '));
        EXPECT_EQ(payload.substr(100), step.reply) << step.request.substr(0, 20);
    }
    EXPECT_TRUE(s.server.WaitForRequests(3));
    EXPECT_EQ(s.server.RequestCount(), 3u);
    auto kept = s.server.Requests();
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].subFunction, "SHORT");
    EXPECT_EQ(kept[1].request, echo);
    EXPECT_EQ(kept[1].payload, ClientHeader() + echo);

    s.server.KeepLastRequests(1);
    ASSERT_EQ(s.server.Requests().size(), 1u);
    EXPECT_EQ(s.server.Requests()[0].serviceCode, "C0104");
    EXPECT_EQ(s.server.RequestCount(), 3u);
}

TEST(StandInServer, FaultsOnTheWire) {
    struct Case {
        const char* name;
        ServerFault fault;
        std::string expectHead;  // what arrives before the server ends or stops sending
    };
    const Case cases[] = {
        {"close before reply", ServerFault::CloseBeforeReply, ""},
        {"wrong version", ServerFault::WrongVersionTag, "XX.X  "},
        {"oversize", ServerFault::OversizeLength, "7.4   999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Started s;
        s.server.SetDefaultReply(ScriptedReply::Fault(c.fault));
        RawClient client(s.server.Port());
        ASSERT_TRUE(client.Send(StandInServer::Frame("7.4", ClientHeader() + Request("C0100", ""))));
        std::string got = client.ReceiveUpTo(c.expectHead.size() == 0 ? 1 : c.expectHead.size());
        EXPECT_EQ(got, c.expectHead);
    }
}

TEST(StandInServer, ShortReplyIsCutAndClosed) {
    Started s;
    s.server.SetDefaultReply(ScriptedReply::Fault(ServerFault::ShortReply));
    RawClient client(s.server.Port());
    ASSERT_TRUE(client.Send(StandInServer::Frame("7.4", ClientHeader() + Request("C0100", ""))));
    std::string got = client.ReceiveUpTo(1000000);
    ASSERT_GE(got.size(), 12u);
    EXPECT_LT(got.size() - 12, std::stoul(got.substr(6, 6)));
    EXPECT_TRUE(s.server.WaitForClosedConnections(1));
}

TEST(StandInServer, StallHoldsTheReplyUntilReleased) {
    Started s;
    s.server.SetDefaultReply(ScriptedReply::Fault(ServerFault::Stall));
    RawClient client(s.server.Port());
    ASSERT_TRUE(client.Send(StandInServer::Frame("7.4", ClientHeader() + Request("C0100", ""))));
    ASSERT_TRUE(s.server.WaitForStalls(1));
    EXPECT_EQ(s.server.ClosedConnectionCount(), 0);
    s.server.ReleaseStall();
    EXPECT_EQ(client.ReceiveUpTo(1), "");
    EXPECT_TRUE(s.server.WaitForClosedConnections(1));
}

TEST(StandInServer, RawRepliesAndConnectionFaults) {
    Started s;
    s.server.SetReply("C0999", "", ScriptedReply::RawBytes("garbage"));
    RawClient client(s.server.Port());
    ASSERT_TRUE(client.Send(StandInServer::Frame("7.4", ClientHeader() + Request("C0999", ""))));
    EXPECT_EQ(client.ReceiveUpTo(7), "garbage");

    s.server.CloseNextConnections(1);
    RawClient reset(s.server.Port());
    ASSERT_TRUE(reset.connected());
    EXPECT_TRUE(s.server.WaitForClosedConnections(1));
    EXPECT_EQ(reset.ReceiveUpTo(1), "");

    s.server.RefuseConnections();
    RawClient refused(s.server.Port());
    EXPECT_FALSE(refused.connected());
}

TEST(StandInServer, RawHandlerTakesUnframedPayloads) {
    Started s;
    s.server.SetRawHandler([](vorla::test::StandInPeer& peer, const std::string& first) {
        if (first != "no_ver") return false;
        std::string rest;
        if (!peer.Receive(rest, 3)) return true;
        peer.Send("got " + rest);
        return true;
    });
    RawClient files(s.server.Port());
    ASSERT_TRUE(files.Send("no_verFTP"));
    EXPECT_EQ(files.ReceiveUpTo(7), "got FTP");

    // A framed request on another connection still reaches the frame handling.
    RawClient framed(s.server.Port());
    ASSERT_TRUE(framed.Send(StandInServer::Frame("7.4", ClientHeader() + Request("C0104", ""))));
    std::string tag;
    EXPECT_EQ(framed.ReceiveFrame(tag).size(), 2400u);
}

TEST(StandInServer, MalformedLengthEndsTheConnection) {
    Started s;
    RawClient client(s.server.Port());
    ASSERT_TRUE(client.Send("7.4   12x456"));
    EXPECT_EQ(client.ReceiveUpTo(1), "");
    EXPECT_EQ(s.server.RequestCount(), 0u);
}

TEST(StandInServer, ScriptFileScriptsRepliesAndRejectsBadLines) {
    vorla::test::TempDir dir;
    const std::string path = (dir.path() / "replies.txt").string();
    std::ofstream(path) << "# code|sub|status|errno|flag|error|extra\n"
                           "\n"
                           "C0111|CHECK|14|0022|Y|Wrong password|Try again\r\n"
                           "C0104||0\n";
    Started s;
    std::string why;
    ASSERT_TRUE(s.server.LoadScript(path, why)) << why;
    RawClient client(s.server.Port());
    std::string tag;
    ASSERT_TRUE(client.Send(StandInServer::Frame("7.4", ClientHeader() + Request("C0111", "CHECK"))));
    std::string reply = client.ReceiveFrame(tag);
    ASSERT_GE(reply.size(), 100u + 2255u);
    EXPECT_EQ(reply.substr(100 + 48, 7), "140022Y");
    EXPECT_EQ(reply.substr(100 + 55, 15), "Wrong password ");
    EXPECT_EQ(reply.substr(100 + 255, 10), "Try again ");

    const char* bad[] = {"C0111|CHECK\n", "C0111|CHECK|x1\n", "|X|0\n", "C0111|CHECK|0|12a\n"};
    for (const char* line : bad) {
        std::ofstream(path) << line;
        EXPECT_FALSE(s.server.LoadScript(path, why)) << line;
        EXPECT_NE(why.find(":1:"), std::string::npos) << why;
    }
    EXPECT_FALSE(s.server.LoadScript((dir.path() / "missing.txt").string(), why));
}
