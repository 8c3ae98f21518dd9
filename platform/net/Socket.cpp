#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <errno.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstring>

namespace vorla::platform::net {

namespace {

std::atomic<int> g_layerStarts{0};

WaitResult WaitFor(SocketHandle socket, short events, int milliseconds) {
    if (socket < 0) return WaitResult::Failed;
    pollfd entry{};
    entry.fd = socket;
    entry.events = events;
    int result;
    do {
        result = ::poll(&entry, 1, milliseconds);
    } while (result < 0 && errno == EINTR);
    if (result < 0) return WaitResult::Failed;
    if (result == 0) return WaitResult::TimedOut;
    if (entry.revents & POLLNVAL) return WaitResult::Failed;
    // An error or hang-up counts as ready: the following send or receive reports it.
    return WaitResult::Ready;
}

}  // namespace

bool StartSocketLayer() {
    ++g_layerStarts;
    return true;
}

bool StopSocketLayer() {
    int current = g_layerStarts.load();
    while (current > 0) {
        if (g_layerStarts.compare_exchange_weak(current, current - 1)) return true;
    }
    return false;
}

SocketHandle CreateTcpSocket() {
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return s < 0 ? kNoSocket : s;
}

ResolvedHost ResolveHostName(const std::string& host) {
    ResolvedHost result;
    if (host.empty() || host.find('\0') != std::string::npos) {
        result.status = ResolveStatus::HostNotFound;
        return result;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int rc = ::getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0 || list == nullptr) {
        if (list) ::freeaddrinfo(list);
        switch (rc) {
            case EAI_NONAME:
#ifdef EAI_NODATA
            case EAI_NODATA:
                result.status = rc == EAI_NONAME ? ResolveStatus::HostNotFound : ResolveStatus::NoData;
                break;
#else
                result.status = ResolveStatus::HostNotFound;
                break;
#endif
            case EAI_ADDRFAMILY:
                result.status = ResolveStatus::NoData;
                break;
            default:
                result.status = ResolveStatus::Failed;
                break;
        }
        return result;
    }
    const auto* in = reinterpret_cast<const sockaddr_in*>(list->ai_addr);
    result.address = ntohl(in->sin_addr.s_addr);
    result.status = ResolveStatus::Found;
    ::freeaddrinfo(list);
    return result;
}

std::optional<std::uint32_t> ParseDottedAddress(const std::string& host) {
    in_addr address{};
    if (host.find('\0') != std::string::npos) return std::nullopt;
    if (::inet_pton(AF_INET, host.c_str(), &address) != 1) return std::nullopt;
    return ntohl(address.s_addr);
}

bool ConnectTo(SocketHandle socket, std::uint32_t address, std::uint16_t port) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(address);
    int rc;
    do {
        rc = ::connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    } while (rc < 0 && errno == EINTR);
    if (rc == 0) {
        int one = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return rc == 0;
}

bool ConnectTo(SocketHandle socket, std::uint32_t address, std::uint16_t port, int milliseconds) {
    const int flags = ::fcntl(socket, F_GETFL, 0);
    if (flags < 0 || ::fcntl(socket, F_SETFL, flags | O_NONBLOCK) < 0)
        return false;
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(port);
    target.sin_addr.s_addr = htonl(address);
    int rc;
    do {
        rc = ::connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof target);
    } while (rc < 0 && errno == EINTR);
    bool connected = rc == 0;
    if (!connected && errno == EINPROGRESS && WaitFor(socket, POLLOUT, milliseconds) == WaitResult::Ready) {
        int error = 0;
        socklen_t length = sizeof error;
        // A peer that accepted and reset at once was connected all the same, as a blocking
        // connect would report; the following send or receive reports the reset.
        connected = ::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                    (error == 0 || error == ECONNRESET || error == EPIPE);
    }
    ::fcntl(socket, F_SETFL, flags);
    if (connected) {
        int one = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    }
    return connected;
}

WaitResult WaitReadable(SocketHandle socket, int milliseconds) { return WaitFor(socket, POLLIN, milliseconds); }

WaitResult WaitWritable(SocketHandle socket, int milliseconds) { return WaitFor(socket, POLLOUT, milliseconds); }

long SendSome(SocketHandle socket, const char* data, std::size_t count) {
    ssize_t sent;
    do {
        sent = ::send(socket, data, count, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    return sent < 0 ? -1 : static_cast<long>(sent);
}

long ReceiveSome(SocketHandle socket, char* data, std::size_t count) {
    ssize_t got;
    do {
        got = ::recv(socket, data, count, 0);
    } while (got < 0 && errno == EINTR);
    return got < 0 ? -1 : static_cast<long>(got);
}

long SendSomeNow(SocketHandle socket, const char* data, std::size_t count, bool more) {
    ssize_t sent;
    do {
        sent = ::send(socket, data, count, MSG_NOSIGNAL | MSG_DONTWAIT | (more ? MSG_MORE : 0));
    } while (sent < 0 && errno == EINTR);
    if (sent < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? kWouldBlock : -1;
    return static_cast<long>(sent);
}

long ReceiveSomeNow(SocketHandle socket, char* data, std::size_t count) {
    ssize_t got;
    do {
        got = ::recv(socket, data, count, MSG_DONTWAIT);
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        return errno == EAGAIN || errno == EWOULDBLOCK ? kWouldBlock : -1;
    return static_cast<long>(got);
}

namespace {

// Repeats a partial send or receive until all `count` bytes have moved.
template <typename Byte>
bool MoveAll(long (*move)(SocketHandle, Byte*, std::size_t), SocketHandle socket, Byte* data, std::size_t count) {
    while (count > 0) {
        long moved = move(socket, data, count);
        if (moved <= 0) return false;
        data += moved;
        count -= static_cast<std::size_t>(moved);
    }
    return true;
}

}  // namespace

bool SendAll(SocketHandle socket, const char* data, std::size_t count) {
    return MoveAll(SendSome, socket, data, count);
}

bool ReceiveAll(SocketHandle socket, char* data, std::size_t count) {
    return MoveAll(ReceiveSome, socket, data, count);
}

IdleState CheckIdleSocket(SocketHandle socket) {
    switch (WaitFor(socket, POLLIN, 0)) {
        case WaitResult::TimedOut:
            return IdleState::Quiet;
        case WaitResult::Ready:
            return IdleState::Readable;
        default:
            return IdleState::Failed;
    }
}

void ShutdownBoth(SocketHandle socket) {
    if (socket >= 0) ::shutdown(socket, SHUT_RDWR);
}

void Close(SocketHandle socket) {
    if (socket >= 0) ::close(socket);
}

void ShutdownAndClose(SocketHandle socket) {
    ShutdownBoth(socket);
    Close(socket);
}

void AbortiveClose(SocketHandle socket) {
    if (socket < 0) return;
    linger reset{};
    reset.l_onoff = 1;
    reset.l_linger = 0;
    ::setsockopt(socket, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(socket);
}

LoopbackListener::~LoopbackListener() { Close(); }

bool LoopbackListener::Open(std::uint16_t port) {
    Close();
    int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (s < 0) return false;
    // A fixed port is taken again at once after a restart, while connections of
    // the previous listener still wind down (their sockets inherit the option).
    int one = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    local.sin_port = htons(port);
    socklen_t length = sizeof local;
    if (::bind(s, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 || ::listen(s, SOMAXCONN) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        ::close(s);
        return false;
    }
    socket_ = s;
    port_ = ntohs(local.sin_port);
    return true;
}

SocketHandle LoopbackListener::Accept() {
    if (socket_ < 0) return kNoSocket;
    int s;
    do {
        s = ::accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
    } while (s < 0 && (errno == EINTR || errno == ECONNABORTED));
    if (s < 0) return kNoSocket;
    int one = 1;
    ::setsockopt(s, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return s;
}

void LoopbackListener::Wake() {
    if (socket_ >= 0) ::shutdown(socket_, SHUT_RDWR);
}

void LoopbackListener::Close() {
    if (socket_ >= 0) ::close(socket_);
    socket_ = kNoSocket;
}

bool SetSocketTimeouts(SocketHandle socket, int milliseconds) {
    timeval tv{};
    tv.tv_sec = milliseconds / 1000;
    tv.tv_usec = (milliseconds % 1000) * 1000;
    return setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv) == 0 &&
           setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv) == 0;
}

std::string PeerAddressText(SocketHandle socket) {
    sockaddr_in peer{};
    socklen_t size = sizeof peer;
    if (::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &size) != 0 || peer.sin_family != AF_INET)
        return "?";
    char text[INET_ADDRSTRLEN] = {};
    if (!::inet_ntop(AF_INET, &peer.sin_addr, text, sizeof text)) return "?";
    return std::string(text) + ":" + std::to_string(ntohs(peer.sin_port));
}

}  // namespace vorla::platform::net
