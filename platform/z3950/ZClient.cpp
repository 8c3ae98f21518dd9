#include "platform/z3950/ZClient.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <fcntl.h>

#include <cerrno>
#include <cstring>

#include <yaz/zoom.h>

namespace vorla::platform {

namespace {

constexpr long kMaxRecord = 1000000;

struct Options {
    ZOOM_options options = ZOOM_options_create();
    ~Options() { ZOOM_options_destroy(options); }
    void Set(const char* key, const std::string& value) { ZOOM_options_setl(options, key, value.data(), static_cast<int>(value.size())); }
};

// A plain TCP connection to the peer, to tell "cannot connect" from "init refused".
int ProbeConnect(const std::string& host, int port, int seconds) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || port <= 0 || getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return 1;
    int result = 1;
    for (addrinfo* a = found; a != nullptr && result != 0; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype, a->ai_protocol);
        if (fd < 0)
            continue;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            result = 0;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            if (::poll(&p, 1, seconds * 1000) == 1 && ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 &&
                error == 0)
                result = 0;
            else if (result != 0)
                result = 2;
        }
        ::close(fd);
    }
    freeaddrinfo(found);
    return result;
}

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

}  // namespace

struct ZClient::Connection {
    ZOOM_connection zoom = nullptr;
    ~Connection() {
        if (zoom != nullptr)
            ZOOM_connection_destroy(zoom);
    }
};

ZClient::ZClient() = default;
ZClient::~ZClient() = default;

void ZClient::Post(std::function<void()> event) {
    if (poster_)
        poster_(std::move(event));
    else
        event();
}

long ZClient::LastError(std::string& message) const {
    if (!connection_ || connection_->zoom == nullptr)
        return 0;
    const char* text = nullptr;
    const char* extra = nullptr;
    const long code = ZOOM_connection_error(connection_->zoom, &text, &extra);
    message = text != nullptr ? text : "";
    if (extra != nullptr && *extra != 0)
        message += std::string(": ") + extra;
    return code;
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
    connection_.reset();
    const int result = ProbeConnect(server, port, checkTime);
    Post([this, result] {
        if (events_.connected)
            events_.connected(result);
    });
    return true;
}

bool ZClient::Initial(const std::string& user, const std::string& secret, const std::string& code, int) {
    Options o;
    o.Set("user", user);
    o.Set("password", secret);
    o.Set("charset", code);
    o.Set("timeout", std::to_string(checkTime));
    connection_ = std::make_unique<Connection>();
    connection_->zoom = ZOOM_connection_create(o.options);
    if (connection_->zoom == nullptr)
        return false;
    ZOOM_connection_connect(connection_->zoom, server.c_str(), port);
    std::string message;
    const long error = LastError(message);
    Post([this, error, message] {
        if (events_.initResponse)
            events_.initResponse(error, message);
    });
    return true;
}

bool ZClient::Search(const std::string&, const std::string&, const std::string& database, const std::string& query) {
    const std::string prefix = QueryToPrefix(query);
    if (!connection_ || prefix.empty()) {
        errorMsg = prefix.empty() ? "The query is not of the form \"term\"/use/.../completeness" : "Not connected";
        return false;
    }
    ZOOM_connection_option_set(connection_->zoom, "databaseName", database.c_str());
    ZOOM_query q = ZOOM_query_create();
    if (ZOOM_query_prefix(q, prefix.c_str()) != 0) {
        ZOOM_query_destroy(q);
        errorMsg = "The query cannot be sent";
        return false;
    }
    ZOOM_resultset set = ZOOM_connection_search(connection_->zoom, q);
    ZOOM_query_destroy(q);
    std::string message;
    const long error = LastError(message);
    ZOOM_resultset_destroy(set);
    Post([this, error, message] {
        if (events_.searchResponse)
            events_.searchResponse(error, message);
    });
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
    if (!connection_ || !prepared_) {
        errorMsg = !connection_ ? "Not connected" : "No record prepared";
        return false;
    }
    if (function != 1) {
        errorMsg = "Only records are added";
        return false;
    }
    Options o;
    o.Set("action", "recordInsert");
    o.Set("record", record_);
    o.Set("syntax", recordSyntax);
    o.Set("databaseName", database);
    // The catalogue's own values travel beside the record as named values in the
    // request's other-information, one unit each; they are taken off again so that
    // no later request carries them.
    const std::vector<std::string> named = UploadNamedValues(bmLan, bmType, bmClass, checkFunc);
    for (std::size_t i = 0; i < named.size(); ++i) {
        // One arc each: units under one identifier would replace one another.
        const std::string value = std::string(kNamedValueOid) + "." + std::to_string(i + 1) + ":" + named[i];
        ZOOM_connection_option_set(connection_->zoom, ("otherInfo" + std::to_string(i)).c_str(), value.c_str());
    }
    ZOOM_package package = ZOOM_connection_package(connection_->zoom, o.options);
    ZOOM_package_send(package, "update");
    for (std::size_t i = 0; i < named.size(); ++i)
        ZOOM_connection_option_set(connection_->zoom, ("otherInfo" + std::to_string(i)).c_str(), nullptr);
    std::string message;
    const long error = LastError(message);
    const char* state = ZOOM_package_option_get(package, "updateStatus");
    const char* operation = ZOOM_package_option_get(package, "operationStatus");
    const char* esError = ZOOM_package_option_get(package, "esError");
    int updateStatus = 0;
    if (error == 0 && state != nullptr)
        updateStatus = std::strcmp(state, "success") == 0 ? 1 : std::strcmp(state, "partial") == 0 ? 2 : 3;
    else if (error == 0 && operation != nullptr && std::strcmp(operation, "done") == 0)
        updateStatus = 1;  // done, without a task package to say more
    std::string text = esError != nullptr ? esError : "";
    if (error != 0)
        text = message;
    ZOOM_package_destroy(package);
    Post([this, text, updateStatus] {
        if (events_.esResponse)
            events_.esResponse(text, updateStatus);
    });
    return true;
}

bool ZClient::Close() {
    connection_.reset();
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
        default: return false;
    }
}

}  // namespace vorla::platform
