#include "tools/demo/DemoServer.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdio>
#include <iostream>

#include "platform/net/Socket.h"
#include "tools/demo/DemoFiles.h"
#include "tools/demo/DemoServices.h"
#include "tools/wire/ServerFrame.h"
#include "tools/wire/ServerPacketCodec.h"
#include "tools/wire/StandInFiles.h"

namespace vorla::demo {

namespace net = vorla::platform::net;

namespace {

using Clock = std::chrono::steady_clock;

enum class Piece { Ok, Ended, TimedOut };

// Receives `count` bytes before `deadline`, counting what came in `got`. Each
// receive follows a bounded wait, so no single byte can stretch the deadline.
Piece ReceiveBefore(int socket, char* into, std::size_t count, Clock::time_point deadline, std::size_t& got) {
    while (count > 0) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return Piece::TimedOut;
        switch (net::WaitReadable(socket, static_cast<int>(std::min<long long>(left, INT_MAX)))) {
            case net::WaitResult::TimedOut:
                return Piece::TimedOut;
            case net::WaitResult::Failed:
                return Piece::Ended;
            case net::WaitResult::Ready:
                break;
        }
        const long moved = net::ReceiveSome(socket, into, count);
        if (moved <= 0)
            return Piece::Ended;
        into += moved;
        count -= static_cast<std::size_t>(moved);
        got += static_cast<std::size_t>(moved);
    }
    return Piece::Ok;
}

std::string SecondsText(int milliseconds);

// The log's words for a frame that stopped coming: the client counts as idle.
std::string StalledText(std::size_t got, const std::string& of, int frameMilliseconds) {
    return "client idle mid-frame, " + std::to_string(got) + " of " + of + " bytes in " +
           SecondsText(frameMilliseconds);
}

std::string SecondsText(int milliseconds) {
    char text[32];
    if (milliseconds % 1000 == 0)
        std::snprintf(text, sizeof text, "%d s", milliseconds / 1000);
    else
        std::snprintf(text, sizeof text, "%.1f s", milliseconds / 1000.0);
    return text;
}

}  // namespace

enum class DemoServer::Received {
    Frame,  // the whole frame came (from ReceiveTag: its version tag)
    Ended,  // the client went away between requests: nothing to report
    Idle,   // no frame began within the idle bound
    Bad,    // a broken, cut or stalled frame; `why` says which
};

struct DemoServer::ListenerBox {
    net::LoopbackListener listener;
};

DemoServer::DemoServer(DemoServerOptions options, DemoServices& services)
    : options_(std::move(options)), services_(services), listener_(std::make_unique<ListenerBox>()) {
    // Without a folder every file request is refused ("OPEN"), never taken for a frame.
    files_ = std::make_unique<wire::StandInFiles>();
    files_->ServeFolder(options_.fileFolder);
    files_->GateUploads([this](const std::string& path) { return services_.UploadRefusal(path); },
                        [](const std::string& path) { UploadEnded(path); });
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
    if (options_.log)
        options_.log(line);
    else
        std::cerr << "vorla-demo-server: " << line << std::endl;
}

void DemoServer::AcceptLoop() {
    for (;;) {
        int s = listener_->listener.Accept();
        if (s == net::kNoSocket)
            return;
        const std::string peer = net::PeerAddressText(s);
        std::lock_guard lock(mutex_);
        if (stopping_) {
            net::Close(s);
            return;
        }
        ReapFinished();
        if (open_ < options_.maxConnections) {
            ++open_;
            sockets_.push_back(s);
            threads_.emplace_back([this, s, peer] { Serve(s, peer); });
        } else if (refusing_ < options_.maxConnections) {
            // Over the limit: the client learns why from a reply, not from a bare close.
            ++refusing_;
            Log("client " + peer + ": " + std::to_string(open_) + " connections open, answered busy");
            sockets_.push_back(s);
            threads_.emplace_back([this, s, peer] { AnswerBusy(s, peer); });
        } else {
            Log("client " + peer + ": connection closed unanswered, " + std::to_string(open_) +
                " connections open and " + std::to_string(refusing_) + " waiting for a busy answer");
            net::Close(s);
        }
    }
}

void DemoServer::ReapFinished() {
    // Called under the lock; a finished thread only returns after marking itself.
    for (auto id : finished_) {
        auto it = std::find_if(threads_.begin(), threads_.end(),
                               [&](const std::thread& t) { return t.get_id() == id; });
        if (it != threads_.end()) {
            it->join();
            threads_.erase(it);
        }
    }
    finished_.clear();
}

void DemoServer::Finish(int socket, bool counted) {
    std::lock_guard lock(mutex_);
    sockets_.erase(std::remove(sockets_.begin(), sockets_.end(), socket), sockets_.end());
    net::Close(socket);
    --(counted ? open_ : refusing_);
    finished_.push_back(std::this_thread::get_id());
}

void DemoServer::Serve(int socket, const std::string& peer) {
    // Receives wait with their own bounds; this bounds a reply the client does not take.
    net::SetSocketTimeouts(socket, options_.frameMilliseconds);
    // One codec per connection, as the client keeps its modes per connection;
    // the verified login likewise lasts as long as the connection.
    wire::ServerPacketCodec codec(options_.compression, options_.encryption, options_.desKey, "");
    VerifiedLogin login;
    while (ServeOne(socket, peer, codec, login)) {
    }
    Finish(socket, true);
}

void DemoServer::AnswerBusy(int socket, const std::string& peer) {
    net::SetSocketTimeouts(socket, options_.frameMilliseconds);
    wire::ServerPacketCodec codec(options_.compression, options_.encryption, options_.desKey, "");
    std::string tag, payload, plain, encoded, why;
    const Received read = ReceiveFrame(socket, options_.frameMilliseconds, tag, payload, why);
    if (read == Received::Frame && codec.DecodeRequest(payload, plain) == wire::ServerPacketCodec::kOk &&
        plain.size() >= wire::kClientHeaderSize) {
        ServiceAnswer answer = BusyAnswer(plain.substr(wire::kClientHeaderSize), options_.maxConnections);
        const std::string code = wire::RecordServiceCode(answer.record);
        if (!answer.closeConnection &&
            codec.EncodeReply(wire::ReplyPlain(code, answer.statusText, answer.record), encoded) ==
                wire::ServerPacketCodec::kOk) {
            const std::string frame = wire::Frame(tag, encoded);
            net::SendAll(socket, frame.data(), frame.size());
        } else {
            Log("client " + peer +
                ": busy answer not sent: " + (answer.closeConnection ? answer.why : codec.LastError()));
        }
    } else if (read != Received::Ended) {
        Log("client " + peer + ": busy answer not sent: " +
            (read == Received::Frame  ? "the request does not decode"
             : read == Received::Idle ? "no request came"
                                      : why));
    }
    Finish(socket, false);
}

DemoServer::Received DemoServer::ReceiveTag(int socket, int idleMilliseconds, std::string& tag,
                                            Clock::time_point& deadline, std::string& why) {
    switch (net::WaitReadable(socket, idleMilliseconds)) {
        case net::WaitResult::TimedOut:
            return Received::Idle;
        case net::WaitResult::Failed:
            return Received::Ended;
        case net::WaitResult::Ready:
            break;
    }
    // From the first byte on, the whole frame has one deadline.
    deadline = Clock::now() + std::chrono::milliseconds(options_.frameMilliseconds);
    tag.assign(wire::kVersionTagSize, '\0');
    std::size_t got = 0;
    switch (ReceiveBefore(socket, tag.data(), tag.size(), deadline, got)) {
        case Piece::Ended:
            if (got == 0)
                return Received::Ended;
            why = wire::FrameReadText(wire::FrameRead::Closed);
            return Received::Bad;
        case Piece::TimedOut:
            why = StalledText(got, "the version tag's " + std::to_string(wire::kVersionTagSize),
                              options_.frameMilliseconds);
            return Received::Bad;
        case Piece::Ok:
            break;
    }
    return Received::Frame;
}

DemoServer::Received DemoServer::ReceiveRest(int socket, Clock::time_point deadline, std::string& payload,
                                             std::string& why) {
    char digits[wire::kLengthDigits];
    std::size_t got = 0;
    switch (ReceiveBefore(socket, digits, sizeof digits, deadline, got)) {
        case Piece::Ended:
            why = wire::FrameReadText(wire::FrameRead::Closed);
            return Received::Bad;
        case Piece::TimedOut:
            why = StalledText(wire::kVersionTagSize + got,
                              "the frame head's " + std::to_string(wire::kVersionTagSize + sizeof digits),
                              options_.frameMilliseconds);
            return Received::Bad;
        case Piece::Ok:
            break;
    }
    std::size_t length = 0;
    if (!wire::ParseLengthDigits(std::string_view(digits, sizeof digits), length)) {
        why = wire::FrameReadText(wire::FrameRead::BadDigits);
        return Received::Bad;
    }
    if (length > wire::kMaxClientPayload) {
        why = wire::FrameReadText(wire::FrameRead::TooLong);
        return Received::Bad;
    }
    payload.assign(length, '\0');
    got = 0;
    switch (ReceiveBefore(socket, payload.data(), length, deadline, got)) {
        case Piece::Ended:
            why = wire::FrameReadText(wire::FrameRead::Closed);
            return Received::Bad;
        case Piece::TimedOut:
            why = StalledText(wire::kVersionTagSize + sizeof digits + got,
                              std::to_string(wire::kVersionTagSize + sizeof digits + length),
                              options_.frameMilliseconds);
            return Received::Bad;
        case Piece::Ok:
            break;
    }
    return Received::Frame;
}

DemoServer::Received DemoServer::ReceiveFrame(int socket, int idleMilliseconds, std::string& tag,
                                              std::string& payload, std::string& why) {
    Clock::time_point deadline;
    const Received read = ReceiveTag(socket, idleMilliseconds, tag, deadline, why);
    return read == Received::Frame ? ReceiveRest(socket, deadline, payload, why) : read;
}

bool DemoServer::ServeOne(int socket, const std::string& peer, wire::ServerPacketCodec& codec,
                          VerifiedLogin& login) {
    auto closing = [&](const std::string& why) {
        Log("client " + peer + ": connection closed: " + why);
        return false;
    };
    std::string tag, payload, why;
    Clock::time_point deadline;
    Received read = ReceiveTag(socket, options_.idleMilliseconds, tag, deadline, why);
    if (read == Received::Frame && wire::IsFileRequest(tag)) {
        // A file transfer takes the connection; it closes afterwards.
        wire::SocketFilePeer filePeer(socket);
        files_->Handle(filePeer, tag);
        return false;
    }
    if (read == Received::Frame)
        read = ReceiveRest(socket, deadline, payload, why);
    switch (read) {
        case Received::Ended:
            return false;
        case Received::Idle:
            return closing("client idle between requests for " + SecondsText(options_.idleMilliseconds));
        case Received::Bad:
            return closing(why);
        case Received::Frame:
            break;
    }
    std::string plain;
    if (codec.DecodeRequest(payload, plain) != wire::ServerPacketCodec::kOk)
        return closing(codec.LastError());
    if (plain.size() < wire::kClientHeaderSize)
        return closing("payload shorter than the client header");
    ServiceAnswer answer = services_.Serve(plain.substr(wire::kClientHeaderSize), login);
    if (answer.closeConnection)
        return closing(answer.why);
    std::string encoded;
    const std::string code = wire::RecordServiceCode(answer.record);
    if (codec.EncodeReply(wire::ReplyPlain(code, answer.statusText, answer.record), encoded) !=
        wire::ServerPacketCodec::kOk)
        return closing(codec.LastError());
    // The reply goes under the request's own version tag.
    std::string frame = wire::Frame(tag, encoded);
    return net::SendAll(socket, frame.data(), frame.size());
}

}  // namespace vorla::demo
