// The SMTP dialogue over plain TCP, direct TLS or STARTTLS.
#include "print/mail/SmtpSession.h"

#include <openssl/err.h>
#include <openssl/opensslv.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <ctime>

#include "platform/dl/SharedLibrary.h"
#include "platform/net/ClientIdentity.h"
#include "platform/net/Socket.h"

namespace vorla::mail {

namespace net = vorla::platform::net;

namespace {

// OpenSSL's TLS, from its library loaded when a mail first goes over TLS: a client that
// sends no mail that way (and its first screen) does without the library's pages.
struct TlsFunctions {
    // Each pointer has the type and name of the OpenSSL function it stands for. decltype reads
    // only the declaration, so nothing here calls for linking with the library.
    decltype(&::SSL_CTX_new) SSL_CTX_new = nullptr;
    decltype(&::TLS_client_method) TLS_client_method = nullptr;
    decltype(&::SSL_CTX_ctrl) SSL_CTX_ctrl = nullptr;
    decltype(&::SSL_CTX_set_default_verify_paths) SSL_CTX_set_default_verify_paths = nullptr;
    decltype(&::SSL_CTX_load_verify_locations) SSL_CTX_load_verify_locations = nullptr;
    decltype(&::ERR_clear_error) ERR_clear_error = nullptr;
    decltype(&::SSL_CTX_set_verify) SSL_CTX_set_verify = nullptr;
    decltype(&::SSL_new) SSL_new = nullptr;
    decltype(&::SSL_get0_param) SSL_get0_param = nullptr;
    decltype(&::X509_VERIFY_PARAM_set1_ip_asc) X509_VERIFY_PARAM_set1_ip_asc = nullptr;
    decltype(&::SSL_ctrl) SSL_ctrl = nullptr;
    decltype(&::X509_VERIFY_PARAM_set_hostflags) X509_VERIFY_PARAM_set_hostflags = nullptr;
    decltype(&::SSL_set1_host) SSL_set1_host = nullptr;
    decltype(&::SSL_set_fd) SSL_set_fd = nullptr;
    decltype(&::SSL_connect) SSL_connect = nullptr;
    decltype(&::SSL_get_verify_result) SSL_get_verify_result = nullptr;
    decltype(&::SSL_free) SSL_free = nullptr;
    decltype(&::SSL_CTX_free) SSL_CTX_free = nullptr;
    decltype(&::SSL_shutdown) SSL_shutdown = nullptr;
    decltype(&::SSL_write) SSL_write = nullptr;
    decltype(&::SSL_pending) SSL_pending = nullptr;
    decltype(&::SSL_read) SSL_read = nullptr;
    decltype(&::SSL_get_error) SSL_get_error = nullptr;
};

// Null when the library or one of its functions is missing.
const TlsFunctions* TlsLibrary() {
    // The file name takes its version from the OpenSSL headers compiled in, so the loaded
    // functions match the types declared above.
    return vorla::platform::dl::SystemFunctions<TlsFunctions>(
        "libssl.so." OPENSSL_MSTR(OPENSSL_SHLIB_VERSION),
        [](const vorla::platform::dl::SharedLibrary& library, TlsFunctions& functions) {
            bool ok = true;
            // Take stands left of the &&, so each function is still looked up after an earlier one
            // was missing, and ok stays false from the first miss on.
            ok = library.Take("SSL_CTX_new", functions.SSL_CTX_new) && ok;
            ok = library.Take("TLS_client_method", functions.TLS_client_method) && ok;
            ok = library.Take("SSL_CTX_ctrl", functions.SSL_CTX_ctrl) && ok;
            ok = library.Take("SSL_CTX_set_default_verify_paths", functions.SSL_CTX_set_default_verify_paths) && ok;
            ok = library.Take("SSL_CTX_load_verify_locations", functions.SSL_CTX_load_verify_locations) && ok;
            ok = library.Take("ERR_clear_error", functions.ERR_clear_error) && ok;
            ok = library.Take("SSL_CTX_set_verify", functions.SSL_CTX_set_verify) && ok;
            ok = library.Take("SSL_new", functions.SSL_new) && ok;
            ok = library.Take("SSL_get0_param", functions.SSL_get0_param) && ok;
            ok = library.Take("X509_VERIFY_PARAM_set1_ip_asc", functions.X509_VERIFY_PARAM_set1_ip_asc) && ok;
            ok = library.Take("SSL_ctrl", functions.SSL_ctrl) && ok;
            ok = library.Take("X509_VERIFY_PARAM_set_hostflags", functions.X509_VERIFY_PARAM_set_hostflags) && ok;
            ok = library.Take("SSL_set1_host", functions.SSL_set1_host) && ok;
            ok = library.Take("SSL_set_fd", functions.SSL_set_fd) && ok;
            ok = library.Take("SSL_connect", functions.SSL_connect) && ok;
            ok = library.Take("SSL_get_verify_result", functions.SSL_get_verify_result) && ok;
            ok = library.Take("SSL_free", functions.SSL_free) && ok;
            ok = library.Take("SSL_CTX_free", functions.SSL_CTX_free) && ok;
            ok = library.Take("SSL_shutdown", functions.SSL_shutdown) && ok;
            ok = library.Take("SSL_write", functions.SSL_write) && ok;
            ok = library.Take("SSL_pending", functions.SSL_pending) && ok;
            ok = library.Take("SSL_read", functions.SSL_read) && ok;
            ok = library.Take("SSL_get_error", functions.SSL_get_error) && ok;
            return ok;
        });
}

// An expected reply code and the text reported when another code comes.
struct RowText {
    int code;
    const char* text;
};
// Check uses the Row enum as the index, so the order here must stay that of the enum: kRow250 is
// 0, kRow220 is 1 and so on.
constexpr RowText kRows[] = {{250, "SMTP server error"},
                             {220, "SMTP server not available"},
                             {354, "SMTP server not ready for data"},
                             {221, "SMTP server didn't terminate session"},
                             {334, "Authentication failed"},
                             {235, "Could not authenticate"}};

// The casts to unsigned char are needed because toupper is undefined for negative char values.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Where a whole reply ends in `data` (past its last line's CR LF), or npos.
std::size_t ReplyEnd(const std::string& data) {
    // In "250-a\r\n250 b\r\n" the first line ends at 6 and has a "-" at 3, so the search goes on
    // from 7. The second has a blank at 10, and the result is 14. A line too short for a fourth
    // character also ends the reply.
    std::size_t start = 0;
    while (true) {
        std::size_t eol = data.find('\n', start);
        if (eol == std::string::npos)
            return std::string::npos;
        // The last line has no "-" after the code.
        if (eol - start < 4 || data[start + 3] != '-')
            return eol + 1;
        start = eol + 1;
    }
}

// Lines beginning with "." get one more, so no line of the message ends the data.
std::string DotStuff(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 64);
    // The start of the text counts as a line start too. "a\r\n.b" becomes "a\r\n..b", and the
    // server takes the extra dot off again.
    bool lineStart = true;
    for (char c : text) {
        if (lineStart && c == '.')
            out += '.';
        out += c;
        lineStart = c == '\n';
    }
    return out;
}

}  // namespace

std::string EhloName(std::string_view hostName) {
    // A name that could not stand alone on the command line is not sent.
    std::string name(hostName.substr(0, std::min<std::size_t>(hostName.size(), 80)));
    // One unfit character drops the whole name: "my pc" gives "localhost". The check sees the name
    // after the cut to 80 characters.
    const bool usable = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_';
    });
    return usable ? name : std::string("localhost");
}

void WipeText(std::string& text) {
    // Writing through a volatile pointer keeps the compiler from dropping the zeros as dead stores
    // just before the text is cleared.
    volatile char* p = text.data();
    for (std::size_t i = 0; i < text.size(); ++i) p[i] = 0;
    text.clear();
}

// Owns the TLS context and connection, but not the socket under them. Either pointer may be null
// when the setup stopped halfway.
struct SmtpSession::Tls {
    SSL_CTX* ctx = nullptr;
    SSL* ssl = nullptr;
    ~Tls() {
        // Made only once the library's functions were there.
        const TlsFunctions* tls = TlsLibrary();
        // The connection goes before its context. SSL_shutdown still writes to the socket, so this
        // has to run while the socket is open.
        if (ssl) {
            tls->SSL_shutdown(ssl);
            tls->SSL_free(ssl);
        }
        if (ctx)
            tls->SSL_CTX_free(ctx);
    }
};

SmtpSession::SmtpSession(std::string host, std::string security, int port, std::string user,
                         std::string password, std::string authMethod, SmtpOptions options)
    : host_(std::move(host)),
      port_(port),
      user_(std::move(user)),
      password_(std::move(password)),
      authMethod_(std::move(authMethod)),
      options_(std::move(options)) {
    // Security is compared without case; anything unknown is refused rather than
    // sent in clear.
    std::string s = Upper(security);
    // An empty setting means plain TCP. An unknown one only clears securityKnown_ here, and
    // Connect reports it before a socket is opened.
    if (s.empty())
        s = "NONE";
    securityKnown_ = s == "NONE" || s == "SSL" || s == "TLS";
    security_ = s;
    // Zero or a negative timeout would leave the waits without a sensible limit, so both become 60
    // seconds.
    if (options_.timeoutSeconds <= 0)
        options_.timeoutSeconds = 60;
}

// A session still connected says QUIT first, and waiting for that reply can hold the destructor up
// for the timeout. CloseChannel may run twice: the second time it finds nothing open.
SmtpSession::~SmtpSession() {
    Disconnect();
    CloseChannel();
    WipeText(password_);
}

// Returns 0, the result for failed, so that callers can set the key and leave in one statement.
int SmtpSession::Fail(const char* key) {
    errorKey_ = key;
    return 0;
}

// TLS is taken down before the socket, as its goodbye goes over that socket. Waiting bytes are
// dropped so that a later connection can't take them for its greeting. The error key and last
// reply stay, so callers can close first and report afterwards.
void SmtpSession::CloseChannel() {
    tls_.reset();
    if (socket_ != net::kNoSocket) {
        net::ShutdownAndClose(socket_);
        socket_ = net::kNoSocket;
    }
    pending_.clear();
    connected_ = false;
}

// Goes over TLS once there is a TLS connection and over the bare socket before that, so the
// dialogue code is the same for both. True means all bytes were handed over.
bool SmtpSession::Write(std::string_view bytes) {
    if (tls_ && tls_->ssl) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            // SSL_write takes an int length, so large mails go in pieces of at most 1 MiB. With
            // 2.5 MiB to send, the pieces are 1, 1 and 0.5 MiB if each is taken whole.
            int n = TlsLibrary()->SSL_write(tls_->ssl, bytes.data() + done,
                              static_cast<int>(std::min<std::size_t>(bytes.size() - done, 1 << 20)));
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }
    return net::SendAll(socket_, bytes.data(), bytes.size());
}

// Starts with the bytes left over from the last read, then receives until ReplyEnd finds a whole
// reply. A result of 0 has several causes: timedOut_ tells a timeout, an empty reply_ a lost
// connection, and a filled reply_ a reply without a code or one over the limit. On a timeout the
// part already received is dropped.
int SmtpSession::ReadReply() {
    timedOut_ = false;
    code_ = 0;
    reply_.clear();
    std::string data = std::move(pending_);
    pending_.clear();
    std::size_t end;
    char buffer[16384];
    while ((end = ReplyEnd(data)) == std::string::npos) {
        if (data.size() > kReplyLimit) {
            // No server sends a reply this long: the connection is not usable.
            reply_ = data.substr(0, kReplyKeep);
            return 0;
        }
        // Bytes OpenSSL has already decrypted no longer show on the socket. Waiting for the socket
        // then could time out although the rest of the reply is there.
        bool buffered = tls_ && tls_->ssl && TlsLibrary()->SSL_pending(tls_->ssl) > 0;
        if (!buffered) {
            // The timeout holds for each wait, not for the whole reply, so a server sending slowly
            // but steadily can take longer.
            net::WaitResult wait = net::WaitReadable(socket_, options_.timeoutSeconds * 1000);
            if (wait == net::WaitResult::TimedOut) {
                timedOut_ = true;
                return 0;
            }
            if (wait != net::WaitResult::Ready)
                return 0;
        }
        long n;
        if (tls_ && tls_->ssl) {
            int r = TlsLibrary()->SSL_read(tls_->ssl, buffer, sizeof buffer);
            if (r <= 0 && TlsLibrary()->SSL_get_error(tls_->ssl, r) == SSL_ERROR_WANT_READ)
                continue;  // a record without data (a ticket, say)
            n = r;
        } else {
            n = net::ReceiveSome(socket_, buffer, sizeof buffer);
        }
        if (n <= 0)
            return 0;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    // Only the kept text is cut to kReplyKeep. What follows the reply's real end goes to pending_,
    // so no bytes of a long reply are mistaken for the next one.
    reply_ = data.substr(0, std::min(end, kReplyKeep));
    pending_ = data.substr(end);
    // Without three leading digits the code stays 0, which no row expects, so Check fails.
    if (reply_.size() >= 3 && std::isdigit(static_cast<unsigned char>(reply_[0])) &&
        std::isdigit(static_cast<unsigned char>(reply_[1])) &&
        std::isdigit(static_cast<unsigned char>(reply_[2])))
        code_ = (reply_[0] - '0') * 100 + (reply_[1] - '0') * 10 + (reply_[2] - '0');
    return code_;
}

// Judges the last reply without reading. A 550 where 250 is expected leaves "550:SMTP server
// error" and gives 0; a 421 where 220 is expected leaves "421:SMTP server not available" and gives
// 2.
int SmtpSession::Check(Row row) {
    const RowText& expected = kRows[row];
    if (code_ == expected.code)
        return 1;
    errorKey_ = std::to_string(code_) + ":" + expected.text;
    return code_ >= 400 && code_ < 500 ? 2 : 0;
}

int SmtpSession::ReadAndCheck(Row row) {
    // A 0 with some text in reply_ falls through to Check, which reports it as code 0 with the
    // row's text.
    if (ReadReply() == 0) {
        if (timedOut_)
            return Fail("SERVER_DIDNOT_RESPOND");
        if (reply_.empty())
            return Fail("SOCKET_ERROR");
    }
    return Check(row);
}

// Resolves the host, then opens and connects the socket. On failure no socket is left open, so
// Connect can return at once.
int SmtpSession::ConnectSocket() {
    if (!net::StartSocketLayer())
        return Fail("UNABLE_TO_CREATE_SOCKET");
    net::ResolvedHost resolved = net::ResolveHostName(host_);
    net::StopSocketLayer();
    if (resolved.status != net::ResolveStatus::Found)
        return Fail("UNABLE_TO_CONNECT_TO_SERVER");
    socket_ = net::CreateTcpSocket();
    if (socket_ == net::kNoSocket)
        return Fail("UNABLE_TO_CREATE_SOCKET");
    // Set before connecting, as timeoutSeconds is meant to bound the connect too.
    net::SetSocketTimeouts(socket_, options_.timeoutSeconds * 1000);
    // The range is tested before the cast to 16 bits, which would turn 65561 into port 25.
    if (port_ <= 0 || port_ > 65535 ||
        !net::ConnectTo(socket_, resolved.address, static_cast<std::uint16_t>(port_))) {
        CloseChannel();
        return Fail("UNABLE_TO_CONNECT_TO_SERVER");
    }
    return 1;
}

// Puts TLS on the connected socket, either right after connecting or after STARTTLS. On failure
// the context stays in tls_ until the caller's CloseChannel.
bool SmtpSession::StartTlsOnSocket() {
    const TlsFunctions* openssl = TlsLibrary();
    if (openssl == nullptr) {
        errorKey_ = "SECURITY_NOT_SUPPORTED";
        return false;
    }
    tls_ = std::make_unique<Tls>();
    tls_->ctx = openssl->SSL_CTX_new(openssl->TLS_client_method());
    if (!tls_->ctx)
        return false;
    // Setting the lowest version is a macro over SSL_CTX_ctrl in OpenSSL, so the loaded function
    // is called with the macro's arguments. Nothing below TLS 1.2 is agreed on.
    openssl->SSL_CTX_ctrl(tls_->ctx, SSL_CTRL_SET_MIN_PROTO_VERSION, TLS1_2_VERSION, nullptr);
    openssl->SSL_CTX_set_default_verify_paths(tls_->ctx);
    // The CA file adds to the system's roots and doesn't replace them. If it is set but can't be
    // loaded, the connection is given up.
    if (!options_.caFile.empty() &&
        openssl->SSL_CTX_load_verify_locations(tls_->ctx, options_.caFile.c_str(), nullptr) != 1) {
        openssl->ERR_clear_error();
        errorKey_ = "CERTIFICATE_NOT_TRUSTED";
        return false;
    }
    // A TLS client in OpenSSL goes on with an unverified certificate by default; this makes the
    // handshake fail instead.
    openssl->SSL_CTX_set_verify(tls_->ctx, SSL_VERIFY_PEER, nullptr);
    tls_->ssl = openssl->SSL_new(tls_->ctx);
    if (!tls_->ssl)
        return false;
    // An address is compared with the certificate's IP entries and a name with its host names. The
    // server name extension may carry only names, so it is sent in the second case alone.
    bool isAddress = net::ParseDottedAddress(host_).has_value();
    X509_VERIFY_PARAM* param = openssl->SSL_get0_param(tls_->ssl);
    if (isAddress) {
        openssl->X509_VERIFY_PARAM_set1_ip_asc(param, host_.c_str());
    } else {
        openssl->SSL_ctrl(tls_->ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name,
                          const_cast<char*>(host_.c_str()));
        // A wildcard counts only as a whole label, so "mx*" in front of the first dot does not
        // match.
        openssl->X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
        openssl->SSL_set1_host(tls_->ssl, host_.c_str());
    }
    // The names to check must be set before the handshake starts. SSL_set_fd leaves the socket
    // ours, so freeing the TLS connection doesn't close it.
    openssl->SSL_set_fd(tls_->ssl, socket_);
    if (openssl->SSL_connect(tls_->ssl) != 1) {
        // The verify result has to be read before the connection is freed. It tells a refused
        // certificate, a wrong host name included, from other handshake failures.
        long verify = openssl->SSL_get_verify_result(tls_->ssl);
        errorKey_ = verify != X509_V_OK ? "CERTIFICATE_NOT_TRUSTED" : "UNABLE_TO_CONNECT_TO_SERVER";
        // Old entries in the thread's OpenSSL error queue could mislead a later SSL_get_error.
        openssl->ERR_clear_error();
        openssl->SSL_free(tls_->ssl);  // no shutdown on a connection that never came up
        // Null keeps the destructor of Tls from freeing it again.
        tls_->ssl = nullptr;
        return false;
    }
    return true;
}

// Opens the socket, starts TLS at once for "SSL", greets and logs in. connected_ is set only after
// all of that, so a session that failed halfway is closed without QUIT and Send refuses to use it.
// An open session is kept as it is.
int SmtpSession::Connect() {
    if (connected_)
        return 1;
    if (!securityKnown_)
        return Fail("SECURITY_NOT_SUPPORTED");
    if (!ConnectSocket())
        return 0;
    if (security_ == "SSL" && !StartTlsOnSocket()) {
        CloseChannel();
        return 0;
    }
    int r = Greet();
    if (r != 1) {
        CloseChannel();
        return r;
    }
    r = Authenticate();
    if (r != 1) {
        CloseChannel();
        return r;
    }
    connected_ = true;
    return 1;
}

// Reads the server's greeting, sends EHLO and, for "TLS", upgrades the connection. Other failures
// of the greeting are reported as no response, while a 4xx keeps its code and gives 2.
int SmtpSession::Greet() {
    if (ReadReply() == 0 && timedOut_)
        return Fail("SERVER_DIDNOT_RESPOND");
    int r = Check(kRow220);
    if (r == 0)
        return Fail("SERVER_DIDNOT_RESPOND");
    if (r == 2)
        return 2;
    const std::string ehlo = "EHLO " + EhloName(net::LocalHostName()) + "\r\n";
    if (!Write(ehlo))
        return Fail("SOCKET_ERROR");
    if ((r = ReadAndCheck(kRow250)) != 1)
        return r;
    ehlo_ = reply_;
    if (security_ != "TLS")
        return 1;
    // Only an offered STARTTLS upgrades; a server without it gets no login in clear.
    bool offered = false;
    for (std::size_t start = 0; start < ehlo_.size();) {
        std::size_t eol = ehlo_.find('\n', start);
        std::string line = ehlo_.substr(start, eol == std::string::npos ? std::string::npos : eol - start);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        // The first four characters are the code and its "-" or blank: "250-STARTTLS" leaves
        // "STARTTLS". The rest of the line has to match whole.
        if (line.size() > 4 && EqualsNoCase(line.substr(4), "STARTTLS"))
            offered = true;
        if (eol == std::string::npos)
            break;
        start = eol + 1;
    }
    if (!offered)
        return Fail("STARTTLS_NOT_OFFERED");
    if (!Write("STARTTLS\r\n"))
        return Fail("SOCKET_ERROR");
    ReadReply();
    // The key is the same for each refusal; only the result tells a 4xx, worth another try, from
    // the rest.
    if (code_ != 220) {
        Fail("SERVER_DIDNOT_RESPOND");
        return code_ >= 400 && code_ < 500 ? 2 : 0;
    }
    // Bytes before the handshake would be read as if they came over TLS.
    if (!pending_.empty() || net::CheckIdleSocket(socket_) != net::IdleState::Quiet)
        return Fail("UNABLE_TO_CONNECT_TO_SERVER");
    if (!StartTlsOnSocket())
        return 0;
    // The server forgets what was said before the handshake, so EHLO has to be repeated over TLS
    // before the login.
    if (!Write(ehlo))
        return Fail("SOCKET_ERROR");
    return ReadAndCheck(kRow250);
}

// Without a method there is no login, which is accepted only for "NONE". Otherwise the server must
// answer the AUTH command with 334 before user or password is sent.
int SmtpSession::Authenticate() {
    bool secure = security_ != "NONE";
    if (authMethod_.empty())
        return secure ? Fail("AUTH_REQUIRED") : 1;
    bool login = EqualsNoCase(authMethod_, "LOGIN");
    if (!login && !EqualsNoCase(authMethod_, "PLAIN"))
        return Fail("AUTH_NOT_SUPPORTED");
    if (user_.empty())
        return Fail("AUTH_USER_MISSING");
    if (!Write(login ? "AUTH LOGIN\r\n" : "AUTH PLAIN\r\n"))
        return Fail("SOCKET_ERROR");
    ReadReply();
    if (code_ != 334)
        return Fail("AUTH_NOT_SUPPORTED");
    std::string line;
    bool ok;
    if (login) {
        line = Base64Encode(user_) + "\r\n";
        // LOGIN takes two rounds: the user name is answered with 334, the password with 235.
        ok = Write(line) && ReadReply() == 334;
        WipeText(line);
        if (ok) {
            line = Base64Encode(password_) + "\r\n";
            ok = Write(line) && ReadReply() == 235;
        }
    } else {
        std::string plain;
        // Room for both texts and the two zero bytes, 6 for "ab" and "cd". Growing later would
        // move the text and leave an unwiped piece of the password in freed memory.
        plain.reserve(user_.size() + password_.size() + 2);
        // PLAIN is an authorisation identity, the user and the password, parted by zero bytes. The
        // first is left empty, so the text starts with one. Appending a char is needed, as a "\0"
        // literal would add nothing.
        plain += '\0';
        plain += user_;
        plain += '\0';
        plain += password_;
        line = Base64Encode(plain) + "\r\n";
        WipeText(plain);
        ok = Write(line) && ReadReply() == 235;
    }
    WipeText(line);
    if (!ok)
        return timedOut_ ? Fail("SERVER_DIDNOT_RESPOND") : Fail("AUTH_FAILED");
    return 1;
}

// Runs one mail through MAIL FROM, RCPT TO and DATA. A failure leaves the channel open; Disconnect
// or the destructor closes it.
int SmtpSession::Send(MimeMessage& message) {
    if (!connected_)
        return Fail("MUST_BE_CONNECTED");
    const auto& to = message.Recipients(kRecipientTo);
    if (to.empty())
        return Fail("NO_RECIPIENTS");
    if (!IsCleanAddress(message.fromAddress))
        return Fail("IDE_WRONG_FROM");
    // Header and Body are built here and must not be read earlier. The Date line gets the moment
    // of sending.
    message.Format(static_cast<long long>(std::time(nullptr)));
    if (!Write("MAIL FROM:<" + message.fromAddress + ">\r\n"))
        return Fail("SOCKET_ERROR");
    int r = ReadAndCheck(kRow250);
    if (r == 2)
        return 2;
    // ReadAndCheck has already set the key for a timeout, so that one is kept. Other failures get
    // the general key in place of the server's code.
    if (r == 0)
        return timedOut_ ? 0 : Fail("SEND_MAIL_FAILED");
    int accepted = 0, refused = 0;
    for (const Recipient& rcpt : to) {
        if (!Write("RCPT TO:<" + rcpt.address + ">\r\n"))
            return Fail("SOCKET_ERROR");
        ReadReply();
        if (timedOut_)
            return Fail("SERVER_DIDNOT_RESPOND");
        // 251 also accepts: the server will forward the mail. A 4xx is counted on neither side.
        // Replies 250 and 550 let the mail go on, 550 alone stops it.
        if (code_ == 250 || code_ == 251)
            ++accepted;
        else if (code_ < 400 || code_ >= 500)
            ++refused;
    }
    if (refused > 0 && accepted == 0)
        return Fail("FAIL_ALL_RECIPIENTS");
    // Replies for Cc and Bcc don't decide about the mail, but they must be read. Otherwise the
    // answer to DATA would be taken from one of them.
    for (RecipientKind kind : {kRecipientCc, kRecipientBcc}) {
        for (const Recipient& rcpt : message.Recipients(kind)) {
            if (!Write("RCPT TO:<" + rcpt.address + ">\r\n"))
                return Fail("SOCKET_ERROR");
            ReadReply();
            if (timedOut_)
                return Fail("SERVER_DIDNOT_RESPOND");
        }
    }
    if (!Write("DATA\r\n"))
        return Fail("SOCKET_ERROR");
    r = ReadAndCheck(kRow354);
    if (r != 1)
        return r == 2 ? 2 : timedOut_ ? 0 : Fail("SEND_MAIL_FAILED");
    // Header and body are stuffed as one text, before the closing dot is added, or that dot would
    // be doubled too.
    std::string data = DotStuff(message.Header() + message.Body());
    // The closing dot needs a line of its own: "Hi" goes out as "Hi\r\n.\r\n". The size test comes
    // first because size() - 2 would wrap around on a shorter text and compare would throw.
    if (data.size() < 2 || data.compare(data.size() - 2, 2, "\r\n") != 0)
        data += "\r\n";
    data += ".\r\n";
    if (!Write(data))
        return Fail("SOCKET_ERROR");
    r = ReadAndCheck(kRow250);
    if (r != 1)
        return r == 2 ? 2 : timedOut_ ? 0 : Fail("SEND_MAIL_FAILED");
    return 1;
}

int SmtpSession::Disconnect() {
    if (!connected_)
        return 1;
    // The reply to QUIT is read but not judged, as the mail has been settled by then.
    if (Write("QUIT\r\n"))
        ReadReply();
    CloseChannel();
    return 1;
}

}  // namespace vorla::mail
