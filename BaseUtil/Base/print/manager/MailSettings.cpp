// The print manager's mail side: the [Mail] settings, the mail login of EMailPwd.dat
// and the one road every mail leaves by.
#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/ClientSettings.h"
#include "core/MessageScrambler.h"
#include "core/ScramblerSetting.h"
#include "core/TextTable.h"
#include "platform/fs/Files.h"
#include "platform/fs/TempFile.h"
#include "print/PrintManager.h"
#include "print/mail/MailJobs.h"

namespace {

// Highest length of the user name and of the password after unscrambling.
constexpr std::size_t kLoginMax = 100;

std::string Setting(const char* key, const char* def, int size, int length, int exact) {
    std::string value;
    ReadCommonSetting("Mail", key, def, value, size, length, exact);
    return value;
}

// A missing file and an empty one both give an empty text. A longer file is cut at the limit.
std::string ReadAtMost(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::string();
    std::string bytes(limit, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(limit));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

// Three decimal digits, or -1.
int Digits(std::string_view text, std::size_t pos) {
    if (text.size() < pos + 3)
        return -1;
    // Signs and blanks are refused, unlike with atoi. "007" gives 7.
    int value = 0;
    for (std::size_t i = pos; i < pos + 3; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

// Fills the fields SendMail takes its server, login and options from, so it has to run before the
// first mail.
void PrintManager::ReadMailSettings() {
    // The port is set below only when the server setting has a colon; an old one must not stay.
    mailPort.clear();
    std::string server = Setting("MailServer", "", 256, 1, 0);
    // The last colon parts server and port: "mx:587" gives "mx" and "587".
    std::size_t colon = server.rfind(':');
    if (colon != std::string::npos) {
        mailServer = server.substr(0, std::min<std::size_t>(colon, 100));
        mailPort = server.substr(colon + 1, 10);
    } else {
        mailServer = server.substr(0, 100);
    }
    fromAddress = Setting("FromAddress", "", 101, 1, 0);
    mailerName = Setting("MailerName", "", 101, 1, 0);
    mailHeaderCharset = "utf-8";
    mailCharset = "utf-8";
    authMethod = Setting("AuthMethod", "", 101, 1, 0);
    sendMethod = Setting("DefaultSendMethod", "", 2, 1, 1);
    secureConnection = Setting("SecureConnection", "NONE", 11, 1, 0);
    mailCaFile = Setting("CAFile", "", 256, 1, 0);
    // atoi gives 0 for a text that is no number, which then becomes 60 like zero and negative
    // values.
    int timeout = std::atoi(Setting("Timeout", "60", 11, 1, 0).c_str());
    mailTimeoutSeconds = timeout > 0 ? timeout : 60;
    LoadMailLogin();
}

// Reads the login as two fields, each three digits of length and then the scrambled text. In
// "004abcd006efghij" the user part is the 4 bytes from 3, the second length stands at 7 and the
// password part is the 6 bytes from 10. The old login is wiped first, so each early return leaves
// none.
void PrintManager::LoadMailLogin() {
    vorla::mail::WipeText(mailUser);
    vorla::mail::WipeText(mailPassword);
    std::string path;
    if (!MakeProfileCommonPath(path, {"tab", "EMailPwd.dat"}) || path.empty())
        return;
    if (!vorla::platform::FileExists(path)) {
        // The installation's copy is readable by all: the profile gets a private one.
        std::string install;
        if (MakeCommonPath(install, {"tab", "EMailPwd.dat"}) && vorla::platform::FileExists(install)) {
            std::string bytes = ReadAtMost(install, 1000);
            // The login is read back from the profile below, so if this write fails it stays
            // empty.
            if (!bytes.empty())
                vorla::platform::WritePrivateFile(path, bytes);
            std::fill(bytes.begin(), bytes.end(), '\0');
        }
    }
    std::string bytes = ReadAtMost(path, 1000);
    // The data ends at the first zero byte. Without one, find gives npos and the minimum is the
    // full size.
    std::string_view data(bytes.data(), std::min(bytes.size(), bytes.find('\0')));
    std::string user, password;
    // Each way out from here on has to call this, so that no plain login stays in the local texts.
    auto done = [&] {
        std::fill(bytes.begin(), bytes.end(), '\0');
        vorla::mail::WipeText(user);
        vorla::mail::WipeText(password);
    };
    // Six bytes are just the two length fields, with no text in them.
    if (data.size() <= 6) {
        done();
        return;
    }
    const vorla::MessageScrambler scrambler = vorla::ConfiguredScrambler();
    int l1 = Digits(data, 0);
    // Lengths past the data or texts over the limit leave the login empty.
    if (l1 <= 0 || data.size() < 3 + static_cast<std::size_t>(l1) ||
        scrambler.UnscrambleText(data.substr(3, static_cast<std::size_t>(l1)), user) !=
            vorla::MessageScrambler::kOk ||
        user.size() > kLoginMax) {
        done();
        return;
    }
    std::size_t at = 3 + static_cast<std::size_t>(l1);
    int l2 = Digits(data, at);
    // A length of 0 or one that is not three digits leaves the password empty but keeps the user.
    if (l2 > 0) {
        if (data.size() < at + 3 + static_cast<std::size_t>(l2) ||
            scrambler.UnscrambleText(data.substr(at + 3, static_cast<std::size_t>(l2)), password) !=
                vorla::MessageScrambler::kOk ||
            password.size() > kLoginMax) {
            done();
            return;
        }
    }
    mailUser = user;
    mailPassword = password;
    done();
}

// Shows a mail failure in the log given, or without a log when it is null.
void PrintManager::ShowMailError(const std::string& key, std::ostream* log) {
    // "<code>:<text>" is a server reply checked against what was expected.
    std::size_t colon = key.find(':');
    // Only digits may stand before the colon: "550:SMTP server error" is shown as 550 and its
    // text. Any other key is looked up as a message of its own.
    if (colon != std::string::npos && colon > 0 && key.find_first_not_of("0123456789") == colon) {
        vorla::ShowMessageEx(owner_, log, "SmtpReplyError", "d s",
                             {std::atoi(key.substr(0, colon).c_str()), key.substr(colon + 1)});
        return;
    }
    vorla::ShowMessageEx(owner_, log, key, "");
}

// Fills one mail job from the arguments and the settings read before, sends it and reports a
// failure. Null texts count as empty.
bool PrintManager::SendMail(const char* to, const char* subject, const char* bodyText, const char* bodyFile,
                            const char* attachments, const char* security, const char* from, const char* cc,
                            const char* bcc, const char* senderName, int showFailure) {
    using namespace vorla::mail;
    auto text = [](const char* s) { return std::string_view(s ? s : ""); };
    MailJobHandle job;
    if (!job.Valid())
        return false;
    int i = job.Index();
    MailJobSetServer(i, mailServer);
    MailJobSetPort(i, mailPort);
    // An empty sender falls back to the FromAddress setting.
    MailJobSetFrom(i, text(from).empty() ? std::string_view(fromAddress) : text(from));
    std::string recipients(text(to).substr(0, 1000));
    // Recipient lists are split at ";", so "a,b" has to become "a;b".
    std::replace(recipients.begin(), recipients.end(), ',', ';');
    MailJobSetTo(i, recipients);
    if (!text(subject).empty())
        MailJobSetSubject(i, text(subject));
    if (!text(bodyText).empty())
        MailJobSetBodyText(i, text(bodyText));
    if (!text(bodyFile).empty())
        MailJobSetBodyFile(i, text(bodyFile));
    std::string_view list = text(attachments);
    // Empty pieces are skipped: "a;;b" attaches a and b. An empty list passes once and adds
    // nothing.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(';', start);
        std::string_view piece = list.substr(start, end == std::string_view::npos ? list.npos : end - start);
        if (!piece.empty())
            MailJobAddAttachment(i, piece);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    MailJobSetCc(i, text(cc));
    MailJobSetBcc(i, text(bcc));
    MailJobSetSenderName(i, text(senderName));
    MailJobSetHeaderCharset(i, mailHeaderCharset);
    MailJobSetBodyCharset(i, mailCharset);
    // The login is the one LoadMailLogin kept, empty when there was none to read.
    MailJobSetUser(i, mailUser);
    MailJobSetPassword(i, mailPassword);
    MailJobSetAuthMethod(i, authMethod);
    MailJobSetSecurity(i, text(security));
    MailJobSetOptions(i, SmtpOptions{mailCaFile, mailTimeoutSeconds});
    std::string errorKey;
    if (MailJobSend(i, errorKey) == 1)
        return true;
    // With a log the failure is written there whatever showFailure says; showFailure matters only
    // without one.
    if (log_)
        ShowMailError(errorKey, log_);
    else if (showFailure)
        ShowMailError(errorKey, nullptr);
    return false;
}
