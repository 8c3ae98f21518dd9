#pragma once
// The demo library server's network side: a listener on 127.0.0.1, one
// thread per connection (bounded), the client frame and packet modes of the
// shared wire code, and the demo services behind them.
//
// Two bounds keep a connection from holding its slot: the quiet time between
// frames (idle) and the time from a frame's first byte to its last (frame),
// so a client trickling bytes is let go as surely as a silent one. A
// connection is closed, with one line naming its peer on the log, on a bad
// frame (length not digits or over the client limit, a payload that does not
// decode, a record shorter than the header) and on either bound; serving goes
// on. A connection over the limit has its first request answered with a busy
// status, then is closed.
//
// One address holds at most part of the slots, so others still get in; and a
// new client finds room when every slot is taken by clients that wait without
// asking anything: the waiting connection nearest its bound (a second or more
// of silence, or a quarter of its bound) is let go, from the address holding the
// most. A connection is
// only let go while it waits for a frame, never while its request is served; a
// request that had arrived whole when it was let go is not served, but for one that
// waits out the login guard's delay, which may be let go then as well (no login has
// passed on it; it is served no further). A file request counts as waiting until its
// line is in and its login checked, and its transfer whenever it stalls. Clients
// waiting for their busy answer are answered one thread each; when too many
// wait, the one that has kept silent longest is let go for the newcomer. A client over
// the limit whose request comes whole is served after all when a connection has waited
// a quarter of a second part-way through a request or transfer (or idle with no login
// passed on it): that one is let go for it; so is, after a twentieth of a second, one
// waiting part-way of a login that holds more slots than the one the newcomer's request
// names.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vorla::wire {
class ServerPacketCodec;
class StandInFiles;
}

namespace vorla::demo {

class DemoServices;
struct VerifiedLogin;

struct DemoServerOptions {
    std::uint16_t port = 0;  // 0: a free port
    int compression = 0;     // 0 to 3
    int encryption = 0;      // 0, 1, 2, 4 or 5
    std::string desKey;      // mode 2
    int maxConnections = 32;
    int maxPerAddress = 0;          // connections one client address may hold; 0: three quarters of the limit
    int maxWaitingBusy = 0;         // connections waiting for their busy answer; 0: four times the limit
    int idleMilliseconds = 180000;  // a client silent this long between requests is let go
    int frameMilliseconds = 30000;  // a frame must arrive whole this long after its first byte
    // A file transfer's pace after a grace of the frame bound: at least this many bytes a
    // second on average, and a byte within every frame bound.
    std::size_t minimumBytesPerSecond = 64 * 1024;
    // Where the server's log lines go; standard error when empty.
    std::function<void(const std::string&)> log;
    // The file service's folder (downloads and uploads by plain name); empty: none.
    std::string fileFolder;
};

class DemoServer {
  public:
    DemoServer(DemoServerOptions options, DemoServices& services);
    ~DemoServer();
    DemoServer(const DemoServer&) = delete;
    DemoServer& operator=(const DemoServer&) = delete;

    bool Start(std::string& whyNot);
    void Stop();
    std::uint16_t Port() const;

  private:
    enum class Received;
    struct Connection;
    using ConnectionPtr = std::shared_ptr<Connection>;
    void AcceptLoop();
    void Admit(int socket, const std::string& peer);
    // Under the lock: lets go the stalest waiting connection (of `address` when
    // not empty, else from the address holding the most); false when none may go.
    // `forWholeRequest`: room for a client whose request has come whole, which a connection
    // waiting part-way through a request or transfer, or idle with no login passed on it,
    // gives up after a quarter of a second.
    // `user`: the login that client's request names, whose share against other logins'
    // counts too.
    bool LetGoStalest(const std::string& address, bool forWholeRequest = false, const std::string& user = {});
    // Under the lock: a slot for `connection` (letting one go when every slot, or its
    // address's share, is taken), counted; false when there is none.
    bool TakeSlot(Connection& connection, bool requestWhole, const std::string& user);
    bool LetGoSilentBusy();
    struct Request {
        std::string tag, payload;
    };
    // Serves the connection's requests until it ends; `first`: one that came whole already.
    void Serve(const ConnectionPtr& connection, const Request* first);
    bool ServeFrame(Connection& connection, wire::ServerPacketCodec& codec, VerifiedLogin& login,
                    const std::string& tag, const std::string& payload);
    void AnswerBusy(const ConnectionPtr& connection, bool perAddress);
    bool ServeOne(Connection& connection, wire::ServerPacketCodec& codec, VerifiedLogin& login);
    bool LogClosed(Connection& connection, const std::string& why);
    // A frame in two steps, so its version tag can be looked at before the rest
    // is read; `deadline` is set when the first byte arrives.
    Received ReceiveTag(Connection& connection, int idleMilliseconds, std::string& tag,
                        std::chrono::steady_clock::time_point& deadline, std::string& why);
    Received ReceiveRest(int socket, std::chrono::steady_clock::time_point deadline, std::string& payload,
                         std::string& why);
    Received ReceiveFrame(Connection& connection, int idleMilliseconds, std::string& tag,
                          std::string& payload, std::string& why);
    void Log(const std::string& line);
    void Finish(const ConnectionPtr& connection);
    void ReapFinished();

    DemoServerOptions options_;
    DemoServices& services_;
    std::unique_ptr<wire::StandInFiles> files_;
    struct ListenerBox;
    std::unique_ptr<ListenerBox> listener_;
    std::thread acceptThread_;
    std::mutex mutex_;
    bool stopping_ = false;
    int open_ = 0;      // connections being served
    int refusing_ = 0;  // connections over the limit waiting for their busy answer
    std::map<std::string, int> openByAddress_;
    std::vector<ConnectionPtr> connections_;
    std::vector<std::thread> threads_;
    std::vector<std::thread::id> finished_;  // connection threads about to end, joined at the next accept
};

}  // namespace vorla::demo
