// The SMTP client against a real loopback peer: the three roads, logins, the
// certificate check, and the faults a server can make.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/net/ClientIdentity.h"
#include "platform/win/Clock.h"
#include "print/mail/MailJobs.h"
#include "print/mail/SmtpSession.h"
#include "support/SmtpPeer.h"
#include "support/TempDir.h"

using namespace vorla::mail;
using vorla::test::SmtpPeer;
using vorla::test::SmtpPeerScript;

namespace {

// Runs SmtpSession against a scripted loopback server and checks its result, its error key and
// what the server recorded. A test fills an SmtpPeerScript, starts the peer, then builds the
// session with the peer's port, so Start comes first; Connect follows and, where a letter is
// wanted, Send. Connect answers 1 for success, 0 for a lasting failure and 2 for a passing one.
// Certificates makes the key files once for the whole run, ScriptFor puts a pair of them into a
// script, and Letter builds the message the sending tests share.
class Certificates {
  public:
    // The static is built at the first call and lives until the program ends, so the files stay on
    // disk for every test that names them.
    static const Certificates& Get() {
        static Certificates certs;
        return certs;
    }
    std::string File(const char* name) const { return (dir_.path() / name).string(); }
    // Tests that need the files assert this first; otherwise a failed setup would look like a
    // failed TLS connection.
    bool ok = false;

  private:
    // Members are initialised before the constructor's body runs, so dir_ already exists here
    // although it is declared last.
    Certificates() { ok = vorla::test::MakeTestCertificates(dir_.path().string()); }
    vorla::test::TempDir dir_;
};

// cert is the base name shared by the ".pem" and ".key" files.
SmtpPeerScript ScriptFor(SmtpPeerScript::Security security, const char* cert = "server") {
    SmtpPeerScript s;
    s.security = security;
    s.certFile = Certificates::Get().File((std::string(cert) + ".pem").c_str());
    s.keyFile = Certificates::Get().File((std::string(cert) + ".key").c_str());
    return s;
}

MimeMessage Letter() {
    MimeMessage m;
    m.fromAddress = "desk@library.example";
    m.senderName = "Front Desk";
    m.subject = "Your loans";
    // The bare line ends and the lone dot are there to be converted and protected on the way out.
    m.bodyText = "Hello\n.\nbye";
    m.AddRecipients("Reader <reader@home.example>", kRecipientTo);
    return m;
}

// "ssl" stands in small letters here and in capitals in the certificate test, so both spellings
// have to be accepted.
const char* SecurityName(SmtpPeerScript::Security s) {
    return s == SmtpPeerScript::Plain ? "NONE" : s == SmtpPeerScript::Tls ? "ssl" : "TLS";
}

}  // namespace

TEST(SmtpSession, EveryRoadWithEveryLoginDeliversTheLetter) {
    ASSERT_TRUE(Certificates::Get().ok);
    for (auto security : {SmtpPeerScript::Plain, SmtpPeerScript::Tls, SmtpPeerScript::StartTls}) {
        for (const char* auth : {"", "PLAIN", "login"}) {
            if (security != SmtpPeerScript::Plain && auth[0] == 0)
                continue;  // a secure road needs a login
            SCOPED_TRACE(std::string(SecurityName(security)) + "/" + auth);
            SmtpPeer peer(ScriptFor(security));
            ASSERT_TRUE(peer.Start());
            SmtpSession session("localhost", SecurityName(security), peer.Port(), "staff", "secret", auth,
                                {Certificates::Get().File("ca.pem"), 5});
            ASSERT_EQ(session.Connect(), 1) << session.GetErrorKey();
            MimeMessage m = Letter();
            ASSERT_EQ(session.Send(m), 1) << session.GetErrorKey();
            session.Disconnect();
            auto rec = peer.Record();
            ASSERT_EQ(rec.messages.size(), 1u);
            EXPECT_EQ(rec.messages[0].mailFrom, "desk@library.example");
            EXPECT_EQ(rec.messages[0].recipients, std::vector<std::string>{"reader@home.example"});
            // The line ends have become CR LF, and the lone dot neither ended the letter early nor
            // arrived doubled.
            EXPECT_NE(rec.messages[0].data.find("\r\nHello\r\n.\r\nbye\r\n"), std::string::npos);
            EXPECT_EQ(rec.authenticated, auth[0] != 0);
            if (auth[0]) {  // mechanisms are compared without case
                // The table's small "login" is therefore expected in the record as "LOGIN".
                EXPECT_EQ(rec.authMechanisms, std::vector<std::string>{auth[0] == 'P' ? "PLAIN" : "LOGIN"});
            }
            // The flag stands for the upgrade by STARTTLS, so it stays false on the Tls road,
            // where the link is encrypted from the start.
            EXPECT_EQ(rec.tlsUp, security == SmtpPeerScript::StartTls);
        }
    }
}

TEST(SmtpSession, LongLoginsGoWhole) {
    SmtpPeerScript script;
    // PLAIN joins zero, user, zero and password: 1 + 90 + 1 + 100 = 192 bytes, or 256 characters
    // of base64. LOGIN sends the two apart, as 120 and 136 characters. Neither form may be cut or
    // wrapped.
    script.user = std::string(90, 'u');
    script.password = std::string(100, 'p');
    SmtpPeer peer(script);
    ASSERT_TRUE(peer.Start());
    for (const char* auth : {"PLAIN", "LOGIN"}) {
        SmtpSession session("127.0.0.1", "NONE", peer.Port(), script.user, script.password, auth);
        EXPECT_EQ(session.Connect(), 1) << auth << " " << session.GetErrorKey();
    }
    EXPECT_TRUE(peer.Record().authenticated);
}

TEST(SmtpSession, RefusedLoginsAndUnknownSettingsFailBeforeSending) {
    SmtpPeer peer(SmtpPeerScript{});
    ASSERT_TRUE(peer.Start());
    // Two rows have a wrong password, one has no user, one names a mechanism the client lacks, and
    // one has an unknown security word. Each has its own key, apart from the shared AUTH_FAILED.
    struct Case {
        const char* security;
        const char* user;
        const char* password;
        const char* auth;
        const char* key;
    } cases[] = {
        {"NONE", "staff", "wrong", "PLAIN", "AUTH_FAILED"},
        {"NONE", "staff", "wrong", "LOGIN", "AUTH_FAILED"},
        {"NONE", "", "", "PLAIN", "AUTH_USER_MISSING"},
        {"NONE", "staff", "secret", "CRAM-MD5", "AUTH_NOT_SUPPORTED"},
        {"maybe", "staff", "secret", "PLAIN", "SECURITY_NOT_SUPPORTED"},
    };
    for (const auto& c : cases) {
        SmtpSession session("127.0.0.1", c.security, peer.Port(), c.user, c.password, c.auth);
        EXPECT_EQ(session.Connect(), 0) << c.auth;
        EXPECT_EQ(session.GetErrorKey(), c.key) << c.auth << " " << c.security;
    }
    // The refused mechanism must not reach the server at all, which shows that the client decides
    // this by itself.
    for (const auto& m : peer.Record().authMechanisms) EXPECT_NE(m, "CRAM-MD5");
}

TEST(SmtpSession, CertificatesAreCheckedAgainstTheTrustedRootsAndTheHost) {
    ASSERT_TRUE(Certificates::Get().ok);
    // Neither a foreign root nor an absent one is accepted. "wrong" fails with the same ca.pem
    // that lets "server" through, and the last row shows that "server" also holds for the numeric
    // address.
    struct Case {
        SmtpPeerScript::Security security;
        const char* cert;
        const char* host;
        const char* caFile;
        int result;
    } cases[] = {
        {SmtpPeerScript::Tls, "server", "localhost", "other-ca.pem", 0},
        {SmtpPeerScript::Tls, "server", "localhost", "", 0},
        {SmtpPeerScript::Tls, "wrong", "localhost", "ca.pem", 0},
        {SmtpPeerScript::StartTls, "wrong", "127.0.0.1", "ca.pem", 0},
        {SmtpPeerScript::StartTls, "server", "127.0.0.1", "other-ca.pem", 0},
        {SmtpPeerScript::Tls, "server", "127.0.0.1", "ca.pem", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.cert) + " " + c.host + " " + c.caFile);
        SmtpPeer peer(ScriptFor(c.security, c.cert));
        ASSERT_TRUE(peer.Start());
        // An empty name stays empty; File would turn it into the path of the directory.
        std::string ca = c.caFile[0] ? Certificates::Get().File(c.caFile) : "";
        SmtpSession session(c.host, c.security == SmtpPeerScript::Tls ? "SSL" : "TLS", peer.Port(), "staff",
                            "secret", "PLAIN", {ca, 5});
        EXPECT_EQ(session.Connect(), c.result);
        if (c.result == 0) {
            EXPECT_EQ(session.GetErrorKey(), "CERTIFICATE_NOT_TRUSTED");
            // No login was tried, so the password is not sent before the certificate has passed.
            EXPECT_TRUE(peer.Record().authMechanisms.empty());
        }
    }
}

TEST(SmtpSession, StartTlsNotOfferedOrFollowedByBytesNeverFallsBackToPlain) {
    ASSERT_TRUE(Certificates::Get().ok);
    {
        auto script = ScriptFor(SmtpPeerScript::StartTls);
        // The session was told to use TLS, so a server without it ends the attempt; going on would
        // send the login unencrypted.
        script.offerStartTls = false;
        SmtpPeer peer(script);
        ASSERT_TRUE(peer.Start());
        SmtpSession session("localhost", "TLS", peer.Port(), "staff", "secret", "PLAIN",
                            {Certificates::Get().File("ca.pem"), 5});
        EXPECT_EQ(session.Connect(), 0);
        EXPECT_EQ(session.GetErrorKey(), "STARTTLS_NOT_OFFERED");
        auto rec = peer.Record();
        EXPECT_TRUE(rec.authMechanisms.empty());
        EXPECT_TRUE(rec.messages.empty());
    }
    {
        auto script = ScriptFor(SmtpPeerScript::StartTls);
        // These bytes arrive in clear text right behind the STARTTLS reply. If they were kept,
        // they would be read as a reply inside the encrypted session, so the connection is given
        // up.
        script.afterStartTls = "250 injected\r\n";
        SmtpPeer peer(script);
        ASSERT_TRUE(peer.Start());
        SmtpSession session("localhost", "TLS", peer.Port(), "staff", "secret", "PLAIN",
                            {Certificates::Get().File("ca.pem"), 5});
        EXPECT_EQ(session.Connect(), 0);
        EXPECT_EQ(session.GetErrorKey(), "UNABLE_TO_CONNECT_TO_SERVER");
        EXPECT_TRUE(peer.Record().authMechanisms.empty());
    }
}

TEST(SmtpSession, RepliesAreReadWholeAndBounded) {
    // A reply split over sends and one over 1023 bytes.
    SmtpPeerScript script;
    // The three sends join to "220-first" and "220 second". The first break splits the code
    // itself, and the dash after 220 means that another line follows, so reading must go on to the
    // line with a blank.
    script.greeting = {"22", "0-first\r\n220 ", "second\r\n"};
    // The literal is broken after "\x01" because the "e" that follows is a hex digit and would be
    // read as part of the escape. The control byte and the long middle line must not end the reply
    // early.
    script.replies["EHLO"] = {
        "250-pe"
        "\x01"
        "er\r\n250-" +
        std::string(1100, 'x') + "\r\n250 end\r\n"};
    SmtpPeer peer(script);
    ASSERT_TRUE(peer.Start());
    SmtpSession session("127.0.0.1", "NONE", peer.Port(), "", "", "");
    ASSERT_EQ(session.Connect(), 1) << session.GetErrorKey();
    MimeMessage m = Letter();
    // A successful send shows that nothing left over from the long reply was taken for the answer
    // to a later command.
    EXPECT_EQ(session.Send(m), 1) << session.GetErrorKey();
}

TEST(SmtpSession, AnOversizeReplyIsKeptTo1023Bytes) {
    SmtpPeerScript script;
    // 4 + 1100 + 2 bytes make 1106, more than is kept; the session still has to read to the line
    // end.
    script.replies["EHLO"] = {"250 " + std::string(1100, 'y') + "\r\n"};
    SmtpPeer peer(script);
    ASSERT_TRUE(peer.Start());
    SmtpSession session("127.0.0.1", "NONE", peer.Port(), "", "", "");
    ASSERT_EQ(session.Connect(), 1);
    EXPECT_EQ(session.LastReply().size(), SmtpSession::kReplyKeep);
    // The front of the reply is what is kept, so its code survives the cut.
    EXPECT_EQ(session.LastReply().substr(0, 4), "250 ");
}

TEST(SmtpSession, ASilentServerTimesOut) {
    SmtpPeerScript script;
    // With no greeting the peer accepts the connection and stays silent, so the client has to stop
    // waiting by itself.
    script.greeting.clear();
    SmtpPeer peer(script);
    ASSERT_TRUE(peer.Start());
    SmtpSession session("127.0.0.1", "NONE", peer.Port(), "", "", "", {"", 1});
    EXPECT_EQ(session.Connect(), 0);
    EXPECT_EQ(session.GetErrorKey(), "SERVER_DIDNOT_RESPOND");
}

TEST(SmtpSession, RecipientsRefusedInPartContinue) {
    // One accepted To address is enough for success. Two lasting refusals (550) fail the letter,
    // while two passing ones (450) do not.
    struct Case {
        const char* first;
        const char* second;
        int result;
        const char* key;
    } cases[] = {
        {"250 ok\r\n", "550 no\r\n", 1, "OK"},
        {"550 no\r\n", "550 no\r\n", 0, "FAIL_ALL_RECIPIENTS"},
        {"450 later\r\n", "450 later\r\n", 1, "OK"},
    };
    for (const auto& c : cases) {
        SmtpPeerScript script;
        // The replies answer the RCPT commands in order: the two To addresses, then the Cc. In the
        // first and third rows the refused Cc leaves the result at 1.
        script.replies["RCPT"] = {c.first, c.second, "550 cc refused\r\n"};
        SmtpPeer peer(script);
        ASSERT_TRUE(peer.Start());
        SmtpSession session("127.0.0.1", "NONE", peer.Port(), "", "", "");
        ASSERT_EQ(session.Connect(), 1);
        MimeMessage m = Letter();
        m.AddRecipients("second@home.example", kRecipientTo);
        m.AddRecipients("copy@home.example", kRecipientCc);
        EXPECT_EQ(session.Send(m), c.result) << c.first;
        EXPECT_EQ(session.GetErrorKey(), c.key);
    }
}

TEST(SmtpSession, AbusyGreetingIsTriedFiveTimesASecondApartOnTheClock) {
    SmtpPeerScript script;
    // A 421 greeting is a passing failure, which the mail job answers by trying again.
    script.greeting = {"421 busy\r\n"};
    SmtpPeer peer(script);
    ASSERT_TRUE(peer.Start());
    // With the manual clock the pauses move the clock forward, so the time can be compared
    // exactly.
    vorla::win::UseManualClock(true);
    std::int64_t start = vorla::win::ClockNow();
    // The job is addressed by its index from here on and is given back with MailJobClose at the
    // end.
    int index = MailJobOpen();
    ASSERT_GE(index, 0);
    MailJobSetServer(index, "127.0.0.1");
    MailJobSetPort(index, std::to_string(peer.Port()));
    MailJobSetFrom(index, "desk@library.example");
    MailJobSetTo(index, "reader@home.example");
    MailJobSetBodyText(index, "x");
    std::string key;
    EXPECT_EQ(MailJobSend(index, key), 0);
    EXPECT_EQ(key, "421:SMTP server not available");
    // The time is one pause for each attempt, so a pause follows the last attempt too.
    EXPECT_EQ(vorla::win::ClockNow() - start, kMailAttempts * kMailRetryPauseMs);
    EXPECT_EQ(peer.Record().connections, kMailAttempts);
    MailJobClose(index);
    // The clock setting is shared by the whole program, so it is put back for the tests that
    // follow.
    vorla::win::UseManualClock(false);
}

TEST(SmtpSession, RepliesOfAnyBytesGiveAClearKey) {
    // The code is read from at most three leading digits: "99999999" gives 999. Fewer digits,
    // letters or zero bytes give 0, and so does the long "250-" reply, which has no line end. The
    // first row states its length to keep the zero bytes.
    struct Case {
        std::string reply;
        const char* key;
    } cases[] = {
        {std::string("\0\0\0 zero\r\n", 10), "0:SMTP server error"},
        {"abc\r\n", "0:SMTP server error"},
        {"2\r\n", "0:SMTP server error"},
        {"99999999\r\n", "999:SMTP server error"},
        {"250-" + std::string(70000, 'z'), "0:SMTP server error"},
        {"554 go away\r\n", "554:SMTP server error"},
        {"451 later\r\n", "451:SMTP server error"},
    };
    for (const auto& c : cases) {
        SmtpPeerScript script;
        script.replies["EHLO"] = {c.reply};
        SmtpPeer peer(script);
        ASSERT_TRUE(peer.Start());
        SmtpSession session("127.0.0.1", "NONE", peer.Port(), "", "", "", {"", 5});
        // A code in the 400s is a passing failure and gives 2; the other rows give 0.
        EXPECT_EQ(session.Connect(), c.reply[0] == '4' ? 2 : 0) << c.key;
        EXPECT_EQ(session.GetErrorKey(), c.key);
        // The bound holds for the reply of 70000 bytes as well.
        EXPECT_LE(session.LastReply().size(), SmtpSession::kReplyKeep);
    }
}

TEST(SmtpSession, AStartTlsRefusedForNowIsTransient) {
    ASSERT_TRUE(Certificates::Get().ok);
    auto script = ScriptFor(SmtpPeerScript::StartTls);
    // The server offers STARTTLS but puts it off, so the result is 2, where a server that does not
    // offer it gives 0.
    script.replies["STARTTLS"] = {"454 not now\r\n"};
    SmtpPeer peer(script);
    ASSERT_TRUE(peer.Start());
    SmtpSession session("localhost", "TLS", peer.Port(), "staff", "secret", "PLAIN",
                        {Certificates::Get().File("ca.pem"), 5});
    EXPECT_EQ(session.Connect(), 2);
    EXPECT_EQ(session.GetErrorKey(), "SERVER_DIDNOT_RESPOND");
    // Even for a passing refusal the login is not sent over the unencrypted link.
    EXPECT_TRUE(peer.Record().authMechanisms.empty());
}

// EHLO names this workstation by its host name; a name that cannot stand on the line,
// or none, is sent as "localhost".
TEST(SmtpSession, EhloGivesTheWorkstationsHostName) {
    // A long name is cut to 80 characters, while one holding a blank or a line end is replaced as
    // a whole, since either would change the command line.
    struct Case {
        std::string host;
        std::string sent;
    } cases[] = {{"desk-07.library.example", "desk-07.library.example"},
                 {std::string(100, 'h'), std::string(80, 'h')},
                 {"", "localhost"},
                 {"bad name", "localhost"},
                 {"evil\r\nMAIL FROM:<x@y>", "localhost"}};
    for (const auto& c : cases) EXPECT_EQ(EhloName(c.host), c.sent) << c.host;

    SmtpPeer peer{SmtpPeerScript{}};
    ASSERT_TRUE(peer.Start());
    SmtpSession session("127.0.0.1", "NONE", peer.Port(), "", "", "");
    ASSERT_EQ(session.Connect(), 1) << session.GetErrorKey();
    const vorla::test::SmtpPeerRecord record = peer.Record();
    ASSERT_FALSE(record.commands.empty());
    // The expected name is computed from the host name of the machine, so the test holds wherever
    // it runs. EHLO must also be the first command the peer sees.
    EXPECT_EQ(record.commands.front(), "EHLO " + EhloName(vorla::platform::net::LocalHostName()));
}
