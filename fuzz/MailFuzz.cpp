// What mail reads from outside: an SMTP server's replies (any bytes, cut
// anywhere, without an end), and the addresses, names and texts a user or a
// printout hands the MIME writer. A bad reply ends the session with a key,
// never a read past the data; the writer never splits a character.
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FuzzSupport.h"
#include "platform/net/Socket.h"
#include "print/mail/MimeMessage.h"
#include "print/mail/SmtpSession.h"

namespace net = vorla::platform::net;
namespace mail = vorla::mail;

namespace {

// Plays the server, one listener and thread for the whole run: answers each
// connection with the bytes of the input that made it, then closes.
class Server {
  public:
    Server() {
        if (!listener_.Open())
            std::abort();
        thread_ = std::thread([this] { Serve(); });
    }
    ~Server() {
        listener_.Wake();
        thread_.join();
    }
    std::uint16_t Port() const { return listener_.Port(); }

    // The bytes the next connection is answered with.
    void Expect(const std::string& bytes) {
        std::lock_guard<std::mutex> lock(mutex_);
        bytes_ = bytes;
        ++expected_;
    }
    // Waits until the connection of the last Expect was answered and closed,
    // so that the next input's connection never meets this one's bytes. A
    // session that never connected leaves nothing to wait for.
    void Finish() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!served_.wait_for(lock, std::chrono::seconds(3), [this] { return answered_ >= expected_; })) {
            // A connection never made: the next one is answered with the next bytes.
            answered_ = expected_;
        }
    }

  private:
    void Serve() {
        for (;;) {
            net::SocketHandle peer = listener_.Accept();
            if (peer == net::kNoSocket)
                return;
            std::string bytes;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                bytes = bytes_;
            }
            net::SendAll(peer, bytes.data(), bytes.size());
            net::ShutdownAndClose(peer);
            {
                std::lock_guard<std::mutex> lock(mutex_);
                ++answered_;
            }
            served_.notify_all();
        }
    }

    net::LoopbackListener listener_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable served_;
    std::string bytes_;
    long long expected_ = 0;
    long long answered_ = 0;
};

void RunSession(const std::string& serverBytes, mail::MimeMessage& message, const std::string& auth) {
    static Server server;
    server.Expect(serverBytes);
    {
        mail::SmtpOptions options;
        options.timeoutSeconds = 1;
        mail::SmtpSession session("127.0.0.1", "NONE", server.Port(), auth.empty() ? "" : "user",
                                  auth.empty() ? "" : "secret", auth, options);
        if (session.Connect() == 1)
            session.Send(message);
        session.Disconnect();
        FUZZ_CHECK(session.LastReply().size() <= mail::SmtpSession::kReplyKeep);
    }
    server.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int what = in.ConsumeIntegralInRange(0, 1);
    if (what == 0) {
        const std::string list = in.ConsumeRandomLengthString(300);
        const std::string text = in.ConsumeRandomLengthString(600);
        const std::size_t cut = in.ConsumeIntegralInRange<std::size_t>(0, 80);
        std::vector<mail::Recipient> recipients;
        (void)mail::ParseRecipients(list, recipients);
        for (const auto& r : recipients) (void)mail::IsCleanAddress(r.address);
        FUZZ_CHECK(mail::CutAtCharacter(text, cut).size() <= cut);
        (void)mail::EncodeHeaderWords(text, cut);
        (void)mail::WrapLines(mail::NormaliseLines(text));
        mail::MimeMessage message;
        message.fromAddress = "desk@example.org";
        message.subject = text.substr(0, 120);
        message.senderName = list.substr(0, 40);
        message.bodyText = text;
        (void)message.AddRecipients(list, mail::kRecipientTo);
        message.Format(in.ConsumeIntegral<std::int32_t>());
        return 0;
    }
    const bool login = in.ConsumeBool();
    const std::string serverBytes = in.ConsumeRemainingBytesAsString();
    mail::MimeMessage message;
    message.fromAddress = "desk@example.org";
    message.subject = "Notice";
    message.bodyText = "Your items are due.\r\n.\r\n";
    (void)message.AddRecipients("reader@example.org", mail::kRecipientTo);
    message.Format(0);
    RunSession(serverBytes, message, login ? "LOGIN" : "");
    return 0;
}
