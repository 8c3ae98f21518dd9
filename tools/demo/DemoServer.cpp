#include "tools/demo/DemoServer.h"

#include <algorithm>
#include <iostream>

#include "platform/net/Socket.h"
#include "tools/demo/DemoServices.h"
#include "tools/wire/ServerFrame.h"
#include "tools/wire/ServerPacketCodec.h"
#include "tools/wire/StandInFiles.h"

namespace vorla::demo {

namespace net = vorla::platform::net;

struct DemoServer::ListenerBox {
    net::LoopbackListener listener;
};

DemoServer::DemoServer(DemoServerOptions options, DemoServices& services)
    : options_(std::move(options)), services_(services), listener_(std::make_unique<ListenerBox>()) {
    // Without a folder every file request is refused ("OPEN"), never taken for a frame.
    files_ = std::make_unique<wire::StandInFiles>();
    files_->ServeFolder(options_.fileFolder);
}

DemoServer::~DemoServer() {
    Stop();
}

bool DemoServer::Start(std::string& whyNot) {
    if (!listener_->listener.Open(options_.port)) {
        whyNot = "cannot listen on 127.0.0.1 port " + std::to_string(options_.port);
        return false;
    }
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

std::uint16_t DemoServer::Port() const {
    return listener_->listener.Port();
}

void DemoServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (int s : sockets_) net::ShutdownBoth(s);
    }
    listener_->listener.Wake();
    if (acceptThread_.joinable())
        acceptThread_.join();
    listener_->listener.Close();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(threads_);
    }
    for (auto& t : threads)
        if (t.joinable())
            t.join();
}

void DemoServer::Log(const std::string& line) {
    static std::mutex logMutex;
    std::lock_guard lock(logMutex);
    std::cerr << "vorla-demo-server: " << line << std::endl;
}

void DemoServer::AcceptLoop() {
    for (;;) {
        int s = listener_->listener.Accept();
        if (s == net::kNoSocket)
            return;
        std::lock_guard lock(mutex_);
        if (stopping_) {
            net::Close(s);
            return;
        }
        if (open_ >= options_.maxConnections) {
            Log("connection refused: " + std::to_string(open_) + " connections open");
            net::Close(s);
            continue;
        }
        ++open_;
        sockets_.push_back(s);
        threads_.emplace_back([this, s] { Serve(s); });
        ReapFinished();
    }
}

void DemoServer::ReapFinished() {
    // Called under the lock; a finished thread only returns after marking itself.
    for (auto id : finished_) {
        auto it = std::find_if(threads_.begin(), threads_.end(), [&](const std::thread& t) { return t.get_id() == id; });
        if (it != threads_.end()) {
            it->join();
            threads_.erase(it);
        }
    }
    finished_.clear();
}

void DemoServer::Serve(int socket) {
    // A client that stops in the middle of a frame is let go after the same bound.
    net::SetSocketTimeouts(socket, options_.idleSeconds * 1000);
    // One codec per connection, as the client keeps its modes per connection.
    wire::ServerPacketCodec codec(options_.compression, options_.encryption, options_.desKey, "");
    while (ServeOne(socket, codec)) {
    }
    std::lock_guard lock(mutex_);
    sockets_.erase(std::remove(sockets_.begin(), sockets_.end(), socket), sockets_.end());
    net::Close(socket);
    --open_;
    finished_.push_back(std::this_thread::get_id());
}

bool DemoServer::ServeOne(int socket, wire::ServerPacketCodec& codec) {
    const int idle = options_.idleSeconds * 1000;
    std::string tag;
    wire::FrameRead read = wire::ReadVersionTag(socket, tag, idle);
    if (read == wire::FrameRead::Closed)
        return false;  // the client went away between requests: nothing to report
    if (read == wire::FrameRead::Ok && files_ && wire::IsFileRequest(tag)) {
        // A file transfer takes the connection; it closes afterwards.
        wire::SocketFilePeer peer(socket);
        files_->Handle(peer, tag);
        return false;
    }
    std::string payload;
    if (read == wire::FrameRead::Ok)
        read = wire::ReadFrameRest(socket, payload, wire::kMaxClientPayload, idle);
    if (read != wire::FrameRead::Ok) {
        Log(std::string("connection closed: ") + wire::FrameReadText(read));
        return false;
    }
    std::string plain;
    if (codec.DecodeRequest(payload, plain) != wire::ServerPacketCodec::kOk) {
        Log("connection closed: " + codec.LastError());
        return false;
    }
    if (plain.size() < wire::kClientHeaderSize) {
        Log("connection closed: payload shorter than the client header");
        return false;
    }
    ServiceAnswer answer = services_.Serve(plain.substr(wire::kClientHeaderSize));
    if (answer.closeConnection) {
        Log("connection closed: " + answer.why);
        return false;
    }
    std::string encoded;
    const std::string code = wire::RecordServiceCode(answer.record);
    if (codec.EncodeReply(wire::ReplyPlain(code, answer.statusText, answer.record), encoded) !=
        wire::ServerPacketCodec::kOk) {
        Log("connection closed: " + codec.LastError());
        return false;
    }
    // The reply goes under the request's own version tag.
    std::string frame = wire::Frame(tag, encoded);
    return net::SendAll(socket, frame.data(), frame.size());
}

}  // namespace vorla::demo
