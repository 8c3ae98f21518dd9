#pragma once
// A scripted SMTP server for tests: 127.0.0.1, a port the system picks, one
// connection at a time on its own thread. Speaks EHLO, AUTH PLAIN and LOGIN,
// MAIL, RCPT, DATA, RSET, QUIT and STARTTLS, plain, with TLS from the first
// byte, or upgraded; replies can be replaced per command to make faults.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/Socket.h"

namespace vorla::test {

struct SmtpPeerScript {
    enum Security { Plain, Tls, StartTls };
    Security security = Plain;
    bool offerStartTls = true;
    std::string certFile, keyFile;  // PEM, for Tls and StartTls
    // The greeting as pieces sent one after the other; no pieces: the peer stays silent.
    std::vector<std::string> greeting{"220 peer ready\r\n"};
    // Replies by command verb ("EHLO", "RCPT", ...), taken in order; when a verb's
    // queue is empty the usual reply is sent. A \x01 splits a reply into two sends.
    std::map<std::string, std::vector<std::string>> replies;
    std::string afterStartTls;  // bytes sent right after the 220 to STARTTLS
    std::string user = "staff", password = "secret";
};

struct SmtpPeerMessage {
    std::string mailFrom;
    std::vector<std::string> recipients;
    std::string data;  // as the reader sees it: dots unstuffed, without the end line
};

struct SmtpPeerRecord {
    int connections = 0;
    std::vector<std::string> commands;  // every command line as received
    std::vector<std::string> authMechanisms;
    bool authenticated = false;
    std::string authUser, authPassword;
    std::vector<SmtpPeerMessage> messages;
    bool tlsUp = false;
};

class SmtpPeer {
  public:
    explicit SmtpPeer(SmtpPeerScript script);
    ~SmtpPeer();
    SmtpPeer(const SmtpPeer&) = delete;
    SmtpPeer& operator=(const SmtpPeer&) = delete;

    bool Start();
    int Port() const { return listener_.Port(); }
    SmtpPeerRecord Record() const;

  private:
    struct Conn;
    void Serve();
    void Handle(Conn& conn);
    std::string Reply(const std::string& verb, const std::string& usual);

    SmtpPeerScript script_;
    platform::net::LoopbackListener listener_;
    std::thread thread_;
    mutable std::mutex mutex_;
    SmtpPeerRecord record_;
    void* ctx_ = nullptr;  // SSL_CTX
};

// Makes a throw-away CA and a server certificate for localhost and 127.0.0.1 in
// `dir` with the openssl command: ca.pem, server.pem, server.key; and a second,
// unrelated CA (other-ca.pem) and a certificate for another host (wrong.pem, wrong.key).
bool MakeTestCertificates(const std::string& dir);

}  // namespace vorla::test
