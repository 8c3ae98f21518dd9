#pragma once
// A Z39.50 client in the shape of the union catalogue's upload control: the
// control's properties and methods by dispatch id (1 to 44), and its four
// events (connected, init response, search response, extended-services
// response). Each method that talks to the peer does its step at once, bounded
// by the time-out, and hands its event to the poster, which the host uses to
// raise it on the user-interface thread. Methods the stand-in does not carry
// answer false.
// One client per host; not thread-safe.
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace vorla::platform {

// A value of a dispatch call: a boolean, a 16- or 32-bit integer or a text.
using DispatchValue = std::variant<std::monostate, bool, long, std::string>;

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
    // The error code of a step the peer did not answer in time.
    static constexpr long kTimeoutError = 10007;

    struct Events {
        std::function<void(int errorCode)> connected;
        std::function<void(long errorCode, const std::string& errorMsg)> initResponse;
        std::function<void(long errorCode, const std::string& errorMsg)> searchResponse;
        std::function<void(const std::string& esError, int updateStatus)> esResponse;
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
    // stand-in does not carry gives false.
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

    // A query of the control's form ("term"/use/relation/position/structure/truncation/completeness,
    // or five values of which the last is the completeness) in prefix notation; empty when
    // it is not of that form.
    static std::string QueryToPrefix(const std::string& query);
    // The named values an upload sends beside its record, in their order.
    std::vector<std::string> UploadNamedValues(int bmLan, int bmType, const std::string& bmClass, int checkFunc) const;

  private:
    void Post(std::function<void()> event);
    long LastError(std::string& message) const;

    struct Connection;
    std::unique_ptr<Connection> connection_;
    std::string record_;
    bool prepared_ = false;
    Events events_;
    Poster poster_;
};

}  // namespace vorla::platform
