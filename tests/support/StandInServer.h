#pragma once
// A stand-in for the library server: a real TCP peer on 127.0.0.1 that speaks
// the client frame, answers scripted replies by service code and sub-function,
// misbehaves on request, and records every request it received.
//
// A request is answered by the first of these that matches its service code
// and sub-function (an empty sub-function matching any):
//   1. the queue (QueueReply): replies used once each, in order, so that a
//      paged list, a confirm-and-repeat or a chunked fetch runs through the
//      real router call by call;
//   2. a reply maker (SetReplyMaker): a function of the received request
//      image, for servers that answer what was asked ("always more", a page
//      from the first position sent);
//   3. the fixed reply (SetReply), then the default reply (echo, status 0).
//
// Threads: one accept thread and one thread per connection. All public
// members are safe to call from the test thread while clients talk to it.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/wire/StandInFiles.h"

namespace vorla::wire {
class ServerPacketCodec;
}  // namespace vorla::wire

namespace vorla::test {

using wire::ServerPacketCodec;

// What the server does with one request instead of a proper reply.
enum class ServerFault {
    None,
    CloseBeforeReply,  // read the request, then close: the client fails while receiving
                       // (a raw reply goes out first, so a cut-short frame can be sent)
    ShortReply,        // announce the full reply, send only part of it, close
    WrongVersionTag,   // reply under another version tag
    OversizeLength,    // announce 999999 payload bytes and send nothing more
    Stall,             // send nothing until ReleaseStall or the server stops
};

// When the server ends a connection on its own, as servers, firewalls and idle
// limits do to kept-open connections.
enum class ConnectionEnd {
    Never,
    AfterEveryReply,    // an orderly close as soon as each reply went out
    AfterEveryRequest,  // one request a connection: the first byte of the next
                        // one is met with a reset, the request left unread
};

// Return fields written into the reply record's header.
struct ReturnFields {
    int status = 0;
    int errorNumber = 0;
    char flag = ' ';
    std::string errorText;
    std::string extraText;
};

struct ScriptedReply {
    enum class Kind { Echo, Record, Header, Raw };
    Kind kind = Kind::Echo;
    std::string record;       // Record: the whole reply record image
    ReturnFields fields;      // Header: written over the request image
    std::string raw;          // Raw: bytes sent as they stand, no frame
    std::string statusText1;  // reply header bytes 30-49
    std::string statusText2;  // reply header bytes 50-99
    ServerFault fault = ServerFault::None;

    static ScriptedReply Echo();
    static ScriptedReply FromRecord(std::string record);
    static ScriptedReply WithReturn(ReturnFields fields);
    static ScriptedReply RawBytes(std::string bytes);
    static ScriptedReply Fault(ServerFault fault);
};

// One request as the server took it apart.
struct ReceivedRequest {
    std::string versionTag;    // trailing blanks cut
    std::string payload;       // as it came off the wire
    std::string clientHeader;  // the 100 bytes before the request, after decoding
    std::string request;       // the request record image
    std::string serviceCode;   // first 10 bytes, trailing blanks cut
    std::string subFunction;   // next 10 bytes, trailing blanks cut
    int connection = 0;        // 1-based number of the connection it came on
};

// The side of a connection that a plug-in handler for unframed payloads
// (file transfer) talks through.
// The connection a raw handler talks on (the file service's peer).
using StandInPeer = vorla::wire::FilePeer;
// The file service's server side, shared with the demo server.
using vorla::wire::StandInFiles;

// Gets the first six bytes of each payload of a connection. Returns true when it
// took the connection over (it is closed afterwards), false to leave it to the
// frame handling, which then treats the six bytes as a version tag.
using RawHandler = std::function<bool(StandInPeer& peer, const std::string& firstBytes)>;

struct StandInOptions {
    std::string version = "7.4";  // frame version tag of replies
    int compression = 0;
    int encryption = 0;
    std::string desKey;       // encryption mode 2
    std::string keytabPath;   // encryption mode 3
};

class StandInServer {
public:
    explicit StandInServer(StandInOptions options = {});
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    // Opens the listener and starts the accept thread; false when it cannot.
    bool Start();
    void Stop();
    std::uint16_t Port() const { return port_; }
    // "127.0.0.1:<port>", as a library.ini server entry gives it.
    std::string ServerText() const;
    const StandInOptions& Options() const { return options_; }

    // Replies by service code and sub-function; an empty sub-function matches
    // any. Without a match the default reply (echo, status 0) answers.
    void SetReply(const std::string& serviceCode, const std::string& subFunction, ScriptedReply reply);
    void SetDefaultReply(ScriptedReply reply);
    // Appends a reply used once, before the maker and the fixed reply.
    void QueueReply(const std::string& serviceCode, const std::string& subFunction, ScriptedReply reply);
    // Replies still queued for the service and sub-function.
    std::size_t QueuedReplies(const std::string& serviceCode, const std::string& subFunction) const;
    using ReplyMaker = std::function<ScriptedReply(const std::string& request)>;
    void SetReplyMaker(const std::string& serviceCode, const std::string& subFunction, ReplyMaker maker);
    // Every later request of the service and sub-function is refused with `status` and
    // `text` (a list that cannot be loaded, a change the server will not make).
    void RefuseFromNowOn(const std::string& serviceCode, const std::string& subFunction, int status = 14,
                         const std::string& text = "refused");
    void ClearReplies();
    // Replies from a script file, one per line (blank lines and "#" lines skipped):
    //   CODE|SUB|STATUS|ERRNO|FLAG|ERROR TEXT|EXTRA TEXT
    // Empty SUB matches every sub-function. False with the reason on a bad line
    // or an unreadable file; the lines before it stay scripted.
    bool LoadScript(const std::string& path, std::string& whyNot);

    // Connection-level faults.
    void RefuseConnections();         // close the listener: connects are refused
    void CloseNextConnections(int n); // accept the next n connections and reset them at once
    void ReleaseStall();              // every stalled request goes on (then closes)
    void DropConnections();           // end every open connection, as a server restart would
    void SetConnectionEnd(ConnectionEnd end);
    void SetRawHandler(RawHandler handler);

    // The requests kept (all of them unless KeepLastRequests bounds it), oldest first.
    std::vector<ReceivedRequest> Requests() const;
    // Every request received so far, kept or not.
    std::size_t RequestCount() const;
    // Keeps only the last `count` requests from now on, as a server that logs no
    // whole request would: a benchmark of hundreds of pages of tens of kilobytes
    // then measures the client and the server, not the growth of this record.
    void KeepLastRequests(std::size_t count);
    int ConnectionCount() const;       // connections accepted so far
    int ClosedConnectionCount() const; // connections the server ended itself
    // Blocks until the counts are reached (or the server stops); for clients
    // that must act only after the server did.
    bool WaitForRequests(std::size_t count) const;
    bool WaitForClosedConnections(int count) const;
    bool WaitForStalls(int count) const;

    // Builds the reply payload (reply header and record) the way the server
    // does, before encoding; shared with tests that check the client's side.
    static std::string BuildReplyPlain(const ScriptedReply& reply, const std::string& request);
    static std::string Frame(const std::string& versionTag, const std::string& payload);

private:
    void AcceptLoop();
    void Serve(int number, int socket);
    // What one connection reuses from request to request, as a server keeps its
    // buffers: a page of tens of kilobytes costs no fresh memory on each call.
    struct ConnectionBuffers {
        std::string payload;
        std::string plain;
        std::string reply;
        std::string encoded;
        std::string frame;
    };
    bool ServeOneRequest(int number, int socket, bool& firstRequest, ServerPacketCodec& codec,
                         ConnectionBuffers& buffers);
    static void BuildReplyPlainInto(const ScriptedReply& reply, std::string_view request, std::string& plain);
    static void FrameInto(std::string_view versionTag, std::string_view payload, std::string& frame);
    ScriptedReply ChooseReply(const std::string& code, const std::string& sub, const std::string& request);

    StandInOptions options_;
    std::uint16_t port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    bool stopping_ = false;
    bool stallReleased_ = false;
    int closeNext_ = 0;
    ConnectionEnd connectionEnd_ = ConnectionEnd::Never;
    int connections_ = 0;
    int closed_ = 0;
    int stalls_ = 0;
    std::map<std::pair<std::string, std::string>, ScriptedReply> replies_;
    std::map<std::pair<std::string, std::string>, std::deque<ScriptedReply>> queued_;
    std::map<std::pair<std::string, std::string>, ReplyMaker> makers_;
    ScriptedReply defaultReply_;
    RawHandler rawHandler_;
    std::deque<ReceivedRequest> requests_;
    std::size_t requestCount_ = 0;
    std::size_t requestsKept_ = static_cast<std::size_t>(-1);
    std::vector<int> openSockets_;

    struct ListenerBox;
    std::unique_ptr<ListenerBox> listener_;
    std::thread acceptThread_;
    std::vector<std::thread> connectionThreads_;
};

}  // namespace vorla::test
