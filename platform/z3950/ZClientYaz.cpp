// The half of the Z39.50 client that speaks to the peer, over YAZ: a module of its
// own, loaded when a client first talks to a peer (ZClient.h).
#include "platform/z3950/ZClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <yaz/charneg.h>
#include <yaz/comstack.h>
#include <yaz/diagbib1.h>
#include <yaz/marcdisp.h>
#include <yaz/oid_db.h>
#include <yaz/otherinfo.h>
#include <yaz/pquery.h>
#include <yaz/proto.h>
#include <yaz/yaz-iconv.h>
#include <yaz/zes-update.h>

namespace vorla::platform {

namespace {

// An answer is never longer than this, whatever the peer negotiated.
constexpr std::size_t kMaxAnswer = 16 * 1024 * 1024;

using Clock = std::chrono::steady_clock;

// The milliseconds left until `deadline`, at least 0.
int MillisecondsLeft(Clock::time_point deadline) {
    // A deadline already passed gives 0, so a poll with it only looks and returns at once. The cap
    // of 1 << 30 keeps the cast to int from overflowing when a very long time-out is set.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(std::min<long long>(left, 1 << 30)) : 0;
}

// A TCP connection to the peer: the descriptor (non-blocking) and 0, or -1 and
// 1 (refused, no such host) or 2 (no answer in time).
int OpenConnection(const std::string& host, int port, Clock::time_point deadline, int& fd) {
    // Stays -1 on every path but success, which lets Probe use it to tell whether there is
    // something to close.
    fd = -1;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    // The port is checked before it becomes a service string: 0 and 70000 are refused here without
    // a lookup. A failed getaddrinfo leaves no list behind, so this return has nothing to free.
    if (host.empty() || port <= 0 || port > 65535 ||
        getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return 1;
    // Once an address has timed out the result stays 2, even if a later one is refused. With a
    // first address that is silent and a second that refuses, the caller gets 2; if the second
    // accepts, it gets 0.
    int result = 1;
    for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
        const int s = ::socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (s < 0)
            continue;
        ::fcntl(s, F_SETFL, ::fcntl(s, F_GETFL) | O_NONBLOCK);
        bool open = ::connect(s, a->ai_addr, a->ai_addrlen) == 0;
        if (!open && errno == EINPROGRESS) {
            // A non-blocking connect usually reports EINPROGRESS. Writable then means only that
            // the attempt has ended, not that it worked, so SO_ERROR has to be read as well. All
            // addresses share the one deadline: a silent first address can leave the next ones a
            // wait of 0.
            pollfd p{s, POLLOUT, 0};
            int error = 0;
            socklen_t length = sizeof error;
            const int ready = ::poll(&p, 1, MillisecondsLeft(deadline));
            if (ready == 1 && ::getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0)
                open = true;
            else if (ready == 0)
                result = 2;
        }
        // The open descriptor passes to the caller, who must close it. One that did not connect is
        // closed here before the next address is tried.
        if (open)
            fd = s;
        else
            ::close(s);
    }
    freeaddrinfo(found);
    return fd >= 0 ? 0 : result;
}

// 0 when all was written, 1 when the peer is gone, 2 when it took nothing in time.
int SendAll(int fd, const std::string& bytes, Clock::time_point deadline) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return. Without it
        // SIGPIPE could end the whole host program.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<std::size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // The socket's buffer is full, so wait until it takes more. Only a poll result of 0 ends
        // the step; after any other result the next send finds out what state the connection is
        // in.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, MillisecondsLeft(deadline)) == 0)
                return 2;
            continue;
        }
        return 1;
    }
    return 0;
}

// One whole protocol data unit: 0, 1 when the peer closed, 2 when it came not in
// time, 3 when the bytes are no such unit or too long.
int ReadUnit(int fd, Clock::time_point deadline, std::string& unit) {
    unit.clear();
    char chunk[16384];
    for (;;) {
        if (!unit.empty()) {
            // YAZ tells from the bytes so far whether a unit is complete: its length when it is, 0
            // when more must come, negative when they can be no unit. The min keeps the length
            // within int.
            const int whole = cs_complete_auto(unit.data(), static_cast<int>(std::min(unit.size(), kMaxAnswer)));
            if (whole < 0)
                return 3;
            if (whole > 0) {
                // Bytes after the first unit are cut off and not kept for the next call. This
                // rests on the callers sending one request and reading one answer at a time.
                unit.resize(static_cast<std::size_t>(whole));
                return 0;
            }
            // Tested before each further read, so the buffer grows to at most 16 MiB plus one
            // chunk of 16384 bytes.
            if (unit.size() > kMaxAnswer)
                return 3;
        }
        // Each wait gets only what is left of the one deadline, so a unit arriving in many small
        // pieces does not start the time-out afresh with each piece.
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, MillisecondsLeft(deadline));
        if (ready == 0)
            return 2;
        if (ready < 0 && errno == EINTR)
            continue;
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        // A close in the middle of a unit counts as a close too, and the partial bytes are of no
        // use to the caller. An interrupted or empty read goes back to the poll.
        if (n > 0)
            unit.append(chunk, static_cast<std::size_t>(n));
        else if (n == 0)
            return 1;
        else if (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)
            return 1;
    }
}

// Owns one YAZ stream and the memory allocated from it. Request parts made with odr_malloc or
// odr_strdup, and the parts of a decoded answer, are freed together when it is destroyed, so no
// pointer to them may outlive it. It cannot be copied, since two owners would destroy the same
// stream twice.
struct Odr {
    ODR odr;
    explicit Odr(int direction) : odr(odr_createmem(direction)) {}
    ~Odr() { odr_destroy(odr); }
    Odr(const Odr&) = delete;
    Odr& operator=(const Odr&) = delete;
};

// The request's bytes, or empty when it cannot be encoded.
std::string Encode(ODR out, Z_APDU* apdu) {
    if (!z_APDU(out, &apdu, 0, nullptr))
        return {};
    int length = 0;
    const char* bytes = odr_getbuf(out, &length, nullptr);
    // Copied out because the buffer belongs to the stream and goes with it.
    return std::string(bytes, static_cast<std::size_t>(length));
}

// An empty id becomes null, which leaves the optional element out of the request. SameReference is
// the counterpart: it takes a missing reference as equal to an empty id.
Z_ReferenceId* ReferenceId(ODR out, const std::string& id) {
    return id.empty() ? nullptr : odr_create_Odr_oct(out, id.data(), static_cast<int>(id.size()));
}

bool SameReference(const Z_ReferenceId* answered, const std::string& sent) {
    if (answered == nullptr)
        return sent.empty();
    return std::string(reinterpret_cast<const char*>(answered->buf), static_cast<std::size_t>(answered->len)) == sent;
}

// A diagnostic as the events carry it: its condition and "text: additional information".
long Diagnostic(const Z_DefaultDiagFormat* d, std::string& message) {
    if (d == nullptr || d->condition == nullptr) {
        message = "The server gave a diagnostic this client cannot read";
        return ZClient::kProtocolError;
    }
    // The caller reads a code of 0 as success, so a diagnostic must never yield it: a condition of
    // 0 is returned as kProtocolError below, while the message keeps the text found for it.
    const long code = static_cast<long>(*d->condition);
    const char* text = diagbib1_str(static_cast<int>(code));
    message = text != nullptr ? text : "Diagnostic " + std::to_string(code);
    const char* extra = d->which == Z_DefaultDiagFormat_v2Addinfo ? d->u.v2Addinfo : d->u.v3Addinfo;
    if (extra != nullptr && *extra != 0)
        message += std::string(": ") + extra;
    return code != 0 ? code : ZClient::kProtocolError;
}

// Only the first diagnostic of the list is reported, and only in the default format. SearchPeer
// also calls this with a null list and a count of 0 to get the general refusal text.
long Diagnostic(Z_DiagRec* const* list, int count, std::string& message) {
    if (list == nullptr || count < 1 || list[0] == nullptr || list[0]->which != Z_DiagRec_defaultFormat) {
        message = "The server refused without a diagnostic this client can read";
        return ZClient::kProtocolError;
    }
    return Diagnostic(list[0]->u.defaultFormat, message);
}

// Case, hyphens and underscores do not count: "UTF-8", "utf_8" and "Utf8" all become "utf8". An
// empty name counts as UTF-8 as well, so texts go unconverted when no set was negotiated.
bool IsUtf8(const std::string& charset) {
    std::string name;
    for (char c : charset)
        if (c != '-' && c != '_')
            name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name.empty() || name == "utf8";
}

}  // namespace

// A decoded answer; its parts live as long as it does.
struct ZClient::Answer {
    // The stream decodes straight from the bytes beside it, and apdu points into the stream's
    // memory. Once decoding has begun, bytes must not be changed or resized.
    Odr in{ODR_DECODE};
    std::string bytes;
    Z_APDU* apdu = nullptr;
};

// Converts, then converts back and compares, and for a record rebuilds the result through the MARC
// decoder. On false the content of out must not be used. It depends on charset_, so it is right
// only after Associate has settled that.
bool ZClient::ToPeerCharset(const std::string& utf8, std::string& out, bool marcRecord) const {
    if (IsUtf8(charset_)) {
        out = utf8;
        return true;
    }
    yaz_iconv_t cd = yaz_iconv_open(charset_.c_str(), "UTF-8");
    if (cd == nullptr)
        return false;
    // Every character must have its place in the peer's set: nothing is dropped
    // or replaced on the way.
    out.clear();
    // Room for four bytes per input byte, plus 16 for escape sequences and the final flush: a text
    // of 10 bytes gets 56.
    std::string buffer(utf8.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* to = buffer.data();
    std::size_t toLeft = buffer.size();
    // The second call, without input, flushes what the converter still holds, such as a pending
    // character or a closing shift sequence. Without it the end of the text could be missing.
    bool whole = yaz_iconv(cd, &in, &inLeft, &to, &toLeft) != static_cast<std::size_t>(-1) && inLeft == 0 &&
                 yaz_iconv(cd, nullptr, nullptr, &to, &toLeft) != static_cast<std::size_t>(-1);
    if (whole)
        out.assign(buffer.data(), buffer.size() - toLeft);
    yaz_iconv_close(cd);
    // A character the set lacks may come out as a stand-in: only a text that
    // converts back to itself is written.
    if (whole) {
        yaz_iconv_t back = yaz_iconv_open("UTF-8", charset_.c_str());
        std::string again(out.size() * 4 + 16, '\0');
        char* from = out.data();
        std::size_t fromLeft = out.size();
        char* into = again.data();
        std::size_t intoLeft = again.size();
        // The comparison is byte for byte, so a text that comes back with its accents composed
        // differently is refused as well. A converter that cannot be opened for the way back also
        // counts as failure.
        whole = back != nullptr &&
                yaz_iconv(back, &from, &fromLeft, &into, &intoLeft) != static_cast<std::size_t>(-1) &&
                fromLeft == 0 && yaz_iconv(back, nullptr, nullptr, &into, &intoLeft) != static_cast<std::size_t>(-1) &&
                std::string(again.data(), again.size() - intoLeft) == utf8;
        if (back != nullptr)
            yaz_iconv_close(back);
    }
    if (!whole || !marcRecord)
        return whole;
    // An exchange record keeps its lengths and directory right in the new set.
    yaz_marc_t marc = yaz_marc_create();
    // A fresh converter, since the first one is closed. Plain conversion would upset an ISO 2709
    // record: "é" takes two bytes in UTF-8 but one in ISO-8859-1, so each length and offset after
    // it in the directory would be off by one.
    yaz_iconv_t recode = yaz_iconv_open(charset_.c_str(), "UTF-8");
    yaz_marc_xml(marc, YAZ_MARC_ISO2709);
    yaz_marc_iconv(marc, recode);
    const char* result = nullptr;
    std::size_t size = 0;
    // The rebuilt record is taken only when the decoder used up the whole input; otherwise out
    // keeps the plain conversion from above. The result lies in the decoder's own memory, so it is
    // copied before the decoder is destroyed.
    if (yaz_marc_decode_buf(marc, utf8.data(), static_cast<int>(utf8.size()), &result, &size) ==
            static_cast<int>(utf8.size()) &&
        result != nullptr)
        out.assign(result, size);
    yaz_marc_destroy(marc);
    if (recode != nullptr)
        yaz_iconv_close(recode);
    return true;
}

// Connects, sends the Init, reads the answer and stores the sizes and character set that later
// steps are checked against. Any earlier association is dropped first, so a failure leaves none
// behind.
bool ZClient::Associate(long& code, std::string& message) {
    Drop();
    // One deadline covers connecting, sending and reading together. A checkTime of 0 or less
    // counts as one second.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(std::max(checkTime, 1));
    auto fail = [&](long c, const std::string& m) {
        Drop();
        code = c;
        message = m;
        return false;
    };
    auto connection = std::make_unique<Connection>();
    const int opened = OpenConnection(server, port, deadline, connection->fd);
    if (opened == 2)
        return fail(kTimeoutError, "Timeout");
    if (opened != 0)
        return fail(kConnectError, "Connect failed");
    // Up to here the local pointer owned the connection; from here the member does, which is why
    // fail has to call Drop.
    connection_ = std::move(connection);

    Odr out(ODR_ENCODE);
    Z_APDU* apdu = zget_APDU(out.odr, Z_APDU_initRequest);
    Z_InitRequest* init = apdu->u.initRequest;
    for (int option : {Z_Options_search, Z_Options_present, Z_Options_scan, Z_Options_sort,
                       Z_Options_extendedServices, Z_Options_namedResultSets})
        ODR_MASK_SET(init->options, option);
    for (int version : {Z_ProtocolVersion_1, Z_ProtocolVersion_2, Z_ProtocolVersion_3})
        ODR_MASK_SET(init->protocolVersion, version);
    *init->maximumRecordSize = kProposedSize;
    *init->preferredMessageSize = kProposedSize;
    // Attached to the Init only when there is something to say. A password gives the idPass form,
    // with the user left out if empty; a user alone gives the open form; with neither, the request
    // carries no authentication from here.
    auto* auth = static_cast<Z_IdAuthentication*>(odr_malloc(out.odr, sizeof(Z_IdAuthentication)));
    if (!initPassword_.empty()) {
        auto* pass = static_cast<Z_IdPass*>(odr_malloc(out.odr, sizeof(Z_IdPass)));
        pass->groupId = nullptr;
        pass->userId = initUser_.empty() ? nullptr : odr_strdup(out.odr, initUser_.c_str());
        pass->password = odr_strdup(out.odr, initPassword_.c_str());
        auth->which = Z_IdAuthentication_idPass;
        auth->u.idPass = pass;
        init->idAuthentication = auth;
    } else if (!initUser_.empty()) {
        auth->which = Z_IdAuthentication_open;
        auth->u.open = odr_strdup(out.odr, initUser_.c_str());
        init->idAuthentication = auth;
    }
    // The proposal travels in the Init's other-information, and the option bit is set only when a
    // unit for it was obtained. The list is split at blanks, so "UTF-8 ISO-8859-1" would propose
    // two sets.
    if (!initCode_.empty()) {
        Z_OtherInformation** other = nullptr;
        yaz_oi_APDU(apdu, &other);
        if (Z_OtherInformationUnit* unit = yaz_oi_update(other, out.odr, nullptr, 0, 0)) {
            ODR_MASK_SET(init->options, Z_Options_negotiationModel);
            unit->which = Z_OtherInfo_externallyDefinedInfo;
            unit->information.externallyDefinedInfo =
                yaz_set_proposal_charneg_list(out.odr, " ", initCode_.c_str(), nullptr, 1);
        }
    }
    const std::string request = Encode(out.odr, apdu);
    if (request.empty())
        return fail(kProtocolError, "The Init request cannot be encoded");
    const int sent = SendAll(connection_->fd, request, deadline);
    if (sent != 0)
        return fail(sent == 2 ? kTimeoutError : kConnectionLost, sent == 2 ? "Timeout" : "Connection lost");
    Answer answer;
    const int read = ReadUnit(connection_->fd, deadline, answer.bytes);
    if (read == 1)
        return fail(kConnectionLost, "Connection lost");
    if (read == 2)
        return fail(kTimeoutError, "Timeout");
    odr_setbuf(answer.in.odr, answer.bytes.data(), static_cast<int>(answer.bytes.size()), 0);
    // The earlier returns leave read as 0 or 3 here, so unreadable bytes, a failed decoding and an
    // answer of another kind end in the same error.
    if (read != 0 || !z_APDU(answer.in.odr, &answer.apdu, 0, nullptr) || answer.apdu == nullptr ||
        answer.apdu->which != Z_APDU_initResponse)
        return fail(kProtocolError, "The server's answer to the Init is not a Z39.50 Init response");
    const Z_InitResponse* response = answer.apdu->u.initResponse;
    // A missing result is taken as a refusal, like an explicit false.
    if (response->result == nullptr || !*response->result)
        return fail(kInitRefused, "Init refused");
    // The peer can lower the proposed size but not raise it. An answer of 65536 is kept, 4194304
    // is cut to 1048576, and a missing, zero or negative one also gives 1048576.
    auto settled = [](const Odr_int* theirs) {
        return theirs != nullptr && *theirs > 0 ? static_cast<long>(std::min<Odr_int>(*theirs, kProposedSize))
                                                : kProposedSize;
    };
    messageSize_ = settled(response->preferredMessageSize);
    recordSize_ = settled(response->maximumRecordSize);
    charset_.clear();
    if (Z_CharSetandLanguageNegotiation* negotiated = yaz_get_charneg_record(response->otherInfo)) {
        char* charset = nullptr;
        char* language = nullptr;
        int selected = 0;
        yaz_get_response_charneg(odr_getmem(answer.in.odr), negotiated, &charset, &language, &selected);
        // Copied into the member, because the name lies in the answer's memory, which ends with
        // this method.
        if (charset != nullptr)
            charset_ = charset;
    }
    // Tried once now, so that a set YAZ has no converter for ends the Init with a clear reason
    // instead of making every later query or record fail.
    if (!IsUtf8(charset_)) {
        yaz_iconv_t cd = yaz_iconv_open(charset_.c_str(), "UTF-8");
        if (cd == nullptr)
            return fail(kInitRefused, "The server chose the character set " + charset_ + ", which this client cannot write");
        yaz_iconv_close(cd);
    }
    code = 0;
    message.clear();
    return true;
}

// Runs one request and one answer on the association already open. Callers associate beforehand;
// with no connection it only reports kConnectionLost. On success the caller reads the decoded
// parts through answer, which must stay alive meanwhile.
bool ZClient::Exchange(const std::string& request, int answerKind, Answer& answer, long& code,
                       std::string& message) {
    auto fail = [&](long c, const char* m) {
        // Whatever the peer does with the request now, its answer could not be
        // told from the next one's: the association ends here.
        Drop();
        code = c;
        message = m;
        return false;
    };
    if (!connection_)
        return fail(kConnectionLost, "Connection lost");
    // A deadline of its own, apart from the one in Associate. With checkTime at 60, a step that
    // first has to associate may wait up to 60 seconds for that and another 60 here.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(std::max(checkTime, 1));
    const int sent = SendAll(connection_->fd, request, deadline);
    if (sent != 0)
        return fail(sent == 2 ? kTimeoutError : kConnectionLost, sent == 2 ? "Timeout" : "Connection lost");
    const int read = ReadUnit(connection_->fd, deadline, answer.bytes);
    if (read == 1)
        return fail(kConnectionLost, "Connection lost");
    if (read == 2)
        return fail(kTimeoutError, "Timeout");
    odr_setbuf(answer.in.odr, answer.bytes.data(), static_cast<int>(answer.bytes.size()), 0);
    if (read != 0 || !z_APDU(answer.in.odr, &answer.apdu, 0, nullptr) || answer.apdu == nullptr)
        return fail(kProtocolError, "The server's answer is not a Z39.50 answer");
    // Tested before the kind of answer, so that a peer ending the association is reported as a
    // lost connection rather than as a wrong answer.
    if (answer.apdu->which == Z_APDU_close)
        return fail(kConnectionLost, "The server closed the association");
    if (answer.apdu->which != answerKind)
        return fail(kProtocolError, "The server answered another request");
    code = 0;
    message.clear();
    return true;
}

// Works on a descriptor of its own and leaves connection_ alone, so an open association survives
// it.
int ZClient::Probe() {
    int fd = -1;
    const int result =
        OpenConnection(server, port, Clock::now() + std::chrono::seconds(std::max(checkTime, 1)), fd);
    if (fd >= 0)
        ::close(fd);
    return result;
}

// True means that the search event was posted, even when it carries an error. False means that
// nothing was sent, no event was posted and errorMsg holds the reason; the association then stays
// open for the next step.
bool ZClient::SearchPeer(const std::string& referenceId, const std::string& resultSetName,
                         const std::string& database, const std::string& prefix) {
    long code = 0;
    std::string message;
    auto answered = [this](long c, const std::string& m, long count) {
        PostSearchResponse(c, m, count);
        return true;
    };
    if (!connection_ && !Associate(code, message))
        return answered(code, message, 0);
    // Converted only after the association is there, because the peer's character set is not known
    // before its Init answer.
    std::string peerPrefix;
    if (!ToPeerCharset(prefix, peerPrefix, false)) {
        errorMsg = "The query cannot be written in the server's character set " + charset_;
        return false;
    }
    Odr out(ODR_ENCODE);
    Z_APDU* apdu = zget_APDU(out.odr, Z_APDU_searchRequest);
    Z_SearchRequest* search = apdu->u.searchRequest;
    search->referenceId = ReferenceId(out.odr, referenceId);
    search->resultSetName = odr_strdup(out.odr, resultSetName.empty() ? "default" : resultSetName.c_str());
    search->num_databaseNames = 1;
    search->databaseNames = static_cast<char**>(odr_malloc(out.odr, sizeof(char*)));
    search->databaseNames[0] = odr_strdup(out.odr, database.c_str());
    // The parsed tree is allocated from the request's stream, so the parser can be destroyed
    // before the tree is used. A null tree means that the prefix text did not parse.
    YAZ_PQF_Parser parser = yaz_pqf_create();
    Z_RPNQuery* rpn = yaz_pqf_parse(parser, out.odr, peerPrefix.c_str());
    yaz_pqf_destroy(parser);
    if (rpn == nullptr) {
        errorMsg = "The query cannot be sent";
        return false;
    }
    auto* z = static_cast<Z_Query*>(odr_malloc(out.odr, sizeof(Z_Query)));
    z->which = Z_Query_type_1;
    z->u.type_1 = rpn;
    search->query = z;
    const std::string request = Encode(out.odr, apdu);
    if (request.empty() || static_cast<long>(request.size()) > messageSize_) {
        errorMsg = request.empty() ? "The query cannot be sent" : "The query is longer than the server takes";
        return false;
    }
    Answer answer;
    if (!Exchange(request, Z_APDU_searchResponse, answer, code, message))
        return answered(code, message, 0);
    const Z_SearchResponse* response = answer.apdu->u.searchResponse;
    // An answer with another reference shows that requests and answers are out of step, so the
    // association is dropped rather than used for the next search.
    if (!SameReference(response->referenceId, referenceId)) {
        Drop();
        return answered(kProtocolError, "The server answered another search", 0);
    }
    // The code is 0 after a successful Exchange, and Diagnostic does not return 0, so the test
    // below tells refusal from success. A false search status without such records still counts as
    // a refusal, with the general text.
    const Z_Records* records = response->records;
    if (records != nullptr && records->which == Z_Records_NSD)
        code = Diagnostic(records->u.nonSurrogateDiagnostic, message);
    else if (records != nullptr && records->which == Z_Records_multipleNSD)
        code = records->u.multipleNonSurDiagnostics != nullptr
                   ? Diagnostic(records->u.multipleNonSurDiagnostics->diagRecs,
                                records->u.multipleNonSurDiagnostics->num_diagRecs, message)
                   : Diagnostic(nullptr, 0, message);
    else if (response->searchStatus != nullptr && !*response->searchStatus)
        code = Diagnostic(nullptr, 0, message);
    if (code != 0)
        return answered(code, message, 0);
    const long count = response->resultCount != nullptr ? static_cast<long>(*response->resultCount) : 0;
    return answered(0, "", count);
}

// Follows the same contract as SearchPeer: true once an event is posted, false with errorMsg when
// the update could not be built or is too large. The sizes and character set it checks against
// come from Associate, so that must run first.
bool ZClient::UploadPeer(const std::string& database, int bmLan, int bmType, const std::string& bmClass,
                         int checkFunc) {
    long code = 0;
    std::string message;
    auto answered = [this](long c, const std::string& text, int updateStatus) {
        PostEsResponse(c, text, updateStatus);
        return true;
    };
    if (!connection_ && !Associate(code, message))
        return answered(code, message, 0);
    std::string record;
    if (!ToPeerCharset(record_, record, true)) {
        errorMsg = "The record cannot be written in the server's character set " + charset_;
        return false;
    }
    // Measured after the conversion, since that can change the length. recordSize_ is at most
    // 1048576, so a record that passes also fits the int length used further down.
    if (static_cast<long>(record.size()) > recordSize_) {
        errorMsg = "The record (" + std::to_string(record.size()) + " bytes) is larger than the server takes (" +
                   std::to_string(recordSize_) + " bytes)";
        return false;
    }
    Odr out(ODR_ENCODE);
    const Odr_oid* syntax = yaz_string_to_oid_odr(yaz_oid_std(), CLASS_RECSYN,
                                                  recordSyntax.empty() ? "xml" : recordSyntax.c_str(), out.odr);
    if (syntax == nullptr) {
        errorMsg = "The record syntax " + recordSyntax + " is not known";
        return false;
    }
    Z_APDU* apdu = zget_APDU(out.odr, Z_APDU_extendedServicesRequest);
    Z_ExtendedServicesRequest* es = apdu->u.extendedServicesRequest;
    es->packageType = odr_oiddup(out.odr, yaz_oid_extserv_database_update);
    // odr_malloc does not clear what it returns. Each optional pointer in these structures
    // therefore has to be set to null by hand, and each which has to match the union member
    // filled, or the encoder would follow stray values.
    auto* external = static_cast<Z_External*>(odr_malloc(out.odr, sizeof(Z_External)));
    es->taskSpecificParameters = external;
    external->direct_reference = odr_oiddup(out.odr, yaz_oid_extserv_database_update);
    external->descriptor = nullptr;
    external->indirect_reference = nullptr;
    external->which = Z_External_update;
    external->u.update = static_cast<Z_IUUpdate*>(odr_malloc(out.odr, sizeof(Z_IUUpdate)));
    external->u.update->which = Z_IUUpdate_esRequest;
    auto* update = static_cast<Z_IUUpdateEsRequest*>(odr_malloc(out.odr, sizeof(Z_IUUpdateEsRequest)));
    external->u.update->u.esRequest = update;
    auto* keep = static_cast<Z_IUOriginPartToKeep*>(odr_malloc(out.odr, sizeof(Z_IUOriginPartToKeep)));
    update->toKeep = keep;
    keep->databaseName = odr_strdup(out.odr, database.empty() ? "Default" : database.c_str());
    keep->schema = nullptr;
    keep->elementSetName = nullptr;
    keep->actionQualifier = nullptr;
    keep->action = odr_intdup(out.odr, Z_IUOriginPartToKeep_recordInsert);
    auto* supplied = static_cast<Z_IUSuppliedRecords*>(odr_malloc(out.odr, sizeof(Z_IUSuppliedRecords)));
    update->notToKeep = supplied;
    supplied->num = 1;
    supplied->elements =
        static_cast<Z_IUSuppliedRecords_elem**>(odr_malloc(out.odr, sizeof(Z_IUSuppliedRecords_elem*)));
    auto* element = static_cast<Z_IUSuppliedRecords_elem*>(odr_malloc(out.odr, sizeof(Z_IUSuppliedRecords_elem)));
    supplied->elements[0] = element;
    element->which = Z_IUSuppliedRecords_elem_opaque;
    element->u.opaque = nullptr;
    element->supplementalId = nullptr;
    element->correlationInfo = nullptr;
    element->record = z_ext_record_oid(out.odr, syntax, record.data(), static_cast<int>(record.size()));
    // The catalogue's own values travel beside the record as named values in the
    // request's other-information, one unit each under its own arc.
    const std::vector<std::string> named = UploadNamedValues(bmLan, bmType, bmClass, checkFunc);
    // A value is told apart by its position, not by its arc's name: the first goes under
    // 1.2.840.10003.10.1000.1.1, the third under 1.2.840.10003.10.1000.1.3. Changing the order in
    // UploadNamedValues would move values to other arcs.
    for (std::size_t i = 0; i < named.size(); ++i) {
        const std::string arc = std::string(kNamedValueOid) + "." + std::to_string(i + 1);
        std::string value;
        if (!ToPeerCharset(named[i], value, false)) {
            errorMsg = "The value " + named[i] + " cannot be written in the server's character set " + charset_;
            return false;
        }
        const Odr_oid* oid = yaz_string_to_oid_odr(yaz_oid_std(), CLASS_USERINFO, arc.c_str(), out.odr);
        if (oid != nullptr)
            yaz_oi_set_string_oid(&es->otherInfo, out.odr, oid, 1, value.c_str());
    }
    const std::string request = Encode(out.odr, apdu);
    if (request.empty()) {
        errorMsg = "The record cannot be encoded";
        return false;
    }
    // A second limit beside the record's own: the package and the named values add to the size.
    // With both limits at 1048576, a record of 1048570 bytes passes the first test and its request
    // fails this one.
    if (static_cast<long>(request.size()) > messageSize_) {
        errorMsg = "The update (" + std::to_string(request.size()) + " bytes) is larger than the server takes (" +
                   std::to_string(messageSize_) + " bytes)";
        return false;
    }
    Answer answer;
    if (!Exchange(request, Z_APDU_extendedServicesResponse, answer, code, message))
        return answered(code, message, 0);
    const Z_ExtendedServicesResponse* response = answer.apdu->u.extendedServicesResponse;
    std::string text;
    int updateStatus = 0;
    // A missing status becomes 0, which matches neither case below, so the update status stays 0
    // unless a task package gives one.
    const Odr_int operation = response->operationStatus != nullptr ? *response->operationStatus : 0;
    if (operation == Z_ExtendedServicesResponse_failure)
        Diagnostic(response->diagnostics, response->num_diagnostics, text);
    else if (operation == Z_ExtendedServicesResponse_done)
        updateStatus = 1;  // done, unless a task package says more
    // The package may be absent or of another type, so every level is tested before it is entered;
    // if one does not fit, the outcome from the operation status stands.
    const Z_External* package = response->taskPackage;
    if (package != nullptr && package->which == Z_External_extendedService && package->u.extendedService != nullptr) {
        const Z_TaskPackage* task = package->u.extendedService;
        const Z_External* parameters = task->taskSpecificParameters;
        if (parameters != nullptr && parameters->which == Z_External_update && parameters->u.update != nullptr &&
            parameters->u.update->which == Z_IUUpdate_taskPackage && parameters->u.update->u.taskPackage != nullptr &&
            parameters->u.update->u.taskPackage->targetPart != nullptr) {
            const Z_IUTargetPart* target = parameters->u.update->u.taskPackage->targetPart;
            const Odr_int state = target->updateStatus != nullptr ? *target->updateStatus : 0;
            // This overrides the status set above: an operation reported as done whose package
            // says partial ends as 2, not 1. Anything but success or partial, a missing status
            // included, gives 3.
            updateStatus = state == Z_IUTargetPart_success ? 1 : state == Z_IUTargetPart_partial ? 2 : 3;
            if (state == Z_IUTargetPart_failure && target->num_globalDiagnostics > 0)
                Diagnostic(target->globalDiagnostics, target->num_globalDiagnostics, text);
        }
    }
    // Code 0 says only that the peer answered. A refused update arrives here too, with its reason
    // in the text and its outcome in the status.
    return answered(0, text, updateStatus);
}

// Exported under its plain C name so that it can be looked up in the loaded module. As a friend of
// ZClient it may call the private steps.
extern "C" [[gnu::visibility("default")]] const ZClientEngine* vorla_z3950_engine() {
    // The entries are matched by position with the members of ZClientEngine: probe, associate,
    // search, upload. The table is static, so the pointer stays valid while the module is loaded,
    // and the caller does not free it.
    static const ZClientEngine engine{
        [](ZClient& client) { return client.Probe(); },
        [](ZClient& client, long& code, std::string& message) { return client.Associate(code, message); },
        [](ZClient& client, const std::string& referenceId, const std::string& resultSetName,
           const std::string& database, const std::string& prefix) {
            return client.SearchPeer(referenceId, resultSetName, database, prefix);
        },
        [](ZClient& client, const std::string& database, int bmLan, int bmType, const std::string& bmClass,
           int checkFunc) { return client.UploadPeer(database, bmLan, bmType, bmClass, checkFunc); },
    };
    return &engine;
}

}  // namespace vorla::platform
