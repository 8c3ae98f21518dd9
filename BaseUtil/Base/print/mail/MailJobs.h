#pragma once
// The process-wide mail job table: a caller takes an entry, fills it, sends it and
// gives it back. A send makes up to five attempts, 1000 ms apart on the layer's
// clock, while the server answers with a 4xx code. A watchdog on the same clock
// frees entries held five minutes or more and drops the table when none is held.
// User-interface thread (or the print daemon's main thread) only.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "print/mail/SmtpSession.h"

namespace vorla::mail {

struct MailJob {
    std::string server;
    int port = 25;
    std::string from, senderName, to, cc, bcc, subject;
    std::string bodyText, bodyFile;
    bool inUse = false;
    long long attemptSeconds = 0;  // on the layer's clock
    std::string headerCharset, bodyCharset;
    std::string user, password, authMethod;
    std::string security = "NONE";
    std::vector<std::string> attachments;
    SmtpOptions options;
};

inline constexpr int kMailAttempts = 5;
inline constexpr int kMailRetryPauseMs = 1000;
inline constexpr int kMailWatchdogMs = 60000;
inline constexpr std::size_t kErrorKeySize = 501;

// -1 when the socket layer cannot start (a message has been shown).
int MailJobOpen();
void MailJobSetServer(int index, std::string_view text);
// A text starting with a number sets the port; anything else keeps it.
void MailJobSetPort(int index, std::string_view text);
void MailJobSetFrom(int index, std::string_view text);
void MailJobSetSenderName(int index, std::string_view text);
void MailJobSetTo(int index, std::string_view text);
void MailJobSetCc(int index, std::string_view text);
void MailJobSetBcc(int index, std::string_view text);
void MailJobSetSubject(int index, std::string_view text);
void MailJobSetBodyText(int index, std::string_view text);
void MailJobSetBodyFile(int index, std::string_view text);
void MailJobSetHeaderCharset(int index, std::string_view text);
void MailJobSetBodyCharset(int index, std::string_view text);
void MailJobAddAttachment(int index, std::string_view path);
void MailJobSetUser(int index, std::string_view text);
void MailJobSetPassword(int index, std::string_view text);
void MailJobSetAuthMethod(int index, std::string_view text);
void MailJobSetSecurity(int index, std::string_view text);
void MailJobSetOptions(int index, const SmtpOptions& options);
// 1 when the server took the message; else 0 and the key of the last attempt.
int MailJobSend(int index, std::string& errorKey);
void MailJobClose(int index);

// The shape check of a To list: an "@" with text before and a dotted domain after.
bool IsPlausibleTo(std::string_view to);

// Holds one entry and gives it back on every path.
class MailJobHandle {
  public:
    MailJobHandle() : index_(MailJobOpen()) {}
    ~MailJobHandle() { MailJobClose(index_); }
    MailJobHandle(const MailJobHandle&) = delete;
    MailJobHandle& operator=(const MailJobHandle&) = delete;
    int Index() const { return index_; }
    bool Valid() const { return index_ >= 0; }

  private:
    int index_;
};

namespace MailJobTable {
int Allocate();
void Release(int index);
// 1 sent, 0 failed, 2 failed for now.
int SendOnce(int index, std::string& errorKey);
// The watchdog's tick (the timer calls it; tests may too).
void Watchdog();
// For tests: the entries as they stand, and whether the watchdog runs.
const std::vector<MailJob>& Entries();
bool TimerStarted();
}  // namespace MailJobTable

}  // namespace vorla::mail
