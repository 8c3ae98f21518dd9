#pragma once
// Carries one MimeMessage to an SMTP server: connect, greet, log in, name the sender
// and the recipients, send the data, quit. Security "NONE" speaks plain TCP, "SSL"
// TLS from the first byte, "TLS" plain TCP upgraded with STARTTLS. The server's
// certificate is always checked against the system's trusted roots or the CA file of
// the options, and against the host name (or address) the session was given.
// Results: 1 done, 0 failed, 2 failed for now (a 4xx reply: worth another try).
// Failures leave a message key in GetErrorKey; replies checked against an expected
// code give "<code>:<text>".
#include <memory>
#include <string>
#include <string_view>

#include "print/mail/MimeMessage.h"

namespace vorla::mail {

// The name EHLO gives for this workstation: its host name, at most 80 characters, or
// "localhost" when it has none that could stand on the command line.
std::string EhloName(std::string_view hostName);

struct SmtpOptions {
    std::string caFile;       // extra trusted roots (PEM), e.g. a local CA
    int timeoutSeconds = 60;  // every connect, read and write
};

class SmtpSession {
  public:
    static constexpr std::size_t kReplyKeep = 1023;
    static constexpr std::size_t kReplyLimit = 64 * 1024;

    SmtpSession(std::string host, std::string security, int port, std::string user, std::string password,
                std::string authMethod, SmtpOptions options = {});
    ~SmtpSession();
    SmtpSession(const SmtpSession&) = delete;
    SmtpSession& operator=(const SmtpSession&) = delete;

    int Connect();
    int Send(MimeMessage& message);
    int Disconnect();
    const std::string& GetErrorKey() const { return errorKey_; }
    // The last reply received, at most kReplyKeep bytes.
    const std::string& LastReply() const { return reply_; }

  private:
    struct Tls;
    enum Row { kRow250, kRow220, kRow354, kRow221, kRow334, kRow235 };

    int ConnectSocket();
    bool StartTlsOnSocket();
    int Greet();
    int Authenticate();
    bool Write(std::string_view bytes);
    // Reads one whole reply; its code, 0 when none came.
    int ReadReply();
    // 1 when the last reply has the row's code; else the key and 0 or 2.
    int Check(Row row);
    int ReadAndCheck(Row row);
    int Fail(const char* key);
    void CloseChannel();

    std::string host_;
    std::string security_;
    int port_;
    std::string user_;
    std::string password_;
    std::string authMethod_;
    SmtpOptions options_;
    std::string errorKey_ = "OK";
    std::string reply_;
    std::string pending_;  // bytes received after the last whole reply
    std::string ehlo_;     // the whole EHLO reply, for its capabilities
    int code_ = 0;
    bool timedOut_ = false;
    bool connected_ = false;
    bool securityKnown_ = true;
    int socket_ = -1;
    std::unique_ptr<Tls> tls_;
};

// Overwrites a secret before its memory is given back.
void WipeText(std::string& text);

}  // namespace vorla::mail
