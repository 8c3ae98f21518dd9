// The print manager's mail settings and login, its one road for mail, and the
// mail job table's entries and watchdog.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "core/MessageScrambler.h"
#include "core/ScramblerSetting.h"
#include "platform/win/Clock.h"
#include "print/PrintFixture.h"
#include "print/mail/MailJobs.h"
#include "support/SmtpPeer.h"

using namespace vorla::mail;

namespace {

// Checks how the print manager turns the [Mail] settings and the login file into its mail set-up,
// what a local SMTP peer receives from it, and how the mail job table hands out and frees its
// entries. The server and the login are read when a manager is made, so the tests write them
// first; UsePeer does so for a running peer. Stored builds one record of the login file, and
// ParsedParts lets Python's mail parser judge a received message. The job table is reached through
// static functions, not through a manager.
std::string Stored(const std::string& text) {
    std::string scrambled;
    EXPECT_EQ(vorla::ConfiguredScrambler().ScrambleText(text, scrambled), vorla::MessageScrambler::kOk);
    char digits[8];
    // The three digits give the length of the scrambled bytes, not of the text: 12 bytes are
    // preceded by "012".
    std::snprintf(digits, sizeof digits, "%03zu", scrambled.size());
    return digits + scrambled;
}

class MailSettingsTest : public PrintFixture {
  protected:
    std::filesystem::path LoginFile() const { return profile_ / "vorlacom" / "tab" / "EMailPwd.dat"; }
    void PutLogin(const std::string& bytes) {
        std::filesystem::create_directories(LoginFile().parent_path());
        // Scrambled bytes can have values that text mode might change, and truncating keeps no
        // tail of a longer login from before.
        std::ofstream(LoginFile(), std::ios::binary | std::ios::trunc) << bytes;
    }
    // The peer must have been started, since its port goes into the setting. The login file gets
    // two records, the user first and then the password.
    void UsePeer(const vorla::test::SmtpPeer& peer) {
        SetProfileSetting("Mail", "MailServer", "127.0.0.1:" + std::to_string(peer.Port()));
        SetProfileSetting("Mail", "FromAddress", "desk@library.example");
        SetProfileSetting("Mail", "MailerName", "Front Desk");
        SetProfileSetting("Mail", "AuthMethod", "PLAIN");
        PutLogin(Stored("staff") + Stored("secret"));
    }
};

// Each leaf part of a received message as an independent MIME parser reads it:
// "content-type charset filename" per line, "-" for what a part lacks.
std::vector<std::string> ParsedParts(const std::string& data, const std::filesystem::path& scratch) {
    // The message goes through a file, so its quotes and line ends never meet the shell.
    std::ofstream(scratch, std::ios::binary | std::ios::trunc) << data;
    const std::string command =
        "python3 -c 'import email,sys\n"
        "m=email.message_from_bytes(open(sys.argv[1],\"rb\").read())\n"
        "for p in m.walk():\n"
        "  if not p.is_multipart(): print(p.get_content_type(), p.get_param(\"charset\") or \"-\", "
        "p.get_filename() or \"-\")' '" +
        scratch.string() + "'";
    std::vector<std::string> lines;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, p) != nullptr) {
            std::string line(buffer);
            while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
            lines.push_back(line);
        }
        ::pclose(p);
    }
    std::filesystem::remove(scratch);
    return lines;
}

}  // namespace

// The body file names its charset when it is plain text, and when it is HTML only
// with [Mail] CharsetHeaderUTF8 Y; the typed body always does.
TEST_F(MailSettingsTest, TheBodyFilesCharsetFollowsItsTypeAndCharsetHeaderUtf8) {
    vorla::test::SmtpPeer peer(vorla::test::SmtpPeerScript{});
    ASSERT_TRUE(peer.Start());
    UsePeer(peer);
    // The file's extension decides the type whatever its case, so .HTML counts as HTML, while .dat
    // is sent as plain text. "yes" works like "Y".
    const struct {
        const char* file;
        const char* setting;  // nullptr: not set
        const char* part;
    } cases[] = {
        {"letter.htm", nullptr, "text/html - -"},
        {"letter.htm", "N", "text/html - -"},
        {"letter.htm", "Y", "text/html utf-8 -"},
        {"letter.HTML", "yes", "text/html utf-8 -"},
        {"letter.dat", nullptr, "text/plain utf-8 -"},
        {"letter.dat", "N", "text/plain utf-8 -"},
    };
    // The peer keeps the messages of all rounds, so the expected number grows by one with each
    // send.
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.setting != nullptr ? c.setting : "unset"));
        // An empty value stands for "not set" and also clears what the round before has left.
        SetProfileSetting("Mail", "CharsetHeaderUTF8", c.setting != nullptr ? c.setting : "");
        const std::string body = (dir_.path() / c.file).string();
        std::ofstream(body, std::ios::binary | std::ios::trunc) << "<p>Due back soon</p>";
        ASSERT_TRUE(Manager().SendMail("ann@home.example", "Loans", "Hello", body.c_str(), nullptr, "NONE", nullptr,
                                       nullptr, nullptr, "Front Desk", 1));
        auto rec = peer.Record();
        ASSERT_EQ(rec.messages.size(), ++sent);
        const auto parts = ParsedParts(rec.messages.back().data, dir_.path() / "received.eml");
        // The body file's part comes first, followed by the typed "Hello", which names utf-8 in
        // each case.
        EXPECT_EQ(parts, (std::vector<std::string>{c.part, "text/plain utf-8 -"}));
    }
}

TEST_F(MailSettingsTest, MailServerIsSplitAtItsLastColon) {
    // Only the last colon splits, so "a:b:2525" gives the host "a:b". The manager keeps the port
    // as text, even "x1" or nothing, and the job's entry falls back to 25 when that text is no
    // number.
    struct Case {
        const char* value;
        const char* host;
        const char* port;
        int jobPort;
    } cases[] = {{"mail.example:587", "mail.example", "587", 587},
                 {"a:b:2525", "a:b", "2525", 2525},
                 {"mail.example", "mail.example", "", 25},
                 {"mail.example:x1", "mail.example", "x1", 25}};
    for (const auto& c : cases) {
        SetProfileSetting("Mail", "MailServer", c.value);
        // Just the first letter of the send method is kept: "BL" becomes "B".
        SetProfileSetting("Mail", "DefaultSendMethod", "BL");
        PrintManager m(nullptr);
        EXPECT_EQ(m.mailServer, c.host);
        EXPECT_EQ(m.mailPort, c.port);
        EXPECT_EQ(m.sendMethod, "B");
        EXPECT_EQ(m.secureConnection, "NONE");
        // The handle holds an entry of the job table for as long as it lives, and its index is the
        // entry's place in the table.
        MailJobHandle job;
        MailJobSetPort(job.Index(), m.mailPort);
        EXPECT_EQ(MailJobTable::Entries()[static_cast<std::size_t>(job.Index())].port, c.jobPort) << c.value;
    }
}

TEST_F(MailSettingsTest, TheTrustedRootsFileAndTheTimeOutAreSettings) {
    PrintManager plain(nullptr);
    EXPECT_EQ(plain.mailTimeoutSeconds, 60);
    EXPECT_EQ(plain.mailCaFile, "");
    // A time-out that is not a number counts as not set, so the 60 seconds stay.
    SetProfileSetting("Mail", "Timeout", "abc");
    SetProfileSetting("Mail", "CAFile", "/etc/library/mail-ca.pem");
    SetProfileSetting("Mail", "SecureConnection", "TLS");
    PrintManager set(nullptr);
    EXPECT_EQ(set.mailTimeoutSeconds, 60);
    EXPECT_EQ(set.mailCaFile, "/etc/library/mail-ca.pem");
    EXPECT_EQ(set.secureConnection, "TLS");
    SetProfileSetting("Mail", "Timeout", "5");
    EXPECT_EQ(PrintManager(nullptr).mailTimeoutSeconds, 5);
}

TEST_F(MailSettingsTest, TheMailLoginFileGivesALoginOrNone) {
    std::string user = Stored("staff");
    // A missing password record leaves the user with an empty password. Any broken record voids
    // the whole login: a user length of 000, a length of 050 or 090 with fewer bytes behind it, or
    // a file too short for the three digits. The last entry passes its size, as the text would
    // otherwise end at the first zero byte.
    struct Case {
        std::string bytes;
        const char* user;
        const char* password;
    } cases[] = {
        {user + Stored("secret"), "staff", "secret"},
        {user, "staff", ""},
        {"003abc", "", ""},
        {"000" + Stored("secret"), "", ""},
        {"050" + user.substr(3), "", ""},
        {user + "090abc", "", ""},
        {"12", "", ""},
        {std::string("0\0\0\0\0\0\0\0", 8), "", ""},
    };
    for (const auto& c : cases) {
        PutLogin(c.bytes);
        PrintManager m(nullptr);
        EXPECT_EQ(m.mailUser, c.user) << c.bytes.size();
        EXPECT_EQ(m.mailPassword, c.password) << c.bytes.size();
    }
}

TEST_F(MailSettingsTest, TheInstallationsLoginIsCopiedToAPrivateFile) {
    std::filesystem::create_directories(root_ / "vorlacom" / "tab");
    std::ofstream(root_ / "vorlacom" / "tab" / "EMailPwd.dat", std::ios::binary)
        << Stored("staff") << Stored("pw");
    // Without a login in the profile the manager has to fall back to the installation's file and
    // make the copy itself.
    std::filesystem::remove(LoginFile());
    PrintManager m(nullptr);
    EXPECT_EQ(m.mailUser, "staff");
    EXPECT_EQ(m.mailPassword, "pw");
    struct stat st {};
    ASSERT_EQ(::stat(LoginFile().c_str(), &st), 0);
    // The mask leaves just the permission bits: the owner may read and write the copy, and nobody
    // else has access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(MailSettingsTest, SendMailCarriesEveryArgumentToTheServer) {
    vorla::test::SmtpPeer peer(vorla::test::SmtpPeerScript{});
    ASSERT_TRUE(peer.Start());
    UsePeer(peer);
    std::string a = (dir_.path() / "a.txt").string(), b = (dir_.path() / "b.htm").string();
    std::ofstream(a) << "first";
    std::ofstream(b) << "second";
    PrintManager& m = Manager();
    EXPECT_EQ(m.mailUser, "staff");
    // The doubled and the trailing semicolon make empty names in the attachment list, which must
    // be skipped and not sent or reported.
    EXPECT_TRUE(m.SendMail("ann@home.example,bob@home.example", "Loans", "Hello", nullptr,
                           (a + ";;" + b + ";").c_str(), "NONE", nullptr, "cc@home.example",
                           "hidden@home.example", "Front Desk", 1));
    auto rec = peer.Record();
    ASSERT_EQ(rec.messages.size(), 1u);
    const auto& msg = rec.messages[0];
    EXPECT_EQ(msg.mailFrom, "desk@library.example");
    // The envelope names all four addresses in the order to, cc, hidden copy.
    EXPECT_EQ(msg.recipients, (std::vector<std::string>{"ann@home.example", "bob@home.example",
                                                        "cc@home.example", "hidden@home.example"}));
    // The hidden address may appear in the envelope alone, never in the text that the other
    // recipients get.
    EXPECT_EQ(msg.data.find("hidden"), std::string::npos);
    EXPECT_NE(msg.data.find("From: Front Desk <desk@library.example>"), std::string::npos);
    EXPECT_NE(msg.data.find("filename=\"a.txt\""), std::string::npos);
    EXPECT_NE(msg.data.find("filename=\"b.htm\""), std::string::npos);
    EXPECT_TRUE(rec.authenticated);
    EXPECT_TRUE(MailJobTable::Entries().empty() || !MailJobTable::Entries()[0].inUse);
    // A freed entry stays in the table, so its password must have been wiped and not just marked
    // as unused.
    for (const MailJob& job : MailJobTable::Entries()) EXPECT_TRUE(job.password.empty());
}

TEST_F(MailSettingsTest, FailuresAreShownOrLoggedButNeverThePassword) {
    // No server: the key is shown in a box when asked, and not otherwise.
    SetProfileSetting("Mail", "FromAddress", "desk@library.example");
    PrintManager& m = Manager();
    // The last argument of SendMail decides: 1 shows the box that uses up this answer, 0 in the
    // second call shows none.
    script_->AnswerMessageBox(vorla::win::cmd::Ok);
    EXPECT_FALSE(m.SendMail("ann@home.example", "s", "t", nullptr, nullptr, "NONE", nullptr, "", "", "", 1));
    EXPECT_TRUE(script_->AllUsed());
    EXPECT_FALSE(m.SendMail("ann@home.example", "s", "t", nullptr, nullptr, "NONE", nullptr, "", "", "", 0));

    // The daemon's log gets the server's reply, not the login.
    vorla::test::SmtpPeerScript script;
    // The peer expects another password than the stored one, so the login is refused and there is
    // a server reply to log.
    script.password = "other";
    vorla::test::SmtpPeer peer(script);
    ASSERT_TRUE(peer.Start());
    UsePeer(peer);
    // A second manager is needed, because the first one read its settings before the peer's were
    // written.
    PrintManager daemon(nullptr);
    std::ostringstream log;
    daemon.SetLogFile(&log);
    EXPECT_FALSE(
        daemon.SendMail("ann@home.example", "s", "t", nullptr, nullptr, "NONE", nullptr, "", "", "", 0));
    EXPECT_FALSE(log.str().empty());
    EXPECT_EQ(log.str().find("secret"), std::string::npos);
    // A PLAIN login travels as base64 of a zero byte, the user, a zero byte and the password: 1 +
    // 5 + 1 + 6 = 13 bytes. The size is given because the text starts with a zero byte. The
    // encoded form must stay out of the log too.
    EXPECT_EQ(log.str().find(Base64Encode(std::string("\0staff\0secret", 13))), std::string::npos);

    // A new stream, so that what the failed send logged cannot satisfy the next check.
    std::ostringstream replyLog;
    daemon.SetLogFile(&replyLog);
    daemon.ShowMailError("550:SMTP server error", &replyLog);
    EXPECT_NE(replyLog.str().find("550"), std::string::npos);
    // The server's reply is not a message key, so it is logged as it is and not as a key that was
    // not found.
    EXPECT_EQ(replyLog.str().find("Unable to Find"), std::string::npos);
}

TEST_F(MailSettingsTest, TheWatchdogFreesOldEntriesAndEmptiesAnIdleTable) {
    // By hand the clock moves just when told to, so minutes pass at once and the ticks come at
    // known times.
    vorla::win::UseManualClock(true);
    {
        MailJobHandle held;
        ASSERT_EQ(held.Index(), 0);
        // Taking an entry is what starts the watchdog's timer.
        ASSERT_TRUE(MailJobTable::TimerStarted());
        // A box open a minute: ticks neither free the entry nor drop the table.
        vorla::win::AdvanceClock(kMailWatchdogMs);
        ASSERT_EQ(MailJobTable::Entries().size(), 1u);
        EXPECT_TRUE(MailJobTable::Entries()[0].inUse);
        // Five minutes held: freed by the next tick.
        vorla::win::AdvanceClock(4 * kMailWatchdogMs);
        vorla::win::AdvanceClock(kMailWatchdogMs);
        // The entry is freed while its handle still lives, so the handle's end comes after the
        // watchdog's release.
        EXPECT_FALSE(MailJobTable::Entries()[0].inUse);
    }
    // Nothing held: the next tick drops the table, and entry 0 is taken again.
    vorla::win::AdvanceClock(kMailWatchdogMs);
    EXPECT_TRUE(MailJobTable::Entries().empty());
    {
        // This handle ends with its block and gives entry 0 back, which is why the next one gets
        // index 0 again and not 1.
        MailJobHandle first;
        EXPECT_EQ(first.Index(), 0);
    }
    MailJobHandle again;
    EXPECT_EQ(again.Index(), 0);
    EXPECT_TRUE(MailJobTable::Entries()[0].inUse);
    // The clock is shared by the whole program, so the real one is restored for the tests that
    // follow.
    vorla::win::UseManualClock(false);
}
