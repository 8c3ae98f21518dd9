#pragma once
// TCP sockets as the client transport and its test peers use them: blocking
// connect, pieces sent and received after a bounded readiness wait, and the
// idle check of a kept-open connection. No system header leaks from here.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace vorla::platform::net {

using SocketHandle = int;
inline constexpr SocketHandle kNoSocket = -1;

// Counted start and stop of the socket layer. Stop returns false once every
// start has been matched, so callers can loop until it reports that.
bool StartSocketLayer();
bool StopSocketLayer();

SocketHandle CreateTcpSocket();

enum class ResolveStatus { Found, HostNotFound, NoData, Failed };

struct ResolvedHost {
    ResolveStatus status = ResolveStatus::Failed;
    std::uint32_t address = 0;  // IPv4, host byte order
};

// Looks the name up (a dotted address resolves to itself).
ResolvedHost ResolveHostName(const std::string& host);
// Reads a strict dotted IPv4 address; nothing when the text is not one.
std::optional<std::uint32_t> ParseDottedAddress(const std::string& host);

bool ConnectTo(SocketHandle socket, std::uint32_t address, std::uint16_t port);
// The same, giving up after `milliseconds` (a peer that never answers the connect
// would otherwise hold the caller until the system gives up, minutes later). The
// socket is blocking again afterwards.
bool ConnectTo(SocketHandle socket, std::uint32_t address, std::uint16_t port, int milliseconds);

enum class WaitResult { Ready, TimedOut, Failed };
WaitResult WaitReadable(SocketHandle socket, int milliseconds);
WaitResult WaitWritable(SocketHandle socket, int milliseconds);

// One send or receive of at most count bytes. Returns the bytes moved, 0 when
// the peer closed (receive), -1 on a socket error. Never raises SIGPIPE.
long SendSome(SocketHandle socket, const char* data, std::size_t count);
long ReceiveSome(SocketHandle socket, char* data, std::size_t count);

// The same without waiting: kWouldBlock when nothing can move yet. `more` tells the
// system that further pieces of the same message follow at once, so that it sends
// them together rather than a packet for each piece.
inline constexpr long kWouldBlock = -2;
long SendSomeNow(SocketHandle socket, const char* data, std::size_t count, bool more);
long ReceiveSomeNow(SocketHandle socket, char* data, std::size_t count);

// Loops until all count bytes moved; false on error or close.
bool SendAll(SocketHandle socket, const char* data, std::size_t count);
bool ReceiveAll(SocketHandle socket, char* data, std::size_t count);

// Zero-wait readability check of an idle connection.
enum class IdleState { Quiet, Readable, Failed };
IdleState CheckIdleSocket(SocketHandle socket);

// Bounds every blocking send and receive of the socket (also those a TLS library
// makes on it); a call that waits longer fails.
bool SetSocketTimeouts(SocketHandle socket, int milliseconds);

// The connected peer as "address:port" (IPv4), for a server's log; "?" when unknown.
std::string PeerAddressText(SocketHandle socket);

// Shuts both directions down and closes.
void ShutdownAndClose(SocketHandle socket);
// Wakes a thread blocked on the socket without closing it.
void ShutdownBoth(SocketHandle socket);
// Closes with a reset instead of an orderly end, so the peer's next send fails.
void AbortiveClose(SocketHandle socket);
void Close(SocketHandle socket);

// A listener on 127.0.0.1, on the given port or (0) one chosen by the system.
class LoopbackListener {
public:
    LoopbackListener() = default;
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    bool Open(std::uint16_t port = 0);
    std::uint16_t Port() const { return port_; }
    bool IsOpen() const { return socket_ != kNoSocket; }
    // Blocks until a connection arrives; kNoSocket once Wake or Close ran.
    SocketHandle Accept();
    // Ends a blocked Accept; the listener keeps its socket until Close.
    void Wake();
    void Close();

private:
    SocketHandle socket_ = kNoSocket;
    std::uint16_t port_ = 0;
};

}  // namespace vorla::platform::net
