#include "platform/z3950/ZClient.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <mutex>
#include <system_error>

namespace vorla::platform {

namespace {

constexpr long kMaxRecord = 1000000;

// The module that speaks to the peer, by its fixed name in the library folder.
constexpr const char* kEngineModule = "libplatform_z3950_yaz.so";

// The names of the methods in the order of their ids, from Connect (26) on.
constexpr const char* kMethodNames[] = {"Connect",        "Initial",        "Search",         "Present",
                                        "PrepareNextRecord", "Access",      "Close",          "CloseTimeOut",
                                        "Delete",         "FullPresent",    "ExplainSearch",  "ExplainPresent",
                                        "ResourceReport", "Scan",           "Sort",           "PrepareUploadRecord",
                                        "Upload",         "RecordData",     "Term"};

// The next part of a query up to '/', honouring backslash escapes in the quoted term.
bool ReadQuotedTerm(const std::string& query, std::size_t& at, std::string& term) {
    if (at >= query.size() || query[at] != '"')
        return false;
    for (++at; at < query.size(); ++at) {
        if (query[at] == '\\' && at + 1 < query.size()) {
            term += query[++at];
        } else if (query[at] == '"') {
            ++at;
            return true;
        } else {
            term += query[at];
        }
    }
    return false;
}


// The folder this library was loaded from (the installation's library folder), or
// the program's own folder where the library is part of the program.
std::filesystem::path OwnFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&OwnFolder), &info) != 0 && info.dli_fname != nullptr &&
        info.dli_fname[0] == '/')
        return std::filesystem::path(info.dli_fname).parent_path();
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : exe.parent_path();
}

const ZClientEngine* LoadEngine() {
    const std::filesystem::path folder = OwnFolder();
    if (folder.empty()) {
        std::fprintf(stderr, "z3950: cannot tell the library folder to load %s from\n", kEngineModule);
        return nullptr;
    }
    const std::string path = (folder / kEngineModule).string();
    // Kept loaded for the rest of the process.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = dlerror();
        std::fprintf(stderr, "z3950: cannot load %s: %s\n", path.c_str(), why != nullptr ? why : "unknown error");
        return nullptr;
    }
    using Entry = const ZClientEngine* (*)();
    const auto entry = reinterpret_cast<Entry>(dlsym(handle, "vorla_z3950_engine"));
    const ZClientEngine* engine = entry != nullptr ? entry() : nullptr;
    if (engine == nullptr || engine->probe == nullptr || engine->associate == nullptr || engine->search == nullptr ||
        engine->upload == nullptr) {
        std::fprintf(stderr, "z3950: %s has no Z39.50 engine\n", path.c_str());
        return nullptr;
    }
    return engine;
}

}  // namespace

const ZClientEngine* ZClient::Engine() {
    static std::once_flag once;
    static const ZClientEngine* engine = nullptr;
    std::call_once(once, [] { engine = LoadEngine(); });
    return engine;
}

ZClient::Connection::~Connection() {
    if (fd >= 0)
        ::close(fd);
}

ZClient::ZClient() = default;
ZClient::~ZClient() = default;

void ZClient::Post(std::function<void()> event) {
    if (poster_)
        poster_(std::move(event));
    else
        event();
}

void ZClient::PostSearchResponse(long code, const std::string& message, long count) {
    Post([this, code, message, count] {
        if (events_.searchResponse)
            events_.searchResponse(code, message, count);
    });
}

void ZClient::PostEsResponse(long code, const std::string& text, int updateStatus) {
    Post([this, code, text, updateStatus] {
        if (events_.esResponse)
            events_.esResponse(code, text, updateStatus);
    });
}

void ZClient::Drop() {
    connection_.reset();
}

std::string ZClient::QueryToPrefix(const std::string& query) {
    std::size_t at = 0;
    std::string term;
    if (!ReadQuotedTerm(query, at, term))
        return {};
    // The values after the term, '/'-separated: use, relation, position,
    // structure, then truncation and completeness; with five values the last
    // is the completeness ("/4////1": use 4, completeness 1).
    std::vector<std::string> values;
    while (at < query.size()) {
        if (query[at] != '/' || values.size() == 6)
            return {};
        ++at;
        std::string value;
        while (at < query.size() && query[at] != '/')
            value += query[at++];
        for (char c : value)
            if (c < '0' || c > '9')
                return {};
        values.push_back(value);
    }
    std::string prefix;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::size_t type = values.size() == 5 && i == 4 ? 6 : i + 1;
        if (!values[i].empty())
            prefix += "@attr " + std::to_string(type) + "=" + values[i] + " ";
    }
    std::string quoted = "\"";
    for (char c : term) {
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return prefix + quoted + "\"";
}

bool ZClient::Connect() {
    Drop();
    initialised_ = false;
    // Without the module the peer is as unreachable as a refused connection.
    const ZClientEngine* engine = Engine();
    const int result = engine != nullptr ? engine->probe(*this) : 1;
    Post([this, result] {
        if (events_.connected)
            events_.connected(result);
    });
    return true;
}

bool ZClient::Initial(const std::string& user, const std::string& secret, const std::string& code, int) {
    initUser_ = user;
    initPassword_ = secret;
    initCode_ = code;
    initialised_ = true;
    long error = kConnectError;
    std::string message = "Connect failed";
    if (const ZClientEngine* engine = Engine())
        engine->associate(*this, error, message);
    Post([this, error, message] {
        if (events_.initResponse)
            events_.initResponse(error, message);
    });
    return true;
}

bool ZClient::Search(const std::string& referenceId, const std::string& resultSetName, const std::string& database,
                     const std::string& query) {
    const std::string prefix = QueryToPrefix(query);
    if (!initialised_ || prefix.empty()) {
        errorMsg = prefix.empty() ? "The query is not of the form \"term\"/use/.../completeness" : "Not connected";
        return false;
    }
    if (const ZClientEngine* engine = Engine())
        return engine->search(*this, referenceId, resultSetName, database, prefix);
    PostSearchResponse(kConnectError, "Connect failed", 0);
    return true;
}

bool ZClient::PrepareUploadRecord(long length) {
    if (length < 0 || length > kMaxRecord) {
        errorMsg = "The record is too long";
        prepared_ = false;
        return false;
    }
    record_.assign(static_cast<std::size_t>(length), '\0');
    recordLength = length;
    prepared_ = true;
    return true;
}

bool ZClient::PutRecordData(long index, long value) {
    if (!prepared_ || index < 0 || index >= static_cast<long>(record_.size()))
        return false;
    record_[static_cast<std::size_t>(index)] = static_cast<char>(value & 0xFF);
    return true;
}

std::vector<std::string> ZClient::UploadNamedValues(int bmLan, int bmType, const std::string& bmClass,
                                                    int checkFunc) const {
    return {"LibraryCode=" + libraryCode,           "TmpDbName=" + tmpDbName,
            "bmLan=" + std::to_string(bmLan),       "bmType=" + std::to_string(bmType),
            "bmClass=" + bmClass,                   "CheckFunc=" + std::to_string(checkFunc)};
}

bool ZClient::Upload(const std::string& database, int function, int bmLan, int bmType, const std::string& bmClass,
                     int checkFunc) {
    if (!initialised_ || !prepared_) {
        errorMsg = !initialised_ ? "Not connected" : "No record prepared";
        return false;
    }
    if (function != 1) {
        errorMsg = "Only records are added";
        return false;
    }
    if (const ZClientEngine* engine = Engine())
        return engine->upload(*this, database, bmLan, bmType, bmClass, checkFunc);
    PostEsResponse(kConnectError, "Connect failed", 0);
    return true;
}

bool ZClient::Close() {
    Drop();
    initialised_ = false;
    return true;
}

DispatchValue ZClient::Invoke(int id, const std::vector<DispatchValue>& args, bool put) {
    auto text = [&](std::size_t i) {
        return i < args.size() && std::holds_alternative<std::string>(args[i]) ? std::get<std::string>(args[i])
                                                                                : std::string();
    };
    auto number = [&](std::size_t i) {
        return i < args.size() && std::holds_alternative<long>(args[i]) ? std::get<long>(args[i]) : 0L;
    };
    auto property = [&](auto& member) -> DispatchValue {
        using T = std::decay_t<decltype(member)>;
        if (put) {
            if constexpr (std::is_same_v<T, std::string>)
                member = text(0);
            else
                member = static_cast<T>(number(0));
            return true;
        }
        if constexpr (std::is_same_v<T, std::string>)
            return member;
        else
            return static_cast<long>(member);
    };
    switch (id) {
        case kCheckTime: return property(checkTime);
        case kPort: return property(port);
        case kTmpDbName: return property(tmpDbName);
        case kServer: return property(server);
        case kErrorMsg: return property(errorMsg);
        case kStatus: return property(status);
        case kRecordLength: return property(recordLength);
        case kRecordSyntax: return property(recordSyntax);
        case kUserName: return property(userName);
        case kPassword: return property(password);
        case kLibraryCode: return property(libraryCode);
        case kConnect: return Connect();
        case kInitial: return Initial(text(0), text(1), text(2), static_cast<int>(number(3)));
        case kSearch: return Search(text(0), text(1), text(2), text(3));
        case kClose: return Close();
        case kPrepareUploadRecord: return PrepareUploadRecord(number(0));
        case kUpload:
            return Upload(text(0), static_cast<int>(number(1)), static_cast<int>(number(2)),
                          static_cast<int>(number(3)), text(4), static_cast<int>(number(5)));
        case kRecordData:
            if (put)
                return PutRecordData(number(0), number(1));
            return number(0) >= 0 && number(0) < static_cast<long>(record_.size())
                       ? DispatchValue(static_cast<long>(static_cast<signed char>(record_[static_cast<std::size_t>(number(0))])))
                       : DispatchValue(false);
        default:
            if (id >= kConnect && id <= kTerm && !put) {
                errorMsg = std::string(kMethodNames[id - kConnect]) + " is not carried by this client";
            } else {
                errorMsg = "Property " + std::to_string(id) + " is not carried by this client";
            }
            return false;
    }
}

}  // namespace vorla::platform
