/*
 * Plays a mail conversation from a script and notes what the client did. Start loads the
 * certificate when TLS is wanted, opens the listener and starts a thread, where Serve takes
 * connections one after another and Handle answers each command by command. Handle asks Reply for
 * most answers, so a scripted reply can take the place of the usual one. The record is shared with
 * the test's thread and guarded by mutex_; ctx_ is set before the thread starts and freed after it
 * ends.
 */
#include "tests/support/SmtpPeer.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <cctype>
#include <cstdlib>
#include <fstream>

namespace vorla::test {

namespace net = platform::net;

namespace {

std::string DecodeBase64(const std::string& in) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char c : in) {
        std::size_t p = alphabet.find(c);
        // Padding and anything else outside the alphabet is skipped, not refused.
        if (p == std::string::npos)
            continue;
        value = (value << 6) | static_cast<unsigned>(p);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

}  // namespace

// One client connection, plain while ssl is null and through TLS once Accept has set it. It owns
// both the socket and the SSL object.
struct SmtpPeer::Conn {
    int socket = -1;
    SSL* ssl = nullptr;
    std::string buffer;
    ~Conn() {
        if (ssl) {
            // The TLS goodbye still needs the socket, so the socket is closed last.
            SSL_shutdown(ssl);
            SSL_free(ssl);
        }
        if (socket >= 0)
            net::ShutdownAndClose(socket);
    }
    // A \x01 in the bytes splits them into separate sends.
    bool Send(const std::string& text) {
        std::size_t start = 0, mark;
        while ((mark = text.find('\x01', start)) != std::string::npos) {
            if (!SendRaw(text.substr(start, mark - start)))
                return false;
            start = mark + 1;
        }
        return SendRaw(text.substr(start));
    }
    bool SendRaw(const std::string& bytes) {
        // SSL_write has no defined result for zero bytes, and Send passes an empty piece when the
        // text is empty or a \x01 stands at its end.
        if (ssl)
            return bytes.empty() || SSL_write(ssl, bytes.data(), static_cast<int>(bytes.size())) > 0;
        return net::SendAll(socket, bytes.data(), bytes.size());
    }
    // Gives one line without its CRLF. Bytes read past it stay in buffer for the next call; an
    // unfinished line at the end of the connection is not delivered.
    bool ReadLine(std::string& line) {
        while (true) {
            std::size_t eol = buffer.find("\r\n");
            if (eol != std::string::npos) {
                line = buffer.substr(0, eol);
                buffer.erase(0, eol + 2);
                return true;
            }
            char chunk[4096];
            long n = ssl ? SSL_read(ssl, chunk, sizeof chunk) : net::ReceiveSome(socket, chunk, sizeof chunk);
            if (n <= 0)
                return false;
            buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    bool Accept(SSL_CTX* ctx) {
        ssl = SSL_new(ctx);
        SSL_set_fd(ssl, socket);
        return SSL_accept(ssl) == 1;
    }
};

SmtpPeer::SmtpPeer(SmtpPeerScript script) : script_(std::move(script)) {}

// The thread uses the listener and ctx_, so both outlive the join. Serve returns only between
// conversations, so one still open has to end before the join does.
SmtpPeer::~SmtpPeer() {
    listener_.Wake();
    if (thread_.joinable())
        thread_.join();
    listener_.Close();
    if (ctx_)
        SSL_CTX_free(static_cast<SSL_CTX*>(ctx_));
}

// False when the certificate or key does not load or the listener does not open; no thread runs
// then.
bool SmtpPeer::Start() {
    if (script_.security != SmtpPeerScript::Plain) {
        SSL_CTX* ctx = SSL_CTX_new(TLS_server_method());
        if (!ctx || SSL_CTX_use_certificate_chain_file(ctx, script_.certFile.c_str()) != 1 ||
            SSL_CTX_use_PrivateKey_file(ctx, script_.keyFile.c_str(), SSL_FILETYPE_PEM) != 1) {
            if (ctx)
                SSL_CTX_free(ctx);
            return false;
        }
        ctx_ = ctx;
    }
    if (!listener_.Open())
        return false;
    thread_ = std::thread([this] { Serve(); });
    return true;
}

SmtpPeerRecord SmtpPeer::Record() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return record_;
}

void SmtpPeer::Serve() {
    while (true) {
        int socket = listener_.Accept();
        if (socket == net::kNoSocket)
            return;
        Conn conn;
        conn.socket = socket;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Counted before Handle, so a client whose TLS handshake fails still counts.
            ++record_.connections;
        }
        Handle(conn);
        // OpenSSL keeps its error queue per thread, and all connections share this one; errors
        // left by Handle must not be read as the next client's.
        ERR_clear_error();
    }
}

// Takes the next scripted reply for the verb and removes it, so two "RCPT" entries answer the
// first two recipients and the third gets the usual reply. The queues last across connections.
std::string SmtpPeer::Reply(const std::string& verb, const std::string& usual) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = script_.replies.find(verb);
    if (it == script_.replies.end() || it->second.empty())
        return usual;
    std::string reply = it->second.front();
    it->second.erase(it->second.begin());
    return reply;
}

// Holds one conversation until QUIT, a failed handshake or a lost connection; the caller's Conn
// then closes the socket.
void SmtpPeer::Handle(Conn& conn) {
    SSL_CTX* ctx = static_cast<SSL_CTX*>(ctx_);
    if (script_.security == SmtpPeerScript::Tls && !conn.Accept(ctx))
        return;
    if (script_.greeting.empty()) {
        std::string ignored;
        conn.ReadLine(ignored);  // silence until the client gives up
        return;
    }
    for (const std::string& piece : script_.greeting)
        if (!conn.Send(piece))
            return;
    bool tls = script_.security == SmtpPeerScript::Tls;
    SmtpPeerMessage message;
    std::string line;
    while (conn.ReadLine(line)) {
        std::string verb = line.substr(0, line.find(' '));
        for (char& c : verb) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Noted before the reply goes out, so a client that has its answer finds the command
            // in the record. Login answers and message lines are read further down and do not
            // appear here.
            record_.commands.push_back(line);
        }
        if (verb == "EHLO") {
            std::string usual = "250-peer\r\n250-AUTH PLAIN LOGIN\r\n";
            // Offered only while the connection is still plain.
            if (script_.security == SmtpPeerScript::StartTls && !tls && script_.offerStartTls)
                usual += "250-STARTTLS\r\n";
            usual += "250 8BITMIME\r\n";
            conn.Send(Reply(verb, usual));
        } else if (verb == "STARTTLS") {
            std::string reply = Reply(verb, "220 go ahead\r\n");
            conn.Send(reply + script_.afterStartTls);
            // A scripted refusal leaves the connection plain and the conversation goes on.
            if (reply.rfind("220", 0) != 0)
                continue;
            if (!conn.Accept(ctx))
                return;
            tls = true;
            // Plain bytes that arrived along with the STARTTLS line must not be taken for commands
            // sent under TLS.
            conn.buffer.clear();
            std::lock_guard<std::mutex> lock(mutex_);
            record_.tlsUp = true;
        } else if (verb == "AUTH") {
            std::string mech = line.size() > 5 ? line.substr(5) : "";
            for (char& c : mech) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            {
                std::lock_guard<std::mutex> lock(mutex_);
                record_.authMechanisms.push_back(mech);
            }
            std::string reply = Reply(verb, "334 \r\n");
            conn.Send(reply);
            if (reply.rfind("334", 0) != 0)
                continue;
            std::string user, password, answer;
            // LOGIN sends name and password as two answers; every other mechanism is read as
            // PLAIN, with both in one.
            if (mech == "LOGIN") {
                if (!conn.ReadLine(answer))
                    return;
                user = DecodeBase64(answer);
                conn.Send("334 UGFzc3dvcmQ6\r\n");
                if (!conn.ReadLine(answer))
                    return;
                password = DecodeBase64(answer);
            } else {
                if (!conn.ReadLine(answer))
                    return;
                std::string plain = DecodeBase64(answer);
                // PLAIN is an identity, the user and the password with a zero byte between them.
                // For "\0ann\0pw" a is 0 and b is 4, so the user is the 3 characters from 1 and
                // the password starts at 5. Without two zero bytes both stay empty.
                std::size_t a = plain.find('\0');
                std::size_t b = a == std::string::npos ? a : plain.find('\0', a + 1);
                if (b != std::string::npos) {
                    user = plain.substr(a + 1, b - a - 1);
                    password = plain.substr(b + 1);
                }
            }
            bool ok = user == script_.user && password == script_.password;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                record_.authenticated = ok;
                record_.authUser = user;
                record_.authPassword = password;
            }
            conn.Send(ok ? "235 ok\r\n" : "535 no\r\n");
        } else if (verb == "MAIL") {
            // A new MAIL drops the sender and recipients gathered so far. The address is what
            // stands between the brackets: "MAIL FROM:<ann> SIZE=9" gives "ann", and "<>" gives an
            // empty sender.
            message = SmtpPeerMessage{};
            std::size_t lt = line.find('<'), gt = line.rfind('>');
            if (lt != std::string::npos && gt != std::string::npos && gt > lt)
                message.mailFrom = line.substr(lt + 1, gt - lt - 1);
            conn.Send(Reply(verb, "250 ok\r\n"));
        } else if (verb == "RCPT") {
            std::string reply = Reply(verb, "250 ok\r\n");
            std::size_t lt = line.find('<'), gt = line.rfind('>');
            // A recipient refused by the script is left out of the message.
            if (reply.rfind("250", 0) == 0 && lt != std::string::npos && gt != std::string::npos && gt > lt)
                message.recipients.push_back(line.substr(lt + 1, gt - lt - 1));
            conn.Send(reply);
        } else if (verb == "DATA") {
            std::string reply = Reply(verb, "354 go on\r\n");
            conn.Send(reply);
            if (reply.rfind("354", 0) != 0)
                continue;
            std::string data;
            while (conn.ReadLine(line) && line != ".") {
                // A client doubles a dot that begins a line, so "..x" was ".x"; a single "." has
                // already ended the loop.
                if (!line.empty() && line[0] == '.')
                    line.erase(0, 1);
                data += line + "\r\n";
            }
            message.data = data;
            // "END" is no SMTP command but the script's key for the reply after the message text;
            // anything other than a 250 keeps the message out of the record.
            std::string end = Reply("END", "250 queued\r\n");
            if (end.rfind("250", 0) == 0) {
                std::lock_guard<std::mutex> lock(mutex_);
                record_.messages.push_back(message);
            }
            conn.Send(end);
        } else if (verb == "QUIT") {
            conn.Send("221 bye\r\n");
            return;
        } else {
            conn.Send(Reply(verb, "250 ok\r\n"));
        }
    }
}

// The folder must exist and openssl must be on the PATH. True only when every command succeeded,
// as && stops at the first failure.
bool MakeTestCertificates(const std::string& dir) {
    const std::string d = "'" + dir + "'";
    // The temporary stream closes at the end of the statement, so the file is complete before
    // openssl reads it.
    std::ofstream(dir + "/ext.cnf") << "subjectAltName=DNS:localhost,IP:127.0.0.1\n";
    std::ofstream(dir + "/wrong.cnf") << "subjectAltName=DNS:elsewhere.example\n";
    auto ca = [&](const std::string& name) {
        return "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2 -subj "
               "/CN=" +
               name + " -keyout " + d + "/" + name + ".key -out " + d + "/" + name + ".pem";
    };
    // Both server certificates are signed by ca, so the wrong one differs in its host name and not
    // in its issuer.
    auto leaf = [&](const std::string& name, const std::string& ext) {
        return "openssl req -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -subj /CN=" + name +
               " -keyout " + d + "/" + name + ".key -out " + d + "/" + name +
               ".csr && openssl x509 -req -in " + d + "/" + name + ".csr -CA " + d + "/ca.pem -CAkey " + d +
               "/ca.key -CAcreateserial -days 2 -extfile " + d + "/" + ext + " -out " + d + "/" + name +
               ".pem";
    };
    std::string command = "(" + ca("ca") + " && " + ca("other-ca") + " && " + leaf("server", "ext.cnf") +
                          " && " + leaf("wrong", "wrong.cnf") + ") >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

}  // namespace vorla::test
