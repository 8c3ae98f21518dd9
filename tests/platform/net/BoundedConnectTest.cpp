// A connect that the peer never answers gives up after its bound.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "platform/net/Socket.h"

namespace net = vorla::platform::net;

namespace {

// A loopback listener whose accept queue is full: further connects are not answered.
struct FullListener {
    int fd = -1;
    std::uint16_t port = 0;
    std::vector<net::SocketHandle> fillers;
    FullListener() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fd, 0);
        socklen_t length = sizeof address;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    ~FullListener() {
        for (auto s : fillers) net::ShutdownAndClose(s);
        ::close(fd);
    }
};

TEST(BoundedConnectTest, ConnectsToAListenerAndGivesUpOnAPeerThatNeverAnswers) {
    ASSERT_TRUE(net::StartSocketLayer());
    FullListener listener;
    // Fill the queue; the bounded connects that still succeed are fine.
    bool stalled = false;
    for (int i = 0; i < 8 && !stalled; ++i) {
        net::SocketHandle s = net::CreateTcpSocket();
        const auto start = std::chrono::steady_clock::now();
        const bool connected = net::ConnectTo(s, 0x7F000001u, listener.port, 300);
        const auto waited = std::chrono::steady_clock::now() - start;
        if (connected) {
            listener.fillers.push_back(s);
            continue;
        }
        stalled = true;
        EXPECT_GE(waited, std::chrono::milliseconds(250));
        EXPECT_LT(waited, std::chrono::seconds(5));
        net::ShutdownAndClose(s);
    }
    EXPECT_TRUE(stalled);
    EXPECT_FALSE(listener.fillers.empty());
    // A refused connection fails at once.
    net::SocketHandle s = net::CreateTcpSocket();
    ::close(listener.fd);
    listener.fd = ::socket(AF_INET, SOCK_STREAM, 0);
    EXPECT_FALSE(net::ConnectTo(s, 0x7F000001u, listener.port, 5000));
    net::ShutdownAndClose(s);
    net::StopSocketLayer();
}

}  // namespace
