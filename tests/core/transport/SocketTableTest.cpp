// The socket table on its own: which slot a call gets, when a socket is kept,
// the limit of 100 slots, and the cancel flags.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstdint>
#include <string>

#include "core/SocketTable.h"
#include "support/StandInServer.h"

using namespace vorla;
using vorla::test::StandInServer;

namespace {

class SocketTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        CloseAllSockets();
        ResetSocketTable();
        ASSERT_TRUE(server.Start());
    }
    void TearDown() override {
        CloseAllSockets();
        ResetSocketTable();
    }
    StandInServer server;
};

}  // namespace

TEST_F(SocketTableTest, IdleSlotOfTheSameServerTextIsReused) {
    int slot = -1;
    int first = ConnectServer(server.ServerText(), kTransportAppName, slot);
    ASSERT_GE(first, 0);
    EXPECT_EQ(slot, 0);
    EXPECT_TRUE(GetSocketSlot(0).inUse);
    EXPECT_EQ(GetSocketSlot(0).appName, kTransportAppName);
    ReleaseSocketSlot(slot);
    EXPECT_FALSE(GetSocketSlot(0).inUse);
    EXPECT_EQ(GetSocketSlot(0).socket, first);

    int again = ConnectServer(server.ServerText(), kTransportAppName, slot);
    EXPECT_EQ(again, first);
    EXPECT_EQ(slot, 0);

    // Busy: a second call to the same server gets its own slot and connection.
    int second = ConnectServer(server.ServerText(), kTransportAppName, slot);
    ASSERT_GE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(slot, 1);

    // Another spelling of the same address is another server text.
    int spelled = ConnectServer("localhost:" + std::to_string(server.Port()), kTransportAppName, slot);
    ASSERT_GE(spelled, 0);
    EXPECT_EQ(slot, 2);
    EXPECT_EQ(SocketSlotsUsed(), 3);
}

TEST_F(SocketTableTest, AllSlotsInUseGivesNoSocketAndIdleSlotsGiveWay) {
    int slot = -1;
    for (int i = 0; i < kSocketTableSize; ++i) {
        ASSERT_GE(ConnectServer(server.ServerText(), kTransportAppName, slot), 0) << i;
        ASSERT_EQ(slot, i);
    }
    EXPECT_EQ(ConnectServer(server.ServerText(), kTransportAppName, slot), kSocketUnavailable);
    EXPECT_EQ(slot, -1);
    EXPECT_EQ(ConnectServer("localhost:" + std::to_string(server.Port()), kTransportAppName, slot),
              kSocketUnavailable);

    // Once a slot is idle, a new server text takes it over with a fresh connection.
    CloseSocketSlot(41);
    ReleaseSocketSlot(41);
    int other = ConnectServer("localhost:" + std::to_string(server.Port()), kTransportAppName, slot);
    ASSERT_GE(other, 0);
    EXPECT_EQ(slot, 41);
    EXPECT_EQ(GetSocketSlot(41).server, "localhost:" + std::to_string(server.Port()));
    EXPECT_EQ(SocketSlotsUsed(), kSocketTableSize);
}

TEST_F(SocketTableTest, CancelFlagFollowsTheApplicationName) {
    int a = -1, b = -1, c = -1;
    ASSERT_GE(ConnectServer(server.ServerText(), kTransportAppName, a), 0);
    ASSERT_GE(ConnectServer(server.ServerText(), "other", b), 0);
    ASSERT_GE(ConnectServer(server.ServerText(), kTransportAppName, c), 0);
    ReleaseSocketSlot(c);

    SetCancelFlag(kTransportAppName, 1);
    EXPECT_TRUE(GetSocketSlot(a).cancel);
    EXPECT_FALSE(GetSocketSlot(b).cancel);
    EXPECT_FALSE(GetSocketSlot(c).cancel);  // released: its name is empty
    EXPECT_TRUE(IsCancelled(kTransportAppName));
    EXPECT_FALSE(IsCancelled("other"));
    SetCancelFlag(kTransportAppName, 0);
    EXPECT_FALSE(IsCancelled(kTransportAppName));
}

TEST_F(SocketTableTest, ConnectFailuresLeaveNoSlotInUse) {
    struct Case {
        std::string server;
        int status;
    };
    std::string refused = [] {
        StandInServer gone;
        gone.Start();
        std::string text = gone.ServerText();
        gone.RefuseConnections();
        return text;
    }();
    const Case cases[] = {
        {"no-such-host.invalid:4000", kHostNotFound},
        {"", kHostNotFound},
        {refused, kConnectFailed},
        {"127.0.0.1:99999", kConnectFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.server);
        int slot = 7;
        EXPECT_EQ(ConnectServer(c.server, kTransportAppName, slot), c.status);
    }
    for (int i = 0; i < SocketSlotsUsed(); ++i) {
        EXPECT_FALSE(GetSocketSlot(i).inUse) << i;
        EXPECT_EQ(GetSocketSlot(i).socket, -1) << i;
    }
}

TEST_F(SocketTableTest, SlotNumbersOutsideTheTableAreIgnored) {
    for (int slot : {-1, 5, kSocketTableSize, 1 << 30}) {
        ReleaseSocketSlot(slot);
        CloseSocketSlot(slot);
        EXPECT_EQ(GetSocketSlot(slot).socket, -1);
    }
    EXPECT_EQ(SocketSlotsUsed(), 0);

    std::uint32_t items[4] = {1, 2, 3, 4};
    ClearPointerArray(items, 3);
    EXPECT_EQ(items[0] + items[1] + items[2], 0u);
    EXPECT_EQ(items[3], 4u);
    ClearPointerArray(nullptr, 3);
    ClearPointerArray(items, -1);
}

TEST_F(SocketTableTest, ServerTextsAreComparedAsWritten) {
    // One host with and without its port, in either case not resolvable: two slots, both idle again.
    const std::string texts[] = {"no-such-host.invalid", "no-such-host.invalid:80", "no-such-host.invalid",
                                 "NO-SUCH-HOST.invalid:80"};
    for (const auto& text : texts) {
        int slot = -1;
        EXPECT_EQ(ConnectServer(text, kTransportAppName, slot), kHostNotFound) << text;
    }
    ASSERT_EQ(SocketSlotsUsed(), 3);
    EXPECT_EQ(GetSocketSlot(0).server, "no-such-host.invalid");
    EXPECT_EQ(GetSocketSlot(1).server, "no-such-host.invalid:80");
    EXPECT_EQ(GetSocketSlot(2).server, "NO-SUCH-HOST.invalid:80");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(GetSocketSlot(i).inUse) << i;
}

TEST_F(SocketTableTest, PortIsReadAsADecimalNumber) {
    const std::string port = std::to_string(server.Port());
    const std::string connecting[] = {"127.0.0.1:" + port, "127.0.0.1: " + port, "127.0.0.1:\t " + port,
                                      "127.0.0.1:+" + port, "127.0.0.1:" + port + "x9", "127.0.0.1:" + port + " 7"};
    for (const auto& text : connecting) {
        int slot = -1;
        int socket = ConnectServer(text, kTransportAppName, slot);
        EXPECT_GE(socket, 0) << text;
        ReleaseSocketSlot(slot);
    }
    // Numbers no TCP port can have connect nowhere.
    const std::string nowhere[] = {"127.0.0.1:-" + port, "127.0.0.1:65536", "127.0.0.1:99999999999"};
    for (const auto& text : nowhere) {
        int slot = -1;
        EXPECT_EQ(ConnectServer(text, kTransportAppName, slot), kConnectFailed) << text;
    }
}

namespace {
int LocalPort(int socket) {
    sockaddr_in local{};
    socklen_t size = sizeof local;
    getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size);
    return ntohs(local.sin_port);
}
}  // namespace

// A socket kept after a file transfer serves the next file transfer only: an exchange
// (which may change something) takes a new connection instead, since a server that
// ends its connection after each file may still be closing that one.
TEST_F(SocketTableTest, ASocketKeptAfterAFileTransferServesOnlyFileTransfers) {
    struct Case {
        const char* name;
        SocketUse next;
        bool reused;
    };
    const Case cases[] = {
        {"the next file transfer", SocketUse::FileTransfer, true},
        {"an exchange", SocketUse::Exchange, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseAllSockets();
        ResetSocketTable();
        int slot = -1;
        const int kept = ConnectServer(server.ServerText(), kTransportAppName, slot, SocketUse::FileTransfer);
        ASSERT_GE(kept, 0);
        ReleaseSocketSlotForFiles(slot);
        EXPECT_EQ(GetSocketSlot(slot).socket, kept);
        const int keptPort = LocalPort(kept);
        const int next = ConnectServer(server.ServerText(), kTransportAppName, slot, c.next);
        ASSERT_GE(next, 0);
        // The connection's own end tells it from a new one (a socket number may come again).
        EXPECT_EQ(LocalPort(next) == keptPort, c.reused);
        // Released as an exchange's, the socket is any call's again.
        ReleaseSocketSlot(slot);
        EXPECT_EQ(ConnectServer(server.ServerText(), kTransportAppName, slot), next);
        ReleaseSocketSlot(slot);
    }
}
