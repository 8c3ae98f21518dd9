// The transport against servers that end their connections on their own: the
// request goes out once more on a new connection when the server cannot have
// acted on it, or when it only reads; a changing request whose outcome is
// unknown and a request whose reply had started are never sent again.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>

#include "core/ServerConnection.h"
#include "core/SocketTable.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

using namespace vorla;
using vorla::test::ConnectionEnd;
using vorla::test::ScriptedReply;
using vorla::test::ServerFault;
using vorla::test::StandInOptions;
using vorla::test::StandInServer;

namespace {

constexpr int kExchanges = 1000;

// A request whose frame goes out in one piece, numbered in its body so that
// every reply can be matched with its request.
std::string NumberedRequest(int number, std::size_t size = 400) {
    std::string image(size, ' ');
    image.replace(0, 5, "C0104");
    image.replace(10, 4, "LIST");
    image.replace(48, 6, "000000");
    char digits[12];
    std::snprintf(digits, sizeof digits, "%08d", number);
    image.replace(300, 8, digits);
    return image;
}

class SessionFixture {
public:
    SessionFixture() { EXPECT_TRUE(vorla::test::StartClientSession(dir.path())); }
    ~SessionFixture() { vorla::test::EndClientSession(); }
    vorla::test::TempDir dir;
};

int Exchange(ServerConnection& connection, const std::string& server, std::string& buffer, RequestEffect effect) {
    int length = static_cast<int>(buffer.size());
    int status = 0;
    connection.Exchange(server, length, buffer, status, effect);
    return status;
}

// A thousand reads against a server that ends every connection: each one is
// answered, and the server acted on each exactly once, in order.
void ExpectEveryExchangeAnswered(StandInServer& server, ServerConnection& connection, const std::string& serverText,
                                 ConnectionEnd end) {
    server.SetConnectionEnd(end);
    for (int i = 0; i < kExchanges; ++i) {
        std::string request = NumberedRequest(i);
        std::string buffer = request;
        ASSERT_EQ(Exchange(connection, serverText, buffer, RequestEffect::OnlyReads), kTransportOk) << "exchange " << i;
        ASSERT_EQ(buffer.substr(300, 8), request.substr(300, 8)) << "exchange " << i;
        ASSERT_EQ(buffer.substr(48, 2), "00");
    }
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), static_cast<std::size_t>(kExchanges));
    for (int i = 0; i < kExchanges; ++i) ASSERT_EQ(requests[i].request, NumberedRequest(i)) << i;
    // Every exchange after the first found its connection ended by the server.
    EXPECT_GE(server.ConnectionCount(), kExchanges);
    CloseAllSockets();
}

std::string EndName(ConnectionEnd end) {
    return end == ConnectionEnd::AfterEveryReply ? "ClosedAfterEveryReply" : "ClosedAfterEveryRequest";
}

class ReconnectModesTest : public ::testing::TestWithParam<std::tuple<int, int, ConnectionEnd>> {};

}  // namespace

TEST_P(ReconnectModesTest, EveryReadIsAnsweredWhenTheServerEndsEachConnection) {
    auto [compression, encryption, end] = GetParam();
    SessionFixture session;
    StandInServer server(StandInOptions{"7.4", compression, encryption, "k3y!", {}});
    ASSERT_TRUE(server.Start());
    ServerConnection connection({}, TransportSettings{compression, encryption, "k3y!"});
    ExpectEveryExchangeAnswered(server, connection, server.ServerText(), end);
}

INSTANTIATE_TEST_SUITE_P(AllModes, ReconnectModesTest,
                         ::testing::Combine(::testing::Values(0, 1, 2, 3), ::testing::Values(0, 1, 2, 4, 5),
                                            ::testing::Values(ConnectionEnd::AfterEveryReply,
                                                              ConnectionEnd::AfterEveryRequest)),
                         [](const auto& info) {
                             return "Compression" + std::to_string(std::get<0>(info.param)) + "Encryption" +
                                    std::to_string(std::get<1>(info.param)) + EndName(std::get<2>(info.param));
                         });

namespace {

class ReconnectTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(server.Start()); }
    int Call(ServerConnection& connection, std::string& buffer, RequestEffect effect) {
        return Exchange(connection, server.ServerText(), buffer, effect);
    }

    SessionFixture session;
    StandInServer server{StandInOptions{"7.4", 0, 0, {}, {}}};
    ServerConnection connection{{}, vorla::test::PlainTransportSettings()};
};

// Fails the first `failures` frames before any byte goes out, as a socket the
// server reset under the client does.
class FailingSend : public ServerConnection {
public:
    explicit FailingSend(int failures) : ServerConnection({}, vorla::test::PlainTransportSettings()), left_(failures) {}
    long SendBytes(int socket, const char* data, long count) override {
        if (left_ > 0) {
            --left_;
            return -1;
        }
        return ServerConnection::SendBytes(socket, data, count);
    }

private:
    int left_;
};

}  // namespace

TEST_F(ReconnectTest, ChangingRequestWhoseConnectionEndedAfterItWentOutIsNotSentAgain) {
    server.SetConnectionEnd(ConnectionEnd::AfterEveryRequest);
    std::string buffer = NumberedRequest(1);
    ASSERT_EQ(Call(connection, buffer, RequestEffect::MayChange), kTransportOk);

    // The kept connection is reset once the whole request is out: the server may
    // have acted on it, so it is reported and not repeated.
    std::string request = NumberedRequest(2);
    buffer = request;
    EXPECT_EQ(Call(connection, buffer, RequestEffect::MayChange), kReceiveFailed);
    EXPECT_EQ(buffer, request);
    EXPECT_EQ(server.ConnectionCount(), 1);
    EXPECT_EQ(GetSocketSlot(0).socket, -1);

    // The next call connects anew.
    buffer = NumberedRequest(3);
    EXPECT_EQ(Call(connection, buffer, RequestEffect::MayChange), kTransportOk);
    EXPECT_EQ(server.ConnectionCount(), 2);
}

TEST_F(ReconnectTest, RequestTheServerTookWholeAndLeftUnansweredIsSentAgainOnlyWhenItReads) {
    struct Case {
        const char* name;
        RequestEffect effect;
        int status;
        std::size_t received;  // requests the server took
        int connections;
    };
    const Case cases[] = {
        {"a changing request is reported", RequestEffect::MayChange, kReceiveFailed, 1, 1},
        {"a read goes out once more", RequestEffect::OnlyReads, kTransportOk, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInServer peer(StandInOptions{"7.4", 0, 0, {}, {}});
        ASSERT_TRUE(peer.Start());
        peer.QueueReply("C0104", "", ScriptedReply::Fault(ServerFault::CloseBeforeReply));
        std::string request = NumberedRequest(7);
        std::string buffer = request;
        EXPECT_EQ(Exchange(connection, peer.ServerText(), buffer, c.effect), c.status);
        EXPECT_EQ(peer.RequestCount(), c.received);
        EXPECT_EQ(peer.ConnectionCount(), c.connections);
        if (c.status == kTransportOk)
            EXPECT_EQ(buffer.substr(300, 8), request.substr(300, 8));
        else
            EXPECT_EQ(buffer, request);
        CloseAllSockets();
    }
}

TEST_F(ReconnectTest, ReadIsSentTwiceAtMost) {
    server.SetDefaultReply(ScriptedReply::Fault(ServerFault::CloseBeforeReply));
    std::string request = NumberedRequest(1);
    std::string buffer = request;
    EXPECT_EQ(Call(connection, buffer, RequestEffect::OnlyReads), kReceiveFailed);
    EXPECT_EQ(buffer, request);
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_EQ(server.ConnectionCount(), 2);
}

TEST_F(ReconnectTest, RequestWhoseReplyHadStartedIsNeverSentAgain) {
    const std::string tag = [] {
        std::string t = CurrentClientHeaderValues().clientVersion;
        t.resize(6, ' ');
        return t;
    }();
    struct Case {
        const char* name;
        ScriptedReply reply;
    };
    ScriptedReply oneByte = ScriptedReply::RawBytes(tag.substr(0, 1));
    oneByte.fault = ServerFault::CloseBeforeReply;
    const Case cases[] = {
        {"half of the reply", ScriptedReply::Fault(ServerFault::ShortReply)},
        {"the first byte of the tag", oneByte},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StandInServer peer(StandInOptions{"7.4", 0, 0, {}, {}});
        ASSERT_TRUE(peer.Start());
        peer.SetDefaultReply(c.reply);
        std::string request = NumberedRequest(1);
        std::string buffer = request;
        EXPECT_EQ(Exchange(connection, peer.ServerText(), buffer, RequestEffect::OnlyReads), kReceiveFailed);
        EXPECT_EQ(buffer, request);
        EXPECT_EQ(peer.RequestCount(), 1u);
        EXPECT_EQ(peer.ConnectionCount(), 1);
        CloseAllSockets();
    }
}

TEST_F(ReconnectTest, FrameThatDidNotGoOutWholeIsSentOnceMoreWhateverTheRequest) {
    // A changing request may go again: the server cannot have acted on a part of a frame.
    FailingSend once(1);
    std::string request = NumberedRequest(1);
    std::string buffer = request;
    EXPECT_EQ(Call(once, buffer, RequestEffect::MayChange), kTransportOk);
    EXPECT_EQ(buffer.substr(300, 8), request.substr(300, 8));
    EXPECT_EQ(server.RequestCount(), 1u);
    ASSERT_TRUE(server.WaitForRequests(1));
    EXPECT_EQ(server.ConnectionCount(), 2);

    // Twice in a row: reported, and nothing reached the server.
    CloseAllSockets();
    FailingSend twice(2);
    buffer = request;
    EXPECT_EQ(Call(twice, buffer, RequestEffect::MayChange), kSendFailed);
    EXPECT_EQ(buffer, request);
    EXPECT_EQ(server.RequestCount(), 1u);
}
