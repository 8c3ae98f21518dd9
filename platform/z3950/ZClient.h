#pragma once
// A Z39.50 client in the shape of the union catalogue's upload control: the
// control's properties and methods by dispatch id (1 to 44), and its four
// events (connected, init response, search response, extended-services
// response). Each method that talks to the peer does its step at once, bounded
// by the time-out, and hands its event to the poster, which the host uses to
// raise it on the user-interface thread. Methods the stand-in does not carry
// answer false and say so in ErrorMsg.
//
// The association: Initial opens it (Init with the caller's user, password and
// character set); the peer's Init answer gives the message and record sizes and
// the character set in force. A step the peer does not answer in time, or a
// connection the peer drops, ends the association (an answer arriving later
// could not be told from the next one); the next step opens a new one with the
// same Init before it is sent.
// One client per host; not thread-safe.
//
// The half that speaks to the peer (over YAZ, which brings its TLS and iconv
// libraries) is a module of its own, libplatform_z3950_yaz.so in the library
// folder beside this library, loaded when a client first talks to a peer: a
// program that never connects loads none of it. A module that cannot be loaded
// answers every step as a peer that cannot be reached does.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace vorla::platform {

// A value of a dispatch call: a boolean, a 16- or 32-bit integer or a text.
using DispatchValue = std::variant<std::monostate, bool, long, std::string>;

class ZClient;

// The steps of the module that speak to the peer, after the client checked what
// it checks itself. Each posts the event of its step.
struct ZClientEngine {
    // Opens a connection to the peer and closes it again: 0, or 1 (refused, no
    // such host) or 2 (no answer in time).
    int (*probe)(ZClient& client);
    // Opens the association with the client's Init; false with the event's code and text.
    bool (*associate)(ZClient& client, long& code, std::string& message);
    bool (*search)(ZClient& client, const std::string& referenceId, const std::string& resultSetName,
                   const std::string& database, const std::string& prefix);
    bool (*upload)(ZClient& client, const std::string& database, int bmLan, int bmType, const std::string& bmClass,
                   int checkFunc);
};

// The module's one export, found by this name.
extern "C" const ZClientEngine* vorla_z3950_engine();

class ZClient {
  public:
    // Dispatch ids of the properties and methods.
    enum Id : int {
        kCheckTime = 1, kPort, kTmpDbName, kUseProxy, kServer, kErrorMsg, kStatus, kNamedResultSets, kRecordLength,
        kRecordSyntax, kRecordDatabaseName, kUsingUnicode, kUserName, kPassword, kOptions, kIsExplain, kLibraryCode,
        kProxyServer, kProxyPort, kProxyUserName, kProxyPassword, kIdentify, kRecrodClass, kIsRCheck, kIsPBEng,
        kConnect = 26, kInitial, kSearch, kPresent, kPrepareNextRecord, kAccess, kClose, kCloseTimeOut, kDelete,
        kFullPresent, kExplainSearch, kExplainPresent, kResourceReport, kScan, kSort, kPrepareUploadRecord,
        kUpload, kRecordData, kTerm
    };
    // Event ids as the control raises them.
    enum Event : int { kOnConnected = 1, kOnInitResponse = 2, kOnEsResponse = 12, kOnSearchResponse = 13 };
    // The update's named values ("LibraryCode=…") travel as character strings of its
    // other-information, the n-th under this arc (of locally defined user
    // information) followed by ".n".
    static constexpr const char* kNamedValueOid = "1.2.840.10003.10.1000.1";
    // Error codes of the events beside the peer's own diagnostics.
    static constexpr long kConnectError = 10000;     // the peer cannot be reached
    static constexpr long kConnectionLost = 10004;   // the peer closed the connection
    static constexpr long kInitRefused = 10005;      // the peer refused the Init
    static constexpr long kProtocolError = 10006;    // the peer's answer is not a Z39.50 answer to the step
    static constexpr long kTimeoutError = 10007;     // the peer did not answer in time
    // What an Init proposes for the message and record sizes.
    static constexpr long kProposedSize = 1024 * 1024;

    struct Events {
        std::function<void(int errorCode)> connected;
        std::function<void(long errorCode, const std::string& errorMsg)> initResponse;
        // The search's result count is 0 unless the search succeeded.
        std::function<void(long errorCode, const std::string& errorMsg, long resultCount)> searchResponse;
        // errorCode is 0 when the peer answered the update (esError and
        // updateStatus then tell its outcome); kTimeoutError when it did not
        // answer in time, although it may still carry the update out.
        std::function<void(long errorCode, const std::string& esError, int updateStatus)> esResponse;
    };
    // Runs an event; by default at once. The host posts it to its own queue.
    using Poster = std::function<void(std::function<void()>)>;

    ZClient();
    ~ZClient();
    ZClient(const ZClient&) = delete;
    ZClient& operator=(const ZClient&) = delete;

    void SetEvents(Events events) { events_ = std::move(events); }
    void SetPoster(Poster poster) { poster_ = std::move(poster); }

    // Get (no arguments), put (one argument) or call by dispatch id. An id the
    // stand-in does not carry gives false and an ErrorMsg.
    DispatchValue Invoke(int id, const std::vector<DispatchValue>& args, bool put = false);

    // The methods the upload uses.
    bool Connect();
    bool Initial(const std::string& user, const std::string& password, const std::string& code, int reconnect);
    bool Search(const std::string& referenceId, const std::string& resultSetName, const std::string& database,
                const std::string& query);
    bool PrepareUploadRecord(long length);
    bool PutRecordData(long index, long value);
    bool Upload(const std::string& database, int function, int bmLan, int bmType, const std::string& bmClass,
                int checkFunc);
    bool Close();

    // Properties.
    int checkTime = 60;  // seconds a step may wait for the peer
    int port = 0;
    std::string server, tmpDbName, errorMsg, status, recordSyntax, libraryCode, userName, password;
    long recordLength = 0;

    // What the last Init answer settled: the largest message and record the peer
    // takes, and the character set texts travel in ("" when none was negotiated:
    // texts then go as the caller gives them, UTF-8). Zero sizes before an Init.
    long MessageSize() const { return messageSize_; }
    long RecordSize() const { return recordSize_; }
    const std::string& Charset() const { return charset_; }

    // A query of the control's form ("term"/use/relation/position/structure/truncation/completeness,
    // or five values of which the last is the completeness) in prefix notation; empty when
    // it is not of that form.
    static std::string QueryToPrefix(const std::string& query);
    // The named values an upload sends beside its record, in their order.
    std::vector<std::string> UploadNamedValues(int bmLan, int bmType, const std::string& bmClass, int checkFunc) const;

  private:
    friend const ZClientEngine* vorla_z3950_engine();
    // The loaded module's steps; null when it cannot be loaded (said once on the log).
    static const ZClientEngine* Engine();

    struct Answer;
    void Post(std::function<void()> event);
    void PostSearchResponse(long code, const std::string& message, long count);
    void PostEsResponse(long code, const std::string& text, int updateStatus);
    // The module's steps (defined in it).
    int Probe();
    bool SearchPeer(const std::string& referenceId, const std::string& resultSetName, const std::string& database,
                    const std::string& prefix);
    bool UploadPeer(const std::string& database, int bmLan, int bmType, const std::string& bmClass, int checkFunc);
    // Opens the connection and runs the Init; false with the event's code and text.
    bool Associate(long& code, std::string& message);
    // Sends one encoded request and reads its answer, opening the association
    // first when there is none. False with the event's code and text.
    bool Exchange(const std::string& request, int answerKind, Answer& answer, long& code, std::string& message);
    void Drop();
    // Texts in the negotiated character set; false when one cannot be written in it.
    bool ToPeerCharset(const std::string& utf8, std::string& out, bool marcRecord) const;

    struct Connection {
        int fd = -1;
        Connection() = default;
        Connection(const Connection&) = delete;
        Connection& operator=(const Connection&) = delete;
        ~Connection();
    };
    std::unique_ptr<Connection> connection_;
    std::string initUser_, initPassword_, initCode_;
    bool initialised_ = false;
    long messageSize_ = 0, recordSize_ = 0;
    std::string charset_;
    std::string record_;
    bool prepared_ = false;
    Events events_;
    Poster poster_;
};

}  // namespace vorla::platform
