#pragma once
// The single entry of every server call: finds the server of the record's
// library in library.ini, answers from the reply cache when the caller allows
// it, otherwise exchanges the image through the transport, and writes one line
// per call to the transaction log (server_trans.log, the newest 500 calls).
// It also offers the library table and the per-library list to the forms.
//
// One router per process, created and deleted by the main frame; it registers
// itself as the process's router. User-interface thread only; a call started
// from the wait pump while another waits is logged and cached on its own.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/TransportStatus.h"

class LineLog;
class DateFormatter;

namespace vorla {

struct LibraryEntry {
    std::string name;  // up to 30 bytes
    std::string code;  // 5 characters
    std::string host;  // up to 100 characters
    std::string port;  // up to 6 characters, "0" when the line gives none
};

// The library.ini line of an entry, as LoadLibraryTable reads it back.
std::string FormatLibraryLine(const LibraryEntry& entry);

inline constexpr int kReplyCacheSize = 100;
inline constexpr int kTransactionLogLines = 500;
inline constexpr std::size_t kTransactionLineSize = 114;
inline constexpr std::size_t kLastRequestSize = 20;

class ServiceRouter {
public:
    ServiceRouter();
    virtual ~ServiceRouter();
    ServiceRouter(const ServiceRouter&) = delete;
    ServiceRouter& operator=(const ServiceRouter&) = delete;

    // length: in the request length, out the reply length; buffer: in the
    // request image, out the reply image (the request stays on failure).
    // status: kTransportOk, kLibraryNotFound or the transport's status.
    // A request the cache may answer only reads, whatever `effect` says.
    void CallService(const std::string& libraryCode, int& length, std::string& buffer, int& status,
                     int cacheFlag, RequestEffect effect = RequestEffect::MayChange);

    // "host:port" of the code's entry and 1; 0 and empty when absent.
    int FindServer(std::string_view libraryCode, std::string& server) const;
    int FindLibraryName(std::string_view libraryCode, std::string& name) const;
    // The entry's position and 1; -1 and 0 when absent.
    int FindLibraryIndex(std::string_view libraryCode, int& index) const;

    void LoadLibraryTable();
    void LoadPerLibraryTable();

    const std::vector<LibraryEntry>& Libraries() const { return libraries_; }
    const std::vector<std::string>& PerLibraryCodes() const { return perLibrary_; }
    const LineLog& TransactionLog() const { return *log_; }
    // The bytes the reply cache holds for its requests and replies.
    std::size_t CachedImageBytes() const;

private:
    // An image kept in the reply cache: its bytes up to the last non-blank one and its
    // whole length. Record images are mostly blank padding (a code-table request is
    // some 50 kB of blanks around a few fields), so an entry keeps what they say.
    struct KeptImage {
        std::string bytes;
        std::size_t length = 0;
        void Keep(std::string_view image);
        bool Equals(std::string_view image) const;
        void CopyTo(std::string& image) const;
    };
    struct CacheEntry {
        std::string libraryCode;
        KeptImage request;
        KeptImage reply;
        bool used = false;
    };
    // The process's date formatter, or the router's own when it has none.
    DateFormatter& Dates();
    const char* Today();
    const char* Now();

    std::vector<LibraryEntry> libraries_;
    std::vector<std::string> perLibrary_;
    std::array<CacheEntry, kReplyCacheSize> cache_;
    int nextCacheIndex_ = 0;
    std::unique_ptr<LineLog> log_;
    std::unique_ptr<DateFormatter> ownDates_;  // only when the process has none
};

// The process's router; null when none exists.
ServiceRouter* GetServiceRouter();

// Told on the calling thread when a call finds the server unreachable (false) and when
// a server answers again (true); only changes are told. Empty clears it.
using ServerReachabilityListener = std::function<void(bool reachable)>;
void SetServerReachabilityListener(ServerReachabilityListener listener);

// The first 20 characters of the most recent request (service code and
// sub-function), trailing blanks cut; the error display reads it.
const std::string& GetLastRequest();
void SetLastRequest(std::string_view text);

// Where the transaction log is kept: the files folder of the program's own
// directory on the profile side; empty when there is no profile.
std::string TransactionLogPath();

// The status column of a transaction log line: " 01", "-22", "-10" for -100.
std::string TransactionStatusText(int status);

}  // namespace vorla
