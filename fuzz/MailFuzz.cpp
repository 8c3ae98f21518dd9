// What mail reads from outside: an SMTP server's replies (any bytes, cut
// anywhere, without an end), and the addresses, names and texts a user or a
// printout hands the MIME writer. A bad reply ends the session with a key,
// never a read past the data; the writer never splits a character.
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

// Plays the server: answers the connection with the fuzzed bytes, then closes.
void RunSession(const std::string& serverBytes, mail::MimeMessage& message, const std::string& auth) {
    net::LoopbackListener listener;
    if (!listener.Open())
        return;
    std::thread server([&] {
        net::SocketHandle peer = listener.Accept();
        if (peer == net::kNoSocket)
            return;
        net::SendAll(peer, serverBytes.data(), serverBytes.size());
        net::ShutdownAndClose(peer);
    });
    {
        mail::SmtpOptions options;
        options.timeoutSeconds = 1;
        mail::SmtpSession session("127.0.0.1", "NONE", listener.Port(), auth.empty() ? "" : "user",
                                  auth.empty() ? "" : "secret", auth, options);
        if (session.Connect() == 1)
            session.Send(message);
        session.Disconnect();
        FUZZ_CHECK(session.LastReply().size() <= mail::SmtpSession::kReplyKeep);
    }
    listener.Wake();
    server.join();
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
