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
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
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
    int idleMilliseconds = 180000;  // a client silent this long between requests is let go
    int frameMilliseconds = 30000;  // a frame must arrive whole this long after its first byte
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
    void AcceptLoop();
    void Serve(int socket, const std::string& peer);
    void AnswerBusy(int socket, const std::string& peer);
    bool ServeOne(int socket, const std::string& peer, wire::ServerPacketCodec& codec, VerifiedLogin& login);
    // A frame in two steps, so its version tag can be looked at before the rest
    // is read; `deadline` is set when the first byte arrives.
    Received ReceiveTag(int socket, int idleMilliseconds, std::string& tag,
                        std::chrono::steady_clock::time_point& deadline, std::string& why);
    Received ReceiveRest(int socket, std::chrono::steady_clock::time_point deadline, std::string& payload,
                         std::string& why);
    Received ReceiveFrame(int socket, int idleMilliseconds, std::string& tag, std::string& payload,
                          std::string& why);
    void Log(const std::string& line);
    void Finish(int socket, bool counted);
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
    std::vector<int> sockets_;
    std::vector<std::thread> threads_;
    std::vector<std::thread::id> finished_;  // connection threads about to end, joined at the next accept
};

}  // namespace vorla::demo
