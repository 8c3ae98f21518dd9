#include "support/StandInServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/net/Socket.h"
#include "support/ServerPacketCodec.h"
#include "tools/wire/ServerFrame.h"

namespace vorla::test {

namespace net = vorla::platform::net;

namespace {

constexpr std::size_t kHeaderSize = 100;
constexpr std::size_t kRecordHeaderSize = 2255;
constexpr std::size_t kMaxPayload = 1000000;  // generous: the server must not choke on what a client sends
// Waits for client progress are bounded so that a broken client fails a test instead of hanging it.
constexpr auto kSafetyLimit = std::chrono::seconds(30);

std::string TrimRight(std::string text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\0'))
        text.pop_back();
    return text;
}

void PutLeft(std::string& image, std::size_t offset, std::size_t width, const std::string& text) {
    if (image.size() < offset + width) image.resize(offset + width, ' ');
    for (std::size_t i = 0; i < width; ++i) image[offset + i] = i < text.size() ? text[i] : ' ';
}

void PutNumber(std::string& image, std::size_t offset, std::size_t width, long value) {
    char printed[32];
    int n = std::snprintf(printed, sizeof printed, "%ld", value);
    std::string text(printed, static_cast<std::size_t>(std::max(n, 0)));
    if (text.size() > width) {
        text.resize(width);
    } else {
        text.insert(0, width - text.size(), '0');
    }
    PutLeft(image, offset, width, text);
}


using SocketPeer = vorla::wire::SocketFilePeer;

}  // namespace

struct StandInServer::ListenerBox {
    net::LoopbackListener listener;
};

ScriptedReply ScriptedReply::Echo() { return {}; }

ScriptedReply ScriptedReply::FromRecord(std::string record) {
    ScriptedReply reply;
    reply.kind = Kind::Record;
    reply.record = std::move(record);
    return reply;
}

ScriptedReply ScriptedReply::WithReturn(ReturnFields fields) {
    ScriptedReply reply;
    reply.kind = Kind::Header;
    reply.fields = std::move(fields);
    return reply;
}

ScriptedReply ScriptedReply::RawBytes(std::string bytes) {
    ScriptedReply reply;
    reply.kind = Kind::Raw;
    reply.raw = std::move(bytes);
    return reply;
}

ScriptedReply ScriptedReply::Fault(ServerFault fault) {
    ScriptedReply reply;
    reply.fault = fault;
    return reply;
}

StandInServer::StandInServer(StandInOptions options)
    : options_(std::move(options)), listener_(std::make_unique<ListenerBox>()) {}

StandInServer::~StandInServer() { Stop(); }

bool StandInServer::Start() {
    if (!listener_->listener.Open()) return false;
    port_ = listener_->listener.Port();
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void StandInServer::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        for (int s : openSockets_) net::ShutdownBoth(s);
    }
    changed_.notify_all();
    listener_->listener.Wake();
    if (acceptThread_.joinable()) acceptThread_.join();
    listener_->listener.Close();
    for (auto& t : connectionThreads_) {
        if (t.joinable()) t.join();
    }
    connectionThreads_.clear();
}

std::string StandInServer::ServerText() const { return "127.0.0.1:" + std::to_string(port_); }

void StandInServer::SetReply(const std::string& serviceCode, const std::string& subFunction,
                             ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    replies_[{serviceCode, subFunction}] = std::move(reply);
}

void StandInServer::SetDefaultReply(ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    defaultReply_ = std::move(reply);
}

void StandInServer::QueueReply(const std::string& serviceCode, const std::string& subFunction,
                               ScriptedReply reply) {
    std::lock_guard lock(mutex_);
    queued_[{serviceCode, subFunction}].push_back(std::move(reply));
}

std::size_t StandInServer::QueuedReplies(const std::string& serviceCode, const std::string& subFunction) const {
    std::lock_guard lock(mutex_);
    auto it = queued_.find({serviceCode, subFunction});
    return it == queued_.end() ? 0 : it->second.size();
}

void StandInServer::SetReplyMaker(const std::string& serviceCode, const std::string& subFunction,
                                  ReplyMaker maker) {
    std::lock_guard lock(mutex_);
    makers_[{serviceCode, subFunction}] = std::move(maker);
}

void StandInServer::RefuseFromNowOn(const std::string& serviceCode, const std::string& subFunction, int status,
                                    const std::string& text) {
    ReturnFields refused;
    refused.status = status;
    refused.errorText = text;
    SetReplyMaker(serviceCode, subFunction, [refused](const std::string&) { return ScriptedReply::WithReturn(refused); });
}

void StandInServer::ClearReplies() {
    std::lock_guard lock(mutex_);
    replies_.clear();
    queued_.clear();
    makers_.clear();
    defaultReply_ = ScriptedReply::Echo();
}

namespace {

std::vector<std::string> SplitBars(const std::string& line) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(line);
    while (std::getline(in, part, '|')) parts.push_back(part);
    if (!line.empty() && line.back() == '|') parts.emplace_back();
    return parts;
}

bool ParseCount(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

}  // namespace

bool StandInServer::LoadScript(const std::string& path, std::string& whyNot) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        whyNot = "cannot read " + path;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        auto parts = SplitBars(line);
        ReturnFields fields;
        if (parts.size() < 3 || parts[0].empty() || !ParseCount(parts[2], fields.status) ||
            (parts.size() > 3 && !parts[3].empty() && !ParseCount(parts[3], fields.errorNumber))) {
            whyNot = path + ":" + std::to_string(number) + ": bad script line";
            return false;
        }
        if (parts.size() > 4 && !parts[4].empty()) fields.flag = parts[4][0];
        if (parts.size() > 5) fields.errorText = parts[5];
        if (parts.size() > 6) fields.extraText = parts[6];
        SetReply(parts[0], parts[1], ScriptedReply::WithReturn(fields));
    }
    return true;
}

void StandInServer::RefuseConnections() {
    listener_->listener.Wake();
    if (acceptThread_.joinable()) acceptThread_.join();
    listener_->listener.Close();
}

void StandInServer::CloseNextConnections(int n) {
    std::lock_guard lock(mutex_);
    closeNext_ = n;
}

void StandInServer::ReleaseStall() {
    {
        std::lock_guard lock(mutex_);
        stallReleased_ = true;
    }
    changed_.notify_all();
}

void StandInServer::DropConnections() {
    std::unique_lock lock(mutex_);
    for (int s : openSockets_) net::ShutdownBoth(s);
    // Wait for the connection threads to finish, so the caller sees the connections gone.
    changed_.wait_for(lock, kSafetyLimit, [&] { return openSockets_.empty(); });
}

void StandInServer::SetConnectionEnd(ConnectionEnd end) {
    std::lock_guard lock(mutex_);
    connectionEnd_ = end;
}

void StandInServer::SetRawHandler(RawHandler handler) {
    std::lock_guard lock(mutex_);
    rawHandler_ = std::move(handler);
}

std::vector<ReceivedRequest> StandInServer::Requests() const {
    std::lock_guard lock(mutex_);
    return {requests_.begin(), requests_.end()};
}

std::size_t StandInServer::RequestCount() const {
    std::lock_guard lock(mutex_);
    return requestCount_;
}

void StandInServer::KeepLastRequests(std::size_t count) {
    std::lock_guard lock(mutex_);
    requestsKept_ = count;
    while (requests_.size() > requestsKept_) requests_.pop_front();
}

int StandInServer::ConnectionCount() const {
    std::lock_guard lock(mutex_);
    return connections_;
}

int StandInServer::ClosedConnectionCount() const {
    std::lock_guard lock(mutex_);
    return closed_;
}

bool StandInServer::WaitForRequests(std::size_t count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kSafetyLimit, [&] { return stopping_ || requestCount_ >= count; }) &&
           requestCount_ >= count;
}

bool StandInServer::WaitForClosedConnections(int count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kSafetyLimit, [&] { return stopping_ || closed_ >= count; }) &&
           closed_ >= count;
}

bool StandInServer::WaitForStalls(int count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, kSafetyLimit, [&] { return stopping_ || stalls_ >= count; }) &&
           stalls_ >= count;
}

void StandInServer::AcceptLoop() {
    for (;;) {
        int s = listener_->listener.Accept();
        if (s == net::kNoSocket) return;
        std::lock_guard lock(mutex_);
        if (stopping_) {
            net::Close(s);
            return;
        }
        int number = ++connections_;
        if (closeNext_ > 0) {
            --closeNext_;
            net::AbortiveClose(s);
            ++closed_;
            changed_.notify_all();
            continue;
        }
        openSockets_.push_back(s);
        connectionThreads_.emplace_back([this, number, s] { Serve(number, s); });
    }
}

void StandInServer::Serve(int number, int socket) {
    bool first = true;
    // One codec per connection: in Kerberos mode it keeps the session key of the request it decoded.
    ServerPacketCodec codec(options_.compression, options_.encryption, options_.desKey, options_.keytabPath);
    ConnectionBuffers buffers;
    bool reset = false;
    for (int served = 0;; ++served) {
        ConnectionEnd end = ConnectionEnd::Never;
        {
            std::lock_guard lock(mutex_);
            end = connectionEnd_;
        }
        if (end == ConnectionEnd::AfterEveryRequest && served > 0) {
            // The client is writing its next request now: reset under it.
            char byte = 0;
            reset = net::ReceiveSome(socket, &byte, 1) > 0;
            break;
        }
        if (!ServeOneRequest(number, socket, first, codec, buffers)) break;
        if (end == ConnectionEnd::AfterEveryReply) {
            std::lock_guard lock(mutex_);
            ++closed_;
            break;
        }
    }
    // Closed under the lock so that Stop never shuts down a descriptor number already reused.
    std::lock_guard lock(mutex_);
    openSockets_.erase(std::remove(openSockets_.begin(), openSockets_.end(), socket), openSockets_.end());
    if (reset) {
        ++closed_;
        net::AbortiveClose(socket);
    } else {
        net::Close(socket);
    }
    changed_.notify_all();
}

ScriptedReply StandInServer::ChooseReply(const std::string& code, const std::string& sub,
                                         const std::string& request) {
    ReplyMaker maker;
    {
        std::lock_guard lock(mutex_);
        for (const auto& key : {std::make_pair(code, sub), std::make_pair(code, std::string())}) {
            auto it = queued_.find(key);
            if (it != queued_.end() && !it->second.empty()) {
                ScriptedReply reply = std::move(it->second.front());
                it->second.pop_front();
                return reply;
            }
        }
        for (const auto& key : {std::make_pair(code, sub), std::make_pair(code, std::string())}) {
            if (auto it = makers_.find(key); it != makers_.end()) {
                maker = it->second;
                break;
            }
        }
    }
    // Run outside the lock: a maker may ask the server what it received.
    if (maker) return maker(request);
    std::lock_guard lock(mutex_);
    if (auto it = replies_.find({code, sub}); it != replies_.end()) return it->second;
    if (auto it = replies_.find({code, std::string()}); it != replies_.end()) return it->second;
    return defaultReply_;
}

bool StandInServer::ServeOneRequest(int number, int socket, bool& firstRequest, ServerPacketCodec& codec,
                                    ConnectionBuffers& buffers) {
    auto endByServer = [&] {
        std::lock_guard lock(mutex_);
        ++closed_;
        changed_.notify_all();
        return false;
    };

    char tag[6];
    if (!net::ReceiveAll(socket, tag, sizeof tag)) return false;  // the client closed
    std::string firstBytes(tag, sizeof tag);
    // The file service may be asked on a connection that framed requests used before
    // (the client reuses its connection to the server), so every payload is offered.
    firstRequest = false;
    {
        RawHandler handler;
        {
            std::lock_guard lock(mutex_);
            handler = rawHandler_;
        }
        if (handler) {
            SocketPeer peer(socket);
            if (handler(peer, firstBytes)) return endByServer();
        }
    }

    char digits[6];
    if (!net::ReceiveAll(socket, digits, sizeof digits)) return false;
    std::size_t length = 0;
    if (!wire::ParseLengthDigits(std::string_view(digits, sizeof digits), length)) return endByServer();
    if (length > kMaxPayload) return endByServer();
    std::string& payload = buffers.payload;
    payload.resize(length);
    if (!net::ReceiveAll(socket, payload.data(), length)) return false;

    std::string& plain = buffers.plain;
    if (codec.DecodeRequest(payload, plain) != ServerPacketCodec::kOk) return endByServer();
    ReceivedRequest received;
    received.versionTag = TrimRight(firstBytes);
    received.payload = payload;
    received.connection = number;
    received.clientHeader = plain.substr(0, std::min(plain.size(), kHeaderSize));
    if (plain.size() > kHeaderSize) received.request.assign(plain, kHeaderSize);
    received.serviceCode = TrimRight(received.request.substr(0, std::min<std::size_t>(10, received.request.size())));
    if (received.request.size() > 10) received.subFunction = TrimRight(received.request.substr(10, 10));

    ScriptedReply reply = ChooseReply(received.serviceCode, received.subFunction, received.request);
    // The request image stays in the connection's buffer after the record took its copy.
    const std::string_view request = std::string_view(plain).substr(std::min(plain.size(), kHeaderSize));
    {
        std::lock_guard lock(mutex_);
        ++requestCount_;
        requests_.push_back(std::move(received));
        while (requests_.size() > requestsKept_) requests_.pop_front();
    }
    changed_.notify_all();

    if (reply.fault == ServerFault::Stall) {
        std::unique_lock lock(mutex_);
        ++stalls_;
        changed_.notify_all();
        changed_.wait(lock, [&] { return stopping_ || stallReleased_; });
        lock.unlock();
        return endByServer();
    }
    if (reply.kind == ScriptedReply::Kind::Raw) {
        if (!net::SendAll(socket, reply.raw.data(), reply.raw.size())) return false;
        return reply.fault == ServerFault::CloseBeforeReply ? endByServer() : true;
    }
    if (reply.fault == ServerFault::CloseBeforeReply) return endByServer();
    if (reply.fault == ServerFault::OversizeLength) {
        std::string head = wire::VersionField(options_.version) + "999999";
        net::SendAll(socket, head.data(), head.size());
        return true;  // the client must give up without reading; its close ends this connection
    }

    std::string& encoded = buffers.encoded;
    BuildReplyPlainInto(reply, request, buffers.reply);
    if (codec.EncodeReply(buffers.reply, encoded) != ServerPacketCodec::kOk) return endByServer();
    std::string version = options_.version;
    if (reply.fault == ServerFault::WrongVersionTag) version = version == "XX.X" ? "YY.Y" : "XX.X";
    // The whole frame in one write, as a server answers: the client sees its reply
    // arrive at once rather than a head that it must wait behind.
    std::string& frame = buffers.frame;
    FrameInto(version, encoded, frame);
    if (reply.fault == ServerFault::ShortReply) {
        std::size_t part = 12 + encoded.size() / 2;
        net::SendAll(socket, frame.data(), part);
        return endByServer();
    }
    if (!net::SendAll(socket, frame.data(), frame.size())) return false;
    return true;
}

std::string StandInServer::BuildReplyPlain(const ScriptedReply& reply, const std::string& request) {
    std::string plain;
    BuildReplyPlainInto(reply, request, plain);
    return plain;
}

void StandInServer::BuildReplyPlainInto(const ScriptedReply& reply, std::string_view request, std::string& plain) {
    if (reply.kind == ScriptedReply::Kind::Record) {
        // The record as it stands after the header: no copy of it on the way.
        plain.assign(wire::kReplyHeaderSize, ' ');
        wire::PutReplyStatusTexts(plain, reply.statusText1, reply.statusText2);
        plain += reply.record;
        return;
    }
    std::string body;
    switch (reply.kind) {
        case ScriptedReply::Kind::Header:
            body = std::string(request);
            if (body.size() < kRecordHeaderSize) body.resize(kRecordHeaderSize, ' ');
            PutNumber(body, 48, 2, reply.fields.status);
            PutNumber(body, 50, 4, reply.fields.errorNumber);
            body[54] = reply.fields.flag;
            PutLeft(body, 55, 200, reply.fields.errorText);
            PutLeft(body, 255, 2000, reply.fields.extraText);
            break;
        default:
            body = std::string(request);
            if (body.size() >= 50) PutLeft(body, 48, 2, "00");
            break;
    }
    plain = wire::ReplyPlain(reply.statusText1, reply.statusText2, body);
}

std::string StandInServer::Frame(const std::string& versionTag, const std::string& payload) {
    return wire::Frame(versionTag, payload);
}

void StandInServer::FrameInto(std::string_view versionTag, std::string_view payload, std::string& frame) {
    wire::FrameInto(versionTag, payload, frame);
}

}  // namespace vorla::test
