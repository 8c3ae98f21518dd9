#pragma once
// The demo library server's network side: a listener on 127.0.0.1, one
// thread per connection (bounded), the client frame and packet modes of the
// shared wire code, and the demo services behind them.
//
// A connection is closed, with one line on the error stream, on a bad frame
// (length not digits or over the client limit, a payload that does not
// decode, a record shorter than the header), on a client idle or stalled
// past the bound, and when the connection limit is reached; serving goes on.
#include <atomic>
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

struct DemoServerOptions {
    std::uint16_t port = 0;  // 0: a free port
    int compression = 0;     // 0 to 3
    int encryption = 0;      // 0, 1, 2, 4 or 5
    std::string desKey;      // mode 2
    int maxConnections = 32;
    int idleSeconds = 600;  // a client silent this long is let go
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
    void AcceptLoop();
    void Serve(int socket);
    bool ServeOne(int socket, wire::ServerPacketCodec& codec);
    void Log(const std::string& line);
    void ReapFinished();

    DemoServerOptions options_;
    DemoServices& services_;
    std::unique_ptr<wire::StandInFiles> files_;
    struct ListenerBox;
    std::unique_ptr<ListenerBox> listener_;
    std::thread acceptThread_;
    std::mutex mutex_;
    bool stopping_ = false;
    int open_ = 0;
    std::vector<int> sockets_;
    std::vector<std::thread> threads_;
    std::vector<std::thread::id> finished_;  // connection threads about to end, joined at the next accept
};

}  // namespace vorla::demo
