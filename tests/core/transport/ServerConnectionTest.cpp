// The client transport against the stand-in server over real loopback sockets:
// framing, the socket table's reuse and limits, and every transport status.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ClientSettings.h"
#include "core/ServerConnection.h"
#include "core/SessionValues.h"
#include "core/SocketTable.h"
#include "platform/net/Socket.h"
#include "platform/win/Window.h"
#include "support/ClientSession.h"
#include "support/StandInServer.h"
#include "support/TempDir.h"

using namespace vorla;
using vorla::test::ConnectionEnd;
using vorla::test::ReturnFields;
using vorla::test::ScriptedReply;
using vorla::test::ServerFault;
using vorla::test::StandInOptions;
using vorla::test::StandInServer;

namespace {

std::string Request(const std::string& code, const std::string& sub = "", std::size_t size = 2300) {
    std::string image(size, ' ');
    image.replace(0, code.size(), code);
    image.replace(10, sub.size(), sub);
    image.replace(48, 6, "000000");
    return image;
}

class TransportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(vorla::test::StartClientSession(dir.path()));
        SetStationId("ST01");
        SetProfileName("ann");
        SetOverrideFlag(false);
        ASSERT_TRUE(vorla::test::UsePlainTransport());
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override { vorla::test::EndClientSession(); }
    std::unique_ptr<ServerConnection> Connection(WaitPump pump = {}) {
        return std::make_unique<ServerConnection>(std::move(pump), vorla::test::PlainTransportSettings());
    }
    int Call(ServerConnection& connection, std::string& buffer, const std::string& serverText = {}) {
        int length = static_cast<int>(buffer.size());
        int status = 0;
        connection.Exchange(serverText.empty() ? server.ServerText() : serverText, length, buffer, status);
        EXPECT_EQ(length, static_cast<int>(buffer.size()));
        return status;
    }

    vorla::test::TempDir dir;
    StandInServer server{StandInOptions{"7.4", 0, 0, {}, {}}};
};

}  // namespace

TEST_F(TransportTest, PlainExchangeSendsHeaderAndRequestAndReturnsReplyBody) {
    ReturnFields fields;
    fields.status = 20;
    fields.errorText = "Bad field";
    ScriptedReply reply = ScriptedReply::WithReturn(fields);
    reply.statusText1 = "stat one  ";
    reply.statusText2 = "second status";
    server.SetReply("C0401", "GET", reply);

    auto connection = Connection();
    std::string request = Request("C0401", "GET");
    std::string buffer = request;
    ASSERT_EQ(Call(*connection, buffer), kTransportOk);

    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].request, request);
    EXPECT_EQ(received[0].payload, received[0].clientHeader + request);
    EXPECT_EQ(received[0].versionTag, CurrentClientHeaderValues().clientVersion);
    // Header: address digits (or blanks), then the identity fields separated by ";".
    const std::string& header = received[0].clientHeader;
    ASSERT_EQ(header.size(), 100u);
    std::string identity = GetWindowsUserName() + ";ST01;ann;" + connection->SessionId() + ";PELVO;N;";
    EXPECT_EQ(header.substr(12, identity.size()), identity);
    EXPECT_EQ(header.substr(12 + identity.size()), std::string(88 - identity.size(), ' '));
    EXPECT_EQ(connection->SessionId().size(), 36u);
    std::string address = header.substr(0, 12);
    EXPECT_TRUE(address == std::string(12, ' ') || address.find_first_not_of("0123456789") == std::string::npos)
        << address;

    ASSERT_EQ(buffer.size(), request.size());
    EXPECT_EQ(buffer.substr(48, 2), "20");
    EXPECT_EQ(buffer.substr(55, 9), "Bad field");
    EXPECT_EQ(connection->FirstStatusText(), "stat one");
    EXPECT_EQ(connection->SecondStatusText(), "second status");
    EXPECT_FALSE(connection->IsBusy());
}

TEST_F(TransportTest, LongIdentityIsCutAtTheHeaderEnd) {
    ASSERT_TRUE(SetStationId(std::string(27, 'S')));
    ASSERT_TRUE(SetProfileName(std::string(40, 'P')));
    SetOverrideFlag(true);
    auto connection = Connection();
    std::string request = Request("C0104");
    std::string buffer = request;
    ASSERT_EQ(Call(*connection, buffer), kTransportOk);
    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    std::string fields = GetWindowsUserName() + ";" + std::string(27, 'S') + ";" + std::string(40, 'P') + ";" +
                         connection->SessionId() + ";PELVO;Y;";
    ASSERT_GT(fields.size(), 88u);
    EXPECT_EQ(received[0].clientHeader.substr(12), fields.substr(0, 88));
    EXPECT_EQ(received[0].request, request);
}

TEST_F(TransportTest, SecondCallReusesTheOpenSocketAndSession) {
    auto connection = Connection();
    std::string buffer = Request("C0104");
    ASSERT_EQ(Call(*connection, buffer), kTransportOk);
    SocketSlotState first = GetSocketSlot(0);
    buffer = Request("C0104");
    ASSERT_EQ(Call(*connection, buffer), kTransportOk);

    EXPECT_EQ(server.ConnectionCount(), 1);
    EXPECT_EQ(SocketSlotsUsed(), 1);
    SocketSlotState second = GetSocketSlot(0);
    EXPECT_EQ(second.socket, first.socket);
    EXPECT_FALSE(second.inUse);
    EXPECT_TRUE(second.appName.empty());
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].clientHeader, requests[1].clientHeader);
}

TEST_F(TransportTest, SocketClosedByServerWhileIdleIsReplaced) {
    auto connection = Connection();
    std::string buffer = Request("C0104");
    ASSERT_EQ(Call(*connection, buffer), kTransportOk);
    server.DropConnections();
    buffer = Request("C0104");
    EXPECT_EQ(Call(*connection, buffer), kTransportOk);
    EXPECT_EQ(server.ConnectionCount(), 2);
    EXPECT_EQ(SocketSlotsUsed(), 1);
}

struct FaultCase {
    const char* name;
    ServerFault fault;
    int expected;
};

class TransportFaultTest : public TransportTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(TransportFaultTest, ReportsStatusKeepsRequestAndClosesSocket) {
    server.SetDefaultReply(ScriptedReply::Fault(GetParam().fault));
    // A stalled call is cancelled by the user once the server holds the request.
    bool cancelArmed = GetParam().fault == ServerFault::Stall;
    auto connection = Connection([&] {
        if (cancelArmed && server.RequestCount() > 0) CancelServerWait();
    });
    std::string request = Request("C0100", "LIST");
    std::string buffer = request;
    EXPECT_EQ(Call(*connection, buffer), GetParam().expected);
    EXPECT_EQ(buffer, request);
    SocketSlotState slot = GetSocketSlot(0);
    EXPECT_EQ(slot.socket, -1);
    EXPECT_FALSE(slot.inUse);
    EXPECT_TRUE(connection->FirstStatusText().empty());
    cancelArmed = false;
    server.ReleaseStall();

    // The next call connects anew and works.
    server.SetDefaultReply(ScriptedReply::Echo());
    buffer = request;
    EXPECT_EQ(Call(*connection, buffer), kTransportOk);
    EXPECT_EQ(server.ConnectionCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Faults, TransportFaultTest,
                         ::testing::Values(FaultCase{"CloseWhileReceiving", ServerFault::CloseBeforeReply,
                                                     kReceiveFailed},
                                           FaultCase{"ShortReply", ServerFault::ShortReply, kReceiveFailed},
                                           FaultCase{"WrongVersionTag", ServerFault::WrongVersionTag,
                                                     kVersionMismatch},
                                           FaultCase{"OversizeLength", ServerFault::OversizeLength,
                                                     kReceiveFailed},
                                           FaultCase{"CancelDuringStall", ServerFault::Stall, kCancelled}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TransportTest, BadReplyFramesAreReceiveFailures) {
    struct Case {
        const char* name;
        std::string raw;
        bool closeAfter;  // the server ends the connection after sending it
    };
    const std::string tag = [] {
        std::string t = CurrentClientHeaderValues().clientVersion;
        t.resize(6, ' ');
        return t;
    }();
    const Case cases[] = {
        {"length not digits", tag + "12x456" + std::string(200, ' '), false},
        {"payload shorter than the reply header", tag + "000010" + "0123456789", false},
        {"empty payload", tag + "000000", false},
        {"tag cut short", tag.substr(0, 3), true},
        {"length cut short", tag + "0005", true},
        {"payload cut short", tag + "000500" + std::string(100, ' '), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedReply reply = ScriptedReply::RawBytes(c.raw);
        if (c.closeAfter) reply.fault = ServerFault::CloseBeforeReply;
        server.SetDefaultReply(reply);
        auto connection = Connection();
        std::string request = Request("C0100");
        std::string buffer = request;
        EXPECT_EQ(Call(*connection, buffer), kReceiveFailed);
        EXPECT_EQ(buffer, request);
        CloseAllSockets();
    }
}

TEST_F(TransportTest, VersionTagDifferingOnlyByTrailingBlanksIsAccepted) {
    std::string version = CurrentClientHeaderValues().clientVersion;
    std::string payload = StandInServer::BuildReplyPlain(ScriptedReply::Echo(), Request("C0100"));
    std::string frame = StandInServer::Frame(version, payload);  // blank-padded to six
    server.SetDefaultReply(ScriptedReply::RawBytes(frame));
    auto connection = Connection();
    std::string buffer = Request("C0100");
    EXPECT_EQ(Call(*connection, buffer), kTransportOk);
}

TEST_F(TransportTest, ConnectionFailures) {
    auto connection = Connection();
    std::string request = Request("C0100");

    std::string buffer = request;
    EXPECT_EQ(Call(*connection, buffer, "no-such-host.invalid:4000"), kHostNotFound);
    EXPECT_EQ(buffer, request);

    // The server resets the connection before the client sends: the frame did not
    // go out, so it goes once more on a new connection. Reset twice, the send fails.
    int resets = 0;      // connections the server resets
    int resetsSeen = 0;  // resets that arrived on the client's side
    auto sending = Connection([&] {
        // The send waits until the next planned reset has arrived on the call's socket.
        if (resetsSeen == resets) return;
        ++resetsSeen;
        server.WaitForClosedConnections(resetsSeen);
        for (int i = 0; i < SocketSlotsUsed(); ++i) {
            SocketSlotState slot = GetSocketSlot(i);
            if (slot.inUse && slot.socket != -1) platform::net::WaitReadable(slot.socket, 30000);
        }
    });
    server.CloseNextConnections(1);
    resets = 1;
    buffer = request;
    EXPECT_EQ(Call(*sending, buffer), kTransportOk);
    EXPECT_EQ(server.ConnectionCount(), 2);
    EXPECT_EQ(server.RequestCount(), 1u);
    CloseAllSockets();
    server.CloseNextConnections(2);
    resets = 3;
    buffer = request;
    EXPECT_EQ(Call(*sending, buffer), kSendFailed);
    EXPECT_EQ(buffer, request);
    EXPECT_TRUE(server.WaitForClosedConnections(3));
    EXPECT_EQ(server.RequestCount(), 1u);

    std::string serverText = server.ServerText();
    server.RefuseConnections();
    buffer = request;
    EXPECT_EQ(Call(*connection, buffer, serverText), kConnectFailed);
    EXPECT_EQ(buffer, request);
    for (int i = 0; i < SocketSlotsUsed(); ++i) {
        EXPECT_EQ(GetSocketSlot(i).socket, -1) << i;
        EXPECT_FALSE(GetSocketSlot(i).inUse) << i;
    }
}

TEST_F(TransportTest, RequestTooLargeForOneFrameIsNotSent) {
    auto connection = Connection();
    std::string request = Request("C0100", "", kTransportBufferSize);
    std::string buffer = request;
    EXPECT_EQ(Call(*connection, buffer), kNotSent);
    EXPECT_EQ(buffer, request);
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST_F(TransportTest, CallFromTheWaitPumpRunsOnATemporaryConnection) {
    server.SetReply("C0200", "", ScriptedReply::FromRecord(Request("C0200", "INNER")));
    server.SetDefaultReply(ScriptedReply::Fault(ServerFault::Stall));

    // The outer call stalls; its wait pump starts a nested call, then lets the stall go.
    int nestedStatus = 0;
    std::string nested;
    bool ran = false;
    CreateServerConnection([&] {
        if (ran || server.RequestCount() == 0) return;
        ran = true;
        EXPECT_TRUE(GlobalServerConnection()->IsBusy());
        nested = Request("C0200");
        int nestedLength = static_cast<int>(nested.size());
        TransportCall(server.ServerText(), nestedLength, nested, nestedStatus);
        server.ReleaseStall();
    });
    std::string buffer = Request("C0100");
    int length = static_cast<int>(buffer.size());
    int status = 0;
    TransportCall(server.ServerText(), length, buffer, status);

    EXPECT_TRUE(ran);
    EXPECT_EQ(nestedStatus, kTransportOk);
    EXPECT_EQ(nested.substr(10, 5), "INNER");
    EXPECT_EQ(status, kReceiveFailed);  // the released stall closes without a reply
    EXPECT_EQ(server.ConnectionCount(), 2);
    EXPECT_EQ(SocketSlotsUsed(), 2);
    DestroyServerConnection();
}

TEST_F(TransportTest, SettingsTexts) {
    struct {
        const char* text;
        int mode;
    } compression[] = {{"1", 1}, {"Y", 1}, {"y", 1}, {"2", 2}, {"3", 3}, {"31", 3}, {"0", 0}, {"N", 0}, {"", 0}, {"4", 0}};
    for (const auto& c : compression) EXPECT_EQ(CompressionModeFromSetting(c.text), c.mode) << c.text;
    struct {
        const char* text;
        int mode;
    } encryption[] = {{"0", 0}, {"2", 2}, {"3", 3}, {" 5x", 5}, {"abc", 0}, {"", 0}};
    for (const auto& c : encryption) EXPECT_EQ(EncryptionModeFromSetting(c.text), c.mode) << c.text;

    for (int mode : {3, 4, 5}) EXPECT_TRUE(ServerConnection({}, TransportSettings{0, mode, {}}).IsKerberos());
    for (int mode : {0, 1, 2, 6}) EXPECT_FALSE(ServerConnection({}, TransportSettings{0, mode, {}}).IsKerberos());
}

namespace {

// A main frame that answers the transport's wait message as a test needs.
class WaitFrame : public vorla::win::Window {
public:
    static const vorla::win::MessageMap& ClassMessageMap() {
        static const vorla::win::MessageMap map{&vorla::win::Window::ClassMessageMap(),
                                                {vorla::win::MapMessage(kServerWaitMessage, &WaitFrame::OnServerWait)}};
        return map;
    }
    const vorla::win::MessageMap* GetMessageMap() const override { return &ClassMessageMap(); }
    vorla::win::LResult OnServerWait(vorla::win::WParam wParam, vorla::win::LParam lParam) {
        ++waits;
        if (wParam != 0 || lParam != 0) ++withParameters;
        if (onWait) onWait();
        return 0;
    }
    int waits = 0;
    int withParameters = 0;
    std::function<void()> onWait;
};

}  // namespace

TEST_F(TransportTest, WaitMessageGoesToTheMainWindowBeforeEveryWait) {
    EXPECT_FALSE(MainWindowWaitPump(nullptr));

    WaitFrame frame;
    // The connection is made before the frame's window exists: nothing is sent yet.
    auto connection = Connection(MainWindowWaitPump(&frame));
    std::string buffer = Request("C0104");
    ASSERT_EQ(Call(*connection, buffer), kTransportOk);
    EXPECT_EQ(frame.waits, 0);

    ASSERT_TRUE(frame.Create("generic", "frame", vorla::win::style::Overlapped, {0, 0, 200, 100}, nullptr, 0));
    buffer = Request("C0104");
    ASSERT_EQ(Call(*connection, buffer), kTransportOk);
    // One send and three receives at least, each with a wait cycle.
    EXPECT_GE(frame.waits, 4);
    EXPECT_EQ(frame.withParameters, 0);

    // The frame's handler is where the user's cancel arrives.
    server.SetDefaultReply(ScriptedReply::Fault(ServerFault::Stall));
    frame.onWait = [this] {
        if (server.RequestCount() == 3) CancelServerWait();
    };
    std::string request = Request("C0100");
    buffer = request;
    EXPECT_EQ(Call(*connection, buffer), kCancelled);
    EXPECT_EQ(buffer, request);
    frame.onWait = nullptr;
    server.ReleaseStall();
    frame.Destroy();
}

// A reply that is on the socket whole by the time it is read comes in without a turn of
// the main window for each of its pieces: one at the start of each receive.
TEST_F(TransportTest, AReplyAlreadyThereIsReadWithoutAWaitMessagePerPiece) {
    WaitFrame frame;
    ASSERT_TRUE(frame.Create("generic", "frame", vorla::win::style::Overlapped, {0, 0, 200, 100}, nullptr, 0));
    auto connection = Connection(MainWindowWaitPump(&frame));
    const std::string request = Request("C0100");
    server.SetReply("C0100", "", ScriptedReply::FromRecord(Request("C0100", "LONG", 40000)));  // 20 pieces
    server.SetConnectionEnd(ConnectionEnd::AfterEveryReply);
    // The first wait message of the reply waits until the server has sent all of it.
    frame.onWait = [&] {
        if (server.RequestCount() == 1) {
            EXPECT_TRUE(server.WaitForClosedConnections(1));
        }
    };
    std::string buffer = request;
    ASSERT_EQ(Call(*connection, buffer), kTransportOk);
    EXPECT_EQ(buffer.size(), 40000u);
    EXPECT_EQ(buffer.substr(10, 4), "LONG");
    // One for the send, one for each of the reply's four reads (the version tag's first
    // byte, its rest, the length, the payload).
    EXPECT_EQ(frame.waits, 5);
    frame.onWait = nullptr;
    frame.Destroy();
}

TEST_F(TransportTest, ReplyVersionTagMustEqualTheClientVersion) {
    ASSERT_EQ(CurrentClientHeaderValues().clientVersion, "7.4");
    struct Case {
        const char* tag;
        int status;
    };
    const Case cases[] = {
        {"7.4", kTransportOk},   {"7.4   ", kTransportOk}, {"7.5", kVersionMismatch}, {"7.40", kVersionMismatch},
        {" 7.4", kVersionMismatch}, {"7.", kVersionMismatch}, {"", kVersionMismatch},  {"7,4", kVersionMismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("tag '") + c.tag + "'");
        std::string request = Request("C0100");
        std::string payload = StandInServer::BuildReplyPlain(ScriptedReply::Echo(), request);
        server.SetDefaultReply(ScriptedReply::RawBytes(StandInServer::Frame(c.tag, payload)));
        auto connection = Connection();
        std::string buffer = request;
        EXPECT_EQ(Call(*connection, buffer), c.status);
        if (c.status != kTransportOk) {
            EXPECT_EQ(buffer, request);
            // The socket of a refused reply is closed, not kept for the next call.
            EXPECT_EQ(GetSocketSlot(0).socket, -1);
        } else {
            EXPECT_NE(GetSocketSlot(0).socket, -1);
        }
        EXPECT_FALSE(GetSocketSlot(0).inUse);
        CloseAllSockets();
    }
}

TEST_F(TransportTest, CancelBeforeTheRequestLeavesSendsNothing) {
    // The user cancels in the very first wait cycle, while the frame is being sent.
    int waits = 0;
    auto connection = Connection([&] {
        if (++waits == 1) CancelServerWait();
    });
    std::string request = Request("C0100", "LIST");
    std::string buffer = request;
    EXPECT_EQ(Call(*connection, buffer), kCancelled);
    EXPECT_EQ(waits, 1);
    EXPECT_EQ(buffer, request);
    EXPECT_EQ(GetSocketSlot(0).socket, -1);
    EXPECT_FALSE(GetSocketSlot(0).inUse);

    // The flag does not outlive the cancelled call: the next one connects anew and works.
    buffer = request;
    EXPECT_EQ(Call(*connection, buffer), kTransportOk);
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(server.ConnectionCount(), 2);
}

TEST_F(TransportTest, BytesTheServerSentUnaskedAreNotTakenAsTheNextReply) {
    // The reply is followed, in the same write, by bytes nobody asked for.
    std::string request = Request("C0100");
    std::string payload = StandInServer::BuildReplyPlain(ScriptedReply::Echo(), request);
    std::string stray = StandInServer::Frame("7.4", StandInServer::BuildReplyPlain(
                                                        ScriptedReply::FromRecord(Request("STALE")), request));
    server.SetDefaultReply(ScriptedReply::RawBytes(StandInServer::Frame("7.4", payload) + stray));
    auto connection = Connection();
    std::string buffer = request;
    ASSERT_EQ(Call(*connection, buffer), kTransportOk);

    server.SetDefaultReply(ScriptedReply::FromRecord(Request("FRESH")));
    buffer = request;
    ASSERT_EQ(Call(*connection, buffer), kTransportOk);
    EXPECT_EQ(buffer.substr(0, 5), "FRESH");
    EXPECT_EQ(server.ConnectionCount(), 2);
    EXPECT_EQ(SocketSlotsUsed(), 1);
}

TEST_F(TransportTest, CompleteReplyThatDoesNotDecodeFailsAndClosesTheSocket) {
    struct Case {
        const char* name;
        int compression;
        int encryption;
        std::string payload;
    };
    const Case cases[] = {
        {"empty payload", 0, 0, ""},
        {"shorter than the reply header", 0, 0, std::string(99, ' ')},
        {"DES payload not whole blocks", 0, 2, std::string(101, 'x')},
        {"scrambled payload of stray bytes", 0, 1, std::string(150, '\x01')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.SetDefaultReply(ScriptedReply::RawBytes(StandInServer::Frame("7.4", c.payload)));
        TransportSettings settings;
        settings.compression = c.compression;
        settings.encryption = c.encryption;
        settings.desKeyText = "k3y";
        ServerConnection connection({}, settings);
        std::string request = Request("C0100");
        std::string buffer = request;
        EXPECT_EQ(Call(connection, buffer), kReceiveFailed);
        EXPECT_EQ(buffer, request);
        EXPECT_TRUE(connection.FirstStatusText().empty());
        // Whatever the server meant, the next call does not go out on this connection.
        EXPECT_EQ(GetSocketSlot(0).socket, -1);
        EXPECT_FALSE(GetSocketSlot(0).inUse);
        CloseAllSockets();
    }
}

TEST_F(TransportTest, ReplyPayloadLimitIsOneFrameBuffer) {
    struct Case {
        std::size_t payload;
        int status;
    };
    const Case cases[] = {{kMaxFramePayload, kTransportOk}, {kMaxFramePayload + 1, kReceiveFailed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payload);
        std::string request = Request("C0100");
        std::string plain(kReplyHeaderSize, ' ');
        plain += Request("C0100", "BIG", c.payload - kReplyHeaderSize);
        ScriptedReply reply = ScriptedReply::RawBytes(StandInServer::Frame("7.4", plain));
        if (c.status != kTransportOk) reply.fault = ServerFault::CloseBeforeReply;
        server.SetDefaultReply(reply);
        auto connection = Connection();
        std::string buffer = request;
        EXPECT_EQ(Call(*connection, buffer), c.status);
        if (c.status == kTransportOk) {
            EXPECT_EQ(buffer.size(), c.payload - kReplyHeaderSize);
            EXPECT_EQ(buffer.substr(10, 3), "BIG");
        } else {
            EXPECT_EQ(buffer, request);
            EXPECT_EQ(GetSocketSlot(0).socket, -1);
        }
        CloseAllSockets();
    }
}
