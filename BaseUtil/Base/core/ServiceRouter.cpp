#include "core/ServiceRouter.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "core/ClientSettings.h"
#include "core/DateFormatter.h"
#include "core/ServerConnection.h"
#include "forms/fields/FieldUtils.h"
#include "forms/fields/TextConversions.h"
#include "linelog/LineLog.h"

namespace vorla {

namespace {

constexpr std::size_t kLibraryLineMax = 243;
constexpr std::size_t kPerLibraryLineMax = 200;
constexpr std::size_t kMinLibraryLine = 38;  // a line takes part only when longer than 37
constexpr std::size_t kNameMax = 30;
constexpr std::size_t kCodeWidth = 5;
constexpr std::size_t kHostMax = 100;
constexpr std::size_t kPortMax = 6;

ServiceRouter* g_router = nullptr;
std::string g_lastRequest;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string TrimRight(std::string_view text) {
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

// Reads the lines of a settings file as the loaders see them: the line end
// (also a carriage return before it) and then trailing blanks removed; a line
// longer than the limit keeps only its first `limit` characters.
std::vector<std::string> ReadLines(const std::string& path, std::size_t limit) {
    std::vector<std::string> lines;
    if (path.empty()) return lines;
    std::ifstream file(path, std::ios::binary);
    if (!file) return lines;
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > limit) line.resize(limit);
        lines.push_back(TrimRight(line));
    }
    return lines;
}

std::string LibraryNameText(std::string_view columns) {
    std::string raw = TrimRight(columns);
    if (raw.empty()) return raw;
    std::string converted(raw.size() * 4 + 4, '\0');
    MultiByteToWideString(0, 0, raw.data(), static_cast<int>(raw.size()), converted.data(),
                          static_cast<int>(converted.size()));
    converted.resize(std::min(converted.find('\0'), converted.size()));
    return CutUtf8(converted, kNameMax);
}

std::string Field(const std::string& text, std::size_t offset, std::size_t width) {
    if (offset >= text.size()) return {};
    return text.substr(offset, width);
}

}  // namespace

std::string TransactionStatusText(int status) {
    char text[24];
    long magnitude = status < 0 ? -static_cast<long>(status) : status;
    std::snprintf(text, sizeof text, "%c%02ld", status < 0 ? '-' : ' ', magnitude);
    return std::string(text).substr(0, 3);
}

std::string TransactionLogPath() {
    std::string path;
    MakeProfileProgramPath(path, {"files", "server_trans.log"});
    return path;
}

const std::string& GetLastRequest() { return g_lastRequest; }

void SetLastRequest(std::string_view text) {
    g_lastRequest = TrimRight(text.substr(0, std::min(text.size(), kLastRequestSize)));
}

ServiceRouter* GetServiceRouter() { return g_router; }

ServiceRouter::ServiceRouter() : log_(std::make_unique<LineLog>(kTransactionLogLines)) {
    LoadLibraryTable();
    LoadPerLibraryTable();
    nextCacheIndex_ = 0;
    std::string path = TransactionLogPath();
    if (!path.empty()) log_->Load(path);
    if (g_router == nullptr) g_router = this;
}

ServiceRouter::~ServiceRouter() {
    // Kept beside the log it was loaded from, so each program finds its own calls again.
    std::string path = TransactionLogPath();
    if (!path.empty()) log_->Save(path);
    if (g_router == this) g_router = nullptr;
}

std::string FormatLibraryLine(const LibraryEntry& entry) {
    std::string line(37, ' ');
    line.replace(0, std::min<std::size_t>(entry.name.size(), 30), entry.name.substr(0, 30));
    line.replace(31, std::min<std::size_t>(entry.code.size(), kCodeWidth), entry.code.substr(0, kCodeWidth));
    return line + entry.host + ":" + entry.port;
}

void ServiceRouter::LoadLibraryTable() {
    libraries_.clear();
    std::string path;
    MakeCommonPath(path, {"tab", "library.ini"});
    for (const std::string& line : ReadLines(path, kLibraryLineMax)) {
        if (line.size() < kMinLibraryLine || line[0] == '!') continue;
        LibraryEntry entry;
        entry.name = LibraryNameText(Field(line, 0, 30));
        entry.code = TrimRight(Field(line, 31, kCodeWidth));
        std::string server = line.substr(37);
        auto colon = server.find(':');
        entry.host = server.substr(0, colon);
        // A host that long is no host name: the line cannot route anything.
        if (entry.host.size() > kHostMax) continue;
        entry.port = colon == std::string::npos ? std::string() : TrimRight(Field(server, colon + 1, kPortMax));
        if (entry.port.empty()) entry.port = "0";
        libraries_.push_back(std::move(entry));
    }
}

void ServiceRouter::LoadPerLibraryTable() {
    perLibrary_.clear();
    std::string path;
    MakeProgramPath(path, {"tab", "per_lib.ini"});
    for (const std::string& line : ReadLines(path, kPerLibraryLineMax)) {
        if (line.empty() || line[0] == '!') continue;
        perLibrary_.push_back(TrimRight(Field(line, 0, kCodeWidth)));
    }
}

int ServiceRouter::FindServer(std::string_view libraryCode, std::string& server) const {
    int index = -1;
    if (!FindLibraryIndex(libraryCode, index)) {
        server.clear();
        return 0;
    }
    server = libraries_[index].host + ":" + libraries_[index].port;
    return 1;
}

int ServiceRouter::FindLibraryName(std::string_view libraryCode, std::string& name) const {
    int index = -1;
    if (!FindLibraryIndex(libraryCode, index)) {
        name.clear();
        return 0;
    }
    name = libraries_[index].name;
    return 1;
}

int ServiceRouter::FindLibraryIndex(std::string_view libraryCode, int& index) const {
    for (std::size_t i = 0; i < libraries_.size(); ++i) {
        if (libraries_[i].code == libraryCode) {
            index = static_cast<int>(i);
            return 1;
        }
    }
    index = -1;
    return 0;
}

DateFormatter& ServiceRouter::Dates() {
    if (DateFormatter* dates = GetDateFormatter()) return *dates;
    if (!ownDates_) ownDates_ = std::make_unique<DateFormatter>();
    return *ownDates_;
}

const char* ServiceRouter::Today() { return Dates().TodayText(); }

const char* ServiceRouter::Now() { return Dates().NowTimestamp(); }

namespace {

ServerReachabilityListener g_reachabilityListener;
bool g_serverReachable = true;

// A transport status that means no server answered at all (as opposed to a refused
// or malformed request, which the server did see).
bool IsUnreachable(int status) {
    return status == kHostNotFound || status == kConnectFailed || status == kSendFailed ||
           status == kReceiveFailed;
}

void NoteReachability(int status) {
    bool reachable;
    if (IsUnreachable(status))
        reachable = false;
    else if (status >= 0)
        reachable = true;
    else
        return;
    if (reachable == g_serverReachable)
        return;
    g_serverReachable = reachable;
    if (g_reachabilityListener)
        g_reachabilityListener(reachable);
}

}  // namespace

void SetServerReachabilityListener(ServerReachabilityListener listener) {
    g_reachabilityListener = std::move(listener);
    g_serverReachable = true;
}

void ServiceRouter::KeptImage::Keep(std::string_view image) {
    length = image.size();
    const std::size_t last = image.find_last_not_of(' ');
    bytes = std::string(image.substr(0, last == std::string_view::npos ? 0 : last + 1));  // no room kept from before
}

bool ServiceRouter::KeptImage::Equals(std::string_view image) const {
    return image.size() == length && image.substr(0, bytes.size()) == bytes &&
           image.find_first_not_of(' ', bytes.size()) == std::string_view::npos;
}

void ServiceRouter::KeptImage::CopyTo(std::string& image) const {
    image.assign(bytes);
    image.resize(length, ' ');
}

std::size_t ServiceRouter::CachedImageBytes() const {
    std::size_t bytes = 0;
    for (const CacheEntry& entry : cache_) bytes += entry.request.bytes.size() + entry.reply.bytes.size();
    return bytes;
}

void ServiceRouter::CallService(const std::string& libraryCode, int& length, std::string& buffer, int& status,
                                int cacheFlag, RequestEffect effect) {
    const std::size_t requestLength =
        static_cast<std::size_t>(std::clamp<long>(length, 0, static_cast<long>(buffer.size())));
    const std::string_view request(buffer.data(), requestLength);

    std::string line(kTransactionLineSize, ' ');
    PutFieldLeft(line.data(), std::string_view(libraryCode), 5);
    PutFieldLeft(line.data() + 5, std::string_view(Today()), 8);
    PutFieldLeft(line.data() + 13, std::string_view(Now()), 9);
    PutFieldLeft(line.data() + 31, request.substr(0, std::min<std::size_t>(10, request.size())), 10);

    SetLastRequest(request);

    std::string server;
    if (!FindServer(libraryCode, server)) {
        status = kLibraryNotFound;
    } else {
        if (cacheFlag != 0) {
            for (const CacheEntry& entry : cache_) {
                if (entry.used && entry.libraryCode == libraryCode && entry.request.Equals(request)) {
                    entry.reply.CopyTo(buffer);
                    length = static_cast<int>(buffer.size());
                    status = kTransportOk;
                    return;
                }
            }
        }
        KeptImage requestCopy;
        if (cacheFlag != 0) requestCopy.Keep(request);

        TransportCall(server, length, buffer, status, cacheFlag != 0 ? RequestEffect::OnlyReads : effect);
        NoteReachability(status);
        std::string text1;
        std::string text2;
        GetReplyStatusTexts(text1, text2);
        PutFieldLeft(line.data() + 44, std::string_view(text1), 20);
        PutFieldLeft(line.data() + 64, std::string_view(text2), 50);

        if (cacheFlag != 0 && status == kTransportOk) {
            CacheEntry& entry = cache_[nextCacheIndex_];
            entry.libraryCode = libraryCode;
            entry.request = std::move(requestCopy);
            entry.reply.Keep(std::string_view(buffer).substr(0, static_cast<std::size_t>(std::max(length, 0))));
            entry.used = true;
            nextCacheIndex_ = (nextCacheIndex_ + 1) % kReplyCacheSize;
        }
    }

    PutFieldLeft(line.data() + 41, std::string_view(TransactionStatusText(status)), 3);
    PutFieldLeft(line.data() + 22, std::string_view(Now()), 9);
    log_->Append(line.data(), static_cast<int>(line.size()));
}

}  // namespace vorla
