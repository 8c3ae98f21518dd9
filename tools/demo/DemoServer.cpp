#include "tools/demo/DemoServer.h"

#include <algorithm>
#include <atomic>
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

// A version tag is the client's version text: printable ASCII, left-aligned and
// padded with blanks (all blanks for a client whose version setting is empty).
bool IsVersionTag(const std::string& tag) {
    const std::size_t last = tag.find_last_not_of(' ');
    if (last == std::string::npos)
        return true;
    if (tag[0] == ' ')
        return false;
    for (std::size_t i = 0; i <= last; ++i)
        if (tag[i] < ' ' || tag[i] > '~')
            return false;
    return true;
}

// A client's text as the log shows it: its bytes cannot start a line of their own.
std::string Printable(const std::string& text) {
    std::string out = text.substr(0, 200);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < ' ' || c == '\x7f')
            c = '?';
    return out;
}

// Sends all of `data` before `deadline`, however slowly the client reads.
bool SendBefore(int socket, const std::string& data, Clock::time_point deadline) {
    std::size_t done = 0;
    while (done < data.size()) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        const long sent = net::SendSomeNow(socket, data.data() + done, data.size() - done, false);
        if (sent == net::kWouldBlock) {
            if (net::WaitWritable(socket, static_cast<int>(std::min<long long>(left, INT_MAX))) ==
                net::WaitResult::Failed)
                return false;
            continue;
        }
        if (sent <= 0)
            return false;
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

std::string TagText(const std::string& tag) {
    std::string out;
    char hex[8];
    for (unsigned char c : tag) {
        std::snprintf(hex, sizeof hex, "%02X", c);
        out += hex;
    }
    return out;
}

long long NowTicks() {
    return Clock::now().time_since_epoch().count();
}

// The address part of "address:port".
std::string AddressOf(const std::string& peer) {
    const std::size_t colon = peer.rfind(':');
    return colon == std::string::npos ? peer : peer.substr(0, colon);
}

}  // namespace

// One accepted connection, as the accept thread sees it while deciding whom to
// let go. `state` moves from waiting to served (the serving thread, once a whole
// frame is in) or to let go (the accept thread); whichever comes first holds.
struct DemoServer::Connection {
    enum : int { kWaiting, kServed, kLetGo };
    int socket = -1;
    std::string peer;     // address:port, for the log
    std::string address;  // counted against the per-address bound
    bool refusing = false;
    bool counted = true;  // under the server's lock: still in the counts
    std::atomic<int> state{kWaiting};
    std::atomic<long long> waitingSince{0};  // when the wait for the next frame began
    std::atomic<long long> frameSince{0};    // when the frame being received began; 0: none
    std::atomic<bool> guardWaiting{false};   // its request waits out the login guard's delay
    std::atomic<bool> loggedIn{false};       // a login has been verified on it
    std::string user;  // under the server's lock: the user whose login was verified on it last

    void Waiting() {
        frameSince.store(0, std::memory_order_relaxed);
        waitingSince.store(NowTicks(), std::memory_order_relaxed);
        state.store(kWaiting, std::memory_order_release);
    }
    bool TakeForServing() {
        int expected = kWaiting;
        return state.compare_exchange_strong(expected, kServed, std::memory_order_acq_rel);
    }
    bool LetGo() const { return state.load(std::memory_order_acquire) == kLetGo; }
};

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
    // The clients' password field is upper case in the modes without Kerberos (3 to 5).
    services_.SetPasswordsSentUpperCased(options_.encryption < 3);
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
        for (const ConnectionPtr& c : connections_) net::ShutdownBoth(c->socket);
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
        Admit(s, peer);
    }
}

void DemoServer::Admit(int s, const std::string& peer) {
    // Called under the lock.
    const int limit = options_.maxConnections;
    const int perAddress =
        options_.maxPerAddress > 0 ? options_.maxPerAddress : std::max(1, limit - limit / 4);
    const int waitingBusy = options_.maxWaitingBusy > 0 ? options_.maxWaitingBusy : 4 * limit;
    auto connection = std::make_shared<Connection>();
    connection->socket = s;
    connection->peer = peer;
    connection->address = AddressOf(peer);
    connection->waitingSince.store(NowTicks());
    if (TakeSlot(*connection, false, {})) {
        connections_.push_back(connection);
        threads_.emplace_back([this, connection] { Serve(connection, nullptr); });
        return;
    }
    // Refused for the address's share only when the server itself has room.
    const bool addressBound = open_ < limit;
    if (refusing_ >= waitingBusy)
        LetGoSilentBusy();
    if (refusing_ < waitingBusy) {
        // Over the limit: the client learns why from a reply, not from a bare close.
        ++refusing_;
        connection->refusing = true;
        Log("client " + peer + ": " +
            (addressBound ? std::to_string(perAddress) + " connections open from " + connection->address
                          : std::to_string(open_) + " connections open") +
            ", answered busy");
        connections_.push_back(connection);
        threads_.emplace_back([this, connection, addressBound] { AnswerBusy(connection, addressBound); });
        return;
    }
    Log("client " + peer + ": connection closed unanswered, " + std::to_string(open_) +
        " connections open and " + std::to_string(refusing_) +
        " waiting for a busy answer, none of them silent");
    net::Close(s);
}

bool DemoServer::TakeSlot(Connection& connection, bool requestWhole, const std::string& user) {
    // Called under the lock. Room is made from this address's own connections when it
    // holds its share, else from the address holding the most.
    const int limit = options_.maxConnections;
    const int perAddress =
        options_.maxPerAddress > 0 ? options_.maxPerAddress : std::max(1, limit - limit / 4);
    auto fromAddress = [&] {
        auto it = openByAddress_.find(connection.address);
        return it == openByAddress_.end() ? 0 : it->second;
    };
    const bool atShare = fromAddress() >= perAddress;
    if (atShare || open_ >= limit)
        LetGoStalest(atShare ? connection.address : std::string(), requestWhole, user);
    if (open_ >= limit || fromAddress() >= perAddress)
        return false;
    ++open_;
    ++openByAddress_[connection.address];
    return true;
}

bool DemoServer::LetGoStalest(const std::string& address, bool forWholeRequest, const std::string& user) {
    const long long now = NowTicks();
    const long long kLetGoAfter =
        std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)).count();
    const long long kLetGoWholeAfter =
        std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(250)).count();
    const long long kLetGoOutweighedAfter =
        std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(50)).count();
    const double idleTicks =
        std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(options_.idleMilliseconds))
            .count();
    const double frameTicks =
        std::chrono::duration_cast<Clock::duration>(std::chrono::milliseconds(options_.frameMilliseconds))
            .count();
    // The slots each login holds, for a client whose request has come whole.
    std::map<std::string, int> byUser;
    if (forWholeRequest)
        for (const ConnectionPtr& c : connections_)
            if (!c->refusing && c->counted && !c->user.empty())
                ++byUser[c->user];
    auto heldBy = [&](const std::string& name) {
        auto it = byUser.find(name);
        return it == byUser.end() ? 0 : it->second;
    };
    Connection* best = nullptr;
    int bestHeld = 0;
    double bestShare = 0;
    bool bestProven = false;
    for (const ConnectionPtr& c : connections_) {
        if (c->refusing || !c->counted || c->state.load(std::memory_order_acquire) != Connection::kWaiting)
            continue;
        if (!address.empty() && c->address != address)
            continue;
        // How far along its bound the connection's wait is.
        const long long frame = c->frameSince.load(std::memory_order_relaxed);
        const double share = frame != 0 ? (now - frame) / frameTicks
                                        : (now - c->waitingSince.load(std::memory_order_relaxed)) / idleTicks;
        // Young connections are left alone: a client that has just connected is about to
        // ask. Past a second of silence (or a quarter of its bound, when that is shorter),
        // a connection may make room; so silent clients, from however many addresses, wait
        // while a client that asks is served.
        // For a client whose request has come whole, a connection that has waited a quarter
        // of a second part-way through a request or a transfer, or idle with no login passed
        // on it, holds its slot no longer: it asks for nothing a client needs. A login's
        // connection idle between its requests keeps the second it has.
        const long long since = frame != 0 ? frame : c->waitingSince.load(std::memory_order_relaxed);
        const bool proven = c->loggedIn.load(std::memory_order_relaxed);
        // And a login holding more slots than the login the newcomer's request names gives up
        // one that has waited part-way through a request or transfer for a twentieth of a
        // second: many connections of one login stalling their transfers leave room for
        // another login's client.
        const bool outweighs = forWholeRequest && frame != 0 && !user.empty() && !c->user.empty() &&
                               c->user != user && heldBy(c->user) > heldBy(user) + 1;
        const bool young = outweighs ? now - since < kLetGoOutweighedAfter
                           : forWholeRequest && (frame != 0 || !proven)
                               ? now - since < kLetGoWholeAfter
                               : share < 0.25 && now - since < kLetGoAfter;
        if (young)
            continue;
        const auto found = openByAddress_.find(c->address);
        const int held = found == openByAddress_.end() ? 0 : found->second;
        // A connection no login has passed on goes before any that one has.
        if (!best || (bestProven && !proven) ||
            (bestProven == proven && (held > bestHeld || (held == bestHeld && share > bestShare)))) {
            best = c.get();
            bestHeld = held;
            bestShare = share;
            bestProven = proven;
        }
    }
    if (!best)
        return false;
    int expected = Connection::kWaiting;
    if (!best->state.compare_exchange_strong(expected, Connection::kLetGo, std::memory_order_acq_rel))
        return false;  // its request came in just now: it is served
    const long long frame = best->frameSince.load(std::memory_order_relaxed);
    const auto waited = Clock::duration(now - (frame != 0 ? frame : best->waitingSince.load()));
    if (best->guardWaiting.load(std::memory_order_relaxed))
        Log("client " + best->peer + ": connection let go for a new client, waiting on the login guard");
    else
        Log("client " + best->peer + ": connection let go for a new client, " +
            (frame != 0 ? "mid-frame for " : "idle between requests for ") +
            SecondsText(static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(waited).count())));
    best->counted = false;
    --open_;
    if (--openByAddress_[best->address] <= 0)
        openByAddress_.erase(best->address);
    net::ShutdownBoth(best->socket);
    return true;
}

bool DemoServer::LetGoSilentBusy() {
    Connection* best = nullptr;
    long long oldest = 0;
    for (const ConnectionPtr& c : connections_) {
        if (!c->refusing || !c->counted || c->state.load(std::memory_order_acquire) != Connection::kWaiting)
            continue;
        const long long since = c->frameSince.load(std::memory_order_relaxed) != 0
                                    ? c->frameSince.load(std::memory_order_relaxed)
                                    : c->waitingSince.load(std::memory_order_relaxed);
        if (!best || since < oldest) {
            best = c.get();
            oldest = since;
        }
    }
    int expected = Connection::kWaiting;
    if (!best ||
        !best->state.compare_exchange_strong(expected, Connection::kLetGo, std::memory_order_acq_rel))
        return false;
    Log("client " + best->peer +
        ": connection let go unanswered for a new client, its request had not come whole");
    best->counted = false;
    --refusing_;
    net::ShutdownBoth(best->socket);
    return true;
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

void DemoServer::Finish(const ConnectionPtr& connection) {
    std::lock_guard lock(mutex_);
    connections_.erase(std::remove(connections_.begin(), connections_.end(), connection), connections_.end());
    net::Close(connection->socket);
    if (connection->counted) {
        if (connection->refusing) {
            --refusing_;
        } else {
            --open_;
            if (--openByAddress_[connection->address] <= 0)
                openByAddress_.erase(connection->address);
        }
    }
    finished_.push_back(std::this_thread::get_id());
}

void DemoServer::Serve(const ConnectionPtr& connection, const Request* first) {
    // Receives wait with their own bounds; this bounds a reply the client does not take.
    net::SetSocketTimeouts(connection->socket, options_.frameMilliseconds);
    // One codec per connection, as the client keeps its modes per connection;
    // the verified login likewise lasts as long as the connection.
    wire::ServerPacketCodec codec(options_.compression, options_.encryption, options_.desKey, "");
    VerifiedLogin login;
    login.address = connection->address;
    // The guard's delay holds no slot: the connection waits as one that asks nothing,
    // the first to make room for a newcomer, and its request goes on only if it was not
    // let go meanwhile.
    login.waitUnserved = [connection](Clock::duration wait) {
        Connection& c = *connection;
        c.guardWaiting.store(true, std::memory_order_relaxed);
        c.frameSince.store(1, std::memory_order_relaxed);
        c.state.store(Connection::kWaiting, std::memory_order_release);
        const auto until = Clock::now() + wait;
        while (!c.LetGo() && Clock::now() < until)
            std::this_thread::sleep_for(std::min<Clock::duration>(until - Clock::now(), std::chrono::milliseconds(10)));
        const bool taken = c.TakeForServing();
        c.guardWaiting.store(false, std::memory_order_relaxed);
        return taken;
    };
    bool going = !first || ServeFrame(*connection, codec, login, first->tag, first->payload);
    while (going) {
        if (!login.user.empty()) {
            connection->loggedIn.store(true, std::memory_order_relaxed);
            // Only this thread writes it; others read it under the lock.
            if (connection->user != login.user) {
                std::lock_guard lock(mutex_);
                connection->user = login.user;
            }
        }
        going = ServeOne(*connection, codec, login);
    }
    Finish(connection);
}

void DemoServer::AnswerBusy(const ConnectionPtr& connection, bool perAddress) {
    const int socket = connection->socket;
    const std::string& peer = connection->peer;
    net::SetSocketTimeouts(socket, options_.frameMilliseconds);
    wire::ServerPacketCodec codec(options_.compression, options_.encryption, options_.desKey, "");
    std::string tag, payload, plain, encoded, why;
    const Received read = ReceiveFrame(*connection, options_.frameMilliseconds, tag, payload, why);
    const bool letGo = connection->LetGo() || (read == Received::Frame && !connection->TakeForServing());
    if (!letGo && read == Received::Frame && IsVersionTag(tag) && !wire::IsFileRequest(tag)) {
        // Its request has come whole: a connection that keeps a slot waiting for nothing a
        // client needs makes room for it, and it is served as any other.
        bool promoted = false;
        std::string decoded;
        const std::string user =
            codec.DecodeRequest(payload, decoded) == wire::ServerPacketCodec::kOk &&
                    decoded.size() >= wire::kClientHeaderSize
                ? RequestUser(decoded.substr(wire::kClientHeaderSize))
                : std::string();
        {
            std::lock_guard lock(mutex_);
            if (connection->counted && !stopping_ && TakeSlot(*connection, true, user)) {
                connection->refusing = false;
                --refusing_;
                promoted = true;
            }
        }
        if (promoted) {
            Log("client " + connection->peer + ": its request came whole, served after all");
            const Request first{tag, payload};
            Serve(connection, &first);
            return;
        }
    }
    if (!letGo && read == Received::Frame) {
        // Its request is whole: it no longer waits, so its place among those waiting
        // for a busy answer is free before the answer goes out. A client that has its
        // answer may be followed at once by a newcomer, which must find that place.
        std::lock_guard lock(mutex_);
        if (connection->counted) {
            connection->counted = false;
            --refusing_;
        }
    }
    if (letGo) {
        // Let go for a newcomer; the log has said so.
    } else if (read == Received::Frame && !IsVersionTag(tag)) {
        Log("client " + peer + ": busy answer not sent: version tag " + TagText(tag) +
            " is not a client version");
    } else if (read == Received::Frame &&
               codec.DecodeRequest(payload, plain) == wire::ServerPacketCodec::kOk &&
               plain.size() >= wire::kClientHeaderSize) {
        ServiceAnswer answer =
            BusyAnswer(plain.substr(wire::kClientHeaderSize),
                       perAddress ? options_.maxPerAddress : options_.maxConnections, perAddress);
        const std::string code = wire::RecordServiceCode(answer.record);
        if (!answer.closeConnection &&
            codec.EncodeReply(wire::ReplyPlain(code, answer.statusText, answer.record), encoded) ==
                wire::ServerPacketCodec::kOk) {
            const std::string frame = wire::Frame(tag, encoded);
            if (!SendBefore(socket, frame, Clock::now() + std::chrono::milliseconds(options_.frameMilliseconds)))
                Log("client " + peer + ": busy answer not taken");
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
    Finish(connection);
}

DemoServer::Received DemoServer::ReceiveTag(Connection& connection, int idleMilliseconds, std::string& tag,
                                            Clock::time_point& deadline, std::string& why) {
    const int socket = connection.socket;
    switch (net::WaitReadable(socket, idleMilliseconds)) {
        case net::WaitResult::TimedOut:
            return Received::Idle;
        case net::WaitResult::Failed:
            return Received::Ended;
        case net::WaitResult::Ready:
            break;
    }
    // From the first byte on, the whole frame has one deadline.
    const auto first = Clock::now();
    connection.frameSince.store(first.time_since_epoch().count(), std::memory_order_relaxed);
    deadline = first + std::chrono::milliseconds(options_.frameMilliseconds);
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

DemoServer::Received DemoServer::ReceiveFrame(Connection& connection, int idleMilliseconds, std::string& tag,
                                              std::string& payload, std::string& why) {
    Clock::time_point deadline;
    const Received read = ReceiveTag(connection, idleMilliseconds, tag, deadline, why);
    return read == Received::Frame ? ReceiveRest(connection.socket, deadline, payload, why) : read;
}

// A connection that ends: on the log, unless it was let go for a newcomer (that is on the
// log already). Always false, the answer of a serving step that ends its connection.
bool DemoServer::LogClosed(Connection& connection, const std::string& why) {
    if (!connection.LetGo())
        Log("client " + connection.peer + ": connection closed: " + why);
    return false;
}

bool DemoServer::ServeOne(Connection& connection, wire::ServerPacketCodec& codec, VerifiedLogin& login) {
    const int socket = connection.socket;
    const std::string& peer = connection.peer;
    auto closing = [&](const std::string& why) { return LogClosed(connection, why); };
    std::string tag, payload, why;
    Clock::time_point deadline;
    Received read = ReceiveTag(connection, options_.idleMilliseconds, tag, deadline, why);
    if (read == Received::Frame && wire::IsFileRequest(tag)) {
        // The request line must come whole within the frame bound; until it has, and its
        // login has been checked, the connection waits like one part-way through a frame
        // and may make room for a newcomer. A transfer keeps to a pace (bytes a second
        // after a grace), and while it stalls it may make room too. The connection's own
        // login decides what it may take or put, and the log says what was served.
        wire::SocketFilePeer filePeer(socket, std::chrono::milliseconds(options_.frameMilliseconds),
                                      options_.minimumBytesPerSecond);
        filePeer.WatchTransfer(
            [&](wire::SocketFilePeer::Clock::time_point since) {
                connection.frameSince.store(since.time_since_epoch().count(), std::memory_order_relaxed);
                connection.state.store(Connection::kWaiting, std::memory_order_release);
            },
            [&] { return connection.TakeForServing(); });
        std::string served;
        bool taken = true;
        const wire::FileRequestGate gate = [&](bool upload, const std::string& path, std::size_t announced) {
            if (!connection.TakeForServing()) {
                taken = false;
                return std::string("PATH");
            }
            std::string why;
            const std::string word = services_.FileRefusal(login, upload, path, announced, why);
            served = (upload ? "upload of " : "download of ") + Printable(path) +
                     (login.user.empty() ? std::string() : " by " + Printable(login.user)) +
                     (word.empty() ? std::string() : " refused: " + why);
            return word;
        };
        files_->Handle(filePeer, tag, gate);
        if (!taken || connection.LetGo())
            return false;  // let go for a newcomer: on the log already
        if (filePeer.TimedOut())
            return closing("file request " + (served.empty() ? std::string("line") : served) +
                           " not done within its time limit");
        if (!connection.TakeForServing() && connection.LetGo())
            return false;
        Log("client " + peer + ": " + (served.empty() ? std::string("file request with no path") : served));
        // A file-service transfer leaves the connection open for the client's next
        // request, as it keeps the socket; a plain download ends with the connection.
        if (tag != "no_ver")
            return false;
        connection.Waiting();
        return true;
    }
    if (read == Received::Frame && !IsVersionTag(tag))
        return closing("version tag " + TagText(tag) + " is not a client version");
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
    // A connection let go while its request came in leaves that request unserved, so a
    // client that sends it again on a new connection changes nothing twice.
    if (!connection.TakeForServing())
        return false;
    return ServeFrame(connection, codec, login, tag, payload);
}

bool DemoServer::ServeFrame(Connection& connection, wire::ServerPacketCodec& codec, VerifiedLogin& login,
                            const std::string& tag, const std::string& payload) {
    const int socket = connection.socket;
    const std::string& peer = connection.peer;
    auto closing = [&](const std::string& why) { return LogClosed(connection, why); };
    std::string plain;
    if (codec.DecodeRequest(payload, plain) != wire::ServerPacketCodec::kOk)
        return closing(codec.LastError());
    if (plain.size() < wire::kClientHeaderSize)
        return closing("payload shorter than the client header");
    ServiceAnswer answer = services_.Serve(plain.substr(wire::kClientHeaderSize), login);
    if (!answer.note.empty())
        Log("client " + peer + ": " + answer.note);
    if (answer.closeConnection)
        return closing(answer.why);
    std::string encoded;
    const std::string code = wire::RecordServiceCode(answer.record);
    if (codec.EncodeReply(wire::ReplyPlain(code, answer.statusText, answer.record), encoded) !=
        wire::ServerPacketCodec::kOk)
        return closing(codec.LastError());
    // The reply goes under the request's own version tag.
    std::string frame = wire::Frame(tag, encoded);
    // The whole reply must be taken within the frame bound: a client reading a piece
    // now and then does not hold its slot for ever.
    if (!SendBefore(socket, frame, Clock::now() + std::chrono::milliseconds(options_.frameMilliseconds)))
        return closing("reply of " + std::to_string(frame.size()) + " bytes not taken within " +
                       SecondsText(options_.frameMilliseconds) +
                       " (the client reads no replies or went away)");
    connection.Waiting();
    return true;
}

}  // namespace vorla::demo
